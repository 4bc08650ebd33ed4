#pragma once
// The look-ups of the call screen, without widgets: the customer block, the
// responsible user's login, the technician and contractor lists, and the
// screen's modes as named values.
#include <QList>
#include <QString>

namespace telvara::chamados {

// ModoChamado: what the call screen holds.
enum class ModoChamado {
    ChamadoNovo = 0,      // a new call being entered (written by "Novo")
    ChamadoExistente = 1, // a call loaded from a list, opened for editing or saved
    SemChamado = 3,       // after the screen is created or a new call is cancelled
};

// ChamadoConsulta: a call loaded from a list stays view-only until "Editar".
enum class ChamadoConsulta { Editavel, SomenteLeitura };

// The note editor of the call screen.
enum class EstadoNota { Parada, NotaNova, EditandoNota };

// The customer as the call screen's header shows it.
struct ClienteChamado {
    bool achado = false;
    QString cliente, fantasia, cnpj;
    QString endereco; // ENDCLI
    QString cidade;   // CIDADECLI
    QString telefones;
    QString tipocontrado;
};

// An item of a code list (technicians, contractors).
struct ItemCodigo {
    QString texto;
    int codigo = 0;
};

class ConsultasChamado {
public:
    // Throws ErroBanco when the read fails.
    static ClienteChamado cliente(int codcli);
    // The login of the active user with this code; empty when there is none.
    static QString loginResponsavel(int codusur);
    // " << NENHUM >> " (0) and the employees, by name.
    static QList<ItemCodigo> tecnicos();
    // "<<< O PRÓPRIO >>>" (0) and the contractors, by name.
    static QList<ItemCodigo> contratantes();
};

} // namespace telvara::chamados

#pragma once
// The statements of the customer equipment register and of the manufacturer
// and model registers that need no window.
#include "core/BancoDados.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace telvara::chamados {

// The equipment types offered ("BOMBA", "TANQUE", "FILTRO").
const QStringList& tiposEquipamento();
// The fuels offered, stored as shown.
const QStringList& combustiveis();

// Names of manufacturers and models: up to 50 characters, as their tables and
// the equipment columns hold them.
constexpr int kTamanhoNomeFabricanteModelo = 50;

// A customer as the equipment register shows it under "DADOS DO CLIENTE".
struct ClienteResumo {
    int codcli = 0;
    QString cliente;
    QString fantasia;
    QString cidade;
};

class EquipamentoRepositorio {
public:
    // The customer list of "LISTAGEM": customers whose CNPJ, name, city, phones,
    // trade name or district contain the text, ordered by name.
    static Consulta consultaClientes(const QString& texto);

    // A customer's equipment, ordered by position number then type (every column).
    static Consulta consultaEquipamentos(int codcli);

    // The customer shown under "DADOS DO CLIENTE"; nullopt when unknown.
    static std::optional<ClienteResumo> clienteResumo(int codcli);

    // The manufacturer names of a type, ordered by name.
    static QStringList fabricantesDoTipo(const QString& tipo);
    // The model names of a type, ordered by name; every model when `tipo` is empty.
    static QStringList modelosDoTipo(const QString& tipo);
};

// The list-and-record result of the twin registers of manufacturers and
// models: every row ordered by name.
class FabricanteModeloRepositorio {
public:
    struct Tabela {
        QString tabela;     // cadfabricante / cadmodelo
        QString chave;      // CodFabricante / CodModelo
        QString nome;       // fabricante / modelo
    };
    static const Tabela& fabricantes();
    static const Tabela& modelos();

    static Consulta consultaTodos(const Tabela& t);
};
} // namespace telvara::chamados

#pragma once
// What the twin registers of manufacturers (TfrmCadFabricante) and models
// (TfrmCadModelo) share: a list of every row ordered by name and the record
// of its current row, with a name ("DESCRIÇÃO", upper case, up to 50
// characters) and an equipment type ("TIPO").
#include "screens/base/BotoesCadastro.h"
#include "calls/EquipamentoRepositorio.h"
#include "screens/base/Registro.h"
#include "screens/base/TfrmModelo.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::chamados {

class CadastroNomeTipo : public TfrmModelo {
    Q_OBJECT
public:
    struct Definicao {
        QString titulo;          // the caption
        QString tituloLista;     // "RELAÇÃO DE ..."
        QString tituloNome;      // the list's name column
        FabricanteModeloRepositorio::Tabela tabela;
        bool enterEscolhe = false; // Enter in the list acts as a double click
    };

    CadastroNomeTipo(const Definicao& definicao, QWidget* dono);

    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnSairClick();

    Registro registro;
    BotoesCadastro botoes;
    QLabel* lblTituloLista = nullptr;
    Grade* DBGrid1 = nullptr;
    ModeloGrade* modelo = nullptr;
    QLineEdit* edtDescricao = nullptr;
    QComboBox* cbTipo = nullptr;

private:
    void lerLista(const QVariant& posicionarEm = {});
    void linhaAtualMudou();
    void voltarANavegar();
    void liberarCampos(bool liberar);

    Definicao def_;
};

} // namespace telvara::chamados

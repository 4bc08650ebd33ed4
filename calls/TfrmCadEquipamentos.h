#pragma once
// The customer equipment register ("CADASTRO DE EQUIPAMENTOS"): pumps, tanks
// and filters of a customer. Opened from the main window the customer is
// picked on "LISTAGEM"; opened from the customer register it works on that
// register's customer and "LISTAGEM" is hidden.
#include "screens/base/BotoesCadastro.h"
#include "screens/base/Registro.h"
#include "screens/base/TfrmModelo.h"

#include <QComboBox>
#include <QPointer>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::chamados {

// A list that reads its entries again each time it is opened.
class ListaRelida : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    std::function<void()> aoAbrir;
    void showPopup() override;
};

// The code of the customer whose equipment the register works on.
extern QString ClienteEquipamento;

class TfrmCadEquipamentos : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCadEquipamentos(QWidget* dono = nullptr);

    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnSairClick();
    void btnIncluirFabricanteClick();
    void btnIncluirModeloClick();

    // "LISTAGEM": the customer search and the pick of a customer.
    void pesquisarClientes();
    void escolherCliente(int linha);
    // The grid of the working customer's equipment, read again.
    void lerEquipamentos(const QVariant& posicionarEm = {});
    // The manufacturer and model lists of the record's type.
    void lerFabricantes();
    void lerModelos();

    Registro registro;
    BotoesCadastro botoes;
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsDetalhes = nullptr;
    QWidget* tsListagem = nullptr;

    QLineEdit* edtCodEquipamento = nullptr;
    QLineEdit* edtDtCadastro = nullptr;
    QLabel* lblCliente = nullptr;
    QLabel* lblFantasia = nullptr;
    QLabel* lblCidade = nullptr;
    QLineEdit* edtNumSerie = nullptr;
    QCheckBox* chkAtivo = nullptr;
    QComboBox* cbTipo = nullptr;
    ListaRelida* cbFabricante = nullptr;
    ListaRelida* cbModelo = nullptr;
    QPushButton* btnIncluirFabricante = nullptr;
    QPushButton* btnIncluirModelo = nullptr;
    QComboBox* cbCombustivel = nullptr;
    QSpinBox* spnNumEquipamento = nullptr;
    Grade* gridEquipamentos = nullptr;
    ModeloGrade* modeloEquipamentos = nullptr;

    QLineEdit* edtPesquisa = nullptr;
    Grade* gridClientes = nullptr;
    ModeloGrade* modeloClientes = nullptr;

private:
    void montarDetalhes();
    void montarListagem();
    void mostrarCliente();
    void liberarCampos(bool liberar);
    void voltarANavegar(bool editar);
    void clienteDaListaMudou();
    void equipamentoAtualMudou(int linha);

    bool doCadastroDeClientes_ = false;
};

extern QPointer<TfrmCadEquipamentos> frmCadEquipamentos;

} // namespace telvara::chamados

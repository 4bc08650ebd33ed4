#pragma once
#include <functional>

#include "core/BancoDados.h"
// The customer register ("CADASTRO DE CLIENTE"): the list of customers with
// its search and printout, the record of one customer, and the customer's
// equipment. Rules and statements live in ClienteRepositorio and
// ValidarCadastro and GravacaoCliente; this class reads the widgets, calls them and shows the
// outcome.
#include "screens/base/BotoesCadastro.h"
#include "cadastros/ClienteRepositorio.h"
#include "cadastros/ValidarCadastro.h"
#include "screens/base/Registro.h"
#include "screens/base/TfrmModelo.h"

#include <QHash>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;

namespace telvara {

class Grade;
class ModeloGrade;

class TfrmCadCliente : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCadCliente(QWidget* dono = nullptr);
    ~TfrmCadCliente() override;

    // Handlers.
    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnSairClick();
    void edtCNPJExit();
    void edtCodMunicipioExit();
    void btnEquipamentosClick();
    void btnRelacaoClientesClick();
    // The full check of the record before saving; true when it may be saved.
    bool ValidarCadastro();
    void BloquearCampos();
    void LiberarCampos();

    // The list again with the search box and the contract choice.
    void pesquisar();
    // The code of the list's current customer; 0 when there is none.
    int codigoClienteAtual() const;
    // The "EQUIPAMENTOS" grid read again for the shown customer.
    void lerEquipamentos();

    bool FormKeyDown(QKeyEvent* e) override;

    Registro registro;
    BotoesCadastro botoes;
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsDetalhes = nullptr;
    QWidget* tsEquipamentos = nullptr;
    QWidget* tsListagem = nullptr;

    // "LISTAGEM"
    QLineEdit* edtPesquisa = nullptr;
    QComboBox* cbTipoContrato = nullptr;
    Grade* DBGrid1 = nullptr;
    ModeloGrade* modeloClientes = nullptr;
    QPushButton* btnRelacaoClientes = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // "EQUIPAMENTOS"
    Grade* gridEquipamentos = nullptr;
    ModeloGrade* modeloEquipamentos = nullptr;
    QPushButton* btnEquipamentos = nullptr;

    // "DETALHES": the fields by objectName (edtCNPJ, edtCodMunicipio, ...).
    QLineEdit* campo(const QString& nome) const { return campos_.value(nome); }
    QComboBox* cbTipoCliente = nullptr;
    QCheckBox* chkCredICMS = nullptr;
    QCheckBox* chkBloqueado = nullptr;
    QCheckBox* chkAtivo = nullptr;
    QCheckBox* chkContratante = nullptr;

private:
    void montarDetalhes();
    void montarListagem();
    void montarEquipamentos();
    void linhaAtualMudou();
    void carregarCliente(int codcli);
    void focar(CampoCliente campo);
    void aplicarMunicipio(const Municipio& m, bool comCep);
    void voltarANavegar();
    // Whether the CNPJ belongs to another customer; says so when it does.
    bool cnpjDeOutroCliente();
    void avisarCnpjDeOutroCliente();

    QHash<QString, QLineEdit*> campos_;
    QList<QWidget*> editaveis_; // locked by BloquearCampos
};

// The customer's equipment belongs to the service calls: the register shows
// the list and opens the equipment register through what the program wires
// here at start-up (without it the tab stays empty and the button says so).
struct EquipamentosDoCliente {
    std::function<Consulta(int codcli)> listar;
    std::function<void(QWidget* dono)> abrir;
};
EquipamentosDoCliente& equipamentosDoCliente();

extern QPointer<TfrmCadCliente> frmCadCliente;

} // namespace telvara

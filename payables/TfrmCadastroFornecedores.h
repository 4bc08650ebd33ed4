#pragma once
// "Cadastro de Fornecedores": one supplier on "Dados" and "Extras", its
// payables on "Lançamentos", the list with its export on "Listagem". The
// documents are checked when their field is left and again on "Salvar"
// (check digits, another supplier with the same number compared without
// masks); a CNPJ that passes opens the company-registry look-up; the
// municipality comes by its code or through its search; "Tranformar em
// Cliente" makes a customer of the supplier shown; "Excluir" keeps a supplier
// that anything still refers to. Rules and statements: FornecedorRepositorio.
#include "payables/FornecedorRepositorio.h"
#include "screens/base/BotoesCadastro.h"
#include "screens/base/Registro.h"
#include "screens/base/TfrmModelo.h"

#include <QHash>
#include <QPointer>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace telvara {
class Grade;
class ModeloGrade;
} // namespace telvara

namespace telvara::pagar {

class PainelLancamentosFornecedor;

class TfrmCadastroFornecedores : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCadastroFornecedores(QWidget* dono = nullptr);
    ~TfrmCadastroFornecedores() override;

    void btnNovoClick();
    void btnEditarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnTransformarClienteClick();
    void btnExportarClick();
    void edtFornecedorExit();
    void edtCNPJExit();
    void edtCPFExit();
    void edtCodMunicipioExit();
    // The list again with the filter and the text typed.
    void pesquisar();
    // Loads a supplier of the list with its payables.
    void abrirFornecedor(int codfornec);

    bool FormKeyDown(QKeyEvent* e) override;

    Registro registro;
    BotoesCadastro botoes;
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsDados = nullptr;
    QWidget* tsExtras = nullptr;
    QWidget* tsLancamentos = nullptr;
    QWidget* tsListagem = nullptr;

    // "Dados" and "Extras": the fields by objectName (edtCNPJ, edtCodMunicipio, ...).
    QLineEdit* campo(const QString& nome) const { return campos_.value(nome); }
    QComboBox* cbAtivo = nullptr;
    QComboBox* cbClassificacao = nullptr;
    QPushButton* btnTransformarCliente = nullptr;
    QComboBox* cbTipoLogradouro = nullptr;
    QComboBox* cbTipoBairro = nullptr;
    QComboBox* cbTipoConta1 = nullptr;
    QComboBox* cbTipoConta2 = nullptr;

    PainelLancamentosFornecedor* painelLancamentos = nullptr;

    // "Listagem"
    QLabel* lblPesquisa = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    QButtonGroup* rgFiltro = nullptr;
    Grade* DBGrid1 = nullptr;
    ModeloGrade* qryFornecedores = nullptr;
    QLabel* lblQuantidade = nullptr;
    QPushButton* btnExportar = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

private:
    void montarDados();
    void montarExtras();
    void montarListagem();
    QLineEdit* novoCampo(QWidget* pai, const char* nome, const QString& coluna, int tipo, int tamanho,
                         const char* mascara = nullptr);
    void lerTiposLogradouro();
    void mostrarTipoLogradouro();
    void liberarCampos(bool liberar);
    void voltarANavegar();
    void aplicarMunicipio(const Municipio& m);
    void abrirConsultaCnpj();
    FiltroFornecedor filtro() const;
    std::optional<int> codigoProprio() const;
    // The document checks of "Salvar": false (with the message and the
    // cursor on the field) when the record may not be written.
    bool documentosAceitos();
    bool avisarDuplicado(const QString& coluna);
    void focar(const char* nome);

    QHash<QString, QLineEdit*> campos_;
    QList<QWidget*> dados_;     // enabled by "Novo" and "Editar"
};

extern QPointer<TfrmCadastroFornecedores> frmCadastroFornecedores;

} // namespace telvara::pagar

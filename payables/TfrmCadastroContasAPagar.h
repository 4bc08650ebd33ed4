#pragma once
// TfrmCadastroContasAPagar ("Contas a Pagar"): bills to pay entered,
// corrected, deleted, listed, printed as payment authorisations and settled.
// "Detalhes" holds one payable; "Relação" the list of supplier and employee
// payables with its filters. A payable paid in cash is settled when a new
// entry is saved with the payment-form list open; one paid by own cheque gets
// its leaf (written together with it) and is settled if the user agrees.
#include "payables/LancamentoPagarRepositorio.h"
#include "printing/TextReport.h"
#include "screens/base/BotoesCadastro.h"
#include "screens/base/Registro.h"
#include "screens/base/TfrmModelo.h"

#include <QComboBox>
#include <QPointer>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace telvara {
class Grade;
class ModeloGrade;
} // namespace telvara

namespace telvara::pagar {

// The payment-form drop-down: its checks run before the list opens, and a
// refusal keeps it closed.
class ListaFormasPagamento : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    std::function<bool()> antesDeAbrir;
    void showPopup() override;
};

class TfrmCadastroContasAPagar : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCadastroContasAPagar(QWidget* dono = nullptr);

    // The list ("Relação") read with the filters shown.
    void PesquisarContasAPagar();

    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnSairClick();
    void btnImagemClick();
    void ImpressaoAutorizacaoClick();
    void BaixaContasPagarClick();

    QLabel* lblEmpresa = nullptr;
    QTabWidget* RzPageControl1 = nullptr;
    QWidget* tsDetalhes = nullptr;
    QWidget* tsRelacao = nullptr;

    // "Detalhes"
    QLineEdit* edtcoddebito = nullptr;
    QLineEdit* edtdtlancamento = nullptr;
    QLineEdit* edtUsuario = nullptr;
    QLineEdit* edtCodUsuario = nullptr;
    QLabel* lblFornecedor = nullptr;      // "Cód. Fornecedor:" / "Fornecedor:" / "Funcionário"
    QLineEdit* edtcodfornec = nullptr;
    QLineEdit* edtcodfunc = nullptr;      // the hidden twin of an employee's payable
    QPushButton* btnPesquisaFornecedor = nullptr;
    QLabel* lblNomeFornecedor = nullptr;
    QLineEdit* edtcodconta = nullptr;
    QPushButton* btnPesquisaConta = nullptr;
    QLabel* lblDescricaoConta = nullptr;
    QLineEdit* edthistorico = nullptr;
    QLineEdit* edtdtvencimento = nullptr;
    QLabel* lblDataMenor = nullptr;       // "Data Menor que Atual"
    QLineEdit* edtvalor = nullptr;
    QLineEdit* edtBarras = nullptr;
    QLineEdit* edtnumnota = nullptr;
    QLineEdit* edtdtemissaonf = nullptr;
    QLineEdit* edtDuplicata = nullptr;
    QCheckBox* chkNFe = nullptr;          // "Nota Fiscal Eletrônica"
    ListaFormasPagamento* cbMoeda = nullptr;
    QComboBox* cbFilial = nullptr;
    QCheckBox* chkDocRecebido = nullptr;  // "&Documento Recebido"
    QLabel* lblFotos = nullptr;           // "Armazenamento do Documento:"
    QLabel* imgDocumento = nullptr;       // "Imagem:"
    QPushButton* btnImagem = nullptr;     // "Imagem do Documento"

    // "Relação"
    QDateEdit* D1 = nullptr;
    QDateEdit* D2 = nullptr;
    QCheckBox* cbxTodos = nullptr;        // "Todos sem filtrar por data"
    QComboBox* cbSituacao = nullptr;      // "ABERTAS" / "QUITADAS" / "TODAS"
    QComboBox* cbFiltro = nullptr;        // "FILTRO"
    QLineEdit* edtFiltro = nullptr;       // "DIGITE O FILTRO"
    QComboBox* cbContaFiltro = nullptr;   // " << TODAS >>" and the accounts
    Grade* DBGrid1 = nullptr;
    ModeloGrade* qryLista = nullptr;
    QLabel* lblQuantidade = nullptr;
    QAction* acaoAutorizacao = nullptr;
    QAction* acaoBaixa = nullptr;

    BotoesCadastro botoes;
    Registro registro;
    TextReport RDprint1;

    // The leaf chosen for the payable being entered, written with it.
    const std::optional<FolhaCheque>& folhaPendente() const { return folha_; }
    // Whether the payment-form list is open (from its checks to the next "Novo").
    bool formasAbertas() const { return formasAbertas_; }

protected:
    bool FormKeyDown(QKeyEvent* e) override;

private:
    void montarDetalhes(QWidget* aba);
    void montarRelacao(QWidget* aba);
    void dscDataChange();
    void abrirLinha(int linha);
    void lerParametros();
    void lerFormas();
    bool verificarFormas();
    void formaEscolhida(int indice);
    void mostrarFornecedor();
    void mostrarConta();
    void mostrarImagem();
    void edtcodfornecEnter();
    void edtcodcontaExit();
    void edtdtvencimentoExit();
    void edtdtemissaonfExit();
    void edtvalorExit();
    void pesquisarFornecedor();
    void pesquisarConta();
    void destacar(const QList<QWidget*>& campos, bool aqua);
    std::optional<ChecagemLancamento> verificarAntesDeGravar();
    QString tipoDaForma() const;
    // What "Salvar" writes of the record as it stands.
    GravacaoLancamento gravacaoDoRegistro(const QDate& vencimento) const;
    void selecionarNaLista(QComboBox* c, const QVariant& codigo);

    ParametrosPagar parametros_;
    bool funcionario_ = false;   // the open payable is an employee's
    bool podeEditar_ = false;    // a list row without payment date was opened
    bool formasAbertas_ = false;
    std::optional<FolhaCheque> folha_;
    QList<QWidget*> camposDados_;
};

extern QPointer<TfrmCadastroContasAPagar> frmCadastroContasAPagar;

} // namespace telvara::pagar

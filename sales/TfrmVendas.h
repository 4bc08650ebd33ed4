#pragma once
// TfrmVendas ("VENDAS"): orders and quotes typed at the counter ("ORÇAMENTO"
// of the main window), or the order that bills service calls handed over by
// the STATUS dashboard. The screen shows the open order (SessaoPedido) and
// calls the rules: PedidoRepositorio (new row, totals, saving, deleting),
// DescontoPedido (the order's discount).
#include "screens/base/CobrancaChamados.h"
#include "screens/base/TfrmModelo.h"
#include "sales/DescontoPedido.h"
#include "sales/ItensPedido.h"
#include "sales/SessaoPedido.h"

#include <QPointer>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::vendas {

class TfrmVendas : public TfrmModelo {
    Q_OBJECT
public:
    // Quote/order entry.
    explicit TfrmVendas(QWidget* dono = nullptr);
    // Call billing: the calls and the customer handed over by the dashboard.
    TfrmVendas(QWidget* dono, const CobrancaChamados& cobranca);

    const SessaoPedido& sessaoPedido() const { return sessao_; }
    qint64 NumeroPedido() const { return sessao_.numero(); }
    QString NumeroOrcamento() const;

    // The customer of the code field; no such customer: the customer search.
    void CarregaCliente();
    // Loads a customer chosen elsewhere (the customer search).
    bool carregarCliente(int codcli);
    // Opens an order for change (the order search's choice): refused with a
    // warning when invoiced, reserved by another user, cancelled, or outside
    // the user's profile. True when loaded.
    bool carregarPedido(qint64 numped);
    // Re-reads the lines, the totals and the call parts of the open order.
    void atualizarItens();
    // The product of the code field for entry; no such product: the product search.
    void CarregaProduto();
    // Loads a product chosen elsewhere (the product search): quantity 1, its list price.
    bool carregarProduto(int codprod);
    // The line rules the screen uses (tests replace their questions).
    ItensPedido& itensPedido() { return itens_; }
    // The line picked for change (EditandoItem), and the call part picked for billing.
    std::optional<qint64> EditandoItem() const { return editandoItem_; }

    // Handlers.
    bool FormKeyDown(QKeyEvent* e) override;
    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    // Previews the order as stored, with the payment means and terms as the screen shows them.
    void btnImprimirClick();
    void btnPesquisarClick();
    void btnSairClick();
    void btnParcelamentoClick();
    void edtPercDescEnter();
    void edtDescsExit();
    void cbTipoChange();
    void edtCodProdChange();
    void edtQTDEChange();
    void edtUNITChange();
    void btnInserirClick();
    void EXCLUIRITEM1Click();
    void RzDBGrid3DblClick(int linha);
    void RzDBGrid2DblClick(int linha);
    void dscPedidoDataChange();

    // Components.
    QPushButton *btnSair = nullptr, *btnNovo = nullptr, *btnAlterar = nullptr, *btnSalvar = nullptr,
                *btnCancelar = nullptr, *btnExcluir = nullptr, *btnImprimir = nullptr, *btnPesquisar = nullptr;
    QLineEdit *dbCliente = nullptr, *dbFantasia = nullptr, *dbCnpj = nullptr, *dbEndereco = nullptr,
              *dbCidade = nullptr, *dbTelefones = nullptr;
    QComboBox* cbTipo = nullptr;
    QLineEdit *edtCodCli = nullptr, *edtNumPed = nullptr, *edtCodChamado = nullptr, *edtNumOS = nullptr,
              *edtDtAtendimento = nullptr, *edtRevisao = nullptr, *edtDtRevisao = nullptr, *edtNumOrcamento = nullptr;
    QLineEdit *edtCodProd = nullptr, *edtQTDE = nullptr, *edtDesconto = nullptr, *edtUNIT = nullptr,
              *edtSubTotal = nullptr;
    QPushButton* btnInserir = nullptr;
    QLabel *lblProduto = nullptr, *lblPrUnitario = nullptr, *lblMenorPreco = nullptr, *lblEstoque = nullptr,
           *lblFracionamento = nullptr;
    QPlainTextEdit* memObs = nullptr;
    QPushButton* btnParcelamento = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget *tsItensChamado = nullptr, *tsItensPedido = nullptr;
    ModeloGrade* qryItens = nullptr;        // call parts
    ModeloGrade* qryItensPedido = nullptr;  // the order's lines
    Grade* RzDBGrid2 = nullptr;
    Grade* RzDBGrid3 = nullptr;
    QAction* EXCLUIRITEM1 = nullptr;
    QLineEdit *edtPercDesc = nullptr, *edtDescs = nullptr;
    QComboBox *cbMoeda = nullptr, *cbForma = nullptr;
    QLabel *lblTotalBruto = nullptr, *lblTotalDesconto = nullptr, *lblTotalLiquido = nullptr;

private:
    void montar();
    void mostrarPedido();
    void mostrarCliente(const std::optional<ClienteVenda>& c);
    void mostrarTotais();
    void mostrarDesconto(const DescontoCalculado& d);
    void lerCabecalhoDaTela();
    void limparTela();
    bool excluirPedido(bool perguntar);
    void selecionarCombo(QComboBox* c, const QVariant& valor);
    void mostrarProduto();
    void limparEntrada();
    void relerSituacaoPedido();

    SessaoPedido sessao_;
    CobrancaChamados cobranca_;
    std::optional<ClienteVenda> cliente_;
    bool mostrando_ = false;
    ItensPedido itens_;
    std::optional<ProdutoVenda> produto_;
    std::optional<qint64> editandoItem_;
    std::optional<qint64> parteAtual_;
    bool preenchendo_ = false;
};

extern QPointer<TfrmVendas> frmVendas;

// Opens the sales screen in call-billing mode, modal (the dashboard's hand-over).
void abrirTelaVendaDeChamado(QWidget* dono, const CobrancaChamados& cobranca);

} // namespace telvara::vendas

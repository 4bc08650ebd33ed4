#pragma once
// "Pedido de Compra": a purchase order from "Novo" (the row and its yearly
// number are written at once) through its lines (values worked out by
// CalculoItemCompra, the order's totals kept by the repository after every
// line change) to "Salvar", which writes the terms and prints it. An order
// is loaded again through the order search, deleted with "Excluir [F8]";
// "Cancelar" right after "Novo" leaves no empty order behind.
#include "payables/PedidoCompraRepositorio.h"
#include "screens/base/TfrmModelo.h"

#include <QPointer>
#include <optional>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
} // namespace telvara

namespace telvara::pagar {

class TfrmPedidoCompra : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmPedidoCompra(QWidget* dono = nullptr);

    // Toolbar.
    QPushButton *btnNovo, *btnSalvar, *btnCancelar, *btnExcluir, *btnPesquisar, *btnImprimir, *btnSair;
    // Header.
    QLineEdit *edtCodOrdem, *edtDtPedido, *edtNumPed, *edtData, *edtFornec;
    QLabel* lblFornecedor;
    QPlainTextEdit* Memo1;
    QButtonGroup* rgTipoBusca;  // 0 "Cód. Interno", 1 "Cód. Fabricante"
    QLineEdit *edtTransportadora, *edtFormaPgto, *edtPrazoEntrega, *edtNatOper, *edtEndEntrega, *edtEndCobranca;
    QButtonGroup* rgFrete;  // 0 "CIF", 1 "FOB"
    // Line entry.
    QLabel* lblDescricao;
    QLineEdit *edtCodProd, *edtQt, *edtUnd, *edtUnit, *edtDesc, *edtIPI, *edtPercSt, *edtVlLiq, *edtTotal;
    QPushButton *btnInserir, *btnAlterar;
    // Lines and footer.
    ModeloGrade* qryItens;
    Grade* DBGrid1;
    QAction* Excluir1;
    QLabel *lblQtdeKg, *lblQtdeGr, *lblQtdePc, *lblBruto, *lblDesconto, *lblIPI, *lblST, *lblTotal;

    // The order held (none before "Novo" or a search).
    std::optional<qint64> pedidoAtual() const;
    bool travaEntrada() const { return travaEntrada_; }

    // Loads an order into the screen (the search's pick). False when it is gone.
    bool carregarPedido(qint64 numped);

    bool FormKeyDown(QKeyEvent* e) override;

private:
    void btnNovoClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnPesquisarClick();
    void btnImprimirClick();
    void btnInserirClick();
    void btnAlterarClick();
    void Excluir1Click();
    void DBGrid1DblClick(int linha);
    void edtFornecExit();
    void edtCodProdEnter();
    void edtCodProdExit();
    void recalcular();
    void recalcularTotal();

    ValoresItemCompra valoresDigitados() const;
    void mostrarFornecedor(int codfornec);
    void mostrarProduto();
    void lerItens();
    void limparEntrada();
    void mostrarCabecalho(const CabecalhoPedidoCompra& c);
    CabecalhoPedidoCompra cabecalhoDaTela() const;
    bool gravarCabecalho();
    void habilitarEdicao(bool sim);
    void modoAlteracao(bool sim);

    PedidoCompraRepositorio repo_;
    std::optional<CabecalhoPedidoCompra> pedido_;
    std::optional<ProdutoCompra> produto_;  // the product the code resolved to
    qint64 itemAlterado_ = 0;
    bool travaEntrada_ = true;
    bool novoSemLinhas_ = false;  // "Novo" wrote the order in this visit and no line went in yet
};

extern QPointer<TfrmPedidoCompra> frmPedidoCompra;

} // namespace telvara::pagar

#include "payables/TfrmPesquisaPedidoCompra.h"

#include "core/Protegido.h"
#include "payables/PedidoCompraRepositorio.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace telvara::pagar {

QPointer<TfrmPesquisaPedidoCompra> frmPesquisaPedidoCompra;

TfrmPesquisaPedidoCompra::TfrmPesquisaPedidoCompra(QWidget* dono, const QDate& hoje)
    : TelaPesquisa(dono, QStringLiteral("NumPed")) {
    setObjectName(QStringLiteral("frmPesquisaPedidoCompra"));
    resize(1000, 500);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(rotulo(Panel2, QStringLiteral("lblPeriodo"), QStringLiteral("PERÍODO:")));
    dtInicio = campoData(Panel2, QStringLiteral("dtInicio"));
    dtFim = campoData(Panel2, QStringLiteral("dtFim"));
    dtInicio->setDate(hoje.addDays(-30));
    dtFim->setDate(hoje);
    periodo->addWidget(dtInicio);
    periodo->addWidget(rotulo(Panel2, QStringLiteral("lblAte"), QStringLiteral("a")));
    periodo->addWidget(dtFim);
    QVBoxLayout* v = montar(QStringLiteral("Pesquisa Pedido de Compra"), QStringLiteral("DIGITE O FORNECEDOR"), periodo);
    qryPedidos = montarLista(
        v, QStringLiteral("qryPedidos"),
        {{QStringLiteral("DtPedido"), QStringLiteral("DT.PEDIDO"), larguraColuna(QStringLiteral("00/00/00000"))},
         {QStringLiteral("CodOrdem"), QStringLiteral("NUM.PED."), larguraColuna(QStringLiteral("NUM.PED.0"))},
         {QStringLiteral("fornecedor"), QStringLiteral("FORNECEDOR"),
          larguraColuna(QStringLiteral("DISTRIBUIDORA DE PECAS PETROLIFERAS"))},
         {QStringLiteral("Valor"), QStringLiteral("VALOR"), larguraColuna(QStringLiteral("000.000,000"))},
         {QStringLiteral("dtPrevRec"), QStringLiteral("DT.PREV."), larguraColuna(QStringLiteral("00/00/00000"))},
         {QStringLiteral("DtRecReal"), QStringLiteral("DT.REC."), larguraColuna(QStringLiteral("00/00/00000"))},
         {QStringLiteral("tel1"), QStringLiteral("FONE"), larguraColuna(QStringLiteral("(00)00000-00000"))},
         {QStringLiteral("NumPed"), QStringLiteral("CONTROLE"), 0, true}});
    connect(DBGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, protegido([this](int v) {
                if (v >= DBGrid1->verticalScrollBar()->maximum()) lerMais();
            }));
    pesquisar();
}

void TfrmPesquisaPedidoCompra::pesquisar() {
    ler(PedidoCompraRepositorio::PaginaPesquisaPedidos);
    if (lidas_ > 0) DBGrid1->selecionarLinha(0);
}

void TfrmPesquisaPedidoCompra::ler(int quantidade) {
    Consulta q = PedidoCompraRepositorio::pesquisar(edtPesquisa->text(), dtInicio->date(), dtFim->date(), quantidade);
    pedidas_ = quantidade;
    carregarLista(qryPedidos, q);
    lidas_ = qryPedidos->linhas();
}

void TfrmPesquisaPedidoCompra::lerMais() {
    if (lidas_ < pedidas_) return; // every order that matches is listed
    const int linha = DBGrid1->linhaAtual();
    ler(lidas_ + PedidoCompraRepositorio::PaginaPesquisaPedidos);
    if (linha >= 0 && linha < lidas_) DBGrid1->selecionarLinha(linha);
}

} // namespace telvara::pagar

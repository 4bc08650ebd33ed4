/*
 * Lists orders and takes the one chosen in the grid through to invoicing. FormCreate fills the
 * grid without a number, and btnPesquisarClick replaces its content with the order typed.
 * DBGrid1DblClick uses the row only for its order number: it reads the order afresh, lets
 * PedidosPendentes refuse it, asks for confirmation and hands a plan to abrirParcelamento. The
 * grid is not reloaded afterwards, so a row may show older data than the order holds.
 */
#include "sales/TfrmManutencaoPedidosPendentes.h"

#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "sales/PedidosPendentes.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"
#include "screens/base/Parcelamento.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace telvara::vendas {

QPointer<TfrmManutencaoPedidosPendentes> frmManutencaoPedidosPendentes;

TfrmManutencaoPedidosPendentes::TfrmManutencaoPedidosPendentes(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmManutencaoPedidosPendentes"));
    setWindowTitle(QStringLiteral("MANUTENÇÃO DE PEDIDOS PENDENTES"));
    resize(860, 520);

    auto* v = new QVBoxLayout(Panel2);
    v->addWidget(rotulo(Panel2, QStringLiteral("Label1"), QStringLiteral("DIGITE O NUMERO DO PEDIDO")));
    auto* topo = new QHBoxLayout;
    edtPedido = campo(Panel2, QStringLiteral("edtPedido"));
    // At most 18 digits keeps the number below the qint64 limit of about 9.2 x 10^18, so the
    // conversion in btnPesquisarClick cannot overflow. Zero digits are allowed so that the field
    // can be emptied.
    edtPedido->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,18}")), edtPedido));
    edtPedido->setMaximumWidth(160);
    topo->addWidget(edtPedido);
    btnPesquisar = botao(Panel2, QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar"));
    topo->addWidget(btnPesquisar);
    topo->addStretch();
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    topo->addWidget(btnSair);
    v->addLayout(topo);

    qryLista = novoModelo(this, QStringLiteral("qryLista"),
                          {{QStringLiteral("numped"), QStringLiteral("Pedido"), 80},
                           {QStringLiteral("cliente"), QStringLiteral("cliente"), 300},
                           {QStringLiteral("dtpedido"), QStringLiteral("dtpedido"), 90},
                           {QStringLiteral("dtfatura"), QStringLiteral("dtfatura"), 90},
                           {QStringLiteral("moeda"), QStringLiteral("moeda"), 120},
                           {QStringLiteral("vlliquido"), QStringLiteral("Valor"), 100}});
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryLista);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(DBGrid1, 1);

    connect(btnPesquisar, &QPushButton::clicked, this, protegido(this, &TfrmManutencaoPedidosPendentes::btnPesquisarClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmManutencaoPedidosPendentes::btnSairClick));
    connect(DBGrid1, &Grade::escolhido, this, protegido(this, &TfrmManutencaoPedidosPendentes::DBGrid1DblClick));
    FormCreate();
}

void TfrmManutencaoPedidosPendentes::FormCreate() {
    // The flag passed to sqlLista and the values must agree: false goes with no value, true with
    // the one order number.
    carregarLista(qryLista, PedidosPendentes::sqlLista(false), {});
}

void TfrmManutencaoPedidosPendentes::btnPesquisarClick() {
    bool ok = false;
    const qint64 numero = edtPedido->text().trimmed().toLongLong(&ok);
    // An empty field fails the conversion and 0 fails the range; both clear the grid and do not
    // bring back the list shown at opening.
    if (!ok || numero <= 0) {
        qryLista->limpar();
        return;
    }
    carregarLista(qryLista, PedidosPendentes::sqlLista(true), {numero});
}

void TfrmManutencaoPedidosPendentes::DBGrid1DblClick(int linha) {
    if (linha < 0 || linha >= qryLista->linhas()) return;
    const qint64 numped = qryLista->valor(linha, QStringLiteral("numped")).toLongLong();
    // The order as it is now, not as the list read it.
    const std::optional<PedidoPendente> p = PedidosPendentes::pedido(numped);
    // p is empty when the order no longer exists, and recusaFaturamento must return a text for
    // that case too, because p is dereferenced from here on without another test.
    if (const QString recusa = PedidosPendentes::recusaFaturamento(p); !recusa.isEmpty()) {
        mensagens().atencao(recusa, Icone::Aviso);
        return;
    }
    if (!mensagens().confirmar(QStringLiteral("Gerar FATURAMENTO?"))) return;

    PedidoParcelamento plano;
    plano.faturado = false;
    plano.tipoOperacao = QStringLiteral(""); // no billing kind chosen here, never null
    plano.pedido = p->numped;
    // The same number goes in twice, as a number and as text: order 1234 gives pedido 1234 and
    // pedidosCR "1234". Value and customer come from the order just read, not from the grid row.
    plano.pedidosCR = QString::number(p->numped);
    plano.valor = p->vlliquido;
    plano.cliente = p->cliente;
    plano.codigoCliente = p->codcli;
    plano.faturamento = QDate::currentDate();
    // A false result is reported as the plan being unavailable; a true one is not taken as proof
    // of invoicing, which is why the order is checked again below.
    if (!abrirParcelamento(this, plano)) {
        mensagens().atencao(QStringLiteral("O parcelamento não está disponível."), Icone::Aviso);
        return;
    }
    // Asks PedidosPendentes whether the order is now invoiced; when it is not, the method ends
    // without a message.
    if (PedidosPendentes::faturado(p->numped))
        mensagens().atencao(QStringLiteral("faturamento gerado com sucesso!"), Icone::Informacao);
}

void TfrmManutencaoPedidosPendentes::btnSairClick() { accept(); }

} // namespace telvara::vendas

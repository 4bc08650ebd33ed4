/*
 * Builds a dialog about one order: header labels, one status word, a grid of its titles and a grid
 * of its history. The constructor lays out the widgets and creates both models, then FormCreate
 * reads the data once and fills them. abrirExtratoPedido is the checked way in, looking the order
 * up first so that an unknown number gives a message in place of an empty dialog. ExtratoPedido
 * supplies the SQL and decides the status word; the code here carries its results to the screen.
 */
#include "sales/TfrmExtratoPedido.h"

#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "sales/ExtratoPedido.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::vendas {

QPointer<TfrmExtratoPedido> frmExtratoPedido;

namespace {

// An invalid date gives an empty text, so its label stays blank; 5 March 2024 gives 05/03/2024.
QString textoData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Adding the grid to the box's layout makes the box its parent, whatever parent it was created
// with, so the grid is hidden and destroyed together with the box.
QGroupBox* painel(QWidget* pai, const QString& nome, const QString& titulo, Grade* grade) {
    auto* p = new QGroupBox(titulo, pai);
    p->setObjectName(nome);
    auto* v = new QVBoxLayout(p);
    v->addWidget(grade);
    return p;
}

} // namespace

TfrmExtratoPedido::TfrmExtratoPedido(qint64 numped, QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmExtratoPedido"));
    setWindowTitle(QStringLiteral("EXTRATO DO PEDIDO"));
    resize(1020, 560);

    auto* v = new QVBoxLayout(Panel2);
    auto* g = new QGridLayout;
    g->addWidget(rotulo(Panel2, QStringLiteral("Label1"), QStringLiteral("PEDIDO")), 0, 0);
    lblPedido = rotulo(Panel2, QStringLiteral("lblPedido"), QString());
    g->addWidget(lblPedido, 0, 1);
    g->addWidget(rotulo(Panel2, QStringLiteral("Label2"), QStringLiteral("DATA")), 0, 2);
    lblData = rotulo(Panel2, QStringLiteral("lblData"), QString());
    g->addWidget(lblData, 0, 3);
    g->addWidget(rotulo(Panel2, QStringLiteral("Label3"), QStringLiteral("FATURAMENTO")), 0, 4);
    lblFaturamento = rotulo(Panel2, QStringLiteral("lblFaturamento"), QString());
    g->addWidget(lblFaturamento, 0, 5);
    lblTituloChamado = rotulo(Panel2, QStringLiteral("Label5"), QStringLiteral("CHAMADO"));
    lblChamado = rotulo(Panel2, QStringLiteral("lblChamado"), QString());
    // Both widgets of this pair start hidden, yet FormCreate still fills lblChamado, so showing
    // them is enough to display the value.
    lblTituloChamado->hide();
    lblChamado->hide();
    g->addWidget(lblTituloChamado, 0, 6);
    g->addWidget(lblChamado, 0, 7);
    g->addWidget(rotulo(Panel2, QStringLiteral("Label4"), QStringLiteral("CLIENTE")), 1, 0);
    lblCliente = rotulo(Panel2, QStringLiteral("lblCliente"), QString());
    g->addWidget(lblCliente, 1, 1, 1, 3);
    lblFantasia = rotulo(Panel2, QStringLiteral("lblFantasia"), QString());
    g->addWidget(lblFantasia, 1, 4, 1, 2);
    g->addWidget(rotulo(Panel2, QStringLiteral("Label6"), QStringLiteral("STATUS:")), 2, 0);
    Label7 = rotulo(Panel2, QStringLiteral("Label7"), QString());
    QFont f = Label7->font();
    f.setBold(true);
    Label7->setFont(f);
    g->addWidget(Label7, 2, 1, 1, 3);
    // Column 8 holds no widget and takes the spare width, which keeps btnSair in column 9 at the
    // right edge.
    g->setColumnStretch(8, 1);
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    g->addWidget(btnSair, 0, 9);
    v->addLayout(g);

    // The first text of each entry is the field name the model is read by, so a renamed field must
    // also change in FormCreate, which reads cxencerrado and STATUS. It reads dtfaturamento,
    // dtrecebimento and acertado as well, which have no column here but must still come from the
    // query.
    qryLista = novoModelo(this, QStringLiteral("qryLista"),
                          {{QStringLiteral("dtvencimento"), QStringLiteral("VENCIMENTO"), 90},
                           {QStringLiteral("STATUS"), QStringLiteral("STATUS"), 170},
                           {QStringLiteral("cxencerrado"), QStringLiteral("QUITAÇÃO"), 90},
                           {QStringLiteral("parcela"), QStringLiteral("PARCELA"), 70},
                           {QStringLiteral("moeda"), QStringLiteral("MOEDA"), 140},
                           {QStringLiteral("vlliq"), QStringLiteral("VALOR"), 100},
                           {QStringLiteral("Pedidoscr"), QStringLiteral("PEDIDOS"), 150},
                           {QStringLiteral("original"), QStringLiteral("ORIGINAL"), 140}});
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryLista);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The stretch factors 3 here and 2 for the history panel share the height left over: 500 spare
    // pixels would go 300 to the titles and 200 to the history.
    v->addWidget(painel(Panel2, QStringLiteral("Panel3"), QStringLiteral("CONTAS A RECEBER"), DBGrid1), 3);

    qryObs = novoModelo(this, QStringLiteral("qryObs"),
                        {{QStringLiteral("numped"), QStringLiteral("PEDIDO"), 110},
                         {QStringLiteral("motivoTroca"), QStringLiteral("HISTÓRIO"), 430},
                         {QStringLiteral("dtTroca"), QStringLiteral("DATA"), 90},
                         {QStringLiteral("hrTroca"), QStringLiteral("HORA"), 80},
                         {QStringLiteral("usuarioTroca"), QStringLiteral("USUARIO"), 140}});
    DBGrid2 = novaGrade(Panel2, QStringLiteral("DBGrid2"), qryObs);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(painel(Panel2, QStringLiteral("Panel4"), QStringLiteral("OBSERVAÇÕES"), DBGrid2), 2);

    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmExtratoPedido::btnSairClick));
    // Has to stay last, because it writes to the labels and models created above.
    FormCreate(numped);
}

// An order that is not found leaves carregado_ false and the labels and grids empty, without an
// error; a caller that builds the screen directly learns of it through carregado().
void TfrmExtratoPedido::FormCreate(qint64 numped) {
    const std::optional<CabecalhoExtrato> c = ExtratoPedido::cabecalho(numped);
    carregado_ = c.has_value();
    if (!c) return;
    lblPedido->setText(QString::number(c->numped));
    lblData->setText(textoData(c->dtpedido));
    lblFaturamento->setText(textoData(c->dtfatura));
    lblCliente->setText(c->cliente);
    lblFantasia->setText(c->fantasia);
    lblChamado->setText(c->chamado);

    const ListaNumeros titulos = ExtratoPedido::titulos(numped);
    // The statement is built from the same list whose values are bound to it, so both arguments
    // must come from titulos; mixing two lists could leave parameters and values out of step.
    carregarLista(qryLista, ExtratoPedido::sqlTitulos(titulos), titulos.valores());
    FormatarValores();
    std::optional<PrimeiroTitulo> primeiro;
    // Only row 0 decides the status word, so the order in which the query returns the titles
    // matters. With no titles, primeiro stays empty and palavraStatus chooses the word for that
    // case.
    if (qryLista->linhas() > 0) {
        primeiro = PrimeiroTitulo{qryLista->valor(0, QStringLiteral("dtfaturamento")).toDate(),
                                  qryLista->valor(0, QStringLiteral("dtrecebimento")).toDate(),
                                  qryLista->valor(0, QStringLiteral("cxencerrado")).toDate(),
                                  qryLista->valor(0, QStringLiteral("acertado")).toString(),
                                  qryLista->valor(0, QStringLiteral("STATUS")).toString()};
    }
    Label7->setText(ExtratoPedido::palavraStatus(primeiro));

    const ListaNumeros historico = ExtratoPedido::historico(numped);
    carregarLista(qryObs, ExtratoPedido::sqlHistorico(historico), historico.valores());
}

void TfrmExtratoPedido::btnSairClick() { accept(); }

// The lookup here only tests that the order exists; FormCreate reads it again for the values
// shown.
void abrirExtratoPedido(QWidget* dono, qint64 numped) {
    if (!ExtratoPedido::cabecalho(numped)) {
        mensagens().atencao(QStringLiteral("Pedido %1 não encontrado.").arg(numped), Icone::Aviso);
        return;
    }
    // The lambda captures numped and dono by reference, so it may run only while this call lasts
    // and must not be stored for later.
    abrirDialogo(frmExtratoPedido, [&] { return new TfrmExtratoPedido(numped, dono); });
}

} // namespace telvara::vendas

/*
 * Lists a period's orders with their commissions and offers a recalculation, a printout and a
 * repair dialog on top of that list. The two dates are the shared state: the search, the
 * recalculation and the printing each take the period from them, not from the rows on screen. The
 * constructor builds the widgets, connects them and runs the first search. Actions that may change
 * commissions end with another search, so the grid shows stored values. Database work on the
 * commissions is left to ComissoesPedido.
 */
#include "sales/TfrmVendasComissao.h"

#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "sales/ComissoesPedido.h"
#include "sales/EstacaoTrabalho.h"
#include "sales/RelatoriosPedidos.h"
#include "sales/TfrmModelo1.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QAbstractItemView>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::vendas {

// A QPointer turns null by itself when the window is destroyed, so it never dangles.
QPointer<TfrmVendasComissao> frmVendasComissao;

TfrmVendasComissao::TfrmVendasComissao(QWidget* dono, QDate hoje) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmVendasComissao"));
    setWindowTitle(QStringLiteral("Vendas Comissão"));
    resize(900, 560);
    if (!hoje.isValid()) hoje = estacaoTrabalho().agora().date();

    auto* v = new QVBoxLayout(Panel2);
    auto* topo = new QHBoxLayout;
    auto* periodo = new QGroupBox(QStringLiteral("PERÍODO"), Panel2);
    periodo->setObjectName(QStringLiteral("gbPeriodo"));
    auto* hp = new QHBoxLayout(periodo);
    d1 = campoData(periodo, QStringLiteral("d1"));
    d2 = campoData(periodo, QStringLiteral("d2"));
    // The period opens on the given day itself, not on the first of its month, so earlier orders
    // appear only after the user moves d1 back.
    d1->setDate(hoje);
    d2->setDate(UltimoDiaDoMes(hoje));
    hp->addWidget(d1);
    hp->addWidget(d2);
    topo->addWidget(periodo);
    btnPesquisar = botao(Panel2, QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar"));
    AdvGlowButton1 = botao(Panel2, QStringLiteral("AdvGlowButton1"), QStringLiteral("Imprimir"));
    AdvGlowButton2 = botao(Panel2, QStringLiteral("AdvGlowButton2"), QStringLiteral("RECALCULO"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    for (QPushButton* b : {btnPesquisar, AdvGlowButton1, AdvGlowButton2}) topo->addWidget(b);
    topo->addStretch();
    topo->addWidget(btnSair);
    v->addLayout(topo);
    Gauge1 = new QProgressBar(Panel2);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    // Hidden until a recalculation shows it.
    Gauge1->hide();
    v->addWidget(Gauge1);

    qryPedido = novoModelo(this, QStringLiteral("qryPedido"),
                           {{QStringLiteral("numped"), QStringLiteral("PEDIDO"), 90},
                            {QStringLiteral("dtfatura"), QStringLiteral("DATA"), 90},
                            {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 400},
                            {QStringLiteral("vlcomissao"), QStringLiteral("COMISSÃO"), 120},
                            {QStringLiteral("vltotal"), QStringLiteral("TOTAL"), 120}});
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryPedido);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Zero-based positions in the column list above: 3 is vlcomissao and 4 is vltotal. Inserting
    // or moving a column there means changing these numbers too.
    for (int c : {3, 4})
        DBGrid1->model()->setHeaderData(c, Qt::Horizontal, int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    v->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(DBGrid1);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Conserta1 = PopupMenu1->addAction(QStringLiteral("Conserta"));
    Conserta1->setObjectName(QStringLiteral("Conserta1"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view the signal gives the point in viewport coordinates; mapping it from the
    // grid itself would shift the menu by the header and frame.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->exec(DBGrid1->viewport()->mapToGlobal(p)); });

    connect(btnPesquisar, &QPushButton::clicked, this, protegido(this, &TfrmVendasComissao::btnPesquisarClick));
    connect(AdvGlowButton1, &QPushButton::clicked, this, protegido(this, &TfrmVendasComissao::AdvGlowButton1Click));
    connect(AdvGlowButton2, &QPushButton::clicked, this, protegido(this, &TfrmVendasComissao::AdvGlowButton2Click));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmVendasComissao::btnSairClick));
    connect(Conserta1, &QAction::triggered, this, protegido(this, &TfrmVendasComissao::Conserta1Click));
    // A day picked in either date searches again (once the date is whole).
    for (QDateEdit* d : {d1, d2})
        connect(d, &QDateEdit::editingFinished, this, protegido(this, &TfrmVendasComissao::btnPesquisarClick));

    // Must stay last: the search reads both dates and fills qryPedido, so they have to exist by
    // now.
    btnPesquisarClick();
}

// Equal dates pass, giving a one-day period. On false the user has already been warned, so callers
// just return.
bool TfrmVendasComissao::periodoValido() {
    if (d1->date().isValid() && d2->date().isValid() && d1->date() <= d2->date()) return true;
    mensagens().atencao(QStringLiteral("Informe um período válido."), Icone::Aviso);
    return false;
}

// With a refused period the previous rows stay in the grid.
void TfrmVendasComissao::btnPesquisarClick() {
    if (!periodoValido()) return;
    carregarLista(qryPedido, ComissoesPedido::sqlLista(), ComissoesPedido::valoresLista(d1->date(), d2->date()));
    FormatarValores();
}

// "RECALCULO": the listed orders' commissions from their discounts, all at
// once; a mass rewrite, so for the administrator's profile only.
void TfrmVendasComissao::AdvGlowButton2Click() {
    if (!perfilAdministrador()) {
        mensagens().atencao(QStringLiteral("Somente o administrador pode recalcular as comissões."), Icone::Aviso);
        return;
    }
    if (!periodoValido()) return;
    if (!mensagens().confirmar(QStringLiteral("Deseja recalcular as comissões?"))) return;
    btnPesquisarClick();
    // A range of 0 to 0 puts QProgressBar in its busy state, as no step count is reported here.
    Gauge1->setRange(0, 0);
    Gauge1->show();
    // The destructor hides the bar on every way out, including an exception from recalcular. On
    // success this happens at the end of the method, after the message and the last search.
    struct Esconder {
        QProgressBar* g;
        ~Esconder() { g->hide(); }
    } esconder{Gauge1};
    const ResultadoRecalculo r = ComissoesPedido(BancoDados::conexao()).recalcular(d1->date(), d2->date());
    QString texto = QStringLiteral("Comissão recalculada com sucesso\n%1 pedido(s), %2 item(ns) alterado(s).")
                        .arg(r.pedidos)
                        .arg(r.linhas);
    if (r.semValorBruto > 0)
        texto += QStringLiteral("\n%1 pedido(s) sem valor bruto ficaram como estavam.").arg(r.semValorBruto);
    mensagens().atencao(texto, Icone::Informacao);
    btnPesquisarClick();
}

// "Imprimir": the listed orders with their commissioned lines.
void TfrmVendasComissao::AdvGlowButton1Click() {
    // btnPesquisarClick checks the period too, but its return cannot stop this method; without
    // this test the printing would go on with refused dates.
    if (!periodoValido()) return;
    btnPesquisarClick();
    // Read by a separate query over the same dates, since the grid's rows do not hold the
    // commissioned lines.
    const QVector<PedidoImpressaoComissao> pedidos =
        ComissoesPedido(BancoDados::conexao()).paraImpressao(d1->date(), d2->date());
    imprimirPedidosComComissao(RDprint12, pedidos, d1->date(), d2->date(), sessao().UsuarioLogin,
                               estacaoTrabalho().agora(), logoEmpresa());
    // An empty list has no row 0 to select.
    if (qryPedido->rowCount() > 0) DBGrid1->selecionarLinha(0);
}

// The search runs again whatever was done in the dialog, because no result is examined.
void TfrmVendasComissao::Conserta1Click() {
    abrirDialogo(frmModelo1, [this] { return new TfrmModelo1(this); });
    btnPesquisarClick();
}

void TfrmVendasComissao::btnSairClick() { accept(); }

} // namespace telvara::vendas

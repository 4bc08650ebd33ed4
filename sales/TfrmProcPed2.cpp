/*
 * Searches orders by kind, period and text, running the query again whenever one of those filters
 * changes. filtro gathers the fields into a FiltroPedidos, from which ProcuraPedidos makes both
 * the SQL and its values. podeEscolher reads the order again and decides whether it may be picked,
 * while i1Click prints the current row without that check. The signals are connected after the
 * fields and the list exist, because Edit1Change uses all of them.
 */
#include "sales/TfrmProcPed2.h"

#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "sales/EstacaoTrabalho.h"
#include "sales/PedidoRepositorio.h"
#include "sales/ProcuraPedidos.h"
#include "sales/SessaoPedido.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"
#include "screens/base/ImpressaoPedido.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::vendas {

QPointer<TfrmProcPed2> frmProcPed2;

namespace {
// The period shown at opening: the last 30 days.
constexpr int kDiasPeriodo = 30;
} // namespace

TfrmProcPed2::TfrmProcPed2(QWidget* dono, QDate hoje) : TfrmBuscaVendas(dono, QStringLiteral("numped")) {
    setObjectName(QStringLiteral("frmProcPed2"));
    setWindowTitle(QStringLiteral("LOCALIZAR PEDIDO"));
    resize(1000, 560);
    // The default argument is an invalid date, so a caller that names no day gets the
    // workstation's.
    if (!hoje.isValid()) hoje = estacaoTrabalho().agora().date();

    auto* v = new QVBoxLayout(Panel2);
    auto* topo = new QHBoxLayout;
    auto* filtros = new QGroupBox(QStringLiteral("FILTROS"), Panel2);
    filtros->setObjectName(QStringLiteral("gbFiltros"));
    auto* lf = new QHBoxLayout(filtros);
    ComboBox1 = lista(filtros, QStringLiteral("ComboBox1"), itensTipoFiltro());
    ComboBox1->setCurrentIndex(0);
    lf->addWidget(ComboBox1);
    topo->addWidget(filtros);
    auto* periodo = new QGroupBox(QStringLiteral("PERÍODO"), Panel2);
    periodo->setObjectName(QStringLiteral("gbPeriodo"));
    auto* lp = new QHBoxLayout(periodo);
    dt1 = campoData(periodo, QStringLiteral("dt1"));
    dt2 = campoData(periodo, QStringLiteral("dt2"));
    // With hoje at 31/03/2024 the period opens at 01/03/2024. Both dates are set before
    // dateChanged is connected; otherwise the change would run Edit1Change while Edit1 and
    // qryLista are not created yet.
    dt1->setDate(hoje.addDays(-kDiasPeriodo));
    dt2->setDate(hoje);
    lp->addWidget(dt1);
    lp->addWidget(rotulo(periodo, QStringLiteral("lblA"), QStringLiteral("a")));
    lp->addWidget(dt2);
    topo->addWidget(periodo);
    topo->addStretch();
    v->addLayout(topo);

    v->addWidget(rotulo(Panel2, QStringLiteral("lblTexto"), QStringLiteral("DIGITE O NOME OU PEDIDO DO CLIENTE")));
    Edit1 = campoMaiusculas(Panel2, QStringLiteral("Edit1"));
    v->addWidget(Edit1);

    // Field names here must match the query's columns: numped is also the key given to the base
    // constructor and the value i1Click prints.
    qryLista = novoModelo(this, QStringLiteral("qryLista"),
                          {{QStringLiteral("TP"), QStringLiteral("SITUAÇÃO"), larguraColuna(QStringLiteral("PEDIDO DE VENDA0"))},
                           {QStringLiteral("numped"), QStringLiteral("PEDIDO"), larguraColuna(QStringLiteral("PEDIDO000"))},
                           {QStringLiteral("dtpedido"), QStringLiteral("DATA"), larguraColuna(QStringLiteral("00/00/00000"))},
                           {QStringLiteral("codcli"), QStringLiteral("CODIGO"), larguraColuna(QStringLiteral("CODIGO000"))},
                           {QStringLiteral("cliente"), QStringLiteral("CLIENTE"),
                            larguraColuna(QStringLiteral("REDE BOA VIAGEM COMBUSTÍVEIS S/A"))},
                           {QStringLiteral("vlliquido"), QStringLiteral("VALOR"), larguraColuna(QStringLiteral("000.000,000"))}});
    RzDBGrid1 = novaGrade(Panel2, QStringLiteral("RzDBGrid1"), qryLista);
    v->addWidget(RzDBGrid1, 1);

    i1 = novoPopup(RzDBGrid1, QStringLiteral("i1"), QStringLiteral("IMPRIMIR"));
    i1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    i1->setShortcutContext(Qt::WindowShortcut);
    addAction(i1); // Ctrl+P works without opening the popup
    auto* botoes = new QHBoxLayout;
    btnImprimir = botao(Panel2, QStringLiteral("btnImprimir"), QStringLiteral("IMPRIMIR"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    botoes->addWidget(btnImprimir);
    botoes->addStretch();
    botoes->addWidget(btnSair);
    v->addLayout(botoes);
    // Printing is the print layout's, which the program sets at start-up.
    const bool imprime = impressorPedidoDefinido();
    // Disabling the action also stops its Ctrl+P, so the button, popup and shortcut are off
    // together when no print layout is set.
    btnImprimir->setEnabled(imprime);
    i1->setEnabled(imprime);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, protegido(this, &TfrmProcPed2::Edit1Change));
    connect(dt1, &QDateEdit::dateChanged, this, protegido(this, &TfrmProcPed2::Edit1Change));
    connect(dt2, &QDateEdit::dateChanged, this, protegido(this, &TfrmProcPed2::Edit1Change));
    connect(i1, &QAction::triggered, this, protegido(this, &TfrmProcPed2::i1Click));
    connect(btnImprimir, &QPushButton::clicked, this, protegido(this, &TfrmProcPed2::i1Click));
    // Counted from 0, so a column added before it moves this index.
    esticarColuna(4); // CLIENTE
    ligarBusca();
}

FiltroPedidos TfrmProcPed2::filtro() const {
    FiltroPedidos f;
    // currentIndex is -1 when nothing is selected; max turns that into 0, the first kind. The
    // index is cast straight to TipoFiltro, so the items of itensTipoFiltro must stay in the order
    // of its values.
    f.tipo = static_cast<TipoFiltro>(std::max(0, ComboBox1->currentIndex()));
    f.de = dt1->date();
    f.ate = dt2->date();
    f.texto = Edit1->text();
    return f;
}

void TfrmProcPed2::Edit1Change() {
    // A sort chosen by a title click stays for the later listings.
    const int coluna = qryLista->colunaOrdenada();
    const Qt::SortOrder ordem = qryLista->ordem();
    const FiltroPedidos f = filtro();
    carregarLista(qryLista, ProcuraPedidos::sql(f), ProcuraPedidos::valores(f));
    // Sorting comes after the load, as there are other rows now, and before the move to the first
    // row, so that the selection lands on the top of the sorted list. A negative column means that
    // no sort was chosen.
    if (coluna >= 0) qryLista->ordenar(coluna, ordem);
    irParaPrimeiraLinha();
}

bool TfrmProcPed2::podeEscolher(qint64 numped) {
    // The row may be stale: the order as it is now decides.
    const std::optional<Pedido> p = PedidoRepositorio::pedido(numped);
    // An empty text means the order may be opened; otherwise the text is the warning shown, and
    // false keeps the row from being picked.
    const QString recusa = p ? PedidoRepositorio::recusaAbertura(*p, sessao().codigoUsuario(), usuarioAdministrador())
                             : QStringLiteral("Pedido não encontrado");
    if (!recusa.isEmpty()) mensagens().atencao(recusa, Icone::Aviso);
    return recusa.isEmpty();
}

void TfrmProcPed2::i1Click() {
    const int linha = RzDBGrid1->linhaAtual();
    // Ctrl+P works with an empty list too, when there is no current row to read.
    if (linha < 0 || linha >= qryLista->linhas()) return;
    imprimirPedido(this, qryLista->valor(linha, QStringLiteral("numped")).toLongLong());
}

std::optional<qint64> procurarPedido(QWidget* dono, QDate hoje) {
    return abrirBusca(frmProcPed2, [dono, hoje] { return new TfrmProcPed2(dono, hoje); });
}

} // namespace telvara::vendas

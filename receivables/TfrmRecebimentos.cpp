/*
 * Runs the receivables desk: three lists side by side (pending orders, invoiced receivables, cash)
 * with menus that act on the current row or on marked ones. The constructor builds widgets and
 * menus, reads the rights, then runs the repairs and the first reading, while abrindo_ keeps the
 * filter signals quiet. Each list has one method that turns its filter widgets into a query, fills
 * the grid model and writes the totals beneath. Marks are stored per user through
 * RecebimentosRepositorio; pedidosMarcados_ and faturadosMarcados_ are only copies to be read
 * again. Plans are made in the modal instalment screen, after which the lists are re-read.
 */
#include "receivables/TfrmRecebimentos.h"

#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "financeiro/NormalizacaoListas.h"
#include "receivables/FaturamentoParcelamento.h"
#include "receivables/TfrmParcelamento.h"
#include "receivables/TfrmReciboAvulso.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::receber {

QPointer<TfrmRecebimentos> frmRecebimentos;

namespace {

// A call reference that reads as one number above zero.
bool chamadoUnico(const QVariant& v) {
    // The whole text has to convert: " 45 " gives 45 and true, while "45,46" does not convert and
    // gives false, as do an empty value and 0.
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok && n > 0;
}

// A call reference whose first piece reads as a number above zero (a list of
// calls counts as a call).
bool temChamado(const QVariant& v) {
    // Only the text before the first comma is converted: "45,46" gives 45 and true, ",46" leaves
    // an empty piece and gives false.
    bool ok = false;
    const qint64 n = v.toString().section(QLatin1Char(','), 0, 0).trimmed().toLongLong(&ok);
    return ok && n > 0;
}

QLabel* titulo(QWidget* pai, const QString& nome, const QString& texto) {
    QLabel* l = rotulo(pai, nome, texto);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLabel* valorTotal(QWidget* pai, const QString& nome) {
    QLabel* l = rotulo(pai, nome, QString());
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The columns as wide as their titles and values, the customer's name taking
// what is left of the list.
void ajustarColunas(Grade* g) {
    // With 7 columns ultima is 6, so the loop sizes columns 0 to 5 and column 6 stretches. The
    // widths depend on the values, so each list method calls this after loading.
    const int ultima = g->model()->columnCount() - 1;
    for (int c = 0; c < ultima; ++c) {
        g->resizeColumnToContents(c);
        g->setColumnWidth(c, g->columnWidth(c) + 6); // a margin on both sides of the text
    }
    g->horizontalHeader()->setStretchLastSection(true);
}

// The desk's lists in a smaller letter, so that three fit side by side.
void letraDaLista(Grade* g) {
    // The factor works on the grid's present font, so a 10 point letter becomes 8.5; calling this
    // twice on one grid would shrink it again.
    QFont f = g->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    g->setFont(f);
    g->horizontalHeader()->setFont(f);
    g->verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 4);
}

// At least two digits: 0 gives 00, 7 gives 07 and 120 stays 120.
QString quantidade(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// The order is binding: montarMenus hangs its menus on the grids made by montar, definirCores sets
// rules on those same grids, and ajustarMenus needs both the menu entries and direitos_. The
// period dates have to be set before AtualizaGrades builds its queries from them.
TfrmRecebimentos::TfrmRecebimentos(QWidget* dono) : TfrmMultiTela(dono) {
    setObjectName(QStringLiteral("frmRecebimentos"));
    setWindowTitle(QStringLiteral("RECEBIMENTOS"));
    montar();
    montarMenus();
    definirCores();
    resize(1340, 620);

    // FormCreate: the periods, the rights, the repairs, the lists.
    const QDate hoje = Hoje();
    // abrindo_ is still set here, so these date changes do not each start a read before the
    // repairs have run.
    for (QDateEdit* d : {dtPendente1, dtFaturado1}) d->setDate(hoje.addDays(-DiasDoPeriodo));
    for (QDateEdit* d : {dtPendente2, dtFaturado2}) d->setDate(hoje);
    direitos_ = DireitosBalcao::daSessao();
    ajustarMenus();
    tentarEAvisar([this] {
        RecebimentosRepositorio::repararAoAbrir();
        sincronizadas_ = true; // the repairs made PedidosCR follow Pedidos
        AtualizaGrades();
        CarregaPedidosMarcados();
        CarregaFaturadosMarcados();
    });
    // From here on a change of a filter widget reads its list; until then the lambdas connected in
    // montar skip the read.
    abrindo_ = false;
}

TfrmRecebimentos::~TfrmRecebimentos() = default;

// Builds the three columns from left to right and connects the signals last, so that setting
// initial values such as choosers and ticks triggers nothing. The helper lambdas hand the new
// widgets back through reference parameters, which is how one lambda fills the members of several
// columns.
void TfrmRecebimentos::montar() {
    auto* raiz = new QVBoxLayout(Panel2);

    // Top bar.
    auto* topo = new QHBoxLayout;
    btnConsultarBoletos = botao(Panel2, QStringLiteral("btnConsultarBoletos"), QStringLiteral("Consultar Boletos no Banco"));
    ProgressBar1 = new QProgressBar(Panel2);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    topo->addWidget(btnConsultarBoletos);
    topo->addWidget(ProgressBar1, 1);
    topo->addWidget(btnSair);
    raiz->addLayout(topo);

    auto* listas = new QHBoxLayout;
    raiz->addLayout(listas, 1);

    // A filter row: caption, box, chooser.
    auto filtro = [this](QVBoxLayout* coluna, const QString& nomeCampo, const QString& nomeLista,
                         const QStringList& itens, QLineEdit*& campoFiltro, QComboBox*& escolha) {
        // The chooser starts on its second entry. Its index goes into the filter as campo, so the
        // order of camposPendentes() and camposFaturados() is part of the meaning of the query.
        auto* linha = new QHBoxLayout;
        linha->addWidget(rotulo(Panel2, QStringLiteral("lbl") + nomeCampo, QStringLiteral("DIGITE PARA FILTRAR:")));
        campoFiltro = campoMaiusculas(Panel2, nomeCampo);
        linha->addWidget(campoFiltro, 1);
        escolha = lista(Panel2, nomeLista, itens);
        escolha->setCurrentIndex(1);
        linha->addWidget(escolha);
        coluna->addLayout(linha);
    };
    // Period: tick box and two dates.
    auto periodo = [this](QHBoxLayout* linha, const QString& sufixo, QCheckBox*& chk, QDateEdit*& d1, QDateEdit*& d2) {
        // The suffix makes the object names: Pendente gives chkPeriodoPendente, dtPendente1 and
        // dtPendente2. The tick starts on, so both lists open limited to their period.
        chk = caixaMarcacao(Panel2, QStringLiteral("chkPeriodo") + sufixo, QStringLiteral("PERÍODO"), true);
        d1 = campoData(Panel2, QStringLiteral("dt") + sufixo + QStringLiteral("1"));
        d2 = campoData(Panel2, QStringLiteral("dt") + sufixo + QStringLiteral("2"));
        linha->addWidget(chk);
        linha->addWidget(d1);
        linha->addWidget(d2);
    };
    // The two totals under a list.
    auto totais = [this](QVBoxLayout* coluna, const QString& t1, QLabel*& v1, const QString& n1, const QString& t2,
                         QLabel*& v2, const QString& n2) {
        auto* linha = new QHBoxLayout;
        linha->addWidget(rotulo(Panel2, QStringLiteral("lblTitulo") + n1, t1));
        v1 = valorTotal(Panel2, n1);
        linha->addWidget(v1);
        linha->addStretch();
        linha->addWidget(rotulo(Panel2, QStringLiteral("lblTitulo") + n2, t2));
        v2 = valorTotal(Panel2, n2);
        linha->addWidget(v2);
        coluna->addLayout(linha);
    };

    // ---- Pending orders ----
    auto* pend = new QVBoxLayout;
    pend->addWidget(titulo(Panel2, QStringLiteral("lblPendentes"), QStringLiteral("PEDIDOS PEDENTES")));
    filtro(pend, QStringLiteral("edtPedPendente"), QStringLiteral("cbCampoPendente"),
           RecebimentosRepositorio::camposPendentes(), edtPedPendente, cbCampoPendente);
    auto* opcoes = new QHBoxLayout;
    btnImprimirPendentes = botao(Panel2, QStringLiteral("btnImprimirPendentes"), QStringLiteral("IMPRIMIR"));
    chkOrcamentos = caixaMarcacao(Panel2, QStringLiteral("chkOrcamentos"), QStringLiteral("SOMENTE ORÇAMENTOS"));
    btnAtualizarPendentes = botao(Panel2, QStringLiteral("btnAtualizarPendentes"), QString());
    btnAtualizarPendentes->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    btnAtualizarPendentes->setToolTip(QStringLiteral("Atualizar"));
    opcoes->addWidget(btnImprimirPendentes);
    opcoes->addWidget(chkOrcamentos);
    opcoes->addWidget(btnAtualizarPendentes);
    pend->addLayout(opcoes);
    auto* periodoPend = new QHBoxLayout;
    periodo(periodoPend, QStringLiteral("Pendente"), chkPeriodoPendente, dtPendente1, dtPendente2);
    periodoPend->addStretch();
    pend->addLayout(periodoPend);
    qryPendencias = novoModelo(this, QStringLiteral("qryPendencias"),
                               {{QStringLiteral("X"), QStringLiteral("X"), 20},
                                {QStringLiteral("numped"), QStringLiteral("PEDIDO"), 58},
                                {QStringLiteral("moeda"), QStringLiteral("MOEDA"), 78},
                                {QStringLiteral("dtpedido"), QStringLiteral("DT.PEDIDO"), 76},
                                {QStringLiteral("CodChamado"), QStringLiteral("CHAMADO"), 62},
                                {QStringLiteral("vlliquido"), QStringLiteral("VALOR"), 74},
                                {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 200}});
    RzDBGrid1 = novaGrade(Panel2, QStringLiteral("RzDBGrid1"), qryPendencias);
    pend->addWidget(RzDBGrid1, 1);
    totais(pend, QStringLiteral("VALOR SELECIONADO:"), lblValorPendente, QStringLiteral("lblValorPendente"),
           QStringLiteral("QTDE. SELECIONADA:"), lblQtdePendente, QStringLiteral("lblQtdePendente"));
    // The stretches 9, 13 and 8 share the free width of the row: out of 30 parts the pending list
    // gets 9, the invoiced list 13 and the cash list 8, as far as minimum widths allow.
    listas->addLayout(pend, 9);

    // ---- Invoiced ----
    auto* fat = new QVBoxLayout;
    fat->addWidget(titulo(Panel2, QStringLiteral("lblFaturados"), QStringLiteral("FATURADOS PENDENTES")));
    filtro(fat, QStringLiteral("edtFatPendente"), QStringLiteral("cbCampoFaturado"),
           RecebimentosRepositorio::camposFaturados(), edtFatPendente, cbCampoFaturado);
    auto* periodoFat = new QHBoxLayout;
    btnImprimirFaturados = botao(Panel2, QStringLiteral("btnImprimirFaturados"), QStringLiteral("IMPRIMIR"));
    periodoFat->addWidget(btnImprimirFaturados);
    periodo(periodoFat, QStringLiteral("Faturado"), chkPeriodoFaturado, dtFaturado1, dtFaturado2);
    periodoFat->addStretch();
    fat->addLayout(periodoFat);
    qryFaturados = novoModelo(this, QStringLiteral("qryFaturados"),
                              {{QStringLiteral("X"), QStringLiteral("X"), 20},
                               {QStringLiteral("PEDIDO"), QStringLiteral("PEDIDO"), 62},
                               {QStringLiteral("moeda"), QStringLiteral("MOEDA"), 78},
                               {QStringLiteral("NossoNumero"), QStringLiteral("NOSSO NUM."), 76},
                               {QStringLiteral("dtfaturamento"), QStringLiteral("FATURAMENTO"), 82},
                               {QStringLiteral("dtvencimento"), QStringLiteral("VENCIMENTO"), 82},
                               {QStringLiteral("vlliq"), QStringLiteral("VALOR"), 74},
                               {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 200}});
    RzDBGrid2 = novaGrade(Panel2, QStringLiteral("RzDBGrid2"), qryFaturados);
    fat->addWidget(RzDBGrid2, 1);
    totais(fat, QStringLiteral("VALOR SELECIONADO:"), lblValorFaturado, QStringLiteral("lblValorFaturado"),
           QStringLiteral("QTDE. SELECIONADA:"), lblQtdeFaturado, QStringLiteral("lblQtdeFaturado"));
    listas->addLayout(fat, 13);

    // ---- Cash ----
    auto* cx = new QVBoxLayout;
    cx->addWidget(titulo(Panel2, QStringLiteral("lblCaixa"), QStringLiteral("CAIXA")));
    auto* linhaCaixa = new QHBoxLayout;
    btnImprimirCaixa = botao(Panel2, QStringLiteral("btnImprimirCaixa"), QStringLiteral("IMPRIMIR CAIXA"));
    btnFecharCaixa = botao(Panel2, QStringLiteral("btnFecharCaixa"), QStringLiteral("FECHAR CAIXA"));
    linhaCaixa->addWidget(btnImprimirCaixa);
    linhaCaixa->addWidget(btnFecharCaixa);
    cx->addLayout(linhaCaixa);
    Edit1 = campoMaiusculas(Panel2, QStringLiteral("Edit1"));
    Edit1->setPlaceholderText(QStringLiteral("DIGITE O PEDIDO"));
    cx->addWidget(Edit1);
    qryValoresAnaliticos = novoModelo(this, QStringLiteral("qryValoresAnaliticos"),
                                      {{QStringLiteral("X"), QStringLiteral("X"), 20},
                                       {QStringLiteral("vlliq"), QStringLiteral("VALOR"), 74},
                                       {QStringLiteral("moeda"), QStringLiteral("MOEDA"), 78},
                                       {QStringLiteral("PedidosCR"), QStringLiteral("PEDIDO"), 62},
                                       {QStringLiteral("dtRecebimento"), QStringLiteral("PROCESSADO"), 82},
                                       {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 200}});
    RzDBGrid3 = novaGrade(Panel2, QStringLiteral("RzDBGrid3"), qryValoresAnaliticos);
    RzDBGrid3->horizontalHeader()->setSectionsClickable(false); // the cash list keeps its order
    cx->addWidget(RzDBGrid3, 1);
    totais(cx, QStringLiteral("QUANTIDADE:"), lblQuantidadeCaixa, QStringLiteral("lblQuantidadeCaixa"),
           QStringLiteral("VALOR TOTAL:"), lblValorCaixa, QStringLiteral("lblValorCaixa"));
    listas->addLayout(cx, 8);
    for (Grade* g : {RzDBGrid1, RzDBGrid2, RzDBGrid3}) letraDaLista(g);

    // What re-reads each list.
    auto pendentes = protegido([this] { if (!abrindo_) edtPedPendenteChange(); });
    connect(edtPedPendente, &QLineEdit::textChanged, this, pendentes);
    connect(cbCampoPendente, &QComboBox::currentIndexChanged, this, pendentes);
    connect(chkPeriodoPendente, &QCheckBox::toggled, this, pendentes);
    connect(dtPendente1, &QDateEdit::dateChanged, this, pendentes);
    connect(dtPendente2, &QDateEdit::dateChanged, this, pendentes);
    connect(btnAtualizarPendentes, &QPushButton::clicked, this, pendentes);
    // The tick switches the list between orders and quotes, so the menu has to change with it:
    // GERARBOLERO1 and T1 are for orders, T2 is for quotes.
    connect(chkOrcamentos, &QCheckBox::toggled, this, protegido([this] {
                ajustarMenus();
                if (!abrindo_) edtPedPendenteChange();
            }));
    auto faturados = protegido([this] { if (!abrindo_) edtFatPendenteChange(); });
    connect(edtFatPendente, &QLineEdit::textChanged, this, faturados);
    connect(cbCampoFaturado, &QComboBox::currentIndexChanged, this, faturados);
    connect(chkPeriodoFaturado, &QCheckBox::toggled, this, faturados);
    connect(dtFaturado1, &QDateEdit::dateChanged, this, faturados);
    connect(dtFaturado2, &QDateEdit::dateChanged, this, faturados);
    connect(Edit1, &QLineEdit::textChanged, this, protegido([this] { if (!abrindo_) Edit1Change(); }));

    // Marking: double click, and Enter in the pending and cash lists.
    connect(RzDBGrid1, &Grade::escolhido, this, protegido([this](int) { RzDBGrid1DblClick(); }));
    // Listens to the view's double click instead of escolhido, which Enter also raises, so Enter
    // does not mark a row in this list.
    connect(RzDBGrid2, &QAbstractItemView::doubleClicked, this, protegido([this](const QModelIndex&) {
                RzDBGrid2DblClick();
            }));
    connect(RzDBGrid3, &Grade::escolhido, this, protegido([this](int) { RzDBGrid3DblClick(); }));

    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmRecebimentos::btnSairClick));
    connect(btnConsultarBoletos, &QPushButton::clicked, this,
            protegido(this, &TfrmRecebimentos::btnConsultarBoletosClick));
    connect(btnImprimirPendentes, &QPushButton::clicked, this,
            protegido(this, &TfrmRecebimentos::btnImprimirPendentesClick));
    connect(btnImprimirFaturados, &QPushButton::clicked, this,
            protegido(this, &TfrmRecebimentos::btnImprimirFaturadosClick));
    connect(btnImprimirCaixa, &QPushButton::clicked, this, protegido(this, &TfrmRecebimentos::btnImprimirClick));
    connect(btnFecharCaixa, &QPushButton::clicked, this, protegido(this, &TfrmRecebimentos::btnEncerrarClick));
}

// Builds the menus first and the connections after. Several slot names do not follow the entry
// they serve: ALTERARFORMADERECEBIMENTO1 runs ROCADENUMERRIOS1Click, ALTERARNUMERODOPEDIDO1 runs
// ROCADENUMERRIO1Click and GERARRECIBO1 runs G1Click, so look up the connection before changing a
// slot.
void TfrmRecebimentos::montarMenus() {
    // A menu on a grid, opened where the user asks for it.
    auto menuDe = [this](Grade* g, const QString& nome) {
        auto* m = new QMenu(this);
        m->setObjectName(nome);
        // The custom policy makes the grid emit a request instead of handling the menu event
        // itself. For a scrolling view the point comes in viewport coordinates, hence the mapping
        // through viewport(); mapping through the grid would be off by the size of the headers.
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, this,
                protegido([g, m](const QPoint& p) { m->exec(g->viewport()->mapToGlobal(p)); }));
        return m;
    };
    auto entrada = [this](QMenu* m, const QString& nome, const QString& texto) {
        QAction* a = m->addAction(texto);
        a->setObjectName(nome);
        return a;
    };

    PopupPendentes = menuDe(RzDBGrid1, QStringLiteral("PopupPendentes"));
    GERARBOLERO1 = entrada(PopupPendentes, QStringLiteral("GERARBOLERO1"), QStringLiteral("GERAR FATURAMENTO"));
    PopupPendentes->addSeparator();
    T1 = entrada(PopupPendentes, QStringLiteral("T1"), QStringLiteral("TRANSFORMAR PEDIDO EM ORÇAMENTO"));
    T2 = entrada(PopupPendentes, QStringLiteral("T2"), QStringLiteral("TRANSFORMAR ORÇAMENTO EM PEDIDO"));
    PopupPendentes->addSeparator();
    CANCELARPEDIDO1 = entrada(PopupPendentes, QStringLiteral("CANCELARPEDIDO1"), QStringLiteral("CANCELAR PEDIDO"));

    PopupFaturados = menuDe(RzDBGrid2, QStringLiteral("PopupFaturados"));
    ALTERARNUMERODOPEDIDO1 =
        entrada(PopupFaturados, QStringLiteral("ALTERARNUMERODOPEDIDO1"), QStringLiteral("ALTERAR NUMERO DO PEDIDO"));
    ALTERARFORMADERECEBIMENTO1 = entrada(PopupFaturados, QStringLiteral("ALTERARFORMADERECEBIMENTO1"),
                                         QStringLiteral("ALTERAR FORMA DE RECEBIMENTO"));
    PopupFaturados->addSeparator();
    PROCESSARFATURAMENTO1 =
        entrada(PopupFaturados, QStringLiteral("PROCESSARFATURAMENTO1"), QStringLiteral("PROCESSAR FATURAMENTO"));
    PopupFaturados->addSeparator();
    DELETAR1 = entrada(PopupFaturados, QStringLiteral("DELETAR1"), QStringLiteral("DELETAR"));
    PopupFaturados->addSeparator();
    CANCELARBOLETO1 = entrada(PopupFaturados, QStringLiteral("CANCELARBOLETO1"), QStringLiteral("CANCELAR BOLETO"));
    ESTORNARFATURAMENTO1 =
        entrada(PopupFaturados, QStringLiteral("ESTORNARFATURAMENTO1"), QStringLiteral("ESTORNAR FATURAMENTO"));
    ALTERARPARCELADOPEDIDO1 = entrada(PopupFaturados, QStringLiteral("ALTERARPARCELADOPEDIDO1"),
                                      QStringLiteral("ALTERAR PARCELA DO PEDIDO"));
    PopupFaturados->addSeparator();
    GERARRECIBO1 = entrada(PopupFaturados, QStringLiteral("GERARRECIBO1"), QStringLiteral("GERAR RECIBO"));
    PopupFaturados->addSeparator();
    IMPRIMIRBOLETO1 = entrada(PopupFaturados, QStringLiteral("IMPRIMIRBOLETO1"), QStringLiteral("IMPRIMIR BOLETO"));
    IMPRIMIRBOLETO1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    ENVIARBOLETOPOREMAIL1 = entrada(PopupFaturados, QStringLiteral("ENVIARBOLETOPOREMAIL1"),
                                    QStringLiteral("ENVIAR BOLETO POR E-MAIL"));
    ENVIARBOLETOPOREMAIL1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    CHAVECOPIAECOLA1 =
        entrada(PopupFaturados, QStringLiteral("CHAVECOPIAECOLA1"), QStringLiteral("CHAVE COPIA E COLA DO BOLETO"));

    PopupCaixa = menuDe(RzDBGrid3, QStringLiteral("PopupCaixa"));
    EXCLUIRLANCAMENTO1 = entrada(PopupCaixa, QStringLiteral("EXCLUIRLANCAMENTO1"), QStringLiteral("EXCLUIR LAÇAMENTO"));
    PopupCaixa->addSeparator();
    ESTORNARLANCAMENTO1 =
        entrada(PopupCaixa, QStringLiteral("ESTORNARLANCAMENTO1"), QStringLiteral("ESTORNAR LANÇAMENTO"));

    connect(GERARBOLERO1, &QAction::triggered, this, protegido(this, &TfrmRecebimentos::GERARBOLERO1Click));
    connect(GERARRECIBO1, &QAction::triggered, this, protegido(this, &TfrmRecebimentos::G1Click));
    connect(T1, &QAction::triggered, this, protegido(this, &TfrmRecebimentos::T1Click));
    connect(T2, &QAction::triggered, this, protegido(this, &TfrmRecebimentos::T2Click));
    connect(CANCELARPEDIDO1, &QAction::triggered, this, protegido(this, &TfrmRecebimentos::CANCELARPEDIDO1Click));
    connect(ALTERARPARCELADOPEDIDO1, &QAction::triggered, this,
            protegido(this, &TfrmRecebimentos::ALTERARPARCELADOPEDIDO1Click));
    connect(ALTERARFORMADERECEBIMENTO1, &QAction::triggered, this,
            protegido(this, &TfrmRecebimentos::ROCADENUMERRIOS1Click));
    connect(PROCESSARFATURAMENTO1, &QAction::triggered, this, protegido(this, &TfrmRecebimentos::QUITARTOTAL1Click));
    connect(CANCELARBOLETO1, &QAction::triggered, this, protegido(this, &TfrmRecebimentos::CANCELARBOLETP1Click));
    connect(ENVIARBOLETOPOREMAIL1, &QAction::triggered, this,
            protegido(this, &TfrmRecebimentos::ENVIARBOLETOPOREMAIL1Click));
    connect(CHAVECOPIAECOLA1, &QAction::triggered, this,
            protegido(this, &TfrmRecebimentos::CHAVECOPIAECOLADOBOLETO1Click));
    connect(IMPRIMIRBOLETO1, &QAction::triggered, this, protegido(this, &TfrmRecebimentos::IMPRIMIRBOLETO1Click));
    connect(ESTORNARFATURAMENTO1, &QAction::triggered, this,
            protegido(this, &TfrmRecebimentos::ESTORNARLANAMENTO3Click));
    connect(DELETAR1, &QAction::triggered, this, protegido(this, &TfrmRecebimentos::DELETAR1Click));
    connect(ALTERARNUMERODOPEDIDO1, &QAction::triggered, this,
            protegido(this, &TfrmRecebimentos::ROCADENUMERRIO1Click));
    connect(EXCLUIRLANCAMENTO1, &QAction::triggered, this, protegido(this, &TfrmRecebimentos::EXCLUIRLAAMENTO1Click));
    connect(ESTORNARLANCAMENTO1, &QAction::triggered, this,
            protegido(this, &TfrmRecebimentos::ESTORNARLANAMENTO2Click));
}

// Called at opening and at each change of chkOrcamentos. Orders can be invoiced or turned into
// quotes, quotes can be turned back. Cancelling and deleting are disabled without the privileged
// right; the conversions do not look at the rights here, and T1Click and T2Click refuse instead.
void TfrmRecebimentos::ajustarMenus() {
    const bool orcamentos = chkOrcamentos->isChecked();
    GERARBOLERO1->setEnabled(!orcamentos);
    T1->setEnabled(!orcamentos);
    T2->setEnabled(orcamentos);
    CANCELARPEDIDO1->setEnabled(direitos_.privilegiado);
    DELETAR1->setEnabled(direitos_.privilegiado);
}

void TfrmRecebimentos::definirCores() {
    // The selected row is black with white letters; the rules colour the others.
    auto selecionada = [] {
        CorLinha c;
        c.fundo = Qt::black;
        c.texto = Qt::white;
        return c;
    };
    // The later test wins: a quote that has a call is grey, not yellow. A row with neither keeps
    // the default colours of CorLinha.
    RzDBGrid1->definirRegraCor([this, selecionada](int linha, bool sel) {
        if (sel) return selecionada();
        CorLinha c;
        if (temChamado(qryPendencias->valor(linha, QStringLiteral("CodChamado")))) c.fundo = QColor(Qt::yellow);
        if (qryPendencias->valor(linha, QStringLiteral("tipopedido")).toString() == QLatin1String("O"))
            c.fundo = QColor(0xC0, 0xC0, 0xC0);
        return c;
    });
    RzDBGrid2->definirRegraCor([this, selecionada](int linha, bool sel) {
        if (sel) return selecionada();
        CorLinha c;
        // Only a single call number turns the row yellow here; a list such as 45,46 does so only
        // in the pending list, through temChamado.
        if (chamadoUnico(qryFaturados->valor(linha, QStringLiteral("CodChamado")))) c.fundo = QColor(Qt::yellow);
        // Overdue beats yellow. The comparison is strict, so a receivable due today is not red,
        // and one without a valid due date is not red either.
        const QDate venc = qryFaturados->valor(linha, QStringLiteral("dtvencimento")).toDate();
        if (venc.isValid() && venc < Hoje()) {
            c.fundo = QColor(Qt::red);
            c.texto = QColor(Qt::white);
        }
        return c;
    });
    RzDBGrid3->definirRegraCor([selecionada](int, bool sel) { return sel ? selecionada() : CorLinha{}; });
}

void TfrmRecebimentos::naoDisponivel() {
    mensagens().atencao(QStringLiteral("Esta rotina ainda não está disponível."));
}

// Reads the filter widgets anew at each call, so signals and actions can call it without
// arguments. The totals are asked for separately, by user and by the quotes tick: they are not
// given the text, the field or the period, so they need not match the rows on screen.
void TfrmRecebimentos::edtPedPendenteChange() {
    FiltroPendentes f;
    f.somenteOrcamentos = chkOrcamentos->isChecked();
    f.periodo = chkPeriodoPendente->isChecked();
    f.de = dtPendente1->date();
    f.ate = dtPendente2->date();
    f.campo = cbCampoPendente->currentIndex();
    f.texto = edtPedPendente->text();
    f.usuario = sessao().codigoUsuario();
    const ComandoLista c = RecebimentosRepositorio::pendentes(f);
    carregarLista(qryPendencias, c.sql, c.valores);
    ajustarColunas(RzDBGrid1);
    const TotaisMarcados t = RecebimentosRepositorio::totaisPendentes(f.usuario, f.somenteOrcamentos);
    lblValorPendente->setText(t.valor.formatar(mascaras::Valor));
    lblQtdePendente->setText(quantidade(t.quantidade));
}

void TfrmRecebimentos::edtFatPendenteChange() {
    // PedidosCR has to follow Pedidos before the list is read, so a read normally resynchronises
    // first. The repairs at opening have just done that work and set sincronizadas_, which spares
    // one read only: the flag is cleared at once, and the next read resynchronises again.
    if (!sincronizadas_) NormalizacaoListas().ressincronizar();
    sincronizadas_ = false;
    FiltroFaturados f;
    f.periodo = chkPeriodoFaturado->isChecked();
    f.de = dtFaturado1->date();
    f.ate = dtFaturado2->date();
    f.campo = cbCampoFaturado->currentIndex();
    f.texto = edtFatPendente->text();
    f.usuario = sessao().codigoUsuario();
    const ComandoLista c = RecebimentosRepositorio::faturados(f);
    carregarLista(qryFaturados, c.sql, c.valores);
    ajustarColunas(RzDBGrid2);
    const TotaisMarcados t = RecebimentosRepositorio::totaisFaturados(f.usuario);
    lblValorFaturado->setText(t.valor.formatar(mascaras::Valor));
    lblQtdeFaturado->setText(quantidade(t.quantidade));
}

// The cash list has no period; it is read for the typed order and the user and branch of the
// session. The quantity counts the rows listed, while the value is asked for by branch alone, so
// typing an order narrows only the first.
void TfrmRecebimentos::Edit1Change() {
    FiltroCaixa f;
    f.pedido = Edit1->text();
    f.usuario = sessao().codigoUsuario();
    f.filial = sessao().codigoEmpresa();
    const ComandoLista c = RecebimentosRepositorio::caixa(f);
    carregarLista(qryValoresAnaliticos, c.sql, c.valores);
    ajustarColunas(RzDBGrid3);
    lblQuantidadeCaixa->setText(quantidade(qryValoresAnaliticos->linhas()));
    lblValorCaixa->setText(RecebimentosRepositorio::totalCaixa(f.filial).formatar(mascaras::Valor));
}

// The full refresh, used by F5 and after the instalment screen. It does not renew pedidosMarcados_
// or faturadosMarcados_; callers that need those read them separately.
void TfrmRecebimentos::AtualizaGrades() {
    edtPedPendenteChange();
    edtFatPendenteChange();
    Edit1Change();
}

// Copies the user's stored marks into memory. chkOrcamentos chooses which kind is read, so the
// copy can be stale after that tick changes; GERARBOLERO1Click reads it again before using it.
void TfrmRecebimentos::CarregaPedidosMarcados() {
    pedidosMarcados_ =
        RecebimentosRepositorio::pedidosMarcados(sessao().codigoUsuario(), chkOrcamentos->isChecked());
}

void TfrmRecebimentos::CarregaFaturadosMarcados() {
    faturadosMarcados_ = RecebimentosRepositorio::faturadosMarcados(sessao().codigoUsuario());
}

// A reload replaces the rows, so the row is found again by its key and not by its old number. The
// first match wins; if the key is no longer listed, the cursor stays where the reload left it.
void TfrmRecebimentos::reposicionar(Grade* g, ModeloGrade* m, const QString& campo, const QVariant& chave) {
    for (int i = 0; i < m->linhas(); ++i)
        if (m->valor(i, campo) == chave) {
            g->selecionarLinha(i);
            return;
        }
}

void TfrmRecebimentos::RzDBGrid1DblClick() {
    const int linha = RzDBGrid1->linhaAtual();
    if (linha < 0) return;
    // numped is taken before the reload, after which linha may point to another order.
    const QVariant numped = qryPendencias->valor(linha, QStringLiteral("numped"));
    QString recusa;
    if (!RecebimentosRepositorio::marcarPedido(numped.toLongLong(), sessao().codigoUsuario(), &recusa)) {
        // The icon is chosen by the wording of the refusal: a text beginning with "Este é" shows
        // as a warning, any other as information. Rewording that message in the repository can
        // change the icon.
        mensagens().atencao(recusa, recusa.startsWith(QStringLiteral("Este é")) ? Icone::Aviso : Icone::Informacao);
        return;
    }
    CarregaPedidosMarcados();
    edtPedPendenteChange();
    reposicionar(RzDBGrid1, qryPendencias, QStringLiteral("numped"), numped);
}

void TfrmRecebimentos::RzDBGrid2DblClick() {
    const int linha = RzDBGrid2->linhaAtual();
    if (linha < 0) return;
    // The mark belongs to the receivable, whose key codrec is in the row though the grid has no
    // column for it.
    const QVariant codrec = qryFaturados->valor(linha, QStringLiteral("codrec"));
    QString recusa;
    if (!RecebimentosRepositorio::marcarLancamento(codrec.toLongLong(), sessao().codigoUsuario(), &recusa)) {
        mensagens().atencao(recusa, Icone::Informacao);
        return;
    }
    CarregaFaturadosMarcados();
    edtFatPendenteChange();
    reposicionar(RzDBGrid2, qryFaturados, QStringLiteral("codrec"), codrec);
}

void TfrmRecebimentos::RzDBGrid3DblClick() {
    const int linha = RzDBGrid3->linhaAtual();
    if (linha < 0) return;
    const QVariant codrec = qryValoresAnaliticos->valor(linha, QStringLiteral("codrec"));
    QString recusa;
    if (!RecebimentosRepositorio::marcarLancamento(codrec.toLongLong(), sessao().codigoUsuario(), &recusa)) {
        mensagens().atencao(recusa, Icone::Informacao);
        return;
    }
    Edit1Change();
    reposicionar(RzDBGrid3, qryValoresAnaliticos, QStringLiteral("codrec"), codrec);
}

// Turns the marked orders into one request for the instalment screen. The marks are read again
// first, so the request rests on what is stored now and not on an earlier copy. Nothing marked,
// several customers or a declined question ends it before the screen opens.
void TfrmRecebimentos::GERARBOLERO1Click() {
    CarregaPedidosMarcados();
    if (pedidosMarcados_.isEmpty()) {
        mensagens().atencao(QStringLiteral("Não há itens selecionados"));
        return;
    }
    // Each mark is compared with the first: customers 10, 10 and 12 stop at the third. The request
    // has room for one customer only, filled in further down from the last order.
    for (const PedidoMarcado& m : pedidosMarcados_)
        if (m.codcli != pedidosMarcados_.first().codcli) {
            mensagens().atencao(QStringLiteral("Os pedidos marcados são de clientes diferentes. Fature os pedidos"
                                               " de um cliente de cada vez."));
            return;
        }
    if (!mensagens().confirmar(QStringLiteral("Gerar FATURAMENTO?"))) {
        CarregaPedidosMarcados();
        return;
    }
    // For example, orders 101 of 50.00 and 102 of 70.00 give valor 120.00, pedidos 101 and 102,
    // and pedidosCR "101,102".
    PedidoParcelamento p;
    p.faturado = false;
    p.tipoOperacao = QStringLiteral("BOLETO");
    QStringList lista;
    for (const PedidoMarcado& m : pedidosMarcados_) {
        p.valor += m.valor;
        p.pedidos << m.numped;
        lista << QString::number(m.numped);
    }
    p.pedidosCR = lista.join(QLatin1Char(','));
    // The last marked order supplies pedido, the customer and chamado. The list cannot be empty
    // here, and the customer code is the same for all of them; chamado is that of this one order.
    const PedidoMarcado& ultimo = pedidosMarcados_.last();
    p.pedido = ultimo.numped;
    p.cliente = ultimo.cliente;
    p.codigoCliente = ultimo.codcli;
    p.chamado = ultimo.chamado;
    p.faturamento = Hoje();
    // Returns when the screen has been closed. What was stored there stays even without invoicing,
    // so marks and lists are read again in either case.
    abrirTfrmParcelamento(this, p);
    CarregaPedidosMarcados();
    tentarEAvisar([this] { AtualizaGrades(); });
}

void TfrmRecebimentos::G1Click() {
    const int linha = RzDBGrid2->linhaAtual();
    if (linha < 0) {
        mensagens().atencao(QStringLiteral("Não há registro selecionado"));
        return;
    }
    // The receipt is asked for the row under the cursor, not for the marked ones.
    gerarReciboParcela(this, qryFaturados->valor(linha, QStringLiteral("codrec")).toLongLong(), Hoje());
}

// Gives the order under the cursor once the user agrees, and 0 for no row, for a number not above
// zero or for a declined question. Callers need only test for nonzero: 0 means that nothing is to
// be done and nothing more has to be said.
qint64 TfrmRecebimentos::pedidoAtualConfirmado(const QString& pergunta) {
    const int linha = RzDBGrid1->linhaAtual();
    if (linha < 0) return 0;
    const qint64 numped = qryPendencias->valor(linha, QStringLiteral("numped")).toLongLong();
    if (numped <= 0 || !mensagens().confirmar(pergunta)) return 0;
    return numped;
}

// Common end of the three order actions. The list is read again after a refusal too, because the
// row may have changed since it was last read, and the copy of the marks is renewed with it.
void TfrmRecebimentos::depoisDaAcaoNoPendente(const ResultadoAcao& r) {
    if (!r.ok) mensagens().atencao(r.mensagem);
    edtPedPendenteChange();
    CarregaPedidosMarcados();
}

void TfrmRecebimentos::T1Click() {
    // The menu entry is not disabled for lack of this right, so the refusal has to be given here,
    // before the question is asked.
    if (!direitos_.podeConverter()) {
        mensagens().atencao(QStringLiteral("Usuário sem acesso"));
        return;
    }
    if (const qint64 numped = pedidoAtualConfirmado(QStringLiteral("Transformar PEDIDO em ORÇAMENTO?")))
        depoisDaAcaoNoPendente(AcoesPedidosPendentes().transformarEmOrcamento(numped));
}

void TfrmRecebimentos::T2Click() {
    if (!direitos_.podeConverter()) {
        mensagens().atencao(QStringLiteral("Usuário sem acesso"));
        return;
    }
    if (const qint64 numped = pedidoAtualConfirmado(QStringLiteral("Transformar ORÇAMENTO em PEDIDO?")))
        depoisDaAcaoNoPendente(AcoesPedidosPendentes().transformarEmPedido(numped));
}

void TfrmRecebimentos::CANCELARPEDIDO1Click() {
    // ajustarMenus already disables the entry without this right; the test is repeated so that the
    // slot does not rely on the menu's state.
    if (!direitos_.privilegiado) {
        mensagens().atencao(QStringLiteral("Usuário sem acesso"));
        return;
    }
    if (const qint64 numped = pedidoAtualConfirmado(QStringLiteral("Deseja cancelar este pedido?")))
        depoisDaAcaoNoPendente(AcoesPedidosPendentes().cancelar(numped));
}

// Opens the instalment screen for the receivable under the cursor. The repair of its order lists
// comes before the test of the right, so it is carried out even when the user is then turned away.
void TfrmRecebimentos::ALTERARPARCELADOPEDIDO1Click() {
    const int linha = RzDBGrid2->linhaAtual();
    if (linha < 0) return;
    const qint64 codrec = qryFaturados->valor(linha, QStringLiteral("codrec")).toLongLong();
    // The receivable's order lists are put right before anything else.
    NormalizacaoListas().normalizarPedidos(codrec);
    if (!direitos_.administrador) {
        mensagens().atencao(QStringLiteral("Usuário sem acesso à rotina"));
        return;
    }
    // An empty recusa means that preparo.pedido is ready to be handed over; otherwise the list is
    // read again, since its rows may be out of date.
    const PreparoAlteracao preparo = FaturamentoParcelamento().prepararAlteracao(codrec, sessao().codigoUsuario());
    if (!preparo.recusa.isEmpty()) {
        mensagens().atencao(preparo.recusa);
        tentarEAvisar([this] { edtFatPendenteChange(); });
        return;
    }
    abrirTfrmParcelamento(this, preparo.pedido);
    tentarEAvisar([this] {
        AtualizaGrades();
        CarregaFaturadosMarcados();
    });
}

// Re-plans through prepararReplanejamento. codrec is fetched before the reload because
// edtFatPendenteChange replaces the rows and can move the cursor. Without a current row atual is 0
// and the preparation is still asked, unlike ALTERARPARCELADOPEDIDO1Click, which returns at once.
void TfrmRecebimentos::ROCADENUMERRIOS1Click() {
    const int linha = RzDBGrid2->linhaAtual();
    const qint64 atual = linha < 0 ? 0 : qryFaturados->valor(linha, QStringLiteral("codrec")).toLongLong();
    // The current receivable's order lists are put right first.
    if (atual > 0) NormalizacaoListas().normalizarPedidos(atual);
    edtFatPendenteChange();
    CarregaFaturadosMarcados();
    const PreparoAlteracao preparo = FaturamentoParcelamento().prepararReplanejamento(atual, sessao().codigoUsuario());
    if (!preparo.recusa.isEmpty()) {
        mensagens().atencao(preparo.recusa, preparo.informacao ? Icone::Informacao : Icone::Aviso);
        return;
    }
    abrirTfrmParcelamento(this, preparo.pedido);
    tentarEAvisar([this] {
        AtualizaGrades();
        CarregaFaturadosMarcados();
    });
}

void TfrmRecebimentos::btnSairClick() {
    close();
}

// The base gets each key first, and F5 is looked at only if the base did not take it. Modifiers
// have to be absent, so Ctrl+F5 is passed on as unhandled.
bool TfrmRecebimentos::FormKeyDown(QKeyEvent* e) {
    if (TfrmMultiTela::FormKeyDown(e)) return true;
    if (e->key() == Qt::Key_F5 && e->modifiers() == Qt::NoModifier) {
        AtualizaGrades();
        return true;
    }
    return false;
}

// Lets other code refresh the desk without knowing whether it is open: frmRecebimentos is a
// QPointer and reads as null once the desk is destroyed. The invoiced list goes first, so its
// resynchronisation comes before the pending orders and the marks are read. The cash list is not
// read.
void atualizarRecebimentosAberto() {
    if (!frmRecebimentos) return;
    TfrmRecebimentos* desk = frmRecebimentos.data();
    tentarEAvisar([desk] {
        desk->edtFatPendenteChange();
        desk->edtPedPendenteChange();
        desk->CarregaPedidosMarcados();
        desk->CarregaFaturadosMarcados();
    });
}

} // namespace telvara::receber

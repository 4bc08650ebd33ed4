/*
 * Lists boletos from the database by typed text, situation and due-date range, and leads from the
 * list to a printout or to one boleto's history. A change in any of the filter controls runs
 * Pesquisar, which turns them into SQL and refills qryBoletos. The grid, its row colours, the
 * printout and the double click all read that model by field name, so the field names in the SQL
 * and here have to agree. The constructor sets the default filters before connecting their
 * signals, and then runs the first search itself.
 */
#include "receivables/TfrmControleDeBoletos.h"

#include "core/Auxiliares.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "printing/TextReport.h"
#include "receivables/TfrmDetalhesBoleto.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::receber {

// As a QPointer it becomes null by itself when the form is destroyed, so it does not dangle.
QPointer<TfrmControleDeBoletos> frmControleDeBoletos;

namespace {

// The legend is a real button so that it can be clicked as a filter, painted with the colours the
// rows use. It takes no focus, which leaves the cursor in the search field when it is clicked.
QPushButton* painelLegenda(QWidget* pai, const QString& nome, const QString& texto, const boleto::CoresBoleto& cores) {
    QPushButton* b = botao(pai, nome, texto);
    b->setFlat(true);
    b->setAutoFillBackground(true);
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; font-weight: bold;"
                                    " border: 1px solid gray; padding: 4px 12px; }")
                         .arg(cores.fundo.name(), cores.texto.name()));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A null value and one that does not convert to a valid date both count as having no date.
bool temData(const QVariant& v) {
    return !v.isNull() && v.toDate().isValid();
}

} // namespace

TfrmControleDeBoletos::TfrmControleDeBoletos(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmControleDeBoletos"));
    setWindowTitle(QStringLiteral("CONTROLE DE BOLETOS "));
    resize(1320, 600);

    auto* v = new QVBoxLayout(Panel2);
    auto* topo = new QHBoxLayout;
    auto* busca = new QVBoxLayout;
    busca->addWidget(rotulo(Panel2, QStringLiteral("lblPesquisa"),
                            QStringLiteral("DIGITE O NUMERO DO PEDIDO, BOLETO OU NOME DO CLEINTE ")));
    edtPesquisa = campoMaiusculas(Panel2, QStringLiteral("edtPesquisa"));
    busca->addWidget(edtPesquisa);
    topo->addLayout(busca, 1);

    auto* grupoFiltro = new QGroupBox(QStringLiteral("FILTROS"), Panel2);
    grupoFiltro->setObjectName(QStringLiteral("gbFiltros"));
    auto* lf = new QHBoxLayout(grupoFiltro);
    // Pesquisar casts the position in this list to SituacaoFiltro and the legends select by
    // number, so the order of the items is part of the contract.
    cbFiltro = lista(grupoFiltro, QStringLiteral("cbFiltro"), boleto::itensFiltroSituacao());
    cbFiltro->setCurrentIndex(0);
    lf->addWidget(cbFiltro);
    topo->addWidget(grupoFiltro);

    auto* grupoVenc = new QGroupBox(QStringLiteral("VENCIMENTO"), Panel2);
    grupoVenc->setObjectName(QStringLiteral("gbVencimento"));
    auto* lv = new QHBoxLayout(grupoVenc);
    dtInicial = campoData(grupoVenc, QStringLiteral("dtInicial"));
    dtFinal = campoData(grupoVenc, QStringLiteral("dtFinal"));
    lv->addWidget(dtInicial);
    lv->addWidget(dtFinal);
    topo->addWidget(grupoVenc);
    v->addLayout(topo);

    auto* meio = new QHBoxLayout;
    // The two flags of coresBoleto are settled and cancelled, in that order; with both false the
    // boleto is open. The row colour rule below passes them in the same order.
    pnlEmAberto = painelLegenda(Panel2, QStringLiteral("pnlEmAberto"), QStringLiteral("EM ABERTO"),
                                boleto::coresBoleto(false, false));
    pnlLiquidado = painelLegenda(Panel2, QStringLiteral("pnlLiquidado"), QStringLiteral("LIQUIDADO"),
                                 boleto::coresBoleto(true, false));
    pnlCancelado = painelLegenda(Panel2, QStringLiteral("pnlCancelado"), QStringLiteral("CANCELADO"),
                                 boleto::coresBoleto(false, true));
    meio->addWidget(pnlEmAberto);
    meio->addWidget(pnlLiquidado);
    meio->addWidget(pnlCancelado);
    meio->addStretch();
    btnImprimir = botao(Panel2, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir [F3]"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    meio->addWidget(btnImprimir);
    meio->addWidget(btnSair);
    v->addLayout(meio);

    // Most widths are measured from a sample text slightly longer than the title or value, which
    // leaves some room; the customer column has a fixed width. The first string of each entry is
    // the field name looked up in the query result.
    qryBoletos = novoModelo(
        this, QStringLiteral("qryBoletos"),
        {{QStringLiteral("situacao"), QStringLiteral("SITUAÇÃO"), larguraColuna(QStringLiteral("EM ABERTO0"))},
         {QStringLiteral("NossoNumero"), QStringLiteral("Nº BOLETO"), larguraColuna(QStringLiteral("Nº BOLETO00"))},
         {QStringLiteral("numped"), QStringLiteral("Nº PEDIDO"), larguraColuna(QStringLiteral("Nº PEDIDO00"))},
         {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 330},
         {QStringLiteral("vlliq"), QStringLiteral("VALOR"), larguraColuna(QStringLiteral("000.000,000"))},
         {QStringLiteral("dtprocessamento"), QStringLiteral("DATA DE EMISSÃO"), larguraColuna(QStringLiteral("DATA DE EMISSÃO0"))},
         {QStringLiteral("dtvencimento"), QStringLiteral("DATA DE VENCIMENTO"),
          larguraColuna(QStringLiteral("DATA DE VENCIMENTO0"))},
         {QStringLiteral("cxencerrado"), QStringLiteral("DATA LIQUIDAÇÃO"), larguraColuna(QStringLiteral("DATA LIQUIDAÇÃO0"))}});
    qryBoletos->definirFormatoNumero(FormatoNumero::Valores);
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryBoletos);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Decides the colour from the dates, not from the text of "situacao". dtcancelamento has no
    // column in this grid but is read by name, so the query has to keep returning it.
    DBGrid1->definirRegraCor([this](int linha, bool) {
        const boleto::CoresBoleto c =
            boleto::coresBoleto(temData(qryBoletos->valor(linha, QStringLiteral("cxencerrado"))),
                                temData(qryBoletos->valor(linha, QStringLiteral("dtcancelamento"))));
        CorLinha r;
        r.fundo = c.fundo;
        r.texto = c.texto;
        return r;
    });
    v->addWidget(DBGrid1, 1);

    // Defaults: from 30 days ago to the end of this month, every situation.
    const QDate hoje = Hoje();
    // On 15 May this gives 15 April to 31 May, so boletos still to fall due this month are
    // included.
    dtInicial->setDate(hoje.addDays(-30));
    dtFinal->setDate(UltimoDiaDoMes(hoje));

    // One handler serves the four filter controls. Nothing is searched while abrindo_ is true; it
    // is cleared just before the first search, so the form opens with a single query.
    auto pesquisar = protegido([this] { if (!abrindo_) Pesquisar(); });
    // textChanged fires at each keystroke, so the list is queried again for each letter typed.
    connect(edtPesquisa, &QLineEdit::textChanged, this, pesquisar);
    connect(cbFiltro, &QComboBox::currentIndexChanged, this, pesquisar);
    connect(dtInicial, &QDateEdit::dateChanged, this, pesquisar);
    connect(dtFinal, &QDateEdit::dateChanged, this, pesquisar);
    // The legend does not search directly: it changes the combo box, whose signal does. Clicking
    // the legend of the situation already chosen changes no index and so runs no query.
    connect(pnlEmAberto, &QPushButton::clicked, this, [this] { cbFiltro->setCurrentIndex(1); });
    connect(pnlLiquidado, &QPushButton::clicked, this, [this] { cbFiltro->setCurrentIndex(2); });
    connect(pnlCancelado, &QPushButton::clicked, this, [this] { cbFiltro->setCurrentIndex(3); });
    connect(btnImprimir, &QPushButton::clicked, this, protegido(this, &TfrmControleDeBoletos::btnImprimirClick));
    connect(btnSair, &QPushButton::clicked, this, [this] { close(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            protegido([this](const QModelIndex&) { DBGrid1DblClick(); }));
    abrindo_ = false;
    executarProtegido([this] { Pesquisar(); });
}

// Takes the filters from the controls each time, with no copy kept in between. The values travel
// beside the SQL text in c.valores rather than being joined into it here.
void TfrmControleDeBoletos::Pesquisar() {
    boleto::FiltroControle f;
    f.texto = edtPesquisa->text();
    // A combo box without a selection reports -1; qMax turns that into 0, the first item and the
    // default of the form.
    f.situacao = static_cast<boleto::SituacaoFiltro>(qMax(0, cbFiltro->currentIndex()));
    f.de = dtInicial->date();
    f.ate = dtFinal->date();
    const boleto::ComandoControle c = boleto::sqlControleBoletos(f);
    carregarLista(qryBoletos, c.sql, c.valores);
}

// Searches again first, so the paper shows the data and filters of this moment and not those of
// the last change. The rows are then copied from the model in its order.
void TfrmControleDeBoletos::btnImprimirClick() {
    Pesquisar();
    QList<boleto::LinhaControle> linhas;
    for (int i = 0; i < qryBoletos->linhas(); ++i) {
        boleto::LinhaControle l;
        l.nossoNumero = qryBoletos->valor(i, QStringLiteral("NossoNumero")).toString();
        l.pedido = qryBoletos->valor(i, QStringLiteral("numped")).toString();
        l.cliente = qryBoletos->valor(i, QStringLiteral("cliente")).toString();
        l.vencimento = qryBoletos->valor(i, QStringLiteral("dtvencimento")).toDate();
        l.situacao = qryBoletos->valor(i, QStringLiteral("situacao")).toString();
        // A boleto not yet settled has no date here, and toDate then gives an invalid QDate.
        l.liquidacao = qryBoletos->valor(i, QStringLiteral("cxencerrado")).toDate();
        l.valor = Dinheiro::deBanco(qryBoletos->valor(i, QStringLiteral("vlliq")));
        linhas << l;
    }
    boleto::CabecalhoControle cab;
    cab.filtro = cbFiltro->currentText();
    cab.login = sessao().UsuarioLogin;
    cab.emissao = Agora();
    TextReport r;
    boleto::imprimirControleBoletos(r, linhas, cab);
}

// Without a current row there is nothing to open.
void TfrmControleDeBoletos::DBGrid1DblClick() {
    const int linha = DBGrid1->linhaAtual();
    if (linha < 0) return;
    const QString cliente = qryBoletos->valor(linha, QStringLiteral("cliente")).toString();
    const QString nosso = qryBoletos->valor(linha, QStringLiteral("NossoNumero")).toString();
    // The customer and number are captured by value, so creating the dialog does not depend on the
    // row staying in the model.
    abrirDialogo(frmDetalhesBoleto, [this, cliente, nosso] { return new TfrmDetalhesBoleto(cliente, nosso, this); });
}

// Both keys act through their buttons, so a disabled button also disables its key. They are
// reported as handled either way; other keys go to the base form.
bool TfrmControleDeBoletos::FormKeyDown(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape:
        if (btnSair->isEnabled()) btnSair->click();
        return true;
    case Qt::Key_F3:
        if (btnImprimir->isEnabled()) btnImprimir->click();
        return true;
    default:
        return TfrmModelo::FormKeyDown(e);
    }
}

} // namespace telvara::receber

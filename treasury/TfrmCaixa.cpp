/*
 * Shows one month of the cash book and lets an entry be reversed or moved to another date. A
 * change of month, year or filter runs Atualizar(), which turns the controls into a filter, reads
 * the list and the figures in one call and fills both grids. figuras_ keeps the last figures for
 * printing. codrecData_ carries the key of the entry from the opening of the date panel to its
 * saving, and is 0 while none is open. Reversals and new dates go to LivroCaixaRepositorio, and
 * the month is then read again.
 */
#include "treasury/TfrmCaixa.h"

#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "printing/TextReport.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"
#include "treasury/RelatorioLivroCaixa.h"
#include "treasury/TelasTesouraria.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace telvara::tesouraria {

QPointer<TfrmCaixa> frmCaixa;

// The order is the meaning: position 0 is January, and filtro() adds 1 to get the month number.
// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QStringList& TfrmCaixa::meses() {
    static const QStringList m{QStringLiteral("JANEIRO"),   QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
                               QStringLiteral("ABRIL"),     QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
                               QStringLiteral("JULHO"),     QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO "),
                               QStringLiteral("OUTUBRO"),   QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};
    return m;
}

TfrmCaixa::TfrmCaixa(QWidget* dono) : TfrmMultiTela(dono) {
    setObjectName(QStringLiteral("frmCaixa"));
    setWindowTitle(QStringLiteral("CAIXA"));
    // Creates the controls and connects their signals, so it comes before anything that sets a
    // month or a year.
    montar();
    resize(1340, 620);
    // The first call returns the treasury clock and the second reads it, so the opening month
    // follows that clock.
    const QDate hoje = relogioTesouraria()().date();
    {
        // The signals are already connected: without the blockers the new year and the new month
        // would each read the book, before normalizarAoAbrir() has run.
        const QSignalBlocker b1(cbMes);
        const QSignalBlocker b2(spAno);
        spAno->setValue(hoje.year());
        // The list counts from 0, so March, month 3, is position 2.
        cbMes->setCurrentIndex(hoje.month() - 1);
    }
    // The normalisation goes first so that the first reading already includes its result. If it
    // fails, the reading is skipped and the window still opens.
    tentarEAvisar([this] {
        LivroCaixaRepositorio::normalizarAoAbrir();
        Atualizar();
    });
}

// Builds the controls from top to bottom and connects them at the end, so filling the lists here
// starts no reading.
void TfrmCaixa::montar() {
    auto* raiz = new QVBoxLayout(Panel2);
    auto* topo = new QHBoxLayout;
    btnAtualizar = botao(Panel2, QStringLiteral("btnAtualizar"), QStringLiteral("Atualizar [F5]"));
    topo->addWidget(btnAtualizar);
    topo->addWidget(rotulo(Panel2, QStringLiteral("lblMes"), QStringLiteral("MÊS")));
    cbMes = lista(Panel2, QStringLiteral("cbMes"), meses());
    topo->addWidget(cbMes);
    topo->addWidget(rotulo(Panel2, QStringLiteral("lblAno"), QStringLiteral("ANO")));
    spAno = new QSpinBox(Panel2);
    spAno->setObjectName(QStringLiteral("spAno"));
    // A QSpinBox stops at 99 unless told otherwise, so without this range the year could not be
    // set.
    spAno->setRange(1900, 9999);
    topo->addWidget(spAno);
    btnImprimir = botao(Panel2, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir [F3]"));
    topo->addWidget(btnImprimir);
    topo->addStretch(1);
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    topo->addWidget(btnSair);
    raiz->addLayout(topo);

    auto* corpo = new QHBoxLayout;
    raiz->addLayout(corpo, 1);

    auto* esq = new QVBoxLayout;
    esq->addWidget(tituloLista(Panel2, QStringLiteral("lblTitulos"), QStringLiteral("TÍTULOS CAIXA")));
    // filtro() turns the position chosen in cbFiltro into a CampoFiltro, so camposFiltro() must
    // keep the order of that enumeration.
    const LinhaFiltro f = linhaFiltro(Panel2, esq, QStringLiteral("edtFiltro"), QStringLiteral("cbFiltro"),
                                      ConciliacaoRepositorio::camposFiltro());
    edtFiltro = f.texto;
    cbFiltro = f.campo;
    // The key codrec has no column on screen, but the reversal and the date panel read it from the
    // rows, so the query behind the list must bring it.
    qryConciliado = novoModelo(this, QStringLiteral("qryConciliado"),
                               {{QStringLiteral("DtConciliacao"), QStringLiteral("DATA"), 86},
                                {QStringLiteral("NUMERO"), QStringLiteral("NÚMERO"), 100},
                                {QStringLiteral("moeda"), QStringLiteral("MOEDA"), 130},
                                {QStringLiteral("vlliq"), QStringLiteral("VALOR"), 90},
                                {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 260}});
    RzDBGrid1 = novaGrade(Panel2, QStringLiteral("RzDBGrid1"), qryConciliado);
    esq->addWidget(RzDBGrid1, 1);
    const LinhaTotais t = linhaTotais(Panel2, esq, QStringLiteral("lblQuantidade"), QStringLiteral("lblValorTotal"));
    lblQuantidade = t.quantidade;
    lblValorTotal = t.valor;
    corpo->addLayout(esq, 3);

    auto* dir = new QVBoxLayout;
    dir->addWidget(tituloLista(Panel2, QStringLiteral("lblResumo"), QStringLiteral("RESUMO DO CAIXA")));
    auto* g = new QGridLayout;
    // Makes one line of the summary, with the caption left and the figure right, and returns the
    // figure's label for Atualizar() to fill. The caption's name is built from the figure's:
    // "lblTotalMes" gives "lblTitulolblTotalMes".
    auto figura = [&](int linha, const QString& nome, const QString& texto) {
        g->addWidget(rotulo(Panel2, QStringLiteral("lblTitulo") + nome, texto), linha, 0);
        QLabel* l = tituloLista(Panel2, nome, QStringLiteral("0,00"));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(l, linha, 1);
        return l;
    };
    lblSaldoAnterior = figura(0, QStringLiteral("lblSaldoAnterior"), QStringLiteral("SALDO ANTERIOR:"));
    lblTotalMes = figura(1, QStringLiteral("lblTotalMes"), QStringLiteral("TOTAL DO MÊS:"));
    lblSaldoFinal = figura(2, QStringLiteral("lblSaldoFinal"), QStringLiteral("SALDO FINAL:"));
    dir->addLayout(g);
    // The names "moeda" and "total" must match the fields that Atualizar() gives to the rows it
    // builds.
    qryResumo = novoModelo(this, QStringLiteral("qryResumo"),
                           {{QStringLiteral("moeda"), QStringLiteral("MOEDA"), 200},
                            {QStringLiteral("total"), QStringLiteral("TOTAL"), 100, false, mascaras::ValorLargo}});
    RzDBGrid2 = novaGrade(Panel2, QStringLiteral("RzDBGrid2"), qryResumo);
    dir->addWidget(RzDBGrid2, 1);
    corpo->addLayout(dir, 1);

    // The panel "ALTERAR DATA", over the list.
    pnlAlterarData = new QFrame(Panel2);
    pnlAlterarData->setObjectName(QStringLiteral("pnlAlterarData"));
    pnlAlterarData->setFrameShape(QFrame::Panel);
    pnlAlterarData->setFrameShadow(QFrame::Raised);
    // Without a filled background the grid under the panel would show through it.
    pnlAlterarData->setAutoFillBackground(true);
    auto* pv = new QGridLayout(pnlAlterarData);
    pv->addWidget(tituloLista(pnlAlterarData, QStringLiteral("lblAlterarData"), QStringLiteral("ALTERAR DATA")), 0, 0,
                  1, 2);
    btnFecharData = botao(pnlAlterarData, QStringLiteral("btnFecharData"), QStringLiteral("X"));
    pv->addWidget(btnFecharData, 0, 2);
    pv->addWidget(rotulo(pnlAlterarData, QStringLiteral("lblTituloCliente"), QStringLiteral("CLIENTE")), 1, 0);
    lblClienteData = rotulo(pnlAlterarData, QStringLiteral("lblClienteData"), QString());
    pv->addWidget(lblClienteData, 1, 1, 1, 2);
    pv->addWidget(rotulo(pnlAlterarData, QStringLiteral("lblTituloData"), QStringLiteral("DATA")), 2, 0);
    dtData = campoData(pnlAlterarData, QStringLiteral("dtData"));
    pv->addWidget(dtData, 2, 1);
    btnSalvarData = botao(pnlAlterarData, QStringLiteral("btnSalvarData"), QStringLiteral("Salvar"));
    pv->addWidget(btnSalvarData, 3, 2);
    // The panel is in no layout, so it needs a size of its own here and a position from
    // abrirAlterarData().
    pnlAlterarData->setFixedSize(460, 150);
    pnlAlterarData->hide();

    PopupCaixa = menuDaGrade(this, RzDBGrid1, QStringLiteral("PopupCaixa"));
    EstornarLancamento1 = PopupCaixa->addAction(QStringLiteral("Estornar Lançamento"));
    EstornarLancamento1->setObjectName(QStringLiteral("EstornarLancamento1"));

    // One handler serves the button, the month, the year and both filter controls, so each
    // character typed in the filter reads the month again.
    const auto recarregar = protegido([this] { Atualizar(); });
    connect(btnAtualizar, &QPushButton::clicked, this, recarregar);
    connect(cbMes, &QComboBox::currentIndexChanged, this, recarregar);
    connect(spAno, &QSpinBox::valueChanged, this, recarregar);
    connect(edtFiltro, &QLineEdit::textChanged, this, recarregar);
    connect(cbFiltro, &QComboBox::currentIndexChanged, this, recarregar);
    connect(btnImprimir, &QPushButton::clicked, this, protegido(this, &TfrmCaixa::btnImprimirClick));
    connect(btnSair, &QPushButton::clicked, this, [this] { close(); });
    connect(EstornarLancamento1, &QAction::triggered, this, protegido(this, &TfrmCaixa::EstornarLancamento1Click));
    connect(RzDBGrid1, &Grade::escolhido, this, protegido(this, &TfrmCaixa::abrirAlterarData));
    connect(btnSalvarData, &QPushButton::clicked, this, protegido(this, &TfrmCaixa::btnSalvarDataClick));
    connect(btnFecharData, &QPushButton::clicked, this, protegido(this, &TfrmCaixa::fecharAlterarData));
}

// Describes what to read, for the company of the session. The month is the position plus 1, so
// December, position 11, gives 12. A filter list with nothing selected has position -1, which
// std::max turns into the first field.
FiltroLivroCaixa TfrmCaixa::filtro() const {
    return {sessao().codigoEmpresa(), spAno->value(), cbMes->currentIndex() + 1,
            static_cast<CampoFiltro>(std::max(0, cbFiltro->currentIndex())), edtFiltro->text()};
}

// Empties figuras_ along with the labels, so that after a failed reading no old figures are left
// for printing. The entry list is not touched here; Atualizar() clears it.
void TfrmCaixa::limparFiguras() {
    figuras_ = {};
    mostrarTotais(lblQuantidade, lblValorTotal, 0, Dinheiro());
    for (QLabel* l : {lblSaldoAnterior, lblTotalMes, lblSaldoFinal}) l->clear();
    qryResumo->limpar();
}

void TfrmCaixa::Atualizar() {
    // Everything is cleared first: when any read fails the screen shows
    // nothing of the loading, only the message.
    limparFiguras();
    qryConciliado->limpar();
    // List and figures come from one call with one filter. If it throws, the method ends here and
    // the screen stays cleared.
    CaixaLido lido = LivroCaixaRepositorio::carregar(filtro());
    // Only the rows are moved out of lido; its figures are a separate member and are still used
    // below.
    qryConciliado->adotar(std::move(lido.lista));
    ajustarColunas(RzDBGrid1);
    const FigurasCaixa& fig = lido.figuras;
    // The quantity and the total are counted from the rows just placed in the list, while the
    // three balances come ready from the repository.
    mostrarTotais(lblQuantidade, lblValorTotal, qryConciliado->linhas(),
                  somaDaColuna(qryConciliado, QStringLiteral("vlliq")));
    // Trimming removes the padding the wide mask may put around the number.
    const auto texto = [](Dinheiro v) { return v.formatar(mascaras::ValorLargo).trimmed(); };
    lblSaldoAnterior->setText(texto(fig.saldoAnterior));
    lblTotalMes->setText(texto(fig.totalMes));
    lblSaldoFinal->setText(texto(fig.saldoFinal));
    // The summary rows are built by hand as one flat sequence of cells, so each form must add its
    // values in the order of campos. Three payment forms give six values in dados and 3 in linhas.
    LinhasLidas l;
    l.campos = {QStringLiteral("moeda"), QStringLiteral("total")};
    l.numerico = {false, true};
    for (const TotalForma& t : fig.porForma) {
        l.dados.push_back(t.moeda);
        l.dados.push_back(t.total.paraDouble());
        ++l.linhas;
    }
    qryResumo->adotar(std::move(l));
    ajustarColunas(RzDBGrid2);
    // Stored last, so figuras_ holds figures only after the whole screen has been filled.
    figuras_ = fig;
}

// Prints the whole month: the filter is emptied and the book read again first, and the screen
// stays unfiltered afterwards. If that reading fails, nothing is printed.
void TfrmCaixa::btnImprimirClick() {
    {
        // Atualizar() follows at once, so the signal is held back to avoid reading the month
        // twice.
        const QSignalBlocker b(edtFiltro);
        edtFiltro->clear();
    }
    Atualizar();
    ImpressaoCaixa d;
    // Taken after the reading, so the printed figures, month and year belong together.
    d.figuras = figuras_;
    d.mes = cbMes->currentText();
    d.ano = spAno->value();
    d.login = sessao().UsuarioLogin;
    d.momento = relogioTesouraria()();
    TextReport r;
    if (mensagens().confirmar(QStringLiteral("Imprimir somente resumo?"))) {
        imprimirResumoCaixa(r, d);
        return;
    }
    // The full book takes its rows from the list on screen, which by now holds the month without a
    // filter.
    d.linhas = livroCaixa::linhasDaLista(*qryConciliado);
    imprimirLivroCaixa(r, d);
}

void TfrmCaixa::EstornarLancamento1Click() {
    const qint64 codrec = valorDaLinhaAtual(RzDBGrid1, QStringLiteral("codrec")).toLongLong();
    // With no current row the value converts to 0, and there is nothing to reverse.
    if (codrec <= 0) return;
    if (!mensagens().confirmar(QStringLiteral("Estornar o lançamento?"))) return;
    const ResultadoConciliacao r = LivroCaixaRepositorio::estornar(codrec, Operador::daSessao());
    if (!r.ok) mensagens().atencao(r.mensagem);
    // Runs after a refusal too, so that the list shows what is stored now.
    Atualizar();
}

void TfrmCaixa::abrirAlterarData(int linha) {
    // The key is kept, not the row number: month and filter stay usable while the panel is open,
    // and a new reading can change the rows.
    codrecData_ = qryConciliado->valor(linha, QStringLiteral("codrec")).toLongLong();
    if (codrecData_ <= 0) return;
    lblClienteData->setText(qryConciliado->valor(linha, QStringLiteral("cliente")).toString());
    dtData->setDate(qryConciliado->valor(linha, QStringLiteral("DtConciliacao")).toDate());
    // The grid is locked so that no second entry can be opened while the panel shows this one.
    RzDBGrid1->setEnabled(false);
    const QRect g = RzDBGrid1->geometry();
    // Grid and panel are both children of Panel2 and share its coordinates. With the grid's centre
    // at (400, 300), the panel of 460 by 150 goes to (170, 225).
    pnlAlterarData->move(g.center() - QPoint(pnlAlterarData->width() / 2, pnlAlterarData->height() / 2));
    pnlAlterarData->show();
    pnlAlterarData->raise();
    dtData->setFocus();
}

void TfrmCaixa::fecharAlterarData() {
    pnlAlterarData->hide();
    // Enabled before the focus is set, because a disabled widget cannot take it.
    RzDBGrid1->setEnabled(true);
    RzDBGrid1->setFocus();
    codrecData_ = 0;
}

void TfrmCaixa::btnSalvarDataClick() {
    // Copied because fecharAlterarData() sets codrecData_ to 0, while the key is still needed to
    // find the entry again.
    const qint64 codrec = codrecData_;
    const ResultadoConciliacao r = LivroCaixaRepositorio::alterarData(codrec, dtData->date(), Operador::daSessao());
    if (!r.ok) {
        mensagens().atencao(r.mensagem);
        // A refused date leaves the panel open with the date as typed, ready to be changed.
        return;
    }
    fecharAlterarData();
    Atualizar();
    // Comes after the reading, which replaces the rows; the entry is looked for by its key because
    // its place may have changed.
    voltarPara(RzDBGrid1, QStringLiteral("codrec"), codrec);
}

// The base class has the first say. F5 counts only without Ctrl, Shift or Alt; while the date
// panel is open it is taken as handled but reads nothing. The Down key goes from the filter text
// to the list, and false reports any other key as not handled here.
bool TfrmCaixa::FormKeyDown(QKeyEvent* e) {
    if (TfrmMultiTela::FormKeyDown(e)) return true;
    if (e->key() == Qt::Key_F5 && e->modifiers() == Qt::NoModifier) {
        if (!pnlAlterarData->isVisible()) Atualizar();
        return true;
    }
    if (e->key() == Qt::Key_Down && focusWidget() == edtFiltro) {
        RzDBGrid1->setFocus();
        return true;
    }
    return false;
}

} // namespace telvara::tesouraria

/*
 * Lists receipts under a month, year, text and state filter, with totals and a summary by state,
 * and prints the same list. Each filter change leads to btnAtualizarClick, which takes one
 * snapshot from filtro() and uses it for both the list and the summary. The totals are computed
 * from the rows held in qryRecibos, not by a separate query, and printing reloads first and then
 * reads those same rows. While montando_ is set the filter signals are ignored, so the constructor
 * can set its starting values without querying for each one.
 */
#include "receivables/TfrmRelRecibo.h"

#include "core/Formatos.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "printing/TextReport.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace telvara::receber {

QPointer<TfrmRelRecibo> frmRelRecibo;

namespace {

// Returns the label it was given, so a label can be created and made bold in one expression.
QLabel* emNegrito(QLabel* l) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TfrmRelRecibo::TfrmRelRecibo(QWidget* dono) : TfrmMultiTela(dono) {
    setObjectName(QStringLiteral("frmRelRecibo"));
    setWindowTitle(QStringLiteral("RELATÓRIO DE RECIBOS"));
    // The widgets must exist, and the year's range be set, before the starting values below are
    // written.
    montar();
    resize(1100, 620);
    const QDate hoje = Agora().date();
    edtAno->setValue(hoje.year());
    // The list counts from 0 and the calendar from 1: March is month 3 and index 2, and filtro()
    // adds the 1 back.
    cbMes->setCurrentIndex(hoje.month() - 1);
    // The enum value serves directly as the list index, here and in filtro(), so the order of
    // RelatorioRecibos::campos() and estados() must match their enums.
    cbCampo->setCurrentIndex(int(CampoRelRecibo::Cliente));
    cbSituacao->setCurrentIndex(int(EstadoRelRecibo::Todos));
    // Cleared only after all the starting values are in, so the opening costs a single load, the
    // one on the next line.
    montando_ = false;
    tentarEAvisar([this] { btnAtualizarClick(); });
}

void TfrmRelRecibo::montar() {
    auto* raiz = new QVBoxLayout(Panel2);

    auto* barra = new QHBoxLayout;
    chkMes = caixaMarcacao(Panel2, QStringLiteral("chkMes"), QStringLiteral("MÊS"), true);
    cbMes = lista(Panel2, QStringLiteral("cbMes"), RelatorioRecibos::meses());
    chkAno = caixaMarcacao(Panel2, QStringLiteral("chkAno"), QStringLiteral("ANO"), true);
    edtAno = new QSpinBox(Panel2);
    edtAno->setObjectName(QStringLiteral("edtAno"));
    // A QSpinBox starts with the range 0 to 99 and clamps what lies outside, so without this call
    // the current year would be cut to 99.
    edtAno->setRange(1990, 2030);
    btnAtualizar = botao(Panel2, QStringLiteral("btnAtualizar"), QStringLiteral("Atualizar [F5]"));
    btnImprimir = botao(Panel2, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir [F3]"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    barra->addWidget(chkMes);
    barra->addWidget(cbMes);
    barra->addSpacing(12);
    barra->addWidget(chkAno);
    barra->addWidget(edtAno);
    barra->addStretch(1);
    barra->addWidget(btnAtualizar);
    barra->addWidget(btnImprimir);
    barra->addWidget(btnSair);
    raiz->addLayout(barra);

    auto* paineis = new QHBoxLayout;
    raiz->addLayout(paineis, 1);

    // Left: the receipts.
    auto* esquerda = new QVBoxLayout;
    QLabel* titulo = emNegrito(rotulo(Panel2, QStringLiteral("lblRelacao"), QStringLiteral("RELAÇÃO DE RECIBOS")));
    titulo->setAlignment(Qt::AlignCenter);
    esquerda->addWidget(titulo);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(rotulo(Panel2, QStringLiteral("lblFiltro"), QStringLiteral("DIGITE PARA FILTRAR:")));
    edtFiltro = campoMaiusculas(Panel2, QStringLiteral("edtFiltro"));
    filtros->addWidget(edtFiltro, 1);
    cbCampo = lista(Panel2, QStringLiteral("cbCampo"), RelatorioRecibos::campos());
    filtros->addWidget(cbCampo);
    cbSituacao = lista(Panel2, QStringLiteral("cbSituacao"), RelatorioRecibos::estados());
    filtros->addWidget(cbSituacao);
    esquerda->addLayout(filtros);
    qryRecibos = novoModelo(this, QStringLiteral("qryRecibos"),
                            {{QStringLiteral("codrecibo"), QStringLiteral("RECIBO"), 70},
                             {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 300},
                             {QStringLiteral("dtrecibo"), QStringLiteral("EMISSÃO"), 90},
                             {QStringLiteral("dtquitacao"), QStringLiteral("QUITAÇÃO"), 90},
                             {QStringLiteral("DtCancel"), QStringLiteral("CANCELAMENTO"), 110},
                             {QStringLiteral("vlrecibo"), QStringLiteral("VALOR"), 90}});
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryRecibos);
    // Section 1 is the customer column and takes the spare width; reordering the columns above
    // means changing this index too.
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The two marks are independent: a settlement date turns the text blue and a cancelled receipt
    // is struck through, so a row with both shows both. `cancelado` is not among the displayed
    // columns, so the list's query has to return it as well.
    DBGrid1->definirRegraCor([this](int linha, bool) {
        CorLinha c;
        if (!qryRecibos->valor(linha, QStringLiteral("dtquitacao")).isNull()) c.texto = QColor(Qt::blue);
        if (qryRecibos->valor(linha, QStringLiteral("cancelado")).toString() == QLatin1String("S")) c.riscado = true;
        return c;
    });
    esquerda->addWidget(DBGrid1, 1);
    auto* totais = new QHBoxLayout;
    totais->addWidget(rotulo(Panel2, QStringLiteral("lblTituloQuantidade"), QStringLiteral("QUANTIDADE:")));
    lblQuantidade = emNegrito(rotulo(Panel2, QStringLiteral("lblQuantidade"), QStringLiteral("00")));
    totais->addWidget(lblQuantidade);
    totais->addStretch(1);
    totais->addWidget(rotulo(Panel2, QStringLiteral("lblTituloValorTotal"), QStringLiteral("VALOR TOTAL:")));
    lblValorTotal = emNegrito(rotulo(Panel2, QStringLiteral("lblValorTotal"), QStringLiteral("0,00")));
    totais->addWidget(lblValorTotal);
    esquerda->addLayout(totais);
    paineis->addLayout(esquerda, 3);

    // Right: the summary by state.
    auto* direita = new QVBoxLayout;
    QLabel* tituloResumo = emNegrito(rotulo(Panel2, QStringLiteral("lblResumo"), QStringLiteral("RESUMO DO CAIXA")));
    tituloResumo->setAlignment(Qt::AlignCenter);
    direita->addWidget(tituloResumo);
    qryResumo = novoModelo(this, QStringLiteral("qryResumo"),
                           {{QStringLiteral("tipo"), QStringLiteral("TIPO"), 110},
                            {QStringLiteral("qtde"), QStringLiteral("QTDE"), 60},
                            {QStringLiteral("total"), QStringLiteral("TOTAL"), 110}});
    DBGrid2 = novaGrade(Panel2, QStringLiteral("DBGrid2"), qryResumo);
    // With the headings not clickable, a click on them cannot trigger anything and the summary
    // stays in the order it was delivered.
    DBGrid2->horizontalHeader()->setSectionsClickable(false);
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    direita->addWidget(DBGrid2, 1);
    paineis->addLayout(direita, 1);

    // Shared by five filter signals whose arguments it ignores. For edtFiltro this means a new
    // load at every change of the text, not at the end of typing.
    auto atualizar = protegido([this] {
        if (!montando_) btnAtualizarClick();
    });
    connect(edtFiltro, &QLineEdit::textChanged, this, atualizar);
    connect(cbCampo, &QComboBox::currentIndexChanged, this, atualizar);
    connect(cbSituacao, &QComboBox::currentIndexChanged, this, atualizar);
    connect(cbMes, &QComboBox::currentIndexChanged, this, atualizar);
    connect(edtAno, &QSpinBox::valueChanged, this, atualizar);
    // Unticking disables the month but keeps its value, so ticking again restores the earlier
    // choice. filtro() still copies that month, and porMes tells whether it counts; the year below
    // works the same way.
    connect(chkMes, &QCheckBox::toggled, this, protegido([this](bool marcado) {
                cbMes->setEnabled(marcado);
                if (!montando_) btnAtualizarClick();
            }));
    connect(chkAno, &QCheckBox::toggled, this, protegido([this](bool marcado) {
                edtAno->setEnabled(marcado);
                if (!montando_) btnAtualizarClick();
            }));
    connect(btnAtualizar, &QPushButton::clicked, this, protegido(this, &TfrmRelRecibo::btnAtualizarClick));
    connect(btnImprimir, &QPushButton::clicked, this, protegido(this, &TfrmRelRecibo::btnImprimirClick));
    connect(btnSair, &QPushButton::clicked, this, protegido([this] { close(); }));
}

// Reads the widgets afresh at each call, so two calls can differ if the user changed something in
// between.
FiltroRelRecibo TfrmRelRecibo::filtro() const {
    FiltroRelRecibo f;
    f.porMes = chkMes->isChecked();
    f.mes = cbMes->currentIndex() + 1;
    f.porAno = chkAno->isChecked();
    f.ano = edtAno->value();
    f.texto = edtFiltro->text();
    f.campo = CampoRelRecibo(cbCampo->currentIndex());
    f.estado = EstadoRelRecibo(cbSituacao->currentIndex());
    return f;
}

void TfrmRelRecibo::btnAtualizarClick() {
    const FiltroRelRecibo f = filtro();
    // Zeroed before the query, so that a load that fails does not leave the totals of the previous
    // filter on screen.
    lblQuantidade->setText(QStringLiteral("00"));
    lblValorTotal->setText(QStringLiteral("0,00"));
    QVariantList valores;
    carregarLista(qryRecibos, RelatorioRecibos::sqlLista(f, &valores), valores);
    QList<LinhaRelRecibo> linhas;
    // Each grid row is turned back into a typed line by looking up its fields by name, so the
    // totals cover exactly the rows that were loaded.
    for (int i = 0; i < qryRecibos->linhas(); ++i)
        linhas << RelatorioRecibos::linhaDosCampos([this, i](const QString& c) { return qryRecibos->valor(i, c); });
    const TotaisRelRecibo t = RelatorioRecibos::totais(linhas);
    // Pads to at least two digits: 7 shows as "07" and 125 stays "125".
    lblQuantidade->setText(QStringLiteral("%1").arg(t.quantidade, 2, 10, QLatin1Char('0')));
    lblValorTotal->setText(t.valor.formatar(mascaras::ValorLargo).trimmed());

    const QList<ResumoRelRecibo> resumo = RelatorioRecibos::resumo(f);
    LinhasLidas lidas;
    lidas.campos = {QStringLiteral("tipo"), QStringLiteral("qtde"), QStringLiteral("total")};
    lidas.numerico = {false, false, false};
    // `dados` is one flat list, so every row must push its three values in the order of `campos`
    // and count itself once. Two states give six values and linhas = 2.
    for (const ResumoRelRecibo& r : resumo) {
        lidas.dados.push_back(r.tipo);
        lidas.dados.push_back(r.quantidade);
        lidas.dados.push_back(r.total.formatar(mascaras::ValorLargo).trimmed());
        ++lidas.linhas;
    }
    // The rows are moved into the model, so `lidas` must not be read after this.
    qryResumo->adotar(std::move(lidas));
}

void TfrmRelRecibo::btnImprimirClick() {
    // Reloading first makes the paper follow the current filter and data. If the reload throws,
    // the method ends here and nothing is printed.
    btnAtualizarClick();
    QList<LinhaRelRecibo> linhas;
    for (int i = 0; i < qryRecibos->linhas(); ++i)
        linhas << RelatorioRecibos::linhaDosCampos([this, i](const QString& c) { return qryRecibos->valor(i, c); });
    CabecalhoRelRecibo cab;
    cab.filtro = filtro();
    // The state goes to the heading as the text shown in the list, next to the filter that holds
    // its enum value.
    cab.estado = cbSituacao->currentText();
    cab.login = sessao().UsuarioLogin;
    cab.emissao = Agora();
    TextReport r;
    RelatorioRecibos::imprimir(r, linhas, RelatorioRecibos::totais(linhas), cab);
}

// The base class sees the key first, and what it handles goes no further. Combinations such as
// Ctrl+F5 are left alone, and true means the key was used.
bool TfrmRelRecibo::FormKeyDown(QKeyEvent* e) {
    if (TfrmMultiTela::FormKeyDown(e)) return true;
    if (e->modifiers() != Qt::NoModifier) return false;
    if (e->key() == Qt::Key_F5) {
        // Going through click() runs the slot connected to the button and does nothing while the
        // button is disabled.
        btnAtualizar->click();
        return true;
    }
    if (e->key() == Qt::Key_F3) {
        btnImprimir->click();
        return true;
    }
    return false;
}

} // namespace telvara::receber

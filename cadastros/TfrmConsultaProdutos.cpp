/*
 * Builds the product lookup form, runs its searches and reports a product as missing from stock. A
 * search reads a first page on the screen's thread and, when that page comes back full, has a
 * worker read the whole list and swap it in. The fields lidoTexto_, lidoFiltro_ and lidoEstoque_
 * record what the rows on screen were read with, and they decide whether new typing can narrow
 * those rows or has to wait for the next read. The stock-out panel works on the row kept in
 * linhaFalta_, which is -1 while the panel is closed.
 */
#include "cadastros/TfrmConsultaProdutos.h"

#include "core/Protegido.h"
#include "screens/base/ComponentesTela.h"

#include "core/Mensagens.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/ComportamentoTela.h"
#include "cadastros/ConsultaProdutos.h"
#include "screens/base/Grade.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace telvara {

// The guarded pointer turns null by itself when the form is destroyed, so it does not dangle after
// the dialog has closed.
QPointer<TfrmConsultaProdutos> frmConsultaProdutos;

namespace {
// The legend labels in the constructor write the green and the yellow out again, so a change of
// colour here has to be made there too or the legend no longer explains the rows.
const QColor kOferta(0x00, 0x80, 0x00);
const QColor kServico(Qt::yellow);
const QColor kDescricao(0xe8, 0xf4, 0xff);

// Positions in the column list given to definirColunas, in the same order: cEstoque is 3 and
// cMenorPreco is 5. Inserting or moving a column there without changing this enum would tint, hide
// or read the wrong one. The three columns after MARCA have no name here.
enum Coluna { cCodigo, cFabricante, cDescricao, cEstoque, cPreco, cMenorPreco, cSecao, cMarca };
} // namespace

void abrirConsultaProdutos(QWidget* dono) {
    abrirDialogo(frmConsultaProdutos, [dono] { return new TfrmConsultaProdutos(dono); });
}

// The order matters: buscar, called near the end, reads Edit1, filtros, CheckBox1 and busca_ and
// fills qryProd, DBGrid1 and lblQuantidade, so all of these must exist by then.
TfrmConsultaProdutos::TfrmConsultaProdutos(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmConsultaProdutos"));
    setWindowTitle(QStringLiteral("Consulta de Produtos"));
    resize(1000, 600);
    setWindowState(Qt::WindowMaximized);
    registrarConsulta(&qry_);

    auto* v = new QVBoxLayout(Panel2);
    auto* topo = new QHBoxLayout;
    v->addLayout(topo);

    auto* busca = new QVBoxLayout;
    lblPrompt = new QLabel(Panel2);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    Edit1 = new QLineEdit(Panel2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    busca->addWidget(lblPrompt);
    busca->addWidget(Edit1);
    auto* qtde = new QHBoxLayout;
    auto* rotuloQtde = new QLabel(QStringLiteral("QUANTIDADE:"), Panel2);
    rotuloQtde->setObjectName(QStringLiteral("lblRotuloQuantidade"));
    lblQuantidade = new QLabel(QStringLiteral("00"), Panel2);
    lblQuantidade->setObjectName(QStringLiteral("lblQuantidade"));
    CheckBox1 = new QCheckBox(QStringLiteral("Somente Produtos com Estoque"), Panel2);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    qtde->addWidget(rotuloQtde);
    qtde->addWidget(lblQuantidade);
    qtde->addStretch();
    busca->addLayout(qtde);
    // On a line of its own: beside the count the top row would need more
    // than the width of a small screen.
    busca->addWidget(CheckBox1);
    topo->addLayout(busca, 2);

    auto* grupo = new QGroupBox(QStringLiteral("Filtros:"), Panel2);
    grupo->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1 = grupo;
    auto* g = new QGridLayout(grupo);
    filtros = new QButtonGroup(this);
    const auto& itens = ConsultaProdutos::filtros();
    // The button id is the index into ConsultaProdutos::filtros(), which lets filtroAtual return a
    // value that looks up prompt and field directly. The buttons fill two columns row by row:
    // index 3 lands in row 1, column 1.
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i].item, grupo);
        r->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        filtros->addButton(r, i);
        g->addWidget(r, i / 2, i % 2);
    }
    topo->addWidget(grupo, 2);

    auto* legendas = new QVBoxLayout;
    legendas->addWidget(
        legenda(Panel2, QStringLiteral("lblOferta"), QStringLiteral("OFERTA"), QColor(0x00, 0x80, 0x00), Qt::white));
    legendas->addWidget(legenda(Panel2, QStringLiteral("lblServico"), QStringLiteral("SERVIÇO"), Qt::yellow, Qt::black));
    topo->addLayout(legendas);

    btnSair = new QPushButton(QStringLiteral("Sair [ESC]"), Panel2);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // An auto-default button in a dialog reacts to Enter. It is switched off on this form's
    // buttons so that Enter does only what FormKeyDown gives it.
    btnSair->setAutoDefault(false);
    btnSair->setIcon(Imagens(6));
    topo->addWidget(btnSair);

    qryProd = new ModeloGrade(this);
    qryProd->setObjectName(QStringLiteral("qryProd"));
    // Other methods read cells by the field name in the first item, while colouring and hiding go
    // by position, so both the names and the order are relied on.
    qryProd->definirColunas({
        {QStringLiteral("codprod"), QStringLiteral("CÓDIGO"), 80},
        {QStringLiteral("codfabricante"), QStringLiteral("FABRICANTE"), 120},
        {QStringLiteral("descricao"), QStringLiteral("DESCRIÇÃO"), 380},
        {QStringLiteral("qtestoque"), QStringLiteral("ESTOQUE"), 90},
        {QStringLiteral("punit"), QStringLiteral("PREÇO"), 90},
        {QStringLiteral("vlmenorpreco"), QStringLiteral("MENOR PREÇO"), 100, true},
        {QStringLiteral("secao"), QStringLiteral("SEÇÃO"), 150},
        {QStringLiteral("MARCA"), QStringLiteral("MARCA"), 150},
        {QStringLiteral("referencia"), QStringLiteral("REFERENCIA"), 100, true},
        {QStringLiteral("ean13"), QStringLiteral("BARRAS"), 100, true},
        {QStringLiteral("aplicacao"), QStringLiteral("APLICAÇÃO"), 200, true},
    });
    DBGrid1 = new Grade(Panel2);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(qryProd);
    DBGrid1->definirCorColuna(cDescricao, kDescricao);
    // An offer is tested first, so a row that is both an offer and not for resale turns green.
    // Green stays when the row is selected, but yellow gives way to the selection; bold marks the
    // selected row in every case. Promocional and revenda are read by name although neither is a
    // visible column.
    DBGrid1->definirRegraCor([this](int linha, bool selecionada) {
        CorLinha c;
        if (qryProd->valor(linha, QStringLiteral("Promocional")).toString() == QLatin1String("S")) {
            c.fundo = kOferta;
            c.texto = QColor(Qt::white);
        } else if (qryProd->valor(linha, QStringLiteral("revenda")).toString() == QLatin1String("N") &&
                   !selecionada) {
            c.fundo = kServico;
        }
        c.negrito = selecionada;
        return c;
    });
    v->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(DBGrid1);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    INFORMARFALTANOESTOQUE1 = PopupMenu1->addAction(QStringLiteral("INFORMAR FALTA NO ESTOQUE"));
    INFORMARFALTANOESTOQUE1->setObjectName(QStringLiteral("INFORMARFALTANOESTOQUE1"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The row under the mouse is selected before the menu opens because the menu's action works on
    // the current row; without this it could report a different product from the one clicked. A
    // click below the last row leaves the selection as it was. The point is in viewport
    // coordinates, hence the mapping through viewport().
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, protegido([this](const QPoint& p) {
        const QModelIndex i = DBGrid1->indexAt(p);
        if (i.isValid()) DBGrid1->selecionarLinha(i.row());
        PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p));
    }));

    // The stock-out panel, over the list, hidden until used.
    pnlFalta = new QFrame(this);
    pnlFalta->setObjectName(QStringLiteral("pnlFalta"));
    pnlFalta->setFrameShape(QFrame::Box);
    pnlFalta->setAutoFillBackground(true);
    // The panel is in none of the form's layouts, so nothing else sizes it here and
    // centralizarPainel has to place it.
    pnlFalta->resize(420, 170);
    auto* pv = new QVBoxLayout(pnlFalta);
    pv->setContentsMargins(0, 0, 0, 6);
    auto* barra = new QFrame(pnlFalta);
    barra->setObjectName(QStringLiteral("pnlFaltaTitulo"));
    barra->setStyleSheet(QStringLiteral("background:navy;color:white"));
    auto* bh = new QHBoxLayout(barra);
    bh->setContentsMargins(6, 2, 2, 2);
    auto* titulo = new QLabel(QStringLiteral("INFORMAR FALTA NO ESTOQUE"), barra);
    titulo->setObjectName(QStringLiteral("lblTituloFalta"));
    AdvGlowButton2 = new QPushButton(QStringLiteral("X"), barra);
    AdvGlowButton2->setObjectName(QStringLiteral("AdvGlowButton2"));
    AdvGlowButton2->setStyleSheet(QStringLiteral("color:red;font-weight:bold"));
    AdvGlowButton2->setAutoDefault(false);
    bh->addWidget(titulo, 1);
    bh->addWidget(AdvGlowButton2);
    pv->addWidget(barra);
    lblProdutoFalta = new QLabel(pnlFalta);
    lblProdutoFalta->setObjectName(QStringLiteral("lblProdutoFalta"));
    pv->addWidget(lblProdutoFalta);
    auto* lq = new QHBoxLayout;
    lq->addWidget(new QLabel(QStringLiteral("Qtde:"), pnlFalta));
    edtQTDE = new QLineEdit(pnlFalta);
    edtQTDE->setObjectName(QStringLiteral("edtQTDE"));
    edtQTDE->setAlignment(Qt::AlignRight);
    lq->addWidget(edtQTDE);
    btnFalta = new QPushButton(QStringLiteral("INFORMAR FALTA"), pnlFalta);
    btnFalta->setObjectName(QStringLiteral("btnFalta"));
    btnFalta->setAutoDefault(false);
    btnFalta->setIcon(Imagens(8));
    lq->addWidget(btnFalta);
    pv->addLayout(lq);
    auto* le = new QHBoxLayout;
    le->addWidget(new QLabel(QStringLiteral("ESTOQUE:"), pnlFalta));
    lblEstoqueFalta = new QLabel(pnlFalta);
    lblEstoqueFalta->setObjectName(QStringLiteral("lblEstoqueFalta"));
    le->addWidget(lblEstoqueFalta, 1);
    pv->addLayout(le);
    pnlFalta->hide();

    // Typing narrows the rows on screen at once; the list is read again from
    // the database when the typing pauses.
    busca_ = new QTimer(this);
    busca_->setObjectName(QStringLiteral("tmrBusca"));
    busca_->setSingleShot(true);
    busca_->setInterval(PausaBuscaMs);
    connect(busca_, &QTimer::timeout, this, protegido(this, &TfrmConsultaProdutos::buscar));

    connect(Edit1, &QLineEdit::textChanged, this, protegido(this, &TfrmConsultaProdutos::Edit1Change));
    // textEdited is emitted for the user's edits but not for setText, so the handler does not call
    // itself. The setText does emit textChanged, so Edit1Change runs once more with the upper-case
    // text.
    connect(Edit1, &QLineEdit::textEdited, this, protegido([this](const QString& t) {
        // The search field is upper case.
        const QString maiusculo = t.toUpper();
        if (maiusculo != t) {
            // setText sends the cursor to the end. Typing "x" after the A of "ABC" leaves the
            // cursor at 2, and without restoring it the next letter would go in at 4.
            const int pos = Edit1->cursorPosition();
            Edit1->setText(maiusculo);
            Edit1->setCursorPosition(pos);
        }
    }));
    connect(filtros, &QButtonGroup::idClicked, this, protegido(this, &TfrmConsultaProdutos::RadioGroup1Click));
    connect(CheckBox1, &QCheckBox::toggled, this, protegido(this, &TfrmConsultaProdutos::CheckBox1Click));
    connect(INFORMARFALTANOESTOQUE1, &QAction::triggered, this,
            protegido(this, &TfrmConsultaProdutos::INFORMARFALTANOESTOQUE1Click));
    connect(btnFalta, &QPushButton::clicked, this, protegido(this, &TfrmConsultaProdutos::btnFaltaClick));
    connect(AdvGlowButton2, &QPushButton::clicked, this, protegido(this, &TfrmConsultaProdutos::AdvGlowButton2Click));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmConsultaProdutos::btnSairClick));

    // FormCreate: "Descrição", every product, the panel centred.
    filtros->button(0)->setChecked(true);
    // Checking a button in code does not emit idClicked, so RadioGroup1Click has not run and the
    // prompt and first search are done here.
    lblPrompt->setText(ConsultaProdutos::filtros().first().prompt);
    buscar();
    centralizarPainel();
}

// checkedId is -1 when no button is checked; that case falls back to the first filter.
int TfrmConsultaProdutos::filtroAtual() const { return qMax(0, filtros->checkedId()); }

// Stopping the timer keeps a pending keystroke from repeating this search, and the worker of the
// previous search is cancelled before new rows go in, since its rows answer older criteria.
void TfrmConsultaProdutos::buscar() {
    busca_->stop();
    resto_.cancelar();
    // The criteria are taken once, so the first page and the worker's read use the same ones.
    const int filtro = filtroAtual();
    const QString texto = Edit1->text();
    const bool estoque = CheckBox1->isChecked();
    const QString campo = ConsultaProdutos::filtros().value(filtro).campo;
    try {
        ConsultaProdutos::buscar(qry_, filtro, texto, estoque, PrimeiraPagina);
        // The typing that follows narrows this field's texts.
        qryProd->adotar(LinhasLidas::ler(qry_.q(), {campo}));
        // The rows are already held by the model at this point, so the query can be closed. The
        // lido fields are set only after a successful read: if the database fails, they still
        // describe the rows left on screen.
        qry_.fechar();
        lidoTexto_ = texto;
        lidoFiltro_ = filtro;
        lidoEstoque_ = estoque;
        FormatarValores(); // qryProdAfterOpen
        mostrarQuantidade();
    } catch (const ErroBanco& e) {
        avisarErro(e);
        return;
    }
    // With a page of 1000, 999 rows prove that the list is complete. Exactly 1000 cannot tell, so
    // the worker is started even if nothing more turns up.
    if (qryProd->linhasCarregadas() < PrimeiraPagina) return;
    // No row limit is passed this time: the worker reads the list from its beginning, and its
    // result replaces the first page instead of being appended to it.
    const ConsultaProdutos::Busca busca = ConsultaProdutos::montarBusca(filtro, texto, estoque);
    resto_.iniciar(
        busca.sql, busca.valores, {},
        [this](LinhasLidas&& lidas, const QString& erro) { receberResto(std::move(lidas), erro); },
        {campo, /*compartilharRepetidos=*/true});
}

// Runs when the worker ends. On failure the first page stays on screen, and restoLido is emitted
// all the same so that whoever waits for it is released.
void TfrmConsultaProdutos::receberResto(LinhasLidas&& lidas, const QString& erro) {
    if (!erro.isEmpty()) {
        mensagens().mostrar(QStringLiteral("Erro"), erro, Icone::Erro);
        emit restoLido();
        return;
    }
    // The product code, the sort column and its direction are saved before adotar replaces the
    // rows. The code is kept because the same product may sit at another row number afterwards.
    const int linha = DBGrid1->linhaAtual();
    const QVariant atual = linha >= 0 ? qryProd->valor(linha, QStringLiteral("codprod")) : QVariant();
    const int coluna = qryProd->colunaOrdenada();
    const Qt::SortOrder ordem = qryProd->ordem();
    qryProd->adotar(std::move(lidas));
    // What was typed meanwhile narrows the whole list as it did the first rows.
    const QString texto = Edit1->text();
    if (texto != lidoTexto_ && lidoFiltro_ == filtroAtual() && lidoEstoque_ == CheckBox1->isChecked() &&
        texto.contains(lidoTexto_, Qt::CaseInsensitive))
        qryProd->filtrarPorTexto(ConsultaProdutos::filtros().value(lidoFiltro_).campo, texto);
    // Sorting comes after narrowing and before the product is looked for, so the row found below
    // is its final position.
    if (coluna >= 0) qryProd->ordenar(coluna, ordem);
    FormatarValores();
    lblQuantidade->setText(ConsultaProdutos::textoQuantidade(qryProd->linhas()));
    // The product the user was on stays selected (it is among the first rows).
    int nova = 0;
    if (atual.isValid())
        for (int i = 0, n = qMin(qryProd->linhas(), 2 * PrimeiraPagina); i < n; ++i)
            if (qryProd->valor(i, QStringLiteral("codprod")) == atual) {
                nova = i;
                break;
            }
    // When no product was current, or it is not found within the first 2 * PrimeiraPagina rows
    // (2000 by default), the first row is selected.
    if (qryProd->linhas() > 0) DBGrid1->selecionarLinha(nova);
    emit restoLido();
}

// Goes back to the first row, which suits a new or narrowed list; receberResto sets the count
// itself because it has to keep the user's place.
void TfrmConsultaProdutos::mostrarQuantidade() {
    lblQuantidade->setText(ConsultaProdutos::textoQuantidade(qryProd->linhas()));
    if (qryProd->linhas() > 0) DBGrid1->selecionarLinha(0);
}

void TfrmConsultaProdutos::Edit1Change() {
    const QString texto = Edit1->text();
    // A longer text finds a part of what was read: narrow it now.
    if (lidoFiltro_ == filtroAtual() && lidoEstoque_ == CheckBox1->isChecked() &&
        texto.contains(lidoTexto_, Qt::CaseInsensitive)) {
        // Rows read with "OLE" include those for "OLEO", so they can be narrowed at once. For "OL"
        // they would lack matches, so the list stays as it is until the timer fires.
        qryProd->filtrarPorTexto(ConsultaProdutos::filtros().value(filtroAtual()).campo, texto);
        mostrarQuantidade();
    }
    // Starting a running timer begins its pause again, so a burst of keystrokes leads to one read
    // after the last of them.
    busca_->start();
}

void TfrmConsultaProdutos::RadioGroup1Click() {
    lblPrompt->setText(ConsultaProdutos::filtros().value(filtroAtual()).prompt);
    // Without the blocker, clear would trigger Edit1Change, which would narrow the old rows and
    // schedule a second search besides the one made here.
    const QSignalBlocker b(Edit1);
    Edit1->clear();
    buscar();
}

void TfrmConsultaProdutos::CheckBox1Click() { buscar(); }

// True means the key was used up, false leaves it to the focused widget. The base version is never
// called, which is what turns its keys off.
bool TfrmConsultaProdutos::FormKeyDown(QKeyEvent* e) {
    // The screen's own keys; the base keys F3, F7 and F12 are not used here.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!edtQTDE->hasFocus()) return false;
        btnFaltaClick(); // edtQTDEKeyPress
        return true;
    case Qt::Key_F5:
        DBGrid1->setColumnHidden(cMenorPreco, false);
        return true;
    case Qt::Key_F6:
        DBGrid1->setColumnHidden(cMenorPreco, true);
        return true;
    case Qt::Key_Down:
        // With the panel open the list is disabled, and when the list already has the focus it
        // needs the key to move its own row.
        if (pnlFalta->isVisible() || DBGrid1->hasFocus()) return false;
        DBGrid1->setFocus();
        return true;
    case Qt::Key_Escape:
        // The first Escape closes only the panel; the form is left by the next one.
        if (pnlFalta->isVisible()) {
            AdvGlowButton2Click();
            return true;
        }
        clicarSair(this);
        return true;
    default:
        return false;
    }
}

void TfrmConsultaProdutos::INFORMARFALTANOESTOQUE1Click() {
    const int linha = DBGrid1->linhaAtual();
    if (linha < 0) {
        mensagens().atencao(QStringLiteral("Selecione um produto na lista."), Icone::Informacao);
        return;
    }
    // Stored before the panel opens, because btnFaltaClick takes the product's code and price from
    // this row.
    linhaFalta_ = linha;
    lblProdutoFalta->setText(qryProd->valor(linha, QStringLiteral("descricao")).toString());
    lblEstoqueFalta->setText(qryProd->texto(linha, cEstoque));
    mostrarPainel(true);
}

void TfrmConsultaProdutos::btnFaltaClick() {
    // Enter in the quantity field arrives here as well as the button, so the open panel and the
    // row's range are checked before anything is written.
    if (!pnlFalta->isVisible() || linhaFalta_ < 0 || linhaFalta_ >= qryProd->linhas()) return;
    const QString qt = ConsultaProdutos::quantidadeValida(edtQTDE->text());
    if (qt.isEmpty()) {
        mensagens().atencao(QStringLiteral("Informe uma quantidade maior que zero."), Icone::Aviso);
        edtQTDE->setFocus();
        edtQTDE->selectAll();
        return;
    }
    // A failed write ends the handler with the panel still open.
    ConsultaProdutos::informarFalta(qryProd->valor(linhaFalta_, QStringLiteral("codprod")), qt,
                                    qryProd->valor(linhaFalta_, QStringLiteral("punit")));
    mostrarPainel(false);
}

void TfrmConsultaProdutos::AdvGlowButton2Click() { mostrarPainel(false); }

void TfrmConsultaProdutos::btnSairClick() { close(); }

// While the panel is open the list, search and exit controls are disabled, so the user cannot
// change the row or the search behind it. Closing enables them before the list takes the focus,
// which a disabled widget would refuse, and resets linhaFalta_.
void TfrmConsultaProdutos::mostrarPainel(bool mostrar) {
    DBGrid1->setEnabled(!mostrar);
    for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(CheckBox1),
                       static_cast<QWidget*>(RadioGroup1), static_cast<QWidget*>(btnSair)})
        w->setEnabled(!mostrar);
    if (mostrar) {
        edtQTDE->clear();
        centralizarPainel();
        pnlFalta->show();
        pnlFalta->raise();
        edtQTDE->setFocus();
        edtQTDE->selectAll();
    } else {
        pnlFalta->hide();
        linhaFalta_ = -1;
        DBGrid1->setFocus();
    }
}

void TfrmConsultaProdutos::centralizarPainel() {
    // Centred, then raised by 20 pixels: in a form of 1000 by 600 the panel of 420 by 170 goes to
    // x = 290, y = 195.
    pnlFalta->move(width() / 2 - pnlFalta->width() / 2, height() / 2 - pnlFalta->height() / 2 - 20);
}

// Keeps the panel centred when the form is maximised or resized, as no layout does it.
void TfrmConsultaProdutos::resizeEvent(QResizeEvent* e) {
    TfrmModelo::resizeEvent(e);
    centralizarPainel();
}

} // namespace telvara

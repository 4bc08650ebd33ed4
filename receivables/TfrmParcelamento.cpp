/*
 * Runs the dialog that splits an order's value into dated instalments. The constructor takes the
 * request, builds the widgets, then loads the payment forms, the bank accounts and the stored
 * plan. An insert checks the entry, writes the cheque holder if one is open, hands the instalments
 * to the repository and reads the plan back; deletions and due dates changed in the grid take the
 * same way back through lerParcelas, which refreshes rows, totals and calendar together. The date
 * editor floating over the grid shares a row number and a pending flag, so a pending date has to
 * be written before the rows or the current row change.
 */
#include "receivables/TfrmParcelamento.h"

#include "brasil/Documentos.h"
#include "core/Auxiliares.h"
#include "core/BancoDados.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "receivables/RegrasParcelamento.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

namespace telvara::receber {

// A QPointer turns null by itself when the dialog is destroyed, so it does not dangle after
// closing.
QPointer<TfrmParcelamento> frmParcelamento;

namespace {

// In a Qt input mask 9 is a required digit, and the part after the semicolon sets the character
// shown for blanks. text() drops the blanks but keeps the separators, so an untouched CPF box
// reads "..-" and not an empty text.
const QString kMascaraCpf = QStringLiteral("999.999.999-99;_");
const QString kMascaraCnpj = QStringLiteral("99.999.999/9999-99;_");

// Puts a comma and a line break between numbers only: 12 and 15 give "12," and "15" on two lines,
// and an empty list gives an empty text.
QString listaEmLinhas(const QList<qint64>& numeros) {
    QStringList l;
    for (qint64 n : numeros) l << QString::number(n);
    return l.join(QStringLiteral(",\n"));
}

// The digits of a text ("123.456" -> "123456"; nothing typed -> "").
QString digitos(const QString& texto) {
    QString r;
    // The comparison is with ASCII 0 to 9, so digits of other scripts are dropped along with the
    // punctuation.
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9') r += c;
    return r;
}

// A masked field's text, empty when no digit was typed.
QString textoMascarado(const QLineEdit* e) {
    // Testing e->text() itself for emptiness would not do, because the mask's separators remain in
    // it when nothing was typed.
    return digitos(e->text()).isEmpty() ? QString() : e->text();
}

// A list that could not be read: said in plain words, with the reason the
// error gives in Portuguese behind the button; never the statement's text.
void avisarLeitura(const QString& texto, const ErroBanco& e) {
    mensagens().mostrarComDetalhe(QStringLiteral("Atenção"), texto, e.mensagem(), Icone::Erro);
}

// The label starts empty; the constructor or mostrarTotais fills it in later.
QLabel* valorEmDestaque(QWidget* pai, const QString& nome) {
    auto* l = rotulo(pai, nome, QString());
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// pedido_ has to be set before montar runs, since montar reads pedido_.faturado to name the grid's
// model and to decide whether the receipts show. The texts are filled in only afterwards, when the
// labels and boxes exist.
TfrmParcelamento::TfrmParcelamento(const PedidoParcelamento& pedido, QWidget* dono)
    : TfrmModelo(dono), pedido_(pedido) {
    setObjectName(QStringLiteral("frmParcelamento"));
    setWindowTitle(QStringLiteral("PARCELAMENTO | ") + pedido_.tipoOperacao);
    montar();
    resize(1000, Altura);

    // What the caller handed over.
    lblCliente->setText(pedido_.cliente);
    lblCodCli->setText(QString::number(pedido_.codigoCliente));
    lblPedido->setText(QString::number(pedido_.pedido));
    lblChamado->setText(pedido_.chamado);
    lblFaturamento->setText(pedido_.faturamento.isValid() ? pedido_.faturamento.toString(QStringLiteral("dd/MM/yyyy"))
                                                          : QString());
    lblValor->setText(pedido_.valor.formatar(mascaras::Valor));
    Label33->setText(pedido_.valor.formatar(mascaras::Valor));
    // Without a list of selected orders, the request's own order number is shown as the only
    // entry.
    Memo1->setPlainText(listaEmLinhas(pedido_.pedidos.isEmpty() ? QList<qint64>{pedido_.pedido} : pedido_.pedidos));
    memRecibos->setPlainText(listaEmLinhas(pedido_.recibos));
    memCodRec->setPlainText(listaEmLinhas(pedido_.codigosReceber));
    edtValor->setText(pedido_.valor.formatar(mascaras::Valor));
    btnProcessar->setVisible(pedido_.mostrarProcessar);

    // Opening: the lists, today's date, the plan so far.
    lerListas();
    edtVencimento->setDate(Hoje());
    // Needed explicitly: lerListas fills cbMoeda with its signals blocked, so the selection of the
    // first payment form does not adjust the fields by itself. It must follow lerListas, whose
    // list it reads.
    AjustaCamposForma();
    lerParcelas();
}

// Creates the widgets and connects them at the very end, so the handlers find the members they use
// already set. It must run once, before anything else touches those members.
void TfrmParcelamento::montar() {
    auto* raiz = new QVBoxLayout(Panel2);

    // ---- The hand-over ----
    auto* cabecalho = new QGridLayout;
    raiz->addLayout(cabecalho);
    // A caption and the value beside it.
    auto valor = [&](const QString& nome, const QString& titulo, int linha, int coluna, int extensao = 1) {
        cabecalho->addWidget(rotulo(Panel2, QStringLiteral("lblTitulo_") + nome, titulo), linha, coluna);
        QLabel* v = valorEmDestaque(Panel2, nome);
        cabecalho->addWidget(v, linha, coluna + 1, 1, extensao);
        return v;
    };
    lblCliente = valor(QStringLiteral("lblCliente"), QStringLiteral("CLIENTE:"), 0, 0, 5);
    // Kept hidden: the customer code is held on the screen without being shown.
    lblCodCli = rotulo(Panel2, QStringLiteral("lblCodCli"), QString());
    lblCodCli->hide();
    lblPedido = valor(QStringLiteral("lblPedido"), QStringLiteral("PEDIDO:"), 1, 0);
    lblChamado = valor(QStringLiteral("lblChamado"), QStringLiteral("CHAMADO:"), 1, 2);
    lblFaturamento = valor(QStringLiteral("lblFaturamento"), QStringLiteral("FATURAMENTO"), 1, 4);
    lblValor = valor(QStringLiteral("lblValor"), QStringLiteral("VALOR:"), 2, 0);
    Label33 = valor(QStringLiteral("Label33"), QStringLiteral("TOTAL PEDIDO:"), 2, 2);
    // Column 5 holds the invoicing date's value and takes up the spare width, which keeps the
    // other captions close to their values.
    cabecalho->setColumnStretch(5, 1);

    auto* listas = new QVBoxLayout;
    cabecalho->addLayout(listas, 0, 6, 3, 1);
    auto* linhaListas = new QHBoxLayout;
    listas->addLayout(linhaListas);
    // A list of numbers under its caption, one a line.
    auto listaNumeros = [&](const QString& nome, const QString& rotuloNome, const QString& titulo) {
        auto* coluna = new QVBoxLayout;
        coluna->addWidget(rotulo(Panel2, rotuloNome, titulo));
        QPlainTextEdit* m = memo(Panel2, nome);
        m->setReadOnly(true);
        m->setFixedSize(110, 58);
        coluna->addWidget(m);
        linhaListas->addLayout(coluna);
        return m;
    };
    Memo1 = listaNumeros(QStringLiteral("Memo1"), QStringLiteral("lblPedidosSelecionados"), QStringLiteral("PEDIDOS\nSELECIONADOS"));
    memRecibos = listaNumeros(QStringLiteral("memRecibos"), QStringLiteral("lblRecibos"), QStringLiteral("RECIBOS"));
    memCodRec = memo(Panel2, QStringLiteral("memCodRec"));
    memCodRec->hide();
    const bool replano = pedido_.faturado;
    memRecibos->setVisible(replano);
    // listaNumeros returns only the memo, so its caption is found again by object name. The name
    // here must match the one passed above, as the pointer is used without a test.
    Panel2->findChild<QLabel*>(QStringLiteral("lblRecibos"))->setVisible(replano);

    // ---- The entry ----
    auto* entrada = new QGroupBox(Panel2);
    entrada->setObjectName(QStringLiteral("grpEntrada"));
    raiz->addWidget(entrada);
    auto* g = new QGridLayout(entrada);
    g->addWidget(rotulo(entrada, QStringLiteral("lblMoeda"), QStringLiteral("MOEDA")), 0, 0);
    cbMoeda = lista(entrada, QStringLiteral("cbMoeda"));
    cbMoeda->setMinimumWidth(170);
    g->addWidget(cbMoeda, 1, 0);
    g->addWidget(rotulo(entrada, QStringLiteral("lblVencimento"), QStringLiteral("VENCIMENTO")), 0, 1);
    edtVencimento = campoData(entrada, QStringLiteral("edtVencimento"));
    g->addWidget(edtVencimento, 1, 1);
    g->addWidget(rotulo(entrada, QStringLiteral("lblValorParcelar"), QStringLiteral("VALOR A PARCELAR")), 0, 2);
    edtValor = campo(entrada, QStringLiteral("edtValor"));
    edtValor->setAlignment(Qt::AlignRight);
    g->addWidget(edtValor, 1, 2);
    g->addWidget(rotulo(entrada, QStringLiteral("lblQtParcelas"), QStringLiteral("QT. PARCELAS")), 0, 3);
    edtQtParcelas = new QSpinBox(entrada);
    edtQtParcelas->setObjectName(QStringLiteral("edtQtParcelas"));
    // The lower limit of 1 means the split never receives a count of zero.
    edtQtParcelas->setRange(1, MaximoParcelas);
    edtQtParcelas->setValue(1);
    g->addWidget(edtQtParcelas, 1, 3);
    g->addWidget(rotulo(entrada, QStringLiteral("lblNossoNumero"), QStringLiteral("NOSSO NÚMERO")), 0, 4);
    edtNossoNumero = campo(entrada, QStringLiteral("edtNossoNumero"), QStringLiteral("0"));
    // The expression accepts from 0 to 18 digits, so an emptied box is valid and its empty text
    // can reach nossosNumeros.
    edtNossoNumero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,18}")), edtNossoNumero));
    g->addWidget(edtNossoNumero, 1, 4);
    g->addWidget(rotulo(entrada, QStringLiteral("lblBanco"), QStringLiteral("BANCO")), 0, 5);
    cbBanco = lista(entrada, QStringLiteral("cbBanco"));
    cbBanco->setMinimumWidth(320);
    g->addWidget(cbBanco, 1, 5);

    g->addWidget(rotulo(entrada, QStringLiteral("lblNumCheque"), QStringLiteral("Nº CHEQUE")), 2, 0);
    edtNumCheque = campo(entrada, QStringLiteral("edtNumCheque"), QStringLiteral("0"));
    edtNumCheque->setMaxLength(20);
    g->addWidget(edtNumCheque, 3, 0);
    g->addWidget(rotulo(entrada, QStringLiteral("lblNumBanco"), QStringLiteral("Nº BANCO")), 2, 1);
    edtNumBanco = campo(entrada, QStringLiteral("edtNumBanco"), QStringLiteral("0"));
    edtNumBanco->setMaxLength(10);
    g->addWidget(edtNumBanco, 3, 1);
    lblDocCorrentista = rotulo(entrada, QStringLiteral("lblDocCorrentista"), QStringLiteral("CPF DO CORRENTISTA"));
    g->addWidget(lblDocCorrentista, 2, 2, 1, 2);
    edtDocCorrentista = campo(entrada, QStringLiteral("edtDocCorrentista"));
    // The CPF mask goes with CheckBox1 being unchecked; CheckBox1Click changes mask and caption
    // together.
    edtDocCorrentista->setInputMask(kMascaraCpf);
    g->addWidget(edtDocCorrentista, 3, 2, 1, 2);
    CheckBox1 = caixaMarcacao(entrada, QStringLiteral("CheckBox1"), QStringLiteral("Colocar CNPJ"));
    g->addWidget(CheckBox1, 3, 4);
    AdvGlowButton1 = botao(entrada, QStringLiteral("AdvGlowButton1"), QStringLiteral("INSERIR"));
    AdvGlowButton1->setMinimumHeight(30);
    g->addWidget(AdvGlowButton1, 3, 5);

    // ---- The account holder ----
    pnlCorrentista = new QGroupBox(QStringLiteral("CORRENTISTA"), Panel2);
    pnlCorrentista->setObjectName(QStringLiteral("pnlCorrentista"));
    raiz->addWidget(pnlCorrentista);
    auto* c = new QGridLayout(pnlCorrentista);
    c->setContentsMargins(6, 2, 6, 2);
    // The caption's object name comes from the box's: "edtBairro" loses its first three letters
    // and becomes "lblBairro". A largura of 0 sets no maximum length, as for the CEP and the
    // telephones, whose input mask fixes the length.
    auto novo = [&](const QString& nome, const QString& titulo, int linha, int coluna, int largura, int extensao = 1) {
        c->addWidget(rotulo(pnlCorrentista, QStringLiteral("lbl") + nome.mid(3), titulo), linha, coluna);
        auto* e = campoMaiusculas(pnlCorrentista, nome);
        if (largura > 0) e->setMaxLength(largura);
        c->addWidget(e, linha, coluna + 1, 1, extensao);
        return e;
    };
    edtCorrentista = novo(QStringLiteral("edtCorrentista"), QStringLiteral("NOME"), 0, 0, 80, 3);
    edtEndereco = novo(QStringLiteral("edtEndereco"), QStringLiteral("ENDEREÇO"), 0, 4, 50, 3);
    edtBairro = novo(QStringLiteral("edtBairro"), QStringLiteral("BAIRRO"), 1, 0, 30);
    edtCidade = novo(QStringLiteral("edtCidade"), QStringLiteral("CIDADE"), 1, 2, 30);
    edtUF = novo(QStringLiteral("edtUF"), QStringLiteral("UF"), 1, 4, 2);
    edtUF->setMaximumWidth(44);
    edtCEP = novo(QStringLiteral("edtCEP"), QStringLiteral("CEP"), 1, 6, 0);
    edtCEP->setInputMask(QStringLiteral("99.999-999;_"));
    edtTel1 = novo(QStringLiteral("edtTel1"), QStringLiteral("FONE 1"), 2, 0, 0);
    edtTel1->setInputMask(QStringLiteral("(99)9999-9999;_"));
    edtTel2 = novo(QStringLiteral("edtTel2"), QStringLiteral("FONE 2"), 2, 2, 0);
    edtTel2->setInputMask(QStringLiteral("(99)9999-9999;_"));
    pnlCorrentista->hide();

    // ---- The plan ----
    qryParcelas = novoModelo(this, pedido_.faturado ? QStringLiteral("tblParcelas") : QStringLiteral("qryParcelas"),
                             {{QStringLiteral("parcela"), QStringLiteral("PARC."), 50},
                              {QStringLiteral("forma"), QStringLiteral("FORMA"), 200},
                              {QStringLiteral("dtvencimento"), QStringLiteral("VENCIMENTO"), 110},
                              {QStringLiteral("NossoNumero"), QStringLiteral("NOSSO NÚMERO"), 130},
                              {QStringLiteral("NumCheque"), QStringLiteral("Nº CHEQUE"), 110},
                              {QStringLiteral("valor"), QStringLiteral("VALOR"), 110},
                              {QStringLiteral("codforma"), QStringLiteral("CÓDIGO"), 0, true}});
    // The codforma column carries the key that excluirParcela and gravarVencimentoPendente read
    // from a row, so it has to stay in the model although it is of no use to the reader.
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryParcelas);
    raiz->addWidget(DBGrid1, 1);
    auto* excluir = novoPopup(DBGrid1, QStringLiteral("mnuExcluir"), QStringLiteral("EXCLUIR"));
    connect(excluir, &QAction::triggered, this, protegido(this, &TfrmParcelamento::excluirParcela));
    // The editor is a child of the viewport, not of the grid, so the cell rectangle from
    // visualRect can be used as its geometry without conversion.
    edtVencimentoGrade = campoData(DBGrid1->viewport(), QStringLiteral("edtVencimentoGrade"));
    edtVencimentoGrade->setCalendarPopup(true);
    edtVencimentoGrade->hide();

    // ---- Totals and buttons ----
    auto* rodape = new QHBoxLayout;
    raiz->addLayout(rodape);
    auto total = [&](const QString& nome, const QString& titulo) {
        rodape->addWidget(rotulo(Panel2, QStringLiteral("lblTitulo_") + nome, titulo));
        QLabel* v = valorEmDestaque(Panel2, nome);
        rodape->addWidget(v);
        rodape->addSpacing(16);
        return v;
    };
    lblValorParcelas = total(QStringLiteral("lblValorParcelas"), QStringLiteral("VALOR DA PARCELAS:"));
    lblQtdeParcelas = total(QStringLiteral("lblQtdeParcelas"), QStringLiteral("QTDE. PARCELAS:"));
    lblSaldo = total(QStringLiteral("lblSaldo"), QStringLiteral("SALDO A PARCELAR:"));
    rodape->addStretch(1);
    btnProcessar = botao(Panel2, QStringLiteral("btnProcessar"), QStringLiteral("PROCESSAR FATURAMENTO"));
    rodape->addWidget(btnProcessar);
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    rodape->addWidget(btnSair);

    connect(AdvGlowButton1, &QPushButton::clicked, this, protegido(this, &TfrmParcelamento::AdvGlowButton1Click));
    connect(cbMoeda, &QComboBox::currentIndexChanged, this, protegido([this] { AjustaCamposForma(); }));
    connect(CheckBox1, &QCheckBox::clicked, this, protegido(this, &TfrmParcelamento::CheckBox1Click));
    connect(btnProcessar, &QPushButton::clicked, this, protegido(this, &TfrmParcelamento::btnProcessarClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmParcelamento::btnSairClick));
    // The pending date belongs to the row being left, so it is written first; posicionarCalendario
    // then moves linhaCalendario_ to the new row and clears the flag, which would lose the edit if
    // it ran earlier.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, protegido([this] {
                gravarVencimentoPendente();
                posicionarCalendario();
            }));
    // A change is only noted here. It is written on Enter, on a change of row, or before a reload,
    // processing or the exit button, so stepping through several dates does not write each one.
    connect(edtVencimentoGrade, &QDateEdit::userDateChanged, this, [this] { vencimentoPendente_ = true; });
    // The calendar follows its cell when the grid scrolls or a column is resized.
    auto seguirCelula = [this] { ajustarCalendario(); };
    connect(DBGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, seguirCelula);
    connect(DBGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, seguirCelula);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, seguirCelula);
}

void TfrmParcelamento::lerListas() {
    // A list that cannot be read is told in plain words (never the statement),
    // and the screen goes on without it.
    try {
        formas_ = ParcelamentoRepositorio::formas();
    } catch (const ErroBanco& e) {
        formas_.clear();
        avisarLeitura(QStringLiteral("Não foi possível ler as formas de pagamento."), e);
    }
    // Clearing and filling the box changes its current index, which would run AjustaCamposForma on
    // a half-filled list.
    cbMoeda->blockSignals(true);
    cbMoeda->clear();
    // The rows follow the order of formas_, because formaAtual uses the box's index to look up the
    // list.
    for (const FormaPagamento& f : formas_) cbMoeda->addItem(f.moeda, f.codmoeda);
    cbMoeda->setCurrentIndex(formas_.isEmpty() ? -1 : 0);
    cbMoeda->blockSignals(false);

    cbBanco->clear();
    try {
        // Column 1 is the text shown and column 0 the item's data, which an insert stores as
        // codbanco.
        Consulta q = ParcelamentoRepositorio::contas();
        q.exigir();
        while (q.proximo()) cbBanco->addItem(q.valor(1).toString(), q.valor(0).toInt());
    } catch (const ErroBanco& e) {
        avisarLeitura(QStringLiteral("Não foi possível ler as contas."), e);
    }
    cbBanco->setCurrentIndex(cbBanco->count() > 0 ? 0 : -1);
}

// The one place that brings grid, totals and calendar back in line with the database; call it
// after each write to the plan.
void TfrmParcelamento::lerParcelas() {
    // Loading replaces the rows that linhaCalendario_ refers to, so an edited date is written
    // first. That write calls lerParcelas again, but the flag is already cleared by then, so the
    // nesting stops after one level.
    gravarVencimentoPendente();
    try {
        Consulta q = ParcelamentoRepositorio::parcelas(pedido_);
        q.exigir();
        qryParcelas->carregar(q);
        FormatarValores();
        totais_ = ParcelamentoRepositorio::totais(pedido_);
    } catch (const ErroBanco& e) {
        // Rows and totals are emptied together, so a failed read does not leave old totals beside
        // an empty grid or the reverse.
        qryParcelas->limpar();
        totais_ = {};
        avisarLeitura(QStringLiteral("Não foi possível ler as parcelas."), e);
    }
    mostrarTotais();
    posicionarCalendario();
}

void TfrmParcelamento::mostrarTotais() {
    lblValorParcelas->setText(totais_.soma.formatar(mascaras::Valor));
    lblQtdeParcelas->setText(QString::number(totais_.quantidade));
    lblSaldo->setText(saldo().formatar(mascaras::Valor));
}

// With nothing selected the result is a default FormaPagamento, not an error; AdvGlowButton1Click
// refuses a form whose codmoeda is 0.
FormaPagamento TfrmParcelamento::formaAtual() const {
    const int i = cbMoeda->currentIndex();
    return i >= 0 && i < formas_.size() ? formas_.at(i) : FormaPagamento{};
}

// Enables the boxes that the selected form uses, as told by camposDaForma from its type. It runs
// at opening and at each change of cbMoeda.
void TfrmParcelamento::AjustaCamposForma() {
    const CamposDaForma c = camposDaForma(formaAtual().tipo);
    for (QWidget* w : {static_cast<QWidget*>(edtNumCheque), static_cast<QWidget*>(edtNumBanco),
                       static_cast<QWidget*>(edtDocCorrentista), static_cast<QWidget*>(CheckBox1)})
        w->setEnabled(c.cheque);
    // The boxes can no longer be edited for this form, so a number typed for an earlier cheque is
    // put back to "0" and does not linger.
    if (!c.cheque) {
        edtNumCheque->setText(QStringLiteral("0"));
        edtNumBanco->setText(QStringLiteral("0"));
    }
    // A form due today gets today's date and a locked box; leaving such a form unlocks the box but
    // keeps the date in it.
    if (c.vencimentoHoje) edtVencimento->setDate(Hoje());
    edtVencimento->setEnabled(!c.vencimentoHoje);
    edtNossoNumero->setEnabled(c.nossoNumero);
    // The holder's state is not cleared here, so going from a cheque to another form hides the
    // panel and going back shows it with the same data.
    mostrarCorrentista();
}

void TfrmParcelamento::mostrarCorrentista() {
    const bool mostrar = estadoCorrentista_ != EstadoCorrentista::Nenhum && camposDaForma(formaAtual().tipo).cheque;
    // Leaves when nothing would change, since the height below is adjusted by a difference and
    // must not be applied twice. isVisible is false for any child of a dialog not yet shown, so
    // isVisibleTo tells a panel that is really hidden from one merely waiting for its dialog. In
    // the constructor the panel is hidden and mostrar is false, so the height stays at Altura.
    if (mostrar == pnlCorrentista->isVisible() && (mostrar || !pnlCorrentista->isVisibleTo(this))) return;
    pnlCorrentista->setVisible(mostrar);
    const int diferenca = AlturaComCorrentista - Altura;
    // The difference is added to or taken from the current height, which respects a size the user
    // has chosen.
    resize(width(), height() + (mostrar ? diferenca : -diferenca));
}

void TfrmParcelamento::limparCorrentista() {
    // The state is reset before mostrarCorrentista is called, since that method reads it to decide
    // to hide the panel.
    estadoCorrentista_ = EstadoCorrentista::Nenhum;
    correntista_ = {};
    for (QLineEdit* e : {edtCorrentista, edtEndereco, edtBairro, edtCidade, edtUF, edtCEP, edtTel1, edtTel2}) e->clear();
    mostrarCorrentista();
}

// Looks up the holder of the typed document when Enter is pressed in its box. A holder found is
// opened for editing, one not found can be registered, and nothing is written yet: that happens in
// AdvGlowButton1Click.
void TfrmParcelamento::edtDocCorrentistaEnter() {
    const bool cnpj = CheckBox1->isChecked();
    const QString documento = digitos(edtDocCorrentista->text());
    if (!(cnpj ? CnpjValido(documento) : CpfValido(documento))) {
        mensagens().atencao(QStringLiteral("Erro no documento"));
        return;
    }
    const AcessoCorrentistas& acesso = acessoCorrentistas();
    // Both functions are required before the search, because a holder opened here is later written
    // through gravar.
    if (!acesso.procurar || !acesso.gravar) {
        mensagens().atencao(QStringLiteral("O cadastro de correntistas não está disponível."));
        return;
    }
    // Done only after the checks, so a mistyped document leaves the holder already on the screen
    // untouched.
    limparCorrentista();
    // The search receives digits only, while a new holder keeps the document as the mask shows it.
    if (const auto achado = acesso.procurar(cnpj, documento)) {
        correntista_ = *achado;
        estadoCorrentista_ = EstadoCorrentista::Editando;
        edtCorrentista->setText(achado->correntista);
        edtEndereco->setText(achado->endereco);
        edtBairro->setText(achado->bairro);
        edtCidade->setText(achado->cidade);
        edtUF->setText(achado->uf);
        edtCEP->setText(achado->cep);
        edtTel1->setText(achado->tel1);
        edtTel2->setText(achado->tel2);
    } else if (mensagens().confirmar(QStringLiteral("Não foi encontrado este correntista. Deseja cadastrá-lo agora?"))) {
        // A new holder gets the fields that have no box in the panel here: the date, the user and
        // the document, which goes to cnpj or cpf according to CheckBox1.
        correntista_ = {};
        correntista_.dtcadastro = Hoje();
        correntista_.codusuario = sessao().codigoUsuario();
        correntista_.usuario = sessao().UsuarioLogin;
        (cnpj ? correntista_.cnpj : correntista_.cpf) = edtDocCorrentista->text();
        estadoCorrentista_ = EstadoCorrentista::Novo;
    }
    mostrarCorrentista();
    // If the registration was declined the state is still Nenhum and the panel hidden, so the
    // focus stays where it is.
    if (pnlCorrentista->isVisible()) edtCorrentista->setFocus();
}

CorrentistaCheque TfrmParcelamento::correntistaDosCampos() const {
    // Starts from the holder in memory so that what has no box in the panel, such as codcor, the
    // document and the registration data, survives the edit.
    CorrentistaCheque c = correntista_;
    c.correntista = edtCorrentista->text().trimmed();
    c.endereco = edtEndereco->text().trimmed();
    c.bairro = edtBairro->text().trimmed();
    c.cidade = edtCidade->text().trimmed();
    c.uf = edtUF->text().trimmed();
    // An untouched mask must give an empty text, not the bare separators.
    c.cep = textoMascarado(edtCEP);
    c.tel1 = textoMascarado(edtTel1);
    c.tel2 = textoMascarado(edtTel2);
    return c;
}

void TfrmParcelamento::CheckBox1Click() {
    const bool cnpj = CheckBox1->isChecked();
    // Cleared before the mask changes, so digits typed for one kind of document are not squeezed
    // into the mask of the other.
    edtDocCorrentista->clear();
    edtDocCorrentista->setInputMask(cnpj ? kMascaraCnpj : kMascaraCpf);
    lblDocCorrentista->setText(cnpj ? QStringLiteral("CNPJ DO CORRENTISTA") : QStringLiteral("CPF DO CORRENTISTA"));
}

// Checks the entry, asks about credit, writes the holder and only then the instalments. Each
// refusal returns before lancar, leaving the boxes as typed for another try.
void TfrmParcelamento::AdvGlowButton1Click() {
    // The checks, before anything is written.
    const auto valor = Dinheiro::deTexto(edtValor->text().trimmed());
    // Text that cannot be read as money is refused with the same message as zero or a negative
    // value.
    if (!valor || *valor <= Dinheiro()) {
        mensagens().atencao(QStringLiteral("Por favor, informe um valor maior que ZERO"));
        return;
    }
    const FormaPagamento forma = formaAtual();
    if (forma.codmoeda == 0) {
        mensagens().atencao(QStringLiteral("Escolha a forma de pagamento."));
        return;
    }
    const int n = edtQtParcelas->value();
    const auto valores = dividirValor(*valor, n);
    // No result means that this value cannot be split into n parts; recusaDivisao, given the same
    // value and count, supplies the message.
    if (!valores) {
        mensagens().atencao(recusaDivisao(*valor, n));
        return;
    }
    const QDate primeiro = edtVencimento->date();
    if (!primeiro.isValid()) {
        mensagens().atencao(QStringLiteral("Informe a data de vencimento."));
        return;
    }
    // The totals are read again so that the question below rests on the stored plan and not on the
    // figures last shown.
    totais_ = ParcelamentoRepositorio::totais(pedido_);
    mostrarTotais();
    // A plan with instalments and a balance of exactly 0 already asks; an empty plan never does.
    // Answering no leaves everything unwritten.
    if (totais_.quantidade > 0 && saldo() <= Dinheiro() &&
        !mensagens().confirmar(QStringLiteral(
            "O valor das parcelas supera ou já iguala ao valor do pedido. Deseja continuar para gerar crédito?")))
        return;

    // The holder of a cheque: one being edited or registered is written first.
    const bool cheque = camposDaForma(forma.tipo).cheque;
    // Stays 0 when the form is not a cheque or when no holder was opened.
    int codcor = 0;
    if (cheque && estadoCorrentista_ != EstadoCorrentista::Nenhum) {
        if (!acessoCorrentistas().gravar) {
            mensagens().atencao(QStringLiteral("O cadastro de correntistas não está disponível."));
            return;
        }
        const GravacaoCorrentista g = acessoCorrentistas().gravar(correntistaDosCampos());
        // A refused holder stops the insert, so no instalment is written without the holder it
        // should point to.
        if (!g.recusa.isEmpty()) {
            mensagens().atencao(g.recusa);
            return;
        }
        // The written holder stays open with its code and in the editing state, so a further
        // insert sends the same codcor again.
        correntista_ = correntistaDosCampos();
        correntista_.codcor = g.codcor;
        estadoCorrentista_ = EstadoCorrentista::Editando;
        codcor = g.codcor;
    }

    LancamentoParcelas l;
    l.faturado = pedido_.faturado;
    l.numped = pedido_.pedido;
    l.codrec = pedido_.codrec;
    l.codcli = pedido_.codigoCliente;
    l.pedidosCR = pedido_.pedidosCR;
    l.forma = forma;
    // With no account selected currentData is invalid and toInt gives 0.
    l.codbanco = cbBanco->currentData().toInt();
    l.codcor = codcor;
    // For other forms both fields keep the defaults of LancamentoParcelas.
    if (cheque) {
        // Only the digits of the cheque number are kept, so "00-12" becomes "0012" and an empty
        // box "0". The bank number is just trimmed, and keeps a dash if one was typed.
        const QString numero = digitos(edtNumCheque->text());
        l.numCheque = numero.isEmpty() ? QStringLiteral("0") : numero;
        const QString banco = edtNumBanco->text().trimmed();
        l.numBanco = banco.isEmpty() ? QStringLiteral("0") : banco;
    }
    const QList<QDate> datas = vencimentosMensais(primeiro, n);
    const QStringList numeros = nossosNumeros(edtNossoNumero->text(), n);
    // The three lists run in parallel: instalment i takes the date, value and number at position
    // i, so each list must hold at least n entries.
    for (int i = 0; i < n; ++i) l.parcelas.append({datas.at(i), valores->at(size_t(i)), numeros.at(i)});
    // If this throws, the lines below do not run and the typed entry stays on the screen.
    ParcelamentoRepositorio::lancar(l);

    // Ready for the next ones.
    edtQtParcelas->setValue(1);
    // addMonths stops at the end of a shorter month: 31 January gives 28 February, or 29 in a leap
    // year.
    edtVencimento->setDate(primeiro.addMonths(1));
    // A form due today goes back to today, overriding the month just added.
    if (camposDaForma(forma.tipo).vencimentoHoje) edtVencimento->setDate(Hoje());
    edtNossoNumero->setText(QStringLiteral("0"));
    edtNumCheque->setText(QStringLiteral("0"));
    lerParcelas();
    // Must follow lerParcelas, which renews the totals, so that the box offers the balance left
    // after this insert.
    edtValor->setText(saldo().formatar(mascaras::Valor));
    if (edtVencimento->isEnabled()) {
        edtVencimento->setFocus();
        edtVencimento->selectAll();
    } else {
        edtValor->setFocus();
        edtValor->selectAll();
    }
}

void TfrmParcelamento::excluirParcela() {
    const int linha = DBGrid1->linhaAtual();
    if (linha < 0) return;
    // An unsaved date on the calendar is dropped; otherwise lerParcelas would write it, through
    // the old rows, after the deletion.
    vencimentoPendente_ = false;
    ParcelamentoRepositorio::excluir(qryParcelas->valor(linha, QStringLiteral("codforma")).toInt());
    lerParcelas();
}

// Ties the date editor to the current row and discards any pending mark, so callers that want to
// keep an edit must write it first.
void TfrmParcelamento::posicionarCalendario() {
    const int linha = DBGrid1->linhaAtual();
    const int coluna = qryParcelas->indiceColuna(QStringLiteral("dtvencimento"));
    linhaCalendario_ = linha;
    vencimentoPendente_ = false;
    if (linha < 0 || coluna < 0) {
        edtVencimentoGrade->hide();
        return;
    }
    // Loading the row's date would otherwise raise userDateChanged and mark it as an edit by the
    // user.
    edtVencimentoGrade->blockSignals(true);
    edtVencimentoGrade->setDate(qryParcelas->valor(linha, QStringLiteral("dtvencimento")).toDate());
    edtVencimentoGrade->blockSignals(false);
    ajustarCalendario();
}

// Only moves, shows or hides the editor. The date and the pending flag are untouched, so scrolling
// does not lose an edit.
void TfrmParcelamento::ajustarCalendario() {
    const int coluna = qryParcelas->indiceColuna(QStringLiteral("dtvencimento"));
    if (linhaCalendario_ < 0 || coluna < 0) return;
    const QRect r = DBGrid1->visualRect(qryParcelas->index(linhaCalendario_, coluna));
    edtVencimentoGrade->setGeometry(r);
    // A cell scrolled out of view hides the editor, which would otherwise float over other rows or
    // the header's edge.
    edtVencimentoGrade->setVisible(r.isValid() && r.intersects(DBGrid1->viewport()->rect()));
}

// Writes the edited due date of the row in linhaCalendario_, which during a change of row is still
// the row being left. It does nothing without a pending edit or when that row no longer exists.
void TfrmParcelamento::gravarVencimentoPendente() {
    if (!vencimentoPendente_ || linhaCalendario_ < 0 || linhaCalendario_ >= qryParcelas->linhas()) return;
    // Cleared before the write, since lerParcelas below calls this method again and would
    // otherwise repeat it.
    vencimentoPendente_ = false;
    const int codforma = qryParcelas->valor(linhaCalendario_, QStringLiteral("codforma")).toInt();
    const QDate d = edtVencimentoGrade->date();
    // An unchanged date costs neither a write nor a reload.
    if (!d.isValid() || d == qryParcelas->valor(linhaCalendario_, QStringLiteral("dtvencimento")).toDate()) return;
    ParcelamentoRepositorio::alterarVencimento(codforma, d);
    // The old row number means nothing once the rows are reloaded; lerParcelas sets it again from
    // the current row.
    linhaCalendario_ = -1;
    lerParcelas();
}

void TfrmParcelamento::btnProcessarClick() {
    // The processing must find the date the user sees in the grid, so a pending one is stored
    // first, even if no processing function is set.
    gravarVencimentoPendente();
    if (!processarFaturamento) {
        mensagens().atencao(QStringLiteral("O faturamento do parcelamento não está disponível."));
        return;
    }
    processarFaturamento(*this);
}

void TfrmParcelamento::btnSairClick() {
    gravarVencimentoPendente();
    close();
}

bool TfrmParcelamento::FormKeyDown(QKeyEvent* e) {
    // The base screen has first claim on the key; true means it was handled and nothing below may
    // act on it.
    if (TfrmModelo::FormKeyDown(e)) return true;
    QWidget* foco = focusWidget();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && foco == edtDocCorrentista) {
        edtDocCorrentistaEnter();
        return true;
    }
    // The focus may lie in a child of the date editor and not in the editor itself, hence the
    // ancestor test. Enter on the grid writes the pending date as well.
    if (enter && (foco == edtVencimentoGrade || edtVencimentoGrade->isAncestorOf(foco) || foco == DBGrid1)) {
        gravarVencimentoPendente();
        return true;
    }
    // Limited to the grid and to the key without modifiers, so Delete in a text box still erases
    // text and not an instalment.
    if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::NoModifier && foco == DBGrid1) {
        excluirParcela();
        return true;
    }
    return false;
}

void abrirTfrmParcelamento(QWidget* dono, const PedidoParcelamento& pedido) {
    // The factory holds pedido by reference, so it has to run while the caller's object is still
    // alive.
    abrirDialogo(frmParcelamento, [dono, &pedido] { return new TfrmParcelamento(pedido, dono); });
}

// Registers the function that opens this screen, so callers can go through the registered opener;
// run it before the first request to open.
void ligarParcelamento() {
    definirAbridorParcelamento(&abrirTfrmParcelamento);
}

} // namespace telvara::receber

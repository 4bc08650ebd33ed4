/*
 * Settles a group of payables by instalments paid in cash, by own cheque or by a third party's
 * cheque. Each insertion is written at once through BaixaPagar, and lerParcelas then reads
 * everything back into parcelas_ and resumo_, from which the grids, the totals and the proposed
 * amount are filled. Saving sends the instalments just read as one PedidoBaixa. Leaving without
 * saving deletes the ones listed in minhas_, which are those inserted by this window. The closing
 * paths all go through podeSair, whose flags keep the question from being asked twice.
 */
#include "payables/TfrmBaixaContasPagar.h"

#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace telvara::pagar {

namespace {

// These values are the ids of the payment radio buttons and also the indexes of the tabs in
// PageControl1, so the options, the tabs and this list must keep the same order.
enum Forma { Dinheiro_ = 0, ChequeProprio = 1, ChequeTerceiros = 2 };

// An amount field: empty or unreadable counts as 0.
Dinheiro lerValor(const QLineEdit* e) { return Dinheiro::deTexto(e->text().trimmed()).value_or(Dinheiro()); }

QString valor(const Dinheiro& d) { return d.formatar(mascaras::Valor); }

// Each display takes two grid rows, the caption in `linha` and the framed value in `linha` + 1, so
// a second band of displays in the same grid would have to start two rows further down.
QLabel* mostrador(QWidget* pai, QGridLayout* g, int linha, int coluna, const QString& nome, const QString& titulo) {
    g->addWidget(new QLabel(titulo, pai), linha, coluna);
    auto* l = rotulo(pai, nome, QString());
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(110);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    g->addWidget(l, linha + 1, coluna);
    return l;
}

// The instalments of one payment form as the rows of a list model.
LinhasLidas linhasDe(const QList<ParcelaPagar>& ps, const QStringList& tipos, bool outros) {
    // The cells go into one flat list, six for each instalment, in the order of l.campos;
    // l.numerico follows the same positions. A field added to one of the three must be added to
    // the others at the same place, or the values shift between columns.
    LinhasLidas l;
    l.campos = {QStringLiteral("codmov"),       QStringLiteral("parcela"),  QStringLiteral("valor"),
                QStringLiteral("dtlancamento"), QStringLiteral("dtvencimento"), QStringLiteral("historico")};
    l.numerico = {false, false, true, false, false, false};
    // With `outros` set, an instalment is also kept when its type is neither CP nor CH. The cash
    // list uses this, so an instalment with an unexpected or empty type still shows up in one tab,
    // while the two cheque lists skip it.
    for (const ParcelaPagar& p : ps) {
        const bool doTipo = tipos.contains(p.tipoMoeda);
        if (!doTipo && !(outros && p.tipoMoeda != QLatin1String("CP") && p.tipoMoeda != QLatin1String("CH")))
            continue;
        l.dados.insert(l.dados.end(), {QVariant(p.codmov), QVariant(p.parcela), QVariant(p.pago.paraDouble()),
                                       QVariant(p.lancamento), QVariant(p.vencimento), QVariant(p.historico)});
        ++l.linhas;
    }
    return l;
}

} // namespace

// The order matters: montar creates the widgets that the later lines fill, titulos_ must be read
// before lerParcelas because the summary is worked out from it, and lerParcelas must run before
// escolherForma, which proposes the balance found in resumo_.
TfrmBaixaContasPagar::TfrmBaixaContasPagar(const ListaNumeros& chaves, QWidget* dono)
    : TfrmModelo(dono), chaves_(chaves) {
    setObjectName(QStringLiteral("frmBaixaContasPagar"));
    setWindowTitle(QStringLiteral("BAIXA DE CONTAS A PAGAR"));
    resize(1320, 600);
    ListaTitulos = textoListaTitulos(chaves);
    QtdeTitulos = chaves.tamanho();
    montar();

    // Opening: the payables, their instalments, the accounts with the
    // user's cash box, today, instalment 1, cash.
    titulos_ = BaixaPagar().titulos(chaves_);
    // Padded to two digits: 3 payables show as "03", 12 as "12".
    lblQtTitulos->setText(QString::number(QtdeTitulos).rightJustified(2, u'0'));
    lblTitulos->setText(ListaTitulos);
    // The supplier and the due date shown are those of the first payable, even when several are
    // settled together.
    if (!titulos_.isEmpty()) {
        lblFornecedor->setText(titulos_.first().favorecido);
        lblVencimento->setText(formatarData(titulos_.first().vencimento));
    }
    Consulta contas(QStringLiteral("SELECT codbanco, banco FROM cadbanco ORDER BY banco"));
    contas.exigir();
    while (contas.proximo()) DBLookupComboBox1->addItem(contas.valor(1).toString(), contas.valor(0).toInt());
    // When the user's cash box is not among the accounts, findData gives -1 and the combo stands
    // on no account; currentData().toInt() is then 0.
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(sessao().UsuarioCaixa.toInt()));
    dtPagamento->setDate(QDate::currentDate());
    edtParcela->setText(QStringLiteral("1"));
    lerParcelas();
    escolherForma(Dinheiro_);
}

// Creates the widgets and wires them without reading data. The form buttons and the amount fields
// are connected last, once the widgets their handlers touch exist.
void TfrmBaixaContasPagar::montar() {
    auto* raiz = new QVBoxLayout(Panel2);

    auto* cabecalho = new QGroupBox(QStringLiteral("TÍTULOS"), Panel2);
    cabecalho->setObjectName(QStringLiteral("grpTitulos"));
    auto* gc = new QGridLayout(cabecalho);
    lblFornecedor = mostrador(cabecalho, gc, 0, 0, QStringLiteral("lblFornecedor"), QStringLiteral("FORNECEDOR"));
    lblFornecedor->setMinimumWidth(320);
    lblVencimento = mostrador(cabecalho, gc, 0, 1, QStringLiteral("lblVencimento"), QStringLiteral("VENCIMENTO"));
    lblQtTitulos = mostrador(cabecalho, gc, 0, 2, QStringLiteral("lblQtTitulos"), QStringLiteral("QT.TÍTULOS"));
    lblTitulos = mostrador(cabecalho, gc, 0, 3, QStringLiteral("lblTitulos"), QStringLiteral("TÍTULOS"));
    lblTitulos->setWordWrap(true);
    lblValor = mostrador(cabecalho, gc, 0, 4, QStringLiteral("lblValor"), QStringLiteral("VALOR"));
    lblSaldo = mostrador(cabecalho, gc, 0, 5, QStringLiteral("lblSaldo"), QStringLiteral("SALDO A PARCELAR"));
    gc->setColumnStretch(3, 1);
    raiz->addWidget(cabecalho);

    auto* meio = new QHBoxLayout;
    raiz->addLayout(meio);
    auto* esquerda = new QVBoxLayout;
    meio->addLayout(esquerda);
    rgPag = grupoRadio(Panel2, esquerda, QStringLiteral("rgPag"), QStringLiteral("Forma de Pagamento"),
                       {QStringLiteral("Dinheiro"), QStringLiteral("Cheque Próprio"), QStringLiteral("Cheque de Terceiros")},
                       Dinheiro_);

    auto* proprio = new QGroupBox(QStringLiteral("CHEQUE PRÓPRIO"), Panel2);
    proprio->setObjectName(QStringLiteral("pnlChequeProprio"));
    pnlChequeProprio = proprio;
    auto* gpp = new QGridLayout(proprio);
    gpp->addWidget(new QLabel(QStringLiteral("CHEQUE"), proprio), 0, 0);
    cbChequeProprio = lista(proprio, QStringLiteral("cbChequeProprio"));
    cbChequeProprio->setMinimumWidth(300);
    gpp->addWidget(cbChequeProprio, 1, 0);
    gpp->addWidget(new QLabel(QStringLiteral("Nº CHEQUE"), proprio), 0, 1);
    edtNumChequeProprio = campoSomenteLeitura(proprio, QStringLiteral("edtNumChequeProprio"));
    edtNumChequeProprio->setMaximumWidth(100);
    gpp->addWidget(edtNumChequeProprio, 1, 1);
    gpp->addWidget(new QLabel(QStringLiteral("VALOR DO CHEQUE"), proprio), 0, 2);
    lblValorChequeProprio = rotulo(proprio, QStringLiteral("lblValorChequeProprio"), QString());
    lblValorChequeProprio->setFrameShape(QFrame::StyledPanel);
    lblValorChequeProprio->setMinimumWidth(100);
    gpp->addWidget(lblValorChequeProprio, 1, 2);
    gpp->addWidget(new QLabel(QStringLiteral("FAVORECIDO"), proprio), 2, 0, 1, 3);
    edtFavorecido = campoMaiusculas(proprio, QStringLiteral("edtFavorecido"));
    gpp->addWidget(edtFavorecido, 3, 0, 1, 3);
    // Both cheque panels start hidden; escolherForma shows the one that belongs to the chosen
    // form.
    proprio->hide();
    esquerda->addWidget(proprio);
    // The signal activated comes only from a choice by the user, so refilling the combo in
    // lerFolhas does not run this. The data of an entry is its index in folhas_, and -1 marks the
    // blank entry, which clears the number and the value.
    connect(cbChequeProprio, &QComboBox::activated, this, [this](int i) {
        const int k = cbChequeProprio->itemData(i).toInt();
        if (k < 0 || k >= folhas_.size()) {
            edtNumChequeProprio->clear();
            lblValorChequeProprio->clear();
            return;
        }
        edtNumChequeProprio->setText(QString::number(folhas_[k].numero));
        lblValorChequeProprio->setText(valor(folhas_[k].valor));
        // A leaf already written for a value pays that value.
        if (!folhas_[k].valor.ehZero()) edtVlOriginal->setText(folhas_[k].valor.formatar(mascaras::ValoresSimples));
    });

    auto* painel = new QGroupBox(QStringLiteral("CHEQUE DE TERCEIROS"), Panel2);
    painel->setObjectName(QStringLiteral("pnlChequeTerceiros"));
    pnlChequeTerceiros = painel;
    auto* gp = new QGridLayout(painel);
    gp->addWidget(new QLabel(QStringLiteral("CHEQUE"), painel), 0, 0);
    cbChequeTerceiros = lista(painel, QStringLiteral("cbChequeTerceiros"));
    cbChequeTerceiros->setMinimumWidth(380);
    gp->addWidget(cbChequeTerceiros, 1, 0);
    gp->addWidget(new QLabel(QStringLiteral("Nº CHEQUE"), painel), 0, 1);
    edtNumChequeTerceiros = campoSomenteLeitura(painel, QStringLiteral("edtNumChequeTerceiros"));
    edtNumChequeTerceiros->setMaximumWidth(120);
    gp->addWidget(edtNumChequeTerceiros, 1, 1);
    painel->hide();
    esquerda->addWidget(painel);
    // Works like the own-cheque combo, with indexes into cheques_. Filling the number here also
    // matters later, since btnInserirClick takes an empty number to mean that no cheque was
    // chosen.
    connect(cbChequeTerceiros, &QComboBox::activated, this, [this](int i) {
        const int k = cbChequeTerceiros->itemData(i).toInt();
        if (k < 0 || k >= cheques_.size()) {
            edtNumChequeTerceiros->clear();
            return;
        }
        // The cheque pays its whole value.
        edtNumChequeTerceiros->setText(cheques_[k].numero);
        edtVlOriginal->setText(cheques_[k].valor.formatar(mascaras::ValoresSimples));
    });

    auto* entrada = new QGroupBox(QStringLiteral("PARCELA"), Panel2);
    entrada->setObjectName(QStringLiteral("grpParcela"));
    auto* ge = new QGridLayout(entrada);
    // Places the caption in row 0 and a right-aligned field in row 1 of the given column. It
    // captures the grid and the group box by reference, so it can be used only while this method
    // runs.
    const auto campoValor = [&](const QString& nome, const QString& titulo, int coluna) {
        ge->addWidget(new QLabel(titulo, entrada), 0, coluna);
        auto* e = campo(entrada, nome);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(130);
        ge->addWidget(e, 1, coluna);
        return e;
    };
    edtVlOriginal = campoValor(QStringLiteral("edtVlOriginal"), QStringLiteral("VALOR ORIGINAL"), 0);
    edtJuros = campoValor(QStringLiteral("edtJuros"), QStringLiteral("JUROS"), 1);
    edtDescontos = campoValor(QStringLiteral("edtDescontos"), QStringLiteral("DESCONTOS"), 2);
    edtValors = campoValor(QStringLiteral("edtValors"), QStringLiteral("VALOR A PAGAR"), 3);
    // This amount is only ever the result of CalcularValorAPagar, so it can neither be typed nor
    // reached with Tab.
    edtValors->setReadOnly(true);
    edtValors->setFocusPolicy(Qt::NoFocus);
    ge->addWidget(new QLabel(QStringLiteral("DATA PAGAMENTO"), entrada), 2, 0);
    dtPagamento = campoData(entrada, QStringLiteral("dtPagamento"));
    ge->addWidget(dtPagamento, 3, 0);
    ge->addWidget(new QLabel(QStringLiteral("PARC."), entrada), 2, 1);
    edtParcela = campo(entrada, QStringLiteral("edtParcela"));
    edtParcela->setMaximumWidth(60);
    ge->addWidget(edtParcela, 3, 1);
    ge->addWidget(new QLabel(QStringLiteral("BANCO DA BAIXA"), entrada), 2, 2);
    DBLookupComboBox1 = lista(entrada, QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(220);
    ge->addWidget(DBLookupComboBox1, 3, 2, 1, 2);
    esquerda->addWidget(entrada);

    auto* totais = new QGroupBox(QStringLiteral("TOTAIS DAS PARCELAS"), Panel2);
    totais->setObjectName(QStringLiteral("grpTotais"));
    auto* gt = new QGridLayout(totais);
    lblQtParcelas = mostrador(totais, gt, 0, 0, QStringLiteral("lblQtParcelas"), QStringLiteral("QT. PARCELAS"));
    lblTotalLiquido = mostrador(totais, gt, 0, 1, QStringLiteral("lblTotalLiquido"), QStringLiteral("TOTAL LÍQUIDO"));
    lblVlOriginal = mostrador(totais, gt, 0, 2, QStringLiteral("lblVlOriginal"), QStringLiteral("VL. ORIGINAL"));
    lblJuros = mostrador(totais, gt, 0, 3, QStringLiteral("lblJuros"), QStringLiteral("JUROS"));
    lblDesconto = mostrador(totais, gt, 0, 4, QStringLiteral("lblDesconto"), QStringLiteral("DESCONTO"));
    esquerda->addWidget(totais);
    esquerda->addStretch(1);

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The model and the grid come in as references to the member pointers, so each call fills in
    // the members of its tab. `nome` ends each object name: "Dinheiro" gives tsDinheiro,
    // qryDinheiro, grdDinheiro and ExcluirParcelaDinheiro.
    const auto aba = [this](const QString& nome, const QString& titulo, ModeloGrade*& modelo, Grade*& grade,
                            bool datas) {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("ts") + nome);
        auto* l = new QVBoxLayout(w);
        QList<ColunaGrade> colunas = {{QStringLiteral("codmov"), QStringLiteral("CÓDIGO"), 70},
                                      {QStringLiteral("parcela"), QStringLiteral("PARCELA"), 65},
                                      {QStringLiteral("valor"), QStringLiteral("VALOR"), 90}};
        // Only the columns differ between the tabs; linhasDe supplies the two dates for every
        // form.
        if (datas)
            colunas << ColunaGrade{QStringLiteral("dtlancamento"), QStringLiteral("LANÇAMENTO"), 90}
                    << ColunaGrade{QStringLiteral("dtvencimento"), QStringLiteral("VENCIMENTO"), 90};
        colunas << ColunaGrade{QStringLiteral("historico"), QStringLiteral("HISTÓRICO"), 230};
        modelo = novoModelo(this, QStringLiteral("qry") + nome, colunas);
        grade = novaGrade(w, QStringLiteral("grd") + nome, modelo);
        auto* excluir = new QAction(QStringLiteral("Excluir Parcela"), grade);
        excluir->setObjectName(QStringLiteral("ExcluirParcela") + nome);
        grade->addAction(excluir);
        // With this policy Qt shows the grid's own actions as its context menu, so the action
        // added above appears on a right click.
        grade->setContextMenuPolicy(Qt::ActionsContextMenu);
        // The three grids share one slot, which finds out from the current tab which grid is
        // meant.
        connect(excluir, &QAction::triggered, this, protegido(this, &TfrmBaixaContasPagar::ExcluirParcelaClick));
        l->addWidget(grade);
        PageControl1->addTab(w, titulo);
    };
    // The tabs are added in the order of Forma, because btnInserirClick uses the form's value as
    // the tab index.
    aba(QStringLiteral("Dinheiro"), QStringLiteral("DINHEIRO"), qryDinheiro, grdDinheiro, true);
    aba(QStringLiteral("ChequeProprio"), QStringLiteral("CHEQUE PRÓPRIO"), qryChequeProprio, grdChequeProprio, false);
    aba(QStringLiteral("ChequeTerceiros"), QStringLiteral("CHEQUES DE TERCEIROS"), qryChequeTerceiros,
        grdChequeTerceiros, false);
    meio->addWidget(PageControl1, 1);

    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    botoes->addStretch(1);
    btnInserir = botao(Panel2, QStringLiteral("btnInserir"), QStringLiteral("Inserir"));
    btnSalvar = botao(Panel2, QStringLiteral("btnSalvar"), QStringLiteral("Salvar [F5]"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    // Stays disabled until this window has inserted an instalment; finding earlier ones at the
    // opening does not enable it.
    btnSalvar->setEnabled(false);
    for (QPushButton* b : {btnInserir, btnSalvar, btnSair}) botoes->addWidget(b);

    connect(btnInserir, &QPushButton::clicked, this, protegido(this, &TfrmBaixaContasPagar::btnInserirClick));
    connect(btnSalvar, &QPushButton::clicked, this, protegido(this, &TfrmBaixaContasPagar::btnSalvarClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmBaixaContasPagar::btnSairClick));
    // textChanged also fires when the code sets the text, so an amount taken from a cheque or from
    // the balance updates the amount to pay without a further call.
    for (QLineEdit* e : {edtVlOriginal, edtJuros, edtDescontos})
        connect(e, &QLineEdit::textChanged, this, [this](const QString&) { CalcularValorAPagar(); });
    connect(rgPag, &QButtonGroup::idClicked, this, protegido([this](int f) { escolherForma(f); }));
}

// Reads the instalments from the database again and rebuilds what depends on them: the summary,
// the three grids, the totals and the state of the payment date. It runs after each insertion,
// refusal or deletion and before a save, so instalments added by another workstation are picked up
// as well. titulos_ is not read again here.
void TfrmBaixaContasPagar::lerParcelas() {
    parcelas_ = BaixaPagar().parcelas(chaves_);
    resumo_ = resumir(titulos_, parcelas_);
    // The three calls share out parcelas_ without overlap: CP and CH go to their own lists, and
    // the rest goes to cash.
    qryDinheiro->adotar(linhasDe(parcelas_, {QStringLiteral("D")}, true));
    qryChequeProprio->adotar(linhasDe(parcelas_, {QStringLiteral("CP")}, false));
    qryChequeTerceiros->adotar(linhasDe(parcelas_, {QStringLiteral("CH")}, false));
    // Stands on the last row, or on none (-1) when the list is empty. The previous selection is
    // lost, so a caller that needs it must note it beforehand.
    for (Grade* g : {grdDinheiro, grdChequeProprio, grdChequeTerceiros})
        g->selecionarLinha(g->modelo()->linhas() > 0 ? g->modelo()->linhas() - 1 : -1);
    lblValor->setText(valor(resumo_.valor));
    lblSaldo->setText(valor(resumo_.saldo));
    lblQtParcelas->setText(QString::number(resumo_.quantidade).rightJustified(2, u'0'));
    lblTotalLiquido->setText(valor(resumo_.liquido));
    lblVlOriginal->setText(valor(resumo_.original));
    lblJuros->setText(valor(resumo_.juros));
    lblDesconto->setText(valor(resumo_.desconto));
    // The payment date is one for the whole settlement.
    dtPagamento->setEnabled(parcelas_.isEmpty());
}

// Original plus interest less discount: 1.000,00 + 25,50 - 10,00 shows 1.015,50. A field that is
// empty or half typed counts as 0 here, so the result follows the typing without messages; the
// strict check is made in btnInserirClick.
void TfrmBaixaContasPagar::CalcularValorAPagar() {
    const Dinheiro v = lerValor(edtVlOriginal) + lerValor(edtJuros) - lerValor(edtDescontos);
    edtValors->setText(valor(v));
}

// The combo entries carry indexes into cheques_, so the list and the combo are always refilled
// together; replacing only one would make an entry point at another cheque.
void TfrmBaixaContasPagar::lerChequesTerceiros() {
    cheques_ = BaixaPagar().chequesDisponiveis();
    cbChequeTerceiros->clear();
    // The blank entry comes first and becomes the current one after a refill, so no cheque is
    // chosen until the user picks one.
    cbChequeTerceiros->addItem(QString(), -1);
    for (int i = 0; i < cheques_.size(); ++i) {
        const ChequeRecebido& c = cheques_[i];
        cbChequeTerceiros->addItem(c.numero + QStringLiteral(" - ") + c.cliente + QStringLiteral(" - ") +
                                       valor(c.valor) + QStringLiteral(" - ") + formatarData(c.vencimento),
                                   i);
    }
    edtNumChequeTerceiros->clear();
}

// Same scheme as lerChequesTerceiros, with folhas_ behind the entries. A refill drops the choice
// made before, so the number and the value shown for it are cleared too.
void TfrmBaixaContasPagar::lerFolhas() {
    folhas_ = BaixaPagar().folhasDisponiveis();
    cbChequeProprio->clear();
    cbChequeProprio->addItem(QString(), -1);
    for (int i = 0; i < folhas_.size(); ++i) {
        const FolhaLivre& f = folhas_[i];
        QString texto = QString::number(f.numero) + QStringLiteral(" - ") + f.banco;
        // The value is added only for a leaf that already has one, which is also the case in which
        // choosing it sets the amount.
        if (!f.valor.ehZero()) texto += QStringLiteral(" - ") + valor(f.valor);
        cbChequeProprio->addItem(texto, i);
    }
    edtNumChequeProprio->clear();
    lblValorChequeProprio->clear();
}

// Prepares the entry for a payment form. It runs when a form is clicked and again after each
// insertion or deletion, so the cheque lists and the proposed amount follow the current data.
// resumo_ must be up to date, hence lerParcelas goes first in those callers.
void TfrmBaixaContasPagar::escolherForma(int forma) {
    pnlChequeProprio->setVisible(forma == ChequeProprio);
    pnlChequeTerceiros->setVisible(forma == ChequeTerceiros);
    if (forma == ChequeProprio) lerFolhas();
    if (forma == ChequeTerceiros) lerChequesTerceiros();
    // Only cash proposes the whole balance; with a cheque the field keeps its text until a cheque
    // with a value is chosen.
    if (forma == Dinheiro_) edtVlOriginal->setText(resumo_.saldo.formatar(mascaras::ValoresSimples));
    // The interest goes back to zero every time, whereas a discount already typed is kept and only
    // an empty field is filled.
    edtJuros->setText(QStringLiteral("0,00"));
    if (edtDescontos->text().trimmed().isEmpty()) edtDescontos->setText(QStringLiteral("0,00"));
    // Setting a field to the text it already holds emits no textChanged, so the amount is worked
    // out explicitly.
    CalcularValorAPagar();
}

// Checks the entry, writes one instalment through the BaixaPagar call of the chosen form, then
// reads everything back. Each failed check shows its message, puts the focus on the field
// concerned and returns before anything is written.
void TfrmBaixaContasPagar::btnInserirClick() {
    dtPagamento->setEnabled(false);
    const int forma = rgPag->checkedId();
    // Brings forward the tab in which the new instalment will appear.
    PageControl1->setCurrentIndex(forma);
    // Blank interest or discount means zero and is written out as such, because the strict reading
    // below accepts no empty text.
    if (edtJuros->text().trimmed().isEmpty()) edtJuros->setText(QStringLiteral("0,00"));
    if (edtDescontos->text().trimmed().isEmpty()) edtDescontos->setText(QStringLiteral("0,00"));
    const QString atencao = QStringLiteral("Atenção");
    if (edtVlOriginal->text().trimmed().isEmpty()) {
        mensagens().mostrar(atencao, QStringLiteral("Você precisa informar um valor antes de continuar!"), Icone::Aviso);
        edtVlOriginal->setFocus();
        return;
    }
    if (edtParcela->text().trimmed().isEmpty()) {
        mensagens().mostrar(atencao, QStringLiteral("Você precisa informar o número da parcela antes de continuar!"),
                            Icone::Aviso);
        edtParcela->setFocus();
        return;
    }
    // Amounts and the number must read as such, and none be negative.
    const auto original = Dinheiro::deTexto(edtVlOriginal->text().trimmed());
    const auto juros = Dinheiro::deTexto(edtJuros->text().trimmed());
    const auto desconto = Dinheiro::deTexto(edtDescontos->text().trimmed());
    const QString invalido = QStringLiteral("Informe um valor válido, como 1.234,56.");
    // Each amount is paired with its field so that the focus goes to the one that failed.
    for (const auto& [v, e] : {std::pair{original, edtVlOriginal}, std::pair{juros, edtJuros},
                               std::pair{desconto, edtDescontos}}) {
        // Refuses text that is not an amount, a negative amount and one with more than two
        // decimals: 10,005 differs from its rounded value. The test for a missing value has to
        // come first, since the others dereference it.
        if (!v || v->negativo() || *v != v->arredondar2()) {
            mensagens().mostrar(atencao, invalido, Icone::Aviso);
            e->setFocus();
            e->selectAll();
            return;
        }
    }
    // The loop has established that the three amounts hold a value, so they can be dereferenced
    // here. With 100,00 original and 5,00 interest, a discount of 110,00 is refused.
    if (original->ehZero() || *desconto > *original + *juros) {
        mensagens().mostrar(atencao, QStringLiteral("O valor a pagar da parcela precisa ser maior que zero."),
                            Icone::Aviso);
        edtVlOriginal->setFocus();
        return;
    }
    bool numeroOk = false;
    // toInt clears numeroOk for text such as "2a" and for a number too large for an int; zero and
    // negative numbers are refused by the second test.
    const int numero = edtParcela->text().trimmed().toInt(&numeroOk);
    if (!numeroOk || numero <= 0) {
        mensagens().mostrar(atencao, QStringLiteral("Informe o número da parcela com algarismos."), Icone::Aviso);
        edtParcela->setFocus();
        edtParcela->selectAll();
        return;
    }
    NovaParcela p;
    p.parcela = numero;
    p.original = *original;
    p.juros = *juros;
    p.desconto = *desconto;
    p.pagamento = dtPagamento->date();
    p.conta = DBLookupComboBox1->currentData().toInt();
    qint64 codmov = 0;
    qint64 codrec = 0;
    if (forma == ChequeTerceiros) {
        const int k = cbChequeTerceiros->currentData().toInt();
        // With no current entry toInt gives 0, which is a valid index, so the index alone does not
        // prove a choice. The number field does, because only picking a cheque fills it.
        if (k < 0 || k >= cheques_.size() || edtNumChequeTerceiros->text().isEmpty()) {
            mensagens().mostrar(QStringLiteral("Atenção!"),
                                QStringLiteral("Você precisa informar um cheque antes de continuar!"), Icone::Aviso);
            cbChequeTerceiros->setFocus();
            return;
        }
        codrec = cheques_[k].codrec;
    }
    // A missing leaf is not refused here: codcheque stays 0 and goes to inserirChequeProprio, and
    // the handling of a refusal below uses the 0 to put the focus on the leaf combo.
    int codcheque = 0;
    if (forma == ChequeProprio) {
        const int k = cbChequeProprio->currentData().toInt();
        if (k >= 0 && k < folhas_.size() && !edtNumChequeProprio->text().isEmpty()) codcheque = folhas_[k].codcheque;
    }
    const Operador op = Operador::daSessao();
    // Exactly one of the three insertions runs. codmov receives the key of the new instalment,
    // which is needed below to record it as this window's own.
    const Recusa r =
        forma == ChequeProprio ? BaixaPagar().inserirChequeProprio(chaves_, p, codcheque, edtFavorecido->text(), op, &codmov)
        : codrec > 0           ? BaixaPagar().inserirChequeTerceiros(chaves_, p, codrec, op, &codmov)
                               : BaixaPagar().inserirDinheiro(chaves_, p, op, &codmov);
    if (r.recusado()) {
        // The refusals are told apart by their text, compared with the constants of BaixaPagar. A
        // repeated number is shown as information and leads back to the number field.
        const bool numeroRepetido = r.texto == BaixaPagar::ParcelaJaLancada;
        mensagens().mostrar(r.titulo, r.texto, numeroRepetido ? Icone::Informacao : Icone::Aviso);
        QWidget* foco = numeroRepetido ? static_cast<QWidget*>(edtParcela) : edtVlOriginal;
        // A missing leaf outranks the other causes for an own cheque; the payee field comes next,
        // when its text was refused or is blank.
        if (forma == ChequeProprio && codcheque <= 0) foco = cbChequeProprio;
        else if (forma == ChequeProprio && (r.texto == BaixaPagar::FavorecidoIncompleto ||
                                            edtFavorecido->text().trimmed().isEmpty()))
            foco = edtFavorecido;
        foco->setFocus();
        // The cast gives null for the combo, which only takes the focus. The original amount takes
        // the focus without being selected.
        if (auto* e = qobject_cast<QLineEdit*>(foco); e && e != edtVlOriginal) e->selectAll();
        // Another workstation may have taken the leaf: the lists are read again.
        const bool folhaTomada = r.texto == BaixaPagar::ChequeIndisponivel && forma == ChequeProprio;
        // lerFolhas discards the chosen leaf, so it runs only when that leaf was the reason; after
        // another refusal the choice stays for a new try.
        tentarEAvisar([this, folhaTomada] {
            lerParcelas();
            if (folhaTomada) lerFolhas();
        });
        dtPagamento->setEnabled(false);
        return;
    }
    // The payee is kept under the instalment's key until btnSalvarClick passes the whole map on.
    if (forma == ChequeProprio) favorecidos_.insert(codmov, edtFavorecido->text().trimmed());
    // From here on, leaving without saving deletes this instalment.
    minhas_ << codmov;
    // Proposes the next number: after instalment 1 the field shows 2.
    edtParcela->setText(QString::number(numero + 1));
    btnSalvar->setEnabled(true);
    // The reading comes first so that escolherForma proposes the balance left after this
    // instalment.
    lerParcelas();
    escolherForma(rgPag->checkedId());
}

// Deletes the selected instalment of the current tab, after making sure that it still exists.
void TfrmBaixaContasPagar::ExcluirParcelaClick() {
    static const QStringList nomes = {QStringLiteral("DINHEIRO"), QStringLiteral("CHEQUE PROPRIO"),
                                      QStringLiteral("CHEQUE DE TERCEIROS")};
    const int aba = PageControl1->currentIndex();
    Grade* g = aba == 1 ? grdChequeProprio : aba == 2 ? grdChequeTerceiros : grdDinheiro;
    // The key is noted before lerParcelas, which replaces the rows and moves the selection to the
    // last one; taking it afterwards could delete a different instalment.
    const qint64 atual = g->linhaAtual() >= 0 ? g->modelo()->valor(g->linhaAtual(), QStringLiteral("codmov")).toLongLong() : 0;
    lerParcelas();
    int linha = -1;
    // Finds the same key among the rows just read. If another workstation has removed it
    // meanwhile, linha stays -1 and nothing is deleted.
    for (int i = 0; i < g->modelo()->linhas(); ++i)
        if (g->modelo()->valor(i, QStringLiteral("codmov")).toLongLong() == atual) linha = i;
    if (g->modelo()->linhas() == 0 || linha < 0) {
        mensagens().mostrar(QStringLiteral("Atenção!"),
                            QStringLiteral("Não existe nenhuma parcela do tipo %1 lançada!").arg(nomes.value(aba)),
                            Icone::Aviso);
        return;
    }
    BaixaPagar().excluirParcelas({atual});
    // Taken off the list so that podeSair does not ask for its deletion a second time.
    minhas_.removeAll(atual);
    lerParcelas();
    escolherForma(rgPag->checkedId());
}

// Confirms the settlement: it reads the instalments again, asks, checks the balance and sends the
// request. The window closes only when BaixaPagar accepts it.
void TfrmBaixaContasPagar::btnSalvarClick() {
    if (!btnSalvar->isEnabled()) return;
    // The request below lists the keys and judges the balance from this reading, so deletions and
    // insertions made elsewhere since the last one count.
    lerParcelas();
    if (parcelas_.isEmpty()) {
        mensagens().mostrar(QStringLiteral("Atenção!"), QStringLiteral("Insira parcelas antes de salvar!"),
                            Icone::Informacao);
        return;
    }
    if (mensagens().perguntar(QStringLiteral("Pergunta"), QStringLiteral("Tem certeza que deseja salvar esta baixa?")) !=
        Resposta::Sim)
        return;
    PedidoBaixa pedido;
    pedido.chaves = chaves_;
    for (const ParcelaPagar& p : parcelas_) pedido.parcelas << p.codmov;
    pedido.pagamento = dtPagamento->date();
    pedido.conta = DBLookupComboBox1->currentData().toInt();
    pedido.filial = sessao().codigoEmpresa();
    pedido.operador = Operador::daSessao();
    pedido.favorecidos = favorecidos_;
    // A negative balance stops the save. Zero goes straight on, and a positive one needs the
    // user's consent, which sets gerarSaldo.
    if (resumo_.saldo.negativo()) {
        mensagens().mostrar(QStringLiteral("Atenção"),
                            QStringLiteral("As parcelas somam mais que o valor dos lançamentos."), Icone::Aviso);
        return;
    }
    if (!resumo_.saldo.ehZero()) {
        if (mensagens().perguntar(
                QStringLiteral("Atenção"),
                QStringLiteral("Ainda existe saldo a parcelar, deseja continuar e gerar um saldo para o fornecedor?")) !=
            Resposta::Sim)
            return;
        pedido.gerarSaldo = true;
    }
    const ResultadoBaixa r = BaixaPagar().salvar(pedido);
    if (!r.ok()) {
        mensagens().mostrar(r.recusa.titulo, r.recusa.texto, Icone::Aviso);
        // After a refusal the window stays open with fresh data, and minhas_ is untouched, so
        // cancelling still removes this window's instalments.
        tentarEAvisar([this] { lerParcelas(); });
        return;
    }
    // This must precede close(): closeEvent calls podeSair, which would otherwise ask about
    // cancelling and delete the instalments just settled.
    salvo_ = true;
    minhas_.clear();
    saindo_ = true;
    close();
}

// Decides whether the window may close and undoes its insertions when the user cancels. Once
// leaving has been settled it answers true at once, without asking or deleting again.
bool TfrmBaixaContasPagar::podeSair() {
    if (saindo_ || salvo_) return true;
    if (mensagens().perguntar(QStringLiteral("Pergunta"), QStringLiteral("Deseja realmente cancelar e sair?")) !=
        Resposta::Sim)
        return false;
    // Only what this screen added: another workstation's instalments of the
    // same payables stay.
    BaixaPagar().excluirParcelas(minhas_);
    // Reached only when the deletion did not throw; if it did, the keys and the flag keep their
    // state and leaving can be tried again.
    minhas_.clear();
    saindo_ = true;
    return true;
}

void TfrmBaixaContasPagar::btnSairClick() {
    // close() leads to closeEvent and so to podeSair once more, which by then answers true from
    // its flag.
    if (podeSair()) close();
}

void TfrmBaixaContasPagar::closeEvent(QCloseEvent* e) {
    // The window's frame leaves as "Sair [ESC]" does.
    bool sair = false;
    // If podeSair fails with an error, the window stays open instead of closing with its
    // instalments left behind.
    if (!executarProtegido([&] { sair = podeSair(); })) sair = false;
    if (!sair) {
        e->ignore();
        return;
    }
    TfrmModelo::closeEvent(e);
}

bool TfrmBaixaContasPagar::FormKeyDown(QKeyEvent* e) {
    // The base class sees the key first, and what it handles goes no further.
    if (TfrmModelo::FormKeyDown(e)) return true;
    if (e->key() == Qt::Key_F5) {
        // F5 counts as handled even while the button is disabled; it then does nothing.
        if (btnSalvar->isEnabled()) btnSalvar->click();
        return true;
    }
    return false;
}

} // namespace telvara::pagar

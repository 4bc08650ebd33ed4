/*
 * Splits the total of a selection into instalments, each with its own payment form, and hands the
 * plan to RedivisaoRepositorio for processing. The plan lives in parcelas_; inserting or removing
 * an instalment changes that list and then calls mostrarParcelas, which rebuilds the grid, the
 * totals and the suggested next value from it. The chosen form decides which fields are shown and
 * which are copied into the instalment. The dialog is accepted only after processing succeeds; a
 * refusal leaves it open with the plan intact.
 */
#include "treasury/TfrmAlteraForma.h"

#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"
#include "treasury/CaixaCorrentista.h"
#include "treasury/TelasTesouraria.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::tesouraria {

// A QPointer becomes null by itself when the window is destroyed, so it does not dangle after the
// dialog is gone.
QPointer<TfrmAlteraForma> frmAlteraForma;

namespace {
// The same text serves the labels and edtValor, from which the insert handler parses it back into
// an amount.
QString valorTexto(Dinheiro v) { return v.formatar(mascaras::ValorLargo).trimmed(); }
} // namespace

TfrmAlteraForma::TfrmAlteraForma(const SelecaoRedivisao& selecao, QWidget* dono)
    : TfrmModelo(dono), selecao_(selecao) {
    setObjectName(QStringLiteral("frmAlteraForma"));
    setWindowTitle(QStringLiteral("FORMA DE PAGAMENTO "));
    auto* v = new QVBoxLayout(Panel2);
    montarLancamento(v);

    // The two names give the box's widgets the object names this screen uses for them.
    OpcoesCaixaCorrentista opcoes;
    opcoes.nomeDocumento = QStringLiteral("edtDocCorrentista");
    opcoes.nomeCnpj = QStringLiteral("CheckBox1");
    opcoes.documentoLiberado = false;
    opcoes.avisarDocumentoInvalido = false;
    opcoes.entradaSoComSim = true;
    opcoes.larguraDocumento = 160;
    caixaCorrentista = new CaixaCorrentista(Panel2, opcoes);
    // These members are shortcuts to widgets created by caixaCorrentista, not second copies; a
    // change made through either pointer is seen by both.
    CheckBox1 = caixaCorrentista->chkCnpj;
    edtDocCorrentista = caixaCorrentista->edtDocumento;
    btnSalvarCorrentista = caixaCorrentista->btnSalvarCorrentista;
    lblCorrentista = caixaCorrentista->lblCorrentista;
    pnlNovoCorrentista = caixaCorrentista->pnlNovoCorrentista;
    v->addWidget(caixaCorrentista);

    // The field names must match the ones mostrarParcelas fills. A new column here also needs its
    // name, its numeric flag and its value there.
    CDSparcelas = novoModelo(this, QStringLiteral("CDSparcelas"),
                             {{QStringLiteral("parcela"), QStringLiteral("PARC."), 50},
                              {QStringLiteral("valor"), QStringLiteral("VALOR"), 90},
                              {QStringLiteral("vencimento"), QStringLiteral("VENCIMENTO"), 90},
                              {QStringLiteral("forma"), QStringLiteral("FORMA"), 150},
                              {QStringLiteral("cheque"), QStringLiteral("Nº CHEQUE"), 100},
                              {QStringLiteral("banco"), QStringLiteral("Nº BANCO"), larguraColuna(QStringLiteral("Nº BANCO"))},
                              {QStringLiteral("correntista"), QStringLiteral("CORRENTISTA"), 200},
                              {QStringLiteral("deposito"), QStringLiteral("DATA DE DEPÓSITO"),
                               larguraColuna(QStringLiteral("DATA DE DEPÓSITO"))},
                              {QStringLiteral("conta"), QStringLiteral("BANCO"), 220}});
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), CDSparcelas);
    v->addWidget(DBGrid1, 1);
    QMenu* menu = menuDaGrade(this, DBGrid1, QStringLiteral("PopupParcelas"));
    EXCLUIR1 = menu->addAction(QStringLiteral("EXCLUIR"));
    EXCLUIR1->setObjectName(QStringLiteral("EXCLUIR1"));

    auto* totais = new QHBoxLayout;
    auto total = [&](const QString& nome, const QString& texto) {
        totais->addWidget(rotulo(Panel2, QStringLiteral("lblTitulo") + nome, texto));
        QLabel* r = tituloLista(Panel2, nome, QString());
        // Reserves room for a large amount, so the row does not shift as the totals change.
        r->setMinimumWidth(r->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000,00")));
        totais->addWidget(r);
        totais->addSpacing(20);
        return r;
    };
    lblValorParcelas = total(QStringLiteral("lblValorParcelas"), QStringLiteral("VALOR DA PARCELAS:"));
    lblQtdeParcelas = total(QStringLiteral("lblQtdeParcelas"), QStringLiteral("QTDE. PARCELAS:"));
    lblSaldo = total(QStringLiteral("lblSaldo"), QStringLiteral("SALDO A PARCELAR:"));
    totais->addStretch(1);
    v->addLayout(totais);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnProcessar = botao(Panel2, QStringLiteral("btnProcessar"), QStringLiteral("PROCESSAR FATURAMENTO"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    botoes->addWidget(btnProcessar);
    botoes->addWidget(btnSair);
    v->addLayout(botoes);
    resize(1180, 660);

    // The combo is filled in the order of formas_, because formaAtual uses the combo's index as an
    // index into that list. Sorting or filtering only one of the two would pick the wrong form.
    formas_ = RedivisaoRepositorio::formas();
    for (const FormaRedivisao& f : formas_) cbForma->addItem(f.moeda, f.codmoeda);
    // The same pairing holds for cbBanco and contas_, which the insert handler reads by index.
    contas_ = RenegociacaoChequeRepositorio::contas();
    for (const ContaRenegociacao& c : contas_) cbBanco->addItem(c.nome, c.codbanco);
    if (cbBanco->count() > 0) cbBanco->setCurrentIndex(0);
    // Nothing is connected yet, so the first state is set by hand: the deposit fields are shown or
    // hidden for the initial form, and the totals are drawn for an empty plan.
    cbFormaChange();
    mostrarParcelas();

    // Connected only after the lists are filled, since adding the first item changes the current
    // index and would otherwise run the handler during construction.
    connect(cbForma, &QComboBox::currentIndexChanged, this, protegido([this](int) { cbFormaChange(); }));
    connect(AdvGlowButton1, &QPushButton::clicked, this, protegido(this, &TfrmAlteraForma::AdvGlowButton1Click));
    connect(EXCLUIR1, &QAction::triggered, this, protegido(this, &TfrmAlteraForma::EXCLUIR1Click));
    connect(btnProcessar, &QPushButton::clicked, this, protegido(this, &TfrmAlteraForma::btnProcessarClick));
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
}

void TfrmAlteraForma::montarLancamento(QVBoxLayout* v) {
    auto* g = new QGridLayout;
    int l = 0;
    // Places a label and its widget side by side in the current row. It captures l by reference,
    // so each ++l below moves the following pairs down a row; col is 0 or 2 for the first or
    // second pair, and the third pair is placed by hand in columns 4 and 5.
    auto par = [&](const QString& nome, const QString& texto, QWidget* w, int col = 0) {
        QLabel* r = rotulo(Panel2, nome, texto);
        g->addWidget(r, l, col);
        g->addWidget(w, l, col + 1);
        return r;
    };
    lblCliente = tituloLista(Panel2, QStringLiteral("lblCliente"), selecao_.cliente);
    // tituloLista centres its text; the alignment is set again so the value sits next to its
    // caption.
    lblCliente->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    par(QStringLiteral("Label1"), QStringLiteral("CLIENTE:"), lblCliente);
    lblPedido = rotulo(Panel2, QStringLiteral("lblPedido"), selecao_.pedidosCR);
    par(QStringLiteral("Label2"), QStringLiteral("PEDIDOS:"), lblPedido, 2);
    ++l;
    lblValor = tituloLista(Panel2, QStringLiteral("lblValor"), valorTexto(selecao_.total));
    lblValor->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    par(QStringLiteral("Label3"), QStringLiteral("VALOR:"), lblValor);
    ++l;
    cbForma = lista(Panel2, QStringLiteral("cbForma"));
    par(QStringLiteral("Label4"), QStringLiteral("FORMA:"), cbForma);
    edtVencimento = campoData(Panel2, QStringLiteral("edtVencimento"));
    edtVencimento->setDate(Hoje());
    par(QStringLiteral("Label5"), QStringLiteral("VENCIMENTO:"), edtVencimento, 2);
    ++l;
    edtValor = campo(Panel2, QStringLiteral("edtValor"), valorTexto(selecao_.total));
    par(QStringLiteral("Label6"), QStringLiteral("VALOR A PARCELAR:"), edtValor);
    edtNumCheque = campo(Panel2, QStringLiteral("edtNumCheque"));
    par(QStringLiteral("Label7"), QStringLiteral("Nº CHEQUE:"), edtNumCheque, 2);
    edtNumBanco = campo(Panel2, QStringLiteral("edtNumBanco"));
    edtNumBanco->setMaxLength(10);
    g->addWidget(rotulo(Panel2, QStringLiteral("Label8"), QStringLiteral("Nº BANCO:")), l, 4);
    g->addWidget(edtNumBanco, l, 5);
    ++l;
    edtDeposito = campoData(Panel2, QStringLiteral("edtDeposito"));
    edtDeposito->setDate(Hoje());
    // The label is kept because cbFormaChange rewrites its text and hides it together with the
    // date.
    lblNossoNumero = par(QStringLiteral("lblNossoNumero"), QStringLiteral("NOSSO NÚMERO"), edtDeposito);
    cbBanco = lista(Panel2, QStringLiteral("cbBanco"));
    lblBanco = par(QStringLiteral("lblBanco"), QStringLiteral("BANCO"), cbBanco, 2);
    AdvGlowButton1 = botao(Panel2, QStringLiteral("AdvGlowButton1"), QStringLiteral("INSERIR"));
    g->addWidget(AdvGlowButton1, l, 4, 1, 2);
    // Columns 1 and 3 share the spare width equally.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    v->addLayout(g);
}

// The index is -1 when nothing is selected, for instance with no forms loaded. The caller then
// gets a default form instead of an out-of-range read, and the insert handler refuses a form whose
// codmoeda is not positive.
FormaRedivisao TfrmAlteraForma::formaAtual() const {
    const int i = cbForma->currentIndex();
    return i >= 0 && i < formas_.size() ? formas_.at(i) : FormaRedivisao{};
}

// A deposit shows its date (where the plan has "NOSSO NÚMERO") and account.
void TfrmAlteraForma::cbFormaChange() {
    // Hiding a field does not clear it. The deposit date and account keep their values while
    // another form is chosen, and the insert handler reads them only for a deposit.
    const bool deposito = formaAtual().deposito();
    lblNossoNumero->setText(deposito ? QStringLiteral("DATA DE DEPÓSITO") : QStringLiteral("NOSSO NÚMERO"));
    for (QWidget* w : std::initializer_list<QWidget*>{lblNossoNumero, edtDeposito, lblBanco, cbBanco})
        w->setVisible(deposito);
}

void TfrmAlteraForma::mostrarParcelas() {
    LinhasLidas l;
    l.campos = {QStringLiteral("parcela"),     QStringLiteral("valor"),    QStringLiteral("vencimento"),
                QStringLiteral("forma"),       QStringLiteral("cheque"),   QStringLiteral("banco"),
                QStringLiteral("correntista"), QStringLiteral("deposito"), QStringLiteral("conta")};
    // One flag per entry of campos, in the same order; only "valor" is numeric.
    l.numerico = {false, true, false, false, false, false, false, false, false};
    Dinheiro soma;
    for (const ParcelaRedivisao& p : parcelas_) {
        // The row counter doubles as the instalment number, starting at 1. EXCLUIR1Click relies on
        // this to find the instalment in parcelas_.
        ++l.linhas;
        // The values go into one flat list, row after row, so their number and order must follow
        // campos exactly; one missing value would shift everything after it. An instalment without
        // a deposit date gets a null value to keep its place.
        for (const QVariant& x : {QVariant(l.linhas), QVariant(p.valor.paraDouble()), QVariant(p.vencimento),
                                  QVariant(p.moeda), QVariant(p.numCheque), QVariant(p.numBanco), QVariant(p.correntista),
                                  p.deposito.isValid() ? QVariant(p.deposito) : QVariant(), QVariant(p.conta)})
            l.dados.push_back(x);
        soma += p.valor;
    }
    // The rows are moved into the model, so l must not be read after this.
    CDSparcelas->adotar(std::move(l));
    const Dinheiro saldo = RedivisaoRepositorio::saldo(selecao_, parcelas_);
    lblValorParcelas->setText(valorTexto(soma));
    lblQtdeParcelas->setText(QStringLiteral("%1").arg(parcelas_.size(), 2, 10, QLatin1Char('0')));
    lblSaldo->setText(valorTexto(saldo));
    // The remaining balance is offered as the next value, so a last instalment needs no typing.
    // This also replaces whatever the user had typed in the box.
    edtValor->setText(valorTexto(saldo));
}

void TfrmAlteraForma::AdvGlowButton1Click() {
    const std::optional<Dinheiro> valor = Dinheiro::deTexto(edtValor->text());
    // Text that cannot be read as an amount gives no value and gets the same message as zero or a
    // negative amount. Once the balance is zero, the suggested value is therefore refused here.
    if (!valor || *valor <= Dinheiro()) {
        mensagens().atencao(QStringLiteral("Por favor, informe um valor maior que ZERO"));
        return;
    }
    const Dinheiro saldo = RedivisaoRepositorio::saldo(selecao_, parcelas_);
    // An amount equal to the balance passes, which is how a plan is completed: with 250,00 left,
    // 250,00 is accepted and 250,01 is refused.
    if (*valor > saldo) {
        mensagens().atencao(QStringLiteral("O valor da parcela supera o saldo a parcelar."));
        return;
    }
    const FormaRedivisao f = formaAtual();
    if (f.codmoeda <= 0) {
        mensagens().atencao(QStringLiteral("Escolha a forma de pagamento."));
        return;
    }
    // The members are initialised by position, so this list depends on the order in which
    // ParcelaRedivisao declares them.
    ParcelaRedivisao p{*valor, edtVencimento->date(), f.codmoeda, f.moeda, f.tipo, SomenteNumeros(edtNumCheque->text())};
    // Only a cheque has a bank number and a holder: the ones on screen, kept
    // for the cheques after it.
    if (f.cheque()) {
        const QString banco = edtNumBanco->text().trimmed();
        // A blank box leaves numBanco at its default.
        if (!banco.isEmpty()) p.numBanco = SomenteNumeros(banco);
    }
    // A codcor of zero means that no holder is set; the cheque then goes on to the check below
    // without one. The name is copied from the label because the grid shows it.
    if (f.cheque() && caixaCorrentista->codcor() > 0) {
        p.codcor = caixaCorrentista->codcor();
        p.documento = caixaCorrentista->documento();
        p.correntista = caixaCorrentista->lblCorrentista->text();
    }
    if (f.deposito()) {
        p.deposito = edtDeposito->date();
        const int i = cbBanco->currentIndex();
        // With no accounts loaded the index is -1 and codbanco keeps its default, which the
        // refusal below uses to send the focus to the account list.
        if (i >= 0 && i < contas_.size()) {
            p.codbanco = contas_.at(i).codbanco;
            p.conta = contas_.at(i).nome;
        }
    }
    // Runs last because it judges the complete instalment, including the cheque or deposit data
    // just filled in. An empty text means accepted; otherwise nothing is added and the typed
    // fields remain for correction.
    if (const QString recusa = RedivisaoRepositorio::recusaParcela(p); !recusa.isEmpty()) {
        mensagens().atencao(recusa);
        if (f.deposito() && p.codbanco <= 0) cbBanco->setFocus();
        return;
    }
    parcelas_ << p;
    // The next due date counts from the one on screen, not from today, and moves only if something
    // is left to plan. With a balance of 700 and an instalment of 300, 400 remains, so 10 March
    // becomes 11 April; with an instalment of 700 the date stays.
    if (saldo - *valor > Dinheiro()) edtVencimento->setDate(edtVencimento->date().addDays(32));
    // A cheque number belongs to one cheque, so it is not carried over to the next instalment.
    edtNumCheque->clear();
    mostrarParcelas();
}

void TfrmAlteraForma::EXCLUIR1Click() {
    const int linha = DBGrid1->linhaAtual();
    if (linha < 0 || linha >= parcelas_.size()) return;
    // Uses the number shown in the row, not the row's position, so the right instalment goes even
    // if the grid displays them in another order: a row showing 3 removes index 2.
    parcelas_.removeAt(CDSparcelas->valor(linha, QStringLiteral("parcela")).toInt() - 1);
    // Redrawing renumbers the rest: after removing the second of three, the former third becomes
    // 2, and its new number again matches its place in the list.
    mostrarParcelas();
}

void TfrmAlteraForma::btnProcessarClick() {
    // No check is made here beforehand; whether the plan can be processed, even an empty or
    // incomplete one, is for the repository to answer through r.ok and r.mensagem.
    const ResultadoConciliacao r = RedivisaoRepositorio::processar(selecao_, parcelas_, Operador::daSessao(),
                                                                   sessao().codigoEmpresa(), Hoje());
    if (!r.ok) {
        mensagens().mostrar(QStringLiteral("Atenção"), r.mensagem, Icone::Pergunta);
        return;
    }
    // Set before accept() ends the dialog, so code that runs on its closing already finds the flag
    // true.
    processado_ = true;
    accept();
}

bool TfrmAlteraForma::FormKeyDown(QKeyEvent* e) {
    // The holder box sees the key first. When it returns true the key is used up, and the base
    // class must not also act on it.
    if (caixaCorrentista->teclaEnter(e)) return true;
    return TfrmModelo::FormKeyDown(e);
}

} // namespace telvara::tesouraria

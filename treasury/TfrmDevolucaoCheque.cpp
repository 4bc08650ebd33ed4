/*
 * Replaces one cheque with a plan of new instalments and has the repository process the exchange.
 * The plan, plano_, starts from the cheque's value and is the single source for the grid and the
 * totals: inserting or deleting changes it first, and mostrarPlano then redraws everything from
 * it. The chosen payment form decides which fields are enabled, and the insert handler reads that
 * state to decide what an instalment carries. Confirming passes the cheque and the whole plan to
 * the repository in one call, and the window closes as accepted only on success.
 */
#include "treasury/TfrmDevolucaoCheque.h"

#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "screens/base/ComponentesTela.h"
#include "treasury/CaixaCorrentista.h"
#include "treasury/TelasTesouraria.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::tesouraria {

TfrmDevolucaoCheque::TfrmDevolucaoCheque(const ChequeRenegociado& cheque, QWidget* dono)
    : TfrmModelo(dono), cheque_(cheque), plano_(cheque.valor) {
    setObjectName(QStringLiteral("frmDevolucaoCheque"));
    setWindowTitle(QStringLiteral("DEVOLUÇÃO"));
    resize(1180, 700);

    auto* v = new QVBoxLayout(Panel2);
    auto* cab = new QGridLayout;
    // Creates a title and a bold value label side by side and returns the value label. The title's
    // object name is derived from the other one: mid(3) drops "lbl", so lblPedido gets the title
    // lblTituloPedido.
    auto par = [&](const QString& nome, const QString& titulo, int linha, int coluna) {
        cab->addWidget(rotulo(Panel2, QStringLiteral("lblTitulo") + nome.mid(3), titulo), linha, coluna);
        QLabel* l = negrito(rotulo(Panel2, nome, QString()));
        cab->addWidget(l, linha, coluna + 1);
        return l;
    };
    lblPedido = par(QStringLiteral("lblPedido"), QStringLiteral("PEDIDO:"), 0, 0);
    lblCliente = par(QStringLiteral("lblCliente"), QStringLiteral("CLIENTE:"), 0, 2);
    lblValor = par(QStringLiteral("lblValor"), QStringLiteral("VALOR:"), 1, 0);
    lblTotalPedido = par(QStringLiteral("lblTotalPedido"), QStringLiteral("TOTAL PEDIDO:"), 1, 2);
    cab->setColumnStretch(3, 1);
    v->addLayout(cab);
    lblPedido->setText(QString::number(cheque_.numped));
    lblCliente->setText(cheque_.cliente);
    lblValor->setText(cheque_.valor.formatar(mascaras::ValorLargo));
    lblTotalPedido->setText(lblValor->text());

    montarLancamento(v);

    qryParcelas = novoModelo(this, QStringLiteral("qryParcelas"),
                             {{QStringLiteral("parcela"), QStringLiteral("PARCELA"), larguraColuna(QStringLiteral("PARCELA"))},
                              {QStringLiteral("forma"), QStringLiteral("FORMA"), 260},
                              {QStringLiteral("numcheque"), QStringLiteral("Nº CHEQUE"), 140},
                              {QStringLiteral("dtvencimento"), QStringLiteral("VENCIMENTO"), 120},
                              {QStringLiteral("valor"), QStringLiteral("VALOR"), 130}});
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryParcelas);
    auto* menu = new QMenu(DBGrid1);
    ExcluirRegistro1 = menu->addAction(QStringLiteral("Excluir Registro"));
    ExcluirRegistro1->setObjectName(QStringLiteral("ExcluirRegistro1"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates, so it is mapped through the viewport; mapping
    // through the grid itself would shift the menu by the header's size.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            protegido([this, menu](const QPoint& p) { menu->exec(DBGrid1->viewport()->mapToGlobal(p)); }));
    v->addWidget(DBGrid1, 1);

    auto* totais = new QHBoxLayout;
    auto total = [&](const QString& nome, const QString& titulo) {
        totais->addWidget(rotulo(Panel2, QStringLiteral("lblTitulo") + nome.mid(3), titulo));
        QLabel* l = negrito(rotulo(Panel2, nome, QString()));
        // Reserves room for a large amount, so the labels to the right do not move as the totals
        // change.
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000,00")));
        totais->addWidget(l);
        totais->addSpacing(24);
        return l;
    };
    lblQtdeParcelas = total(QStringLiteral("lblQtdeParcelas"), QStringLiteral("QTDE. PARCELAS:"));
    lblValorParcelas = total(QStringLiteral("lblValorParcelas"), QStringLiteral("VALOR DA PARCELAS:"));
    lblSaldo = total(QStringLiteral("lblSaldo"), QStringLiteral("SALDO A PARCELAR:"));
    totais->addStretch(1);
    v->addLayout(totais);

    montarCorrentista(v);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnProcessar = botao(Panel2, QStringLiteral("btnProcessar"), QStringLiteral("PROCESSAR FATURAMENTO"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    botoes->addWidget(btnProcessar);
    botoes->addWidget(btnSair);
    v->addLayout(botoes);

    // Connected before the list is filled, so the first item added already triggers the handler.
    // That works because formas_ is assigned before the loop that adds the items.
    connect(cbMoeda, &QComboBox::currentIndexChanged, this, protegido([this](int) { cbMoedaChange(); }));
    connect(btnInserir, &QPushButton::clicked, this, protegido(this, &TfrmDevolucaoCheque::btnInserirClick));
    // Enter that the screen's keys did not take (FormKeyDown) reaches the box.
    connect(edtValor, &QLineEdit::returnPressed, btnInserir, &QPushButton::click);
    connect(ExcluirRegistro1, &QAction::triggered, this, protegido(this, &TfrmDevolucaoCheque::ExcluirRegistro1Click));
    connect(btnProcessar, &QPushButton::clicked, this, protegido(this, &TfrmDevolucaoCheque::btnProcessarClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmDevolucaoCheque::btnSairClick));

    protegido([this] {
        formas_ = RenegociacaoChequeRepositorio::formas();
        for (const FormaRenegociacao& f : formas_) cbMoeda->addItem(f.nome, f.codmoeda);
        for (const ContaRenegociacao& c : RenegociacaoChequeRepositorio::contas()) cbBanco->addItem(c.nome, c.codbanco);
        if (cbMoeda->count() > 0) cbMoeda->setCurrentIndex(0);
        if (cbBanco->count() > 0) cbBanco->setCurrentIndex(0);
        // Called explicitly because setCurrentIndex(0) emits nothing when index 0 is already
        // current, and an empty list emits nothing at all; the fields must match the form in both
        // cases.
        cbMoedaChange();
        mostrarPlano();
    })();
}

void TfrmDevolucaoCheque::montarLancamento(QVBoxLayout* v) {
    auto* g = new QGridLayout;
    int coluna = 0;
    // Puts a title in row 0 and its field below it in row 1, then moves one column to the right.
    // esticar is the column's share of spare width; the dates keep 0 and so do not grow.
    auto colocar = [&](const QString& nome, const QString& titulo, QWidget* w, int esticar = 0) {
        g->addWidget(rotulo(Panel2, nome, titulo), 0, coluna);
        g->addWidget(w, 1, coluna);
        g->setColumnStretch(coluna, esticar);
        ++coluna;
    };
    cbMoeda = lista(Panel2, QStringLiteral("cbMoeda"));
    cbBanco = lista(Panel2, QStringLiteral("cbBanco"));
    edtNumBanco = campo(Panel2, QStringLiteral("edtNumBanco"));
    edtNumBanco->setMaxLength(10);
    edtNumCheque = campo(Panel2, QStringLiteral("edtNumCheque"));
    edtNumCheque->setMaxLength(20);
    dtDeposito = campoData(Panel2, QStringLiteral("dtDeposito"));
    dtVencimento = campoData(Panel2, QStringLiteral("dtVencimento"));
    dtDeposito->setDate(QDate::currentDate());
    dtVencimento->setDate(QDate::currentDate());
    edtValor = campo(Panel2, QStringLiteral("edtValor"));
    edtValor->setAlignment(Qt::AlignRight);
    btnInserir = botao(Panel2, QStringLiteral("btnInserir"), QStringLiteral("Inserir"));
    colocar(QStringLiteral("lblMoeda"), QStringLiteral("MOEDA:"), cbMoeda, 2);
    colocar(QStringLiteral("lblBanco"), QStringLiteral("BANCO:"), cbBanco, 2);
    colocar(QStringLiteral("lblNumBanco"), QStringLiteral("N° DO BANCO:"), edtNumBanco, 1);
    colocar(QStringLiteral("lblNumCheque"), QStringLiteral("N° DO CHEQUE:"), edtNumCheque, 1);
    colocar(QStringLiteral("lblDeposito"), QStringLiteral("DEPÓSITO:"), dtDeposito);
    colocar(QStringLiteral("lblVencimento"), QStringLiteral("VENCIMENTO:"), dtVencimento);
    colocar(QStringLiteral("lblValorParcelar"), QStringLiteral("VALOR A PARCELAR"), edtValor, 1);
    // coluna now points past the last field, so the button lands beside the amount, with no title
    // above it.
    g->addWidget(btnInserir, 1, coluna);
    v->addLayout(g);
}

void TfrmDevolucaoCheque::montarCorrentista(QVBoxLayout* v) {
    caixaCorrentista = new CaixaCorrentista(Panel2);
    v->addWidget(caixaCorrentista);
}

// The list index is used directly as an index into formas_, so both must keep the same order:
// sorting or filtering cbMoeda alone would pick the wrong form. With nothing selected the index is
// -1 and a default form is returned.
FormaRenegociacao TfrmDevolucaoCheque::formaAtual() const {
    const int i = cbMoeda->currentIndex();
    return i >= 0 && i < formas_.size() ? formas_[i] : FormaRenegociacao{};
}

// Besides guiding the user, the enabled state is read again in btnInserirClick, so a change here
// also changes which numbers are stored in an instalment.
void TfrmDevolucaoCheque::cbMoedaChange() {
    const FormaRenegociacao f = formaAtual();
    dtDeposito->setEnabled(f.deposito());
    dtVencimento->setEnabled(f.cheque());
    edtNumBanco->setEnabled(f.cheque() || f.deposito());
    edtNumCheque->setEnabled(f.cheque());
}

// Rebuilds the grid from plano_ after each change. Row i always shows instalment i, which is what
// lets the delete handler use the grid row as a plan index. The numbers shown are positions:
// delete the second of three and the former third is shown as 2.
void TfrmDevolucaoCheque::mostrarPlano() {
    LinhasLidas l;
    l.campos = {QStringLiteral("parcela"), QStringLiteral("forma"), QStringLiteral("numcheque"),
                QStringLiteral("dtvencimento"), QStringLiteral("valor")};
    l.numerico = {false, false, false, false, true};
    const QList<ParcelaRenegociacao>& ps = plano_.parcelas();
    for (int i = 0; i < ps.size(); ++i) {
        const ParcelaRenegociacao& p = ps[i];
        // Values are laid end to end, five per row in the order of l.campos, so three instalments
        // give 15 entries. A new column needs its name, its numeric flag and its value in the same
        // position.
        l.dados.insert(l.dados.end(), {QVariant(i + 1), QVariant(p.forma.nome), QVariant(p.numcheque),
                                       QVariant(p.vencimento), QVariant(p.valor.paraDouble())});
    }
    l.linhas = static_cast<int>(ps.size());
    qryParcelas->adotar(std::move(l));
    FormatarValores();
    lblQtdeParcelas->setText(QString::number(ps.size()));
    lblValorParcelas->setText(plano_.soma().formatar(mascaras::ValorLargo));
    lblSaldo->setText(plano_.saldo().formatar(mascaras::ValorLargo));
    // Keeps the newest instalment selected; rows count from zero, hence the minus one.
    if (!ps.isEmpty()) DBGrid1->selecionarLinha(static_cast<int>(ps.size()) - 1);
}

void TfrmDevolucaoCheque::btnInserirClick() {
    ParcelaRenegociacao p;
    p.forma = formaAtual();
    if (p.forma.codmoeda == 0) {
        mensagens().atencao(QStringLiteral("Escolha a forma de pagamento."));
        return;
    }
    // Only a cheque has a due date of its own; the rest is paid today.
    p.vencimento = p.forma.cheque() ? dtVencimento->date() : QDate::currentDate();
    // Empty or unreadable text is not reported here: it becomes a default Dinheiro and goes to
    // plano_.recusa with the rest.
    const std::optional<Dinheiro> valor = Dinheiro::deTexto(edtValor->text().trimmed());
    // Whole cents: the plan adds up to the cheque to the cent.
    p.valor = valor ? valor->arredondar2() : Dinheiro();
    // Text left behind in a disabled field is ignored. If a cheque number was typed and the form
    // then changed to one that is not a cheque, the instalment carries no number.
    if (edtNumCheque->isEnabled()) p.numcheque = edtNumCheque->text().trimmed();
    if (edtNumBanco->isEnabled()) p.numbanco = edtNumBanco->text().trimmed();
    // With no account in the list the current data is invalid and toInt gives 0.
    p.codbanco = cbBanco->currentData().toInt();
    // Only a cheque has an account holder; the other forms carry 0 even if one is selected in the
    // box.
    p.codcor = p.forma.cheque() ? caixaCorrentista->codcor() : 0;
    // Must come before acrescentar, since the plan judges the new instalment against what it
    // already holds. On refusal nothing is added, what was typed stays, and the focus goes to the
    // field named in the refusal.
    if (const std::optional<RecusaParcela> r = plano_.recusa(p)) {
        mensagens().atencao(r->mensagem, r->icone);
        if (r->campo == RecusaParcela::NumCheque) edtNumCheque->setFocus();
        if (r->campo == RecusaParcela::NumBanco) edtNumBanco->setFocus();
        if (r->campo == RecusaParcela::Valor) edtValor->setFocus();
        return;
    }
    plano_.acrescentar(p);
    // Proposes the next due date. addMonths clips to the end of a shorter month and the later
    // dates build on the clipped one: 31 January gives 28 February in a common year, then 28
    // March.
    dtVencimento->setDate(dtVencimento->date().addMonths(1));
    mostrarPlano();
}

void TfrmDevolucaoCheque::ExcluirRegistro1Click() {
    const int l = DBGrid1->linhaAtual();
    // Covers an empty grid or no selected row, since the Delete key and the menu can both arrive
    // here without one.
    if (l < 0 || l >= plano_.parcelas().size()) return;
    if (!mensagens().confirmar(QStringLiteral("Deseja excluir este registro?"))) return;
    plano_.remover(l);
    mostrarPlano();
}

void TfrmDevolucaoCheque::btnProcessarClick() {
    if (!mensagens().confirmar(QStringLiteral("Concluir o processo agora?"))) return;
    const Sessao& s = sessao();
    // The instalments are held in plano_ until this call, which takes today as the processing
    // date. If it fails, the message is shown and the window stays open with the plan intact, so
    // the user can adjust it and try again.
    const ResultadoRenegociacao r = RenegociacaoChequeRepositorio::processar(
        cheque_, plano_, QDate::currentDate(), s.UsuarioCaixa.toInt(), s.codigoEmpresa(), Operador::daSessao());
    if (!r.ok) {
        mensagens().atencao(r.mensagem);
        return;
    }
    mensagens().atencao(QStringLiteral("Operação realizada com sucesso"), Icone::Informacao);
    // Closes with the accepted result, whereas btnSairClick rejects; a caller can tell a completed
    // exchange from an abandoned one by it.
    accept();
}

int TfrmDevolucaoCheque::correntistaAtual() const { return caixaCorrentista->codcor(); }

void TfrmDevolucaoCheque::btnSairClick() { reject(); }

// The order matters: Enter in the amount field is tried first, then the account holder box, then
// Delete, and only what is left goes to the base screen. Returning true marks the key as taken.
bool TfrmDevolucaoCheque::FormKeyDown(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Returning true here also keeps the key from edtValor, whose returnPressed is connected to
    // the same button; otherwise one Enter could insert the instalment twice.
    if (enter && edtValor->hasFocus()) {
        btnInserir->click();
        return true;
    }
    if (caixaCorrentista->teclaEnter(e)) return true;
    // Limited to the grid's focus so that Delete still erases text in the edit fields. It triggers
    // the menu action, so the same confirmation is asked.
    if (e->key() == Qt::Key_Delete && DBGrid1->hasFocus()) {
        ExcluirRegistro1->trigger();
        return true;
    }
    return TfrmModelo::FormKeyDown(e);
}

} // namespace telvara::tesouraria

/*
 * Builds a deposit of cheques one at a time: an account is chosen, cheques are found by their
 * entry code and inserted, and saving records the deposit's bank data. Much of the flow rests on
 * TelaDeposito, with codDeposito_ as the open deposit and 0 meaning none, which the handlers here
 * test before acting. The two code boxes work alike: leaving one after typing runs a lookup, and a
 * miss leads to a search window whose choice goes back through the same handler. Inserting needs a
 * cheque found by edtCodRecExit, and saving needs conta_ set by edtCodBancoExit.
 */
#include "treasury/TfrmDepositoCheque.h"

#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "screens/base/ComponentesTela.h"
#include "treasury/RegistroAberto.h"
#include "treasury/PesquisasDeposito.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::tesouraria {

// A QPointer turns null by itself when the screen is destroyed, so it can be tested before use
// without dangling.
QPointer<TfrmDepositoCheque> frmDepositoCheque;

TfrmDepositoCheque::TfrmDepositoCheque(QWidget* dono) : TelaDeposito(dono) {
    setObjectName(QStringLiteral("frmDepositoCheque"));
    setWindowTitle(QStringLiteral("Depósito de Cheques"));
    resize(900, 560);

    auto* v = new QVBoxLayout(Panel2);
    auto* g = new QGridLayout;
    int col = 0;
    // Adds a caption and its widget at the current column, then advances `col` past both, so the
    // calls fill a row from left to right and `col` must return to 0 before a new row. In row 0
    // the pairs take columns 0-1 and 2-3, then USUÁRIO has its caption in 4 and its value across 5
    // to 7.
    auto par = [&](int linha, const QString& nome, const QString& texto, QWidget* w, int span = 1) {
        g->addWidget(rotulo(Panel2, nome, texto), linha, col);
        g->addWidget(w, linha, col + 1, 1, span);
        col += 1 + span;
    };
    lblCodDeposito = rotulo(Panel2, QStringLiteral("lblCodDeposito"), QStringLiteral("0"));
    par(0, QStringLiteral("Label1"), QStringLiteral("DEPÓSITO:"), lblCodDeposito);
    par(0, QStringLiteral("Label2"), QStringLiteral("CÓD. USUÁRIO:"), lblCodUsuario);
    par(0, QStringLiteral("Label3"), QStringLiteral("USUÁRIO:"), lblUsuario, 3);
    col = 0;
    edtCodBanco = campo(Panel2, QStringLiteral("edtCodBanco"), QStringLiteral("0"));
    lblConta = rotulo(Panel2, QStringLiteral("lblConta"), {});
    par(1, QStringLiteral("Label4"), QStringLiteral("BANCO/CAIXA:"), edtCodBanco);
    // A name without a caption is placed by hand over two columns, and `col` is moved by the same
    // two so that the next pair starts at column 4.
    g->addWidget(lblConta, 1, col, 1, 2);
    col += 2;
    criarCamposBanco();
    par(1, QStringLiteral("Label5"), QStringLiteral("NUM. BANCO:"), edtNumBanco);
    g->addWidget(lblNomeBanco, 1, col, 1, 2);
    col = 0;
    par(2, QStringLiteral("Label6"), QStringLiteral("AGENCIA:"), edtAgencia);
    par(2, QStringLiteral("Label7"), QStringLiteral("CONTA CORRENTE:"), edtContaCorrente);
    par(2, QStringLiteral("Label8"), QStringLiteral("DT. DEPÓSITO:"), dtDeposito);
    v->addLayout(g);

    auto* ch = new QHBoxLayout;
    ch->addWidget(rotulo(Panel2, QStringLiteral("Label9"), QStringLiteral("LANÇAMENTO")));
    edtCodRec = campo(Panel2, QStringLiteral("edtCodRec"), QStringLiteral("0"));
    edtCodRec->setMaximumWidth(90);
    ch->addWidget(edtCodRec);
    lblCliente = rotulo(Panel2, QStringLiteral("lblCliente"), {});
    lblCliente->setMinimumWidth(260);
    ch->addWidget(lblCliente, 1);
    ch->addWidget(rotulo(Panel2, QStringLiteral("Label10"), QStringLiteral("Nº BANCO")));
    lblChNumBanco = rotulo(Panel2, QStringLiteral("lblChNumBanco"), {});
    ch->addWidget(lblChNumBanco);
    ch->addWidget(rotulo(Panel2, QStringLiteral("Label11"), QStringLiteral("Nº CHEQUE")));
    lblChNumCheque = rotulo(Panel2, QStringLiteral("lblChNumCheque"), {});
    ch->addWidget(lblChNumCheque);
    ch->addWidget(rotulo(Panel2, QStringLiteral("Label12"), QStringLiteral("VALOR")));
    lblChValor = rotulo(Panel2, QStringLiteral("lblChValor"), {});
    ch->addWidget(lblChValor);
    btnInserir = botao(Panel2, QStringLiteral("btnInserir"), QStringLiteral("Inserir"));
    ch->addWidget(btnInserir);
    v->addLayout(ch);

    // Column widths are measured from sample texts, such as a long customer name or "000.000,00",
    // so they follow the length of the expected data and not just the titles.
    qryItens = novoModelo(
        this, QStringLiteral("qryItens"),
        {{QStringLiteral("CodRec"), QStringLiteral("LANÇAMENTO"), larguraColuna(QStringLiteral("LANÇAMENTO"))},
         {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), larguraColuna(QStringLiteral("AUTO POSTO ESTRELA DO SUL LTDA"))},
         {QStringLiteral("numbanco"), QStringLiteral("Nº BANCO"), larguraColuna(QStringLiteral("Nº BANCO"))},
         {QStringLiteral("numcheque"), QStringLiteral("Nº CHEQUE"), larguraColuna(QStringLiteral("000000000"))},
         {QStringLiteral("Valor"), QStringLiteral("VALOR"), larguraColuna(QStringLiteral("000.000,00"))}});
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryItens);
    v->addWidget(DBGrid1, 1);

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(rotulo(Panel2, QStringLiteral("Label13"), QStringLiteral("QUANTIDADE")));
    lblQuantidade = rotulo(Panel2, QStringLiteral("lblQuantidade"), QStringLiteral("0"));
    rodape->addWidget(lblQuantidade);
    rodape->addSpacing(20);
    rodape->addWidget(rotulo(Panel2, QStringLiteral("Label14"), QStringLiteral("TOTAL")));
    lblTotal = rotulo(Panel2, QStringLiteral("lblTotal"), QStringLiteral("0,00"));
    rodape->addWidget(lblTotal);
    rodape->addStretch(1);
    adicionarBotoes(rodape);
    v->addLayout(rodape);

    definirCampos({edtCodBanco, edtNumBanco, edtAgencia, edtContaCorrente, dtDeposito, edtCodRec, btnInserir});
    connect(btnInserir, &QPushButton::clicked, this, protegido(this, &TfrmDepositoCheque::btnInserirClick));
    connect(edtCodBanco, &QLineEdit::editingFinished, this, protegido(this, &TfrmDepositoCheque::edtCodBancoExit));
    connect(edtCodRec, &QLineEdit::editingFinished, this, protegido(this, &TfrmDepositoCheque::edtCodRecExit));
    // Comes last, once the widgets exist and definirCampos has received the fields. The screen
    // thus starts out of editing, the same state btnSalvarClick leaves after a successful save.
    emEdicao(false);
}

// Dropping conta_ matters as much as blanking the boxes: without it the next deposit could be
// saved to the previous one's account. setText also resets the modified flag, so passing through a
// box showing 0 starts no search.
void TfrmDepositoCheque::limparDeposito() {
    conta_.reset();
    qryItens->limpar();
    lblCodDeposito->setText(QStringLiteral("0"));
    edtCodBanco->setText(QStringLiteral("0"));
    lblConta->clear();
    lblQuantidade->setText(QStringLiteral("0"));
    lblTotal->setText(QStringLiteral("0,00"));
    edtCodRec->setText(QStringLiteral("0"));
    limparCheque();
}

// Forgets the cheque found and blocks btnInserir, but leaves the code in edtCodRec, because
// edtCodRecExit calls this while that code is still being worked on.
void TfrmDepositoCheque::limparCheque() {
    chequeEncontrado_ = false;
    lblCliente->clear();
    lblChNumBanco->clear();
    lblChNumCheque->clear();
    lblChValor->clear();
    btnInserir->setEnabled(false);
}

// Reads the grid again from the repository and takes count and total from there too, not from the
// rows on screen. Formatting follows the load because it acts on the rows just read.
void TfrmDepositoCheque::lerItens() {
    Consulta q = repo_.itens(codDeposito_);
    carregarLista(qryItens, q);
    FormatarValores();
    const auto [quantidade, total] = repo_.totais(codDeposito_);
    lblQuantidade->setText(QString::number(quantidade));
    lblTotal->setText(total.formatar(mascaras::ValorLargo));
}

qint64 TfrmDepositoCheque::abrirDeposito(const QDateTime& agora, const Operador& op) { return repo_.novo(agora, op); }

void TfrmDepositoCheque::descartarDeposito(qint64 codDeposito) { repo_.cancelar(codDeposito); }

// Expects codDeposito_ to hold the new deposit's code already, since both the label and the item
// list are taken from it.
void TfrmDepositoCheque::depositoAberto() {
    lblCodDeposito->setText(QString::number(codDeposito_));
    lerItens();
    edtCodBanco->setFocus();
}

std::optional<QString> TfrmDepositoCheque::nomeBanco(int numBanco) { return repo_.nomeBanco(numBanco); }

std::unique_ptr<PesquisaBancos> TfrmDepositoCheque::pesquisaBancos() { return std::make_unique<TfrmProcBanco2>(this); }

void TfrmDepositoCheque::edtCodBancoExit() {
    // editingFinished also fires when the box is merely passed through, and again on leaving after
    // Enter. The modified flag tells real typing apart, and clearing it before the lookup keeps
    // the repeated signal from opening a second search window.
    if (codDeposito_ == 0 || !edtCodBanco->isModified()) return;
    edtCodBanco->setModified(false);
    const int codigo = static_cast<int>(codigoDoCampo(edtCodBanco));
    // An unknown code leaves conta_ empty, so btnSalvarClick will refuse to save until a valid
    // account is chosen.
    conta_ = repo_.conta(codigo);
    if (!conta_) {
        lblConta->clear();
        TfrmProcBanco12 p(this);
        p.aoEscolher = [this](int c) {
            edtCodBanco->setText(QString::number(c));
            // setText has just cleared the modified flag. Without raising it again, the call below
            // would return at its first test and the chosen account would not be loaded.
            edtCodBanco->setModified(true);
            edtCodBancoExit();
        };
        p.exec();
        return;
    }
    lblConta->setText(conta_->nome);
    edtNumBanco->setText(QString::number(conta_->numBanco));
    // Only the first 8 characters of the branch and 10 of the account are taken: "123456789012"
    // arrives as "1234567890".
    edtAgencia->setText(conta_->agencia.left(8));
    edtContaCorrente->setText(conta_->contaCorrente.left(10));
    // The number filled in by code is marked as if typed before the bank lookup runs on it, the
    // same step the pickers' callbacks take.
    edtNumBanco->setModified(true);
    edtNumBancoExit();
}

void TfrmDepositoCheque::edtCodRecExit() {
    if (codDeposito_ == 0 || !edtCodRec->isModified()) return;
    edtCodRec->setModified(false);
    const std::optional<ChequeParaDeposito> c = repo_.cheque(codigoDoCampo(edtCodRec));
    // Runs before the result is examined, so that after a miss the previous cheque's data is gone
    // and btnInserir stays disabled, even if the operator declines the search.
    limparCheque();
    if (c) {
        chequeEncontrado_ = true;
        lblCliente->setText(c->cliente);
        lblChNumBanco->setText(c->numBanco);
        lblChNumCheque->setText(c->numCheque);
        lblChValor->setText(c->valor.formatar(mascaras::ValorLargo));
        btnInserir->setEnabled(true);
        return;
    }
    if (!mensagens().confirmar(QStringLiteral("Não foi encontrado esse cheque. Deseja procurar em uma lista?"))) return;
    TfrmBuscaCheque4 p(this);
    p.aoEscolher = [this](qint64 codrec) {
        edtCodRec->setText(QString::number(codrec));
        // As with the account, the flag is raised so that the repeated call treats the chosen code
        // as typed and looks it up.
        edtCodRec->setModified(true);
        edtCodRecExit();
    };
    p.exec();
}

void TfrmDepositoCheque::btnInserirClick() {
    if (codDeposito_ == 0) return;
    // The box's code counts only if its lookup succeeded; otherwise 0 is passed and the
    // repository's answer decides. A refusal leaves the cheque on screen.
    const qint64 codrec = chequeEncontrado_ ? codigoDoCampo(edtCodRec) : 0;
    const ResultadoItem r = repo_.inserir(codDeposito_, bancoEncontrado_, codrec);
    if (!r.ok) {
        mensagens().atencao(r.mensagem);
        return;
    }
    lerItens();
    // Back to 0 and unmodified, with the focus in the box, ready for the next cheque's code.
    edtCodRec->setText(QStringLiteral("0"));
    limparCheque();
    edtCodRec->setFocus();
}

void TfrmDepositoCheque::btnSalvarClick() {
    if (codDeposito_ == 0) return;
    // What counts is the account found by the last lookup, not the text in the box, since its
    // codbanco is what gets saved below.
    if (!conta_) {
        mensagens().atencao(QStringLiteral("Por favor, indique um código de banco."));
        edtCodBanco->setFocus();
        return;
    }
    if (!mensagens().confirmar(QStringLiteral("Deseja salvar este depósito?"))) return;
    DadosDeposito d;
    d.conta = conta_->codbanco;
    // Bank, branch and account number come from the boxes and not from conta_, so changes made
    // after the account filled them are what is saved.
    d.numBanco = static_cast<int>(codigoDoCampo(edtNumBanco));
    d.agencia = edtAgencia->text();
    d.contaCorrente = edtContaCorrente->text();
    d.data = dtDeposito->date();
    const ResultadoDeposito r = repo_.salvar(codDeposito_, d, Operador::daSessao());
    if (!r.ok) {
        mensagens().atencao(r.mensagem);
        return;
    }
    // A successful save can carry a message too. It is shown as a notice and editing still ends,
    // whereas a refusal above returns with the deposit open for correction.
    if (!r.mensagem.isEmpty()) mensagens().atencao(r.mensagem);
    emEdicao(false);
}

} // namespace telvara::tesouraria

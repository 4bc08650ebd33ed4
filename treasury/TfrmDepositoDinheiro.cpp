/*
 * Builds the form for a cash deposit and passes what was typed to repo_, which opens, discards and
 * stores it. The protected overrides are the points where the base screen reaches this deposit
 * type: opening returns a number, and the screen then shows it and moves the focus to the bank
 * field. codDeposito_ is the shared state, and while it is zero both the account lookups and the
 * save return at once. Leaving the origin or destination field resolves its code to a name, with a
 * picker as fallback. Saving checks the amount, asks for confirmation and ends editing only if the
 * repository accepts.
 */
#include "treasury/TfrmDepositoDinheiro.h"

#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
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

// Empty until a screen is assigned to it, and it turns null by itself when that screen is
// destroyed, so test it before use.
QPointer<TfrmDepositoDinheiro> frmDepositoDinheiro;

TfrmDepositoDinheiro::TfrmDepositoDinheiro(QWidget* dono) : TelaDeposito(dono) {
    setObjectName(QStringLiteral("frmDepositoDinheiro"));
    setWindowTitle(QStringLiteral("Depósito em Dinheiro"));
    resize(760, 380);

    auto* v = new QVBoxLayout(Panel2);
    auto* g = new QGridLayout;
    int linha = 0;
    // Places one form row: title in column 0, field in column 1 and, when given, a name label in
    // column 2. It captures linha by reference, so the order of the calls is the order on screen.
    auto par = [&](const QString& nome, const QString& texto, QWidget* w, QWidget* ao = nullptr) {
        g->addWidget(rotulo(Panel2, nome, texto), linha, 0);
        g->addWidget(w, linha, 1);
        if (ao) g->addWidget(ao, linha, 2);
        ++linha;
    };
    lblCodigo = rotulo(Panel2, QStringLiteral("lblCodigo"), QStringLiteral("0"));
    par(QStringLiteral("Label1"), QStringLiteral("CÓDIGO"), lblCodigo);
    criarCamposBanco();
    par(QStringLiteral("Label2"), QStringLiteral("NUM. BANCO"), edtNumBanco, lblNomeBanco);
    par(QStringLiteral("Label3"), QStringLiteral("AGENCIA"), edtAgencia);
    par(QStringLiteral("Label4"), QStringLiteral("CONTA CORRENTE"), edtContaCorrente);
    dtDeposito->setDate(QDate::currentDate());
    par(QStringLiteral("Label5"), QStringLiteral("DT. DEPÓSITO"), dtDeposito);
    edtValor = campo(Panel2, QStringLiteral("edtValor"), QStringLiteral("0,00"));
    par(QStringLiteral("Label6"), QStringLiteral("VALOR"), edtValor);
    edtOrigem = campo(Panel2, QStringLiteral("edtOrigem"), QStringLiteral("0"));
    lblOrigem = rotulo(Panel2, QStringLiteral("lblOrigem"), {});
    par(QStringLiteral("Label7"), QStringLiteral("BANCO/CAIXA ORIGEM"), edtOrigem, lblOrigem);
    edtDestino = campo(Panel2, QStringLiteral("edtDestino"), QStringLiteral("0"));
    lblDestino = rotulo(Panel2, QStringLiteral("lblDestino"), {});
    par(QStringLiteral("Label8"), QStringLiteral("BANCO/CAIXA DESTINO"), edtDestino, lblDestino);
    edtHistorico = campoMaiusculas(Panel2, QStringLiteral("edtHistorico"));
    edtHistorico->setMaxLength(150);
    // Laid out without par because the history field spans columns 1 and 2; linha++ keeps the row
    // count right for the rows below.
    g->addWidget(rotulo(Panel2, QStringLiteral("Label9"), QStringLiteral("HISTÓRICO")), linha, 0);
    g->addWidget(edtHistorico, linha++, 1, 1, 2);
    par(QStringLiteral("Label10"), QStringLiteral("CÓD. USUÁRIO"), lblCodUsuario);
    par(QStringLiteral("Label11"), QStringLiteral("USUÁRIO"), lblUsuario);
    g->setColumnStretch(2, 1);
    v->addLayout(g);
    v->addStretch(1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    adicionarBotoes(botoes);
    v->addLayout(botoes);

    definirCampos({edtNumBanco, edtAgencia, edtContaCorrente, dtDeposito, edtValor, edtOrigem, edtDestino, edtHistorico});
    connect(edtOrigem, &QLineEdit::editingFinished, this, protegido(this, &TfrmDepositoDinheiro::edtOrigemExit));
    connect(edtDestino, &QLineEdit::editingFinished, this, protegido(this, &TfrmDepositoDinheiro::edtDestinoExit));
    emEdicao(false);
}

// setText also clears the modified flag of a QLineEdit, so the zeros written here do not set off
// an account lookup when the focus later leaves the field.
void TfrmDepositoDinheiro::limparDeposito() {
    for (QLineEdit* e : {edtOrigem, edtDestino}) e->setText(QStringLiteral("0"));
    edtHistorico->clear();
    edtValor->setText(QStringLiteral("0,00"));
    for (QLabel* l : {lblOrigem, lblDestino}) l->clear();
}

qint64 TfrmDepositoDinheiro::abrirDeposito(const QDateTime& agora, const Operador& op) {
    return repo_.novoDeposito(agora, op);
}

void TfrmDepositoDinheiro::descartarDeposito(qint64 codDeposito) { repo_.cancelarDeposito(codDeposito); }

void TfrmDepositoDinheiro::depositoAberto() {
    lblCodigo->setText(QString::number(codDeposito_));
    edtNumBanco->setFocus();
}

std::optional<QString> TfrmDepositoDinheiro::nomeBanco(int numBanco) { return repo_.nomeBanco(numBanco); }

std::unique_ptr<PesquisaBancos> TfrmDepositoDinheiro::pesquisaBancos() {
    return std::make_unique<TfrmProcBanco3>(this);
}

template <class Picker>
void TfrmDepositoDinheiro::conferirConta(QLineEdit* campo, QLabel* nome) {
    // Only an edit by the user, or the explicit setModified below, gets past this test; tabbing
    // through an untouched field costs no query.
    if (codDeposito_ == 0 || !campo->isModified()) return;
    // Cleared before the lookup, because the picker takes the focus and editingFinished may fire
    // again; that second call then stops at the test above instead of opening another picker.
    campo->setModified(false);
    const std::optional<QString> conta = repo_.nomeConta(static_cast<int>(codigoDoCampo(campo)));
    nome->setText(conta.value_or(QString()));
    if (conta) return;
    Picker p(this);
    p.aoEscolher = [this, campo, nome](int c) {
        campo->setText(QString::number(c));
        // setText has just reset the flag, so it must be raised again or the nested call would
        // return at once. Choosing account 7 writes "7", marks it modified, and the nested call
        // then fills in the name.
        campo->setModified(true);
        conferirConta<Picker>(campo, nome);
    };
    p.exec();
}

void TfrmDepositoDinheiro::edtOrigemExit() { conferirConta<TfrmProcBanco8>(edtOrigem, lblOrigem); }

void TfrmDepositoDinheiro::edtDestinoExit() { conferirConta<TfrmProcBanco9>(edtDestino, lblDestino); }

void TfrmDepositoDinheiro::btnSalvarClick() {
    if (codDeposito_ == 0) return;
    const std::optional<Dinheiro> valor = Dinheiro::deTexto(edtValor->text());
    // Unreadable text gives no value, and the initial "0,00" reads as zero; both stop here, before
    // the user is asked to confirm.
    if (!valor || *valor <= Dinheiro()) {
        mensagens().atencao(QStringLiteral("Por favor, informe um valor válido para o campo de valor."));
        edtValor->setFocus();
        return;
    }
    if (!mensagens().confirmar(QStringLiteral("Deseja salvar este depósito?"))) return;
    DadosDepositoDinheiro d;
    d.numBanco = static_cast<int>(codigoDoCampo(edtNumBanco));
    d.agencia = edtAgencia->text();
    d.contaCorrente = edtContaCorrente->text();
    d.movimento = Movimento{*valor, dtDeposito->date(), static_cast<int>(codigoDoCampo(edtOrigem)),
                             static_cast<int>(codigoDoCampo(edtDestino)), edtHistorico->text()};
    const ResultadoMovimento r = repo_.salvarDeposito(codDeposito_, d, sessao().codigoEmpresa(), Operador::daSessao());
    // A refusal leaves the fields and the deposit number as they were, so the user can correct the
    // entry and save again.
    if (!r.ok) {
        mensagens().atencao(r.mensagem);
        return;
    }
    emEdicao(false);
}

} // namespace telvara::tesouraria

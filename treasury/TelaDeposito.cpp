/*
 * Runs the life of one deposit on screen, with a nonzero codDeposito_ meaning that a deposit is
 * open. "Novo" has the derived screen create the row and then unlocks the fields through
 * emEdicao(true); saving is left to the derived screen; cancelling discards the row and goes
 * through emEdicao(false), which resets the number and the fields. criarCamposBanco and
 * adicionarBotoes must both have run before emEdicao, which uses their widgets without testing for
 * null.
 */
#include "treasury/TelaDeposito.h"

#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "screens/base/ComponentesTela.h"
#include "treasury/PesquisasDeposito.h"
#include "treasury/RegistroAberto.h"

#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace telvara::tesouraria {

TelaDeposito::TelaDeposito(QWidget* dono) : TfrmModelo(dono) {
    lblCodUsuario = rotulo(Panel2, QStringLiteral("lblCodUsuario"), {});
    lblUsuario = rotulo(Panel2, QStringLiteral("lblUsuario"), {});
}

void TelaDeposito::criarCamposBanco() {
    edtNumBanco = campo(Panel2, QStringLiteral("edtNumBanco"), QStringLiteral("0"));
    lblNomeBanco = rotulo(Panel2, QStringLiteral("lblNomeBanco"), {});
    edtAgencia = campo(Panel2, QStringLiteral("edtAgencia"));
    edtAgencia->setMaxLength(8);
    edtContaCorrente = campo(Panel2, QStringLiteral("edtContaCorrente"));
    edtContaCorrente->setMaxLength(10);
    dtDeposito = campoData(Panel2, QStringLiteral("dtDeposito"));
    // editingFinished comes on Enter and again on loss of focus, so the handler has to tolerate
    // repeated calls.
    connect(edtNumBanco, &QLineEdit::editingFinished, this, protegido(this, &TelaDeposito::edtNumBancoExit));
}

void TelaDeposito::adicionarBotoes(QHBoxLayout* linha) {
    btnNovo = botao(Panel2, QStringLiteral("btnNovo"), QStringLiteral("Novo"));
    btnSalvar = botao(Panel2, QStringLiteral("btnSalvar"), QStringLiteral("Salvar"));
    btnCancelar = botao(Panel2, QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    for (QPushButton* b : {btnNovo, btnSalvar, btnCancelar, btnSair}) linha->addWidget(b);
    connect(btnNovo, &QPushButton::clicked, this, protegido(this, &TelaDeposito::btnNovoClick));
    connect(btnSalvar, &QPushButton::clicked, this, protegido(this, &TelaDeposito::btnSalvarClick));
    connect(btnCancelar, &QPushButton::clicked, this, protegido(this, &TelaDeposito::btnCancelarClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TelaDeposito::btnSairClick));
}

void TelaDeposito::emEdicao(bool aberto) {
    for (QWidget* w : campos_) w->setEnabled(aberto);
    btnSalvar->setEnabled(aberto);
    btnCancelar->setEnabled(aberto);
    btnNovo->setEnabled(!aberto);
    btnSair->setEnabled(!aberto);
    // Opening stops here and keeps the field contents; only the closed state resets them.
    if (aberto) return;
    codDeposito_ = 0;
    bancoEncontrado_ = false;
    edtNumBanco->setText(QStringLiteral("0"));
    lblNomeBanco->clear();
    edtAgencia->clear();
    edtContaCorrente->clear();
    limparDeposito();
}

void TelaDeposito::btnNovoClick() {
    const QDateTime agora = QDateTime::currentDateTime();
    const Operador op = Operador::daSessao();
    // If this throws, codDeposito_ keeps its value and the fields stay locked, because
    // emEdicao(true) has not run yet.
    codDeposito_ = abrirDeposito(agora, op);
    emEdicao(true);
    lblCodUsuario->setText(QString::number(op.codigo));
    lblUsuario->setText(op.login);
    dtDeposito->setDate(agora.date());
    depositoAberto();
}

void TelaDeposito::edtNumBancoExit() {
    // isModified is true only after typing, so merely passing through the box does no lookup. The
    // flag is dropped before the lookup, or the focus loss caused by the question below could
    // start a second one.
    if (codDeposito_ == 0 || !edtNumBanco->isModified()) return;
    edtNumBanco->setModified(false);
    const std::optional<QString> nome = nomeBanco(static_cast<int>(codigoDoCampo(edtNumBanco)));
    bancoEncontrado_ = nome.has_value();
    lblNomeBanco->setText(nome.value_or(QString()));
    if (nome) return;
    if (!mensagens().confirmar(QStringLiteral("Não foi encontrado este banco. Deseja procurar em uma lista?"))) return;
    const std::unique_ptr<PesquisaBancos> p = pesquisaBancos();
    p->aoEscolher = [this](int n) {
        edtNumBanco->setText(QString::number(n));
        // setText clears the modified flag; without setting it again the nested call would return
        // at its first test and the chosen bank's name would not be loaded.
        edtNumBanco->setModified(true);
        edtNumBancoExit();
    };
    p->exec();
}

void TelaDeposito::btnCancelarClick() {
    if (codDeposito_ == 0) return;
    if (!mensagens().confirmar(QStringLiteral("Deseja realmente cancelar esta operação?"))) return;
    // The discard needs the number, so it comes before emEdicao(false) sets it to 0.
    descartarDeposito(codDeposito_);
    emEdicao(false);
}

void TelaDeposito::btnSairClick() { close(); }

void TelaDeposito::closeEvent(QCloseEvent* e) {
    // A declined question leaves codDeposito_ nonzero, which is how the second function reports
    // that the deposit is still open. The base class handles the event only when the helper
    // returns true.
    if (cancelarAoFechar(e, [this] { btnCancelarClick(); }, [this] { return codDeposito_ != 0; }))
        TfrmModelo::closeEvent(e);
}

} // namespace telvara::tesouraria

#include "treasury/TfrmDepositoDinheiro.h"

#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "screens/base/ComponentesTela.h"
#include "treasury/RegistroAberto.h"
#include "treasury/PesquisasDeposito.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::tesouraria {

QPointer<TfrmDepositoDinheiro> frmDepositoDinheiro;

TfrmDepositoDinheiro::TfrmDepositoDinheiro(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmDepositoDinheiro"));
    setWindowTitle(QStringLiteral("Depósito em Dinheiro"));
    resize(760, 380);

    auto* v = new QVBoxLayout(Panel2);
    auto* g = new QGridLayout;
    int linha = 0;
    auto par = [&](const QString& nome, const QString& texto, QWidget* w, QWidget* ao = nullptr) {
        g->addWidget(rotulo(Panel2, nome, texto), linha, 0);
        g->addWidget(w, linha, 1);
        if (ao) g->addWidget(ao, linha, 2);
        ++linha;
    };
    lblCodigo = rotulo(Panel2, QStringLiteral("lblCodigo"), QStringLiteral("0"));
    par(QStringLiteral("Label1"), QStringLiteral("CÓDIGO"), lblCodigo);
    edtNumBanco = campo(Panel2, QStringLiteral("edtNumBanco"), QStringLiteral("0"));
    lblNomeBanco = rotulo(Panel2, QStringLiteral("lblNomeBanco"), {});
    par(QStringLiteral("Label2"), QStringLiteral("NUM. BANCO"), edtNumBanco, lblNomeBanco);
    edtAgencia = campo(Panel2, QStringLiteral("edtAgencia"));
    edtAgencia->setMaxLength(8);
    par(QStringLiteral("Label3"), QStringLiteral("AGENCIA"), edtAgencia);
    edtContaCorrente = campo(Panel2, QStringLiteral("edtContaCorrente"));
    edtContaCorrente->setMaxLength(10);
    par(QStringLiteral("Label4"), QStringLiteral("CONTA CORRENTE"), edtContaCorrente);
    dtDeposito = campoData(Panel2, QStringLiteral("dtDeposito"));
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
    g->addWidget(rotulo(Panel2, QStringLiteral("Label9"), QStringLiteral("HISTÓRICO")), linha, 0);
    g->addWidget(edtHistorico, linha++, 1, 1, 2);
    lblCodUsuario = rotulo(Panel2, QStringLiteral("lblCodUsuario"), {});
    par(QStringLiteral("Label10"), QStringLiteral("CÓD. USUÁRIO"), lblCodUsuario);
    lblUsuario = rotulo(Panel2, QStringLiteral("lblUsuario"), {});
    par(QStringLiteral("Label11"), QStringLiteral("USUÁRIO"), lblUsuario);
    g->setColumnStretch(2, 1);
    v->addLayout(g);
    v->addStretch(1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnNovo = botao(Panel2, QStringLiteral("btnNovo"), QStringLiteral("Novo"));
    btnSalvar = botao(Panel2, QStringLiteral("btnSalvar"), QStringLiteral("Salvar"));
    btnCancelar = botao(Panel2, QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    for (QPushButton* b : {btnNovo, btnSalvar, btnCancelar, btnSair}) botoes->addWidget(b);
    v->addLayout(botoes);

    campos_ = {edtNumBanco, edtAgencia, edtContaCorrente, dtDeposito, edtValor, edtOrigem, edtDestino, edtHistorico};
    connect(btnNovo, &QPushButton::clicked, this, protegido(this, &TfrmDepositoDinheiro::btnNovoClick));
    connect(btnSalvar, &QPushButton::clicked, this, protegido(this, &TfrmDepositoDinheiro::btnSalvarClick));
    connect(btnCancelar, &QPushButton::clicked, this, protegido(this, &TfrmDepositoDinheiro::btnCancelarClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmDepositoDinheiro::btnSairClick));
    connect(edtNumBanco, &QLineEdit::editingFinished, this, protegido(this, &TfrmDepositoDinheiro::edtNumBancoExit));
    connect(edtOrigem, &QLineEdit::editingFinished, this, protegido(this, &TfrmDepositoDinheiro::edtOrigemExit));
    connect(edtDestino, &QLineEdit::editingFinished, this, protegido(this, &TfrmDepositoDinheiro::edtDestinoExit));
    emEdicao(false);
}

void TfrmDepositoDinheiro::emEdicao(bool aberto) {
    for (QWidget* w : campos_) w->setEnabled(aberto);
    btnSalvar->setEnabled(aberto);
    btnCancelar->setEnabled(aberto);
    btnNovo->setEnabled(!aberto);
    btnSair->setEnabled(!aberto);
    if (!aberto) {
        codDeposito_ = 0;
        for (QLineEdit* e : {edtNumBanco, edtOrigem, edtDestino}) e->setText(QStringLiteral("0"));
        for (QLineEdit* e : {edtAgencia, edtContaCorrente, edtHistorico}) e->clear();
        edtValor->setText(QStringLiteral("0,00"));
        for (QLabel* l : {lblNomeBanco, lblOrigem, lblDestino}) l->clear();
    }
}

void TfrmDepositoDinheiro::btnNovoClick() {
    const QDateTime agora = QDateTime::currentDateTime();
    const Operador op = Operador::daSessao();
    const qint64 numero = repo_.novoDeposito(agora, op);
    emEdicao(true);
    codDeposito_ = numero;
    lblCodigo->setText(QString::number(numero));
    lblCodUsuario->setText(QString::number(op.codigo));
    lblUsuario->setText(op.login);
    dtDeposito->setDate(agora.date());
    edtNumBanco->setFocus();
}

void TfrmDepositoDinheiro::edtNumBancoExit() {
    if (codDeposito_ == 0 || !edtNumBanco->isModified()) return;
    edtNumBanco->setModified(false);
    const std::optional<QString> nome = repo_.nomeBanco(static_cast<int>(codigoDoCampo(edtNumBanco)));
    lblNomeBanco->setText(nome.value_or(QString()));
    if (nome) return;
    if (!mensagens().confirmar(QStringLiteral("Não foi encontrado este banco. Deseja procurar em uma lista?"))) return;
    TfrmProcBanco3 p(this);
    p.aoEscolher = [this](int n) {
        edtNumBanco->setText(QString::number(n));
        edtNumBanco->setModified(true);
        edtNumBancoExit();
    };
    p.exec();
}

template <class Picker>
void TfrmDepositoDinheiro::conferirConta(QLineEdit* campo, QLabel* nome) {
    if (codDeposito_ == 0 || !campo->isModified()) return;
    campo->setModified(false);
    const std::optional<QString> conta = repo_.nomeConta(static_cast<int>(codigoDoCampo(campo)));
    nome->setText(conta.value_or(QString()));
    if (conta) return;
    Picker p(this);
    p.aoEscolher = [this, campo, nome](int c) {
        campo->setText(QString::number(c));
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
    if (!r.ok) {
        mensagens().atencao(r.mensagem);
        return;
    }
    emEdicao(false);
}

void TfrmDepositoDinheiro::btnCancelarClick() {
    if (codDeposito_ == 0) return;
    if (!mensagens().confirmar(QStringLiteral("Deseja realmente cancelar esta operação?"))) return;
    repo_.cancelarDeposito(codDeposito_);
    emEdicao(false);
}

void TfrmDepositoDinheiro::btnSairClick() { close(); }

void TfrmDepositoDinheiro::closeEvent(QCloseEvent* e) {
    if (cancelarAoFechar(e, [this] { btnCancelarClick(); }, [this] { return codDeposito_ != 0; }))
        TfrmModelo::closeEvent(e);
}

} // namespace telvara::tesouraria

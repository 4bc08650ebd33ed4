#include "app/TfrmParametros.h"

#include "core/Protegido.h"

#include "app/TelasPrincipal.h"
#include "core/Mensagens.h"
#include "core/Sessao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara {

QPointer<TfrmParametros> frmParametros;

TfrmParametros::TfrmParametros(QWidget* dono) : TfrmModelo(dono), qryParametros(this) {
    setObjectName(QStringLiteral("frmParametros"));
    setWindowTitle(QStringLiteral("PARÂMETROS DO SISTEMA"));
    administrador_ = recusaDireito(Direito::Perfil).isEmpty();

    auto* v = new QVBoxLayout(Panel2);
    auto* barra = new QHBoxLayout;
    auto botao = [this, barra](QPushButton*& b, const char* nome, const QString& texto) {
        b = new QPushButton(texto, Panel2);
        b->setObjectName(QString::fromLatin1(nome));
        barra->addWidget(b);
    };
    botao(btnAlterar, "btnAlterar", QStringLiteral("Editar"));
    botao(btnSalvar, "btnSalvar", QStringLiteral("Salvar"));
    botao(btnCancelar, "btnCancelar", QStringLiteral("Cancelar"));
    barra->addStretch();
    botao(btnSair, "btnSair", QStringLiteral("Sair [ESC]"));
    btnAlterar->setIcon(Imagens(1));
    btnSalvar->setIcon(Imagens(2));
    btnCancelar->setIcon(Imagens(3));
    btnSair->setIcon(Imagens(6));
    v->addLayout(barra);

    auto* f = new QFormLayout;
    auto campo = [this, f](QLineEdit*& e, const char* nome, const QString& rotulo) {
        e = new QLineEdit(Panel2);
        e->setObjectName(QString::fromLatin1(nome));
        f->addRow(rotulo, e);
    };
    campo(edtEmailEnvio, "edtEmailEnvio", QStringLiteral("E-MAIL"));
    campo(edtFromEmail, "edtFromEmail", QStringLiteral("FROM E-MAIL"));
    campo(edtUsernameEmail, "edtUsernameEmail", QStringLiteral("USUÁRIO E-MAIL"));
    campo(edtPasswordEmail, "edtPasswordEmail", QStringLiteral("SENHA E-MAIL"));
    edtPasswordEmail->setEchoMode(QLineEdit::Password);
    campo(edtPortaEmail, "edtPortaEmail", QStringLiteral("PORTA E-MAIL"));
    campo(edtHostEmail, "edtHostEmail", QStringLiteral("HOST E-MAIL"));
    campo(edtSMTPMail, "edtSMTPMail", QStringLiteral("SMTP"));
    cbSSLEmail = new QComboBox(Panel2);
    cbSSLEmail->setObjectName(QStringLiteral("cbSSLEmail"));
    f->addRow(QStringLiteral("Conexão SSL:"), cbSSLEmail);
    cbTLSEmail = new QComboBox(Panel2);
    cbTLSEmail->setObjectName(QStringLiteral("cbTLSEmail"));
    f->addRow(QStringLiteral("Conexão TLS:"), cbTLSEmail);
    v->addLayout(f);
    v->addStretch();

    using Caixa = Registro::Caixa;
    const QStringList simNao = {QStringLiteral("SIM"), QStringLiteral("NÃO")};
    const QStringList letras = {QStringLiteral("S"), QStringLiteral("N")};
    qryParametros.definirTabela(QStringLiteral("cadparametos"), QStringLiteral("codfilial"));
    qryParametros.ligar(edtEmailEnvio, QStringLiteral("EmailEnvio"), Caixa::Minusculas, true);
    qryParametros.ligar(edtFromEmail, QStringLiteral("FromEmail"), Caixa::Maiusculas, true);
    qryParametros.ligar(edtUsernameEmail, QStringLiteral("UsernameEmail"), Caixa::Minusculas);
    qryParametros.ligar(edtPasswordEmail, QStringLiteral("PasswordEmail"));
    qryParametros.ligar(edtPortaEmail, QStringLiteral("PortaEmail"));
    qryParametros.ligar(edtHostEmail, QStringLiteral("HostEmail"), Caixa::Minusculas);
    qryParametros.ligar(edtSMTPMail, QStringLiteral("SMTPMail"), Caixa::Minusculas);
    qryParametros.ligar(cbSSLEmail, QStringLiteral("SSLEmail"), simNao, letras);
    qryParametros.ligar(cbTLSEmail, QStringLiteral("TLSEmail"), simNao, letras);

    connect(&qryParametros, &Registro::estadoMudou, this, protegido(this, &TfrmParametros::dscParametrosDataChange));
    connect(&qryParametros, &Registro::valorMudou, this, protegido(this, &TfrmParametros::dscParametrosDataChange));
    connect(btnAlterar, &QPushButton::clicked, this, protegido(this, &TfrmParametros::btnAlterarClick));
    connect(btnSalvar, &QPushButton::clicked, this, protegido(this, &TfrmParametros::btnSalvarClick));
    connect(btnCancelar, &QPushButton::clicked, this, protegido(this, &TfrmParametros::btnCancelarClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmParametros::btnSairClick));

    // FormCreate: the row of the session's branch, the one the senders read.
    try {
        qryParametros.abrir(QStringLiteral("SELECT * FROM cadparametos WHERE codfilial = :filial LIMIT 1"),
                            {{QStringLiteral("filial"), sessao().codigoEmpresa()}});
    } catch (const ErroBanco& e) {
        avisarErro(e);
    }
    dscParametrosDataChange();
    resize(520, 360);
}

TfrmParametros::Habilitacao TfrmParametros::regra(Registro::Estado estado, bool temLinha, bool administrador) {
    const bool editando = estado == Registro::Estado::Editando || estado == Registro::Estado::Inserindo;
    return {.editar = !editando && temLinha,
            .salvar = editando,
            .cancelar = editando,
            .sair = !editando,
            .campos = editando && administrador,
            .emails = true};
}

void TfrmParametros::dscParametrosDataChange() {
    const Habilitacao h = regra(qryParametros.estado(), !qryParametros.vazio(), administrador_);
    btnAlterar->setEnabled(h.editar);
    btnSalvar->setEnabled(h.salvar);
    btnCancelar->setEnabled(h.cancelar);
    btnSair->setEnabled(h.sair);
    for (QWidget* w : {static_cast<QWidget*>(edtUsernameEmail), static_cast<QWidget*>(edtPasswordEmail),
                       static_cast<QWidget*>(edtPortaEmail), static_cast<QWidget*>(edtHostEmail),
                       static_cast<QWidget*>(edtSMTPMail), static_cast<QWidget*>(cbSSLEmail),
                       static_cast<QWidget*>(cbTLSEmail)})
        w->setEnabled(h.campos);
    edtEmailEnvio->setEnabled(h.emails);
    edtFromEmail->setEnabled(h.emails);
}

void TfrmParametros::btnAlterarClick() { qryParametros.editar(); }

void TfrmParametros::btnSalvarClick() {
    if (!qryParametros.salvar())
        avisarFalha(qryParametros);
}

void TfrmParametros::btnCancelarClick() { qryParametros.cancelar(); }

void TfrmParametros::btnSairClick() {
    if (!qryParametros.editando()) close();
}

} // namespace telvara

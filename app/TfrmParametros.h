#pragma once
// TfrmParametros ("PARÂMETROS DO SISTEMA"): the mail settings of the
// parameters row of the session's branch (EmpresaCodigo), the row every
// sender reads. Browsing and editing on the shared record class; only
// "E-MAIL" and "FROM E-MAIL" take typing while browsing (which starts
// editing); Esc leaves only while browsing. The password shows as dots.
// Anyone may open the screen; the mail server's settings (account,
// password, port, host, SMTP, SSL, TLS) are edited only by a user of the
// administrator profile.
#include "screens/base/Registro.h"
#include "screens/base/TfrmModelo.h"

#include <QPointer>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace telvara {

class TfrmParametros : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmParametros(QWidget* dono = nullptr);

    QLineEdit* edtEmailEnvio = nullptr;   // "E-MAIL"
    QLineEdit* edtFromEmail = nullptr;    // "FROM E-MAIL"
    QLineEdit* edtUsernameEmail = nullptr; // "USUÁRIO E-MAIL"
    QLineEdit* edtPasswordEmail = nullptr; // "SENHA E-MAIL"
    QLineEdit* edtPortaEmail = nullptr;   // "PORTA E-MAIL"
    QLineEdit* edtHostEmail = nullptr;    // "HOST E-MAIL"
    QLineEdit* edtSMTPMail = nullptr;     // "SMTP"
    QComboBox* cbSSLEmail = nullptr;      // "Conexão SSL:"
    QComboBox* cbTLSEmail = nullptr;      // "Conexão TLS:"
    QPushButton* btnAlterar = nullptr;    // "Editar"
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnSair = nullptr;

    Registro qryParametros;

    // The enabling rule for a state of the row (also: whether there is a row
    // and whether the user may change the mail server's settings).
    struct Habilitacao {
        bool editar, salvar, cancelar, sair, campos, emails;
    };
    static Habilitacao regra(Registro::Estado estado, bool temLinha, bool administrador = true);

public slots:
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnSairClick();
    void dscParametrosDataChange();

private:
    bool administrador_ = false;
};

extern QPointer<TfrmParametros> frmParametros;

} // namespace telvara

#pragma once
// The rules and statements of the e-mail screen, callable without a window:
// the mail settings of the branch's parameters row, the company data, the
// provider presets, the fixed message text and the message built from the
// screen's fields.
#include "mail/SmtpClient.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace telvara::RegrasEnvioEmail {

// The mail columns of cadparametos. SSLEmail and TLSEmail hold "S" (on) or
// "N" (off), the letters every sender of the program reads.
struct ParametrosEmail {
    QString SMTPMail, POPMail, PortaEmail, UsernameEmail, PasswordEmail, HostEmail;
    QString SSLEmail, TLSEmail;
};

struct DadosEmpresa {
    QString fantasia, razaosocial, endereco, numero, bairro, cidade, email, telefone, telefone2;
};

// The branch of the session: the digits of EmpresaCodigo.
int codigoFilial();

// The parameters row of the branch; nullopt when there is none. Throws ErroBanco.
std::optional<ParametrosEmail> carregarParametros(int codFilial);
// Writes the mail columns of the branch's row (the row is created when the
// branch has none). Throws ErroBanco.
void salvarParametros(int codFilial, const ParametrosEmail& p);
// The company row; empty values when there is none. Throws ErroBanco.
DadosEmpresa carregarEmpresa(int codEmpresa);

// Only the administrator profile changes the mail settings of the company.
bool podeAlterarConfiguracao();

// The letter stored for a box: "S"/"N"; a stored letter other than these is
// written back unchanged as long as the box keeps the state it was read as.
QString letraDaCaixa(bool marcada, const QString& letraLida);
bool caixaDaLetra(const QString& letra);

// Provider presets of the list ComboBox1.
struct PresetProvedor {
    QString smtp;
    int porta;
    bool ssl; // implicit TLS
    bool tls; // STARTTLS
};
// nullopt for "<< NENHUM >>" and unknown items: nothing changes.
std::optional<PresetProvedor> presetProvedor(const QString& item);
QStringList itensProvedores();

// The lines of the message text the screen starts with.
QStringList textoPadrao(const DadosEmpresa& e);

// What the screen holds when "Enviar" is clicked.
struct CamposEnvio {
    QString para, assunto, cc, bcc;
    QString texto;              // the message text
    bool enviarTxt = true;
    bool confirmacao = true;
    QString charset;
    QStringList anexos;         // file paths in list order
    QString remetente;          // "EMail "
    QString usuarioLogin;
    DadosEmpresa empresa;
};
// The message by the screen's rules, or nullopt with the reason in `erro`
// (nothing is sent then).
std::optional<MensagemEmail> montarMensagem(const CamposEnvio& c, QString* erro);

// The connection from the server tab.
ConfiguracaoSmtp configuracaoSmtp(const QString& smtp, const QString& porta, const QString& usuario,
                                  const QString& senha, bool ssl, bool tls);

// The mail account the program sends documents from (an order, a boleto):
// the first parameters row's server and sender, the company's first row's
// name, CNPJ and telephone. A password never crosses the network in clear:
// without implicit TLS the server must offer STARTTLS. Throws ErroBanco.
struct ContaEnvio {
    ConfiguracaoSmtp smtp;
    QString remetente;   // FromEmail
    QString fantasia, cnpj, telefone;
};
ContaEnvio contaEnvioDaEmpresa();

} // namespace telvara::RegrasEnvioEmail

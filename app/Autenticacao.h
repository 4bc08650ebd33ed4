#pragma once
// The sign-in check against the shared user table and the session it sets.
#include <QString>
#include <optional>

namespace telvara {

struct UsuarioEncontrado {
    QString login;
    QString codusur;
    QString perfil;
    QString codcaixa;
    QString codfunc;
    QString alteraJuros;
    QString status;
};

// Looks the user up by login or by the number made of the name's digits, with
// the password stored under AES_ENCRYPT with ChaveSenhaUsuario, else stored as
// plain text (compared trimmed). Where several users match, the one whose
// login is the typed name wins. Throws ErroBanco on a database failure.
std::optional<UsuarioEncontrado> autenticarUsuario(const QString& nome, const QString& senha);

// Sets the session values of a signed-in user and the company code.
void abrirSessao(const UsuarioEncontrado& u);

// True when the user is registered but not allowed in (status exactly "N").
bool usuarioBloqueado(const UsuarioEncontrado& u);

// The status-bar texts of the session.
QString textoPainelCodigoUsuario(const QString& codigo); // panel 2: 00007
QString textoPainelServidor();                           // panel 13

} // namespace telvara

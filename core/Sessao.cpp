/*
 * Holds the one session and the one set of main-window values, each created on first use, and
 * checks the signed-in profile.
 */
#include "core/Sessao.h"

#include "core/Configuracao.h"

namespace telvara {

Sessao& sessao() {
    static Sessao s;
    return s;
}

EstadoPrincipal& estadoPrincipal() {
    static EstadoPrincipal e;
    return e;
}

bool perfilAdministrador() {
    const QString perfil = sessao().UsuarioPerfil.trimmed();
    // The empty test keeps an empty setting from matching an empty profile.
    return !perfil.isEmpty() && perfil == Configuracao::texto(QStringLiteral("PerfilAdministrador")).trimmed();
}

} // namespace telvara

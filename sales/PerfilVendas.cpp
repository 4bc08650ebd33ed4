/*
 * Compares the trimmed profile texts exactly; a blank profile is refused first, so it cannot match
 * a blank setting.
 */
#include "sales/PerfilVendas.h"

#include "core/Configuracao.h"
#include "core/Sessao.h"

namespace telvara::vendas {

bool usuarioAdministrador() {
    const QString perfil = sessao().UsuarioPerfil.trimmed();
    return !perfil.isEmpty() && perfil == Configuracao::texto(QStringLiteral("PerfilAdministrador")).trimmed();
}

} // namespace telvara::vendas

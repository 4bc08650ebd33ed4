#include "core/Sessao.h"

namespace telvara {

Sessao& sessao() {
    static Sessao s;
    return s;
}

EstadoPrincipal& estadoPrincipal() {
    static EstadoPrincipal e;
    return e;
}

} // namespace telvara

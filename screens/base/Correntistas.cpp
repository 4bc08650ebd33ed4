/*
 * Hands out the one shared hook object, created on first call.
 */
#include "screens/base/Correntistas.h"

namespace telvara {

AcessoCorrentistas& acessoCorrentistas()
{
    static AcessoCorrentistas a;
    return a;
}

} // namespace telvara

#include "screens/base/CobrancaChamados.h"

#include <utility>

namespace telvara {

namespace {
AbridorVendaDeChamado& abridor()
{
    static AbridorVendaDeChamado a;
    return a;
}
} // namespace

AbridorVendaDeChamado definirAbridorVendaDeChamado(AbridorVendaDeChamado novo)
{
    return std::exchange(abridor(), std::move(novo));
}

bool abrirVendaDeChamado(QWidget* dono, const CobrancaChamados& cobranca)
{
    if (!abridor())
        return false;
    abridor()(dono, cobranca);
    return true;
}

} // namespace telvara

/*
 * Keeps one program-wide opener in a function-local static, built on first use, which
 * definirAbridorParcelamento swaps and abrirParcelamento calls when it is set.
 */
#include "screens/base/Parcelamento.h"

#include <utility>

namespace telvara {

namespace {
AbridorParcelamento& abridor()
{
    static AbridorParcelamento a;
    return a;
}
} // namespace

AbridorParcelamento definirAbridorParcelamento(AbridorParcelamento novo)
{
    return std::exchange(abridor(), std::move(novo));
}

bool abrirParcelamento(QWidget* dono, const PedidoParcelamento& pedido)
{
    if (!abridor())
        return false;
    abridor()(dono, pedido);
    return true;
}

} // namespace telvara

#include "screens/base/ImpressaoPedido.h"

#include <utility>

namespace telvara {

namespace {
ImpressorPedido& impressor()
{
    static ImpressorPedido i;
    return i;
}
} // namespace

ImpressorPedido definirImpressorPedido(ImpressorPedido novo)
{
    return std::exchange(impressor(), std::move(novo));
}

bool impressorPedidoDefinido()
{
    return static_cast<bool>(impressor());
}

bool imprimirPedido(QWidget* dono, qint64 numped)
{
    if (!impressor())
        return false;
    impressor()(dono, numped);
    return true;
}

} // namespace telvara

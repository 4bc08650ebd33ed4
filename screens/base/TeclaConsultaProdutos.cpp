#include "screens/base/TeclaConsultaProdutos.h"

#include <utility>

namespace telvara {

namespace {
AbridorConsultaProdutos& abridor()
{
    static AbridorConsultaProdutos a;
    return a;
}
} // namespace

AbridorConsultaProdutos definirAbridorConsultaProdutos(AbridorConsultaProdutos novo)
{
    return std::exchange(abridor(), std::move(novo));
}

void abrirConsultaProdutosPelaTecla(QWidget* dono)
{
    if (abridor())
        abridor()(dono);
}

} // namespace telvara

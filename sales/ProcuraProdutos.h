#pragma once
// The statement of the product search of the sales screen (TfrmProcProd2):
// the products whose description contains the typed text, with their brand,
// stock and price, ordered by description. The description is looked up
// through the products' trigram table (the product lookup's fast search), so
// that a keystroke does not scan the whole catalogue.
#include "cadastros/ConsultaProdutos.h"

namespace telvara::vendas {

class ProcuraProdutos {
public:
    // Columns codprod, descricao, QTESTOQUE, marca, punit. Empty text: every product.
    static ConsultaProdutos::Busca montarBusca(const QString& texto);
    // Runs montarBusca on `q`; throws ErroBanco on failure.
    static void buscar(Consulta& q, const QString& texto);
};

} // namespace telvara::vendas

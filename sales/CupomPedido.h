#pragma once
// The order's 48-column text coupons for small receipt printers: the
// non-fiscal conference coupon ("COMANDA SIMPLES CONFERENCIA") and the same
// coupon with the order's instalment plan. Every line is at most
// LarguraImpressao characters: longer texts are cut, and a dotted amount line
// too long for one line puts its amount on the next one.
#include "sales/ImpressoesMatriciais.h"

#include <QStringList>

namespace telvara::vendas {

// The coupon's lines; `comParcelamento` lists the instalment plan under
// "PARCELAMENTO" (the down payment once, then the instalments numbered 1..n).
QStringList cupomPedido(const DadosPedidoMatricial& d, const MomentoImpressao& m, bool comParcelamento);

} // namespace telvara::vendas

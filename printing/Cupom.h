#pragma once
// The lines of the 48-column text coupons: plain text lines, each
// LarguraImpressao characters wide (estadoPrincipal()).
#include <QString>

namespace telvara::cupom {

// '-' repeated LarguraImpressao times.
QString linhaSeparadora();
// LarguraImpressao blanks.
QString linhaEmBranco();
// The blanks before a centred text: trunc(LarguraImpressao / 2 - length / 2),
// never below 0. Stored in estadoPrincipal().EspacosCentralizar and returned.
int calcularEspacosCentralizar(const QString& texto);
// The text preceded by its EspacosCentralizar blanks.
QString linhaCentralizada(const QString& texto);
// The label, '.' so that the line is LarguraImpressao long, then the amount
// (no dots when label and amount are longer together).
QString linhaRotuloValor(const QString& rotulo, const QString& valor);

} // namespace telvara::cupom

#pragma once
// Amounts in reais written out in words, as cheques, receipts and promissory
// notes print them ("duzentos e trinta e quatro mil, quinhentos e sessenta e
// sete reais e oitenta e nove centavos").
#include "core/Dinheiro.h"

#include <QString>
#include <QtGlobal>

namespace telvara {

// A whole number in words (masculine): 0 "zero", 101 "cento e um",
// 2000000 "dois milhões".
QString NumeroPorExtenso(qint64 numero);

// An amount given in centavos: 100 "um real", 250 "dois reais e cinquenta
// centavos", 1 "um centavo", 100000000 "um milhão de reais", 0 "zero reais".
// A negative amount is preceded by "menos".
QString ValorPorExtenso(qint64 centavos);
// An amount of money, rounded to whole centavos (half away from zero).
QString ValorPorExtenso(const Dinheiro& valor);

} // namespace telvara

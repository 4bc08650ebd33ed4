#pragma once
// The values of a purchase-order line, worked out in whole 1/10000 of a real
// (quantities and percentages too) with halves rounded to the even neighbour:
//   D = discount% x U, I = IPI% x (U - D), S = ST% x (U - D),
//   N = U - D + I + S, total = Q x N rounded to two places.
// The same computation serves a new line and a changed one.
#include <QString>
#include <QtGlobal>

namespace telvara::pagar {

struct ValoresItemCompra {
    qint64 quantidade = 0;   // Q
    qint64 unitario = 0;     // U
    qint64 percDesconto = 0; // the three percentages as typed, x 10000
    qint64 percIpi = 0;
    qint64 percSt = 0;
    qint64 desconto = 0;     // D, per unit
    qint64 ipi = 0;          // I, per unit
    qint64 st = 0;           // S, per unit
    qint64 liquido = 0;      // N
    qint64 total = 0;        // Q x N at two places, x 10000
};

// A typed number x 10000: thousands points ignored, decimal comma; 0 when
// the text does not read as a number.
qint64 lerUnidades(const QString& texto);
// n / d rounded to the nearest whole, a half to the even neighbour (d > 0).
qint64 dividirArredondandoPar(__int128 n, __int128 d);

ValoresItemCompra calcularItemCompra(qint64 quantidade, qint64 unitario, qint64 percDesconto, qint64 percIpi,
                                     qint64 percSt);
// From the texts of the entry's fields.
ValoresItemCompra calcularItemCompra(const QString& quantidade, const QString& unitario, const QString& percDesconto,
                                     const QString& percIpi, const QString& percSt);

// Units as "#,##0.00" (or with `casas` places), rounded half away from zero.
QString formatarUnidades(qint64 unidades, int casas = 2);

} // namespace telvara::pagar

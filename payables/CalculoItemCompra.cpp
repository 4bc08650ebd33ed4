/*
 * Works out a purchase-order line from typed texts or from whole units. The text overload turns
 * each field into units and hands over to the integer one, so both share a single rounding path.
 * Each amount is rounded before the next step uses it, so the order of the steps affects the
 * result.
 */
#include "payables/CalculoItemCompra.h"

#include "core/Dinheiro.h"

namespace telvara::pagar {

qint64 lerUnidades(const QString& texto) {
    // The points go before the comma becomes one, or the decimal point would be removed too:
    // "1.234,56" becomes "1234.56", 12345600 units.
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<Dinheiro> d = Dinheiro::deDecimal(t);
    return d ? d->unidades() : 0;
}

qint64 dividirArredondandoPar(__int128 n, __int128 d) {
    // Works on the magnitude and restores the sign last: -25 / 10 gives -2 and 35 / 10 gives 4.
    const bool negativo = n < 0;
    if (negativo) n = -n;
    __int128 q = n / d;
    const __int128 r = n % d;
    if (2 * r > d || (2 * r == d && (q % 2) != 0)) ++q;
    return static_cast<qint64>(negativo ? -q : q);
}

ValoresItemCompra calcularItemCompra(qint64 quantidade, qint64 unitario, qint64 percDesconto, qint64 percIpi,
                                     qint64 percSt) {
    constexpr qint64 cem = 100 * Dinheiro::Escala; // a percentage x 10000 over 100%
    ValoresItemCompra v;
    v.quantidade = quantidade;
    v.unitario = unitario;
    v.percDesconto = percDesconto;
    v.percIpi = percIpi;
    v.percSt = percSt;
    // U 100000 with 10% discount and 5% IPI: D 10000, base 90000, I 4500, N 94500; a quantity of 3
    // totals 283500, or 28,35. The casts come before the products, which could exceed 64 bits.
    v.desconto = dividirArredondandoPar(static_cast<__int128>(percDesconto) * unitario, cem);
    const qint64 base = unitario - v.desconto;
    v.ipi = dividirArredondandoPar(static_cast<__int128>(percIpi) * base, cem);
    v.st = dividirArredondandoPar(static_cast<__int128>(percSt) * base, cem);
    v.liquido = base + v.ipi + v.st;
    // Q x N is in 1/10^8 of a real; to cents: / 10^6; back to units: x 100.
    v.total = dividirArredondandoPar(static_cast<__int128>(quantidade) * v.liquido, 1000000) * 100;
    return v;
}

ValoresItemCompra calcularItemCompra(const QString& quantidade, const QString& unitario, const QString& percDesconto,
                                     const QString& percIpi, const QString& percSt) {
    return calcularItemCompra(lerUnidades(quantidade), lerUnidades(unitario), lerUnidades(percDesconto),
                              lerUnidades(percIpi), lerUnidades(percSt));
}

QString formatarUnidades(qint64 unidades, int casas) {
    return formatarNumeroFixo(unidades, Dinheiro::Casas, casas);
}

} // namespace telvara::pagar

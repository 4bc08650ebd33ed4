/*
 * Holds amounts as 64-bit counts of ten-thousandths, but calculates in 128-bit integers and
 * narrows only the final result. Texts and doubles are first taken apart into decimal digits,
 * which fixoDe turns into a mantissa and a count of places, so binary fractions do not enter the
 * arithmetic. Multiplications and divisions build a numerator and a denominator and round the
 * quotient in dividirArredondando. Bad or oversized input comes back as nullopt from the reading
 * functions, except that deBanco throws; arithmetic out of range throws through estouro. There is
 * no shared mutable state, so calls need no particular order.
 */
#include "core/Dinheiro.h"

#include <QMetaType>
#include <algorithm>
#include <cmath>
#include <limits>

namespace telvara {

namespace {

// The __extension__ prefix keeps GCC and Clang from warning about the non-standard __int128 in
// pedantic builds.
__extension__ typedef __int128 i128;

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// Exact up to n = 38, because 10^39 no longer fits in i128; the callers here stay at 19 or below.
// Zero or a negative n gives 1.
i128 potencia10(int n) {
    i128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

[[noreturn]] void estouro() {
    throw ErroDinheiro("valor fora do limite do tipo Dinheiro");
}

// Used where a mantissa of up to 38 digits takes part: times a 64-bit amount it can pass 128 bits,
// and signed overflow is undefined behaviour. The builtin detects it, so the caller gets an
// exception and not a wrong amount.
i128 multiplicar(i128 a, i128 b) {
    i128 r;
    if (__builtin_mul_overflow(a, b, &r)) estouro();
    return r;
}

// The check has to precede the cast, which would otherwise drop the high bits and yield a
// plausible but wrong amount.
qint64 exigirFaixa(i128 v) {
    if (v > kMax || v < kMin) estouro();
    return static_cast<qint64>(v);
}

// num / den rounded half away from zero (den != 0).
i128 dividirArredondando(i128 num, i128 den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // Works on magnitudes because C++ division truncates towards zero. For -7 / 2: q = 3 and r =
    // 1, then 1 >= 2 - 1 raises q to 4, and the sign makes it -4.
    const bool negativo = num < 0;
    const i128 m = negativo ? -num : num;
    i128 q = m / den;
    const i128 r = m % den;
    if (r >= den - r) ++q; // r >= den / 2 without overflow
    return negativo ? -q : q;
}

// A decimal number as a whole mantissa and a count of decimal places:
// value = mantissa / 10^casas. Places beyond `maxCasas` are rounded off half
// away from zero, and so many more that the mantissa keeps within 38 digits;
// nullopt when the whole part is too long.
struct Fixo {
    i128 mantissa = 0;
    int casas = 0;
};

std::optional<Fixo> fixoDe(const NumeroDecimal& n, int maxCasas = 19) {
    QString inteiro = n.inteiro;
    while (!inteiro.isEmpty() && inteiro.front() == u'0') inteiro.remove(0, 1);
    QString fracao = n.fracao;
    while (!fracao.isEmpty() && fracao.back() == u'0') fracao.chop(1);
    // Leading zeros are already gone, so only real digits count. The largest qint64 has 19 digits,
    // so no amount that fits is refused here.
    if (inteiro.size() > 20) return std::nullopt;
    // With 20 whole digits only 18 places remain, which keeps the mantissa below 10^38 and inside
    // i128.
    maxCasas = std::min<int>(maxCasas, 38 - static_cast<int>(inteiro.size()));
    bool arredondaPraCima = false;
    if (fracao.size() > maxCasas) {
        // The first dropped digit alone decides a half-away rounding, so it must be read before
        // truncate removes it.
        arredondaPraCima = fracao[maxCasas] >= u'5';
        fracao.truncate(maxCasas);
    }
    Fixo f;
    for (QChar c : inteiro) f.mantissa = f.mantissa * 10 + (c.unicode() - u'0');
    for (QChar c : fracao) f.mantissa = f.mantissa * 10 + (c.unicode() - u'0');
    f.casas = static_cast<int>(fracao.size());
    // Adding one to the whole mantissa carries by itself: 1.99996 at four places is 19999, then
    // 20000. It comes before the sign is applied, so negatives also move away from zero.
    if (arredondaPraCima) ++f.mantissa;
    if (n.negativo) f.mantissa = -f.mantissa;
    return f;
}

// A double as a fixed decimal (through its shortest decimal text).
Fixo fixoDeDouble(double v) {
    if (!std::isfinite(v)) estouro();
    const auto n = decomporDouble(v);
    // decomporDouble gives nullopt only for non-finite values, which the test above has excluded,
    // so n can be dereferenced.
    const auto f = fixoDe(*n);
    if (!f) estouro();
    return *f;
}

// The units of a decimal number, rounded half away at four places.
std::optional<qint64> unidadesDe(const NumeroDecimal& n) {
    const auto f = fixoDe(n, Dinheiro::Casas);
    if (!f) return std::nullopt;
    // Raises the mantissa to four places: "12.5" arrives as 125 with one place and becomes 125 *
    // 1000 = 125000 units.
    const i128 u = f->mantissa * potencia10(Dinheiro::Casas - f->casas);
    if (u > kMax || u < kMin) return std::nullopt;
    return static_cast<qint64>(u);
}

int limitarCasas(int casas) { return std::clamp(casas, 0, Dinheiro::Casas); }

} // namespace

Dinheiro Dinheiro::deReais(qint64 reais) {
    return deUnidades(exigirFaixa(static_cast<i128>(reais) * Escala));
}

Dinheiro Dinheiro::deCentavos(qint64 centavos) {
    return deUnidades(exigirFaixa(static_cast<i128>(centavos) * (Escala / 100)));
}

std::optional<Dinheiro> Dinheiro::deTexto(const QString& digitado) {
    const auto n = decomporNumero(digitado, u',', true);
    if (!n) return std::nullopt;
    const auto u = unidadesDe(*n);
    if (!u) return std::nullopt;
    return deUnidades(*u);
}

std::optional<Dinheiro> Dinheiro::deDecimal(const QString& texto) {
    const auto n = decomporNumero(texto, u'.', false);
    if (!n) return std::nullopt;
    const auto u = unidadesDe(*n);
    if (!u) return std::nullopt;
    return deUnidades(*u);
}

std::optional<Dinheiro> Dinheiro::deDouble(double valor) {
    const auto n = decomporDouble(valor);
    if (!n) return std::nullopt;
    const auto u = unidadesDe(*n);
    if (!u) return std::nullopt;
    return deUnidades(*u);
}

std::optional<Dinheiro> Dinheiro::lerBanco(const QVariant& valor) {
    // Must come before the switch, since a NULL column can still carry a type such as QString and
    // its empty text would be refused as a number.
    if (!valor.isValid() || valor.isNull()) return Dinheiro();
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return deDouble(valor.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long: {
        const i128 u = static_cast<i128>(valor.toLongLong()) * Escala;
        if (u > kMax || u < kMin) return std::nullopt;
        return deUnidades(static_cast<qint64>(u));
    }
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong: {
        // Unsigned types are read apart because values above the signed maximum would turn
        // negative in toLongLong; only the upper bound then needs testing.
        const i128 u = static_cast<i128>(valor.toULongLong()) * Escala;
        if (u > kMax) return std::nullopt;
        return deUnidades(static_cast<qint64>(u));
    }
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return deDecimal(valor.toString());
    default:
        return std::nullopt;
    }
}

Dinheiro Dinheiro::deBanco(const QVariant& valor) {
    const auto d = lerBanco(valor);
    if (!d) throw ErroDinheiro("valor do banco de dados não é um número: " +
                               valor.toString().left(40).toStdString());
    return *d;
}

qint64 Dinheiro::centavos() const {
    return static_cast<qint64>(dividirArredondando(u_, Escala / 100));
}

QString Dinheiro::paraDecimal(int casas) const {
    casas = limitarCasas(casas);
    // Rounding first means that the digits cut by left(casas) below are zeros, and that a value
    // rounding to zero loses its minus. Near the 64-bit limits this rounding can throw.
    const qint64 u = arredondar(casas).u_;
    const bool neg = u < 0;
    // Negating in unsigned arithmetic is defined even for the smallest qint64, whose magnitude has
    // no signed 64-bit form.
    const unsigned long long m = neg ? 0ULL - static_cast<unsigned long long>(u)
                                     : static_cast<unsigned long long>(u);
    QString texto = QString::number(m / Escala);
    if (casas > 0) {
        const QString fracao = QStringLiteral("%1").arg(m % Escala, Casas, 10, QChar(u'0'));
        texto += u'.' + fracao.left(casas);
    }
    return neg ? u'-' + texto : texto;
}

QString Dinheiro::formatar(const QString& mascara) const {
    return formatarMascaraFixo(u_, Casas, mascara);
}

Dinheiro Dinheiro::arredondar(int casas) const {
    casas = limitarCasas(casas);
    // The step is the number of units in one unit of the last kept place: for two places it is
    // 100, so 12350 becomes 124 * 100 = 12400.
    const i128 passo = potencia10(Casas - casas);
    return deUnidades(exigirFaixa(dividirArredondando(u_, passo) * passo));
}

Dinheiro Dinheiro::abs() const {
    return deUnidades(exigirFaixa(u_ < 0 ? -static_cast<i128>(u_) : static_cast<i128>(u_)));
}

Dinheiro Dinheiro::operator-() const { return deUnidades(exigirFaixa(-static_cast<i128>(u_))); }

Dinheiro& Dinheiro::operator+=(Dinheiro o) {
    // u_ is assigned only after the range check has passed, so the amount is unchanged when this
    // throws.
    u_ = exigirFaixa(static_cast<i128>(u_) + o.u_);
    return *this;
}

Dinheiro& Dinheiro::operator-=(Dinheiro o) {
    u_ = exigirFaixa(static_cast<i128>(u_) - o.u_);
    return *this;
}

Dinheiro& Dinheiro::operator*=(qint64 n) {
    u_ = exigirFaixa(static_cast<i128>(u_) * n);
    return *this;
}

// A quantity of 2.5 is mantissa 25 with one place, so 10,00 gives 100000 * 25 / 10 = 250000 units,
// or 25,00.
Dinheiro Dinheiro::vezes(double quantidade) const {
    const Fixo f = fixoDeDouble(quantidade);
    return deUnidades(
        exigirFaixa(dividirArredondando(multiplicar(u_, f.mantissa), potencia10(f.casas))));
}

Dinheiro Dinheiro::vezesFixo(qint64 unidades, int escala) const {
    // Two 64-bit factors always fit in 128 bits, so plain multiplication is enough; the clamp
    // keeps the power of ten in range.
    escala = std::clamp(escala, 0, 18);
    return deUnidades(exigirFaixa(
        dividirArredondando(static_cast<i128>(u_) * unidades, potencia10(escala))));
}

Dinheiro Dinheiro::divididoPor(qint64 n) const {
    if (n == 0) throw ErroDinheiro("divisão por zero");
    // The range can only be exceeded by the smallest amount divided by -1, whose result is one
    // above the maximum.
    return deUnidades(exigirFaixa(dividirArredondando(u_, n)));
}

Dinheiro Dinheiro::divididoPor(double quantidade) const {
    Fixo f = fixoDeDouble(quantidade);
    // Tested on the mantissa, not the double, so a quantity too small to leave a digit within the
    // kept places also counts as zero.
    if (f.mantissa == 0) throw ErroDinheiro("divisão por zero");
    return deUnidades(
        exigirFaixa(dividirArredondando(multiplicar(u_, potencia10(f.casas)), f.mantissa)));
}

Dinheiro Dinheiro::divididoPorFixo(qint64 unidades, int escala) const {
    if (unidades == 0) throw ErroDinheiro("divisão por zero");
    escala = std::clamp(escala, 0, 18);
    return deUnidades(
        exigirFaixa(dividirArredondando(static_cast<i128>(u_) * potencia10(escala), unidades)));
}

Dinheiro Dinheiro::percentual(double percentual) const {
    const Fixo f = fixoDeDouble(percentual);
    // The extra 100 turns the percentage into a fraction inside the single division: 12.5% of
    // 80,00 is 800000 * 125 / (10 * 100) = 100000 units, or 10,00.
    return deUnidades(exigirFaixa(
        dividirArredondando(multiplicar(u_, f.mantissa), potencia10(f.casas) * 100)));
}

Dinheiro Dinheiro::percentual(Dinheiro percentual) const {
    return deUnidades(exigirFaixa(
        dividirArredondando(static_cast<i128>(u_) * percentual.u_, static_cast<i128>(Escala) * 100)));
}

std::vector<Dinheiro> Dinheiro::dividirEmPartes(int partes, int casas, Resto resto) const {
    if (partes < 1) throw ErroDinheiro("divisão em menos de uma parte");
    const qint64 passo = static_cast<qint64>(potencia10(Casas - limitarCasas(casas)));
    const qint64 cota = u_ / partes;      // towards zero
    // C++ remainders take the sign of the dividend, so negative amounts are also cut towards zero.
    // For 100,00 in 3, cota is 333333, the step 100 and base 333300.
    const qint64 base = cota - cota % passo; // cut towards zero at `casas` places
    // Taking the remainder by subtraction is what keeps the sum exact: 1000000 - 2 * 333300 =
    // 333400. With one part this is the whole amount.
    const qint64 sobra = u_ - base * (partes - 1);
    std::vector<Dinheiro> r(partes, deUnidades(base));
    (resto == Resto::NaPrimeira ? r.front() : r.back()) = deUnidades(sobra);
    return r;
}

} // namespace telvara

#pragma once
// Money on the workstation: a whole number of 1/10000 of a real in a 64-bit
// integer. Amounts are never held in binary floating point: a double enters
// only at the edges (a quantity, a percentage typed as a number, a value of
// an old API), is read through its shortest decimal text and rounded once.
//
// Rounding is half away from zero everywhere (as MySQL's ROUND does for
// DECIMAL values): 0.125 -> 0.13, -0.125 -> -0.13.
//
// Out-of-range results (beyond about 922 trillion reais) and division by zero
// throw ErroDinheiro: they are faults of the program, not of the user's input.
// Text typed by the user and values read from the database are checked by
// the de*/ler* functions, which answer nullopt instead of throwing.
//
// Binding: paraBanco() gives the decimal text with four places ("1234.5600"),
// which the server stores exactly in a DECIMAL column. Where a statement does
// arithmetic with the value, write CAST(? AS DECIMAL(20,4)) so that the server
// works in DECIMAL and not in DOUBLE.
#include "core/Formatos.h"

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace telvara {

class ErroDinheiro : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Dinheiro {
public:
    static constexpr qint64 Escala = 10000; // units per real
    static constexpr int Casas = 4;

    constexpr Dinheiro() = default;

    // ---- Construction ----
    static constexpr Dinheiro deUnidades(qint64 unidades) {
        Dinheiro d;
        d.u_ = unidades;
        return d;
    }
    static Dinheiro deReais(qint64 reais);
    static Dinheiro deCentavos(qint64 centavos);

    // Text typed by the user in the program's format: "1.234,56", "1234,56",
    // "-3", "0,5", ",5"; thousands points only between groups of three digits;
    // more than four decimal places are rounded. nullopt for anything else
    // ("", "ABC", "12.5", "1,2,3") and for amounts out of range.
    static std::optional<Dinheiro> deTexto(const QString& digitado);
    // The database's decimal text: "1234.5678", "-0.5", "12". Same rules with
    // a decimal point and no thousands separator.
    static std::optional<Dinheiro> deDecimal(const QString& texto);
    // A double, read through its shortest decimal text (0.1 is 0.1000) and
    // rounded to four places. nullopt for NaN, infinities and out of range.
    static std::optional<Dinheiro> deDouble(double valor);

    // A column value as QMYSQL gives it: the DECIMAL's text, a double, an
    // integer. NULL (and an invalid QVariant, e.g. a sum over no rows) is zero,
    // as the screens always took it. nullopt for a value that is not a number.
    static std::optional<Dinheiro> lerBanco(const QVariant& valor);
    // The same, throwing ErroDinheiro for a value that is not a number.
    static Dinheiro deBanco(const QVariant& valor);

    // ---- Reading ----
    constexpr qint64 unidades() const { return u_; }
    // Whole cents, rounded half away from zero.
    qint64 centavos() const;
    // For charts and old APIs only; never for sums.
    double paraDouble() const { return static_cast<double>(u_) / Escala; }
    bool ehZero() const { return u_ == 0; }
    bool negativo() const { return u_ < 0; }

    // Decimal text with a point and `casas` places (0..4, rounded):
    // "1234.5600", "-0.5000".
    QString paraDecimal(int casas = Casas) const;
    // The value to bind to a statement (the decimal text with four places).
    QVariant paraBanco() const { return QVariant(paraDecimal(Casas)); }
    // Display text through a mask of Formatos.h; "#,##0.00" -> "1.234,56".
    QString formatar(const QString& mascara = mascaras::Valor) const;

    // ---- Rounding ----
    // To `casas` decimal places (0..4), half away from zero.
    Dinheiro arredondar(int casas) const;
    Dinheiro arredondar2() const { return arredondar(2); }
    Dinheiro arredondar3() const { return arredondar(3); }
    Dinheiro abs() const;

    // ---- Arithmetic (results out of range throw ErroDinheiro) ----
    Dinheiro operator-() const;
    Dinheiro& operator+=(Dinheiro o);
    Dinheiro& operator-=(Dinheiro o);
    Dinheiro& operator*=(qint64 n);
    friend Dinheiro operator+(Dinheiro a, Dinheiro b) { return a += b; }
    friend Dinheiro operator-(Dinheiro a, Dinheiro b) { return a -= b; }
    friend Dinheiro operator*(Dinheiro a, qint64 n) { return a *= n; }
    friend Dinheiro operator*(qint64 n, Dinheiro a) { return a *= n; }
    // Division by a whole number, rounded to four places.
    friend Dinheiro operator/(Dinheiro a, qint64 n) { return a.divididoPor(n); }

    // Times a quantity, rounded once to four places. The quantity as a double
    // (read through its shortest decimal text: 3 * 0.1 kg is 0.3 exactly), as
    // a fixed-point value `unidades` / 10^`escala`, or as a value of this type
    // (a four-place factor: a quantity, a rate).
    Dinheiro vezes(double quantidade) const;
    Dinheiro vezesFixo(qint64 unidades, int escala) const;
    Dinheiro vezes(Dinheiro fator) const { return vezesFixo(fator.u_, Casas); }

    // Divided by a whole number, a quantity, or a four-place factor; rounded
    // once to four places. Division by zero throws ErroDinheiro.
    Dinheiro divididoPor(qint64 n) const;
    Dinheiro divididoPor(double quantidade) const;
    Dinheiro divididoPorFixo(qint64 unidades, int escala) const;
    Dinheiro divididoPor(Dinheiro fator) const { return divididoPorFixo(fator.u_, Casas); }

    // `percentual` per cent of the amount (12.5 -> 12.5%), rounded once to
    // four places; the percentage as a double or as a four-place value.
    Dinheiro percentual(double percentual) const;
    Dinheiro percentual(Dinheiro percentual) const;

    // Splits the amount into `partes` parts (at least 1) of `casas` places
    // (0..4) whose sum is exactly the amount: every part is the amount divided
    // by `partes`, cut towards zero at `casas` places, and the part named by
    // `resto` (the first by default, as instalment plans do) also takes what
    // is left: 100,00 in 3 -> 33,34 + 33,33 + 33,33. An amount with more
    // places than `casas` leaves those places in that part too.
    enum class Resto { NaPrimeira, NaUltima };
    std::vector<Dinheiro> dividirEmPartes(int partes, int casas = 2,
                                          Resto resto = Resto::NaPrimeira) const;

    friend constexpr auto operator<=>(Dinheiro, Dinheiro) = default;
    friend constexpr bool operator==(Dinheiro, Dinheiro) = default;

private:
    qint64 u_ = 0;
};

} // namespace telvara

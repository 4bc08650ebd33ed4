/*
 * Pins down Dinheiro, a money value held as a signed 64-bit count of ten-thousandths of a real, so
 * 12 reais are 120000 units. The tests follow a value from typed text, database variants or
 * doubles, through arithmetic, rounding and splitting, and back to text or a column. Throughout,
 * halves round away from zero and results outside the range are refused, by an empty optional when
 * parsing and by ErroDinheiro when calculating. The tests on DinheiroNoBanco also compare with the
 * server's own DECIMAL results.
 */
#include "core/Dinheiro.h"
#include "tests/support/BancoDeTeste.h"

#include <gtest/gtest.h>
#include <limits>
#include <numeric>

namespace telvara {
// Readable values in failure messages.
void PrintTo(const Dinheiro& d, std::ostream* os) { *os << d.paraDecimal().toStdString(); }
} // namespace telvara

using namespace telvara;

namespace {
// Builds a value from raw units, for cases where the exact stored number matters.
Dinheiro u(qint64 unidades) { return Dinheiro::deUnidades(unidades); }
// Dereferences the parse result without a check, so it may be given only text that deTexto
// accepts.
Dinheiro t(const char* texto) { return *Dinheiro::deTexto(QString::fromUtf8(texto)); }
class DinheiroNoBanco : public teste::TesteComBanco {};
} // namespace

TEST(Dinheiro, Construcao) {
    EXPECT_EQ(Dinheiro().unidades(), 0);
    EXPECT_EQ(Dinheiro::deReais(12).unidades(), 120000);
    EXPECT_EQ(Dinheiro::deCentavos(-1234).unidades(), -123400);
    // 123456 units are 12,3456, or 1234,56 cents, which rounds to 1235. The next line has an exact
    // half, -1234,5 cents, which goes away from zero to -1235.
    EXPECT_EQ(u(123456).centavos(), 1235);
    EXPECT_EQ(u(-123450).centavos(), -1235);
    // The argument itself fits in 64 bits; it is the multiplication by 10000 that would exceed the
    // limit about tenfold.
    EXPECT_THROW(Dinheiro::deReais(std::numeric_limits<qint64>::max() / 1000), ErroDinheiro);
}

TEST(Dinheiro, TextoDigitado) {
    struct Caso {
        const char* texto;
        std::optional<qint64> unidades;
    };
    // An empty optional marks the texts that must be refused.
    const std::optional<qint64> recusa;
    // The comma is the decimal mark and the dot only groups thousands, so "1.234,56" is read while
    // "12.5" is refused rather than guessed at. The largest accepted text equals the 64-bit
    // maximum in units, and one unit more is refused instead of wrapping round.
    const Caso casos[] = {
        {"1.234,56", 12345600},
        {"1234,56", 12345600},
        {"-3", -30000},
        {"0,5", 5000},
        {",5", 5000},
        {" 12,3456 ", 123456},
        {"0,00005", 1},          // half away from zero at the fifth place
        {"-0,00005", -1},
        {"0,000049", 0},         // rounded once, not 0,00005 and then up
        {"1.000.000,00", 10000000000},
        {"922.337.203.685.477,5807", std::numeric_limits<qint64>::max()},
        {"922.337.203.685.477,5808", recusa}, // out of range
        {"99999999999999999999999", recusa},
        {"12.5", recusa},
        {"1,2,3", recusa},
        {"ABC", recusa},
        {"", recusa},
        {"R$ 5", recusa},
        {"5-", recusa},
    };
    for (const auto& c : casos) {
        const auto d = Dinheiro::deTexto(QString::fromUtf8(c.texto));
        if (c.unidades) {
            // Must be fatal: the next line dereferences d.
            ASSERT_TRUE(d.has_value()) << c.texto;
            EXPECT_EQ(d->unidades(), *c.unidades) << c.texto;
        } else {
            EXPECT_FALSE(d.has_value()) << c.texto;
        }
    }
}

TEST(Dinheiro, FormatacaoComDuasCasas) {
    struct Caso {
        const char* valor;
        const char* valorMascara;
        const char* valores;
        const char* simples;
    };
    // Amounts are rounded to cents before the sign is written: -0,0049 becomes zero and loses its
    // minus, while -0,005 becomes -0,01. The plain mask differs from the others only in leaving
    // out the thousands dots.
    const Caso casos[] = {
        {"1.234,5", "1.234,50", "1.234,50", "1234,50"},
        {"-3", "-3,00", "-3,00", "-3,00"},
        {"0", "0,00", "0,00", "0,00"},
        {"0,005", "0,01", "0,01", "0,01"},
        {"-0,005", "-0,01", "-0,01", "-0,01"},
        {"-0,0049", "0,00", "0,00", "0,00"},
        {"1.234.567,8949", "1.234.567,89", "1.234.567,89", "1234567,89"},
    };
    for (const auto& c : casos) {
        const Dinheiro d = t(c.valor);
        EXPECT_EQ(d.formatar(), QString::fromUtf8(c.valorMascara)) << c.valor;
        EXPECT_EQ(d.formatar(mascaras::Valores), QString::fromUtf8(c.valores)) << c.valor;
        EXPECT_EQ(d.formatar(mascaras::ValoresSimples), QString::fromUtf8(c.simples)) << c.valor;
    }
}

TEST(Dinheiro, ArredondamentoMeioParaLongeDoZero) {
    struct Caso {
        qint64 unidades;
        int casas;
        qint64 esperado;
    };
    const Caso casos[] = {
        {1250, 2, 1300},    // 0,125 -> 0,13
        {-1250, 2, -1300},  // -0,125 -> -0,13
        {1249, 2, 1200},
        {-1249, 2, -1200},
        {12345, 3, 12350},  // 1,2345 -> 1,235
        {-12345, 3, -12350},
        {12344, 3, 12340},
        {99995, 2, 100000}, // 9,9995 -> 10,00
        {5000, 0, 10000},   // 0,5 -> 1
        {-5000, 0, -10000},
        {12345, 4, 12345},
    };
    for (const auto& c : casos) {
        // The result keeps the four-place scale: 1250 units at two places give 1300, not 13.
        EXPECT_EQ(u(c.unidades).arredondar(c.casas).unidades(), c.esperado)
            << c.unidades << " a " << c.casas;
    }
    // As a binary double 2,675 lies slightly below the half and would tend to round to 2,67;
    // counted in units it is exactly 26750 and goes up.
    EXPECT_EQ(t("2,675").arredondar2(), t("2,68"));
    EXPECT_EQ(t("2,6745").arredondar3(), t("2,675"));
}

TEST_F(DinheiroNoBanco, ArredondaComoORoundDoServidorEmDecimal) {
    // The same values rounded by the server: the two must agree, so that a
    // total rounded on the workstation equals the one a statement stores.
    const qint64 valores[] = {1250, -1250, 1249, 12345, -12345, 99995, 5, -5, 4999, 123456789};
    for (qint64 v : valores) {
        const Dinheiro d = u(v);
        for (int casas : {2, 3}) {
            // The cast keeps the server's ROUND in exact DECIMAL arithmetic, where halves go away
            // from zero; on a floating value the outcome could differ. The number of places is
            // written into the statement and the value is bound.
            const QVariant servidor =
                valorUnico(QStringLiteral("SELECT ROUND(CAST(? AS DECIMAL(20,4)), %1)").arg(casas),
                           {d.paraBanco()});
            EXPECT_EQ(Dinheiro::deBanco(servidor), d.arredondar(casas)) << v << " " << casas;
        }
    }
}

TEST_F(DinheiroNoBanco, IdaEVoltaNumaColunaDecimal) {
    executarSql("CREATE TABLE valores (id INT PRIMARY KEY, valor DECIMAL(18,4), nulo DECIMAL(18,2))");
    // Up to 15 significant digits a DECIMAL survives the driver's double.
    const Dinheiro valores[] = {t("1.234,5678"), t("-0,0001"), t("99.999.999.999,9999"), Dinheiro()};
    // Ids are handed out as 1 to 4 by the increment before use, and the counter restarts below so
    // that each value is read from its own row.
    int id = 0;
    for (const Dinheiro& d : valores)
        executarSql("INSERT INTO valores (id, valor) VALUES (?, ?)", {++id, d.paraBanco()});
    id = 0;
    for (const Dinheiro& d : valores) {
        const QVariant lido = valorUnico("SELECT valor FROM valores WHERE id = ?", {++id});
        EXPECT_EQ(Dinheiro::deBanco(lido), d) << lido.toString().toStdString();
    }
    // A sum computed by the server in DECIMAL comes back exact.
    const QVariant soma = valorUnico("SELECT SUM(valor) FROM valores WHERE id < 3");
    // Rows 1 and 2 add up to 1234,5678 - 0,0001 = 1234,5677.
    EXPECT_EQ(Dinheiro::deBanco(soma), t("1.234,5677"));
    // Beyond that the column must be read as text: exact to the last unit.
    const Dinheiro grande = t("99.999.999.999.999,9999");
    // This value has 18 significant digits, the most the column holds and more than a double can
    // carry exactly.
    executarSql("INSERT INTO valores (id, valor) VALUES (?, ?)", {9, grande.paraBanco()});
    QSqlQuery texto(BancoDados::conexao());
    // The policy has to be set before exec() to affect how the result is fetched; the type check
    // below confirms that the driver delivered a string.
    texto.setNumericalPrecisionPolicy(QSql::HighPrecision);
    ASSERT_TRUE(texto.exec("SELECT valor FROM valores WHERE id = 9") && texto.next());
    EXPECT_EQ(texto.value(0).typeId(), QMetaType::QString);
    EXPECT_EQ(Dinheiro::deBanco(texto.value(0)), grande);
    // NULL and a sum over no rows are zero.
    EXPECT_EQ(Dinheiro::deBanco(valorUnico("SELECT nulo FROM valores WHERE id = 1")), Dinheiro());
    EXPECT_EQ(Dinheiro::deBanco(valorUnico("SELECT SUM(valor) FROM valores WHERE id > 99")), Dinheiro());
}

TEST(Dinheiro, ValoresVindosDoBanco) {
    // Text from the database uses a decimal point, unlike typed text, which is why "1,5" is
    // refused further down. More than four places are rounded: 12.345678 becomes 123457 units.
    EXPECT_EQ(Dinheiro::lerBanco(QVariant(QStringLiteral("1234.5678"))), u(12345678));
    EXPECT_EQ(Dinheiro::lerBanco(QVariant(QStringLiteral("-0.50"))), u(-5000));
    EXPECT_EQ(Dinheiro::lerBanco(QVariant(QStringLiteral("12.345678"))), u(123457));
    EXPECT_EQ(Dinheiro::lerBanco(QVariant(0.1)), u(1000));
    EXPECT_EQ(Dinheiro::lerBanco(QVariant(1234.56)), u(12345600));
    EXPECT_EQ(Dinheiro::lerBanco(QVariant(99999999999.9999)), u(999999999999999));
    EXPECT_EQ(Dinheiro::lerBanco(QVariant(qlonglong(7))), u(70000));
    // Both an invalid variant and a typed null count as zero, which is different from unreadable
    // content, where lerBanco returns empty and deBanco throws.
    EXPECT_EQ(Dinheiro::lerBanco(QVariant()), Dinheiro());
    EXPECT_EQ(Dinheiro::lerBanco(QVariant(QMetaType::fromType<double>())), Dinheiro());
    EXPECT_FALSE(Dinheiro::lerBanco(QVariant(QStringLiteral("1,5"))));
    EXPECT_FALSE(Dinheiro::lerBanco(QVariant(QStringLiteral("abc"))));
    EXPECT_FALSE(Dinheiro::lerBanco(QVariant(std::nan(""))));
    EXPECT_THROW(Dinheiro::deBanco(QVariant(QStringLiteral("abc"))), ErroDinheiro);
    EXPECT_EQ(u(12345600).paraBanco(), QVariant(QStringLiteral("1234.5600")));
    EXPECT_EQ(u(-5).paraDecimal(), "-0.0005");
    // -0.0005 rounds to zero at two places, and the minus sign must vanish with it.
    EXPECT_EQ(u(-5).paraDecimal(2), "0.00");
    EXPECT_EQ(u(-5000).paraDecimal(2), "-0.50");
    // The lowest 64-bit value has no positive counterpart, so writing it by negating first would
    // overflow.
    EXPECT_EQ(u(std::numeric_limits<qint64>::min()).paraDecimal(), "-922337203685477.5808");
}

TEST(Dinheiro, DoubleEntraPeloTextoDecimalMaisCurto) {
    EXPECT_EQ(Dinheiro::deDouble(0.1), u(1000));
    // The double nearest to 1.005 is a little smaller than that, but its shortest decimal text is
    // "1.005", which gives exactly 10050 units.
    EXPECT_EQ(Dinheiro::deDouble(1.005), u(10050));
    EXPECT_EQ(Dinheiro::deDouble(0.00005), u(1));
    EXPECT_EQ(Dinheiro::deDouble(-0.00005), u(-1));
    EXPECT_EQ(Dinheiro::deDouble(1e-30), u(0));
    // Too large a number and infinity give an empty result, while 1e-30 is merely small and rounds
    // to zero.
    EXPECT_FALSE(Dinheiro::deDouble(1e300));
    EXPECT_FALSE(Dinheiro::deDouble(std::numeric_limits<double>::infinity()));
}

TEST(Dinheiro, Aritmetica) {
    EXPECT_EQ(t("0,1") + t("0,2"), t("0,3"));
    EXPECT_EQ(t("10") - t("10,01"), t("-0,01"));
    EXPECT_EQ(t("19,99") * 3, t("59,97"));
    EXPECT_EQ(3 * t("19,99"), t("59,97"));
    EXPECT_EQ(-t("5"), t("-5"));
    EXPECT_EQ(t("-5").abs(), t("5"));
    Dinheiro acumulado;
    // A thousand additions of one cent make exactly 10; with doubles the sum would drift.
    for (int i = 0; i < 1000; ++i) acumulado += t("0,01");
    EXPECT_EQ(acumulado, t("10"));

    // Times a quantity, rounded once at four places.
    EXPECT_EQ(t("3,3333").vezes(3.0), t("9,9999"));
    EXPECT_EQ(t("0,10").vezes(3.0), t("0,3"));
    EXPECT_EQ(t("10").vezes(0.1), t("1"));
    EXPECT_EQ(t("1,2345").vezes(0.5), t("0,6173"));   // 0,61725 -> 0,6173
    EXPECT_EQ(t("-1,2345").vezes(0.5), t("-0,6173"));
    // The quantity is an integer with its number of decimal places: 1500 with 3 places is 1,5, and
    // 12,50 times 1,5 is 18,75.
    EXPECT_EQ(t("12,50").vezesFixo(1500, 3), t("18,75")); // 1,500 unit
    EXPECT_EQ(t("2,5").vezes(t("1,1")), t("2,75"));

    // Divided, rounded once at four places.
    EXPECT_EQ(t("10") / 3, t("3,3333"));
    // 6,66666... rounds up at the fourth place to 6,6667, and the negative case mirrors it, so
    // dividing does not simply truncate.
    EXPECT_EQ(t("20") / 3, t("6,6667"));
    EXPECT_EQ(t("-20") / 3, t("-6,6667"));
    EXPECT_EQ(t("10").divididoPor(4.0), t("2,5"));
    EXPECT_EQ(t("1").divididoPor(0.3), t("3,3333"));
    EXPECT_EQ(t("10").divididoPor(t("0,5")), t("20"));
    EXPECT_EQ(t("10").divididoPorFixo(3, 0), t("3,3333"));
    // Division by zero throws for each kind of divisor: integer, double and Dinheiro.
    EXPECT_THROW(t("10") / 0, ErroDinheiro);
    EXPECT_THROW(t("10").divididoPor(0.0), ErroDinheiro);
    EXPECT_THROW(t("10").divididoPor(Dinheiro()), ErroDinheiro);

    // Percentages.
    EXPECT_EQ(t("123,45").percentual(10.0), t("12,345"));
    EXPECT_EQ(t("200").percentual(7.5), t("15"));
    EXPECT_EQ(t("0,01").percentual(50.0), t("0,005"));
    EXPECT_EQ(t("0,0001").percentual(50.0), t("0,0001")); // 0,00005 -> up
    EXPECT_EQ(t("1.000").percentual(t("2,5")), t("25"));
    EXPECT_EQ(t("1.000").percentual(-10.0), t("-100"));
}

TEST(Dinheiro, ComparacoesEEstouro) {
    EXPECT_LT(t("-1"), t("0"));
    EXPECT_GT(t("0,0001"), Dinheiro());
    EXPECT_EQ(t("1,50"), t("1,5"));
    EXPECT_NE(t("1,5"), t("1,5001"));
    EXPECT_TRUE(Dinheiro().ehZero());
    EXPECT_TRUE(t("-0,01").negativo());

    const Dinheiro maximo = u(std::numeric_limits<qint64>::max());
    const Dinheiro minimo = u(std::numeric_limits<qint64>::min());
    EXPECT_THROW(maximo + u(1), ErroDinheiro);
    EXPECT_THROW(minimo - u(1), ErroDinheiro);
    // The range reaches one unit further below zero than above it, so neither negation nor abs()
    // of the minimum has a result that fits. The same holds for the division by -1 at the end.
    EXPECT_THROW(-minimo, ErroDinheiro);
    EXPECT_THROW(minimo.abs(), ErroDinheiro);
    EXPECT_THROW(maximo * 2, ErroDinheiro);
    EXPECT_THROW(maximo.vezes(1.5), ErroDinheiro);
    EXPECT_THROW(maximo.vezes(1e25), ErroDinheiro);
    EXPECT_THROW(maximo.divididoPor(0.5), ErroDinheiro);
    // The maximum is 922337203685477,5807; rounding to whole reais would give ...478,0000, which
    // is above it. At two places 5807 goes down to 5800, hence the 7 units less.
    EXPECT_THROW(maximo.arredondar(0), ErroDinheiro);
    EXPECT_EQ(maximo.arredondar(2), u(std::numeric_limits<qint64>::max() - 7));
    // The maximum cannot be held exactly in a double, so this passes only if the units themselves
    // are not converted to one.
    EXPECT_EQ(maximo.vezes(1.0), maximo);
    EXPECT_THROW(minimo / -1, ErroDinheiro);
}

TEST(Dinheiro, DivisaoEmPartesSomaExata) {
    struct Caso {
        const char* valor;
        int partes;
        Dinheiro::Resto resto;
        std::vector<const char*> esperado;
    };
    using R = Dinheiro::Resto;
    // Each part is the share cut off at cents, and one chosen part takes what is left. 100 in 7
    // gives 14,28 each, 99,96 in all, so the first becomes 14,32. 0,02 in 3 leaves shares of zero
    // and the whole amount in the first part.
    const Caso casos[] = {
        {"100", 3, R::NaPrimeira, {"33,34", "33,33", "33,33"}},
        {"100", 3, R::NaUltima, {"33,33", "33,33", "33,34"}},
        {"100", 7, R::NaPrimeira, {"14,32", "14,28", "14,28", "14,28", "14,28", "14,28", "14,28"}},
        {"-100", 3, R::NaPrimeira, {"-33,34", "-33,33", "-33,33"}},
        {"0,02", 3, R::NaPrimeira, {"0,02", "0", "0"}},
        {"90", 3, R::NaPrimeira, {"30", "30", "30"}},
        {"10,0050", 2, R::NaUltima, {"5", "5,005"}}, // places beyond cents stay in the remainder part
        {"55,55", 1, R::NaPrimeira, {"55,55"}},
    };
    for (const auto& c : casos) {
        const Dinheiro total = t(c.valor);
        const auto partes = total.dividirEmPartes(c.partes, 2, c.resto);
        // Fatal, so that the loop below does not index past the expected list.
        ASSERT_EQ(partes.size(), c.esperado.size()) << c.valor;
        for (size_t i = 0; i < partes.size(); ++i)
            EXPECT_EQ(partes[i], t(c.esperado[i])) << c.valor << " parte " << i;
        // The rule that matters for instalments: whatever the rounding, the parts add up to the
        // total to the last unit. The start value is a Dinheiro so that the sum is made in that
        // type.
        EXPECT_EQ(std::accumulate(partes.begin(), partes.end(), Dinheiro()), total) << c.valor;
    }
    // Whole reais.
    const auto inteiros = t("100").dividirEmPartes(3, 0);
    // With zero places the shares are whole: 33 three times leaves 1, which goes to the first part
    // when no Resto is given.
    EXPECT_EQ(inteiros, (std::vector<Dinheiro>{t("34"), t("33"), t("33")}));
    EXPECT_THROW(t("1").dividirEmPartes(0), ErroDinheiro);
}

/*
 * Pins down the text the program writes and accepts for dates, times, numbers and masks, using
 * literal expected strings. Several tests are tables run through one formatter or reader, with the
 * input streamed into the failure message so that a broken row can be found. The fixture swaps the
 * default QLocale before a test and puts it back afterwards, so a formatter that asked the locale
 * would print English text and fail. The last test stands outside the fixture because it installs
 * the program's own locale and restores the earlier one itself.
 */
#include "core/Formatos.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace telvara;

namespace {

// The machine's locale must not leak into the program's formats: every test
// of this file runs with an English default locale in place.
class FormatosTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A default-constructed QLocale copies the current default, so this must run before
        // setDefault; the other way round, TearDown would restore English.
        anterior_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(anterior_); }

private:
    QLocale anterior_;
};

} // namespace

TEST_F(FormatosTest, DatasEHorasNoFormatoDoPrograma) {
    EXPECT_EQ(formatarData(QDate(2024, 2, 9)), "09/02/2024");
    EXPECT_EQ(formatarData(QDate(1999, 12, 31)), "31/12/1999");
    // An invalid date or time is written as empty text, not as zeros or an error.
    EXPECT_EQ(formatarData(QDate()), "");
    EXPECT_EQ(formatarHora(QTime(7, 5, 3)), "07:05:03");
    EXPECT_EQ(formatarHora(QTime(23, 59, 59)), "23:59:59");
    EXPECT_EQ(formatarHora(QTime()), "");
    EXPECT_EQ(formatarDataHora(QDateTime(QDate(2024, 3, 1), QTime(14, 0, 9))), "01/03/2024 14:00:09");
}

TEST_F(FormatosTest, DataDigitadaSoValeQuandoExisteNoCalendario) {
    struct Caso {
        const char* texto;
        QDate esperada; // invalid = refused
    };
    // Day and month may have one digit and blanks may surround the text, but the year needs four
    // digits and nothing may follow it.
    const Caso casos[] = {
        {"29/02/2024", QDate(2024, 2, 29)},
        {"01/12/2023", QDate(2023, 12, 1)},
        {" 5/3/2021 ", QDate(2021, 3, 5)},
        {"29/02/2023", QDate()}, // not a leap year
        {"31/04/2024", QDate()},
        {"00/01/2024", QDate()},
        {"12/13/2024", QDate()},
        {"  /  /    ", QDate()}, // the empty mask of a date field
        {"2024-01-31", QDate()},
        {"01/01/24", QDate()},
        {"01/01/2024x", QDate()},
        {"", QDate()},
    };
    for (const auto& c : casos) {
        const auto lida = lerData(QString::fromUtf8(c.texto));
        if (c.esperada.isValid()) {
            // ASSERT leaves the test here, so the next line never dereferences an empty optional.
            ASSERT_TRUE(lida.has_value()) << c.texto;
            EXPECT_EQ(*lida, c.esperada) << c.texto;
        } else {
            EXPECT_FALSE(lida.has_value()) << c.texto;
        }
    }
    EXPECT_EQ(lerHora("08:30"), QTime(8, 30));
    EXPECT_EQ(lerHora("23:59:58"), QTime(23, 59, 58));
    EXPECT_FALSE(lerHora("24:00"));
    EXPECT_FALSE(lerHora("12:60"));
    EXPECT_FALSE(lerHora("8h30"));
    EXPECT_EQ(lerDataHora("15/02/2024 10:20:30"), QDateTime(QDate(2024, 2, 15), QTime(10, 20, 30)));
    // A date alone is refused; it is not completed with midnight.
    EXPECT_FALSE(lerDataHora("15/02/2024"));
}

TEST_F(FormatosTest, NumerosComVirgulaDecimalEPontoDeMilhar) {
    struct Caso {
        double valor;
        int casas;
        bool milhar;
        const char* esperado;
    };
    // Expected values follow the decimal a person would write. The double nearest to 2.675 lies
    // slightly below it, so rounding its exact binary value would give 2,67 instead of 2,68.
    const Caso casos[] = {
        {1234.5, 2, true, "1.234,50"},
        {1234.5, 2, false, "1234,50"},
        {-1234567.891, 2, true, "-1.234.567,89"},
        {0.5, 2, true, "0,50"},
        {999.995, 2, true, "1.000,00"},    // carry across the thousands
        {1.005, 2, true, "1,01"},          // the decimal 1.005, not 1.00499999...
        {2.675, 2, true, "2,68"},
        {-0.004, 2, true, "0,00"},         // never "-0,00"
        {-0.005, 2, true, "-0,01"},        // half away from zero
        {123.0, 0, true, "123"},
        {1234567.0, 3, true, "1.234.567,000"},
        {0.1 + 0.2, 2, true, "0,30"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(formatarNumero(c.valor, c.casas, c.milhar), QString::fromUtf8(c.esperado))
            << c.valor << " " << c.casas;
    // The integer carries implied decimals: 12345678 with 4 of them is 1234.5678, which rounds to
    // 1.234,57 at two places.
    EXPECT_EQ(formatarNumeroFixo(12345678, 4, 2), "1.234,57");
    EXPECT_EQ(formatarNumeroFixo(-5000, 4, 2), "-0,50");
    // The lowest qint64 has no positive counterpart, so code that negates the value before
    // splitting its digits would overflow here.
    EXPECT_EQ(formatarNumeroFixo(std::numeric_limits<qint64>::min(), 4, 4),
              "-922.337.203.685.477,5808");
    EXPECT_EQ(formatarNumero(std::nan(""), 2), "");
}

TEST_F(FormatosTest, MascarasDosValores) {
    struct Caso {
        double valor;
        const char* mascara;
        const char* esperado;
    };
    // Sections split by semicolons serve positive, negative and zero values. Without a negative
    // section the minus goes before everything, quoted text included: -12 gives -R$ 12,00. A comma
    // turns on grouping by three wherever it stands, 0 forces a digit and # drops an absent one,
    // so 0.5 under #.## is ",5". The sign is settled after rounding: -0.001 prints 0,00.
    const Caso casos[] = {
        {1234.5, ",0.00;-,0.00", "1.234,50"},
        {-3, ",0.00;-,0.00", "-3,00"},
        {-1234.5, ",0.00;-,0.00", "-1.234,50"},
        {0, ",0.00;-,0.00", "0,00"},
        {-0.001, ",0.00;-,0.00", "0,00"},
        {1234.5, "0.00", "1234,50"},
        {-1234.5, "0.00", "-1234,50"},
        {1234.5, "#,##0.00", "1.234,50"},
        {0.07, "#,##0.00", "0,07"},
        {1234567.125, "##,##0.00", "1.234.567,13"},
        {12.5, "#,##0.000", "12,500"},
        {7, "00000", "00007"},
        {0.5, "#.##", ",5"},
        {2.5, "0.0#", "2,5"},
        {2.567, "0.0#", "2,57"},
        {-5, "0.00;(0.00)", "(5,00)"},
        {0, "0.00;-0.00;\"zero\"", "zero"},
        {12, "\"R$ \"#,##0.00", "R$ 12,00"},
        {-12, "\"R$ \"#,##0.00", "-R$ 12,00"},
        {1234.5, "", "1234,5"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(formatarMascara(c.valor, QString::fromUtf8(c.mascara)), QString::fromUtf8(c.esperado))
            << c.valor << " " << c.mascara;
    EXPECT_EQ(formatarMascaraFixo(12345000, 4, mascaras::Valores), "1.234,50");
    EXPECT_EQ(formatarMascaraFixo(-30000, 4, mascaras::Valores), "-3,00");
    EXPECT_EQ(formatarMascaraFixo(12345000, 4, mascaras::ValoresSimples), "1234,50");
    EXPECT_EQ(formatarMascaraFixo(12345000, 4, mascaras::Valor), "1.234,50");
    EXPECT_EQ(formatarMascaraFixo(12345000, 4, mascaras::ValorLargo), "1.234,50");
}

TEST_F(FormatosTest, ZerosAEsquerda) {
    EXPECT_EQ(zerosEsquerda(7, 5), "00007");
    EXPECT_EQ(zerosEsquerda(0, 3), "000");
    EXPECT_EQ(zerosEsquerda(123456, 5), "123456"); // never cut
    // The width includes the minus sign: five places hold the sign and four digits.
    EXPECT_EQ(zerosEsquerda(-7, 5), "-0007");
    EXPECT_EQ(zerosEsquerda(42, 0), "42");
}

TEST_F(FormatosTest, NumeroDigitado) {
    struct Caso {
        const char* texto;
        std::optional<double> comMilhar;
        std::optional<double> semMilhar;
    };
    // The empty optional marks a refusal. A dot is accepted only as a separator of exact groups of
    // three, so 12.5 is refused rather than read as 125, and the reader without thousands refuses
    // each row that has a dot.
    const std::optional<double> nao;
    const Caso casos[] = {
        {"1.234,56", 1234.56, nao},
        {"1234,56", 1234.56, 1234.56},
        {"12,5", 12.5, 12.5},
        {"-3", -3.0, -3.0},
        {"+3", 3.0, 3.0},
        {" 7 ", 7.0, 7.0},
        {",5", 0.5, 0.5},
        {"1.234.567", 1234567.0, nao},
        {"12.5", nao, nao},
        {"1.23,4", nao, nao},
        {"1234.567", nao, nao},
        {".123", nao, nao},
        {"1,2,3", nao, nao},
        {"ABC", nao, nao},
        {"", nao, nao},
        {"-", nao, nao},
        {"1e5", nao, nao},
        {"12,5a", nao, nao},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(lerNumero(QString::fromUtf8(c.texto)), c.comMilhar) << c.texto;
        EXPECT_EQ(lerNumeroSemMilhar(QString::fromUtf8(c.texto)), c.semMilhar) << c.texto;
    }
    // The parts stay as digit text: grouping dots go, but leading and trailing zeros remain, so no
    // precision is lost to a double.
    const auto d = decomporNumero("-001.234,5600", u',', true);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->negativo);
    EXPECT_EQ(d->inteiro, "001234");
    EXPECT_EQ(d->fracao, "5600");
    const auto banco = decomporNumero("1234.5678", u'.', false);
    ASSERT_TRUE(banco);
    EXPECT_EQ(banco->inteiro, "1234");
    EXPECT_EQ(banco->fracao, "5678");
    EXPECT_FALSE(decomporNumero("1,234.56", u'.', false));
    // The fraction is the short decimal "1", not the long binary expansion of 0.1.
    EXPECT_EQ(decomporDouble(0.1)->fracao, "1");
}

TEST(FormatosDoPrograma, AplicarDaAosWidgetsOLocalBrasileiro) {
    // The EXPECT checks below do not stop the test, so this copy is put back even when one of them
    // fails.
    const QLocale anterior;
    aplicarFormatosDoPrograma();
    EXPECT_EQ(QLocale().decimalPoint(), ",");
    EXPECT_EQ(QLocale().groupSeparator(), ".");
    EXPECT_EQ(QLocale().toString(QDate(2024, 2, 9), QLocale::ShortFormat), "09/02/2024");
    QLocale::setDefault(anterior);
}

/*
 * Checks the boleto arithmetic from single check digits up to whole codes. The pieces build on one
 * another: the free field goes into codigoBarras, its result into linhaDigitavel, and
 * codigoBarrasDaLinha and lerCodigoBarras undo those steps. One published boleto fixes the
 * absolute values, then round trips cover both factor cycles. Bad input must give an empty string,
 * -1, a null date or false, depending on the function.
 */
#include "boleto/CodigoBarras.h"

#include <gtest/gtest.h>
#include <vector>

using namespace telvara::boleto;

namespace {

// The published typed line of a Banco do Brasil boleto (7-digit convênio
// 1149718, number 6068524522, portfolio 11, due 15/07/2018, R$ 1.026,56) and
// its bar code.
const QString linhaPublicada = QStringLiteral("00190000090114971860168524522114675860000102656");
// Reads as bank 001, currency 9, general digit 6, factor 7586, amount 0000102656 and 25 digits of
// free field. The typed line splits the free field 5, 10 and 10 over its first three fields, each
// closed by its own check digit, and puts general digit, factor and amount after them.
const QString barrasPublicadas = QStringLiteral("00196758600001026560000001149718606852452211");

QString trocar(QString t, int pos, QChar c) {
    t[pos] = c;
    return t;
}

} // namespace

// Weights alternate 2 and 1 from the right, the digits of each product are added, and the result
// is what is missing to the next ten. For 261533: 6+3+1+1+3+2 = 16, so 4. A sum of 0 gives 0, not
// 10.
TEST(Modulo10, Tabela) {
    struct Caso { const char* digitos; int dv; };
    const std::vector<Caso> casos = {
        {"0", 0},          {"1", 8},          {"5", 9},  // 5*2 = 10 -> 1+0 = 1 -> 9
        {"9", 1},          {"261533", 4},     {"001900000", 9},
        {"0114971860", 1}, {"6852452211", 4}, {"0000000000", 0},
        {"18", 2},         // 8*2 = 16 -> 1+6 = 7, plus 1 = 8 -> 2
        {"x12", -1},       {"", -1},          {"12 3", -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitos);
        EXPECT_EQ(modulo10(QString::fromLatin1(c.digitos)), c.dv);
    }
}

// Weights run 2 to 9 from the right and then start again at 2. Results of 10 and 11 both become 1,
// so a general digit is never 0.
TEST(Modulo11, DigitoGeralTabela) {
    struct Caso { const char* digitos; int dv; };
    const std::vector<Caso> casos = {
        // The published bar code without its fifth digit.
        {"0019758600001026560000001149718606852452211", 6},
        {"2", 7},   // 2*2 = 4 -> 11 - 4
        {"0", 1},   // sum 0 -> 11 -> 1
        {"5", 1},   // 10 -> 11 - 10 = 1
        {"6", 1},   // 12 % 11 = 1 -> 10 -> 1
        {"123456789", 7}, // 9*2+8*3+7*4+6*5+5*6+4*7+3*8+2*9+1*2 = 202, 202 % 11 = 4 -> 7
        {"a", -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitos);
        EXPECT_EQ(modulo11Geral(QString::fromLatin1(c.digitos)), c.dv);
    }
}

// The weights are those of modulo11Geral, but 10 becomes X and 11 becomes 0, which is why the
// result is text. Leading zeros change nothing.
TEST(Modulo11, BancoDoBrasilComX) {
    struct Caso { const char* digitos; const char* dv; };
    const std::vector<Caso> casos = {
        {"0001", "9"}, // the agency 0001-9
        {"6", "X"},    // 12 % 11 = 1 -> 10 -> X
        {"0", "0"},    // 0 -> 11 -> 0
        {"123456789", "7"},
        {"00000001", "9"},
        {"12a", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitos);
        EXPECT_EQ(digitoBancoDoBrasil(QString::fromLatin1(c.digitos)), QString::fromLatin1(c.dv));
    }
}

// The factor is the number of days since 07/10/1997 until it reaches 9999, then goes back to 1000,
// not 0, so a later cycle lasts 9000 days. 18/12/2026 is 664 days after 22/02/2025, hence 1664.
// Earlier dates and the null date give 0.
TEST(FatorVencimento, TabelaComReinicioDe2025) {
    struct Caso { QDate data; int fator; };
    const std::vector<Caso> casos = {
        {QDate(1997, 10, 7), 0},     {QDate(1997, 10, 8), 1},     {QDate(2000, 7, 2), 999},
        {QDate(2000, 7, 3), 1000},   {QDate(2018, 7, 15), 7586},  {QDate(2025, 2, 21), 9999},
        {QDate(2025, 2, 22), 1000},  {QDate(2025, 2, 23), 1001},  {QDate(2026, 12, 18), 1664},
        {QDate(2049, 10, 13), 9999}, {QDate(2049, 10, 14), 1000}, {QDate(1990, 1, 1), 0},
        {QDate(), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.data.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(fatorVencimento(c.data), c.fator);
    }
}

// A factor from 1000 up fits dates 9000 days apart, and the one nearest the reference wins. Seen
// from 18/12/2026, 7586 is about 8 years back in 2018 or 16 ahead in 2043, so 2018 is taken; seen
// from 2040 it is 2043.
TEST(FatorVencimento, LeituraPelaDataMaisProxima) {
    struct Caso { int fator; QDate referencia; QDate data; };
    const std::vector<Caso> casos = {
        {7586, QDate(2018, 7, 1), QDate(2018, 7, 15)},
        {7586, QDate(2026, 12, 18), QDate(2018, 7, 15)},
        {7586, QDate(2040, 1, 1), QDate(2043, 3, 6)}, // 2018-07-15 + 9000 days
        {1000, QDate(2026, 12, 18), QDate(2025, 2, 22)},
        {1000, QDate(2001, 1, 1), QDate(2000, 7, 3)},
        {9999, QDate(2026, 12, 18), QDate(2025, 2, 21)},
        {1664, QDate(2026, 12, 1), QDate(2026, 12, 18)},
        {500, QDate(2026, 12, 18), QDate(1999, 2, 19)},
        {0, QDate(2026, 12, 18), QDate()},
        {10000, QDate(2026, 12, 18), QDate()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fator);
        EXPECT_EQ(vencimentoDoFator(c.fator, c.referencia), c.data);
        // A null date has factor 0, so 10000 could not come back from it and is left out.
        if (c.data.isValid() && c.fator >= 1000) {
            EXPECT_EQ(fatorVencimento(c.data), c.fator);
        }
    }
}

TEST(CodigoBarras, VetorPublicadoDoBancoDoBrasil) {
    const QString livre = campoLivreBancoDoBrasil(QStringLiteral("1149718"), 6068524522LL, QStringLiteral("11"));
    EXPECT_EQ(livre, QStringLiteral("0000001149718606852452211"));
    const QString cb = codigoBarras(QStringLiteral("001"), QDate(2018, 7, 15), 102656, livre);
    EXPECT_EQ(cb, barrasPublicadas);
    EXPECT_EQ(linhaDigitavel(cb), linhaPublicada);
    EXPECT_EQ(codigoBarrasDaLinha(linhaPublicada), barrasPublicadas);
    EXPECT_EQ(linhaDigitavelFormatada(linhaPublicada),
              QStringLiteral("00190.00009 01149.718601 68524.522114 6 75860000102656"));
    EXPECT_EQ(codigoBarrasDaLinha(linhaDigitavelFormatada(linhaPublicada)), barrasPublicadas);

    DadosCodigoBarras d;
    ASSERT_TRUE(lerCodigoBarras(barrasPublicadas, QDate(2018, 7, 1), &d));
    EXPECT_EQ(d.banco, QStringLiteral("001"));
    EXPECT_EQ(d.fator, 7586);
    EXPECT_EQ(d.vencimento, QDate(2018, 7, 15));
    EXPECT_EQ(d.centavos, 102656);
    EXPECT_EQ(d.campoLivre, livre);
}

TEST(CodigoBarras, LinhasInvalidasPublicadas) {
    // Digit 10 (the first module-10 digit) changed to 2, and the general digit to 9.
    EXPECT_TRUE(codigoBarrasDaLinha(trocar(linhaPublicada, 9, u'2')).isEmpty());
    // The three field digits still match after this change, so the general digit is the one check
    // that can catch it.
    EXPECT_TRUE(codigoBarrasDaLinha(trocar(linhaPublicada, 32, u'9')).isEmpty());
    EXPECT_FALSE(codigoBarrasValido(trocar(barrasPublicadas, 4, u'9')));
}

TEST(CodigoBarras, QualquerDigitoTrocadoNosTresPrimeirosCamposEhRecusado) {
    // Each field ends with its check digit, so 10 + 11 + 11 positions with 9 other values give 288
    // lines. None can pass: doubling a digit and adding the product's digits maps 0 to 9 onto ten
    // different values, so one change always moves the sum.
    const int inicio[] = {0, 10, 21};
    for (int campo = 0; campo < 3; ++campo)
        for (int pos = inicio[campo]; pos < inicio[campo] + (campo == 0 ? 10 : 11); ++pos)
            for (int delta = 1; delta <= 9; ++delta) {
                QString l = linhaPublicada;
                l[pos] = QChar(char16_t(u'0' + (l.at(pos).digitValue() + delta) % 10));
                SCOPED_TRACE(l.toStdString());
                EXPECT_TRUE(codigoBarrasDaLinha(l).isEmpty());
            }
}

TEST(CodigoBarras, EntradasRecusadas) {
    const QString livre = QStringLiteral("0000001149718606852452211");
    const QDate v(2026, 3, 10);
    struct Caso { const char* nome; QString banco; QDate venc; qint64 centavos; QString livre; };
    // A missing due date is refused here, although fatorVencimento gives 0 for it.
    const std::vector<Caso> casos = {
        {"banco com 2 digitos", QStringLiteral("01"), v, 100, livre},
        {"banco com letra", QStringLiteral("0A1"), v, 100, livre},
        {"campo livre curto", QStringLiteral("001"), v, 100, livre.left(24)},
        {"campo livre com letra", QStringLiteral("001"), v, 100, trocar(livre, 3, u'x')},
        {"valor negativo", QStringLiteral("001"), v, -1, livre},
        {"valor grande demais", QStringLiteral("001"), v, 10000000000LL, livre},
        {"sem vencimento", QStringLiteral("001"), QDate(), 100, livre},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_TRUE(codigoBarras(c.banco, c.venc, c.centavos, c.livre).isEmpty());
    }
    EXPECT_TRUE(linhaDigitavel(QStringLiteral("123")).isEmpty());
    EXPECT_TRUE(linhaDigitavel(trocar(barrasPublicadas, 10, u'a')).isEmpty());
    EXPECT_TRUE(codigoBarrasDaLinha(linhaPublicada.left(46)).isEmpty());
    EXPECT_FALSE(lerCodigoBarras(QStringLiteral("x"), QDate(2026, 1, 1), nullptr));
}

TEST(CodigoBarras, IdaEVoltaEmDatasDosDoisCiclos) {
    struct Caso { QDate venc; qint64 centavos; qint64 numero; };
    // The first two dates stand on either side of the factor's drop from 9999 to 1000, and
    // 9999999999 is the most the 10 amount digits hold.
    const std::vector<Caso> casos = {
        {QDate(2025, 2, 21), 1, 1},
        {QDate(2025, 2, 22), 0, 9999999999LL},
        {QDate(2026, 3, 10), 9999999999LL, 1508},
        {QDate(2030, 12, 31), 12345, 42},
        {QDate(2049, 10, 13), 500, 7},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.venc.toString(Qt::ISODate).toStdString());
        const QString livre = campoLivreBancoDoBrasil(QStringLiteral("3128557"), c.numero, QStringLiteral("17"));
        ASSERT_EQ(livre.size(), 25);
        const QString cb = codigoBarras(QStringLiteral("001"), c.venc, c.centavos, livre);
        ASSERT_EQ(cb.size(), 44);
        EXPECT_TRUE(codigoBarrasValido(cb));
        const QString ld = linhaDigitavel(cb);
        ASSERT_EQ(ld.size(), 47);
        EXPECT_EQ(ld.mid(33, 4).toInt(), fatorVencimento(c.venc));
        EXPECT_EQ(ld.mid(37).toLongLong(), c.centavos);
        EXPECT_EQ(codigoBarrasDaLinha(ld), cb);
        DadosCodigoBarras d;
        // The code holds a factor, not a date. A reference 20 days before is far nearer than the
        // dates 9000 days away, so the right cycle is picked.
        ASSERT_TRUE(lerCodigoBarras(cb, c.venc.addDays(-20), &d));
        EXPECT_EQ(d.vencimento, c.venc);
        EXPECT_EQ(d.centavos, c.centavos);
        EXPECT_EQ(d.campoLivre, livre);
    }
}

TEST(BancoDoBrasil, CampoLivreENossoNumeroPorTamanhoDeConvenio) {
    struct Caso { const char* convenio; qint64 numero; const char* carteira; const char* livre; const char* nosso; const char* titulo; };
    // Convênio and number share 17 digits: 7 leave 10 for the number, 8 leave 9. An empty text
    // means refusal, and the functions refuse separately: carteira 170 spoils the free field
    // alone, while an 8-digit convênio lacks just the client title number. Carteira 7 is padded to
    // 07.
    const std::vector<Caso> casos = {
        {"1149718", 6068524522LL, "11", "0000001149718606852452211", "11497186068524522", "00011497186068524522"},
        {"3128557", 1508, "17", "0000003128557000000150817", "31285570000001508", "00031285570000001508"},
        {"3128557", 1508, "7", "0000003128557000000150807", "31285570000001508", "00031285570000001508"},
        {"12345678", 123, "18", "0000001234567800000012318", "12345678000000123", ""},
        {"12345678", 1000000000LL, "18", "", "", ""},  // 10 digits do not fit beside an 8-digit convênio
        {"3128557", 10000000000LL, "17", "", "", ""},
        {"3128557", -1, "17", "", "", ""},
        {"123456", 1, "17", "", "", ""},               // 6-digit convênios need agency and account
        {"31285A7", 1, "17", "", "", ""},
        {"3128557", 1, "170", "", "31285570000000001", "00031285570000000001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.convenio) + " " + std::to_string(c.numero));
        const QString conv = QString::fromLatin1(c.convenio);
        EXPECT_EQ(campoLivreBancoDoBrasil(conv, c.numero, QString::fromLatin1(c.carteira)), QString::fromLatin1(c.livre));
        EXPECT_EQ(nossoNumeroBancoDoBrasil(conv, c.numero), QString::fromLatin1(c.nosso));
        EXPECT_EQ(numeroTituloClienteBancoDoBrasil(conv, c.numero), QString::fromLatin1(c.titulo));
    }
}

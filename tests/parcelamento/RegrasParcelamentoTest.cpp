/*
 * Checks the rules behind an instalment plan without a screen or a database: how an amount is
 * divided or refused, which due dates follow from the first, how typed numbers run on and which
 * fields a kind of payment opens. Amounts enter as text, become Dinheiro and are compared again as
 * formatted text, so a failure prints readable money. The division is tested by a table of fixed
 * results and then by a sweep over small amounts that checks properties. The tests share no state
 * and can run in any order.
 */
#include "receivables/RegrasParcelamento.h"

#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::receber;

namespace {

// The result of deTexto is dereferenced unchecked, so the text must be a well-formed amount. More
// than two decimals are accepted, as the 10,019 case needs.
Dinheiro reais(const char* texto) { return *Dinheiro::deTexto(QString::fromLatin1(texto)); }

QStringList textos(const std::vector<Dinheiro>& v) {
    QStringList r;
    for (const Dinheiro& d : v) r << d.formatar();
    return r;
}

} // namespace

TEST(DivisaoParcelas, TabelaDeCasos) {
    struct Caso {
        const char* valor;
        int parcelas;
        QStringList esperado; // empty: refused
    };
    // Each instalment but the last is the amount divided and rounded to cents, and the last takes
    // the rest. For 100,00 in 6, 16,666... becomes 16,67; five of them make 83,35 and leave 16,65.
    // For 1.000,00 in 12, eleven times 83,33 is 916,63 and leaves 83,37.
    const Caso casos[] = {
        {"100,00", 3, {"33,33", "33,33", "33,34"}},
        {"100,00", 6, {"16,67", "16,67", "16,67", "16,67", "16,67", "16,65"}},
        {"100,00", 1, {"100,00"}},
        {"10,019", 1, {"10,01"}},           // a single instalment is cut, not rounded
        {"10,0199", 1, {"10,01"}},
        {"0,10", 10, {"0,01", "0,01", "0,01", "0,01", "0,01", "0,01", "0,01", "0,01", "0,01", "0,01"}},
        {"0,02", 2, {"0,01", "0,01"}},
        {"0,05", 2, {"0,03", "0,02"}},      // 0,025 rounds away from zero
        {"1.000,00", 12, {"83,33", "83,33", "83,33", "83,33", "83,33", "83,33", "83,33", "83,33", "83,33",
                          "83,33", "83,33", "83,37"}},
        {"0,10", 12, {}},                   // more instalments than cents: the last would be -0,01
        {"0,66", 12, {}},                   // the last would be 0,00
        {"0,01", 2, {}},
        {"0,009", 1, {}},                   // nothing left once cut to cents
        {"0,00", 1, {}},
        {"-5,00", 2, {}},
        {"100,00", 0, {}},
        {"100,00", 13, {}},
    };
    for (const Caso& c : casos) {
        const auto r = dividirValor(reais(c.valor), c.parcelas);
        const std::string nome = std::string(c.valor) + " em " + std::to_string(c.parcelas);
        // Both functions must agree: a division without a result needs a reason to show the user,
        // and a division with a result must give none.
        if (c.esperado.isEmpty()) {
            EXPECT_FALSE(r.has_value()) << nome;
            EXPECT_FALSE(recusaDivisao(reais(c.valor), c.parcelas).isEmpty()) << nome;
        } else {
            ASSERT_TRUE(r.has_value()) << nome;
            EXPECT_EQ(textos(*r), c.esperado) << nome;
            EXPECT_TRUE(recusaDivisao(reais(c.valor), c.parcelas).isEmpty()) << nome;
        }
    }
}

TEST(DivisaoParcelas, SomaIgualAoValorENenhumaParcelaSemValor) {
    // Every amount from 0,01 to 6,00 in 2 to 12 instalments: either refused,
    // or every instalment above zero and the sum the amount exactly; more
    // instalments than cents is always refused.
    for (qint64 centavos = 1; centavos <= 600; ++centavos) {
        const Dinheiro v = Dinheiro::deCentavos(centavos);
        for (int n = 2; n <= MaximoParcelas; ++n) {
            const auto r = dividirValor(v, n);
            if (n > centavos) EXPECT_FALSE(r.has_value()) << centavos << " em " << n;
            // A refusal is also allowed with enough cents: 66 cents in 12 gives 5,5, rounded to 6,
            // and eleven of those already use up the 66.
            if (!r) continue;
            // Starts at zero, like the Dinheiro() each instalment is compared with.
            Dinheiro soma;
            for (const Dinheiro& p : *r) {
                EXPECT_GT(p, Dinheiro()) << centavos << " em " << n;
                soma += p;
            }
            EXPECT_EQ(soma, v) << centavos << " em " << n;
            EXPECT_EQ(int(r->size()), n);
        }
    }
}

// Texts are compared in full or by the part that carries the numbers: the requested count for too
// many instalments, the permitted range for a count outside it.
TEST(DivisaoParcelas, RecusaExplicaOMotivo) {
    EXPECT_EQ(recusaDivisao(reais("0,00"), 1), "Por favor, informe um valor maior que ZERO");
    EXPECT_TRUE(recusaDivisao(reais("0,10"), 12).contains("12 parcelas"));
    EXPECT_TRUE(recusaDivisao(reais("10,00"), 13).contains("1 a 12"));
}

TEST(VencimentosParcelas, TabelaDeCasos) {
    struct Caso {
        QDate primeiro;
        int parcelas;
        QList<QDate> esperado;
    };
    // Each date is one month after the one before it, not after the first. From 31/01/2026 the
    // second falls on 28/02, and the third stays on day 28 in March instead of going back to 31. A
    // month with that day keeps it, as 31/12 to 31/01 shows.
    const Caso casos[] = {
        {QDate(2026, 1, 31), 3, {QDate(2026, 1, 31), QDate(2026, 2, 28), QDate(2026, 3, 28)}},
        {QDate(2028, 1, 31), 3, {QDate(2028, 1, 31), QDate(2028, 2, 29), QDate(2028, 3, 29)}},
        {QDate(2024, 1, 30), 3, {QDate(2024, 1, 30), QDate(2024, 2, 29), QDate(2024, 3, 29)}},
        {QDate(2026, 11, 15), 3, {QDate(2026, 11, 15), QDate(2026, 12, 15), QDate(2027, 1, 15)}},
        {QDate(2026, 12, 31), 3, {QDate(2026, 12, 31), QDate(2027, 1, 31), QDate(2027, 2, 28)}},
        {QDate(2100, 1, 29), 2, {QDate(2100, 1, 29), QDate(2100, 2, 28)}}, // 2100 is not a leap year
        {QDate(2026, 8, 31), 4, {QDate(2026, 8, 31), QDate(2026, 9, 30), QDate(2026, 10, 30), QDate(2026, 11, 30)}},
        {QDate(2026, 5, 10), 1, {QDate(2026, 5, 10)}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(vencimentosMensais(c.primeiro, c.parcelas), c.esperado) << c.primeiro.toString(Qt::ISODate).toStdString();
}

// The number grows by one per instalment and may gain a digit, as 999 to 1000. Zero is not counted
// up but repeated, and an empty text is treated as zero.
TEST(NossoNumeroParcelas, IncrementaAPartirDoDigitado) {
    EXPECT_EQ(nossosNumeros("500", 3), QStringList({"500", "501", "502"}));
    EXPECT_EQ(nossosNumeros("999", 2), QStringList({"999", "1000"}));
    EXPECT_EQ(nossosNumeros("0", 3), QStringList({"0", "0", "0"}));
    EXPECT_EQ(nossosNumeros("", 2), QStringList({"0", "0"}));
    EXPECT_EQ(nossosNumeros("12", 1), QStringList({"12"}));
}

TEST(CamposDaFormaParcelas, TabelaPorTipo) {
    struct Caso {
        const char* tipo;
        bool cheque, hoje, nosso;
    };
    // The kind is matched without regard to case, as CH and ch show. In these cases at most one
    // flag is set, and the card and other remaining kinds set none.
    const Caso casos[] = {
        {"CH", true, false, false}, {"ch", true, false, false}, {"D", false, true, false},
        {"PO", false, true, false}, {"DS", false, false, true}, {"CC", false, false, false},
        {"CD", false, false, false}, {"PR", false, false, false}, {"DB", false, false, false},
    };
    for (const Caso& c : casos) {
        const CamposDaForma f = camposDaForma(QString::fromLatin1(c.tipo));
        EXPECT_EQ(f.cheque, c.cheque) << c.tipo;
        EXPECT_EQ(f.vencimentoHoje, c.hoje) << c.tipo;
        EXPECT_EQ(f.nossoNumero, c.nosso) << c.tipo;
    }
}

// Pricing of the item being entered: the fields' texts in 1/10000, halves to
// even; the list price put back by a change of quantity or discount; the unit
// cost with the tax percentages.
#include "sales/ItensPedido.h"

#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::vendas;

namespace {

// Checks the price arithmetic of an order item without screen or database, in whole units of
// 1/10000, so 10,00 is 100000. Table-driven suites feed field texts to the conversion, the
// sub-total and the discounted price, and compare exact units so that a rounding slip of one unit
// shows. Plain tests then cover the return to the list price, the unit cost and the profit
// figures, including a zero sale price.
Dinheiro u(qint64 unidades) { return Dinheiro::deUnidades(unidades); }

struct CasoCampo {
    const char* nome;
    const char* texto;
    // Empty means the text must be refused, which differs from a text that converts to 0 units.
    std::optional<qint64> unidades;
};
// GoogleTest finds this overload by argument type and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const CasoCampo& c, std::ostream* os) { *os << c.nome; }

class ValorDoCampo : public ::testing::TestWithParam<CasoCampo> {};

TEST_P(ValorDoCampo, ConverteEmDezMilesimosComMetadesParaPar) {
    const CasoCampo& c = GetParam();
    const std::optional<Dinheiro> v = valorDoCampo(QString::fromUtf8(c.texto));
    // Stops when one side is empty and the other is not, so a value in v guarantees that
    // c.unidades can be dereferenced below.
    ASSERT_EQ(v.has_value(), c.unidades.has_value());
    if (v) {
        EXPECT_EQ(v->unidades(), *c.unidades);
    }
}

// The point groups thousands and the comma starts the decimals: 1.234,56 is 1234.56 x 10000 =
// 12345600 units. A half rounds to the even neighbour on the negative side too, so -1.5 gives -2,
// while 0.51 is past the half and gives 1. Trailing letters refuse the whole text, even after a
// readable number.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValorDoCampo,
    ::testing::Values(CasoCampo{"inteiro", "3", 30000}, CasoCampo{"virgula", "1.234,56", 12345600},
                      CasoCampo{"quatroCasas", "0,1234", 1234},
                      CasoCampo{"metadeParaParAbaixo", "0,00005", 0},   // 0.5 -> 0
                      CasoCampo{"metadeParaParAcima", "0,00015", 2},    // 1.5 -> 2
                      CasoCampo{"metadeDoisParaPar", "0,00025", 2},     // 2.5 -> 2
                      CasoCampo{"acimaDaMetade", "0,000051", 1},
                      CasoCampo{"negativoMetade", "-0,00015", -2},
                      CasoCampo{"texto", "ABC", std::nullopt}, CasoCampo{"vazio", "", std::nullopt},
                      CasoCampo{"restoNaoNumerico", "1,00001X", std::nullopt}),
    [](const auto& i) { return std::string(i.param.nome); });

struct CasoSubTotal {
    const char* nome;
    const char* quantidade;
    const char* unitario;
    qint64 subTotal; // in 1/10000
};
void PrintTo(const CasoSubTotal& c, std::ostream* os) { *os << c.nome; }

class SubTotal : public ::testing::TestWithParam<CasoSubTotal> {};

TEST_P(SubTotal, QuantidadeVezesUnitarioArredondadoParaPar) {
    const CasoSubTotal& c = GetParam();
    EXPECT_EQ(CalculaSubTotal(QString::fromUtf8(c.quantidade), QString::fromUtf8(c.unitario)).unidades(),
              c.subTotal);
}

// 2,5 x 0,33 is 0.825, or 8250 units. Unlike the field conversion, which reports a bad text as
// empty, the sub-total treats an unreadable quantity or price as zero.
INSTANTIATE_TEST_SUITE_P(
    Casos, SubTotal,
    ::testing::Values(CasoSubTotal{"tresVezesDez", "3", "10,00", 300000},
                      CasoSubTotal{"fracionado", "2,5", "0,33", 8250},
                      CasoSubTotal{"metadeParaZero", "0,5", "0,0001", 0},   // 0.5 unit -> 0
                      CasoSubTotal{"metadeParaDois", "1,5", "0,0001", 2},   // 1.5 -> 2
                      CasoSubTotal{"metadeParaDoisDeNovo", "2,5", "0,0001", 2}, // 2.5 -> 2
                      CasoSubTotal{"quantidadeSemNumero", "X", "10,00", 0},
                      CasoSubTotal{"precoSemNumero", "3", "", 0}),
    [](const auto& i) { return std::string(i.param.nome); });

struct CasoDesconto {
    const char* nome;
    const char* quantidade;
    const char* desconto;
    // The list price and both results are in units, while quantity and discount stay as the texts
    // of the fields.
    qint64 lista;
    qint64 unitario;
    qint64 subTotal;
};
void PrintTo(const CasoDesconto& c, std::ostream* os) { *os << c.nome; }

class PrecoComDesconto : public ::testing::TestWithParam<CasoDesconto> {};

TEST_P(PrecoComDesconto, PrecoDeListaMenosODesconto) {
    const CasoDesconto& c = GetParam();
    const PrecoCalculado p =
        CalculaPrecoComDesconto(QString::fromUtf8(c.quantidade), QString::fromUtf8(c.desconto), u(c.lista));
    EXPECT_EQ(p.unitario.unidades(), c.unitario);
    EXPECT_EQ(p.subTotal.unidades(), c.subTotal);
}

// An empty discount counts as none: 2 x 100000 = 200000. In the last case the unit price stays at
// 3 and the half arises in the sub-total, 0.5 x 3 = 1.5, which goes to 2.
INSTANTIATE_TEST_SUITE_P(
    Casos, PrecoComDesconto,
    ::testing::Values(CasoDesconto{"semDesconto", "3", "0", 100000, 100000, 300000},
                      CasoDesconto{"dezPorCento", "3", "10", 100000, 90000, 270000},
                      CasoDesconto{"descontoSemNumero", "2", "", 100000, 100000, 200000},
                      CasoDesconto{"umTerco", "1", "33,3333", 10000, 6667, 6667},    // 6666.67 -> 6667
                      CasoDesconto{"metadeParaZero", "1", "50", 1, 0, 0},            // 0.5 -> 0
                      CasoDesconto{"metadeParaDois", "1", "50", 3, 2, 2},            // 1.5 -> 2
                      CasoDesconto{"quantidadeFracionada", "0,5", "0", 3, 3, 2}),    // 1.5 -> 2
    [](const auto& i) { return std::string(i.param.nome); });

// The typed price is not an argument of CalculaPrecoComDesconto, so nothing of the 8,00 can
// survive the second calculation.
TEST(PrecoItem, MudarAQuantidadeDevolveOPrecoDeLista) {
    // The user types 8,00 over the list price 10,00: the sub-total follows it.
    EXPECT_EQ(CalculaSubTotal(QStringLiteral("1"), QStringLiteral("8,00")), Dinheiro::deReais(8));
    // Then the quantity changes: the list price comes back, 2 x 10,00.
    const PrecoCalculado p = CalculaPrecoComDesconto(QStringLiteral("2"), QStringLiteral("0"), Dinheiro::deReais(10));
    EXPECT_EQ(p.unitario, Dinheiro::deReais(10));
    EXPECT_EQ(p.subTotal, Dinheiro::deReais(20));
}

TEST(PrecoItem, CustoSomaImpostosPreenchidos) {
    ProdutoVenda p;
    p.pcusto = Dinheiro::deReais(5);
    p.prconcorrente = Dinheiro::deReais(100);
    p.vldebicms = Dinheiro::deReais(1);
    p.percdebicms = Dinheiro::deReais(0);         // set (even 0): the ICMS debit counts
    p.vlcustooperacional = Dinheiro::deCentavos(50);
    p.percustoop = std::nullopt;                  // empty: the operating cost does not
    p.iss = Dinheiro::deReais(2);                 // 2% of 100
    p.percofins = *Dinheiro::deTexto(QStringLiteral("0,0001")); // 0.0001% of 100 = 0.0001
    p.perinss = std::nullopt;
    // 5 + 1 of ICMS debit + 2 of ISS + 0.0001 of COFINS = 8.0001. The percentages apply to
    // prconcorrente, not to pcusto.
    EXPECT_EQ(custoUnitario(p), *Dinheiro::deTexto(QStringLiteral("8,0001")));
    // Filling the percentage only switches the operating cost on: the fixed 0.50 is added, not 1%
    // of 100.
    p.percustoop = Dinheiro::deReais(1);
    EXPECT_EQ(custoUnitario(p), *Dinheiro::deTexto(QStringLiteral("8,5001")));
}

TEST(PrecoItem, LucroPorUnidadeEPercentuaisSemDivisaoPorZero) {
    ProdutoVenda p;
    p.pcusto = Dinheiro::deReais(6);
    p.iss = Dinheiro::deReais(10);
    p.prconcorrente = Dinheiro::deReais(10); // cost 6 + 1 = 7
    // The last argument sets the decimals of the percentages. At a price of 9, profit is 9 - 7 = 2
    // over the full cost and 9 - 6 = 3 over pcusto alone, and both percentages divide by the
    // price: 2/9 and 3/9.
    const LucroItem l = calcularLucro(p, Dinheiro::deReais(9), 2);
    EXPECT_EQ(l.custo, Dinheiro::deReais(7));
    EXPECT_EQ(l.vllucro, Dinheiro::deReais(2));
    EXPECT_EQ(l.perlucro, *Dinheiro::deTexto(QStringLiteral("22,22")));  // 22.222...
    EXPECT_EQ(l.vllucroreal, Dinheiro::deReais(3));
    EXPECT_EQ(l.perlucroreal, *Dinheiro::deTexto(QStringLiteral("33,33")));
    EXPECT_EQ(calcularLucro(p, Dinheiro::deReais(9), 3).perlucro, *Dinheiro::deTexto(QStringLiteral("22,222")));
    // A zero price would be the divisor of both percentages, so they come back as zero, while the
    // profit in money is still worked out as 0 - 7.
    const LucroItem zero = calcularLucro(p, Dinheiro{}, 2);
    EXPECT_EQ(zero.perlucro, Dinheiro{});
    EXPECT_EQ(zero.perlucroreal, Dinheiro{});
    EXPECT_EQ(zero.vllucro, -Dinheiro::deReais(7));
}

} // namespace

#include "brasil/Extenso.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace telvara;

TEST(Extenso, ValoresEmReais) {
    struct Caso { qint64 centavos; const char* texto; };
    const std::vector<Caso> casos = {
        {0, "zero reais"},
        {1, "um centavo"},
        {50, "cinquenta centavos"},
        {99, "noventa e nove centavos"},
        {100, "um real"},
        {101, "um real e um centavo"},
        {200, "dois reais"},
        {250, "dois reais e cinquenta centavos"},
        {1000, "dez reais"},
        {1100, "onze reais"},
        {1400, "quatorze reais"},
        {1600, "dezesseis reais"},
        {2100, "vinte e um reais"},
        {10000, "cem reais"},
        {10100, "cento e um reais"},
        {11000, "cento e dez reais"},
        {19999, "cento e noventa e nove reais e noventa e nove centavos"},
        {34500, "trezentos e quarenta e cinco reais"},
        {100000, "mil reais"},
        {100100, "mil e um reais"},
        {110000, "mil e cem reais"},
        {120000, "mil e duzentos reais"},
        {123400, "mil, duzentos e trinta e quatro reais"},
        {105000, "mil e cinquenta reais"},
        {200000, "dois mil reais"},
        {2000000, "vinte mil reais"},
        {10000000, "cem mil reais"},
        {10100000, "cento e um mil reais"},
        {23456789, "duzentos e trinta e quatro mil, quinhentos e sessenta e sete reais e oitenta e nove centavos"},
        {100000000, "um milhão de reais"},
        {100000001, "um milhão de reais e um centavo"},
        {200000000, "dois milhões de reais"},
        {150000000, "um milhão e quinhentos mil reais"},
        {100010000, "um milhão e cem reais"},
        {100000100, "um milhão e um reais"},
        {123456700, "um milhão, duzentos e trinta e quatro mil, quinhentos e sessenta e sete reais"},
        {100000000000, "um bilhão de reais"},
        {250000000000, "dois bilhões e quinhentos milhões de reais"},
        {100200000000, "um bilhão e dois milhões de reais"},
        {-250, "menos dois reais e cinquenta centavos"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValorPorExtenso(c.centavos).toStdString(), std::string(c.texto)) << c.centavos;
}

TEST(Extenso, NumerosInteiros) {
    EXPECT_EQ(NumeroPorExtenso(0), "zero");
    EXPECT_EQ(NumeroPorExtenso(100), "cem");
    EXPECT_EQ(NumeroPorExtenso(999), "novecentos e noventa e nove");
    EXPECT_EQ(NumeroPorExtenso(1001), "mil e um");
    EXPECT_EQ(NumeroPorExtenso(1000000), "um milhão");
    EXPECT_EQ(NumeroPorExtenso(-7), "menos sete");
    // the ends of the 64-bit range do not overflow
    EXPECT_TRUE(NumeroPorExtenso(std::numeric_limits<qint64>::min()).startsWith("menos nove quintilhões"));
    EXPECT_TRUE(ValorPorExtenso(std::numeric_limits<qint64>::max()).startsWith("noventa e dois quatrilhões"));
}

TEST(Extenso, DinheiroArredondaParaCentavos) {
    EXPECT_EQ(ValorPorExtenso(Dinheiro::deUnidades(25000)), "dois reais e cinquenta centavos");
    // 1,23456 -> 1,23; 0,005 -> 0,01 (half away from zero)
    EXPECT_EQ(ValorPorExtenso(Dinheiro::deUnidades(12345)), "um real e vinte e três centavos");
    EXPECT_EQ(ValorPorExtenso(Dinheiro::deUnidades(50)), "um centavo");
    EXPECT_EQ(ValorPorExtenso(Dinheiro::deUnidades(-50)), "menos um centavo");
    EXPECT_EQ(ValorPorExtenso(*Dinheiro::deTexto("1.000.000,00")), "um milhão de reais");
}

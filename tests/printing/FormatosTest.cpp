/*
 * Checks the printing helpers: the width of numeric masks, file names made from titles, and the
 * centring and dot filling of receipt lines. The receipt helpers take their width from the shared
 * estadoPrincipal(), so each of those tests sets LarguraImpressao first and puts it back to 48 at
 * the end.
 */
#include "printing/Cupom.h"
#include "printing/Formatos.h"
#include "core/Formatos.h"
#include "core/Sessao.h"

#include <gtest/gtest.h>

using namespace telvara;

namespace {

TEST(Mascara, LarguraEAParteAntesDoPontoEVirgula) {
    EXPECT_EQ(larguraMascara(QStringLiteral("##,##0.00")), 9);
    // Only the five characters of ",0.00" count; the negative format after the semicolon does not.
    EXPECT_EQ(larguraMascara(QStringLiteral(",0.00;-,0.00")), 5);
    EXPECT_EQ(larguraMascara(QStringLiteral("000000")), 6);
}

TEST(NomeArquivo, TituloViraNomeDeArquivoValido) {
    EXPECT_EQ(nomeArquivoSeguro(QStringLiteral("RELATORIO DE VENDAS")), QStringLiteral("RELATORIO DE VENDAS"));
    EXPECT_EQ(nomeArquivoSeguro(QStringLiteral("VENDAS 01/02/2026 a 28/02/2026")),
              QStringLiteral("VENDAS 01_02_2026 a 28_02_2026"));
    // Each slash becomes an underscore and the leading dots go, while the inner dots stay.
    EXPECT_EQ(nomeArquivoSeguro(QStringLiteral("../../etc/passwd")), QStringLiteral("_.._etc_passwd"));
    // One underscore for each bad character, so the adjacent ? and quote give two; the line break
    // is replaced too.
    EXPECT_EQ(nomeArquivoSeguro(QStringLiteral("A:B*C?\"D<E>F|G\\H\nI")), QStringLiteral("A_B_C__D_E_F_G_H_I"));
    // Nothing is left once spaces and dots are trimmed, so the default name is used.
    EXPECT_EQ(nomeArquivoSeguro(QStringLiteral("  ..  ")), QStringLiteral("relatorio"));
    EXPECT_EQ(nomeArquivoSeguro(QStringLiteral("ORÇAMENTO Nº 5")), QStringLiteral("ORÇAMENTO Nº 5"));
}

struct CasoCentro {
    int largura;
    int comprimento;
    int espacos;
};

// GoogleTest finds this by argument type, so it must stay in the same namespace as CasoCentro.
void PrintTo(const CasoCentro& c, std::ostream* os) {
    *os << "largura " << c.largura << ", texto de " << c.comprimento << ", " << c.espacos << " espaços";
}

class CupomCentro : public ::testing::TestWithParam<CasoCentro> {};

// Halves are kept until the end: 48 and 27 give 24 - 13.5 = 10.5, so 10, where whole-number halves
// would give 11. Text wider than the line gives 0, never a negative count.
TEST_P(CupomCentro, EspacosSaoATruncagemDeMetadeDaLarguraMenosMetadeDoTexto) {
    const auto& c = GetParam();
    estadoPrincipal().LarguraImpressao = c.largura;
    const QString texto(c.comprimento, u'X');
    EXPECT_EQ(cupom::calcularEspacosCentralizar(texto), c.espacos);
    // The call also leaves its result in the shared state.
    EXPECT_EQ(estadoPrincipal().EspacosCentralizar, c.espacos);
    EXPECT_EQ(cupom::linhaCentralizada(texto), QString(c.espacos, u' ') + texto);
    estadoPrincipal().LarguraImpressao = 48;
}

INSTANTIATE_TEST_SUITE_P(Tabela, CupomCentro,
                         ::testing::Values(CasoCentro{48, 27, 10}, CasoCentro{48, 25, 11}, CasoCentro{48, 12, 18},
                                           CasoCentro{48, 48, 0}, CasoCentro{48, 49, 0}, CasoCentro{48, 60, 0},
                                           CasoCentro{48, 0, 24}, CasoCentro{47, 12, 17}, CasoCentro{40, 11, 14}),
                         [](const auto& info) {
                             // Test names must be unique, so no two rows may share both width and
                             // length.
                             return "largura" + std::to_string(info.param.largura) + "_texto" +
                                    std::to_string(info.param.comprimento);
                         });

TEST(Cupom, LinhasDe48Colunas) {
    estadoPrincipal().LarguraImpressao = 48;
    EXPECT_EQ(cupom::linhaSeparadora(), QString(48, u'-'));
    EXPECT_EQ(cupom::linhaEmBranco(), QString(48, u' '));
    // The amount carries four decimals: 12345600 is 1234.5600, printed as 1.234,56. Label 11, dots
    // 29 and value 8 fill the 48 columns.
    const QString l = cupom::linhaRotuloValor(QStringLiteral("VALOR BRUTO"),
                                              formatarMascaraFixo(12345600, 4, QStringLiteral("##,##0.00")));
    EXPECT_EQ(l, QStringLiteral("VALOR BRUTO") + QString(29, u'.') + QStringLiteral("1.234,56"));
    EXPECT_EQ(l.size(), 48);
    // Longer than the line: no dots, nothing cut.
    const QString longo(45, u'A');
    EXPECT_EQ(cupom::linhaRotuloValor(longo, QStringLiteral("1.234,56")), longo + QStringLiteral("1.234,56"));
    estadoPrincipal().LarguraImpressao = 40;
    EXPECT_EQ(cupom::linhaSeparadora().size(), 40);
    estadoPrincipal().LarguraImpressao = 48;
}

} // namespace

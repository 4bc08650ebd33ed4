// The placement arithmetic, the page model, page breaks, the page-count
// placeholder, masks, accents, rejections and the scope guard.
#include "printing/TextReport.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Parametros.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace telvara;
using namespace telvara::teste;
using A = TextReport::Alinhamento;
using T = TamanhoFonte;

namespace {

// One row of the placement table: the arguments for colunaInicial and the column it must return.
// Columns count from 1, so the smallest valid inicio is 1.
struct CasoPosicao {
    const char* nome;
    A alinhamento;
    int coluna;
    int comprimento;
    T tamanho;
    // The pitch of the grid. One character at this pitch is one column wide, so text at pitch
    // tamanho takes comprimento x padrao / tamanho columns.
    T padrao;
    int inicio;
};

// gtest finds this through argument-dependent lookup, so it must stay in the same namespace as
// CasoPosicao. Without it a failing case would be printed as raw bytes instead of by its name.
void PrintTo(const CasoPosicao& c, std::ostream* os) { *os << c.nome; }

class Posicao : public ::testing::TestWithParam<CasoPosicao> {};

TEST_P(Posicao, ColunaInicialSegueALarguraNaGrade) {
    const auto& c = GetParam();
    // colunaInicial is static and works on lengths, not on text, so these cases need no open
    // report and no fixture set-up.
    EXPECT_EQ(TextReport::colunaInicial(c.alinhamento, c.coluna, c.comprimento, c.tamanho, c.padrao), c.inicio)
        << c.nome;
}

// An end-aligned text starts at the column less its width: 10 characters at 15 cpi on a 12 cpi
// grid are 8 columns, so 96 gives 88 and the text fills 88 to 95. A centred text goes back half
// its width with the fraction dropped: 21 columns give 10, so 48 becomes 38, the same as for 20
// columns. A start that would fall left of the paper is raised to 1, as when 5 - 10 gives -5.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Posicao,
    ::testing::Values(
        // "PÁGINA: 1 de &page&": 19 characters at 20 cpi on a 12 cpi grid are 11.4 columns.
        CasoPosicao{"pagina_20cpi_fim_96", A::Fim, 96, 19, T::S20cpp, T::S12cpp, 85},
        CasoPosicao{"centro_na_coluna_1", A::Centro, 1, 10, T::S12cpp, T::S12cpp, 1},
        CasoPosicao{"titulo_negrito_12_centro_48", A::Centro, 48, 20, T::S12cpp, T::S12cpp, 38},
        CasoPosicao{"titulo_impar_centro_48", A::Centro, 48, 21, T::S12cpp, T::S12cpp, 38},
        // 17 cpi counts as 17.1: 10 characters are 7.02 columns.
        CasoPosicao{"17cpi_fim", A::Fim, 96, 10, T::S17cpp, T::S12cpp, 89},
        CasoPosicao{"17cpi_centro", A::Centro, 48, 10, T::S17cpp, T::S12cpp, 45},
        // 171 characters at 17.1 cpi on a 12 grid are exactly 120 columns.
        CasoPosicao{"17cpi_exato", A::Fim, 130, 171, T::S17cpp, T::S12cpp, 10},
        // Expanded counts 2 columns a character.
        CasoPosicao{"expandido_fim", A::Fim, 96, 5, T::S05cpp, T::S12cpp, 86},
        CasoPosicao{"expandido_centro", A::Centro, 48, 5, T::S05cpp, T::S12cpp, 43},
        CasoPosicao{"15cpi_fim", A::Fim, 96, 10, T::S15cpp, T::S12cpp, 88},
        CasoPosicao{"10cpi_em_grade_12", A::Fim, 96, 10, T::S10cpp, T::S12cpp, 84},
        CasoPosicao{"12cpi_em_grade_10", A::Fim, 20, 6, T::S12cpp, T::S10cpp, 15},
        CasoPosicao{"20cpi_em_grade_17", A::Fim, 100, 20, T::S20cpp, T::S17cpp, 83},
        // One character: its width rounded to the nearest column.
        CasoPosicao{"um_caractere_20cpi", A::Fim, 10, 1, T::S20cpp, T::S12cpp, 9},
        CasoPosicao{"um_caractere_padrao", A::Fim, 10, 1, T::S12cpp, T::S12cpp, 9},
        CasoPosicao{"um_caractere_expandido", A::Fim, 10, 1, T::S05cpp, T::S12cpp, 8},
        CasoPosicao{"um_caractere_10cpi_em_20", A::Fim, 10, 1, T::S10cpp, T::S20cpp, 8},
        CasoPosicao{"inicio_nao_muda", A::Inicio, 30, 50, T::S20cpp, T::S12cpp, 30},
        CasoPosicao{"fim_antes_da_coluna_1", A::Fim, 5, 10, T::S12cpp, T::S12cpp, 1},
        CasoPosicao{"centro_antes_da_coluna_1", A::Centro, 3, 40, T::S10cpp, T::S12cpp, 1}),
    NomeDoCaso());

// Base of the tests that open a report. It puts a counting function in place as the destination of
// finished reports, so a test can tell whether a report was delivered.
class TextReportTest : public TesteSemBanco {
protected:
    void SetUp() override {
        TesteSemBanco::SetUp();
        // The destination is set on the class, not on one report, so it serves each report a test
        // creates, and it captures this fixture object.
        TextReport::definirDestino([this](TextReport& r) { ++entregues; ultimoEntregue = &r; });
    }
    void TearDown() override {
        // The destination outlives the fixture object it captured. Left in place, it would write
        // through a dangling pointer when a later test closes a report.
        TextReport::definirDestino({});
        TesteSemBanco::TearDown();
    }
    // Starts at 0 in each test because gtest builds a new fixture object every time. It grows when
    // a report is closed normally and stays at 0 when one is abandoned.
    int entregues = 0;
    TextReport* ultimoEntregue = nullptr;
};

// Meant to be called from OnNewPage with the number of the page being opened. The current page is
// filled in here, while &page& stays in the text because the total is unknown until the report is
// closed.
void cabecalhoPadrao(TextReport& r, int pagina) {
    r.imprimirCentro(1, 48, QStringLiteral("RELATÓRIO DE VENDAS"), Fonte(T::S12cpp, Negrito));
    r.imprimirFim(2, 96, QStringLiteral("PÁGINA: %1 de &page&").arg(pagina), Fonte(T::S20cpp));
    r.imprimirFim(3, 96, QStringLiteral("IMPRESSO EM: 01/02/2026 10:00:00"), Fonte(T::S20cpp));
}

// The start column is fixed while the marker is still in the text, and closing swaps the marker
// for the total without placing the text again. The shorter text therefore keeps column 85 and its
// right edge moves left.
TEST_F(TextReportTest, MarcadorDePaginaETrocadoPeloTotalMantendoACOlunaCalculadaComEle) {
    TextReport r;
    // 88 lines at 8 lines per inch make a page 11 inches long.
    r.TamanhoQteLinhas = 88;
    r.TamanhoQteLPP = LinhasPorPolegada::Oito;
    QList<int> paginasDoCabecalho;
    // The callback prints on the same report that is calling it, so the new page must already
    // accept text when OnNewPage runs.
    r.OnNewPage = [&](int n) {
        paginasDoCabecalho << n;
        cabecalhoPadrao(r, n);
    };
    ASSERT_TRUE(r.abrir());
    EXPECT_EQ(paginasDoCabecalho, QList<int>{1}) << "the header of page 1 runs inside abrir()";
    r.novaPagina();
    r.fechar();
    // Delivery happens once for the whole report at closing, not once per page.
    EXPECT_EQ(entregues, 1);
    ASSERT_EQ(r.paginas().size(), 2);
    EXPECT_EQ(paginasDoCabecalho, (QList<int>{1, 2}));

    const auto textos = r.paginas()[0].textosDaLinha(2);
    ASSERT_EQ(textos.size(), 1);
    EXPECT_EQ(textos[0].texto, QStringLiteral("PÁGINA: 1 de 2"));
    EXPECT_EQ(textos[0].coluna, 85);
    // Placed as 19 characters (11.4 columns) it ended at 96.4; now 14 characters
    // (8.4 columns) end three columns earlier.
    const double fimAntes = 85 + TextReport::largura(19, T::S20cpp, T::S12cpp);
    // 14 characters x 12 / 20 are 8.4 columns, against 11.4 for the 19 characters before the swap.
    const double fimDepois = 85 + TextReport::largura(textos[0].texto.size(), T::S20cpp, T::S12cpp);
    EXPECT_NEAR(fimAntes - fimDepois, 3.0, 1e-9);
    EXPECT_EQ(r.paginas()[1].textosDaLinha(2)[0].texto, QStringLiteral("PÁGINA: 2 de 2"));

    const auto titulo = r.paginas()[0].textosDaLinha(1);
    ASSERT_EQ(titulo.size(), 1);
    EXPECT_TRUE(titulo[0].negrito());
    EXPECT_FALSE(titulo[0].italico());
    EXPECT_EQ(titulo[0].tamanho, T::S12cpp);
    // The title has 19 characters at the grid pitch. Integer division gives 9 for the half, so it
    // starts at column 39.
    EXPECT_EQ(titulo[0].coluna, 48 - 19 / 2);
}

// The inverse of largura: how many whole characters fit in a number of columns, rounded down. For
// 29 columns at 17 cpi, 29 x 17.1 / 12 is 41.3, so 41 fit. Zero or negative room gives 0 and not a
// negative count.
TEST(TextReportLargura, CaracteresQueCabemNasColunas) {
    struct Caso {
        int colunas;
        T tamanho, padrao;
        int cabem;
    } casos[] = {
        {96, T::S12cpp, T::S12cpp, 96},
        {17, T::S17cpp, T::S12cpp, 24},   // 24 x 12 / 17.1 = 16.8 columns; 25 would be 17.5
        {29, T::S17cpp, T::S12cpp, 41},
        {120, T::S17cpp, T::S12cpp, 171}, // exactly 120 columns
        {17, T::S15cpp, T::S12cpp, 21},
        {11, T::S20cpp, T::S12cpp, 18},
        {10, T::S10cpp, T::S12cpp, 8},
        {7, T::S05cpp, T::S12cpp, 3},     // 2 columns a character
        {0, T::S12cpp, T::S12cpp, 0},
        {-3, T::S17cpp, T::S12cpp, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.colunas);
        const int n = TextReport::caracteresQueCabem(c.colunas, c.tamanho, c.padrao);
        EXPECT_EQ(n, c.cabem);
        // The most that fit: one more would pass the columns.
        if (c.colunas > 0) {
            // The tolerance is for exact fits: 171 x 12 / 17.1 is 120 on paper but may come out a
            // hair above it in floating point. Rounding down without a margin could then lose the
            // last character.
            EXPECT_LE(TextReport::largura(n, c.tamanho, c.padrao), c.colunas + 1e-9);
            EXPECT_GT(TextReport::largura(n + 1, c.tamanho, c.padrao), c.colunas + 1e-9);
        }
    }
}

// Both limits of imprimirAte are inclusive, so columns 80 to 96 are 17 columns and hold 24
// characters at 17 cpi, which cuts the last two of the 26. The cut is silent: it leaves no entry
// in rejeicoes().
TEST_F(TextReportTest, ImprimirAteCortaOQueNaoCabeAteAColuna) {
    TextReport r;
    ASSERT_TRUE(r.abrir());
    r.imprimirAte(1, 80, 96, QStringLiteral("AGEND. DE VISITA/ORCAMENTO"), Fonte(T::S17cpp));
    r.imprimirAte(2, 1, 10, QStringLiteral("CURTO"));
    // Columns 50 to 78 are 29 columns, which hold 41 of the 60 characters.
    r.imprimirAte(3, 50, 78, QString(60, u'C'), Fonte(T::S17cpp, Negrito));
    // The end lies one column before the start, which leaves 0 columns. An item is still recorded
    // on the line, with an empty text.
    r.imprimirAte(4, 90, 89, QStringLiteral("SEM ESPACO"));
    r.fechar();
    const PaginaRelatorio& p = r.paginas().at(0);
    // Column 80 is index 79 in the line text, because columns count from 1 and string positions
    // from 0.
    EXPECT_EQ(p.linhaTexto(1).mid(79), QStringLiteral("AGEND. DE VISITA/ORCAMEN"));
    EXPECT_EQ(p.linhaTexto(2), QStringLiteral("CURTO")) << "a text that fits is whole";
    ASSERT_EQ(p.textosDaLinha(3).size(), 1);
    EXPECT_EQ(p.textosDaLinha(3)[0].texto, QString(41, u'C'));
    EXPECT_TRUE(p.textosDaLinha(3)[0].negrito());
    EXPECT_EQ(p.textosDaLinha(3)[0].coluna, 50);
    ASSERT_EQ(p.textosDaLinha(4).size(), 1);
    EXPECT_TRUE(p.textosDaLinha(4)[0].texto.isEmpty()) << "no room: nothing of the text";
    EXPECT_TRUE(r.rejeicoes().isEmpty());
}

// The total is written with a thousands point, and every occurrence of the marker in a text is
// replaced, whatever its case.
TEST_F(TextReportTest, TotalDePaginasUsaMilharEQualquerCaixaDoMarcador) {
    TextReport r;
    r.TamanhoQteLinhas = 10;
    r.OnNewPage = [&](int n) {
        if (n == 1) r.imprimir(1, 1, QStringLiteral("de &PAGE& e &Page&"));
    };
    ASSERT_TRUE(r.abrir());
    // abrir() already made page 1, so 1233 further pages bring the total to 1234.
    for (int i = 1; i < 1234; ++i) r.novaPagina();
    r.fechar();
    ASSERT_EQ(r.paginas().size(), 1234);
    EXPECT_EQ(r.paginas()[0].textos[0].texto, QStringLiteral("de 1.234 e 1.234"));
}

// linhaTexto gives each character one position and ignores its pitch, so it suits checks of
// content and start column but not of printed width.
TEST_F(TextReportTest, ModeloLinhaALinhaComTamanhosDiferentes) {
    TextReport r;
    r.TamanhoQteColunas = 40;
    ASSERT_TRUE(r.abrir());
    r.imprimir(5, 3, QStringLiteral("ABC"));
    r.imprimir(5, 10, QStringLiteral("XY"), Fonte(T::S05cpp));          // 2 columns each
    r.imprimir(5, 20, QStringLiteral("123456"), Fonte(T::S20cpp));      // 0.6 column each
    r.imprimir(6, 1, QStringLiteral("sub"), Fonte(Sublinhado | Italico)); // default pitch
    r.fechar();
    const auto& p = r.paginas()[0];
    // Each text starts at its own column, with spaces filling the gaps: ABC in 3 to 5, XY in 10
    // and 11 although it prints 4 columns wide, and the digits from 20.
    EXPECT_EQ(p.linhaTexto(5), QStringLiteral("  ABC    XY        123456"));
    EXPECT_EQ(p.linhaTexto(6), QStringLiteral("sub"));
    EXPECT_EQ(p.linhaTexto(7), QString());
    const auto l6 = p.textosDaLinha(6);
    ASSERT_EQ(l6.size(), 1);
    EXPECT_EQ(l6[0].tamanho, T::S12cpp) << "a font without a pitch takes the default pitch";
    EXPECT_TRUE(l6[0].sublinhado());
    EXPECT_TRUE(l6[0].italico());
    EXPECT_FALSE(l6[0].negrito());
    const auto l5 = p.textosDaLinha(5);
    ASSERT_EQ(l5.size(), 3);
    EXPECT_EQ(l5[0].coluna, 3);
    EXPECT_EQ(l5[1].coluna, 10);
    EXPECT_EQ(l5[2].coluna, 20);
}

// The column given to imprimirValor is where the field starts, not where it ends. Amounts line up
// on the right because the # places of the mask become spaces, so both 1.234,56 and 5,00 fill 9
// characters.
TEST_F(TextReportTest, ValorComMascaraAlinhaAoFimDoCampo) {
    TextReport r;
    ASSERT_TRUE(r.abrir());
    // deUnidades counts ten-thousandths, so 12345600 is 1.234,56. The mask is written with a comma
    // for thousands and a point for decimals, and the output has them the other way round.
    r.imprimirValor(10, 80, Dinheiro::deUnidades(12345600), QStringLiteral("##,##0.00"));
    r.imprimirValor(11, 80, Dinheiro::deUnidades(50000), QStringLiteral("##,##0.00"));
    // The part after the semicolon formats negative amounts. This mask has no # places, so the
    // result is not padded.
    r.imprimirValor(12, 80, Dinheiro::deUnidades(-55000), QStringLiteral(",0.00;-,0.00"));
    r.imprimirNumero(13, 1, 42, QStringLiteral("000000"));
    r.imprimirValor(14, 80, Dinheiro::deUnidades(50), QStringLiteral("##,##0.00")); // 0,005 rounds up
    r.fechar();
    const auto& p = r.paginas()[0];
    EXPECT_EQ(p.textosDaLinha(10)[0].texto, QStringLiteral(" 1.234,56"));
    EXPECT_EQ(p.textosDaLinha(11)[0].texto, QStringLiteral("     5,00"));
    EXPECT_EQ(p.textosDaLinha(12)[0].texto, QStringLiteral("-5,50"));
    EXPECT_EQ(p.textosDaLinha(13)[0].texto, QStringLiteral("000042"));
    EXPECT_EQ(p.textosDaLinha(14)[0].texto, QStringLiteral("     0,01"));
    EXPECT_EQ(p.textosDaLinha(10)[0].coluna, 80);
    // Amounts of one column end in the same column.
    EXPECT_EQ(p.linhaTexto(10).size(), p.linhaTexto(11).size());
}

// avancarLinha moves the caller's line on and, once the last body line has been used, ends the
// page and sets the line back to primeiraLinha. With blocoContinua it first writes three lines
// right below the body, here 15 to 17, so the page must have room for them.
TEST_F(TextReportTest, QuebraDePaginaNoFimExatoDoCorpoEBlocoContinua) {
    TextReport r;
    r.TamanhoQteLinhas = 20;
    QList<int> cabecalhos;
    r.OnNewPage = [&](int n) {
        cabecalhos << n;
        r.imprimirFim(1, 96, QStringLiteral("PÁGINA: %1 de &page&").arg(n), Fonte(T::S20cpp));
    };
    CorpoRelatorio corpo;
    corpo.primeiraLinha = 5;
    corpo.ultimaLinha = 14;
    corpo.blocoContinua = true;
    ASSERT_TRUE(r.abrir());
    int LinhaImpressao = corpo.primeiraLinha;
    for (int i = 1; i <= 10; ++i) { // exactly the 10 body lines of page 1
        r.imprimir(LinhaImpressao, 1, QStringLiteral("LINHA %1").arg(i));
        avancarLinha(r, LinhaImpressao, corpo);
    }
    EXPECT_EQ(r.paginaAtual(), 2) << "the exact fill breaks the page after the last row";
    EXPECT_EQ(LinhaImpressao, 5);
    // The break has already happened, so the total lands on the first body line of page 2 even
    // though no further row follows.
    r.imprimir(LinhaImpressao, 1, QStringLiteral("TOTAL"));
    r.fechar();
    ASSERT_EQ(r.paginas().size(), 2);
    EXPECT_EQ(cabecalhos, (QList<int>{1, 2}));
    const auto& p1 = r.paginas()[0];
    EXPECT_EQ(p1.linhaTexto(14), QStringLiteral("LINHA 10"));
    EXPECT_EQ(p1.linhaTexto(15), QString(96, u'-'));
    EXPECT_EQ(p1.linhaTexto(16), QStringLiteral("Continua...."));
    EXPECT_EQ(p1.linhaTexto(17), QString(96, u'-'));
    EXPECT_EQ(r.paginas()[1].linhaTexto(5), QStringLiteral("TOTAL"));
    EXPECT_EQ(r.paginas()[1].textosDaLinha(1)[0].texto, QStringLiteral("PÁGINA: 2 de 2"));
}

TEST_F(TextReportTest, QuebraSemBlocoContinua) {
    TextReport r;
    CorpoRelatorio corpo{3, 4, false};
    ASSERT_TRUE(r.abrir());
    int linha = corpo.primeiraLinha;
    for (int i = 0; i < 5; ++i) {
        r.imprimir(linha, 1, QString::number(i));
        avancarLinha(r, linha, corpo);
    }
    r.fechar();
    ASSERT_EQ(r.paginas().size(), 3);
    EXPECT_EQ(r.paginas()[0].textos.size(), 2);
    EXPECT_EQ(r.paginas()[2].textos.size(), 1);
    EXPECT_EQ(r.paginas()[2].linhaTexto(3), QStringLiteral("4"));
}

// A page takes its length when it is finished, not when it starts. Page 2 begins while the setting
// is 66 and ends with 33, and page 1 keeps its 66.
TEST_F(TextReportTest, TamanhoDaPaginaMudadoDuranteAImpressao) {
    TextReport r;
    r.TamanhoQteLinhas = 66;
    ASSERT_TRUE(r.abrir());
    r.imprimir(60, 1, QStringLiteral("página longa"));
    r.novaPagina();
    r.TamanhoQteLinhas = 33; // set before closing: the last page is short
    r.imprimir(30, 1, QStringLiteral("página curta"));
    r.fechar();
    ASSERT_EQ(r.paginas().size(), 2);
    EXPECT_EQ(r.paginas()[0].qtdeLinhas, 66);
    EXPECT_EQ(r.paginas()[1].qtdeLinhas, 33);
}

struct CasoRejeicao {
    const char* nome;
    int linha, coluna;
};

void PrintTo(const CasoRejeicao& c, std::ostream* os) { *os << c.nome; }

// TextReportTest already derives from the gtest base class, so only the parameter interface is
// added. TestWithParam would bring in that base a second time and make it ambiguous.
class Rejeicao : public TextReportTest, public ::testing::WithParamInterface<CasoRejeicao> {};

// Text outside the page is dropped and reported twice with the same wording, in rejeicoes() and as
// a message to the user. The report stays open, so later text is printed and closing still
// delivers it.
TEST_P(Rejeicao, TextoForaDaPaginaEAvisadoEOResto_Continua) {
    const auto& c = GetParam();
    TextReport r;
    r.TamanhoQteColunas = 96;
    ASSERT_TRUE(r.abrir());
    r.imprimir(c.linha, c.coluna, QStringLiteral("FORA"));
    r.imprimir(2, 96, QStringLiteral("X")); // the last column is inside
    r.fechar();
    ASSERT_EQ(r.rejeicoes().size(), 1) << c.nome;
    EXPECT_TRUE(r.rejeicoes()[0].contains(QStringLiteral("fora da página"))) << r.rejeicoes()[0].toStdString();
    ASSERT_EQ(msg->mensagens().size(), 1);
    EXPECT_EQ(msg->mensagens()[0], r.rejeicoes()[0]);
    ASSERT_EQ(r.paginas()[0].textos.size(), 1);
    EXPECT_EQ(r.paginas()[0].textos[0].texto, QStringLiteral("X"));
    EXPECT_EQ(entregues, 1) << "the printout goes on to its end";
}

// The cases lie on both sides of the page: 0 is refused because lines and columns start at 1, and
// 97 is the first column past the width of 96.
INSTANTIATE_TEST_SUITE_P(Tabela, Rejeicao,
                         ::testing::Values(CasoRejeicao{"linha_0", 0, 5}, CasoRejeicao{"linha_negativa", -3, 5},
                                           CasoRejeicao{"linha_1000", 1000, 5}, CasoRejeicao{"coluna_0", 5, 0},
                                           CasoRejeicao{"coluna_97", 5, 97}),
                         NomeDoCaso());

// Each of the three calls adds its own rejection instead of throwing, fechar() included, and
// nothing reaches the destination.
TEST_F(TextReportTest, TextoENovaPaginaSemRelatorioAbertoSaoRecusados) {
    TextReport r;
    r.imprimir(1, 1, QStringLiteral("sem relatório"));
    r.novaPagina();
    r.fechar();
    ASSERT_EQ(r.rejeicoes().size(), 3);
    EXPECT_TRUE(r.rejeicoes()[0].contains(QStringLiteral("Nenhum relatório aberto")));
    EXPECT_TRUE(r.rejeicoes()[1].contains(QStringLiteral("nova página")));
    EXPECT_TRUE(r.paginas().isEmpty());
    EXPECT_EQ(entregues, 0);
}

// The open report is state shared by the whole program. A second abrir() returns false and names
// the title of the report in the way, without disturbing it. The refused report can be opened
// later, once the first is closed.
TEST_F(TextReportTest, SoUmRelatorioAbertoNoPrograma) {
    TextReport a, b;
    a.TitulodoRelatorio = QStringLiteral("PRIMEIRO");
    ASSERT_TRUE(a.abrir());
    EXPECT_FALSE(b.abrir());
    ASSERT_EQ(b.rejeicoes().size(), 1);
    EXPECT_TRUE(b.rejeicoes()[0].contains(QStringLiteral("PRIMEIRO")));
    EXPECT_EQ(TextReport::relatorioAberto(), &a);
    a.fechar();
    EXPECT_EQ(TextReport::relatorioAberto(), nullptr);
    EXPECT_TRUE(b.abrir());
    b.fechar();
}

// EscopoRelatorio opens the report when it is built. If an exception leaves the block before
// fechar(), its destructor gives the report up, which frees the program for the next one without
// delivering a half-built printout.
TEST_F(TextReportTest, ConstrucaoQueFalhaNaoDeixaRelatorioAberto) {
    TextReport r;
    auto imprimirComFalha = [&] {
        EscopoRelatorio escopo(r);
        r.imprimir(5, 1, QStringLiteral("antes da falha"));
        throw std::runtime_error("falha de comando");
    };
    EXPECT_THROW(imprimirComFalha(), std::runtime_error);
    EXPECT_FALSE(r.aberto());
    EXPECT_EQ(TextReport::relatorioAberto(), nullptr);
    EXPECT_EQ(entregues, 0) << "an abandoned report is neither shown nor printed";

    TextReport seguinte;
    {
        EscopoRelatorio escopo(seguinte);
        ASSERT_TRUE(escopo.aberto());
        seguinte.imprimir(1, 1, QStringLiteral("ok"));
        // The scope never closes a report by itself, so fechar() must be called inside the block
        // for it to be delivered. The count of 1 below shows that leaving the scope afterwards
        // does not deliver it again.
        seguinte.fechar();
    }
    EXPECT_EQ(entregues, 1);
    // Giving up the first report shows no message either. The error reaches the caller through the
    // exception alone.
    EXPECT_TRUE(msg->mensagens().isEmpty());
}

// The program-wide pointer must be cleared when an open report is destroyed without a scope guard.
// Otherwise it would dangle and block every later abrir().
TEST_F(TextReportTest, RelatorioDestruidoAbertoLiberaOPrograma) {
    {
        auto r = std::make_unique<TextReport>();
        ASSERT_TRUE(r->abrir());
    }
    EXPECT_EQ(TextReport::relatorioAberto(), nullptr);
    TextReport outro;
    EXPECT_TRUE(outro.abrir());
}

// Removing accents keeps the letter and its case, so Ç becomes C and ã becomes a, while ª is left
// as it is. The second report keeps the default setting, which changes nothing.
TEST_F(TextReportTest, AcentuacaoSemAcentoTiraOsAcentosTransliterateMantem) {
    TextReport a;
    a.Acentuacao = TipoAcentuacao::SemAcento;
    ASSERT_TRUE(a.abrir());
    a.imprimir(1, 1, QStringLiteral("AÇÃO São João é útil ª"));
    a.fechar();
    EXPECT_EQ(a.paginas()[0].textos[0].texto, QStringLiteral("ACAO Sao Joao e util ª"));

    TextReport b;
    ASSERT_TRUE(b.abrir());
    b.imprimir(1, 1, QStringLiteral("AÇÃO"));
    b.fechar();
    EXPECT_EQ(b.paginas()[0].textos[0].texto, QStringLiteral("AÇÃO"));
}

TEST_F(TextReportTest, CaixasRegrasEFigurasNoModeloComRecusas) {
    TextReport r;
    ASSERT_TRUE(r.abrir());
    // The arguments are first line, first column, last line and last column, then the thick border
    // flag.
    r.caixa(2, 1, 6, 96, true);
    r.linhaHorizontal(8, 10, 20);
    QImage img(40, 20, QImage::Format_RGB32);
    // A QImage built from a size has uninitialised pixels until it is filled.
    img.fill(Qt::red);
    // The fourth argument is the width in millimetres. The 0 before it is accepted and does not
    // count as a rejection.
    r.imprimirFigura(10, 5, 0, 30, img);
    r.caixa(6, 10, 2, 20);         // end before start
    r.imprimirFigura(10, 5, 10, 10, QImage()); // no picture
    r.linhaHorizontal(8, 10, 120); // beyond the page
    r.fechar();
    const auto& p = r.paginas()[0];
    ASSERT_EQ(p.caixas.size(), 1);
    EXPECT_TRUE(p.caixas[0].espessa);
    ASSERT_EQ(p.regras.size(), 1);
    EXPECT_EQ(p.regras[0].colunaFinal, 20);
    ASSERT_EQ(p.figuras.size(), 1);
    EXPECT_EQ(p.figuras[0].larguraMm, 30);
    // Each of the three bad calls adds one rejection and no element, which is why the lists above
    // still hold one item each.
    EXPECT_EQ(r.rejeicoes().size(), 3);
}

} // namespace

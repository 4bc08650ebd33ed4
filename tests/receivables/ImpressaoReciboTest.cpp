/*
 * Checks the two printed forms of a receipt, the fixed-column text copy and the banded page
 * layout, on the pages they build. SetUp stores one company, two orders and receipt 7, and points
 * both report classes at handlers that gather pages in textos and layouts. A test changes rows
 * first and then calls dados(), which reads them, and copia() or layout(), which turn them into
 * pages; tests near the end go through imprimirRecibo or the editor's button, where the handlers
 * catch both forms. Blocks whose position depends on the data are found by their heading with
 * linhaQueComeca.
 */
#include "brasil/Extenso.h"
#include "core/Auxiliares.h"
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "printing/TextReport.h"
#include "receivables/ImpressaoRecibo.h"
#include "receivables/TfrmRecibo.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/LeituraPdf.h"
#include "DadosRecibos.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

const QString kTracos(96, u'-');

// The texts of a line of the text copy, as "column:text" in column order.
QStringList textosDaLinha(const PaginaRelatorio& p, int linha) {
    QStringList r;
    // The text goes in last, so a place marker inside it stays as it is. Text 1234 at column 1
    // becomes "1:1234".
    for (const TextoPagina& t : p.textosDaLinha(linha)) r << QStringLiteral("%1:%2").arg(t.coluna).arg(t.texto);
    return r;
}

// The first line of the page whose plain text starts with `inicio`; 0 when none.
int linhaQueComeca(const PaginaRelatorio& p, const QString& inicio, int desde = 1) {
    // Lines count from 1, which leaves 0 free for "not found". The match includes leading blanks,
    // so an indented text is not found by its first word.
    for (int l = desde; l <= p.qtdeLinhas; ++l)
        if (p.linhaTexto(l).startsWith(inicio)) return l;
    return 0;
}

class ImpressaoReciboTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        inserirClientesRecibo();
        executarSql("INSERT INTO cadempresa (codempresa, razaosocial, cnpj, ie, telefone, endereco, numero, bairro,"
                    " cidade, uf, logotipo) VALUES (1, 'TELVARA SERVIÇOS LTDA', '11.222.333/0001-81', '123.456.789.110',"
                    " '(13) 3222-1000', 'RUA DAS BOMBAS', '10', 'VILA NOVA', 'SANTOS', 'SP', NULL)");
        executarSql("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (1, 'DINHEIRO', 'D'), (4, 'BOLETO', 'BD')");
        // Order 345 with two instalments (the second without a due date nor a known form).
        executarSql("INSERT INTO pedido (numped, codcli, dtpedido, numos, dtatendimento, CodChamado) VALUES"
                    " (345, 1, '2026-03-01', '0', '', '9001'), (346, 1, '2026-03-02', '77', '05/03/2026', '0')");
        // Instalment 2 is stored before 1, so the printed order cannot come from the order of
        // insertion. Its codmoeda 99 has no row in cadmoeda.
        executarSql("INSERT INTO cadformapag (numped, parcela, dtvencimento, forma, valor, codmoeda) VALUES"
                    " (345, 2, NULL, 'A COMBINAR', 45, 99), (345, 1, '2026-04-10', 'BOLETO', 45, 4)");
        // Receipt 7 of order 345: lines of 60,00 and 40,00, discount 10,00.
        executarSql("INSERT INTO recibo (codrecibo, dtrecibo, numped, codcliente, valor, desconto, usuario, obs)"
                    " VALUES (7, '2026-03-07', 345, 1, 90, 10, 'ANA', 'PAGO NO BALCAO')");
        executarSql("INSERT INTO reciboitens (codrecibo, descricao, und, qt, punit, total, codprod) VALUES"
                    " (7, 'REVISAO DA BOMBA', 'UN', 1, 60, 60, 0), (7, 'BICO', 'PC', 2, 20, 40, 1234)");
        sessao().UsuarioLogin = QStringLiteral("ANA");
        TextReport::definirDestino([this](TextReport& r) { textos << r.paginas(); });
        RelatorioBandas::definirDestino([this](RelatorioBandas& r) {
            layouts << r.paginas();
            // The PDF is written from inside the handler, where the report is at hand, and only
            // when a test has set pdf beforehand. The outcome goes into members for the test to
            // check.
            if (!pdf.isEmpty()) gravouPdf = r.gravarPdf(pdf, &erroPdf);
        });
    }
    void TearDown() override {
        // The destinations are set on the report classes and capture this, so a report printed
        // after the fixture is gone would otherwise call into a destroyed object.
        TextReport::definirDestino({});
        RelatorioBandas::definirDestino({});
        TesteComBanco::TearDown();
    }
    DadosImpressaoRecibo dados(int codrecibo, const QString& desconto = QStringLiteral("10,00")) {
        // The discount is the caller's, not the one in the receipt's row, and must be a text that
        // deTexto accepts, as its result is dereferenced. ASSERT cannot be used in a function that
        // returns a value, so a missing receipt is reported and empty data returned.
        const std::optional<DadosImpressaoRecibo> d = lerDadosImpressaoRecibo(codrecibo, *Dinheiro::deTexto(desconto));
        EXPECT_TRUE(d.has_value());
        return d.value_or(DadosImpressaoRecibo{});
    }
    QVector<PaginaRelatorio> copia(const DadosImpressaoRecibo& d) {
        TextReport r;
        // A fixed clock, two days after the date of receipt 7, keeps the heading comparable and
        // the two dates apart.
        imprimirReciboTexto(r, d, QStringLiteral("ANA"), QDateTime(QDate(2026, 3, 9), QTime(14, 30, 5)));
        // The report reaches textos through the handler set in SetUp. Taking the pages out again
        // makes each call return its own; an empty result means nothing was printed, which a
        // caller should rule out before using p[0].
        return textos.isEmpty() ? QVector<PaginaRelatorio>() : textos.takeLast();
    }
    QVector<PaginaBandas> layout(const DadosImpressaoRecibo& d, const QImage& logo = {}) {
        TfrmImpressaoRecibo l(d, logo);
        return l.montar().paginas();
    }
    // One entry per report, each a list of pages: textos[0][0] is the first page of the first
    // report.
    QVector<QVector<PaginaRelatorio>> textos;
    QVector<QVector<PaginaBandas>> layouts;
    QString pdf;
    bool gravouPdf = false;
    QString erroPdf;
};

// ---- Text copy ----

struct CasoNumero {
    int codrecibo;
    const char* esperado;
};
// GoogleTest finds this overload by the argument's type; without it a failing case would be shown
// as raw bytes.
void PrintTo(const CasoNumero& c, std::ostream* os) { *os << c.codrecibo << " -> " << c.esperado; }

class NumeroDoRecibo : public ImpressaoReciboTest, public ::testing::WithParamInterface<CasoNumero> {};

TEST_P(NumeroDoRecibo, CabecalhoComPeloMenosTresAlgarismos) {
    // Codes used here must differ from 7, which SetUp has stored. Order 0 and no lines keep the
    // receipt to one page, as "1 de 1" expects.
    executarSql("INSERT INTO recibo (codrecibo, dtrecibo, numped, codcliente) VALUES (?, '2026-03-07', 0, 2)",
                {GetParam().codrecibo});
    const QVector<PaginaRelatorio> p = copia(dados(GetParam().codrecibo));
    ASSERT_EQ(p.size(), 1);
    const QVector<TextoPagina> linha1 = p[0].textosDaLinha(1);
    ASSERT_EQ(linha1.size(), 2);
    EXPECT_EQ(linha1[0].texto, QString::fromUtf8(GetParam().esperado));
    EXPECT_EQ(linha1[0].tamanho, TamanhoFonte::S05cpp);
    EXPECT_TRUE(linha1[0].negrito());
    EXPECT_EQ(linha1[1].texto, "Pagina: 1 de 1");
    EXPECT_EQ(p[0].linhaTexto(2).trimmed(), "Impresso em: 09/03/2026 14:30:05");
    EXPECT_EQ(p[0].linhaTexto(3).trimmed(), "Impresso por: ANA");
    EXPECT_EQ(p[0].linhaTexto(5), kTracos);
}

// Three digits are a minimum, not a width: 8 becomes 008 and 45 becomes 045, but 1234 keeps its
// four. The name function may return only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Recibos, NumeroDoRecibo,
                         ::testing::Values(CasoNumero{8, "Recibo Nº: 008"}, CasoNumero{45, "Recibo Nº: 045"},
                                           CasoNumero{1234, "Recibo Nº: 1234"}),
                         [](const auto& info) { return "recibo_" + std::to_string(info.param.codrecibo); });

TEST_F(ImpressaoReciboTest, TotaisEValorPorExtenso) {
    const QVector<PaginaRelatorio> p = copia(dados(7));
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0].linhaTexto(6), "Recebemos de POSTO ALFA LTDA SANTOS-SP - 12.345.678/0001-95");
    EXPECT_EQ(p[0].linhaTexto(7), "A importancia de: R$ 90,00 (noventa reais)");
    EXPECT_EQ(p[0].linhaTexto(9), "Referente ao(s) servico(s) e/ou material(ais) abaixo relacionado(s):");
    EXPECT_EQ(p[0].linhaTexto(11), kTracos);
    EXPECT_TRUE(p[0].linhaTexto(12).startsWith("CODIGO"));
    EXPECT_EQ(p[0].linhaTexto(13), kTracos);
    // Lines: the line's own number stands for a missing product code.
    const int primeira = 14;
    EXPECT_TRUE(p[0].linhaTexto(primeira + 1).startsWith("1234"));
    EXPECT_FALSE(p[0].linhaTexto(primeira).startsWith("0"));
    const QStringList item = textosDaLinha(p[0], primeira + 1);
    // Amounts are padded on the left to nine characters, so 20,00 gets four blanks and 100,00
    // three, and their cents line up.
    EXPECT_EQ(item, QStringList({"1:1234", "10:BICO", "60:PC", "71:2", "80:    20,00", "90:    40,00"}));
    // The totals box under the separator that ends the lines.
    EXPECT_EQ(p[0].linhaTexto(primeira + 2), kTracos);
    // Two lines at 14 and 15 and a separator at 16 put the box at 17. Its gross is 60,00 + 40,00 =
    // 100,00, and less 10,00 it gives 90,00.
    const int N = primeira + 3;
    EXPECT_EQ(textosDaLinha(p[0], N), QStringList({"1:OBSERVACAO:", "72:|", "73:  TOTAL BRUTO..:", "90:   100,00"}));
    EXPECT_EQ(textosDaLinha(p[0], N + 1),
              QStringList({"1:PAGO NO BALCAO", "72:|", "73:  DESCONTO.....:", "90:    10,00"}));
    EXPECT_EQ(textosDaLinha(p[0], N + 2), QStringList({"72:|", "73:  TOTAL LIQUIDO:", "90:    90,00"}));
    EXPECT_EQ(p[0].linhaTexto(N + 3), kTracos);
}

TEST_F(ImpressaoReciboTest, ClienteLongoLevaOCnpjParaALinhaDeBaixo) {
    // 13 + 59 + 1 + 6 + 1 + 2 + 3 + 18 = 103 characters.
    executarSql("UPDATE cadcliente SET cliente = ? WHERE codcli = 1", {QString(59, u'X')});
    const QVector<PaginaRelatorio> p = copia(dados(7));
    ASSERT_FALSE(p.isEmpty());
    // The dash stays behind on the first line, and the document goes under the customer's name, 13
    // blanks in, the length of "Recebemos de ". The following lines move down by one.
    EXPECT_EQ(p[0].linhaTexto(6), "Recebemos de " + QString(59, u'X') + " SANTOS-SP -");
    EXPECT_EQ(p[0].linhaTexto(7), QString(13, u' ') + "12.345.678/0001-95");
    EXPECT_EQ(p[0].linhaTexto(8), "A importancia de: R$ 90,00 (noventa reais)");

    // 95 characters stay on one line; 96 do not.
    for (const int tamanho : {51, 52}) {
        // Apart from the name the sentence takes 44 characters: 44 + 51 = 95 still fits, 44 + 52 =
        // 96 does not.
        executarSql("UPDATE cadcliente SET cliente = ? WHERE codcli = 1", {QString(tamanho, u'Y')});
        const QVector<PaginaRelatorio> q = copia(dados(7));
        ASSERT_FALSE(q.isEmpty());
        const bool junto = q[0].linhaTexto(6).endsWith("12.345.678/0001-95");
        EXPECT_EQ(junto, tamanho == 51) << tamanho;
    }
}

TEST_F(ImpressaoReciboTest, ValorLongoPorExtensoContinuaNaLinhaSeguinte) {
    executarSql("UPDATE reciboitens SET punit = 1234.56, total = 1234.56, qt = 1 WHERE codprod = 1234");
    const QVector<PaginaRelatorio> p = copia(dados(7, QStringLiteral("0")));
    ASSERT_FALSE(p.isEmpty());
    // Joining the two lines with a blank restores the sentence whatever word it broke at. The
    // amount is 60,00 + 1.234,56 = 1.294,56 without discount, given to ValorPorExtenso in cents.
    const QString inteiro = p[0].linhaTexto(7) + ' ' + p[0].linhaTexto(8);
    EXPECT_EQ(inteiro, "A importancia de: R$ 1.294,56 (" + SemAcentos(ValorPorExtenso(129456)) + ")");
    EXPECT_TRUE(inteiro.contains("cinquenta e seis centavos"));
    for (const int l : {7, 8}) EXPECT_LE(p[0].linhaTexto(l).size(), 96);
    EXPECT_TRUE(p[0].linhaTexto(10).startsWith("Referente"));
}

// A line of the order block: the left text at column 1, the right one at column 50.
QString pedidoEData(const QString& esquerda, const QString& direita) { return esquerda.leftJustified(49) + direita; }

struct CasoPedido {
    const char* nome;
    qint64 numped;
    QStringList linhas;  // the order block's lines, up to its separator
};
void PrintTo(const CasoPedido& c, std::ostream* os) {
    *os << c.nome << ": pedido " << c.numped << ", " << c.linhas.join(" / ").toStdString();
}

class BlocoDoPedido : public ImpressaoReciboTest, public ::testing::WithParamInterface<CasoPedido> {};

TEST_P(BlocoDoPedido, LinhasPreenchidasSomente) {
    executarSql("UPDATE recibo SET numped = ? WHERE codrecibo = 7", {GetParam().numped});
    const QVector<PaginaRelatorio> p = copia(dados(7));
    ASSERT_FALSE(p.isEmpty());
    const int N = linhaQueComeca(p[0], "OBSERVACAO:");
    ASSERT_GT(N, 0);
    EXPECT_EQ(p[0].linhaTexto(N + 3), kTracos);
    QStringList bloco;
    // With no order block the instalments start right under the totals' separator, at N + 4.
    // Otherwise a blank line comes first, the block runs to the next dashes, and the last ++l
    // steps past them: order 345 fills N + 5 and N + 6, so the heading is at N + 8.
    int l = N + 4;
    if (!GetParam().linhas.isEmpty()) {
        EXPECT_EQ(p[0].linhaTexto(N + 4), "");
        for (l = N + 5; p[0].linhaTexto(l) != kTracos && l < 88; ++l) bloco << p[0].linhaTexto(l);
        ++l;
    }
    EXPECT_EQ(bloco, GetParam().linhas);
    // The instalments follow the block's separator.
    EXPECT_EQ(p[0].linhaTexto(l), "DETALHAMENTO:");
}

// A stored '0' counts as absent: 345 has numos '0' and gets no O.S. line, 346 has CodChamado '0'
// and gets no CHAMADO line. 999 matches no order and prints like 0, without a block.
INSTANTIATE_TEST_SUITE_P(
    Recibos, BlocoDoPedido,
    ::testing::Values(
        CasoPedido{"os_zero_sem_linha_de_os", 345,
                   {pedidoEData("PEDIDO.....: 345", "DT.PEDIDO..: 01/03/2026"), "CHAMADO....: 9001"}},
        CasoPedido{"chamado_zero_sem_linha_de_chamado", 346,
                   {pedidoEData("O.S........: 77", "DT. O.S....: 05/03/2026"),
                    pedidoEData("PEDIDO.....: 346", "DT.PEDIDO..: 02/03/2026")}},
        CasoPedido{"pedido_inexistente_sem_bloco", 999, {}}, CasoPedido{"sem_pedido", 0, {}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ImpressaoReciboTest, ObservacaoEmBlocoProprioSemSobreporNada) {
    QString obs;
    // The letters run in a cycle of 26, so the pieces of 100, 100 and 50 differ and a swapped or
    // shifted one would show.
    for (int i = 0; i < 250; ++i) obs += QChar(u'A' + i % 26);
    executarSql("UPDATE recibo SET obs = ? WHERE codrecibo = 7", {obs});
    const QVector<PaginaRelatorio> p = copia(dados(7));
    ASSERT_FALSE(p.isEmpty());
    const int N = linhaQueComeca(p[0], "OBSERVACAO:");
    ASSERT_GT(N, 0);
    const QStringList pedacos = {obs.mid(0, 100), obs.mid(100, 100), obs.mid(200)};
    for (int i = 0; i < 3; ++i) {
        const QVector<TextoPagina> t = p[0].textosDaLinha(N + 1 + i);
        ASSERT_FALSE(t.isEmpty());
        EXPECT_EQ(t[0].coluna, 1);
        EXPECT_EQ(t[0].texto, pedacos.at(i));
        EXPECT_EQ(t[0].tamanho, TamanhoFonte::S17cpp);
        // 100 characters at 17 cpi end before the totals box at column 72.
        for (int k = 1; k < t.size(); ++k) EXPECT_GE(t[k].coluna, 72);
    }
    // The separator, the order block and the instalments come below the last piece.
    EXPECT_EQ(p[0].linhaTexto(N + 4), kTracos);
    // A short observation leaves the separator at N + 3. The third piece takes that line here, so
    // the separator is at N + 4, a blank follows and the order starts at N + 6.
    EXPECT_EQ(p[0].linhaTexto(N + 6), pedidoEData("PEDIDO.....: 345", "DT.PEDIDO..: 01/03/2026"));

    // At most ten pieces: the first 1000 characters.
    executarSql("UPDATE recibo SET obs = ? WHERE codrecibo = 7", {QString(1000, u'B') + "FIM"});
    const QVector<PaginaRelatorio> q = copia(dados(7));
    ASSERT_FALSE(q.isEmpty());
    const int M = linhaQueComeca(q[0], "OBSERVACAO:");
    // value(0) yields an empty text for a line without texts, so a missing piece fails the
    // comparison rather than the index. FIM begins at character 1001, just past ten pieces of 100.
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(q[0].textosDaLinha(M + i).value(0).texto, QString(100, u'B')) << i;
    EXPECT_EQ(q[0].linhaTexto(M + 11), kTracos);
    for (int l = 1; l <= 88; ++l) EXPECT_FALSE(q[0].linhaTexto(l).contains("FIM"));
}

TEST_F(ImpressaoReciboTest, ParcelasDoPedidoEDataPorExtenso) {
    const QVector<PaginaRelatorio> p = copia(dados(7));
    ASSERT_FALSE(p.isEmpty());
    const int A = linhaQueComeca(p[0], "DETALHAMENTO:") - 1;
    ASSERT_GT(A, 0);
    EXPECT_EQ(p[0].linhaTexto(A), kTracos);
    EXPECT_EQ(p[0].linhaTexto(A + 3), kTracos);
    EXPECT_EQ(textosDaLinha(p[0], A + 4), QStringList({"1:1", "10:BOLETO", "30:10/04/2026", "45:    45,00"}));
    // Without a known form and a due date: "SEM MOEDA" and the server's date.
    const QString hoje = valorUnico("SELECT DATE_FORMAT(CURDATE(), '%d/%m/%Y')").toString();
    EXPECT_EQ(textosDaLinha(p[0], A + 5), QStringList({"1:2", "10:SEM MOEDA", "30:" + hoje, "45:    45,00"}));
    EXPECT_EQ(p[0].linhaTexto(A + 6), kTracos);
    const QVector<TextoPagina> local = p[0].textosDaLinha(A + 8);
    ASSERT_EQ(local.size(), 1);
    // The date is the receipt's, 7 March 2026, and not the 9 March that copia() gives as print
    // time. The text copy writes it in unaccented capitals.
    EXPECT_EQ(local[0].texto, "SANTOS - SP,  SABADO , 07 DE MARCO DE 2026.");
    EXPECT_TRUE(local[0].negrito());
    EXPECT_EQ(p[0].linhaTexto(A + 13).trimmed(), QString(50, u'_'));
    EXPECT_EQ(p[0].linhaTexto(A + 14).trimmed(), "TELVARA SERVICOS LTDA");
}

TEST_F(ImpressaoReciboTest, LinhasQueChegamALinha88ContinuamNaPagina2) {
    for (int i = 1; i <= 90; ++i)
        executarSql("INSERT INTO reciboitens (codrecibo, descricao, und, qt, punit, total) VALUES"
                    " (7, ?, 'UN', 1, 1, 1)",
                    {QStringLiteral("ITEM %1").arg(i, 3, 10, QLatin1Char('0'))});
    const QVector<PaginaRelatorio> p = copia(dados(7));
    ASSERT_EQ(p.size(), 2);
    // Page 1 holds lines 14 to 87; the rest start at line 10 of page 2.
    EXPECT_TRUE(p[0].textosDaLinha(87).value(1).texto.startsWith("ITEM"));
    EXPECT_TRUE(p[0].linhaTexto(88).isEmpty());
    EXPECT_EQ(p[1].linhaTexto(7), kTracos);
    EXPECT_TRUE(p[1].linhaTexto(8).startsWith("CODIGO"));
    EXPECT_EQ(p[1].linhaTexto(9), kTracos);
    // Page 1 has 87 - 14 + 1 = 74 lines for items. Two go to the lines of SetUp and 72 to ITEM 001
    // to 072, so page 2 opens with ITEM 073.
    EXPECT_EQ(p[1].textosDaLinha(10).value(1).texto, "ITEM " + QString::number(87 - 14 + 1 - 2 + 1).rightJustified(3, '0'));
    EXPECT_EQ(p[1].textosDaLinha(1).value(1).texto, "Pagina: 2 de 2");
    // Every line printed once.
    int itens = 0;
    for (const PaginaRelatorio& pg : p)
        for (const TextoPagina& t : pg.textos)
            if (t.texto.startsWith("ITEM ")) ++itens;
    EXPECT_EQ(itens, 90);
}

TEST_F(ImpressaoReciboTest, ReciboSemLinhasImprimeMenosODesconto) {
    executarSql("DELETE FROM reciboitens WHERE codrecibo = 7");
    const DadosImpressaoRecibo d = dados(7);
    // The value is worked out from the lines and the discount, 0 - 10,00: the row still holds 90
    // in valor.
    EXPECT_EQ(d.valor, -*Dinheiro::deTexto("10,00"));
    const QVector<PaginaRelatorio> p = copia(d);
    ASSERT_FALSE(p.isEmpty());
    const int N = linhaQueComeca(p[0], "OBSERVACAO:");
    EXPECT_EQ(textosDaLinha(p[0], N + 2), QStringList({"72:|", "73:  TOTAL LIQUIDO:", "90:   -10,00"}));
    EXPECT_EQ(copia(dados(7, "0"))[0].linhaTexto(7), "A importancia de: R$ 0,00 (zero reais)");
}

// ---- Page layout ----

TEST_F(ImpressaoReciboTest, LayoutComExtensoDataEmPortuguesEObservacaoAbaixoDosTotais) {
    executarSql("UPDATE recibo SET obs = ? WHERE codrecibo = 7",
                {QStringLiteral("SERVICO EXECUTADO NO POSTO COM TROCA DE PECAS ").repeated(12)});
    const QVector<PaginaBandas> p = layout(dados(7));
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0].texto("numero"), "7");
    EXPECT_EQ(p[0].texto("empresa"), "TELVARA SERVIÇOS LTDA");
    EXPECT_EQ(p[0].texto("documentos"), "CNPJ: 11.222.333/0001-81     IE: 123.456.789.110");
    EXPECT_EQ(p[0].texto("recebemos"), "Recebemos de POSTO ALFA LTDA SANTOS-SP - 12.345.678/0001-95");
    EXPECT_EQ(p[0].texto("importancia"), "A importância de: R$ 90,00 (noventa reais)");
    EXPECT_EQ(p[0].texto("pagina"), "Pág. 1");
    EXPECT_EQ(p[0].texto("paginas"), "de 1");
    EXPECT_EQ(p[0].texto("item.2.codigo"), "1234");
    // The layout prints the stored code 0, where the text copy puts the line's own number.
    EXPECT_EQ(p[0].texto("item.1.codigo"), "0");
    EXPECT_EQ(p[0].texto("item.2.total"), "40,00");
    EXPECT_EQ(p[0].texto("subtotal"), "100,00");
    EXPECT_EQ(p[0].texto("desconto"), "10,00");
    EXPECT_EQ(p[0].texto("valor"), "90,00");
    // Unlike the text copy, the layout keeps this line for a zero numos.
    EXPECT_EQ(p[0].texto("os"), "O.S........: 0");
    EXPECT_EQ(p[0].texto("chamado"), "CHAMADO....: 9001");
    EXPECT_EQ(p[0].texto("parcela.1.forma"), "BOLETO");
    EXPECT_EQ(p[0].texto("parcela.2.valor"), "45,00");
    EXPECT_EQ(p[0].texto("local"), "SANTOS - SP, sábado , 07 de março de 2026");
    EXPECT_EQ(p[0].texto("assinatura"), "TELVARA SERVIÇOS LTDA");
    EXPECT_EQ(p[0].texto("rodape"), "RUA DAS BOMBAS, 10 - VILA NOVA");
    EXPECT_FALSE(p[0].tem("logo"));
    // The observation's block starts below the totals and the order and ends above the instalments.
    auto ret = [&p](const QString& nome) {
        // A name that is not found gives an empty rectangle with its edges at zero, so a missing
        // obs fails the height check and a missing detalhes the last comparison.
        for (const TextoBanda& t : p[0].textos)
            if (t.nome == nome) return t.retMm;
        return QRectF();
    };
    const QRectF obs = ret("obs");
    EXPECT_GT(obs.top(), ret("valor").bottom());
    EXPECT_GT(obs.top(), ret("pedido").bottom());
    EXPECT_GT(obs.height(), 10.0);  // five hundred characters wrap
    EXPECT_LT(obs.bottom(), ret("detalhes").top());
}

TEST_F(ImpressaoReciboTest, DataLongaEmPortugues) {
    const struct {
        QDate data;
        const char* texto;
    } casos[] = {{QDate(2026, 12, 18), "sexta-feira , 18 de dezembro de 2026"},
                 {QDate(2026, 3, 1), "domingo , 01 de março de 2026"},
                 {QDate(2027, 2, 3), "quarta-feira , 03 de fevereiro de 2027"}};
    for (const auto& c : casos) EXPECT_EQ(dataLongaRecibo(c.data), QString::fromUtf8(c.texto));
}

TEST_F(ImpressaoReciboTest, LogotipoIlegivelImprimeSemEleEAvisa) {
    QImage logo(40, 30, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    const QString boa = QDir(pasta.path()).filePath("logo.png");
    ASSERT_TRUE(logo.save(boa));
    const QString ruim = QDir(pasta.path()).filePath("quebrado.png");
    {
        // The inner block destroys the QFile, which closes it and writes its buffer before the
        // image is read.
        QFile f(ruim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto nao e uma imagem");
    }
    // The logo is stored as a bare file name; fotos gives the folder it is looked up in, here the
    // one holding both files.
    executarSql("INSERT INTO cadparametos (codfilial, fotos) VALUES (1, ?)", {pasta.path()});

    // An empty name is a company without a logo and brings no warning; a name whose file is
    // unreadable or absent does. In none of the four cases is the print given up.
    struct {
        const char* arquivo;
        bool temLogo;
        bool aviso;
    } casos[] = {{"logo.png", true, false}, {"quebrado.png", false, true}, {"sumiu.png", false, true}, {"", false, false}};
    for (const auto& c : casos) {
        executarSql("UPDATE cadempresa SET logotipo = ?", {QString::fromLatin1(c.arquivo)});
        msg->dialogos.clear();
        layouts.clear();
        textos.clear();
        ASSERT_TRUE(imprimirRecibo(7, Dinheiro()));
        ASSERT_EQ(layouts.size(), 1) << c.arquivo;
        EXPECT_EQ(textos.size(), 1) << c.arquivo;
        EXPECT_EQ(layouts[0][0].tem("logo"), c.temLogo) << c.arquivo;
        EXPECT_EQ(msg->mensagens().size(), c.aviso ? 1 : 0) << c.arquivo;
        if (c.aviso)
            EXPECT_TRUE(msg->mensagens().value(0).contains("O recibo será impresso sem ele.")) << c.arquivo;
    }
}

TEST_F(ImpressaoReciboTest, PdfDoLayoutTrazOsTextos) {
    pdf = QDir(pasta.path()).filePath("recibo.pdf");
    ASSERT_TRUE(imprimirRecibo(7, *Dinheiro::deTexto("10,00")));
    ASSERT_TRUE(gravouPdf) << erroPdf.toStdString();
    EXPECT_EQ(paginasDoPdf(pdf), 1);
    // simplified() turns line breaks and runs of blanks into single blanks, so a sentence is found
    // even when the extraction splits it between words.
    const QString texto = textoDoPdf(pdf, false).simplified();
    EXPECT_TRUE(texto.contains("A importância de: R$ 90,00 (noventa reais)")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("DETALHES DO RECEBIMENTO/PARCELAS")) << texto.toStdString();
}

// ---- The editor's "Imprimir" ----

TEST_F(ImpressaoReciboTest, ImprimirDoEditorUsaODescontoDigitado) {
    TfrmRecibo editor;
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    ASSERT_TRUE(editor.carregarRecibo(7));
    clicar(editor.EdtNfAdicional);
    // Ctrl+A selects what the field already holds, so that the typed text replaces it.
    QTest::keyClick(editor.EdtNfAdicional, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor.EdtNfAdicional, "25,00");
    clicar(editor.btnImprimir);
    ASSERT_EQ(layouts.size(), 1);
    ASSERT_EQ(textos.size(), 1);
    // The lines add up to 100,00, so the typed 25,00 leaves 75,00; the discount stored with the
    // receipt, 10,00, would leave 90,00.
    EXPECT_EQ(layouts[0][0].texto("desconto"), "25,00");
    EXPECT_EQ(layouts[0][0].texto("valor"), "75,00");
    EXPECT_EQ(textos[0][0].linhaTexto(7), "A importancia de: R$ 75,00 (setenta e cinco reais)");

    // A discount that is no number stops the print with a message.
    QTest::keyClick(editor.EdtNfAdicional, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor.EdtNfAdicional, "abc");
    msg->dialogos.clear();
    clicar(editor.btnImprimir);
    // Still 1, from the first print: the refused one added nothing.
    EXPECT_EQ(layouts.size(), 1);
    EXPECT_EQ(msg->mensagens(), QStringList({"\"abc\" não é um valor válido para Desconto Global."}));
}

} // namespace

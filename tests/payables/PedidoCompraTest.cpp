/*
 * Tests purchase orders from the arithmetic of a line up to the printed PDF. The first part checks
 * the calculation and the number format without a database; the next drives
 * PedidoCompraRepositorio and the search against seeded tables; the last operates the real windows
 * with simulated keys and clicks. Orders are written as they are entered, so many tests compare
 * the screen with the stored rows. Printing is redirected by the fixture, which keeps the pages
 * and writes a PDF for the tests to read.
 */
#include "core/BancoDados.h"
#include "core/Configuracao.h"
#include "core/Sessao.h"
#include "payables/CalculoItemCompra.h"
#include "payables/ImpressaoPedidoCompra.h"
#include "payables/PedidoCompraRepositorio.h"
#include "payables/TfrmPedidoCompra.h"
#include "payables/TfrmPesquisaFornecedor.h"
#include "payables/TfrmPesquisaPedidoCompra.h"
#include "screens/base/Grade.h"
#include "tests/calls/EntradaChamados.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/LeituraPdf.h"
#include "tests/support/Modais.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::pagar;
using namespace telvara::teste;

namespace {

// ---- the line values ----------------------------------------------------

struct CasoLinha {
    // Also becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* nome;
    // The inputs as a person types them: quantity, unit price, then the percentages of discount,
    // IPI and ST.
    const char *qt, *unit, *desc, *ipi, *st;
    // The first four results are amounts per unit of the product; total is for the whole line and
    // is rounded to cents.
    const char *desconto, *vlipi, *vlst, *liquido, *total;  // "#,##0.0000" of the units
};

// Lets the test library print the case by name instead of dumping the bytes of a struct full of
// pointers.
void PrintTo(const CasoLinha& c, std::ostream* os) { *os << c.nome; }

// Amounts are whole numbers of ten-thousandths, so 10000 is shown as 1,0000.
QString quatro(qint64 u) { return formatarUnidades(u, 4); }

class CalculoItemCompraTest : public ::testing::TestWithParam<CasoLinha> {};

TEST_P(CalculoItemCompraTest, ValoresDaLinha) {
    const CasoLinha& c = GetParam();
    // For DezAMil: 10% of 1000 is 100, which leaves 900; 5% IPI on that is 45; 900 + 45 = 945 per
    // unit, and ten units make 9450.
    const ValoresItemCompra v = calcularItemCompra(QString::fromUtf8(c.qt), QString::fromUtf8(c.unit),
                                                   QString::fromUtf8(c.desc), QString::fromUtf8(c.ipi),
                                                   QString::fromUtf8(c.st));
    EXPECT_EQ(quatro(v.desconto), QString::fromUtf8(c.desconto));
    EXPECT_EQ(quatro(v.ipi), QString::fromUtf8(c.vlipi));
    EXPECT_EQ(quatro(v.st), QString::fromUtf8(c.vlst));
    EXPECT_EQ(quatro(v.liquido), QString::fromUtf8(c.liquido));
    EXPECT_EQ(quatro(v.total), QString::fromUtf8(c.total));
}

// IPI and ST are both taken from the discounted price and not from each other: in ComSt 5% is 10
// on 200, without the IPI of 20. TresATrezentos shows where rounding happens: 3 x 0,333 = 0,999
// becomes 1,00 in the total while the unit value keeps its decimals. Text that is no number counts
// as zero, so a bad quantity gives a zero total but still a unit value.
INSTANTIATE_TEST_SUITE_P(
    Tabela, CalculoItemCompraTest,
    ::testing::Values(
        CasoLinha{"DezAMil", "10", "1.000,00", "10", "5", "0", "100,0000", "45,0000", "0,0000", "945,0000", "9.450,0000"},
        CasoLinha{"TresATrezentos", "3", "0,333", "0", "0", "0", "0,0000", "0,0000", "0,0000", "0,3330", "1,0000"},
        CasoLinha{"ComSt", "2", "200", "0", "10", "5", "0,0000", "20,0000", "10,0000", "230,0000", "460,0000"},
        CasoLinha{"StSobreODesconto", "1", "100", "10", "0", "10", "10,0000", "0,0000", "9,0000", "99,0000", "99,0000"},
        // A half of a cent goes to the even neighbour: 0,125 -> 0,12 and 0,135 -> 0,14.
        CasoLinha{"MeioCentavoPar", "1", "0,125", "0", "0", "0", "0,0000", "0,0000", "0,0000", "0,1250", "0,1200"},
        CasoLinha{"MeioCentavoImpar", "1", "0,135", "0", "0", "0", "0,0000", "0,0000", "0,0000", "0,1350", "0,1400"},
        // Half a unit of the discount: 5% of 0,0010 is 0,00005 -> 0 (even); of 0,0030 is 0,00015 -> 0,0002.
        CasoLinha{"DescontoMeioPar", "1", "0,001", "5", "0", "0", "0,0000", "0,0000", "0,0000", "0,0010", "0,0000"},
        CasoLinha{"DescontoMeioImpar", "1", "0,003", "5", "0", "0", "0,0002", "0,0000", "0,0000", "0,0028", "0,0000"},
        CasoLinha{"TextoQueNaoENumero", "abc", "1.000,00", "x", "5", "", "0,0000", "50,0000", "0,0000", "1.050,0000",
                  "0,0000"},
        CasoLinha{"MilharesIgnorados", "1.000", "1,50", "0", "0", "0", "0,0000", "0,0000", "0,0000", "1,5000",
                  "1.500,0000"}),
    [](const ::testing::TestParamInfo<CasoLinha>& i) { return std::string(i.param.nome); });

// Three digits are a minimum: 7 is padded to 007, while 1234 is kept whole. The year is that of
// the date passed in, not of today.
TEST(NumeroOrdemCompra, TresDigitosEAno) {
    EXPECT_EQ(numeroOrdemCompra(7, QDate(2026, 3, 1)), QStringLiteral("007/2026"));
    EXPECT_EQ(numeroOrdemCompra(42, QDate(2025, 12, 31)), QStringLiteral("042/2025"));
    EXPECT_EQ(numeroOrdemCompra(1234, QDate(2026, 1, 1)), QStringLiteral("1234/2026"));
}

// ---- the database -------------------------------------------------------

class PedidoCompraTest : public TesteComBanco {
protected:
    // Prepares the session, a company, parameters, suppliers and products, and catches the
    // printing. Tests that need other rights or settings change them afterwards.
    void SetUp() override {
        TesteComBanco::SetUp();
        sessao().UsuarioLogin = QStringLiteral("ANA");
        sessao().UsuarioCodigo = QStringLiteral("7");
        // Together with user code 7 this makes a user without the right to open the order search.
        // Tests that go through the search button must raise it first.
        sessao().UsuarioAlteraJuros = QStringLiteral("N");
        sessao().EmpresaCodigo = QStringLiteral("1");
        executarSql("INSERT INTO cadempresa (codempresa, razaosocial, cnpj, ie, endereco, numero, bairro, cep, cidade, uf,"
                    " telefone, email) VALUES (1, 'TELVARA SERVICOS LTDA', '11.222.333/0001-81', '633.012.345.110',"
                    " 'RUA DAS BOMBAS', '100', 'CENTRO', '11.010-000', 'SANTOS', 'SP', '(13)3222-1000',"
                    " 'contato@telvara.com.br')");
        executarSql("INSERT INTO cadparametos (codfilial, BloqueioPCompras) VALUES (1, 'N')");
        // Two names contain DIESEL and one begins with AUTO; the search tests count on these
        // matches and on there being three suppliers.
        executarSql("INSERT INTO cadfornec (codfornec, fornecedor, fantasia, cgc, ie, endereco, numero, bairro, cidade,"
                    " uf, tel1, email) VALUES"
                    " (10, 'POSTO DIESEL NORTE LTDA', 'DIESEL NORTE', '04.252.011/0001-10', '110.042.490.114',"
                    " 'AV. BRASIL', '500', 'JARDIM', 'CAMPINAS', 'SP', '(19)3333-4444', 'vendas@dieselnorte.com.br'),"
                    " (11, 'DISTRIBUIDORA DIESEL SUL', 'DIESEL SUL', '', '', '', '', '', 'CURITIBA', 'PR', '(41)3000-0000', ''),"
                    " (12, 'AUTO PECAS SANTOS LTDA', 'AUTO PECAS', '', '', '', '', '', 'SANTOS', 'SP', '(13)3000-0000', '')");
        // Each product has a different unit, PC, KG and GR, because the order's footer adds up
        // quantities separately by unit.
        executarSql("INSERT INTO cadprod (codprod, descricao, referencia, codfabricante, und, pcompra) VALUES"
                    " (5, 'BICO DE ABASTECIMENTO 3/4', 'BICO-34', 'OPW-11A', 'PC', 1000),"
                    " (6, 'GRAXA DE LITIO', 'GRX-1', 'LT-200', 'KG', 25.5),"
                    " (7, 'ARRUELA DE COBRE', 'ARR-7', 'CU-07', 'GR', 0.1)");
        // From here on a report that would be printed comes to this function instead. It captures
        // the fixture, so it has to be removed before the fixture goes away.
        RelatorioBandas::definirDestino([this](RelatorioBandas& r) {
            // Counted before the file name is built, so the first printout is ordem1.pdf and a
            // second one does not overwrite it.
            ++impressos;
            paginas = r.paginas();
            QString erro;
            pdf = pasta.filePath(QStringLiteral("ordem%1.pdf").arg(impressos));
            EXPECT_TRUE(r.gravarPdf(pdf, &erro)) << erro.toStdString();
        });
    }
    void TearDown() override {
        // Both resets undo state that outlives a single test: the print target refers to this
        // object, and a setting left behind would change the outcome of the next test.
        RelatorioBandas::definirDestino({});
        Configuracao::limpar();
        TesteComBanco::TearDown();
    }

    // An order written through the repository, with its lines.
    qint64 pedidoCom(int codfornec, const QList<std::array<const char*, 6>>& linhas) {
        PedidoCompraRepositorio repo;
        // novo() already stores the order and gives it its number. The supplier is added by the
        // salvarCabecalho call that follows.
        CabecalhoPedidoCompra c = repo.novo(QStringLiteral("ANA"), 7, QDate::currentDate(), QTime(9, 30));
        c.codfornec = codfornec;
        EXPECT_TRUE(repo.salvarCabecalho(c));
        // The six texts of a line are product code, quantity, unit price, discount, IPI and ST,
        // the last three as percentages. The amounts come from the same calculation the tests
        // above check.
        for (const auto& l : linhas) {
            const qint64 codprod = QByteArray(l[0]).toLongLong();
            const QString und = valorUnico("SELECT und FROM cadprod WHERE codprod = ?", {codprod}).toString();
            EXPECT_TRUE(repo.inserirItem(c.numped, {codprod, und,
                                                    calcularItemCompra(QString::fromUtf8(l[1]), QString::fromUtf8(l[2]),
                                                                       QString::fromUtf8(l[3]), QString::fromUtf8(l[4]),
                                                                       QString::fromUtf8(l[5]))}));
        }
        return c.numped;
    }

    int impressos = 0;
    QVector<PaginaBandas> paginas;
    QString pdf;
};

TEST_F(PedidoCompraTest, NumeroDoAnoDoServidorSegueOMaiorMaisUm) {
    // Taken from the database server, so that the test's dates and the server's idea of the
    // current year cannot disagree.
    const int ano = valorUnico("SELECT YEAR(CURDATE())").toInt();
    // Orders of last year up to 41: the first of this year is 1.
    for (int n : {40, 41})
        executarSql("INSERT INTO pedidocompra (CodOrdem, dtPrevRec, DtPedido) VALUES (?, ?, ?)",
                    {n, QDate(ano - 1, 12, 31), QDate(ano - 1, 12, 31)});
    PedidoCompraRepositorio repo;
    const CabecalhoPedidoCompra primeiro = repo.novo(QStringLiteral("ANA"), 7, QDate(ano, 1, 2), QTime(8, 0));
    // Last year's highest number, 41, does not count: the numbering starts again with each year.
    EXPECT_EQ(primeiro.codordem, 1);
    // With this year's orders up to 41, the next two are 42 and 43.
    executarSql("INSERT INTO pedidocompra (CodOrdem, dtPrevRec, DtPedido) VALUES (41, ?, ?)",
                {QDate(ano, 1, 1), QDate(ano, 1, 1)});
    // One more than the highest number of this year, 41, which was inserted directly and not
    // through novo().
    EXPECT_EQ(repo.novo(QStringLiteral("ANA"), 7, QDate(ano, 1, 2), QTime(8, 0)).codordem, 42);
    const CabecalhoPedidoCompra c = repo.novo(QStringLiteral("ANA"), 7, QDate(ano, 1, 2), QTime(8, 0));
    // The number 42 counts as taken although nobody saved that order, which shows that novo()
    // stores the row at once.
    EXPECT_EQ(c.codordem, 43);
    EXPECT_EQ(c.tipofrete, QStringLiteral("FOB"));
    EXPECT_EQ(c.usuario, QStringLiteral("ANA"));
    EXPECT_EQ(c.codusuario, 7);
    EXPECT_EQ(c.dtpedido, QDate(ano, 1, 2));
    // A new order starts with the expected delivery on the order date, freight FOB and a value of
    // zero.
    EXPECT_EQ(c.dtprevrec, QDate(ano, 1, 2));
    EXPECT_TRUE(c.valor.ehZero());
}

TEST_F(PedidoCompraTest, ChaveRecusaNumeroRepetidoNoAno) {
    // DtPedido is left out, so the year that makes a number unique is the one of dtPrevRec.
    executarSql("INSERT INTO pedidocompra (CodOrdem, dtPrevRec) VALUES (5, '2025-03-01')");
    // Run through Consulta because the failure is the expected result and has to be examined: it
    // must be reported as a duplicate key and not as just some error.
    Consulta c("INSERT INTO pedidocompra (CodOrdem, dtPrevRec) VALUES (5, '2025-09-01')");
    EXPECT_FALSE(c.executar());
    EXPECT_TRUE(c.falha().chaveDuplicada()) << c.erro().toStdString();
    // Another year may use it.
    executarSql("INSERT INTO pedidocompra (CodOrdem, dtPrevRec) VALUES (5, '2026-03-01')");
}

TEST_F(PedidoCompraTest, DuasEstacoesNuncaRepetemONumero) {
    constexpr int kPorEstacao = 15;
    // Each list is filled by one of the two stations and read after both have finished, so they
    // need no lock.
    QList<int> aqui, ali;
    aoMesmoTempo(
        banco->dados(),
        [&] {
            PedidoCompraRepositorio repo;
            for (int i = 0; i < kPorEstacao; ++i)
                aqui << repo.novo(QStringLiteral("ANA"), 7, QDate::currentDate(), QTime(8, 0)).codordem;
        },
        [&](const QSqlDatabase& db) {
            // The second station works on the connection it is given. A database connection in Qt
            // may be used only from the thread that created it.
            PedidoCompraRepositorio repo(db);
            for (int i = 0; i < kPorEstacao; ++i)
                ali << repo.novo(QStringLiteral("BIA"), 8, QDate::currentDate(), QTime(8, 0)).codordem;
        });
    QSet<int> todos;
    for (int n : aqui + ali) todos.insert(n);
    // A number given out twice would shrink the set below 30.
    EXPECT_EQ(todos.size(), 2 * kPorEstacao);
    // Checks for gaps as well: 15 orders from each side must fill 1 to 30 completely.
    for (int n = 1; n <= 2 * kPorEstacao; ++n) EXPECT_TRUE(todos.contains(n)) << n;
}

TEST_F(PedidoCompraTest, LiberadoSegueOBloqueioDeCompras) {
    PedidoCompraRepositorio repo;
    EXPECT_EQ(repo.novo(QStringLiteral("ANA"), 7, QDate::currentDate(), QTime(8, 0)).liberado, QStringLiteral("S"));
    executarSql("UPDATE cadparametos SET BloqueioPCompras = 'S'");
    // The same repository object gives a different answer after the update, so the parameter is
    // read for each new order and not remembered.
    EXPECT_EQ(repo.novo(QStringLiteral("ANA"), 7, QDate::currentDate(), QTime(8, 0)).liberado, QStringLiteral("N"));
}

TEST_F(PedidoCompraTest, RodapePorUnidadeECabecalhoAcompanhaCadaLinha) {
    // Per line: 2 x 25,50 = 51; 500 x 0,10 = 50 plus 10% IPI = 55; 3 x (1000 - 100 + 45) = 2835.
    const qint64 n = pedidoCom(10, {{"6", "2", "25,50", "0", "0", "0"},
                                    {"7", "500", "0,10", "0", "10", "0"},
                                    {"5", "3", "1.000,00", "10", "5", "0"}});
    PedidoCompraRepositorio repo;
    RodapePedidoCompra r = repo.rodape(n);
    // Quantities in different units cannot be added together, so each unit has its own sum.
    EXPECT_EQ(r.qtdeKg.formatar(), QStringLiteral("2,00"));
    EXPECT_EQ(r.qtdeGr.formatar(), QStringLiteral("500,00"));
    EXPECT_EQ(r.qtdePeca.formatar(), QStringLiteral("3,00"));
    EXPECT_EQ(r.bruto.formatar(), QStringLiteral("3.101,00"));    // 51 + 50 + 3000
    // The discount per unit, 100, times three pieces. The unit amounts have to be multiplied by
    // the quantity before they are summed.
    EXPECT_EQ(r.desconto.formatar(), QStringLiteral("300,00"));
    EXPECT_EQ(r.ipi.formatar(), QStringLiteral("140,00"));        // 500 x 0,01 + 3 x 45
    EXPECT_EQ(r.total.formatar(), QStringLiteral("2.941,00"));    // 51 + 55 + 2835
    // The header follows the lines: value and IPI after inserting ...
    std::optional<CabecalhoPedidoCompra> c = repo.ler(n);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->valor.formatar(), QStringLiteral("2.941,00"));
    EXPECT_EQ(c->vlipi.formatar(), QStringLiteral("140,00"));
    // ... after changing a line with the same computation as a new one ...
    const qint64 bico = valorUnico("SELECT CodItem FROM pedidocompraitens WHERE NumPed = ? AND codprod = 5", {n}).toLongLong();
    // Now one piece with 10% ST: 1000 - 100 = 900, plus 45 IPI and 90 ST, gives 1035.
    ASSERT_TRUE(repo.alterarItem(bico, {0, QStringLiteral("PC"), calcularItemCompra("1", "1.000,00", "10", "5", "10")}));
    c = repo.ler(n);
    EXPECT_EQ(c->valor.formatar(), QStringLiteral("1.141,00"));  // 51 + 55 + 1035
    EXPECT_EQ(c->vlipi.formatar(), QStringLiteral("50,00"));
    // The column holds the amount per unit, 10% of the discounted 900, and not the percentage.
    EXPECT_EQ(valorUnico("SELECT vlSt FROM pedidocompraitens WHERE CodItem = ?", {bico}).toDouble(), 90.0);
    // ... and after deleting one.
    ASSERT_TRUE(repo.excluirItem(bico));
    // The header is read again after each change, because c is a copy and does not follow the
    // database.
    c = repo.ler(n);
    EXPECT_EQ(c->valor.formatar(), QStringLiteral("106,00"));
    EXPECT_EQ(c->vlipi.formatar(), QStringLiteral("5,00"));
}

TEST_F(PedidoCompraTest, RenumeraNaOrdemDeEntradaAposExcluir) {
    const qint64 n = pedidoCom(10, {{"5", "1", "1", "0", "0", "0"}, {"6", "1", "1", "0", "0", "0"},
                                    {"7", "1", "1", "0", "0", "0"}});
    PedidoCompraRepositorio repo;
    // The line in the middle is removed, the case that would leave a hole in the numbers.
    const qint64 meio = valorUnico("SELECT CodItem FROM pedidocompraitens WHERE NumPed = ? AND codprod = 6", {n}).toLongLong();
    ASSERT_TRUE(repo.excluirItem(meio));
    // The result equals the number of lines left.
    EXPECT_EQ(repo.renumerarItens(n), 2);
    Consulta q("SELECT codprod, NumItem FROM pedidocompraitens WHERE NumPed = ? ORDER BY NumItem");
    q.bind(n).exigir();
    QStringList lidos;
    while (q.proximo()) lidos << q.valor(0).toString() + QLatin1Char(':') + q.valor(1).toString();
    // The remaining products keep their order and are numbered 1 and 2 without a gap.
    EXPECT_EQ(lidos, QStringList({"5:1", "7:2"}));
}

// ---- the search ---------------------------------------------------------

TEST_F(PedidoCompraTest, PesquisaPorFornecedorEPeriodoMaisNovoPrimeiro) {
    // Passed to the window as well, so its default period and the seeded dates are counted from
    // the same day.
    const QDate hoje = QDate::currentDate();
    struct Linha {
        int fornec;
        int dias;
    };
    // NumPed grows in this order: DIESEL NORTE today, AUTO PECAS, DIESEL SUL 10 days ago,
    // DIESEL NORTE 31 days ago (out of the default period), an order without a supplier row.
    for (const Linha& l : {Linha{10, 0}, Linha{12, -2}, Linha{11, -10}, Linha{10, -31}, Linha{99, 0}})
        executarSql("INSERT INTO pedidocompra (CodOrdem, CodFornec, DtPedido, dtPrevRec, Valor) VALUES"
                    " ((SELECT COALESCE(MAX(p.CodOrdem), 0) + 1 FROM pedidocompra p), ?, ?, ?, 10)",
                    {l.fornec, hoje.addDays(l.dias), hoje.addDays(l.dias + 5)});
    TfrmPesquisaPedidoCompra t(nullptr, hoje);
    t.show();
    // Without an active window the simulated keys and the focus changes below would not reach the
    // fields.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    // Five orders are stored; the one from 31 days ago and the one whose supplier 99 does not
    // exist are missing.
    EXPECT_EQ(t.qryPedidos->linhas(), 3);  // the last 30 days, suppliers that exist
    digitar(t.edtPesquisa, QStringLiteral("DIESEL"));
    ASSERT_EQ(t.qryPedidos->linhas(), 2);
    // Newest first: DIESEL SUL was entered after DIESEL NORTE.
    EXPECT_EQ(t.qryPedidos->valor(0, QStringLiteral("fornecedor")).toString(), QStringLiteral("DISTRIBUIDORA DIESEL SUL"));
    EXPECT_EQ(t.qryPedidos->valor(1, QStringLiteral("fornecedor")).toString(), QStringLiteral("POSTO DIESEL NORTE LTDA"));
    // Changing only the dates reads nothing until the text changes.
    t.dtInicio->setFocus(Qt::TabFocusReason);
    // The month back by one: the cursor into the month, the arrow down.
    QTest::keyClick(t.dtInicio, Qt::Key_Home);
    for (int i = 0; i < 4; ++i) QTest::keyClick(t.dtInicio, Qt::Key_Right);
    QTest::keyClick(t.dtInicio, Qt::Key_Down);
    ASSERT_EQ(t.dtInicio->date(), hoje.addDays(-30).addMonths(-1));
    // The longer period would already include the order of 31 days ago, but the list still shows
    // the old result.
    EXPECT_EQ(t.qryPedidos->linhas(), 2);
    // A space typed and removed leaves the same text but counts as a change, so the list is read
    // again with the new dates.
    teclar(t.edtPesquisa, QStringLiteral(" "));
    QTest::keyClick(t.edtPesquisa, Qt::Key_Backspace);
    // The third row is the DIESEL NORTE order of 31 days ago, which the longer period now admits.
    EXPECT_EQ(t.qryPedidos->linhas(), 3);
}

TEST_F(PedidoCompraTest, PesquisaPeloCodigoDeFornecedoresRarosOuPelaDataDosComuns) {
    // Thirty more suppliers: a text naming a tenth of the register or less is
    // read by the suppliers' codes, a commoner one by the newest orders.
    executarSql("INSERT INTO cadfornec (codfornec, fornecedor) SELECT 100 + seq, CONCAT('OFICINA ', seq) FROM seq_1_to_30");
    const QDate hoje = QDate::currentDate();
    // Orders 1 to 30 go to suppliers 101 to 130, one each. For 31 to 36 the remainder picks the
    // supplier: 33 and 36 give 10, 31 and 34 give 11, 32 and 35 give 12. The seq_ tables are
    // MariaDB's built-in number sequences.
    executarSql("INSERT INTO pedidocompra (CodOrdem, CodFornec, DtPedido, dtPrevRec, Valor)"
                " SELECT seq, CASE WHEN seq <= 30 THEN 100 + seq ELSE 10 + seq MOD 3 END, ?, ?, seq"
                " FROM seq_1_to_36",
                {hoje.addDays(-1), hoje.addDays(5)});
    // The highest number but 40 days old. It would head the list for NORTE if the search by
    // supplier code forgot the period.
    executarSql("INSERT INTO pedidocompra (CodOrdem, CodFornec, DtPedido, dtPrevRec, Valor) VALUES (37, 10, ?, ?, 1)",
                {hoje.addDays(-40), hoje});
    struct Caso {
        const char* texto;
        QList<int> ordens; // newest first
    };
    // Both ways of reading must give the same kind of result, newest first. OFICINA 3 matches the
    // names ending in 3 and in 30, hence orders 30 and 3.
    const Caso casos[] = {
        {"NORTE", {36, 33}},                      // one supplier of 33
        {"diesel", {36, 34, 33, 31}},             // two
        {"OFICINA 3", {30, 3}},                   // two, among the common word
        {"OFICINA", {}},                          // thirty: by the newest orders
        {"ZZZ", {}},                              // none
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        Consulta q = PedidoCompraRepositorio::pesquisar(QString::fromUtf8(c.texto), hoje.addDays(-30), hoje);
        QList<int> lidas;
        while (q.proximo()) lidas << q.valor(QStringLiteral("CodOrdem")).toInt();
        // Thirty rows are too many to list in the table, so its empty entry is not used here; the
        // size and both ends are checked instead.
        if (QByteArray(c.texto) == "OFICINA") {
            ASSERT_EQ(lidas.size(), 30);
            EXPECT_EQ(lidas.first(), 30);
            EXPECT_EQ(lidas.last(), 1);
        } else {
            EXPECT_EQ(lidas, c.ordens);
        }
    }
    // An empty text filters by the period alone, and the last argument limits the rows. The limit
    // must apply after sorting to give the four newest.
    Consulta limitada = PedidoCompraRepositorio::pesquisar(QString(), hoje.addDays(-30), hoje, 4);
    QList<int> primeiras;
    while (limitada.proximo()) primeiras << limitada.valor(QStringLiteral("CodOrdem")).toInt();
    EXPECT_EQ(primeiras, QList<int>({36, 35, 34, 33}));
}

TEST_F(PedidoCompraTest, PesquisaLidaPorPaginasAoRolarAteOFim) {
    const QDate hoje = QDate::currentDate();
    // The checks below need more than two pages of rows but not more than three, so this count
    // depends on the size of PaginaPesquisaPedidos.
    executarSql("INSERT INTO pedidocompra (CodOrdem, CodFornec, DtPedido, dtPrevRec, Valor)"
                " SELECT seq, 10, ?, ?, seq FROM seq_1_to_1203",
                {hoje, hoje.addDays(5)});
    TfrmPesquisaPedidoCompra t(nullptr, hoje);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    const int pagina = PedidoCompraRepositorio::PaginaPesquisaPedidos;
    ASSERT_EQ(t.qryPedidos->linhas(), pagina) << "one page at opening";
    EXPECT_EQ(t.qryPedidos->valor(0, QStringLiteral("CodOrdem")).toInt(), 1203) << "newest first";
    // Gives the grid the focus and a current row before the keys are sent.
    clicarLinha(t.DBGrid1, 2);
    // Ctrl+End takes the list to its end: the next page comes, the row stays.
    for (const int esperadas : {2 * pagina, 1203, 1203}) {
        // The second page is full, the third brings the rest up to 1203, and one more press at the
        // true end adds nothing.
        QTest::keyClick(t.DBGrid1, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(t.qryPedidos->linhas(), esperadas);
    }
    // The oldest order is the last row, so the pages join without a row skipped or repeated at the
    // seams.
    EXPECT_EQ(t.qryPedidos->valor(1202, QStringLiteral("CodOrdem")).toInt(), 1);
    // A new text starts again from one page.
    teclar(t.edtPesquisa, QStringLiteral("D"));
    // The supplier's name contains a D, so the same 1203 orders still match; the shorter list
    // comes from starting over and not from the filter.
    EXPECT_EQ(t.qryPedidos->linhas(), pagina);
    EXPECT_EQ(t.DBGrid1->linhaAtual(), 0);
}

// ---- the screen ---------------------------------------------------------

class TelaPedidoCompraTest : public PedidoCompraTest {
protected:
    // The base runs first, because the window needs the session and the database when it is
    // created.
    void SetUp() override {
        PedidoCompraTest::SetUp();
        tela = std::make_unique<TfrmPedidoCompra>();
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    void TearDown() override {
        // The window goes before the base closes down, so it never outlives the database it works
        // with.
        tela.reset();
        PedidoCompraTest::TearDown();
    }

    void novo() {
        // F1 stands for the New button. The check matters because numped() needs an open order.
        teclar(tela.get(), Qt::Key_F1);
        ASSERT_TRUE(tela->pedidoAtual());
    }
    void fornecedor(const QString& codigo) {
        digitar(tela->edtFornec, codigo);
        // Tab leaves the field, and leaving it is what looks the supplier up.
        QTest::keyClick(tela->edtFornec, Qt::Key_Tab);
    }
    // Types a line as a person does, field by field, and clicks "Inserir".
    void linha(const QString& prod, const QString& qt, const QString& unit, const QString& desc, const QString& ipi,
               const QString& st) {
        digitar(tela->edtCodProd, prod);
        digitar(tela->edtQt, qt);
        // An empty unit price means keep the one the product brought along when its code was left.
        if (!unit.isEmpty()) digitar(tela->edtUnit, unit);
        digitar(tela->edtDesc, desc);
        digitar(tela->edtIPI, ipi);
        digitar(tela->edtPercSt, st);
        clicar(tela->btnInserir);
    }
    // Dereferences the optional without a test, so call it only while an order is open. Keep the
    // result if it is needed after a cancel or a deletion.
    qint64 numped() const { return *tela->pedidoAtual(); }
    int linhasGravadas() const {
        return valorUnico("SELECT COUNT(*) FROM pedidocompraitens WHERE NumPed = ?", {numped()}).toInt();
    }

    std::unique_ptr<TfrmPedidoCompra> tela;
};

TEST_F(TelaPedidoCompraTest, DaEntradaAImpressao) {
    novo();
    // The tables hold no other order, so this is number 1 of the year.
    EXPECT_EQ(tela->edtCodOrdem->text(), QStringLiteral("1"));
    EXPECT_FALSE(tela->btnNovo->isEnabled());
    fornecedor(QStringLiteral("10"));
    EXPECT_EQ(tela->lblFornecedor->text(), QStringLiteral("POSTO DIESEL NORTE LTDA"));
    // The product's price comes in when its code is left.
    digitar(tela->edtCodProd, QStringLiteral("5"));
    digitar(tela->edtQt, QStringLiteral("10"));
    EXPECT_EQ(tela->edtUnit->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(tela->edtUnd->text(), QStringLiteral("PC"));
    EXPECT_EQ(tela->lblDescricao->text(), QStringLiteral("BICO DE ABASTECIMENTO 3/4"));
    digitar(tela->edtDesc, QStringLiteral("10"));
    digitar(tela->edtIPI, QStringLiteral("5"));
    digitar(tela->edtPercSt, QStringLiteral("2,2222"));
    QTest::keyClick(tela->edtPercSt, Qt::Key_Tab);
    // ST is 2,2222% of 900 = 19,9998, so the unit value is 964,9998. The field shows it with two
    // decimals as 965,00.
    EXPECT_EQ(tela->edtVlLiq->text(), QStringLiteral("965,00"));
    EXPECT_EQ(tela->edtTotal->text(), QStringLiteral("9.650,00"));
    digitar(tela->edtQt, QStringLiteral("10"));
    // Typed after the product has brought its own price of 1.000,00, so it replaces that price for
    // this line.
    digitar(tela->edtUnit, QStringLiteral("100"));
    clicar(tela->btnInserir);
    ASSERT_EQ(linhasGravadas(), 1);
    EXPECT_EQ(tela->lblBruto->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(tela->lblDesconto->text(), QStringLiteral("100,00"));
    EXPECT_EQ(tela->lblIPI->text(), QStringLiteral("45,00"));
    // 2,2222% of 90 is 1,99998, kept as 2,0000 per unit, times ten.
    EXPECT_EQ(tela->lblST->text(), QStringLiteral("20,00"));
    EXPECT_EQ(tela->lblTotal->text(), QStringLiteral("965,00"));
    // Once a line is stored, the supplier of the order can no longer be changed.
    EXPECT_FALSE(tela->edtFornec->isEnabled());
    EXPECT_TRUE(tela->btnImprimir->isEnabled());

    digitar(tela->edtTransportadora, QStringLiteral("rapido sul"));
    digitar(tela->edtFormaPgto, QStringLiteral("28 DDL"));
    // Button 0 is CIF. A new order starts as FOB, so the check after saving proves that the choice
    // was stored.
    clicar(tela->rgFrete->button(0));
    tela->Memo1->setFocus(Qt::TabFocusReason);
    teclar(tela->Memo1, QStringLiteral("ENTREGAR PELA MANHA"));
    teclar(tela.get(), Qt::Key_F5);  // "Salvar [F5]" prints at its end

    ASSERT_EQ(impressos, 1);
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join(" | ").toStdString();
    // Read through a new repository, so the values come from the database and not from the window.
    std::optional<CabecalhoPedidoCompra> c = PedidoCompraRepositorio().ler(numped());
    ASSERT_TRUE(c);
    // Typed in small letters, stored in capitals.
    EXPECT_EQ(c->transportadora, QStringLiteral("RAPIDO SUL"));
    EXPECT_EQ(c->tipofrete, QStringLiteral("CIF"));
    EXPECT_EQ(c->obs, QStringLiteral("ENTREGAR PELA MANHA"));
    EXPECT_EQ(c->valor.formatar(), QStringLiteral("965,00"));
    EXPECT_TRUE(tela->btnNovo->isEnabled());
    // After saving, the window is back in its resting state: New is available again and Save is
    // not.
    EXPECT_FALSE(tela->btnSalvar->isEnabled());

    ASSERT_EQ(paginas.size(), 1);
    const PaginaBandas& p = paginas.first();
    const QString numero = QStringLiteral("001/%1").arg(QDate::currentDate().year());
    // The page fields are checked by name first; the PDF text further down shows that the same
    // content reaches the file.
    EXPECT_EQ(p.texto(QStringLiteral("OrdemCompra")), numero);
    EXPECT_EQ(p.texto(QStringLiteral("DtEmissao")), formatarData(QDate::currentDate()));
    EXPECT_EQ(p.texto(QStringLiteral("pagina")), QStringLiteral("Página: 1 de 1"));
    EXPECT_EQ(p.texto(QStringLiteral("SubTotal")), QStringLiteral("1.000,00"));
    EXPECT_EQ(p.texto(QStringLiteral("Desconto")), QStringLiteral("100,00"));
    EXPECT_EQ(p.texto(QStringLiteral("VlIPI")), QStringLiteral("45,00"));
    EXPECT_EQ(p.texto(QStringLiteral("vlSt")), QStringLiteral("20,00"));
    EXPECT_EQ(p.texto(QStringLiteral("VlTotal")), QStringLiteral("965,00"));  // the ST counts
    EXPECT_EQ(p.texto(QStringLiteral("TpFrete")), QStringLiteral("CIF"));
    EXPECT_EQ(p.texto(QStringLiteral("Transportadora")), QStringLiteral("RAPIDO SUL"));
    EXPECT_EQ(p.texto(QStringLiteral("fornecedor")), QStringLiteral("POSTO DIESEL NORTE LTDA"));
    EXPECT_EQ(p.texto(QStringLiteral("cgc")), QStringLiteral("04.252.011/0001-10"));
    EXPECT_EQ(p.texto(QStringLiteral("NumItem")), QStringLiteral("1"));
    EXPECT_EQ(p.texto(QStringLiteral("codfabricante")), QStringLiteral("OPW-11A"));
    EXPECT_EQ(p.texto(QStringLiteral("PercIPI")), QStringLiteral("5,00"));
    EXPECT_EQ(p.texto(QStringLiteral("desconto")), QStringLiteral("10,00"));  // general layout: the amount per unit
    EXPECT_EQ(p.texto(QStringLiteral("Usuario")), QStringLiteral("ANA"));

    const QString texto = textoDoPdf(pdf);
    for (const QString& s : {QStringLiteral("ORDEM DE COMPRA"), numero, QStringLiteral("TELVARA SERVICOS LTDA"),
                             QStringLiteral("BICO DE ABASTECIMENTO 3/4"), QStringLiteral("ENTREGAR PELA MANHA"),
                             QStringLiteral("Nota 01: Reservamo-nos"), QStringLiteral("AUTORIZADO POR:")})
        EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();
    // The spacing between label and amount depends on how the text is taken from the PDF, so the
    // pattern allows any run of blanks.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Total\\.\\.\\.\\.:\\s+965,00")))) << texto.toStdString();
    EXPECT_EQ(paginasDoPdf(pdf), 1);
}

TEST_F(TelaPedidoCompraTest, SemFornecedorNenhumaLinhaEntra) {
    novo();
    // Leaving the supplier's code empty opens the supplier search; left without a pick.
    auto espera = quandoAbrir<TfrmPesquisaFornecedor>([](TfrmPesquisaFornecedor* t) {
        EXPECT_EQ(t->qryFornecedor->linhas(), 3);
        clicar(t->btnSair);
    });
    // Moving on to the product code leaves the supplier field empty, and that opens the search.
    // The handler has to be registered before this, because the modal window blocks the test until
    // it closes.
    linha(QStringLiteral("5"), QStringLiteral("1"), {}, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    EXPECT_TRUE(espera->liberada());
    // Leaving the search without a choice sets the code to 0, which counts as no supplier when the
    // line is inserted.
    EXPECT_EQ(tela->edtFornec->text(), QStringLiteral("0"));
    EXPECT_EQ(linhasGravadas(), 0);
    EXPECT_EQ(msg->ultimo().texto, QStringLiteral("Por favor, informe um fornecedor antes de prosseguir"));
}

TEST_F(TelaPedidoCompraTest, FornecedorEscolhidoNaPesquisa) {
    novo();
    auto espera = quandoAbrir<TfrmPesquisaFornecedor>([](TfrmPesquisaFornecedor* t) {
        // The text is matched at the start of the name and is put in capitals while typing, so one
        // of the three suppliers remains.
        teclar(t->edtPesquisa, QStringLiteral("auto"));  // capitals as typed: begins with AUTO
        ASSERT_EQ(t->qryFornecedor->linhas(), 1);
        clicarLinha(t->DBGrid1, 0);
        QTest::keyClick(t->DBGrid1, Qt::Key_Return);
    });
    // No supplier has code 99, so leaving the field opens the search prepared above.
    fornecedor(QStringLiteral("99"));
    EXPECT_TRUE(espera->liberada());
    // The chosen supplier's code replaces the 99 that was typed.
    EXPECT_EQ(tela->edtFornec->text(), QStringLiteral("12"));
    EXPECT_EQ(tela->lblFornecedor->text(), QStringLiteral("AUTO PECAS SANTOS LTDA"));
}

TEST_F(TelaPedidoCompraTest, CodigoSemProdutoNaoInsereOProdutoAnterior) {
    novo();
    fornecedor(QStringLiteral("10"));
    // A valid product comes first so that there is one to be forgotten later.
    digitar(tela->edtCodProd, QStringLiteral("5"));
    digitar(tela->edtQt, QStringLiteral("1"));
    EXPECT_EQ(tela->lblDescricao->text(), QStringLiteral("BICO DE ABASTECIMENTO 3/4"));
    // A code that finds nothing opens the product search; leaving it without a pick
    // leaves no product behind.
    auto espera = quandoAbrir<TfrmPesquisaProdPedidoCOmpra>([](TfrmPesquisaProdPedidoCOmpra* t) {
        clicar(t->btnSair);
    });
    digitar(tela->edtCodProd, QStringLiteral("999"));
    // Moving to the quantity leaves the code field and starts the lookup of 999.
    digitar(tela->edtQt, QStringLiteral("2"));
    EXPECT_TRUE(espera->liberada());
    clicar(tela->btnInserir);
    // If the window still held product 5, this would find one line with the wrong product and no
    // message.
    EXPECT_EQ(linhasGravadas(), 0);
    EXPECT_EQ(msg->ultimo().texto, QStringLiteral("Informe um produto cadastrado antes de inserir o item."));
}

TEST_F(TelaPedidoCompraTest, ProdutoPeloCodigoDoFabricanteEPelaPesquisa) {
    novo();
    fornecedor(QStringLiteral("10"));
    // Button 1 makes the code field expect the manufacturer's code instead of the product's own.
    clicar(tela->rgTipoBusca->button(1));
    digitar(tela->edtCodProd, QStringLiteral("LT-200"));
    digitar(tela->edtQt, QStringLiteral("2"));
    EXPECT_EQ(tela->lblDescricao->text(), QStringLiteral("GRAXA DE LITIO"));
    clicar(tela->btnInserir);
    // Picked in the search: typed description, Enter on the row.
    auto espera = quandoAbrir<TfrmPesquisaProdPedidoCOmpra>([](TfrmPesquisaProdPedidoCOmpra* t) {
        teclar(t->edtPesquisa, QStringLiteral("ARR"));
        ASSERT_EQ(t->qryProdutos->linhas(), 1);
        clicarLinha(t->DBGrid1, 0);
        QTest::keyClick(t->DBGrid1, Qt::Key_Return);
    });
    digitar(tela->edtCodProd, QStringLiteral("NAOEXISTE"));
    digitar(tela->edtQt, QStringLiteral("500"));
    EXPECT_TRUE(espera->liberada());
    // The field receives the manufacturer's code of the chosen product and not its own code 7, in
    // keeping with the chosen kind of search.
    EXPECT_EQ(tela->edtCodProd->text(), QStringLiteral("CU-07"));
    clicar(tela->btnInserir);
    ASSERT_EQ(linhasGravadas(), 2);
    // The kilos come from the first line and the grams from the second; each product's unit
    // decides which sum it joins.
    EXPECT_EQ(tela->lblQtdeKg->text(), QStringLiteral("2"));
    EXPECT_EQ(tela->lblQtdeGr->text(), QStringLiteral("500"));
}

TEST_F(TelaPedidoCompraTest, CancelarLogoAposNovoNaoDeixaPedidoVazio) {
    novo();
    // Kept before cancelling, since afterwards the window has no current order to ask.
    const qint64 n = numped();
    teclar(tela.get(), Qt::Key_F6);
    // novo() has already written the header, so cancelling an order without lines has to delete
    // it.
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM pedidocompra WHERE NumPed = ?", {n}).toInt(), 0);
    EXPECT_TRUE(tela->btnNovo->isEnabled());
    EXPECT_FALSE(tela->btnCancelar->isEnabled());
    // F8 while "Excluir [F8]" is disabled does nothing.
    teclar(tela.get(), Qt::Key_F8);
    // The shortcut must respect the disabled button: no question may appear, much less a deletion.
    EXPECT_TRUE(msg->perguntas().isEmpty());
}

TEST_F(TelaPedidoCompraTest, CancelarComLinhasGuardaOPedido) {
    novo();
    fornecedor(QStringLiteral("10"));
    linha(QStringLiteral("5"), QStringLiteral("1"), {}, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    const qint64 n = numped();
    // Typed after the line was stored and never saved, so cancelling must drop it while the line
    // stays.
    digitar(tela->edtTransportadora, QStringLiteral("NAO GRAVAR"));
    teclar(tela.get(), Qt::Key_F6);
    // Lines are written as they are inserted. An order that has some is kept on cancel, unlike the
    // empty one in the test above.
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM pedidocompraitens WHERE NumPed = ?", {n}).toInt(), 1);
    EXPECT_EQ(valorUnico("SELECT COALESCE(Transportadora, '') FROM pedidocompra WHERE NumPed = ?", {n}).toString(),
              QString());
    EXPECT_EQ(tela->edtTransportadora->text(), QString());
}

TEST_F(TelaPedidoCompraTest, AlterarEExcluirLinhaRecalculamOPedido) {
    novo();
    fornecedor(QStringLiteral("10"));
    linha(QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("1.000,00"), QStringLiteral("10"),
          QStringLiteral("5"), QStringLiteral("0"));
    linha(QStringLiteral("6"), QStringLiteral("2"), {}, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    ASSERT_EQ(linhasGravadas(), 2);
    // 10 x 945 = 9450 for the first line, plus 2 x 25,50 = 51 at the product's own price.
    EXPECT_EQ(tela->lblTotal->text(), QStringLiteral("9.501,00"));
    // Double click on the first line, a new quantity and ST, "Alterar".
    duploCliqueLinha(tela->DBGrid1, 0);
    EXPECT_TRUE(tela->btnAlterar->isVisible());
    // Editing has to start from the percentage. Loading the amount per unit, 100,00, would make
    // the next calculation take a 100% discount.
    EXPECT_EQ(tela->edtDesc->text(), QStringLiteral("10,00"));  // the percentage, as entered
    digitar(tela->edtQt, QStringLiteral("5"));
    digitar(tela->edtPercSt, QStringLiteral("10"));
    clicar(tela->btnAlterar);
    EXPECT_FALSE(tela->btnAlterar->isVisible());
    // 5 x (900 + 45 + 90) + 51
    EXPECT_EQ(tela->lblTotal->text(), QStringLiteral("5.226,00"));
    EXPECT_EQ(valorUnico("SELECT Valor FROM pedidocompra WHERE NumPed = ?", {numped()}).toDouble(), 5226.0);
    // Five units with 45 of IPI each; the second line has none.
    EXPECT_EQ(valorUnico("SELECT vlipi FROM pedidocompra WHERE NumPed = ?", {numped()}).toDouble(), 225.0);
    // The grid's menu deletes the current line after the question.
    msg->respostas.push_back(Resposta::Sim);
    clicarLinha(tela->DBGrid1, 1);
    escolherNoPopup(tela->DBGrid1, QStringLiteral("Excluir"));
    EXPECT_EQ(msg->perguntas().value(0), QStringLiteral("Deseja excluir esse item?"));
    ASSERT_EQ(linhasGravadas(), 1);
    // The line removed was worth 51, so 5226 - 51 = 5175 remains, on the screen and in the header.
    EXPECT_EQ(tela->lblTotal->text(), QStringLiteral("5.175,00"));
    EXPECT_EQ(valorUnico("SELECT Valor FROM pedidocompra WHERE NumPed = ?", {numped()}).toDouble(), 5175.0);
}

// One user against the right to open the order search: the session flag, the user's code and,
// where given, the code configured as administrator.
struct CasoDireito {
    const char* nome;
    const char* alteraJuros;
    const char* codigo;
    const char* administrador;  // the setting; empty: its default
    bool abre;
};

void PrintTo(const CasoDireito& c, std::ostream* os) { *os << c.nome; }

// Joins the window fixture with a parameter, so each case gets a new window and a new database
// setup.
class DireitoPesquisaTest : public TelaPedidoCompraTest, public ::testing::WithParamInterface<CasoDireito> {};

TEST_P(DireitoPesquisaTest, SoQuemPodeAlterarPesquisa) {
    const CasoDireito& c = GetParam();
    sessao().UsuarioAlteraJuros = QString::fromLatin1(c.alteraJuros);
    sessao().UsuarioCodigo = QString::fromLatin1(c.codigo);
    // Defined only when the case names a value, so the other cases use the default; TearDown
    // clears it again.
    if (*c.administrador) Configuracao::definir(QStringLiteral("UsuarioAdministrador"), QString::fromLatin1(c.administrador));
    bool aberta = false;
    // The handler runs while the click below is still being processed, since the search is modal.
    // It must close the window, or the click would never return.
    auto espera = quandoAbrir<TfrmPesquisaPedidoCompra>([&aberta](TfrmPesquisaPedidoCompra* t) {
        aberta = true;
        clicar(t->btnSair);
    });
    clicar(tela->btnPesquisar);
    // Compares both outcomes with one check: the search must open for those allowed and must not
    // for the others.
    EXPECT_EQ(aberta, c.abre);
    if (!c.abre) {
        EXPECT_EQ(msg->ultimo().texto, QStringLiteral("Seu usuário não tem direito de alteração"));
        QTest::qWait(0);
    }
}

// By default the administrator is user 1. Once the setting names 7, user 7 may search and user 1
// no longer can. The S flag is enough by itself, whatever the code.
INSTANTIATE_TEST_SUITE_P(Tabela, DireitoPesquisaTest,
                         ::testing::Values(CasoDireito{"AlteraJuros", "S", "7", "", true},
                                           CasoDireito{"AdministradorPadrao", "N", "1", "", true},
                                           CasoDireito{"OutroUsuario", "N", "7", "", false},
                                           CasoDireito{"AdministradorConfigurado", "N", "7", "7", true},
                                           CasoDireito{"PadraoJaNaoVale", "N", "1", "7", false}),
                         [](const ::testing::TestParamInfo<CasoDireito>& i) { return std::string(i.param.nome); });

TEST_F(TelaPedidoCompraTest, PesquisaCarregaOPedidoEExcluirOApaga) {
    // Stored through the repository and not through the window, so what appears later can only
    // have come from loading it.
    const qint64 n = pedidoCom(11, {{"5", "2", "10", "0", "0", "0"}});
    // The session's default user may not search; without this the button would give a message
    // instead of the window.
    sessao().UsuarioAlteraJuros = QStringLiteral("S");
    auto espera = quandoAbrir<TfrmPesquisaPedidoCompra>([](TfrmPesquisaPedidoCompra* t) {
        teclar(t->edtPesquisa, QStringLiteral("SUL"));
        ASSERT_EQ(t->qryPedidos->linhas(), 1);
        clicarLinha(t->DBGrid1, 0);
        QTest::keyClick(t->DBGrid1, Qt::Key_Return);
    });
    clicar(tela->btnPesquisar);
    EXPECT_TRUE(espera->liberada());
    // value_or keeps a failed load a plain test failure instead of reading an empty optional.
    ASSERT_EQ(tela->pedidoAtual().value_or(0), n);
    EXPECT_EQ(tela->lblFornecedor->text(), QStringLiteral("DISTRIBUIDORA DIESEL SUL"));
    EXPECT_EQ(tela->qryItens->linhas(), 1);
    EXPECT_EQ(tela->lblTotal->text(), QStringLiteral("20,00"));
    EXPECT_TRUE(tela->btnExcluir->isEnabled());
    EXPECT_FALSE(tela->travaEntrada());
    msg->respostas.push_back(Resposta::Sim);
    teclar(tela.get(), Qt::Key_F8);
    EXPECT_EQ(msg->perguntas().value(0), QStringLiteral("Deseja excluir esse pedido de compra?"));
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM pedidocompra WHERE NumPed = ?", {n}).toInt(), 0);
    // The lines must go together with the header, or they would stay behind without an order.
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM pedidocompraitens WHERE NumPed = ?", {n}).toInt(), 0);
    EXPECT_TRUE(tela->btnNovo->isEnabled());
}

// ---- the printout -------------------------------------------------------

TEST_F(PedidoCompraTest, VarianteDaEmpresaConfiguradaMostraPercentuais) {
    const qint64 n = pedidoCom(10, {{"5", "10", "100", "10", "5", "0"}});
    struct Caso {
        const char* cnpjEmpresa;
        const char* configurado;  // empty: the default
        bool configurada;
        const char* coluna;
    };
    // The first case matches the default CNPJ, the second does not, and the third matches a
    // configured one written without punctuation, so the comparison must ignore dots, slash and
    // dash.
    for (const Caso& c : {Caso{"47.218.605/0001-39", "", true, "10,00"}, Caso{"11.222.333/0001-81", "", false, "10,00"},
                          Caso{"11.222.333/0001-81", "11222333000181", true, "10,00"}}) {
        executarSql("UPDATE cadempresa SET cnpj = ?", {QString::fromLatin1(c.cnpjEmpresa)});
        // Removes the setting of the previous round, so that a case with an empty value really
        // tests the default.
        Configuracao::limpar();
        if (*c.configurado) Configuracao::definir(QStringLiteral("CnpjEmpresaConfigurada"), QString::fromLatin1(c.configurado));
        std::optional<DadosPedidoCompra> d = carregarPedidoCompra(n, 1);
        ASSERT_TRUE(d);
        TfrmRelPedidoCompra rel(*d, QStringLiteral("ANA"));
        EXPECT_EQ(rel.layoutEmpresaConfigurada(), c.configurada) << c.cnpjEmpresa << " " << c.configurado;
        rel.montar();
        (void)c.coluna;
    }
    // The two variants differ in the discount column: 10% of 100 is 10,00 per unit
    // either way here, so a line with another price tells them apart.
    const qint64 m = pedidoCom(10, {{"5", "1", "50", "20", "0", "0"}});
    // The company still has the CNPJ from the last round above. The first setting equals it and
    // the second differs, which switches the layout.
    for (bool configurada : {true, false}) {
        Configuracao::definir(QStringLiteral("CnpjEmpresaConfigurada"),
                              configurada ? QStringLiteral("11.222.333/0001-81") : QStringLiteral("00.000.000/0001-91"));
        TfrmRelPedidoCompra rel(*carregarPedidoCompra(m, 1), QStringLiteral("ANA"));
        const QVector<PaginaBandas>& pgs = rel.montar().paginas();
        ASSERT_FALSE(pgs.isEmpty());
        // 20% of 50 is 10 per unit: the configured company's layout prints the percentage, the
        // general one the amount.
        EXPECT_EQ(pgs.first().texto(QStringLiteral("desconto")), configurada ? QStringLiteral("20,00") : QStringLiteral("10,00"));
    }
}

TEST_F(PedidoCompraTest, VariasPaginasRepetemOTitulo) {
    QList<std::array<const char*, 6>> linhas;
    // Enough lines to need at least two pages, which is checked below before the pages are
    // examined.
    for (int i = 0; i < 70; ++i) linhas.append({"5", "1", "10", "0", "0", "0"});
    const qint64 n = pedidoCom(10, linhas);
    // Goes through the normal print call, which ends in the fixture's function and leaves the
    // pages and the PDF there.
    imprimirPedidoCompra(nullptr, n);
    ASSERT_EQ(impressos, 1);
    ASSERT_GE(paginas.size(), 2);
    const int total = paginas.size();
    for (int i = 0; i < total; ++i) {
        const PaginaBandas& p = paginas.at(i);
        EXPECT_EQ(p.texto(QStringLiteral("titulo")), QStringLiteral("ORDEM DE COMPRA")) << i;
        EXPECT_EQ(p.texto(QStringLiteral("fornecedor")), QStringLiteral("POSTO DIESEL NORTE LTDA")) << i;
        // The column titles above the lines of every page that has lines.
        if (p.tem(QStringLiteral("NumItem"))) EXPECT_EQ(p.texto(QStringLiteral("coluna0")), QStringLiteral("Item")) << i;
        // The pages before the last must contain lines. The last one is exempt because it may hold
        // just the totals.
        if (i + 1 < total) EXPECT_TRUE(p.tem(QStringLiteral("NumItem"))) << i;
        // The total number of pages is known only after the layout is complete, yet it must be
        // right on the first page too.
        EXPECT_EQ(p.texto(QStringLiteral("pagina")), QStringLiteral("Página: %1 de %2").arg(i + 1).arg(total)) << i;
    }
    EXPECT_TRUE(paginas.last().tem(QStringLiteral("VlTotal")));
    // 70 lines of 10,00 each. The totals are looked for on the last page, after the final line.
    EXPECT_EQ(paginas.last().texto(QStringLiteral("VlTotal")), QStringLiteral("700,00"));
    const QString texto = textoDoPdf(pdf);
    // Counted in the PDF as well: one title for each page, no more and no fewer.
    EXPECT_EQ(texto.count(QStringLiteral("ORDEM DE COMPRA")), total);
    EXPECT_EQ(paginasDoPdf(pdf), total);
    // Lines numbered 1..70 in the order entered.
    EXPECT_EQ(valorUnico("SELECT MAX(NumItem) FROM pedidocompraitens WHERE NumPed = ?", {n}).toInt(), 70);
}

} // namespace

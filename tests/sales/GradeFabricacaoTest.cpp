// The fabrication grid: the completion against a table of cases (the missing
// cells of quantity 0, a rerun adding nothing, a cell of another screen-print
// counting as present, accents), two workstations completing at once, and the
// printout (zero quantities left out, the page break before line 64), driven
// from the order search's menu ("Imprimir Grade").
#include "printing/TextReport.h"
#include "sales/GradeFabricacao.h"
#include "tests/sales/DadosVendas.h"
#include "tests/sales/MenuConsulta.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/MensagensTeste.h"

#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::vendas;
using namespace telvara::teste;

namespace {

// One fixed moment serves the whole grid suite: it is handed to the search setup, its date goes
// into dtpedido and into the search form, and imprimirGrade takes it as print time, so no result
// depends on the day of the run.
const QDateTime kAgora(QDate(2026, 12, 18), QTime(10, 0, 0));

// Each test starts from one order with two product lines and no fabrication cells, and adds the
// cells it needs with celula(). Reports do not reach a printer or window: the destination set in
// SetUp copies their pages and title into the fields, where the assertions read them after the
// call returns.
class GradeFabricacaoTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // The returned workstation is kept so that TearDown can put it back; otherwise the next
        // test would inherit this one's.
        anterior_ = entrarNaConsulta(kAgora);
        TextReport::definirDestino([this](TextReport& r) {
            // The pages are copied because the report belongs to the code that prints and is seen
            // here just during the callback.
            paginas = r.paginas();
            titulo = r.TitulodoRelatorio;
        });
        clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
        produtoVenda({.codprod = 1, .descricao = QStringLiteral("CAMISETA POLO")});
        produtoVenda({.codprod = 2, .descricao = QStringLiteral("BONE BORDADO")});
        numped = pedidoVenda(QStringLiteral("I"));
        // The order is dated like the date given to TfrmConsultaPedidos, so the two menu tests
        // find it in the search.
        executarSql(QStringLiteral("UPDATE pedido SET dtpedido = ? WHERE numped = ?"), {kAgora.date(), numped});
        item1 = linhaVenda({.numped = numped, .codprod = 1, .qt = QStringLiteral("30")});
        item2 = linhaVenda({.numped = numped, .codprod = 2, .qt = QStringLiteral("12")});
        executarSql(QStringLiteral("UPDATE pedidoitens SET xUND = 'PC' WHERE numped = ?"), {numped});
    }
    // The destination captures this, so it is cleared before the fixture is destroyed; a later
    // report would otherwise write into a dead object.
    void TearDown() override {
        TextReport::definirDestino({});
        definirEstacaoTrabalho(anterior_);
        TesteComBanco::TearDown();
    }
    // Needs numped, so it can run after SetUp has created the order. User, date and time are left
    // out of the insert, which lets a test tell these cells from the ones the completion stamps.
    // The colour alone is read as UTF-8, since it may carry accents.
    void celula(qint64 coditem, int codprod, const char* tamanho, const char* cor, const char* qtde,
                const char* serigrafia = "FRENTE") {
        executarSql(QStringLiteral("INSERT INTO itensfabricacao (coditem, codprod, numped, qtde, cor, tamanho, serigrafia)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {coditem, codprod, numped, QString::fromLatin1(qtde), QString::fromUtf8(cor), QString::fromLatin1(tamanho),
                     QString::fromLatin1(serigrafia)});
    }
    // The cells of a line as "size/colour/qty/screen-print", sorted.
    QStringList celulas(qint64 coditem) const {
        // A null quantity is read as 0, so "M/AZUL/0/FRENTE" can stand for either.
        QStringList r;
        Consulta c(QStringLiteral("SELECT tamanho, cor, COALESCE(qtde, 0), serigrafia, usuario, codusuario FROM itensfabricacao"
                                  " WHERE coditem = ?"));
        c.bind(coditem).exigir();
        while (c.proximo())
            r << c.valor(0).toString() + u'/' + c.valor(1).toString() + u'/' +
                     Dinheiro::deBanco(c.valor(2)).formatar(QStringLiteral("0")) + u'/' + c.valor(3).toString();
        // The query has no ORDER BY; sorting here makes the list comparable with a literal
        // whatever order the rows come in.
        r.sort();
        return r;
    }
    // Returns the number of cells added, which the tests compare with the number they expect to be
    // missing.
    int completar() { return GradeFabricacao(BancoDados::conexao()).completar(numped, QStringLiteral("ANA"), 4); }
    // Takes a page number from 1 and gives "line:text" entries, so one contains() checks both the
    // wording and the row. The page must exist: at() does not accept an index out of range, hence
    // the size assertions before the calls.
    QStringList textosPagina(int p) const {
        QStringList r;
        for (const TextoPagina& t : paginas.at(p - 1).textos) r << QStringLiteral("%1:%2").arg(t.linha).arg(t.texto);
        return r;
    }

    qint64 numped = 0, item1 = 0, item2 = 0;
    // Stays empty until a report reaches the destination, which is how a test shows that nothing
    // was printed.
    QVector<PaginaRelatorio> paginas;
    QString titulo;
    EstacaoTrabalho anterior_;
};

TEST_F(GradeFabricacaoTest, CompletaAsCelulasQueFaltam) {
    celula(item1, 1, "P", "AZUL", "5");
    celula(item1, 1, "P", "BRANCO", "3");
    // Quantity 0 still counts as a cell: if it were taken as missing, the completion would return
    // 5.
    celula(item1, 1, "M", "AZUL", "0");
    // M/BRANCO of line 1 exists with another screen-print: present.
    celula(item1, 1, "M", "BRANCO", "2", "COSTAS");
    EXPECT_EQ(completar(), 4);
    EXPECT_EQ(celulas(item2), (QStringList{"M/AZUL/0/FRENTE", "M/BRANCO/0/FRENTE", "P/AZUL/0/FRENTE", "P/BRANCO/0/FRENTE"}));
    EXPECT_EQ(celulas(item1).size(), 4) << "the first line had every cell";
    // Checks the stamp of the added rows: user, user code, date and time must all be filled.
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(*) FROM itensfabricacao WHERE coditem = ? AND usuario = 'ANA'"
                                        " AND codusuario = 4 AND data IS NOT NULL AND hora IS NOT NULL"),
                         {item2})
                  .toInt(),
              4);
    EXPECT_EQ(completar(), 0) << "a second run adds nothing";
}

// Added colours are stored without accents, while a colour already on the line keeps its spelling.
// The comparison ignores accents and, as LIMAO against limão shows, case too.
TEST_F(GradeFabricacaoTest, AcentosGuardadosSemEComparadosSem) {
    struct Caso {
        const char* corLinha1;
        const char* corLinha2;  // already on line 2 (nullptr: none)
        QStringList esperadoLinha2;
        int novos;
    };
    const QList<Caso> casos = {
        {"LIMÃO", nullptr, {"G/LIMAO/0/FRENTE"}, 1},
        {"LIMÃO", "LIMAO", {"G/LIMAO/7/FRENTE"}, 0},
        {"LIMAO", "limão", {"G/limão/7/FRENTE"}, 0},
        {"AÇAÍ", nullptr, {"G/ACAI/0/FRENTE"}, 1},
    };
    for (const Caso& c : casos) {
        // The order and its lines stay; just the cells go, so one case's colours do not count as
        // missing in the next.
        executarSql(QStringLiteral("DELETE FROM itensfabricacao"));
        celula(item1, 1, "G", c.corLinha1, "4");
        if (c.corLinha2) celula(item2, 2, "G", c.corLinha2, "7");
        EXPECT_EQ(completar(), c.novos) << c.corLinha1;
        EXPECT_EQ(celulas(item2), c.esperadoLinha2) << c.corLinha1;
        EXPECT_EQ(completar(), 0) << c.corLinha1 << ": the accented and the plain colour are one cell";
    }
}

TEST_F(GradeFabricacaoTest, DuasEstacoesAoMesmoTempoNaoRepetemCelulas) {
    for (const char* t : {"P", "M", "G"})
        for (const char* c : {"AZUL", "BRANCO", "PRETO"}) celula(item1, 1, t, c, "1");
    // Starting at -1 exposes a run that never finished: 9 from one side and -1 from the other give
    // 8, not 9.
    int aqui = -1, ali = -1;
    // The second run gets its own connection, as another workstation would; the first uses the
    // fixture's.
    aoMesmoTempo(
        banco->dados(), [&] { aqui = completar(); },
        [&](const QSqlDatabase& db) { ali = GradeFabricacao(db).completar(numped, QStringLiteral("BETO"), 5); });
    // How the two share the work is left open, 9 + 0 or 4 + 5 alike; the sum must be 9.
    EXPECT_EQ(aqui + ali, 9);
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(*) FROM itensfabricacao WHERE coditem = ?"), {item2}).toInt(), 9);
    // Nine rows and nine distinct size and colour pairs together rule out a repeated cell.
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(DISTINCT tamanho, cor) FROM itensfabricacao WHERE coditem = ?"),
                         {item2})
                  .toInt(),
              9);
}

// Goes through the form's menu, so the completion and the printout run in the order a user gets
// them.
TEST_F(GradeFabricacaoTest, ImprimeDaConsultaSoQuantidadesAcimaDeZero) {
    celula(item1, 1, "P", "AZUL", "5");
    celula(item1, 1, "M", "AZUL", "0");
    celula(item2, 2, "M", "AZUL", "2");
    TfrmConsultaPedidos t(nullptr, kAgora.date());
    t.show();
    escolherNoMenu(t, 0, QStringLiteral("Imprimir Grade"));
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(titulo, QStringLiteral("Fabricação por Grade"));
    const QStringList p = textosPagina(1);
    // The number is padded with zeros to four digits: order 7 would print as 0007.
    EXPECT_TRUE(p.contains(QStringLiteral("2:Relacao da Grade Pedido: %1").arg(numped, 4, 10, QChar(u'0'))))
        << p.join(u'|').toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("3:Cliente: POSTO ESTRELA")));
    // By description: BONE BORDADO (line 2) first.
    EXPECT_TRUE(p.contains(QStringLiteral("7:2")));
    EXPECT_TRUE(p.contains(QStringLiteral("7:BONE BORDADO")));
    EXPECT_TRUE(p.contains(QStringLiteral("7:PC")));
    EXPECT_TRUE(p.contains(QStringLiteral("7:12")));
    // The first cell sits two rows below its product, 7 to 9 here and 12 to 14 for the next. The
    // single cell also pushes CAMISETA POLO to 12; without cells above it, it would start on 11,
    // as in the page break test.
    EXPECT_TRUE(p.contains(QStringLiteral("9:Tamanho: M  COR: AZUL  Qtde: 2")));
    EXPECT_TRUE(p.contains(QStringLiteral("12:CAMISETA POLO")));
    EXPECT_TRUE(p.contains(QStringLiteral("14:Tamanho: P  COR: AZUL  Qtde: 5")));
    for (const QString& x : p) EXPECT_FALSE(x.contains(QStringLiteral("Qtde: 0"))) << x.toStdString();
    // The completion ran first: line 2 got P/AZUL with 0, never printed.
    EXPECT_EQ(celulas(item2), (QStringList{"M/AZUL/2/FRENTE", "P/AZUL/0/FRENTE"}));
}

// With no cell on either line there are no sizes or colours to complete from, so the table stays
// empty, one message appears and no report is made.
TEST_F(GradeFabricacaoTest, SemGradeAvisaENadaEscreve) {
    TfrmConsultaPedidos t(nullptr, kAgora.date());
    t.show();
    escolherNoMenu(t, 0, QStringLiteral("Imprimir Grade"));
    EXPECT_EQ(msg->mensagens(), QStringList{QStringLiteral("Não há itens para serem impressos na grade.")});
    EXPECT_TRUE(paginas.isEmpty());
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(*) FROM itensfabricacao")).toInt(), 0);
}

// The sizes are padded, T01 to T60, so that text order and number order agree; without the zero,
// T10 would sort before T2 and the rows checked below would shift.
TEST_F(GradeFabricacaoTest, QuebraDePaginaAntesDaLinha64) {
    // By description: BONE BORDADO (no cells) on 7 and its separator on 10;
    // CAMISETA POLO on 11 with 60 cells of quantity 1 from 13: 51 fit (13 to
    // 63), the 52nd starts page 2 at 7.
    for (int i = 1; i <= 60; ++i) celula(item1, 1, QStringLiteral("T%1").arg(i, 2, 10, QChar(u'0')).toLatin1().constData(), "AZUL", "1");
    // Calls the printing routine directly, without the completion, so BONE BORDADO keeps no cells
    // and the row count stays as worked out above.
    GradeFabricacao g(BancoDados::conexao());
    TextReport r;
    imprimirGrade(r, numped, QStringLiteral("POSTO ESTRELA"), g.itens(numped), QStringLiteral("ANA"), kAgora);
    ASSERT_EQ(paginas.size(), 2);
    // The limit holds for every text of both pages, headings included.
    for (const PaginaRelatorio& pg : paginas)
        for (const TextoPagina& x : pg.textos) EXPECT_LT(x.linha, 64) << x.texto.toStdString();
    const QStringList p1 = textosPagina(1), p2 = textosPagina(2);
    EXPECT_TRUE(p1.contains(QStringLiteral("11:CAMISETA POLO"))) << "the line after the separator";
    EXPECT_TRUE(p1.contains(QStringLiteral("63:Tamanho: T51  COR: AZUL  Qtde: 1"))) << p1.last().toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("7:Tamanho: T52  COR: AZUL  Qtde: 1"))) << p2.join(u'|').toStdString();
    // The nine cells left over, T52 to T60, fill rows 7 to 15.
    EXPECT_TRUE(p2.contains(QStringLiteral("15:Tamanho: T60  COR: AZUL  Qtde: 1")));
}

} // namespace

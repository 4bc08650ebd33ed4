// The list read a page at a time: scrolling and PageDown read the next page,
// End reads to the last row, the totals count every row, a title click sorts
// in the statement and stays for the next searches, a new search starts at
// its first page, and a failed read leaves the list as it was.
#include "core/BancoDados.h"
#include "core/Dinheiro.h"
#include "screens/base/Grade.h"
#include "screens/base/ModeloPaginado.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace telvara;
using namespace telvara::teste;

namespace {

constexpr int kPagina = 100;
constexpr int kItens = 1000;

class ModeloPaginadoTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        executarSql(QStringLiteral("CREATE TABLE item (cod INT PRIMARY KEY, nome VARCHAR(40), "
                                   "valor DECIMAL(15,2) NULL, grupo INT)"));
        // Names in an order other than the codes' (7919 is prime to 1000);
        // every tenth value missing.
        executarSql(QStringLiteral(
            "INSERT INTO item SELECT seq, CONCAT('ITEM ', LPAD((seq * 7919) % 1000, 4, '0')), "
            "IF(seq % 10 = 0, NULL, seq * 1.25), seq % 3 FROM seq_1_to_1000"));
        modelo = new ModeloPaginado(&grade, kPagina);
        modelo->definirColunas({{QStringLiteral("cod"), QStringLiteral("CÓDIGO")},
                                {QStringLiteral("nome"), QStringLiteral("NOME")},
                                {QStringLiteral("valor"), QStringLiteral("VALOR"), 0, false, {}, 0,
                                 QStringLiteral("COALESCE(i.valor, 0)")}});
        grade.setModel(modelo);
        grade.resize(500, 300);
        grade.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));
    }

    static ConsultaPaginada consulta(const QString& onde = QStringLiteral("1 = 1"), const QVariantList& valores = {}) {
        ConsultaPaginada c;
        c.sql = QStringLiteral("SELECT i.cod, i.nome, i.valor FROM item i WHERE ") + onde;
        c.valores = valores;
        c.ordem = QStringLiteral("i.cod DESC");
        c.desempate = QStringLiteral("i.cod");
        c.totais = QStringLiteral("SELECT COUNT(*) AS qtde, SUM(COALESCE(i.valor, 0)) AS valor FROM item i WHERE ") + onde;
        c.valoresTotais = valores;
        return c;
    }
    // Every code the statement gives, in an order, read in one go.
    static QList<int> esperado(const QString& onde, const QString& ordem) {
        Consulta q(QStringLiteral("SELECT i.cod FROM item i WHERE ") + onde + QStringLiteral(" ORDER BY ") + ordem);
        q.exigir();
        QList<int> r;
        while (q.proximo()) r << q.valor(0).toInt();
        return r;
    }
    QList<int> codigos() const {
        QList<int> r;
        for (int i = 0; i < modelo->linhas(); ++i) r << modelo->valor(i, QStringLiteral("cod")).toInt();
        return r;
    }
    void clicarTitulo(int coluna) {
        QHeaderView* h = grade.horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2));
    }

    Grade grade;
    ModeloPaginado* modelo = nullptr;
};

} // namespace

TEST_F(ModeloPaginadoTeste, RolarLeAProximaPaginaEEndLeAteOFim) {
    ASSERT_EQ(modelo->consultar(consulta()), kPagina);
    const QList<int> todos = esperado(QStringLiteral("1 = 1"), QStringLiteral("i.cod DESC"));
    ASSERT_EQ(todos.size(), kItens);
    EXPECT_EQ(codigos(), todos.mid(0, kPagina));
    EXPECT_FALSE(modelo->completa());

    // PageDown from the first row until the cursor passes the first page.
    clicarLinha(&grade, 0);
    ASSERT_EQ(grade.linhaAtual(), 0);
    for (int i = 0; i < 200 && grade.linhaAtual() < kPagina; ++i) QTest::keyClick(&grade, Qt::Key_PageDown);
    EXPECT_GE(grade.linhaAtual(), kPagina) << "the cursor went on into the second page";
    EXPECT_GE(modelo->linhas(), 2 * kPagina);
    EXPECT_EQ(codigos(), todos.mid(0, modelo->linhas())) << "pages follow each other, no row twice or skipped";

    // The scroll bar dragged to its end reads one page more.
    const int antes = modelo->linhas();
    QScrollBar* barra = grade.verticalScrollBar();
    barra->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(modelo->linhas(), antes + kPagina);

    // End: every remaining row, the cursor on the last one.
    QTest::keyClick(&grade, Qt::Key_End);
    EXPECT_TRUE(modelo->completa());
    EXPECT_EQ(codigos(), todos);
    EXPECT_EQ(grade.linhaAtual(), kItens - 1);
    EXPECT_FALSE(modelo->canFetchMore({}));
    QTest::keyClick(&grade, Qt::Key_Home);
    EXPECT_EQ(grade.linhaAtual(), 0);
}

TEST_F(ModeloPaginadoTeste, TotaisContamTodasAsLinhasComNuloComoZero) {
    // A narrower statement with a bound value: the totals take the same rows.
    for (const QString& onde : {QStringLiteral("1 = 1"), QStringLiteral("i.grupo = ?")}) {
        const QVariantList valores = onde.contains(u'?') ? QVariantList{1} : QVariantList{};
        modelo->consultar(consulta(onde, valores));
        EXPECT_LE(modelo->linhas(), kPagina) << "only the first page is read";
        modelo->lerTudo();
        Dinheiro soma;
        for (int i = 0; i < modelo->linhas(); ++i) soma += Dinheiro::deBanco(modelo->valor(i, QStringLiteral("valor")));
        EXPECT_EQ(modelo->total(QStringLiteral("qtde")).toInt(), modelo->linhas()) << onde.toStdString();
        EXPECT_EQ(Dinheiro::deBanco(modelo->total(QStringLiteral("VALOR"))), soma) << onde.toStdString();
        EXPECT_GT(modelo->linhas(), kPagina);
    }
    EXPECT_FALSE(modelo->total(QStringLiteral("inexistente")).isValid());
}

TEST_F(ModeloPaginadoTeste, TituloOrdenaNoComandoEAOrdemFicaParaAsProximasPesquisas) {
    modelo->consultar(consulta());
    clicarLinha(&grade, 5);
    clicarTitulo(1);  // NOME, ascending: over every row, not the first page only
    EXPECT_EQ(codigos(), esperado(QStringLiteral("1 = 1"), QStringLiteral("i.nome, i.cod")).mid(0, kPagina));
    EXPECT_EQ(modelo->colunaOrdenada(), 1);
    EXPECT_EQ(grade.linhaAtual(), 0) << "moves to the first row";
    clicarTitulo(1);  // descending
    const QList<int> descendente = esperado(QStringLiteral("1 = 1"), QStringLiteral("i.nome DESC, i.cod"));
    EXPECT_EQ(codigos(), descendente.mid(0, kPagina));
    QTest::keyClick(&grade, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(codigos(), descendente) << "later pages in the same order";

    // A new search keeps the order, from its first page again.
    modelo->consultar(consulta(QStringLiteral("i.grupo = ?"), {2}));
    EXPECT_EQ(modelo->colunaOrdenada(), 1);
    EXPECT_EQ(modelo->ordem(), Qt::DescendingOrder);
    EXPECT_EQ(codigos(), esperado(QStringLiteral("i.grupo = 2"), QStringLiteral("i.nome DESC, i.cod")).mid(0, kPagina));
    EXPECT_EQ(modelo->linhas(), kPagina);
    EXPECT_FALSE(modelo->completa());

    // A column with an expression of its own sorts by it (missing values as 0).
    clicarTitulo(2);
    EXPECT_EQ(codigos(), esperado(QStringLiteral("i.grupo = 2"), QStringLiteral("COALESCE(i.valor, 0), i.cod")).mid(0, kPagina));
}

TEST_F(ModeloPaginadoTeste, UmaLeituraQueFalhaDeixaALista) {
    modelo->consultar(consulta());
    const QList<int> antes = codigos();
    const QVariant total = modelo->total(QStringLiteral("valor"));

    // A new statement that fails: thrown, the rows and totals stay.
    ConsultaPaginada errada = consulta();
    errada.totais = QStringLiteral("SELECT COUNT(*) AS qtde FROM tabela_que_nao_existe");
    EXPECT_THROW(modelo->consultar(errada), ErroBanco);
    EXPECT_EQ(codigos(), antes);
    EXPECT_EQ(modelo->total(QStringLiteral("valor")), total);

    // The table gone while the list is open: scrolling to the end tells the
    // failure once, the rows stay and no more is asked.
    executarSql(QStringLiteral("RENAME TABLE item TO item_velho"));
    clicarLinha(&grade, 0);
    QTest::keyClick(&grade, Qt::Key_End);
    EXPECT_EQ(codigos(), antes);
    ASSERT_EQ(msg->mensagens().size(), 1);
    grade.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    QTest::keyClick(&grade, Qt::Key_Down);
    EXPECT_EQ(msg->mensagens().size(), 1) << "told once";
    EXPECT_EQ(codigos(), antes);
}

TEST_F(ModeloPaginadoTeste, CortePelaPrimeiraColunaDaOrdemDaAsMesmasPaginas) {
    // Ordered by a column of many equal values, then by another: a page ends
    // amid a run of equal values, and the cut must keep the whole run.
    ConsultaPaginada c = consulta();
    c.ordem = QStringLiteral("i.grupo DESC, i.nome");
    c.corte = QStringLiteral("SELECT i.grupo FROM item i WHERE 1 = 1 ORDER BY i.grupo DESC");
    c.condicaoCorte = QStringLiteral("i.grupo >= ?");
    const QList<int> todos = esperado(QStringLiteral("1 = 1"), QStringLiteral("i.grupo DESC, i.nome, i.cod"));
    modelo->consultar(c);
    EXPECT_EQ(codigos(), todos.mid(0, kPagina));
    for (int pagina = 2; pagina <= 4; ++pagina) {
        modelo->lerMais();
        EXPECT_EQ(codigos(), todos.mid(0, pagina * kPagina)) << "page " << pagina;
    }
    clicarLinha(&grade, 0);
    QTest::keyClick(&grade, Qt::Key_End);
    EXPECT_EQ(codigos(), todos);
    // A narrower statement whose cut finds no row that far: every row at once.
    c.sql += QStringLiteral(" AND i.cod <= ?");
    c.valores = {50};
    c.corte = QStringLiteral("SELECT i.grupo FROM item i WHERE i.cod <= ? ORDER BY i.grupo DESC");
    c.valoresCorte = {50};
    c.totais.clear();
    modelo->consultar(c);
    EXPECT_EQ(codigos(), esperado(QStringLiteral("i.cod <= 50"), QStringLiteral("i.grupo DESC, i.nome, i.cod")));
    EXPECT_TRUE(modelo->completa());
    // After a title click the cut no longer applies: the order is another.
    clicarTitulo(1);
    EXPECT_EQ(codigos(), esperado(QStringLiteral("i.cod <= 50"), QStringLiteral("i.nome, i.cod")));
}

TEST_F(ModeloPaginadoTeste, TotaisEmSegundoPlanoChegamDepoisDaPagina) {
    ConsultaPaginada c = consulta();
    c.totaisEmSegundoPlano = true;
    QSignalSpy lidos(modelo, &ModeloPaginado::totaisLidos);
    modelo->consultar(c);
    EXPECT_EQ(modelo->linhas(), kPagina);
    ASSERT_TRUE(modelo->lendoTotais());
    EXPECT_FALSE(modelo->total(QStringLiteral("qtde")).isValid()) << "nothing of another statement meanwhile";
    ASSERT_TRUE(lidos.wait(60000));
    EXPECT_EQ(modelo->total(QStringLiteral("qtde")).toInt(), kItens);
    modelo->lerTudo();
    Dinheiro soma;
    for (int i = 0; i < modelo->linhas(); ++i) soma += Dinheiro::deBanco(modelo->valor(i, QStringLiteral("valor")));
    EXPECT_EQ(Dinheiro::deBanco(modelo->total(QStringLiteral("valor"))), soma);

    // A first page that holds every row: nothing read, the caller sums them.
    lidos.clear();
    modelo->consultar([&] { ConsultaPaginada p = consulta(QStringLiteral("i.cod <= ?"), {10}); p.totaisEmSegundoPlano = true; return p; }());
    EXPECT_TRUE(modelo->completa());
    EXPECT_FALSE(modelo->lendoTotais());
    EXPECT_FALSE(modelo->temTotais());

    // A failed read is told once and leaves no totals.
    c.totais = QStringLiteral("SELECT COUNT(*) AS qtde FROM tabela_que_nao_existe");
    modelo->consultar(c);
    ASSERT_TRUE(lidos.wait(60000));
    EXPECT_EQ(msg->mensagens().size(), 1);
    EXPECT_FALSE(modelo->temTotais());
    EXPECT_EQ(modelo->linhas(), kPagina) << "the page stays";
}

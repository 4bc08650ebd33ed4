// The order search's actions on an order: the loading batch, the turn into
// a quote with its stock, and a pre-sale's accountability term; each as the
// user reaches it from the list's menu, and the rules as tables of cases.
#include "core/Sessao.h"
#include "sales/AcoesPedido.h"
#include "sales/EstacaoTrabalho.h"
#include "sales/PainelCarregamento.h"
#include "sales/TfrmConsultaPedidos.h"
#include "tests/sales/DadosVendas.h"
#include "tests/sales/MenuConsulta.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/MensagensTeste.h"

#include "screens/base/Grade.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::vendas;
using namespace telvara::teste;

namespace {

// The fixed day fixes the date arithmetic: orders fall on 13 December, so an inventory offset of 3
// lands on the 16th and -1 on the 12th, both before the invoice date of the 18th.
const QDate kHoje(2026, 12, 18);
const QDate kDataPedido = kHoje.addDays(-5);

// Shared ground for the order actions: a client, two products and a logged-in workstation. Orders
// are not seeded here; each test creates its own through pedido(), so the search list holds just
// what that test put there.
class AcoesPedidoTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // The base SetUp has to run first because the rows below need its database. The
        // workstation in force before is kept so that TearDown can put it back.
        anterior_ = entrarNaConsulta(QDateTime(kHoje, QTime(10, 0)));
        clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
        // Product 1 starts with 10 in stock under stock control ("S"); product 2 starts with 5 and
        // has none ("N"). The stock checks further down are worked out from these two figures.
        produtoVenda({1, QStringLiteral("BICO"), QStringLiteral("100"), QStringLiteral("60"), QStringLiteral("10"),
                      QStringLiteral("S")});
        produtoVenda({2, QStringLiteral("MAO DE OBRA"), QStringLiteral("50"), QStringLiteral("0"), QStringLiteral("5"),
                      QStringLiteral("N")});
    }
    void TearDown() override {
        // The workstation outlives the fixture object, so without this the next test would start
        // with the one set here.
        definirEstacaoTrabalho(anterior_);
        TesteComBanco::TearDown();
    }
    // An order of the kind dated five days ago, with 3 resale pieces and 2 service hours.
    qint64 pedido(const QString& tipo, bool faturado = false, int marcacao = 0) {
        const qint64 n = pedidoVenda(tipo);
        // An order not yet invoiced gets a typed null date, which is stored as NULL. The total of
        // 400 agrees with the lines added below: 3 at 100 plus 2 at 50.
        executarSql(QStringLiteral("UPDATE pedido SET dtpedido = ?, dtfatura = ?, CodMarcacao = ?, codfilial = 1,"
                                   " vltotal = 400 WHERE numped = ?"),
                    {kDataPedido, faturado ? QVariant(kHoje) : QVariant(QMetaType(QMetaType::QDate)), marcacao, n});
        // Adding the lines does not lower the stock: product 1 still reads 10 after a refusal.
        // That is why a return of 3 pieces shows as 13 and not as 10.
        linhaVenda({n, 1, QStringLiteral("3")});
        linhaVenda({n, 2, QStringLiteral("2"), QStringLiteral("50")});
        return n;
    }
    static QString estoque(int codprod) {
        return textoColuna(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = ?"), {codprod});
    }
    // Sums up an order in one text: its type, a slash, then the Estatistica letter of each line in
    // item order, as in "O/NN". The number is bound twice, once for the lines and once for the
    // order. An order without lines would give NULL, since CONCAT with a NULL part is NULL.
    static QString situacao(qint64 n) {
        return textoColuna(QStringLiteral("SELECT CONCAT(tipopedido, '/', (SELECT GROUP_CONCAT(Estatistica ORDER BY coditem"
                                          " SEPARATOR '') FROM pedidoitens WHERE numped = ?)) FROM pedido WHERE numped = ?"),
                           {n, n});
    }
    EstacaoTrabalho anterior_;
};

// ---- turning an order into a quote -----------------------------------------

struct CasoOrcamento {
    const char* nome;
    const char* tipo;
    bool faturado;
    std::optional<int> inventarioDiasAposPedido;  // an inventory that many days after the order's date
    // Compared with user 4, whom the test passes in: 0 and 4 let the change through, 9 is refused.
    int marcacao;
    ResultadoOrcamento esperado;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const CasoOrcamento& c, std::ostream* os) { *os << c.nome; }

// Joins the fixture with the parameter, so SetUp and TearDown run around each case and an
// inventory inserted for one is not carried into the next.
class TransformarEmOrcamento : public AcoesPedidoTest, public ::testing::WithParamInterface<CasoOrcamento> {};

TEST_P(TransformarEmOrcamento, RecusasNaOrdemOuTrocaComEstoque) {
    const CasoOrcamento& c = GetParam();
    const qint64 n = pedido(QString::fromLatin1(c.tipo), c.faturado, c.marcacao);
    // Tested for presence and not for value: an offset of 0 is a real case, an inventory on the
    // order's own day, and has to be inserted.
    if (c.inventarioDiasAposPedido)
        executarSql(QStringLiteral("INSERT INTO cadinventario (dtatualiza) VALUES (?)"),
                    {kDataPedido.addDays(*c.inventarioDiasAposPedido)});
    // Read after the case is fully set up and just before the action, so the comparison in the
    // refusal branch covers both the order's type and its lines' letters.
    const QString antes = situacao(n);
    EXPECT_EQ(AcoesPedido::transformarEmOrcamento(n, 4), c.esperado);
    if (c.esperado == ResultadoOrcamento::Transformado) {
        // Both lines leave the statistics, the service line included, although only the resale
        // line moves stock. The order's own row still reads "S", as checked below.
        EXPECT_EQ(situacao(n), QStringLiteral("O/NN"));
        EXPECT_EQ(estoque(1), QStringLiteral("13.0000")) << "the resale pieces come back";
        EXPECT_EQ(estoque(2), QStringLiteral("5.0000")) << "a product without stock control keeps its figure";
        EXPECT_EQ(textoColuna(QStringLiteral("SELECT Estatistica FROM pedido WHERE numped = ?"), {n}), QStringLiteral("S"));
    } else {
        EXPECT_EQ(situacao(n), antes) << "a refusal changes nothing";
        EXPECT_EQ(estoque(1), QStringLiteral("10.0000"));
    }
}

// Some cases meet several refusals at once to fix which one wins. The order that is already a
// quote is also invoiced and has an inventory, yet answers JaOrcamento; the invoiced one with an
// inventory three days later answers Inventario, not Faturado. Offsets 0 and -1 mark the boundary:
// an inventory on the order's day blocks, one on the day before does not.
INSTANTIATE_TEST_SUITE_P(
    Casos, TransformarEmOrcamento,
    ::testing::Values(
        CasoOrcamento{"pedido_aberto", "I", false, std::nullopt, 0, ResultadoOrcamento::Transformado},
        CasoOrcamento{"bonificacao", "B", false, std::nullopt, 0, ResultadoOrcamento::Transformado},
        CasoOrcamento{"ja_orcamento_antes_de_tudo", "O", true, 0, 0, ResultadoOrcamento::JaOrcamento},
        CasoOrcamento{"inventario_no_mesmo_dia", "I", false, 0, 0, ResultadoOrcamento::Inventario},
        CasoOrcamento{"inventario_antes_do_faturamento", "I", true, 3, 0, ResultadoOrcamento::Inventario},
        CasoOrcamento{"inventario_na_vespera", "I", false, -1, 0, ResultadoOrcamento::Transformado},
        CasoOrcamento{"faturado", "I", true, std::nullopt, 0, ResultadoOrcamento::Faturado},
        CasoOrcamento{"reservado_por_outro", "I", false, std::nullopt, 9, ResultadoOrcamento::Reservado},
        CasoOrcamento{"reservado_por_mim", "I", false, std::nullopt, 4, ResultadoOrcamento::Transformado}),
    [](const ::testing::TestParamInfo<CasoOrcamento>& i) { return std::string(i.param.nome); });

TEST_F(AcoesPedidoTest, MensagensDasRecusas) {
    EXPECT_EQ(AcoesPedido::mensagem(ResultadoOrcamento::JaOrcamento), QStringLiteral("Este pedido já está como orçamento."));
    EXPECT_EQ(AcoesPedido::mensagem(ResultadoOrcamento::Inventario),
              QStringLiteral("Existe um invetário após a data do pedido.Não é possível transformar em orçamento"));
    EXPECT_EQ(AcoesPedido::mensagem(ResultadoOrcamento::Faturado), QStringLiteral("Este pedido já passou pelo caixa."));
}

TEST_F(AcoesPedidoTest, TransformarPeloMenuUmaVezSoDevolveOEstoqueUmaVez) {
    const qint64 n = pedido(QStringLiteral("I"));
    // Declared before the form, so it is destroyed after it and is there for every dialog the form
    // raises.
    MensagensTeste msgs;
    TfrmConsultaPedidos t(nullptr);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    // With a single row, row 0 in the menu calls below is certain to be this order.
    ASSERT_EQ(t.qryEst->rowCount(), 1);
    escolherNoMenu(t, 0, QStringLiteral("Transformar Pedido em Orçamento"), QStringLiteral("Orçamento"));
    EXPECT_EQ(msgs.mensagens(), QStringList{QStringLiteral("Pedido transformado com sucesso.")});
    EXPECT_EQ(msgs.ultimo().icone, Icone::Informacao);
    EXPECT_EQ(situacao(n), QStringLiteral("O/NN"));
    // The list still shows the order as it was: a second try is refused by the stored row.
    escolherNoMenu(t, 0, QStringLiteral("Transformar Pedido em Orçamento"), QStringLiteral("Orçamento"));
    EXPECT_EQ(msgs.mensagens().last(), QStringLiteral("Este pedido já está como orçamento."));
    // Still 10 + 3; a second return of the pieces would have made it 16.
    EXPECT_EQ(estoque(1), QStringLiteral("13.0000"));
}

// ---- the loading batch -------------------------------------------------------

class CarregamentoTest : public AcoesPedidoTest {
protected:
    void SetUp() override {
        AcoesPedidoTest::SetUp();
        // Each batch has a part in the search: 1 is open, 2 has a similar name but is concluded, 3
        // carries a literal percent sign, and 4 lacks the word NORTE.
        executarSql(QStringLiteral("INSERT INTO cadlote (codlote, lote, dtconclusao) VALUES (1, 'ROTA NORTE', NULL),"
                                   " (2, 'ROTA NORTE VELHA', '2026-11-01'), (3, 'NORTE 100%', NULL), (4, 'LITORAL', NULL)"));
    }
    // Reads the rows in the order the panel holds them, so comparing the result checks the sorting
    // as well as the filter.
    static QList<int> lotes(const PainelCarregamento& p) {
        QList<int> r;
        for (int i = 0; i < p.qryLote->rowCount(); ++i) r << p.qryLote->valor(i, QStringLiteral("codlote")).toInt();
        return r;
    }
    static QString lote(qint64 n) { return textoColuna(QStringLiteral("SELECT lote FROM pedido WHERE numped = ?"), {n}); }
};

struct CasoLista {
    const char* texto;
    QList<int> esperados;
};

TEST_F(CarregamentoTest, SoLotesAbertosComOTextoDoMaisNovoAoMaisVelho) {
    // Empty text gives every open batch, newest code first. "%" and "_" are matched as plain
    // characters: taken as LIKE wildcards, each would bring back 4, 3 and 1, while here "%" finds
    // batch 3 alone and "_" finds nothing. "VELHA" occurs only in the concluded batch 2, so it
    // finds nothing either.
    const CasoLista casos[] = {
        {"", {4, 3, 1}}, {"NORTE", {3, 1}}, {"100%", {3}}, {"%", {3}}, {"_", {}}, {"VELHA", {}},
    };
    for (const CasoLista& c : casos) {
        QList<int> achados;
        for (const LoteCarregamento& l : AcoesPedido::lotesAbertos(QString::fromUtf8(c.texto))) achados << l.codlote;
        EXPECT_EQ(achados, c.esperados) << c.texto;
    }
}

TEST_F(CarregamentoTest, LoteZeroNaoPerguntaEDuploCliqueGrava) {
    const qint64 n = pedido(QStringLiteral("I"));
    // The steps below depend on this start: a fresh order holds batch 0, which is what lets the
    // panel open without a question.
    ASSERT_EQ(lote(n), QStringLiteral("0"));
    MensagensTeste msgs;
    TfrmConsultaPedidos t(nullptr);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    escolherNoMenu(t, 0, QStringLiteral("Enviar para Carregamento"));
    EXPECT_TRUE(msgs.dialogos.isEmpty()) << "a batch of 0 is no batch: no question";
    ASSERT_TRUE(t.pnlCarregamento->isVisible());
    EXPECT_EQ(lotes(*t.pnlCarregamento), (QList<int>{4, 3, 1}));
    // Typing alone filters the list; no button is pressed before the rows are read again.
    digitar(t.pnlCarregamento->edtLote, QStringLiteral("NORTE"));
    ASSERT_EQ(lotes(*t.pnlCarregamento), (QList<int>{3, 1}));
    // Row 1 of the filtered list {3, 1} is batch 1. In the unfiltered list the same row would have
    // been batch 3.
    duploCliqueLinha(t.pnlCarregamento->grdLotes, 1);
    EXPECT_EQ(lote(n), QStringLiteral("1"));
    EXPECT_FALSE(t.pnlCarregamento->isVisible());
    EXPECT_TRUE(msgs.dialogos.isEmpty()) << "written without a message";

    // Now in a batch: asked first; No leaves the panel shut.
    escolherNoMenu(t, 0, QStringLiteral("Enviar para Carregamento"));
    // No answer was queued, so the question does not come back as Yes and the panel stays closed.
    EXPECT_EQ(msgs.perguntas(), QStringList{QStringLiteral("Este pedido já está em outro carregamento, deseja continuar?")});
    EXPECT_FALSE(t.pnlCarregamento->isVisible());
    // Yes: the panel again, with the text typed last time; Enter on a row writes it.
    msgs.respostas.push_back(Resposta::Sim);
    escolherNoMenu(t, 0, QStringLiteral("Enviar para Carregamento"));
    ASSERT_TRUE(t.pnlCarregamento->isVisible());
    EXPECT_EQ(t.pnlCarregamento->edtLote->text(), QStringLiteral("NORTE"));
    // The click makes row 0 the current one before Return is sent. As the kept text still filters
    // the list to {3, 1}, that row is batch 3.
    clicarLinha(t.pnlCarregamento->grdLotes, 0);
    QTest::keyClick(t.pnlCarregamento->grdLotes, Qt::Key_Return);
    EXPECT_EQ(lote(n), QStringLiteral("3"));
    EXPECT_FALSE(t.pnlCarregamento->isVisible());
}

TEST_F(CarregamentoTest, CancelarNaoMudaNadaELoteConcluidoNoMeioTempoERecusado) {
    const qint64 n = pedido(QStringLiteral("I"));
    MensagensTeste msgs;
    TfrmConsultaPedidos t(nullptr);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    escolherNoMenu(t, 0, QStringLiteral("Enviar para Carregamento"));
    ASSERT_TRUE(t.pnlCarregamento->isVisible());
    // Cancel comes while the order is still in batch 0, so the panel can be opened again below
    // without the question about another batch.
    clicar(t.pnlCarregamento->btnCancelar);
    EXPECT_FALSE(t.pnlCarregamento->isVisible());
    EXPECT_EQ(lote(n), QStringLiteral("0"));

    escolherNoMenu(t, 0, QStringLiteral("Enviar para Carregamento"));
    // value(0) yields 0 on an empty list, so a missing row fails this check instead of reading out
    // of range.
    ASSERT_EQ(lotes(*t.pnlCarregamento).value(0), 4);
    // The batch is closed in the database behind the open panel, whose list still shows it. The
    // write therefore has to look at the stored batch and cannot rely on the row on screen.
    executarSql(QStringLiteral("UPDATE cadlote SET dtconclusao = ? WHERE codlote = 4"), {kHoje});
    duploCliqueLinha(t.pnlCarregamento->grdLotes, 0);
    EXPECT_EQ(lote(n), QStringLiteral("0"));
    EXPECT_EQ(msgs.mensagens(), QStringList{QStringLiteral("Este carregamento já foi concluído. Escolha outro.")});
    EXPECT_EQ(lotes(*t.pnlCarregamento), (QList<int>{3, 1})) << "the list is read again";
}

// ---- the accountability term of a pre-sale ---------------------------------

struct CasoPrazo {
    const char* digitado;
    bool valido;
};

TEST_F(AcoesPedidoTest, PrazoDePrestacaoSoNumeroInteiro) {
    // Surrounding blanks are accepted and so is 0. The upper edge lies between 999999999 and
    // 1000000000: the latter would still fit a 32-bit integer but is refused.
    const CasoPrazo casos[] = {{"15", true},  {" 7 ", true}, {"0", true},     {"999999999", true},
                               {"", false},   {"-1", false}, {"1,5", false},  {"1.5", false},
                               {"DEZ", false}, {"1000000000", false}};
    // conferirPrazo returns a value when it objects and nothing when the text is good, hence the
    // negation before comparing with the expected validity.
    for (const CasoPrazo& c : casos)
        EXPECT_EQ(!AcoesPedido::conferirPrazo(QString::fromLatin1(c.digitado)).has_value(), c.valido) << c.digitado;
}

TEST_F(AcoesPedidoTest, PrazoPeloMenuPedeDeNovoAteUmNumeroESoParaPreVenda) {
    const qint64 preVenda = pedido(QStringLiteral("P"));
    const qint64 orcamento = pedido(QStringLiteral("O"));
    // A known value in the quote's term, so that a write from the menu would show up as something
    // other than 30.
    executarSql(QStringLiteral("UPDATE pedido SET PrazoEntrega = 30 WHERE numped = ?"), {orcamento});
    MensagensTeste msgs;
    TfrmConsultaPedidos t(nullptr);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    // Searching by order number leaves one row in the list, so row 0 is the pre-sale here and the
    // quote after the later search.
    clicar(t.rgFiltro->button(int(TextoConsulta::Pedido)));
    digitar(t.edtTexto, QString::number(preVenda));
    ASSERT_EQ(t.qryEst->rowCount(), 1);

    // A word, then a negative number: told and asked again; then 12 is stored.
    msgs.textos = {QStringLiteral("DOZE"), QStringLiteral("-3"), QStringLiteral("12")};
    escolherNoMenu(t, 0, QStringLiteral("Alterar Prazo de Prestação de Contas"));
    EXPECT_EQ(msgs.mensagens().size(), 2);
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT PrazoEntrega FROM pedido WHERE numped = ?"), {preVenda}),
              QStringLiteral("12"));
    // Cancel leaves it.
    escolherNoMenu(t, 0, QStringLiteral("Alterar Prazo de Prestação de Contas"));
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT PrazoEntrega FROM pedido WHERE numped = ?"), {preVenda}),
              QStringLiteral("12"));

    // A quote's delivery term shares the column: not touched from here.
    msgs.dialogos.clear();
    digitar(t.edtTexto, QString::number(orcamento));
    // An answer is left ready on purpose: if the prompt did open for a quote, 5 would be stored
    // and the check for 30 would fail.
    msgs.textos = {QStringLiteral("5")};
    escolherNoMenu(t, 0, QStringLiteral("Alterar Prazo de Prestação de Contas"));
    EXPECT_EQ(msgs.mensagens(), QStringList{QStringLiteral("Este não é uma Pré-venda.")});
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT PrazoEntrega FROM pedido WHERE numped = ?"), {orcamento}),
              QStringLiteral("30"));
    // Called directly, without the menu, the write itself also turns the quote away, so the rule
    // does not depend on the screen.
    EXPECT_EQ(AcoesPedido::gravarPrazoPrestacao(orcamento, 5), ResultadoPrazo::NaoPreVenda);
}

} // namespace

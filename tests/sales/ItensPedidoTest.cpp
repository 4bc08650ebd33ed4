// Order lines against the test database: stock by kind and resale flag,
// the price questions, call parts, M2 dimensions, refusals that write
// nothing, and the order's totals.
#include "sales/ItensPedido.h"

#include "tests/support/BancoDeTeste.h"

#include <QSqlDatabase>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace telvara;
using namespace telvara::vendas;
using telvara::teste::TesteComBanco;

namespace {

// Runs ItensPedido against the test database and checks what it leaves in the tables, not just
// what it returns. A test inserts a product and an order, builds an EntradaItem with entrada(),
// passes it to gravar() or excluir(), then reads back the lines, the stock, the order's totals and
// the Estatistica marks. Questions and warnings go through the fixture: answers are queued in
// respostas before the call, and the texts collect in perguntas and avisos. An unexpected question
// finds the queue empty and gets a no, so it shows up as a refusal.
Dinheiro reais(const char* texto) { return *Dinheiro::deTexto(QString::fromUtf8(texto)); }

QVariant ler(const QString& sql, const QVariantList& valores = {}) { return valorUnico(sql, valores); }
Dinheiro lerDinheiro(const QString& sql, const QVariantList& valores = {}) { return Dinheiro::deBanco(ler(sql, valores)); }

// A product with list price 10, cost 5, lowest price 8 and 100 in stock. Tests override single
// fields by designated initializers, which have to follow the order of declaration here.
struct ProdutoTeste {
    int codprod = 10;
    const char* punit = "10";
    const char* pcusto = "5";
    const char* vlmenorpreco = "8";
    const char* qtestoque = "100";
    const char* revenda = "S";
    const char* und = "UN";
    const char* percomis = "0";
};

// The tax and overhead percentages are stored as NULL. With nothing to deduct, the real profit of
// a line equals its plain profit, which the line tests count on.
void inserirProduto(const ProdutoTeste& p) {
    executarSql(QStringLiteral("INSERT INTO cadprod (codprod, descricao, und, punit, pcusto, vlmenorpreco, qtestoque,"
                               " revenda, percomis, prconcorrente, iss, perinss, percsll, perirpj, percofins,"
                               " percdebpiscofins, percustoop, percdebicms)"
                               " VALUES (?, 'BICO', ?, ?, ?, ?, ?, ?, ?, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"),
                {p.codprod, QString::fromUtf8(p.und), QString::fromUtf8(p.punit), QString::fromUtf8(p.pcusto),
                 QString::fromUtf8(p.vlmenorpreco), QString::fromUtf8(p.qtestoque), QString::fromUtf8(p.revenda),
                 QString::fromUtf8(p.percomis)});
}

// Creates an order for customer 1 without lines or discount and returns the id the database gave
// it. Estatistica is 'S' by default, so a test can see whether saving a line changed it.
qint64 novoPedido(const QString& tipo, const QString& estatistica = QStringLiteral("S")) {
    Consulta c(QStringLiteral("INSERT INTO pedido (tipopedido, codcli, Estatistica, vldesconto) VALUES (?, 1, ?, 0)"));
    c.bind(tipo).bind(estatistica).exigir();
    return c.ultimoId().toLongLong();
}

// Stock as it stands in the table now; product 10 is the default of ProdutoTeste too.
Dinheiro estoque(int codprod = 10) {
    return lerDinheiro(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = ?"), {codprod});
}
qint64 linhas(qint64 numped) {
    return ler(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped = ?"), {numped}).toLongLong();
}

// Shared fixture of the plain and the parameterized tests below. Its queues are what connect the
// dialogs of ItensPedido to the test.
class ItensPedidoTest : public TesteComBanco {
protected:
    // Answers to the price questions in order; recorded questions.
    std::deque<bool> respostas;
    // Texts in the order they were asked, so a comparison also covers which question comes first.
    QStringList perguntas;
    QStringList avisos;

    // Builds an ItensPedido whose dialogs are answered by this fixture. The callbacks keep the
    // fixture's pointer, so the object must not outlive the test.
    ItensPedido itens() {
        ItensPedido i;
        i.definirPerguntar([this](const QString& t) {
            perguntas << t;
            // With no answer left the reply is no, which refuses the line or the deletion instead
            // of reading from an empty deque.
            if (respostas.empty()) return false;
            const bool r = respostas.front();
            respostas.pop_front();
            return r;
        });
        i.definirAvisar([this](const QString& t, Icone) { avisos << t; });
        return i;
    }

    // An entry that passes the checks as it stands; tests spoil or extend single fields. Without a
    // coditem gravar() inserts a line, with one it changes that line. Amounts are texts with a
    // decimal comma, such as "2,5".
    EntradaItem entrada(qint64 numped, const char* qt = "1", const char* unitario = "10", int codprod = 10) {
        EntradaItem e;
        e.numped = numped;
        e.pedidoEmEdicao = true;
        e.codcli = 1;
        e.codprod = codprod;
        e.quantidade = reais(qt);
        e.unitario = reais(unitario);
        return e;
    }
};

// ---- Stock: kind x resale x insert/change/delete ----

enum class Acao { Inserir, Alterar, Excluir };

// One combination of order kind, resale flag and action, with the stock expected at the end.
struct CasoEstoque {
    const char* nome;
    const char* tipo;
    const char* revenda;
    Acao acao;
    const char* estoqueFinal; // from 100: insert 3; change 3 -> 5; delete a line of 3
};
// gtest finds this overload through the argument's type and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const CasoEstoque& c, std::ostream* os) { *os << c.nome; }

class EstoqueItens : public ItensPedidoTest, public ::testing::WithParamInterface<CasoEstoque> {};

// The insert of 3 runs in each case, and the change or the deletion then builds on that line.
TEST_P(EstoqueItens, MoveOEstoqueDeRevendaSoEmPedidos) {
    const CasoEstoque& c = GetParam();
    inserirProduto({.revenda = c.revenda});
    const qint64 numped = novoPedido(QString::fromUtf8(c.tipo));
    ItensPedido i = itens();
    const ResultadoItem r = i.gravar(entrada(numped, "3"));
    ASSERT_TRUE(r.ok()) << r.mensagem.toStdString();
    ASSERT_GT(r.coditem, 0);
    if (c.acao == Acao::Alterar) {
        EntradaItem e = entrada(numped, "5");
        // The id turns the second gravar() into a change of the same line. For a resale product on
        // an order the stock goes from 100 to 97, then to 95: the old 3 come back and 5 go out.
        e.coditem = r.coditem;
        ASSERT_TRUE(i.gravar(e).ok());
        // Still one line, so the change did not add a second.
        EXPECT_EQ(linhas(numped), 1);
        EXPECT_EQ(lerDinheiro(QStringLiteral("SELECT qt FROM pedidoitens WHERE coditem = ?"), {r.coditem}),
                  reais("5"));
    } else if (c.acao == Acao::Excluir) {
        // excluir() asks for confirmation, and without this answer the fixture would say no.
        respostas = {true};
        ASSERT_TRUE(i.excluir(numped, r.coditem).ok());
        EXPECT_EQ(linhas(numped), 0);
    }
    EXPECT_EQ(estoque(), reais(c.estoqueFinal));
}

// Stock moves just where a resale product ("S") meets an order or a bonus ("I", "B"). A quote
// ("O") and a product that is not resold ("N") leave it at 100, and deleting the line of 3 brings
// 97 back to 100.
INSTANTIATE_TEST_SUITE_P(
    Casos, EstoqueItens,
    ::testing::Values(CasoEstoque{"orcamentoRevendaInserir", "O", "S", Acao::Inserir, "100"},
                      CasoEstoque{"orcamentoRevendaAlterar", "O", "S", Acao::Alterar, "100"},
                      CasoEstoque{"orcamentoRevendaExcluir", "O", "S", Acao::Excluir, "100"},
                      CasoEstoque{"orcamentoServicoInserir", "O", "N", Acao::Inserir, "100"},
                      CasoEstoque{"orcamentoServicoAlterar", "O", "N", Acao::Alterar, "100"},
                      CasoEstoque{"orcamentoServicoExcluir", "O", "N", Acao::Excluir, "100"},
                      CasoEstoque{"pedidoRevendaInserir", "I", "S", Acao::Inserir, "97"},
                      CasoEstoque{"pedidoRevendaAlterar", "I", "S", Acao::Alterar, "95"},
                      CasoEstoque{"pedidoRevendaExcluir", "I", "S", Acao::Excluir, "100"},
                      CasoEstoque{"pedidoServicoInserir", "I", "N", Acao::Inserir, "100"},
                      CasoEstoque{"pedidoServicoAlterar", "I", "N", Acao::Alterar, "100"},
                      CasoEstoque{"pedidoServicoExcluir", "I", "N", Acao::Excluir, "100"},
                      CasoEstoque{"bonificacaoRevendaInserir", "B", "S", Acao::Inserir, "97"}),
    [](const auto& i) { return std::string(i.param.nome); });

// A change of product has to settle two stocks: the 3 of product 10 return (97 to 100) and the 2
// of product 11 go out (100 to 98).
TEST_F(ItensPedidoTest, TrocarOProdutoDaLinhaDevolveOAntigoETiraONovo) {
    inserirProduto({.codprod = 10});
    inserirProduto({.codprod = 11});
    const qint64 numped = novoPedido(QStringLiteral("I"));
    ItensPedido i = itens();
    const ResultadoItem r = i.gravar(entrada(numped, "3"));
    ASSERT_TRUE(r.ok());
    EntradaItem e = entrada(numped, "2", "10", 11);
    e.coditem = r.coditem;
    ASSERT_TRUE(i.gravar(e).ok());
    EXPECT_EQ(estoque(10), reais("100"));
    EXPECT_EQ(estoque(11), reais("98"));
}

// ---- The price questions ----

struct CasoPreco {
    const char* nome;
    const char* unitario;
    const char* quantidade;
    const char* promocao; // "atual", "vencida" or ""
    // Answers in the order the questions come. Cost is asked before lowest price, so {true, false}
    // accepts the first and refuses the second.
    std::vector<bool> respostas;
    int perguntas; // 0 none; 1 below cost; 2 below lowest; 3 both
    // Whether the line is expected in the table after the answers.
    bool gravado;
};
void PrintTo(const CasoPreco& c, std::ostream* os) { *os << c.nome; }

class PrecoVenda : public ItensPedidoTest, public ::testing::WithParamInterface<CasoPreco> {};

// Checks which questions are asked, and that the first no ends the matter with the quote
// untouched.
TEST_P(PrecoVenda, PerguntasSobreOPrecoUnitario) {
    const CasoPreco& c = GetParam();
    inserirProduto({}); // list 10, cost 5, lowest 8
    if (*c.promocao) {
        // Wrapped in QByteArray to compare the text; == on two char pointers would compare
        // addresses.
        const bool atual = QByteArray(c.promocao) == "atual";
        // The current promotion ends today, which tests that its last day still counts; the other
        // one ended yesterday. Both use the server's date, so the result does not hang on the
        // clock of the test machine.
        executarSql(atual ? QStringLiteral("INSERT INTO cadpromocao (CodPromocao, DtInicio, DtFim)"
                                           " VALUES (1, CURDATE() - INTERVAL 1 DAY, CURDATE())")
                          : QStringLiteral("INSERT INTO cadpromocao (CodPromocao, DtInicio, DtFim)"
                                           " VALUES (1, CURDATE() - INTERVAL 9 DAY, CURDATE() - INTERVAL 1 DAY)"));
        executarSql(QStringLiteral("INSERT INTO cadpromocaoitens (CodPromocao, CodProd) VALUES (1, 10)"));
    }
    // A saved quote: a refused line must leave it findable (Estatistica 'S').
    const qint64 numped = novoPedido(QStringLiteral("O"));
    respostas.assign(c.respostas.begin(), c.respostas.end());
    ItensPedido i = itens();
    const ResultadoItem r = i.gravar(entrada(numped, c.quantidade, c.unitario));
    QStringList esperadas;
    // The number is read as bits: 1 for the cost question, 2 for the lowest price, so 3 expects
    // both, cost first.
    if (c.perguntas & 1) esperadas << TEXTO_ABAIXO_CUSTO;
    if (c.perguntas & 2) esperadas << TEXTO_ABAIXO_MENOR_PRECO;
    EXPECT_EQ(perguntas, esperadas);
    EXPECT_EQ(r.ok(), c.gravado);
    EXPECT_EQ(linhas(numped), c.gravado ? 1 : 0);
    // Saving a line turns the quote's mark from 'S' to 'N'. A refusal must leave 'S', or the quote
    // would drop out of the search.
    EXPECT_EQ(ler(QStringLiteral("SELECT Estatistica FROM pedido WHERE numped = ?"), {numped}).toString(),
              c.gravado ? QStringLiteral("N") : QStringLiteral("S"));
    // A line sold under a running promotion is flagged 'S', an ordinary one 'N'.
    if (c.gravado)
        EXPECT_EQ(ler(QStringLiteral("SELECT promocao FROM pedidoitens WHERE numped = ?"), {numped}).toString(),
                  QByteArray(c.promocao) == "atual" ? QStringLiteral("S") : QStringLiteral("N"));
    else
        EXPECT_EQ(r.situacao, SituacaoItem::PrecoRecusado);
}

// At 4 the price is below both the cost of 5 and the lowest of 8, so a yes to the first question
// leads to the second; at 7 just the second applies. A current promotion silences both, while an
// expired one changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Casos, PrecoVenda,
    ::testing::Values(CasoPreco{"precoNormalQt1", "10", "1", "", {}, 0, true},
                      CasoPreco{"precoNormalQt3", "10", "3", "", {}, 0, true},
                      CasoPreco{"abaixoDoCustoNaoQt1", "4", "1", "", {false}, 1, false},
                      CasoPreco{"abaixoDoCustoNaoQt3", "4", "3", "", {false}, 1, false},
                      CasoPreco{"abaixoDoCustoSimMenorPrecoNao", "4", "1", "", {true, false}, 3, false},
                      CasoPreco{"abaixoDoCustoSimSimQt3", "4", "3", "", {true, true}, 3, true},
                      CasoPreco{"abaixoDoMenorNaoQt1", "7", "1", "", {false}, 2, false},
                      // 3 x 7 = 21 is above 8, but the unit price is below it.
                      CasoPreco{"abaixoDoMenorNaoQt3", "7", "3", "", {false}, 2, false},
                      CasoPreco{"abaixoDoMenorSimQt3", "7", "3", "", {true}, 2, true},
                      CasoPreco{"promocaoAtualQt1", "4", "1", "atual", {}, 0, true},
                      CasoPreco{"promocaoAtualQt3", "4", "3", "atual", {}, 0, true},
                      CasoPreco{"promocaoVencida", "4", "1", "vencida", {false}, 1, false}),
    [](const auto& i) { return std::string(i.param.nome); });

// ---- Refusals before anything is written ----

struct CasoRecusa {
    const char* nome;
    // Each flag spoils one field of an otherwise valid entry, so the refusal can be traced to a
    // single cause.
    bool semCliente;
    bool semEdicao;
    int codprod;
    const char* quantidade;
    SituacaoItem situacao;
    const char* mensagem;
};
void PrintTo(const CasoRecusa& c, std::ostream* os) { *os << c.nome; }

class RecusasItem : public ItensPedidoTest, public ::testing::WithParamInterface<CasoRecusa> {};

// Each refusal must come before any write: no line, the quote still marked 'S' and the stock still
// 100.
TEST_P(RecusasItem, NadaEGravadoNemOOrcamentoSaiDaPesquisa) {
    const CasoRecusa& c = GetParam();
    inserirProduto({});
    const qint64 numped = novoPedido(QStringLiteral("O"));
    ItensPedido i = itens();
    EntradaItem e = entrada(numped, c.quantidade, "10", c.codprod);
    // codcli is optional, and empty means that no customer was found.
    if (c.semCliente) e.codcli.reset();
    if (c.semEdicao) e.pedidoEmEdicao = false;
    const ResultadoItem r = i.gravar(e);
    EXPECT_EQ(r.situacao, c.situacao);
    // Exactly one warning: the first check that fails ends the attempt.
    EXPECT_EQ(avisos, QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_EQ(linhas(numped), 0);
    EXPECT_EQ(ler(QStringLiteral("SELECT Estatistica FROM pedido WHERE numped = ?"), {numped}).toString(),
              QStringLiteral("S"));
    EXPECT_EQ(estoque(), reais("100"));
}

// Product 99 is never inserted, which makes it the unknown one. The zero quantity goes with a
// known product and a valid price, so it is refused on its own account.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecusasItem,
    ::testing::Values(
        CasoRecusa{"semCliente", true, false, 10, "1", SituacaoItem::SemCliente, "Não foi localizado o cliente"},
        CasoRecusa{"novoAindaHabilitado", false, true, 10, "1", SituacaoItem::SemPedido,
                   "Por favor, clicar em novo para poder prosseguir"},
        CasoRecusa{"produtoInexistente", false, false, 99, "1", SituacaoItem::ProdutoInexistente,
                   "Produto não encontrado."},
        CasoRecusa{"quantidadeZero", false, false, 10, "0", SituacaoItem::QuantidadeInvalida,
                   "Informe uma quantidade maior que zero."}),
    [](const auto& i) { return std::string(i.param.nome); });

// The entry claims an order in edition, so that check passes, but no row 987654 exists. The
// refusal has to come from the order's row, and neither line nor stock may be left changed.
TEST_F(ItensPedidoTest, PedidoApagadoEntreAChecagemEAGravacaoNaoDeixaNada) {
    inserirProduto({});
    ItensPedido i = itens();
    const ResultadoItem r = i.gravar(entrada(987654));
    EXPECT_EQ(r.situacao, SituacaoItem::SemPedido);
    EXPECT_EQ(linhas(987654), 0);
    EXPECT_EQ(estoque(), reais("100"));
}

// ---- The line's values ----

TEST_F(ItensPedidoTest, LinhaInseridaComPrecoComissaoELucroPorUnidade) {
    // A lowest price of 0 and a price of 10 over a cost of 5 raise no question, so the line is
    // saved without queued answers.
    inserirProduto({.punit = "12", .pcusto = "5", .vlmenorpreco = "0", .percomis = "10"});
    const qint64 numped = novoPedido(QStringLiteral("I"));
    ItensPedido i = itens();
    const ResultadoItem r = i.gravar(entrada(numped, "3", "10"));
    ASSERT_TRUE(r.ok());
    // The values are read by position below, so the order of these columns matters. The dates are
    // compared inside the query, with the server's own CURDATE(), and come back as 1 when equal.
    Consulta c(QStringLiteral("SELECT punit, qt, vldesc, perComissao, vlliq, vlorigin, pcusto, ptabela, vllucro,"
                              " perlucro, vllucroreal, perlucroreal, vlcomissao, Estatistica, xUND, codcli,"
                              " dtpedido = CURDATE(), dtpreventrega = CURDATE() FROM pedidoitens WHERE coditem = ?"));
    c.bind(r.coditem).exigir();
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(Dinheiro::deBanco(c.valor(0)), reais("10"));
    EXPECT_EQ(Dinheiro::deBanco(c.valor(1)), reais("3"));
    EXPECT_EQ(Dinheiro::deBanco(c.valor(2)), reais("2"));      // list 12 - 10
    EXPECT_EQ(Dinheiro::deBanco(c.valor(3)), reais("10"));
    EXPECT_EQ(Dinheiro::deBanco(c.valor(4)), reais("30"));
    EXPECT_EQ(Dinheiro::deBanco(c.valor(5)), reais("30"));
    EXPECT_EQ(Dinheiro::deBanco(c.valor(6)), reais("5"));
    EXPECT_EQ(Dinheiro::deBanco(c.valor(7)), reais("12"));
    EXPECT_EQ(Dinheiro::deBanco(c.valor(8)), reais("5"));      // per unit: 10 - 5
    // The margin is taken on the sale price: 5 of 10 is 50. Taken on the cost of 5 it would be
    // 100.
    EXPECT_EQ(Dinheiro::deBanco(c.valor(9)), reais("50"));
    // Equal to the plain profit because the product has no tax percentages.
    EXPECT_EQ(Dinheiro::deBanco(c.valor(10)), reais("5"));
    EXPECT_EQ(Dinheiro::deBanco(c.valor(11)), reais("50"));
    EXPECT_EQ(Dinheiro::deBanco(c.valor(12)), reais("3"));     // 10% of 10 x 3
    // The newest line of an order carries 'S'.
    EXPECT_EQ(c.valor(13).toString(), QStringLiteral("S"));
    EXPECT_EQ(c.valor(14).toString(), QStringLiteral("UN"));
    EXPECT_EQ(c.valor(15).toInt(), 1);
    EXPECT_EQ(c.valor(16).toInt(), 1);
    EXPECT_EQ(c.valor(17).toInt(), 1);
    // The order's totals: the cost read back per unit gives qt x (punit - vllucro) = 15.
    EXPECT_EQ(lerDinheiro(QStringLiteral("SELECT vltotal FROM pedido WHERE numped = ?"), {numped}), reais("30"));
    EXPECT_EQ(lerDinheiro(QStringLiteral("SELECT vlpcustovenda FROM pedido WHERE numped = ?"), {numped}), reais("15"));
    EXPECT_EQ(lerDinheiro(QStringLiteral("SELECT vlcomissao FROM pedido WHERE numped = ?"), {numped}), reais("3"));
    // The order's commission rate is worked back from its totals: 3 of 30 is 10.
    EXPECT_EQ(lerDinheiro(QStringLiteral("SELECT PercComiss FROM pedido WHERE numped = ?"), {numped}), reais("10"));
    // From the totals as well: 30 sold less 15 of cost leaves 15, half of 30.
    EXPECT_EQ(lerDinheiro(QStringLiteral("SELECT perlucro FROM pedido WHERE numped = ?"), {numped}), reais("50"));
    EXPECT_EQ(lerDinheiro(QStringLiteral("SELECT perlucroreal FROM pedido WHERE numped = ?"), {numped}), reais("50"));
}

// Inserting and changing round the margin differently, and the test holds on to both: (9 - 6) / 9
// is stored as 33,33 by the insert and as 33,333 by the change.
TEST_F(ItensPedidoTest, AlterarRecalculaAComissaoEOLucroComTresCasas) {
    inserirProduto({.punit = "9", .pcusto = "6", .vlmenorpreco = "0", .percomis = "10"});
    const qint64 numped = novoPedido(QStringLiteral("I"));
    ItensPedido i = itens();
    const ResultadoItem r = i.gravar(entrada(numped, "2", "9"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(lerDinheiro(QStringLiteral("SELECT perlucro FROM pedidoitens WHERE coditem = ?"), {r.coditem}),
              reais("33,33"));
    // Same price, 5 units instead of 2, so the commission goes to 10% of 45, which is 4,5.
    EntradaItem e = entrada(numped, "5", "9");
    e.coditem = r.coditem;
    ASSERT_TRUE(i.gravar(e).ok());
    EXPECT_EQ(lerDinheiro(QStringLiteral("SELECT vlcomissao FROM pedidoitens WHERE coditem = ?"), {r.coditem}),
              reais("4,5"));
    EXPECT_EQ(lerDinheiro(QStringLiteral("SELECT perlucro FROM pedidoitens WHERE coditem = ?"), {r.coditem}),
              reais("33,333"));
    // The order's totals follow the change, replacing the amounts of the old quantity and not
    // adding to them: 45, not 18 + 45.
    EXPECT_EQ(lerDinheiro(QStringLiteral("SELECT vlcomissao FROM pedido WHERE numped = ?"), {numped}), reais("4,5"));
    EXPECT_EQ(lerDinheiro(QStringLiteral("SELECT vltotal FROM pedido WHERE numped = ?"), {numped}), reais("45"));
}

// Within an order just the latest line keeps 'S', so saving the second must turn the first to 'N'.
TEST_F(ItensPedidoTest, PedidoMarcaAsLinhasAnterioresEOrcamentoOPedido) {
    inserirProduto({});
    const qint64 pedido = novoPedido(QStringLiteral("I"));
    ItensPedido i = itens();
    const ResultadoItem a = i.gravar(entrada(pedido));
    const ResultadoItem b = i.gravar(entrada(pedido));
    ASSERT_TRUE(a.ok() && b.ok());
    // The same product twice makes two lines and is not merged into one.
    EXPECT_NE(a.coditem, b.coditem);
    EXPECT_EQ(ler(QStringLiteral("SELECT Estatistica FROM pedidoitens WHERE coditem = ?"), {a.coditem}).toString(),
              QStringLiteral("N"));
    EXPECT_EQ(ler(QStringLiteral("SELECT Estatistica FROM pedidoitens WHERE coditem = ?"), {b.coditem}).toString(),
              QStringLiteral("S"));
    // The order itself stays 'S', whereas a quote goes to 'N' when a line is saved.
    EXPECT_EQ(ler(QStringLiteral("SELECT Estatistica FROM pedido WHERE numped = ?"), {pedido}).toString(),
              QStringLiteral("S"));
}

TEST_F(ItensPedidoTest, PrecoZeroNaoDivideEOPedidoSemLinhasFicaComZeros) {
    inserirProduto({.percomis = "10"});
    const qint64 numped = novoPedido(QStringLiteral("I"));
    // A price of 0 is below cost and below the lowest price, so two yeses are needed to save it.
    respostas = {true, true};
    ItensPedido i = itens();
    const ResultadoItem r = i.gravar(entrada(numped, "1", "0"));
    ASSERT_TRUE(r.ok()) << r.mensagem.toStdString();
    // The margin divides by the price, and the order's rates divide by the total, here both 0. The
    // expected result is zero instead of a failed division or a NULL.
    EXPECT_EQ(lerDinheiro(QStringLiteral("SELECT perlucro FROM pedidoitens WHERE coditem = ?"), {r.coditem}), Dinheiro{});
    EXPECT_EQ(lerDinheiro(QStringLiteral("SELECT PercComiss FROM pedido WHERE numped = ?"), {numped}), Dinheiro{});
    EXPECT_EQ(lerDinheiro(QStringLiteral("SELECT perlucroreal FROM pedido WHERE numped = ?"), {numped}), Dinheiro{});
    // A second line, then both go: the totals are zeros, not NULL.
    ASSERT_TRUE(i.gravar(entrada(numped, "2", "10")).ok());
    // The free line adds nothing, so the 20 are the 2 x 10 of the second one.
    EXPECT_EQ(lerDinheiro(QStringLiteral("SELECT vlliquido FROM pedido WHERE numped = ?"), {numped}), reais("20"));
    // The ids are collected before the first deletion, so no row is removed while the result is
    // still being read.
    Consulta l(QStringLiteral("SELECT coditem FROM pedidoitens WHERE numped = ?"));
    l.bind(numped).exigir();
    QList<qint64> ids;
    while (l.proximo()) ids << l.valor(0).toLongLong();
    for (qint64 id : ids) {
        // Each deletion asks again, so the answer is queued anew in each round.
        respostas = {true};
        ASSERT_TRUE(i.excluir(numped, id).ok());
    }
    for (const char* col : {"vltotal", "vlliquido", "vlorigin", "vlcomissao", "PercComiss", "perlucro"}) {
        // A column name can't be bound as a parameter, so it is put into the text; the names come
        // from the fixed list above.
        const QVariant v = ler(QStringLiteral("SELECT %1 FROM pedido WHERE numped = ?").arg(QLatin1String(col)), {numped});
        // NULL is tested apart from the amount: the sum over no rows is NULL in SQL, and the order
        // must store 0 instead.
        EXPECT_FALSE(v.isNull()) << col;
        EXPECT_EQ(Dinheiro::deBanco(v), Dinheiro{}) << col;
    }
    // Nothing left to delete.
    respostas = {true};
    // The id belongs to a line already deleted and the order has no lines left, so even a yes ends
    // in SemItens with a warning.
    EXPECT_EQ(i.excluir(numped, ids.value(0)).situacao, SituacaoItem::SemItens);
    EXPECT_EQ(avisos.last(), QStringLiteral("Não itens a ser excluído"));
}

// The answer no leaves the line and its stock as they were: 97, since the 3 sold stay out.
TEST_F(ItensPedidoTest, ExcluirPerguntaAntesENaoMexeQuandoNao) {
    inserirProduto({});
    const qint64 numped = novoPedido(QStringLiteral("I"));
    ItensPedido i = itens();
    const ResultadoItem r = i.gravar(entrada(numped, "3"));
    ASSERT_TRUE(r.ok());
    respostas = {false};
    EXPECT_EQ(i.excluir(numped, r.coditem).situacao, SituacaoItem::NaoConfirmado);
    EXPECT_EQ(perguntas.last(), QStringLiteral("Deseja excluir esse item?"));
    EXPECT_EQ(linhas(numped), 1);
    EXPECT_EQ(estoque(), reais("97"));
}

// ---- Call mode ----

qint64 novaParte(int codprod, const char* qt) {
    // Adds a part of call 7 to be billed. numped and ItemPedido start at 0, the state of a part
    // that has no order line yet.
    Consulta c(QStringLiteral("INSERT INTO cadchamadoitens (codprod, codchamado, codID, qt, numped, ItemPedido)"
                              " VALUES (?, 7, 1, ?, 0, 0)"));
    c.bind(codprod).bind(QString::fromUtf8(qt)).exigir();
    return c.ultimoId().toLongLong();
}

// ---- Default dialogs ----

TEST_F(ItensPedidoTest, SemCallbacksPerguntaEAvisaPelasMensagens) {
    inserirProduto({});
    const qint64 numped = novoPedido(QStringLiteral("I"));
    ItensPedido i; // the program's dialogs (the test double here)
    // Without callbacks the questions reach the message double of the base fixture, which has its
    // own queue of answers, apart from the fixture's respostas.
    msg->respostas = {Resposta::Nao};
    // At 4 the price is below the cost of 5, and the No ends it at the first question.
    EXPECT_EQ(i.gravar(entrada(numped, "1", "4")).situacao, SituacaoItem::PrecoRecusado);
    EXPECT_EQ(msg->perguntas(), QStringList{TEXTO_ABAIXO_CUSTO});
    EntradaItem semCliente = entrada(numped);
    semCliente.codcli.reset();
    EXPECT_EQ(i.gravar(semCliente).situacao, SituacaoItem::SemCliente);
    // The refused price left a question but no message, so this warning is the only one on the
    // list.
    EXPECT_EQ(msg->mensagens(), QStringList{QStringLiteral("Não foi localizado o cliente")});
    EXPECT_EQ(msg->ultimo().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(linhas(numped), 0);
}

// ---- One transaction per write group ----

TEST_F(ItensPedidoTest, FalhaNosTotaisDesfazLinhaEstoqueEParte) {
    inserirProduto({});
    const qint64 numped = novoPedido(QStringLiteral("I"));
    ItensPedido i = itens();
    // Saved before the trigger exists; it gives the starting point of the test: one line, stock 99
    // and a total of 10.
    const ResultadoItem primeira = i.gravar(entrada(numped, "1"));
    ASSERT_TRUE(primeira.ok());
    const qint64 parte = novaParte(10, "2");
    // The totals' write is the last of the group: make it fail.
    executarSql(QStringLiteral("CREATE TRIGGER falha_totais BEFORE UPDATE ON pedido FOR EACH ROW"
                               " BEGIN IF NOT (NEW.vltotal <=> OLD.vltotal) THEN"
                               " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'totais'; END IF; END"));
    // Two more units at 10 would raise vltotal from 10 to 30. The trigger lets updates through
    // that keep vltotal, so the failure strikes at the totals, after line, stock and part have
    // been written.
    EntradaItem e = entrada(numped, "2");
    e.codItemID = parte;
    // A database failure leaves as an exception, not as a ResultadoItem, so a caller has to be
    // ready for both.
    EXPECT_THROW(i.gravar(e), ErroBanco);
    EXPECT_EQ(linhas(numped), 1);
    // 99 and not 97: the two units taken before the failure are back.
    EXPECT_EQ(estoque(), reais("99"));
    EXPECT_FALSE(i.parteChamado(parte)->lancada());
    // The mark of the earlier line belongs to the same transaction. Without the rollback it would
    // be 'N' with no newer line to carry 'S'.
    EXPECT_EQ(ler(QStringLiteral("SELECT Estatistica FROM pedidoitens WHERE coditem = ?"), {primeira.coditem}).toString(),
              QStringLiteral("S"));
    respostas = {true};
    // Deleting would take the total from 10 to 0, which sets off the same trigger, so the removed
    // line and the returned unit are undone as well.
    EXPECT_THROW(i.excluir(numped, primeira.coditem), ErroBanco);
    EXPECT_EQ(linhas(numped), 1);
    EXPECT_EQ(estoque(), reais("99"));
}

// Two workstations add lines to the same order at once: each gets the id of
// its own line, the stock loses exactly what was sold and the totals hold
// every line.
TEST_F(ItensPedidoTest, DuasEstacoesNoMesmoPedidoCadaUmaComSuaLinha) {
    // A product per station lets the test tell whose line an id belongs to and count each stock
    // separately.
    inserirProduto({.codprod = 10});
    inserirProduto({.codprod = 11});
    const qint64 numped = novoPedido(QStringLiteral("I"));
    constexpr int PorEstacao = 25;
    // Sized in advance, and each thread appends to its own inner vector, so no lock is needed.
    std::vector<std::vector<qint64>> ids(2);
    // A starting gate: both threads raise it and wait for 2, so that their inserts overlap.
    std::atomic<int> prontas{0};
    std::atomic<int> falhas{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 2; ++t) {
        // The station number is captured by value because t changes while the threads run. The
        // rest is captured by reference and lives until after the wait below.
        threads.emplace_back(QThread::create([&, t] {
            // A Qt connection may be used only by the thread that created it, so each station
            // opens its own under its own name.
            const QString nome = QStringLiteral("estacao_itens_%1").arg(t);
            {
                const DadosConexao d = banco->dados();
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
                db.setHostName(d.servidor);
                db.setPort(d.porta);
                db.setUserName(d.usuario);
                db.setPassword(d.senha);
                db.setDatabaseName(d.banco);
                if (!db.open()) {
                    ++falhas;
                    // A station that can't connect still opens the gate; otherwise the other would
                    // wait for it forever.
                    ++prontas;
                    return;
                }
                ItensPedido i(db);
                // The shared queues of the fixture have no lock, so these threads get callbacks of
                // their own. No question is expected, and a no would turn one into a counted
                // failure.
                i.definirPerguntar([](const QString&) { return false; });
                i.definirAvisar([&](const QString&, Icone) { ++falhas; });
                ++prontas;
                while (prontas.load() < 2) QThread::yieldCurrentThread();
                for (int n = 0; n < PorEstacao; ++n) {
                    // Station 0 sells product 10 and station 1 product 11, one unit at 10 each
                    // time.
                    EntradaItem e = entrada(numped, "1", "10", 10 + t);
                    // An exception that left the thread's function would end the whole program, so
                    // a database error is counted instead.
                    try {
                        const ResultadoItem r = i.gravar(e);
                        if (r.ok()) ids[t].push_back(r.coditem);
                        else ++falhas;
                    } catch (const ErroBanco&) {
                        ++falhas;
                    }
                }
                db.close();
            }
            // Stands outside the inner block because Qt wants no QSqlDatabase copy left when a
            // connection is removed; db and the ItensPedido built on it are gone by now.
            QSqlDatabase::removeDatabase(nome);
        }));
        threads.back()->start();
    }
    // The id vectors may be read only after both threads have ended.
    for (auto& t : threads) t->wait();
    EXPECT_EQ(falhas.load(), 0);
    for (int t = 0; t < 2; ++t) {
        ASSERT_EQ(ids[t].size(), size_t(PorEstacao));
        // If one station had received the id of the other's line, the product found here would be
        // the other one.
        for (qint64 id : ids[t])
            EXPECT_EQ(ler(QStringLiteral("SELECT codprod FROM pedidoitens WHERE coditem = ? AND numped = ?"), {id, numped})
                          .toInt(),
                      10 + t);
    }
    EXPECT_EQ(linhas(numped), 2 * PorEstacao);
    // 100 less 25 sales of one unit. A lost update between the two stations would leave a higher
    // number.
    EXPECT_EQ(estoque(10), reais("75"));
    EXPECT_EQ(estoque(11), reais("75"));
    // 50 lines at 10. A total computed without the other station's latest line would fall short of
    // 500.
    EXPECT_EQ(lerDinheiro(QStringLiteral("SELECT vltotal FROM pedido WHERE numped = ?"), {numped}), reais("500"));
}

// The part points to its line and the line to its part, and this link is what prevents billing the
// part twice.
TEST_F(ItensPedidoTest, ParteDoChamadoLigadaALinhaEUmaSegundaVezRecusada) {
    inserirProduto({});
    const qint64 numped = novoPedido(QStringLiteral("I"));
    const qint64 parte = novaParte(10, "2");
    ItensPedido i = itens();
    ASSERT_FALSE(i.parteChamado(parte)->lancada());
    EntradaItem e = entrada(numped, "2");
    // Setting codItemID is what makes the line one of a call part.
    e.codItemID = parte;
    const ResultadoItem r = i.gravar(e);
    ASSERT_TRUE(r.ok());
    const std::optional<ParteChamado> p = i.parteChamado(parte);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->lancada());
    // The part records both the order and the line, so it can be found from either side.
    EXPECT_EQ(p->numped, numped);
    EXPECT_EQ(p->itemPedido, r.coditem);
    EXPECT_EQ(ler(QStringLiteral("SELECT codItemID FROM pedidoitens WHERE coditem = ?"), {r.coditem}).toLongLong(),
              parte);
    // Billed again (another order too): refused, nothing written.
    const qint64 outro = novoPedido(QStringLiteral("I"));
    EntradaItem de = entrada(outro, "2");
    de.codItemID = parte;
    const ResultadoItem r2 = i.gravar(de);
    // The refusal depends on the part alone: another order and an otherwise valid entry make no
    // difference.
    EXPECT_EQ(r2.situacao, SituacaoItem::ItemJaLancado);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Item já lançado")});
    EXPECT_EQ(linhas(outro), 0);
    // Only the first billing took its 2 units.
    EXPECT_EQ(estoque(), reais("98"));
    // Deleting the line frees the part, which can be billed again.
    respostas = {true};
    ASSERT_TRUE(i.excluir(numped, r.coditem).ok());
    EXPECT_FALSE(i.parteChamado(parte)->lancada());
    // Back to 0, the state in which novaParte() creates a part.
    EXPECT_EQ(i.parteChamado(parte)->itemPedido, 0);
    // The very entry refused above is now accepted, so the link was the only obstacle.
    EXPECT_TRUE(i.gravar(de).ok());
}

// ---- M2 dimensions ----

struct CasoM2 {
    const char* nome;
    const char* und;
    const char* vendaQtRelativa;
    // Whether the dimension columns are expected to be filled in.
    bool dimensoes;
};
void PrintTo(const CasoM2& c, std::ostream* os) { *os << c.nome; }

class DimensoesM2 : public ItensPedidoTest, public ::testing::WithParamInterface<CasoM2> {};

TEST_P(DimensoesM2, ColunasDeDimensaoSoParaM2ComVendaQtRelativa) {
    const CasoM2& c = GetParam();
    // The switch sits in the parameters of branch 1 and is stored before the line is saved.
    executarSql(QStringLiteral("INSERT INTO cadparametos (codfilial, VendaQtRelativa) VALUES (1, ?)"),
                {QString::fromUtf8(c.vendaQtRelativa)});
    inserirProduto({.und = c.und});
    const qint64 numped = novoPedido(QStringLiteral("I"));
    ItensPedido i = itens();
    const ResultadoItem r = i.gravar(entrada(numped, "2,5"));
    ASSERT_TRUE(r.ok());
    Consulta q(QStringLiteral("SELECT dimensao, DescCompl, CorImpressao, qtRelativa, altura, largura, qt"
                              " FROM pedidoitens WHERE coditem = ?"));
    q.bind(r.coditem).exigir();
    ASSERT_TRUE(q.proximo());
    if (c.dimensoes) {
        EXPECT_EQ(q.valor(0).toString(), QStringLiteral("0"));
        // Empty text and NULL look the same through toString(), so isNull() is what separates the
        // filled columns from the untouched ones.
        EXPECT_FALSE(q.valor(1).isNull());
        EXPECT_EQ(q.valor(1).toString(), QString());
        EXPECT_FALSE(q.valor(2).isNull());
    } else {
        EXPECT_TRUE(q.valor(0).isNull());
        EXPECT_TRUE(q.valor(1).isNull());
        EXPECT_TRUE(q.valor(2).isNull());
    }
    // The relative quantity is zero in the three cases, with or without dimensions.
    EXPECT_EQ(Dinheiro::deBanco(q.valor(3)), Dinheiro{});
    EXPECT_EQ(Dinheiro::deBanco(q.valor(6)), reais("2,5"));
    // Fractions reach the stock unrounded: 100 - 2,5.
    EXPECT_EQ(estoque(), reais("97,5"));
}

// The unit M2 and the switch "S" are both needed; the other two cases drop one of them each.
INSTANTIATE_TEST_SUITE_P(Casos, DimensoesM2,
                         ::testing::Values(CasoM2{"m2ComS", "M2", "S", true}, CasoM2{"m2ComN", "M2", "N", false},
                                           CasoM2{"unidadeComS", "UN", "S", false}),
                         [](const auto& i) { return std::string(i.param.nome); });

} // namespace

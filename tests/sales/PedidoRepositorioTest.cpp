// The rules of the sales screen without a window: totals, discounts, the
// checks before opening and saving an order, deleting, the quote number,
// the lists of the calls billed.
#include "sales/DescontoPedido.h"
#include "sales/ItensPedido.h"
#include "sales/PedidoRepositorio.h"
#include "sales/SessaoPedido.h"
#include "tests/sales/DadosVendas.h"
#include "tests/support/BancoDeTeste.h"

#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::vendas;
using namespace telvara::teste;

namespace {

// The parse result is dereferenced without a check, so pass literals that are well-formed
// decimals, such as "149.99". Amounts stay text until here, which keeps binary floating point out
// of the expected values.
Dinheiro d(const char* texto) { return *Dinheiro::deDecimal(QString::fromLatin1(texto)); }

// Fixture with the minimum a sale needs: customer 30, three products and one payment means.
// Product 1 keeps the helper's defaults, which the tests rely on as a price of 100 and a stock of
// 10. Changing those defaults moves the expected totals and stocks below.
class PedidoRepositorioTest : public TesteComBanco {
protected:
    // The base set-up runs first because all the calls after it write to the test database.
    // Product 3 is marked revenda "N", a service, so its stock of 0 has to stay 0 whatever happens
    // to the orders that contain it.
    void SetUp() override {
        TesteComBanco::SetUp();
        entrarComo(QStringLiteral("1"));
        clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
        produtoVenda({});
        produtoVenda({.codprod = 2, .descricao = QStringLiteral("MANGUEIRA"), .punit = QStringLiteral("50"),
                      .pcusto = QStringLiteral("20"), .qtestoque = QStringLiteral("5")});
        produtoVenda({.codprod = 3, .descricao = QStringLiteral("MAO DE OBRA"), .punit = QStringLiteral("80"),
                      .pcusto = QStringLiteral("0"), .qtestoque = QStringLiteral("0"), .revenda = QStringLiteral("N")});
        moeda = moedaVenda(QStringLiteral("DINHEIRO"), QStringLiteral("D"));
    }
    // A save request with everything in order: a payment means, administrator rights and user 4. A
    // test spoils just the field it is about, so a refusal can be traced to that field. User 4 is
    // also the one the reservation checks compare with CodMarcacao.
    DadosSalvar dados(qint64 numped, const QString& tipo) {
        DadosSalvar s;
        s.numped = numped;
        s.codcli = 30;
        s.tipopedido = tipo;
        s.codmoeda = moeda;
        s.codforma = 1;
        s.administrador = true;
        s.usuario = 4;
        return s;
    }
    // Code of the payment means created in SetUp. It stays 0 until then, and a request with
    // codmoeda 0 counts as having no payment means.
    int moeda = 0;
};

// The stored vltotal of 99 and the NULL vlliquido are planted on purpose. totais must work from
// the lines and ignore them, and AtualizarTotaisPedido must overwrite both with 0. With no lines
// the percentages would divide by zero, so they are expected as 0 and not as NULL.
TEST_F(PedidoRepositorioTest, PedidoSemItensTemTotaisZeradosENaoNulos) {
    const qint64 n = pedidoVenda(tipos::Pedido);
    executarSql(QStringLiteral("UPDATE pedido SET vltotal = 99, vlliquido = NULL WHERE numped = ?"), {n});
    const TotaisPedido t = PedidoRepositorio::totais(n);
    EXPECT_EQ(t.linhas, 0);
    EXPECT_TRUE(t.TotalReal.ehZero());
    EXPECT_TRUE(t.TotalLiquido.ehZero());
    EXPECT_TRUE(t.PERLUCRO.ehZero());
    ItensPedido().AtualizarTotaisPedido(n, true);
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT vltotal FROM pedido WHERE numped = ?"), {n}), QStringLiteral("0.0000"));
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT vlliquido FROM pedido WHERE numped = ?"), {n}), QStringLiteral("0.0000"));
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT PercComiss FROM pedido WHERE numped = ?"), {n}), QStringLiteral("0.0000"))
        << "no commission percentage over a net total of 0";
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT perlucroreal FROM pedido WHERE numped = ?"), {n}), QStringLiteral("0.0000"));
}

// Gross is 3 x 33.33 + 50 = 149.99, and the discount of 10 leaves 139.99 net. Commission is an
// amount for the whole line, so 5 + 2.5 = 7.5 and the quantity of 3 does not multiply it. Cost is
// per unit and is multiplied.
TEST_F(PedidoRepositorioTest, TotaisDeDuasLinhasEArredondamentoDoLucro) {
    const qint64 n = pedidoVenda(tipos::Pedido);
    // 3 x 33,33 (profit 11,11 per unit) and 1 x 50 (profit 30); discount 10.
    linhaVenda({.numped = n, .qt = QStringLiteral("3"), .punit = QStringLiteral("33.33"), .vllucro = QStringLiteral("11.11"),
                .pcusto = QStringLiteral("22.22"), .vlcomissao = QStringLiteral("5")});
    linhaVenda({.numped = n, .codprod = 2, .punit = QStringLiteral("50"), .vllucro = QStringLiteral("30"),
                .pcusto = QStringLiteral("20"), .vlcomissao = QStringLiteral("2.5")});
    executarSql(QStringLiteral("UPDATE pedido SET vldesconto = 10 WHERE numped = ?"), {n});
    const TotaisPedido t = PedidoRepositorio::totais(n);
    EXPECT_EQ(t.linhas, 2);
    EXPECT_EQ(t.TotalReal, d("149.99"));
    EXPECT_EQ(t.Desconto, d("10"));
    EXPECT_EQ(t.TotalLiquido, d("139.99"));
    EXPECT_EQ(t.vlcomissao, d("7.5"));
    EXPECT_EQ(t.VLPCUSTOVENDA, d("86.66"));           // 3 x 22.22 + 20
    // The profit percentage is taken over the gross, before the discount, and is rounded to three
    // places: 63.33 x 100 / 149.99 gives 42.223. The column holds four places, hence 42.2230
    // further down.
    EXPECT_EQ(t.PERLUCRO, d("42.223"));               // (149.99 - 86.66) x 100 / 149.99 = 42.2228...
    EXPECT_EQ(t.VLPCUSTOVENDAREAL, d("86.66"));
    ItensPedido().AtualizarTotaisPedido(n, true);
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT vlliquido FROM pedido WHERE numped = ?"), {n}), QStringLiteral("139.9900"));
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT perlucro FROM pedido WHERE numped = ?"), {n}), QStringLiteral("42.2230"));
    // The commission percentage is taken over the net total, unlike the profit. 7.5 over 139.99 is
    // 5.3575..., which rounds to 5.36, while over the gross it would be about 5.00. Rounding in
    // the query keeps the check apart from the number of digits stored.
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT ROUND(PercComiss, 2) FROM pedido WHERE numped = ?"), {n}),
              QStringLiteral("5.3600")); // 7.5 x 100 / 139.99
}

// A typed percentage applies to the whole gross, but the resulting value is then restated over the
// gross without promotion lines. With 100 gross and 20 in promotion, 10% gives a value of 10, and
// 10 / 80 is an effective 12.5%. This table pins that rule together with the limit and the
// accepted range, with no order involved.
TEST_F(PedidoRepositorioTest, DescontosEmTabela) {
    // One row is one call. The amounts are text so that d can turn them into exact values, and
    // nome is printed on failure to tell which row broke.
    struct Caso {
        const char* nome;
        // Chooses the entry point: true reads digitado as an amount of money, false as a
        // percentage.
        bool porValor;
        const char* bruto;
        const char* promocao;
        const char* digitado;
        // Highest percentage allowed, where 0 means no limit. Both the typed and the effective
        // percentage have to fit: typed 10 passes a limit of 12, but its effective 12.5 does not.
        // A percentage equal to the limit is accepted.
        const char* limite;
        DescontoCalculado::Situacao situacao;
        const char* valor;
        const char* percentual;
        // True when the discountable gross is 0, as with 50 gross and 50 in promotion. No
        // percentage can be worked out over 0, so the result marks it as null.
        bool nulo;
    };
    const Caso casos[] = {
        {"10% on 100 with 20 in promotion", false, "100", "20", "10", "0", DescontoCalculado::Aceito, "10", "12.5", false},
        {"no limit: any percentage", false, "100", "0", "60", "0", DescontoCalculado::Aceito, "60", "60", false},
        {"typed above the limit", false, "100", "0", "15", "10", DescontoCalculado::AcimaDoLimite, "0", "0", false},
        {"effective above the limit", false, "100", "20", "10", "12", DescontoCalculado::AcimaDoLimite, "0", "0", false},
        {"effective at the limit", false, "100", "20", "10", "12.5", DescontoCalculado::Aceito, "10", "12.5", false},
        {"negative percentage", false, "100", "0", "-5", "0", DescontoCalculado::ForaDaFaixa, "0", "0", false},
        {"value restates the percentage", true, "100", "20", "8", "0", DescontoCalculado::Aceito, "8", "10", false},
        {"value above the limit", true, "100", "0", "30", "20", DescontoCalculado::AcimaDoLimite, "0", "0", false},
        {"negative value", true, "100", "0", "-1", "0", DescontoCalculado::ForaDaFaixa, "0", "0", false},
        {"value above the discountable gross", true, "100", "20", "80.01", "0", DescontoCalculado::ForaDaFaixa, "0", "0", false},
        {"value equal to the discountable gross", true, "100", "20", "80", "0", DescontoCalculado::Aceito, "80", "100", false},
        {"only promotion lines: no percentage", true, "50", "50", "0", "0", DescontoCalculado::Aceito, "0", "0", true},
    };
    for (const Caso& c : casos) {
        const DescontoCalculado r = c.porValor ? DescontoPedido::porValor(d(c.bruto), d(c.promocao), d(c.digitado), d(c.limite))
                                               : DescontoPedido::porPercentual(d(c.bruto), d(c.promocao), d(c.digitado), d(c.limite));
        EXPECT_EQ(r.situacao, c.situacao) << c.nome;
        // For a result out of range only the message is a promise. The zeros in those rows are
        // fillers, and the loop moves on before comparing them.
        if (r.situacao == DescontoCalculado::ForaDaFaixa) {
            EXPECT_FALSE(r.mensagem.isEmpty()) << c.nome;
            continue;
        }
        EXPECT_EQ(r.valor, d(c.valor)) << c.nome;
        EXPECT_EQ(r.percentualNulo, c.nulo) << c.nome;
        // A null percentage has no meaningful number behind it, so the number is compared only
        // when the flag is off.
        if (!c.nulo) EXPECT_EQ(r.percentual, d(c.percentual)) << c.nome;
        // The message is empty exactly when the discount is accepted. A discount above the limit
        // therefore comes back with value 0, percentage 0 and a text for the user.
        EXPECT_EQ(r.mensagem.isEmpty(), r.situacao == DescontoCalculado::Aceito) << c.nome;
    }
}

// The same rules carried through to the database. Lines of 80 and 20, the latter in promotion,
// make a gross of 100, so 10% stores a value of 10, an effective 12.5% and a net of 90. The two
// refusals differ: above the limit the discount is cleared, out of range the order keeps what it
// had.
TEST_F(PedidoRepositorioTest, DescontoAplicadoGravaOPedidoEOsTotais) {
    const qint64 n = pedidoVenda(tipos::Pedido);
    linhaVenda({.numped = n, .punit = QStringLiteral("80")});
    linhaVenda({.numped = n, .codprod = 2, .punit = QStringLiteral("20"), .promocao = QStringLiteral("S")});
    DescontoPedido::aplicarPercentual(n, d("10"));
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT vldesconto FROM pedido WHERE numped = ?"), {n}), QStringLiteral("10.0000"));
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT percdesconto FROM pedido WHERE numped = ?"), {n}), QStringLiteral("12.5000"));
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT vlliquido FROM pedido WHERE numped = ?"), {n}), QStringLiteral("90.0000"));
    // Above the limit the discount becomes 0.
    executarSql(QStringLiteral("UPDATE cadparametos SET MaxDescPed = 12"));
    // The UPDATE before this touches no row when the parameters table is empty, and the limit
    // would then not exist. The insert covers that case, so the limit of 12 holds either way.
    if (valorUnico(QStringLiteral("SELECT COUNT(*) FROM cadparametos")).toInt() == 0)
        executarSql(QStringLiteral("INSERT INTO cadparametos (codfilial, MaxDescPed) VALUES (1, 12)"));
    // The typed 10 is below 12, but the effective 12.5 is above it. The earlier discount of 10 is
    // replaced by 0 and the net goes back to 100, so the totals are rewritten on this refusal too.
    EXPECT_EQ(DescontoPedido::aplicarPercentual(n, d("10")).situacao, DescontoCalculado::AcimaDoLimite);
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT vldesconto FROM pedido WHERE numped = ?"), {n}), QStringLiteral("0.0000"));
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT vlliquido FROM pedido WHERE numped = ?"), {n}), QStringLiteral("100.0000"));
    // A value out of range changes nothing.
    DescontoPedido::aplicarValor(n, d("5"));
    // The discountable gross is 80, so 81 is out of range. The 5 applied just before, 6.25% and
    // within the limit, must still be stored afterwards.
    EXPECT_EQ(DescontoPedido::aplicarValor(n, d("81")).situacao, DescontoCalculado::ForaDaFaixa);
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT vldesconto FROM pedido WHERE numped = ?"), {n}), QStringLiteral("5.0000"));
}

// Saving is possible only while editing, and leaving or searching only when not editing. Cancel
// and delete follow the novo flag in all three states, while edit is offered only in Navegando.
TEST_F(PedidoRepositorioTest, BotoesPorEstado) {
    struct Caso {
        EstadoPedido estado;
        bool novo;
        // Filled by position, so the values in each row must keep the order in which BotoesVenda
        // declares its members. Reordering that struct would silently change the meaning of this
        // table.
        BotoesVenda esperado;
    };
    // novo, editar, salvar, cancelar, excluir, sair, pesquisar
    const Caso casos[] = {
        {EstadoPedido::Editando, true, {false, false, true, true, true, false, false}},
        {EstadoPedido::Editando, false, {false, false, true, false, false, false, false}},
        {EstadoPedido::Navegando, true, {true, true, false, true, true, true, true}},
        {EstadoPedido::Navegando, false, {true, true, false, false, false, true, true}},
        {EstadoPedido::Fechado, true, {true, false, false, true, true, true, true}},
        {EstadoPedido::Fechado, false, {true, false, false, false, false, true, true}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(botoesDoEstado(c.estado, c.novo), c.esperado) << int(c.estado) << " " << c.novo;
}

// The orders here exist only in memory, since recusaAbertura judges the object it is given. The
// database is needed just for the login of user 9, which appears in the reservation message. The
// user asking is 4 throughout.
TEST_F(PedidoRepositorioTest, RecusasAoAbrirEmTabela) {
    executarSql(QStringLiteral("INSERT INTO cadusuario (codusur, login, status) VALUES (9, 'BETO', 'S')"));
    struct Caso {
        const char* nome;
        QString tipo;
        bool faturadoData;
        // A billing kind such as "BOLETO" counts as invoiced even when there is no invoice date.
        // Either sign is enough to refuse, administrator or not.
        QString numchassi;
        // Code of the user holding the order, 0 for nobody. A reservation by user 4 does not stop
        // user 4, while one by user 9 stops even an administrator.
        int marcacao;
        bool admin;
        // Expected message, empty when the order may be opened. It is compared letter by letter,
        // so a change of wording in the repository has to be made here as well.
        QString recusa;
    };
    const Caso casos[] = {
        {"quote, any user", tipos::Orcamento, false, {}, 0, false, {}},
        {"order, administrator", tipos::Pedido, false, {}, 0, true, {}},
        {"order, other user", tipos::Pedido, false, {}, 0, false,
         QStringLiteral("Pedido em PEDIDO DE VENDA usuário sem premissão para modificar")},
        {"bonus, other user", tipos::Bonificacao, false, {}, 0, false,
         QStringLiteral("Pedido em BONIFICAÇÃO usuário sem premissão para modificar")},
        {"invoiced by date", tipos::Orcamento, true, {}, 0, true, QStringLiteral("Pedido já faturado não pode ser modficado")},
        {"invoiced by kind", tipos::Pedido, false, QStringLiteral("BOLETO"), 0, true,
         QStringLiteral("Pedido já faturado não pode ser modficado")},
        {"reserved by another", tipos::Orcamento, false, {}, 9, true, QStringLiteral("Lançamento já usado por BETO")},
        {"reserved by me", tipos::Orcamento, false, {}, 4, false, {}},
        {"cancelled", tipos::Cancelado, false, {}, 0, true, QStringLiteral("Pedido cancelado não pode ser modificado")},
    };
    for (const Caso& c : casos) {
        Pedido p;
        p.tipopedido = c.tipo;
        if (c.faturadoData) p.dtfatura = QDate(2026, 12, 1);
        p.numchassi = c.numchassi;
        p.codMarcacao = c.marcacao;
        EXPECT_EQ(PedidoRepositorio::recusaAbertura(p, 4, c.admin), c.recusa) << c.nome;
    }
}

// A refused save must leave the order as it was, so each case looks at three traces besides the
// result: the Estatistica mark, the quote number and the total. Each case gets its own order with
// one line of 100.
TEST_F(PedidoRepositorioTest, SalvarRecusaAntesDeGravar) {
    struct Caso {
        const char* nome;
        QString tipo;
        bool semMoeda;
        bool admin;
        const char* parcelas; // sum of the plan ("" = none)
        ResultadoSalvar esperado;
    };
    const Caso casos[] = {
        {"no payment means", tipos::Orcamento, true, true, "", ResultadoSalvar::SemFormaPagamento},
        {"bonus without the right", tipos::Bonificacao, false, false, "", ResultadoSalvar::BonificacaoSemDireito},
        {"instalments differ", tipos::Orcamento, false, true, "99", ResultadoSalvar::ParcelasDiferem},
        {"bonus skips the instalments", tipos::Bonificacao, false, true, "99", ResultadoSalvar::Salvo},
        {"instalments equal", tipos::Orcamento, false, true, "100", ResultadoSalvar::Salvo},
        {"no instalments", tipos::Pedido, false, false, "", ResultadoSalvar::Salvo},
    };
    for (const Caso& c : casos) {
        const qint64 n = pedidoVenda(c.tipo);
        // Starts the mark at "N" so that the "S" written by a successful save can be told from a
        // value that was already there.
        executarSql(QStringLiteral("UPDATE pedido SET Estatistica = 'N' WHERE numped = ?"), {n});
        linhaVenda({.numped = n});
        // An empty string means no plan at all, which is accepted. A plan of 99 against a total of
        // 100 is refused, except for a bonus, where instalments are not compared.
        if (*c.parcelas) parcelaVenda(n, 1, QString::fromLatin1(c.parcelas));
        DadosSalvar s = dados(n, c.tipo);
        if (c.semMoeda) s.codmoeda = 0;
        s.administrador = c.admin;
        EXPECT_EQ(PedidoRepositorio::salvar(s), c.esperado) << c.nome;
        const bool salvo = c.esperado == ResultadoSalvar::Salvo;
        EXPECT_EQ(textoColuna(QStringLiteral("SELECT Estatistica FROM pedido WHERE numped = ?"), {n}),
                  salvo ? QStringLiteral("S") : QStringLiteral("N"))
            << c.nome;
        // NumOrcamento may be NULL or 0 before a number is given, and the comparison reads as
        // false in both cases. Only a quote that was really saved gets a number; a saved order or
        // bonus does not.
        EXPECT_EQ(valorUnico(QStringLiteral("SELECT NumOrcamento > 0 FROM pedido WHERE numped = ?"), {n}).toBool(),
                  salvo && c.tipo == tipos::Orcamento)
            << c.nome << ": a refused save gives no quote number";
        // Inserting the line directly does not update the order's total. The 100 therefore proves
        // that the save itself recalculated it, and the 0 that a refusal stopped before doing so.
        EXPECT_EQ(textoColuna(QStringLiteral("SELECT vltotal FROM pedido WHERE numped = ?"), {n}),
                  salvo ? QStringLiteral("100.0000") : QStringLiteral("0.0000"))
            << c.nome;
    }
}

// With 41 as the highest number stored, the first two saves give 42 and 43. The number comes back
// through the second argument, also when the quote already had one.
TEST_F(PedidoRepositorioTest, NumeroDeOrcamentoDadoUmaVezESemRepetir) {
    executarSql(QStringLiteral("INSERT INTO pedido (tipopedido, NumOrcamento) VALUES ('O', 41)"));
    const qint64 a = pedidoVenda(tipos::Orcamento);
    const qint64 b = pedidoVenda(tipos::Orcamento);
    qint64 numA = 0, numB = 0;
    ASSERT_EQ(PedidoRepositorio::salvar(dados(a, tipos::Orcamento), &numA), ResultadoSalvar::Salvo);
    ASSERT_EQ(PedidoRepositorio::salvar(dados(b, tipos::Orcamento), &numB), ResultadoSalvar::Salvo);
    EXPECT_EQ(numA, 42);
    EXPECT_EQ(numB, 43);
    qint64 deNovo = 0;
    ASSERT_EQ(PedidoRepositorio::salvar(dados(a, tipos::Orcamento), &deNovo), ResultadoSalvar::Salvo);
    EXPECT_EQ(deNovo, 42) << "a quote keeps its number";
    // A number written meanwhile by another program without the lock is skipped.
    executarSql(QStringLiteral("INSERT INTO pedido (tipopedido, NumOrcamento) VALUES ('O', 44)"));
    executarSql(QStringLiteral("UPDATE pedido SET NumOrcamento = 45 WHERE NumOrcamento = 44"));
    executarSql(QStringLiteral("INSERT INTO pedido (tipopedido, NumOrcamento) VALUES ('O', 44)"));
    // The table now holds both 44 and 45, and the row with 45 was inserted before the one with 44.
    // Counting on from the last number given here would yield 44, and counting from the newest row
    // would yield 45, both taken. Only going past the highest gives 46.
    const qint64 c = pedidoVenda(tipos::Orcamento);
    qint64 numC = 0;
    ASSERT_EQ(PedidoRepositorio::salvar(dados(c, tipos::Orcamento), &numC), ResultadoSalvar::Salvo);
    EXPECT_EQ(numC, 46);
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(*) FROM pedido WHERE NumOrcamento = 46")).toInt(), 1);
}

// The order may change between opening and saving, so salvar has to check the stored row again and
// not rely on the check at opening. The requests carry administrator rights, which shows that
// those rights do not override an invoice or another user's reservation.
TEST_F(PedidoRepositorioTest, SalvarRecusaPedidoFaturadoOuReservadoNoMeioTempo) {
    executarSql(QStringLiteral("INSERT INTO cadusuario (codusur, login, status) VALUES (9, 'BETO', 'S')"));
    const qint64 f = pedidoVenda(tipos::Pedido);
    executarSql(QStringLiteral("UPDATE pedido SET dtfatura = CURDATE() WHERE numped = ?"), {f});
    EXPECT_EQ(PedidoRepositorio::salvar(dados(f, tipos::Pedido)), ResultadoSalvar::Faturado);
    const qint64 r = pedidoVenda(tipos::Pedido);
    executarSql(QStringLiteral("UPDATE pedido SET CodMarcacao = 9 WHERE numped = ?"), {r});
    EXPECT_EQ(PedidoRepositorio::salvar(dados(r, tipos::Pedido)), ResultadoSalvar::Reservado);
}

// A saved order leaves marks outside its own tables: the last sale date on the products sold, the
// last visit of the customer and the order number on the calls billed. Product 2 is not on the
// order, so its date must stay NULL, which catches an update without the proper filter.
TEST_F(PedidoRepositorioTest, SalvarCarimbaProdutosClienteEChamados) {
    chamadoVenda(105, 30, QStringLiteral("OS-1"), QDate(2026, 12, 10));
    const qint64 n = pedidoVenda(tipos::Pedido);
    executarSql(QStringLiteral("UPDATE pedido SET CodChamado = '105' WHERE numped = ?"), {n});
    linhaVenda({.numped = n});
    ASSERT_EQ(PedidoRepositorio::salvar(dados(n, tipos::Pedido)), ResultadoSalvar::Salvo);
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT DTULTVENDA = CURDATE() FROM cadprod WHERE codprod = 1")).toInt(), 1);
    EXPECT_TRUE(valorUnico(QStringLiteral("SELECT DTULTVENDA FROM cadprod WHERE codprod = 2")).isNull());
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT dtultvisita = CURDATE() FROM cadcliente WHERE codcli = 30")).toInt(), 1);
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT numped FROM cadchamado WHERE codchamado = 105")).toLongLong(), n);
}

// Deleting must undo what the sale did. An order or a bonus had taken goods out, so 10 + 2 = 12,
// while a quote never moved stock and stays at 10. The lines are inserted directly, without moving
// stock, which is why 10 is the figure before deleting in all three cases.
TEST_F(PedidoRepositorioTest, ExcluirDevolveEstoquePartesChamadosEParcelasPorTipo) {
    struct Caso {
        QString tipo;
        const char* estoque1;  // resale product, 2 sold
        const char* estoque3;  // service
    };
    const Caso casos[] = {
        {tipos::Pedido, "12.0000", "0.0000"},
        {tipos::Bonificacao, "12.0000", "0.0000"},
        {tipos::Orcamento, "10.0000", "0.0000"},
    };
    for (const Caso& c : casos) {
        // The previous case leaves the stock at 12, so it is set back to 10 for each kind to start
        // alike.
        executarSql(QStringLiteral("UPDATE cadprod SET qtestoque = 10 WHERE codprod = 1"));
        const qint64 n = pedidoVenda(c.tipo);
        // The call's code is derived from the order number, which keeps the calls of the three
        // rounds apart.
        chamadoVenda(200 + n, 30, QStringLiteral("OS"), QDate(2026, 12, 1));
        const qint64 parte = parteChamado(200 + n, 1, 2);
        const qint64 linha = linhaVenda({.numped = n, .qt = QStringLiteral("2")});
        linhaVenda({.numped = n, .codprod = 3});
        // Links the part to the order and to its line as billing would. The line's number has to
        // exist first, so this comes after the inserts.
        executarSql(QStringLiteral("UPDATE cadchamadoitens SET numped = ?, ItemPedido = ? WHERE coditemID = ?"), {n, linha, parte});
        executarSql(QStringLiteral("UPDATE cadchamado SET numped = ? WHERE codchamado = ?"), {n, 200 + n});
        parcelaVenda(n, 1, QStringLiteral("100"));
        ASSERT_EQ(PedidoRepositorio::excluir(n, 4), ResultadoExclusao::Excluido) << c.tipo.toStdString();
        EXPECT_EQ(textoColuna(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 1")), QString::fromLatin1(c.estoque1))
            << c.tipo.toStdString();
        EXPECT_EQ(textoColuna(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 3")), QString::fromLatin1(c.estoque3));
        EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped = ?"), {n}).toInt(), 0);
        EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(*) FROM pedido WHERE numped = ?"), {n}).toInt(), 0);
        EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(*) FROM cadformapag WHERE numped = ?"), {n}).toInt(), 0);
        // The part itself survives and only its links are cleared, making it available for billing
        // again. The sum is 0 when neither the order nor the line is referred to any more.
        EXPECT_EQ(valorUnico(QStringLiteral("SELECT numped + ItemPedido FROM cadchamadoitens WHERE coditemID = ?"), {parte}).toInt(), 0);
        EXPECT_EQ(valorUnico(QStringLiteral("SELECT numped FROM cadchamado WHERE codchamado = ?"), {200 + n}).toInt(), 0);
    }
}

// An invoice date, a billing kind or another user's reservation each block the deletion alone. A
// reservation by user 4, who is deleting, does not.
TEST_F(PedidoRepositorioTest, ExcluirRecusaFaturadoEReservado) {
    executarSql(QStringLiteral("INSERT INTO cadusuario (codusur, login, status) VALUES (9, 'BETO', 'S')"));
    struct Caso {
        const char* nome;
        // Puts the order into the state under test. Its single placeholder takes the order number.
        const char* sql;
        ResultadoExclusao esperado;
    };
    const Caso casos[] = {
        {"invoiced date", "UPDATE pedido SET dtfatura = CURDATE() WHERE numped = ?", ResultadoExclusao::Faturado},
        {"billing kind", "UPDATE pedido SET numchassi = 'BOLETO' WHERE numped = ?", ResultadoExclusao::Faturado},
        {"reserved by another", "UPDATE pedido SET CodMarcacao = 9 WHERE numped = ?", ResultadoExclusao::Reservado},
        {"reserved by me", "UPDATE pedido SET CodMarcacao = 4 WHERE numped = ?", ResultadoExclusao::Excluido},
    };
    for (const Caso& c : casos) {
        executarSql(QStringLiteral("UPDATE cadprod SET qtestoque = 10 WHERE codprod = 1"));
        const qint64 n = pedidoVenda(tipos::Pedido);
        linhaVenda({.numped = n, .qt = QStringLiteral("2")});
        parcelaVenda(n, 1, QStringLiteral("200"));
        executarSql(QString::fromLatin1(c.sql), {n});
        EXPECT_EQ(PedidoRepositorio::excluir(n, 4), c.esperado) << c.nome;
        // Deletion is all or nothing: when refused, the line and the instalment remain and the
        // stock stays at 10. When accepted, both are gone and the 2 units come back.
        const bool ficou = c.esperado != ResultadoExclusao::Excluido;
        EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped = ?"), {n}).toInt(), ficou ? 1 : 0) << c.nome;
        EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(*) FROM cadformapag WHERE numped = ?"), {n}).toInt(), ficou ? 1 : 0) << c.nome;
        EXPECT_EQ(textoColuna(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 1")),
                  ficou ? QStringLiteral("10.0000") : QStringLiteral("12.0000"))
            << c.nome;
    }
}

TEST_F(PedidoRepositorioTest, ListasDosChamadosNaOrdemDaEntregaComDatasAlinhadas) {
    // Stored in another order than the hand-over's.
    chamadoVenda(98, 30, QStringLiteral("OS-98"), QDate(2026, 12, 3));
    chamadoVenda(103, 30, QStringLiteral("OS,103"), QDate(2026, 12, 2));
    chamadoVenda(105, 30, QStringLiteral("OS-105"), QDate(2026, 12, 1));
    // The input carries only codes and numbers, so the dates are looked up by call. They must be
    // put in the order of the input, because a date belongs to the code at the same position:
    // 2026-12-01 goes with 105. Stored order and code order are both the reverse of it and would
    // fail here.
    const ListasChamados l = PedidoRepositorio::listasChamados(
        {{105, QStringLiteral("OS-105")}, {103, QStringLiteral("OS,103")}, {98, QStringLiteral("OS-98")}});
    EXPECT_EQ(l.codChamado, QStringLiteral("105,103,98"));
    EXPECT_EQ(l.dtatendimento, QStringLiteral("2026-12-01,2026-12-02,2026-12-03"));
    // A comma inside a number is kept unchanged, so this text has four pieces for three calls and
    // cannot be matched to the codes by position.
    EXPECT_EQ(l.numos, QStringLiteral("OS-105,OS,103,OS-98"));
}

// The steps run in sequence on one order, so each starts from the stock the previous one left: 10,
// then 8, 8, 10 and 10. Stock moves only when the change crosses between a quote and a kind that
// takes goods out. The service line stays at 0 throughout.
TEST_F(PedidoRepositorioTest, MudarTipoMoveOEstoqueDosItens) {
    struct Passo {
        QString tipo;
        // Asking for the kind the order already has counts as accepted, though nothing moves.
        bool aceito;
        const char* estoque; // of the resale product, 2 on the order
    };
    const qint64 n = pedidoVenda(tipos::Orcamento);
    linhaVenda({.numped = n, .qt = QStringLiteral("2")});
    linhaVenda({.numped = n, .codprod = 3});
    const Passo passos[] = {
        {tipos::Pedido, true, "8.0000"},      // a quote becomes an order: its lines' stock goes out
        {tipos::Bonificacao, true, "8.0000"}, // order to bonus: nothing moves
        {tipos::Orcamento, true, "10.0000"},  // back to a quote: the stock comes back
        {tipos::Orcamento, true, "10.0000"},  // the same kind: nothing
    };
    for (const Passo& p : passos) {
        EXPECT_EQ(PedidoRepositorio::mudarTipo(n, p.tipo, 4), p.aceito) << p.tipo.toStdString();
        EXPECT_EQ(textoColuna(QStringLiteral("SELECT tipopedido FROM pedido WHERE numped = ?"), {n}), p.tipo);
        EXPECT_EQ(textoColuna(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 1")), QString::fromLatin1(p.estoque))
            << p.tipo.toStdString();
        EXPECT_EQ(textoColuna(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 3")), QStringLiteral("0.0000"));
    }
    // Invoiced or reserved by another user: refused, nothing moves.
    executarSql(QStringLiteral("INSERT INTO cadusuario (codusur, login, status) VALUES (9, 'BETO', 'S')"));
    // The order is a quote again at this point, so an accepted change would bring the stock down
    // to 8, and 10 proves the refusal came first. The second statement also clears the
    // reservation, leaving the invoice date as the only reason to refuse.
    for (const char* sql : {"UPDATE pedido SET CodMarcacao = 9 WHERE numped = ?",
                            "UPDATE pedido SET CodMarcacao = 0, dtfatura = CURDATE() WHERE numped = ?"}) {
        executarSql(QString::fromLatin1(sql), {n});
        EXPECT_FALSE(PedidoRepositorio::mudarTipo(n, tipos::Pedido, 4)) << sql;
        EXPECT_EQ(textoColuna(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 1")), QStringLiteral("10.0000"));
    }
}

} // namespace

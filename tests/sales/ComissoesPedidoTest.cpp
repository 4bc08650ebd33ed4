// The commission recalculation of a period, against sums worked out by hand
// on a small set of orders: the discount factor, the lines without a
// percentage, the orders the list leaves out, and one transaction.
#include "core/BancoDados.h"
#include "sales/ComissoesPedido.h"
#include "tests/sales/DadosVendas.h"
#include "tests/support/BancoDeTeste.h"

#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::vendas;
using namespace telvara::teste;

namespace {

class ComissoesPedidoTest : public TesteComBanco {
protected:
    // An invoiced order with its lines: {vlliq, perComissao (null: none), vlcomissao stored}.
    struct Linha {
        const char* vlliq;
        const char* per;
        const char* comissao;
    };
    static QVariant textoOuNulo(const char* v) {
        return v ? QVariant(QString::fromLatin1(v)) : QVariant(QMetaType(QMetaType::QString));
    }
    void pedido(qint64 numped, const char* tipo, const char* fatura, const char* vltotal, const char* vldesconto,
                const char* vlcomissao, std::initializer_list<Linha> linhas, const char* estatistica = "S") {
        executarSql(QStringLiteral("INSERT INTO pedido (numped, tipopedido, dtpedido, dtfatura, codcli, vltotal, vldesconto,"
                                   " vlcomissao, Estatistica) VALUES (?, ?, ?, ?, 30, ?, ?, ?, ?)"),
                    {numped, QString::fromLatin1(tipo), QDate::fromString(QString::fromLatin1(fatura), QStringLiteral("yyyy-MM-dd")),
                     QDate::fromString(QString::fromLatin1(fatura), QStringLiteral("yyyy-MM-dd")), textoOuNulo(vltotal),
                     textoOuNulo(vldesconto),
                     QString::fromLatin1(vlcomissao), QString::fromLatin1(estatistica)});
        for (const Linha& l : linhas)
            executarSql(QStringLiteral("INSERT INTO pedidoitens (numped, codprod, qt, punit, vlliq, perComissao, vlcomissao,"
                                       " Estatistica) VALUES (?, 1, 1, ?, ?, ?, ?, 'S')"),
                        {numped, QString::fromLatin1(l.vlliq), QString::fromLatin1(l.vlliq), textoOuNulo(l.per),
                         QString::fromLatin1(l.comissao)});
    }
    static QString comissaoPedido(qint64 numped) {
        return textoColuna(QStringLiteral("SELECT vlcomissao FROM pedido WHERE numped = ?"), {numped});
    }
    static QStringList comissoesLinhas(qint64 numped) {
        QStringList r;
        Consulta c(QStringLiteral("SELECT vlcomissao FROM pedidoitens WHERE numped = ? ORDER BY coditem"));
        c.bind(numped).exigir();
        while (c.proximo()) r << textoDoValor(c.valor(0));
        return r;
    }
};

TEST_F(ComissoesPedidoTest, RecalculaPeloDescontoDoPedidoEmUmaTransacao) {
    clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
    // 10% discount: f = 0,9. 200 at 5% -> 9,00; 133,33 at 3% -> 3,60 (3,59991); a line without a percentage keeps 7.
    pedido(1, "I", "2026-03-10", "333.33", "33.333", "1", {{"200", "5", "0"}, {"133.33", "3", "0"}, {"50", "0", "7"}});
    // No discount: f = 1. 99,99 at 2,5% -> 2,50 (2,49975).
    pedido(2, "E", "2026-03-31", "99.99", nullptr, "0.01", {{"99.99", "2.5", "1"}});
    // Left out: commission 0, bonus, quote, outside the period, out of the statistics.
    pedido(3, "I", "2026-03-10", "100", "0", "0", {{"100", "5", "0"}});
    pedido(4, "B", "2026-03-10", "100", "0", "3", {{"100", "5", "3"}});
    pedido(5, "O", "2026-03-10", "100", "0", "3", {{"100", "5", "3"}});
    pedido(6, "I", "2026-04-01", "100", "0", "3", {{"100", "5", "3"}});
    pedido(7, "I", "2026-03-10", "100", "0", "3", {{"100", "5", "3"}}, "N");
    // No gross value: the discount cannot be shared; left as it is and counted.
    pedido(8, "I", "2026-03-15", "0", "0", "4", {{"0", "5", "4"}});

    const ResultadoRecalculo r = ComissoesPedido(BancoDados::conexao()).recalcular(QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(r.pedidos, 2);
    EXPECT_EQ(r.linhas, 3);
    EXPECT_EQ(r.semValorBruto, 1);
    EXPECT_EQ(comissoesLinhas(1), (QStringList{"9.0000", "3.6000", "7.0000"}));
    EXPECT_EQ(comissaoPedido(1), QStringLiteral("12.6000")) << "the lines with a percentage, to the cent";
    EXPECT_EQ(comissoesLinhas(2), QStringList{"2.5000"});
    EXPECT_EQ(comissaoPedido(2), QStringLiteral("2.5000"));
    for (qint64 n : {4, 5, 6, 7}) EXPECT_EQ(comissaoPedido(n), QStringLiteral("3.0000")) << n;
    EXPECT_EQ(comissaoPedido(3), QStringLiteral("0.0000"));
    EXPECT_EQ(comissoesLinhas(8), QStringList{"4.0000"});

    // A second run changes nothing and says so.
    const ResultadoRecalculo de_novo = ComissoesPedido(BancoDados::conexao()).recalcular(QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(de_novo.pedidos, 2);
    EXPECT_EQ(de_novo.linhas, 0);
}

TEST_F(ComissoesPedidoTest, MesmoResultadoComPoucosOuMuitosPedidosDoPeriodo) {
    clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
    pedido(1, "I", "2026-03-10", "333.33", "33.333", "1", {{"200", "5", "0"}, {"133.33", "3", "0"}, {"50", "0", "7"}});
    pedido(2, "E", "2026-03-31", "99.99", nullptr, "0.01", {{"99.99", "2.5", "1"}});
    // The period's orders are all the orders, then a few among many: the lines
    // are reached by one pass over them, then through the order index.
    for (int outros : {0, 40}) {
        for (int i = 0; i < outros; ++i)
            pedido(100 + i, "I", "2025-06-10", "100", "0", "3", {{"100", "5", "3"}});
        // The choice reads the server's estimate of the orders' count: made exact.
        executarSql(QStringLiteral("ANALYZE TABLE pedido"));
        executarSql(QStringLiteral("UPDATE pedidoitens SET vlcomissao = 0 WHERE numped IN (1, 2) AND perComissao > 0"));
        executarSql(QStringLiteral("UPDATE pedido SET vlcomissao = 1 WHERE numped IN (1, 2)"));
        const ResultadoRecalculo r =
            ComissoesPedido(BancoDados::conexao()).recalcular(QDate(2026, 3, 1), QDate(2026, 3, 31));
        EXPECT_EQ(r.pedidos, 2) << outros;
        EXPECT_EQ(r.linhas, 3) << outros;
        EXPECT_EQ(comissoesLinhas(1), (QStringList{"9.0000", "3.6000", "7.0000"})) << outros;
        EXPECT_EQ(comissaoPedido(1), QStringLiteral("12.6000")) << outros;
        EXPECT_EQ(comissaoPedido(2), QStringLiteral("2.5000")) << outros;
    }
    EXPECT_EQ(comissaoPedido(100), QStringLiteral("3.0000"));
}

TEST_F(ComissoesPedidoTest, PedidoSemLinhasComissionadasFicaComZero) {
    clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
    pedido(1, "I", "2026-03-10", "100", "0", "5", {{"100", "0", "5"}});
    const ResultadoRecalculo r = ComissoesPedido(BancoDados::conexao()).recalcular(QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(r.pedidos, 1);
    EXPECT_EQ(r.linhas, 0);
    EXPECT_EQ(comissoesLinhas(1), QStringList{"5.0000"}) << "a line without a percentage keeps its value";
    EXPECT_EQ(comissaoPedido(1), QStringLiteral("0.0000")) << "the order counts only the lines with a percentage";
}

// One order per case, alone on its invoice day: the lines' values, the
// order's sum and what the result counts.
TEST_F(ComissoesPedidoTest, CasosDoRecalculo) {
    clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
    struct Caso {
        const char* nome;
        const char* vltotal;
        const char* vldesconto;
        std::initializer_list<Linha> linhas;
        QStringList comissoes;   // the lines afterwards, in their order
        const char* soma;        // the order afterwards
        int alteradas, pedidos, semValorBruto;
    };
    const Caso casos[] = {
        // f = 0,9: 100 at 5% is already 4,50 and is not counted; 50 at 2% -> 0,90.
        {"linhas já certas", "150", "15", {{"100", "5", "4.5"}, {"50", "2", "0"}}, {"4.5000", "0.9000"}, "5.4000", 1, 1, 0},
        // No discount: the line without a percentage keeps its 7 and is not summed.
        {"percentual nulo", "200", "0", {{"100", nullptr, "7"}, {"100", "5", "0"}}, {"7.0000", "5.0000"}, "5.0000", 1, 1, 0},
        // The whole value as discount: f = 0.
        {"desconto de 100%", "80", "80", {{"80", "5", "4"}, {"0", "3", "0"}}, {"0.0000", "0.0000"}, "0.0000", 1, 1, 0},
        // No gross value: no factor, nothing written, and no division by zero.
        {"valor bruto zero", "0", "10", {{"100", "5", "3"}}, {"3.0000"}, "1.0000", 0, 0, 1},
        {"valor bruto nulo", nullptr, "10", {{"100", "5", "3"}}, {"3.0000"}, "1.0000", 0, 0, 1},
        // f = 0,6667 (2/3 to four places): 10 at 5% -> 0,33335 -> 0,33 each; the
        // order is the sum of the rounded lines, 0,99, not the rounded sum 1,00.
        {"soma ao centavo", "300", "100", {{"10", "5", "0"}, {"10", "5", "0"}, {"10", "5", "0"}},
         {"0.3300", "0.3300", "0.3300"}, "0.9900", 3, 1, 0},
        // A discount with no percentage anywhere: the order drops to 0.
        {"sem linhas comissionadas", "100", "0", {{"100", "0", "2"}, {"100", nullptr, "1"}}, {"2.0000", "1.0000"},
         "0.0000", 0, 1, 0},
    };
    qint64 numped = 0;
    for (const Caso& c : casos) {
        ++numped;
        const QDate dia = QDate(2026, 5, 1).addDays(int(numped));
        pedido(numped, "I", dia.toString(Qt::ISODate).toLatin1().constData(), c.vltotal, c.vldesconto, "1", c.linhas);
        const ResultadoRecalculo r = ComissoesPedido(BancoDados::conexao()).recalcular(dia, dia);
        EXPECT_EQ(comissoesLinhas(numped), c.comissoes) << c.nome;
        EXPECT_EQ(comissaoPedido(numped), QString::fromLatin1(c.soma)) << c.nome;
        EXPECT_EQ(r.linhas, c.alteradas) << c.nome;
        EXPECT_EQ(r.pedidos, c.pedidos) << c.nome;
        EXPECT_EQ(r.semValorBruto, c.semValorBruto) << c.nome;
    }
}

// A rerun over values already right writes no row at all: refusing every
// write to the two tables does not stop it.
TEST_F(ComissoesPedidoTest, ReexecucaoNaoRegravaLinhasNemPedidosCertos) {
    clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
    pedido(1, "I", "2026-03-10", "333.33", "33.333", "1", {{"200", "5", "0"}, {"133.33", "3", "0"}, {"50", "0", "7"}});
    pedido(2, "I", "2026-03-11", "100", "0", "2", {{"100", "2", "2"}});
    ComissoesPedido c(BancoDados::conexao());
    EXPECT_EQ(c.recalcular(QDate(2026, 3, 1), QDate(2026, 3, 31)).linhas, 2);
    for (const char* tabela : {"pedido", "pedidoitens"})
        executarSql(QStringLiteral("CREATE TRIGGER recusa_%1 BEFORE UPDATE ON %1 FOR EACH ROW"
                                   " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'regravado'")
                        .arg(QLatin1String(tabela)));
    ResultadoRecalculo r;
    EXPECT_NO_THROW(r = c.recalcular(QDate(2026, 3, 1), QDate(2026, 3, 31)));
    EXPECT_EQ(r.pedidos, 2);
    EXPECT_EQ(r.linhas, 0);

    // One line put wrong by hand: only that line and its order are written.
    executarSql(QStringLiteral("DROP TRIGGER recusa_pedidoitens"));
    executarSql(QStringLiteral("DROP TRIGGER recusa_pedido"));
    executarSql(QStringLiteral("UPDATE pedidoitens SET vlcomissao = NULL WHERE numped = 2"));
    executarSql(QStringLiteral("UPDATE pedido SET vlcomissao = 5 WHERE numped = 2"));
    executarSql(QStringLiteral("CREATE TRIGGER recusa_pedido BEFORE UPDATE ON pedido FOR EACH ROW"
                               " IF OLD.numped <> 2 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'regravado'; END IF"));
    EXPECT_NO_THROW(r = c.recalcular(QDate(2026, 3, 1), QDate(2026, 3, 31)));
    EXPECT_EQ(r.linhas, 1);
    EXPECT_EQ(comissoesLinhas(2), QStringList{"2.0000"});
    EXPECT_EQ(comissaoPedido(2), QStringLiteral("2.0000"));
    EXPECT_EQ(comissaoPedido(1), QStringLiteral("12.6000"));
}

// A commissioned line without a net value has no new commission: it keeps
// what it holds, and an order whose every such line holds nothing sums to 0
// instead of stopping the whole run.
TEST_F(ComissoesPedidoTest, LinhaSemValorLiquidoFicaComoEsta) {
    clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
    pedido(1, "I", "2026-03-10", "100", "0", "1", {{"100", "5", "0"}, {"50", "4", "0"}});
    pedido(2, "I", "2026-03-11", "100", "0", "1", {{"100", "2", "0"}});
    executarSql(QStringLiteral("UPDATE pedidoitens SET vlliq = NULL, vlcomissao = 1.5 WHERE numped = 1 AND perComissao = 4"));
    executarSql(QStringLiteral("UPDATE pedidoitens SET vlliq = NULL, vlcomissao = NULL WHERE numped = 2"));
    ResultadoRecalculo r;
    ASSERT_NO_THROW(r = ComissoesPedido(BancoDados::conexao()).recalcular(QDate(2026, 3, 1), QDate(2026, 3, 31)));
    EXPECT_EQ(r.linhas, 1);
    EXPECT_EQ(comissoesLinhas(1), (QStringList{"5.0000", "1.5000"}));
    EXPECT_EQ(comissaoPedido(1), QStringLiteral("6.5000"));
    EXPECT_EQ(comissaoPedido(2), QStringLiteral("0.0000"));
}

TEST_F(ComissoesPedidoTest, FalhaNoMeioNaoDeixaNadaEscrito) {
    clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
    pedido(1, "I", "2026-03-10", "200", "20", "1", {{"200", "5", "0"}, {"100", "4", "0"}});
    pedido(2, "I", "2026-03-11", "100", "0", "1", {{"100", "2", "0"}});
    // Where the run fails: a line of the second order, after the first
    // order's lines were written; the orders' sums, after every line was.
    const struct {
        const char* onde;
        const char* gatilho;
    } falhas[] = {
        {"linhas", "CREATE TRIGGER recusa BEFORE UPDATE ON pedidoitens FOR EACH ROW"
                   " IF NEW.numped = 2 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'; END IF"},
        {"pedidos", "CREATE TRIGGER recusa BEFORE UPDATE ON pedido FOR EACH ROW"
                    " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'"},
    };
    ComissoesPedido c(BancoDados::conexao());
    for (const auto& f : falhas) {
        executarSql(QString::fromLatin1(f.gatilho));
        EXPECT_THROW(c.recalcular(QDate(2026, 3, 1), QDate(2026, 3, 31)), ErroBanco) << f.onde;
        executarSql(QStringLiteral("DROP TRIGGER recusa"));
        EXPECT_EQ(comissoesLinhas(1), (QStringList{"0.0000", "0.0000"})) << f.onde;
        EXPECT_EQ(comissoesLinhas(2), QStringList{"0.0000"}) << f.onde;
        EXPECT_EQ(comissaoPedido(1), QStringLiteral("1.0000")) << f.onde;
        EXPECT_EQ(comissaoPedido(2), QStringLiteral("1.0000")) << f.onde;
    }
    // What the failed runs left behind does not stop the next one.
    const ResultadoRecalculo r = c.recalcular(QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(r.linhas, 3);
    EXPECT_EQ(comissoesLinhas(1), (QStringList{"9.0000", "3.6000"}));
    EXPECT_EQ(comissaoPedido(1), QStringLiteral("12.6000"));
    EXPECT_EQ(comissaoPedido(2), QStringLiteral("2.0000"));
}

} // namespace

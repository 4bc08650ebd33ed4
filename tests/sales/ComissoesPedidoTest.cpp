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
    // An invoiced order with its lines: {vlliq, perComissao, vlcomissao stored}.
    struct Linha {
        const char* vlliq;
        const char* per;
        const char* comissao;
    };
    void pedido(qint64 numped, const char* tipo, const char* fatura, const char* vltotal, const char* vldesconto,
                const char* vlcomissao, std::initializer_list<Linha> linhas, const char* estatistica = "S") {
        executarSql(QStringLiteral("INSERT INTO pedido (numped, tipopedido, dtpedido, dtfatura, codcli, vltotal, vldesconto,"
                                   " vlcomissao, Estatistica) VALUES (?, ?, ?, ?, 30, ?, ?, ?, ?)"),
                    {numped, QString::fromLatin1(tipo), QDate::fromString(QString::fromLatin1(fatura), QStringLiteral("yyyy-MM-dd")),
                     QDate::fromString(QString::fromLatin1(fatura), QStringLiteral("yyyy-MM-dd")), QString::fromLatin1(vltotal),
                     vldesconto ? QVariant(QString::fromLatin1(vldesconto)) : QVariant(QMetaType(QMetaType::QString)),
                     QString::fromLatin1(vlcomissao), QString::fromLatin1(estatistica)});
        for (const Linha& l : linhas)
            executarSql(QStringLiteral("INSERT INTO pedidoitens (numped, codprod, qt, punit, vlliq, perComissao, vlcomissao,"
                                       " Estatistica) VALUES (?, 1, 1, ?, ?, ?, ?, 'S')"),
                        {numped, QString::fromLatin1(l.vlliq), QString::fromLatin1(l.vlliq), QString::fromLatin1(l.per),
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

TEST_F(ComissoesPedidoTest, FalhaNoMeioNaoDeixaNadaEscrito) {
    clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
    pedido(1, "I", "2026-03-10", "200", "20", "1", {{"200", "5", "0"}});
    // The order's total cannot be written: the lines' new values go back too.
    executarSql(QStringLiteral("CREATE TRIGGER recusa_comissao BEFORE UPDATE ON pedido FOR EACH ROW"
                               " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'"));
    EXPECT_THROW(ComissoesPedido(BancoDados::conexao()).recalcular(QDate(2026, 3, 1), QDate(2026, 3, 31)), ErroBanco);
    executarSql(QStringLiteral("DROP TRIGGER recusa_comissao"));
    EXPECT_EQ(comissoesLinhas(1), QStringList{"0.0000"});
    EXPECT_EQ(comissaoPedido(1), QStringLiteral("1.0000"));
}

} // namespace

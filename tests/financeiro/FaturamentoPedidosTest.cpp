/*
 * Checks that a list of orders is invoiced as a whole or not at all. Each call claims the orders
 * with a date and a billing kind, and may run a callback that writes receivables in the same
 * transaction. The tests cover which orders are refused, the undoing of a partly valid list, and
 * two stations competing for one order until a reversal frees it.
 */
#include "financeiro/FaturamentoPedidos.h"

#include "tests/support/Estacoes.h"
#include "tests/support/BancoDeTeste.h"

#include <gtest/gtest.h>

namespace telvara {
namespace {

class FaturamentoPedidosTest : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // 10 and 11 pending, 12 invoiced, 13 with a billing kind but no date, 14 with '' kind
        executarSql("INSERT INTO pedido (numped, dtfatura, numchassi) VALUES (10, NULL, NULL), (11, NULL, NULL),"
                    " (12, '2026-05-01', 'BOLETO'), (13, NULL, 'TODOS'), (14, NULL, '')");
    }
    // A NULL kind is shown as <null> so that it differs from an empty one, which leaves nothing
    // after the bar.
    QString pedido(qint64 n) {
        return valorUnico("SELECT CONCAT(COALESCE(dtfatura, '-'), '|', COALESCE(numchassi, '<null>')) FROM pedido"
                          " WHERE numped = ?",
                          {n})
            .toString();
    }
};

TEST_F(FaturamentoPedidosTest, TabelaDePedidos) {
    struct Caso {
        const char* lista;
        bool ok;
        qint64 recusado;
    };
    // An order is pending only with no date and no billing kind, where '' counts as none: 13 is
    // refused for its kind alone and 14 passes. An unknown number is refused by name, while an
    // empty list fails with 0 because there is no order to point to.
    const Caso casos[] = {{"12", false, 12}, {"13", false, 13}, {"99", false, 99}, {"14", true, 0}, {"", false, 0}};
    FaturamentoPedidos f;
    for (const Caso& c : casos) {
        const ResultadoFaturamento r = f.faturar(ListaNumeros::ler(c.lista), QDate(2026, 5, 20), QString());
        EXPECT_EQ(r.ok, c.ok) << c.lista;
        EXPECT_EQ(r.pedidoRecusado, c.recusado) << c.lista;
        EXPECT_EQ(r.mensagem.isEmpty(), c.ok) << c.lista;
    }
    EXPECT_EQ(pedido(14), QStringLiteral("2026-05-20|"));
}

// One order of the list invoiced elsewhere: none of the list is claimed and
// the receivables written in the same transaction are undone.
TEST_F(FaturamentoPedidosTest, TudoOuNada) {
    FaturamentoPedidos f;
    // The invoiced order comes last, after two that could be claimed, so both orders and the
    // receivable must show no trace afterwards.
    const ResultadoFaturamento r = f.faturar(ListaNumeros::ler("10,11,12"), QDate(2026, 5, 20),
                                             QStringLiteral("BOLETO"), [] {
        executarSql("INSERT INTO contasreceber (numped, acertado) VALUES (10, 'Z')");
    });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.pedidoRecusado, 12);
    EXPECT_EQ(pedido(10), QStringLiteral("-|<null>"));
    EXPECT_EQ(pedido(11), QStringLiteral("-|<null>"));
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contasreceber").toInt(), 0);

    // The same list without order 12 goes through, and the callback's row now stays.
    const ResultadoFaturamento certo = f.faturar(ListaNumeros::ler("10,11"), QDate(2026, 5, 20),
                                                 QStringLiteral("BOLETO"), [] {
        executarSql("INSERT INTO contasreceber (numped, acertado) VALUES (10, 'Z')");
    });
    EXPECT_TRUE(certo.ok);
    EXPECT_EQ(pedido(10), QStringLiteral("2026-05-20|BOLETO"));
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contasreceber").toInt(), 1);
}

TEST_F(FaturamentoPedidosTest, DuasEstacoesFaturandoOMesmoPedido) {
    // A second station with its own connection; its attempt must fail and leave the first
    // station's date and kind in place.
    teste::Estacao segunda(banco->dados(), QStringLiteral("faturamento_segunda"));
    FaturamentoPedidos desk;
    FaturamentoPedidos pendentes(segunda.db());
    EXPECT_TRUE(desk.faturar(ListaNumeros::de(10), QDate(2026, 5, 20), QStringLiteral("BOLETO")).ok);
    const ResultadoFaturamento r = pendentes.faturar(ListaNumeros::de(10), QDate(2026, 5, 21), QString());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(pedido(10), QStringLiteral("2026-05-20|BOLETO"));
    // The reversal makes it pending again.
    EXPECT_TRUE(desk.estornar(10));
    // The order is already pending, so there is nothing left to reverse.
    EXPECT_FALSE(desk.estornar(10));
    EXPECT_EQ(pedido(10), QStringLiteral("-|<null>"));
    EXPECT_TRUE(pendentes.faturar(ListaNumeros::de(10), QDate(2026, 5, 21), QString()).ok);
}

} // namespace
} // namespace telvara

#include "sales/ComissoesPedido.h"

#include "financeiro/ExecucaoSql.h"

namespace telvara::vendas {

namespace {

// The orders of the commission list in the period (two bound dates).
const char* const kPedidosDaLista =
    "FROM pedido p WHERE p.dtfatura BETWEEN ? AND ? AND p.vlcomissao > 0"
    " AND COALESCE(p.tipopedido, '') NOT IN ('P', 'T', 'B', 'O') AND p.Estatistica = 'S'";

} // namespace

ComissoesPedido::ComissoesPedido(QSqlDatabase db) : db_(std::move(db)) {}

ResultadoRecalculo ComissoesPedido::recalcular(const QDate& de, const QDate& ate) {
    using financeiro::executar;
    return financeiro::emTransacao(db_, [&] {
        ResultadoRecalculo r;
        // The orders and their factors, fixed (and locked) once for the three steps.
        executar(db_, QStringLiteral("DROP TEMPORARY TABLE IF EXISTS tmp_comissao_pedido"));
        executar(db_, QStringLiteral("CREATE TEMPORARY TABLE tmp_comissao_pedido (numped BIGINT PRIMARY KEY,"
                                     " fator DECIMAL(9,4)) ENGINE=MEMORY"));
        executar(db_,
                 QStringLiteral("INSERT INTO tmp_comissao_pedido (numped, fator) SELECT p.numped,"
                                " ROUND((100 - COALESCE(p.vldesconto, 0) * 100 / p.vltotal) / 100, 4) ") +
                     QLatin1String(kPedidosDaLista) + QStringLiteral(" AND p.vltotal <> 0 FOR UPDATE"),
                 {de, ate});
        QSqlQuery n = executar(db_, QStringLiteral("SELECT COUNT(*) FROM tmp_comissao_pedido"));
        r.pedidos = n.next() ? n.value(0).toInt() : 0;
        QSqlQuery sem = executar(db_, QStringLiteral("SELECT COUNT(*) ") + QLatin1String(kPedidosDaLista) +
                                          QStringLiteral(" AND COALESCE(p.vltotal, 0) = 0"),
                                 {de, ate});
        r.semValorBruto = sem.next() ? sem.value(0).toInt() : 0;

        QSqlQuery itens = executar(
            db_, QStringLiteral("UPDATE pedidoitens i JOIN tmp_comissao_pedido t ON t.numped = i.numped"
                                " SET i.vlcomissao = ROUND(i.vlliq * t.fator * i.perComissao / 100, 2)"
                                " WHERE i.perComissao > 0"));
        r.linhas = itens.numRowsAffected();
        executar(db_, QStringLiteral("UPDATE pedido p JOIN tmp_comissao_pedido t ON t.numped = p.numped"
                                     " SET p.vlcomissao = ROUND((SELECT COALESCE(SUM(i.vlcomissao), 0) FROM pedidoitens i"
                                     " WHERE i.numped = p.numped AND i.perComissao > 0), 2)"));
        executar(db_, QStringLiteral("DROP TEMPORARY TABLE tmp_comissao_pedido"));
        return r;
    });
}

} // namespace telvara::vendas

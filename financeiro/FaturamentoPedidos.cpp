/*
 * Claims orders for invoicing and undoes the claim, using the affected-row count of guarded
 * UPDATEs to tell whether an order was still free.
 */
#include "financeiro/FaturamentoPedidos.h"

namespace telvara {

void FaturamentoPedidos::reivindicar(const ListaNumeros& pedidos, const QDate& data, const QString& tipo) {
    // A repeated order would be refused by its own first UPDATE; ListaNumeros::acrescentar() drops
    // repeats.
    for (qint64 numped : pedidos.numeros()) {
        const QSqlQuery q = financeiro::executar(
            db_,
            QStringLiteral("UPDATE pedido SET dtfatura = ?, numchassi = ? WHERE numped = ?"
                           " AND dtfatura IS NULL AND COALESCE(numchassi, '') = ''"),
            {data, tipo.isNull() ? QStringLiteral("") : tipo, numped});
        // The exception leaves emTransacao(), which rolls back the orders already claimed, and
        // faturar() turns it into the refusal message.
        if (q.numRowsAffected() != 1) throw Recusado{numped};
    }
}

ResultadoFaturamento FaturamentoPedidos::faturar(const ListaNumeros& pedidos, const QDate& data,
                                                 const QString& tipo) {
    // The empty function makes the claim the transaction's only work.
    return faturar(pedidos, data, tipo, [] {});
}

bool FaturamentoPedidos::estornar(qint64 numped) {
    return financeiro::executar(db_,
                                QStringLiteral("UPDATE pedido SET dtfatura = NULL, numchassi = NULL"
                                               " WHERE numped = ? AND dtfatura IS NOT NULL"),
                                {numped})
               .numRowsAffected() == 1;
}

} // namespace telvara

#pragma once
// The commissions of invoiced orders ("Vendas Comissão"): which orders carry
// one in a period, and their recalculation from each order's discount. The
// discount factor of an order is f = (100 - vldesconto x 100 / vltotal) / 100
// to four places; each line with a commission percentage gets
// round(vlliq x f x perComissao / 100, 2) and the order the sum of those
// lines. Receivables are not touched.
#include <QDate>
#include <QSqlDatabase>

namespace telvara::vendas {

struct ResultadoRecalculo {
    int pedidos = 0;        // orders recalculated
    int linhas = 0;         // order lines whose commission changed
    int semValorBruto = 0;  // orders of the period left as they were: no gross value to share the discount
};

class ComissoesPedido {
public:
    explicit ComissoesPedido(QSqlDatabase db);

    // The orders of the list: invoiced between `de` and `ate` (both days),
    // stored commission above 0, type other than P, T, B and O, in the
    // statistics. Recalculated in one transaction, set by set (never a round
    // trip per line). Throws ErroBanco; nothing is written then.
    ResultadoRecalculo recalcular(const QDate& de, const QDate& ate);

private:
    QSqlDatabase db_;
};

} // namespace telvara::vendas

/*
 * Reads the orders of a period that carry a commission and attaches their commissioned lines,
 * using two queries however many orders there are. The filter is built once, as a condition text
 * and a list of values in matching order, and both queries use that pair. The first query fixes
 * the orders and their sequence; each row of the second finds its order through a map from order
 * number to position.
 */
#include "sales/ComissaoPedidos.h"

#include "core/BancoDados.h"

#include <QHash>
#include <QStringList>

namespace telvara::vendas {

QVector<PedidoComissao> ComissaoPedidos::pedidos(const FiltroComissao& f) {
    // Binding goes by position, so a condition added to c needs its values added to v at the same
    // point: dates, then seller, then branches.
    QStringList c{QStringLiteral("p.dtpedido BETWEEN ? AND ?"), QStringLiteral("COALESCE(p.vlcomissao, 0) <> 0")};
    QVariantList v{f.de, f.ate};
    if (f.vendedor) {
        c << QStringLiteral("p.codfunc = ?");
        v << *f.vendedor;
    }
    if (!f.todasFiliais) {
        QStringList marcas;
        for (int cod : f.filiaisPermitidas) {
            marcas << QStringLiteral("?");
            v << cod;
        }
        // An empty list would produce IN (), which is not valid SQL, so a false condition selects
        // nothing instead. Two branches give IN (?,?).
        c << (marcas.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("p.codfilial IN (%1)").arg(marcas.join(u',')));
    }
    const QString onde = c.join(QStringLiteral(" AND "));
    Consulta q(QStringLiteral("SELECT p.numped, p.dtpedido, c.cliente, p.vltotal, p.vlcomissao FROM pedido p"
                              " JOIN cadcliente c ON c.codcli = p.codcli WHERE ") +
               onde + QStringLiteral(" ORDER BY p.numped"));
    for (const QVariant& x : v) q.bind(x);
    q.exigir();
    QVector<PedidoComissao> r;
    QHash<qint64, int> posicao;
    while (q.proximo()) {
        PedidoComissao p;
        p.numped = q.valor(0).toLongLong();
        p.dtpedido = q.valor(1).toDate();
        p.cliente = q.valor(2).toString();
        p.vltotal = Dinheiro::deBanco(q.valor(3));
        p.vlcomissao = Dinheiro::deBanco(q.valor(4));
        posicao.insert(p.numped, r.size());
        r << p;
    }
    if (r.isEmpty()) return r;
    // The lines of all those orders at once.
    Consulta i(QStringLiteral("SELECT i.numped, i.codprod, pr.descricao, i.qt, i.vlliq, i.pcusto, i.vlcomissao"
                              " FROM pedidoitens i JOIN cadprod pr ON pr.codprod = i.codprod"
                              " JOIN pedido p ON p.numped = i.numped JOIN cadcliente c ON c.codcli = p.codcli"
                              " WHERE ") +
               onde + QStringLiteral(" AND COALESCE(pr.percomis, 0) <> 0 ORDER BY i.numped, i.coditem"));
    for (const QVariant& x : v) i.bind(x);
    i.exigir();
    while (i.proximo()) {
        const auto onde = posicao.constFind(i.valor(0).toLongLong());
        // The two reads are separate statements, so a line may belong to an order that the first
        // one did not return.
        if (onde == posicao.constEnd()) continue;
        ItemComissao it;
        it.codprod = i.valor(1).toLongLong();
        it.descricao = i.valor(2).toString();
        it.qt = Dinheiro::deBanco(i.valor(3));
        it.vlliq = Dinheiro::deBanco(i.valor(4));
        it.pcusto = Dinheiro::deBanco(i.valor(5));
        it.vlcomissao = Dinheiro::deBanco(i.valor(6));
        r[*onde].itens << it;
    }
    return r;
}

} // namespace telvara::vendas

/*
 * Supplies the order list for invoicing and decides whether an order may be invoiced. pedido()
 * loads one order in normalised form, and recusaFaturamento() judges that result without touching
 * the database, with an empty text meaning consent. Nothing here locks or writes.
 */
#include "sales/PedidosPendentes.h"

#include "core/BancoDados.h"

namespace telvara::vendas {

// With comNumero the caller must bind one value, the order number; without it there is nothing to
// bind and no filter. The LEFT JOINs keep orders whose payment means or customer is not found.
QString PedidosPendentes::sqlLista(bool comNumero) {
    return QStringLiteral("SELECT p.numped, p.vlliquido, p.dtpedido, p.dtfatura, p.codcli,"
                          " COALESCE(m.moeda, '') AS moeda, c.cliente"
                          " FROM pedido p LEFT JOIN cadmoeda m ON m.codmoeda = p.codmoeda"
                          " LEFT JOIN cadcliente c ON c.codcli = p.codcli")
           + (comNumero ? QStringLiteral(" WHERE p.numped = ?") : QString());
}

std::optional<PedidoPendente> PedidosPendentes::pedido(qint64 numped) {
    Consulta q(QStringLiteral("SELECT p.numped, p.tipopedido, p.vlliquido, p.dtfatura, COALESCE(p.numchassi, ''),"
                              " p.codcli, c.cliente FROM pedido p LEFT JOIN cadcliente c ON c.codcli = p.codcli"
                              " WHERE p.numped = ?"));
    q.bind(numped).exigir();
    if (!q.proximo()) return std::nullopt;
    PedidoPendente p;
    p.numped = q.valor(0).toLongLong();
    // Trimmed and upper-cased because recusaFaturamento compares exact letters: " o" has to count
    // as "O".
    p.tipopedido = q.valor(1).toString().trimmed().toUpper();
    p.vlliquido = Dinheiro::deBanco(q.valor(2));
    p.dtfatura = q.valor(3).toDate();
    p.numchassi = q.valor(4).toString().trimmed();
    p.codcli = q.valor(5).toInt();
    p.cliente = q.valor(6).toString();
    return p;
}

QString PedidosPendentes::recusaFaturamento(const std::optional<PedidoPendente>& p) {
    if (!p) return QStringLiteral("Pedido não encontrado.");
    // Tested before the kind, so an invoiced order is reported as such whatever its kind.
    if (p->dtfatura.isValid() || !p->numchassi.isEmpty())
        return QStringLiteral("O pedido %1 já foi faturado.").arg(p->numped);
    if (p->tipopedido == QLatin1String("O"))
        return QStringLiteral("O pedido %1 é um ORÇAMENTO e não pode ser faturado.").arg(p->numped);
    if (p->tipopedido == QLatin1String("C"))
        return QStringLiteral("O pedido %1 está cancelado e não pode ser faturado.").arg(p->numped);
    if (p->tipopedido == QLatin1String("B"))
        return QStringLiteral("O pedido %1 é uma BONIFICAÇÃO e não pode ser faturado.").arg(p->numped);
    return {};
}

bool PedidosPendentes::faturado(qint64 numped) {
    Consulta q(QStringLiteral("SELECT dtfatura FROM pedido WHERE numped = ?"));
    q.bind(numped).exigir();
    // An order that does not exist gives false, just like one without a date.
    return q.proximo() && !q.valor(0).isNull();
}

} // namespace telvara::vendas

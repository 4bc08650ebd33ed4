#include "sales/ProcuraPedidos.h"

#include "core/BancoDados.h"

namespace telvara::vendas {

const QStringList& itensTipoFiltro() {
    static const QStringList itens{QStringLiteral("TODOS"), QStringLiteral("PEDIDO DE VENDA"),
                                   QStringLiteral("ORÇAMENTO"), QStringLiteral("BONIFICAÇÃO")};
    return itens;
}

namespace {

// The digits of a typed text as an order number; 0 when it has none (or more
// than a number holds), which matches no order.
qint64 numeroDigitado(const QString& texto) {
    QString digitos;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9') digitos += c;
    bool ok = false;
    const qint64 n = digitos.size() <= 18 ? digitos.toLongLong(&ok) : 0;
    return ok ? n : 0;
}

// Over a period this long or shorter the orders are read by date; over a
// longer one the typed name picks the customers first.
constexpr qint64 kDiasLeituraPorData = 62;

bool porCliente(const FiltroPedidos& f) {
    return !f.texto.trimmed().isEmpty() && f.de.isValid() && f.ate.isValid() &&
           f.de.daysTo(f.ate) > kDiasLeituraPorData;
}

QString selecao(const FiltroPedidos& f) {
    QString s = QStringLiteral(
        "SELECT CASE WHEN p.tipopedido = 'B' THEN 'BONIFICAÇÃO' WHEN p.tipopedido = 'O' THEN 'ORÇAMENTO' "
        "WHEN p.dtfatura IS NULL THEN 'PEDIDO DE VENDA' ELSE 'FATURADO' END AS TP, "
        "p.numped, p.dtpedido, p.codcli, c.cliente, p.vlliquido, p.tipopedido "
        "FROM pedido p JOIN cadcliente c ON c.codcli = p.codcli "
        "WHERE p.Estatistica = 'S' AND COALESCE(p.numchassi, '') = '' AND COALESCE(p.tipopedido, '') <> 'C' "
        "AND p.dtpedido BETWEEN ? AND ?");
    switch (f.tipo) {
    case TipoFiltro::Todos: break;
    case TipoFiltro::PedidoDeVenda: s += QStringLiteral(" AND COALESCE(p.tipopedido, '') NOT IN ('O', 'B')"); break;
    case TipoFiltro::Orcamento: s += QStringLiteral(" AND p.tipopedido = 'O'"); break;
    case TipoFiltro::Bonificacao: s += QStringLiteral(" AND p.tipopedido = 'B'"); break;
    }
    return s;
}

} // namespace

QString ProcuraPedidos::sql(const FiltroPedidos& f) {
    const QString ordem = QStringLiteral(" ORDER BY numped DESC");
    if (f.texto.trimmed().isEmpty()) return selecao(f) + ordem;
    // The name or the number: over a short period both on the orders read by
    // date; over a long one the customers whose name holds the text, and the
    // order of that number, as two reads joined.
    if (!porCliente(f)) return selecao(f) + QStringLiteral(" AND (c.cliente LIKE ? OR p.numped = ?)") + ordem;
    return selecao(f) + QStringLiteral(" AND p.codcli IN (SELECT codcli FROM cadcliente WHERE cliente LIKE ?)") +
           QStringLiteral(" UNION ") + selecao(f) + QStringLiteral(" AND p.numped = ?") + ordem;
}

QVariantList ProcuraPedidos::valores(const FiltroPedidos& f) {
    const QString texto = f.texto.trimmed();
    if (texto.isEmpty()) return {f.de, f.ate};
    const QString nome = QStringLiteral("%") + escaparLike(texto) + QStringLiteral("%");
    if (!porCliente(f)) return {f.de, f.ate, nome, numeroDigitado(texto)};
    return {f.de, f.ate, nome, f.de, f.ate, numeroDigitado(texto)};
}

} // namespace telvara::vendas

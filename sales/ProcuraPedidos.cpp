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

} // namespace

QString ProcuraPedidos::sql(const FiltroPedidos& f) {
    QString s = QStringLiteral(
        "SELECT CASE WHEN p.tipopedido = 'B' THEN 'BONIFICAÇÃO' WHEN p.tipopedido = 'O' THEN 'ORÇAMENTO' "
        "WHEN p.dtfatura IS NULL THEN 'PEDIDO DE VENDA' ELSE 'FATURADO' END AS TP, "
        "p.numped, p.dtpedido, p.codcli, c.cliente, p.vlliquido, p.tipopedido, p.codchamado, p.NumOrcamento "
        "FROM pedido p JOIN cadcliente c ON c.codcli = p.codcli "
        "WHERE p.Estatistica = 'S' AND COALESCE(p.numchassi, '') = '' AND COALESCE(p.tipopedido, '') <> 'C' "
        "AND p.dtpedido BETWEEN ? AND ?");
    switch (f.tipo) {
    case TipoFiltro::Todos: break;
    case TipoFiltro::PedidoDeVenda: s += QStringLiteral(" AND COALESCE(p.tipopedido, '') NOT IN ('O', 'B')"); break;
    case TipoFiltro::Orcamento: s += QStringLiteral(" AND p.tipopedido = 'O'"); break;
    case TipoFiltro::Bonificacao: s += QStringLiteral(" AND p.tipopedido = 'B'"); break;
    }
    if (!f.texto.trimmed().isEmpty()) s += QStringLiteral(" AND (c.cliente LIKE ? OR p.numped = ?)");
    return s + QStringLiteral(" ORDER BY p.numped DESC");
}

QVariantList ProcuraPedidos::valores(const FiltroPedidos& f) {
    QVariantList v{f.de, f.ate};
    const QString texto = f.texto.trimmed();
    if (!texto.isEmpty()) v << QStringLiteral("%") + escaparLike(texto) + QStringLiteral("%") << numeroDigitado(texto);
    return v;
}

} // namespace telvara::vendas

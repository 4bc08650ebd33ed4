#include "sales/ProcuraPedidos.h"

#include "core/Auxiliares.h"
#include "financeiro/Reserva.h"

namespace telvara::vendas {

const QStringList& itensTipoFiltro() {
    static const QStringList itens{QStringLiteral("TODOS"), QStringLiteral("PEDIDO DE VENDA"),
                                   QStringLiteral("ORÇAMENTO"), QStringLiteral("BONIFICAÇÃO")};
    return itens;
}

QString textosProcuraPedido::semPermissao(const QString& situacao) {
    return QStringLiteral("Pedido em ") + situacao + QStringLiteral(" usuário sem premissão para modificar");
}

QString ProcuraPedidos::situacao(const QString& tipopedido, const QDate& dtfatura) {
    const QString tipo = tipopedido.trimmed().toUpper();
    if (tipo == QLatin1String("B")) return QStringLiteral("BONIFICAÇÃO");
    if (tipo == QLatin1String("O")) return QStringLiteral("ORÇAMENTO");
    return dtfatura.isNull() ? QStringLiteral("PEDIDO DE VENDA") : QStringLiteral("FATURADO");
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

AberturaPedido ProcuraPedidos::verificarAbertura(qint64 numped, int usuario, bool administrador) {
    Consulta q(QStringLiteral(
        "SELECT p.tipopedido, p.dtfatura, COALESCE(p.numchassi, ''), COALESCE(p.CodMarcacao, 0), "
        "COALESCE(u.login, '') FROM pedido p LEFT JOIN cadusuario u ON u.codusur = p.CodMarcacao "
        "WHERE p.numped = ?"));
    q.bind(numped).exigir();
    if (!q.proximo()) return {false, textosProcuraPedido::NaoEncontrado};
    const QString tipo = q.valor(0).toString().trimmed().toUpper();
    const QDate dtfatura = q.valor(1).toDate();
    const bool faturado = !dtfatura.isNull() || !q.valor(2).toString().trimmed().isEmpty();
    if (tipo == QLatin1String("C")) return {false, textosProcuraPedido::Cancelado};
    if (faturado) return {false, textosProcuraPedido::Faturado};
    if (tipo != QLatin1String("O") && !administrador)
        return {false, textosProcuraPedido::semPermissao(situacao(tipo, dtfatura))};
    const int dono = q.valor(3).toInt();
    if (dono != 0 && dono != usuario) {
        const ResultadoReserva r{ResultadoReserva::DeOutroUsuario, dono, q.valor(4).toString()};
        return {false, r.mensagem()};
    }
    return {true, {}};
}

} // namespace telvara::vendas

/*
 * Finds the receivable titles and boleto history rows that belong to an order, and builds the
 * statements that list them. titulos and historico return key lists; sqlTitulos and sqlHistorico
 * turn such a list into a SELECT, which still has to be bound and run. The first row of the title
 * list, put into a PrimeiroTitulo, is what palavraStatus needs to name the order's state. Nothing
 * is kept between calls.
 */
#include "sales/ExtratoPedido.h"

#include "core/BancoDados.h"

namespace telvara::vendas {

std::optional<CabecalhoExtrato> ExtratoPedido::cabecalho(qint64 numped) {
    // The LEFT JOIN keeps an order whose customer row is missing: cliente and fantasia then come
    // back empty, and nullopt means just that the order does not exist.
    Consulta q(QStringLiteral("SELECT p.numped, p.dtpedido, p.dtfatura, c.cliente, c.fantasia, p.CodChamado"
                              " FROM pedido p LEFT JOIN cadcliente c ON c.codcli = p.codcli WHERE p.numped = ?"));
    q.bind(numped).exigir();
    if (!q.proximo()) return std::nullopt;
    CabecalhoExtrato c;
    c.numped = q.valor(0).toLongLong();
    c.dtpedido = q.valor(1).toDate();
    c.dtfatura = q.valor(2).toDate();
    c.cliente = q.valor(3).toString();
    c.fantasia = q.valor(4).toString();
    c.chamado = q.valor(5).toString();
    return c;
}

namespace {

// Rows whose list column may name the order (its digits appear in the text)
// are read with their key and list, and kept only when the list holds the
// number as a whole element (or, for titles, the row's own numped is it).
ListaNumeros membros(const QString& sql, qint64 numped, bool comNumped) {
    Consulta q(sql);
    // comNumped goes with a statement that has a leading numped placeholder and numped as its
    // third column. The binds follow the placeholders, the number first and its text second.
    if (comNumped) q.bind(numped);
    q.bind(QString::number(numped)).exigir();
    ListaNumeros codigos;
    while (q.proximo()) {
        const bool proprio = comNumped && q.valor(2).toLongLong() == numped;
        if (proprio || ListaNumeros::ler(q.valor(1).toString()).contem(numped))
            codigos.acrescentar(q.valor(0).toLongLong());
    }
    return codigos;
}

} // namespace

ListaNumeros ExtratoPedido::titulos(qint64 numped) {
    return membros(QStringLiteral("SELECT codrec, PedidosCR, numped FROM contasreceber"
                                  " WHERE (numped = ? OR INSTR(PedidosCR, ?) > 0) AND dtcancelamento IS NULL"),
                   numped, true);
}

ListaNumeros ExtratoPedido::historico(qint64 numped) {
    return membros(QStringLiteral("SELECT codhistorico, numped FROM historicoBoleto WHERE INSTR(numped, ?) > 0"),
                   numped, false);
}

QString ExtratoPedido::sqlTitulos(const ListaNumeros& codigos) {
    // The CASE tests run in order: a NULL cxencerrado settles the state by acertado alone, and
    // confirmado 'X' wins over a conciliation date. A title with cxencerrado set, 'X' and a
    // DtConciliacao therefore reads TÍTULOS A CONCILIAR. codrec breaks ties between equal due
    // dates, so which title comes first does not vary.
    return QStringLiteral(
               "SELECT cr.codrec, cr.PedidosCR AS Pedidoscr, cr.dtRecebimento AS dtrecebimento, cr.cxencerrado,"
               " cr.dtfaturamento, cr.dtquitacao, cr.vlliq, cr.dtvencimento, cr.parcela, cr.acertado,"
               " COALESCE(m.moeda, '') AS moeda, COALESCE(o.moeda, '') AS original,"
               " CASE WHEN cr.cxencerrado IS NULL THEN"
               "   CASE WHEN cr.acertado = 'Z' THEN 'FATURADOS PENDENTES' ELSE 'CAIXA' END"
               " WHEN cr.confirmado = 'X' THEN 'TÍTULOS A CONCILIAR'"
               " WHEN cr.DtConciliacao IS NOT NULL AND cr.confirmado = 'C' THEN 'CAIXA TORVA'"
               " WHEN cr.DtConciliacao IS NOT NULL THEN 'TÍTULOS CONCILIADOS'"
               " ELSE 'TÍTULOS A CONCILIAR' END AS STATUS"
               " FROM contasreceber cr"
               " LEFT JOIN cadmoeda m ON m.codmoeda = cr.moeda"
               " LEFT JOIN cadmoeda o ON o.codmoeda = cr.moedaorig"
               " WHERE ")
           + codigos.emRestricao(QStringLiteral("cr.codrec")) + QStringLiteral(" ORDER BY cr.dtvencimento, cr.codrec");
}

QString ExtratoPedido::sqlHistorico(const ListaNumeros& codigos) {
    return QStringLiteral("SELECT * FROM historicoBoleto WHERE ") + codigos.emRestricao(QStringLiteral("codhistorico"))
           + QStringLiteral(" ORDER BY dtTroca, hrTroca, codhistorico");
}

QString ExtratoPedido::palavraStatus(const std::optional<PrimeiroTitulo>& primeiro) {
    if (!primeiro) return QStringLiteral("PEDIDOS PENDENTES");
    // Each later test overrides the earlier ones, so their order is the precedence. With
    // dtfaturamento and dtrecebimento valid and cxencerrado not, the word goes from the title's
    // status to FATURADOS PENDENTES and ends as CAIXA.
    QString palavra = primeiro->status;
    if (primeiro->dtfaturamento.isValid()) palavra = QStringLiteral("FATURADOS PENDENTES");
    if (primeiro->dtrecebimento.isValid() || primeiro->acertado == QLatin1String("S")) palavra = QStringLiteral("CAIXA");
    if (primeiro->cxencerrado.isValid()) palavra = QStringLiteral("TÍTULOS A CONCILIAR");
    return palavra;
}

} // namespace telvara::vendas

/*
 * Rewrites the comma lists of contasreceber in canonical form and builds the order lists for
 * settlement. Both normalising methods lock a row, compute the new text in memory and write it
 * back only against the value just read. A typed correction fills both order columns, because
 * ressincronizar() later copies Pedidos over PedidosCR. The settlement lists are built without
 * touching the database.
 */
#include "financeiro/NormalizacaoListas.h"

#include "financeiro/ExecucaoSql.h"

namespace telvara {

namespace {

// The stored text normalised when it holds a comma; otherwise as it is.
QVariant normalizadoSeLista(const QVariant& gravado) {
    // Handing back the same QVariant keeps a null as null and lets the caller's comparison see no
    // change. "120, 121,120" becomes "120,121", while " 120" has no comma and keeps its blank.
    if (gravado.isNull() || !gravado.toString().contains(QLatin1Char(','))) return gravado;
    return NormalizacaoListas::normalizar(gravado.toString());
}

} // namespace

bool NormalizacaoListas::normalizarPedidos(qint64 codrec) {
    return financeiro::emTransacao(db_, [&] {
        QSqlQuery q = financeiro::executar(
            db_, QStringLiteral("SELECT PedidosCR, Pedidos FROM contasreceber WHERE codrec = ? FOR UPDATE"), {codrec});
        if (!q.next()) return false;
        const QVariant cr = q.value(0);
        const QVariant ped = q.value(1);
        const QVariant novoCr = normalizadoSeLista(cr);
        const QVariant novoPed = normalizadoSeLista(ped);
        // Without this exit a row already in canonical form would reach an UPDATE that changes
        // nothing, count zero rows and look like a conflict.
        if (novoCr == cr && novoPed == ped) return true;
        // The null-safe <=> lets a column that was read as null match again; with = the guard
        // would fail on it.
        return financeiro::executar(db_,
                                    QStringLiteral("UPDATE contasreceber SET PedidosCR = ?, Pedidos = ?"
                                                   " WHERE codrec = ? AND PedidosCR <=> ? AND Pedidos <=> ?"),
                                    {novoCr, novoPed, codrec, cr, ped})
                   .numRowsAffected() == 1;
    });
}

bool NormalizacaoListas::corrigirPedidos(qint64 codrec, const QString& digitado, QString* erro) {
    const std::optional<ListaNumeros> l = ListaNumeros::lerDigitado(digitado, erro);
    if (!l) return false;
    if (l->vazia()) {
        if (erro) *erro = QStringLiteral("Informe ao menos um número de pedido.");
        return false;
    }
    const std::optional<QString> texto =
        l->textoParaColuna(limites::PedidosCR, QStringLiteral("pedidos"), erro);
    if (!texto) return false;
    const int n = financeiro::executar(db_,
                                       QStringLiteral("UPDATE contasreceber SET PedidosCR = ?, Pedidos = ?"
                                                      " WHERE codrec = ?"),
                                       {*texto, *texto, codrec})
                      .numRowsAffected();
    if (n == 1) return true;
    // Unchanged rows count as none: the list was already that.
    QSqlQuery q = financeiro::executar(db_, QStringLiteral("SELECT 1 FROM contasreceber WHERE codrec = ?"), {codrec});
    if (q.next()) return true;
    if (erro) *erro = QStringLiteral("Lançamento não encontrado.");
    return false;
}

int NormalizacaoListas::ressincronizar() {
    // A null PedidosCR beside a filled Pedidos counts as different under <=> and is copied; a
    // plain <> would pass over it.
    return financeiro::executar(db_,
                                QStringLiteral("UPDATE contasreceber SET PedidosCR = Pedidos"
                                               " WHERE acertado = 'Z' AND Pedidos IS NOT NULL"
                                               " AND NOT (PedidosCR <=> Pedidos)"))
        .numRowsAffected();
}

ListaNumeros NormalizacaoListas::pedidosDoLancamento(qint64 numped, const QString& pedidosCR) {
    // numped goes in front so that it leads the list, and ler() drops its repetition: 120 with
    // "121,120" gives "120,121".
    return ListaNumeros::ler(QString::number(numped) + QLatin1Char(',') + pedidosCR);
}

ListaNumeros NormalizacaoListas::montarListaPedidos(const QList<LancamentoMarcado>& marcados) {
    if (marcados.isEmpty()) return {};
    // Nothing is sorted here, so the caller's order decides whose list is handed over.
    const LancamentoMarcado& ultimo = marcados.last();
    return pedidosDoLancamento(ultimo.numped, ultimo.pedidosCR);
}

int NormalizacaoListas::normalizarRecibos(const QList<qint64>& codrecsDoFechamento) {
    int mudados = 0;
    for (qint64 codrec : codrecsDoFechamento) {
        mudados += financeiro::emTransacao(db_, [&] {
            QSqlQuery q = financeiro::executar(
                db_, QStringLiteral("SELECT Recibo FROM contasreceber WHERE codrec = ? FOR UPDATE"), {codrec});
            if (!q.next() || q.value(0).isNull()) return 0;
            const QString antes = q.value(0).toString();
            // A receipt text without a comma is normalised too, unlike the order lists: " 35"
            // becomes "35".
            const QString depois = normalizar(antes);
            if (depois == antes) return 0;
            return financeiro::executar(
                       db_, QStringLiteral("UPDATE contasreceber SET Recibo = ? WHERE codrec = ? AND Recibo = ?"),
                       {depois, codrec, antes})
                .numRowsAffected();
        });
    }
    return mudados;
}

} // namespace telvara

/*
 * Builds the receipt list and carries out settling, cancelling and reopening. Settling and
 * cancelling first pass through travarAberto, which locks the receipt and returns a refusal or an
 * empty text, and write only after the empty text. Cancelling then sorts the order's receivables
 * into open and already moved, hands the open ones to arquivarEExcluirReceber and records both
 * outcomes in the audit line. Reopening needs no prior read, because its single UPDATE carries its
 * own condition.
 */
#include "receivables/AcoesRecibo.h"

#include "financeiro/ExecucaoSql.h"
#include "financeiro/Historicos.h"
#include "receivables/ArquivoReceber.h"

#include <QStringList>

namespace telvara::receber {

namespace {

// A receivable nothing has happened to yet: not received, not cash-closed,
// not reconciled, no boleto's number.
const QString kParcelaAberta = QStringLiteral(
    "acertado = 'Z' AND dtquitacao IS NULL AND cxencerrado IS NULL AND DtConciliacao IS NULL"
    " AND COALESCE(NULLIF(TRIM(NossoNumero), ''), '0') = '0'");

// A NULL counts as not cancelled. The column has no table alias, so this fits a query on recibo
// alone, not the aliased list query.
const QString kCancelado = QStringLiteral("COALESCE(cancelado, 'N') = 'S'");

} // namespace

// The text has one placeholder when comTexto is true and none otherwise, so the caller must bind
// to match. WHERE 1 = 1 lets each optional condition start with AND.
QString AcoesRecibo::sqlDaLista(BuscaRecibo busca, SituacaoRecibo situacao, bool comTexto) {
    QString sql = QStringLiteral(
        "SELECT c.codcli, c.cliente, r.codrecibo, r.dtrecibo, r.usuario, r.dtquitacao, r.cancelado,"
        " CAST(r.codrecibo AS CHAR) AS numero"
        " FROM recibo r INNER JOIN cadcliente c ON c.codcli = r.codcliente WHERE 1 = 1");
    if (comTexto)
        sql += busca == BuscaRecibo::Cliente ? QStringLiteral(" AND c.cliente LIKE ?")
                                             : QStringLiteral(" AND CAST(r.codrecibo AS CHAR) LIKE ?");
    switch (situacao) {
    case SituacaoRecibo::Todos:
        break;
    case SituacaoRecibo::Quitados:
        sql += QStringLiteral(" AND r.dtquitacao IS NOT NULL AND COALESCE(r.cancelado, 'N') = 'N'");
        break;
    case SituacaoRecibo::EmAberto:
        sql += QStringLiteral(" AND r.dtquitacao IS NULL AND COALESCE(r.cancelado, 'N') = 'N'");
        break;
    case SituacaoRecibo::Cancelados:
        sql += QStringLiteral(" AND r.cancelado = 'S'");
        break;
    }
    // Sorts on the numeric column, not on its text form, so receipt 10 comes before receipt 9.
    sql += busca == BuscaRecibo::Cliente ? QStringLiteral(" ORDER BY c.cliente, r.codrecibo DESC")
                                         : QStringLiteral(" ORDER BY r.codrecibo DESC");
    return sql;
}

Consulta AcoesRecibo::procurar(const QString& texto, BuscaRecibo busca, SituacaoRecibo situacao) const {
    Consulta c(sqlDaLista(busca, situacao, true));
    // The percent signs are added after the escaping so that they remain wildcards. A blank text
    // becomes %% and narrows nothing among filled names.
    c.bind(QStringLiteral("%") + escaparLike(texto.trimmed()) + QStringLiteral("%")).exigir();
    return c;
}

Consulta AcoesRecibo::listar(BuscaRecibo busca, SituacaoRecibo situacao) const {
    Consulta c(sqlDaLista(busca, situacao, false));
    c.exigir();
    return c;
}

// Must run inside the caller's transaction, since the row lock lasts only as long as that.
// `numped` may be null, and is written only when the receipt is free to change.
QString AcoesRecibo::travarAberto(int codrecibo, qint64* numped) const {
    QSqlQuery q = financeiro::executar(
        db_,
        QStringLiteral("SELECT numped, dtquitacao, ") + kCancelado +
            QStringLiteral(" FROM recibo WHERE codrecibo = ? FOR UPDATE"),
        {codrecibo});
    if (!q.next()) return QStringLiteral("O recibo %1 não existe mais; nada foi alterado.").arg(codrecibo);
    if (!q.value(1).isNull() || q.value(2).toBool()) return jaQuitadoOuCancelado();
    if (numped) *numped = q.value(0).toLongLong();
    return {};
}

ResultadoRecibo AcoesRecibo::quitar(int codrecibo) const {
    return financeiro::emTransacao(db_, [&] {
        ResultadoRecibo r;
        r.recusa = travarAberto(codrecibo, nullptr);
        if (!r.recusa.isEmpty()) return r;
        financeiro::executar(db_, QStringLiteral("UPDATE recibo SET dtquitacao = CURDATE() WHERE codrecibo = ?"),
                             {codrecibo});
        r.feito = true;
        return r;
    });
}

// For an order with receivables 4001 and 4002 open and 4003 received, the first two are archived
// and deleted, parcelasExcluidas is 2, parcelasMantidas is 1, and the audit line names 4001 and
// 4002.
ResultadoRecibo AcoesRecibo::cancelar(int codrecibo, const Operador& op) const {
    return financeiro::emTransacao(db_, [&] {
        ResultadoRecibo r;
        qint64 numped = 0;
        r.recusa = travarAberto(codrecibo, &numped);
        if (!r.recusa.isEmpty()) return r;
        // The login is cut to 30 characters for this column only; the audit text below uses it
        // whole.
        financeiro::executar(db_,
                             QStringLiteral("UPDATE recibo SET cancelado = 'S', DtCancel = CURDATE(), CodUsurCanc = ?,"
                                            " UsurCanc = ? WHERE codrecibo = ?"),
                             {op.codigo, op.login.left(30), codrecibo});
        QStringList excluidas;
        ListaNumeros codigos;
        // A receipt without an order names no receivable.
        if (numped > 0) {
            QSqlQuery p = financeiro::executar(
                db_,
                QStringLiteral("SELECT codrec, ") + kParcelaAberta +
                    QStringLiteral(" FROM contasreceber WHERE numped = ? ORDER BY codrec FOR UPDATE"),
                {numped});
            while (p.next()) {
                // A NULL result, as from a NULL acertado, reads as false, so a receivable in doubt
                // is kept and counted.
                if (p.value(1).toBool()) {
                    excluidas << p.value(0).toString();
                    codigos.acrescentar(p.value(0).toLongLong());
                } else
                    ++r.parcelasMantidas;
            }
            // The list may be empty when everything was kept; the callee then returns without
            // running a statement.
            arquivarEExcluirReceber(db_, codigos);
        }
        r.parcelasExcluidas = static_cast<int>(excluidas.size());
        QString texto = QStringLiteral("Recibo %1 cancelado pelo usuário: %2.").arg(codrecibo).arg(op.login);
        if (!excluidas.isEmpty())
            texto += QStringLiteral(" Parcelas excluídas do pedido %1: %2.").arg(numped).arg(excluidas.join(QStringLiteral(", ")));
        if (r.parcelasMantidas > 0)
            texto += QStringLiteral(" Parcelas mantidas (já movimentadas): %1.").arg(r.parcelasMantidas);
        Historicos(db_).auditoria(numped, texto);
        r.feito = true;
        return r;
    });
}

// The IS NOT NULL test makes a matched row a changed one, so a count of one means this call did
// the reopening.
ResultadoRecibo AcoesRecibo::estornarQuitacao(int codrecibo) const {
    ResultadoRecibo r;
    const QSqlQuery u = financeiro::executar(
        db_, QStringLiteral("UPDATE recibo SET dtquitacao = NULL WHERE codrecibo = ? AND dtquitacao IS NOT NULL"),
        {codrecibo});
    r.feito = u.numRowsAffected() == 1;
    if (!r.feito) r.recusa = QStringLiteral("Este recibo não está quitado; nada foi alterado.");
    return r;
}

} // namespace telvara::receber

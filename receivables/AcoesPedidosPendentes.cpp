/*
 * Turns a pending order into a quote and back, and cancels it, each as one transaction built on a
 * guarded UPDATE whose row count decides the outcome. When the count is not one, motivo reads the
 * order again and its text leaves the transaction as a Recusa, which the method turns into a
 * refused ResultadoAcao. The order's row is written before its lines, so the lines are touched
 * only once the guard has passed. DireitosBalcao only works out the session's rights; the actions
 * themselves do not consult it.
 */
#include "receivables/AcoesPedidosPendentes.h"

#include "core/Configuracao.h"
#include "core/Dinheiro.h"
#include "core/Sessao.h"
#include "financeiro/ExecucaoSql.h"
#include "financeiro/Historicos.h"

#include <QSqlQuery>

namespace telvara::receber {

namespace {

// Still waiting to be invoiced.
const QString kPendente = QStringLiteral("dtfatura IS NULL AND COALESCE(numchassi, '') = ''");

// Thrown rather than returned, so that the refusal leaves the transaction's lambda as a failure
// and still carries its message to the catch outside.
struct Recusa {
    QString mensagem;
};

// Why an order's guarded change found nothing to change, read again.
// `usuario` 0: the change does not look at the marks.
QString motivo(const QSqlDatabase& db, qint64 numped, int usuario, const QString& senaoForIsso) {
    // The joined user row supplies the login for the mark; being a LEFT JOIN, it still finds an
    // order whose mark is 0 or names a deleted user.
    QSqlQuery q = financeiro::executar(
        db,
        QStringLiteral("SELECT p.tipopedido, p.dtfatura IS NOT NULL OR COALESCE(p.numchassi, '') <> '',"
                       " COALESCE(p.CodMarcacao, 0), u.login FROM pedido p"
                       " LEFT JOIN cadusuario u ON u.codusur = p.CodMarcacao WHERE p.numped = ?"),
        {numped});
    if (!q.next()) return QStringLiteral("O pedido %1 não existe mais.").arg(numped);
    // Tested before the cancelled type, so an order both invoiced and cancelled is reported as
    // invoiced. The flag is the reverse of kPendente: an invoice date or a filled chassis number
    // is enough.
    if (q.value(1).toBool()) return QStringLiteral("O pedido %1 já foi faturado.").arg(numped);
    const QString tipo = q.value(0).toString();
    if (tipo == QLatin1String("C")) return QStringLiteral("O pedido %1 já está cancelado.").arg(numped);
    const int marca = q.value(2).toInt();
    // With usuario 7, marks 0 and 7 pass and mark 12 is refused, showing user 12's login or,
    // lacking one, the number 12 itself.
    if (usuario > 0 && marca != 0 && marca != usuario) {
        const QString login = q.value(3).toString();
        return QStringLiteral("Lançamento já usado por ") + (login.isEmpty() ? QString::number(marca) : login);
    }
    // Reached when none of the known reasons holds, for instance a type the action does not
    // accept; the caller's text must carry a %1 for the order number.
    return senaoForIsso.arg(numped);
}

} // namespace

DireitosBalcao DireitosBalcao::daSessao() {
    const Sessao& s = sessao();
    DireitosBalcao d;
    // Without a user code every right keeps its false default, and no setting is compared with a
    // meaningless number.
    if (s.UsuarioCodigo.trimmed().isEmpty()) return d;
    const int usuario = s.codigoUsuario();
    d.privilegiado = Configuracao::listaInteiros(QStringLiteral("UsuariosPrivilegiados")).contains(usuario);
    d.orcamentos = Configuracao::listaInteiros(QStringLiteral("UsuarioOrcamentos")).contains(usuario);
    d.administrador = perfilAdministrador();
    d.usuarioAdministrador = usuario == Configuracao::inteiro(QStringLiteral("UsuarioAdministrador"));
    return d;
}

// Both statements take the order number as their single bound value, and `pedido` must end inside
// its WHERE clause because the pending condition is appended with AND.
ResultadoAcao AcoesPedidosPendentes::converter(qint64 numped, const QString& pedido, const QString& itens,
                                               const QString& senaoForIsso) {
    try {
        financeiro::emTransacao(db_, [&] {
            const QSqlQuery u = financeiro::executar(db_, pedido + QStringLiteral(" AND ") + kPendente, {numped});
            // The 0 keeps marks out of the explanation, since the guard of a conversion does not
            // test CodMarcacao either.
            if (u.numRowsAffected() != 1) throw Recusa{motivo(db_, numped, 0, senaoForIsso)};
            financeiro::executar(db_, itens, {numped});
        });
    } catch (const Recusa& r) {
        return {false, r.mensagem};
    }
    return {true, {}};
}

// The COALESCE lets an order with a NULL type through: NULL NOT IN (...) is not true in SQL and
// would refuse it.
ResultadoAcao AcoesPedidosPendentes::transformarEmOrcamento(qint64 numped) {
    return converter(numped,
                     QStringLiteral("UPDATE pedido SET tipopedido = 'O', Estatistica = 'N' WHERE numped = ?"
                                    " AND COALESCE(tipopedido, '') NOT IN ('O', 'B', 'C')"),
                     QStringLiteral("UPDATE pedidoitens SET Estatistica = 'N' WHERE numped = ?"),
                     QStringLiteral("O pedido %1 não é mais um pedido pendente."));
}

// Both statements set dtpedido, so the lines carry the same new date as their order.
ResultadoAcao AcoesPedidosPendentes::transformarEmPedido(qint64 numped) {
    return converter(numped,
                     QStringLiteral("UPDATE pedido SET tipopedido = 'I', Estatistica = 'S', dtpedido = CURDATE()"
                                    " WHERE numped = ? AND tipopedido = 'O'"),
                     QStringLiteral("UPDATE pedidoitens SET Estatistica = 'S', dtpedido = CURDATE() WHERE numped = ?"),
                     QStringLiteral("O pedido %1 não é mais um orçamento."));
}

ResultadoAcao AcoesPedidosPendentes::cancelar(qint64 numped, const Operador& quem) {
    try {
        // The row is locked before it is read, so the amount and customer in the audit line still
        // match the order when the UPDATE runs.
        financeiro::emTransacao(db_, [&] {
            // The customer and the amount of the audit line, as the order holds them now.
            QSqlQuery q = financeiro::executar(
                db_,
                QStringLiteral("SELECT p.vlliquido, COALESCE(c.cliente, p.cliente, '') FROM pedido p"
                               " LEFT JOIN cadcliente c ON c.codcli = p.codcli WHERE p.numped = ? FOR UPDATE"),
                {numped});
            const QString naoPode = QStringLiteral("O pedido %1 não pode ser cancelado.");
            if (!q.next()) throw Recusa{motivo(db_, numped, quem.codigo, naoPode)};
            const Dinheiro valor = Dinheiro::deBanco(q.value(0));
            const QString cliente = q.value(1).toString();
            // The operator's code is bound twice: first as who cancels, last as the one mark
            // besides 0 that the guard accepts.
            const QSqlQuery u = financeiro::executar(
                db_,
                QStringLiteral("UPDATE pedido SET Estatistica = 'N', codusurcancel = ?, usurcancel = ?,"
                               " tipopedido = 'C', dtcancel = CURDATE(), hrcancel = CURTIME()"
                               " WHERE numped = ? AND COALESCE(tipopedido, '') <> 'C'"
                               " AND COALESCE(CodMarcacao, 0) IN (0, ?) AND ") +
                    kPendente,
                {quem.codigo, quem.login, numped, quem.codigo});
            if (u.numRowsAffected() != 1) throw Recusa{motivo(db_, numped, quem.codigo, naoPode)};
            financeiro::executar(db_,
                                 QStringLiteral("UPDATE pedidoitens SET Estatistica = 'N', codusurcancel = ?,"
                                                " usurcancel = ? WHERE numped = ?"),
                                 {quem.codigo, quem.login, numped});
            Historicos(db_).auditoria(numped, textosAuditoria::pedidoExcluido(quem.login, cliente, valor));
        });
    } catch (const Recusa& r) {
        return {false, r.mensagem};
    }
    return {true, {}};
}

} // namespace telvara::receber

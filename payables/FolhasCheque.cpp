/*
 * Gives cheque leaves back by clearing their payment data with one shared UPDATE, whose WHERE
 * clause each function completes with its own condition on CodCheque.
 */
#include "payables/FolhasCheque.h"

#include "financeiro/ExecucaoSql.h"

namespace telvara::pagar {

namespace {
const QString Liberar = QStringLiteral(
    "UPDATE cadchequeproprio SET DtPagamento = NULL, DtEmissaoCheque = NULL, Historico = NULL, Favorecido = NULL,"
    " Valor = 0, UsuarioPagamento = NULL, CodUsuarioPagamento = 0, coddebito = 0 WHERE coddebito = ? AND ");
} // namespace

void liberarFolhas(QSqlDatabase& banco, qint64 coddebito, int exceto) {
    financeiro::executar(banco, Liberar + QStringLiteral("CodCheque <> ?"), {coddebito, exceto});
}

// The link is tested inside the UPDATE itself, so a leaf since moved to another payable is left
// alone.
bool liberarFolha(QSqlDatabase& banco, int codcheque, qint64 coddebito) {
    return financeiro::executar(banco, Liberar + QStringLiteral("CodCheque = ?"), {coddebito, codcheque})
               .numRowsAffected() == 1;
}

} // namespace telvara::pagar

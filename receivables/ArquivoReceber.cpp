/*
 * Moves receivables out of contasreceber with an INSERT ... SELECT followed by a DELETE, both
 * using the same restriction and bound values. The copy has to come first, as it reads the rows
 * that the DELETE removes.
 */
#include "receivables/ArquivoReceber.h"

#include "financeiro/ExecucaoSql.h"

namespace telvara::receber {

namespace {

// The columns a removed receivable keeps in contasrecebercanc.
const QString kColunasArquivo = QStringLiteral(
    "codrec, numped, codcli, parcela, vlliq, dtfaturamento, acertado, dtvencimento, codusur, nomeusur, moedaorig,"
    " numerodocumento, autorizacao, NumCheque, NumBanco, vlcomissao, perccomiss, CodVendedor, codbanco, codcaixa,"
    " NumPedOrig, NossoNumero, tipo, codfilial, txadministrativa, moeda, lote, remessa");

} // namespace

int arquivarEExcluirReceber(const QSqlDatabase& db, const ListaNumeros& codrecs) {
    // No numbers means nothing to restrict by, so neither statement is built.
    if (codrecs.vazia()) return 0;
    const QString onde = codrecs.emRestricao(QStringLiteral("codrec"));
    // One column list serves both the INSERT and the SELECT, which keeps the positions matched.
    financeiro::executar(db,
                         QStringLiteral("INSERT INTO contasrecebercanc (") + kColunasArquivo + QStringLiteral(") SELECT ") +
                             kColunasArquivo + QStringLiteral(" FROM contasreceber WHERE ") + onde +
                             QStringLiteral(" ORDER BY codrec"),
                         codrecs.valores());
    return financeiro::executar(db, QStringLiteral("DELETE FROM contasreceber WHERE ") + onde, codrecs.valores())
        .numRowsAffected();
}

} // namespace telvara::receber

/*
 * Reads and writes the cash ledger movcaixa and the deposit rows of depositodinheiro. The writing
 * methods check their input first and answer with a refusal text, and what must hold together is
 * then written in one transaction. transferir and salvarDeposito share recusaPar for the checks
 * and gravarPar for the two ledger rows; aportar writes a single row. CodPar carries the link:
 * both rows of a pair hold the credit's CodMov, a lone row holds 0, and editar and excluir rely on
 * this to reach the other half.
 */
#include "treasury/MovimentoCaixaRepositorio.h"

#include "core/Auxiliares.h"
#include "financeiro/ExecucaoSql.h"
#include "financeiro/Historicos.h"

#include <QDateTime>

namespace telvara::tesouraria {

namespace {

// Shared by editar and excluir, which show it when their locking SELECT finds no row.
const QString Alterado = QStringLiteral("O lançamento foi alterado ou excluído por outro usuário. Leia a lista novamente.");

// The audit line of a ledger change.
QString textoAuditoria(const QString& acao, qint64 codMov, const Dinheiro& valor, const QDate& data,
                       const QString& login) {
    // The last three values go in through one arg call, which fills %3 to %5 in a single pass, so
    // a percent sign inside the login isn't taken for a marker. Movement 12 dated 5 March 2024
    // gives "... CAIXA 12 (... EM 05/03/2024) POR ...".
    return QStringLiteral("%1 DO MOVIMENTO DE CAIXA %2 (%3 EM %4) POR %5")
        .arg(acao)
        .arg(codMov)
        .arg(textosAuditoria::valor(valor), data.toString(QStringLiteral("dd/MM/yyyy")), login);
}

} // namespace

int MovimentoCaixaRepositorio::contaTransferencia(int filial) {
    QSqlQuery q = financeiro::executar(
        db_, QStringLiteral("SELECT COALESCE(ContaTransfNumerario, 0) FROM cadparametos WHERE codfilial = ?"), {filial});
    // A branch without a parameter row and a row with a NULL account both end as 0, which
    // recusaPar refuses.
    return q.next() ? q.value(0).toInt() : 0;
}

// The inner join drops ledger rows whose account isn't in cadbanco. A contribution ('A') isn't
// 'D', so its text reads CREDITO. CodMov settles rows of the same date and time, which puts a
// pair's credit before its debit when both were written within one second.
Consulta MovimentoCaixaRepositorio::lista() {
    return Consulta(QStringLiteral(
        "SELECT m.CodMov, m.DtMov, m.HrMov, m.CodBanco, b.banco, m.DebCred, m.CodConta, m.CodPar,"
        " CASE WHEN m.DebCred = 'D' THEN 'DEBITO' ELSE 'CREDITO' END AS debcred, m.Valor, m.Historico"
        " FROM movcaixa m JOIN cadbanco b ON b.codbanco = m.CodBanco ORDER BY m.DtMov, m.HrMov, m.CodMov"));
}

Consulta MovimentoCaixaRepositorio::contas() {
    // The code as second sort key keeps accounts of the same name in a fixed order.
    return Consulta(QStringLiteral("SELECT codbanco, banco FROM cadbanco ORDER BY banco, codbanco"));
}

Consulta MovimentoCaixaRepositorio::contasPorInicio(const QString& texto) {
    Consulta q(QStringLiteral("SELECT codbanco, banco FROM cadbanco WHERE banco LIKE ? ORDER BY banco, codbanco"));
    // The wildcard is added after escaparLike has treated the typed text, so it stays a wildcard.
    // An empty text becomes "%" and matches every account that has a name.
    q.bind(escaparLike(texto) + QStringLiteral("%"));
    return q;
}

Consulta MovimentoCaixaRepositorio::contasGerenciais() {
    return Consulta(QStringLiteral("SELECT codconta, descricao FROM cadcontagerencial ORDER BY descricao, codconta"));
}

// Doubles as the existence check of recusaPar and aportar: an account with an empty name still
// returns a value, and only a missing row gives nullopt.
std::optional<QString> MovimentoCaixaRepositorio::nomeConta(int codbanco) {
    QSqlQuery q = financeiro::executar(db_, QStringLiteral("SELECT banco FROM cadbanco WHERE codbanco = ?"), {codbanco});
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

// Looks in bancos, not in cadbanco as nomeConta does; both call their key codbanco, but the
// numbers aren't interchangeable.
std::optional<QString> MovimentoCaixaRepositorio::nomeBanco(int numBanco) {
    QSqlQuery q = financeiro::executar(db_, QStringLiteral("SELECT banco FROM bancos WHERE codbanco = ?"), {numBanco});
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

// An empty result means accepted. An amount that is absent, zero or negative is refused, and
// blanks at the ends don't count: "  ABC  " has three characters and is refused, "ABCDE" passes.
QString MovimentoCaixaRepositorio::recusaValorHistorico(const std::optional<Dinheiro>& valor, const QString& historico) {
    if (!valor || *valor <= Dinheiro()) return QStringLiteral("Por favor, informe um valor válido para o campo de valor.");
    if (historico.trimmed().size() < 5) return QStringLiteral("Por favor, informe um histórico válido.");
    return {};
}

// Returns the first refusal, or an empty text when the pair may be written. contaTransf is
// assigned only once the amount and both accounts have passed, so the caller may use it only after
// an empty result. The amount is tested here too because salvarDeposito doesn't go through
// recusaValorHistorico.
QString MovimentoCaixaRepositorio::recusaPar(const Movimento& m, int filial, int* contaTransf) {
    if (m.valor <= Dinheiro()) return QStringLiteral("Por favor, informe um valor válido para o campo de valor.");
    if (!nomeConta(m.origem)) return QStringLiteral("Informe a conta de origem.");
    if (!nomeConta(m.destino)) return QStringLiteral("Informe a conta de destino.");
    if (m.origem == m.destino) return QStringLiteral("A origem e o destino devem ser contas diferentes.");
    *contaTransf = contaTransferencia(filial);
    if (*contaTransf <= 0)
        return QStringLiteral("Por favor, informe no cadastro de parâmetros uma conta para a transferência de numerários.");
    return {};
}

// Must run inside a transaction, since the pair takes three statements and is incomplete between
// them. With a credit numbered 41, the credit is inserted with CodPar 0, updated to CodPar 41, and
// the debit follows, say as 42, also with CodPar 41.
qint64 MovimentoCaixaRepositorio::gravarPar(const Movimento& m, int contaTransf, const Operador& op) {
    // Accents go first and the cut to 250 characters comes last, so the limit applies to the text
    // actually stored.
    const QString historico = RemoverAcentos(m.historico.trimmed()).left(250);
    const QString sql = QStringLiteral("INSERT INTO movcaixa (DtMov, HrMov, Valor, CodConta, CodBanco, DebCred,"
                                       " CodUsuario, Usuario, Historico, CodPar)"
                                       " VALUES (?, CURTIME(), CAST(? AS DECIMAL(20,4)), ?, ?, ?, ?, ?, ?, ?)");
    // The credit goes first because its generated number is the link, unknown until the insert has
    // run. Both rows carry the transfer account in CodConta; the firm's own account goes in
    // CodBanco, destination here and origin in the debit.
    const QVariant credito =
        financeiro::executar(db_, sql,
                             {m.data, m.valor.paraBanco(), contaTransf, m.destino, QStringLiteral("C"), op.codigo,
                              op.login, historico, 0})
            .lastInsertId();
    const qint64 par = credito.toLongLong();
    financeiro::executar(db_, QStringLiteral("UPDATE movcaixa SET CodPar = ? WHERE CodMov = ?"), {par, par});
    financeiro::executar(db_, sql,
                         {m.data, m.valor.paraBanco(), contaTransf, m.origem, QStringLiteral("D"), op.codigo, op.login,
                          historico, par});
    return par;
}

// The checks run before the transaction opens, so a refusal writes nothing. On success codMov is
// the number of the credit.
ResultadoMovimento MovimentoCaixaRepositorio::transferir(const Movimento& m, int filial, const Operador& op) {
    const QString r = recusaValorHistorico(m.valor, m.historico);
    if (!r.isEmpty()) return {false, r, 0};
    int contaTransf = 0;
    const QString p = recusaPar(m, filial, &contaTransf);
    if (!p.isEmpty()) return {false, p, 0};
    const qint64 cod = financeiro::emTransacao(db_, [&] { return gravarPar(m, contaTransf, op); });
    return {true, {}, cod};
}

// One INSERT is the whole write, so no transaction is opened here. CodConta takes the management
// account instead of the transfer account, and CodPar 0 keeps later edits and deletions to this
// row alone.
ResultadoMovimento MovimentoCaixaRepositorio::aportar(const Movimento& m, int contaGerencial, const Operador& op) {
    const QString r = recusaValorHistorico(m.valor, m.historico);
    if (!r.isEmpty()) return {false, r, 0};
    if (!nomeConta(m.destino)) return {false, QStringLiteral("Informe a conta de destino."), 0};
    QSqlQuery c = financeiro::executar(db_, QStringLiteral("SELECT 1 FROM cadcontagerencial WHERE codconta = ?"),
                                       {contaGerencial});
    if (!c.next()) return {false, QStringLiteral("Informe a conta gerencial do aporte."), 0};
    const QVariant id =
        financeiro::executar(db_,
                             QStringLiteral("INSERT INTO movcaixa (DtMov, HrMov, Valor, CodConta, CodBanco, DebCred,"
                                            " CodUsuario, Usuario, Historico, CodPar)"
                                            " VALUES (?, CURTIME(), CAST(? AS DECIMAL(20,4)), ?, ?, 'A', ?, ?, ?, 0)"),
                             {m.data, m.valor.paraBanco(), contaGerencial, m.destino, op.codigo, op.login,
                              RemoverAcentos(m.historico.trimmed()).left(250)})
            .lastInsertId();
    return {true, {}, id.toLongLong()};
}

// The amount and date the user saw act as the version of the row. If it was read at 100.00 and
// someone has since made it 120.00, the SELECT finds nothing and the edit is refused. Time,
// history and accounts keep their values.
ResultadoMovimento MovimentoCaixaRepositorio::editar(qint64 codMov, const Dinheiro& lidoValor, const QDate& lidaData,
                                                     const Dinheiro& valor, const QDate& data, const Operador& op) {
    if (valor <= Dinheiro()) return {false, QStringLiteral("Por favor, informe um valor válido para o campo de valor."), 0};
    if (!data.isValid()) return {false, QStringLiteral("Informe a data do movimento."), 0};
    // The SELECT locks the row until the transaction ends, so it can't change between the
    // comparison and the UPDATE. The audit line belongs to the same transaction as the change it
    // records.
    return financeiro::emTransacao(db_, [&]() -> ResultadoMovimento {
        // The row as it was read, else someone changed it meanwhile.
        QSqlQuery q = financeiro::executar(
            db_,
            QStringLiteral("SELECT CodPar FROM movcaixa WHERE CodMov = ? AND Valor = CAST(? AS DECIMAL(20,4))"
                           " AND DtMov = ? FOR UPDATE"),
            {codMov, lidoValor.paraBanco(), lidaData});
        if (!q.next()) return {false, Alterado, 0};
        // Editing debit 42 with CodPar 41 reaches credit 41 as well, since both hold 41. For a
        // lone row par is 0, and the "? > 0" test then stops the UPDATE from matching every other
        // row whose CodPar is 0.
        const qint64 par = q.value(0).toLongLong();
        // Both rows of a pair move together; the accounts stay.
        financeiro::executar(db_,
                             QStringLiteral("UPDATE movcaixa SET Valor = CAST(? AS DECIMAL(20,4)), DtMov = ?"
                                            " WHERE CodMov = ? OR (? > 0 AND CodPar = ?)"),
                             {valor.paraBanco(), data, codMov, par, par});
        Historicos(db_).auditoria(0, textoAuditoria(QStringLiteral("ALTERACAO"), codMov, valor, data, op.login));
        return {true, {}, codMov};
    });
}

// Amount and date are read before the DELETE because the audit line needs them afterwards. Unlike
// editar, only a row that is gone is refused, not one that was changed. The same CodPar rule
// removes both halves of a pair, with one audit line naming the row asked for.
ResultadoMovimento MovimentoCaixaRepositorio::excluir(qint64 codMov, const Operador& op) {
    return financeiro::emTransacao(db_, [&]() -> ResultadoMovimento {
        QSqlQuery q = financeiro::executar(
            db_, QStringLiteral("SELECT CodPar, Valor, DtMov FROM movcaixa WHERE CodMov = ? FOR UPDATE"), {codMov});
        if (!q.next()) return {false, Alterado, 0};
        const qint64 par = q.value(0).toLongLong();
        const Dinheiro valor = Dinheiro::deBanco(q.value(1));
        const QDate data = q.value(2).toDate();
        financeiro::executar(db_, QStringLiteral("DELETE FROM movcaixa WHERE CodMov = ? OR (? > 0 AND CodPar = ?)"),
                             {codMov, par, par});
        Historicos(db_).auditoria(0, textoAuditoria(QStringLiteral("EXCLUSAO"), codMov, valor, data, op.login));
        return {true, {}, codMov};
    });
}

// The number is the highest one plus 1, or 1 in an empty table. Another session may take the same
// number first; the duplicate key then starts a new transaction that reads the maximum again.
qint64 MovimentoCaixaRepositorio::novoDeposito(const QDateTime& quando, const Operador& op) {
    for (int tentativa = 1;; ++tentativa) {
        try {
            return financeiro::repetirSeImpasse([&] {
                return financeiro::emTransacao(db_, [&]() -> qint64 {
                    QSqlQuery q = financeiro::executar(
                        db_, QStringLiteral("SELECT COALESCE(MAX(CodDeposito), 0) + 1 FROM depositodinheiro FOR UPDATE"));
                    q.next();
                    const qint64 numero = q.value(0).toLongLong();
                    financeiro::executar(
                        db_,
                        QStringLiteral("INSERT INTO depositodinheiro (CodDeposito, NumBanco, DtDeposito, HrDeposito,"
                                       " DtReal, Valor, CodBancoOrig, CodBancoDest, CodUsuario, Usuario)"
                                       " VALUES (?, 0, ?, ?, ?, 0, 0, 0, ?, ?)"),
                        {numero, quando.date(), quando.time(), quando.date(), op.codigo, op.login});
                    return numero;
                });
            });
        } catch (const ErroBanco& e) {
            // Duplicate keys on attempts 1 to 4 lead to another try; the fifth, and any other
            // database error, goes to the caller.
            if (!e.chaveDuplicada() || tentativa >= 5) throw;
        }
    }
}

// Fills the row made by novoDeposito and writes its ledger pair in the same transaction. DtReal,
// the time and the user keep what novoDeposito stored, even when the deposit date is changed.
ResultadoMovimento MovimentoCaixaRepositorio::salvarDeposito(qint64 codDeposito, const DadosDepositoDinheiro& d,
                                                             int filial, const Operador& op) {
    int contaTransf = 0;
    const QString p = recusaPar(d.movimento, filial, &contaTransf);
    if (!p.isEmpty()) return {false, p, 0};
    if (!d.movimento.data.isValid()) return {false, QStringLiteral("Informe a data do depósito."), 0};
    return financeiro::emTransacao(db_, [&]() -> ResultadoMovimento {
        // The lock keeps the row from being deleted by another session before the pair is written;
        // without the row, no ledger entry is made.
        QSqlQuery existe = financeiro::executar(
            db_, QStringLiteral("SELECT 1 FROM depositodinheiro WHERE CodDeposito = ? FOR UPDATE"), {codDeposito});
        if (!existe.next()) return {false, QStringLiteral("Este depósito não existe mais."), 0};
        // The deposit keeps up to 150 characters of the history with its accents, while gravarPar
        // stores up to 250 without them.
        financeiro::executar(db_,
                             QStringLiteral("UPDATE depositodinheiro SET NumBanco = ?, Agencia = ?, ContaCorrente = ?,"
                                            " DtDeposito = ?, Valor = ?, CodBancoOrig = ?, CodBancoDest = ?,"
                                            " Historico = ? WHERE CodDeposito = ?"),
                             {d.numBanco, d.agencia.left(8), d.contaCorrente.left(10), d.movimento.data,
                              d.movimento.valor.paraBanco().toDouble(), d.movimento.origem, d.movimento.destino,
                              d.movimento.historico.trimmed().left(150), codDeposito});
        return {true, {}, gravarPar(d.movimento, contaTransf, op)};
    });
}

// Touches only the deposit row, no ledger row; an unknown number deletes nothing.
void MovimentoCaixaRepositorio::cancelarDeposito(qint64 codDeposito) {
    financeiro::executar(db_, QStringLiteral("DELETE FROM depositodinheiro WHERE CodDeposito = ?"), {codDeposito});
}

} // namespace telvara::tesouraria

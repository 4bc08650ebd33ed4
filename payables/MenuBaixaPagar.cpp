/*
 * Reads the open payables of suppliers and employees for settlement, checks a selection of them
 * and deletes unpaid ones. The queries deliver the same seventeen columns in the order of campos,
 * whether written as one joined read in lista or put together from the supplier and employee
 * halves. conferirSelecao only reads and answers with the first obstacle it finds, while excluir
 * locks, checks, deletes and audits in one transaction. In both, an empty Recusa means that
 * nothing stands in the way.
 */
#include "payables/MenuBaixaPagar.h"

#include "core/Dinheiro.h"
#include "financeiro/EstadosPagar.h"
#include "financeiro/ExecucaoSql.h"
#include "financeiro/Historicos.h"

#include <QSet>

namespace telvara::pagar {

const QString MenuBaixaPagar::NaoLiberado = QStringLiteral("Título não pode ser baixado por não estar liberado");
const QString MenuBaixaPagar::FavorecidosMistos =
    QStringLiteral("Os lançamentos selecionados são de favorecidos diferentes. "
                   "Selecione lançamentos de um só fornecedor ou funcionário.");

// The labels follow the order in which condicao handles the fields.
QStringList nomesCamposFiltro() {
    return {QStringLiteral("FORNECEDOR"), QStringLiteral("FANTASIA"),   QStringLiteral("VALOR"),
            QStringLiteral("LANÇAMENTO"), QStringLiteral("CÓD. CONTA"), QStringLiteral("CONTA GERENCIAL")};
}

namespace {

// The columns of one half of the list; `nome` and `codigo` are the payee's.
QString colunas(const QString& nome, const QString& codigo, const QString& tipo) {
    // The payee's code comes out as codfornec for employees too, so a reader needs Tipo2 to know
    // which table it belongs to. tipo and the two expressions are pasted into the SQL and must be
    // fixed text, not user input.
    return QStringLiteral("SELECT p.coddebito, p.dtvencimento, p.valor, p.codconta, g.descricao AS contagerencial, ") +
           nome + QStringLiteral(" AS fornecedor, ") + codigo +
           QStringLiteral(" AS codfornec, p.historico, p.dtlancamento, p.dtpagamento, p.vldesconto, p.vljuros,"
                          " p.vlpago, p.moeda, p.quitado, '") +
           tipo + QStringLiteral("' AS Tipo2, p.liberado");
}

// Expects the employee table under the alias c. It must stay above NomeFavorecido and
// FantasiaFavorecido, which are built from it: constants in one source file are initialised in the
// order they are written.
const QString NomeFuncionario = QStringLiteral("COALESCE(c.apelido, c.nome)");

QString metadeFornecedores() {
    // Ends inside the WHERE clause, so callers can append further conditions with AND.
    return colunas(QStringLiteral("f.fornecedor"), QStringLiteral("p.codfornec"), QStringLiteral("F")) +
           QStringLiteral(" FROM contaspagar p JOIN cadfornec f ON f.codfornec = p.codfornec"
                          " LEFT JOIN cadcontagerencial g ON g.codconta = p.codconta"
                          " WHERE p.dtpagamento IS NULL AND p.codfornec > 0");
}

// An employee payable is one without a supplier (the payee is the first
// code column that is filled).
QString metadeFuncionarios() {
    // Also ends inside the WHERE. The test for an empty supplier code is the opposite of the
    // supplier half's, so no payable can appear in both.
    return colunas(NomeFuncionario, QStringLiteral("p.codfunc"), QStringLiteral("V")) +
           QStringLiteral(" FROM contaspagar p JOIN cadfunc c ON c.codfunc = p.codfunc"
                          " LEFT JOIN cadcontagerencial g ON g.codconta = p.codconta"
                          " WHERE p.dtpagamento IS NULL AND COALESCE(p.codfornec, 0) = 0 AND p.codfunc > 0");
}

// The typed text as a number: decimal comma, thousands points; 0 when it
// does not read as one.
QVariant numero(const QString& t) {
    // 1.234,56 is bound as 1234.56. Unreadable text such as abc becomes 0, so the search runs for
    // zero instead of failing.
    const std::optional<Dinheiro> d = Dinheiro::deTexto(t.trimmed());
    return (d ? *d : Dinheiro()).paraBanco();
}

// The text is not trimmed here, so blanks typed around a name are part of the search.
QString contem(const QString& t) { return u'%' + escaparLike(t) + u'%'; }

// The payee's name and trade name of a row of the list: the supplier's, or
// the employee's name for both.
const QString NomeFavorecido = QStringLiteral("IF(f.codfornec IS NOT NULL, f.fornecedor, ") + NomeFuncionario + u')';
// The test is on the joined supplier row, so a query using either expression must join suppliers
// as f and employees as c.
const QString FantasiaFavorecido = QStringLiteral("IF(f.codfornec IS NOT NULL, f.fantasia, ") + NomeFuncionario + u')';

// The condition of the chosen field, with its bound value.
QString condicao(CampoFiltro campo, const QString& texto, QVariantList& valores) {
    // Each case adds one value to the list for the one placeholder in the text it returns. The two
    // must stay paired, since binding goes by position.
    switch (campo) {
    case CampoFiltro::Fornecedor:
        valores << contem(texto);
        return NomeFavorecido + QStringLiteral(" LIKE ?");
    case CampoFiltro::Fantasia:
        valores << contem(texto);
        return FantasiaFavorecido + QStringLiteral(" LIKE ?");
    // Compared as decimals with four places, so a typed 150 finds a stored 150.0000.
    case CampoFiltro::Valor:
        valores << numero(texto);
        return QStringLiteral("ROUND(p.valor, 4) = CAST(? AS DECIMAL(20,4))");
    // The cast keeps the fraction: 12,5 is compared as 12.5000 and finds no entry, rather than
    // being cut to entry 12.
    case CampoFiltro::Lancamento:
        valores << numero(texto);
        return QStringLiteral("p.coddebito = CAST(? AS DECIMAL(20,4))");
    case CampoFiltro::CodConta:
        valores << numero(texto);
        return QStringLiteral("p.codconta = CAST(? AS DECIMAL(20,4))");
    // Matches from the beginning, unlike the name searches: LUZ finds LUZ E AGUA but not CONTA DE
    // LUZ. A payable without an account has a NULL description and drops out.
    case CampoFiltro::ContaGerencial:
        valores << escaparLike(texto) + u'%';
        return QStringLiteral("g.descricao LIKE ?");
    }
    // A field outside the cases selects no rows. It has no placeholder and adds no value, so the
    // binding still fits.
    return QStringLiteral("1 = 0");
}

// Binds in list order and runs the query before handing it back.
Consulta executada(const QString& sql, const QVariantList& valores) {
    Consulta q(sql);
    for (const QVariant& v : valores) q.bind(v);
    q.exigir();
    return q;
}

} // namespace

const QStringList& MenuBaixaPagar::campos() {
    // Built on the first call and kept, so the returned reference stays valid. The order is that
    // of the SELECT lists above and in lista, and a column added there belongs here at the same
    // position.
    static const QStringList c = {
        QStringLiteral("coddebito"),  QStringLiteral("dtvencimento"), QStringLiteral("valor"),
        QStringLiteral("codconta"),   QStringLiteral("contagerencial"), QStringLiteral("fornecedor"),
        QStringLiteral("codfornec"),  QStringLiteral("historico"),    QStringLiteral("dtlancamento"),
        QStringLiteral("dtpagamento"), QStringLiteral("vldesconto"),  QStringLiteral("vljuros"),
        QStringLiteral("vlpago"),     QStringLiteral("moeda"),        QStringLiteral("quitado"),
        QStringLiteral("Tipo2"),      QStringLiteral("liberado")};
    return c;
}

// Touches only names that are blank; a NULL name fails the comparison and stays. Repaired rows no
// longer match, so running it again changes nothing more.
void MenuBaixaPagar::repararNomes() {
    // One statement: the trade name when there is one, else "SEM NOME".
    executarSql(QStringLiteral("UPDATE cadfornec SET fornecedor = IF(TRIM(COALESCE(fantasia, '')) <> '', fantasia,"
                               " 'SEM NOME') WHERE TRIM(fornecedor) = ''"));
}

Consulta MenuBaixaPagar::lista(const FiltroMenu& f) {
    // Both payee kinds in one read that walks the open payables in due-date
    // order on the index (no union to sort afterwards): a supplier payable
    // joins its supplier, one without a supplier joins its employee, and a
    // row that joins neither is left out. The name tables are small and kept
    // by a table engine that reads a row per look-up: each is read once into
    // a keyed work table (DISTINCT keeps it from being merged back into the
    // join), which makes tens of thousands of look-ups cheap.
    QString sql =
        QStringLiteral("SELECT p.coddebito, p.dtvencimento, p.valor, p.codconta, g.descricao AS contagerencial, ") +
        NomeFavorecido +
        QStringLiteral(" AS fornecedor, IF(f.codfornec IS NOT NULL, p.codfornec, p.codfunc) AS codfornec, p.historico,"
                       " p.dtlancamento, p.dtpagamento, p.vldesconto, p.vljuros, p.vlpago, p.moeda, p.quitado,"
                       " IF(f.codfornec IS NOT NULL, 'F', 'V') AS Tipo2, p.liberado FROM contaspagar p"
                       " LEFT JOIN (SELECT DISTINCT codfornec, fornecedor, fantasia FROM cadfornec) f"
                       " ON p.codfornec > 0 AND f.codfornec = p.codfornec"
                       " LEFT JOIN (SELECT DISTINCT codfunc, nome, apelido FROM cadfunc) c"
                       " ON COALESCE(p.codfornec, 0) = 0 AND p.codfunc > 0 AND c.codfunc = p.codfunc"
                       " LEFT JOIN (SELECT DISTINCT codconta, descricao FROM cadcontagerencial) g ON g.codconta = p.codconta"
                       " WHERE p.dtpagamento IS NULL AND p.dtvencimento BETWEEN ? AND ?"
                       " AND (f.codfornec IS NOT NULL OR c.codfunc IS NOT NULL) AND ");
    // The dates go in first because their placeholders come before the field's condition; condicao
    // then appends its own value. Both end dates are included in the range.
    QVariantList v{f.de, f.ate};
    sql += condicao(f.campo, f.texto, v);
    // The key breaks ties between payables due on the same day, which keeps their order the same
    // from one read to the next.
    sql += QStringLiteral(" ORDER BY p.dtvencimento, p.coddebito");
    return executada(sql, v);
}

// Covers suppliers only and has no date range, so every open supplier payable with a matching name
// is returned.
Consulta MenuBaixaPagar::todosFornecedores(const QString& texto) {
    return executada(metadeFornecedores() + QStringLiteral(" AND f.fornecedor LIKE ? ORDER BY p.dtvencimento"),
                     {contem(texto)});
}

// The key is bound twice, once for each half, and at most one half can return it. The result is
// empty for a payable that is settled or does not exist, or whose payee has no row.
Consulta MenuBaixaPagar::lancamento(qint64 coddebito) {
    return executada(metadeFornecedores() + QStringLiteral(" AND p.coddebito = ? UNION ALL ") + metadeFuncionarios() +
                         QStringLiteral(" AND p.coddebito = ?"),
                     {coddebito, coddebito});
}

// A settled payable is reported first, then a missing one, then a blocked one, then mixed payees.
// The caller gets one reason at a time.
Recusa MenuBaixaPagar::conferirSelecao(const ListaNumeros& chaves, int filial) {
    const QString atencao = QStringLiteral("Atenção");
    // Comes before the query, so the restriction is not built from an empty set of keys.
    if (chaves.vazia())
        return {atencao, QStringLiteral("Você tem que selecionar pelo menos um lançamento para que possamos prosseguir.")};
    Consulta q(QStringLiteral("SELECT coddebito, codfornec, codfunc, codmedico, dtpagamento, liberado"
                              " FROM contaspagar WHERE ") +
               chaves.emRestricao(QStringLiteral("coddebito")));
    for (const qint64 n : chaves.numeros()) q.bind(n);
    q.exigir();
    // Read once for the branch and applied to all rows, so the selection is judged by one setting.
    const bool bloqueio = ContasPagar().bloqueioAtivo(filial);
    QSet<qint64> achados;
    QSet<QString> favorecidos;
    bool bloqueado = false;
    while (q.proximo()) {
        const qint64 chave = q.valor(0).toLongLong();
        const EstadoPagar e = estadosPagar::estado(q.valor(4), q.valor(5), bloqueio);
        if (e == EstadoPagar::Quitado)
            return {atencao, QStringLiteral("O lançamento %1 já foi baixado e não está mais em aberto.").arg(chave)};
        // Only noted here: returning at once would hide a settled or missing payable that is found
        // later.
        bloqueado = bloqueado || e == EstadoPagar::Bloqueado;
        const TipoFavorecido t = estadosPagar::favorecido(q.valor(1), q.valor(2), q.valor(3));
        const QVariant codigo = t == TipoFavorecido::Fornecedor    ? q.valor(1)
                                : t == TipoFavorecido::Funcionario ? q.valor(2)
                                                                   : q.valor(3);
        // Kind and code together identify a payee. Supplier 7 and employee 7 would be one entry by
        // code alone, and a mixed selection would pass.
        favorecidos.insert(estadosPagar::letra(t) + QString::number(codigo.toLongLong()));
        achados.insert(chave);
    }
    // A key without a row leaves no trace in the loop above, so the requested keys are compared
    // with those found.
    for (const qint64 n : chaves.numeros())
        if (!achados.contains(n))
            return {atencao, QStringLiteral("O lançamento %1 não existe mais.").arg(n)};
    if (bloqueado) return {atencao, NaoLiberado};
    if (favorecidos.size() > 1) return {atencao, FavorecidosMistos};
    return {};
}

// Deletes an open payable that has no instalments. All refusals come before anything is deleted,
// so they can be plain returns.
Recusa MenuBaixaPagar::excluir(qint64 coddebito, const Operador& op) {
    const QSqlDatabase db = BancoDados::conexao();
    return financeiro::emTransacao(db, [&]() -> Recusa {
        const QString atencao = QStringLiteral("Atenção");
        // Locks the payable and also fetches the possible payee names, since after the delete the
        // audit line could no longer find them through it.
        QSqlQuery q = financeiro::executar(
            db,
            QStringLiteral("SELECT p.valor, p.dtpagamento, p.codfornec, p.codfunc, p.codmedico, f.fornecedor,"
                           " c.nome, c.apelido, m.medico FROM contaspagar p"
                           " LEFT JOIN cadfornec f ON f.codfornec = p.codfornec"
                           " LEFT JOIN cadfunc c ON c.codfunc = p.codfunc"
                           " LEFT JOIN cadmedico m ON m.codmedico = p.codmedico"
                           " WHERE p.coddebito = ? FOR UPDATE"),
            {coddebito});
        if (!q.next()) return {atencao, QStringLiteral("Este lançamento não existe mais.")};
        if (!q.value(1).isNull())
            return {atencao, QStringLiteral("Este lançamento já foi baixado e não pode ser excluído.")};
        const Dinheiro valor = Dinheiro::deBanco(q.value(0));
        const TipoFavorecido t = estadosPagar::favorecido(q.value(2), q.value(3), q.value(4));
        const QString favorecido = t == TipoFavorecido::Funcionario
                                       ? estadosPagar::nomeFuncionario(q.value(6), q.value(7))
                                   : t == TipoFavorecido::Medico ? q.value(8).toString()
                                                                 : q.value(5).toString();
        // Instalments refer to the payable by codorig; deleting it first would leave them pointing
        // at nothing.
        QSqlQuery p = financeiro::executar(
            db, QStringLiteral("SELECT COUNT(*) FROM financeiroaux WHERE codorig = ? FOR UPDATE"), {coddebito});
        if (p.next() && p.value(0).toInt() > 0)
            return {atencao, QStringLiteral("Este lançamento tem parcelas de baixa lançadas e não pode ser excluído. "
                                            "Exclua as parcelas na tela de baixa antes de excluir o lançamento.")};
        // Repeats the test for an open payable in the delete itself. Any count but 1 returns
        // before the audit line, so no deletion is recorded that did not happen.
        if (financeiro::executar(db,
                                 QStringLiteral("DELETE FROM contaspagar WHERE coddebito = ? AND dtpagamento IS NULL"),
                                 {coddebito})
                .numRowsAffected() != 1)
            return {atencao, QStringLiteral("Este lançamento foi alterado por outro usuário. Leia a lista novamente.")};
        // Uses the name and value read before the delete, and belongs to the same transaction, so
        // the deletion and its record stand or fall together.
        Historicos(db).auditoria(0, textosAuditoria::pagarExcluido(op.login, favorecido, valor, coddebito));
        return {};
    });
}

} // namespace telvara::pagar

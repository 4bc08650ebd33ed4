/*
 * Builds and runs the read-only SELECTs behind the search lists of the payable entry. Each
 * function returns its Consulta already executed, so the caller only reads the rows. Typed text
 * reaches the SQL as a bound value, while an optional filter adds its condition and its value
 * under the same test.
 */
#include "payables/PesquisaPagarRepositorio.h"

namespace telvara::pagar {

namespace {
// The wildcards are added after the escaping, so they stay wildcards: " silva " gives %silva%. An
// empty text gives %%, which matches every value that is not null.
QString contendo(const QString& texto) {
    return QStringLiteral("%") + escaparLike(texto.trimmed()) + QStringLiteral("%");
}
} // namespace

Consulta PesquisaPagarRepositorio::fornecedores(const QString& texto) {
    Consulta q(QStringLiteral("SELECT codfornec, fornecedor, fantasia, cgc, cidade, uf FROM cadfornec"
                              " WHERE fornecedor LIKE ? OR fantasia LIKE ? OR cgc LIKE ?"
                              " ORDER BY fornecedor, fantasia"));
    // One pattern is bound three times, once for each placeholder.
    const QString t = contendo(texto);
    q.bind(t).bind(t).bind(t).exigir();
    return q;
}

Consulta PesquisaPagarRepositorio::fornecedoresPorNome(const QString& texto) {
    Consulta q(QStringLiteral("SELECT codfornec, fornecedor, fantasia, cgc, tel1 FROM cadfornec WHERE fornecedor LIKE ?"
                              " ORDER BY fornecedor, codfornec"));
    q.bind(contendo(texto)).exigir();
    return q;
}

Consulta PesquisaPagarRepositorio::gruposConta() {
    Consulta q(QStringLiteral("SELECT CodGrupoConta, Descricao FROM cadgrupoconta ORDER BY Descricao"));
    q.exigir();
    return q;
}

Consulta PesquisaPagarRepositorio::contas(const QString& texto, int grupo) {
    QString sql = QStringLiteral("SELECT codconta, descricao FROM cadcontagerencial WHERE descricao LIKE ?");
    // The placeholders are filled by position, so the group's condition comes after the text's
    // here just as its bind does below.
    if (grupo > 0) sql += QStringLiteral(" AND codgrupoconta = ?");
    sql += QStringLiteral(" ORDER BY descricao");
    Consulta q(sql);
    q.bind(contendo(texto));
    if (grupo > 0) q.bind(grupo);
    q.exigir();
    return q;
}

Consulta PesquisaPagarRepositorio::bancos() {
    Consulta q(QStringLiteral("SELECT codbanco, banco FROM bancos ORDER BY banco"));
    q.exigir();
    return q;
}

Consulta PesquisaPagarRepositorio::folhasDisponiveis(int codbanco) {
    // The inner join leaves out a leaf whose CodBanco has no row in bancos.
    QString sql = QStringLiteral("SELECT c.CodCheque, c.NumCheque, b.banco, c.DtEmissaoTalao, c.CodBanco"
                                 " FROM cadchequeproprio c JOIN bancos b ON b.codbanco = c.CodBanco"
                                 " WHERE c.DtPagamento IS NULL");
    if (codbanco > 0) sql += QStringLiteral(" AND c.CodBanco = ?");
    sql += QStringLiteral(" ORDER BY b.banco, c.NumCheque");
    Consulta q(sql);
    if (codbanco > 0) q.bind(codbanco);
    q.exigir();
    return q;
}

Consulta PesquisaPagarRepositorio::folha(int codcheque) {
    Consulta q(QStringLiteral("SELECT NumCheque, Valor, DtPagamento, Historico, Favorecido, UsuarioPagamento"
                              " FROM cadchequeproprio WHERE CodCheque = ?"));
    q.bind(codcheque).exigir();
    return q;
}

} // namespace telvara::pagar

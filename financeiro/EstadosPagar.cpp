/*
 * Derives a payable's payee kind and state from its raw columns, lists a branch's titles and moves
 * single titles between states. The state is not read from a column: it is worked out from the
 * payment date, the release flag and the branch's blocking setting, so listing and settling both
 * look that setting up first. Each write repeats its required starting state in the WHERE clause
 * and succeeds when exactly one row was affected, so a caller learns from the result, not from an
 * earlier read, whether the change took place.
 */
#include "financeiro/EstadosPagar.h"

#include "financeiro/ExecucaoSql.h"

namespace telvara {

namespace estadosPagar {

namespace {
// Null, zero and text that is not a number all come out as 0, which favorecido takes as no code in
// that column.
qint64 codigo(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }
} // namespace

// The order of the tests decides when several codes are filled: supplier 12 with employee 7 gives
// Fornecedor. The WHERE clauses in listar encode the same precedence, so a change here has to be
// made there too.
TipoFavorecido favorecido(const QVariant& codfornec, const QVariant& codfunc, const QVariant& codmedico) {
    if (codigo(codfornec) > 0) return TipoFavorecido::Fornecedor;
    if (codigo(codfunc) > 0) return TipoFavorecido::Funcionario;
    if (codigo(codmedico) > 0) return TipoFavorecido::Medico;
    return TipoFavorecido::Nenhum;
}

// listar writes these letters in its SQL and decodes them itself without calling this function, so
// a new kind has to be added in both places.
QString letra(TipoFavorecido t) {
    switch (t) {
    case TipoFavorecido::Fornecedor: return QStringLiteral("F");
    case TipoFavorecido::Funcionario: return QStringLiteral("V");
    case TipoFavorecido::Medico: return QStringLiteral("M");
    case TipoFavorecido::Nenhum: break;
    }
    return {};
}

QString sigla(TipoFavorecido t) {
    switch (t) {
    case TipoFavorecido::Fornecedor: return QStringLiteral("FORN");
    case TipoFavorecido::Funcionario: return QStringLiteral("FUNC");
    case TipoFavorecido::Medico: return QStringLiteral("MED");
    case TipoFavorecido::Nenhum: break;
    }
    return {};
}

QString nomeFuncionario(const QVariant& nome, const QVariant& apelido) {
    return apelido.isNull() ? nome.toString() : apelido.toString();
}

// The payment date is tested first, so a paid title with liberado 'N' is Quitado even while
// blocking is on. A null liberado reads as empty text and leaves the title Aberto.
EstadoPagar estado(const QVariant& dtpagamento, const QVariant& liberado, bool bloqueioAtivo) {
    if (!dtpagamento.isNull() && dtpagamento.isValid()) return EstadoPagar::Quitado;
    if (bloqueioAtivo && liberado.toString().trimmed().toUpper() == QLatin1String("N")) return EstadoPagar::Bloqueado;
    return EstadoPagar::Aberto;
}

QString nome(EstadoPagar e) {
    switch (e) {
    case EstadoPagar::Aberto: return QStringLiteral("ABERTA");
    case EstadoPagar::Bloqueado: return QStringLiteral("BLOQUEADA");
    case EstadoPagar::Quitado: return QStringLiteral("QUITADA");
    }
    return {};
}

} // namespace estadosPagar

// A branch with no parameter row, or with a null setting, counts as not blocking.
bool ContasPagar::bloqueioAtivo(int filial) {
    QSqlQuery q = financeiro::executar(
        db_, QStringLiteral("SELECT BloqueioPagamentos FROM cadparametos WHERE codfilial = ?"), {filial});
    return q.next() && q.value(0).toString().trimmed().toUpper() == QLatin1String("S");
}

QList<TituloPagar> ContasPagar::listar(int filial, bool somenteAbertas) {
    // Read once before the query, so all rows of one listing are judged by the same setting.
    const bool bloqueio = bloqueioAtivo(filial);
    const QString filtro = somenteAbertas ? QStringLiteral(" AND p.dtpagamento IS NULL") : QString();
    const QString colunas = QStringLiteral(
        "p.coddebito, p.dtvencimento, p.valor, p.vlpago, p.dtpagamento, p.liberado, p.codconta");
    // The COALESCE tests keep the halves disjoint, so UNION ALL cannot repeat a title; they also
    // let a null code count as zero, since NULL = 0 is not true in SQL. The left joins keep a
    // title whose payee record is gone, with an empty name. A title with no payee code appears in
    // no half.
    const QString sql =
        QStringLiteral("SELECT 'F' AS tipo, p.codfornec AS codigo, f.fornecedor AS nome, NULL AS apelido, ") + colunas +
        QStringLiteral(" FROM contaspagar p LEFT JOIN cadfornec f ON f.codfornec = p.codfornec"
                       " WHERE p.CodFilial = ? AND p.codfornec > 0") +
        filtro +
        QStringLiteral(" UNION ALL SELECT 'V', p.codfunc, c.nome, c.apelido, ") + colunas +
        QStringLiteral(" FROM contaspagar p LEFT JOIN cadfunc c ON c.codfunc = p.codfunc"
                       " WHERE p.CodFilial = ? AND COALESCE(p.codfornec, 0) = 0 AND p.codfunc > 0") +
        filtro +
        QStringLiteral(" UNION ALL SELECT 'M', p.codmedico, m.medico, NULL, ") + colunas +
        QStringLiteral(" FROM contaspagar p LEFT JOIN cadmedico m ON m.codmedico = p.codmedico"
                       " WHERE p.CodFilial = ? AND COALESCE(p.codfornec, 0) = 0 AND COALESCE(p.codfunc, 0) = 0"
                       " AND p.codmedico > 0") +
        filtro + QStringLiteral(" ORDER BY dtvencimento, coddebito");
    // One branch value per half; filtro has no placeholder, so the list is the same with or
    // without it.
    QSqlQuery q = financeiro::executar(db_, sql, {filial, filial, filial});
    QList<TituloPagar> r;
    while (q.next()) {
        TituloPagar t;
        const QString tipo = q.value(0).toString();
        t.tipo = tipo == QLatin1String("F")   ? TipoFavorecido::Fornecedor
                 : tipo == QLatin1String("V") ? TipoFavorecido::Funcionario
                                              : TipoFavorecido::Medico;
        // Indexes follow the SELECT order: four columns of each half's own (0 to 3), then colunas
        // from 4 to 10. Adding a column ahead of colunas shifts all the later reads.
        t.codigoFavorecido = q.value(1).toLongLong();
        t.favorecido = t.tipo == TipoFavorecido::Funcionario ? estadosPagar::nomeFuncionario(q.value(2), q.value(3))
                                                             : q.value(2).toString();
        t.coddebito = q.value(4).toLongLong();
        t.vencimento = q.value(5).toDate();
        t.valor = Dinheiro::deBanco(q.value(6));
        t.pago = Dinheiro::deBanco(q.value(7));
        t.estado = estadosPagar::estado(q.value(8), q.value(9), bloqueio);
        t.codconta = q.value(10).toLongLong();
        r << t;
    }
    return r;
}

bool ContasPagar::quitar(qint64 coddebito, const QDate& data, const Dinheiro& pago, const Dinheiro& juros,
                         const Dinheiro& desconto, int conta, int usuario, int filial) {
    // Blocked titles stay blocked while the branch's blocking is on.
    const QString semBloqueio = bloqueioAtivo(filial) ? QStringLiteral(" AND COALESCE(liberado, 'S') <> 'N'")
                                                      : QString();
    // The COALESCE lets a title with null liberado be settled while blocking is on; a bare NULL <>
    // 'N' would not be true and would refuse it. The dtpagamento test makes a second settlement
    // affect no row and return false, leaving the first one's amounts intact.
    return financeiro::executar(
               db_,
               QStringLiteral("UPDATE contaspagar SET dtpagamento = ?, quitado = 'S', vlpago = CAST(? AS DECIMAL(20,4)),"
                              " vljuros = CAST(? AS DECIMAL(20,4)), vldesconto = CAST(? AS DECIMAL(20,4)),"
                              " codbanco = ?, codusurbaixa = ? WHERE coddebito = ? AND dtpagamento IS NULL") +
                   semBloqueio,
               {data, pago.paraBanco(), juros.paraBanco(), desconto.paraBanco(), conta, usuario, coddebito})
               .numRowsAffected() == 1;
}

// Interest, discount, bank and user stay as well as vlpago, so an open title can carry a paid
// amount; dtpagamento is what tells the states apart. A later quitar overwrites them all.
bool ContasPagar::estornarBaixa(qint64 coddebito) {
    return financeiro::executar(db_,
                                QStringLiteral("UPDATE contaspagar SET dtpagamento = NULL, quitado = 'N'"
                                               " WHERE coddebito = ? AND dtpagamento IS NOT NULL"),
                                {coddebito})
               .numRowsAffected() == 1;
}

// Works whether or not the branch is blocking. A title with null liberado is not matched and gives
// false, as it was never held.
bool ContasPagar::liberar(qint64 coddebito) {
    return financeiro::executar(db_,
                                QStringLiteral("UPDATE contaspagar SET liberado = 'S'"
                                               " WHERE coddebito = ? AND dtpagamento IS NULL AND liberado = 'N'"),
                                {coddebito})
               .numRowsAffected() == 1;
}

} // namespace telvara

/*
 * Reserves table rows for a user by conditional UPDATEs on CodMarcacao and reports the outcome.
 * The affected-row count decides first; when nothing was marked, situacaoAtual() reads the row to
 * find out why. As the row may change between those two statements, reservar() and alternar() go
 * round again, three passes at most. Table and column names come from the TabelaReservavel and are
 * pasted into the SQL, while keys and user codes are bound.
 */
#include "financeiro/Reserva.h"

#include "financeiro/ExecucaoSql.h"

namespace telvara {

namespace reservaveis {
const TabelaReservavel& contasReceber() {
    static const TabelaReservavel t{QStringLiteral("contasreceber"), QStringLiteral("codrec"), {}};
    return t;
}
const TabelaReservavel& pedidos() {
    // The third text is pasted straight after "CodMarcacao = ?", so it has to begin with its own
    // comma: "SET CodMarcacao = ?, marcado = 'X' WHERE numped = ?".
    static const TabelaReservavel t{QStringLiteral("pedido"), QStringLiteral("numped"),
                                    QStringLiteral(", marcado = 'X'")};
    return t;
}
} // namespace reservaveis

QString ResultadoReserva::mensagem() const {
    if (situacao != DeOutroUsuario) return {};
    return QStringLiteral("Lançamento já usado por ") + loginDono;
}

ReservaLancamentos::ReservaLancamentos(const TabelaReservavel& tabela, QSqlDatabase db)
    : t_(tabela), db_(std::move(db)) {}

ResultadoReserva ReservaLancamentos::reservar(qint64 chave, int usuario) {
    // A row that was free now carries the mark (affected 1); a row already
    // carrying it is unchanged (affected 0) and is told apart by reading it.
    // A row freed between the update and the read is tried again.
    for (int tentativa = 0;; ++tentativa) {
        // COALESCE makes a null mark count as free; a bare null would match neither value in the
        // IN list. The values are bound in placeholder order: new mark, key, accepted holder.
        const QSqlQuery q = financeiro::executar(
            db_,
            QStringLiteral("UPDATE %1 SET CodMarcacao = ?%2 WHERE %3 = ? AND COALESCE(CodMarcacao, 0) IN (0, ?)")
                .arg(t_.tabela, t_.aoMarcar, t_.chave),
            {usuario, chave, usuario});
        if (q.numRowsAffected() == 1) return {ResultadoReserva::Marcado, usuario, {}};
        const ResultadoReserva r = situacaoAtual(chave, usuario);
        // Holder 0 means the row became free after the UPDATE missed it, which is worth another
        // pass; the third pass returns whatever it found.
        if (!(r.situacao == ResultadoReserva::DeOutroUsuario && r.codigoDono == 0) || tentativa == 2) return r;
    }
}

ResultadoReserva ReservaLancamentos::alternar(qint64 chave, int usuario) {
    for (int tentativa = 0;; ++tentativa) {
        // Taking the mark off comes first, so a row the user already holds is released. The UPDATE
        // below therefore accepts free rows alone and not his own.
        if (liberar(chave, usuario)) return {ResultadoReserva::Desmarcado, 0, {}};
        const QSqlQuery q = financeiro::executar(
            db_,
            QStringLiteral("UPDATE %1 SET CodMarcacao = ?%2 WHERE %3 = ? AND COALESCE(CodMarcacao, 0) = 0")
                .arg(t_.tabela, t_.aoMarcar, t_.chave),
            {usuario, chave});
        if (q.numRowsAffected() == 1) return {ResultadoReserva::Marcado, usuario, {}};
        // Neither his nor free a moment ago; what holds it now decides.
        const ResultadoReserva r = situacaoAtual(chave, usuario);
        // A missing row or another holder ends the loop. If the row turned out free or his own by
        // now, the next pass marks or releases it.
        if (r.situacao == ResultadoReserva::NaoEncontrado ||
            (r.situacao == ResultadoReserva::DeOutroUsuario && r.codigoDono != 0) || tentativa == 2)
            return r;
    }
}

bool ReservaLancamentos::liberar(qint64 chave, int usuario) {
    const QSqlQuery q = financeiro::executar(
        db_,
        QStringLiteral("UPDATE %1 SET CodMarcacao = 0 WHERE %2 = ? AND CodMarcacao = ?").arg(t_.tabela, t_.chave),
        {chave, usuario});
    return q.numRowsAffected() == 1;
}

int ReservaLancamentos::liberarTodas(int usuario) {
    const QSqlQuery q = financeiro::executar(
        db_, QStringLiteral("UPDATE %1 SET CodMarcacao = 0 WHERE CodMarcacao = ?").arg(t_.tabela), {usuario});
    return q.numRowsAffected();
}

QList<qint64> ReservaLancamentos::minhas(int usuario) {
    QSqlQuery q = financeiro::executar(
        db_, QStringLiteral("SELECT %1 FROM %2 WHERE CodMarcacao = ? ORDER BY %1").arg(t_.chave, t_.tabela),
        {usuario});
    QList<qint64> r;
    while (q.next()) r << q.value(0).toLongLong();
    return r;
}

int ReservaLancamentos::dono(qint64 chave) {
    QSqlQuery q = financeiro::executar(
        db_, QStringLiteral("SELECT COALESCE(CodMarcacao, 0) FROM %1 WHERE %2 = ?").arg(t_.tabela, t_.chave),
        {chave});
    // A null mark reads as 0, so -1 is left to mean that the key does not exist.
    return q.next() ? q.value(0).toInt() : -1;
}

ResultadoReserva ReservaLancamentos::situacaoAtual(qint64 chave, int usuario) {
    // The LEFT JOIN keeps a row whose mark is free or has no matching cadusuario entry; an inner
    // join would make it look like a missing row.
    QSqlQuery q = financeiro::executar(
        db_,
        QStringLiteral("SELECT COALESCE(t.CodMarcacao, 0), COALESCE(u.login, '') FROM %1 t"
                       " LEFT JOIN cadusuario u ON u.codusur = t.CodMarcacao WHERE t.%2 = ?")
            .arg(t_.tabela, t_.chave),
        {chave});
    if (!q.next()) return {ResultadoReserva::NaoEncontrado, 0, {}};
    const int dono = q.value(0).toInt();
    if (dono == usuario) return {ResultadoReserva::JaEraMeu, usuario, {}};
    if (dono == 0) return {ResultadoReserva::DeOutroUsuario, 0, {}}; // freed meanwhile
    return {ResultadoReserva::DeOutroUsuario, dono, q.value(1).toString()};
}

} // namespace telvara

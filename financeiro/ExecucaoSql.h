#pragma once
// How the money services run their statements. They work on the program's
// connection unless given another one (a second workstation in the tests and
// the benchmark). On the program's connection the statement goes through
// Consulta, so a dropped link reaches the program's reconnection handler.
// Every value is bound; a failure throws ErroBanco.
#include "core/BancoDados.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <type_traits>

namespace telvara::financeiro {

QSqlQuery executar(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {});

// Many keys as one bound value: a JSON array of the numbers, which a
// statement reads as a table of one column `codigo` with `tabelaDeCodigos`:
//   SELECT ... FROM JSON_TABLE(?, ...) k STRAIGHT_JOIN contasreceber c ON c.codrec = k.codigo
// One statement then takes any number of keys, where a list of
// placeholders needs one placeholder (and a round trip per batch) each.
QString codigosJson(const QList<int>& codigos);
// The table of codigosJson's keys, under the name `apelido`.
QString tabelaDeCodigos(const QString& apelido);

// Runs `trabalho` inside one transaction of `db`: commits when it returns,
// rolls back and rethrows when it throws.
template <typename F>
auto emTransacao(QSqlDatabase db, F&& trabalho) {
    if (!db.transaction())
        throw ErroBanco(QStringLiteral("Não foi possível iniciar a transação: ") +
                            db.lastError().text(),
                        db.lastError().nativeErrorCode().toInt());
    try {
        if constexpr (std::is_void_v<decltype(trabalho())>) {
            trabalho();
            if (!db.commit()) throw ErroBanco(db.lastError().text(), db.lastError().nativeErrorCode().toInt());
        } else {
            auto r = trabalho();
            if (!db.commit()) throw ErroBanco(db.lastError().text(), db.lastError().nativeErrorCode().toInt());
            return r;
        }
    } catch (...) {
        db.rollback();
        throw;
    }
}

// Runs `escrita` (one guarded statement in autocommit, or a whole
// transaction) again when the server chose it as the victim of a deadlock
// (InnoDB tells an INSERT ... SELECT that lost the auto-increment lock with
// its own number): it was rolled back whole, so running it again cannot
// count anything twice, and the second run sees what the winner wrote.
// Other failures, and a deadlock on the last try, are thrown.
template <typename F>
auto repetirSeImpasse(F&& escrita, int tentativas = 5) {
    for (int i = 1;; ++i) {
        try {
            return escrita();
        } catch (const ErroBanco& e) {
            const bool vitima = e.codigo() == CodigoErro::Impasse || e.codigo() == CodigoErro::AutoIncrementoIlegivel;
            if (!vitima || i >= tentativas) throw;
        }
    }
}

} // namespace telvara::financeiro

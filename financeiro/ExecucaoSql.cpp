/*
 * Runs a bound statement on whichever connection it is given and builds the JSON form in which
 * many keys travel as one value.
 */
#include "financeiro/ExecucaoSql.h"

#include <QSqlError>
#include <utility>

namespace telvara::financeiro {

QSqlQuery executar(const QSqlDatabase& db, const QString& sql, const QVariantList& valores) {
    if (db.connectionName() == QLatin1String(QSqlDatabase::defaultConnection)) {
        Consulta c(sql);
        for (const QVariant& v : valores) c.bind(v);
        c.exigir();
        // The query is moved out because c ends with this block, while the caller still has to
        // read rows or the affected count.
        return std::move(c.q());
    }
    QSqlQuery q(db);
    bool ok = q.prepare(sql);
    if (ok) {
        for (const QVariant& v : valores) q.addBindValue(v);
        ok = q.exec();
    }
    // A failed prepare skips exec, so lastError() belongs to the step that failed.
    if (!ok) throw ErroBanco(q.lastError().text(), q.lastError().nativeErrorCode().toInt());
    return q;
}

// The codes 3 and 15 give [3,15]; an empty list gives [], a table without rows.
QString codigosJson(const QList<int>& codigos) {
    QString r;
    r.reserve(codigos.size() * 8 + 2);
    r += u'[';
    for (qsizetype i = 0; i < codigos.size(); ++i) {
        if (i) r += u',';
        r += QString::number(codigos.at(i));
    }
    r += u']';
    return r;
}

QString tabelaDeCodigos(const QString& apelido) {
    // ERROR ON ERROR makes a key that does not convert fail the statement instead of turning into
    // NULL.
    return QStringLiteral("JSON_TABLE(?, '$[*]' COLUMNS (codigo INT PATH '$' ERROR ON ERROR)) ") + apelido;
}

} // namespace telvara::financeiro

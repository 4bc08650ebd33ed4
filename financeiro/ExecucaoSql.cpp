#include "financeiro/ExecucaoSql.h"

#include <QSqlError>
#include <utility>

namespace telvara::financeiro {

QSqlQuery executar(const QSqlDatabase& db, const QString& sql, const QVariantList& valores) {
    if (db.connectionName() == QLatin1String(QSqlDatabase::defaultConnection)) {
        Consulta c(sql);
        for (const QVariant& v : valores) c.bind(v);
        c.exigir();
        return std::move(c.q());
    }
    QSqlQuery q(db);
    bool ok = q.prepare(sql);
    if (ok) {
        for (const QVariant& v : valores) q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok) throw ErroBanco(q.lastError().text(), q.lastError().nativeErrorCode().toInt());
    return q;
}

} // namespace telvara::financeiro

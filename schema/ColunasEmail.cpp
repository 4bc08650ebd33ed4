#include "schema/ColunasEmail.h"

#include "core/BancoDados.h"

namespace telvara {

const QStringList& comandosColunasEmail() {
    static const QStringList c = {
        QStringLiteral("ALTER TABLE cadparametos ADD FromEmail varchar(80) after UsernameEmail;"),
        QStringLiteral("ALTER TABLE cadparametos ADD EmailEnvio varchar(80) after UsernameEmail;"),
    };
    return c;
}

void acrescentarColunasEmail() {
    // A column is added only where it is missing, so that an account without
    // ALTER rights is not asked for it at every connection.
    auto falta = [](const QString& coluna) {
        Consulta c(QStringLiteral(
            "SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
            "AND TABLE_NAME = 'cadparametos' AND COLUMN_NAME = ?"));
        c.bind(coluna);
        if (!c.executar() || !c.proximo()) return true; // unknown: try, the error is swallowed
        return c.valor(0).toInt() == 0;
    };
    for (const QString& sql : comandosColunasEmail()) {
        const QString coluna = sql.section(' ', 4, 4); // "ALTER TABLE cadparametos ADD <coluna> ..."
        if (falta(coluna)) Consulta(sql).executar();
    }
}

} // namespace telvara

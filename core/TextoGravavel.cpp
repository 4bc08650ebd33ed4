/*
 * Makes text fit the column it is meant for. textoGravavel() looks up the column's character set,
 * textoParaConjunto() makes typographic characters plain where the set is narrow and finds the
 * first character that still does not fit, and a refusal leaves as ErroTexto. The sets come from
 * information_schema and stay in a process-wide cache behind a mutex, shared by the program's
 * connection and those handed in.
 */
#include "core/TextoGravavel.h"

#include "core/BancoDados.h"

#include <QHash>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>

namespace telvara {

namespace {

// The replacement of a typographic character; empty when it is none.
QString equivalente(char32_t c) {
    switch (c) {
    case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032:
        return QStringLiteral("'");
    case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033:
        return QStringLiteral("\"");
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212:
        return QStringLiteral("-");
    case 0x2192: case 0x27F6: case 0x2794: case 0x279C: case 0x27A1:
        return QStringLiteral("->");
    case 0x2190: case 0x27F5: case 0x2B05:
        return QStringLiteral("<-");
    case 0x2194: case 0x27F7:
        return QStringLiteral("<->");
    case 0x21D2: case 0x27F9:
        return QStringLiteral("=>");
    case 0x2026:
        return QStringLiteral("...");
    default:
        return {};
    }
}

// The characters of Windows-1252 outside Latin-1 (the server's "latin1").
bool cp1252(char32_t c) {
    switch (c) {
    case 0x20AC: case 0x201A: case 0x0192: case 0x201E: case 0x2026: case 0x2020: case 0x2021:
    case 0x02C6: case 0x2030: case 0x0160: case 0x2039: case 0x0152: case 0x017D: case 0x2018:
    case 0x2019: case 0x201C: case 0x201D: case 0x2022: case 0x2013: case 0x2014: case 0x02DC:
    case 0x2122: case 0x0161: case 0x203A: case 0x0153: case 0x017E: case 0x0178:
    // the five bytes Windows-1252 leaves undefined, kept as themselves
    case 0x0081: case 0x008D: case 0x008F: case 0x0090: case 0x009D:
        return true;
    default:
        return false;
    }
}

// Expects the name in lower case. These are the sets whose text is made plain before the check;
// utf8 columns keep curly quotes and arrows as typed.
bool estreito(const QString& conjunto) {
    return conjunto == QLatin1String("latin1") || conjunto == QLatin1String("ascii");
}

} // namespace

QString textoSimples(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    // Goes by code points, so a character above U+FFFF, which QString stores as two units, is
    // copied whole.
    for (const char32_t c : texto.toUcs4()) {
        const QString e = equivalente(c);
        if (!e.isEmpty())
            r += e;
        else
            r += QString::fromUcs4(&c, 1);
    }
    return r;
}

bool cabeNoConjunto(char32_t c, const QString& conjunto) {
    const QString s = conjunto.toLower();
    // The range 0x80 to 0x9F is left to cp1252(): U+0081 passes there, U+0085 does not.
    if (s == QLatin1String("latin1")) return c < 0x80 || (c >= 0xA0 && c <= 0xFF) || cp1252(c);
    if (s == QLatin1String("ascii")) return c < 0x80;
    if (s == QLatin1String("utf8") || s == QLatin1String("utf8mb3")) return c <= 0xFFFF;
    // Also reached with an empty set, which is what conjuntoDaColuna() gives for an unknown
    // column; nothing is refused then.
    return true;
}

TextoParaConjunto textoParaConjunto(const QString& texto, const QString& conjunto) {
    TextoParaConjunto r;
    const QString s = conjunto.toLower();
    // Replacing comes before checking, so an arrow bound for a latin1 column is stored as "->"
    // instead of being refused.
    r.texto = estreito(s) ? textoSimples(texto) : texto;
    for (const char32_t c : r.texto.toUcs4()) {
        if (!cabeNoConjunto(c, s)) {
            r.recusado = QString::fromUcs4(&c, 1);
            break;
        }
    }
    return r;
}

QString mensagemCaractereRecusado(const QString& caractere, const QString& campo) {
    const char32_t c = caractere.isEmpty() ? 0 : caractere.toUcs4().value(0);
    // The code has at least four hexadecimal digits: 0x41 gives 0041, 0x1F600 gives 1F600. The
    // three texts go in through one arg() call, so a "%1" inside the field title is not taken for
    // a placeholder.
    return QStringLiteral("O caractere \"%1\" (U+%2) não pode ser gravado em %3. Retire-o ou troque-o.")
        .arg(caractere, QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper(), campo);
}

QString conjuntoDaColuna(const QString& tabela, const QString& coluna, const QSqlDatabase& db) {
    static QMutex trava;
    static QHash<QString, QHash<QString, QString>> porTabela;
    // The default connection counts as the program's own even when it is passed in.
    const bool propria = db.isValid() && db.connectionName() != QLatin1String(QSqlDatabase::defaultConnection);
    const QString banco = propria ? db.databaseName() : BancoDados::conexao().databaseName();
    const QString chave = banco + QLatin1Char('.') + tabela.toLower();
    {
        // The lock is not held during the query, so two threads may read the same table at once;
        // the later insert just replaces the entry.
        QMutexLocker l(&trava);
        const auto achada = porTabela.constFind(chave);
        // A column missing from a cached table gives an empty set without another query.
        if (achada != porTabela.cend()) return achada->value(coluna.toLower());
    }
    const QString sql = QStringLiteral("SELECT COLUMN_NAME, CHARACTER_SET_NAME FROM information_schema.COLUMNS "
                                       "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?");
    QHash<QString, QString> colunas;
    if (propria) {
        QSqlQuery q(db);
        if (!q.prepare(sql)) throw ErroBanco(q.lastError().text(), q.lastError().nativeErrorCode().toInt());
        q.addBindValue(tabela);
        if (!q.exec()) throw ErroBanco(q.lastError().text(), q.lastError().nativeErrorCode().toInt());
        while (q.next()) colunas.insert(q.value(0).toString().toLower(), q.value(1).toString().toLower());
    } else {
        Consulta c = executarSql(sql, {tabela});
        while (c.proximo()) colunas.insert(c.valor(0).toString().toLower(), c.valor(1).toString().toLower());
    }
    if (colunas.isEmpty()) return {}; // not kept: the table may be created later
    QMutexLocker l(&trava);
    porTabela.insert(chave, colunas);
    return colunas.value(coluna.toLower());
}

QString textoGravavel(const QString& texto, const QString& tabela, const QString& coluna, const QString& campo,
                      const QSqlDatabase& db) {
    const TextoParaConjunto r = textoParaConjunto(texto, conjuntoDaColuna(tabela, coluna, db));
    if (!r.recusado.isEmpty()) throw ErroTexto(mensagemCaractereRecusado(r.recusado, campo.isEmpty() ? coluna : campo));
    return r.texto;
}

} // namespace telvara

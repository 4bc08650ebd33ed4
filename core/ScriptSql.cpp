/*
 * Cuts a script into statements in one pass over its characters, remembering whether it is inside
 * a line comment, a block comment or a quote, and runs the pieces in order. No transaction is
 * opened here, and the first failure stops the run after the earlier statements were executed.
 */
#include "core/ScriptSql.h"

#include "core/BancoDados.h"

#include <QFile>

namespace telvara {

QStringList dividirScriptSql(const QString& script) {
    QStringList r;
    QString atual;
    QChar aspas;            // the quote we are inside of, or null
    bool comentarioLinha = false;
    bool comentarioBloco = false;
    const int n = script.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = script[i];
        const QChar prox = i + 1 < n ? script[i + 1] : QChar();
        if (comentarioLinha) {
            if (c == '\n') comentarioLinha = false;
            continue;
        }
        if (comentarioBloco) {
            if (c == '*' && prox == '/') { comentarioBloco = false; ++i; }
            continue;
        }
        if (!aspas.isNull()) {
            atual += c;
            // A backslash takes the next character with it, except inside backticks: in 'a\';b'
            // neither the inner quote nor the ';' ends anything.
            if (c == '\\' && aspas != '`' && i + 1 < n) { atual += prox; ++i; continue; }
            if (c == aspas) aspas = QChar();
            continue;
        }
        // Two dashes open a comment only before white space or at the end of the script, so 5--3
        // stays an expression.
        if (c == '-' && prox == '-' && (i + 2 >= n || script[i + 2].isSpace())) { comentarioLinha = true; continue; }
        if (c == '#') { comentarioLinha = true; continue; }
        if (c == '/' && prox == '*') { comentarioBloco = true; ++i; continue; }
        if (c == '\'' || c == '"' || c == '`') { aspas = c; atual += c; continue; }
        if (c == ';') {
            const QString s = atual.trimmed();
            if (!s.isEmpty()) r << s;
            atual.clear();
            continue;
        }
        atual += c;
    }
    const QString s = atual.trimmed();
    // The last statement needs no closing ';'.
    if (!s.isEmpty()) r << s;
    return r;
}

void executarScriptSql(const QString& script) {
    for (const QString& s : dividirScriptSql(script)) {
        Consulta c(s);
        if (!c.executar())
            throw ErroBanco(c.erro() + QStringLiteral("\n") + s.left(200), c.codigoErro());
    }
}

void executarArquivoSql(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroBanco(QStringLiteral("Não foi possível ler ") + caminho, 0);
    executarScriptSql(QString::fromUtf8(f.readAll()));
}

} // namespace telvara

#pragma once
// Splits a SQL script into statements (';' outside quotes and comments) and
// runs them on the program's connection.
#include <QString>
#include <QStringList>

namespace telvara {

QStringList dividirScriptSql(const QString& script);
// Runs every statement; throws ErroBanco at the first that fails.
void executarScriptSql(const QString& script);
// Reads the file (UTF-8) and runs it; throws ErroBanco when it cannot be read.
void executarArquivoSql(const QString& caminho);

} // namespace telvara

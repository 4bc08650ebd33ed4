#include "schema/EsquemaCompartilhado.h"

#include "core/BancoDados.h"
#include "core/ScriptSql.h"

#include <QDir>

namespace telvara {

QString pastaTabelasCompartilhadas() { return QStringLiteral(TELVARA_SCHEMA_DIR "/shared"); }

void carregarTabelasCompartilhadas(const QString& pasta) {
    const QDir dir(pasta);
    const QStringList arquivos = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (arquivos.isEmpty())
        throw ErroBanco(QStringLiteral("Nenhum arquivo .sql em ") + pasta, 0);
    for (const QString& f : arquivos) executarArquivoSql(dir.filePath(f));
}

} // namespace telvara

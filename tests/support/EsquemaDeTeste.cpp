#include "tests/support/EsquemaDeTeste.h"

#include "app/core/ScriptSql.h"

#include <QDir>

namespace telvara::teste {

void prepararEsquemaDeTeste() {
    const QDir dir(QStringLiteral(TELVARA_SOURCE_DIR "/schema/shared"));
    for (const QString& f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        executarArquivoSql(dir.filePath(f));
}

} // namespace telvara::teste

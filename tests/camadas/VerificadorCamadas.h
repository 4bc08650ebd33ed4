#pragma once
// Checks the #include lines of a source tree against its table of layers
// (camadas.txt): a file may include headers of its own folder and of folders
// of a lower layer only, and an outside library's headers that the table
// gives to one folder only from that folder.
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

namespace telvara::teste {

struct TabelaCamadas {
    QMap<QString, int> camadaDaPasta;           // "screens/base" -> 3
    QList<QPair<QString, QString>> exclusivos;  // {"curl/", "net"}
};

// Reads the table; an unreadable file gives an empty table.
TabelaCamadas lerTabelaCamadas(const QString& arquivo);

// Every include of the table's folders under `raiz` that breaks the rule,
// as "path:line: text" (paths relative to `raiz`), sorted.
QStringList violacoesDeCamadas(const QString& raiz, const TabelaCamadas& tabela);

} // namespace telvara::teste

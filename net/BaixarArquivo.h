#pragma once
#include <QString>

namespace telvara {

// Downloads the address (http or https, redirects followed, certificates
// checked) into the file. True when the whole file arrived; false on any
// failure (no connection, HTTP error, bad certificate, folder missing), never
// throwing. The file is written beside its final name and renamed at the end,
// so a failed download leaves no partial file and an older file as it was.
bool BaixarArquivo(const QString& endereco, const QString& arquivo);

} // namespace telvara

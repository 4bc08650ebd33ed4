#pragma once
// Where the program looks for its files: the executable's folder and the
// working folder ("C:\bkp\" on Windows, ~/bkp/ elsewhere).
#include <QString>

namespace telvara::AppPaths {

// The folder of the executable, with a trailing separator.
QString pastaExecutavel();
// The working folder, with a trailing separator.
QString pastaTrabalho();
// A file inside the working folder.
QString naPastaTrabalho(const QString& nome);

// The first place that has the file: beside the executable, else in the
// working folder. Empty when neither has it.
QString localizar(const QString& nome);

// Tests and the demo point these elsewhere; an empty text restores the default.
void definirPastaExecutavel(const QString& pasta);
void definirPastaTrabalho(const QString& pasta);

} // namespace telvara::AppPaths

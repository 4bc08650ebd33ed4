/*
 * Resolves the program's two folders and the file paths inside them. A substitute folder kept in
 * this unit wins over the default while it is not empty. Paths are joined by plain concatenation,
 * so each folder must carry its trailing separator.
 */
#include "core/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace telvara::AppPaths {

namespace {
QString execSubstituta;
QString trabalhoSubstituta;

// An empty text stays empty, since that is what restores the default; "/tmp" becomes "/tmp/".
QString comBarra(QString p) {
    if (!p.isEmpty() && !p.endsWith('/') && !p.endsWith('\\')) p += '/';
    return p;
}
} // namespace

QString pastaExecutavel() {
    if (!execSubstituta.isEmpty()) return execSubstituta;
    return comBarra(QCoreApplication::applicationDirPath());
}

QString pastaTrabalho() {
    if (!trabalhoSubstituta.isEmpty()) return trabalhoSubstituta;
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\bkp\\");
#else
    return comBarra(QDir::homePath() + QStringLiteral("/bkp"));
#endif
}

QString naPastaTrabalho(const QString& nome) { return pastaTrabalho() + nome; }

QString localizar(const QString& nome) {
    const QString aqui = pastaExecutavel() + nome;
    // isFile makes a folder of the same name not count as found.
    if (QFileInfo(aqui).isFile()) return aqui;
    const QString la = pastaTrabalho() + nome;
    if (QFileInfo(la).isFile()) return la;
    return {};
}

void definirPastaExecutavel(const QString& pasta) { execSubstituta = comBarra(pasta); }
void definirPastaTrabalho(const QString& pasta) { trabalhoSubstituta = comBarra(pasta); }

} // namespace telvara::AppPaths

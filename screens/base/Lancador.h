#pragma once
// Starting outside programs (the calculator, the remote-support tool). The
// program starts them through lancador() so that tests can put a recording
// double in its place and nothing real is run.
#include <QString>
#include <QStringList>

namespace telvara {

class Lancador {
public:
    virtual ~Lancador() = default;
    // Starts the program without waiting for it; false when it could not start.
    virtual bool iniciar(const QString& programa, const QStringList& argumentos) = 0;
};

// Starts programs with QProcess::startDetached.
class LancadorProcesso : public Lancador {
public:
    bool iniciar(const QString& programa, const QStringList& argumentos) override;
};

// The one instance the program uses; LancadorProcesso unless replaced.
Lancador& lancador();
// Replaces the instance (tests); returns the previous one. nullptr restores the default.
Lancador* definirLancador(Lancador* novo);

} // namespace telvara

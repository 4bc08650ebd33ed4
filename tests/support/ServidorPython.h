#pragma once
// A python3 stand-in server of the tests (SMTP, HTTPS): its script prints
// "PRONTO <port>" once it listens and ends when its standard input closes.
#include <QProcess>
#include <QStringList>

namespace telvara::teste {

class ServidorPython {
public:
    ServidorPython() = default;
    // Closes its input, waits for it to end, and kills it when it does not.
    ~ServidorPython();
    ServidorPython(const ServidorPython&) = delete;
    ServidorPython& operator=(const ServidorPython&) = delete;

    // Starts the script with its arguments (`argumentos`, the script first)
    // and returns the port it listens on; 0, with a test failure naming
    // `nome`, when it did not start.
    int iniciar(const QStringList& argumentos, const char* nome);

private:
    QProcess proc_;
};

} // namespace telvara::teste

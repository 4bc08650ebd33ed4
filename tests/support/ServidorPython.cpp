/*
 * Runs a python3 script as a child process. iniciar blocks until the script's first line of output
 * names its port, and the destructor ends that same process.
 */
#include "tests/support/ServidorPython.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace telvara::teste {

namespace {
// The system's Python, which has the Debian packages the scripts use
// (python3-aiosmtpd).
QString python() {
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
}
} // namespace

int ServidorPython::iniciar(const QStringList& argumentos, const char* nome) {
    proc_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proc_.start(python(), argumentos);
    if (!proc_.waitForStarted(10000)) {
        ADD_FAILURE() << "python3 did not start";
        return 0;
    }
    // The line may come in pieces, so they are joined until a newline. A wait of 20 s without
    // output, or the end of the process, leaves the loop with what came so far.
    QByteArray linha;
    while (!linha.contains('\n') && proc_.waitForReadyRead(20000)) linha += proc_.readAllStandardOutput();
    if (!linha.startsWith("PRONTO ")) {
        ADD_FAILURE() << nome << " did not start: " << linha.toStdString();
        return 0;
    }
    // Skips the 7 characters of "PRONTO ": "PRONTO 2525" gives 2525, and text that is no number
    // gives 0.
    return linha.mid(7).trimmed().toInt();
}

ServidorPython::~ServidorPython() {
    if (proc_.state() == QProcess::NotRunning) return;
    proc_.closeWriteChannel();
    if (!proc_.waitForFinished(5000)) {
        proc_.kill();
        proc_.waitForFinished(2000);
    }
}

} // namespace telvara::teste

// The main of every test program: an offscreen QApplication, then the tests.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <unistd.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray pasta = QDir::tempPath().toUtf8() + "/runtime-telvara-" + QByteArray::number(getuid());
        QDir().mkpath(QString::fromUtf8(pasta));
        QFile::setPermissions(QString::fromUtf8(pasta), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", pasta);
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

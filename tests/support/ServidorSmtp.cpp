/*
 * Starts the SMTP script on a temporary folder and reads the messages back from files there. The
 * constructor makes the folder for messages, then, for the TLS modes, a key and certificate with
 * openssl, and last starts the script, whose arguments name these paths. The readers look into the
 * folder at each call, so they see what has been stored by then.
 */
#include "tests/support/ServidorSmtp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace telvara::teste {

ServidorSmtp::ServidorSmtp(Modo modo, const QString& usuario, const QString& senha) {
    const QString cert = certificado(), chave = pasta_.filePath(QStringLiteral("key.pem"));
    QDir().mkpath(pasta_.filePath(QStringLiteral("recebidas")));
    QStringList args{QStringLiteral(TELVARA_SOURCE_DIR "/tests/support/servidor_smtp.py"), QStringLiteral("--pasta"),
                     pasta_.filePath(QStringLiteral("recebidas"))};
    // Plain passes no --modo and makes no certificate, so certificado() then names a file that
    // does not exist.
    if (modo != Plain) {
        QProcess ossl;
        ossl.start(QStringLiteral("openssl"),
                   {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                    QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                    QStringLiteral("-nodes"), QStringLiteral("-keyout"), chave, QStringLiteral("-out"), cert,
                    QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                    QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                    QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1")});
        // A constructor cannot use ASSERT, which returns: a failure here is recorded and the
        // server is started all the same.
        EXPECT_TRUE(ossl.waitForFinished(30000));
        EXPECT_EQ(ossl.exitCode(), 0) << ossl.readAllStandardError().toStdString();
        args << QStringLiteral("--modo") << (modo == Tls ? QStringLiteral("tls") : QStringLiteral("starttls"))
             << QStringLiteral("--cert") << cert << QStringLiteral("--chave") << chave;
    }
    if (!usuario.isEmpty()) args << QStringLiteral("--usuario") << usuario << QStringLiteral("--senha") << senha;
    porta_ = servidor_.iniciar(args, "SMTP server");
}

QList<QJsonObject> ServidorSmtp::recebidas() const {
    QList<QJsonObject> r;
    const QDir d(pasta_.filePath(QStringLiteral("recebidas")));
    // Sorting by name makes the order of the list independent of the file system.
    for (const QString& nome : d.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile f(d.filePath(nome));
        f.open(QIODevice::ReadOnly);
        r << QJsonDocument::fromJson(f.readAll()).object();
    }
    return r;
}

QByteArray ServidorSmtp::bruta(int n) const {
    // The number is padded to three digits: 1 reads recebidas/001.eml.
    QFile f(pasta_.filePath(QStringLiteral("recebidas/%1.eml").arg(n, 3, 10, QChar(u'0'))));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace telvara::teste

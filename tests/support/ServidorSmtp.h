#pragma once
// A real SMTP server on loopback for the mail tests (tests/mail/servidor_smtp.py
// on python3-aiosmtpd), with a self-signed certificate for the TLS modes.
#include <QJsonObject>
#include <QList>
#include "tests/support/ServidorPython.h"

#include <QString>
#include <QTemporaryDir>

namespace telvara::teste {

class ServidorSmtp {
public:
    enum Modo { Plain, Starttls, Tls };
    explicit ServidorSmtp(Modo modo, const QString& usuario = {}, const QString& senha = {});

    int porta() const { return porta_; }
    // The certificate the server presents (self-signed for 127.0.0.1 and localhost).
    QString certificado() const { return pasta_.filePath(QStringLiteral("cert.pem")); }
    // The messages received so far, as Python's parser read them.
    QList<QJsonObject> recebidas() const;
    // The raw message number n (from 1).
    QByteArray bruta(int n) const;

private:
    QTemporaryDir pasta_;
    ServidorPython servidor_;
    int porta_ = 0;
};

} // namespace telvara::teste

#include "tests/support/ServidorHttpsRoteiro.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QElapsedTimer>
#include <QSaveFile>
#include <QThread>
#include <gtest/gtest.h>

namespace telvara::teste {

namespace {

bool openssl(const QStringList& argumentos) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), argumentos);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "openssl " << argumentos.join(u' ').toStdString() << ": "
                      << p.readAll().toStdString();
        return false;
    }
    return true;
}

// A self-signed CA: its certificate and key in the folder.
bool gerarCa(const QString& cert, const QString& chave, const QString& nome) {
    return openssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                    QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                    QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                    QStringLiteral("/CN=") + nome, QStringLiteral("-keyout"), chave, QStringLiteral("-out"), cert});
}

} // namespace

bool ServidorHttpsRoteiro::gerarCertificados() {
    if (!gerarCa(ca(), pasta_.filePath(QStringLiteral("ca-chave.pem")), QStringLiteral("Telvara CA de teste")))
        return false;
    // The server's certificate, for 127.0.0.1 and localhost, signed by the CA.
    return openssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                    QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                    QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                    QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-CA"), ca(), QStringLiteral("-CAkey"),
                    pasta_.filePath(QStringLiteral("ca-chave.pem")), QStringLiteral("-addext"),
                    QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost"), QStringLiteral("-addext"),
                    QStringLiteral("basicConstraints=critical,CA:FALSE"), QStringLiteral("-keyout"),
                    pasta_.filePath(QStringLiteral("chave.pem")), QStringLiteral("-out"),
                    pasta_.filePath(QStringLiteral("cert.pem"))});
}

ServidorHttpsRoteiro::ServidorHttpsRoteiro() {
    if (!pasta_.isValid() || !gerarCertificados()) return;
    responder("GET", QStringLiteral("/"), QList<RespostaRoteiro>{}); // writes the (empty) script
    porta_ = servidor_.iniciar({QStringLiteral(TELVARA_SOURCE_DIR "/tests/support/servidor_https_roteiro.py"),
                                QStringLiteral("--roteiro"), pasta_.filePath(QStringLiteral("roteiro.json")),
                                QStringLiteral("--pedidos"), pasta_.filePath(QStringLiteral("pedidos.jsonl")),
                                QStringLiteral("--cert"), pasta_.filePath(QStringLiteral("cert.pem")),
                                QStringLiteral("--chave"), pasta_.filePath(QStringLiteral("chave.pem"))},
                               "HTTPS stand-in");
}

QString ServidorHttpsRoteiro::endereco(const QString& caminho) const {
    return QStringLiteral("https://127.0.0.1:%1%2").arg(porta_).arg(caminho);
}

QString ServidorHttpsRoteiro::ca() const { return pasta_.filePath(QStringLiteral("ca.pem")); }

QString ServidorHttpsRoteiro::outraCa() {
    const QString cert = pasta_.filePath(QStringLiteral("outra-ca.pem"));
    if (!QFileInfo::exists(cert))
        gerarCa(cert, pasta_.filePath(QStringLiteral("outra-ca-chave.pem")), QStringLiteral("Outra CA"));
    return cert;
}

void ServidorHttpsRoteiro::responder(const QByteArray& metodo, const QString& caminho,
                                     const QList<RespostaRoteiro>& respostas) {
    if (!respostas.isEmpty()) {
        QJsonArray lista;
        for (const RespostaRoteiro& r : respostas) {
            QJsonObject o{{QStringLiteral("status"), r.status},
                          {QStringLiteral("corpo"), QString::fromUtf8(r.corpo)},
                          {QStringLiteral("tipo"), QString::fromUtf8(r.tipo)},
                          {QStringLiteral("atraso"), r.atrasoSegundos},
                          {QStringLiteral("pendurar"), r.pendurar},
                          {QStringLiteral("esperar"), r.esperar}};
            QJsonObject cab;
            for (auto it = r.cabecalhos.cbegin(); it != r.cabecalhos.cend(); ++it) cab.insert(it.key(), it.value());
            o.insert(QStringLiteral("cabecalhos"), cab);
            lista.append(o);
        }
        rotas_.append(QJsonObject{{QStringLiteral("id"), proximaRota_++},
                                  {QStringLiteral("metodo"), QString::fromLatin1(metodo.toUpper())},
                                  {QStringLiteral("caminho"), caminho},
                                  {QStringLiteral("respostas"), lista}});
    }
    // Written whole and renamed, so the server never reads half a script.
    QSaveFile f(pasta_.filePath(QStringLiteral("roteiro.json")));
    if (!f.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write the stand-in's script";
        return;
    }
    f.write(QJsonDocument(rotas_).toJson(QJsonDocument::Compact));
    if (!f.commit()) ADD_FAILURE() << "cannot write the stand-in's script";
}

void ServidorHttpsRoteiro::liberar(const QString& nome) {
    QFile f(pasta_.filePath(QStringLiteral("liberado-") + nome));
    if (!f.open(QIODevice::WriteOnly)) ADD_FAILURE() << "cannot let the stand-in's answer go";
}

bool ServidorHttpsRoteiro::aguardarPedido(const QString& caminho) const {
    QElapsedTimer relogio;
    relogio.start();
    while (pedidos(caminho).isEmpty()) {
        if (relogio.elapsed() > 30000) return false;
        QThread::msleep(10);
    }
    return true;
}

QList<PedidoRecebido> ServidorHttpsRoteiro::pedidos() const {
    QList<PedidoRecebido> r;
    QFile f(pasta_.filePath(QStringLiteral("pedidos.jsonl")));
    if (!f.open(QIODevice::ReadOnly)) return r;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        if (linha.trimmed().isEmpty()) continue;
        const QJsonObject o = QJsonDocument::fromJson(linha).object();
        PedidoRecebido p;
        p.metodo = o.value(QStringLiteral("metodo")).toString();
        p.caminho = o.value(QStringLiteral("caminho")).toString();
        p.consulta = QUrlQuery(o.value(QStringLiteral("consulta")).toString());
        const QJsonObject cab = o.value(QStringLiteral("cabecalhos")).toObject();
        for (auto it = cab.begin(); it != cab.end(); ++it) p.cabecalhos.insert(it.key(), it.value().toString());
        p.corpo = o.value(QStringLiteral("corpo")).toString().toUtf8();
        r.append(p);
    }
    return r;
}

QList<PedidoRecebido> ServidorHttpsRoteiro::pedidos(const QString& caminho) const {
    QList<PedidoRecebido> r;
    for (const PedidoRecebido& p : pedidos())
        if (p.caminho == caminho) r.append(p);
    return r;
}

} // namespace telvara::teste

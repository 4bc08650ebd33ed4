#pragma once
// A remote web service's stand-in on loopback, over HTTPS
// (tests/support/servidor_https_roteiro.py): it answers scripted routes
// (method and path give a status and a body, in turn, optionally late,
// held until the test lets them go, or never) and records every request it got, headers and body, for the test to
// check. Its certificate is signed by a test CA made when it starts; the
// client trusts that CA (ca()) and keeps checking certificates.
#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QUrlQuery>

#include "tests/support/ServidorPython.h"

namespace telvara::teste {

struct RespostaRoteiro {
    int status = 200;
    QByteArray corpo;                       // sent as it is
    QByteArray tipo = "application/json";
    double atrasoSegundos = 0;              // answers this late
    bool pendurar = false;                  // never answers (until the server stops)
    QString esperar;                        // answers only once liberar(esperar) was called
    QHash<QString, QString> cabecalhos;
};

struct PedidoRecebido {
    QString metodo;
    QString caminho;                        // without the query
    QUrlQuery consulta;
    QHash<QString, QString> cabecalhos;     // names in lower case
    QByteArray corpo;
};

class ServidorHttpsRoteiro {
public:
    ServidorHttpsRoteiro();
    ServidorHttpsRoteiro(const ServidorHttpsRoteiro&) = delete;
    ServidorHttpsRoteiro& operator=(const ServidorHttpsRoteiro&) = delete;

    bool ativo() const { return porta_ != 0; }
    int porta() const { return porta_; }
    // "https://127.0.0.1:PORT" + caminho (which starts with '/').
    QString endereco(const QString& caminho = {}) const;
    // The test CA's certificate, for the client to trust.
    QString ca() const;
    // A CA that signed nothing of this server (a client trusting only it refuses the server).
    QString outraCa();

    // The route answers these, in turn, repeating the last one; it replaces
    // an earlier script of the same method and path.
    void responder(const QByteArray& metodo, const QString& caminho, const QList<RespostaRoteiro>& respostas);
    void responder(const QByteArray& metodo, const QString& caminho, int status, const QByteArray& corpo) {
        RespostaRoteiro r;
        r.status = status;
        r.corpo = corpo;
        responder(metodo, caminho, QList<RespostaRoteiro>{r});
    }

    // Lets the answers waiting on `nome` go (and those that will wait on it).
    void liberar(const QString& nome);
    // Waits until a request for the path arrived (false after 30 s without one).
    bool aguardarPedido(const QString& caminho) const;

    // The requests received so far, in order.
    QList<PedidoRecebido> pedidos() const;
    QList<PedidoRecebido> pedidos(const QString& caminho) const;

private:
    bool gerarCertificados();

    QTemporaryDir pasta_;
    ServidorPython servidor_;
    int porta_ = 0;
    int proximaRota_ = 1;
    QJsonArray rotas_;
};

} // namespace telvara::teste

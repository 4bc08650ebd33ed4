#pragma once
// One request to a web service (a REST API): method, header lines and body
// out; status, header lines and body back. The server's certificate is
// always checked (a CA file may be trusted besides the system's), redirects
// are not followed (a request carrying credentials goes only where it was
// addressed) and nothing of the request or the answer is logged: callers put
// secrets in headers and bodies.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace telvara {

struct PedidoHttp {
    QByteArray metodo = "GET";
    QString endereco;                                // http:// or https://
    QList<QPair<QByteArray, QByteArray>> cabecalhos; // name, value
    QByteArray corpo;                                // sent when not empty
    QString arquivoCa;                               // trusted besides the system's; empty: none
    int conexaoSegundos = 10;                        // limit for connecting
    int totalSegundos = 30;                          // limit for the whole exchange
    qsizetype tamanhoMaximo = 16 * 1024 * 1024;      // a longer answer fails the request
};

struct RespostaHttp {
    bool chegou = false;    // an HTTP answer arrived whole (any status)
    int status = 0;
    QByteArray corpo;
    QList<QPair<QByteArray, QByteArray>> cabecalhos; // as the server sent them
    bool tempoEsgotado = false;
    QString erro;           // why no answer arrived (empty when one did)

    bool sucesso() const { return chegou && status >= 200 && status < 300; }
    // The first header of this name (any case); empty when none.
    QByteArray cabecalho(const QByteArray& nome) const;
};

// Runs the request; never throws. An answer of any status is `chegou`; a
// transport failure (no connection, certificate refused, time limit, an
// answer too long) leaves `chegou` false with the reason in `erro`.
RespostaHttp requisitarHttp(const PedidoHttp& pedido);

} // namespace telvara

#pragma once
// The one way the program talks to libcurl (downloads, e-mail). Every transfer
// checks the server's certificate and name whenever TLS is used (a CA file
// may be trusted besides the system's; the check cannot be switched off),
// allows only the protocols of its kind, also on redirects, and never uses
// signals. libcurl stays inside this library: nothing above includes it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace telvara {

enum class Protocolos {
    Web,    // http and https: downloads
    Correio // smtp and smtps: e-mail
};

struct DadosTransferenciaCurl; // the handle and what it points to (net/TransferenciaCurl.cpp)

class TransferenciaCurl {
public:
    // A transfer of the address; the address's scheme must be one of the kind.
    TransferenciaCurl(Protocolos protocolos, const QByteArray& endereco);
    ~TransferenciaCurl();
    TransferenciaCurl(const TransferenciaCurl&) = delete;
    TransferenciaCurl& operator=(const TransferenciaCurl&) = delete;

    // A CA file trusted besides the system's (e.g. a company CA); empty: none.
    void confiarNaAutoridade(const QString& arquivoCa);
    // Limits for connecting and for the whole transfer (0: no limit).
    void limitarTempo(int conexaoSegundos, int totalSegundos = 0);
    // Gives the transfer up when less than one byte a second arrives for this long.
    void desistirSeParado(int segundos);
    // Follows up to `maximo` redirects (to the protocols of the kind only).
    void seguirRedirecionamentos(int maximo);
    // An HTTP answer of 400 or more fails the transfer.
    void falharComErroHttp();
    // The HTTP method (GET when not set); a body makes it a POST unless set.
    void metodoHttp(const QByteArray& metodo);
    // Request header lines ("Nome: valor").
    void cabecalhosHttp(const QList<QByteArray>& linhas);
    // The request's body, sent as it is.
    void corpoHttp(const QByteArray& corpo);
    void identificarComo(const QByteArray& agente);

    // smtp:// only continues once STARTTLS succeeded.
    void exigirTls();
    // Logs in with the user and password (empty user: no login).
    void entrar(const QString& usuario, const QString& senha);
    // The envelope of an e-mail.
    void envelope(const QString& remetente, const QStringList& destinatarios);
    // Sends these bytes (the e-mail's message).
    void enviar(const QByteArray& dados);
    // The lines the server answered (never what is sent: that holds the login).
    void guardarRespostas(QStringList* respostas);

    // Each header line of the answer as it arrives (the status line too).
    void aoReceberCabecalho(std::function<void(const QByteArray& linha)> receber);
    // Each block that arrives; false stops the transfer as failed.
    void aoReceber(std::function<bool(const char* dados, qsizetype tamanho)> receber);

    // Runs the transfer; true when it ended well, otherwise erro() says why
    // (libcurl's words).
    bool executar();
    QString erro() const;
    // The status of the last HTTP answer (0 when none came).
    int codigoHttp() const;
    // The last run failed for a time limit.
    bool tempoEsgotado() const;

private:
    std::unique_ptr<DadosTransferenciaCurl> d_;
};

} // namespace telvara

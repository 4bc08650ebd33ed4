#pragma once
// A TCP relay on loopback between the program's connection and the test
// server that cuts the link at a chosen statement, as a network failure
// would: either after the statement reached the server (the server runs it,
// its reply is thrown away) or before (the server never sees it).
//
//   ProxyCorte proxy(portaServidorTeste());
//   DadosConexao d = banco->dados(); d.porta = proxy.porta();
//   BancoDados::conectar(d);
//   proxy.cortarNoComando("INSERT INTO `cadcliente`");
//   ... the save runs, gets "lost connection", reconnects through the proxy ...
//   EXPECT_TRUE(proxy.cortou());
//
// The statement is recognised in the client's command packets: a plain query
// holding the text, or the prepared statement holding it (the cut comes with
// its next execution). Only one cut per arming; connections made afterwards
// are relayed untouched. Everything stays on 127.0.0.1 and ends with the object.
#include <QByteArray>
#include <atomic>
#include <mutex>
#include <ostream>
#include <thread>

namespace telvara::teste {

class ProxyCorte {
public:
    enum class Momento { DepoisDeChegar, AntesDeChegar };

    explicit ProxyCorte(int portaDestino);
    ~ProxyCorte();
    ProxyCorte(const ProxyCorte&) = delete;
    ProxyCorte& operator=(const ProxyCorte&) = delete;

    int porta() const { return porta_; }

    void cortarNoComando(const QByteArray& marca, Momento momento = Momento::DepoisDeChegar);
    // The armed cut happened.
    bool cortou() const { return cortou_; }
    // After a cut past the server: the server's reply reached the relay (and
    // was dropped), which proves the statement ran.
    bool respostaDescartada() const { return respostaDescartada_; }

    friend void PrintTo(Momento m, std::ostream* os) {
        *os << (m == Momento::DepoisDeChegar ? "DepoisDeChegar" : "AntesDeChegar");
    }

private:
    void laco();

    int portaDestino_;
    int porta_ = 0;
    int escuta_ = -1;
    int aviso_[2] = {-1, -1};
    std::mutex mutex_;
    QByteArray marca_;
    Momento momento_ = Momento::DepoisDeChegar;
    std::atomic<bool> cortou_{false};
    std::atomic<bool> respostaDescartada_{false};
    std::atomic<bool> parar_{false};
    std::thread linha_;
};

} // namespace telvara::teste

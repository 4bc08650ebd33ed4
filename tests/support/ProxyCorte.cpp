#include "tests/support/ProxyCorte.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <vector>

namespace telvara::teste {

namespace {

// Command bytes of the client's packets.
constexpr unsigned char kComQuery = 0x03;
constexpr unsigned char kComStmtPrepare = 0x16;
constexpr unsigned char kComStmtExecute = 0x17;

constexpr int kMaxLigacoes = 32;
constexpr auto kEsperaResposta = std::chrono::seconds(10);

bool enviarTudo(int fd, const char* dados, qsizetype n) {
    while (n > 0) {
        const ssize_t r = ::send(fd, dados, static_cast<size_t>(n), MSG_NOSIGNAL);
        if (r <= 0) return false;
        dados += r;
        n -= r;
    }
    return true;
}

void fechar(int& fd) {
    if (fd >= 0) {
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }
    fd = -1;
}

int conectarLocal(int porta) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(porta));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

struct Ligacao {
    int cliente = -1;
    int servidor = -1;
    QByteArray entrada;               // client bytes not yet relayed
    bool preparouMarcado = false;     // the marked statement was prepared here
    bool drenando = false;            // cut: waiting for the server's reply to drop it
    std::chrono::steady_clock::time_point limite;
};

} // namespace

ProxyCorte::ProxyCorte(int portaDestino) : portaDestino_(portaDestino) {
    escuta_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (escuta_ < 0) throw std::runtime_error("proxy: socket");
    const int um = 1;
    ::setsockopt(escuta_, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = 0;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(escuta_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(escuta_, 8) != 0) {
        ::close(escuta_);
        throw std::runtime_error("proxy: bind/listen");
    }
    socklen_t n = sizeof a;
    ::getsockname(escuta_, reinterpret_cast<sockaddr*>(&a), &n);
    porta_ = ntohs(a.sin_port);
    if (::pipe(aviso_) != 0) {
        ::close(escuta_);
        throw std::runtime_error("proxy: pipe");
    }
    linha_ = std::thread([this] { laco(); });
}

ProxyCorte::~ProxyCorte() {
    parar_ = true;
    const char c = 0;
    [[maybe_unused]] const auto r = ::write(aviso_[1], &c, 1);
    linha_.join();
    ::close(escuta_);
    ::close(aviso_[0]);
    ::close(aviso_[1]);
}

void ProxyCorte::cortarNoComando(const QByteArray& marca, Momento momento) {
    std::lock_guard<std::mutex> trava(mutex_);
    marca_ = marca;
    momento_ = momento;
    cortou_ = false;
    respostaDescartada_ = false;
}

void ProxyCorte::laco() {
    std::vector<Ligacao> ligacoes;
    char buf[65536];

    // Decides what to do with one whole client packet; true when the link was cut.
    auto tratarPacote = [this](Ligacao& l, const QByteArray& pacote) {
        QByteArray marca;
        Momento momento;
        {
            std::lock_guard<std::mutex> trava(mutex_);
            marca = marca_;
            momento = momento_;
        }
        const unsigned char cmd = pacote.size() > 4 ? static_cast<unsigned char>(pacote[4]) : 0xff;
        bool cortar = false;
        if (!marca.isEmpty()) {
            const bool temMarca = pacote.indexOf(marca) >= 4;
            if (cmd == kComQuery && temMarca) cortar = true;
            else if (cmd == kComStmtPrepare && temMarca) l.preparouMarcado = true;
            else if (cmd == kComStmtExecute && l.preparouMarcado) cortar = true;
        }
        if (!cortar) {
            if (!enviarTudo(l.servidor, pacote.constData(), pacote.size())) fechar(l.servidor);
            return false;
        }
        {
            std::lock_guard<std::mutex> trava(mutex_);
            marca_.clear();
        }
        if (momento == Momento::DepoisDeChegar) {
            enviarTudo(l.servidor, pacote.constData(), pacote.size());
            l.drenando = true;
            l.limite = std::chrono::steady_clock::now() + kEsperaResposta;
        } else {
            fechar(l.servidor);
        }
        fechar(l.cliente);
        l.entrada.clear();
        cortou_ = true;
        return true;
    };

    while (!parar_) {
        std::vector<pollfd> fds;
        fds.push_back({aviso_[0], POLLIN, 0});
        fds.push_back({escuta_, POLLIN, 0});
        for (const Ligacao& l : ligacoes) {
            fds.push_back({l.cliente, static_cast<short>(l.cliente >= 0 ? POLLIN : 0), 0});
            fds.push_back({l.servidor, static_cast<short>(l.servidor >= 0 ? POLLIN : 0), 0});
        }
        // The timeout only bounds a cut link that waits for its reply.
        if (::poll(fds.data(), fds.size(), 200) < 0) continue;
        if (fds[0].revents) break;

        if (fds[1].revents & POLLIN) {
            int c = ::accept(escuta_, nullptr, nullptr);
            if (c >= 0) {
                const int s = static_cast<int>(ligacoes.size()) < kMaxLigacoes ? conectarLocal(portaDestino_) : -1;
                if (s < 0) {
                    fechar(c);
                } else {
                    Ligacao l;
                    l.cliente = c;
                    l.servidor = s;
                    ligacoes.push_back(std::move(l));
                }
            }
        }

        for (size_t i = 0; i < ligacoes.size() && 2 + 2 * i + 1 < fds.size(); ++i) {
            Ligacao& l = ligacoes[i];
            const short evCliente = fds[2 + 2 * i].revents;
            const short evServidor = fds[2 + 2 * i + 1].revents;
            if (l.cliente >= 0 && evCliente) {
                const ssize_t n = ::recv(l.cliente, buf, sizeof buf, 0);
                if (n <= 0) {
                    fechar(l.cliente);
                    fechar(l.servidor);
                } else {
                    l.entrada.append(buf, static_cast<qsizetype>(n));
                    // Whole packets: 3 bytes of length, 1 of sequence, the payload.
                    while (l.cliente >= 0 && l.entrada.size() >= 4) {
                        const auto* b = reinterpret_cast<const unsigned char*>(l.entrada.constData());
                        const qsizetype tamanho = 4 + (b[0] | (b[1] << 8) | (b[2] << 16));
                        if (l.entrada.size() < tamanho) break;
                        const QByteArray pacote = l.entrada.left(tamanho);
                        l.entrada.remove(0, tamanho);
                        if (tratarPacote(l, pacote)) break;
                    }
                }
            }
            if (l.servidor >= 0 && evServidor) {
                const ssize_t n = ::recv(l.servidor, buf, sizeof buf, 0);
                if (n <= 0) {
                    fechar(l.servidor);
                    fechar(l.cliente);
                } else if (l.drenando) {
                    respostaDescartada_ = true;
                    fechar(l.servidor);
                } else if (!enviarTudo(l.cliente, buf, n)) {
                    fechar(l.cliente);
                    fechar(l.servidor);
                }
            }
            if (l.drenando && l.servidor >= 0 && std::chrono::steady_clock::now() > l.limite) fechar(l.servidor);
        }
        std::erase_if(ligacoes, [](const Ligacao& l) { return l.cliente < 0 && l.servidor < 0; });
    }
    for (Ligacao& l : ligacoes) {
        fechar(l.cliente);
        fechar(l.servidor);
    }
}

} // namespace telvara::teste

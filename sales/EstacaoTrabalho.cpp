/*
 * Keeps one process-wide pair of functions giving the current time and local IPv4 address. It is
 * created on first use from the machine's own, and definirEstacaoTrabalho swaps it in place, so a
 * reference from estacaoTrabalho() sees the replacement.
 */
#include "sales/EstacaoTrabalho.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <utility>

namespace telvara::vendas {

namespace {
EstacaoTrabalho& atual() {
    static EstacaoTrabalho e = estacaoDaMaquina();
    return e;
}

QString ipDaMaquina() {
    QString loopback;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& i : interfaces) {
        if (!i.flags().testFlag(QNetworkInterface::IsUp)) continue;
        for (const QNetworkAddressEntry& e : i.addressEntries()) {
            const QHostAddress a = e.ip();
            if (a.protocol() != QAbstractSocket::IPv4Protocol) continue;
            if (a.isLoopback()) {
                // Remembered only as a fallback; the search goes on for another address.
                if (loopback.isEmpty()) loopback = a.toString();
                continue;
            }
            return a.toString();
        }
    }
    return loopback;
}
} // namespace

const EstacaoTrabalho& estacaoTrabalho() { return atual(); }

EstacaoTrabalho definirEstacaoTrabalho(EstacaoTrabalho nova) {
    // An empty std::function throws when called, so missing members get the machine's version.
    if (!nova.agora) nova.agora = [] { return QDateTime::currentDateTime(); };
    if (!nova.enderecoIp) nova.enderecoIp = &ipDaMaquina;
    // Keep the returned provider to restore it later.
    return std::exchange(atual(), std::move(nova));
}

EstacaoTrabalho estacaoDaMaquina() {
    return {[] { return QDateTime::currentDateTime(); }, &ipDaMaquina};
}

} // namespace telvara::vendas

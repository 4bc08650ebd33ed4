#pragma once
// What the sales screen takes from the workstation for a new order: its clock
// and its network address. The program uses the machine's; tests put their
// own in place (a fixed moment, an address that is not loopback).
#include <QDateTime>
#include <QString>
#include <functional>

namespace telvara::vendas {

struct EstacaoTrabalho {
    std::function<QDateTime()> agora;       // the workstation's date and time
    std::function<QString()> enderecoIp;    // its local IPv4 address ("" when none)
};

// The provider in use (the machine's unless replaced).
const EstacaoTrabalho& estacaoTrabalho();
// Replaces the provider; returns the previous one.
EstacaoTrabalho definirEstacaoTrabalho(EstacaoTrabalho nova);
// The machine's: the clock, and the first IPv4 address of an interface that is
// up and not loopback (the loopback address when there is no other).
EstacaoTrabalho estacaoDaMaquina();

} // namespace telvara::vendas

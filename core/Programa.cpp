#include "core/Programa.h"

#include <QCoreApplication>
#include <QVariant>
#include <cstdlib>

namespace telvara::programa {

namespace {
bool pedido = false;
std::function<void()> substituto;
std::function<void()> fecharJanelas;
} // namespace

void encerrar() {
    pedido = true;
    if (substituto) {
        substituto();
        return;
    }
    if (auto* app = QCoreApplication::instance()) {
        if (fecharJanelas) fecharJanelas();
        QCoreApplication::exit(0);
        // Outside the message loop (start-up) exit() would be lost: leave now.
        if (!app->property("telvaraLacoAtivo").toBool()) std::exit(0);
        return;
    }
    std::exit(0);
}

bool encerramentoPedido() { return pedido; }

void definirFechamentoDasJanelas(std::function<void()> fechar) { fecharJanelas = std::move(fechar); }

void definirEncerramento(std::function<void()> acao) { substituto = std::move(acao); }

void limparEncerramento() { pedido = false; }

} // namespace telvara::programa

/*
 * Records that the end was asked for and with which status, then takes the first way out that
 * applies: the substitute action, the Qt application's exit, or a plain std::exit.
 */
#include "core/Programa.h"

#include <QCoreApplication>
#include <QVariant>
#include <algorithm>
#include <cstdlib>

namespace telvara::programa {

namespace {
bool pedido = false;
int saida = 0;
std::function<void()> substituto;
std::function<void()> fecharJanelas;
} // namespace

void encerrar(int status) {
    pedido = true;
    // encerrar(1) followed by encerrar(0) still leaves with 1.
    saida = std::max(saida, status);
    if (substituto) {
        substituto();
        return;
    }
    if (auto* app = QCoreApplication::instance()) {
        if (fecharJanelas) fecharJanelas();
        QCoreApplication::exit(saida);
        // Outside the message loop (start-up) exit() would be lost: leave now.
        if (!app->property("telvaraLacoAtivo").toBool()) std::exit(saida);
        return;
    }
    std::exit(saida);
}

bool encerramentoPedido() { return pedido; }

int statusEncerramento() { return saida; }

void definirFechamentoDasJanelas(std::function<void()> fechar) { fecharJanelas = std::move(fechar); }

void definirEncerramento(std::function<void()> acao) { substituto = std::move(acao); }

// The substitute action and the window closer stay installed; they have their own setters.
void limparEncerramento() {
    pedido = false;
    saida = 0;
}

} // namespace telvara::programa

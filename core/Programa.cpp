#include "core/Programa.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>

namespace telvara::programa {

namespace {
bool pedido = false;
std::function<void()> substituto;
} // namespace

void encerrar() {
    pedido = true;
    if (substituto) {
        substituto();
        return;
    }
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::closeAllWindows();
        app->exit(0);
        // Outside the message loop (start-up) exit() would be lost: leave now.
        if (!QCoreApplication::instance()->property("telvaraLacoAtivo").toBool()) std::exit(0);
        return;
    }
    std::exit(0);
}

bool encerramentoPedido() { return pedido; }

void definirEncerramento(std::function<void()> acao) { substituto = std::move(acao); }

void limparEncerramento() { pedido = false; }

} // namespace telvara::programa

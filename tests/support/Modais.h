#pragma once
// The one way of the tests to act on a modal screen while its exec() runs:
//   auto espera = quandoAbrir<TfrmX>([](TfrmX* t) { ...; clicar(t->btnSair); });
//   clicar(botaoQueAbre);            // exec() returns once the action closed it
//   EXPECT_TRUE(espera->liberada());  // it was shown, and freed when it closed
// The action runs once a visible T is among the top-level widgets (looked for
// at every turn of the event loop, ~10 ms apart, for a long while). An action
// that leaves the screen open is a failure and the screen is closed, so that
// the test ends instead of hanging. The poll frees itself when it is done.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace telvara::teste {

template <class T>
T* telaAberta() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
}

// What became of the modal screen a test waited for.
struct EsperaModal {
    bool vista = false;        // the action ran on it
    QPointer<QWidget> tela;    // the screen, while it lives
    bool liberada() const { return vista && tela.isNull(); }
};

template <class T>
std::shared_ptr<EsperaModal> quandoAbrir(std::function<void(T*)> acao) {
    constexpr int kTentativas = 3000;
    auto espera = std::make_shared<EsperaModal>();
    auto* relogio = new QTimer(qApp);
    relogio->setInterval(10);
    auto tentativas = std::make_shared<int>(0);
    QObject::connect(relogio, &QTimer::timeout, relogio, [relogio, acao, espera, tentativas] {
        T* t = telaAberta<T>();
        if (!t) {
            if (++*tentativas >= kTentativas) {
                ADD_FAILURE() << "the modal screen never opened";
                relogio->stop();
                relogio->deleteLater();
            }
            return;
        }
        relogio->stop();
        relogio->deleteLater();
        espera->tela = t;
        espera->vista = true;
        acao(t);
        if (espera->tela && espera->tela->isVisible()) {
            ADD_FAILURE() << "the action left the modal screen open";
            espera->tela->close();
        }
    });
    relogio->start();
    return espera;
}

} // namespace telvara::teste

#pragma once
// The one way of the tests to act on a modal screen while its exec() runs:
//   auto espera = quandoAbrir<TfrmX>([](TfrmX* t) { ...; clicar(t->btnSair); });
//   clicar(botaoQueAbre);            // exec() returns once the action closed it
//   EXPECT_TRUE(espera->liberada());  // it was shown, and freed when it closed
// The action runs once a visible T is the application's active window, so
// that its keys, focus moves and shortcuts reach it as they reach a person's
// (looked for at every turn of the event loop, ~10 ms apart, for a long
// while). Shown is not enough: the activation of a window comes through the
// event loop after it is shown, later under load, and until then keys and
// shortcuts go to the window behind it. Nor is QTest::qWaitForWindowActive:
// for it a dialog is active as soon as the window it belongs to is. An action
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
        T* t = qobject_cast<T*>(QApplication::activeWindow());
        if (!t || !t->isVisible()) {
            if (++*tentativas >= kTentativas) {
                T* aberta = telaAberta<T>();
                ADD_FAILURE() << (aberta ? "the modal screen never became the active window"
                                         : "the modal screen never opened");
                relogio->stop();
                relogio->deleteLater();
                if (aberta) aberta->close();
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

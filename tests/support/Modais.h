#pragma once
// Acting on a modal screen while its exec() runs: the action runs once the
// screen of that type is shown among the top-level widgets.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace telvara::teste {

template <class T>
T* telaAberta() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
}

// Runs `acao` on the first visible T (polling every 10 ms, up to ~5 s), then
// the action must close it (or the test hangs until the poll gives up).
template <class T>
void quandoAbrir(std::function<void(T*)> acao) {
    auto tentativas = std::make_shared<int>(0);
    auto passo = std::make_shared<std::function<void()>>();
    *passo = [acao, tentativas, passo] {
        if (T* t = telaAberta<T>()) {
            acao(t);
            return;
        }
        if (++*tentativas < 500) QTimer::singleShot(10, *passo);
    };
    QTimer::singleShot(0, *passo);
}

} // namespace telvara::teste

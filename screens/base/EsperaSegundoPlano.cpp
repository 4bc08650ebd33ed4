/*
 * Runs work on its own thread while a local event loop keeps the caller waiting and the screens
 * painted.
 */
#include "screens/base/EsperaSegundoPlano.h"

#include <QApplication>
#include <QEventLoop>
#include <QThread>

namespace telvara {

void aguardarEmSegundoPlano(const std::function<void()>& trabalho) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QEventLoop espera;
    QThread* t = QThread::create(trabalho);
    // The signal comes from the other thread and is queued for `espera`, so work that ends before
    // exec still ends the loop.
    QObject::connect(t, &QThread::finished, &espera, &QEventLoop::quit);
    t->start();
    espera.exec(QEventLoop::ExcludeUserInputEvents);
    t->wait();
    delete t;
    QApplication::restoreOverrideCursor();
}

} // namespace telvara

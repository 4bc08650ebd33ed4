#pragma once
// Timers in tests: a screen's timer is made to tick by the test, never by
// waiting for its interval, so that a slow or loaded machine cannot change
// what a test sees.
#include <QMetaObject>
#include <QTimer>
#include <gtest/gtest.h>

namespace telvara::teste {

// Runs the tick of a running timer now, as the end of its interval would: a
// single-shot timer stops, a repeating one starts its interval again, and
// whatever is connected to timeout() runs before this returns.
inline void dispararTimer(QTimer* timer) {
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->isActive()) << "the timer " << timer->objectName().toStdString() << " is not running";
    if (timer->isSingleShot())
        timer->stop();
    else
        timer->start();
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
}

// The same tick, delivered by the event loop the next time it runs (as a
// timer coming due while a screen lets pending events through).
inline void dispararTimerNoProximoEvento(QTimer* timer) {
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout", Qt::QueuedConnection));
}

} // namespace telvara::teste

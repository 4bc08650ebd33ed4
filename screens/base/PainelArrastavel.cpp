/*
 * Lets a child panel be dragged with the left button through one event filter shared by the panel
 * and its handles. A press records the mouse position and the panel's position; each move adds the
 * mouse's offset to that start, and mover limits the result to the parent.
 */
#include "screens/base/PainelArrastavel.h"

#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace telvara {

namespace {

class Arrasto : public QObject {
public:
    explicit Arrasto(QWidget* painel) : QObject(painel), painel_(painel) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() != Qt::LeftButton) return false;
            arrastando_ = true;
            // Global coordinates, because the handle travels with the panel and local positions
            // would shift under the mouse.
            inicio_ = m->globalPosition().toPoint();
            origem_ = painel_->pos();
            painel_->raise();
            return alvo != painel_.data(); // a title label has nothing else to do with the press
        }
        case QEvent::MouseMove: {
            if (!arrastando_) return false;
            auto* m = static_cast<QMouseEvent*>(e);
            mover(origem_ + (m->globalPosition().toPoint() - inicio_));
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (!arrastando_ || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) return false;
            arrastando_ = false;
            return true;
        // A panel hidden in mid-drag may never get its release; without this the next move would
        // carry it along.
        case QEvent::Hide:
            arrastando_ = false;
            return false;
        default:
            return false;
        }
    }

private:
    void mover(QPoint p) {
        if (const QWidget* pai = painel_->parentWidget()) {
            // The bound must not go below 0, since std::clamp needs low <= high. A parent 800 wide
            // and a panel 300 wide keep x in 0..500.
            const int maxX = std::max(0, pai->width() - painel_->width());
            const int maxY = std::max(0, pai->height() - painel_->height());
            p = QPoint(std::clamp(p.x(), 0, maxX), std::clamp(p.y(), 0, maxY));
        }
        painel_->move(p);
    }

    QPointer<QWidget> painel_;
    bool arrastando_ = false;
    QPoint inicio_;
    QPoint origem_;
};

} // namespace

void tornarArrastavel(QWidget* painel, const QList<QWidget*>& alcas) {
    auto* a = new Arrasto(painel);
    painel->installEventFilter(a);
    for (QWidget* w : alcas)
        if (w && w != painel) w->installEventFilter(a);
}

} // namespace telvara

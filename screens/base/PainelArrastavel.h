#pragma once
// A floating panel over a screen (a QFrame shown above a list) that the user
// moves with the mouse: the left button pressed on one of its handles (its
// title bar, its own background) and dragged carries the panel along; it
// never leaves its parent's area. Releasing the button ends the drag.
#include <QList>

class QWidget;

namespace telvara {

void tornarArrastavel(QWidget* painel, const QList<QWidget*>& alcas);

} // namespace telvara

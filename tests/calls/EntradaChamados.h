#pragma once
// Typing into the call screens' memos, beside the shared input helpers.
#include "tests/support/Entrada.h"

#include <QMenu>
#include <QPlainTextEdit>

namespace telvara::teste {

// Replaces a memo's text by typing it (a line break is the Enter key).
inline void digitarMemo(QPlainTextEdit* e, const QString& texto) {
    ASSERT_NE(e, nullptr);
    e->setFocus(Qt::TabFocusReason);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Delete);
    const QStringList linhas = texto.split(u'\n');
    for (int i = 0; i < linhas.size(); ++i) {
        if (i > 0) QTest::keyClick(e, Qt::Key_Return);
        teclar(e, linhas.at(i));
    }
}

// Picks a row of a grid as a person does: a click on it, then Enter.
inline void escolherLinha(QAbstractItemView* v, int linha) {
    clicarLinha(v, linha);
    v->setFocus(Qt::TabFocusReason);
    QTest::keyClick(v, Qt::Key_Return);
}

// The grids' popup entries (shown without blocking): the menu key opens the
// menu, the arrows reach the entry and Enter takes it.
inline void escolherNoPopup(QWidget* w, const QString& texto) {
    ASSERT_NE(w, nullptr);
    w->setFocus(Qt::TabFocusReason);
    QContextMenuEvent tecla(QContextMenuEvent::Keyboard, w->rect().center(), w->mapToGlobal(w->rect().center()));
    QApplication::sendEvent(w, &tecla);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu on " << w->objectName().toStdString();
    const QList<QAction*> acoes = menu->actions();
    QAction* alvo = nullptr;
    for (QAction* a : acoes)
        if (a->text() == texto) alvo = a;
    if (!alvo) QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_NE(alvo, nullptr) << "no entry " << texto.toStdString();
    for (int passos = 0; menu->activeAction() != alvo && passos <= acoes.size(); ++passos)
        QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), alvo);
    QTest::keyClick(menu, Qt::Key_Return);
}

} // namespace telvara::teste

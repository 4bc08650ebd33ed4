#pragma once
// Driving widgets as a person does: mouse clicks on what is visible and keys
// typed into the focused field, so that the screen's own handlers, masks and
// enabling rules run as they do for the user. A click on a disabled or
// hidden widget does nothing, as it does for a person. The widgets must be
// on a shown window (the screen's show()); keys reach a field only while its
// window is active (QTest::qWaitForWindowActive after show()).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace telvara::teste {

// A left click in the middle of a button (or any widget).
inline void clicar(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// Ticks or unticks a check box or radio button with the space bar, as the
// keyboard does once it has the focus.
inline void alternar(QAbstractButton* b) {
    ASSERT_NE(b, nullptr);
    b->setFocus(Qt::TabFocusReason);
    QTest::keyClick(b, Qt::Key_Space);
}

// Leaves a check box ticked or not, pressing it only when it must change.
inline void marcar(QAbstractButton* b, bool marcado) {
    ASSERT_NE(b, nullptr);
    if (b->isChecked() != marcado) alternar(b);
    EXPECT_EQ(b->isChecked(), marcado) << b->objectName().toStdString();
}

// Types a text key by key into the focused widget. Letters beyond ASCII
// ("Á", "ç") go as the key of the letter with its text, as a Brazilian
// keyboard sends them.
inline void teclar(QWidget* w, const QString& texto) {
    for (const QChar c : texto) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(w, char(c.unicode()));
        } else {
            const auto tecla = Qt::Key(c.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Press, w, tecla, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, w, tecla, QString(c), Qt::NoModifier);
        }
    }
}

// Replaces what a field holds by typing: the focus, Ctrl+A, then the keys
// (an empty text erases the field with Delete). A text with characters no
// key types (line breaks, tabs) is pasted with Ctrl+V instead.
inline void digitar(QLineEdit* campo, const QString& texto) {
    ASSERT_NE(campo, nullptr);
    campo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    bool soTeclas = true;
    for (const QChar c : texto) soTeclas = soTeclas && c.unicode() >= 0x20;
    if (texto.isEmpty()) {
        QTest::keyClick(campo, Qt::Key_Delete);
    } else if (soTeclas) {
        teclar(campo, texto);
    } else {
        QGuiApplication::clipboard()->setText(texto);
        QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
    }
}

// Clicks a row (its first column, or `coluna`) of a list or grid.
inline void clicarLinha(QAbstractItemView* v, int linha, int coluna = 0) {
    ASSERT_NE(v, nullptr);
    const QModelIndex i = v->model()->index(linha, coluna);
    ASSERT_TRUE(i.isValid()) << "no row " << linha;
    v->scrollTo(i);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, v->visualRect(i).center());
}

// A left double click at a point of a widget, as the system delivers it:
// press, release, the second press as a double click, release.
inline void duploClique(QWidget* w, const QPoint& p) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, p);
}
inline void duploClique(QWidget* w) {
    ASSERT_NE(w, nullptr);
    duploClique(w, w->rect().center());
}

// Double-clicks a row of a list or grid.
inline void duploCliqueLinha(QAbstractItemView* v, int linha, int coluna = 0) {
    ASSERT_NE(v, nullptr);
    const QModelIndex i = v->model()->index(linha, coluna);
    ASSERT_TRUE(i.isValid()) << "no row " << linha;
    v->scrollTo(i);
    duploClique(v->viewport(), v->visualRect(i).center());
}

// Drags with the left button: pressed at `de` of `w`, the mouse carried by
// `deslocamento` on the screen in a few steps, released there. The widget
// under the press keeps the mouse (as the system's grab does) even when it
// moves along with it: each step is told where the pointer is now.
inline void arrastar(QWidget* w, const QPoint& de, const QPoint& deslocamento, int passos = 4) {
    ASSERT_NE(w, nullptr);
    const QPoint inicio = w->mapToGlobal(de);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, de);
    QPoint aqui = de;
    for (int i = 1; i <= passos; ++i) {
        aqui = w->mapFromGlobal(inicio + deslocamento * i / passos);
        QTest::mouseMove(w, aqui);
    }
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, aqui);
}

// A key pressed while the screen is in front: it goes to the screen's
// focused widget (the screen itself when none has the focus).
inline void teclar(QWidget* tela, Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) {
    ASSERT_NE(tela, nullptr);
    QWidget* alvo = tela->focusWidget();
    QTest::keyClick(alvo ? alvo : tela, tecla, modificadores);
}

// Picks an item of a combo box by its text as the keyboard does: F4 opens
// the list, the arrows walk it (the box does not change meanwhile) and Enter
// takes the item.
inline void escolher(QComboBox* c, const QString& texto) {
    ASSERT_NE(c, nullptr);
    c->setFocus(Qt::TabFocusReason);
    QTest::keyClick(c, Qt::Key_F4);
    QAbstractItemView* lista = c->view();
    ASSERT_TRUE(lista->isVisible()) << "the list of " << c->objectName().toStdString() << " did not open";
    // Looked up once open: a list may read its entries again as it opens.
    const int i = c->findText(texto);
    if (i < 0) QTest::keyClick(lista, Qt::Key_Escape);
    ASSERT_GE(i, 0) << "no item " << texto.toStdString() << " in " << c->objectName().toStdString();
    for (int passos = 0; lista->currentIndex().row() != i && passos <= c->count(); ++passos)
        QTest::keyClick(lista, lista->currentIndex().row() < i ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(c->currentIndex(), i) << c->objectName().toStdString();
}

// Brings a tab forward with a click on its title.
inline void escolherAba(QTabWidget* abas, const QString& titulo) {
    ASSERT_NE(abas, nullptr);
    QTabBar* barra = abas->tabBar();
    int i = 0;
    while (i < barra->count() && barra->tabText(i) != titulo) ++i;
    ASSERT_LT(i, barra->count()) << "no tab " << titulo.toStdString();
    QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->tabRect(i).center());
    ASSERT_EQ(abas->currentIndex(), i) << titulo.toStdString();
}

// Opens the context menu of a widget with the keyboard's menu key and picks
// the entry `texto` in it with the arrow keys and Enter.
inline void escolherNoMenuDeContexto(QWidget* w, const QString& texto) {
    ASSERT_NE(w, nullptr);
    bool escolhido = false;
    QMetaObject::invokeMethod(
        qApp,
        [&escolhido, texto] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            const QList<QAction*> acoes = menu->actions();
            for (int i = 0; i < acoes.size(); ++i) {
                if (acoes.at(i)->text() != texto) continue;
                // From no entry, Down goes to the first one that can be chosen.
                for (int passos = 0; menu->activeAction() != acoes.at(i) && passos <= acoes.size(); ++passos)
                    QTest::keyClick(menu, Qt::Key_Down);
                escolhido = menu->activeAction() == acoes.at(i);
                QTest::keyClick(menu, escolhido ? Qt::Key_Return : Qt::Key_Escape);
                return;
            }
            QTest::keyClick(menu, Qt::Key_Escape);
        },
        Qt::QueuedConnection);
    w->setFocus(Qt::TabFocusReason);
    QContextMenuEvent tecla(QContextMenuEvent::Keyboard, w->rect().center(), w->mapToGlobal(w->rect().center()));
    QApplication::sendEvent(w, &tecla);
    ASSERT_TRUE(escolhido) << "no entry " << texto.toStdString() << " in the menu of " << w->objectName().toStdString();
}

} // namespace telvara::teste

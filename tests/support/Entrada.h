#pragma once
// Driving widgets as a person does: mouse clicks on what is visible and keys
// typed into the focused field, so that the screen's own handlers, masks and
// enabling rules run as they do for the user. A click on a disabled or
// hidden widget does nothing, as it does for a person.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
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

// Replaces what a field holds by typing: the focus, Ctrl+A, then the keys
// (an empty text erases the field with Delete).
inline void digitar(QLineEdit* campo, const QString& texto) {
    ASSERT_NE(campo, nullptr);
    campo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    if (texto.isEmpty())
        QTest::keyClick(campo, Qt::Key_Delete);
    else
        QTest::keyClicks(campo, texto);
}

// Clicks a row (its first column, or `coluna`) of a list or grid.
inline void clicarLinha(QAbstractItemView* v, int linha, int coluna = 0) {
    ASSERT_NE(v, nullptr);
    const QModelIndex i = v->model()->index(linha, coluna);
    ASSERT_TRUE(i.isValid()) << "no row " << linha;
    v->scrollTo(i);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, v->visualRect(i).center());
}

// Double-clicks a row of a list or grid.
inline void duploCliqueLinha(QAbstractItemView* v, int linha, int coluna = 0) {
    ASSERT_NE(v, nullptr);
    const QModelIndex i = v->model()->index(linha, coluna);
    ASSERT_TRUE(i.isValid()) << "no row " << linha;
    v->scrollTo(i);
    const QPoint p = v->visualRect(i).center();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

// Picks an item of a combo box by its text with the arrow keys, as the
// keyboard does on the focused box (each step is the user's choice: the box
// emits activated as well as the change of index).
inline void escolher(QComboBox* c, const QString& texto) {
    ASSERT_NE(c, nullptr);
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << "no item " << texto.toStdString() << " in " << c->objectName().toStdString();
    c->setFocus(Qt::TabFocusReason);
    for (int passos = 0; c->currentIndex() != i && passos < c->count(); ++passos)
        QTest::keyClick(c, c->currentIndex() < i ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(c->currentIndex(), i) << c->objectName().toStdString();
}

} // namespace telvara::teste

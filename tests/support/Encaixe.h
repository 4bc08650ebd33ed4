#pragma once
// Whether a screen shows what it holds at the size it is shown: captions,
// field values, tab titles and grid column titles whole, nothing cut off.
#include <QStringList>
#include <functional>

class QAbstractItemView;
class QWidget;

namespace telvara::teste {

// What is cut off among the widgets the screen shows now (those on hidden
// tabs are left out): one line per widget, "objectName: text". Empty when
// everything fits.
QStringList cortes(QWidget* tela);

// The grid's key columns (by title) that are not whole on screen without
// scrolling: outside the viewport, their title cut, or a row's text wider
// than the column (in bold for the rows where `negrito` says so). One line per
// fault; empty when all fit.
QStringList colunasForaDaVista(const QAbstractItemView* grade, const QStringList& titulos,
                               const std::function<bool(int linha)>& negrito = {});

} // namespace telvara::teste

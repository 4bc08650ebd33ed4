#pragma once
// What the treasury's record screens share about their open record and its
// code boxes.
#include "core/Protegido.h"

#include <QCloseEvent>
#include <QLineEdit>

namespace telvara::tesouraria {

// Closing a screen by its window frame while the record it opened is still
// open runs the screen's "Cancelar" (which asks first): the window closes
// only once that discarded the record, else the close is refused.
template <class Cancelar, class Aberto>
bool cancelarAoFechar(QCloseEvent* e, Cancelar&& cancelar, Aberto&& aberto) {
    if (!aberto()) return true;
    protegido(cancelar)();
    if (aberto()) {
        e->ignore();
        return false;
    }
    return true;
}

// The number of a code box; a box left empty becomes "0".
inline qint64 codigoDoCampo(QLineEdit* e) {
    if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0"));
    return e->text().trimmed().toLongLong();
}

} // namespace telvara::tesouraria

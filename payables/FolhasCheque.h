#pragma once
// Own-cheque leaves given back: a leaf freed is unused again (no dates,
// history, payee, value, user or payable), and offered to the next payment.
#include <QSqlDatabase>

namespace telvara::pagar {

// The leaves linked to a payable, all of them or all but `exceto`.
void liberarFolhas(QSqlDatabase& banco, qint64 coddebito, int exceto = 0);
// One leaf, only while it is still linked to `coddebito`; false otherwise.
bool liberarFolha(QSqlDatabase& banco, int codcheque, qint64 coddebito);

} // namespace telvara::pagar

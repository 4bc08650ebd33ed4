#pragma once
// Receivables removed from contasreceber keep a copy in contasrecebercanc
// (with their own codrec), written just before the removal, in the caller's
// transaction.
#include "financeiro/ListaNumeros.h"

#include <QSqlDatabase>

namespace telvara::receber {

// Copies the receivables to contasrecebercanc and deletes them; the number of
// rows deleted.
int arquivarEExcluirReceber(const QSqlDatabase& db, const ListaNumeros& codrecs);

} // namespace telvara::receber

#pragma once
// The tables of the wider business system (schema/shared/*.sql), built for
// the tests, the demo and the admin tool on a database that lacks them.
#include <QString>

namespace telvara {

// The folder of the shared tables' files in the source tree.
QString pastaTabelasCompartilhadas();

// Runs every *.sql file of the folder, in name order, on the program's
// connection. Throws ErroBanco at the first statement that fails.
void carregarTabelasCompartilhadas(const QString& pasta = pastaTabelasCompartilhadas());

} // namespace telvara

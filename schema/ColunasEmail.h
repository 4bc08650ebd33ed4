#pragma once
// The two mail columns that every connection of the program adds to the
// parameters table when they are missing (they end after UsernameEmail as
// EmailEnvio, FromEmail).
#include <QStringList>

namespace telvara {

// The statements, in the order they run.
const QStringList& comandosColunasEmail();

// Runs the statements whose column is missing; errors are swallowed, so that
// a connection never fails on them.
void acrescentarColunasEmail();

} // namespace telvara

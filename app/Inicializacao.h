#pragma once
class QApplication;
namespace telvara {
// The application's name ("Telvara"); window titles stay as each screen sets them.
void prepararAplicacao();
// Start-up: configuration files, connection, sign-in, then the message loop.
// Returns the process's exit status: non-zero when the program could not
// start or the user was refused.
int executarPrograma(QApplication& app);
} // namespace telvara

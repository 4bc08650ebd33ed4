#pragma once
class QApplication;
namespace telvara {
// The application's name ("Telvara"); window titles stay as each screen sets them.
void prepararAplicacao();
// The program: the application's name, the dialogs as the user sees them,
// then iniciarPrograma().
int executarPrograma(QApplication& app);
// Start-up: configuration files, connection, sign-in, then the message loop.
// Returns the process's exit status: non-zero when the program could not
// start or the user was refused.
int iniciarPrograma(QApplication& app);
} // namespace telvara

#pragma once
// Ending the program. The program asks for its end through here so that tests
// can see that it was asked for without the test process going away.
#include <functional>

namespace telvara::programa {

// The exit status of a program that could not start (no configuration, no
// connection) or whose user was refused at the sign-in.
constexpr int SaidaFalha = 1;

// Stops the message loop, closes every window and leaves the process with
// the status given (0: an ordinary end). When the end was asked for more
// than once, the highest status stands.
void encerrar(int status = 0);
// True once encerrar() was called in this run.
bool encerramentoPedido();
// The status the process leaves with (0 until a failure is asked for).
int statusEncerramento();
// What closes the windows before the message loop stops (the program's
// windows install QApplication::closeAllWindows at start-up); nullptr: none.
void definirFechamentoDasJanelas(std::function<void()> fechar);
// Replaces what encerrar() does (tests); nullptr restores the real ending.
void definirEncerramento(std::function<void()> acao);
// Clears the flag and the status (tests).
void limparEncerramento();

} // namespace telvara::programa

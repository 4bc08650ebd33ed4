#pragma once
// Ending the program. The program asks for its end through here so that tests
// can see that it was asked for without the test process going away.
#include <functional>

namespace telvara::programa {

// Stops the message loop, closes every window and leaves the process.
void encerrar();
// True once encerrar() was called in this run.
bool encerramentoPedido();
// What closes the windows before the message loop stops (the program's
// windows install QApplication::closeAllWindows at start-up); nullptr: none.
void definirFechamentoDasJanelas(std::function<void()> fechar);
// Replaces what encerrar() does (tests); nullptr restores the real ending.
void definirEncerramento(std::function<void()> acao);
// Clears the flag (tests).
void limparEncerramento();

} // namespace telvara::programa

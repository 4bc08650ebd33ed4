#pragma once
// Ending the program. The program asks for its end through here so that tests
// can see that it was asked for without the test process going away.
#include <functional>

namespace telvara::programa {

// Stops the message loop, closes every window and leaves the process.
void encerrar();
// True once encerrar() was called in this run.
bool encerramentoPedido();
// Replaces what encerrar() does (tests); nullptr restores the real ending.
void definirEncerramento(std::function<void()> acao);
// Clears the flag (tests).
void limparEncerramento();

} // namespace telvara::programa

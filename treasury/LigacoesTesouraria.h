#pragma once
// What the treasury offers the other subsystems through the hooks of the
// base screens; the program calls it once at start-up (tests call it too).

namespace telvara::tesouraria {

// Fills acessoCorrentistas() (screens/base/Correntistas.h) with the holder
// register: the look-up by document digits and the checked write.
void ligarCorrentistas();

} // namespace telvara::tesouraria

#pragma once
// F7 opens the product lookup from every screen. The lookup lives in the
// shared registers, above the base screens, so the base only calls what the
// program (or a test) set here; unset, F7 does nothing.
#include <functional>

class QWidget;

namespace telvara {

using AbridorConsultaProdutos = std::function<void(QWidget* dono)>;

// Sets what F7 opens; returns the previous one.
AbridorConsultaProdutos definirAbridorConsultaProdutos(AbridorConsultaProdutos abridor);
// Called by the base screens on F7.
void abrirConsultaProdutosPelaTecla(QWidget* dono);

} // namespace telvara

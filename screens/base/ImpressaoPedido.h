#pragma once
// Printing one order or quote in its print layout. The layout belongs to the
// sales subsystem, while searches of other screens print from their lists,
// so the base only calls what the program (or a test) set here; unset, the
// searches keep their "IMPRIMIR" disabled.
#include <QtGlobal>
#include <functional>

class QWidget;

namespace telvara {

// Prints (previews) the order `numped`; `dono` is the screen that asked.
using ImpressorPedido = std::function<void(QWidget* dono, qint64 numped)>;

// Sets the printer of orders; returns the previous one.
ImpressorPedido definirImpressorPedido(ImpressorPedido impressor);
// Whether a printer of orders is set.
bool impressorPedidoDefinido();
// Prints through the printer that is set; false when none is.
bool imprimirPedido(QWidget* dono, qint64 numped);

} // namespace telvara

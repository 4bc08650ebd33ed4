#include "calls/TextoChamado.h"

#include "core/Auxiliares.h"

namespace telvara::chamados {

QString serialSemAcentos(const QString& serial) { return RemoverAcentos(serial.toUpper()).left(30); }

} // namespace telvara::chamados

/*
 * Both functions normalise the text first and cut it last, so the limit counts final characters.
 */
#include "calls/TextoChamado.h"

#include "core/Auxiliares.h"

namespace telvara::chamados {

QString serialSemAcentos(const QString& serial) { return RemoverAcentos(serial.toUpper()).left(30); }

QString assuntoDeUmaLinha(const QString& assunto) { return assunto.simplified().toUpper().left(100); }

} // namespace telvara::chamados

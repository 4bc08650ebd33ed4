#pragma once
// Texts of the call screens that go to the database or to paper.
#include <QString>

namespace telvara::chamados {

// A serial or control number as stored: capitals, accents replaced, at most 30 characters.
QString serialSemAcentos(const QString& serial);
// The subject as the call screen shows it: one line (line breaks and runs of
// blanks become one blank), capitals, at most 100 characters.
QString assuntoDeUmaLinha(const QString& assunto);

} // namespace telvara::chamados

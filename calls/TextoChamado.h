#pragma once
// Texts of the call screens that go to the database or to paper.
#include <QString>

namespace telvara::chamados {

// A serial or control number as stored: capitals, accents replaced, at most 30 characters.
QString serialSemAcentos(const QString& serial);

} // namespace telvara::chamados

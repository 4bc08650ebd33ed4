#pragma once
// Text helpers of the printouts: mask widths, file names (accents: SemAcentos in core/Auxiliares.h).
#include <QString>
#include <QtGlobal>

namespace telvara {

// The width of the field an amount fills: the mask's length before any ';'.
int larguraMascara(const QString& mascara);


} // namespace telvara

namespace telvara {
// A file name made from a title: characters that file names cannot hold
// (\ / : * ? " < > | and control characters) become '_', blanks and dots at
// the ends are dropped; an empty result becomes "relatorio".
QString nomeArquivoSeguro(const QString& titulo);
} // namespace telvara

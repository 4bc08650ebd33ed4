#pragma once
// Number masks and accent handling of the text printouts.
#include <QString>
#include <QtGlobal>

namespace telvara {

// An amount as whole units of 1/10000 (the workstation's money scale).
struct Quantia {
    qint64 dezMilesimos = 0;
    static constexpr Quantia deInteiro(qint64 v) { return Quantia{v * 10000}; }
    static constexpr Quantia deDezMilesimos(qint64 v) { return Quantia{v}; }
};

// Formats an amount with a number mask in the program's Brazilian form
// (thousands point, decimal comma): "##,##0.00", "#,##0", "000000",
// ",0.00;-,0.00". '0' is a digit always written, '#' a digit written when it
// counts, ',' anywhere in the whole part turns the thousands separator on, '.'
// is the decimal point; other characters are written as they stand. Sections
// after ';' serve negative values (written without the sign) and zero.
// Rounding is half away from zero.
QString formatarMascara(Quantia valor, const QString& mascara);
inline QString formatarMascara(qint64 inteiro, const QString& mascara) {
    return formatarMascara(Quantia::deInteiro(inteiro), mascara);
}

// The width of the field an amount fills: the mask's length before any ';'.
int larguraMascara(const QString& mascara);

// Accented letters as their plain letters ("ÇÃO" -> "CAO").
QString textoSemAcento(const QString& texto);

} // namespace telvara

namespace telvara {
// A file name made from a title: characters that file names cannot hold
// (\ / : * ? " < > | and control characters) become '_', blanks and dots at
// the ends are dropped; an empty result becomes "relatorio".
QString nomeArquivoSeguro(const QString& titulo);
} // namespace telvara

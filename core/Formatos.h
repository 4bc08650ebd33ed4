#pragma once
// The program's own Brazilian formats: dates "dd/mm/yyyy", times "hh:mm:ss",
// numbers with a decimal comma and a thousands point. They never depend on the
// machine's locale: a workstation set to English shows and reads the same
// texts as one set to Portuguese.
//
// Display masks follow the mask language the screens use:
//   "#,##0.00"      thousands point, two places          1234.5 -> "1.234,50"
//   "##,##0.00"     the same                              1234.5 -> "1.234,50"
//   ",0.00;-,0.00"  the same, negatives with a minus      -3     -> "-3,00"
//   "0.00"          two places, no thousands point        1234.5 -> "1234,50"
//   "00000"         zero-padded whole number              7      -> "00007"
// In a mask '0' is a digit always shown, '#' a digit shown when significant,
// '.' the decimal comma, ',' (anywhere before the decimal point) asks for
// thousands points; text in quotes and other characters are printed as they
// stand. Up to three sections separated by ';' give positive, negative and
// zero values; the negative section shows the value without its sign (the
// section writes its own), and with one section a minus is put before the
// number. A value that rounds to zero is shown as zero, never as "-0,00".
// Rounding is half away from zero on the decimal digits of the value.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace telvara {

namespace mascaras {
// Amounts in lists, totals and printouts.
inline const QString Valor = QStringLiteral("#,##0.00");
inline const QString ValorLargo = QStringLiteral("##,##0.00");
// The display format that FormatarValores gives to the amounts of a screen.
inline const QString Valores = QStringLiteral(",0.00;-,0.00");
// The display format of FormatarValoresSimples.
inline const QString ValoresSimples = QStringLiteral("0.00");
} // namespace mascaras

// ---- Dates and times ----

// "dd/mm/yyyy"; an empty text for an invalid (null) date.
QString formatarData(const QDate& data);
// "hh:mm:ss" (24 hours); an empty text for an invalid time.
QString formatarHora(const QTime& hora);
// "dd/mm/yyyy hh:mm:ss"; an empty text for an invalid date-time.
QString formatarDataHora(const QDateTime& dataHora);

// A typed date "dd/mm/yyyy" (day and month with one or two digits, the year
// with four; blanks around are ignored). nullopt when the text is not a date
// of the calendar (31/02/2024, "  /  /    ", 2024-01-31, 1/1/24).
std::optional<QDate> lerData(const QString& texto);
// A typed time "hh:mm" or "hh:mm:ss"; nullopt when it is not a time of day.
std::optional<QTime> lerHora(const QString& texto);
// "dd/mm/yyyy hh:mm:ss" or "dd/mm/yyyy hh:mm"; nullopt otherwise.
std::optional<QDateTime> lerDataHora(const QString& texto);

// ---- Numbers ----

// The number with `casas` decimal places (0 to 15), decimal comma and, when
// `milhar` is set, thousands points: formatarNumero(1234.5, 2) == "1.234,50".
// NaN and infinities give an empty text.
QString formatarNumero(double valor, int casas, bool milhar = true);
// The same for a fixed-point value: `unidades` / 10^`escala` (escala 0..18).
QString formatarNumeroFixo(qint64 unidades, int escala, int casas, bool milhar = true);

// The value through a display mask (see the top of this file).
QString formatarMascara(double valor, const QString& mascara);
QString formatarMascaraFixo(qint64 unidades, int escala, const QString& mascara);

// A whole number padded with zeros on the left to `largura` characters:
// zerosEsquerda(7, 5) == "00007"; a negative number keeps its minus in front
// (zerosEsquerda(-7, 5) == "-0007"); a longer number is not cut.
QString zerosEsquerda(qint64 numero, int largura);

// A number as the user types it: optional sign, digits, thousands points
// between groups of three digits (optional; "1.234,56" and "1234,56" are both
// read as 1234.56), a decimal comma and decimals. Blanks around are ignored.
// nullopt for anything else ("12.5", "1,2,3", "ABC", "", "1.23,4").
std::optional<double> lerNumero(const QString& texto);
// The same without thousands points: "12,5" and "-3" are numbers, "1.234,5"
// and "12.5" are not (the program's number format as EhNumero reads it).
std::optional<double> lerNumeroSemMilhar(const QString& texto);

// A number taken apart into its sign and its decimal digits, without going
// through binary floating point: "-1.234,56" -> {true, "1234", "56"}.
struct NumeroDecimal {
    bool negativo = false;
    QString inteiro; // digits only, may be empty (",5") or hold leading zeros
    QString fracao;  // digits only, may be empty
};

// Reads a number written with `separadorDecimal` (',' for typed text, '.' for
// the database's DECIMAL text); `comMilhar` accepts the other separator
// between groups of three digits of the whole part. At least one digit must
// be present. Blanks around are ignored; nothing else is accepted.
std::optional<NumeroDecimal> decomporNumero(const QString& texto, QChar separadorDecimal,
                                            bool comMilhar);

// The exact decimal digits of a double as its shortest text that reads back
// as the same double (0.1 -> "0.1", never 0.1000000000000000055...).
// nullopt for NaN and infinities.
std::optional<NumeroDecimal> decomporDouble(double valor);

// The settings of the whole process that widgets use (QLocale default:
// Portuguese/Brazil, so that spin boxes and date edits show the decimal
// comma and "dd/MM/yyyy"). The base screens call it when they are created;
// calling it again does no harm. The helpers of this file do not need it.
void aplicarFormatosDoPrograma();

} // namespace telvara

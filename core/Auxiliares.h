#pragma once
// The text and number helpers that every screen uses (the base screens
// TfrmModelo and TfrmMultiTela and the login call these; screens never keep
// copies of their own). The helpers that act on a screen's widgets and
// queries (FormatarValores, FormatarValoresSimples, RealcarCampoAtivo,
// FecharConsultas) live in the base screens and use formatarValor below.
#include "core/Dinheiro.h"
#include "core/Formatos.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

namespace telvara {

// ---- Typed numbers and codes ----

// The characters '0' to '9' of the text, in their order; when the text holds
// no digit, the eleven zeros "00000000000". "123.456-7" -> "1234567",
// "-5" -> "5" (the sign is dropped).
QString SomenteNumeros(const QString& texto);
// Every ',' replaced by '.'.
QString VirgulaParaPonto(const QString& texto);
// The text without any '.'. A typed amount "1.234,56" becomes "1234.56"
// through RemoverPontos and then VirgulaParaPonto.
QString RemoverPontos(const QString& texto);

// ---- Accents ----

// The one accent folding of the program: every letter with an accent or a
// cedilla becomes its plain letter, in any alphabet ("Ação Ñandú Øre" ->
// "Acao Nandu Øre": letters that are no letter plus accent stay). The list
// narrowing, the printouts without accents and the two tables below use it.
QString SemAcentos(const QString& texto);

// The two tables of the screens, built from SemAcentos:// both replace, one for one (the length never changes), the accented letters
// À-Ä Ç È-Ë Ì-Ï Ñ Ò-Ö Ù-Ü (and their lower case) by the plain letter. Å Æ Ð
// × Ø Ý Þ ß å æ ð ÷ ø ý þ ÿ and every character outside the tables stay.

// The table of the dialog screens (TfrmModelo): also blanks
// # & ' < > | and § ª ² ³ ´ ¹ º.  "AÇÃO & Cia <teste>" -> "ACAO   Cia  teste ".
QString RemoverAcentos(const QString& texto);
// The reduced table of the non-modal screens (TfrmMultiTela): blanks only
// # ' |, keeping & < > § ª ² ³ ´ ¹ º. The texts sent to the bank by the
// receivables desk rely on this one.  "AÇÃO & Cia" -> "ACAO & Cia".
QString RemoverAcentosReduzido(const QString& texto);

// Texts go to printers and bank files as Windows-1252 bytes (Latin-1 plus
// € ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ at 0x80-0x9F).
// A character with no place in the set becomes '?'.
QByteArray paraWindows1252(const QString& texto);
QString deWindows1252(const QByteArray& bytes);

// ---- Dates ----

// The last day of the date's month (an invalid date stays invalid).
// 15/02/2024 -> 29/02/2024, 31/01/2023 -> 31/01/2023.
QDate UltimoDiaDoMes(const QDate& data);
// The same at the same time of day.
QDateTime UltimoDiaDoMes(const QDateTime& dataHora);

// ---- Texts ----

// The text without trailing characters of code 32 or less (blanks, control
// characters) and without leading '0' or characters of code 32 or less,
// always keeping the last remaining character: "000123" -> "123",
// "000" -> "0", "00012300" -> "12300", "  0012  " -> "12", "" -> "".
QString TirarZerosEsquerda(const QString& texto);

// True when the value, taken as text, is a number in the program's format:
// decimal comma and no thousands separator ("12,5", "-3"; not "12.5",
// "1.234,5", "" or "ABC"). A value that already holds a number (int, double)
// is a number; NULL is not.
bool EhNumero(const QVariant& valor);

// ---- Display of amounts ----

// An amount in the display format of FormatarValores (",0.00;-,0.00"):
// 1234.5 -> "1.234,50", -3 -> "-3,00". Another mask may be given.
QString formatarValor(const Dinheiro& valor, const QString& mascara = mascaras::Valores);
QString formatarValor(double valor, const QString& mascara = mascaras::Valores);
// The display format of FormatarValoresSimples ("0.00"): 1234.5 -> "1234,50".
QString formatarValorSimples(const Dinheiro& valor);
QString formatarValorSimples(double valor);

// ---- Database ----

// `codmoeda` of the first payment form (lowest code) of `cadmoeda` whose
// `tipo` is the given type, as text; empty when there is none. A failing
// statement throws ErroBanco (it is not taken for "none").
QString CodigoMoedaPorTipo(const QString& tipo);

// ---- Operating system ----

// True when the machine has a way out to the Internet. The default check
// looks for a default route (IPv4 or IPv6, not on the loopback) in the
// kernel's routing tables; where those cannot be read it answers true and
// lets the download itself fail. Tests put their own check in place.
bool ConectadoInternet();
// Replaces the check; nullptr restores the default.
void definirVerificadorInternet(std::function<bool()> verificador);
// The default check on the texts of /proc/net/route and /proc/net/ipv6_route.
bool haRotaPadrao(const QString& rotasIpv4, const QString& rotasIpv6);

// Starts the program with the parameters (split as a command line: blanks
// separate, double quotes group) without waiting for it and without a shell.
// True when it started.
bool ExecutarPrograma(const QString& programa, const QString& parametros = {});

// Gives the memory the program no longer uses back to the system, then lets
// the user interface process pending events.
void LiberarMemoria();

} // namespace telvara

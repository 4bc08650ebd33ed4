#pragma once
// The numbers of a bank boleto: the 44-digit bar code, the 47-digit typed
// line, their check digits, the due-date factor and Banco do Brasil's free
// field and boleto number. Everything here is pure: no database, no clock
// (the date a factor is read back against is given), no state.
//
// Bar code:  bank(3) currency(1, 9 = real) general digit(1) factor(4)
//            amount in cents(10) free field(25).
// Typed line: field 1 = bar code 1-4 + 20-24 and a module-10 digit;
//             field 2 = bar code 25-34 and a module-10 digit;
//             field 3 = bar code 35-44 and a module-10 digit;
//             field 4 = the general digit; field 5 = factor + amount.
#include <QDate>
#include <QString>
#include <QtGlobal>

namespace telvara::boleto {

// The digits of a text, in order (empty when it has none).
QString apenasDigitos(const QString& t);

// ---- Check digits (the text must be digits only; -1 otherwise) ----

// Module 10: weights 2,1,2,1... from the right, two-digit products summed
// digit by digit; 10 - (sum % 10), and 0 when the sum is a multiple of 10.
int modulo10(const QString& digitos);
// Module 11 of the bar code's general digit: weights 2..9 repeating from the
// right; 11 - (sum % 11), and 1 when that gives 0, 10 or 11.
int modulo11Geral(const QString& digitos);
// Banco do Brasil's module 11 of agency, account and boleto numbers: weights
// 2..9 from the right; 11 - (sum % 11), "X" for 10 and "0" for 11. Empty for
// a text that is not digits.
QString digitoBancoDoBrasil(const QString& digitos);

// ---- Due-date factor ----

// Days since 07/10/1997, restarting at 1000 after 9999: 03/07/2000 is 1000,
// 21/02/2025 is 9999, 22/02/2025 is 1000 again (and so every 9000 days).
// 0 (no factor) for an invalid date or one not after 07/10/1997.
int fatorVencimento(const QDate& vencimento);
// The due date a factor stands for: of the dates that carry it, the one
// nearest to `referencia` (a factor repeats every 9000 days). A null date
// for 0 (no factor) or a number outside 1..9999.
QDate vencimentoDoFator(int fator, const QDate& referencia);

// ---- Bar code and typed line ----

// The 44 digits with the general check digit. Empty when the bank is not 3
// digits, the free field not 25 digits, the amount negative or above
// 99.999.999,99, or the due date has no factor.
QString codigoBarras(const QString& banco, const QDate& vencimento, qint64 centavos,
                     const QString& campoLivre);
// The 47 digits (no mask) of a 44-digit bar code; empty for anything else.
QString linhaDigitavel(const QString& codigoBarras);
// The typed line as printed: "00190.00009 01149.718601 68524.522114 6 75860000102656".
QString linhaDigitavelFormatada(const QString& linhaDigitavel);
// The bar code back from a typed line (blanks, dots and other non-digits
// ignored); empty when the line does not have 47 digits or any of its four
// check digits is wrong.
QString codigoBarrasDaLinha(const QString& linhaDigitavel);
// True when the text is 44 digits of a bank boleto whose general digit agrees.
bool codigoBarrasValido(const QString& codigoBarras);

// The parts of a valid bar code.
struct DadosCodigoBarras {
    QString banco;
    int fator = 0;
    QDate vencimento; // null when the bar code carries no factor
    qint64 centavos = 0;
    QString campoLivre;
};
// Reads a valid bar code (the factor read back against `referencia`);
// false when codigoBarrasValido says no.
bool lerCodigoBarras(const QString& codigoBarras, const QDate& referencia, DadosCodigoBarras* dados);

// ---- Banco do Brasil ----

// The free field: "000000" + convênio(7) + number(10) + portfolio(2) for a
// 7-digit convênio, "000000" + convênio(8) + number(9) + portfolio(2) for an
// 8-digit one. Empty for another convênio length, a number that does not fit
// or a portfolio that is not 1 or 2 digits.
QString campoLivreBancoDoBrasil(const QString& convenio, qint64 numero, const QString& carteira);
// The boleto number as Banco do Brasil prints it: convênio + number, 17
// digits (7-digit convênio: 7 + 10; 8-digit: 8 + 9). No check digit is
// printed for these convênios. Empty when the parts do not fit.
QString nossoNumeroBancoDoBrasil(const QString& convenio, qint64 numero);
// The title number of the registration API: "000" + convênio(7) + number(10).
QString numeroTituloClienteBancoDoBrasil(const QString& convenio, qint64 numero);

} // namespace telvara::boleto

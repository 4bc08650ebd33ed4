#pragma once
// Fixed-width records of the CNAB bank files: numeric fields right-aligned
// with leading zeros, text fields left-aligned with blanks, in upper case
// without accents, positions 1-based and inclusive as the layouts give them.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

namespace telvara::boleto {

class RegistroCnab {
public:
    explicit RegistroCnab(int tamanho) : linha_(tamanho, ' ') {}

    // A number of (fim - ini + 1) digits; a negative number or one that does
    // not fit marks the record as faulty (falha() says which field).
    RegistroCnab& numero(int ini, int fim, qint64 valor, const char* campo);
    // Digits given as text (a document, an agency): only its digits, zero-padded.
    RegistroCnab& digitos(int ini, int fim, const QString& texto, const char* campo);
    // Text: accents removed, upper case, characters outside printable ASCII
    // blanked, cut to the field.
    RegistroCnab& texto(int ini, int fim, const QString& valor);
    // A date as DDMMYY, or zeros for a null date.
    RegistroCnab& dataDdMmAa(int ini, int fim, const QDate& data);

    const QByteArray& linha() const { return linha_; }
    // The fault of the leftmost faulty field; empty when none.
    const QString& falha() const { return falha_; }

private:
    void marcar(int ini, int fim, const char* campo, const QString& porque);

    QByteArray linha_;
    QString falha_;
    int inicioFalha_ = 0;
};

// Reading a record: the field's characters (1-based, inclusive).
QByteArray campoCnab(const QByteArray& linha, int ini, int fim);
// A numeric field: nullopt when it holds anything but digits.
std::optional<qint64> numeroCnab(const QByteArray& linha, int ini, int fim);
// A date field of DDMMYY (6) or DDMMYYYY (8): a null date when it is all
// zeros or blanks; nullopt when it is not a date.
std::optional<QDate> dataCnab(const QByteArray& linha, int ini, int fim);

// num / den rounded to a whole number by the rule of ABNT NBR 5891: a
// remainder below half drops, above half raises, exactly half goes to the
// even neighbour. den must be positive.
qint64 arredondarNbr5891(qint64 num, qint64 den);

// Interest per day of delay in tenths of a cent (three decimal places):
// amount x monthly rate / 30 / 100, rounded by NBR 5891. The amount and the
// rate are in 1/10000 (Dinheiro's units and a rate with four decimals).
qint64 jurosDiaMilesimos(qint64 valorUnidades, qint64 taxaMensalDezMilesimos);

} // namespace telvara::boleto

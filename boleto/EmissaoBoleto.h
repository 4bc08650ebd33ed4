#pragma once
// The first generation of a receivable's boleto: its boleto columns written
// from the collecting account and its boleto number allocated, in one
// transaction.
//
// The number: N = the digits of the account's `NossoNumAtual`. When no
// receivable holds N (compared as numbers: "0999" is 999), the boleto gets
// N; otherwise it gets the highest number in use at or above N, plus one.
// The account then holds the number used plus one. The account's row is
// locked for the whole allocation, so two workstations never get one number.
//
// A receivable that already holds a boleto number but was never processed
// (a registration that timed out, or was refused) keeps its number: the
// bank may hold it already, and a second number would make two live boletos
// for one instalment.
#include "core/BancoDados.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace telvara::boleto {

// The next free number of the account (and the account advanced past it),
// inside the caller's transaction.
qint64 alocarNossoNumero(int codbanco, const QSqlDatabase& db);

struct ResultadoEmissao {
    QString erro;          // empty when written
    qint64 nossoNumero = 0;
    bool numeroNovo = false; // false: the number the receivable already had
};

// Writes the boleto columns of the receivable: payment place, bank, kind,
// acceptance, portfolio, number, rebate 0, interest rate and fixed fine of
// the account, the account's four message lines (the fourth followed by the
// extra message), without accents. `processamento`: also sets the
// processing date (a boleto that goes by e-mail and reaches the bank in a
// remittance); a null moment leaves it for the registration to set.
ResultadoEmissao emitirBoleto(int codrec, const QString& mensagemExtra, const QDateTime& processamento,
                              const QSqlDatabase& db = BancoDados::conexao());

} // namespace telvara::boleto

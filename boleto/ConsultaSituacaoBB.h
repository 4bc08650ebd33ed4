#pragma once
// The bank's list of the collecting account's boletos written off (paid or
// otherwise closed) in a period of movement dates, every page of it; and
// their settlement here by the rules of a return file.
#include "boleto/ApiCobrancaBB.h"
#include "boleto/BaixaRetorno.h"
#include "boleto/Cobranca.h"
#include "core/BancoDados.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace telvara::boleto {

// A boleto as the bank lists it. Amounts in cents.
struct BoletoConsultado {
    QString sequencia;        // "001", "002", ... in the order of the reply
    QString numeroBoletoBB;   // the bank's 20-digit title number
    QDate dataRegistro;
    QDate dataVencimento;
    QDate dataMovimento;
    QDate dataCredito;
    QString estado;           // the bank's text for its state
    qint64 valorAtual = 0;
    qint64 valorPago = 0;
};

// One page of the listing: its boletos, and where the next page starts
// (0 when it is the last).
struct PaginaConsulta {
    QString erro;             // the page did not read
    QList<BoletoConsultado> boletos;
    int proximoIndice = 0;
};
PaginaConsulta lerPaginaConsulta(const QByteArray& corpo);

struct ResultadoConsulta {
    QString erro;             // nothing was read; the list stays as it was
    QList<BoletoConsultado> boletos; // numbered in reply order, then by movement date
    int paginas = 0;
};

// Every page of the account's written-off boletos moved between `de` and
// `ate` (both included).
ResultadoConsulta consultarBaixados(const AcessoApiCobranca& acesso, const ContaCobranca& conta, const QDate& de,
                                    const QDate& ate);

// Settles the receivables of the paid boletos as a return file would: the
// credit date (the movement date when the bank gives none) and the amount
// paid; already settled ones are skipped and counted, unknown numbers listed.
ResultadoRetorno quitarConsultados(const QList<BoletoConsultado>& boletos, const ContaCobranca& conta,
                                   const QDate& hoje, const QSqlDatabase& db = BancoDados::conexao());

} // namespace telvara::boleto

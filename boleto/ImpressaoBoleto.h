#pragma once
// "IMPRIMIR BOLETO" on a receivable, apart from its questions: whether it
// can have a boleto and whether it already has one; the first time, its
// boleto columns and number written (or the number it already holds kept)
// and the boleto registered online; then its page, as often as asked, with
// no call to the bank.
#include "boleto/ApiCobrancaBB.h"
#include "boleto/RegistroBoleto.h"
#include "core/BancoDados.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace telvara::boleto {

struct SituacaoImpressao {
    QString recusa;          // why the receivable cannot print a boleto (empty: it can)
    bool processado = false; // its boleto was generated: only the page is printed
};

// Refuses a receivable whose payment form at invoicing is not of kind 'DS'
// ("Essa parcela não é boleto") and a firm without a collecting account.
SituacaoImpressao situacaoImpressao(qint64 codrec, const QSqlDatabase& db = BancoDados::conexao());

// The first generation: the boleto columns with the extra message, then the
// registration at the bank (processing date `momento` when it counts).
ResultadoRegistro gerarERegistrar(qint64 codrec, const QString& mensagemExtra, const AcessoApiCobranca& acesso,
                                  const QDateTime& momento, const QSqlDatabase& db = BancoDados::conexao());

// The text the desk shows when the registration did not count, with the reason.
QString mensagemFalhaRegistro(const ResultadoRegistro& r);

} // namespace telvara::boleto

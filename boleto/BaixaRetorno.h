#pragma once
// Settles the receivables a return file reports paid. The file is checked
// against the collecting account first; then, in one transaction, every
// title whose amount received is above zero settles the receivables whose
// boleto number is the same number (leading zeros do not matter): credit
// date into `cxencerrado`, the amount received into `vlliq`, `acertado` 'S',
// `confirmado` 'X'. The monthly interest rate `txjuros` is kept; the bank's
// charge is reported. A receivable already settled is skipped, never
// counted twice, and the reading goes on.
#include "boleto/RetornoCnab.h"
#include "core/BancoDados.h"

#include <QSqlDatabase>
#include <QStringList>
#include <functional>

namespace telvara::boleto {

// Runs inside the return's transaction, its rows locked, before they are
// settled (tests look at the locks from here).
inline std::function<void()> antesDeLiquidarRetorno;

struct ResultadoRetorno {
    QString erro;                 // the file refused as a whole; nothing written
    int liquidados = 0;           // titles that settled their receivables now
    int jaLiquidados = 0;         // titles whose receivables were settled before
    int semPagamento = 0;         // titles with no amount received (entries, write-offs)
    QStringList naoEncontrados;   // boleto numbers that match no receivable
    QList<int> linhasRejeitadas;  // lines of the file that did not read
    qint64 centavosRecebidos = 0; // sum of what the settled titles received
    qint64 centavosTarifas = 0;   // the bank's charges of the settled titles
    // The summary the user reads at the end, under its first line.
    QString resumo(const QString& titulo = QStringLiteral("Arquivo retorno baixado com sucesso")) const;
};

// `arquivo` names the file read (kept on the settled rows, `arqretorno`).
ResultadoRetorno aplicarRetorno(const ArquivoRetorno& retorno, const ContaCobranca& conta, const QString& arquivo,
                                const QSqlDatabase& db = BancoDados::conexao());

} // namespace telvara::boleto

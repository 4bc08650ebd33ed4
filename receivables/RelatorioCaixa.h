#pragma once
// "Relação de Simples Conferência do Caixa": the user's cash entries, one
// line each, then the sums per payment form ("RESUMO") and "TOTAL GERAL".
// A 132-column by 64-line landscape text page at 8 lines per inch, printed
// without accents. A boleto the bank has credited prints as "BOLETO
// CREDITADO", and its value comes off the cash form's (code 1) summary line
// while the grand total keeps it.
#include "receivables/FechamentoCaixa.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace telvara {
class TextReport;
}

namespace telvara::receber {

struct CabecalhoCaixa {
    QString filial;    // the company name
    QString login;     // who prints
    QDateTime emissao; // the workstation's clock
};

namespace relatorioCaixa {
inline constexpr int Colunas = 132;
inline constexpr int UltimaLinha = 64;
inline constexpr int PrimeiraLinhaDados = 7;
inline constexpr int CodigoDinheiro = 1; // the payment form the credited boletos come off
} // namespace relatorioCaixa

// Builds the report's pages on `r` (opened and closed here); fechar() hands
// it to the preview.
void imprimirRelatorioCaixa(TextReport& r, const QList<EntradaCaixa>& entradas, const QList<ResumoCaixa>& resumo,
                            const CabecalhoCaixa& cabecalho);

} // namespace telvara::receber

#pragma once
// A supplier's payables as the supplier register shows them on its
// "Lançamentos" page and prints them as "Análise de Crédito do Fornecedor":
// only payables booked to an existing management account count. A payable is
// overdue when it is open and its due date is before today; days late run
// from the due date to the payment date, or to today while it is open
// (negative before the due date).
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

namespace telvara {
class TextReport;
}

namespace telvara::pagar {

struct TituloFornecedor {
    qint64 coddebito = 0;
    QDate vencimento;
    QDate lancamento;
    QDate pagamento;
    int atraso = 0;
    Dinheiro valor;
    QString conta; // the management account's description
    QString historico;
};

struct FigurasFornecedor {
    Dinheiro compras;     // "Total em Compras:"
    Dinheiro aberto;      // "Total em Aberto:"
    Dinheiro quitado;     // "Total Quitado:"
    Dinheiro atraso;      // "Total em Atraso:"
    int qtAtrasados = 0;  // "Qt. Títulos Atrasados:"
    int maximoAtraso = 0; // "Máximo Atraso:" (0 without payables)
};

struct LancamentosFornecedor {
    int codfornec = 0;
    QString nome;
    QString documento; // CNPJ, or CPF when there is none
    FigurasFornecedor figuras;
    QList<TituloFornecedor> abertos;  // by due date
    QList<TituloFornecedor> quitados; // by due date
};

// Reads a supplier's payables as of `hoje`.
LancamentosFornecedor lerLancamentosFornecedor(int codfornec, const QDate& hoje);

// The printout, 66 lines by 96 columns at 6 lines per inch: the supplier on
// every page, the open payables (red when due today or earlier), the settled
// ones unless only the open ones are asked for, and the summary; a page
// breaks before a line that does not fit, repeating the column headings.
void imprimirAnaliseCredito(TextReport& r, const LancamentosFornecedor& l, bool somenteAbertos);

} // namespace telvara::pagar

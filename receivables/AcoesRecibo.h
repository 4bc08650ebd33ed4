#pragma once
// The receipt search's list and the actions on a listed receipt: settling,
// cancelling and reopening it. Each change is one guarded statement or one
// transaction over the locked receipt row, so that a receipt another
// workstation settled or cancelled meanwhile is refused, never changed twice.
//
// Cancelling a receipt of an order removes only that order's receivables that
// are still open (not received, not cash-closed, not reconciled, no boleto),
// each copied to contasrecebercanc first, with one audit line; a receipt
// without an order (numped 0) reaches no receivable at all.
#include "core/BancoDados.h"
#include "financeiro/Operador.h"

#include <QSqlDatabase>
#include <QString>

namespace telvara::receber {

// "Filtro:" of the search: what the typed text is compared with.
enum class BuscaRecibo { Cliente = 0, Numero = 1 };
// "FILTRO:" of the search: the receipts' state.
enum class SituacaoRecibo { Todos = 0, Quitados = 1, EmAberto = 2, Cancelados = 3 };

// The outcome of an action; `recusa` tells why nothing was changed.
struct ResultadoRecibo {
    bool feito = false;
    QString recusa;
    int parcelasExcluidas = 0;  // cancel: open receivables removed
    int parcelasMantidas = 0;   // cancel: receivables of the order kept (received, closed, boleto...)
};

class AcoesRecibo {
public:
    explicit AcoesRecibo(QSqlDatabase db = BancoDados::conexao()) : db_(std::move(db)) {}

    // The receipts with a customer row whose name (or number, as text)
    // contains the text, in the chosen state. Fields codcli, cliente,
    // codrecibo, dtrecibo, usuario, dtquitacao, cancelado. By name then
    // number descending, or by number descending. Executed.
    Consulta procurar(const QString& texto, BuscaRecibo busca, SituacaoRecibo situacao) const;
    // Every receipt with a customer row in the chosen state, in the same order
    // and with the same fields plus `numero` (the number as text), for the
    // search to narrow in memory while the user types.
    Consulta listar(BuscaRecibo busca, SituacaoRecibo situacao) const;

    // dtquitacao = the server's date; refused when settled or cancelled.
    ResultadoRecibo quitar(int codrecibo) const;
    // Marks the receipt cancelled by the operator and removes its order's open receivables.
    ResultadoRecibo cancelar(int codrecibo, const Operador& op) const;
    // Empties dtquitacao; refused when the receipt is not settled (any more).
    ResultadoRecibo estornarQuitacao(int codrecibo) const;

    // The refusal for a receipt that is settled or cancelled.
    static QString jaQuitadoOuCancelado() { return QStringLiteral("Este recibo já está quitado ou cancelado."); }

private:
    static QString sqlDaLista(BuscaRecibo busca, SituacaoRecibo situacao, bool comTexto);
    // Locks the receipt's row; the refusal when it is gone, settled or cancelled.
    QString travarAberto(int codrecibo, qint64* numped) const;
    QSqlDatabase db_;
};

} // namespace telvara::receber

#pragma once
// "PROCESSAR FATURAMENTO" without the window: an instalment plan becomes
// receivables (contasreceber), one invoiced row ('Z', tipo 'F') per plan row.
//
// Planning (pending orders): the rows written are the plan rows of every
// listed order, and the balance is checked over exactly those rows. The
// orders are claimed (dtfatura and the billing kind) by one guarded UPDATE
// each and the receivables are written in the same transaction: an order
// invoiced meanwhile at another workstation refuses the whole invoicing and
// nothing is written.
//
// Re-plan (invoiced receivables replaced): the new rows must add up to the
// replaced ones; the replaced receivables are deleted only while they are
// still invoiced ('Z'), marked by the user and without a boleto, in the same
// transaction as the new rows; any of them that is not refuses the whole.
//
// Changing an invoiced order's instalments (the desk's "ALTERAR PARCELA DO
// PEDIDO"): the order's plan rows replace the order's open receivables (still
// invoiced, without a boleto, free or marked by the user), which must be the
// ones the desk handed over and must add up to the plan; the order's
// invoicing stays as it was. One transaction.
//
// The commission of the order (or of the replaced rows) is split across the
// new rows in proportion to their values, to the cent, so that the parts add
// up to the whole.
#include "core/BancoDados.h"
#include "core/Dinheiro.h"
#include "screens/base/Parcelamento.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <vector>

namespace telvara::receber {

// Who invoices: user, login, cash box and branch (the session by default).
struct QuemFatura {
    int usuario = 0;
    QString login;
    int caixa = 0;
    int filial = 0;
    static QuemFatura daSessao();
};

struct ResultadoProcessamento {
    bool ok = false;
    QString mensagem;        // the refusal, for a warning box
    QList<qint64> codigos;   // the receivables written, in plan order
};

// What the desk hands to the plan to change an invoiced order's instalments,
// or why it cannot.
struct PreparoAlteracao {
    PedidoParcelamento pedido;
    QString recusa;
    bool informacao = false; // the refusal is told as information, not as a warning
};

class FaturamentoParcelamento {
public:
    explicit FaturamentoParcelamento(QSqlDatabase db = BancoDados::conexao()) : db_(std::move(db)) {}

    ResultadoProcessamento processar(const PedidoParcelamento& plano, const QuemFatura& quem = QuemFatura::daSessao());

    // The hand-over that changes the instalments of the order of the
    // invoiced receivable `codrec`: the amount to plan is the sum of the
    // order's open receivables, which the processing replaces. Refused when
    // one of them is marked by another user or none is left open.
    PreparoAlteracao prepararAlteracao(qint64 codrec, int usuario);

    // The hand-over that re-plans the payment forms of the user's marked
    // invoiced receivables (the current one, `codrecAtual`, when they add up
    // to zero; it is then reserved for the user): none of them may have a
    // boleto, and all are of one customer. The last of them (the
    // earliest due date) starts the plan as its one row, with its current
    // values, replacing any plan rows it had (one transaction).
    PreparoAlteracao prepararReplanejamento(qint64 codrecAtual, int usuario);

    // `total` split over the values in proportion to them, each part rounded
    // half away from zero to cents and the last taking what is left, so the
    // parts add up to `total` exactly. All zero when the values add up to zero.
    static std::vector<Dinheiro> ratear(Dinheiro total, const std::vector<Dinheiro>& valores);

    // Tests: runs before each receivable's insert (its position from 0).
    static inline std::function<void(int)> antesDeGravar;

private:
    QSqlDatabase db_;
};

// Sets TfrmParcelamento's "PROCESSAR FATURAMENTO" to this invoicing: a
// refusal is shown and the plan stays open; on success the receivables desk
// (when open) reads its lists again and the plan closes.
void ligarFaturamentoParcelamento();

} // namespace telvara::receber

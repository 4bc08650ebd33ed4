#pragma once
// The desk's corrections and reversals, without the window:
//
// - reversing an invoicing: the receivables of the invoicing are copied to
//   contasrecebercanc and removed with the journal lines, credits and
//   discount approvals of their orders; the orders are pending again; an
//   audit line and a notice (cademail) per order;
// - deleting one invoiced receivable;
// - giving an invoiced receivable another list of orders;
// - deleting a received entry of the cash list, with its journal and bearer
//   lines;
// - sending a received entry back to the invoiced state, taking back the
//   journal and bearer lines its settlement wrote.
//
// Each runs in one transaction over the rows it locks first, and is refused,
// with nothing written, when a later step depends on what it would undo: a
// boleto generated and not cancelled, an instalment received, cash-closed or
// reconciled, a cheque deposited or in custody, a row reserved by another
// user or changed meanwhile. Each writes its audit line.
#include "core/BancoDados.h"
#include "core/Dinheiro.h"
#include "financeiro/Operador.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace telvara::receber {

// What the order-number correction shows of a receivable.
struct ReceberConserto {
    qint64 codrec = 0;
    QString pedidosCR;  // as stored
    QString cliente;
    QString valor;      // vlliq as plain text
    QString moeda;      // the payment form's name
};

struct ResultadoCorrecao {
    bool ok = false;
    QString mensagem;          // the refusal, or the success text of the action
    bool informacao = false;   // the refusal is told as information, not a warning
};

// The audit texts of the corrections (names without accents, amounts "R$ ##,##0.00").
namespace textosCorrecoes {
QString faturadoExcluido(const QString& login, const QString& cliente, const Dinheiro& v, qint64 codrec);
QString recebimentoExcluido(const QString& login, const QString& cliente, const Dinheiro& v, qint64 codrec);
QString recebimentoEstornado(const QString& login, const QString& cliente, const Dinheiro& v, qint64 codrec);
QString pedidosAlterados(const QString& login, qint64 codrec, const QString& antes, const QString& depois);
// The notice of a reversed order, line by line as cademail keeps it.
QString avisoEstorno(qint64 numped, const QDateTime& estacao, const QString& cliente, int codcli,
                     const QString& endereco, const QString& numero, const QString& cidade, const QString& telefone,
                     const Dinheiro& valor);
} // namespace textosCorrecoes

class CorrecoesBalcao {
public:
    explicit CorrecoesBalcao(QSqlDatabase db = BancoDados::conexao()) : db_(std::move(db)) {}

    // "ESTORNAR FATURAMENTO" of the invoicing the receivable belongs to (its
    // PedidosCR, or its order when the list is empty). `estacao` is the
    // workstation's clock, written in the notices.
    ResultadoCorrecao estornarFaturamento(qint64 codrec, const Operador& op, const QDateTime& estacao);
    // The refusal "DELETAR" gives before asking (a boleto generated and not
    // cancelled); empty when it may ask.
    QString recusaExclusaoFaturado(qint64 codrec);
    // "DELETAR": the invoiced receivable, copied to contasrecebercanc first.
    ResultadoCorrecao excluirFaturado(qint64 codrec, const Operador& op);
    // "ALTERAR NUMERO DO PEDIDO": the typed list replaces PedidosCR (and
    // Pedidos, so that the next re-read keeps it), while the row still holds
    // `lido` (the list the dialog showed).
    ResultadoCorrecao alterarPedidos(qint64 codrec, const QString& lido, const QString& digitado, const Operador& op);
    // The receivable as the correction dialog shows it; nullopt when it is gone.
    std::optional<ReceberConserto> paraConserto(qint64 codrec);
    // "EXCLUIR LAÇAMENTO": a received entry not cash-closed, with its journal and bearer lines.
    ResultadoCorrecao excluirLancamento(qint64 codrec, const Operador& op);
    // "ESTORNAR LANÇAMENTO": a received entry back to invoiced; its mark,
    // receipt date, receipt list and account stay.
    ResultadoCorrecao estornarLancamento(qint64 codrec, const Operador& op);

    // Tests: runs inside the transaction just before it commits.
    static inline std::function<void()> antesDeConfirmar;

private:
    QSqlDatabase db_;
};

} // namespace telvara::receber

#pragma once
// The life of a receivable (contasreceber), told by four columns:
//
//   state            acertado  confirmado  cxencerrado  DtConciliacao
//   Faturado         'Z'       'N'         null         null
//   Recebido         'S'       'N'         null         null
//   CaixaEncerrado   'S'       'X'         date         null
//   Conciliado       'S'       'X'         date         date
//   Fechado          'S'       'C'         date         date
//
// (confirmado null counts as 'N': rows written before the column existed.)
// Every change of state is one UPDATE whose WHERE holds the row's key and the
// from-state, judged by its affected-row count: a row that someone else moved
// meanwhile is refused, never moved twice.
//
// Rows with parcela '0' or avulso 'S' belong to the wider system: the cash
// list, the cash closing and the reconciliation leave them out.
#include "core/BancoDados.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

namespace telvara {

enum class EstadoReceber { Faturado, Recebido, CaixaEncerrado, Conciliado, Fechado, Indefinido };

enum class OperacaoReceber {
    Receber,             // settlement: Faturado -> Recebido (clears the mark)
    EstornarRecebimento, // the desk's reversal: Recebido -> Faturado
    EncerrarCaixa,       // cash closing: Recebido -> CaixaEncerrado (clears the mark)
    BaixarPeloRetorno,   // a boleto paid in the bank's return file: Faturado -> CaixaEncerrado
    Conciliar,           // CaixaEncerrado -> Conciliado
    Desconciliar,        // Conciliado -> CaixaEncerrado
    FecharConciliacao,   // Conciliado -> Fechado
    EstornarConciliacao, // the reconciliation's reversal: CaixaEncerrado -> Faturado
};

struct TransicaoReceber {
    OperacaoReceber operacao;
    EstadoReceber de;
    EstadoReceber para;
    bool usaData;           // writes a date (cxencerrado or DtConciliacao)
    bool soLancamentosDaCasa; // refuses parcela '0' and avulso 'S'
};

namespace estadosReceber {

// The state of a row from its four columns (as QMYSQL gives them).
EstadoReceber estado(const QVariant& acertado, const QVariant& confirmado, const QVariant& cxencerrado,
                     const QVariant& dtConciliacao);
QString nome(EstadoReceber e);
QString nome(OperacaoReceber o);

// Every allowed transition, one per operation.
const QList<TransicaoReceber>& transicoes();
const TransicaoReceber& transicao(OperacaoReceber o);
// The state an operation leads to from `de`; nullopt when it is refused.
std::optional<EstadoReceber> destino(EstadoReceber de, OperacaoReceber o);

// The SQL condition of a state over contasreceber columns (prefixed with
// `alias.` when given). Constants only: nothing to bind.
QString condicao(EstadoReceber e, const QString& alias = {});
// The condition that leaves out rows of the wider system (parcela '0',
// avulso 'S').
QString condicaoDaCasa(const QString& alias = {});

} // namespace estadosReceber

// A further column an operation writes with the state (for example the
// settlement's amounts). The column name is code, never input; the value is
// bound.
struct Atribuicao {
    QString coluna;
    QVariant valor;
};

class EstadosReceber {
public:
    explicit EstadosReceber(QSqlDatabase db = BancoDados::conexao()) : db_(std::move(db)) {}

    // Moves the receivable by the operation when it is in the operation's
    // from-state (and, when `marcadoPor` > 0, reserved by that user); false
    // when the row is not there, not in that state or not reserved by him:
    // nothing changed then. `data` is the date the operation writes
    // (cxencerrado, DtConciliacao); an invalid date means the server's date.
    bool aplicar(qint64 codrec, OperacaoReceber operacao, const QDate& data = {}, int marcadoPor = 0,
                 const QList<Atribuicao>& extras = {});
    // The row's current state; nullopt when there is no such row.
    std::optional<EstadoReceber> estadoAtual(qint64 codrec);

private:
    QSqlDatabase db_;
};

} // namespace telvara

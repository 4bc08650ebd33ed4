#pragma once
// The settlement of invoiced receivables at the desk: the receivables the
// user marked become received into one account on one date, optionally with
// deductions and additions, each leaving a line in the bearer history
// (portador) and one in the money-movement journal (cadmovimento); a reason
// for the adjustment goes to historicoBoleto.
//
// Everything is checked before anything is written, and everything is
// written in one transaction: each receivable moves by one UPDATE guarded by
// its invoiced state and the user's mark, so a receivable received meanwhile
// at another workstation refuses the whole settlement.
//
// Adjustments over several receivables are split in proportion to their
// values, to the cent, the last one taking what is left, so that the amounts
// written add up to what the user typed.
#include "core/BancoDados.h"
#include "core/Dinheiro.h"
#include "financeiro/ListaNumeros.h"
#include "financeiro/Operador.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace telvara::receber {

namespace regrasBaixa {
// The least number of characters of a reason, blanks around it not counted.
inline constexpr int MinimoMotivo = 6;
// "VALOR RECEBIDO": total + additions - deductions.
Dinheiro valorRecebido(Dinheiro total, Dinheiro deducoes, Dinheiro acrescimos);
// "SALDO": additions - deductions.
Dinheiro saldo(Dinheiro deducoes, Dinheiro acrescimos);
bool temAjuste(Dinheiro deducoes, Dinheiro acrescimos);
// Whether a typed reason is long enough (nullopt: the user cancelled).
bool motivoAceito(const std::optional<QString>& motivo);
// The reason as historicoBoleto keeps it: without accents, upper case.
QString motivoGravado(const QString& motivo);
// The bearer-history text of a settlement, with the workstation's clock.
QString historicoPortador(const QDateTime& momento, const QString& login);
} // namespace regrasBaixa

// The management account of goods sales (contavendamerc of the first
// parameters row; 0 when there is none), written into received and closed
// receivables.
int contaVendaMercadorias(const QSqlDatabase& db);

// What the desk hands to the settlement screen: the receivables the user
// marked (latest due date first) and the values the screen shows.
struct EntregaBaixa {
    QList<qint64> codigos;
    ListaNumeros recibos;      // the receipt numbers of the marked receivables
    ListaNumeros listaPedidos; // the order list of the last marked receivable
    Dinheiro valor;            // their total
    // Of the last marked receivable, for display.
    QString cliente;
    QString pedido;
    QString chamado;
    QDate faturamento;
    QDate vencimento;
};

struct PedidoBaixa {
    QList<qint64> codigos;
    ListaNumeros recibos;
    ListaNumeros listaPedidos;
    int conta = 0;     // cadbanco.codbanco
    QDate data;        // "DT. RECEBIMENTO"
    Dinheiro deducoes;
    Dinheiro acrescimos;
    QString motivo;    // required with an adjustment
    QDateTime momento; // the workstation's clock, for the bearer-history text
    int filial = 0;
    Operador operador;
};

struct ResultadoBaixa {
    bool ok = false;
    QString mensagem;          // the refusal, for a warning box
    QList<qint64> recusados;   // the receivables that moved meanwhile
};

// An account of the "BANCO" list.
struct ContaRecebimento {
    int codbanco = 0;
    QString nome;
};

class BaixaRecebimentos {
public:
    explicit BaixaRecebimentos(QSqlDatabase db = BancoDados::conexao()) : db_(std::move(db)) {}

    // The accounts by name.
    QList<ContaRecebimento> contas();
    // The user's marked invoiced receivables as the desk hands them over;
    // empty codes when there is none.
    EntregaBaixa marcados(int usuario);
    // The settlement; nothing is written unless it all is.
    ResultadoBaixa processar(const PedidoBaixa& p);

    // Tests: runs inside the transaction after the receivables were
    // updated and before the history lines are written.
    static inline std::function<void()> antesDosHistoricos;

private:
    QSqlDatabase db_;
};

} // namespace telvara::receber

#pragma once
// The instalment plan of orders and receivables lives with the receivables;
// the sales screen, the receivables desk and the pending-orders screen open
// it through this hand-over, which the program sets at start-up. Unset,
// abrirParcelamento answers false and the caller says the plan is not
// available.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace telvara {

// What the caller hands to the instalment plan. Every caller fills the mode
// (faturado), the operation (tipoOperacao) and the list of orders invoiced
// together (pedidosCR, may be empty).
struct PedidoParcelamento {
    // false: planning the payment of pending orders, rows stored under the
    // order; true: re-planning receivables already invoiced, rows stored
    // under the receivable being replaced (codrec).
    bool faturado = false;
    QString tipoOperacao;   // "BOLETO", "TODOS" or empty; shown in the caption
    bool alterandoParcelamento = false;  // the desk's change of an invoiced order's plan
    QString pedidosCR;      // orders invoiced together, comma list ("12,15,20"); may be empty
    QString acertado;       // re-plan: state the replacing receivables get
    bool mostrarProcessar = true;  // false: the plan is only edited (the sales screen)

    QString cliente;        // customer name
    int codigoCliente = 0;
    qint64 pedido = 0;      // order under which new planning rows are stored
    QList<qint64> pedidos;  // the orders whose plan rows are shown; empty = just `pedido`
    Dinheiro valor;         // total to plan
    QString chamado;        // service-call reference; empty when none
    QDate faturamento;      // invoicing date (the order's date from the sales screen)

    // Re-plan only.
    qint64 codrec = 0;                  // the receivable being replaced
    QList<qint64> recibos;              // receipts of the receivables replaced
    // Re-plan, and the change of an invoiced order's plan: the receivables replaced.
    QList<qint64> codigosReceber;
};

// Shows the plan modally; returns when it closes.
using AbridorParcelamento = std::function<void(QWidget* dono, const PedidoParcelamento& pedido)>;

// Sets the opener; returns the previous one.
AbridorParcelamento definirAbridorParcelamento(AbridorParcelamento abridor);
// False when no opener is set.
bool abrirParcelamento(QWidget* dono, const PedidoParcelamento& pedido);

} // namespace telvara

#pragma once
// Repairs of the comma lists that receivables carry (PedidosCR, Pedidos,
// Recibo), which drift as the lists are built by concatenation in several
// places: repeated numbers, blanks, line breaks.
//
// Each receivable is repaired in a transaction of its own, and its lists are
// written only if they still hold what was read (a guarded UPDATE), so a
// change made meanwhile by another workstation is never overwritten.
#include "core/BancoDados.h"
#include "financeiro/ListaNumeros.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace telvara {

// One marked receivable as the desk hands it to the settlement.
struct LancamentoMarcado {
    qint64 codrec = 0;
    qint64 numped = 0;
    QString pedidosCR;
};

class NormalizacaoListas {
public:
    explicit NormalizacaoListas(QSqlDatabase db = BancoDados::conexao()) : db_(std::move(db)) {}

    // The canonical text of a stored list: "120,121,120" -> "120,121".
    static QString normalizar(const QString& texto) { return ListaNumeros::ler(texto).texto(); }

    // Normalises PedidosCR and Pedidos of one receivable, each only when it
    // holds a comma. False when the row changed meanwhile (nothing written).
    bool normalizarPedidos(qint64 codrec);

    // The order-number correction: writes the typed list into both PedidosCR
    // and Pedidos, so that the copy from Pedidos before the invoiced list is
    // read keeps it. Refused (false, `erro`) for a list with a piece that is
    // not a number above zero, an empty list or one too long for the column.
    bool corrigirPedidos(qint64 codrec, const QString& digitado, QString* erro = nullptr);

    // Before the invoiced list is read: every invoiced receivable whose
    // PedidosCR differs from a non-null Pedidos takes Pedidos. The number of
    // rows.
    int ressincronizar();

    // The list of orders of one receivable for its settlement: its numped
    // followed by the orders of its PedidosCR, each once. Each receivable of
    // a settlement keeps its own list.
    static ListaNumeros pedidosDoLancamento(qint64 numped, const QString& pedidosCR);
    // The hand-over list of a marked set (latest due date first): the list of
    // the last row, the marked receivable with the earliest due date.
    static ListaNumeros montarListaPedidos(const QList<LancamentoMarcado>& marcados);

    // At cash closing: normalises the Recibo list of each receivable being
    // closed, and of no other row. The number of rows changed.
    int normalizarRecibos(const QList<qint64>& codrecsDoFechamento);

private:
    QSqlDatabase db_;
};

} // namespace telvara

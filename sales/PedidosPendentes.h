#pragma once
// The orders of the pending-orders screen and the check made before one is
// invoiced through the instalment plan: only a sale order ('I') that is still
// pending (no invoice date, no billing kind) may be invoiced; quotes,
// cancelled and bonus orders never.
#include "core/Dinheiro.h"

#include <QDate>
#include <QString>
#include <optional>

namespace telvara::vendas {

struct PedidoPendente {
    qint64 numped = 0;
    QString tipopedido;
    Dinheiro vlliquido;
    QDate dtfatura;
    QString numchassi;
    int codcli = 0;
    QString cliente;
};

class PedidosPendentes {
public:
    // The list statement: every order, or (with a number) the one with that number.
    static QString sqlLista(bool comNumero);

    // The order as stored now; nullopt when there is none. Throws ErroBanco.
    static std::optional<PedidoPendente> pedido(qint64 numped);
    // Why the order cannot be invoiced (empty: it can).
    static QString recusaFaturamento(const std::optional<PedidoPendente>& p);
    // Whether the order has been invoiced (invoice date set).
    static bool faturado(qint64 numped);
};

} // namespace telvara::vendas

#pragma once
// The rules and statements of the order search of the sales screen
// (TfrmProcPed2), callable without a window: the list of orders and quotes
// not yet marked by an invoicing. Whether one may be opened for change is
// PedidoRepositorio::recusaAbertura's, as for the sales screen itself.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace telvara::vendas {

// The items of the kind box "FILTROS", in this order.
enum class TipoFiltro { Todos, PedidoDeVenda, Orcamento, Bonificacao };
const QStringList& itensTipoFiltro(); // TODOS, PEDIDO DE VENDA, ORÇAMENTO, BONIFICAÇÃO

struct FiltroPedidos {
    TipoFiltro tipo = TipoFiltro::Todos;
    QDate de;       // first day of the period, included
    QDate ate;      // last day, included
    QString texto;  // part of the customer's name, or the order's number
};

class ProcuraPedidos {
public:
    // The list: orders and quotes with Estatistica 'S' and no billing kind in
    // numchassi, not cancelled (kind 'C'), of the kind chosen, dated in the
    // period, whose customer's name contains the text or whose number equals
    // the text's digits; highest number first. Bound with valores(). The
    // situation TP is "BONIFICAÇÃO" for kind 'B', "ORÇAMENTO" for 'O',
    // otherwise "PEDIDO DE VENDA" while not invoiced and "FATURADO" once
    // dtfatura is set. Over a long period (more than two months) with a text,
    // the customers whose name holds it are read first.
    static QString sql(const FiltroPedidos& f);
    static QVariantList valores(const FiltroPedidos& f);
};

} // namespace telvara::vendas

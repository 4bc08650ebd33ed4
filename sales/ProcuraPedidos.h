#pragma once
// The rules and statements of the order search of the sales screen
// (TfrmProcPed2), callable without a window: the list of orders and quotes
// not yet marked by an invoicing, and the checks before one is opened for
// change.
#include "core/BancoDados.h"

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

// The answer to "may this user open this order for change?".
struct AberturaPedido {
    bool permitido = false;
    QString mensagem; // why not (a warning captioned "Atenção"); empty when permitted
};

// The refusal texts.
namespace textosProcuraPedido {
inline const QString Faturado = QStringLiteral("Pedido já faturado não pode ser modficado");
inline const QString Cancelado = QStringLiteral("Pedido cancelado não pode ser modificado");
inline const QString NaoEncontrado = QStringLiteral("Pedido não encontrado");
// "Pedido em " + situation + " usuário sem premissão para modificar"
QString semPermissao(const QString& situacao);
} // namespace textosProcuraPedido

class ProcuraPedidos {
public:
    // The situation shown in the list (column TP): "BONIFICAÇÃO" for kind
    // 'B', "ORÇAMENTO" for 'O', otherwise "PEDIDO DE VENDA" while not
    // invoiced and "FATURADO" once `dtfatura` is set.
    static QString situacao(const QString& tipopedido, const QDate& dtfatura);

    // The list: orders and quotes with Estatistica 'S' and no billing kind in
    // numchassi, not cancelled (kind 'C'), of the kind chosen, dated in the
    // period, whose customer's name contains the text or whose number equals
    // the text's digits; highest number first. Bound with valores().
    static QString sql(const FiltroPedidos& f);
    static QVariantList valores(const FiltroPedidos& f);

    // Reads the order again and decides whether the user may open it for
    // change: not cancelled, not invoiced (dtfatura or a billing kind),
    // an order or bonus order only for an administrator, not reserved by
    // another user at the receivables desk ("Lançamento já usado por " +
    // login). Throws ErroBanco when the read fails.
    static AberturaPedido verificarAbertura(qint64 numped, int usuario, bool administrador);
};

} // namespace telvara::vendas

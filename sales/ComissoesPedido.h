#pragma once
// The commissions of invoiced orders ("Vendas Comissão"): which orders carry
// one in a period, and their recalculation from each order's discount. The
// discount factor of an order is f = (100 - vldesconto x 100 / vltotal) / 100
// to four places; each line with a commission percentage gets
// round(vlliq x f x perComissao / 100, 2) and the order the sum of those
// lines. Receivables are not touched.
#include "core/Dinheiro.h"

#include <QDate>
#include <QSqlDatabase>
#include <QVariantList>
#include <QVector>

namespace telvara::vendas {

struct ResultadoRecalculo {
    int pedidos = 0;        // orders recalculated
    int linhas = 0;         // order lines whose commission changed
    int semValorBruto = 0;  // orders of the period left as they were: no gross value to share the discount
};

// One commissioned line of an order as the printout shows it.
struct ItemImpressaoComissao {
    qint64 codprod = 0;
    QString descricao;
    Dinheiro qt, perComissao, vlcomissao, vlliq;
};

// One order of the commission list with its commissioned lines.
struct PedidoImpressaoComissao {
    qint64 numped = 0;
    QDate dtfatura;
    QString cliente;
    Dinheiro vltotal, vldesconto, vlcomissao;
    Dinheiro fator = Dinheiro::deReais(1);  // the discount factor (1 without gross value)
    QVector<ItemImpressaoComissao> itens;   // lines whose perComissao is above 0
};

struct ResultadoConserto {
    int pedidos = 0;   // orders rewritten
    int linhas = 0;    // their lines
    int titulos = 0;   // receivables that got their share
};

class ComissoesPedido {
public:
    explicit ComissoesPedido(QSqlDatabase db);

    // The list of the screen (dtfatura, numped, dtpedido, cliente, vltotal,
    // vlliquido, vlcomissao, vldesconto): the orders recalcular() works on,
    // by invoice date and number. Two values: the period's first and last day.
    static QString sqlLista();
    static QVariantList valoresLista(const QDate& de, const QDate& ate) { return {de, ate}; }

    // The listed orders with their lines that carry a commission percentage
    // (the same lines the recalculation writes), in the list's order.
    QVector<PedidoImpressaoComissao> paraImpressao(const QDate& de, const QDate& ate) const;

    // The orders of the list: invoiced between `de` and `ate` (both days),
    // stored commission above 0, type other than P, T, B and O, in the
    // statistics. Recalculated in one transaction, set by set (never a round
    // trip per line). Throws ErroBanco; nothing is written then.
    ResultadoRecalculo recalcular(const QDate& de, const QDate& ate);

    // The repair's list: invoiced orders whose order date lies in the period,
    // by number (numped, dtpedido, dtfatura, cliente, vltotal, vlliquido, vlcomissao).
    static QString sqlConserto();

    // Rewrites the commissions of those orders from the product register:
    // each line perComissao := the product's percomis and vlcomissao :=
    // round(product's vlcomissao x qt, 2); the order the sum of its lines;
    // and the order's receivables share that sum in proportion to their
    // values (the last one takes what rounding leaves), so that their sum is
    // the order's commission. One transaction; throws ErroBanco.
    ResultadoConserto consertar(const QDate& de, const QDate& ate);

    // The commission of an order shared over its titles in proportion to
    // their values, to the cent; the last title takes what is left. Titles
    // without value share it in equal parts.
    static QVector<Dinheiro> repartir(Dinheiro comissao, const QVector<Dinheiro>& valores);

private:
    QSqlDatabase db_;
};

} // namespace telvara::vendas

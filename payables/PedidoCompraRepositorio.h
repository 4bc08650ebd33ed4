#pragma once
// The statements of the purchase orders: a new order with the next number of
// the year, its lines (each change recomputes the order's IPI and value in
// the same transaction), the footer's sums by unit, the header's terms, the
// deletion, the numbering of the lines for the print and the order search.
#include "core/BancoDados.h"
#include "core/Dinheiro.h"
#include "payables/CalculoItemCompra.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QTime>
#include <optional>

namespace telvara::pagar {

struct CabecalhoPedidoCompra {
    qint64 numped = 0;
    int codordem = 0;
    QDate dtpedido;
    QTime hrpedido;
    QDate dtprevrec;
    QDate dtrecreal;
    int codfornec = 0;
    QString usuario;
    int codusuario = 0;
    Dinheiro valor;
    Dinheiro vlipi;
    QString liberado;
    QString tipofrete;
    QString transportadora, formapgto, prazoentrega, natoper, endentrega, endcobranca;
    QString obs;
};

// The footer: sums over the lines, amounts per unit times the quantity.
struct RodapePedidoCompra {
    Dinheiro bruto, desconto, ipi, st, total;
    Dinheiro qtdeKg, qtdeGr, qtdePeca, qtdeTotal;
    int linhas = 0;
};

struct ProdutoCompra {
    qint64 codprod = 0;
    QString descricao, und, referencia, codfabricante;
    Dinheiro pcompra;
};

// A line as written: the product, the typed unit and the values worked out.
struct LinhaPedidoCompra {
    qint64 codprod = 0;
    QString und;
    ValoresItemCompra valores;
};

class PedidoCompraRepositorio {
public:
    explicit PedidoCompraRepositorio(QSqlDatabase db = BancoDados::conexao());

    // "Novo": the order row with today's dates, FOB freight, released unless
    // purchases are blocked, and the next CodOrdem among the orders expected
    // in the server's current year (one statement; a number taken meanwhile by
    // another workstation is refused by the unique key and the next is tried).
    CabecalhoPedidoCompra novo(const QString& login, int codusuario, const QDate& hoje, const QTime& agora);
    std::optional<CabecalhoPedidoCompra> ler(qint64 numped);
    // Writes the supplier, freight, terms and observation, and the value as
    // the sum of the lines. False when the order no longer exists.
    bool salvarCabecalho(const CabecalhoPedidoCompra& c);

    // BloqueioPCompras of the first parameters row is 'S'.
    bool comprasBloqueadas();
    // A product by code or by manufacturer's code.
    std::optional<ProdutoCompra> produto(const QString& codigo, bool porFabricante);
    // The supplier's name; nullopt when there is none with that code.
    std::optional<QString> nomeFornecedor(int codfornec);

    // A line, then the order's IPI and value, in one transaction. False when
    // the order is gone.
    std::optional<qint64> inserirItem(qint64 numped, const LinhaPedidoCompra& linha);
    // The line's quantity, price, percentages and values; the product stays.
    bool alterarItem(qint64 coditem, const LinhaPedidoCompra& linha);
    bool excluirItem(qint64 coditem);
    RodapePedidoCompra rodape(qint64 numped);
    // "Cancelar" right after "Novo": the order is removed when it has no
    // lines. True when it was removed.
    bool descartarSeVazio(qint64 numped);
    // The lines, then the order, in one transaction.
    bool excluirPedido(qint64 numped);
    // NumItem = 1..n in the order the lines were entered. Returns n.
    int renumerarItens(qint64 numped);

    // The lines with their products for the grid (and the print).
    static Consulta itens(qint64 numped);
    // The order search: supplier name holding `texto`, DtPedido in the
    // period, newest first; at most `limite` orders (the first ones of that
    // order), so that a keystroke over years of orders reads one page.
    static Consulta pesquisar(const QString& texto, const QDate& de, const QDate& ate,
                              int limite = PaginaPesquisaPedidos);
    // The orders a page of the search holds; the list reads the next one when
    // it is scrolled to its end.
    static constexpr int PaginaPesquisaPedidos = 500;
    // The supplier search of the order: names beginning with the text.
    static Consulta fornecedores(const QString& inicio);
    // The product search of the order: descriptions beginning with the text.
    static Consulta produtos(const QString& inicio);

    // How many times "Novo" tries the next number.
    static constexpr int TentativasNumero = 10;

private:
    void recalcularCabecalho(qint64 numped);
    QSqlDatabase db_;
};

// "007/2026": the order number with at least three digits and the year of
// the expected receipt.
QString numeroOrdemCompra(int codordem, const QDate& dtprevrec);

} // namespace telvara::pagar

#pragma once
// Where an order stands in receivables: the titles that cover it (its own
// number, or one element of a title's PedidosCR list; cancelled titles left
// out), the status word of the order, and its boleto history (rows whose
// order list names it). Membership is by whole list element: order 12 is
// neither in "112" nor in "1203".
#include "financeiro/ListaNumeros.h"

#include <QDate>
#include <QString>
#include <optional>

namespace telvara::vendas {

struct CabecalhoExtrato {
    qint64 numped = 0;
    QDate dtpedido;
    QDate dtfatura;
    QString cliente;
    QString fantasia;
    QString chamado;
};

// The fields of the first title that decide the order's status word.
struct PrimeiroTitulo {
    QDate dtfaturamento;
    QDate dtrecebimento;
    QDate cxencerrado;
    QString acertado;
    QString status; // the title's own STATUS, as the list shows it
};

class ExtratoPedido {
public:
    // The order row with its customer; nullopt when there is no such order.
    // Throws ErroBanco when the statement fails.
    static std::optional<CabecalhoExtrato> cabecalho(qint64 numped);

    // codrec of the titles that cover the order and are not cancelled.
    static ListaNumeros titulos(qint64 numped);
    // codhistorico of the boleto history rows whose order list names it.
    static ListaNumeros historico(qint64 numped);

    // The list statement of the titles (bind with codigos.vincular), by due date;
    // fields Pedidoscr, dtrecebimento, cxencerrado, dtfaturamento, dtquitacao,
    // vlliq, dtvencimento, parcela, acertado, moeda, original, STATUS.
    static QString sqlTitulos(const ListaNumeros& codigos);
    // The history statement (all columns of historicoBoleto) for the rows given.
    static QString sqlHistorico(const ListaNumeros& codigos);

    // The order's status word, from the first title of the list (none: no titles).
    // When none of the rules holds, the title's own status is the word.
    static QString palavraStatus(const std::optional<PrimeiroTitulo>& primeiro);
};

} // namespace telvara::vendas

#pragma once
// Sales by category ("Relação de Vendas por Categoria"): the internal orders
// of a period by sales category, customer text and the state of their
// service; finalizing and reopening the service, marking an order as a
// service order, and what the service-order printout reads.
#include "core/Dinheiro.h"
#include "screens/base/ModeloPaginado.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

namespace telvara::vendas {

// "Finalização do serviço" by position.
enum class FinalizacaoServico { Finalizados, Aberto, Todos };

struct FiltroVendaCategoria {
    QDate de, ate;            // order dates, both days included
    int categoria = 0;        // 0: every category
    QString cliente;          // part of the customer's name; empty: any
    FinalizacaoServico finalizacao = FinalizacaoServico::Todos;
};

// One listed order, as the listing printout reads it.
struct LinhaVendaCategoria {
    QDate dtpedido, dtFinalizacao;
    qint64 numped = 0;
    int codcli = 0;
    QString cliente;
    Dinheiro vlliquido, perlucroreal, vlpcustovendareal;
};

struct CategoriaVenda {
    int codigo = 0;
    QString descricao;
};

// What a change of the service state came to.
enum class ResultadoServico { Feito, JaFinalizado, NaoEncontrado };

class VendasCategoria {
public:
    // The list, read a page at a time: dtpedido, dtFinalizacao, numped,
    // codcli, cliente, vlliquido, perlucroreal, vlpcustovendareal, TipoOS;
    // internal orders in the statistics, by order number (read in an index's
    // order, never sorted after the reading). An order whose customer is
    // missing from the register is listed with an empty name. Its totals row
    // holds `qtde` and `unidades` (the sum of vlliquido in 1/10000), of
    // exactly the listed orders, read from an index alone.
    static ConsultaPaginada consulta(const FiltroVendaCategoria& f);
    // The sum of vlliquido of a list read with consulta().
    static Dinheiro total(const ModeloPaginado& lista);
    // Every listed order, in the list's order, handed to `porLinha` as it
    // is read (amounts read as whole units of 1/10000, no decimal text per
    // row). Returns how many. Throws ErroBanco.
    static qint64 percorrer(const FiltroVendaCategoria& f,
                            const std::function<void(const LinhaVendaCategoria&)>& porLinha);
    // " << TODOS >> " (code 0) first, then the categories by description.
    static QList<CategoriaVenda> categorias();

    // Stores the finalization date of an order whose service is open; an
    // order finalized meanwhile by someone else is refused, never redated.
    static ResultadoServico finalizar(qint64 numped, const QDate& data);
    // Clears the finalization date.
    static ResultadoServico reabrir(qint64 numped);
    // Marks the order as a service order (TipoOS 'S').
    static ResultadoServico criarOS(qint64 numped);
    static bool ordemDeServico(qint64 numped);
};

// The company's warranty terms of the service order, one line each (at most
// ten, 96 characters): the setting TermosGarantiaOS, lines split by "|".
QStringList termosGarantiaOS();

} // namespace telvara::vendas

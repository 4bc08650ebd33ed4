#pragma once
// The rules and statements of the product lookup (TfrmConsultaProdutos),
// callable without a window.
#include "core/BancoDados.h"

#include <QList>
#include <QString>

namespace telvara {

class ConsultaProdutos {
public:
    // One item of the radio group "Filtros:".
    struct Filtro {
        QString item;   // caption
        QString prompt; // the label above the search field
        QString coluna; // the column searched (from this table, never from input)
        QString campo;  // the same column as the list's field
    };
    static const QList<Filtro>& filtros();

    // The search statement for a filter item; the typed text and nothing else
    // is bound (":texto", already wrapped in '%' and escaped).
    static QString sqlBusca(int filtro, bool somenteEstoque);
    // Runs the search on `q`: every product whose chosen column contains the
    // text (empty = every product), not deleted, not raw material, in the price
    // table, with stock when asked; ordered by description.
    static void buscar(Consulta& q, int filtro, const QString& texto, bool somenteEstoque);

    // The count label: at least two digits.
    static QString textoQuantidade(int linhas);

    // A stock-out report: one row in `ruptura` with the server's date and time.
    // `quantidade` and `precoUnitario` are decimal texts with '.' ("3", "12.5000").
    // Throws ErroBanco on failure.
    static void informarFalta(const QVariant& codprod, const QString& quantidade,
                              const QVariant& precoUnitario);

    // A typed quantity ("3", "1,5", "1.234,5") as decimal text with '.', or
    // an empty text when it is not a number above zero.
    static QString quantidadeValida(const QString& digitada);
};

} // namespace telvara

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
    // is bound (":texto", already wrapped in '%' and escaped). Ordered by
    // description (equal descriptions by code, so that every read of the same
    // search gives the same order).
    static QString sqlBusca(int filtro, bool somenteEstoque);

    // A "contains" over the descriptions cannot use an ordinary index; the
    // trigram table cadprod_trigrama (every three-character piece of every
    // description, kept by triggers on cadprod and rebuilt by the upgrade)
    // gives the products that hold the typed text's pieces, and the LIKE of
    // sqlBusca is then applied to those alone: the same products, read in a
    // few milliseconds instead of a scan of the whole catalogue.
    // The pieces of a typed text, each once, in order; none when the text is
    // shorter than three characters.
    static QStringList trigramas(const QString& texto);
    // The pieces looked up: the (at most three) held by the fewest products,
    // as the table counts them now; any choice gives the same rows, the
    // rarest give them fastest.
    static QStringList trigramasMaisRaros(const QString& texto);
    // Whether a search goes through the trigram table.
    static bool usaTrigramas(int filtro, const QString& texto);
    // The codes (column codprod) of the products holding `quantidade` pieces
    // (bound as ":g0", ":g1", ...), a statement to join as a derived table.
    static QString sqlCodigosPorTrigramas(int quantidade);
    // The same search as sqlBusca for the description, over the products
    // holding `quantidade` pieces (bound as ":g0", ":g1", ...).
    static QString sqlBuscaPorTrigramas(int quantidade, bool somenteEstoque);

    // A search ready to run: its statement and its bound values.
    struct Busca {
        QString sql;
        QVariantMap valores;
    };
    // The codes of the products whose description may contain the text (every
    // product whose description does, and few others): sqlCodigosPorTrigramas
    // over the text's rarest pieces, with their values bound. Empty sql when
    // the text is too short to have a piece.
    static Busca codigosPorDescricao(const QString& texto);
    // The search for a filter item and typed text: every product whose chosen
    // column contains the text (empty = every product), not deleted, not raw
    // material, in the price table, with stock when asked; ordered by
    // description. `limite` > 0 reads only that many rows from the start.
    static Busca montarBusca(int filtro, const QString& texto, bool somenteEstoque, int limite = 0);
    // Runs montarBusca on `q`.
    static void buscar(Consulta& q, int filtro, const QString& texto, bool somenteEstoque, int limite = 0);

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

#pragma once
// ModeloPaginado: a ModeloGrade over a list too long to read whole at every
// keystroke. It reads the first page of the statement (and, beside it, one
// row of totals of every row the statement takes), then the next page as the
// view asks for it: scrolling to the end of the loaded rows, PageDown or the
// arrow past the last row (Qt's canFetchMore/fetchMore), End or Ctrl+End on
// the Grade (every remaining row). The title click sorts in the statement
// (ORDER BY), since not every row is on the workstation, and that order stays
// for the next statements until another click.
//
// Usage:
//   auto* modelo = new ModeloPaginado(tela);            // 300 rows a page
//   modelo->definirColunas({{"numped", "PEDIDO"}, {"cliente", "CLIENTE"},
//                           {"valor", "VALOR"}});      // a column sorts by its field,
//                                                      // or by ColunaGrade::ordem
//   ConsultaPaginada c;
//   c.sql = "SELECT p.numped, c.cliente, p.valor FROM pedido p JOIN cadcliente c"
//           " ON c.codcli = p.codcli WHERE p.dtpedido BETWEEN ? AND ?";   // no ORDER BY, no LIMIT
//   c.valores = {de, ate};
//   c.ordem = "p.dtpedido DESC";          // the order before any title click
//   c.desempate = "p.numped";             // unique: pages neither repeat nor skip a row
//   c.totais = "SELECT COUNT(*) AS qtde, COALESCE(SUM(p.valor), 0) AS valor"
//              " FROM pedido p WHERE p.dtpedido BETWEEN ? AND ?";         // optional
//   c.valoresTotais = {de, ate};
//   c.totaisEmSegundoPlano = true;        // optional: the page at once, totaisLidos() later
//   modelo->consultar(c);                 // throws ErroBanco; the rows before stay then
//   modelo->total("qtde");                // of every row, loaded or not
//   grade->setModel(modelo);              // Grade: title click, End, colours as usual
//   modelo->lerTudo();                    // before a printout that needs every row
//
// Row numbers are those of the loaded rows: valor(linha, campo) as in
// ModeloGrade; linhas() grows as pages come. Pages are read by offset: a row
// inserted meanwhile before the loaded ones may show twice, as it would in a
// list read again.
#include "screens/base/Grade.h"
#include "screens/base/LeituraParalela.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace telvara {

struct ConsultaPaginada {
    QString sql;               // SELECT ... FROM ... WHERE ..., '?' placeholders
    QVariantList valores;
    QString ordem;             // ORDER BY before any title click (may be empty)
    QString desempate;         // a unique key that ends every order
    QString totais;            // one row of aggregates over the same rows (empty: none)
    QVariantList valoresTotais;
    // The totals read by a worker once the page is shown, instead of beside
    // it: consultar() returns with the page, totaisLidos() is emitted when
    // they come (total() is invalid until then). When the first page already
    // holds every row they are not read at all: the caller sums the rows.
    bool totaisEmSegundoPlano = false;
    // Optional, for a long list whose own order starts with a column of the
    // main table read on an index (a date, say) and goes on with a column of
    // a joined table: the server would sort every row to give the first
    // page. The cut reads, in the list's own order (before any title click),
    // the first column of the page's last row (`corte` gives the same rows
    // ordered by that column alone, without LIMIT), and the page is read with
    // `condicaoCorte` ("p.dtpedido >= ?") added to the statement's WHERE with
    // that value: only the rows up to it are sorted.
    QString corte;
    QVariantList valoresCorte;
    QString condicaoCorte;
};

class ModeloPaginado : public ModeloGrade {
    Q_OBJECT
public:
    static constexpr int PaginaPadrao = 300;
    explicit ModeloPaginado(QObject* pai = nullptr, int pagina = PaginaPadrao);

    // A new statement: its first page in the order chosen by the last title
    // click (else its own), and its totals, read side by side. Throws
    // ErroBanco, and then the rows and totals before stay as they were.
    // Returns the rows loaded.
    int consultar(const ConsultaPaginada& consulta);
    // The next page; nothing when every row is loaded. Throws ErroBanco,
    // and then no more is read of this statement.
    void lerMais();
    // Every remaining row. Throws ErroBanco, as lerMais.
    void lerTudo();
    // Every row of the statement is loaded.
    bool completa() const { return completa_; }
    int pagina() const { return pagina_; }
    // Forgets the statement, its rows and totals (the chosen order stays).
    void esvaziar();

    // A field of the totals row; an invalid value without totals (or
    // before totals read in the background have come).
    QVariant total(const QString& campo) const;
    bool temTotais() const { return !camposTotais_.isEmpty(); }
    // Totals read in the background are still on their way.
    bool lendoTotais() const { return leituraTotais_.ativa(); }

    // A title click: the first page again, in this order (-1: the statement's
    // own), kept for the next statements. Throws ErroBanco.
    void ordenar(int coluna, Qt::SortOrder ordem) override;
    // The order chosen by title clicks (-1: none).
    int colunaEscolhida() const { return colunaEscolhida_; }
    Qt::SortOrder ordemEscolhida() const { return ordemEscolhida_; }

    bool canFetchMore(const QModelIndex& pai) const override;
    void fetchMore(const QModelIndex& pai) override;

    // The ORDER BY the pages are read with.
    QString ordemSql() const;

signals:
    // The totals of the last statement came from the background read (a
    // failure was told to the user, and total() stays invalid).
    void totaisLidos();

private:
    LinhasLidas lerPagina(int deslocamento, int quantidade);  // quantidade 0: to the end
    LinhasLidas lerSeguintes(int quantidade);

    int pagina_;
    ConsultaPaginada consulta_;
    bool temConsulta_ = false;
    bool completa_ = true;
    int colunaEscolhida_ = -1;
    Qt::SortOrder ordemEscolhida_ = Qt::AscendingOrder;
    QStringList camposTotais_;
    QVariantList totais_;
    LeituraParalela leituraTotais_;
};

} // namespace telvara

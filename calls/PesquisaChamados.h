#pragma once
// The call search ("LOCALIZAR CHAMADOS"): its statement with the filters and
// the colour of a row.
#include <QColor>
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace telvara::chamados {

struct FiltroChamados {
    enum Situacao { Aberto, Fechado, TodasSituacoes };  // "FILTRO 01"
    QString texto;                 // customer code, name, trade name, CNPJ or call number contains it
    QString categoria;             // empty: "<< TODAS >>"
    Situacao situacao = TodasSituacoes;
    QString status;                // "FILTRO 02"; empty: "TODOS"
    // The order of the list: a column of the grid (its field, as in
    // camposOrdenaveis) clicked by its title; empty: newest call first.
    QString campoOrdem;
    bool descendente = false;
};

// The fields of the grid the list can be sorted by.
QStringList camposOrdenaveis();

// The list is read a page at a time, in the list's order (a keystroke over a
// hundred thousand calls reads one page, not every row); the order is the
// statement's, so that a sort by a column covers every call that matches and
// survives reading more pages. Equal values keep the newest call first.
inline constexpr int PAGINA_PESQUISA_CHAMADOS = 500;
// Columns, in the grid's order, then the ones the colours and the load need.
// With the newest-first order, a text that matches few customers reads the
// calls of those customers by the customer index; otherwise the calls are
// read newest first until the page is full. Which one is asked of the
// database (the customers the text matches), hence the statement may differ
// from one text to another; the rows never do.
QString sqlPesquisaChamados(const FiltroChamados& f);
QVariantList parametrosPesquisaChamados(const FiltroChamados& f, int inicio = 0,
                                        int quantidade = PAGINA_PESQUISA_CHAMADOS);
// The number of calls the filters match, on its own (the screen counts while
// the page is already shown).
QString sqlContagemChamados(const FiltroChamados& f);
QVariantList parametrosContagemChamados(const FiltroChamados& f);

// A call is late only while it is open and its forecast date is before today.
bool chamadoAtrasado(const QDate& previsao, const QDate& hoje, bool aberto);
// Open: not "FINALIZADO" and without closing date.
bool chamadoAberto(const QString& status, const QVariant& dtEncerrado);

struct CorLinhaChamado {
    QColor fundo;
    QColor texto;
    bool negrito = false;
};
// Priority 0 red, 1 yellow, other white; late: bold, and yellow on red when
// the row is not the selected one (navy with white text).
CorLinhaChamado corLinhaChamado(const QVariant& prioridade, const QDate& previsao, const QDate& hoje, bool aberto,
                                bool selecionada);

} // namespace telvara::chamados

#pragma once
// A service invoice printed on the firm's pre-printed form, at the positions
// of its layout row: the page as large as the form (QtLinhasDoc lines by
// QtColunasDoc columns), 6 lines per inch, 12 characters per inch, one font,
// without accents. A position whose line or column is 0 is not on the form
// and prints nothing.
#include "receivables/NotasServico.h"

#include <QStringList>

namespace telvara {
class TextReport;
}

namespace telvara::receber {

// Empty when the invoice may be printed on the layout; otherwise why not
// (no layout row, or more lines than the form holds).
QString recusaImpressaoNota(const std::optional<LayoutNota>& layout, const QList<ItemNota>& itens);

// The issue date as the forms take it: day, eight blanks, month, eight blanks, year.
QString dataDoFormulario(const QDate& data);

// Builds the page on `r` (opened and closed here); fechar() hands it on.
// `observacoes` are the five free lines typed on the screen.
void imprimirNotaServico(TextReport& r, const LayoutNota& layout, const CabecalhoNota& cabecalho,
                         const ClienteNota& cliente, const QList<ItemNota>& itens, const QStringList& observacoes);

} // namespace telvara::receber

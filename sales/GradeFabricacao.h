#pragma once
// The fabrication grid of an order ("Imprimir Grade"): the quantities to make
// of each order line per size, colour and screen-print, kept in
// itensfabricacao. The completion gives every line of the order a row (of
// quantity 0) for every size and colour the order's grid uses; the printout
// lists each line with its cells of quantity above 0.
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

namespace telvara {
class TextReport;
}

namespace telvara::vendas {

struct CelulaGrade {
    QString tamanho, cor;
    Dinheiro qtde;
};

struct ItemGrade {
    qint64 coditem = 0;
    qint64 codprod = 0;
    QString descricao, und;
    Dinheiro qt;
    QVector<CelulaGrade> celulas;  // quantity above 0, by size
};

class GradeFabricacao {
public:
    explicit GradeFabricacao(QSqlDatabase db);

    // Whether the order has any row in its grid.
    bool temGrade(qint64 numped) const;

    // Adds the missing cells: for every size, line, screen-print and colour
    // of the order's grid, a row of quantity 0 when the line has no row of
    // that size and colour yet (texts compared and stored without accents,
    // case aside). Two workstations completing the same order take turns
    // (a lock per order); rows already present are never changed. Returns
    // the rows added. Throws ErroBanco (nothing added then).
    int completar(qint64 numped, const QString& usuario, int codusuario);

    // The order's lines by product description, each with its cells of
    // quantity above 0.
    QVector<ItemGrade> itens(qint64 numped) const;

private:
    QSqlDatabase db_;
};

// "Fabricação por Grade": each line, then its cells "Tamanho: ... COR: ... Qtde: ...".
void imprimirGrade(TextReport& r, qint64 numped, const QString& cliente, const QVector<ItemGrade>& itens,
                   const QString& usuario, const QDateTime& agora);

} // namespace telvara::vendas

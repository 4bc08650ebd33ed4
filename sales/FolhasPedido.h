#pragma once
// The order sheets of the search's menu that list the order's items under a
// block of named values: the production control sheet, the material check
// sheet and the Lumbrel order. The values are the sheet's parameters, named
// as the sheets have always named them (a name is matched without regard to
// case); the items run on as many pages as they need.
#include "printing/RelatorioBandas.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace telvara::vendas {

struct ParametroFolha {
    QString nome;     // as the sheet names it ("cliente", "CPFCLI", "r1")
    QString rotulo;   // the caption printed ("Cliente:"); empty: not printed in the block
    QString valor;
};

class FolhaPedido {
public:
    explicit FolhaPedido(QString titulo);

    QString titulo;
    QList<ParametroFolha> parametros;
    QStringList colunas;                // the item columns' titles
    QVector<QStringList> itens;         // one row per item, a value per column
    QList<double> largurasMm;           // per column; 0: the rest of the width
    // Long values printed the whole width under the block, wrapping as far as they need.
    QList<ParametroFolha> textosLongos;

    // The value of a parameter; nullopt when the sheet has none of that name.
    std::optional<QString> parametro(const QString& nome) const;

    RelatorioBandas& montar();
    RelatorioBandas relatorio;
};

// The sheets of an order; nullopt when there is no such order. Throw ErroBanco.
// Production control: the items in the order they were entered.
std::optional<FolhaPedido> folhaControle(qint64 numped);
// Material check: the items by item code, with a box to tick for each.
std::optional<FolhaPedido> folhaConferencia(qint64 numped);
// The Lumbrel order: every item's reference, quantity and description as
// r<n>, un<n> and p<n> (n from 1), `usuario` the login of who prints it.
std::optional<FolhaPedido> folhaLumbrel(qint64 numped, const QString& usuario);
// The Lumbrel pen sheets: one per item whose product is a pen (`brinde`
// 'Caneta'), with what is to be printed on it and its colours; none when the
// order has no pen.
QVector<FolhaPedido> folhasCaneta(qint64 numped, const QString& usuario);

} // namespace telvara::vendas

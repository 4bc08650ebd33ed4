#pragma once
// The text printouts of the order search that cover many orders: the order
// list, the synthetic list of a seller (with fields filled in by hand) and
// the orders with commission. Each fills a TextReport from rows already read
// and closes it into its destination (the preview).
#include "core/Dinheiro.h"
#include "printing/TextReport.h"
#include "sales/ComissaoPedidos.h"
#include "sales/ComissoesPedido.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVector>

namespace telvara::vendas {

// The page set-up of the sales text printouts: portrait, 96 columns, one
// copy, preview first, the same margin on every side.
void configurarRelatorio(TextReport& r, const QString& titulo, int linhas, LinhasPorPolegada lpp, TamanhoFonte padrao,
                         TipoAcentuacao acentos, double margemMm = 10);

// One order of the list as the search shows it.
struct LinhaRelacaoPedido {
    QDate dtpedido;
    qint64 numped = 0;
    int codcli = 0;
    QString cliente;
    QString moeda;  // the payment form's name; empty when none
    Dinheiro vlliquido;
};

// What the list's header says of the search it came from.
struct CabecalhoRelacao {
    QString tipoPedido, tipoFatura, vendedor;
    QDate de, ate;
    QString usuario;
    QDateTime agora;
};

// "Relação de Pedidos": one line per order, 83 to a page, then the count and total.
void imprimirRelacaoPedidos(TextReport& r, const QVector<LinhaRelacaoPedido>& linhas, const CabecalhoRelacao& c);
// "Impressão Sintética": two lines per order, 31 to a page, with the blanks
// "AV", "CH" and "DP" to fill in by hand, then the total.
void imprimirRelacaoSintetica(TextReport& r, const QVector<LinhaRelacaoPedido>& linhas, const CabecalhoRelacao& c);
// "Impressão Comissão": each order with its heading and separators, and its
// commissioned lines under it; the logo (when given) on every page.
void imprimirComissao(TextReport& r, const QVector<PedidoComissao>& pedidos, const QString& usuario,
                      const QDateTime& agora, const QImage& logo);

// "IMPRESSÃO DE PEDIDOS COM COMISSÃO" of the commission screen: each order
// with its heading, its commissioned lines (percentage, commission, net value
// after the order's discount) and its totals; the grand totals at the end.
void imprimirPedidosComComissao(TextReport& r, const QVector<PedidoImpressaoComissao>& pedidos, const QDate& de,
                                const QDate& ate, const QString& usuario, const QDateTime& agora, const QImage& logo);

// The company's logo: the parameters' photo folder followed by the
// company's logo file (first rows); null when there is no such picture.
QImage logoEmpresa();

} // namespace telvara::vendas

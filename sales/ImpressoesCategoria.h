#pragma once
// The two printouts of "Relação de Vendas por Categoria": the listing of the
// orders on screen (with their profit lines for the administrator) and the
// service order of one order, with its items, signatures, instalment slots
// and the company's warranty terms; its items and closing block run on to
// further pages when they do not fit.
#include "core/Dinheiro.h"
#include "sales/PedidoMatricial.h"
#include "sales/VendasCategoria.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace telvara {
class TextReport;
}

namespace telvara::vendas {

struct CabecalhoVendaCategoria {
    QString categoria;
    QDate de, ate;
    QString usuario;
    QDateTime agora;
    bool comLucro = false;  // the administrator: the profit line under each order
};

// Walks the listed orders in order, handing each to `porLinha`.
using PercorrerVendasCategoria =
    std::function<void(const std::function<void(const LinhaVendaCategoria&)>& porLinha)>;

// The listing: the orders are printed as the walk hands them over (none is
// held after its line), then the count and the total of what was printed.
void imprimirVendasCategoria(TextReport& r, const PercorrerVendasCategoria& linhas, const CabecalhoVendaCategoria& c);

// The service order of the order read by carregarPedidoMatricial.
void imprimirOrdemServico(TextReport& r, const DadosPedidoMatricial& d, const QStringList& termos);

} // namespace telvara::vendas

#pragma once
// The two printouts of "Relação de Vendas por Categoria": the listing of the
// orders on screen (with their profit lines for the administrator) and the
// service order of one order, with its items, signatures, instalment slots
// and the company's warranty terms; its items and closing block run on to
// further pages when they do not fit.
#include "core/Dinheiro.h"
#include "sales/PedidoMatricial.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

namespace telvara {
class TextReport;
}

namespace telvara::vendas {

struct LinhaVendaCategoria {
    QDate dtpedido, dtFinalizacao;
    qint64 numped = 0;
    int codcli = 0;
    QString cliente;
    Dinheiro vlliquido, perlucroreal, vlpcustovendareal;
};

struct CabecalhoVendaCategoria {
    QString categoria;
    QDate de, ate;
    QString usuario;
    QDateTime agora;
    bool comLucro = false;  // the administrator: the profit line under each order
};

void imprimirVendasCategoria(TextReport& r, const QVector<LinhaVendaCategoria>& linhas, const CabecalhoVendaCategoria& c);

// The service order of the order read by carregarPedidoMatricial.
void imprimirOrdemServico(TextReport& r, const DadosPedidoMatricial& d, const QStringList& termos);

} // namespace telvara::vendas

#pragma once
// The purchase-order search ("Pesquisa Pedido de Compra"): the orders whose
// supplier's name holds the typed text, ordered in the period (the last 30
// days at opening), newest first. Read at opening and at every change of the
// text (the dates alone do not read it again), a page at a time: scrolling to
// the end of the list reads the next orders. A pick hands back NumPed.
#include "payables/TelaPesquisa.h"

#include <QDate>
#include <QPointer>
#include <functional>

class QDateEdit;

namespace telvara::pagar {

class TfrmPesquisaPedidoCompra : public TelaPesquisa {
    Q_OBJECT
public:
    // `hoje`: the day the period ends at opening.
    explicit TfrmPesquisaPedidoCompra(QWidget* dono = nullptr, const QDate& hoje = QDate::currentDate());
    void pesquisar() override;
    // The next page, when the last reading filled its pages.
    void lerMais();

    QDateEdit* dtInicio = nullptr;
    QDateEdit* dtFim = nullptr;
    ModeloGrade* qryPedidos = nullptr;

private:
    // Reads the first `quantidade` orders of the search.
    void ler(int quantidade);
    int pedidas_ = 0;
    int lidas_ = 0;
};

extern QPointer<TfrmPesquisaPedidoCompra> frmPesquisaPedidoCompra;

} // namespace telvara::pagar

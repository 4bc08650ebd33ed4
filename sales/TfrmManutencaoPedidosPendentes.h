#pragma once
// TfrmManutencaoPedidosPendentes ("MANUTENÇÃO DE PEDIDOS PENDENTES"): finds an
// order by its number and invoices it through the instalment plan (a double
// click or Enter on its row). Only a pending sale order is invoiced; the
// success message comes only when the order was really invoiced.
#include "screens/base/TfrmModelo.h"

#include <QPointer>

class QLineEdit;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::vendas {

class TfrmManutencaoPedidosPendentes : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmManutencaoPedidosPendentes(QWidget* dono = nullptr);

    QLineEdit* edtPedido = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QPushButton* btnSair = nullptr;
    ModeloGrade* qryLista = nullptr;
    Grade* DBGrid1 = nullptr;

    void FormCreate();
    void btnPesquisarClick();
    void DBGrid1DblClick(int linha);
    void btnSairClick();
};

extern QPointer<TfrmManutencaoPedidosPendentes> frmManutencaoPedidosPendentes;

} // namespace telvara::vendas

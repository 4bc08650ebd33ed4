#pragma once
// TfrmExtratoPedido ("EXTRATO DO PEDIDO"): where an order stands in
// receivables, read only. The titles that cover the order with the status of
// each, one status word for the order, and the order's boleto history.
#include "screens/base/TfrmModelo.h"

#include <QPointer>

class QLabel;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::vendas {

class TfrmExtratoPedido : public TfrmModelo {
    Q_OBJECT
public:
    // Reads the order, its titles and its history; throws ErroBanco when it cannot.
    explicit TfrmExtratoPedido(qint64 numped, QWidget* dono = nullptr);

    bool carregado() const { return carregado_; }

    QLabel* lblPedido = nullptr;      // PEDIDO
    QLabel* lblData = nullptr;        // DATA
    QLabel* lblFaturamento = nullptr; // FATURAMENTO
    QLabel* lblCliente = nullptr;     // CLIENTE: name
    QLabel* lblFantasia = nullptr;    // CLIENTE: trade name
    QLabel* lblTituloChamado = nullptr; // "CHAMADO", hidden
    QLabel* lblChamado = nullptr;
    QLabel* Label7 = nullptr;         // status word beside "STATUS:"
    ModeloGrade* qryLista = nullptr;
    Grade* DBGrid1 = nullptr;
    ModeloGrade* qryObs = nullptr;
    Grade* DBGrid2 = nullptr;
    QPushButton* btnSair = nullptr;

    void btnSairClick();

private:
    void FormCreate(qint64 numped);
    bool carregado_ = false;
};

extern QPointer<TfrmExtratoPedido> frmExtratoPedido;

// Opens the extract of the order, modal; tells the user when there is no such order.
void abrirExtratoPedido(QWidget* dono, qint64 numped);

} // namespace telvara::vendas

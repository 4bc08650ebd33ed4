#pragma once
// TfrmCancelamentoBoleto ("Cancelamento Boleto "): the receivable whose
// boleto is being cancelled, as the desk shows it, and the reason. "Confirmar"
// cancels it (boleto/CancelamentoBoleto.h) and closes; "Sair [ESC]" leaves
// without a change.
#include "boleto/CancelamentoBoleto.h"
#include "screens/base/TfrmModelo.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace telvara::receber {

// What the desk shows of the receivable.
struct DadosCancelamento {
    qint64 codrec = 0;
    QString pedidos;     // PedidosCR
    QString cliente;
    QString valor;       // vlliq as shown
    QString moeda;       // the payment form's name
    QString nossoNumero;
};

class TfrmCancelamentoBoleto : public TfrmModelo {
    Q_OBJECT
public:
    TfrmCancelamentoBoleto(const DadosCancelamento& dados, QWidget* dono = nullptr);

    QLabel* lblCodrec = nullptr;
    QLabel* lblPedido = nullptr;
    QLabel* lblCliente = nullptr;
    QLabel* lblValor = nullptr;
    QLabel* lblMoeda = nullptr;
    QLabel* lblNossoNumero = nullptr;
    QLineEdit* edtMotivo = nullptr;    // "MOTIVO DO CANCELAMENTO:"
    QPushButton* btnConfirmar = nullptr;
    QPushButton* btnSair = nullptr;

    // Whether a boleto was cancelled before the dialog closed.
    bool cancelado() const { return cancelado_; }

    void btnConfirmarClick();

protected:
    bool FormKeyDown(QKeyEvent* e) override;

private:
    DadosCancelamento dados_;
    bool cancelado_ = false;
};

extern QPointer<TfrmCancelamentoBoleto> frmCancelamentoBoleto;

} // namespace telvara::receber

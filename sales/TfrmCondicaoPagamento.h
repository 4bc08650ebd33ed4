#pragma once
// TfrmCondicaoPagamento ("Condições da Propósta"): the delivery term and the
// payment conditions of a quote, which its proposal printouts show. "Sair
// [ESC]" (and Esc) writes both texts and closes; closing by the window's frame
// drops what was typed.
#include "screens/base/TfrmModelo.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace telvara::vendas {

class TfrmCondicaoPagamento : public TfrmModelo {
    Q_OBJECT
public:
    // Reads the order's two texts; throws ErroBanco when it cannot.
    explicit TfrmCondicaoPagamento(qint64 numped, QWidget* dono = nullptr);

    // Whether the order was found (the screen has nothing to edit otherwise).
    bool carregado() const { return carregado_; }

    QLabel* lblPedido = nullptr;
    QLineEdit* DBEdit1 = nullptr;  // "PRAZO ENTREGA"
    QLineEdit* DBEdit2 = nullptr;  // "CONDIÇÕES DE PAGAMENTO"
    QPushButton* btnSair = nullptr;

    void btnSairClick();

private:
    qint64 numped_;
    bool carregado_ = false;
};

extern QPointer<TfrmCondicaoPagamento> frmCondicaoPagamento;

// Opens the screen for the order, modal; tells the user when there is no such order.
void alterarCondicoesProposta(QWidget* dono, qint64 numped);

} // namespace telvara::vendas

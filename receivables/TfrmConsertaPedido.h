#pragma once
// TfrmConsertaPedido ("CONSERTA PEDIDO"): gives an invoiced receivable of the
// desk another list of orders. Shows the receivable (code, current list,
// customer, value, payment form) and takes the new list in "NUMERO DO
// PEDIDO:"; "Corrigir [F6]" writes it (CorrecoesBalcao::alterarPedidos),
// lets the desk read its list again, tells the user and closes. A list that
// cannot be read, or a receivable changed meanwhile, is refused with a
// message and the dialog stays open.
#include "receivables/CorrecoesBalcao.h"
#include "screens/base/TfrmModelo.h"

#include <QPointer>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace telvara::receber {

class TfrmConsertaPedido : public TfrmModelo {
    Q_OBJECT
public:
    TfrmConsertaPedido(const ReceberConserto& receber, QWidget* dono = nullptr);

    QLabel* lblcodrec = nullptr;
    QLabel* lblpedido = nullptr;
    QLabel* lblcliente = nullptr;
    QLabel* lblvalor = nullptr;
    QLabel* lblmoeda = nullptr;
    QLineEdit* edtPedido = nullptr;
    QPushButton* btnCorrigir = nullptr;
    QPushButton* btnSair = nullptr;

    // Runs after the list was written, before the success message (the desk reads its list again).
    std::function<void(qint64 codrec)> aoCorrigir;

    bool FormKeyDown(QKeyEvent* e) override;

public slots:
    void btnCorrigirClick();
    void btnSairClick();

private:
    ReceberConserto receber_;
};

// Opens the dialog modally for the receivable.
void consertarPedido(QWidget* dono, const ReceberConserto& receber, std::function<void(qint64)> aoCorrigir);

extern QPointer<TfrmConsertaPedido> frmConsertaPedido;

} // namespace telvara::receber

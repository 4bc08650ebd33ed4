#pragma once
// TfrmPesqCliente ("Pesquisa de Clientes"): picks the customer the holder
// register imports as a new holder. A customer whose CPF or CNPJ a holder
// already has is refused and the picker stays open.
#include "screens/base/TfrmModelo.h"

#include <QPointer>
#include <functional>

class QLineEdit;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::tesouraria {

class TfrmPesqCliente : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmPesqCliente(QWidget* dono = nullptr);

    QLineEdit* Edit1 = nullptr;   // "DIGITE O CLIENTE"
    Grade* DBGrid1 = nullptr;
    ModeloGrade* qryCliente = nullptr;
    QPushButton* btnSair = nullptr;

    // What a pick does with the customer's code, before the picker closes.
    std::function<void(int codcli)> aoEscolher;

    bool FormKeyDown(QKeyEvent* e) override;

public slots:
    void Edit1Change();
    void DBGrid1DblClick(int linha);
    void btnSairClick();
};

extern QPointer<TfrmPesqCliente> frmPesqCliente;

} // namespace telvara::tesouraria

#pragma once
// TfrmPesqCliente ("Pesquisa de Clientes"): picks the customer the holder
// register imports as a new holder, by any part of the name. A customer
// whose CPF or CNPJ a holder already has is refused and the picker stays open.
#include "treasury/PesquisaTesouraria.h"

#include <QPointer>
#include <functional>

namespace telvara::tesouraria {

class TfrmPesqCliente : public PesquisaTesouraria {
    Q_OBJECT
public:
    explicit TfrmPesqCliente(QWidget* dono = nullptr);

    ModeloGrade* qryCliente = nullptr;
    // What a pick does with the customer's code, before the picker closes.
    std::function<void(int codcli)> aoEscolher;

protected:
    Consulta lista(const QString& texto) override;
    void escolher(int linha) override;
};

extern QPointer<TfrmPesqCliente> frmPesqCliente;

} // namespace telvara::tesouraria

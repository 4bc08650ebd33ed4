#pragma once
// TfrmProcCli3 ("PROCURA CLIENTES"): the customer search of the sales screen.
// Lists the active customers whose name, trade name or CNPJ contains the
// typed text, as the user types; a pick hands back the customer's codcli.
#include "sales/TfrmBuscaVendas.h"

namespace telvara::vendas {

class TfrmProcCli3 : public TfrmBuscaVendas {
    Q_OBJECT
public:
    explicit TfrmProcCli3(QWidget* dono = nullptr);

public slots:
    void Edit1Change() override;
};

// Opens the search modally (owner `dono`) and returns the customer picked
// (codcli), or nothing when it was closed without a pick.
std::optional<int> procurarCliente(QWidget* dono);

extern QPointer<TfrmProcCli3> frmProcCli3;

} // namespace telvara::vendas

#pragma once
// TfrmProcProd2 ("PROCURA PRODUTO"): the product search of the sales screen.
// Lists the products whose description contains the typed text, with their
// brand, stock and price, as the user types; a pick hands back the product's
// codprod.
#include "sales/TfrmBuscaVendas.h"

namespace telvara::vendas {

class TfrmProcProd2 : public TfrmBuscaVendas {
    Q_OBJECT
public:
    explicit TfrmProcProd2(QWidget* dono = nullptr);

public slots:
    void Edit1Change() override;
};

// Opens the search modally (owner `dono`) and returns the product picked
// (codprod), or nothing when it was closed without a pick.
std::optional<int> procurarProduto(QWidget* dono);

extern QPointer<TfrmProcProd2> frmProcProd2;

} // namespace telvara::vendas

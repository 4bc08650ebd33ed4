#pragma once
// The supplier search of the purchase order ("Pesquisa por Fornecedor"): the
// suppliers whose name begins with the typed text, all of them at opening.
#include "payables/TelaPesquisa.h"

#include <QPointer>

namespace telvara::pagar {

class TfrmPesquisaFornecedor : public TelaPesquisa {
    Q_OBJECT
public:
    explicit TfrmPesquisaFornecedor(QWidget* dono = nullptr);
    void pesquisar() override;

    ModeloGrade* qryFornecedor = nullptr;
};

extern QPointer<TfrmPesquisaFornecedor> frmPesquisaFornecedor;

// The product search of the purchase order ("Pesquisa Produto"): the
// products whose description begins with the typed text, by description.
class TfrmPesquisaProdPedidoCOmpra : public TelaPesquisa {
    Q_OBJECT
public:
    explicit TfrmPesquisaProdPedidoCOmpra(QWidget* dono = nullptr);
    void pesquisar() override;

    ModeloGrade* qryProdutos = nullptr;
};

extern QPointer<TfrmPesquisaProdPedidoCOmpra> frmPesquisaProdPedidoCOmpra;

} // namespace telvara::pagar

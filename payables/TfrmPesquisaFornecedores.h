#pragma once
// The supplier search of the payable entry ("PESQUISAR FORECEDOR"): the
// suppliers whose name, trade name or CNPJ holds the typed text, read when it
// opens and again at every keystroke.
#include "payables/TelaPesquisa.h"

#include <QPointer>

namespace telvara::pagar {

class TfrmPesquisaFornecedores : public TelaPesquisa {
    Q_OBJECT
public:
    explicit TfrmPesquisaFornecedores(QWidget* dono = nullptr);
    void pesquisar() override;

    ModeloGrade* qryFornecedores = nullptr;
};

extern QPointer<TfrmPesquisaFornecedores> frmPesquisaFornecedores;

} // namespace telvara::pagar

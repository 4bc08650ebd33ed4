#pragma once
// "Busca de Fornecedor" of the payable edit: the suppliers whose name holds
// the typed text, by name, read when it opens and at every keystroke.
#include "payables/TelaPesquisa.h"

#include <QPointer>

namespace telvara::pagar {

class TfrmBuscaFornec : public TelaPesquisa {
    Q_OBJECT
public:
    explicit TfrmBuscaFornec(QWidget* dono = nullptr);
    void pesquisar() override;

    ModeloGrade* qryFornecedores = nullptr;
};

extern QPointer<TfrmBuscaFornec> frmBuscaFornec;

} // namespace telvara::pagar

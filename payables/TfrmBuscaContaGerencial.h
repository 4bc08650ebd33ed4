#pragma once
// "Buscar Conta Gerencial" of the payable edit: the management accounts whose
// description holds the typed text, by description.
#include "payables/TelaPesquisa.h"

#include <QPointer>

namespace telvara::pagar {

class TfrmBuscaContaGerencial : public TelaPesquisa {
    Q_OBJECT
public:
    explicit TfrmBuscaContaGerencial(QWidget* dono = nullptr);
    void pesquisar() override;

    ModeloGrade* qryContas = nullptr;
};

extern QPointer<TfrmBuscaContaGerencial> frmBuscaContaGerencial;

} // namespace telvara::pagar

#pragma once
// The management-account search of the payable entry ("PESQUISA CONTA
// GERENCIAL"): the accounts whose description holds the typed text, of the
// chosen group or of all; the list stays empty until something is typed or
// a group chosen.
#include "payables/TelaPesquisa.h"

#include <QPointer>

class QComboBox;

namespace telvara::pagar {

class TfrmPesquisaContaGerencial : public TelaPesquisa {
    Q_OBJECT
public:
    explicit TfrmPesquisaContaGerencial(QWidget* dono = nullptr);
    void pesquisar() override;

    QComboBox* cbGrupo = nullptr; // "GRUPO DE CONTAS"
    ModeloGrade* qryContas = nullptr;
};

extern QPointer<TfrmPesquisaContaGerencial> frmPesquisaContaGerencial;

} // namespace telvara::pagar

#pragma once
// TfrmModelo1 ("CONSERTAR COMISSÃO"): rewrites the commissions of the
// invoiced orders of a period from the product register, and shares each
// order's commission over its receivables. The period comes from the settings
// InicioConsertoComissao and FimConsertoComissao and may be changed on screen.
#include "screens/base/TfrmModelo.h"

#include <QPointer>

class QDateEdit;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::vendas {

class TfrmModelo1 : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmModelo1(QWidget* dono = nullptr);

    QDateEdit* d1 = nullptr;
    QDateEdit* d2 = nullptr;
    QPushButton* btnCorrigir = nullptr;  // "Corrigir [F6]"
    QPushButton* btnSair = nullptr;
    ModeloGrade* qryPedido = nullptr;
    Grade* DBGrid1 = nullptr;

public slots:
    void AdvGlowButton1Click();  // "Corrigir [F6]"
    void AdvGlowButton2Click();  // "Sair [ESC]"
    void pesquisar();
};

extern QPointer<TfrmModelo1> frmModelo1;

} // namespace telvara::vendas

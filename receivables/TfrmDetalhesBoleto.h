#pragma once
// TfrmDetalhesBoleto ("Detalhamento Boleto"): a boleto's history, one line
// per change (historicoBoleto), under its customer and boleto number.
#include "screens/base/TfrmModelo.h"

#include <QPointer>

class QLabel;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::receber {

class TfrmDetalhesBoleto : public TfrmModelo {
    Q_OBJECT
public:
    TfrmDetalhesBoleto(const QString& cliente, const QString& nossoNumero, QWidget* dono = nullptr);

    QLabel* lblCliente = nullptr;       // after "CLIENTE"
    QLabel* lblNossoNumero = nullptr;   // after "NOSSO NUMERO"
    ModeloGrade* qryHistorico = nullptr;
    Grade* DBGrid1 = nullptr;
    QPushButton* btnSair = nullptr;

protected:
    bool FormKeyDown(QKeyEvent* e) override;
};

extern QPointer<TfrmDetalhesBoleto> frmDetalhesBoleto;

} // namespace telvara::receber

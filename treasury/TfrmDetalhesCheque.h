#pragma once
// TfrmDetalhesCheque ("Detalhes do Cheque"): the history of one received
// cheque (its extratocheque lines in the order written), with its customer
// and its account holder.
#include "screens/base/Grade.h"
#include "screens/base/TfrmModelo.h"

class QLabel;
class QPushButton;

namespace telvara::tesouraria {

class TfrmDetalhesCheque : public TfrmModelo {
    Q_OBJECT
public:
    TfrmDetalhesCheque(qint64 codrec, const QString& cliente, int codcor, QWidget* dono = nullptr);

    QLabel* lblCliente = nullptr;
    QLabel* lblCorrentista = nullptr;
    ModeloGrade* qryExtrato = nullptr;
    Grade* DBGrid1 = nullptr;
    QPushButton* btnSair = nullptr;
};

} // namespace telvara::tesouraria

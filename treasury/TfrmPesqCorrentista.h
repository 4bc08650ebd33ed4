#pragma once
// TfrmPesqCorrentista ("Pesquisa de Correntista"): picks an account holder
// by any part of the name, for the screen that opened it (the cheque data
// screen writes the picked code into its cheque and looks the holder up).
#include "screens/base/TfrmModelo.h"

#include <QPointer>
#include <functional>

class QLineEdit;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::tesouraria {

class TfrmPesqCorrentista : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmPesqCorrentista(QWidget* dono = nullptr);

    QLineEdit* Edit1 = nullptr;   // "DIGITE O NOME DO CORRENTISTA"
    Grade* DBGrid1 = nullptr;
    ModeloGrade* qryCorrentista = nullptr;
    QPushButton* btnSair = nullptr;

    // What a pick does with the holder's code, before the picker closes.
    // The opener takes its row back into editing once the picker is closed,
    // picked or not.
    std::function<void(int codcor)> aoEscolher;

    bool FormKeyDown(QKeyEvent* e) override;

public slots:
    void Edit1Change();
    void DBGrid1DblClick(int linha);
    void btnSairClick();
};

extern QPointer<TfrmPesqCorrentista> frmPesqCorrentista;

} // namespace telvara::tesouraria

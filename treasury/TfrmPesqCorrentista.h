#pragma once
// TfrmPesqCorrentista ("Pesquisa de Correntista"): picks an account holder
// by any part of the name, for the screen that opened it (the cheque data
// screen writes the picked code into its cheque and looks the holder up; it
// takes its row back into editing once the picker is closed, picked or not).
#include "treasury/PesquisaTesouraria.h"

#include <QPointer>
#include <functional>

namespace telvara::tesouraria {

class TfrmPesqCorrentista : public PesquisaTesouraria {
    Q_OBJECT
public:
    explicit TfrmPesqCorrentista(QWidget* dono = nullptr);

    ModeloGrade* qryCorrentista = nullptr;
    // What a pick does with the holder's code, before the picker closes.
    std::function<void(int codcor)> aoEscolher;

protected:
    Consulta lista(const QString& texto) override;
    void escolher(int linha) override;
};

extern QPointer<TfrmPesqCorrentista> frmPesqCorrentista;

} // namespace telvara::tesouraria

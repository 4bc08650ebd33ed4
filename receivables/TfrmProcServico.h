#pragma once
// TfrmProcServico ("Procura Serviços"): the service invoice's search of the services (products not for resale) whose description begins with the typed text;
// the pick hands the row's key back (escolha()).
#include "receivables/TfrmBuscaNota.h"

#include <QPointer>

namespace telvara::receber {

class TfrmProcServico : public TfrmBuscaNota {
    Q_OBJECT
public:
    explicit TfrmProcServico(QWidget* dono = nullptr);
};

extern QPointer<TfrmProcServico> frmProcServico;

} // namespace telvara::receber

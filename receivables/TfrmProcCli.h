#pragma once
// TfrmProcCli ("Procura de Clientes"): the service invoice's search of the customers whose name begins with the typed text, by name;
// the pick hands the row's key back (escolha()).
#include "receivables/TfrmBuscaNota.h"

#include <QPointer>

namespace telvara::receber {

class TfrmProcCli : public TfrmBuscaNota {
    Q_OBJECT
public:
    explicit TfrmProcCli(QWidget* dono = nullptr);
};

extern QPointer<TfrmProcCli> frmProcCli;

} // namespace telvara::receber

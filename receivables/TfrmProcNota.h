#pragma once
// TfrmProcNota ("Localiza Nota"): the service invoice's search of the saved service invoices of the customers whose name begins with the typed text, sortable by any column title;
// the pick hands the row's key back (escolha()).
#include "receivables/TfrmBuscaNota.h"

#include <QPointer>

namespace telvara::receber {

class TfrmProcNota : public TfrmBuscaNota {
    Q_OBJECT
public:
    explicit TfrmProcNota(QWidget* dono = nullptr);
};

extern QPointer<TfrmProcNota> frmProcNota;

} // namespace telvara::receber

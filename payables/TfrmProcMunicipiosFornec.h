#pragma once
// The municipality search of the supplier register ("Município"): the
// municipalities whose name begins with the typed text, none until something
// is typed; a double click or Enter picks one and closes.
#include "payables/TelaPesquisa.h"

#include <QPointer>

namespace telvara::pagar {

class TfrmProcMunicipiosFornec : public TelaPesquisa {
    Q_OBJECT
public:
    explicit TfrmProcMunicipiosFornec(QWidget* dono = nullptr);
    void pesquisar() override;

    ModeloGrade* qryMunicipios = nullptr;
};

extern QPointer<TfrmProcMunicipiosFornec> frmProcMunicipiosFornec;

} // namespace telvara::pagar

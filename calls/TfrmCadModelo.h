#pragma once
// The register of equipment models ("MODELOS"), opened by the equipment
// register's "Incluir Modelo Novo".
#include "calls/CadastroNomeTipo.h"

#include <QPointer>

namespace telvara::chamados {

class TfrmCadModelo : public CadastroNomeTipo {
    Q_OBJECT
public:
    explicit TfrmCadModelo(QWidget* dono = nullptr);
};

extern QPointer<TfrmCadModelo> frmCadModelo;

} // namespace telvara::chamados

#pragma once
// The register of equipment manufacturers ("FABRICANTE"), opened by the
// equipment register's "Incluir Fabricante Novo".
#include "calls/CadastroNomeTipo.h"

#include <QPointer>

namespace telvara::chamados {

class TfrmCadFabricante : public CadastroNomeTipo {
    Q_OBJECT
public:
    explicit TfrmCadFabricante(QWidget* dono = nullptr);
};

extern QPointer<TfrmCadFabricante> frmCadFabricante;

} // namespace telvara::chamados

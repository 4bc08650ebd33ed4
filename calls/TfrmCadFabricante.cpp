#include "calls/TfrmCadFabricante.h"

namespace telvara::chamados {

QPointer<TfrmCadFabricante> frmCadFabricante;

TfrmCadFabricante::TfrmCadFabricante(QWidget* dono)
    : CadastroNomeTipo({QStringLiteral("FABRICANTE"), QStringLiteral("RELAÇÃO DE FABRICANTES"),
                        QStringLiteral("FABRICANTE"), FabricanteModeloRepositorio::fabricantes(), false},
                       dono)
{
    setObjectName(QStringLiteral("frmCadFabricante"));
}

} // namespace telvara::chamados

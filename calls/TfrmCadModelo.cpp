#include "calls/TfrmCadModelo.h"

namespace telvara::chamados {

QPointer<TfrmCadModelo> frmCadModelo;

TfrmCadModelo::TfrmCadModelo(QWidget* dono)
    : CadastroNomeTipo({QStringLiteral("MODELOS"), QStringLiteral("RELAÇÃO DE MODELOS"), QStringLiteral("MODELO"),
                        FabricanteModeloRepositorio::modelos(), true},
                       dono)
{
    setObjectName(QStringLiteral("frmCadModelo"));
}

} // namespace telvara::chamados

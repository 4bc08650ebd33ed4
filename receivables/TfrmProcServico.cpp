/*
 * Supplies the shared search screen with the service query of NotasServico, its two columns and
 * codprod as the key column; reading, listing and picking are left to TfrmBuscaNota.
 */
#include "receivables/TfrmProcServico.h"

#include "receivables/NotasServico.h"
#include "screens/base/Grade.h"

namespace telvara::receber {

QPointer<TfrmProcServico> frmProcServico;

TfrmProcServico::TfrmProcServico(QWidget* dono)
    : TfrmBuscaNota(dono, QStringLiteral("frmProcServico"), QStringLiteral("Procura Serviços"), QStringLiteral("Digite o nome do serviço desejado:"),
                    {{QStringLiteral("codprod"), QStringLiteral("CÓDIGO"), 70}, {QStringLiteral("descricao"), QStringLiteral("DESCRIÇÃO"), 400}},
                    QStringLiteral("codprod"), &NotasServico::sqlServicos) {}

} // namespace telvara::receber

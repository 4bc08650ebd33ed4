/*
 * Supplies the shared search screen with the invoice query of NotasServico and its columns; the
 * key is numtranssaida, not the displayed numnota, and it is listed as a column of width 0 so that
 * the pick can hand it back.
 */
#include "receivables/TfrmProcNota.h"

#include "receivables/NotasServico.h"
#include "screens/base/Grade.h"

namespace telvara::receber {

QPointer<TfrmProcNota> frmProcNota;

TfrmProcNota::TfrmProcNota(QWidget* dono)
    : TfrmBuscaNota(dono, QStringLiteral("frmProcNota"), QStringLiteral("Localiza Nota"), QStringLiteral("Digite o nome do cliente desejado:"),
                    {{QStringLiteral("numnota"), QStringLiteral("NOTA"), 80}, {QStringLiteral("dtemissao"), QStringLiteral("EMISSÃO"), 90}, {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 330}, {QStringLiteral("vlnota"), QStringLiteral("VALOR"), 90}, {QStringLiteral("numtranssaida"), QStringLiteral("TRANSAÇÃO"), 0, true}},
                    QStringLiteral("numtranssaida"), &NotasServico::sqlNotas) {}

} // namespace telvara::receber

/*
 * Supplies the shared search screen with its fixed settings: titles, three columns, codcli as the
 * key column and the customer query of NotasServico; reading, listing and picking are left to
 * TfrmBuscaNota.
 */
#include "receivables/TfrmProcCli.h"

#include "receivables/NotasServico.h"
#include "screens/base/Grade.h"

namespace telvara::receber {

QPointer<TfrmProcCli> frmProcCli;

TfrmProcCli::TfrmProcCli(QWidget* dono)
    : TfrmBuscaNota(dono, QStringLiteral("frmProcCli"), QStringLiteral("Procura de Clientes"), QStringLiteral("DIGITE O NOME DO CLIENTE"),
                    {{QStringLiteral("codcli"), QStringLiteral("CÓDIGO"), 70}, {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 380}, {QStringLiteral("cnpj"), QStringLiteral("CNPJ"), 150}},
                    QStringLiteral("codcli"), &NotasServico::sqlClientes) {}

} // namespace telvara::receber

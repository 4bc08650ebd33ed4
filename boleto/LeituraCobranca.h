#pragma once
// Reads the collecting account (the cadbanco row with a collecting bank
// type) and the firm (cadempresa's first row) into a ContaCobranca.
#include "boleto/Cobranca.h"
#include "core/BancoDados.h"

#include <QSqlDatabase>
#include <optional>

namespace telvara::boleto {

// The refusal when no account is the collecting one.
QString mensagemSemContaCobranca();

// nullopt (with the message in `erro`) when there is no collecting account.
std::optional<ContaCobranca> lerContaCobranca(QString* erro, const QSqlDatabase& db = BancoDados::conexao());

} // namespace telvara::boleto

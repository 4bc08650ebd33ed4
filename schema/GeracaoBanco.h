#pragma once
// What "GERAR BANCO DE DADOS" does, without the window: checks that the
// signed-in user may change the database's structure, runs the upgrade moving
// the gauge, and shows the closing message.
#include "schema/AtualizadorBanco.h"

namespace telvara::GeracaoBanco {

// Only the administrator profile (setting PerfilAdministrador) changes the
// structure of the shared database.
bool usuarioPodeGerar();

// Runs the upgrade and shows "Banco Criado" (caption "Atenção", warning icon)
// when every step succeeded, otherwise the failed step with the server's
// text (error icon). A user without the right gets a refusal and nothing
// runs (the result then has no step run).
ResultadoAtualizacao gerar(const AtualizadorBanco::Progresso& gauge = {});

} // namespace telvara::GeracaoBanco

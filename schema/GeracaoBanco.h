#pragma once
// What "GERAR BANCO DE DADOS" does, without the window: runs the upgrade
// moving the gauge and shows the closing message. Any signed-in user may run
// it: it only brings the database up to date.
#include "schema/AtualizadorBanco.h"

namespace telvara::GeracaoBanco {

// Runs the upgrade and shows "Banco Criado" (caption "Atenção", warning icon)
// when every step succeeded, otherwise the failed step with the server's
// text (error icon).
ResultadoAtualizacao gerar(const AtualizadorBanco::Progresso& gauge = {});

} // namespace telvara::GeracaoBanco

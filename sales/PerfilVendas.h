#pragma once
// Who may do what on the sales side.
namespace telvara::vendas {

// Whether the signed-in user's profile is the administrators' (the setting
// PerfilAdministrador, "1" by default): only they open and change orders and
// bonus orders; every user may work on quotes.
bool usuarioAdministrador();

} // namespace telvara::vendas

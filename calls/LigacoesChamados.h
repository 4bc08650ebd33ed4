#pragma once
// What the service calls offer the shared registers: the customer register's
// equipment tab and its EQUIPAMENTOS button. The program calls this once at
// start-up.
namespace telvara::chamados {

void ligarAosCadastros();

} // namespace telvara::chamados

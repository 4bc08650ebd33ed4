#pragma once
namespace telvara::teste {
// Builds the schema of a fresh test database on the program's connection:
// the shared tables of the wider system, then this program's upgrade.
void prepararEsquemaDeTeste();
} // namespace telvara::teste

#pragma once
// The further workstations live in tests/support (every test folder uses them).
#include "tests/support/Estacoes.h"

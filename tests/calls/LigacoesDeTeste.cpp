// The customer register shows and opens the customer's equipment through
// what the program wires at start-up; these tests wire it the same way.
#include "calls/LigacoesChamados.h"

#include <gtest/gtest.h>

namespace {

class LigacoesChamados : public ::testing::Environment {
public:
    void SetUp() override { telvara::chamados::ligarAosCadastros(); }
};

const auto* const ligacoes = ::testing::AddGlobalTestEnvironment(new LigacoesChamados);

} // namespace

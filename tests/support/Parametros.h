#pragma once
// Tables of cases in parameterised tests: each case is named by its `nome`
// field, so that the test's name reads the same in every run (CTest lists the
// tests by these names) and says which case failed.
#include <gtest/gtest.h>
#include <string>

namespace telvara::teste {

// A test name may hold letters, digits and '_' only: anything else becomes '_'.
inline std::string nomeDeTeste(const std::string& texto) {
    std::string r;
    for (const char c : texto) {
        const bool valido = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        r += valido ? c : '_';
    }
    return r.empty() ? std::string("vazio") : r;
}

// The name generator of INSTANTIATE_TEST_SUITE_P for cases with a `nome`.
struct NomeDoCaso {
    template <class Caso>
    std::string operator()(const ::testing::TestParamInfo<Caso>& info) const {
        return nomeDeTeste(std::string(info.param.nome));
    }
};

} // namespace telvara::teste

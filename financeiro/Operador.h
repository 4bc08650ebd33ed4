#pragma once
// The user on whose behalf a money operation writes (code, login, employee
// code), taken from the session unless a caller names another.
#include "core/Sessao.h"

#include <QString>

namespace telvara {

struct Operador {
    int codigo = 0;
    QString login;
    int funcionario = 0;

    static Operador daSessao() {
        const Sessao& s = sessao();
        return {s.codigoUsuario(), s.UsuarioLogin, s.UsuarioFuncionario.toInt()};
    }
};

} // namespace telvara

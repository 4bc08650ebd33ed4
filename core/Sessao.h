#pragma once
// The session: the values the sign-in sets and every screen reads, and the
// values that carry work from one screen to another.
#include <QString>

namespace telvara {

struct Sessao {
    // Set by every successful sign-in.
    QString UsuarioLogin;
    QString UsuarioCodigo;
    QString UsuarioPerfil;
    QString UsuarioCaixa;
    QString UsuarioFuncionario;
    QString UsuarioAlteraJuros;
    QString EmpresaCodigo;
    QString EmpresaNome; // no step sets it; it stays empty

    // A report handed to the e-mail screen.
    QString RelatorioArquivoPDF;
    QString RelatorioTitulo;

    int codigoUsuario() const { return UsuarioCodigo.toInt(); }
    int codigoEmpresa() const { return EmpresaCodigo.toInt(); }
};

// Values of the main window's module shared across screens.
struct EstadoPrincipal {
    int LarguraImpressao = 48;
    int TamanhoFonteImpressao = 7;
    int EspacosCentralizar = 0; // blanks before the last centred coupon text
    bool VendaDeChamado = true;
    bool ParcelamentoFaturado = false;
    int QtdeEmpresas = 0;
};

Sessao& sessao();
EstadoPrincipal& estadoPrincipal();

// The signed-in user has the administrator profile: a non-empty UsuarioPerfil
// equal to the setting PerfilAdministrador (blanks at the ends ignored).
bool perfilAdministrador();

} // namespace telvara

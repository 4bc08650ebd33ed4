/*
 * Tests signing in at two levels against a database filled with a few users. The table of cases
 * calls autenticarUsuario directly and checks which user, if any, a typed name and password
 * select. The dialog tests type into a TLogin tied to a main window, then check the session, the
 * status bar panels, the messages and the request to end the program. Both levels share the users
 * inserted by LoginTest, so changing one of those rows can affect either group.
 */
#include "app/Autenticacao.h"
#include "app/TLogin.h"
#include "app/TfrmPrincipalChamados.h"
#include "core/Programa.h"
#include "core/Sessao.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/Entrada.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

using namespace telvara;
using namespace telvara::teste;

namespace {

// The same key is stored in the configuration and used to encrypt the test passwords. If the two
// differed, no encrypted password would match.
const char* const kChave = "4821";

class LoginTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        Configuracao::definir("ChaveSenhaUsuario", kChave);
        // Only profiles 1 and 2 exist. A user given any other number has no profile row to join
        // with.
        executarSql("INSERT INTO cadperfil (codperfil, AlteraJuros) VALUES (1, 'S'), (2, 'N')");
        executarSql("INSERT INTO cadempresa (codempresa, razaosocial) VALUES (5, 'EMPRESA')");
        // Inserts one user. The cash desk and employee codes are derived from the user's code, so
        // that the session test can tell them apart: code 7 gives 70 and 700.
        auto usuario = [](int cod, const char* login, const char* senha, bool cifrada, int perfil,
                          const char* status) {
            // An encrypted password takes two placeholders, the text and the key, and a plain one
            // takes a single placeholder. The binds below must follow the same condition to stay
            // in step.
            const QString valor = cifrada ? "AES_ENCRYPT(?, ?)" : "?";
            Consulta c("INSERT INTO cadusuario (codusur, login, senha, perfil, status, codcaixa, codfunc) "
                       "VALUES (?, ?, " + valor + ", ?, ?, ?, ?)");
            c.bind(cod).bind(login).bind(senha);
            if (cifrada) c.bind(kChave);
            c.bind(perfil).bind(status).bind(cod * 10).bind(cod * 100);
            c.exigir();
        };
        usuario(7, "MARIA", "abc", true, 1, "S");
        usuario(2, "JOAO", "comum", false, 2, "S");
        usuario(12, "ANA2", "comum", false, 2, "S");
        usuario(9, "BLOQ", "bloq", false, 1, "N");
        // The lower-case status sets this user apart from BLOQ, whose upper-case one is refused.
        usuario(10, "MINUS", "min", false, 1, "n");
        // Profile 99 is missing from cadperfil, so even the right password must not sign this user
        // in.
        usuario(11, "SEMPERFIL", "sem", false, 99, "S");
        usuario(13, "ESPACO", "pad", false, 2, "S");
    }
};

struct CasoLogin {
    const char* nome;
    const char* digitado;
    const char* senha;
    const char* esperado; // login signed in, or nullptr
};

// GoogleTest finds this function by its name and prints the case's name in failures, instead of
// the raw bytes of the struct.
void PrintTo(const CasoLogin& c, std::ostream* os) { *os << c.nome; }

// Joins the database fixture to the case parameter, so the users are inserted anew for every case.
class TabelaLoginTest : public LoginTest, public ::testing::WithParamInterface<CasoLogin> {};

TEST_P(TabelaLoginTest, Autentica) {
    const CasoLogin& c = GetParam();
    const auto u = autenticarUsuario(QString::fromUtf8(c.digitado), QString::fromUtf8(c.senha));
    if (!c.esperado) {
        // The message after << is evaluated only when the expectation fails, that is, when u does
        // hold a user, so an empty optional is not read.
        EXPECT_FALSE(u.has_value()) << u->login.toStdString();
        return;
    }
    ASSERT_TRUE(u.has_value());
    EXPECT_EQ(u->login, QString::fromUtf8(c.esperado));
}

// A typed name can match as a login or, by its digits, as a user code: "0007" finds user 7, and
// "X2" finds user 2, JOAO. Spaces around the password are forgiven only for one stored as plain
// text. The final lambda turns each case's name into the test's name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, TabelaLoginTest,
    ::testing::Values(
        CasoLogin{"PorLoginSenhaCifrada", "MARIA", "abc", "MARIA"},
        CasoLogin{"PorNumero", "7", "abc", "MARIA"},
        CasoLogin{"PorNumeroComZeros", "0007", "abc", "MARIA"},
        CasoLogin{"SenhaEmTextoSimples", "JOAO", "comum", "JOAO"},
        // ANA2 is tried as login ANA2 and as user 2, who shares the password:
        // the login that equals the typed name wins.
        CasoLogin{"NomeComDigitosPrefereOLogin", "ANA2", "comum", "ANA2"},
        CasoLogin{"NomeComDigitosComoNumero", "X2", "comum", "JOAO"},
        CasoLogin{"SenhaSimplesComparadaAparada", "ESPACO", " pad ", "ESPACO"},
        CasoLogin{"SenhaCifradaNaoEhAparada", "MARIA", " abc", nullptr},
        CasoLogin{"SenhaErrada", "MARIA", "abd", nullptr},
        CasoLogin{"SenhaDeOutroUsuario", "MARIA", "comum", nullptr},
        CasoLogin{"PerfilInexistente", "SEMPERFIL", "sem", nullptr},
        CasoLogin{"AspasNoNome", "' OR '1'='1", "x' OR '1'='1", nullptr},
        CasoLogin{"CuringaNoNome", "%", "%", nullptr},
        CasoLogin{"NomeMuitoLongo", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA99999999999999999999", "abc",
                  nullptr}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(PainelUsuario, CodigoComCincoDigitosNoMinimo) {
    // Short codes are filled with zeros on the left up to five digits, and longer ones are not
    // cut.
    EXPECT_EQ(textoPainelCodigoUsuario("7"), "00007");
    EXPECT_EQ(textoPainelCodigoUsuario("123456"), "123456");
}

TEST(LoginSomenteNumeros, CopiaDoDialogo) {
    EXPECT_EQ(TLogin::SomenteNumeros("ANA2"), "2");
    // Text without digits gives eleven zeros, not an empty string.
    EXPECT_EQ(TLogin::SomenteNumeros("ABC"), "00000000000");
}

class TelaLoginTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        principal = std::make_unique<TfrmPrincipalChamados>();
    }
    void TearDown() override {
        // The window is destroyed before the base class takes down what SetUp prepared.
        principal.reset();
        LoginTest::TearDown();
    }
    // Fills in the dialog and presses OK without running exec(), so the test keeps control. True
    // means the dialog was accepted.
    bool entrar(TLogin& login, const QString& nome, const QString& senha) {
        digitar(login.ValorNome, nome);
        digitar(login.ValorSenha, senha);
        clicar(login.BitBtn1);
        return login.result() == QDialog::Accepted;
    }
    std::unique_ptr<TfrmPrincipalChamados> principal;
};

TEST_F(TelaLoginTest, EntradaDefineSessaoEBarraDeStatus) {
    TLogin login(principal.get());
    ASSERT_TRUE(entrar(login, "MARIA", "abc"));
    const Sessao& s = sessao();
    EXPECT_EQ(s.UsuarioLogin, "MARIA");
    EXPECT_EQ(s.UsuarioCodigo, "7");
    EXPECT_EQ(s.UsuarioPerfil, "1");
    // Derived by the insert helper from code 7: 7 x 10 for the cash desk and 7 x 100 for the
    // employee.
    EXPECT_EQ(s.UsuarioCaixa, "70");
    EXPECT_EQ(s.UsuarioFuncionario, "700");
    EXPECT_EQ(s.UsuarioAlteraJuros, "S");
    EXPECT_EQ(s.EmpresaCodigo, "5");
    // Signing in sets the company's code but not its name, although the row in cadempresa has one.
    EXPECT_TRUE(s.EmpresaNome.isEmpty());
    EXPECT_EQ(principal->painel(2), "00007");
    EXPECT_EQ(principal->painel(3), "MARIA");
    EXPECT_EQ(principal->painel(13), "Servidor: 127.0.0.1 - " + banco->nome());
    EXPECT_EQ(principal->btnLogoff->text(), "Logoff de: MARIA");
    EXPECT_TRUE(msg->dialogos.isEmpty());
}

TEST_F(TelaLoginTest, SenhaErradaAvisaLimpaSenhaEMantemDialogo) {
    TLogin login(principal.get());
    EXPECT_FALSE(entrar(login, "MARIA", "errada"));
    EXPECT_EQ(msg->mensagens(), QStringList{"Senha ou login errado."});
    EXPECT_EQ(msg->ultimo().titulo, "Informação");
    EXPECT_EQ(msg->ultimo().icone, Icone::Aviso);
    EXPECT_TRUE(login.ValorSenha->text().isEmpty());
    EXPECT_EQ(login.ValorNome->text(), "MARIA");
    // A wrong password leaves the program running, unlike a refused status or a cancel.
    EXPECT_FALSE(programa::encerramentoPedido());
}

TEST_F(TelaLoginTest, StatusNEncerraOProgramaMinusculoNao) {
    {
        TLogin login(principal.get());
        EXPECT_TRUE(entrar(login, "MINUS", "min"));
        // Only an upper-case "N" refuses: "n" signs in.
        EXPECT_EQ(login.result(), QDialog::Accepted);
        EXPECT_FALSE(programa::encerramentoPedido());
    }
    TLogin login(principal.get());
    // The result is ignored, as what matters is the message and the request to end the program.
    entrar(login, "BLOQ", "bloq");
    ASSERT_EQ(msg->dialogos.size(), 1);
    EXPECT_EQ(msg->ultimo().titulo, "Login não autorizado");
    EXPECT_EQ(msg->ultimo().texto,
              "Você está cadastrado no sistema, mas, não\npossui autorização para usá-lo neste momento. \n\n"
              "Consulte o administrador do sistema.");
    EXPECT_EQ(msg->ultimo().icone, Icone::Erro);
    EXPECT_TRUE(programa::encerramentoPedido());
}

TEST_F(TelaLoginTest, LogoffComSenhaErradaMantemSessaoAnterior) {
    {
        TLogin login(principal.get());
        ASSERT_TRUE(entrar(login, "MARIA", "abc"));
    }
    TLogin logoff(principal.get());
    // The second dialog stands for a change of user. Until a sign-in succeeds, the session and the
    // panels must still show MARIA, and the same dialog can then be tried again.
    EXPECT_FALSE(entrar(logoff, "JOAO", "errada"));
    EXPECT_EQ(sessao().UsuarioLogin, "MARIA");
    EXPECT_EQ(principal->painel(3), "MARIA");
    ASSERT_TRUE(entrar(logoff, "JOAO", "comum"));
    EXPECT_EQ(sessao().UsuarioLogin, "JOAO");
    EXPECT_EQ(sessao().UsuarioPerfil, "2");
    EXPECT_EQ(principal->painel(2), "00002");
    EXPECT_EQ(principal->btnLogoff->text(), "Logoff de: JOAO");
}

TEST_F(TelaLoginTest, CancelarFechaConexaoEEncerra) {
    TLogin login(principal.get());
    clicar(login.BitBtn2);
    EXPECT_TRUE(programa::encerramentoPedido());
    // Cancelling also closes the database connection, so nothing after this line may query it.
    EXPECT_FALSE(BancoDados::conectado());
    EXPECT_TRUE(sessao().UsuarioLogin.isEmpty());
}

TEST_F(TelaLoginTest, CamposLimitamTamanhoECaixa) {
    TLogin login(principal.get());
    EXPECT_EQ(login.ValorNome->maxLength(), 15);
    EXPECT_EQ(login.ValorSenha->maxLength(), 7);
    EXPECT_EQ(login.ValorSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(login.size(), QSize(377, 174));
    digitar(login.ValorNome, "maria");
    EXPECT_EQ(login.ValorNome->text(), "MARIA");
    digitar(login.ValorSenha, "ABC");
    // The password field lowers what is typed, and the name field raises it.
    EXPECT_EQ(login.ValorSenha->text(), "abc");
    // Of these 22 characters only the first 15 stay, in upper case.
    digitar(login.ValorNome, "umnomemuitolongodemais");
    EXPECT_EQ(login.ValorNome->text(), "UMNOMEMUITOLONG") << "15 characters at most";
}

TEST_F(TelaLoginTest, SairDaSenhaClicaOk) {
    TLogin login(principal.get());
    login.show();
    // Qt delivers focus changes only within the active window, and this test depends on the
    // password field losing the focus.
    QApplication::setActiveWindow(&login);
    digitar(login.ValorNome, "MARIA");
    digitar(login.ValorSenha, "abc");
    QApplication::processEvents();
    // BitBtn1 is not pressed here: leaving the password field must be enough to submit the dialog.
    // The events are processed afterwards so that an action queued by the focus change has run
    // before the result is read.
    clicar(login.ValorNome); // the password loses the focus
    QApplication::processEvents();
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(sessao().UsuarioLogin, "MARIA");
}

} // namespace

// The exit status of a run: non-zero when the program could not start or the
// user was refused at the sign-in; zero when the user chose to leave.
#include "app/Inicializacao.h"
#include "app/TLogin.h"
#include "core/Programa.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/Modais.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace telvara;
using namespace telvara::teste;

namespace {

// Runs the whole start-up through iniciarPrograma and compares its return value with the messages
// shown. Each test first sets how far the run gets: no configuration, a database that cannot be
// reached, or a sign-in that is refused or cancelled.
class SaidaProgramaTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        executarSql("INSERT INTO cadperfil (codperfil, AlteraJuros) VALUES (1, 'S')");
        executarSql("INSERT INTO cadempresa (codempresa, razaosocial) VALUES (1, 'EMPRESA')");
        // The password typed later matches this row, so the refusal comes from status N and not
        // from wrong credentials.
        executarSql("INSERT INTO cadusuario (codusur, login, senha, perfil, status) VALUES "
                    "(9, 'BLOQ', 'bloq', 1, 'N')");
    }
    int executar() { return iniciarPrograma(*qobject_cast<QApplication*>(QCoreApplication::instance())); }
};

TEST_F(SaidaProgramaTest, SemArquivoDeConfiguracaoTerminaComFalha) {
    // The fixture's own connection is dropped so the run cannot lean on it, and configurarConexao
    // is not called in this test.
    BancoDados::desconectar();
    EXPECT_EQ(executar(), programa::SaidaFalha);
    EXPECT_EQ(msg->mensagens(), QStringList{"Não existe o arquivo de configuração do sistema"});
}

TEST_F(SaidaProgramaTest, SemConexaoTerminaComFalha) {
    configurarConexao(*banco);
    // Written after configurarConexao, so only the database name is wrong.
    escreverArquivo(AppPaths::pastaExecutavel() + "banco.txt", "banco_que_nao_existe\n");
    EXPECT_EQ(executar(), programa::SaidaFalha);
    EXPECT_EQ(msg->mensagens(), QStringList{"Não foi possível conectar ao banco de dados."});
}

TEST_F(SaidaProgramaTest, UsuarioRecusadoTerminaComFalha) {
    configurarConexao(*banco);
    // Armed before the run, which waits at the sign-in until these keys arrive.
    quandoAbrir<TLogin>([](TLogin* login) {
        login->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(login));
        QTest::keyClicks(login->ValorNome, QStringLiteral("BLOQ"));
        QTest::keyClick(login->ValorNome, Qt::Key_Return);
        QTest::keyClicks(login->ValorSenha, QStringLiteral("bloq"));
        QTest::keyClick(login->ValorSenha, Qt::Key_Return);
    });
    EXPECT_EQ(executar(), programa::SaidaFalha);
    ASSERT_EQ(msg->dialogos.size(), 1);
    EXPECT_EQ(msg->ultimo().titulo, QStringLiteral("Login não autorizado"));
}

TEST_F(SaidaProgramaTest, CancelarNoLoginTerminaSemFalha) {
    configurarConexao(*banco);
    quandoAbrir<TLogin>([](TLogin* login) { QTest::keyClick(login->ValorNome, Qt::Key_Escape); });
    EXPECT_EQ(executar(), 0);
    // Esc is a choice of the user: the run returns 0, marks the program as ending and shows no
    // dialog.
    EXPECT_TRUE(programa::encerramentoPedido());
    EXPECT_TRUE(msg->dialogos.isEmpty());
}

} // namespace

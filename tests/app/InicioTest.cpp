/*
 * Checks how the main window starts and how the program ends. iniciar() is run with a configured
 * connection, without one, and with a table gone; then the ways out are tried: Esc, the exit
 * button and the window frame. The tests read their results from shared state: the database
 * connection, estadoPrincipal(), the shutdown request and the recorded messages. Connection
 * settings must be in place before iniciar(), and answers must be queued before the action that
 * asks.
 */
#include "app/TfrmPrincipalChamados.h"
#include "core/Programa.h"
#include "core/Sessao.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/Entrada.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

using namespace telvara;
using namespace telvara::teste;

namespace {

class InicioTest : public TesteComBanco {};

TEST_F(InicioTest, IniciarDefineValoresConectaEContaEmpresas) {
    executarSql("INSERT INTO cadempresa (codempresa, razaosocial) VALUES (1, 'A'), (2, 'B'), (3, 'C')");
    configurarConexao(*banco);
    // Dropped on purpose, so that being connected afterwards can only be the work of iniciar().
    BancoDados::desconectar();
    // This value, the zero width and the tab chosen below differ from the expected results, so the
    // checks prove iniciar() set them: false becomes true, 0 becomes 48, tab 2 becomes 0.
    estadoPrincipal().VendaDeChamado = false;
    estadoPrincipal().LarguraImpressao = 0;
    TfrmPrincipalChamados janela;
    janela.RzPageControl1->setCurrentIndex(2);
    ASSERT_TRUE(janela.iniciar());
    EXPECT_TRUE(BancoDados::conectado());
    EXPECT_EQ(estadoPrincipal().QtdeEmpresas, 3);
    EXPECT_EQ(estadoPrincipal().LarguraImpressao, 48);
    EXPECT_EQ(estadoPrincipal().TamanhoFonteImpressao, 7);
    EXPECT_TRUE(estadoPrincipal().VendaDeChamado);
    EXPECT_EQ(janela.RzPageControl1->currentIndex(), 0);
    EXPECT_EQ(janela.RzPageControl1->tabText(0), "OPERAÇÃO");
    EXPECT_TRUE(QRegularExpression("^TELVARA - ATUALIZADO EM \\d\\d/\\d\\d/\\d{4} - \\d\\d:\\d\\d:\\d\\d$")
                    .match(janela.windowTitle()).hasMatch())
        << janela.windowTitle().toStdString();
    EXPECT_EQ(janela.painel(0), "Quorvel");
    EXPECT_EQ(janela.painel(2), "000000");
    EXPECT_EQ(janela.painel(3), "USUÁRIO");
    EXPECT_EQ(janela.painel(13), "Servidor :");
    EXPECT_TRUE(msg->dialogos.isEmpty());
}

// No connection is configured here, so iniciar() must return false and also ask the program to
// end.
TEST_F(InicioTest, SemSysTxtIniciarFalhaSemConectar) {
    BancoDados::desconectar();
    TfrmPrincipalChamados janela;
    EXPECT_FALSE(janela.iniciar());
    EXPECT_FALSE(BancoDados::conectado());
    EXPECT_TRUE(programa::encerramentoPedido());
}

TEST_F(InicioTest, EscComNaoMantemOProgramaEAConexao) {
    TfrmPrincipalChamados janela;
    // Queued first because sendEvent delivers the key at once and the question is answered before
    // it returns.
    msg->respostas.push_back(Resposta::Nao);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&janela, &esc);
    EXPECT_EQ(msg->perguntas(), QStringList{"Deseja sair do sistema?"});
    EXPECT_FALSE(programa::encerramentoPedido());
    EXPECT_TRUE(BancoDados::conectado());
}

TEST_F(InicioTest, SairComSimFechaConexaoEEncerra) {
    TfrmPrincipalChamados janela;
    msg->respostas.push_back(Resposta::Sim);
    clicar(janela.btnSair);
    EXPECT_TRUE(programa::encerramentoPedido());
    EXPECT_FALSE(BancoDados::conectado());
}

TEST_F(InicioTest, FecharPelaMolduraEncerraSemPerguntar) {
    // On the heap because WA_DeleteOnClose makes Qt delete the window after close(); a local
    // object would be destroyed twice.
    auto* janela = new TfrmPrincipalChamados;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->show();
    janela->close();
    EXPECT_TRUE(msg->perguntas().isEmpty());
    EXPECT_TRUE(programa::encerramentoPedido());
    EXPECT_FALSE(BancoDados::conectado());
}

} // namespace

namespace {
// A failed count is not fatal: one error message, a count of 0, and start-up still succeeds.
TEST_F(InicioTest, FalhaAoContarEmpresasMostraErroESegueComZero) {
    configurarConexao(*banco);
    executarSql("DROP TABLE cadempresa");
    TfrmPrincipalChamados janela;
    EXPECT_TRUE(janela.iniciar());
    EXPECT_EQ(estadoPrincipal().QtdeEmpresas, 0);
    ASSERT_EQ(msg->mensagens().size(), 1);
    EXPECT_EQ(msg->ultimo().icone, Icone::Erro);
    EXPECT_FALSE(programa::encerramentoPedido());
}
} // namespace

namespace {
// However many buttons a tab holds, the window fits an ordinary screen: the
// tab scrolls sideways instead of widening the work area past the screen.
TEST_F(InicioTest, JanelaCabeEmTelaComum) {
    TfrmPrincipalChamados janela;
    EXPECT_LE(janela.minimumSizeHint().width(), 1024);
    janela.resize(1280, 720);
    janela.show();
    // Lets pending layout and resize events run before the width is measured.
    QApplication::processEvents();
    EXPECT_LE(janela.Image1->width(), 1280);
}
} // namespace

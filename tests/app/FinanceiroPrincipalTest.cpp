// The buttons of the "FINANCEIRO" tab whose screens exist open them; the
// others stay disabled until their screens are written.
#include "app/TfrmPrincipalChamados.h"
#include "payables/TfrmBaixaDeTituloAPagar.h"
#include "payables/TfrmManutencaoTitulos.h"
#include "receivables/TfrmCadastroBanco.h"
#include "receivables/TfrmGeradorNFServico.h"
#include "receivables/TfrmGeradorRemessa.h"
#include "receivables/TfrmNotasServico.h"
#include "sales/TfrmManutencaoPedidosPendentes.h"
#include "screens/base/Grade.h"
#include "treasury/TfrmCaixa.h"
#include "treasury/TfrmChecagem.h"
#include "treasury/TfrmControleCheques.h"
#include "treasury/TfrmDepositoCheque.h"
#include "treasury/TfrmDepositoDinheiro.h"
#include "treasury/TfrmTransferenciaNumerarios.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"

#include "core/Sessao.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>

using namespace telvara;
using namespace telvara::teste;

namespace {

// Gives the tests a database holding one bank row and switches off the main window's dashboard, so
// a click on a tab button is the only thing that opens a screen.
class FinanceiroPrincipalTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // The hook is static, so it has to be replaced before a test builds its window. While it
        // is null, showing the main window brings the dashboard into the work area, as the layout
        // tests rely on; the empty lambda keeps it out.
        TfrmPrincipalChamados::trazerPainel = [](TfrmPrincipalChamados*) {};
        // This single row is what the bank screen's list is expected to count as 1.
        executarSql("INSERT INTO cadbanco (codbanco, banco, caixa) VALUES (1, 'CAIXA LOJA', 'S')");
    }
    void TearDown() override {
        // The hook outlives the fixture. Left in place, it would keep the dashboard away from
        // later tests in the same process that need it.
        TfrmPrincipalChamados::trazerPainel = nullptr;
        TesteComBanco::TearDown();
    }
};

} // namespace

// Two buttons lead to the same screen. The loop runs the whole cycle for both: arm the handler,
// click, check and close inside the handler, then confirm that nothing stayed open before the
// second button is tried.
TEST_F(FinanceiroPrincipalTest, OsDoisBotoesDeBancoAbremOCadastroDeBanco) {
    TfrmPrincipalChamados j;
    for (const char* nome : {"btnOpCadastroBanco", "btnOpCadastroBanco2"}) {
        SCOPED_TRACE(nome);
        // Declared inside the loop so the second button cannot pass on the first one's result. The
        // handler captures it by reference, which holds because the click that runs the handler
        // comes before the end of this scope.
        bool vista = false;
        // Has to be armed before the click: the lines after the click expect the screen already
        // closed and freed, so the checks and the closing key must happen while the click is still
        // being handled.
        quandoAbrir<receber::TfrmCadastroBanco>([&](receber::TfrmCadastroBanco* t) {
            vista = true;
            // The global pointer must already name this very screen while it is open, not only
            // after it closes.
            EXPECT_EQ(receber::frmCadastroBanco.data(), t);
            EXPECT_EQ(t->RzPageControl1->currentWidget(), t->tsListagem);
            EXPECT_EQ(t->qryLista->linhas(), 1);
            // Esc goes where a person's key goes: the screen's focused field.
            QWidget* foco = t->focusWidget();
            // focusWidget() returns null when no field of the screen has taken the focus; the key
            // then goes to the screen itself. Esc is also what closes the screen, and the checks
            // after the click depend on that.
            QTest::keyClick(foco ? foco : static_cast<QWidget*>(t), Qt::Key_Escape);
        });
        QPushButton* b = j.findChild<QPushButton*>(nome);
        ASSERT_TRUE(b);
        // A disabled button ignores mouse clicks, so the test stops here with a clear reason
        // instead of failing later because no screen appeared.
        ASSERT_TRUE(b->isEnabled());
        clicar(b);
        // The expectations in the handler count only if it ran. Without this flag, a button that
        // opens nothing would skip them unnoticed.
        EXPECT_TRUE(vista);
        EXPECT_TRUE(receber::frmCadastroBanco.isNull()) << "freed when closed";
    }
}

// Same cycle as the bank test, for a single button: the handler checks the open screen and sends
// Esc, and the code after the click checks that it ran and that the screen is gone.
TEST_F(FinanceiroPrincipalTest, BaixaPagamentosAbreOMenuDeBaixa) {
    TfrmPrincipalChamados j;
    bool vista = false;
    quandoAbrir<pagar::TfrmBaixaDeTituloAPagar>([&](pagar::TfrmBaixaDeTituloAPagar* t) {
        vista = true;
        EXPECT_EQ(pagar::frmBaixaDeTituloAPagar.data(), t);
        EXPECT_EQ(t->windowTitle(), QStringLiteral("BAIXA DE TÍTULO A PAGAR"));
        QWidget* foco = t->focusWidget();
        QTest::keyClick(foco ? foco : static_cast<QWidget*>(t), Qt::Key_Escape);
    });
    QPushButton* b = j.findChild<QPushButton*>("btnOpContasagar");
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled());
    clicar(b);
    EXPECT_TRUE(vista);
    EXPECT_TRUE(pagar::frmBaixaDeTituloAPagar.isNull()) << "freed when closed";
}

// Besides the title, this one requires the screen to be modal, which can only be asked inside the
// handler because the screen no longer exists once the click returns.
TEST_F(FinanceiroPrincipalTest, ConsultaChequesAbreOControle) {
    TfrmPrincipalChamados j;
    bool vista = false;
    quandoAbrir<tesouraria::TfrmControleCheques>([&](tesouraria::TfrmControleCheques* t) {
        vista = true;
        EXPECT_EQ(tesouraria::frmControleCheques.data(), t);
        EXPECT_EQ(t->windowTitle(), QStringLiteral("Controle de Cheques"));
        EXPECT_TRUE(t->isModal());
        QWidget* foco = t->focusWidget();
        QTest::keyClick(foco ? foco : static_cast<QWidget*>(t), Qt::Key_Escape);
    });
    QPushButton* b = j.findChild<QPushButton*>("btnOpControlCheque");
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled());
    clicar(b);
    EXPECT_TRUE(vista);
    EXPECT_TRUE(tesouraria::frmControleCheques.isNull()) << "freed when closed";
}

TEST_F(FinanceiroPrincipalTest, DepositoChequesAbreODeposito) {
    TfrmPrincipalChamados j;
    bool vista = false;
    quandoAbrir<tesouraria::TfrmDepositoCheque>([&](tesouraria::TfrmDepositoCheque* t) {
        vista = true;
        EXPECT_EQ(tesouraria::frmDepositoCheque.data(), t);
        // The title is compared exactly, accents included, so a change of spelling in the screen
        // has to be made here too.
        EXPECT_EQ(t->windowTitle(), QStringLiteral("Depósito de Cheques"));
        EXPECT_TRUE(t->isModal());
        QWidget* foco = t->focusWidget();
        QTest::keyClick(foco ? foco : static_cast<QWidget*>(t), Qt::Key_Escape);
    });
    QPushButton* b = j.findChild<QPushButton*>("btnOpDepositoCheque");
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled());
    clicar(b);
    EXPECT_TRUE(vista);
    EXPECT_TRUE(tesouraria::frmDepositoCheque.isNull()) << "freed when closed";
}

// A modal screen again, so the handler both inspects it and closes it before the click returns.
TEST_F(FinanceiroPrincipalTest, TransferenciaDeNumerariosAbreOLivro) {
    TfrmPrincipalChamados j;
    bool vista = false;
    quandoAbrir<tesouraria::TfrmTransferenciaNumerarios>([&](tesouraria::TfrmTransferenciaNumerarios* t) {
        vista = true;
        EXPECT_EQ(tesouraria::frmTransferenciaNumerarios.data(), t);
        EXPECT_EQ(t->windowTitle(), QStringLiteral("Transferencia de Numerários"));
        EXPECT_TRUE(t->isModal());
        QWidget* foco = t->focusWidget();
        QTest::keyClick(foco ? foco : static_cast<QWidget*>(t), Qt::Key_Escape);
    });
    QPushButton* b = j.findChild<QPushButton*>("btnOpTransferenciaNumerarios");
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled());
    clicar(b);
    EXPECT_TRUE(vista);
    EXPECT_TRUE(tesouraria::frmTransferenciaNumerarios.isNull()) << "freed when closed";
}

TEST_F(FinanceiroPrincipalTest, DepositoDinheiroAbreODeposito) {
    TfrmPrincipalChamados j;
    bool vista = false;
    quandoAbrir<tesouraria::TfrmDepositoDinheiro>([&](tesouraria::TfrmDepositoDinheiro* t) {
        vista = true;
        EXPECT_EQ(tesouraria::frmDepositoDinheiro.data(), t);
        EXPECT_EQ(t->windowTitle(), QStringLiteral("Depósito em Dinheiro"));
        EXPECT_TRUE(t->isModal());
        QWidget* foco = t->focusWidget();
        QTest::keyClick(foco ? foco : static_cast<QWidget*>(t), Qt::Key_Escape);
    });
    QPushButton* b = j.findChild<QPushButton*>("btnOpDepositoDinheiro");
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled());
    clicar(b);
    EXPECT_TRUE(vista);
    EXPECT_TRUE(tesouraria::frmDepositoDinheiro.isNull()) << "freed when closed";
}

// Checks identity, title and release, but makes no demand about modality.
TEST_F(FinanceiroPrincipalTest, PedidosPendentesAbreAManutencao) {
    TfrmPrincipalChamados j;
    bool vista = false;
    quandoAbrir<vendas::TfrmManutencaoPedidosPendentes>([&](vendas::TfrmManutencaoPedidosPendentes* t) {
        vista = true;
        EXPECT_EQ(vendas::frmManutencaoPedidosPendentes.data(), t);
        EXPECT_EQ(t->windowTitle(), QStringLiteral("MANUTENÇÃO DE PEDIDOS PENDENTES"));
        QWidget* foco = t->focusWidget();
        QTest::keyClick(foco ? foco : static_cast<QWidget*>(t), Qt::Key_Escape);
    });
    // findChild matches object names case-sensitively. The lower-case "op" is part of this name;
    // written as "Op", the lookup would give null and the test would stop at the next line.
    QPushButton* b = j.findChild<QPushButton*>("btnopManutencaoPedidosPendentes");
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled());
    clicar(b);
    EXPECT_TRUE(vista);
    EXPECT_TRUE(vendas::frmManutencaoPedidosPendentes.isNull()) << "freed when closed";
}

TEST_F(FinanceiroPrincipalTest, ManutencaoDeTitulosAbreAsDuasAbas) {
    TfrmPrincipalChamados j;
    bool vista = false;
    quandoAbrir<pagar::TfrmManutencaoTitulos>([&](pagar::TfrmManutencaoTitulos* t) {
        vista = true;
        EXPECT_EQ(pagar::frmManutencaoTitulos.data(), t);
        EXPECT_EQ(t->windowTitle(), QStringLiteral("Manutenção de Títulos"));
        // Both tabs must exist as soon as the screen opens, before anything is chosen in it.
        EXPECT_EQ(t->PageControl1->count(), 2);
        QWidget* foco = t->focusWidget();
        QTest::keyClick(foco ? foco : static_cast<QWidget*>(t), Qt::Key_Escape);
    });
    QPushButton* b = j.findChild<QPushButton*>("btnOpManutencaoTitulos");
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled());
    clicar(b);
    EXPECT_TRUE(vista);
    EXPECT_TRUE(pagar::frmManutencaoTitulos.isNull()) << "freed when closed";
}

// The handler runs with the screen open, so modality and the global pointer are checked there;
// release is checked after the click.
TEST_F(FinanceiroPrincipalTest, GeradorDeRemessaAbreModal) {
    TfrmPrincipalChamados j;
    bool vista = false;
    quandoAbrir<receber::TfrmGeradorRemessa>([&](receber::TfrmGeradorRemessa* t) {
        vista = true;
        EXPECT_EQ(receber::frmGeradorRemessa.data(), t);
        EXPECT_EQ(t->windowTitle(), QStringLiteral("Gerador de Remessa"));
        EXPECT_TRUE(t->isModal());
        QWidget* foco = t->focusWidget();
        QTest::keyClick(foco ? foco : static_cast<QWidget*>(t), Qt::Key_Escape);
    });
    QPushButton* b = j.findChild<QPushButton*>("btnOpGerRemessa");
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled());
    clicar(b);
    EXPECT_TRUE(vista);
    EXPECT_TRUE(receber::frmGeradorRemessa.isNull()) << "freed when closed";
}

// Opens two screens one after the other in the same main window. Both leave by their own exit
// button rather than by Esc, and separate flags tell which one failed to open.
TEST_F(FinanceiroPrincipalTest, NotasDeServicoAbremSuasTelas) {
    TfrmPrincipalChamados j;
    bool gerador = false, relacao = false;
    quandoAbrir<receber::TfrmGeradorNFServico>([&](receber::TfrmGeradorNFServico* t) {
        gerador = true;
        EXPECT_EQ(receber::frmGeradorNFServico.data(), t);
        EXPECT_TRUE(t->isModal());
        clicar(t->btnSair);
    });
    clicar(j.findChild<QPushButton*>("btnOpDigitacaoServico"));
    // Armed only after the first click is over, so just one handler is waiting at a time.
    quandoAbrir<receber::TfrmNotasServico>([&](receber::TfrmNotasServico* t) {
        relacao = true;
        EXPECT_EQ(t->windowTitle(), QStringLiteral("NOTAS DE SAIDAS DE SERVIÇOS"));
        clicar(t->btnSair);
    });
    clicar(j.findChild<QPushButton*>("btnOpRelNotasServico"));
    EXPECT_TRUE(gerador);
    EXPECT_TRUE(relacao);
    EXPECT_TRUE(receber::frmGeradorNFServico.isNull()) << "freed when closed";
    EXPECT_TRUE(receber::frmNotasServico.isNull()) << "freed when closed";
}

// Unlike the modal screens, this one stays open inside the work area after the click returns. No
// handler is needed: the checks simply follow the click, and the test has to dispose of the screen
// itself.
TEST_F(FinanceiroPrincipalTest, ChegagemAbreAConciliacaoNaAreaDeTrabalho) {
    // The session is shared by the whole program, so the user and company codes are set before the
    // window and the screen are built.
    sessao().UsuarioCodigo = QStringLiteral("8");
    sessao().EmpresaCodigo = QStringLiteral("1");
    TfrmPrincipalChamados j;
    j.resize(1300, 900);
    j.show();
    QPushButton* b = j.findChild<QPushButton*>("btnOpChecagem");
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled());
    clicar(b);
    // An assertion rather than an expectation, because the next lines dereference the pointer.
    ASSERT_TRUE(tesouraria::frmChecagem);
    // mdiArea() names the area that holds the subwindow, so equality with Image1 proves the screen
    // sits in this window's work area and does not float on its own.
    EXPECT_EQ(tesouraria::frmChecagem->janela()->mdiArea(), j.Image1);
    EXPECT_EQ(tesouraria::frmChecagem->windowTitle(), QStringLiteral("Checagem"));
    EXPECT_TRUE(msg->dialogos.isEmpty());
    // Nothing has closed the screen yet. Deleting it here ends it while the main window is still
    // alive, before j leaves scope.
    delete tesouraria::frmChecagem.data();
}

// Follows the same path as the Checagem test: set the session, show the window, click, then
// inspect the screen that remains in the work area.
TEST_F(FinanceiroPrincipalTest, CaixaAbreOLivroCaixaNaAreaDeTrabalho) {
    sessao().UsuarioCodigo = QStringLiteral("1");
    sessao().EmpresaCodigo = QStringLiteral("1");
    TfrmPrincipalChamados j;
    j.resize(1300, 900);
    j.show();
    // The cash book hangs on a button with this object name; the lookup needs the exact spelling.
    QPushButton* b = j.findChild<QPushButton*>("btnOpFatuamento");
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled());
    clicar(b);
    ASSERT_TRUE(tesouraria::frmCaixa);
    EXPECT_EQ(tesouraria::frmCaixa->janela()->mdiArea(), j.Image1);
    EXPECT_EQ(tesouraria::frmCaixa->windowTitle(), QStringLiteral("CAIXA"));
    // Opening must raise no message at all, so a screen that appears together with an error still
    // fails.
    EXPECT_TRUE(msg->dialogos.isEmpty());
    delete tesouraria::frmCaixa.data();
}

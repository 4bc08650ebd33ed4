// The main window with a table gone: the button whose screen reads it ends
// in one Portuguese message (the server's text in the detail), nothing is
// left open, and the same button opens the screen once the table is back.
#include "app/TfrmPrincipalChamados.h"
#include "cadastros/TfrmCadCliente.h"
#include "core/BancoDados.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Modais.h"

#include <QPushButton>
#include <QTest>

using namespace telvara;
using namespace telvara::teste;

namespace {

class PrincipalComErroTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        TfrmPrincipalChamados::trazerPainel = [](TfrmPrincipalChamados*) {};
        executarSql("INSERT INTO cadcliente (codcli, cliente) VALUES (1, 'POSTO A')");
    }
    void TearDown() override {
        TfrmPrincipalChamados::trazerPainel = nullptr;
        TesteComBanco::TearDown();
    }
};

TEST_F(PrincipalComErroTest, BotaoDeTelaQueNaoLeSuaTabelaAvisaEAJanelaSegue) {
    TfrmPrincipalChamados j;
    j.show();
    QPushButton* clientes = j.findChild<QPushButton*>("btnCadCliente");
    ASSERT_TRUE(clientes);
    {
        TabelaRetirada fora("cadcliente");
        QTest::mouseClick(clientes, Qt::LeftButton);
        esperarUmaMensagemDeTabelaAusente(*msg, "cadcliente");
        EXPECT_TRUE(frmCadCliente.isNull()); // the half-built screen was freed
    }
    int linhas = -1;
    quandoAbrir<TfrmCadCliente>([&](TfrmCadCliente* t) {
        linhas = t->modeloClientes->linhas();
        QTest::mouseClick(t->findChild<QPushButton*>("btnSair"), Qt::LeftButton);
    });
    QTest::mouseClick(clientes, Qt::LeftButton);
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(msg->mensagens().size(), 1);
}

} // namespace

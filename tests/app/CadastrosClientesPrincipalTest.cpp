// "CLIENTES" and "EQUIPAMENTOS" of the main window open the customer and the
// equipment registers as modal screens, freed when they close.
#include "app/TfrmPrincipalChamados.h"
#include "cadastros/TfrmCadCliente.h"
#include "calls/TfrmCadEquipamentos.h"
#include "screens/base/Grade.h"
#include "tests/support/Modais.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"

#include <QPushButton>
#include <QTabWidget>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

class CadastrosPrincipalTest : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        // No dashboard: it is not what these tests look at.
        TfrmPrincipalChamados::trazerPainel = [](TfrmPrincipalChamados*) {};
        executarSql("INSERT INTO cadcliente (codcli, cliente) VALUES (1, 'POSTO A')");
    }
    void TearDown() override
    {
        TfrmPrincipalChamados::trazerPainel = nullptr;
        TesteComBanco::TearDown();
    }
};

} // namespace

TEST_F(CadastrosPrincipalTest, ClientesAbreOCadastroDeClientes) {
    TfrmPrincipalChamados j;
    bool vista = false;
    quandoAbrir<TfrmCadCliente>([&](TfrmCadCliente* t) {
        vista = true;
        EXPECT_EQ(frmCadCliente.data(), t);
        EXPECT_EQ(t->PageControl1->currentWidget(), t->tsListagem);
        EXPECT_EQ(t->modeloClientes->linhas(), 1);
        clicar(t->findChild<QPushButton*>("btnSair"));
    });
    QPushButton* b = j.findChild<QPushButton*>("btnCadCliente");
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled());
    clicar(b);
    EXPECT_TRUE(vista);
    EXPECT_TRUE(frmCadCliente.isNull());
}

TEST_F(CadastrosPrincipalTest, EquipamentosAbreComListagemESemCliente) {
    TfrmPrincipalChamados j;
    ClienteEquipamento = "1";
    bool vista = false;
    quandoAbrir<TfrmCadEquipamentos>([&](TfrmCadEquipamentos* t) {
        vista = true;
        EXPECT_EQ(t->PageControl1->currentWidget(), t->tsListagem);
        EXPECT_TRUE(ClienteEquipamento.isEmpty());
        clicar(t->findChild<QPushButton*>("btnSair"));
    });
    QPushButton* b = j.findChild<QPushButton*>("btnCadEquipamentos");
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled());
    clicar(b);
    EXPECT_TRUE(vista);
    EXPECT_TRUE(frmCadEquipamentos.isNull());
}

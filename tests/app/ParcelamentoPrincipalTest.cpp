// The main window puts the instalment plan behind its hand-over and lends
// the treasury's holder register to it, so that the sales screen and the
// receivables open the plan and find cheque holders.
#include "app/TfrmPrincipalChamados.h"
#include "receivables/TfrmParcelamento.h"
#include "screens/base/Correntistas.h"
#include "screens/base/Parcelamento.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"

#include <QLabel>
#include <QPushButton>

using namespace telvara;
using namespace telvara::teste;

namespace {

// Checks that building the main window fills two program-wide hooks: the opener behind
// abrirParcelamento and the functions in acessoCorrentistas. SetUp empties both beforehand, so
// what the test finds there was put in by the window, and TearDown empties them again for the
// tests that follow.
class ParcelamentoPrincipalTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // An empty function keeps the dashboard from opening with the window.
        TfrmPrincipalChamados::trazerPainel = [](TfrmPrincipalChamados*) {};
        definirAbridorParcelamento(nullptr);
        acessoCorrentistas() = {};
    }
    void TearDown() override {
        definirAbridorParcelamento(nullptr);
        acessoCorrentistas() = {};
        TfrmPrincipalChamados::trazerPainel = nullptr;
        TesteComBanco::TearDown();
    }
};

} // namespace

TEST_F(ParcelamentoPrincipalTest, JanelaPrincipalLigaOParcelamentoEOsCorrentistas) {
    executarSql("INSERT INTO cadcorrentista (codcor, correntista, cpf) VALUES (3, 'ANA LIMA', '529.982.247-25')");
    TfrmPrincipalChamados j;
    ASSERT_TRUE(acessoCorrentistas().procurar);
    ASSERT_TRUE(acessoCorrentistas().gravar);
    // Searched by digits alone, while the row stores the number with dots and a dash, so the
    // lookup has to ignore punctuation.
    const auto achado = acessoCorrentistas().procurar(false, QStringLiteral("52998224725"));
    ASSERT_TRUE(achado.has_value());
    EXPECT_EQ(achado->codcor, 3);
    EXPECT_EQ(achado->correntista, "ANA LIMA");

    PedidoParcelamento p;
    p.pedido = 77;
    p.valor = Dinheiro::deReais(10);
    p.mostrarProcessar = false;
    // Armed before the plan is opened, because this callback is what closes it through btnSair.
    auto espera = quandoAbrir<receber::TfrmParcelamento>([](receber::TfrmParcelamento* t) {
        EXPECT_EQ(t->lblPedido->text(), "77");
        clicar(t->btnSair);
    });
    EXPECT_TRUE(abrirParcelamento(&j, p));
    EXPECT_TRUE(espera->liberada());
}

// The order search opened from the sales screen: printing an order of the
// list leaves the order open in the sales screen as it was.
#include "sales/EstacaoTrabalho.h"
#include "sales/TfrmProcPed2.h"
#include "sales/TfrmVendas.h"
#include "screens/base/Grade.h"
#include "screens/base/ImpressaoPedido.h"
#include "tests/sales/DadosVendas.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace telvara;
using namespace telvara::teste;
using namespace telvara::vendas;

namespace {

// Drives the sales screen and its order search with typed keys and clicks against a test database.
// The fixture adds two customers, freezes the station clock at kHoje and swaps the order printer
// for a list that records numbers. The test opens one order through the search, saves it, then
// prints the other customer's order from a second search and leaves with Escape. The sales screen
// must still hold the first order.
const QDate kHoje(2026, 12, 18);

class PesquisaVendasTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        entrarComo(QStringLiteral("1"));
        clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
        clienteVenda(31, QStringLiteral("AUTO POSTO LUA"));
        moeda_ = moedaVenda(QStringLiteral("DINHEIRO"), QStringLiteral("D"));
        relogio_ = definirEstacaoTrabalho({[] { return QDateTime(kHoje, QTime(9, 0)); },
                                           [] { return QStringLiteral("192.168.10.57"); }});
        // The lambda captures the fixture, so TearDown has to put the previous printer back before
        // the fixture is destroyed.
        impressor_ = definirImpressorPedido([this](QWidget*, qint64 numped) { impressos << numped; });
    }
    void TearDown() override {
        definirImpressorPedido(impressor_);
        definirEstacaoTrabalho(relogio_);
        TesteComBanco::TearDown();
    }
    // Inserts an order dated two days before the frozen clock, inside the search's default period,
    // and returns its generated number.
    qint64 pedido(const QString& tipo, int codcli) {
        return executarSql(QStringLiteral("INSERT INTO pedido (dtpedido, codcli, tipopedido, Estatistica, codforma, "
                                          "codmoeda) VALUES (?, ?, ?, 'S', 1, ?)"),
                           {kHoje.addDays(-2), codcli, tipo, moeda_})
            .ultimoId()
            .toLongLong();
    }
    QList<qint64> impressos;

private:
    int moeda_ = 0;
    EstacaoTrabalho relogio_;
    ImpressorPedido impressor_;
};

TEST_F(PesquisaVendasTeste, ImprimirDaPesquisaNaoMudaOPedidoAberto) {
    const qint64 aberto = pedido(QStringLiteral("O"), 30);
    const qint64 outro = pedido(QStringLiteral("I"), 31);
    TfrmVendas tela;
    tela.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    // The order is opened through the search, as the user does.
    auto abrir = quandoAbrir<TfrmProcPed2>([aberto](TfrmProcPed2* t) {
        // A failed ASSERT in here returns from the lambda alone, so the double click is skipped
        // while the test body goes on.
        digitar(t->Edit1, QStringLiteral("ESTRELA"));
        ASSERT_EQ(t->qryLista->linhas(), 1);
        EXPECT_EQ(t->qryLista->valor(0, QStringLiteral("numped")).toLongLong(), aberto);
        duploCliqueLinha(t->RzDBGrid1, 0, 4);
    });
    clicar(tela.btnPesquisar);
    ASSERT_TRUE(abrir->liberada());
    ASSERT_EQ(tela.NumeroPedido(), aberto);
    // Saved as it was: the search can be opened again.
    clicar(tela.btnSalvar);
    ASSERT_TRUE(tela.btnPesquisar->isEnabled()) << msg->ultimo().texto.toStdString();
    // Another order printed from the search, which is then closed without a pick.
    auto imprimir = quandoAbrir<TfrmProcPed2>([](TfrmProcPed2* t) {
        digitar(t->Edit1, QStringLiteral("LUA"));
        ASSERT_EQ(t->qryLista->linhas(), 1);
        clicarLinha(t->RzDBGrid1, 0);
        // Ctrl+P prints the selected row. The search must survive it, since Escape is what closes
        // it, with no order picked.
        QTest::keyClick(t->RzDBGrid1, Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(t->isVisible());
        teclar(t, Qt::Key_Escape);
    });
    clicar(tela.btnPesquisar);
    EXPECT_TRUE(imprimir->liberada());
    // Comparing the whole list also catches a second print or one of the open order.
    EXPECT_EQ(impressos, QList<qint64>{outro});
    EXPECT_EQ(tela.NumeroPedido(), aberto);
}

} // namespace

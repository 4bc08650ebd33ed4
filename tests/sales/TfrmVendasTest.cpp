// The sales screen driven as a person does: "Novo" in both modes with the
// workstation's clock and address, the kinds offered by profile, the
// discount fields, saving and the never-saved order on "Cancelar".
#include "sales/EstacaoTrabalho.h"
#include "sales/PedidoRepositorio.h"
#include "sales/TfrmVendas.h"
#include "screens/base/Grade.h"
#include "tests/sales/DadosVendas.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"
#include "sales/TfrmProcCli3.h"
#include "sales/TfrmProcPed2.h"
#include "sales/TfrmProcProd2.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "printing/RelatorioBandas.h"

#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::vendas;
using namespace telvara::teste;

namespace {

// Runs the sales screen through typing, clicks and its search dialogs, then checks both what it
// displays and what it wrote to the order, line, product and service call tables. The fixture
// prepares one customer, one product and two payment means, and fixes the clock and the address. A
// test builds the screen in counter mode or with a list of service calls, hands it to abrir, and
// from then on works through tela. The order number kept by the screen links the two sides: coluna
// uses it to read the stored row, and it goes back to 0 once the order is gone.
class TfrmVendasTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        entrarComo(QStringLiteral("1"));
        clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
        // The default product is code 1 at a list price of 100 with 10 in stock; the sums and
        // stock figures below start from these.
        produtoVenda({});
        moedaVenda(QStringLiteral("DINHEIRO"), QStringLiteral("D"));
        // The second payment means is there to be left out: the screen's list must not offer it.
        moedaVenda(QStringLiteral("BOLETO BANCARIO"), QStringLiteral("BD"));
        // The previous workstation is kept for TearDown, so the fixed clock and address end with
        // the test.
        anterior = definirEstacaoTrabalho({[] { return QDateTime(QDate(2026, 12, 18), QTime(9, 30, 15)); },
                                           [] { return QStringLiteral("192.168.10.57"); }});
    }
    void TearDown() override {
        // The screen is destroyed first, while the database and the workstation it was built with
        // are still in place.
        tela.reset();
        definirEstacaoTrabalho(anterior);
        TesteComBanco::TearDown();
    }
    // Takes ownership. When a test opens a second screen, the new one is already built before the
    // old one is destroyed here. The wait matters for the key presses that follow, which need an
    // active window.
    void abrir(std::unique_ptr<TfrmVendas> t) {
        tela = std::move(t);
        tela->show();
        QTest::qWaitForWindowActive(tela.get());
    }
    // The column name is pasted into the SQL, so it must be a literal of the tests. After a
    // cancelled order the number is 0 and no row matches; keep the number in a local variable when
    // the row is needed later.
    QString coluna(const QString& c) {
        return textoColuna(QStringLiteral("SELECT ") + c + QStringLiteral(" FROM pedido WHERE numped = ?"), {tela->NumeroPedido()});
    }
    std::unique_ptr<TfrmVendas> tela;
    EstacaoTrabalho anterior;
};

TEST_F(TfrmVendasTest, NovoEmCadaModoGravaAsColunas) {
    chamadoVenda(105, 30, QStringLiteral("OS-105"), QDate(2026, 12, 1));
    struct Caso {
        bool deChamado;
        QString tipo;
        QString codcli;
        QString codChamado;
    };
    // Counter mode starts a quote, "O", with customer 0. Service call mode starts an order, "I",
    // with the customer of the calls already filled in.
    const Caso casos[] = {{false, QStringLiteral("O"), QStringLiteral("0"), QString()},
                          {true, QStringLiteral("I"), QStringLiteral("30"), QStringLiteral("105")}};
    for (const Caso& c : casos) {
        if (c.deChamado)
            abrir(std::make_unique<TfrmVendas>(nullptr, CobrancaChamados{{{105, QStringLiteral("OS-105")}}, 30}));
        else
            abrir(std::make_unique<TfrmVendas>());
        clicar(tela->btnNovo);
        // Without a number the column checks below would have no row to read, so the test stops
        // here.
        ASSERT_GT(tela->NumeroPedido(), 0);
        EXPECT_EQ(coluna(QStringLiteral("tipopedido")), c.tipo);
        EXPECT_EQ(coluna(QStringLiteral("codcli")), c.codcli);
        // The address is stored without its dots: 192, 168, 10 and 57 run together.
        EXPECT_EQ(coluna(QStringLiteral("IpMaquina")), QStringLiteral("1921681057"));
        EXPECT_EQ(coluna(QStringLiteral("dtpedido")), QStringLiteral("2026-12-18"));
        EXPECT_EQ(coluna(QStringLiteral("hrpedido")), QStringLiteral("09:30:15"));
        EXPECT_EQ(coluna(QStringLiteral("Estatistica")), QStringLiteral("S"));
        // A new order is written at once, but its quote number stays 0 until the first successful
        // save.
        EXPECT_EQ(coluna(QStringLiteral("NumOrcamento")), QStringLiteral("0"));
        // Two flags in one comparison: released is S, invoiced is N.
        EXPECT_EQ(coluna(QStringLiteral("liberado")) + coluna(QStringLiteral("faturado")), QStringLiteral("SN"));
        EXPECT_EQ(coluna(QStringLiteral("lote")), QStringLiteral("0"));
        EXPECT_EQ(coluna(QStringLiteral("codforma")), QStringLiteral("1"));
        EXPECT_EQ(coluna(QStringLiteral("usuariodig")), QStringLiteral("ANA"));
        if (c.deChamado) {
            EXPECT_EQ(coluna(QStringLiteral("CodChamado")), c.codChamado);
            EXPECT_EQ(coluna(QStringLiteral("numos")), QStringLiteral("OS-105"));
            EXPECT_EQ(tela->dbCliente->text(), QStringLiteral("POSTO ESTRELA"));
            // The customer comes from the calls, so the code cannot be typed over.
            EXPECT_FALSE(tela->edtCodCli->isEnabled());
        } else {
            EXPECT_TRUE(tela->edtCodCli->isEnabled());
        }
        // Editing: Esc does nothing and Sair is off.
        EXPECT_FALSE(tela->btnSair->isEnabled());
        // The key goes to the form itself; the visible window afterwards shows that an open edit
        // is not dropped by it.
        teclar(tela.get(), Qt::Key_Escape);
        EXPECT_TRUE(tela->isVisible());
    }
}

TEST_F(TfrmVendasTest, TiposOferecidosPorPerfilEMoedasSemBDePO) {
    struct Caso {
        QString perfil;
        int tipos;
    };
    for (const Caso& c : {Caso{QStringLiteral("1"), 3}, Caso{QStringLiteral("2"), 2}}) {
        // The profile must be set before the screen is built, as each round checks the lists of a
        // freshly opened screen.
        entrarComo(c.perfil);
        abrir(std::make_unique<TfrmVendas>());
        EXPECT_EQ(tela->cbTipo->count(), c.tipos) << c.perfil.toStdString();
        // Two payment means are registered and one is offered: the one of kind BD is filtered out
        // for both profiles.
        EXPECT_EQ(tela->cbMoeda->count(), 1);
        EXPECT_EQ(tela->cbMoeda->itemText(0), QStringLiteral("DINHEIRO"));
    }
}

TEST_F(TfrmVendasTest, OrcamentoDigitadoSalvoComDescontoEPagamento) {
    abrir(std::make_unique<TfrmVendas>());
    clicar(tela->btnNovo);
    const qint64 n = tela->NumeroPedido();
    digitar(tela->edtCodCli, QStringLiteral("30"));
    // Typing alone does not bring the customer; Return looks the code up and fills in the name.
    QTest::keyClick(tela->edtCodCli, Qt::Key_Return);
    EXPECT_EQ(tela->dbCliente->text(), QStringLiteral("POSTO ESTRELA"));
    linhaVenda({.numped = n, .qt = QStringLiteral("2")});
    // The line was written to the table behind the screen, so the list and the totals have to be
    // read again: 2 x 100 = 200.
    tela->atualizarItens();
    EXPECT_EQ(tela->lblTotalBruto->text(), QStringLiteral("200,00"));
    digitar(tela->edtPercDesc, QStringLiteral("5"));
    QTest::keyClick(tela->edtPercDesc, Qt::Key_Return);
    // 5% of 200 is 10, which leaves 190 net. Return in the percentage field brings the amount and
    // the net up to date.
    EXPECT_EQ(tela->edtDescs->text(), QStringLiteral("10,00"));
    EXPECT_EQ(tela->lblTotalLiquido->text(), QStringLiteral("190,00"));
    // Without a payment means the save is refused and nothing is written.
    clicar(tela->btnSalvar);
    EXPECT_EQ(msg->mensagens().value(0), QStringLiteral("PEDIDO SEM FORMA DE PAGAMENTO"));
    // The row exists since "Novo", so the quote number still at 0 is the sign that the refused
    // save changed nothing.
    EXPECT_EQ(coluna(QStringLiteral("NumOrcamento")), QStringLiteral("0"));
    escolher(tela->cbMoeda, QStringLiteral("DINHEIRO"));
    clicar(tela->btnSalvar);
    EXPECT_EQ(coluna(QStringLiteral("NumOrcamento")), QStringLiteral("1"));
    EXPECT_EQ(coluna(QStringLiteral("codcli")), QStringLiteral("30"));
    EXPECT_EQ(coluna(QStringLiteral("vlliquido")), QStringLiteral("190.0000"));
    // Saving ends the edit: leaving is possible again and there is nothing more to save.
    EXPECT_TRUE(tela->btnSair->isEnabled());
    EXPECT_FALSE(tela->btnSalvar->isEnabled());
}

TEST_F(TfrmVendasTest, CancelarPedidoNuncaSalvoOfereceExcluirEDevolveEstoque) {
    // The line below is inserted directly and moves no stock, so the outgoing 2 units are taken
    // off by hand: 10 - 2 = 8.
    executarSql(QStringLiteral("UPDATE cadprod SET qtestoque = 8 WHERE codprod = 1"));
    abrir(std::make_unique<TfrmVendas>());
    clicar(tela->btnNovo);
    // Kept before the cancel, which sets the screen's number back to 0.
    const qint64 n = tela->NumeroPedido();
    // An order line whose stock went out (2 units).
    executarSql(QStringLiteral("UPDATE pedido SET tipopedido = 'I' WHERE numped = ?"), {n});
    linhaVenda({.numped = n, .qt = QStringLiteral("2")});
    msg->respostas = {Resposta::Sim};
    clicar(tela->btnCancelar);
    EXPECT_EQ(msg->perguntas().value(0), QStringLiteral("Este pedido ainda não foi salvo. Deseja excluí-lo?"));
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(*) FROM pedido WHERE numped = ?"), {n}).toInt(), 0);
    // 8 + 2 = 10: deleting the order returned the units of its line. The kind was changed to an
    // order for this, since a quote takes nothing from stock.
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 1")), QStringLiteral("10.0000"));
    EXPECT_EQ(tela->NumeroPedido(), 0);
    EXPECT_TRUE(tela->btnSair->isEnabled());
}

TEST_F(TfrmVendasTest, PedidoReservadoNaoAbre) {
    executarSql(QStringLiteral("INSERT INTO cadusuario (codusur, login, status) VALUES (9, 'BETO', 'S')"));
    const qint64 n = pedidoVenda(tipos::Orcamento);
    // The mark holds the code of another user than the one logged in, and the message resolves it
    // to that user's login.
    executarSql(QStringLiteral("UPDATE pedido SET CodMarcacao = 9 WHERE numped = ?"), {n});
    abrir(std::make_unique<TfrmVendas>());
    EXPECT_FALSE(tela->carregarPedido(n));
    EXPECT_EQ(msg->mensagens().value(0), QStringLiteral("Lançamento já usado por BETO"));
    // A refused load leaves the screen without an order, not half filled.
    EXPECT_EQ(tela->NumeroPedido(), 0);
}

TEST_F(TfrmVendasTest, ItensDigitadosNoBalcaoInseridosAlteradosEExcluidos) {
    abrir(std::make_unique<TfrmVendas>());
    clicar(tela->btnNovo);
    const qint64 n = tela->NumeroPedido();
    digitar(tela->edtCodCli, QStringLiteral("30"));
    QTest::keyClick(tela->edtCodCli, Qt::Key_Return);
    // The product by its code: quantity 1 and the list price.
    digitar(tela->edtCodProd, QStringLiteral("1"));
    QTest::keyClick(tela->edtCodProd, Qt::Key_Return);
    EXPECT_EQ(tela->edtUNIT->text(), QStringLiteral("100,00"));
    EXPECT_TRUE(tela->btnInserir->isEnabled());
    // A typed price, then the quantity: the list price comes back.
    digitar(tela->edtUNIT, QStringLiteral("90"));
    // Quantity 1 at the typed 90. Changing the quantity afterwards discards that price, so a
    // negotiated price has to be typed after the quantity.
    EXPECT_EQ(tela->edtSubTotal->text(), QStringLiteral("90,00"));
    digitar(tela->edtQTDE, QStringLiteral("2"));
    EXPECT_EQ(tela->edtUNIT->text(), QStringLiteral("100,00"));
    EXPECT_EQ(tela->edtSubTotal->text(), QStringLiteral("200,00"));
    // Return in the price field inserts the line, just as it later stores a changed one.
    QTest::keyClick(tela->edtUNIT, Qt::Key_Return);
    ASSERT_EQ(tela->qryItensPedido->linhas(), 1);
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT vlliq FROM pedidoitens WHERE numped = ?"), {n}), QStringLiteral("200.0000"));
    EXPECT_EQ(tela->lblTotalBruto->text(), QStringLiteral("200,00"));
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 1")), QStringLiteral("10.0000"))
        << "a quote moves no stock";
    // The quote becomes an order: its line's stock goes out.
    escolher(tela->cbTipo, QStringLiteral("PEDIDO"));
    EXPECT_EQ(coluna(QStringLiteral("tipopedido")), QStringLiteral("I"));
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 1")), QStringLiteral("8.0000"));
    EXPECT_EQ(tela->edtCodProd->text(), QStringLiteral("0"));
    // The line picked for change.
    duploCliqueLinha(tela->RzDBGrid3, 0);
    // The test stops here if no line is being edited, because Return would then add a second line
    // instead of changing the first.
    ASSERT_TRUE(tela->EditandoItem().has_value());
    digitar(tela->edtQTDE, QStringLiteral("3"));
    QTest::keyClick(tela->edtUNIT, Qt::Key_Return);
    EXPECT_EQ(tela->qryItensPedido->linhas(), 1);
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT vlliq FROM pedidoitens WHERE numped = ?"), {n}), QStringLiteral("300.0000"));
    EXPECT_EQ(tela->lblTotalLiquido->text(), QStringLiteral("300,00"));
    // Stock moves by the difference between the old and new quantity: 8 - 1 = 7, the same as 10 -
    // 3.
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 1")), QStringLiteral("7.0000"));
    // Delete on the grid is "EXCLUIR ITEM".
    msg->respostas = {Resposta::Sim};
    // The row has to be selected first, since the key is sent to the form and acts on the current
    // line of the grid.
    clicarLinha(tela->RzDBGrid3, 0);
    teclar(tela.get(), Qt::Key_Delete);
    EXPECT_EQ(msg->perguntas().value(0), QStringLiteral("Deseja excluir esse item?"));
    EXPECT_EQ(tela->qryItensPedido->linhas(), 0);
    EXPECT_EQ(tela->lblTotalLiquido->text(), QStringLiteral("0,00"));
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 1")), QStringLiteral("10.0000"))
        << "the order's line gave its 3 units back";
}

TEST_F(TfrmVendasTest, PartesDosChamadosFaturadasNoModoChamado) {
    chamadoVenda(105, 30, QStringLiteral("OS-105"), QDate(2026, 12, 1));
    chamadoVenda(98, 30, QStringLiteral("OS-98"), QDate(2026, 11, 20));
    // The id of this part is kept to check later that it was tied to the order.
    const qint64 parte = parteChamado(105, 1, 2);
    parteChamado(98, 1, 1);
    abrir(std::make_unique<TfrmVendas>(
        nullptr, CobrancaChamados{{{105, QStringLiteral("OS-105")}, {98, QStringLiteral("OS-98")}}, 30}));
    ASSERT_EQ(tela->qryItens->linhas(), 2);
    // In this mode the parts are picked from the calls' list, so the product code cannot be typed.
    EXPECT_FALSE(tela->edtCodProd->isEnabled());
    // The first pick starts the order.
    duploCliqueLinha(tela->RzDBGrid2, 0);
    const qint64 n = tela->NumeroPedido();
    ASSERT_GT(n, 0);
    // The three lists follow the sequence in which the calls were handed over, not their numbers
    // or dates, so the same position in each belongs to the same call.
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT CodChamado FROM pedido WHERE numped = ?"), {n}), QStringLiteral("105,98"));
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT numos FROM pedido WHERE numped = ?"), {n}), QStringLiteral("OS-105,OS-98"));
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT dtatendimento FROM pedido WHERE numped = ?"), {n}),
              QStringLiteral("2026-12-01,2026-11-20"));
    EXPECT_EQ(tela->edtQTDE->text(), QStringLiteral("2,00"));
    EXPECT_EQ(tela->edtUNIT->text(), QStringLiteral("100,00"));
    QTest::keyClick(tela->edtUNIT, Qt::Key_Return);
    ASSERT_EQ(tela->qryItensPedido->linhas(), 1);
    // Inserting the line writes the order number on the part, which marks it as billed. As the
    // order is of kind "I", its 2 units leave stock at once.
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT numped FROM cadchamadoitens WHERE coditemID = ?"), {parte}).toLongLong(), n);
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 1")), QStringLiteral("8.0000"));
    // The same part again.
    duploCliqueLinha(tela->RzDBGrid2, 0);
    // The second pick of a billed part is turned down with a message, and the order keeps its
    // single line.
    EXPECT_EQ(msg->mensagens().value(0), QStringLiteral("Item já lançado"));
    EXPECT_EQ(tela->qryItensPedido->linhas(), 1);
}

TEST_F(TfrmVendasTest, CodigosSemCadastroAbremAsProcurasEAEscolhaECarregada) {
    abrir(std::make_unique<TfrmVendas>());
    clicar(tela->btnNovo);
    // A customer code without a customer: the search, and its pick.
    auto cliente = quandoAbrir<TfrmProcCli3>([](TfrmProcCli3* t) {
        digitar(t->Edit1, QStringLiteral("ESTRELA"));
        ASSERT_EQ(t->qryLista->linhas(), 1);
        duploCliqueLinha(t->RzDBGrid1, 0, 1);
    });
    digitar(tela->edtCodCli, QStringLiteral("999"));
    QTest::keyClick(tela->edtCodCli, Qt::Key_Return);
    // Shows that the search really opened; otherwise its expectations would have been skipped in
    // silence.
    EXPECT_TRUE(cliente->liberada());
    EXPECT_EQ(tela->dbCliente->text(), QStringLiteral("POSTO ESTRELA"));
    // The code of the chosen customer replaces the unknown 999 that was typed.
    EXPECT_EQ(tela->edtCodCli->text(), QStringLiteral("30"));
    // A product code without a product: the search, its pick at quantity 1 and the list price.
    auto produto = quandoAbrir<TfrmProcProd2>([](TfrmProcProd2* t) {
        digitar(t->Edit1, QStringLiteral("BICO"));
        ASSERT_GE(t->qryLista->linhas(), 1);
        duploCliqueLinha(t->RzDBGrid1, 0, 1);
    });
    digitar(tela->edtCodProd, QStringLiteral("777"));
    QTest::keyClick(tela->edtCodProd, Qt::Key_Return);
    EXPECT_TRUE(produto->liberada());
    EXPECT_EQ(tela->edtCodProd->text(), QStringLiteral("1"));
    EXPECT_EQ(tela->edtQTDE->text(), QStringLiteral("1"));
    EXPECT_EQ(tela->edtUNIT->text(), QStringLiteral("100,00"));
    EXPECT_TRUE(tela->btnInserir->isEnabled());
    // Closed without a pick: "Inserir" stays off.
    auto nada = quandoAbrir<TfrmProcProd2>([](TfrmProcProd2* t) { clicar(t->btnSair); });
    digitar(tela->edtCodProd, QStringLiteral("778"));
    QTest::keyClick(tela->edtCodProd, Qt::Key_Return);
    EXPECT_TRUE(nada->liberada());
    EXPECT_FALSE(tela->btnInserir->isEnabled());
}

TEST_F(TfrmVendasTest, PesquisarCarregaOPedidoEscolhidoParaEditar) {
    const qint64 n = pedidoVenda(tipos::Orcamento);
    // 3 units at 100 give the gross total of 300 expected after loading.
    linhaVenda({.numped = n, .qt = QStringLiteral("3")});
    abrir(std::make_unique<TfrmVendas>());
    auto pesquisa = quandoAbrir<TfrmProcPed2>([n](TfrmProcPed2* t) {
        digitar(t->Edit1, QString::number(n));
        ASSERT_EQ(t->qryLista->linhas(), 1);
        duploCliqueLinha(t->RzDBGrid1, 0, 1);
    });
    clicar(tela->btnPesquisar);
    EXPECT_TRUE(pesquisa->liberada());
    EXPECT_EQ(tela->NumeroPedido(), n);
    // The chosen order is open for editing straight away, with no further click.
    EXPECT_EQ(tela->sessaoPedido().estado(), EstadoPedido::Editando);
    EXPECT_EQ(tela->dbCliente->text(), QStringLiteral("POSTO ESTRELA"));
    EXPECT_EQ(tela->qryItensPedido->linhas(), 1);
    EXPECT_EQ(tela->lblTotalBruto->text(), QStringLiteral("300,00"));
    // Loaded by the search: no "Cancelar" or "Excluir".
    EXPECT_FALSE(tela->btnCancelar->isEnabled());
    EXPECT_FALSE(tela->btnExcluir->isEnabled());
}

TEST_F(TfrmVendasTest, ImprimirMostraOPedidoGravadoComAMoedaDaTela) {
    QStringList moedas, titulos;
    // The lambda refers to the two local lists, and TearDown does not remove this destination, so
    // it must be cleared before the test returns.
    RelatorioBandas::definirDestino([&](RelatorioBandas& r) {
        titulos << r.paginas().value(0).texto(QStringLiteral("RLLabel1"));
        moedas << r.paginas().value(0).texto(QStringLiteral("lblMoeda"));
    });
    abrir(std::make_unique<TfrmVendas>());
    EXPECT_FALSE(tela->btnImprimir->isEnabled()) << "no order yet";
    clicar(tela->btnNovo);
    EXPECT_TRUE(tela->btnImprimir->isEnabled());
    digitar(tela->edtCodCli, QStringLiteral("30"));
    QTest::keyClick(tela->edtCodCli, Qt::Key_Return);
    escolher(tela->cbMoeda, QStringLiteral("DINHEIRO"));
    // The order has not been saved with "Salvar" at this point, so the payment means on the paper
    // is the one chosen on the screen.
    clicar(tela->btnImprimir);
    RelatorioBandas::definirDestino({});
    // Comparing whole lists also checks that a single report was produced by the click.
    EXPECT_EQ(titulos, QStringList{QStringLiteral("ORÇAMENTO")});
    EXPECT_EQ(moedas, QStringList{QStringLiteral("DINHEIRO")});
}

} // namespace

// The two roads of a sale through the program as it is wired at start-up:
// a closed service call billed from the STATUS dashboard into an order with
// the call's parts, priced, discounted, split into three instalments and
// saved; and a quote typed at the counter ("ORÇAMENTO"), saved, found again
// with "Pesquisar" and turned into an order. Then the refusals met on the way.
#include "app/TfrmPrincipalChamados.h"
#include "calls/TfrmResultados.h"
#include "receivables/TfrmParcelamento.h"
#include "sales/EstacaoTrabalho.h"
#include "sales/PedidoRepositorio.h"
#include "sales/TfrmProcPed2.h"
#include "sales/TfrmVendas.h"
#include "screens/base/Grade.h"
#include "tests/sales/DadosVendas.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::vendas;
using namespace telvara::teste;

namespace {

// A fixed day, so that the seeded dates and the screens' own "today" agree whenever the tests run.
const QDate kHoje(2026, 12, 18);

// Seeds one customer, two products, the payment kinds and the discount limit, and replaces the
// clock and window hooks shared by the whole process. What SetUp replaces, TearDown has to put
// back, or later tests in the same program would run on the fixed day.
class CaminhosDaVendaTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        entrarComo(QStringLiteral("1"));
        TfrmPrincipalChamados::trazerPainel = [](TfrmPrincipalChamados*) {};
        chamados::TfrmResultados::Hoje = [] { return kHoje; };
        receber::TfrmParcelamento::Hoje = [] { return kHoje; };
        // The call returns the workstation that was in force, which is kept so that TearDown can
        // put it back.
        anterior = definirEstacaoTrabalho({[] { return QDateTime(kHoje, QTime(10, 0)); },
                                           [] { return QStringLiteral("10.0.0.25"); }});
        clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
        produtoVenda({}); // 1: resale, 100,00, stock 10
        // The counterpart of product 1: a service with no stock, not for resale, so an order can
        // mix both kinds of line.
        produtoVenda({.codprod = 5, .descricao = QStringLiteral("VISITA TECNICA"), .punit = QStringLiteral("80"),
                      .pcusto = QStringLiteral("0"), .qtestoque = QStringLiteral("0"), .revenda = QStringLiteral("N")});
        executarSql(QStringLiteral("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (1, 'DINHEIRO', 'D'),"
                                   " (3, 'BOLETO', 'DS'), (4, 'CARTAO CREDITO', 'CC')"));
        executarSql(QStringLiteral("INSERT INTO cadbanco (codbanco, banco, caixa) VALUES (1, 'CAIXA LOJA', 'S')"));
        // The limit both discount cases lean on: 10 % is accepted in the first test, 15 % is
        // refused in the last.
        executarSql(QStringLiteral("INSERT INTO cadparametos (codfilial, MaxDescPed) VALUES (1, 10)"));
        principal = std::make_unique<TfrmPrincipalChamados>();
    }
    void TearDown() override {
        // The main window is destroyed before the hooks and the database go back, so it does not
        // outlive what it was built on.
        principal.reset();
        definirEstacaoTrabalho(anterior);
        chamados::TfrmResultados::Hoje = [] { return QDate::currentDate(); };
        receber::TfrmParcelamento::Hoje = [] { return QDate::currentDate(); };
        TfrmPrincipalChamados::trazerPainel = nullptr;
        TesteComBanco::TearDown();
    }
    static QString coluna(const QString& sql, const QVariantList& v = {}) { return textoColuna(sql, v); }

    // A closed call waiting for billing, with the parts used on it.
    static void chamadoFechado(qint64 cod) {
        // Dates run in order: opened five days before kHoje, attended four, closed three. A numped
        // of 0 means no order yet; billing the call replaces it with the order's number.
        executarSql(QStringLiteral("INSERT INTO cadchamado (codchamado, codcli, dtchamado, status, numos, dtatendimento,"
                                   " DtEncerrado, numped, CodContratante) VALUES (?, 30, ?, 'FINALIZADO', ?, ?, ?, 0, 0)"),
                    {cod, kHoje.addDays(-5), QStringLiteral("OS-%1").arg(cod), kHoje.addDays(-4), kHoje.addDays(-3)});
    }

    std::unique_ptr<TfrmPrincipalChamados> principal;
    EstacaoTrabalho anterior;
};

// Bills one call from end to end through nested screens: dashboard, order screen, instalment plan.
// The figures are checked first as the screens show them and then as the tables hold them, so a
// total that is right on screen but saved wrongly still fails.
TEST_F(CaminhosDaVendaTest, ChamadoFaturadoComPecasDescontoETresParcelas) {
    chamadoFechado(105);
    // Two units of product 1 and one of product 5. The returned ids are used at the end to find
    // these rows again in cadchamadoitens.
    const qint64 parte1 = parteChamado(105, 1, 2);
    const qint64 parte2 = parteChamado(105, 5, 1);

    chamados::TfrmResultados painel;
    painel.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&painel));
    ASSERT_EQ(painel.qryCobranca->linhas(), 1);
    clicarLinha(painel.RzDBGrid4, 0, 1);

    // Filled in by the handler below. A failed ASSERT inside a handler leaves just the handler,
    // not the test, so the check that numped is above 0 further down is what stops the test from
    // querying an order that was never made.
    qint64 numped = 0;
    // Registered before Return is pressed on the dashboard, because the order screen opens, is
    // worked and closes within that key press.
    auto venda = quandoAbrir<TfrmVendas>([&numped](TfrmVendas* t) {
        ASSERT_EQ(t->qryItens->linhas(), 2);
        EXPECT_EQ(t->dbCliente->text(), QStringLiteral("POSTO ESTRELA"));
        // Each part picked and priced: the first pick makes the order.
        duploCliqueLinha(t->RzDBGrid2, 0, 1);
        numped = t->NumeroPedido();
        ASSERT_GT(numped, 0);
        EXPECT_EQ(t->edtUNIT->text(), QStringLiteral("100,00"));
        // The offered price of 100,00 is overwritten with 95; Return in the price box then puts
        // the line on the order.
        digitar(t->edtUNIT, QStringLiteral("95"));
        QTest::keyClick(t->edtUNIT, Qt::Key_Return);
        duploCliqueLinha(t->RzDBGrid2, 1, 1);
        // No price is typed for the second part, so its registered 80 stands.
        QTest::keyClick(t->edtUNIT, Qt::Key_Return);
        ASSERT_EQ(t->qryItensPedido->linhas(), 2);
        EXPECT_EQ(t->lblTotalBruto->text(), QStringLiteral("270,00")); // 2 x 95 + 80
        // 10 % of discount (the limit).
        digitar(t->edtPercDesc, QStringLiteral("10"));
        QTest::keyClick(t->edtPercDesc, Qt::Key_Return);
        // 10 % of 270 is 27, leaving 243. A discount equal to the limit is still accepted.
        EXPECT_EQ(t->edtDescs->text(), QStringLiteral("27,00"));
        EXPECT_EQ(t->lblTotalLiquido->text(), QStringLiteral("243,00"));
        // Three instalments on the plan.
        auto plano = quandoAbrir<receber::TfrmParcelamento>([](receber::TfrmParcelamento* p) {
            EXPECT_EQ(p->edtValor->text(), QStringLiteral("243,00"));
            EXPECT_FALSE(p->btnProcessar->isVisible());
            escolher(p->cbMoeda, QStringLiteral("CARTAO CREDITO"));
            p->edtQtParcelas->setFocus(Qt::TabFocusReason);
            // Selects the count already in the box, so that the 3 replaces it instead of being
            // added to its digits.
            QTest::keyClick(p->edtQtParcelas, Qt::Key_A, Qt::ControlModifier);
            teclar(p->edtQtParcelas, QStringLiteral("3"));
            clicar(p->AdvGlowButton1);
            clicar(p->btnSair);
        });
        clicar(t->btnParcelamento);
        EXPECT_TRUE(plano->liberada());
        // The payment kind is chosen again on the order itself; the codmoeda of 4 checked below is
        // read from pedido, not from the plan.
        escolher(t->cbMoeda, QStringLiteral("CARTAO CREDITO"));
        clicar(t->btnSalvar);
        EXPECT_TRUE(t->btnSair->isEnabled());
        clicar(t->btnSair);
    });
    // The answer is queued before the key press, since the question comes up while that key is
    // being handled.
    msg->respostas = {Resposta::Sim}; // "Gerar Cobrança?"
    QTest::keyClick(painel.RzDBGrid4, Qt::Key_Return);
    EXPECT_TRUE(venda->liberada());
    // The whole road has to pass without a warning; if one came up, its text is printed with the
    // failure.
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join(QStringLiteral(" | ")).toStdString();

    ASSERT_GT(numped, 0);
    const QVariantList n{numped};
    EXPECT_EQ(coluna(QStringLiteral("SELECT tipopedido FROM pedido WHERE numped = ?"), n), QStringLiteral("I"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT Estatistica FROM pedido WHERE numped = ?"), n), QStringLiteral("S"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT CodChamado FROM pedido WHERE numped = ?"), n), QStringLiteral("105"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT numos FROM pedido WHERE numped = ?"), n), QStringLiteral("OS-105"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT vltotal FROM pedido WHERE numped = ?"), n), QStringLiteral("270.0000"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT vldesconto FROM pedido WHERE numped = ?"), n), QStringLiteral("27.0000"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT vlliquido FROM pedido WHERE numped = ?"), n), QStringLiteral("243.0000"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT codmoeda FROM pedido WHERE numped = ?"), n), QStringLiteral("4"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT COUNT(*) FROM cadformapag WHERE numped = ?"), n), QStringLiteral("3"));
    // The count alone would not show that the split keeps the full amount: three parts of 243 come
    // to 81 apiece, and the sum must give 243 back.
    EXPECT_EQ(coluna(QStringLiteral("SELECT SUM(valor) FROM cadformapag WHERE numped = ?"), n), QStringLiteral("243.0000"));
    // The call and its parts point at the order; the resale part's stock went out.
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT numped FROM cadchamado WHERE codchamado = 105")).toLongLong(), numped);
    for (qint64 parte : {parte1, parte2})
        EXPECT_EQ(valorUnico(QStringLiteral("SELECT numped FROM cadchamadoitens WHERE coditemID = ?"), {parte}).toLongLong(),
                  numped);
    // Ten in stock less the two units used on the call.
    EXPECT_EQ(coluna(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 1")), QStringLiteral("8.0000"));
    // The dashboard no longer offers the call.
    painel.Timer1Timer();
    EXPECT_EQ(painel.qryCobranca->linhas(), 0);
}

TEST_F(CaminhosDaVendaTest, OrcamentoDoBalcaoSalvoAchadoEViraPedido) {
    auto* orcamento = principal->findChild<QPushButton*>(QStringLiteral("btnOpOrcamento"));
    // Fatal on purpose: findChild gives null when no button has that name, and the pointer is used
    // from here on.
    ASSERT_TRUE(orcamento && orcamento->isEnabled());
    qint64 numped = 0;
    auto balcao = quandoAbrir<TfrmVendas>([&numped](TfrmVendas* t) {
        EXPECT_FALSE(estadoPrincipal().VendaDeChamado) << "ORÇAMENTO clears the call mode while the screen is up";
        clicar(t->btnNovo);
        // The number is there as soon as btnNovo is clicked, before anything is saved, and later
        // finds the row.
        numped = t->NumeroPedido();
        digitar(t->edtCodCli, QStringLiteral("30"));
        QTest::keyClick(t->edtCodCli, Qt::Key_Return);
        digitar(t->edtCodProd, QStringLiteral("1"));
        QTest::keyClick(t->edtCodProd, Qt::Key_Return);
        digitar(t->edtQTDE, QStringLiteral("2"));
        // As in the billing test, Return in the price box adds the line; here the offered price is
        // left as it is.
        QTest::keyClick(t->edtUNIT, Qt::Key_Return);
        escolher(t->cbMoeda, QStringLiteral("DINHEIRO"));
        clicar(t->btnSalvar);
        EXPECT_EQ(t->NumeroOrcamento(), QStringLiteral("1"));
        clicar(t->btnSair);
    });
    clicar(orcamento);
    ASSERT_TRUE(balcao->liberada());
    // The flag was false while the screen was up, so it has to be true again once the counter sale
    // is closed.
    EXPECT_TRUE(estadoPrincipal().VendaDeChamado);
    const QVariantList n{numped};
    EXPECT_EQ(coluna(QStringLiteral("SELECT tipopedido FROM pedido WHERE numped = ?"), n), QStringLiteral("O"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT NumOrcamento FROM pedido WHERE numped = ?"), n), QStringLiteral("1"));
    // A quote reserves nothing: two units were quoted and the stock is still 10.
    EXPECT_EQ(coluna(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 1")), QStringLiteral("10.0000"));

    // Found again and turned into an order.
    auto deNovo = quandoAbrir<TfrmVendas>([numped](TfrmVendas* t) {
        // A third level of nesting: the search opens from the order screen, so its handler is set
        // up inside that screen's handler.
        auto busca = quandoAbrir<TfrmProcPed2>([](TfrmProcPed2* p) {
            digitar(p->Edit1, QStringLiteral("ESTRELA"));
            ASSERT_EQ(p->qryLista->linhas(), 1);
            duploCliqueLinha(p->RzDBGrid1, 0, 1);
        });
        clicar(t->btnPesquisar);
        EXPECT_TRUE(busca->liberada());
        // The double click must load the saved quote itself. Were another number in force, the
        // change of kind below would land on a different row.
        ASSERT_EQ(t->NumeroPedido(), numped);
        escolher(t->cbTipo, QStringLiteral("PEDIDO"));
        clicar(t->btnSalvar);
        clicar(t->btnSair);
    });
    clicar(orcamento);
    ASSERT_TRUE(deNovo->liberada());
    EXPECT_EQ(coluna(QStringLiteral("SELECT tipopedido FROM pedido WHERE numped = ?"), n), QStringLiteral("I"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT Estatistica FROM pedido WHERE numped = ?"), n), QStringLiteral("S"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT NumOrcamento FROM pedido WHERE numped = ?"), n), QStringLiteral("1"))
        << "the quote keeps its number";
    // The two units leave the stock at this point, 10 down to 8, and not when the quote was saved.
    EXPECT_EQ(coluna(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod = 1")), QStringLiteral("8.0000"));
}

// Runs the same road once per refusal: a quote is prepared, looked for from the counter screen and
// either turned away in the search or opened and then refused a discount. In each case the first
// warning must match and the saved discount must stay zero.
TEST_F(CaminhosDaVendaTest, RecusasNoCaminho) {
    // User 9 exists so that the refusal can name who holds the order: the warning shows the login,
    // not the code.
    executarSql(QStringLiteral("INSERT INTO cadusuario (codusur, login, status) VALUES (9, 'BETO', 'S')"));
    struct Caso {
        const char* nome;
        QString perfil;
        // An UPDATE without its WHERE, which the loop adds for the quote at hand; nullptr leaves
        // the quote as saved.
        const char* preparo;   // on the saved quote of customer 30 (7 days old)
        const char* desconto;  // typed in "(%) DESCONTO:" after opening; nullptr: none
        QString tipo;          // chosen in the kind field; empty: none
        QString esperado;      // the warning
        bool abre;             // the order search opens it
    };
    const Caso casos[] = {
        {"reserved by another user", QStringLiteral("1"), "UPDATE pedido SET CodMarcacao = 9", nullptr, {},
         QStringLiteral("Lançamento já usado por BETO"), false},
        {"invoiced", QStringLiteral("1"), "UPDATE pedido SET dtfatura = CURDATE(), numchassi = ''", nullptr, {},
         QStringLiteral("Pedido já faturado não pode ser modficado"), false},
        {"discount above the limit", QStringLiteral("1"), nullptr, "15", {}, QStringLiteral("Desconto não permitido"), true},
        {"bonus without the right", QStringLiteral("2"), "UPDATE pedido SET tipopedido = 'B'", nullptr, {},
         QStringLiteral("Pedido em BONIFICAÇÃO usuário sem premissão para modificar"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The search must find exactly one row for ESTRELA, so the quote of the case before has to
        // go first.
        executarSql(QStringLiteral("DELETE FROM pedido"));
        executarSql(QStringLiteral("DELETE FROM pedidoitens"));
        entrarComo(c.perfil);
        const qint64 n = pedidoVenda(tipos::Orcamento);
        linhaVenda({.numped = n});
        PedidoRepositorio::salvar({n, 30, tipos::Orcamento, 1, 1, {}, 0, {}, true, 4});
        // Applied after the quote has been saved, so that the state under test is the last thing
        // written to the row.
        if (c.preparo) executarSql(QString::fromUtf8(c.preparo) + QStringLiteral(" WHERE numped = ?"), {n});
        // Drops what earlier cases left, so that the first message read below belongs to this one.
        msg->dialogos.clear();
        auto tela = quandoAbrir<TfrmVendas>([&c, n](TfrmVendas* t) {
            auto busca = quandoAbrir<TfrmProcPed2>([&c](TfrmProcPed2* p) {
                digitar(p->Edit1, QStringLiteral("ESTRELA"));
                ASSERT_EQ(p->qryLista->linhas(), 1);
                duploCliqueLinha(p->RzDBGrid1, 0, 1);
                // After a refusal the search stays open and has to be closed by hand; when the
                // quote is accepted, the double click has closed it already.
                if (!c.abre) clicar(p->btnSair);
            });
            clicar(t->btnPesquisar);
            EXPECT_TRUE(busca->liberada());
            // A refused quote leaves the order screen with no order, which is number 0.
            EXPECT_EQ(t->NumeroPedido(), c.abre ? n : 0);
            if (c.desconto) {
                digitar(t->edtPercDesc, QString::fromLatin1(c.desconto));
                QTest::keyClick(t->edtPercDesc, Qt::Key_Return);
                // A discount over the limit is dropped to zero, not cut down to the permitted 10
                // %.
                EXPECT_EQ(t->edtDescs->text(), QStringLiteral("0,00"));
                clicar(t->btnSalvar);
            }
            clicar(t->btnSair);
        });
        clicar(principal->findChild<QPushButton*>(QStringLiteral("btnOpOrcamento")));
        EXPECT_TRUE(tela->liberada());
        // value(0) gives an empty text when no message came, so a missing warning fails the
        // comparison instead of reading past the end of the list.
        EXPECT_EQ(msg->mensagens().value(0), c.esperado);
        EXPECT_EQ(coluna(QStringLiteral("SELECT vldesconto FROM pedido WHERE numped = ?"), {n}), QStringLiteral("0.0000"));
    }
}

} // namespace

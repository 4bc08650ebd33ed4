/*
 * Drives the boleto control screen with key presses and clicks against a test database and checks
 * its list, its history dialog and its printout. Before each test five receivables are inserted
 * and the screen's clock is pinned to 20 February 2026, so the default period and the rows it
 * admits are known in advance. Data and clock have to be in place before abrir() builds the
 * screen, because the list is filled as it opens. Tests then compare the boleto numbers in list
 * order, which shows both the filter and the sorting.
 */
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "printing/TextReport.h"
#include "receivables/TfrmControleDeBoletos.h"
#include "receivables/TfrmDetalhesBoleto.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Encaixe.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

class ControleDeBoletosTelaTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // These hooks are static members and outlive the screen, which is why TearDown puts the
        // real clock back. With today at 20/02 the list opens from 21/01, thirty days earlier, to
        // 28/02, the last day of the month.
        TfrmControleDeBoletos::Hoje = [] { return QDate(2026, 2, 20); };
        TfrmControleDeBoletos::Agora = [] { return QDateTime(QDate(2026, 2, 20), QTime(9, 15)); };
        sessao().UsuarioLogin = QStringLiteral("CARLA");
        executarSql("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (3, 'BOLETO', 'DS')");
        executarSql("INSERT INTO cadcliente (codcli, cliente) VALUES (10, 'POSTO ALFA'), (11, 'AUTO POSTO 123 LTDA')");
        // Rows 1, 2 and 3 fall inside the default period and are open, settled and cancelled in
        // that order. Row 4, due 10/01, lies before the period and row 5, due 01/03, is one day
        // past its end, so neither shows at first. The text 123 is planted in three different
        // places: the boleto number of row 1, the order of row 2 and the customer name of row 3.
        executarSql("INSERT INTO contasreceber (codrec, numped, codcli, moeda, vlliq, NossoNumero, dtprocessamento,"
                    " dtvencimento, cxencerrado, dtcancelamento) VALUES"
                    " (1, 500, 10, 3, 1100.00, '1123', '2026-01-20', '2026-02-10', NULL, NULL),"
                    " (2, 123, 10, 3, 200.50, '1500', '2026-01-20', '2026-02-11', '2026-02-12', NULL),"
                    " (3, 501, 11, 3, 300.00, '1501', '2026-01-20', '2026-02-12', NULL, '2026-02-05'),"
                    " (4, 502, 10, 3, 400.00, '1502', '2026-01-20', '2026-01-10', NULL, NULL),"
                    " (5, 503, 10, 3, 500.00, '1503', '2026-01-20', '2026-03-01', NULL, NULL)");
        // The history entry matches receivable 3 by order 501 and by boleto 1501; the double-click
        // test expects exactly this one.
        executarSql("INSERT INTO historicoBoleto (dtTroca, hrTroca, numped, codUsuario, usuarioTroca, motivoTroca,"
                    " nossonumero) VALUES ('2026-02-05', '10:20:30', '501', '8', 'CARLA', 'VENCIMENTO ERRADO', '1501')");
    }
    void TearDown() override {
        // The screen goes first, while the database that its queries use is still there; the base
        // class tears that down last.
        tela.reset();
        TfrmControleDeBoletos::Hoje = [] { return QDate::currentDate(); };
        TfrmControleDeBoletos::Agora = [] { return QDateTime::currentDateTime(); };
        // An empty destination drops the callback of the F3 test, which captures a local variable
        // of that test by reference.
        TextReport::definirDestino({});
        TesteComBanco::TearDown();
    }
    void abrir() {
        tela = std::make_unique<TfrmControleDeBoletos>();
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    // Reads the numbers from the query row by row, so a comparison covers the order of the list as
    // well as its content.
    QStringList numeros() const {
        QStringList r;
        for (int i = 0; i < tela->qryBoletos->linhas(); ++i)
            r << tela->qryBoletos->valor(i, QStringLiteral("NossoNumero")).toString();
        return r;
    }
    std::unique_ptr<TfrmControleDeBoletos> tela;
};

} // namespace

TEST_F(ControleDeBoletosTelaTest, AbreComOsPadroesEFiltraComoODigitado) {
    abrir();
    EXPECT_EQ(tela->windowTitle(), "CONTROLE DE BOLETOS ");
    EXPECT_EQ(tela->dtInicial->date(), QDate(2026, 1, 21));
    EXPECT_EQ(tela->dtFinal->date(), QDate(2026, 2, 28));
    EXPECT_EQ(tela->cbFiltro->currentText(), "<<TODOS>>");
    EXPECT_EQ(numeros(), QStringList({"1123", "1500", "1501"}));
    // The grid shows formatted text: 1100.00 appears with a point for thousands and a comma for
    // decimals, and the state in column 0 is worked out from the settlement and cancellation
    // dates, both null for this row.
    EXPECT_EQ(tela->DBGrid1->model()->index(0, 4).data().toString(), "1.100,00");
    EXPECT_EQ(tela->DBGrid1->model()->index(0, 0).data().toString(), "EM ABERTO");

    digitar(tela->edtPesquisa, QStringLiteral("123"));
    EXPECT_EQ(numeros(), QStringList({"1123", "1500", "1501"})) << "number, order and name";
    digitar(tela->edtPesquisa, QStringLiteral("ALFA"));
    EXPECT_EQ(numeros(), QStringList({"1123", "1500"}));
    // Clicking a legend panel selects the matching entry of the combo box. The typed ALFA still
    // applies, so both conditions hold together and 1500 is what remains.
    clicar(tela->pnlLiquidado);
    EXPECT_EQ(tela->cbFiltro->currentText(), "LIQUIDADO");
    EXPECT_EQ(numeros(), QStringList({"1500"}));
    // The search text has to be cleared before the next panel: the cancelled boleto 1501 belongs
    // to the other customer, and with ALFA still typed the list would come out empty.
    digitar(tela->edtPesquisa, QString());
    clicar(tela->pnlCancelado);
    EXPECT_EQ(numeros(), QStringList({"1501"}));
    clicar(tela->pnlEmAberto);
    EXPECT_EQ(numeros(), QStringList({"1123"}));
    escolher(tela->cbFiltro, QStringLiteral("<<TODOS>>"));
    tela->dtInicial->setFocus();
    QTest::keyClicks(tela->dtInicial, QStringLiteral("01012026"));
    // Moving the start back to 01/01 lets in 1502, due 10/01. It comes last although it is due
    // first, so the list does not follow the due date.
    EXPECT_EQ(numeros(), QStringList({"1123", "1500", "1501", "1502"}));
}

TEST_F(ControleDeBoletosTelaTest, DuploCliqueMostraOHistorico) {
    abrir();
    QStringList historico;
    QString cliente, numero;
    // The handler is registered before the double click, since it has to act while the details
    // dialog is open. It copies what it needs into locals, and the checks after the click no
    // longer touch the dialog.
    auto espera = quandoAbrir<TfrmDetalhesBoleto>([&](TfrmDetalhesBoleto* d) {
        cliente = d->lblCliente->text();
        numero = d->lblNossoNumero->text();
        for (int i = 0; i < d->qryHistorico->linhas(); ++i)
            historico << d->qryHistorico->valor(i, QStringLiteral("motivoTroca")).toString() + u'|' +
                             d->DBGrid1->model()->index(i, 2).data().toString() + u'|' +
                             d->DBGrid1->model()->index(i, 3).data().toString() + u'|' +
                             d->qryHistorico->valor(i, QStringLiteral("usuarioTroca")).toString();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        // Escape closes the dialog from within the handler, so that the test can go on.
        teclar(d, Qt::Key_Escape);
    });
    // Row 2 counts from zero and is boleto 1501, the third of the default list and the one with a
    // history entry.
    duploCliqueLinha(tela->DBGrid1, 2);
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(cliente, "AUTO POSTO 123 LTDA");
    EXPECT_EQ(numero, "1501");
    EXPECT_EQ(historico, QStringList({"VENCIMENTO ERRADO|05/02/2026|10:20:30|CARLA"}));
}

TEST_F(ControleDeBoletosTelaTest, F3ImprimeAsLinhasDaLista) {
    abrir();
    digitar(tela->edtPesquisa, QStringLiteral("ALFA"));
    QList<PaginaRelatorio> paginas;
    // Captures the pages instead of printing them; they are copied out because the report is
    // handed over by reference.
    TextReport::definirDestino([&](TextReport& r) { paginas = r.paginas(); });
    // A boleto that appears meanwhile is printed: the list is read again first.
    executarSql("UPDATE contasreceber SET dtvencimento = '2026-02-13' WHERE codrec = 4");
    teclar(tela.get(), Qt::Key_F3);
    ASSERT_EQ(paginas.size(), 1);
    // The heading names the state filter, which is still the default; the typed ALFA narrows the
    // rows without changing it.
    EXPECT_TRUE(paginas[0].linhaTexto(2).contains("FILTRO: <<TODOS>>"));
    EXPECT_TRUE(paginas[0].linhaTexto(6).startsWith("1123     500       POSTO ALFA"));
    EXPECT_TRUE(paginas[0].linhaTexto(7).startsWith("1500     123"));
    EXPECT_TRUE(paginas[0].linhaTexto(8).startsWith("1502     502"));
    // The total covers the three printed rows: 1100.00 + 200.50 + 400.00 = 1700.50, including the
    // boleto moved into the period after the list was shown.
    EXPECT_TRUE(paginas[0].linhaTexto(10).startsWith("QUANTIDADE : 3"));
    EXPECT_EQ(paginas[0].linhaTexto(10).mid(69), "VALOR TOTAL :     1.700,50");
    teclar(tela.get(), Qt::Key_Escape);
    EXPECT_FALSE(tela->isVisible());
}

// The longest a row holds (an amount of eight digits before the comma, a
// ten-digit boleto and order, a settled and a cancelled one) shows whole
// in every column at the size the list opens with.
TEST_F(ControleDeBoletosTelaTest, ColunasInteirasComOsMaioresValores) {
    executarSql("INSERT INTO contasreceber (codrec, numped, codcli, moeda, vlliq, NossoNumero, dtprocessamento,"
                " dtvencimento, cxencerrado, dtcancelamento) VALUES"
                " (6, 9999999999, 11, 3, 98765432.10, '9999999999', '2026-01-20', '2026-02-13', '2026-02-14', NULL),"
                " (7, 9999999998, 11, 3, 88765432.10, '9999999998', '2026-01-20', '2026-02-14', NULL, '2026-02-15')");
    abrir();
    // Three rows of the fixture plus the two inserted above, whose due dates of 13/02 and 14/02
    // are inside the default period. Without this check the width test could pass with the wide
    // values missing from the list.
    ASSERT_EQ(tela->qryBoletos->linhas(), 5);
    EXPECT_EQ(colunasForaDaVista(tela->DBGrid1, {"SITUAÇÃO", "Nº BOLETO", "Nº PEDIDO", "CLIENTE", "VALOR",
                                                 "DATA DE EMISSÃO", "DATA DE VENCIMENTO", "DATA LIQUIDAÇÃO"}),
              QStringList());
    EXPECT_EQ(cortes(tela.get()), QStringList());
}

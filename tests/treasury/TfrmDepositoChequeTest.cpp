/*
 * Makes cheque deposits through the window as a person would, checking the fields on screen and
 * the rows left in the database. The base fixture, shared by deposit screens, supplies the window
 * and common checks, while the class here adds accounts, banks and three pre-dated cheques. "Novo"
 * writes the deposit row at once, cheques are then added one by one, and the deposit ends either
 * saved, which changes the cheques, or cancelled, which deletes the row. Picker windows are
 * handled by callbacks registered before the entry that opens them.
 */
#include "screens/base/Grade.h"
#include "tests/support/Modais.h"
#include "tests/treasury/TelaDepositoDeTeste.h"
#include "treasury/PesquisasDeposito.h"
#include "treasury/TfrmDepositoCheque.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::tesouraria;
using namespace telvara::teste;

namespace {

// The template argument fixes which deposit screen tela points to, so the tests can use its
// widgets directly.
class TelaDepositoChequeTest : public TesteTelaDeposito<TfrmDepositoCheque> {
protected:
    void SetUp() override {
        TesteTelaDeposito::SetUp();
        executarSql("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (2, 'CHEQUE', 'CH')");
        executarSql("INSERT INTO cadcliente (codcli, cliente) VALUES (1, 'POSTO ALFA'), (2, 'BETA COMBUSTIVEIS')");
        // An account's numbanco is the key into bancos: account 3 holds '1' and must show the name
        // of bank 1, and account 4 leads to bank 341 in the same way.
        executarSql("INSERT INTO cadbanco (codbanco, banco, caixa, numbanco, agencia, contacorrente) VALUES"
                    " (3, 'BB MOVIMENTO', 'N', '1', '1234-5', '99887-1'), (4, 'ITAU EMPRESA', 'N', '341', '0100', '55')");
        executarSql("INSERT INTO bancos (codbanco, banco) VALUES (1, 'BANCO DO BRASIL'), (341, 'ITAU')");
        executarSql("INSERT INTO cadparametos (codfilial, BaixaCHDeposito) VALUES (1, 'S')");
        // Gives cheques 1 to 3 the numbers 801 to 803, orders 601 to 603 and values 50, 100 and
        // 150. Only the third belongs to customer 2, so a search by that name finds exactly one.
        for (int c = 1; c <= 3; ++c)
            executarSql("INSERT INTO contasreceber (codrec, numped, codcli, moeda, moedaorig, vlliq, StatusCH,"
                        " dtfaturamento, dtvencimento, NumCheque, NumBanco, Custodiado, TransfFornec)"
                        " VALUES (?, ?, ?, 2, 2, ?, 'CP', '2026-01-05', '2026-02-05', ?, '237', 'N', 'N')",
                        {c, 600 + c, c == 3 ? 2 : 1, 50 * c, QStringLiteral("80%1").arg(c)});
        // Opened last, once the rows the screen looks up are in place.
        abrir();
    }
};

} // namespace

// Opening: only "Novo" and "Sair" work; "Novo" opens a numbered deposit.
TEST_F(TelaDepositoChequeTest, AberturaENovo) {
    EXPECT_EQ(tela->windowTitle(), "Depósito de Cheques");
    for (QWidget* w : QList<QWidget*>{tela->edtCodBanco, tela->edtCodRec, tela->btnSalvar, tela->btnCancelar,
                                      tela->btnInserir})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(tela->btnNovo->isEnabled());
    clicar(tela->btnNovo);
    EXPECT_EQ(tela->lblCodDeposito->text(), "1");
    EXPECT_EQ(tela->lblUsuario->text(), "ANA");
    EXPECT_TRUE(tela->edtCodBanco->isEnabled());
    EXPECT_FALSE(tela->btnNovo->isEnabled());
    // Leaving is blocked while a deposit is open; it has to be saved or cancelled first.
    EXPECT_FALSE(tela->btnSair->isEnabled());
    // The row exists before anything is saved, which is why cancelling must delete it.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM deposito WHERE CodDeposito = 1 AND Usuario = 'ANA' AND CodUsuario = 4"), 1);
}

// A whole deposit as a person makes it: the account by its code, one cheque
// by its key, another through the picker, then "Salvar".
TEST_F(TelaDepositoChequeTest, DepositoCompletoPelaTela) {
    clicar(tela->btnNovo);
    preencher(tela->edtCodBanco, "3");
    EXPECT_EQ(tela->lblConta->text(), "BB MOVIMENTO");
    EXPECT_EQ(tela->edtNumBanco->text(), "1");
    EXPECT_EQ(tela->lblNomeBanco->text(), "BANCO DO BRASIL");
    EXPECT_EQ(tela->edtAgencia->text(), "1234-5");
    preencher(tela->edtCodRec, "2");
    EXPECT_EQ(tela->lblCliente->text(), "POSTO ALFA");
    EXPECT_EQ(tela->lblChNumCheque->text(), "802");
    EXPECT_EQ(tela->lblChValor->text(), "100,00");
    ASSERT_TRUE(tela->btnInserir->isEnabled());
    // The cheque joins the deposit's items here, but its state is checked only after saving.
    clicar(tela->btnInserir);
    EXPECT_EQ(tela->qryItens->linhas(), 1);
    // An unknown key: the question, then the picker, searched by customer.
    msg->respostas = {Resposta::Sim};
    // Registered before the key is typed, because the picker opens while that entry is being
    // handled. The ASSERT inside leaves only the callback, not the test.
    auto espera = quandoAbrir<TfrmBuscaCheque4>([](TfrmBuscaCheque4* p) {
        alternar(p->rgFiltros->button(0));
        digitar(p->Edit1, "BETA");
        ASSERT_EQ(p->DBGrid1->model()->rowCount(), 1);
        duploCliqueLinha(p->DBGrid1, 0);
    });
    // No cheque has key 99. The queued Yes accepts the offer to search, and the picker's choice
    // then replaces the typed key with 3.
    preencher(tela->edtCodRec, "99");
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(tela->edtCodRec->text(), "3");
    EXPECT_EQ(tela->lblCliente->text(), "BETA COMBUSTIVEIS");
    clicar(tela->btnInserir);
    EXPECT_EQ(tela->lblQuantidade->text(), "2");
    // Cheques 2 and 3: 100 + 150.
    EXPECT_EQ(tela->lblTotal->text(), "250,00");
    msg->respostas = {Resposta::Sim};
    clicar(tela->btnSalvar);
    EXPECT_EQ(msg->perguntas().last(), "Deseja salvar este depósito?");
    // Saving ties each cheque to deposit 1, moves it to CDP, records account 3 in codcaixa and
    // gives it a settlement date. All conditions sit in one count, so a cheque missing any of them
    // lowers it.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contasreceber WHERE StatusCH = 'CDP' AND CodDeposito = 1"
                     " AND codcaixa = 3 AND dtquitacao IS NOT NULL"),
              2);
    // Cheque 1 was not added and must remain pre-dated.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contasreceber WHERE codrec = 1 AND StatusCH = 'CP'"), 1);
    EXPECT_TRUE(tela->btnNovo->isEnabled());
    EXPECT_FALSE(tela->edtCodBanco->isEnabled());
    EXPECT_EQ(tela->qryItens->linhas(), 0);
}

// An unknown account code opens the account picker at once.
TEST_F(TelaDepositoChequeTest, ContaDesconhecidaAbreAPesquisa) {
    clicar(tela->btnNovo);
    // Unlike an unknown cheque key, an unknown account code asks nothing first, so no answer is
    // queued and the list of questions must stay empty.
    auto espera = quandoAbrir<TfrmProcBanco12>([](TfrmProcBanco12* p) {
        digitar(p->Edit1, "ITAU");
        ASSERT_EQ(p->DBGrid1->model()->rowCount(), 1);
        duploCliqueLinha(p->DBGrid1, 0);
    });
    preencher(tela->edtCodBanco, "77");
    EXPECT_TRUE(espera->liberada());
    // The picked account's code replaces the 77 typed, and its bank name is looked up as if the
    // code had been entered by hand.
    EXPECT_EQ(tela->edtCodBanco->text(), "4");
    EXPECT_EQ(tela->lblNomeBanco->text(), "ITAU");
    EXPECT_TRUE(msg->perguntas().isEmpty());
}

// "Salvar" without an account, then closing by the window frame: asked, the
// deposit is cancelled and removed.
TEST_F(TelaDepositoChequeTest, SemContaEFecharPelaMoldura) {
    clicar(tela->btnNovo);
    clicar(tela->btnSalvar);
    // The save stops at the missing account before asking for confirmation, and the focus goes to
    // the field to be filled.
    EXPECT_EQ(msg->mensagens(), QStringList({"Por favor, indique um código de banco."}));
    EXPECT_TRUE(tela->edtCodBanco->hasFocus());
    msg->respostas = {Resposta::Nao};
    // Closing the frame is treated as cancelling the open deposit. Answering No must veto the
    // close and keep the row; answering Yes hides the window and deletes it.
    tela->close();
    EXPECT_TRUE(tela->isVisible()) << "No keeps the deposit open";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM deposito"), 1);
    msg->respostas = {Resposta::Sim};
    tela->close();
    EXPECT_FALSE(tela->isVisible());
    EXPECT_EQ(msg->perguntas().last(), "Deseja realmente cancelar esta operação?");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM deposito"), 0);
}

// The steps are shared with the base fixture; this screen supplies the type of bank picker
// expected and its title.
TEST_F(TelaDepositoChequeTest, BancoDesconhecidoOfereceAListaDeBancos) {
    conferirBancoDesconhecido<TfrmProcBanco2>(QStringLiteral("Procurar Banco"));
}

// The base fixture runs the cancel steps and is given the table of this kind of deposit.
TEST_F(TelaDepositoChequeTest, CancelarSoDescartaComConcordancia) {
    conferirCancelar(QStringLiteral("deposito"));
}

/*
 * Drives the cash deposit screen against a test database, acting through its boxes and buttons and
 * then reading the labels and tables. The fixture seeds accounts, banks and the transfer account,
 * then opens the screen, and each test goes on from "Novo". Replies to questions are queued in msg
 * before the action that asks them, and the dialogs shown are read back from msg afterwards. The
 * last two tests hand over to checks inherited from the shared deposit fixture.
 */
#include "tests/support/Modais.h"
#include "tests/treasury/TelaDepositoDeTeste.h"
#include "treasury/PesquisasDeposito.h"
#include "treasury/TfrmDepositoDinheiro.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::tesouraria;
using namespace telvara::teste;

namespace {

class TelaDepositoDinheiroTest : public TesteTelaDeposito<TfrmDepositoDinheiro> {
protected:
    // The base setup runs first and abrir() last, so the accounts, banks and parameters are
    // already stored when the screen opens.
    void SetUp() override {
        TesteTelaDeposito::SetUp();
        executarSql("INSERT INTO cadparametos (codfilial, ContaTransfNumerario) VALUES (1, 31)");
        // Two names start with ITAU so that a search for that text lists more than one row and the
        // pick has to be made by moving in the grid.
        executarSql("INSERT INTO cadbanco (codbanco, banco, caixa) VALUES (1, 'CAIXA LOJA', 'S'),"
                    " (2, 'ITAU MOVIMENTO', 'N'), (3, 'ITAU APLICACAO', 'N')");
        // These are the banks looked up by number (341 gives ITAU), apart from the cadbanco
        // accounts that the origin and destination boxes look up by code.
        executarSql("INSERT INTO bancos (codbanco, banco) VALUES (341, 'ITAU'), (1, 'BANCO DO BRASIL')");
        abrir();
    }
};

} // namespace

// A deposit as a person makes it: one deposit row and its credit and debit
// with the same date, amount and transfer account, the history without accents.
TEST_F(TelaDepositoDinheiroTest, SalvarGravaDepositoEPar) {
    EXPECT_EQ(tela->windowTitle(), "Depósito em Dinheiro");
    EXPECT_FALSE(tela->btnSalvar->isEnabled());
    clicar(tela->btnNovo);
    EXPECT_EQ(tela->lblCodigo->text(), "1");
    EXPECT_FALSE(tela->btnSair->isEnabled());
    preencher(tela->edtNumBanco, "341");
    EXPECT_EQ(tela->lblNomeBanco->text(), "ITAU");
    preencher(tela->edtAgencia, "0443");
    preencher(tela->edtContaCorrente, "12345-6");
    // Brazilian notation: the dot groups thousands and the comma marks decimals, so the row must
    // hold 1500.25.
    preencher(tela->edtValor, "1.500,25");
    preencher(tela->edtOrigem, "1");
    EXPECT_EQ(tela->lblOrigem->text(), "CAIXA LOJA");
    preencher(tela->edtDestino, "2");
    EXPECT_EQ(tela->lblDestino->text(), "ITAU MOVIMENTO");
    digitar(tela->edtHistorico, "depósito do caixa");
    msg->respostas = {Resposta::Sim};
    clicar(tela->btnSalvar);
    EXPECT_EQ(msg->perguntas(), QStringList({"Deseja salvar este depósito?"}));
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join('|').toStdString();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM depositodinheiro WHERE CodDeposito = 1 AND NumBanco = 341 AND Valor = 1500.25"
                     " AND CodBancoOrig = 1 AND CodBancoDest = 2 AND Agencia = '0443' AND Usuario = 'ANA'"),
              1);
    // Both halves must match every condition, hence the count of 2; CodConta 31 is the
    // ContaTransfNumerario seeded in SetUp.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movcaixa WHERE Valor = 1500.25 AND CodConta = 31 AND DtMov = CURDATE()"
                     " AND Historico = 'DEPOSITO DO CAIXA' AND CodPar > 0"),
              2);
    // The credit belongs to the destination account 2 and the debit to the origin account 1;
    // swapping them would still pass the count above.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movcaixa WHERE CodBanco = 2 AND DebCred = 'C'"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movcaixa WHERE CodBanco = 1 AND DebCred = 'D'"), 1);
    EXPECT_TRUE(tela->btnNovo->isEnabled());
    EXPECT_FALSE(tela->edtValor->isEnabled());
}

// The refusals of "Salvar": nothing written, the deposit stays open.
TEST_F(TelaDepositoDinheiroTest, RecusasNadaGravam) {
    clicar(tela->btnNovo);
    struct Caso {
        const char* valor;
        const char* origem;
        const char* destino;
        bool semConta;
        QString mensagem;
    };
    const Caso casos[] = {
        {"0,00", "1", "2", false, "Por favor, informe um valor válido para o campo de valor."},
        {"-3,00", "1", "2", false, "Por favor, informe um valor válido para o campo de valor."},
        {"10,00", "2", "2", false, "A origem e o destino devem ser contas diferentes."},
        {"10,00", "1", "2", true,
         "Por favor, informe no cadastro de parâmetros uma conta para a transferência de numerários."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        // Account 0 stands for none configured. Writing 31 back for the other cases leaves each
        // one a single reason to be refused.
        executarSql("UPDATE cadparametos SET ContaTransfNumerario = ?", {c.semConta ? 0 : 31});
        // The message list is compared whole, so dialogs from the previous case have to go first.
        msg->dialogos.clear();
        preencher(tela->edtValor, QString::fromLatin1(c.valor));
        preencher(tela->edtOrigem, QString::fromLatin1(c.origem));
        preencher(tela->edtDestino, QString::fromLatin1(c.destino));
        msg->respostas = {Resposta::Sim};
        clicar(tela->btnSalvar);
        EXPECT_EQ(msg->mensagens(), QStringList({c.mensagem}));
        EXPECT_EQ(contar("SELECT COUNT(*) FROM movcaixa"), 0);
        EXPECT_TRUE(tela->btnSalvar->isEnabled());
    }
}

// An unknown origin opens "Procura Origem", which picks on Enter, not on
// any other key.
TEST_F(TelaDepositoDinheiroTest, OrigemDesconhecidaAbreAPesquisa) {
    clicar(tela->btnNovo);
    // The handler is registered before the code is typed, because the search opens while
    // preencher() is still running; liberada() later confirms that it did.
    auto espera = quandoAbrir<TfrmProcBanco8>([](TfrmProcBanco8* p) {
        EXPECT_EQ(p->windowTitle(), "Procura Origem");
        digitar(p->Edit1, "ITAU");
        ASSERT_EQ(p->DBGrid1->model()->rowCount(), 2);
        // The first Down is sent to the search box and the second to the grid; Enter then picks
        // ITAU MOVIMENTO, code 2, as checked below.
        QTest::keyClick(p->Edit1, Qt::Key_Down);
        QTest::keyClick(p->DBGrid1, Qt::Key_Down);
        EXPECT_TRUE(p->isVisible()) << "an arrow key does not pick";
        QTest::keyClick(p->DBGrid1, Qt::Key_Return);
    });
    preencher(tela->edtOrigem, "99");
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(tela->edtOrigem->text(), "2");
    EXPECT_EQ(tela->lblOrigem->text(), "ITAU MOVIMENTO");
}

// Cancelling, or closing by the frame and answering Yes, removes the
// deposit row; its number is given again by the next "Novo".
TEST_F(TelaDepositoDinheiroTest, CancelarEFecharApagamODeposito) {
    clicar(tela->btnNovo);
    msg->respostas = {Resposta::Sim};
    clicar(tela->btnCancelar);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM depositodinheiro"), 0);
    clicar(tela->btnNovo);
    EXPECT_EQ(tela->lblCodigo->text(), "1");
    // "No" must leave the window open with its deposit; only the "Yes" that follows closes it and
    // deletes the row.
    msg->respostas = {Resposta::Nao};
    tela->close();
    EXPECT_TRUE(tela->isVisible());
    msg->respostas = {Resposta::Sim};
    tela->close();
    EXPECT_FALSE(tela->isVisible());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM depositodinheiro"), 0);
}

TEST_F(TelaDepositoDinheiroTest, BancoDesconhecidoOfereceAListaDeBancos) {
    conferirBancoDesconhecido<TfrmProcBanco3>(QStringLiteral("Procura Banco"));
}

TEST_F(TelaDepositoDinheiroTest, CancelarSoDescartaComConcordancia) {
    conferirCancelar(QStringLiteral("depositodinheiro"));
}

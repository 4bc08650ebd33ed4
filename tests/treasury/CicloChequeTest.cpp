/*
 * Drives one received cheque through the treasury screens on a test database: a deposit settles
 * it, a return reopens it, a renegotiation replaces it with a new payment plan and the details
 * screen lists its history. Each step starts from the row state the previous one left, so the
 * blocks cannot be reordered. Input goes through simulated clicks and keys, while the results are
 * mostly read straight from the tables. A transfer between the two seeded accounts ends the run.
 */
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"
#include "treasury/TfrmControleCheques.h"
#include "treasury/TfrmDepositoCheque.h"
#include "treasury/TfrmDetalhesCheque.h"
#include "treasury/TfrmDevolucaoCheque.h"
#include "treasury/TfrmTransferenciaNumerarios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::tesouraria;
using namespace telvara::teste;

namespace {

class CicloChequeTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        sessao().UsuarioLogin = QStringLiteral("ANA");
        sessao().UsuarioCodigo = QStringLiteral("4");
        sessao().UsuarioFuncionario = QStringLiteral("9");
        sessao().UsuarioCaixa = QStringLiteral("1");
        sessao().EmpresaCodigo = QStringLiteral("1");
        executarSql("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (1, 'DINHEIRO', 'D'), (2, 'CHEQUE', 'CH')");
        executarSql("INSERT INTO cadcliente (codcli, cliente, cpf) VALUES (1, 'POSTO ALFA', '529.982.247-25')");
        executarSql("INSERT INTO cadbanco (codbanco, banco, caixa, numbanco) VALUES (1, 'CAIXA LOJA', 'S', ''),"
                    " (3, 'BB MOVIMENTO', 'N', '1')");
        // Bank 1 is what numbanco '1' of account 3 refers to, which is why the history checked
        // later says BANCO DO BRASIL and not BB MOVIMENTO.
        executarSql("INSERT INTO bancos (codbanco, banco) VALUES (1, 'BANCO DO BRASIL'), (237, 'BRADESCO')");
        // The 'S' makes a deposit settle its cheques; 31 is the account that both transfer rows
        // must carry in CodConta.
        executarSql("INSERT INTO cadparametos (codfilial, BaixaCHDeposito, ContaTransfNumerario) VALUES (1, 'S', 31)");
        executarSql("INSERT INTO cadcontagerencial (codconta, descricao) VALUES (31, 'TRANSFERENCIAS')");
        // The cheque received at the desk.
        executarSql("INSERT INTO contasreceber (codrec, numped, PedidosCR, codcli, codcor, moeda, moedaorig, vlliq,"
                    " StatusCH, dtfaturamento, dtvencimento, NumCheque, NumBanco, Custodiado, TransfFornec, parcela)"
                    " VALUES (1, 700, '700', 1, 0, 2, 2, 300, 'CP', CURDATE() - INTERVAL 10 DAY,"
                    " CURDATE() - INTERVAL 1 DAY, '004455', '237', 'N', 'N', '1/1')");
    }
    static void preencher(QLineEdit* e, const QString& texto) {
        digitar(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Packs four columns into one string to compare them together. The date comparison gives 1
    // when settled today and NULL when open; COALESCE turns that NULL into '-', since CONCAT_WS
    // would skip it and shift the fields.
    std::string estado() {
        return valorUnico("SELECT CONCAT_WS('|', StatusCH, QtDevolucao, COALESCE(dtquitacao = CURDATE(), '-'),"
                          " CodDeposito) FROM contasreceber WHERE codrec = 1")
            .toString()
            .toStdString();
    }
};

} // namespace

// A received cheque deposited, returned unpaid, settled in person by a new
// plan, its history shown; then cash taken from the box to the bank.
TEST_F(CicloChequeTest, DepositoDevolucaoRenegociacaoHistoricoETransferencia) {
    // Deposit into the bank account, settled by the deposit.
    {
        // The block scope destroys this window before the control screen is opened and has to
        // become active.
        TfrmDepositoCheque d;
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        clicar(d.btnNovo);
        preencher(d.edtCodBanco, "3");
        preencher(d.edtCodRec, "1");
        ASSERT_TRUE(d.btnInserir->isEnabled());
        clicar(d.btnInserir);
        msg->respostas = {Resposta::Sim};
        clicar(d.btnSalvar);
        ASSERT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join(" | ").toStdString();
    }
    EXPECT_EQ(estado(), "CDP|0|1|1");

    TfrmControleCheques tela;
    tela.show();
    tela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    // Looks the row up by codrec on each call, so it does not depend on the list's order after an
    // operation. FAIL ends only this lambda and needs it to return void, as clicarLinha therefore
    // must too.
    auto linha = [&] {
        for (int i = 0; i < tela.qryLista->linhas(); ++i)
            if (tela.qryLista->valor(i, "codrec").toInt() == 1) return clicarLinha(tela.DBGrid1, i);
        FAIL() << "the cheque is not listed";
    };

    // Returned unpaid: no longer settled.
    clicar(tela.CheckBox1); // the returned ones listed too
    linha();
    msg->respostas = {Resposta::Sim};
    escolherNoMenuDeContexto(tela.DBGrid1, "Devolver");
    // The return clears the settlement date and raises the count from 0 to 1, but deposit number 1
    // stays on the row.
    EXPECT_EQ(estado(), "CD1|1|-|1");

    // Settled in person: 200,00 in cash now, 100,00 by a new cheque next month.
    linha();
    msg->respostas = {Resposta::Sim};
    // Registered before the menu choice because the dialog is opened by that choice; the handler
    // operates it while it is open.
    auto renegociacao = quandoAbrir<TfrmDevolucaoCheque>([this](TfrmDevolucaoCheque* t) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(t));
        escolher(t->cbMoeda, "DINHEIRO");
        digitar(t->edtValor, "200");
        QTest::keyClick(t->edtValor, Qt::Key_Return);
        escolher(t->cbMoeda, "CHEQUE");
        digitar(t->edtNumCheque, "009001");
        digitar(t->edtNumBanco, "237");
        digitar(t->edtValor, "100");
        QTest::keyClick(t->edtValor, Qt::Key_Return);
        // The cheque is worth 300, so 200 in cash plus 100 by cheque must leave no balance before
        // the plan is processed.
        ASSERT_EQ(t->lblSaldo->text(), "0,00");
        msg->respostas = {Resposta::Sim};
        clicar(t->btnProcessar);
    });
    escolherNoMenuDeContexto(tela.DBGrid1, "Receber em Mãos");
    EXPECT_TRUE(renegociacao->liberada());
    EXPECT_EQ(msg->mensagens().last(), "Operação realizada com sucesso");
    EXPECT_EQ(valorUnico("SELECT StatusCH FROM contasreceber WHERE codrec = 1").toString(), "RM");
    // Each new row reads parcel, amount, form, state and whether it falls due in exactly one
    // month: the cash part has no cheque state and gives 0, the new cheque is CP and gives 1.
    EXPECT_EQ(valorUnico("SELECT GROUP_CONCAT(CONCAT_WS(':', parcela, vlliq, moeda, COALESCE(StatusCH, '-'),"
                         " dtvencimento = CURDATE() + INTERVAL 1 MONTH) ORDER BY codrec SEPARATOR ' ')"
                         " FROM contasreceber WHERE codrec <> 1")
                  .toString(),
              "1/2:200.0000:1:-:0 2/2:100.0000:2:CP:1");

    // The cheque's history, in the order it happened.
    QStringList historico;
    auto detalhes = quandoAbrir<TfrmDetalhesCheque>([&historico](TfrmDetalhesCheque* d) {
        for (int i = 0; i < d->qryExtrato->linhas(); ++i) historico << d->qryExtrato->valor(i, "historico").toString();
        clicar(d->btnSair);
    });
    tela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    linha();
    teclar(tela.DBGrid1, Qt::Key_Return);
    EXPECT_TRUE(detalhes->liberada());
    // Two lines only: settling the cheque in person changed its state to RM without adding to this
    // history.
    EXPECT_EQ(historico, (QStringList{"CHEQUE DEPOSITADO PARA O BANCO DO BRASIL", "CHEQUE DEVOLVIDO PELA 1ª VEZ"}));
    tela.close();

    // 150,00 from the cash box to the bank account: one pair, both sides.
    TfrmTransferenciaNumerarios t;
    t.show();
    t.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    clicar(t.btnNovo);
    digitar(t.edtValor, "150,00");
    escolher(t.cbOrigem, "CAIXA LOJA");
    escolher(t.cbDestino, "BB MOVIMENTO");
    digitar(t.edtHistorico, "SANGRIA PARA O BANCO");
    msg->respostas = {Resposta::Sim};
    clicar(t.btnSalvar);
    EXPECT_EQ(msg->mensagens().last(), "Transferência feita com sucesso!!!");
    // With no WHERE clause, this also requires that the deposit, the return and the cash parcel
    // left no row in movcaixa.
    EXPECT_EQ(valorUnico("SELECT GROUP_CONCAT(CONCAT_WS(':', CodBanco, DebCred, Valor, CodConta) ORDER BY CodBanco"
                         " SEPARATOR ' ') FROM movcaixa")
                  .toString(),
              "1:D:150.0000:31 3:C:150.0000:31");
    EXPECT_EQ(valorUnico("SELECT COUNT(DISTINCT CodPar) FROM movcaixa WHERE CodPar > 0").toInt(), 1);
}

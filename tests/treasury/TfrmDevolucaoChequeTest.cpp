/*
 * Exercises the screen that replaces a returned cheque with a plan of instalments, from typing
 * them to the receivables written by processing. The fixture stores one returned cheque of 250,00
 * as codrec 10 and hands the screen a matching description of it. Tests type instalments through
 * lancar(), queue replies in msg before the click that needs them, and then compare labels, the
 * in-memory plan and the rows in contasreceber. Other tests cover registering a cheque holder,
 * filling the address by postal code, and reaching the screen from the cheque control list.
 */
#include "core/Auxiliares.h"
#include "core/BancoDados.h"
#include "core/Configuracao.h"
#include "core/Sessao.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"
#include "tests/support/ServidorHttpsRoteiro.h"
#include "treasury/TfrmControleCheques.h"
#include "treasury/CaixaCorrentista.h"
#include "treasury/TfrmDevolucaoCheque.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::tesouraria;
using namespace telvara::teste;

namespace {

// Shared by the plain tests and, through ConsultaCepTest, by the parameterised ones. Codes such as
// customer 1, holder 7, bank 3 and cheque 10 are repeated in the expected rows, so changing a seed
// means changing those too.
class DevolucaoChequeTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // The session supplies part of each new receivable: login ANA and code 4 as the user, 2 as
        // codcaixa and 1 as codfilial in the strings checked after processing.
        sessao().UsuarioLogin = QStringLiteral("ANA");
        sessao().UsuarioCodigo = QStringLiteral("4");
        sessao().UsuarioFuncionario = QStringLiteral("9");
        sessao().UsuarioCaixa = QStringLiteral("2");
        sessao().EmpresaCodigo = QStringLiteral("1");
        // CARTAO is seeded to show that it is not offered on this screen, and the 1.5 rate of
        // DEPOSITO reappears as txadministrativa on the deposit's receivable.
        executarSql("INSERT INTO cadmoeda (codmoeda, moeda, tipo, txadministrativa) VALUES"
                    " (1, 'DINHEIRO', 'D', 0), (2, 'CHEQUE', 'CH', 0), (3, 'DEPOSITO', 'DB', 1.5),"
                    " (4, 'CARTAO', 'CC', 3)");
        executarSql("INSERT INTO cadbanco (codbanco, banco, caixa) VALUES (3, 'BANCO BRASIL', 'N'), (5, 'CAIXA LOJA', 'S')");
        executarSql("INSERT INTO cadcliente (codcli, cliente, cpf) VALUES (1, 'POSTO ALFA', '529.982.247-25')");
        executarSql("INSERT INTO cadcorrentista (codcor, correntista, cpf, cidade) VALUES"
                    " (7, 'JOSE CARLOS', '111.444.777-35', 'BAURU')");
        // The returned cheque, 250,00, of order 900 invoiced with 901.
        executarSql("INSERT INTO contasreceber (codrec, numped, PedidosCR, CodChamado, codcli, codcor, moeda,"
                    " moedaorig, vlliq, StatusCH, QtDevolucao, dtfaturamento, dtvencimento, historico, NumCheque,"
                    " parcela) VALUES (10, 900, '900,901', 77, 1, 7, 2, 2, 250, 'CD1', 1, '2026-01-05',"
                    " '2026-02-05', 'CHEQUE DEVOLVIDO', '000321', '1/1')");
        // One history row exists from the start, so a later count of 1 means that processing kept
        // it.
        executarSql("INSERT INTO extratocheque (codrec, valor, historico, data, hora, codusuario, usuario) VALUES"
                    " (10, 250, 'CHEQUE DEVOLVIDO PELA 1ª VEZ', '2026-02-10', '10:00:00', 4, 'ANA')");
        // The order's own stored plan, which the renegotiation must leave alone.
        executarSql("INSERT INTO cadformapag (numped, parcela, forma, valor) VALUES (900, 1, 'CHEQUE', 250)");
    }

    // Repeats what the stored row 10 holds. The value must agree with vlliq, since processing
    // refuses a cheque whose stored amount differs from the one the screen was opened with.
    ChequeRenegociado cheque() const {
        ChequeRenegociado c;
        c.codrec = 10;
        c.numped = 900;
        c.valor = Dinheiro::deReais(250);
        c.cliente = QStringLiteral("POSTO ALFA");
        c.codcli = 1;
        c.pedidosCR = QStringLiteral("900,901");
        c.chamado = QStringLiteral("77");
        return c;
    }

    // Waits for the window to become active because the tests depend on keyboard focus, both for
    // typing and for checking which box a refusal selects.
    std::unique_ptr<TfrmDevolucaoCheque> abrir() {
        auto t = std::make_unique<TfrmDevolucaoCheque>(cheque());
        t->show();
        t->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(t.get()));
        return t;
    }

    // One instalment typed as a person does: the form, the numbers, the
    // amount and Enter.
    static void lancar(TfrmDevolucaoCheque* t, const QString& forma, const QString& valor,
                       const QString& numCheque = {}, const QString& numBanco = {}) {
        // The form is chosen only when it differs, so a due date typed beforehand for the same
        // form is not disturbed by a second choice.
        if (t->cbMoeda->currentText() != forma) escolher(t->cbMoeda, forma);
        // Disabled boxes are skipped as a person would have to skip them; a number passed for a
        // form that does not take it is simply not typed.
        if (t->edtNumCheque->isEnabled()) digitar(t->edtNumCheque, numCheque);
        if (t->edtNumBanco->isEnabled()) digitar(t->edtNumBanco, numBanco);
        digitar(t->edtValor, valor);
        // Enter in the amount box is what submits the instalment, so the amount has to be typed
        // last.
        QTest::keyClick(t->edtValor, Qt::Key_Return);
    }

    // Joins a receivable into one string so that a whole row is compared at once. CONCAT_WS drops
    // NULL arguments, so columns that may be NULL are turned into '-' to keep the positions; date
    // comparisons give 1 for today and 0 otherwise, which keeps the expected text free of the
    // current date.
    std::string linhaReceber(qint64 codrec) {
        return valorUnico(
                   "SELECT CONCAT_WS('|', PedidosCR, Pedidos, numped, NumPedOrig, codcli, parcela, vlliq, acertado,"
                   " confirmado, dtvencimento = CURDATE(), dtfaturamento = CURDATE(), cxencerrado = CURDATE(),"
                   " DtConciliacao = CURDATE(), moeda, moedaorig, txadministrativa, lote, codusur, nomeusur,"
                   " COALESCE(NumCheque, '-'), COALESCE(NumBanco, '-'), codbanco, codcor, codcaixa, tipo, codfilial,"
                   " CodChamado, avulso, COALESCE(dtquitacao = CURDATE(), '-'), COALESCE(StatusCH, '-'))"
                   " FROM contasreceber WHERE codrec = ?",
                   {codrec})
            .toString()
            .toStdString();
    }
};

} // namespace

// 250,00 = 100 + 100 + 50, in cash, a new cheque due today and a deposit:
// the balance falls to 0, each cheque instalment moves the due date a month
// on, a further instalment is refused; processing writes the plan as
// received receivables, the returned cheque becomes RM with its history, and
// the order's stored plan is left alone.
TEST_F(DevolucaoChequeTest, PlanoDeTresParcelasProcessado) {
    auto t = abrir();
    EXPECT_EQ(t->windowTitle(), "DEVOLUÇÃO");
    EXPECT_EQ(t->lblValor->text(), "250,00");
    EXPECT_EQ(t->lblTotalPedido->text(), "250,00");
    EXPECT_EQ(t->lblPedido->text(), "900");
    QStringList formas;
    for (int i = 0; i < t->cbMoeda->count(); ++i) formas << t->cbMoeda->itemText(i);
    // The list is in alphabetical order and leaves out CARTAO, the seeded form of type CC.
    EXPECT_EQ(formas, QStringList({"CHEQUE", "DEPOSITO", "DINHEIRO"}));

    const QDate hoje = QDate::currentDate();
    // Each form enables its own fields.
    struct Campos {
        QString forma;
        bool deposito, vencimento, banco, cheque;
    };
    // Each form follows another one, so the checks also show that fields enabled by the previous
    // choice are disabled again: DEPOSITO after CHEQUE must turn the due date and cheque number
    // off but keep the bank number.
    for (const Campos& c : {Campos{"DINHEIRO", false, false, false, false}, Campos{"CHEQUE", false, true, true, true},
                            Campos{"DEPOSITO", true, false, true, false}}) {
        SCOPED_TRACE(c.forma.toStdString());
        escolher(t->cbMoeda, c.forma);
        EXPECT_EQ(t->dtDeposito->isEnabled(), c.deposito);
        EXPECT_EQ(t->dtVencimento->isEnabled(), c.vencimento);
        EXPECT_EQ(t->edtNumBanco->isEnabled(), c.banco);
        EXPECT_EQ(t->edtNumCheque->isEnabled(), c.cheque);
    }

    // The holder of the new cheque, found by CPF.
    digitar(t->caixaCorrentista->edtDocumento, "11144477735");
    // The digits are typed without punctuation and still find the holder stored as 111.444.777-35.
    QTest::keyClick(t->caixaCorrentista->edtDocumento, Qt::Key_Return);
    EXPECT_EQ(t->caixaCorrentista->lblCorrentista->text(), "JOSE CARLOS");
    EXPECT_EQ(t->correntistaAtual(), 7);

    escolher(t->cbBanco, "BANCO BRASIL");
    // The cheque goes in with today's due date; only afterwards does the box move to next month,
    // ready for a following instalment.
    lancar(t.get(), "CHEQUE", "100,00", "000555", "237");
    EXPECT_EQ(t->dtVencimento->date(), hoje.addMonths(1));
    lancar(t.get(), "DINHEIRO", "100,00");
    // The cash instalment moves the proposed date too. The expected date is counted from today
    // rather than from the previous proposal: from 31 January, two months on is 31 March, while
    // stepping through 28 February would give 28 March.
    EXPECT_EQ(t->dtVencimento->date(), hoje.addMonths(2));
    lancar(t.get(), "DEPOSITO", "50", {}, "1");
    EXPECT_EQ(t->lblQtdeParcelas->text(), "3");
    // 100 + 100 + 50 = 250, which leaves 250 - 250 = 0 of the cheque to be covered.
    EXPECT_EQ(t->lblValorParcelas->text(), "250,00");
    EXPECT_EQ(t->lblSaldo->text(), "0,00");
    EXPECT_EQ(t->qryParcelas->linhas(), 3);
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join(" | ").toStdString();

    // With the balance at zero even one cent is too much: the plan would reach 250,01. It must
    // stay at three instalments.
    lancar(t.get(), "DINHEIRO", "0,01");
    EXPECT_EQ(msg->mensagens(), QStringList{"Valor da parcela maior que valor total"});
    EXPECT_EQ(msg->ultimo().icone, Icone::Pergunta);
    EXPECT_EQ(t->plano().parcelas().size(), 3);

    // The reply is queued before the click because the question is asked and answered while the
    // click is being handled.
    msg->respostas.push_back(Resposta::Sim);
    clicar(t->btnProcessar);
    EXPECT_EQ(msg->perguntas().last(), "Concluir o processo agora?");
    EXPECT_EQ(msg->mensagens().last(), "Operação realizada com sucesso");
    EXPECT_FALSE(t->isVisible());

    // Every receivable except the original cheque is new. Ordering by codrec matches them to the
    // instalments in the order typed, which the 1/3, 2/3 and 3/3 below confirm.
    const QList<QVariant> novos = [] {
        QList<QVariant> r;
        Consulta q("SELECT codrec FROM contasreceber WHERE codrec <> 10 ORDER BY codrec");
        q.exigir();
        while (q.proximo()) r << q.valor(0);
        return r;
    }();
    ASSERT_EQ(novos.size(), 3);
    // The new cheque due today: at sight, not settled, with its holder and
    // account. Cash and the deposit: settled, no state.
    EXPECT_EQ(linhaReceber(novos[0].toLongLong()),
              "900,901|900,901|900|900|1|1/3|100.0000|S|C|1|1|1|1|2|2|0.0000|0|4|ANA|000555|237|3|7|2|F|1|77|N|-|CA");
    // Cash has no cheque or bank number ('-') and no holder (0), although a holder was selected on
    // the screen; the last two fields show it settled today and without a cheque state.
    EXPECT_EQ(linhaReceber(novos[1].toLongLong()),
              "900,901|900,901|900|900|1|2/3|100.0000|S|C|1|1|1|1|1|1|0.0000|0|4|ANA|-|-|3|0|2|F|1|77|N|1|-");
    // The deposit is due today even though the disabled due date box had moved on by then. It
    // keeps the bank number 1 and takes the 1.5 rate from its form.
    EXPECT_EQ(linhaReceber(novos[2].toLongLong()),
              "900,901|900,901|900|900|1|3/3|50.0000|S|C|1|1|1|1|3|3|1.5000|0|4|ANA|-|1|3|0|2|F|1|77|N|1|-");
    // The new receivables must add up to the cheque exactly, so that the renegotiation neither
    // creates nor loses money.
    EXPECT_EQ(valorUnico("SELECT SUM(vlliq) FROM contasreceber WHERE codrec <> 10").toDouble(), 250.0);
    // The returned cheque stays, received in person, with its history.
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', StatusCH, dtquitacao = CURDATE()) FROM contasreceber"
                         " WHERE codrec = 10").toString(),
              "RM|1");
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM extratocheque WHERE codrec = 10").toInt(), 1);
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadformapag WHERE numped = 900").toInt(), 1);
}

// A cheque planned for a later date keeps that date and is pre-dated.
TEST_F(DevolucaoChequeTest, ChequeParaDataFuturaGuardaOVencimento) {
    auto t = abrir();
    escolher(t->cbMoeda, "CHEQUE");
    // Typing has to start in the day section, since the date is entered as day, month and year
    // digits that run on from one section to the next.
    t->dtVencimento->setFocus(Qt::TabFocusReason);
    t->dtVencimento->setSelectedSection(QDateTimeEdit::DaySection);
    const QDate depois = QDate::currentDate().addDays(20);
    teclar(t->dtVencimento, depois.toString("ddMMyyyy"));
    // The form is already CHEQUE, so lancar() does not choose it again and the typed date stands.
    lancar(t.get(), "CHEQUE", "250,00", "000900", "1");
    msg->respostas.push_back(Resposta::Sim);
    clicar(t->btnProcessar);
    ASSERT_EQ(msg->mensagens().last(), "Operação realizada com sucesso");
    // A due date 20 days ahead is stored as typed, with state CP and no settlement date, whereas
    // the cheque due today in the previous test got CA. A single instalment is numbered 1/1.
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', dtvencimento, StatusCH, COALESCE(dtquitacao, '-'), parcela)"
                         " FROM contasreceber WHERE codrec <> 10").toString(),
              depois.toString("yyyy-MM-dd") + "|CP|-|1/1");
}

// "Inserir" refusals, in order, each writing nothing and putting the focus
// where the fault is.
TEST_F(DevolucaoChequeTest, InserirRecusas) {
    struct Caso {
        const char* nome;
        QString forma, valor, numCheque, numBanco;
        QString mensagem;
        const char* foco; // objectName of the focused box; "" when it does not move
    };
    // The last two amounts separate two limits: 250,01 is above the cheque by itself, while 200,01
    // is below it but makes 250,01 with the 50,00 already in the plan. Each has its own message.
    const Caso casos[] = {
        {"cheque sem número", "CHEQUE", "10", "0", "237", "Por favor, informe um número de CHEQUE válido", "edtNumCheque"},
        {"cheque só com letras", "CHEQUE", "10", "ABC", "237", "Por favor, informe um número de CHEQUE válido",
         "edtNumCheque"},
        {"banco zero", "CHEQUE", "10", "123", "000", "Por favor, informe um número de BANCO válido", "edtNumBanco"},
        {"valor zero", "DINHEIRO", "0,00", "", "", "Por favor, informe um valor maior que ZERO", "edtValor"},
        {"valor negativo", "DINHEIRO", "-5", "", "", "Por favor, informe um valor maior que ZERO", "edtValor"},
        {"valor ilegível", "DINHEIRO", "abc", "", "", "Por favor, informe um valor maior que ZERO", "edtValor"},
        {"acima do cheque", "DINHEIRO", "250,01", "", "", "Valor da parcela maior que valor total", ""},
        {"soma acima do cheque", "DINHEIRO", "200,01", "", "", "Valor a ser lançado supera o valor do CHEQUE", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case starts with a new window holding one instalment of 50,00, so a refusal is
        // visible as a plan still at size 1 and a balance still at 200,00.
        auto t = abrir();
        lancar(t.get(), "DINHEIRO", "50,00");
        ASSERT_EQ(t->plano().parcelas().size(), 1);
        msg->dialogos.clear();
        t->btnInserir->setFocus();
        lancar(t.get(), c.forma, c.valor, c.numCheque, c.numBanco);
        EXPECT_EQ(msg->mensagens(), QStringList{c.mensagem});
        EXPECT_EQ(t->plano().parcelas().size(), 1);
        EXPECT_EQ(t->lblSaldo->text(), "200,00");
        // Enter is pressed in the amount box, so finding the focus in the cheque or bank number
        // box means that the refusal moved it there. An empty name skips the check.
        if (*c.foco) {
            ASSERT_NE(t->focusWidget(), nullptr);
            EXPECT_EQ(t->focusWidget()->objectName(), c.foco);
        }
    }
    // Only the seeded cheque is there: inserting an instalment, accepted or refused, touches the
    // plan in memory and not the table.
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contasreceber").toInt(), 1);
}

// Processing refusals: no instalment, a balance left, a "No", and a cheque
// another workstation moved meanwhile; none writes anything. Deleting an
// instalment asks first and takes it out of the balance.
TEST_F(DevolucaoChequeTest, ProcessarRecusasEExcluir) {
    auto t = abrir();
    msg->respostas.push_back(Resposta::Sim);
    clicar(t->btnProcessar);
    EXPECT_EQ(msg->mensagens().last(), "Por favor, lançe alguma parcela");

    lancar(t.get(), "DINHEIRO", "200,00");
    msg->respostas.push_back(Resposta::Sim);
    clicar(t->btnProcessar);
    EXPECT_EQ(msg->mensagens().last(), "Ainda há saldo a parcelar");
    lancar(t.get(), "DINHEIRO", "50,00");
    ASSERT_EQ(t->lblSaldo->text(), "0,00");

    msg->respostas.push_back(Resposta::Nao);
    // "No" shows no message, so the test compares the number of messages before and after instead
    // of looking at the last one.
    const int antes = msg->mensagens().size();
    clicar(t->btnProcessar);
    EXPECT_EQ(msg->mensagens().size(), antes);

    // Meanwhile another workstation deposited it again.
    executarSql("UPDATE contasreceber SET StatusCH = 'CDP' WHERE codrec = 10");
    msg->respostas.push_back(Resposta::Sim);
    clicar(t->btnProcessar);
    // The screen still holds the cheque as it was when opened; the refusal shows that processing
    // checks the state stored now.
    EXPECT_EQ(msg->mensagens().last(),
              "Só um cheque devolvido ou ainda em poder da empresa pode ser recebido em mãos.");
    // And another changed its value.
    executarSql("UPDATE contasreceber SET StatusCH = 'CD1', vlliq = 260 WHERE codrec = 10");
    // The state is back to CD1, so the only difference left is the stored 260 against the 250 the
    // plan was built for.
    msg->respostas.push_back(Resposta::Sim);
    clicar(t->btnProcessar);
    EXPECT_TRUE(msg->mensagens().last().startsWith("O valor deste cheque foi alterado por outro usuário."));
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contasreceber").toInt(), 1);

    // Delete asks; No keeps the instalment, Yes (from the menu) removes it.
    msg->respostas.push_back(Resposta::Nao);
    // Rows count from 0, so this selects the second instalment, 50,00. Removing it leaves 200,00
    // in the plan and 250 - 200 = 50,00 to cover.
    clicarLinha(t->DBGrid1, 1);
    QTest::keyClick(t->DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(msg->perguntas().last(), "Deseja excluir este registro?");
    EXPECT_EQ(t->plano().parcelas().size(), 2);
    msg->respostas.push_back(Resposta::Sim);
    escolherNoMenuDeContexto(t->DBGrid1, "Excluir Registro");
    ASSERT_EQ(t->plano().parcelas().size(), 1);
    EXPECT_EQ(t->lblSaldo->text(), "50,00");
    EXPECT_EQ(t->plano().parcelas().value(0).valor, Dinheiro::deReais(200));

    // "Sair [ESC]" leaves with nothing written.
    clicar(t->btnSair);
    EXPECT_FALSE(t->isVisible());
    // Reads as state CD1 followed by a count of 1: the cheque is unchanged and is still the only
    // receivable.
    EXPECT_EQ(valorUnico("SELECT CONCAT(StatusCH, COUNT(*)) FROM contasreceber").toString(), "CD11");
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadformapag WHERE numped = 900").toInt(), 1);
}

// A document no holder has: the entry boxes show and the holder is
// registered once, however often "SALVAR CORRENTISTA" is pressed; a found
// holder hides the boxes; an invalid document is said and not registered.
TEST_F(DevolucaoChequeTest, CorrentistaProcuradoECadastrado) {
    auto t = abrir();
    EXPECT_FALSE(t->caixaCorrentista->btnSalvarCorrentista->isEnabled());
    EXPECT_FALSE(t->caixaCorrentista->pnlNovoCorrentista->isVisible());

    msg->respostas.push_back(Resposta::Sim);
    // This CPF belongs to a seeded customer but to no holder, so the question also shows that the
    // search covers holders only.
    digitar(t->caixaCorrentista->edtDocumento, "52998224725");
    QTest::keyClick(t->caixaCorrentista->edtDocumento, Qt::Key_Return);
    EXPECT_EQ(msg->perguntas().last(), "Não foi encontrado este correntista. Deseja cadastrá-lo agora?");
    EXPECT_TRUE(t->caixaCorrentista->pnlNovoCorrentista->isVisible());
    EXPECT_TRUE(t->caixaCorrentista->btnSalvarCorrentista->isEnabled());
    EXPECT_EQ(t->focusWidget(), t->caixaCorrentista->edtNome);
    EXPECT_EQ(t->correntistaAtual(), 0);
    teclar(t->caixaCorrentista->edtNome, "maria souza");
    digitar(t->caixaCorrentista->edtCidade, "marilia");
    clicar(t->caixaCorrentista->btnSalvarCorrentista);
    EXPECT_EQ(msg->mensagens().last(), "Cadastrado com Sucesso");
    EXPECT_FALSE(t->caixaCorrentista->pnlNovoCorrentista->isVisible());
    // The document was typed as bare digits but is stored with punctuation, and the lookup has to
    // use that form.
    const int codcor = valorUnico("SELECT codcor FROM cadcorrentista WHERE cpf = '529.982.247-25'").toInt();
    ASSERT_GT(codcor, 0);
    EXPECT_EQ(t->correntistaAtual(), codcor);
    EXPECT_EQ(t->caixaCorrentista->lblCorrentista->text(), "MARIA SOUZA");
    EXPECT_EQ(t->caixaCorrentista->lblCidade->text(), "MARILIA");
    // The second press must recognise the holder already registered; the count of 1 would become 2
    // if it inserted again.
    clicar(t->caixaCorrentista->btnSalvarCorrentista);
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcorrentista WHERE cpf = '529.982.247-25'").toInt(), 1);

    // The new cheque carries that holder.
    lancar(t.get(), "CHEQUE", "250", "42", "237");
    EXPECT_EQ(t->plano().parcelas().value(0).codcor, codcor);

    // An invalid CPF: said, and the register refuses it.
    msg->respostas.push_back(Resposta::Sim);
    // The check digits for 123456789 are 09, so a CPF ending in 00 is invalid. The entry boxes can
    // still be filled in, and saving has to refuse it again.
    digitar(t->caixaCorrentista->edtDocumento, "12345678900");
    QTest::keyClick(t->caixaCorrentista->edtDocumento, Qt::Key_Return);
    EXPECT_EQ(msg->mensagens().last(), "Documento inválido");
    EXPECT_EQ(t->correntistaAtual(), 0);
    teclar(t->caixaCorrentista->edtNome, "FULANO");
    clicar(t->caixaCorrentista->btnSalvarCorrentista);
    EXPECT_EQ(msg->mensagens().last(), "O CPF informado é inválido.");
    // The two holders are the seeded JOSE CARLOS and the MARIA SOUZA registered above; FULANO was
    // not added.
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcorrentista").toInt(), 2);

    // "Colocar CNPJ" switches the box and its label.
    clicar(t->caixaCorrentista->chkCnpj);
    EXPECT_EQ(t->caixaCorrentista->lblDocumento->text(), "CNPJ DO CORRENTISTA");
    EXPECT_EQ(t->caixaCorrentista->edtDocumento->inputMask(), "99.999.999/9999-99;_");
}

// Enter in the postal-code box of a new holder: the address of the code from
// the postal-code service (its loopback stand-in), only when online; a code
// the service does not know, or a failing service, leaves what was typed.
struct CasoCep {
    // Also used as the suffix of the generated test name, where GoogleTest accepts only letters,
    // digits and underscores.
    const char* nome;
    bool online;
    int status;
    const char* corpo;
    const char* endereco;  // expected in the boxes afterwards: street|district|city|state
    const char* mensagem;  // expected warning; empty: none
};

// Joins the database fixture with the parameter, so each postal-code case gets a freshly seeded
// database as well as its own server script.
class ConsultaCepTest : public DevolucaoChequeTest, public ::testing::WithParamInterface<CasoCep> {};

TEST_P(ConsultaCepTest, EnterNoCepPreencheOEndereco) {
    const CasoCep& c = GetParam();
    ServidorHttpsRoteiro servidor;
    ASSERT_TRUE(servidor.ativo());
    // The path holds the code as it should be sent, digits only; it is what the {cep} placeholder
    // in the address configured below has to expand to.
    servidor.responder("GET", QStringLiteral("/ws/17500000/json/"), c.status, QByteArray(c.corpo));
    Configuracao::definir(QStringLiteral("EnderecoConsultaCep"), servidor.endereco(QStringLiteral("/ws/{cep}/json/")));
    // The local server speaks HTTPS with a certificate from its own authority, which the client
    // must be told to accept.
    Configuracao::definir(QStringLiteral("CertificadoCAConsultaCep"), servidor.ca());
    definirVerificadorInternet([&c] { return c.online; });
    auto t = abrir();
    msg->respostas.push_back(Resposta::Sim);
    digitar(t->caixaCorrentista->edtDocumento, "52998224725");
    QTest::keyClick(t->caixaCorrentista->edtDocumento, Qt::Key_Return);
    ASSERT_TRUE(t->caixaCorrentista->pnlNovoCorrentista->isVisible());
    // Street and city are typed while district and state stay empty, so an untouched address reads
    // "RUA DIGITADA||CIDADE DIGITADA|".
    digitar(t->caixaCorrentista->edtEndereco, "RUA DIGITADA");
    digitar(t->caixaCorrentista->edtCidade, "CIDADE DIGITADA");
    // Earlier messages are counted so that mid() below keeps just the ones caused by the
    // postal-code lookup.
    const int avisos = int(msg->mensagens().size());
    digitar(t->caixaCorrentista->edtCep, "17500000");
    QTest::keyClick(t->caixaCorrentista->edtCep, Qt::Key_Return);
    // The connectivity check and the settings are put back before the results are compared, so
    // later tests do not inherit them; the lambda also refers to this test's parameter.
    definirVerificadorInternet(nullptr);
    Configuracao::limpar();
    const QStringList obtido{t->caixaCorrentista->edtEndereco->text(), t->caixaCorrentista->edtBairro->text(), t->caixaCorrentista->edtCidade->text(), t->caixaCorrentista->edtUf->text()};
    EXPECT_EQ(obtido.join(u'|'), QString::fromUtf8(c.endereco));
    const QStringList novas = msg->mensagens().mid(avisos);
    EXPECT_EQ(novas.join(u'|'), QString::fromUtf8(c.mensagem));
    // One request is expected whenever online, whether or not the answer is usable, and none when
    // offline: the lookup neither retries nor tries without a connection.
    EXPECT_EQ(servidor.pedidos().size(), c.online ? 1 : 0);
}

// GoogleTest finds this overload by argument type and prints the case name in its reports instead
// of the raw bytes of the struct.
void PrintTo(const CasoCep& c, std::ostream* os) { *os << c.nome; }

// An unknown code comes back with status 200 and is told apart by the "erro" field in the body,
// not by the HTTP status. A successful answer replaces the typed text and is put in capitals with
// its accents kept, as in MARÍLIA.
INSTANTIATE_TEST_SUITE_P(
    Casos, ConsultaCepTest,
    ::testing::Values(
        CasoCep{"encontrado", true, 200,
                R"({"cep":"17500-000","logradouro":"Avenida Sampaio Vidal","bairro":"Centro","localidade":"Marília",)"
                R"("uf":"SP","ibge":"3529005"})",
                "AVENIDA SAMPAIO VIDAL|CENTRO|MARÍLIA|SP", ""},
        CasoCep{"inexistente", true, 200, R"({"erro": true})", "RUA DIGITADA||CIDADE DIGITADA|", "CEP não encontrado."},
        CasoCep{"servico_com_erro", true, 500, "falha", "RUA DIGITADA||CIDADE DIGITADA|",
                "A consulta do CEP respondeu com erro (HTTP 500)."},
        CasoCep{"resposta_ilegivel", true, 200, "<html>", "RUA DIGITADA||CIDADE DIGITADA|",
                "A resposta da consulta do CEP não pôde ser lida."},
        CasoCep{"desconectado", false, 200, "{}", "RUA DIGITADA||CIDADE DIGITADA|", ""}),
    [](const ::testing::TestParamInfo<CasoCep>& i) { return std::string(i.param.nome); });

// From the cheque control: the refusals of "Receber em Mãos" by state, the
// question, and a renegotiation that leaves the cheque received in person
// and the cursor on it.
TEST_F(DevolucaoChequeTest, ReceberEmMaosPeloControle) {
    executarSql("INSERT INTO contasreceber (codrec, numped, codcli, moeda, moedaorig, vlliq, StatusCH, dtvencimento,"
                " parcela) VALUES (11, 911, 1, 2, 2, 80, 'CDP', '2026-01-01', '1/1'),"
                " (12, 912, 1, 2, 2, 80, 'CDC', '2026-01-02', '1/1')");
    TfrmControleCheques tela;
    tela.show();
    tela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    clicar(tela.CheckBox1); // the returned ones listed too
    // Finds the row by codrec instead of assuming a position in the list. FAIL() can only be used
    // where the function returns void, which holds here because clicarLinha() returns nothing.
    auto linha = [&](int codrec) {
        for (int i = 0; i < tela.qryLista->linhas(); ++i)
            if (tela.qryLista->valor(i, "codrec").toInt() == codrec) return clicarLinha(tela.DBGrid1, i);
        FAIL() << "cheque " << codrec << " not listed";
    };
    struct Caso {
        int codrec;
        QString mensagem;
    };
    for (const Caso& c : {Caso{11, "Só um cheque devolvido ou ainda em poder da empresa pode ser recebido em mãos."},
                          Caso{12, "Este cheque foi devolvido para o cliente."}}) {
        linha(c.codrec);
        escolherNoMenuDeContexto(tela.DBGrid1, "Receber em Mãos");
        EXPECT_EQ(msg->mensagens().last(), c.mensagem);
    }
    // Both refusals depend on the cheque's state and come before the confirmation, so no question
    // may have been asked yet.
    EXPECT_TRUE(msg->perguntas().isEmpty());

    linha(10);
    escolherNoMenuDeContexto(tela.DBGrid1, "Receber em Mãos"); // answered No
    EXPECT_EQ(msg->perguntas().last(), "Tem certeza que quer receber este título em mãos?");

    // Two confirmations are needed: this reply answers the cheque control's question, and the one
    // queued inside the handler answers the renegotiation screen's own. The handler has to be in
    // place before the menu item opens that screen.
    msg->respostas.push_back(Resposta::Sim);
    auto espera = quandoAbrir<TfrmDevolucaoCheque>([this](TfrmDevolucaoCheque* t) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(t));
        EXPECT_EQ(t->lblCliente->text(), "POSTO ALFA");
        EXPECT_EQ(t->lblValor->text(), "250,00");
        lancar(t, "DINHEIRO", "250,00");
        msg->respostas.push_back(Resposta::Sim);
        clicar(t->btnProcessar);
    });
    escolherNoMenuDeContexto(tela.DBGrid1, "Receber em Mãos");
    EXPECT_TRUE(espera->liberada());
    // Looks at the current row after the list has changed: the cursor must still be on cheque 10,
    // now shown with its new state.
    EXPECT_EQ(tela.qryLista->valor(tela.DBGrid1->linhaAtual(), "codrec").toInt(), 10);
    EXPECT_EQ(tela.qryLista->valor(tela.DBGrid1->linhaAtual(), "situacao").toString(), "REC.EM MÃOS");
}

/*
 * Drives the settlement of payables through clicks and keys on the list screen and on the modal
 * settlement screen it opens, then reads the database to see what was written. The fixture creates
 * five open payables and shows the list. A test that settles queues its dialog answers in msg,
 * registers what to do in the settlement screen, and then makes the click or key that opens it.
 * That opening step returns once the settlement screen has closed, so the checks after it see the
 * saved or undone result.
 */
#include "payables/TfrmBaixaContasPagar.h"
#include "payables/TfrmBaixaDeTituloAPagar.h"

#include "screens/base/Grade.h"
#include "tests/payables/DadosBaixa.h"
#include "tests/support/Entrada.h"
#include "tests/support/Estacoes.h"
#include "tests/support/Modais.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::pagar;
using namespace telvara::teste;

namespace {

// Pictures of the screens for a person to look at, when asked for
// (TELVARA_CAPTURAS = a folder).
void capturar(QWidget* w, const QString& nome) {
    // Without the variable nothing is created or drawn, so ordinary runs leave no pictures. With
    // it, missing parent folders are made and a picture of the same name is overwritten.
    const QString pasta = qEnvironmentVariable("TELVARA_CAPTURAS");
    if (pasta.isEmpty()) return;
    QDir().mkpath(pasta);
    w->grab().save(pasta + u'/' + nome + QStringLiteral(".png"));
}

// Fixture with the list open over five payables. a, b and c share one payee and can be settled
// together, f belongs to an employee and outro to another supplier, which gives the tests a mixed
// selection. The keys are taken again in each SetUp, so no test relies on a fixed coddebito.
class TelaBaixaPagarTest : public DadosBaixa {
protected:
    void SetUp() override {
        DadosBaixa::SetUp();
        const QDate hoje = QDate::currentDate();
        // Due dates count from today because the list opens on a window of 365 days back to 180
        // ahead and colours overdue rows; a fixed date would change colour or leave the window as
        // time passes. The amounts all differ, so a search by value finds a single row, and a + b
        // + c gives 180,50.
        a = titulo({.valor = "100", .vencimento = hoje.addDays(-2), .historico = QStringLiteral("ENERGIA ELÉTRICA")});
        b = titulo({.valor = "50", .vencimento = hoje.addDays(3)});
        c = titulo({.valor = "30.5", .vencimento = hoje.addDays(4)});
        f = titulo({.codfornec = 0, .codfunc = 3, .valor = "80", .vencimento = hoje.addDays(-1)});
        outro = titulo({.codfornec = 6, .valor = "20", .vencimento = hoje.addDays(5)});
        // The list is opened after the payables exist, so its first reading already holds them.
        abrirMenu();
    }
    void TearDown() override {
        // The screen goes before the base fixture takes down what it set up, so that no live
        // screen is left over it.
        menu.reset();
        DadosBaixa::TearDown();
    }
    void abrirMenu() {
        menu = std::make_unique<TfrmBaixaDeTituloAPagar>();
        menu->show();
        menu->activateWindow();
        // Keys need an active window. This ASSERT leaves only the helper, but since SetUp calls
        // it, a failure here also keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));
    }
    int linhaDe(qint64 coddebito) const {
        // Rows move when the list is sorted, filtered or read again, so look the row up right
        // before each use instead of keeping the number.
        for (int i = 0; i < menu->qryDebitosEmAberto->linhas(); ++i)
            if (menu->qryDebitosEmAberto->valor(i, QStringLiteral("coddebito")).toLongLong() == coddebito) return i;
        // Minus one means the payable is not listed under the current filter; the tests also use
        // it to prove that a row has left the list.
        return -1;
    }
    // Waits for the settlement screen and acts on it once it is in front.
    static std::shared_ptr<EsperaModal> naBaixa(std::function<void(TfrmBaixaContasPagar*)> acao) {
        // The action is only registered here and runs later, while the step that opens the screen
        // is still waiting for it to close. Call this before that step, and keep alive whatever
        // the action captures by reference. The returned object tells afterwards, through
        // liberada(), whether the wait ended.
        return quandoAbrir<TfrmBaixaContasPagar>([acao](TfrmBaixaContasPagar* t) {
            t->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(t));
            acao(t);
        });
    }
    static void inserir(TfrmBaixaContasPagar* t, const QString& valor, const QString& juros = QStringLiteral("0,00"),
                        const QString& desconto = QStringLiteral("0,00")) {
        // Interest and discount are typed on each call, even as 0,00, so figures left in the
        // fields by an earlier instalment cannot enter this one.
        digitar(t->edtVlOriginal, valor);
        digitar(t->edtJuros, juros);
        digitar(t->edtDescontos, desconto);
        clicar(t->btnInserir);
    }
    std::unique_ptr<TfrmBaixaDeTituloAPagar> menu;
    qint64 a = 0, b = 0, c = 0, f = 0, outro = 0;
};

TEST_F(TelaBaixaPagarTest, ListaCoresQuantidadeEFiltroDigitado) {
    EXPECT_EQ(menu->windowTitle(), "BAIXA DE TÍTULO A PAGAR");
    EXPECT_EQ(menu->RzPageControl1->currentWidget(), menu->tsListagem);
    EXPECT_EQ(menu->D1->date(), QDate::currentDate().addDays(-365));
    EXPECT_EQ(menu->D2->date(), QDate::currentDate().addDays(180));
    // All five are counted, since their due dates run from two days ago to five days ahead, inside
    // the range D1 to D2.
    EXPECT_EQ(menu->Label23->text(), "QUANTIDADE: 05");
    QStringList titulos;
    for (int i = 0; i < menu->qryDebitosEmAberto->columnCount(); ++i)
        titulos << menu->qryDebitosEmAberto->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(titulos.first(), "VENCIMENTO");
    EXPECT_EQ(titulos.last(), "DÉBITO");
    // Overdue in red, employees in blue (also overdue), the rest as the view has it.
    EXPECT_EQ(menu->DBGrid1->corDaLinha(linhaDe(a)).texto, QColor(Qt::red));
    // f fell due yesterday, so both colour rules fit it; blue shows that the employee rule wins
    // over the overdue one.
    EXPECT_EQ(menu->DBGrid1->corDaLinha(linhaDe(f)).texto, QColor(Qt::blue));
    // b is due in three days and belongs to a supplier, so neither rule applies and the row must
    // carry no colour of its own, not just a default one.
    EXPECT_FALSE(menu->DBGrid1->corDaLinha(linhaDe(b)).texto.has_value());
    EXPECT_EQ(menu->qryDebitosEmAberto->valor(linhaDe(f), QStringLiteral("fornecedor")).toString(), "JOAOZINHO");
    capturar(menu.get(), QStringLiteral("menu"));

    // Letters are typed in lower case to show that the box turns them into capitals. Only outro's
    // supplier name contains them, hence one row.
    teclar(menu->Edit1, QStringLiteral("esgo"));
    EXPECT_EQ(menu->Edit1->text(), "ESGO");
    EXPECT_EQ(menu->Label23->text(), "QUANTIDADE: 01");
    escolher(menu->ComboBox1, QStringLiteral("VALOR"));
    // The amount is typed with a decimal comma and must match the stored 30.5, which only c has.
    digitar(menu->Edit1, QStringLiteral("30,50"));
    ASSERT_EQ(menu->qryDebitosEmAberto->linhas(), 1);
    EXPECT_EQ(menu->qryDebitosEmAberto->valor(0, QStringLiteral("coddebito")).toLongLong(), c);
    digitar(menu->Edit1, QString());
    clicar(menu->btnMostrarTodos);
    // Five payables less f, the employee's, leaves four.
    EXPECT_EQ(menu->Label23->text(), "QUANTIDADE: 04") << "suppliers only";

    // The details page reads the current row's payable.
    escolher(menu->ComboBox1, QStringLiteral("FORNECEDOR"));
    // The click makes a the current row; without it the details page would show whichever payable
    // the filter left current.
    clicarLinha(menu->DBGrid1, linhaDe(a));
    escolherAba(menu->RzPageControl1, QStringLiteral("Detalhes"));
    EXPECT_EQ(menu->findChild<QLineEdit*>("edtDetalhe0")->text(), QString::number(a));
    EXPECT_EQ(menu->findChild<QLineEdit*>("edtDetalhe8")->text(), "100,00");
    EXPECT_EQ(menu->findChild<QLineEdit*>("edtDetalhe12")->text(), QStringLiteral("ENERGIA ELÉTRICA"));
    capturar(menu.get(), QStringLiteral("menu-detalhes"));
}

TEST_F(TelaBaixaPagarTest, ParcialEmDuasParcelasComSaldoLevadoAoNovoTitulo) {
    bool viu = false;
    // Answers are used up in the order the questions come: the first confirms saving, the second
    // accepts that the unpaid 35,00 becomes a new payable.
    msg->respostas = {Resposta::Sim, Resposta::Sim};
    auto espera = naBaixa([&](TfrmBaixaContasPagar* t) {
        viu = true;
        EXPECT_EQ(t->lblTitulos->text(), QStringLiteral("(%1)").arg(a));
        EXPECT_EQ(t->lblQtTitulos->text(), "01");
        EXPECT_EQ(t->lblFornecedor->text(), "POSTO SUL LTDA");
        EXPECT_EQ(t->lblSaldo->text(), "100,00");
        EXPECT_EQ(t->edtVlOriginal->text(), "100,00") << "cash starts with the balance";
        EXPECT_EQ(t->DBLookupComboBox1->currentText(), "CAIXA LOJA") << "the user's cash box";
        EXPECT_FALSE(t->btnSalvar->isEnabled());
        digitar(t->edtVlOriginal, QStringLiteral("40,00"));
        digitar(t->edtJuros, QStringLiteral("2,50"));
        // The instalment's net value is 40,00 + 2,50 interest = 42,50, worked out as the fields
        // are typed.
        EXPECT_EQ(t->edtValors->text(), "42,50");
        clicar(t->btnInserir);
        // Only the original value lowers the balance: 100,00 - 40,00 = 60,00. Taking off the net
        // 42,50 would leave 57,50.
        EXPECT_EQ(t->lblSaldo->text(), "60,00") << "interest does not pay the debt";
        EXPECT_EQ(t->edtParcela->text(), "2");
        // Once an instalment is in, the payment date is locked, so the later ones go in under the
        // same date.
        EXPECT_FALSE(t->dtPagamento->isEnabled());
        // The discount does not change what is settled: the balance falls by the full 25,00 to
        // 35,00, while the cash paid is 24,00. The net total is then 42,50 + 24,00 = 66,50.
        inserir(t, QStringLiteral("25,00"), QStringLiteral("0,00"), QStringLiteral("1,00"));
        EXPECT_EQ(t->lblSaldo->text(), "35,00");
        EXPECT_EQ(t->lblQtParcelas->text(), "02");
        EXPECT_EQ(t->lblTotalLiquido->text(), "66,50");
        EXPECT_EQ(t->qryDinheiro->linhas(), 2);
        EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join('|').toStdString();
        capturar(t, QStringLiteral("baixa"));
        teclar(t, Qt::Key_F5);
    });
    clicarLinha(menu->DBGrid1, linhaDe(a));
    duploCliqueLinha(menu->DBGrid1, linhaDe(a));
    // Guards against a silent pass: had the settlement screen never opened, none of the checks in
    // the action would have run.
    ASSERT_TRUE(viu);
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(msg->perguntas(),
              QStringList({"Tem certeza que deseja salvar esta baixa?",
                           "Ainda existe saldo a parcelar, deseja continuar e gerar um saldo para o fornecedor?"}));
    // Paid: 65 of the 100 settled with 2,50 interest and 1,00 discount; 35 carried.
    Consulta q = executarSql("SELECT valor, vlpago, vljuros, vldesconto, quitado FROM contaspagar WHERE coddebito = ?", {a});
    ASSERT_TRUE(q.proximo());
    // The paid payable is cut down from 100 to the 65 it settled, and vlpago follows from it: 65 +
    // 2,50 - 1 = 66,50. The missing 35 must turn up in the new payable.
    EXPECT_EQ(Dinheiro::deBanco(q.valor(0)), *Dinheiro::deTexto("65"));
    EXPECT_EQ(Dinheiro::deBanco(q.valor(1)), *Dinheiro::deTexto("66,50"));
    EXPECT_EQ(Dinheiro::deBanco(q.valor(2)), *Dinheiro::deTexto("2,50"));
    EXPECT_EQ(Dinheiro::deBanco(q.valor(3)), *Dinheiro::deTexto("1"));
    EXPECT_EQ(q.valor(4).toString(), "S");
    // The balance payable is the newest row, so the highest coddebito is its key.
    const qint64 novo = valorUnico("SELECT MAX(coddebito) FROM contaspagar").toLongLong();
    EXPECT_EQ(dinheiro("SELECT valor FROM contaspagar WHERE coddebito = ? AND codfornec = 5 AND dtpagamento IS NULL",
                       {novo}),
              *Dinheiro::deTexto("35"));
    // Each cash movement is tied to its instalment through codmovfin. Ordering by parcela makes
    // the comparison independent of the order in which the rows were written.
    Consulta m = executarSql("SELECT f.parcela, m.VlLiquido, m.VlBruto, m.vljuros, m.VlDesconto FROM cadmovimento m"
                             " JOIN financeiroaux f ON f.codmov = m.codmovfin ORDER BY parcela");
    QStringList linhas;
    while (m.proximo())
        linhas << QStringLiteral("%1:%2:%3:%4:%5")
                      .arg(m.valor(0).toInt())
                      .arg(Dinheiro::deBanco(m.valor(1)).formatar(), Dinheiro::deBanco(m.valor(2)).formatar(),
                           Dinheiro::deBanco(m.valor(3)).formatar(), Dinheiro::deBanco(m.valor(4)).formatar());
    // Each entry reads instalment, net, gross, interest, discount. Interest and discount stay with
    // the instalment they were typed on and are not spread over the two.
    EXPECT_EQ(linhas, QStringList({"1:42,50:40,00:2,50:0,00", "2:24,00:25,00:0,00:1,00"}));
    // The menu was read again: the paid payable left it, the balance came in.
    EXPECT_EQ(linhaDe(a), -1);
    EXPECT_GE(linhaDe(novo), 0);
}

TEST_F(TelaBaixaPagarTest, SelecaoDeTresPeloMenuESairDesfazAsParcelas) {
    clicarLinha(menu->DBGrid1, linhaDe(a));
    // Holding Ctrl adds the row to the selection; a plain click would replace it and leave a
    // single payable to settle.
    QTest::mouseClick(menu->DBGrid1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      menu->DBGrid1->visualRect(menu->qryDebitosEmAberto->index(linhaDe(b), 0)).center());
    QTest::mouseClick(menu->DBGrid1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      menu->DBGrid1->visualRect(menu->qryDebitosEmAberto->index(linhaDe(c), 0)).center());
    // The first Esc is answered No and the second Yes, so one opening of the screen covers both
    // ways out.
    msg->respostas = {Resposta::Nao, Resposta::Sim};
    auto espera = naBaixa([&](TfrmBaixaContasPagar* t) {
        EXPECT_EQ(t->lblTitulos->text(), QStringLiteral("(%1,%2,%3)").arg(a).arg(b).arg(c));
        EXPECT_EQ(t->lblQtTitulos->text(), "03");
        // The screen shows the sum of the selection: 100 + 50 + 30,50 = 180,50.
        EXPECT_EQ(t->lblValor->text(), "180,50");
        inserir(t, QStringLiteral("80,00"));
        // The instalment is already in the database before anything is saved, which is why leaving
        // the screen has to delete it.
        EXPECT_EQ(contar("SELECT COUNT(*) FROM financeiroaux WHERE codorig = ?", {a}), 1)
            << "instalments carry the first payable";
        teclar(t, Qt::Key_Escape); // No: stays
        EXPECT_TRUE(t->isVisible());
        teclar(t, Qt::Key_Escape); // Yes: the instalment goes
    });
    escolherNoMenuDeContexto(menu->DBGrid1, QStringLiteral("Baixar Conta (Parcial, Total ou Cheque)"));
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(menu->QtdeTitulos, 3);
    EXPECT_EQ(msg->perguntas(), QStringList({"Deseja realmente cancelar e sair?", "Deseja realmente cancelar e sair?"}));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM financeiroaux"), 0);
    // Undoing the instalments must leave the payables themselves alone: all five are still open.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contaspagar WHERE dtpagamento IS NULL"), 5);

    // Closing by the window's frame cleans up the same way.
    msg->respostas = {Resposta::Sim};
    // The answers were replaced just above, so the close button has to ask the same question and
    // find its own Yes.
    auto fechar = naBaixa([&](TfrmBaixaContasPagar* t) {
        inserir(t, QStringLiteral("10,00"));
        EXPECT_EQ(contar("SELECT COUNT(*) FROM financeiroaux"), 1);
        t->close();
    });
    clicarLinha(menu->DBGrid1, linhaDe(b));
    QTest::keyClick(menu->DBGrid1, Qt::Key_X); // any typed key settles the current row
    EXPECT_TRUE(fechar->liberada());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM financeiroaux"), 0);
}

TEST_F(TelaBaixaPagarTest, RecusasDoMenu) {
    // Mixed payees on the multi-select path.
    clicarLinha(menu->DBGrid1, linhaDe(a));
    // a and outro have different suppliers, and one settlement takes one payee, so the menu
    // refuses before opening the screen. No naBaixa is registered, since nothing is expected to
    // open.
    QTest::mouseClick(menu->DBGrid1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      menu->DBGrid1->visualRect(menu->qryDebitosEmAberto->index(linhaDe(outro), 0)).center());
    escolherNoMenuDeContexto(menu->DBGrid1, QStringLiteral("Baixar Conta (Parcial, Total ou Cheque)"));
    EXPECT_EQ(msg->mensagens(), QStringList{MenuBaixaPagar::FavorecidosMistos});
    // A blocked payable, on the double click and in a selection.
    executarSql("UPDATE contaspagar SET liberado = 'N' WHERE coddebito = ?", {b});
    // The mark on the payable is set together with the switch that makes the screens respect it.
    // Both are in place before the double click below.
    bloqueio(true);
    msg->dialogos.clear();
    duploCliqueLinha(menu->DBGrid1, linhaDe(b));
    clicarLinha(menu->DBGrid1, linhaDe(a));
    QTest::mouseClick(menu->DBGrid1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      menu->DBGrid1->visualRect(menu->qryDebitosEmAberto->index(linhaDe(b), 0)).center());
    escolherNoMenuDeContexto(menu->DBGrid1, QStringLiteral("Baixar Conta (Parcial, Total ou Cheque)"));
    // One message for the double click and one for the selection, where a is free and b alone is
    // enough to refuse both.
    EXPECT_EQ(msg->mensagens(), QStringList({MenuBaixaPagar::NaoLiberado, MenuBaixaPagar::NaoLiberado}));
    EXPECT_EQ(msg->ultimo().titulo, "Atenção");
    // Deleting: No keeps it; a payable with instalments is refused; Yes deletes.
    executarSql("INSERT INTO financeiroaux (codorig, parcela, vlliq, vlorig) VALUES (?, 1, -5, 5)", {c});
    msg->dialogos.clear();
    // The three answers serve three deletions: No for c, Yes for c, which is then refused because
    // of its instalment, and Yes for outro.
    msg->respostas = {Resposta::Nao, Resposta::Sim, Resposta::Sim};
    clicarLinha(menu->DBGrid1, linhaDe(c));
    escolherNoMenuDeContexto(menu->DBGrid1, QStringLiteral("Excluir Lançamento"));
    escolherNoMenuDeContexto(menu->DBGrid1, QStringLiteral("Excluir Lançamento"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contaspagar WHERE coddebito = ?", {c}), 1);
    ASSERT_EQ(msg->mensagens().size(), 1);
    EXPECT_TRUE(msg->mensagens()[0].startsWith("Este lançamento tem parcelas"));
    clicarLinha(menu->DBGrid1, linhaDe(outro));
    escolherNoMenuDeContexto(menu->DBGrid1, QStringLiteral("Excluir Lançamento"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contaspagar WHERE coddebito = ?", {outro}), 0);
    EXPECT_EQ(linhaDe(outro), -1);
    // Only outro's deletion reaches the log; the abandoned and the refused attempts leave no line.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM log_sistema"), 1);
}

TEST_F(TelaBaixaPagarTest, RecusasDaParcela) {
    msg->respostas = {Resposta::Sim};
    auto espera = naBaixa([&](TfrmBaixaContasPagar* t) {
        // b is worth 50,00, so 60,01 is over the balance and is refused. The 30,00 that follows is
        // accepted and leaves 20,00.
        inserir(t, QStringLiteral("60,01"));
        inserir(t, QStringLiteral("30,00"));
        // Number 1 is taken by the 30,00 just inserted. The 10,00 would fit the balance, so the
        // repeated number is the only reason left to refuse it.
        digitar(t->edtParcela, QStringLiteral("1"));
        inserir(t, QStringLiteral("10,00"));
        // The refused number is left selected, ready to be typed over.
        EXPECT_EQ(t->edtParcela->selectedText(), "1");
        inserir(t, QStringLiteral("abc"));
        digitar(t->edtVlOriginal, QString());
        clicar(t->btnInserir);
        // Of five tries only the 30,00 went in; the messages after the screen closes list the four
        // refusals in order.
        EXPECT_EQ(t->qryDinheiro->linhas(), 1);
        teclar(t, Qt::Key_Escape);
    });
    duploCliqueLinha(menu->DBGrid1, linhaDe(b));
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(msg->mensagens(), QStringList({"O valor da parcela não pode ser maior que o saldo restante!",
                                             "Parcela já lançada!", "Informe um valor válido, como 1.234,56.",
                                             "Você precisa informar um valor antes de continuar!"}));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM financeiroaux"), 0);
}

TEST_F(TelaBaixaPagarTest, OutraEstacaoPagouAntesNadaEPagoDuasVezes) {
    // A second station on the same data, so what it saves is seen by this screen only through the
    // database.
    Estacao outra(banco->dados(), QStringLiteral("estacao2"));
    msg->respostas = {Resposta::Sim, Resposta::Sim};
    auto espera = naBaixa([&](TfrmBaixaContasPagar* t) {
        inserir(t, QStringLiteral("60,00"));
        // The other workstation adds the rest and saves what it sees.
        BaixaPagar la(outra.db());
        ListaNumeros chaves = ListaNumeros::de(a);
        // This screen settled 60 of the 100, so instalment 2 for 40 brings the balance to zero and
        // the other station can save without carrying anything over.
        NovaParcela p;
        p.parcela = 2;
        p.original = *Dinheiro::deTexto("40");
        p.pagamento = QDate::currentDate();
        p.conta = 4;
        ASSERT_FALSE(la.inserirDinheiro(chaves, p, Operador::daSessao()).recusado());
        PedidoBaixa pedido;
        pedido.chaves = chaves;
        // The other station saves every instalment it finds in the database, this screen's 60
        // included, which pays the payable in full before F5 is pressed here.
        for (const ParcelaPagar& x : la.parcelas(chaves)) pedido.parcelas << x.codmov;
        pedido.operador = Operador::daSessao();
        ASSERT_TRUE(la.salvar(pedido).ok());
        teclar(t, Qt::Key_F5);
        EXPECT_TRUE(t->isVisible()) << "refused, the screen stays";
        // The answers are set afresh because the refused save has used some of the first ones, and
        // Esc needs a Yes to close the screen.
        msg->respostas = {Resposta::Sim};
        teclar(t, Qt::Key_Escape);
    });
    duploCliqueLinha(menu->DBGrid1, linhaDe(a));
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(msg->mensagens(),
              QStringList{QStringLiteral("O lançamento %1 já foi baixado em outra estação. Nada foi gravado.").arg(a)});
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadmovimento"), 2) << "one line per instalment, once";
    EXPECT_EQ(dinheiro("SELECT vlpago FROM contaspagar WHERE coddebito = ?", {a}), *Dinheiro::deTexto("100"));
    // Leaving after the refusal must not delete the instalments as an ordinary cancel does,
    // because they now belong to the settlement the other station saved.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM financeiroaux"), 2) << "the saved settlement keeps its record";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contaspagar"), 5) << "no balance payable";
}

TEST_F(TelaBaixaPagarTest, DaTelaDeLancamentoPelaChaveQualquerVencimento) {
    // Due in 400 days, beyond the list's 180, so it can be settled by its key but not by clicking
    // a row.
    const qint64 longe = titulo({.valor = "10", .vencimento = QDate::currentDate().addDays(400)});
    msg->respostas = {Resposta::Sim};
    auto espera = naBaixa([&](TfrmBaixaContasPagar* t) {
        EXPECT_EQ(t->lblTitulos->text(), QStringLiteral("(%1)").arg(longe));
        clicar(t->btnInserir); // the whole balance in cash
        teclar(t, Qt::Key_F5);
    });
    // True tells the caller that the payable was settled. The same call further down gets false
    // and a message, because the payable is no longer open.
    EXPECT_TRUE(baixarTituloPagar(menu.get(), longe));
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contaspagar WHERE coddebito = ? AND quitado = 'S'", {longe}), 1);
    msg->dialogos.clear();
    EXPECT_FALSE(baixarTituloPagar(menu.get(), longe));
    EXPECT_EQ(msg->mensagens(),
              QStringList{QStringLiteral("Lançamento %1 não está em aberto e não pode ser baixado.").arg(longe)});
}

TEST_F(TelaBaixaPagarTest, ChequeDeTerceirosEDinheiroComPortadorDoCheque) {
    executarSql("INSERT INTO cadcliente (codcli, cliente) VALUES (40, 'AUTO POSTO ESTRELA')");
    // Two cheques from the same customer: 501 can still be handed on, while 502 already has the
    // status that 501 must reach by the end.
    executarSql("INSERT INTO contasreceber (codrec, codcli, NumCheque, vlliq, moeda, moedaorig, StatusCH, QtDevolucao,"
                " dtvencimento) VALUES (501, 40, '000123', 100, 2, 2, 'CP', 0, '2026-12-30'),"
                " (502, 40, '000124', 15, 2, 2, 'PF', 0, '2026-12-30')");
    msg->respostas = {Resposta::Sim, Resposta::Sim, Resposta::Sim};
    auto espera = naBaixa([&](TfrmBaixaContasPagar* t) {
        clicar(t->rgPag->button(2));
        EXPECT_TRUE(t->pnlChequeTerceiros->isVisible());
        EXPECT_EQ(t->cbChequeTerceiros->count(), 2) << "the cheque passed on already is not offered";
        // Nothing is chosen yet, so inserting is refused, and the message is checked here before
        // later steps can add to the list.
        clicar(t->btnInserir);
        EXPECT_EQ(msg->mensagens(), QStringList{"Você precisa informar um cheque antes de continuar!"});
        // Choosing the cheque fills in its number and its full value, 100,00, which is exactly the
        // balance of a.
        escolher(t->cbChequeTerceiros, QStringLiteral("000123 - AUTO POSTO ESTRELA - 100,00 - 30/12/2026"));
        EXPECT_EQ(t->edtNumChequeTerceiros->text(), "000123");
        EXPECT_EQ(t->edtVlOriginal->text(), "100,00");
        clicar(t->btnInserir);
        EXPECT_EQ(t->PageControl1->currentIndex(), 2);
        EXPECT_EQ(t->qryChequeTerceiros->linhas(), 1);
        EXPECT_EQ(t->lblSaldo->text(), "0,00");
        capturar(t, QStringLiteral("baixa-cheque"));
        teclar(t, Qt::Key_F5);
    });
    duploCliqueLinha(menu->DBGrid1, linhaDe(a));
    EXPECT_TRUE(espera->liberada());
    // The cheque covers the whole debt, so the question about carrying a balance is not asked,
    // although more answers were queued.
    EXPECT_EQ(msg->perguntas(), QStringList{"Tem certeza que deseja salvar esta baixa?"});
    EXPECT_EQ(valorUnico("SELECT StatusCH FROM contasreceber WHERE codrec = 501").toString(), "PF");
    EXPECT_EQ(valorUnico("SELECT TransfFornec FROM contasreceber WHERE codrec = 501").toString(), "S");
    // Handing the cheque on writes one portador row, linking the receivable 501 to supplier 5. The
    // second proximo() proves there is no other.
    Consulta p = executarSql("SELECT CodRec, CodFornec FROM portador");
    ASSERT_TRUE(p.proximo());
    EXPECT_EQ(p.valor(0).toLongLong(), 501);
    EXPECT_EQ(p.valor(1).toInt(), 5);
    EXPECT_FALSE(p.proximo());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadmovimento"), 1);
    EXPECT_EQ(dinheiro("SELECT vlpago FROM contaspagar WHERE coddebito = ?", {a}), *Dinheiro::deTexto("100"));
}

TEST_F(TelaBaixaPagarTest, ChequeProprioEDinheiroComSaldoEFavorecidoDigitado) {
    executarSql("INSERT INTO bancos (codbanco, banco) VALUES (1, 'BANCO DO BRASIL')");
    // Leaf 601 has no payment date and is free; 602 has one and must not be offered.
    executarSql("INSERT INTO cadchequeproprio (CodCheque, CodBanco, NumCheque, Valor, DtPagamento, coddebito)"
                " VALUES (601, 1, 1001, 0, NULL, 0), (602, 1, 1002, 0, '2026-11-01', 0)");
    msg->respostas = {Resposta::Sim, Resposta::Sim};
    auto espera = naBaixa([&](TfrmBaixaContasPagar* t) {
        EXPECT_FALSE(t->pnlChequeProprio->isVisible());
        clicar(t->rgPag->button(1));
        EXPECT_TRUE(t->pnlChequeProprio->isVisible());
        EXPECT_FALSE(t->pnlChequeTerceiros->isVisible());
        EXPECT_EQ(t->cbChequeProprio->count(), 2) << "the blank line and the one free leaf";
        // Each try repairs only what the previous message asked for, so the three refusals come
        // one at a time: no cheque, no payee, then a payee name that is not complete.
        digitar(t->edtVlOriginal, QStringLiteral("60,00"));
        clicar(t->btnInserir);
        escolher(t->cbChequeProprio, QStringLiteral("1001 - BANCO DO BRASIL"));
        EXPECT_EQ(t->edtNumChequeProprio->text(), "1001");
        clicar(t->btnInserir);
        digitar(t->edtFavorecido, QStringLiteral("posto sul"));
        clicar(t->btnInserir);
        EXPECT_EQ(msg->mensagens(), QStringList({"Você precisa escolher um cheque antes!",
                                                 "Você precisa informar um favorecido antes de continuar!",
                                                 "Informe o nome completo do Favorecido!"}));
        EXPECT_EQ(t->qryChequeProprio->linhas(), 0);
        digitar(t->edtFavorecido, QStringLiteral("posto sul ltda"));
        EXPECT_EQ(t->edtFavorecido->text(), "POSTO SUL LTDA");
        clicar(t->btnInserir);
        EXPECT_EQ(t->PageControl1->currentIndex(), 1);
        EXPECT_EQ(t->qryChequeProprio->linhas(), 1);
        EXPECT_EQ(t->lblSaldo->text(), "40,00");
        EXPECT_EQ(t->cbChequeProprio->count(), 1) << "the leaf in this settlement is not offered again";
        capturar(t, QStringLiteral("baixa-cheque-proprio"));
        // Back to cash with 40,00 still open, so one settlement mixes a cheque of 60,00 and 30,00
        // in cash and leaves 10,00.
        marcar(t->rgPag->button(0), true);
        EXPECT_FALSE(t->pnlChequeProprio->isVisible());
        inserir(t, QStringLiteral("30,00"));
        EXPECT_EQ(t->lblSaldo->text(), "10,00") << msg->mensagens().join(u'|').toStdString();
        teclar(t, Qt::Key_F5);
    });
    duploCliqueLinha(menu->DBGrid1, linhaDe(a));
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(msg->perguntas(),
              QStringList({"Tem certeza que deseja salvar esta baixa?",
                           "Ainda existe saldo a parcelar, deseja continuar e gerar um saldo para o fornecedor?"}));
    // Saving writes payee, value, payable and date on the leaf itself. This local c hides the
    // fixture's payable c until the end of the test.
    Consulta c = executarSql("SELECT Favorecido, Valor, coddebito, DtPagamento FROM cadchequeproprio WHERE CodCheque = 601");
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.valor(0).toString(), "POSTO SUL LTDA");
    EXPECT_EQ(Dinheiro::deBanco(c.valor(1)), *Dinheiro::deTexto("60"));
    EXPECT_EQ(c.valor(2).toLongLong(), a);
    EXPECT_EQ(c.valor(3).toDate(), QDate::currentDate());
    EXPECT_EQ(dinheiro("SELECT vlpago FROM contaspagar WHERE coddebito = ?", {a}), *Dinheiro::deTexto("90"));
    // The limit of 11 singles out the carried 10 from b and c, which are also unpaid and worth 50
    // and 30,50.
    EXPECT_EQ(dinheiro("SELECT valor FROM contaspagar WHERE dtpagamento IS NULL AND codfornec = 5 AND valor < 11"),
              *Dinheiro::deTexto("10"))
        << "the unpaid part carried to a new payable";
}

} // namespace

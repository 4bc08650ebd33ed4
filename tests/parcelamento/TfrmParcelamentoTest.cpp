/*
 * Drives the instalment window with clicks and keys, then compares its widgets with the rows it
 * wrote to cadformapag. The base fixture fixes the day and seeds payment forms and banks; abrir
 * shows a window for a request, inserir presses the insert button and linhas reads the plan back
 * from the database. Answers to questions are queued in msg before the click that raises them. A
 * second fixture adds a stored account holder and starts with a cheque chosen. The day and the
 * hooks are global, so TearDown puts them back once the window is gone.
 */
#include "core/Auxiliares.h"
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "receivables/ParcelamentoRepositorio.h"
#include "receivables/TfrmParcelamento.h"
#include "screens/base/Correntistas.h"
#include "screens/base/Grade.h"
#include "screens/base/Parcelamento.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Encaixe.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"
#include "tests/calls/EntradaChamados.h"
#include "treasury/LigacoesTesouraria.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

// The last day of a month on purpose: the monthly steps then show the shortening to 28/02 and the
// day 28 kept in March.
const QDate kHoje(2026, 1, 31);

class ParcelamentoTelaTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // The window takes its day from this function, so due dates and the registration date of a
        // holder can be compared with constants.
        TfrmParcelamento::Hoje = [] { return kHoje; };
        tesouraria::ligarCorrentistas();
        // The user's login and code are expected again in the row of a newly registered account
        // holder.
        sessao().UsuarioLogin = QStringLiteral("ANA");
        sessao().UsuarioCodigo = QStringLiteral("4");
        // NOTA FISCAL has a kind that the window must leave out of its list. The differing rates
        // let a test see that the rate of the chosen form is copied into the instalments.
        executarSql("INSERT INTO cadmoeda (codmoeda, moeda, tipo, txadministrativa) VALUES"
                    " (1, 'DINHEIRO', 'D', 0), (2, 'CHEQUE', 'CH', 0), (3, 'BOLETO', 'DS', 1.5),"
                    " (4, 'CARTAO CREDITO', 'CC', 3.2), (5, 'NOTA FISCAL', 'NF', 0)");
        executarSql("INSERT INTO cadbanco (codbanco, banco, caixa) VALUES (1, 'CAIXA LOJA', 'S'), (2, 'BRADESCO', 'N')");
    }
    void TearDown() override {
        // The window goes first, while the database and the hooks it may use still exist. The
        // resets after it keep a hook set by one test from reaching the next, also when an
        // assertion ended that test early.
        tela.reset();
        ParcelamentoRepositorio::antesDeInserir = nullptr;
        acessoCorrentistas() = {};
        definirAbridorParcelamento(nullptr);
        TfrmParcelamento::Hoje = [] { return QDate::currentDate(); };
        TesteComBanco::TearDown();
    }

    // The request as the sales screen makes it: not yet invoiced and without the process button.
    // Tests change fields of the returned copy before opening the window.
    static PedidoParcelamento pedidoDeVenda(qint64 numped = 900, const char* valor = "100,00") {
        PedidoParcelamento p;
        p.pedido = numped;
        p.valor = *Dinheiro::deTexto(QString::fromLatin1(valor));
        p.cliente = QStringLiteral("POSTO ESTRELA LTDA");
        p.codigoCliente = 12;
        p.faturamento = QDate(2026, 1, 20);
        p.mostrarProcessar = false;
        return p;
    }
    // Opens a window for the request and replaces an earlier one, so a second call in a test shows
    // what a fresh window reads from the database. The wait matters because typed keys and focus
    // checks need an active window.
    void abrir(const PedidoParcelamento& p = pedidoDeVenda()) {
        tela = std::make_unique<TfrmParcelamento>(p);
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    void parcelas(int n) {
        // Focus and Ctrl+A select the old count, so the typed digits replace it. Without that, 3
        // typed after the initial 1 could read as 13.
        tela->edtQtParcelas->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tela->edtQtParcelas, Qt::Key_A, Qt::ControlModifier);
        teclar(tela->edtQtParcelas, QString::number(n));
        ASSERT_EQ(tela->edtQtParcelas->value(), n);
    }
    void inserir() { clicar(tela->AdvGlowButton1); }
    // The plan's rows: parcela|valor|vencimento|nosso número|cheque|codcor.
    static QStringList linhas(const QString& onde = QStringLiteral("numped = 900")) {
        // onde goes into the statement as it stands, so it must be a complete condition. NULL
        // columns come out as empty parts: a row stored with just number and amount reads
        // 1|10,00||||0. codforma settles the order of equal numbers.
        Consulta q(QStringLiteral("SELECT parcela, valor, dtvencimento, NossoNumero, NumCheque, codcor FROM cadformapag"
                                  " WHERE ") + onde + QStringLiteral(" ORDER BY parcela, codforma"));
        q.exigir();
        QStringList r;
        while (q.proximo())
            r << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(q.valor(0).toString(), Dinheiro::deBanco(q.valor(1)).formatar(),
                          q.valor(2).toDate().toString(QStringLiteral("dd/MM/yyyy")), q.valor(3).toString(),
                          q.valor(4).toString(), q.valor(5).toString());
        return r;
    }
    std::unique_ptr<TfrmParcelamento> tela;
};

} // namespace

TEST_F(ParcelamentoTelaTest, AbreComOQueOChamadorEntregou) {
    // Every optional part of the request used here is filled with a value of its own, so a label
    // fed from the wrong field is noticed.
    PedidoParcelamento p = pedidoDeVenda();
    p.tipoOperacao = QStringLiteral("BOLETO");
    p.pedidos = {898, 900};
    p.chamado = QStringLiteral("77");
    p.mostrarProcessar = true;
    abrir(p);
    EXPECT_EQ(tela->windowTitle(), "PARCELAMENTO | BOLETO");
    EXPECT_EQ(tela->lblCliente->text(), "POSTO ESTRELA LTDA");
    EXPECT_EQ(tela->lblCodCli->text(), "12");
    EXPECT_FALSE(tela->lblCodCli->isVisible());
    EXPECT_EQ(tela->lblPedido->text(), "900");
    EXPECT_EQ(tela->Memo1->toPlainText(), "898,\n900");
    EXPECT_EQ(tela->lblValor->text(), "100,00");
    EXPECT_EQ(tela->Label33->text(), "100,00");
    EXPECT_EQ(tela->edtValor->text(), "100,00");
    EXPECT_EQ(tela->lblChamado->text(), "77");
    EXPECT_EQ(tela->lblFaturamento->text(), "20/01/2026");
    EXPECT_TRUE(tela->btnProcessar->isVisible());
    // NOTA FISCAL was seeded too and must be absent here.
    QStringList formas;
    for (int i = 0; i < tela->cbMoeda->count(); ++i) formas << tela->cbMoeda->itemText(i);
    EXPECT_EQ(formas, QStringList({"BOLETO", "CARTAO CREDITO", "CHEQUE", "DINHEIRO"})) << "kinds of the plan, by name";
    EXPECT_EQ(tela->cbMoeda->currentText(), "BOLETO");
    EXPECT_EQ(tela->cbBanco->currentText(), "BRADESCO");
    EXPECT_EQ(tela->edtVencimento->date(), kHoje);
    EXPECT_EQ(tela->edtQtParcelas->value(), 1);
    EXPECT_EQ(tela->edtNossoNumero->text(), "0");
    // Hidden columns are skipped, so the list holds the titles the user sees, in model order.
    QStringList titulos;
    for (int c = 0; c < tela->qryParcelas->columnCount(); ++c)
        if (!tela->DBGrid1->isColumnHidden(c)) titulos << tela->qryParcelas->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"PARC.", "FORMA", "VENCIMENTO", "NOSSO NÚMERO", "Nº CHEQUE", "VALOR"}));
    EXPECT_EQ(tela->lblSaldo->text(), "100,00");

    // The invoicing is not part of this screen: without it the button says so.
    clicar(tela->btnProcessar);
    EXPECT_EQ(msg->mensagens(), QStringList({"O faturamento do parcelamento não está disponível."}));

    // The sales screen's plan is only edited.
    abrir(pedidoDeVenda());
    EXPECT_EQ(tela->windowTitle(), "PARCELAMENTO | ");
    EXPECT_FALSE(tela->btnProcessar->isVisible());
}

TEST_F(ParcelamentoTelaTest, TresParcelasMensaisGravadasDeUmaVez) {
    PedidoParcelamento p = pedidoDeVenda();
    p.pedidosCR = QStringLiteral("898,900");
    abrir(p);
    // Neither choice is the one the window opens with, so the stored form and bank must come from
    // these picks.
    escolher(tela->cbMoeda, "CARTAO CREDITO");
    escolher(tela->cbBanco, "CAIXA LOJA");
    parcelas(3);
    inserir();
    EXPECT_TRUE(msg->dialogos.isEmpty()) << msg->ultimo().texto.toStdString();
    EXPECT_EQ(linhas(), QStringList({"1|33,33|31/01/2026|0|0|0", "2|33,33|28/02/2026|0|0|0", "3|33,34|28/03/2026|0|0|0"}));
    // One count checks the columns linhas does not show: 3 means each of the three rows has all
    // these values, with form, bank and rate taken from the choices and PedidosCR from the
    // request.
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadformapag WHERE numped = 900 AND tipo = 2 AND codfilial = 1"
                         " AND forma = 'CARTAO CREDITO' AND codmoeda = 4 AND txadministrativa = 3.2 AND codbanco = 1"
                         " AND documento = '0' AND autorizacao = '0' AND NumBanco = '0' AND PedidosCR = '898,900'")
                  .toInt(),
              3);
    // Ready for the next ones.
    EXPECT_EQ(tela->qryParcelas->linhas(), 3);
    // The totals follow the stored rows: 33,33 + 33,33 + 33,34 is the order's 100,00, so the
    // balance and the proposed next amount are zero.
    EXPECT_EQ(tela->lblQtdeParcelas->text(), "3");
    EXPECT_EQ(tela->lblValorParcelas->text(), "100,00");
    EXPECT_EQ(tela->lblSaldo->text(), "0,00");
    EXPECT_EQ(tela->edtValor->text(), "0,00");
    EXPECT_EQ(tela->edtQtParcelas->value(), 1);
    // Counted from the typed 31/01 and not from the last instalment of 28/03.
    EXPECT_EQ(tela->edtVencimento->date(), QDate(2026, 2, 28)) << "the typed date plus one month";
    EXPECT_EQ(tela->focusWidget(), tela->edtVencimento);
}

TEST_F(ParcelamentoTelaTest, ValorZeroOuMaisParcelasQueCentavosNadaGrava) {
    abrir();
    digitar(tela->edtValor, "0,00");
    inserir();
    EXPECT_EQ(msg->mensagens(), QStringList({"Por favor, informe um valor maior que ZERO"}));
    // 0,10 in 12 gives 0,01 after rounding; eleven of them are 0,11, more than the amount, so the
    // plan is refused before anything is written.
    digitar(tela->edtValor, "0,10");
    parcelas(12);
    inserir();
    ASSERT_EQ(msg->mensagens().size(), 2);
    EXPECT_TRUE(msg->mensagens().at(1).contains("12 parcelas"));
    // The count is still 12, because a refusal leaves the entry untouched.
    digitar(tela->edtValor, "0,66");
    inserir();
    EXPECT_EQ(msg->mensagens().size(), 3) << "0,66 in 12 would leave a last instalment of 0,00";
    EXPECT_TRUE(linhas().isEmpty());
}

TEST_F(ParcelamentoTelaTest, BoletoNumeraNossoNumeroEVoltaAZero) {
    abrir();
    ASSERT_EQ(tela->cbMoeda->currentText(), "BOLETO");
    EXPECT_TRUE(tela->edtNossoNumero->isEnabled());
    // The typed number belongs to the first instalment and the following ones count up from it.
    // After the insert the field goes back to 0, so the next entry does not reuse 500.
    digitar(tela->edtNossoNumero, "500");
    parcelas(3);
    inserir();
    EXPECT_EQ(linhas(), QStringList({"1|33,33|31/01/2026|500|0|0", "2|33,33|28/02/2026|501|0|0", "3|33,34|28/03/2026|502|0|0"}));
    EXPECT_EQ(tela->edtNossoNumero->text(), "0");
}

TEST_F(ParcelamentoTelaTest, CamposPorFormaDePagamento) {
    abrir();
    struct Caso {
        const char* forma;
        bool cheque, vencimento, nosso;
    };
    // CHEQUE comes first so that the numbers typed for it are there to be cleared when the next
    // form is chosen.
    for (const Caso& c : {Caso{"CHEQUE", true, true, false}, Caso{"DINHEIRO", false, false, false},
                          Caso{"BOLETO", false, true, true}, Caso{"CARTAO CREDITO", false, true, false}}) {
        escolher(tela->cbMoeda, c.forma);
        EXPECT_EQ(tela->edtNumCheque->isEnabled(), c.cheque) << c.forma;
        EXPECT_EQ(tela->edtNumBanco->isEnabled(), c.cheque) << c.forma;
        EXPECT_EQ(tela->edtDocCorrentista->isEnabled(), c.cheque) << c.forma;
        EXPECT_EQ(tela->CheckBox1->isEnabled(), c.cheque) << c.forma;
        EXPECT_EQ(tela->edtVencimento->isEnabled(), c.vencimento) << c.forma;
        EXPECT_EQ(tela->edtNossoNumero->isEnabled(), c.nosso) << c.forma;
        if (c.cheque) {
            digitar(tela->edtNumCheque, "123.456");
            digitar(tela->edtNumBanco, "237");
        } else {
            // A disabled field must also lose its content, or the number of a cheque would be
            // stored with another form of payment.
            EXPECT_EQ(tela->edtNumCheque->text(), "0") << c.forma;
            EXPECT_EQ(tela->edtNumBanco->text(), "0") << c.forma;
        }
    }
    // Cash fixes the due date at today, whatever was typed.
    escolher(tela->cbMoeda, "CARTAO CREDITO");
    // The keys step the date away from today, and the check after them makes sure of it; otherwise
    // the reset by DINHEIRO would prove nothing.
    clicar(tela->edtVencimento);
    QTest::keyClick(tela->edtVencimento, Qt::Key_Home);
    QTest::keyClick(tela->edtVencimento, Qt::Key_Down);
    EXPECT_NE(tela->edtVencimento->date(), kHoje);
    escolher(tela->cbMoeda, "DINHEIRO");
    EXPECT_EQ(tela->edtVencimento->date(), kHoje);

    // A cheque number typed with points is stored as its digits.
    escolher(tela->cbMoeda, "CHEQUE");
    // Typed again because the earlier change to other forms had put both fields back to 0.
    digitar(tela->edtNumCheque, "123.456");
    digitar(tela->edtNumBanco, "237");
    digitar(tela->edtValor, "40,00");
    inserir();
    EXPECT_EQ(linhas(), QStringList({"1|40,00|31/01/2026|0|123456|0"}));
    EXPECT_EQ(valorUnico("SELECT NumBanco FROM cadformapag WHERE numped = 900").toString(), "237");
}

// New numbers continue after the highest one stored for the same order. With one row present, two
// new ones become 2 and 3; with none, counting starts at 1.
TEST_F(ParcelamentoTelaTest, NumeraDepoisDasParcelasQueOPedidoJaTem) {
    struct Caso {
        int existentes;
        int novas;
        QStringList numeros;
    };
    for (const Caso& c : {Caso{1, 2, {"1", "2", "3"}}, Caso{2, 1, {"1", "2", "3"}}, Caso{0, 2, {"1", "2"}}}) {
        // The cases share one database, so the rows of the previous case are removed first.
        executarSql("DELETE FROM cadformapag");
        for (int i = 1; i <= c.existentes; ++i)
            executarSql("INSERT INTO cadformapag (numped, parcela, valor, dtvencimento, tipo) VALUES (900, ?, 5, '2026-01-10', 2)",
                        {i});
        executarSql("INSERT INTO cadformapag (numped, parcela, valor, tipo) VALUES (901, 7, 5, 2)"); // another order
        // The stored rows of 5,00 leave a balance of 15,00, 10,00 or 20,00. The new 20,00 may
        // exceed it without a question, because what counts is whether the plan was already full
        // before the insert.
        abrir(pedidoDeVenda(900, "20,00"));
        EXPECT_EQ(tela->qryParcelas->linhas(), c.existentes);
        digitar(tela->edtValor, "20,00");
        parcelas(c.novas);
        inserir();
        Consulta q(QStringLiteral("SELECT parcela FROM cadformapag WHERE numped = 900 ORDER BY parcela"));
        q.exigir();
        QStringList numeros;
        while (q.proximo()) numeros << q.valor(0).toString();
        EXPECT_EQ(numeros, c.numeros) << c.existentes << " + " << c.novas;
        EXPECT_TRUE(msg->perguntas().isEmpty());
    }
}

// Follows an order of 50,00 through its balance: 40,00, then 30,00, then 0,00. The question about
// credit comes when an insert starts with nothing left to pay, not when the insert itself uses up
// the balance.
TEST_F(ParcelamentoTelaTest, PerguntaDoPlanoCheioSoComParcelas) {
    abrir(pedidoDeVenda(900, "50,00"));
    digitar(tela->edtValor, "10,00");
    inserir(); // empty plan: never asks
    EXPECT_TRUE(msg->perguntas().isEmpty());
    EXPECT_EQ(tela->edtValor->text(), "40,00") << "the balance is the next amount";
    digitar(tela->edtValor, "10,00");
    inserir(); // balance 40,00 left: no question
    EXPECT_TRUE(msg->perguntas().isEmpty());
    EXPECT_EQ(tela->edtValor->text(), "30,00");
    // The field already holds the proposed 30,00, so nothing is typed.
    inserir(); // the balance
    EXPECT_TRUE(msg->perguntas().isEmpty());
    EXPECT_EQ(tela->lblSaldo->text(), "0,00");
    digitar(tela->edtValor, "5,00");
    inserir(); // full: asked, No changes nothing
    EXPECT_EQ(msg->perguntas(),
              QStringList({"O valor das parcelas supera ou já iguala ao valor do pedido. Deseja continuar para gerar crédito?"}));
    // No answer was queued, which counts as No: the three rows and the typed 5,00 stay as they
    // were.
    EXPECT_EQ(linhas().size(), 3);
    EXPECT_EQ(tela->edtValor->text(), "5,00");
    // Queued before the click, since the question is raised and answered inside inserir.
    msg->respostas.push_back(Resposta::Sim);
    inserir();
    EXPECT_EQ(msg->perguntas().size(), 2);
    EXPECT_EQ(linhas().size(), 4);
    EXPECT_EQ(tela->lblSaldo->text(), "-5,00");
    // The credit shows as a negative balance, and the proposed amount follows it without being
    // held at zero.
    EXPECT_EQ(tela->edtValor->text(), "-5,00");
}

TEST_F(ParcelamentoTelaTest, FalhaNoMeioNaoDeixaParcelas) {
    // A row from before the failure: it must survive, which shows that the undo covers this insert
    // and not the whole plan.
    executarSql("INSERT INTO cadformapag (numped, parcela, valor, tipo) VALUES (900, 1, 10, 2)");
    abrir();
    // The hook runs before each row is written and counts from 0, so at 2 the first two rows are
    // already in the transaction when the exception leaves it.
    ParcelamentoRepositorio::antesDeInserir = [](int i) {
        if (i == 2) throw ErroBanco::doPrograma(QStringLiteral("falha no meio do parcelamento"));
    };
    parcelas(4);
    inserir();
    ASSERT_EQ(msg->mensagens().size(), 1);
    EXPECT_EQ(linhas(), QStringList({"1|10,00||||0"})) << "the two instalments written before the failure are undone";
    EXPECT_EQ(tela->qryParcelas->linhas(), 1);
    EXPECT_EQ(tela->edtQtParcelas->value(), 4) << "the entry stays for another try";

    ParcelamentoRepositorio::antesDeInserir = nullptr;
    // The count of 4 was kept, so a plain second click writes the four rows beside the one already
    // there.
    inserir();
    EXPECT_EQ(linhas().size(), 5);
}

// INSERIR stores the instalments at once. Leaving with Esc cancels nothing, and the second window
// gets its rows, count and balance from the database.
TEST_F(ParcelamentoTelaTest, ParcelasFicamDepoisDeSairComEsc) {
    abrir();
    parcelas(2);
    inserir();
    teclar(tela.get(), Qt::Key_Escape);
    EXPECT_FALSE(tela->isVisible());
    EXPECT_EQ(linhas().size(), 2);
    abrir();
    EXPECT_EQ(tela->qryParcelas->linhas(), 2);
    EXPECT_EQ(tela->lblQtdeParcelas->text(), "2");
    EXPECT_EQ(tela->lblSaldo->text(), "0,00");
}

TEST_F(ParcelamentoTelaTest, DelExcluiALinhaSemPerguntar) {
    abrir();
    parcelas(3);
    inserir();
    // Rows of the grid count from 0, so this picks instalment 2.
    clicarLinha(tela->DBGrid1, 1);
    teclar(tela.get(), Qt::Key_Delete);
    EXPECT_TRUE(msg->dialogos.isEmpty());
    // The rows that remain keep their numbers 1 and 3; the gap is not closed.
    EXPECT_EQ(linhas(), QStringList({"1|33,33|31/01/2026|0|0|0", "3|33,34|28/03/2026|0|0|0"}));
    EXPECT_EQ(tela->qryParcelas->linhas(), 2);
    EXPECT_EQ(tela->lblSaldo->text(), "33,33");
    // A later instalment takes the next number, never a number already used.
    digitar(tela->edtValor, "33,33");
    inserir();
    // The highest remaining number is 3, so the new row is 4 although 2 is free. Its date is the
    // one the field moved to after the first insert, 31/01 plus one month.
    EXPECT_EQ(linhas().last(), "4|33,33|28/02/2026|0|0|0");
}

TEST_F(ParcelamentoTelaTest, ExcluirPeloMenuDaGrade) {
    abrir();
    parcelas(2);
    inserir();
    // The menu command acts on the current row, so the row is clicked before the menu is opened.
    clicarLinha(tela->DBGrid1, 0);
    escolherNoPopup(tela->DBGrid1, "EXCLUIR");
    EXPECT_EQ(linhas(), QStringList({"2|50,00|28/02/2026|0|0|0"}));
    EXPECT_EQ(tela->lblQtdeParcelas->text(), "1");
}

TEST_F(ParcelamentoTelaTest, ListasIlegiveisDizemErroSemOComando) {
    {
        // Both tables are away only while the window opens. The block ends before linhas is used,
        // since that reads cadformapag itself and would fail without it.
        TabelaRetirada moedas(QStringLiteral("cadmoeda"));
        TabelaRetirada plano(QStringLiteral("cadformapag"));
        abrir();
    }
    EXPECT_EQ(msg->mensagens(), QStringList({"Não foi possível ler as formas de pagamento.", "Não foi possível ler as parcelas."}));
    // Both dialogs must explain the failure in the program's own words, with the statement kept
    // out of the text and the detail alike.
    for (const Dialogo& d : msg->dialogos) {
        EXPECT_EQ(d.icone, Icone::Erro);
        EXPECT_EQ(d.detalhe, TEXTO_TABELA_AUSENTE);
        EXPECT_FALSE((d.texto + d.detalhe).contains("SELECT", Qt::CaseInsensitive));
    }
    // The screen goes on without the forms.
    EXPECT_TRUE(tela->isVisible());
    EXPECT_EQ(tela->cbMoeda->count(), 0);
    // The banks come from a table that was still there, so a failed list does not stop the others
    // from loading.
    EXPECT_EQ(tela->cbBanco->currentText(), "BRADESCO");
    // With no form to choose, the insert stops at a message and writes nothing, even though the
    // plan's table is back.
    inserir();
    EXPECT_EQ(msg->mensagens().last(), "Escolha a forma de pagamento.");
    EXPECT_TRUE(linhas().isEmpty());
}

// A click on a row brings up a date editor in the grid, loaded with that row's due date. Return
// stores the new date for this row alone, so the second instalment must keep 28/02.
TEST_F(ParcelamentoTelaTest, CalendarioDaGradeMudaOVencimento) {
    abrir();
    parcelas(2);
    inserir();
    clicarLinha(tela->DBGrid1, 0);
    ASSERT_TRUE(tela->edtVencimentoGrade->isVisible());
    EXPECT_EQ(tela->edtVencimentoGrade->date(), kHoje);
    clicar(tela->edtVencimentoGrade);
    QTest::keyClick(tela->edtVencimentoGrade, Qt::Key_Home);
    QTest::keyClick(tela->edtVencimentoGrade, Qt::Key_Down);
    QTest::keyClick(tela->edtVencimentoGrade, Qt::Key_Down);
    // Read from the editor instead of computed, so the test does not depend on which part of the
    // date the arrow keys changed; it just has to be earlier than before.
    const QDate escolhida = tela->edtVencimentoGrade->date();
    EXPECT_LT(escolhida, kHoje);
    QTest::keyClick(tela->edtVencimentoGrade, Qt::Key_Return);
    EXPECT_EQ(linhas().first(), "1|50,00|" + escolhida.toString("dd/MM/yyyy") + "|0|0|0");
    EXPECT_EQ(linhas().last(), "2|50,00|28/02/2026|0|0|0");
}

// For an invoiced order the plan is found by codrec instead of the order number, and new rows are
// stored under the same codrec.
TEST_F(ParcelamentoTelaTest, ReplanoGravaSobOTituloSubstituido) {
    executarSql("INSERT INTO cadformapag (numped, parcela, valor, codrec, codcli) VALUES (901, 1, 60, 55, 12)");
    PedidoParcelamento p = pedidoDeVenda(901, "60,00");
    p.faturado = true;
    p.codrec = 55;
    p.tipoOperacao = QStringLiteral("TODOS");
    p.pedidosCR = QStringLiteral("901");
    p.recibos = {3};
    p.codigosReceber = {55};
    abrir(p);
    // The name of the model tells which source the window chose for the plan: the invoiced one
    // here.
    EXPECT_EQ(tela->qryParcelas->objectName(), "tblParcelas");
    EXPECT_EQ(tela->qryParcelas->linhas(), 1);
    EXPECT_EQ(tela->memRecibos->toPlainText(), "3");
    EXPECT_EQ(tela->lblSaldo->text(), "0,00");
    // The existing row of 60,00 already equals the amount, so the insert asks about credit and
    // needs a Yes waiting.
    msg->respostas.push_back(Resposta::Sim);
    digitar(tela->edtValor, "60,00");
    parcelas(2);
    inserir();
    EXPECT_EQ(linhas(QStringLiteral("codrec = 55")),
              QStringList({"1|60,00||||0", "2|30,00|31/01/2026|0|0|0", "3|30,00|28/02/2026|0|0|0"}));
    // The count includes the older row. PedidosCR must stay NULL although the request carries 901,
    // unlike the plan of a sale, where the text is stored.
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadformapag WHERE codrec = 55 AND codcli = 12 AND numped = 901"
                         " AND PedidosCR IS NULL").toInt(),
              3);
}

// ---- The account holder of a cheque ----

class CorrentistaParcelamentoTest : public ParcelamentoTelaTest {
protected:
    void SetUp() override {
        // The base part goes first because it prepares the database and the payment forms used
        // below.
        ParcelamentoTelaTest::SetUp();
        // Stored without a mask: found by its digits all the same.
        executarSql("INSERT INTO cadcorrentista (codcor, correntista, cpf, endereco) VALUES (7, 'JOSE DA SILVA', '52998224725', 'RUA B')");
        abrir();
        // The holder's document can be typed for a cheque only, so the form is chosen before a
        // test calls documento.
        escolher(tela->cbMoeda, "CHEQUE");
        digitar(tela->edtNumCheque, "1001");
    }
    // Typing alone does not search; Return finishes the entry, and then the document is checked
    // and the holder looked up.
    void documento(const QString& d) {
        digitar(tela->edtDocCorrentista, d);
        QTest::keyClick(tela->edtDocCorrentista, Qt::Key_Return);
    }
};

TEST_F(CorrentistaParcelamentoTest, DocumentoInvalidoNaoProcura) {
    // The check digits for 123456789 are 09, so an ending of 00 makes the CPF invalid. The error
    // must stop the search, or the offer to register a holder would follow.
    documento("12345678900");
    EXPECT_EQ(msg->mensagens(), QStringList({"Erro no documento"}));
    EXPECT_TRUE(msg->perguntas().isEmpty());
    EXPECT_EQ(tela->estadoCorrentista(), TfrmParcelamento::EstadoCorrentista::Nenhum);
}

TEST_F(CorrentistaParcelamentoTest, EncontradoPelosDigitosEEditado) {
    // Measured before the panel opens, so the growth can be compared with the difference of the
    // two height constants and the return to the old height checked at the end.
    const int antes = tela->height();
    documento("52998224725");
    EXPECT_TRUE(msg->dialogos.isEmpty());
    EXPECT_EQ(tela->estadoCorrentista(), TfrmParcelamento::EstadoCorrentista::Editando);
    EXPECT_TRUE(tela->pnlCorrentista->isVisible());
    EXPECT_EQ(tela->height() - antes, TfrmParcelamento::AlturaComCorrentista - TfrmParcelamento::Altura);
    EXPECT_EQ(tela->edtCorrentista->text(), "JOSE DA SILVA");
    digitar(tela->edtEndereco, "rua das flores");
    // One click saves both: the changed address goes to the existing holder and the instalment
    // gets that holder's code 7.
    inserir();
    EXPECT_EQ(linhas(), QStringList({"1|100,00|31/01/2026|0|1001|7"}));
    EXPECT_EQ(valorUnico("SELECT endereco FROM cadcorrentista WHERE codcor = 7").toString(), "RUA DAS FLORES");
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcorrentista").toInt(), 1) << "no second holder with the same CPF";

    // The holder's fields are for cheques only.
    escolher(tela->cbMoeda, "BOLETO");
    // Leaving the cheque hides the panel and takes back the extra height.
    EXPECT_FALSE(tela->pnlCorrentista->isVisible());
    EXPECT_EQ(tela->height(), antes);
}

TEST_F(CorrentistaParcelamentoTest, NaoEncontradoECadastrado) {
    msg->respostas.push_back(Resposta::Sim);
    documento("11144477735");
    EXPECT_EQ(msg->perguntas(), QStringList({"Não foi encontrado este correntista. Deseja cadastrá-lo agora?"}));
    EXPECT_EQ(tela->estadoCorrentista(), TfrmParcelamento::EstadoCorrentista::Novo);
    EXPECT_TRUE(tela->pnlCorrentista->isVisible());
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcorrentista").toInt(), 1) << "saved by the next INSERIR only";
    digitar(tela->edtCorrentista, "maria souza");
    digitar(tela->edtCidade, "santos");
    digitar(tela->edtTel1, "1332221111");
    inserir();
    // The database gives the code, so it is read back; above 7 means a new row and not the seeded
    // holder.
    const int codcor = valorUnico("SELECT codcor FROM cadcorrentista WHERE correntista = 'MARIA SOUZA'").toInt();
    ASSERT_GT(codcor, 7);
    // The document and telephone are stored with their masks and the names in capitals; user and
    // date come from the session and the fixed day. CONCAT_WS leaves out NULL parts, so an
    // unfilled column would shorten the text and fail the comparison.
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', cpf, cidade, tel1, usuario, codusuario, dtcadastro) FROM cadcorrentista"
                         " WHERE codcor = ?", {codcor}).toString(),
              "111.444.777-35|SANTOS|(13)3222-1111|ANA|4|2026-01-31");
    EXPECT_EQ(linhas(), QStringList({QStringLiteral("1|100,00|31/01/2026|0|1001|%1").arg(codcor)}));
}

TEST_F(CorrentistaParcelamentoTest, NaoEncontradoENaoCadastradoGravaSemCorrentista) {
    // Without a queued answer the question counts as No. The cheque is still accepted, with 0 as
    // the holder's code, and no holder is added.
    documento("11144477735");
    EXPECT_EQ(msg->perguntas().size(), 1);
    EXPECT_FALSE(tela->pnlCorrentista->isVisible());
    inserir();
    EXPECT_EQ(linhas(), QStringList({"1|100,00|31/01/2026|0|1001|0"}));
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcorrentista").toInt(), 1);
}

TEST_F(CorrentistaParcelamentoTest, ColocarCnpjTrocaMascaraERotulo) {
    // A CPF begun but not finished: the change of mask must drop these digits, so the field shows
    // just the blanks of the CNPJ mask.
    digitar(tela->edtDocCorrentista, "529");
    alternar(tela->CheckBox1);
    EXPECT_EQ(tela->lblDocCorrentista->text(), "CNPJ DO CORRENTISTA");
    EXPECT_EQ(tela->edtDocCorrentista->displayText(), "__.___.___/____-__");
    msg->respostas.push_back(Resposta::Sim);
    documento("11222333000181");
    EXPECT_EQ(tela->edtDocCorrentista->text(), "11.222.333/0001-81");
    EXPECT_EQ(tela->estadoCorrentista(), TfrmParcelamento::EstadoCorrentista::Novo);
    digitar(tela->edtCorrentista, "empresa x");
    inserir();
    // The number goes to the cnpj column, where the test with a CPF reads cpf.
    EXPECT_EQ(valorUnico("SELECT cnpj FROM cadcorrentista WHERE correntista = 'EMPRESA X'").toString(), "11.222.333/0001-81");
    alternar(tela->CheckBox1);
    EXPECT_EQ(tela->lblDocCorrentista->text(), "CPF DO CORRENTISTA");
}

TEST_F(CorrentistaParcelamentoTest, SemOCadastroDeCorrentistasAvisa) {
    // Takes away the access that the base SetUp connected. A valid document must then end in a
    // message instead of a search.
    acessoCorrentistas() = {};
    documento("52998224725");
    EXPECT_EQ(msg->mensagens(), QStringList({"O cadastro de correntistas não está disponível."}));
}

// ---- At the size it opens with ----

TEST_F(CorrentistaParcelamentoTest, TudoVisivelComESemCorrentista) {
    // A long bank name, together with the long customer, holder and address below, puts the widths
    // of the window under load.
    executarSql("INSERT INTO cadbanco (codbanco, banco, caixa) VALUES (3, 'BANCO DO BRASIL COBRANCA REGISTRADA', 'N')");
    PedidoParcelamento p = pedidoDeVenda(900, "12.345,67");
    p.cliente = QStringLiteral("REDE BOA VIAGEM COMBUSTIVEIS E SERVICOS AUTOMOTIVOS S/A");
    p.chamado = QStringLiteral("104255");
    p.mostrarProcessar = true;
    // Replaces the window opened by SetUp, which was built before the long bank existed and for
    // another request.
    abrir(p);
    escolher(tela->cbBanco, "BANCO DO BRASIL COBRANCA REGISTRADA");
    escolher(tela->cbMoeda, "BOLETO");
    digitar(tela->edtNossoNumero, "123456789012");
    parcelas(12);
    // Twelve rows, the highest count the rules accept, with numbers of twelve digits fill the grid
    // before the columns are checked.
    inserir();
    QCoreApplication::processEvents(); // the layout follows the new texts before the screen is painted
    const QStringList chaves = {"PARC.", "FORMA", "VENCIMENTO", "NOSSO NÚMERO", "Nº CHEQUE", "VALOR"};
    EXPECT_TRUE(cortes(tela.get()).isEmpty()) << cortes(tela.get()).join('\n').toStdString();
    EXPECT_TRUE(colunasForaDaVista(tela->DBGrid1, chaves).isEmpty())
        << colunasForaDaVista(tela->DBGrid1, chaves).join('\n').toStdString();

    escolher(tela->cbMoeda, "CHEQUE");
    // The refused CPF below raises an error and no question, so this answer is still waiting when
    // the CNPJ is searched for.
    msg->respostas.push_back(Resposta::Sim);
    documento("11222333000181"); // a CPF this long is refused: the CNPJ box first
    alternar(tela->CheckBox1);
    documento("11222333000181");
    ASSERT_TRUE(tela->pnlCorrentista->isVisible());
    digitar(tela->edtCorrentista, "AUTO POSTO E TRANSPORTADORA RIO VERDE DO NORTE LTDA");
    digitar(tela->edtEndereco, "RODOVIA ANHANGUERA KM 95 PISTA SUL");
    digitar(tela->edtCEP, "13170000");
    digitar(tela->edtTel1, "1938734000");
    // The panel has taken its place and new texts were typed, so pending layout work has to run
    // again before the second check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(cortes(tela.get()).isEmpty()) << cortes(tela.get()).join('\n').toStdString();
    EXPECT_TRUE(colunasForaDaVista(tela->DBGrid1, chaves).isEmpty());
}

// ---- The hand-over ----

TEST_F(ParcelamentoTelaTest, AberturaPeloGanchoEModal) {
    // No opener is set here, since TearDown clears it after each test of this fixture. The call
    // then returns false and opens nothing.
    EXPECT_FALSE(abrirParcelamento(nullptr, pedidoDeVenda())) << "unset: the caller is told";
    ligarParcelamento();
    // Prepared before the call, because abrirParcelamento returns only when the modal window has
    // closed. The callback closes it through btnSair; without that click the test would hang.
    auto espera = quandoAbrir<TfrmParcelamento>([](TfrmParcelamento* t) {
        EXPECT_TRUE(t->isModal());
        EXPECT_EQ(t->lblPedido->text(), "900");
        EXPECT_FALSE(t->btnProcessar->isVisible());
        clicar(t->btnSair);
    });
    EXPECT_TRUE(abrirParcelamento(nullptr, pedidoDeVenda()));
    EXPECT_TRUE(espera->liberada());
    // The global pointer must be empty after the close, so no one can reach the window that is
    // gone.
    EXPECT_TRUE(frmParcelamento.isNull());
}

// ---- Two workstations on one plan ----

TEST_F(ParcelamentoTelaTest, OutraEstacaoEsperaANumeracaoDoPlano) {
    executarSql("INSERT INTO cadformapag (numped, parcela, valor, tipo) VALUES (900, 1, 10, 2)");
    const QString nome = QStringLiteral("estacao_parcelamento");
    // A connection of its own stands for the second workstation: a lock does not hold back the
    // connection that owns it, so one connection could not show the wait.
    QSqlDatabase outra = BancoDados::abrirConexaoPropria(BancoDados::dadosAtuais(), nome);
    // While this workstation numbers its instalments, another one cannot read
    // the plan's numbers to number its own: it waits, and then sees these.
    bool travado = false;
    ParcelamentoRepositorio::antesDeInserir = [&](int i) {
        // Tried once, before the first row is written: the plan has to be locked before its
        // numbers are read, not just from the first insert on.
        if (i != 0) return;
        QSqlQuery q(outra);
        // NOWAIT makes the locked read fail at once. A plain FOR UPDATE would wait for a lock held
        // by this same thread, which could not release it while waiting.
        travado = !q.exec(QStringLiteral("SELECT MAX(parcela) FROM cadformapag WHERE numped = 900 FOR UPDATE NOWAIT"));
    };
    abrir();
    digitar(tela->edtValor, "20,00");
    parcelas(2);
    inserir();
    EXPECT_TRUE(travado);
    {
        QSqlQuery q(outra);
        // After the insert the lock is free and the same query works. It sees 3, the existing row
        // 1 plus the two new ones, so the next number there would be 4.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT MAX(parcela) FROM cadformapag WHERE numped = 900 FOR UPDATE NOWAIT")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 3);
    }
    // Qt wants no query or handle in use when a connection is removed: the block above ended the
    // query, and this assignment drops the handle before the close.
    outra = QSqlDatabase();
    BancoDados::fecharConexaoPropria(nome);
}

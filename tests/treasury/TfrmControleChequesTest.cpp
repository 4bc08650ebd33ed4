/*
 * Drives the cheque control window through real clicks, keys and menu choices, then checks both
 * what the grid shows and what the database holds. The fixture fills the tables with five cheques
 * in different states, opens the window on them and offers small readers for a cheque's state and
 * its two history tables. Answers and typed texts for dialogs are queued on msg before the action
 * that asks for them, and msg is read afterwards for what was asked or told. Later tests cover
 * reading by pages, sorting by column and the printed report, each comparing the list with the
 * rows the filter should take.
 */
#include "core/BancoDados.h"
#include "core/Dinheiro.h"
#include "core/Formatos.h"
#include "core/Sessao.h"
#include "screens/base/Grade.h"
#include "printing/TextReport.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"
#include "treasury/TfrmDetalhesCheque.h"
#include "treasury/TfrmControleCheques.h"
#include "treasury/TfrmManutencaoCheques.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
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

// Each test gets a fresh fixture, so a test may change states, numbers or history freely without
// affecting another. The cheque keys 1 to 5 and their order numbers 501 to 505 are relied on as
// literals throughout the tests.
class ControleChequesTelaTest : public TesteComBanco {
protected:
    // The rows go in before the window is built because the tests expect the list to be filled on
    // opening, with no further action.
    void SetUp() override {
        TesteComBanco::SetUp();
        // The login comes back in the text written to portador, which the return test expects to
        // end in " por ANA".
        sessao().UsuarioLogin = QStringLiteral("ANA");
        sessao().UsuarioCodigo = QStringLiteral("4");
        sessao().UsuarioFuncionario = QStringLiteral("9");
        executarSql("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (1, 'DINHEIRO', 'D'), (2, 'CHEQUE', 'CH')");
        // Each customer has one document and NULL for the other, so the CPF filter can match only
        // customer 1 and the CNPJ filter only customer 2.
        executarSql("INSERT INTO cadcliente (codcli, cliente, cpf, cnpj) VALUES"
                    " (1, 'POSTO ALFA', '529.982.247-25', NULL), (2, 'BETA COMBUSTIVEIS', NULL, '11.444.777/0001-61')");
        // Holder 7 is the only one on record. Cheques inserted with codcor 0 therefore join to no
        // holder, which the holder filter and the details window treat as having none.
        executarSql("INSERT INTO cadcorrentista (codcor, correntista) VALUES (7, 'JOSE CARLOS')");
        // codrec, customer, holder, state, times returned, due, settled, history, number, order
        cheque(1, 1, 7, "CDP", 0, "2026-03-10", "2026-03-12", "", "000101", 501);
        // An empty QVariant binds NULL, so this cheque is unsettled. Of the five, 1, 2 and 4 are
        // not returned, and their values 100.50 + 200.50 + 400.50 give the 701,50 expected on
        // opening.
        cheque(2, 1, 0, "CC", 0, "2026-04-10", QVariant(), "", "000102", 502);
        cheque(3, 2, 0, "CD1", 1, "2026-05-10", QVariant(), "CHEQUE DEVOLVIDO", "000103", 503);
        cheque(4, 2, 7, "CP", 0, "2026-06-10", QVariant(), "", "000104", 504);
        cheque(5, 2, 0, "CD2", 2, "2026-07-10", QVariant(), "", "000105", 505);
        // Not a cheque at invoicing: never listed.
        executarSql("INSERT INTO contasreceber (codrec, numped, codcli, moeda, moedaorig, vlliq, dtvencimento)"
                    " VALUES (6, 506, 1, 1, 1, 99, '2026-03-01')");
        // The item rows use the same numbers, 12 and 3, that the helper writes on the cheques. The
        // withdrawal tests expect those numbers in the history and the item rows gone.
        executarSql("INSERT INTO depositoitens (CodDeposito, CodRec) VALUES (12, 1)");
        executarSql("INSERT INTO custodiaitens (CodCustodia, CodRec) VALUES (3, 2)");
        tela = std::make_unique<TfrmControleCheques>();
        tela->show();
        tela->activateWindow();
        // Focus and key presses need an active window. A failed ASSERT in SetUp makes the
        // framework skip the test body, so no test runs its steps against an inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    void TearDown() override {
        // The window goes before the base fixture cleans up, so it does not outlive what the base
        // takes down.
        tela.reset();
        TesteComBanco::TearDown();
    }
    // Inserts one cheque worth 100 times its key plus 0.50, so cheque 3 is worth 300.50 and a
    // total reveals which rows were counted. The bound values follow the column list, not the
    // parameter order: pedido comes last in the call but is bound second. Every row made here
    // carries deposit 12 and custody 3 whatever its state, so those two columns say nothing about
    // where the cheque is.
    void cheque(int codrec, int codcli, int codcor, const QString& estado, int qt, const QString& vencimento,
                const QVariant& quitacao, const QString& historico, const QString& numero, int pedido) {
        executarSql("INSERT INTO contasreceber (codrec, numped, codcli, codcor, moeda, moedaorig, vlliq, StatusCH,"
                    " QtDevolucao, dtfaturamento, dtvencimento, dtquitacao, historico, NumCheque, CodDeposito,"
                    " CodCustodia, parcela)"
                    " VALUES (?, ?, ?, ?, 2, 2, ?, ?, ?, '2026-01-05', ?, ?, ?, ?, 12, 3, '1/1')",
                    {codrec, pedido, codcli, codcor, 100 * codrec + 0.5, estado, qt, vencimento, quitacao,
                     historico, numero});
    }
    // Returns the keys in grid order, so comparisons check sorting as well as filtering. It sees
    // the rows read so far, which for a long list may be just the first page.
    QList<int> listados() const {
        QList<int> r;
        for (int i = 0; i < tela->qryLista->linhas(); ++i) r << tela->qryLista->valor(i, "codrec").toInt();
        return r;
    }
    // Selects a cheque by key rather than by row, since rows shift as cheques leave the list. A
    // failed assertion here leaves this helper but not the calling test, which goes on with
    // whatever row was current.
    void linha(int codrec) {
        for (int i = 0; i < tela->qryLista->linhas(); ++i)
            if (tela->qryLista->valor(i, "codrec").toInt() == codrec) {
                // Menu actions apply to the current row, so the click has to have moved the cursor
                // before the test continues.
                clicarLinha(tela->DBGrid1, i);
                ASSERT_EQ(tela->DBGrid1->linhaAtual(), i);
                return;
            }
        FAIL() << "cheque " << codrec << " not listed";
    }
    // Packs state, times returned and settlement date into one string, such as "CC/0/-" for an
    // unsettled cheque in custody. In SQL, CONCAT gives NULL if one part is NULL, so without the
    // COALESCE calls an unsettled cheque would read back as an empty text.
    QString estado(int codrec) {
        return valorUnico("SELECT CONCAT(COALESCE(StatusCH, '-'), '/', COALESCE(QtDevolucao, 0), '/',"
                          " COALESCE(dtquitacao, '-')) FROM contasreceber WHERE codrec = ?",
                          {codrec})
            .toString();
    }
    // Joins the history lines of a cheque in key order, which is the order they were written.
    // GROUP_CONCAT over no rows gives NULL, read here as an empty string, so isEmpty() means
    // nothing was recorded.
    QString extrato(int codrec) {
        return valorUnico("SELECT GROUP_CONCAT(historico ORDER BY codextr SEPARATOR ' | ') FROM extratocheque"
                          " WHERE codrec = ?",
                          {codrec})
            .toString();
    }
    // Same idea for the second history table. Its texts carry the moment of the action, so tests
    // compare their beginning and end instead of the whole line.
    QString portador(int codrec) {
        return valorUnico("SELECT GROUP_CONCAT(Historico ORDER BY CodPortador SEPARATOR ' | ') FROM portador"
                          " WHERE CodRec = ?",
                          {codrec})
            .toString();
    }
    // Owned here so a test can destroy the window and open another in its place, as the filter
    // table does for each case.
    std::unique_ptr<TfrmControleCheques> tela;
};

} // namespace

// Opening: every option at its start, the list of the cheques minus the
// returned ones, their totals, the state's label shown.
TEST_F(ControleChequesTelaTest, AberturaListaETotais) {
    EXPECT_EQ(tela->windowTitle(), "Controle de Cheques");
    EXPECT_EQ(tela->rgFiltros->checkedButton()->text(), "Cliente");
    EXPECT_EQ(tela->rgSituacao->checkedButton()->text(), "Todos");
    EXPECT_EQ(tela->rgDatas->checkedButton()->text(), "Todos");
    EXPECT_EQ(tela->rgQuitacao->checkedButton()->text(), "Todos");
    EXPECT_TRUE(tela->CheckBox1->isChecked());
    EXPECT_FALSE(tela->dtInicial->isEnabled());
    EXPECT_EQ(tela->dtInicial->date(), QDate::currentDate().addDays(-365));
    // Cheques 3 and 5 are in states CD1 and CD2 and are held back by the ticked box. Receivable 6
    // has another original currency and is absent whatever the box says.
    EXPECT_EQ(listados(), (QList<int>{1, 2, 4}));
    // The count is padded to two digits, so three cheques show as "03".
    EXPECT_EQ(tela->lblQtde->text(), "03");
    EXPECT_EQ(tela->lblTotal->text(), "701,50");
    EXPECT_EQ(tela->qryLista->valor(0, "situacao").toString(), "DEPOSITADO");
    QStringList titulos;
    for (int c = 0; c < tela->qryLista->columnCount(); ++c)
        titulos << tela->qryLista->headerData(c, Qt::Horizontal).toString();
    // Both the titles and their order are compared, so moving a column or changing an accent fails
    // here.
    EXPECT_EQ(titulos, QStringList({"VENCIMENTO", "CLIENTE", "PEDIDO", "PARC.", "VALOR", "Nº CHEQUE", "SITUAÇÃO",
                                    "FATURAMENTO", "QUITAÇÃO", "Nº BANCO", "CPF", "CNPJ"}));
    // The row rules: a cheque whose history says it came back is red.
    clicar(tela->CheckBox1);
    ASSERT_EQ(listados(), (QList<int>{1, 2, 3, 4, 5}));
    // Rows count from zero: row 2 is cheque 3, whose history text says it was returned, and row 4
    // is cheque 5, in state CD2 with an empty history. The second has no background, which shows
    // that the colour follows the history text and not the state.
    EXPECT_EQ(tela->DBGrid1->corDaLinha(2).fundo, QColor(Qt::red));
    EXPECT_FALSE(tela->DBGrid1->corDaLinha(4).fundo.has_value());
}

// The filters, each a person's clicks and keys from the opening state.
TEST_F(ControleChequesTelaTest, FiltrosEmTabela) {
    // One row per filter: agir performs the clicks, esperados is the resulting list in order, and
    // rotuloBusca is checked only when it is filled in.
    struct Caso {
        const char* nome;
        std::function<void()> agir;
        QList<int> esperados;
        QString rotuloBusca = {};
    };
    // Picks an option by its visible text. The FAIL leaves the lambda alone, so a misspelt option
    // is reported and the case then goes on to compare an unfiltered list.
    auto radio = [this](QButtonGroup* g, const QString& texto) {
        for (QAbstractButton* b : g->buttons())
            if (b->text() == texto) return alternar(b);
        FAIL() << "no option " << texto.toStdString();
    };
    // Types both dates digit by digit as a person would. Selecting the day section first makes the
    // eight digits, such as 10042026, fill day, month and year in turn; starting in another
    // section would put them in the wrong places.
    auto periodo = [this](const QDate& de, const QDate& ate) {
        tela->dtInicial->setFocus(Qt::TabFocusReason);
        tela->dtInicial->setSelectedSection(QDateTimeEdit::DaySection);
        teclar(tela->dtInicial, de.toString("ddMMyyyy"));
        tela->dtFinal->setFocus(Qt::TabFocusReason);
        tela->dtFinal->setSelectedSection(QDateTimeEdit::DaySection);
        teclar(tela->dtFinal, ate.toString("ddMMyyyy"));
    };
    // The lambdas reach the window through the fixture member when they run, not when the table is
    // built, so they act on the new window of each case. Unless a case clears the box, returned
    // cheques stay out: "beta" matches the customer of 3, 4 and 5 but lists 4. Choosing a returned
    // state overrides the box. The "_" case expects no rows, since as an SQL wildcard it would
    // match every number.
    const Caso casos[] = {
        {"cliente", [&] { digitar(tela->Edit1, "beta"); }, {4}, "DIGITE O NOME DO CORRENTISTA"},
        {"correntista vazio deixa de fora quem não tem", [&] { radio(tela->rgFiltros, "Correntista"); }, {1, 4},
         "Digite o nome do Correntista"},
        {"correntista por nome", [&] { radio(tela->rgFiltros, "Correntista"); digitar(tela->Edit1, "carl"); }, {1, 4}},
        {"cpf", [&] { radio(tela->rgFiltros, "CPF"); digitar(tela->Edit1, "982"); }, {1, 2}, "Digite o CPF do Cliente:"},
        {"cnpj", [&] { radio(tela->rgFiltros, "CNPJ"); digitar(tela->Edit1, "0001"); }, {4}},
        {"numero do cheque", [&] { radio(tela->rgFiltros, "Nº Cheque"); digitar(tela->Edit1, "102"); }, {2}},
        {"curinga digitado é letra", [&] { radio(tela->rgFiltros, "Nº Cheque"); digitar(tela->Edit1, "_"); }, {}},
        {"pedido", [&] { radio(tela->rgFiltros, "Pedido"); digitar(tela->Edit1, "504"); }, {4}},
        {"situação custodiado", [&] { radio(tela->rgSituacao, "Custodiado"); }, {2}},
        {"devolvido 1ª vez apesar da caixa", [&] { radio(tela->rgSituacao, "Devolvido 1ª Vez"); }, {3}},
        {"devolvido 2ª vez apesar da caixa", [&] { radio(tela->rgSituacao, "Devolvido 2ª Vez"); }, {5}},
        {"sem a caixa todos", [&] { clicar(tela->CheckBox1); }, {1, 2, 3, 4, 5}},
        {"quitados", [&] { radio(tela->rgQuitacao, "Quitados"); }, {1}},
        {"não quitados", [&] { radio(tela->rgQuitacao, "Não Quitados"); }, {2, 4}},
        {"vencimento no período",
         [&] {
             // The option is chosen once to enable the date fields and again after typing, so the
             // list compared is the one read with both dates in place.
             radio(tela->rgDatas, "Vencimento");
             // The ends are the due dates of cheques 2 and 4 themselves, so both limits must be
             // inclusive. Cheque 3, due on 10 May, lies inside the period but is returned and
             // stays out.
             periodo(QDate(2026, 4, 10), QDate(2026, 6, 10));
             radio(tela->rgDatas, "Vencimento");
         },
         {2, 4}},
        {"quitação no período",
         [&] {
             radio(tela->rgDatas, "Quitação");
             // Only cheque 1 has a settlement date, 12 March. Unsettled cheques hold NULL there
             // and cannot fall within a period.
             periodo(QDate(2026, 3, 1), QDate(2026, 3, 31));
             radio(tela->rgDatas, "Quitação");
         },
         {1}},
        {"faturamento fora do período",
         [&] {
             radio(tela->rgDatas, "Faturamento");
             // The helper gives every cheque the invoicing date 5 January, so a February period
             // must leave the list empty.
             periodo(QDate(2026, 2, 1), QDate(2026, 2, 28));
             radio(tela->rgDatas, "Faturamento");
         },
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The old window is destroyed before the new one is constructed. Assigning directly would
        // build the second while the first still existed, and each case must start from the
        // opening state.
        tela.reset();
        tela = std::make_unique<TfrmControleCheques>();
        tela->show();
        tela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        c.agir();
        EXPECT_EQ(listados(), c.esperados);
        // The expected count is padded like the label, so an empty list must read "00".
        EXPECT_EQ(tela->lblQtde->text(), QStringLiteral("%1").arg(c.esperados.size(), 2, 10, QLatin1Char('0')));
        if (!c.rotuloBusca.isEmpty()) EXPECT_EQ(tela->lblBusca->text(), c.rotuloBusca);
    }
}

// Settled cheques: the box greys out but still leaves the returned ones out.
TEST_F(ControleChequesTelaTest, QuitadosCaixaDesabilitadaContinuaValendo) {
    // Gives cheque 3, state CD1, a settlement date. It now meets the "Quitados" condition, and
    // only the still ticked box keeps it out; without that the list would be 1 and 3.
    executarSql("UPDATE contasreceber SET dtquitacao = '2026-03-12' WHERE codrec = 3");
    for (QAbstractButton* b : tela->rgQuitacao->buttons())
        if (b->text() == "Quitados") alternar(b);
    EXPECT_FALSE(tela->CheckBox1->isEnabled());
    EXPECT_TRUE(tela->CheckBox1->isChecked());
    EXPECT_EQ(listados(), QList<int>{1});
}

// A return through the menu: the question, CD1, the settlement cleared, the
// two history lines; the second return of the same cheque gives CD2.
TEST_F(ControleChequesTelaTest, DevolverPrimeiraESegundaVez) {
    linha(1);
    // The answer is queued before the menu choice because the question is asked while that choice
    // is still being handled.
    msg->respostas.push_back(Resposta::Sim);
    escolherNoMenuDeContexto(tela->DBGrid1, "Devolver");
    EXPECT_EQ(msg->perguntas(), QStringList{"Deseja colocar este cheque como devolvido?"});
    EXPECT_TRUE(msg->mensagens().isEmpty());
    // Cheque 1 began as "CDP/0/2026-03-12", so the return changes all three parts: new state, one
    // return counted and the settlement date removed.
    EXPECT_EQ(estado(1), "CD1/1/-");
    EXPECT_EQ(extrato(1), "CHEQUE DEVOLVIDO PELA 1ª VEZ");
    EXPECT_TRUE(portador(1).startsWith("Cheque devolvido pela 1ª vez.  dia ")) << portador(1).toStdString();
    EXPECT_TRUE(portador(1).endsWith(" por ANA"));
    // Returned cheques leave the list while the box is ticked.
    EXPECT_EQ(listados(), (QList<int>{2, 4}));

    // The cheque is now in state CD1 and hidden, so the box must be cleared before it can be
    // selected for the second return.
    clicar(tela->CheckBox1);
    linha(1);
    msg->respostas.push_back(Resposta::Sim);
    escolherNoMenuDeContexto(tela->DBGrid1, "Devolver");
    EXPECT_EQ(estado(1), "CD2/2/-");
    EXPECT_EQ(extrato(1), "CHEQUE DEVOLVIDO PELA 1ª VEZ | CHEQUE DEVOLVIDO PELA 2ª VEZ");
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM portador WHERE CodRec = 1").toInt(), 2);
    // The cursor stays on the cheque moved.
    EXPECT_EQ(tela->qryLista->valor(tela->DBGrid1->linhaAtual(), "codrec").toInt(), 1);
}

// Refusals in the order of the rules, with their message and nothing written;
// No to the question changes nothing either.
TEST_F(ControleChequesTelaTest, DevolverRecusasENao) {
    // Cheque 5 has been returned twice and would not be listed with the box ticked.
    clicar(tela->CheckBox1);
    struct Caso {
        int codrec;
        QString mensagem;
    };
    const Caso casos[] = {
        {4, "Este cheque não está em depósito ou em custódia"},
        {5, "Este cheque foi devolvido duas vezes."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codrec);
        // Dialogs accumulate in msg, so they are cleared to make each case see its own message
        // alone.
        msg->dialogos.clear();
        const QString antes = estado(c.codrec);
        linha(c.codrec);
        escolherNoMenuDeContexto(tela->DBGrid1, "Devolver");
        EXPECT_EQ(msg->mensagens(), QStringList{c.mensagem});
        // The refusal must come before the question: no answer is queued here, and none should be
        // needed.
        EXPECT_TRUE(msg->perguntas().isEmpty());
        EXPECT_EQ(estado(c.codrec), antes);
        EXPECT_TRUE(extrato(c.codrec).isEmpty());
    }
    msg->dialogos.clear();
    linha(2);
    msg->respostas.push_back(Resposta::Nao);
    escolherNoMenuDeContexto(tela->DBGrid1, "Devolver");
    EXPECT_EQ(msg->perguntas().size(), 1);
    EXPECT_EQ(estado(2), "CC/0/-");
    EXPECT_TRUE(portador(2).isEmpty());
}

// Withdrawals: back to pre-dated, the item removed, the history carries the
// deposit's or custody's number; a cheque not in deposit is refused.
TEST_F(ControleChequesTelaTest, RetiradasDeDepositoECustodia) {
    // Cheque 2 is in custody, yet its CodDeposito column holds 12. The refusal therefore cannot
    // depend on that column being empty.
    linha(2);
    escolherNoMenuDeContexto(tela->DBGrid1, "Retirada de Depósito");
    EXPECT_EQ(msg->mensagens(), QStringList{"Este cheque não está em depósito."});
    EXPECT_EQ(msg->ultimo().icone, Icone::Informacao);
    EXPECT_EQ(estado(2), "CC/0/-");

    msg->dialogos.clear();
    msg->respostas.push_back(Resposta::Sim);
    escolherNoMenuDeContexto(tela->DBGrid1, "Retirada de Custódia");
    EXPECT_EQ(msg->perguntas(), QStringList{"Deseja retirar da Custódia?"});
    EXPECT_EQ(estado(2), "CP/0/-");
    // The two history tables word the same event differently, with "CUSTODIA" unaccented here and
    // "Custódia" in portador, so each text is compared as it is written.
    EXPECT_EQ(extrato(2), "CHEQUE RETIRADO DA CUSTODIA: 3");
    EXPECT_TRUE(portador(2).startsWith("Cheque retirado da Custódia: 3 dia "));
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM custodiaitens WHERE CodRec = 2").toInt(), 0);
    // Read from the grid rather than the database: the list must have been refreshed with the
    // cursor still on the same cheque.
    EXPECT_EQ(tela->qryLista->valor(tela->DBGrid1->linhaAtual(), "situacao").toString(), "PRÉ-DATADO");

    msg->dialogos.clear();
    linha(1);
    msg->respostas.push_back(Resposta::Sim);
    escolherNoMenuDeContexto(tela->DBGrid1, "Retirada de Depósito");
    EXPECT_EQ(msg->perguntas(), QStringList{"Deseja retirar do Depósito?"});
    EXPECT_EQ(valorUnico("SELECT StatusCH FROM contasreceber WHERE codrec = 1").toString(), "CP");
    EXPECT_EQ(extrato(1), "CHEQUE RETIRADO DO DEPÓSITO: 12");
    EXPECT_TRUE(portador(1).startsWith("Cheque retirado de Depósito: 12 dia "));
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM depositoitens WHERE CodRec = 1").toInt(), 0);
}

// A new number: fewer than 3 characters refused, otherwise kept as typed
// with its history line; Cancel changes nothing.
TEST_F(ControleChequesTelaTest, AlterarNumero) {
    linha(4);
    msg->textos.push_back(QString("12"));
    escolherNoMenuDeContexto(tela->DBGrid1, "Alterar Número do Cheque");
    EXPECT_EQ(msg->mensagens(), QStringList{"NÚMERO INCORRETO"});
    EXPECT_EQ(valorUnico("SELECT NumCheque FROM contasreceber WHERE codrec = 4").toString(), "000104");

    // With no text queued, the number prompt counts as cancelled. The earlier "12" was used up by
    // the first attempt.
    msg->dialogos.clear();
    escolherNoMenuDeContexto(tela->DBGrid1, "Alterar Número do Cheque"); // cancelled
    EXPECT_TRUE(msg->mensagens().isEmpty());
    EXPECT_TRUE(extrato(4).isEmpty());

    msg->textos.push_back(QString("777001"));
    escolherNoMenuDeContexto(tela->DBGrid1, "Alterar Número do Cheque");
    EXPECT_EQ(valorUnico("SELECT NumCheque FROM contasreceber WHERE codrec = 4").toString(), "777001");
    EXPECT_EQ(extrato(4), "ALTERADO O NUMERO DO CHEQUE");
    EXPECT_EQ(tela->qryLista->valor(tela->DBGrid1->linhaAtual(), "numcheque").toString(), "777001");
}

// "MANUTENÇÃO DE CHEQUES" opens the maintenance; back, the cursor is on the
// same cheque.
TEST_F(ControleChequesTelaTest, BotaoDeManutencaoAbreAManutencao) {
    linha(2);
    // The handler is registered before the click because the maintenance window holds up that
    // click until it closes. It also has to close the window, or the test would not get past the
    // next line.
    auto espera = quandoAbrir<TfrmManutencaoCheques>([](TfrmManutencaoCheques* m) { clicar(m->btnSair); });
    clicar(tela->btnManutencao);
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(tela->qryLista->valor(tela->DBGrid1->linhaAtual(), "codrec").toInt(), 2);
    EXPECT_TRUE(msg->mensagens().isEmpty());
}

// A double click on a cheque shows its history in the order written, with
// its customer and holder; a cheque without a holder says so.
TEST_F(ControleChequesTelaTest, DuploCliqueMostraOHistorico) {
    // Two lines for cheque 1 and one for cheque 2, so the window must both keep the order written
    // and leave out lines of other cheques.
    executarSql("INSERT INTO extratocheque (codrec, valor, historico, data, hora, codusuario, usuario) VALUES"
                " (1, 100.5, 'CHEQUE DEPOSITADO PARA O ITAU', '2026-03-12', '10:00:00', 4, 'ANA'),"
                " (1, 100.5, 'CHEQUE DEVOLVIDO PELA 1ª VEZ', '2026-03-20', '09:30:00', 4, 'ANA'),"
                " (2, 200.5, 'OUTRO CHEQUE', '2026-03-20', '09:30:00', 4, 'ANA')");
    struct Caso {
        int codrec;
        QString correntista;
        QStringList historico;
    };
    const Caso casos[] = {
        {1, "JOSE CARLOS", {"CHEQUE DEPOSITADO PARA O ITAU", "CHEQUE DEVOLVIDO PELA 1ª VEZ"}},
        {2, "SEM CORRENTISTA", {"OUTRO CHEQUE"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codrec);
        int linhaCheque = -1;
        for (int i = 0; i < tela->qryLista->linhas(); ++i)
            if (tela->qryLista->valor(i, "codrec").toInt() == c.codrec) linhaCheque = i;
        ASSERT_GE(linhaCheque, 0);
        QStringList visto;
        QString correntista, cliente;
        // The texts are copied into locals while the details window is open, since the test
        // regains control only after it has closed. The locals are captured by reference and must
        // outlive the double click.
        auto espera = quandoAbrir<TfrmDetalhesCheque>([&](TfrmDetalhesCheque* d) {
            correntista = d->lblCorrentista->text();
            cliente = d->lblCliente->text();
            for (int i = 0; i < d->qryExtrato->linhas(); ++i) visto << d->qryExtrato->valor(i, "historico").toString();
            clicar(d->btnSair);
        });
        duploCliqueLinha(tela->DBGrid1, linhaCheque);
        EXPECT_TRUE(espera->liberada());
        EXPECT_EQ(cliente, "POSTO ALFA");
        EXPECT_EQ(correntista, c.correntista);
        EXPECT_EQ(visto, c.historico);
    }
}

// A long list is read a page at a time: the totals count every cheque the
// filter takes, End in the grid reads on until the last one, and a click on
// a column title sorts the whole list, not only the rows read.
TEST_F(ControleChequesTelaTest, ListaLongaLidaPorPaginas) {
    // Two full pages and 50 more, so a single further read is not enough to reach the end whatever
    // the page size.
    const int extras = 2 * TfrmControleCheques::PaginaCheques + 50;
    // Rows come from the MariaDB sequence table. Dividing seq by 7 makes up to seven cheques share
    // a due date while the customer alternates, so page boundaries can fall among equal dates and
    // the secondary order matters.
    executarSql("INSERT INTO contasreceber (numped, codcli, codcor, moeda, moedaorig, vlliq, StatusCH, QtDevolucao,"
                " dtfaturamento, dtvencimento, NumCheque, parcela)"
                " SELECT 1000 + seq, 1 + seq % 2, 0, 2, 2, 10 + seq, 'CP', 0, '2026-01-05',"
                " '2026-08-01' + INTERVAL seq DIV 7 DAY,"
                " LPAD(seq, 6, '0'), '1/1' FROM seq_1_to_" + QByteArray::number(extras));
    // Cheapest of all, due last: on no first page in due-date order.
    executarSql("UPDATE contasreceber SET vlliq = 0.25 WHERE numped = ?", {1000 + extras});
    // Toggling twice leaves the box as it was but makes the window read the list again, now with
    // the added rows.
    clicar(tela->CheckBox1);
    clicar(tela->CheckBox1);
    EXPECT_EQ(tela->qryLista->linhas(), TfrmControleCheques::PaginaCheques);
    EXPECT_EQ(tela->lblQtde->text(), QString::number(extras + 3));
    // Starts from the 701,50 of cheques 1, 2 and 4, adds 10 + seq for each extra, then swaps the
    // last one's value for 0,25. With 3 extras: 70150 + 3600 - 1300 + 25 = 72475, or 724,75. The
    // inner bracket is int arithmetic, so extras must stay below about 46,000.
    const qint64 centavos = 70150 + 100LL * (extras * 10 + extras * (extras + 1) / 2) - 100LL * (10 + extras) + 25;
    EXPECT_EQ(tela->lblTotal->text(), Dinheiro::deCentavos(centavos).formatar(mascaras::ValorLargo));

    tela->DBGrid1->setFocus();
    int antes = 0;
    // Stops when a press adds no rows; the limit of five keeps a list that goes on growing from
    // looping for long.
    for (int i = 0; i < 5 && tela->qryLista->linhas() != antes; ++i) {
        antes = tela->qryLista->linhas();
        teclar(tela->DBGrid1, Qt::Key_End, Qt::ControlModifier);
    }
    EXPECT_EQ(tela->qryLista->linhas(), extras + 3);
    // Pages that end among cheques of one due date still list them by customer.
    QList<int> ordem;
    // Builds the expected order independently of the grid, with codrec settling ties between
    // cheques of one customer and one date.
    Consulta q("SELECT r.codrec FROM contasreceber r JOIN cadcliente c ON c.codcli = r.codcli"
               " WHERE r.moedaorig = 2 AND COALESCE(r.StatusCH, '') NOT IN ('CD1', 'CD2')"
               " ORDER BY r.dtvencimento, c.cliente, r.codrec");
    q.exigir();
    while (q.proximo()) ordem << q.valor(0).toInt();
    EXPECT_EQ(listados(), ordem);
    // The last of extras + 3 rows, counted from zero.
    EXPECT_EQ(tela->DBGrid1->linhaAtual(), extras + 2);

    // Back to the opening read, then sorted by "VALOR" by its title.
    clicar(tela->CheckBox1);
    clicar(tela->CheckBox1);
    ASSERT_EQ(tela->qryLista->linhas(), TfrmControleCheques::PaginaCheques);
    QHeaderView* titulos = tela->DBGrid1->horizontalHeader();
    const int coluna = tela->qryLista->indiceColuna("vlliq");
    // Header clicks are received by its viewport. The point is the middle of the section, clear of
    // the edges, where a press would begin resizing the column.
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(titulos->sectionViewportPosition(coluna) + titulos->sectionSize(coluna) / 2,
                             titulos->height() / 2));
    // The 0,25 cheque was not among the rows read, so seeing it first while the row count is still
    // one page shows that the sort covered the whole list.
    EXPECT_EQ(tela->qryLista->valor(0, "numped").toInt(), 1000 + extras);
    EXPECT_EQ(tela->qryLista->linhas(), TfrmControleCheques::PaginaCheques);

    // An action on a cheque beyond the first page keeps the cursor on it.
    const int linha = TfrmControleCheques::PaginaCheques + 10;
    for (int i = 0; i < 3 && tela->qryLista->linhas() <= linha; ++i)
        teclar(tela->DBGrid1, Qt::Key_End, Qt::ControlModifier);
    ASSERT_GT(tela->qryLista->linhas(), linha);
    // The key is kept before the action because the list may be read again, after which the row
    // number alone would not prove it is the same cheque.
    const int codrec = tela->qryLista->valor(linha, "codrec").toInt();
    tela->DBGrid1->scrollTo(tela->qryLista->index(linha, 0));
    clicarLinha(tela->DBGrid1, linha);
    ASSERT_EQ(tela->DBGrid1->linhaAtual(), linha);
    msg->textos.push_back(QStringLiteral("777888"));
    escolherNoMenuDeContexto(tela->DBGrid1, "Alterar Número do Cheque");
    EXPECT_EQ(valorUnico("SELECT NumCheque FROM contasreceber WHERE codrec = ?", {codrec}).toString(), "777888");
    EXPECT_EQ(tela->qryLista->valor(tela->DBGrid1->linhaAtual(), "codrec").toInt(), codrec);
}

// F3 prints every cheque the filter takes, read again from the database,
// with the filter in the header.
TEST_F(ControleChequesTelaTest, ImprimirRelacaoDeCheques) {
    QStringList linhas;
    QString situacao, periodo;
    int paginas = 0;
    // Receives the finished report in place of a printer and picks out the parts to compare. A
    // line with more than five texts is taken as a cheque, which skips totals and other short
    // lines.
    TextReport::definirDestino([&](TextReport& r) {
        paginas = r.paginas().size();
        const PaginaRelatorio& p = r.paginas().constFirst();
        for (int l = 7; l <= 88; ++l) {
            const QVector<TextoPagina> t = p.textosDaLinha(l);
            if (t.size() > 5) linhas << t.value(2).texto; // a cheque: its order number
        }
        for (const TextoPagina& t : p.textosDaLinha(3))
            if (t.texto.startsWith("SITUACAO")) situacao = t.texto;
        for (const TextoPagina& t : p.textosDaLinha(2))
            if (t.texto.contains("Faturamento")) periodo = t.texto;
    });
    // A cheque written after the list was read is printed too.
    cheque(7, 1, 0, "CP", 0, "2026-02-01", QVariant(), "", "000107", 507);
    teclar(tela.get(), Qt::Key_F3);
    // The handler refers to locals of this test, so it is removed at once; a later report would
    // otherwise write to variables that no longer exist.
    TextReport::definirDestino({});
    EXPECT_EQ(paginas, 1);
    // Order 507 comes first because its cheque is due on 1 February. Orders 503 and 505 are
    // missing since the box still excludes returned cheques from the report.
    EXPECT_EQ(linhas, (QStringList{"507", "501", "502", "504"}));
    EXPECT_EQ(situacao, "SITUACAO: Todos");
    EXPECT_EQ(periodo, "Faturamento sem filtro de datas");
    // Printing refreshes the grid too, so paper and screen show the same cheques.
    EXPECT_EQ(listados(), (QList<int>{7, 1, 2, 4}));
    EXPECT_TRUE(msg->mensagens().isEmpty());
}

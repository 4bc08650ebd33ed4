/*
 * Drives the payables entry screen through simulated keys, clicks and list choices against a test
 * database, then compares widgets, messages and stored rows with what each scenario expects. A
 * fixture signs a user in, seeds the registers and offers helpers to insert payables, open the
 * screen and type an entry. Rows inserted by SQL before the screen opens are in its first list;
 * later ones need the list read again. Handlers for modal windows and answers to questions are
 * queued before the action that raises them. The last two tests call text functions directly, with
 * no screen or database.
 */
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "payables/AutorizacaoPagamento.h"
#include "payables/LancamentoPagarRepositorio.h"
#include "payables/TfrmBaixaContasPagar.h"
#include "payables/TfrmCHDisponiveis.h"
#include "payables/TfrmCadastroContasAPagar.h"
#include "payables/TfrmLancContasPagar.h"
#include "payables/TfrmPesquisaContaGerencial.h"
#include "payables/TfrmPesquisaFornecedores.h"
#include "printing/TextReport.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"
#include "tests/support/TabelasCadastro.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::pagar;
using namespace telvara::teste;

namespace {

// Dates are counted from the current day so that past due and not yet due stay true whenever the
// tests run: hoje(-3) is three days ago. The text has the format that inserirPagar parses and the
// date fields show.
QString hoje(int dias = 0) { return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")); }

// Waits up to 30 seconds. A program that cannot start or does not finish fails the expectation,
// but the function still returns whatever output was read. The exit code is not looked at.
QString rodar(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Owns the screen under test and the seed data that the tests below refer to by code. Each test
// starts from the same registers and adds the payables it needs.
class ContasAPagarTest : public TesteComBanco {
protected:
    // The base setup runs first because the statements below need its database and folder. The
    // session values come back in the expectations: ANA as the user name, 7 as the user code and 3
    // as the cash register that receives cash settlements.
    void SetUp() override {
        TesteComBanco::SetUp();
        sessao().UsuarioLogin = QStringLiteral("ANA");
        sessao().UsuarioCodigo = QStringLiteral("7");
        sessao().UsuarioCaixa = QStringLiteral("3");
        // The first company's fantasia is what the screen shows as company and as default branch.
        executarSql("INSERT INTO cadempresa (codempresa, razaosocial, fantasia) VALUES (1, 'TELVARA SERVICOS LTDA', "
                    "'TELVARA MATRIZ'), (2, 'TELVARA FILIAL', 'TELVARA FILIAL')");
        // With BloqueioPagamentos at 'N' new payables are stored as released. The blocking test
        // turns it to 'S' before opening the screen.
        executarSql("INSERT INTO cadparametos (codfilial, BloqueioPagamentos, fotos) VALUES (1, 'N', ?)",
                    {pasta.path()});
        // Supplier 10 has two complete bank accounts, one CC and one CP, for the two deposit
        // blocks of the printed authorisation. Supplier 11 has none.
        executarSql("INSERT INTO cadfornec (codfornec, fornecedor, fantasia, cgc, cidade, uf, titularconta1, banco,"
                    " agencia, contacorrente, tipoconta1, titularconta2, banco1, agencia1, contacorrente1, tipoconta2)"
                    " VALUES (10, 'AUTO PECAS SANTOS LTDA', 'AUTO PECAS', '11.222.333/0001-81', 'SANTOS', 'SP',"
                    " 'JOSE DA SILVA', 'BANCO DO BRASIL', '1234-5', '99887-6', 'CC', 'MARIA SOUZA', 'ITAU', '0455',"
                    " '12345-0', 'CP'),"
                    " (11, 'ELETRO DIESEL LTDA', 'ELETRO DIESEL', '22.333.444/0001-90', 'CUBATAO', 'SP', NULL, NULL,"
                    " NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
        // Employee 10 shares its number with supplier 10 on purpose of the checks: a lookup in the
        // wrong register would show the wrong name. Employee 12 has no apelido, so a search has to
        // reach the nome.
        executarSql("INSERT INTO cadfunc (codfunc, nome, apelido) VALUES (10, 'CARLOS ALBERTO PEREIRA', 'CARLINHOS'),"
                    " (12, 'JOAO BATISTA', NULL)");
        executarSql("INSERT INTO cadgrupoconta (CodGrupoConta, Descricao) VALUES (1, 'DESPESAS FIXAS'),"
                    " (2, 'VEICULOS')");
        // Account 8 has an empty description and must not appear in the account filter. Accounts 6
        // and 7 share a group, which the account search narrows by.
        executarSql("INSERT INTO cadcontagerencial (codconta, codgrupoconta, descricao) VALUES (5, 1, 'ALUGUEL'),"
                    " (6, 2, 'COMBUSTIVEL'), (7, 2, 'MANUTENCAO DE VEICULOS'), (8, 1, '')");
        // Three forms of payment exist, but the entry screen offers the first two; the third is
        // here to be left out.
        executarSql("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (1, 'DINHEIRO', 'D'),"
                    " (2, 'CHEQUE PROPRIO', 'CP'), (3, 'CHEQUE TERCEIROS', 'CH')");
        executarSql("INSERT INTO bancos (codbanco, banco) VALUES (1, 'BANCO DO BRASIL'), (341, 'ITAU')");
        // Code 3 matches UsuarioCaixa in the session and is the codbanco expected on a payable
        // settled in cash.
        executarSql("INSERT INTO cadbanco (codbanco, banco, caixa) VALUES (3, 'CAIXA LOJA', 'S')");
        // The leaves have no payment date, which makes them available. Bank 341 has one leaf,
        // number 500; bank 1 has two, 900 and 901, so choosing a bank tells the leaves apart.
        executarSql("INSERT INTO cadchequeproprio (CodCheque, CodBanco, NumCheque, DtEmissaoTalao) VALUES"
                    " (1, 341, 500, '2026-01-10'), (2, 1, 900, '2026-02-01'), (3, 1, 901, '2026-02-01')");
        // Reports go to a handler that discards them. A test that wants the pages sets its own.
        TextReport::definirDestino([](TextReport&) {});
    }
    // The report handler is dropped first, since a test may have left one that refers to its own
    // local variables, already gone by now. The screen is destroyed before the base teardown so
    // that it does not outlive what the base set up.
    void TearDown() override {
        TextReport::definirDestino({});
        tela.reset();
        TesteComBanco::TearDown();
    }
    // Waits for the window to become active because the tests send keys and depend on focus. A
    // failed assertion here leaves this helper but does not by itself stop the calling test.
    void abrir() {
        tela = std::make_unique<TfrmCadastroContasAPagar>();
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    // Writes a payable straight to the table, bypassing the screen's checks. Pass 0 for whichever
    // of codfornec and codfunc does not apply. An empty pagamento gives a null payment date and
    // quitado 'N'; a date gives 'S', so the two columns agree. The value is in database form, such
    // as 150.00.
    qint64 inserirPagar(int codfornec, int codfunc, const QString& vencimento, const QString& valor,
                        const QString& historico, const QString& pagamento = QString(), int codconta = 5) {
        executarSql("INSERT INTO contaspagar (codfornec, codfunc, dtlancamento, dtvencimento, dtpagamento, valor,"
                    " historico, codconta, quitado, liberado, CodFilial) VALUES (?, ?, CURDATE(), ?, ?, ?, ?, ?, ?,"
                    " 'S', 1)",
                    {codfornec, codfunc, QDate::fromString(vencimento, "dd/MM/yyyy"),
                     pagamento.isEmpty() ? QVariant(QMetaType(QMetaType::QDate))
                                         : QVariant(QDate::fromString(pagamento, "dd/MM/yyyy")),
                     valor, historico, codconta, pagamento.isEmpty() ? "N" : "S"});
        // Takes the highest coddebito as the row just inserted, which holds as long as numbers
        // grow and nothing else inserts in between.
        return valorUnico("SELECT MAX(coddebito) FROM contaspagar").toLongLong();
    }
    // Fills a new entry as a person types it.
    void digitarLancamento(const QString& fornec, const QString& conta, const QString& historico,
                           const QString& vencimento, const QString& valor) {
        // F1 has to come first, since the fields are disabled until an entry is started. Nothing
        // is saved here: the caller presses F5, or F6 to give up.
        teclar(tela.get(), Qt::Key_F1);
        digitar(tela->edtcodfornec, fornec);
        digitar(tela->edtcodconta, conta);
        digitar(tela->edthistorico, historico);
        digitar(tela->edtdtvencimento, vencimento);
        digitar(tela->edtvalor, valor);
    }
    // Values come back as text in the order of the columns asked for, without trailing decimals:
    // an amount typed as 1.500,00 reads 1500.
    static QStringList linha(qint64 coddebito, const QStringList& colunas) {
        return lerLinha("contaspagar", colunas, "coddebito", coddebito);
    }
    // One digit for each button, 1 when enabled. The tests meet four patterns: 100001 with no
    // editable payable, 110001 with an open one shown, 001100 in a new entry and 001110 while
    // editing a stored one.
    QString estados() const { return estadosBotoes(tela.get()); }
    // Finds the row by its number, because the position depends on due dates and filters. Returns
    // -1 when the payable is not in the list as last read.
    int linhaDe(qint64 coddebito) const {
        for (int i = 0; i < tela->qryLista->linhas(); ++i)
            if (tela->qryLista->valor(i, "coddebito").toLongLong() == coddebito) return i;
        return -1;
    }
    // The payable must already be in the list under the current filters. The double click has to
    // end on the details tab, which is checked here so that callers can go on to the buttons and
    // fields.
    void abrirNaLista(qint64 coddebito) {
        escolherAba(tela->RzPageControl1, "Relação");
        const int l = linhaDe(coddebito);
        ASSERT_GE(l, 0);
        duploCliqueLinha(tela->DBGrid1, l);
        ASSERT_EQ(tela->RzPageControl1->currentWidget(), tela->tsDetalhes);
    }

    // Null until abrir() is called, which lets a test insert rows or change parameters before the
    // screen reads them.
    std::unique_ptr<TfrmCadastroContasAPagar> tela;
};

} // namespace

// Checks the state right after opening: no record in edit, no date filter and a list of open
// payables. Of the three rows inserted, the paid one must stay out.
TEST_F(ContasAPagarTest, AbreComAsAbasOsBotoesEAListaDeAbertas) {
    const qint64 a = inserirPagar(10, 0, hoje(5), "150.00", "ALUGUEL DO GALPAO");
    inserirPagar(10, 0, hoje(-5), "80.00", "JA PAGO", hoje(-1));
    const qint64 f = inserirPagar(0, 10, hoje(-3), "300.00", "VALE DO FUNCIONARIO");
    abrir();
    EXPECT_EQ(tela->windowTitle(), "Contas a Pagar");
    EXPECT_EQ(tela->RzPageControl1->tabText(0), "Detalhes");
    EXPECT_EQ(tela->RzPageControl1->tabText(1), "Relação");
    EXPECT_EQ(tela->RzPageControl1->currentWidget(), tela->tsDetalhes);
    EXPECT_EQ(tela->lblEmpresa->text(), "TELVARA MATRIZ");
    EXPECT_EQ(estados(), "100001");
    EXPECT_FALSE(tela->edtcodfornec->isEnabled());
    EXPECT_TRUE(tela->cbxTodos->isChecked());
    EXPECT_FALSE(tela->D1->isEnabled());
    // The period runs from 365 days back to 180 days ahead, but its fields stay disabled while
    // cbxTodos is checked.
    EXPECT_EQ(tela->D1->date(), QDate::currentDate().addDays(-365));
    EXPECT_EQ(tela->D2->date(), QDate::currentDate().addDays(180));
    EXPECT_EQ(tela->cbContaFiltro->itemText(0), " << TODAS >>");
    EXPECT_EQ(tela->cbContaFiltro->findText(""), -1) << "accounts without description are left out";
    QStringList titulos;
    for (int c = 0; c < tela->qryLista->columnCount(); ++c)
        titulos << tela->qryLista->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"VENCIMENTO", "VALOR", "CÓDIGO", "FANTASIA", "FORNECEDOR", "LANÇAMENTO", "DÉBITO"}));
    ASSERT_EQ(tela->qryLista->linhas(), 2);
    // The count is padded to two digits.
    EXPECT_EQ(tela->lblQuantidade->text(), "Quantidade: 02");
    // Due-date order: the employee's first; blue wins over the red of past due.
    EXPECT_EQ(tela->qryLista->valor(0, "coddebito").toLongLong(), f);
    // Both parties have code 10, so the code alone would not show which register was read; the
    // fantasia on the next line does.
    EXPECT_EQ(tela->qryLista->valor(0, "codigo").toInt(), 10);
    EXPECT_EQ(tela->qryLista->valor(0, "fantasia").toString(), "CARLINHOS");
    EXPECT_EQ(tela->DBGrid1->corDaLinha(0).texto, QColor(Qt::blue));
    EXPECT_EQ(tela->qryLista->valor(1, "coddebito").toLongLong(), a);
    // Due in five days and owed to a supplier, so the row gets no text colour of its own.
    EXPECT_FALSE(tela->DBGrid1->corDaLinha(1).texto.has_value());
}

// Six payables, five open and one paid, are spread over suppliers, employees, accounts and dates
// so that each filter leaves a different, countable set.
TEST_F(ContasAPagarTest, FiltrosDaRelacao) {
    inserirPagar(10, 0, hoje(-10), "150.00", "ALUGUEL", QString(), 5);
    inserirPagar(11, 0, hoje(20), "1234.56", "BATERIAS", QString(), 7);
    inserirPagar(11, 0, hoje(400), "99.90", "FUTURO", QString(), 7);
    inserirPagar(10, 0, hoje(-30), "80.00", "PAGO", hoje(-2), 6);
    inserirPagar(0, 10, hoje(3), "300.00", "VALE", QString(), 5);
    inserirPagar(0, 12, hoje(4), "50.00", "VALE JOAO", QString(), 5);
    abrir();
    escolherAba(tela->RzPageControl1, "Relação");
    // The first three texts go to the filter controls, todas is the state of cbxTodos and linhas
    // is the number of rows expected afterwards.
    struct Caso {
        const char* nome;
        QString situacao, filtro, texto;
        bool todas;
        int linhas;
    };
    // With the period on, the payable due in 400 days falls beyond the 180-day limit and 5 rows
    // become 4. Lower-case text finds upper-case names. An empty text means no restriction for a
    // name, yet no rows for a value or an entry number. A percent sign is searched for literally
    // and finds nothing.
    const Caso casos[] = {
        {"abertas sem datas", "ABERTAS", "FORNECEDOR", "", true, 5},
        {"todas", "TODAS", "FORNECEDOR", "", true, 6},
        {"quitadas", "QUITADAS", "FORNECEDOR", "", true, 1},
        {"periodo", "ABERTAS", "FORNECEDOR", "", false, 4},
        {"nome do fornecedor", "ABERTAS", "FORNECEDOR", "diesel", true, 2},
        {"apelido do funcionario", "ABERTAS", "FORNECEDOR", "carlin", true, 1},
        {"nome sem apelido", "ABERTAS", "FORNECEDOR", "batista", true, 1},
        {"fantasia", "ABERTAS", "FANTASIA", "AUTO", true, 1},
        {"porcento nao e curinga", "ABERTAS", "FORNECEDOR", "%", true, 0},
        {"valor com virgula", "ABERTAS", "VALOR", "1234,56", true, 1},
        {"valor vazio", "ABERTAS", "VALOR", "", true, 0},
        {"lancamento vazio", "ABERTAS", "LANÇAMENTO", "", true, 0},
    };
    // All four controls are set in each round, so no case inherits a filter from the one before.
    // No search command is given: the changes themselves refresh the list.
    for (const Caso& c : casos) {
        escolher(tela->cbSituacao, c.situacao);
        escolher(tela->cbFiltro, c.filtro);
        digitar(tela->edtFiltro, c.texto);
        marcar(tela->cbxTodos, c.todas);
        EXPECT_EQ(tela->D1->isEnabled(), !c.todas);
        EXPECT_EQ(tela->qryLista->linhas(), c.linhas) << c.nome;
    }
    // By entry number.
    escolher(tela->cbSituacao, "TODAS");
    escolher(tela->cbFiltro, "LANÇAMENTO");
    // The number is looked up by historico because the inserts above did not keep their results.
    const qint64 pago = valorUnico("SELECT coddebito FROM contaspagar WHERE historico = 'PAGO'").toLongLong();
    digitar(tela->edtFiltro, QString::number(pago));
    ASSERT_EQ(tela->qryLista->linhas(), 1);
    EXPECT_TRUE(tela->DBGrid1->corDaLinha(0).riscado) << "settled rows are struck through";
    EXPECT_FALSE(tela->DBGrid1->corDaLinha(0).texto.has_value()) << "a settled row is no longer past due";
    // The account filter takes effect at the next reading.
    digitar(tela->edtFiltro, "");
    escolher(tela->cbFiltro, "FORNECEDOR");
    escolher(tela->cbSituacao, "ABERTAS");
    escolher(tela->cbContaFiltro, "MANUTENCAO DE VEICULOS");
    // Still all five open rows: choosing an account does not read the list again by itself.
    EXPECT_EQ(tela->qryLista->linhas(), 5);
    // Typing triggers the reading. The letter also occurs in LTDA of supplier 10 and in CARLINHOS,
    // so the text alone would leave four rows; the account cuts them to the two of supplier 11.
    digitar(tela->edtFiltro, "L");
    EXPECT_EQ(tela->qryLista->linhas(), 2);
    EXPECT_EQ(tela->DBGrid1->corDaLinha(0).texto, std::nullopt);
}

// Covers the three colour cases with open rows only: red for a supplier past due, blue for an
// employee even when past due, none for what is still to come.
TEST_F(ContasAPagarTest, CoresDaRelacao) {
    inserirPagar(10, 0, hoje(-1), "10.00", "VENCIDO");
    inserirPagar(0, 10, hoje(-1), "10.00", "FUNC VENCIDO");
    inserirPagar(10, 0, hoje(1), "10.00", "A VENCER");
    abrir();
    escolherAba(tela->RzPageControl1, "Relação");
    ASSERT_EQ(tela->qryLista->linhas(), 3);
    for (int i = 0; i < 3; ++i) {
        // The list has no historico column, so it is fetched by number. Two rows share a due date,
        // and looking up the text avoids relying on their order.
        const QString h = valorUnico("SELECT historico FROM contaspagar WHERE coddebito = ?",
                                     {tela->qryLista->valor(i, "coddebito")}).toString();
        const CorLinha c = tela->DBGrid1->corDaLinha(i);
        if (h == "VENCIDO") EXPECT_EQ(c.texto, QColor(Qt::red));
        if (h == "FUNC VENCIDO") EXPECT_EQ(c.texto, QColor(Qt::blue));
        if (h == "A VENCER") EXPECT_FALSE(c.texto.has_value());
        EXPECT_FALSE(c.riscado);
    }
}

// Saves an entry without choosing a form of payment, which must store it open, with the defaults
// filled in by the screen.
TEST_F(ContasAPagarTest, NovoComPadroesSalvoSemFormaFicaAberto) {
    abrir();
    // The typed amount has a thousands point and a decimal comma; it must reach the table as 1500,
    // not 1.5.
    digitarLancamento("10", "5", "ALUGUEL DE MARCO", hoje(10), "1.500,00");
    EXPECT_EQ(estados(), "001100");
    EXPECT_TRUE(tela->edtcodfornec->isEnabled());
    EXPECT_EQ(tela->edtdtlancamento->text(), hoje());
    EXPECT_EQ(tela->edtUsuario->text(), "ANA");
    EXPECT_TRUE(tela->chkDocRecebido->isChecked());
    EXPECT_EQ(tela->cbFilial->currentText(), "TELVARA MATRIZ");
    teclar(tela.get(), Qt::Key_F5);
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join('|').toStdString();
    // After the save the screen leaves the entry and stays on the new payable, which can be edited
    // because it is open.
    EXPECT_EQ(estados(), "110001");
    const qint64 n = valorUnico("SELECT MAX(coddebito) FROM contaspagar").toLongLong();
    EXPECT_EQ(linha(n, {"codfornec", "codconta", "historico", "valor", "liberado", "tipo", "CodFilial", "DocRecebido",
                        "Usuario", "CodUsuario", "quitado", "vljuros", "vldesconto"}),
              QStringList({"10", "5", "ALUGUEL DE MARCO", "1500", "S", "A", "1", "S", "ANA", "7", "N", "0", "0"}));
    // Asked for on its own so that a real null is checked rather than a text.
    EXPECT_TRUE(valorUnico("SELECT dtpagamento FROM contaspagar WHERE coddebito = ?", {n}).isNull());
    EXPECT_EQ(tela->edtcoddebito->text(), QString::number(n));
    EXPECT_EQ(tela->lblNomeFornecedor->text(), "AUTO PECAS SANTOS LTDA");
    // The save also refreshes the list, with no call from the test.
    EXPECT_EQ(tela->qryLista->linhas(), 1);
}

// Each case spoils one field of an otherwise valid entry. Five must be refused with a message and
// one, the missing account, must go through.
TEST_F(ContasAPagarTest, ChecagensDoSalvar) {
    abrir();
    struct Caso {
        const char* nome;
        QString fornec, conta, historico, vencimento, valor;
        QStringList mensagens;
    };
    const QString faltando = "Por favor, verifique se algum campo ficou em sem ser preenchido.";
    // Zero and negative amounts and a day that does not exist, 31/02/2027, are treated like a
    // field left blank and give the same message. An unknown supplier has its own.
    const Caso casos[] = {
        {"fornecedor inexistente", "99", "5", "HISTORICO", hoje(1), "10,00", {"Não foi encontrado esse fornecedor,"}},
        {"sem historico", "10", "5", "", hoje(1), "10,00", {faltando}},
        {"sem conta", "10", "", "HISTORICO", hoje(1), "10,00", {}},
        {"valor zero com virgula", "10", "5", "HISTORICO", hoje(1), "0,00", {faltando}},
        {"valor negativo", "10", "5", "HISTORICO", hoje(1), "-5,00", {faltando}},
        {"data invalida", "10", "5", "HISTORICO", "31/02/2027", "10,00", {faltando}},
    };
    for (const Caso& c : casos) {
        msg->dialogos.clear();
        digitarLancamento(c.fornec, c.conta, c.historico, c.vencimento, c.valor);
        // Cleared again after typing, so that messages raised while moving through the fields do
        // not mix with those of the save.
        msg->dialogos.clear();
        msg->respostas.push_back(Resposta::Nao); // no account: not looked up in a list
        teclar(tela.get(), Qt::Key_F5);
        QStringList esperadas = c.mensagens;
        if (QString(c.nome) == "sem conta") esperadas = {}; // an empty account is saved as 0
        EXPECT_EQ(msg->mensagens(), esperadas) << c.nome;
        // A case without messages counts as saved. A refused one must leave the record in edit,
        // with the typed data still there to correct, and F6 then discards it so that the next F1
        // starts afresh.
        const bool gravou = esperadas.isEmpty();
        EXPECT_EQ(tela->registro.editando(), !gravou) << c.nome;
        if (!gravou) teclar(tela.get(), Qt::Key_F6);
    }
    // Of the six cases a single row may exist, which also proves that no refused entry was
    // written.
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contaspagar").toInt(), 1);
    EXPECT_EQ(valorUnico("SELECT codconta FROM contaspagar").toInt(), 0);
}

// The message about goods not yet arrived is a notice and does not stop the save: the row must be
// in the table with its invoice number.
TEST_F(ContasAPagarTest, NotaEletronicaSoInforma) {
    abrir();
    digitarLancamento("10", "5", "PECAS DA NOTA", hoje(1), "99,90");
    digitar(tela->edtnumnota, "4455");
    alternar(tela->chkNFe);
    teclar(tela.get(), Qt::Key_F5);
    EXPECT_EQ(msg->mensagens(), QStringList({"A mercadoria desta nota ainda não chegou!."}));
    EXPECT_EQ(valorUnico("SELECT numnota FROM contaspagar").toString(), "4455");
}

// The list of payment forms opens only when the entry is complete enough. The checks follow a
// fixed order, and each one reports the first thing missing.
TEST_F(ContasAPagarTest, ListaDeFormasChecaAntesDeAbrir) {
    abrir();
    teclar(tela.get(), Qt::Key_F1);
    // One step of a form filled in gradually: campo receives texto, then mensagem is what opening
    // the list must answer. A null campo tests the entry as it stands after F1.
    struct Passo {
        QLineEdit* campo;
        QString texto;
        QString mensagem;
    };
    // The steps build on each other, so their order matters: each field filled moves the complaint
    // on to the next one. The last step has a historico of three letters, which is still too short
    // and repeats the message.
    const Passo passos[] = {
        {nullptr, "", "Por favor, informe uma data para pagamento."},
        {tela->edtdtvencimento, hoje(3), "Por favor, informe um valor para o pagamento."},
        {tela->edtvalor, "50,00", "Por favor, informe um fornecedor para o pagamento."},
        {tela->edtcodfornec, "10", "Por favor, informe uma conta para o pagamento."},
        {tela->edtcodconta, "5", "Por favor, informe um histórico para o pagamento."},
        {tela->edthistorico, "ABC", "Por favor, informe um histórico para o pagamento."},
    };
    for (const Passo& p : passos) {
        if (p.campo) digitar(p.campo, p.texto);
        msg->dialogos.clear();
        tela->cbMoeda->setFocus();
        // F4 is the key that drops a combo box down. When the check refuses, the popup must stay
        // hidden and formasAbertas() false.
        QTest::keyClick(tela->cbMoeda, Qt::Key_F4);
        EXPECT_FALSE(tela->cbMoeda->view()->isVisible());
        EXPECT_EQ(msg->mensagens(), QStringList({p.mensagem})) << p.mensagem.toStdString();
        EXPECT_FALSE(tela->formasAbertas());
    }
    // Five letters are enough where three were not, so now the list opens without a message.
    digitar(tela->edthistorico, "ABCDE");
    msg->dialogos.clear();
    escolher(tela->cbMoeda, "DINHEIRO");
    EXPECT_TRUE(msg->mensagens().isEmpty());
    EXPECT_TRUE(tela->formasAbertas());
    EXPECT_EQ(tela->cbMoeda->count(), 2) << "only cash and own cheque";
}

// Choosing cash settles the payable in the same save: it is marked paid in full by the user,
// against the register in the session, and a movement is recorded.
TEST_F(ContasAPagarTest, DinheiroBaixaNaHoraComMovimento) {
    abrir();
    digitarLancamento("10", "5", "CONSERTO DO PORTAO", hoje(), "1.234,56");
    escolher(tela->cbMoeda, "DINHEIRO");
    teclar(tela.get(), Qt::Key_F5);
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join('|').toStdString();
    const qint64 n = valorUnico("SELECT MAX(coddebito) FROM contaspagar").toLongLong();
    EXPECT_EQ(linha(n, {"quitado", "vlpago", "codbanco", "codusurbaixa", "moeda"}),
              QStringList({"S", "1234.56", "3", "7", "1"}));
    EXPECT_EQ(valorUnico("SELECT dtpagamento FROM contaspagar WHERE coddebito = ?", {n}).toDate(),
              QDate::currentDate());
    // The movement is tied to the payable through NumDoc, which holds its coddebito.
    EXPECT_EQ(lerLinha("cadmovimento", {"VlLiquido", "EntSai", "Tipo", "CodFornec", "Usuario"}, "NumDoc", n),
              QStringList({"1234.56", "S", "D", "10", "ANA"}));
    EXPECT_EQ(estados(), "100001") << "a settled payable cannot be edited";
}

// With payments blocked, an entry in cash is still stored but neither released nor settled, and
// the user is told why.
TEST_F(ContasAPagarTest, BloqueioDeixaAbertoEAvisa) {
    // Changed before abrir(), so that the parameter is in place when the screen is created.
    executarSql("UPDATE cadparametos SET BloqueioPagamentos = 'S'");
    abrir();
    digitarLancamento("10", "5", "COMPRA BLOQUEADA", hoje(), "100,00");
    escolher(tela->cbMoeda, "DINHEIRO");
    teclar(tela.get(), Qt::Key_F5);
    EXPECT_EQ(msg->mensagens(), QStringList({"Título não pode ser baixado por não estar liberado"}));
    // The two flags are read together: first released, then settled, both 'N'.
    EXPECT_EQ(valorUnico("SELECT CONCAT(liberado, quitado) FROM contaspagar").toString(), "NN");
    EXPECT_TRUE(valorUnico("SELECT dtpagamento FROM contaspagar").isNull());
}

// The same choice of cash that settles a new entry must not do so on an existing one: saving an
// edit changes the fields and leaves the payable open.
TEST_F(ContasAPagarTest, EdicaoNaoBaixaECorrigeOTitulo) {
    const qint64 n = inserirPagar(10, 0, hoje(5), "150.00", "ALUGUEL");
    // Gives the row a form of payment beforehand, so that it looks ready to settle when it is
    // opened.
    executarSql("UPDATE contaspagar SET moeda = 1 WHERE coddebito = ?", {n});
    abrir();
    abrirNaLista(n);
    EXPECT_EQ(estados(), "110001");
    EXPECT_EQ(tela->lblNomeFornecedor->text(), "AUTO PECAS SANTOS LTDA");
    EXPECT_EQ(tela->lblDescricaoConta->text(), "ALUGUEL");
    teclar(tela.get(), Qt::Key_F2);
    EXPECT_EQ(estados(), "001110");
    digitar(tela->edthistorico, "ALUGUEL CORRIGIDO");
    digitar(tela->edtvalor, "175,50");
    escolher(tela->cbMoeda, "DINHEIRO"); // the form list open while editing
    teclar(tela.get(), Qt::Key_F5);
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join('|').toStdString();
    EXPECT_EQ(linha(n, {"historico", "valor", "quitado"}), QStringList({"ALUGUEL CORRIGIDO", "175.5", "N"}));
    EXPECT_TRUE(valorUnico("SELECT dtpagamento FROM contaspagar WHERE coddebito = ?", {n}).isNull())
        << "an edit is never settled behind the user's back";
}

// Covers both moments at which a payment can be found: when the row is shown, where the edit
// button stays disabled, and at the save or deletion, when the row was paid after the edit began.
TEST_F(ContasAPagarTest, EditarEExcluirRecusadosEmQuitados) {
    const qint64 n = inserirPagar(10, 0, hoje(-5), "80.00", "PAGO", hoje(-1));
    abrir();
    escolherAba(tela->RzPageControl1, "Relação");
    escolher(tela->cbSituacao, "QUITADAS");
    abrirNaLista(n);
    EXPECT_EQ(estados(), "100001") << "Editar only for rows without payment date";
    // Settled meanwhile by another workstation: the edit is refused at the save.
    const qint64 m = inserirPagar(11, 0, hoje(5), "60.00", "ABERTO");
    escolher(tela->cbSituacao, "ABERTAS");
    // The row was inserted after the screen opened; the change of situation just above refreshed
    // the list, which is why it can be found.
    abrirNaLista(m);
    teclar(tela.get(), Qt::Key_F2);
    // Direct SQL plays the other workstation: the screen is in edit and does not know of the
    // payment. The save has to consult the table and not the copy it holds.
    executarSql("UPDATE contaspagar SET dtpagamento = CURDATE(), quitado = 'S' WHERE coddebito = ?", {m});
    digitar(tela->edthistorico, "MUDADO");
    teclar(tela.get(), Qt::Key_F5);
    EXPECT_EQ(msg->mensagens(),
              QStringList({"Não posso fazer essa alteração pelo fato desse lançamento já está baixado."}));
    // The refused edit must not have touched the stored text.
    EXPECT_EQ(linha(m, {"historico"}), QStringList({"ABERTO"}));
    // Excluir on a payable settled meanwhile.
    const qint64 k = inserirPagar(11, 0, hoje(6), "70.00", "OUTRO");
    // No filter changes here, so the list is read explicitly to bring in the new row.
    tela->PesquisarContasAPagar();
    abrirNaLista(k);
    teclar(tela.get(), Qt::Key_F2);
    executarSql("UPDATE contaspagar SET dtpagamento = CURDATE(), quitado = 'S' WHERE coddebito = ?", {k});
    msg->dialogos.clear();
    msg->respostas.push_back(Resposta::Sim);
    teclar(tela.get(), Qt::Key_F8);
    EXPECT_EQ(msg->mensagens(), QStringList({"Este título já está pago, não posso excluir!"}));
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contaspagar WHERE coddebito = ?", {k}).toInt(), 1);
}

// Goes through deletion twice, first refused and then confirmed, and checks what goes with the
// row: the cheque leaf is freed and a log entry is left.
TEST_F(ContasAPagarTest, ExclusaoPerguntaAuditaELiberaAFolha) {
    const qint64 n = inserirPagar(10, 0, hoje(5), "150.00", "ALUGUEL");
    // Ties leaf 2 to the payable as if it had been paid with that cheque.
    executarSql("UPDATE cadchequeproprio SET DtPagamento = CURDATE(), Valor = 150, Favorecido = 'X', coddebito = ?"
                " WHERE CodCheque = 2",
                {n});
    abrir();
    abrirNaLista(n);
    teclar(tela.get(), Qt::Key_F2);
    msg->respostas.push_back(Resposta::Nao);
    teclar(tela.get(), Qt::Key_F8);
    EXPECT_EQ(msg->perguntas(), QStringList({"Tem certeza de que deseja excluir o lançamento?"}));
    EXPECT_EQ(msg->mensagens(), QStringList({"A operação foi abortada com sucesso."}));
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contaspagar").toInt(), 1);
    // The payable is opened and put in edit again before the second attempt, as F8 is used from
    // the editing state.
    abrirNaLista(n);
    teclar(tela.get(), Qt::Key_F2);
    msg->dialogos.clear();
    msg->respostas.push_back(Resposta::Sim);
    teclar(tela.get(), Qt::Key_F8);
    EXPECT_EQ(msg->mensagens(), QStringList({"Registro excluído com sucesso."}));
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contaspagar").toInt(), 0);
    EXPECT_EQ(tela->qryLista->linhas(), 0);
    EXPECT_EQ(estados(), "100001");
    // A freed leaf has no payment date, zero value and no payable, so it can be offered again.
    // Without this it would stay bound to a number that no longer exists.
    EXPECT_EQ(lerLinha("cadchequeproprio", {"DtPagamento", "Valor", "coddebito"}, "CodCheque", 2),
              QStringList({"", "0", "0"}));
    // The log keeps the supplier's name and the formatted amount in its text, as the row they came
    // from is gone.
    EXPECT_EQ(valorUnico("SELECT log FROM log_sistema").toString(),
              QStringLiteral("Contas a pagar excluído pelo usuário: ANA. Esse contas a pagar pertencia a AUTO PECAS "
                             "SANTOS LTDA e era no valor de R$ 150,00 numero do lancamento: %1")
                  .arg(n));
}

// For a payable owed to an employee the screen swaps the supplier field and its search button for
// the employee field. Saving must keep code 10 in codfunc and 0 in codfornec; mixing them up would
// move the debt to supplier 10.
TEST_F(ContasAPagarTest, FuncionarioSalvoPeloSeuTipo) {
    const qint64 n = inserirPagar(0, 10, hoje(5), "300.00", "VALE");
    abrir();
    abrirNaLista(n);
    EXPECT_EQ(tela->lblFornecedor->text(), "Funcionário");
    EXPECT_EQ(tela->lblNomeFornecedor->text(), "CARLINHOS");
    EXPECT_TRUE(tela->edtcodfunc->isVisible());
    EXPECT_FALSE(tela->edtcodfornec->isVisible());
    EXPECT_FALSE(tela->btnPesquisaFornecedor->isVisible());
    teclar(tela.get(), Qt::Key_F2);
    digitar(tela->edthistorico, "VALE DE MARCO");
    teclar(tela.get(), Qt::Key_F5);
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join('|').toStdString();
    EXPECT_EQ(linha(n, {"historico", "codfunc", "codfornec"}), QStringList({"VALE DE MARCO", "10", "0"}));
}

// Follows a cheque from the choice of form to the save: the list of leaves opens, a leaf is picked
// and filled in, and it stays pending until the payable itself is saved.
TEST_F(ContasAPagarTest, ChequeProprioEscolhidoGravadoComOTituloEBaixado) {
    abrir();
    digitarLancamento("10", "5", "PNEUS DO CAMINHAO", hoje(30), "1.234,56");
    // The wait for the second window is created inside the handler of the first. The shared holder
    // brings it back out, so that the test can check that both windows were handled.
    auto lanc = std::make_shared<std::shared_ptr<EsperaModal>>();
    // Registered before the choice of form below, since the windows open and close during that
    // call. An assertion that fails inside the handler leaves just the handler.
    auto lista = quandoAbrir<TfrmCHDisponiveis>([this, lanc](TfrmCHDisponiveis* t) {
        EXPECT_EQ(t->windowTitle(), "CHEQUES DIPONÍVEIS");
        ASSERT_EQ(t->qryCheques->linhas(), 3);
        // BANCO DO BRASIL sorts before ITAU, and within it 900 comes before 901.
        EXPECT_EQ(t->qryCheques->valor(0, "NumCheque").toInt(), 900) << "by bank name, then number";
        escolher(t->cbBanco, "ITAU");
        ASSERT_EQ(t->qryCheques->linhas(), 1);
        *lanc = quandoAbrir<TfrmLancContasPagar>([this](TfrmLancContasPagar* l) {
            EXPECT_EQ(l->lblNumCheque->text(), "Nº CHEQUE: 500");
            EXPECT_FALSE(l->btnSalvar->isEnabled());
            clicar(l->btnEditar);
            // Amount, date and payee are carried over from the entry still being typed; the test
            // fills in none of them here.
            EXPECT_EQ(l->edtValor->text(), "1.234,56");
            EXPECT_EQ(l->edtDtPagamento->text(), hoje(30));
            EXPECT_EQ(l->edtFavorecido->text(), "AUTO PECAS SANTOS LTDA");
            EXPECT_EQ(l->edtUsuario->text(), "ANA");
            msg->respostas.push_back(Resposta::Sim);
            clicar(l->btnSalvar);
        });
        duploCliqueLinha(t->DBGrid1, 0);
    });
    escolher(tela->cbMoeda, "CHEQUE PROPRIO");
    EXPECT_TRUE(lista->liberada());
    ASSERT_TRUE(*lanc);
    EXPECT_TRUE((*lanc)->liberada());
    EXPECT_EQ(msg->perguntas(), QStringList({"Deseja mesmo salvar esta alteração?"}));
    ASSERT_TRUE(tela->folhaPendente().has_value());
    // The due date is locked once a leaf is pending, because the leaf has already taken its date
    // from it.
    EXPECT_FALSE(tela->edtdtvencimento->isEnabled());
    EXPECT_TRUE(valorUnico("SELECT DtPagamento FROM cadchequeproprio WHERE CodCheque = 1").isNull())
        << "the leaf is written only with the payable";
    // The cheque is dated 30 days ahead, so the save asks whether to settle now. The answer is
    // yes, and the payable is paid in full although the date lies in the future.
    msg->respostas.push_back(Resposta::Sim);
    teclar(tela.get(), Qt::Key_F5);
    EXPECT_EQ(msg->perguntas().last(), "Foi informado um cheque pré-datado. Deseja baixar este lançamento?");
    const qint64 n = valorUnico("SELECT MAX(coddebito) FROM contaspagar").toLongLong();
    EXPECT_EQ(linha(n, {"quitado", "vlpago", "moeda"}), QStringList({"S", "1234.56", "2"}));
    // The leaf is dated with the due date, not with the day of the save, and carries the number
    // that the payable received in this same save.
    EXPECT_EQ(lerLinha("cadchequeproprio", {"DtPagamento", "Valor", "Favorecido", "Historico", "UsuarioPagamento",
                                            "CodUsuarioPagamento", "coddebito"},
                       "CodCheque", 1),
              QStringList({QDate::currentDate().addDays(30).toString("yyyy-MM-dd"), "1234.56", "AUTO PECAS SANTOS LTDA",
                           "PNEUS DO CAMINHAO", "ANA", "7", QString::number(n)}));
}

// Three outcomes for a pending leaf: the entry is cancelled, the payable is saved but not settled,
// or the leaf is taken by someone else before the save.
TEST_F(ContasAPagarTest, ChequeProprioSemBaixaECanceladoLiberaAFolha) {
    abrir();
    // Queues both windows and takes the first leaf of the bank given: 500 for ITAU, 900 for BANCO
    // DO BRASIL. It must be called before the form of payment is chosen.
    auto passarCheque = [this](const QString& banco) {
        return quandoAbrir<TfrmCHDisponiveis>([this, banco](TfrmCHDisponiveis* t) {
            escolher(t->cbBanco, banco);
            quandoAbrir<TfrmLancContasPagar>([this](TfrmLancContasPagar* l) {
                clicar(l->btnEditar);
                msg->respostas.push_back(Resposta::Sim);
                clicar(l->btnSalvar);
            });
            duploCliqueLinha(t->DBGrid1, 0);
        });
    };
    // Cancelled entry: nothing written, the leaf free.
    digitarLancamento("10", "5", "CANCELADO", hoje(30), "10,00");
    passarCheque("ITAU");
    escolher(tela->cbMoeda, "CHEQUE PROPRIO");
    ASSERT_TRUE(tela->folhaPendente().has_value());
    teclar(tela.get(), Qt::Key_F6);
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contaspagar").toInt(), 0);
    EXPECT_TRUE(valorUnico("SELECT DtPagamento FROM cadchequeproprio WHERE CodCheque = 1").isNull());
    // Saved without settling: the payable open, the leaf linked to it.
    digitarLancamento("10", "5", "PRE DATADO", hoje(30), "20,00");
    // Picking the same leaf again works only because the cancelled entry left it free.
    passarCheque("ITAU");
    escolher(tela->cbMoeda, "CHEQUE PROPRIO");
    // Answers no to the question about the post-dated cheque. The payable stays open, yet the leaf
    // is written with its number.
    msg->respostas.push_back(Resposta::Nao);
    teclar(tela.get(), Qt::Key_F5);
    const qint64 n = valorUnico("SELECT MAX(coddebito) FROM contaspagar").toLongLong();
    EXPECT_TRUE(valorUnico("SELECT dtpagamento FROM contaspagar WHERE coddebito = ?", {n}).isNull());
    EXPECT_EQ(valorUnico("SELECT coddebito FROM cadchequeproprio WHERE CodCheque = 1").toLongLong(), n);
    // The same leaf taken by another workstation meanwhile is refused and nothing written.
    digitarLancamento("11", "5", "OUTRO", hoje(31), "30,00");
    passarCheque("BANCO DO BRASIL");
    escolher(tela->cbMoeda, "CHEQUE PROPRIO");
    // Written between the choice of the leaf and the save, so the list was right when it was shown
    // and the conflict can be noticed only at F5.
    executarSql("UPDATE cadchequeproprio SET DtPagamento = CURDATE(), coddebito = 999 WHERE CodCheque = 2");
    msg->dialogos.clear();
    msg->respostas.push_back(Resposta::Nao);
    teclar(tela.get(), Qt::Key_F5);
    EXPECT_EQ(msg->mensagens(),
              QStringList({"O cheque nº 900 já foi utilizado em outro lançamento. Escolha outro cheque."}));
    // The user stays in the entry and can choose another leaf. The single row counted next is the
    // one saved before, so the new payable was not written without its cheque.
    EXPECT_TRUE(tela->registro.editando());
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contaspagar").toInt(), 1);
}

// An unknown code in either field leads to a search window whose choice replaces what was typed.
// The supplier field does so at once with Return; the account field asks first.
TEST_F(ContasAPagarTest, PesquisasDeFornecedorEConta) {
    abrir();
    teclar(tela.get(), Qt::Key_F1);
    auto f = quandoAbrir<TfrmPesquisaFornecedores>([](TfrmPesquisaFornecedores* t) {
        EXPECT_EQ(t->windowTitle(), "PESQUISAR FORECEDOR");
        EXPECT_EQ(t->qryFornecedores->linhas(), 2);
        // The search also accepts part of the cgc, here that of supplier 11.
        digitar(t->edtPesquisa, "22.333.444");
        ASSERT_EQ(t->qryFornecedores->linhas(), 1);
        // Down moves from the search box to the grid, and Return there picks the row, so the
        // search can be used without a mouse.
        QTest::keyClick(t->edtPesquisa, Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), t->DBGrid1);
        QTest::keyClick(t->DBGrid1, Qt::Key_Return);
    });
    digitar(tela->edtcodfornec, "77");
    QTest::keyClick(tela->edtcodfornec, Qt::Key_Return);
    EXPECT_TRUE(f->liberada());
    EXPECT_EQ(tela->edtcodfornec->text(), "11");
    EXPECT_EQ(tela->lblNomeFornecedor->text(), "ELETRO DIESEL LTDA");
    auto c = quandoAbrir<TfrmPesquisaContaGerencial>([](TfrmPesquisaContaGerencial* t) {
        EXPECT_EQ(t->qryContas->linhas(), 0) << "empty until something is typed";
        // Choosing a group is enough to list its accounts, here 6 and 7; the text then narrows
        // them to one.
        escolher(t->cbGrupo, "VEICULOS");
        EXPECT_EQ(t->qryContas->linhas(), 2);
        digitar(t->edtPesquisa, "manut");
        ASSERT_EQ(t->qryContas->linhas(), 1);
        duploCliqueLinha(t->DBGrid1, 0);
    });
    // Queued before the Tab below, which leaves the field and raises the question.
    msg->respostas.push_back(Resposta::Sim);
    tela->activateWindow(); // back in front once the search is gone
    ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    digitar(tela->edtcodconta, "99");
    QTest::keyClick(tela->edtcodconta, Qt::Key_Tab); // leaving the account field
    EXPECT_TRUE(c->liberada());
    EXPECT_EQ(msg->perguntas(),
              QStringList({"Não foi encontrada essa conta em nossos registros, deseja procurar em uma lista?"}));
    EXPECT_EQ(tela->edtcodconta->text(), "7");
    EXPECT_EQ(tela->lblDescricaoConta->text(), "MANUTENCAO DE VEICULOS");
}

// Prints the authorisation for a supplier and then for an employee, and checks it both as lines of
// text and as the exported PDF.
TEST_F(ContasAPagarTest, AutorizacaoDePagamentoEmPdf) {
    const QString longo = QString("PAGAMENTO REFERENTE A MANUTENCAO PREVENTIVA DAS BOMBAS DE COMBUSTIVEL DO POSTO "
                                  "CENTRAL INCLUINDO TROCA DE FILTROS, MANGUEIRAS E BICOS, CONFORME ORCAMENTO APROVADO "
                                  "PELA DIRETORIA EM REUNIAO ORDINARIA DO MES CORRENTE E NOTAS FISCAIS EM ANEXO AO "
                                  "PROCESSO NUMERO 4455 DE 2026").left(250);
    ASSERT_EQ(longo.size(), 250); // the column's length
    // Fixed dates, unlike in the other tests, because they are compared with the printed text.
    const qint64 n = inserirPagar(10, 0, "15/03/2027", "1234.56", longo);
    const qint64 f = inserirPagar(0, 10, "16/03/2027", "300.00", "VALE");
    abrir();
    escolherAba(tela->RzPageControl1, "Relação");
    clicarLinha(tela->DBGrid1, linhaDe(n));
    QVector<PaginaRelatorio> paginas;
    QString pdf = pasta.filePath("autorizacao.pdf");
    // Takes the place of the discarding handler from the setup. The pages are copied out because
    // the report is only at hand during the call.
    TextReport::definirDestino([&](TextReport& r) {
        paginas = r.paginas();
        r.exportarPdf(pdf);
    });
    escolherNoMenuDeContexto(tela->DBGrid1, "Impressão de Autorição de Pagamento");
    ASSERT_EQ(paginas.size(), 1);
    const PaginaRelatorio& p = paginas[0];
    EXPECT_EQ(p.qtdeLinhas, 33);
    EXPECT_TRUE(p.linhaTexto(3).startsWith(QString("CODIGO....: %1 ").arg(n))) << p.linhaTexto(3).toStdString();
    EXPECT_TRUE(p.linhaTexto(3).endsWith("VENCIMENTO: 15/03/2027"));
    EXPECT_EQ(p.linhaTexto(5), "FAVORECIDO: AUTO PECAS SANTOS LTDA");
    EXPECT_EQ(p.linhaTexto(6), "FANTASIA: AUTO PECAS");
    // Both lines of the historico must fit the 96 columns of the page. The first also holds its
    // 11-character label, which leaves 85 for the text.
    EXPECT_LE(p.linhaTexto(7).size(), 96);
    EXPECT_LE(p.linhaTexto(8).size(), 96) << "the history wraps within the line";
    EXPECT_TRUE(p.linhaTexto(7).startsWith("HISTORICO: PAGAMENTO REFERENTE"));
    EXPECT_FALSE(p.linhaTexto(8).startsWith(" "));
    EXPECT_EQ(p.linhaTexto(9), "DADOS PARA DEPOSITO 01");
    EXPECT_EQ(p.linhaTexto(10), "TITULAR DA CONTA: JOSE DA SILVA");
    EXPECT_EQ(p.linhaTexto(14), "TIPO CONTA: Conta Corrente");
    EXPECT_EQ(p.linhaTexto(16), "DADOS PARA DEPOSITO 02");
    EXPECT_EQ(p.linhaTexto(18), "BANCO: ITAU");
    // The account type is printed without its cedilla, while textoTipoConta returns it with one.
    EXPECT_EQ(p.linhaTexto(21), "TIPO CONTA: Conta Poupanca");
    EXPECT_EQ(p.linhaTexto(23), "VALOR.....:  1.234,56");
    EXPECT_EQ(p.linhaTexto(24), "EXTENSO...: MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS");
    EXPECT_TRUE(p.linhaTexto(27).endsWith("VISTO/AUTORIZACAO"));
    EXPECT_EQ(p.linhaTexto(30), "EMISSOR...: ANA");
    EXPECT_EQ(p.linhaTexto(33), QString(96, '-'));
    // The final dash sends the text to standard output, where rodar reads it; -layout keeps the
    // arrangement of the page. The program pdftotext must be installed for this test to pass.
    const QString texto = rodar("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(texto.contains("AUTORIZACAO DE PAGAMENTO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("JOSE DA SILVA"));
    EXPECT_TRUE(texto.contains("CINQUENTA E SEIS CENTAVOS"));
    // An employee's authorisation shows no one's bank account.
    paginas.clear();
    clicarLinha(tela->DBGrid1, linhaDe(f));
    escolherNoMenuDeContexto(tela->DBGrid1, "Impressão de Autorição de Pagamento");
    ASSERT_EQ(paginas.size(), 1);
    // The payee is the full nome, not the apelido that the list shows.
    EXPECT_EQ(paginas[0].linhaTexto(5), "FAVORECIDO: CARLOS ALBERTO PEREIRA");
    for (int l = 9; l <= 21; ++l) EXPECT_EQ(paginas[0].linhaTexto(l), "") << l;
    EXPECT_EQ(paginas[0].linhaTexto(24), "EXTENSO...: TREZENTOS REAIS");
}

// Enters 100,00 and pays 60,00 of it from the list's context menu. The original row is reduced to
// 60 and settled, and the remaining 40 becomes a new open payable.
TEST_F(ContasAPagarTest, LancadoEBaixadoEmParteNoMenuDeBaixa) {
    abrir();
    digitarLancamento("10", "5", "REVISAO DA VAN", hoje(10), "100,00");
    teclar(tela.get(), Qt::Key_F5);
    const qint64 n = valorUnico("SELECT MAX(coddebito) FROM contaspagar").toLongLong();
    escolherAba(tela->RzPageControl1, "Relação");
    clicarLinha(tela->DBGrid1, linhaDe(n));
    bool viu = false;
    // One yes for each question expected on the way through the settlement window; they have to be
    // in place before the menu opens it.
    msg->respostas = {Resposta::Sim, Resposta::Sim};
    auto espera = quandoAbrir<TfrmBaixaContasPagar>([&](TfrmBaixaContasPagar* t) {
        // Shows that the handler ran at all; otherwise the checks inside it could be skipped
        // unnoticed.
        viu = true;
        t->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(t));
        EXPECT_EQ(t->lblTitulos->text(), QStringLiteral("(%1)").arg(n));
        digitar(t->edtVlOriginal, "60,00");
        clicar(t->btnInserir);
        teclar(t, Qt::Key_F5);
    });
    escolherNoMenuDeContexto(tela->DBGrid1, "Baixa de Contas a Pagar");
    ASSERT_TRUE(viu);
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(linha(n, {"quitado", "valor", "vlpago"}), QStringList({"S", "60", "60"}));
    // The list read again: the carried balance is the open one now.
    ASSERT_EQ(tela->qryLista->linhas(), 1);
    EXPECT_NE(tela->qryLista->valor(0, "coddebito").toLongLong(), n);
    EXPECT_EQ(tela->qryLista->texto(0, tela->qryLista->indiceColuna("valor")), "40,00");
}

// The first line takes up to 85 characters and the second up to 96. Breaks fall between words
// where there is a space to break at.
TEST(LinhasDoHistorico, QuebraEntrePalavrasSemPassarDaLinha) {
    struct Caso {
        QString texto;
        QString primeira, segunda;
    };
    const QString palavra = QString(10, 'A');
    QStringList muitas;
    // Thirty words of ten letters make 329 characters, far more than both lines hold. Seven words
    // and their spaces take 76 characters; an eighth would need 87 and so goes to the second line.
    for (int i = 0; i < 30; ++i) muitas << palavra;
    const auto [a, b] = linhasDoHistorico(muitas.join(' '));
    EXPECT_LE(a.size(), 85);
    EXPECT_LE(b.size(), 96);
    EXPECT_FALSE(a.endsWith(' '));
    EXPECT_TRUE(a.endsWith(palavra)) << "whole words";
    EXPECT_TRUE(b.startsWith(palavra));
    const auto [c, d] = linhasDoHistorico("CURTO");
    EXPECT_EQ(c, "CURTO");
    EXPECT_EQ(d, "");
    // With no space to break at, the text is cut at the full width. Of 300 characters the two
    // lines keep 85 and 96, and the other 119 appear in neither.
    const auto [e, f] = linhasDoHistorico(QString(300, 'X'));
    EXPECT_EQ(e.size(), 85);
    EXPECT_EQ(f.size(), 96);
}

// The code is matched without regard to case. An empty or unknown code still gives the label, with
// nothing after it.
TEST(TipoConta, Textos) {
    EXPECT_EQ(textoTipoConta("CC"), "TIPO CONTA: Conta Corrente");
    EXPECT_EQ(textoTipoConta("cp"), "TIPO CONTA: Conta Poupança");
    EXPECT_EQ(textoTipoConta(""), "TIPO CONTA: ");
    EXPECT_EQ(textoTipoConta("XX"), "TIPO CONTA: ");
}

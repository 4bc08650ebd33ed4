/*
 * Drives the title maintenance screen as a user would, by typing, clicking and choosing context
 * menu items, then checks the grids, the message boxes shown and the rows left in the database.
 * The fixture seeds two receivables, one settled payable and one open payable before any window
 * exists. Answers and dialog handlers have to be queued before the menu item that needs them is
 * chosen, and the checks on their effect run after that call returns.
 */
#include "payables/TfrmBuscaFornec.h"
#include "payables/TfrmCadastroContaGerencial.h"
#include "payables/TfrmEdicaoContPagar.h"
#include "payables/TfrmManutencaoTitulos.h"

#include "screens/base/Grade.h"
#include "tests/payables/DadosBaixa.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"

#include <QButtonGroup>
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

class TelaManutencaoTest : public DadosBaixa {
protected:
    // The base set-up runs first, then the rows are inserted, so the screen built later by abrir()
    // finds them already there.
    void SetUp() override {
        DadosBaixa::SetUp();
        executarSql("INSERT INTO cadcliente (codcli, cliente, fantasia) VALUES (40, 'JOSÉ DA SILVA', 'ZE DO POSTO'),"
                    " (41, 'MARIA SOUZA', 'MERCADINHO')");
        executarSql("INSERT INTO contasreceber (codrec, numped, codcli, vlliq, moeda, dtfaturamento, dtvencimento)"
                    " VALUES (301, 7001, 40, 100, 1, '2026-11-01', '2026-12-01'),"
                    " (302, 7002, 41, 50, 1, '2026-11-02', '2026-12-02')");
        // Created like any other title and then settled by the UPDATE. Its payment date is today,
        // while the open title keeps a null one, which is what separates the two when filtering by
        // payment date.
        pago = titulo({.valor = "80", .vencimento = QDate::currentDate().addDays(-3)});
        executarSql("UPDATE contaspagar SET dtpagamento = CURDATE(), quitado = 'S', vlpago = 80 WHERE coddebito = ?", {pago});
        aberto = titulo({.valor = "45", .vencimento = QDate::currentDate().addDays(10)});
    }
    void TearDown() override {
        // The window has to go before the base tears down. Left to the fixture's destructor, it
        // would outlive TearDown().
        tela.reset();
        DadosBaixa::TearDown();
    }
    // Returns void because ASSERT_TRUE requires it; a failure there ends this helper, not the test
    // that called it.
    void abrir() {
        tela = std::make_unique<TfrmManutencaoTitulos>();
        tela->show();
        tela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    // Finds a row by key, so tests need not depend on the sort order. Gives -1 when no row
    // matches.
    static int linhaDe(ModeloGrade* m, const char* campo, qint64 chave) {
        for (int i = 0; i < m->linhas(); ++i)
            if (m->valor(i, QString::fromLatin1(campo)).toLongLong() == chave) return i;
        return -1;
    }
    // Does nothing unless TELVARA_CAPTURAS names a folder, which must already exist because save()
    // does not create it.
    void capturar(const QString& nome) {
        const QString pasta = qEnvironmentVariable("TELVARA_CAPTURAS");
        if (!pasta.isEmpty()) tela->grab().save(pasta + u'/' + nome + QStringLiteral(".png"));
    }
    std::unique_ptr<TfrmManutencaoTitulos> tela;
    qint64 pago = 0, aberto = 0;
};

TEST_F(TelaManutencaoTest, ValorDoReceberPeloMenuComDireitoEValorLido) {
    abrir();
    EXPECT_EQ(tela->qryReceber->linhas(), 2);
    teclar(tela->edtCliente, QStringLiteral("silva"));
    ASSERT_EQ(tela->qryReceber->linhas(), 1);
    capturar(QStringLiteral("manutencao-receber"));
    clicarLinha(tela->grdReceber, 0);
    // One text for each of the two menu choices below: zero is refused with a message, then
    // 1.234,56 is stored as 1234.56.
    msg->textos = {QStringLiteral("0,00"), QStringLiteral("1.234,56")};
    escolherNoMenuDeContexto(tela->grdReceber, QStringLiteral("Editar Valor do Lançamento"));
    EXPECT_EQ(msg->mensagens(), QStringList{"Valor informado inválido"});
    escolherNoMenuDeContexto(tela->grdReceber, QStringLiteral("Editar Valor do Lançamento"));
    EXPECT_EQ(dinheiro("SELECT vlliq FROM contasreceber WHERE codrec = 301"), *Dinheiro::deTexto("1234,56"));
    EXPECT_EQ(tela->grdReceber->linhaAtual(), 0);
    // One log row after two attempts: the refused zero left none.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM log_sistema WHERE numped = 7001"), 1);

    // Another user: refused before any input box.
    sessao().UsuarioCodigo = QStringLiteral("5");
    // Empties the record of earlier dialogs, so the counts below cover only the refused attempt.
    msg->dialogos.clear();
    escolherNoMenuDeContexto(tela->grdReceber, QStringLiteral("Alterar Vencimento"));
    EXPECT_EQ(msg->mensagens(), QStringList{"Usuário sem acesso"});
    EXPECT_EQ(msg->dialogos.size(), 1) << "no input box";
}

TEST_F(TelaManutencaoTest, EstornoDoPagarPelaDataDePagamento) {
    abrir();
    escolherAba(tela->PageControl1, QStringLiteral("Contas a Pagar"));
    EXPECT_EQ(linhaDe(tela->qryPagar, "coddebito", pago), 0) << "entered today: listed by entry date";
    // button(2) looks up by group id, not by position. With this choice the open title, which has
    // no payment date, drops out of the grid.
    marcar(tela->rgData->button(2), true);
    ASSERT_EQ(tela->qryPagar->linhas(), 1) << "by payment date only the settled one";
    capturar(QStringLiteral("manutencao-pagar"));
    clicarLinha(tela->grdPagar, 0);
    // Used in order: the first reversal is declined and the second confirmed, so the count of
    // unpaid titles stays at 1 and then becomes 2.
    msg->respostas = {Resposta::Nao, Resposta::Sim};
    escolherNoMenuDeContexto(tela->grdPagar, QStringLiteral("Estornar Baixa"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contaspagar WHERE dtpagamento IS NULL"), 1) << "No keeps it";
    escolherNoMenuDeContexto(tela->grdPagar, QStringLiteral("Estornar Baixa"));
    EXPECT_EQ(msg->perguntas(), QStringList({"Deseja estornar a baixa desse título?", "Deseja estornar a baixa desse título?"}));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contaspagar WHERE dtpagamento IS NULL"), 2);
    EXPECT_EQ(tela->qryPagar->linhas(), 0) << "no longer paid in the period";
    // Both attempts asked the question, but only the confirmed one is logged.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM log_sistema"), 1);
}

TEST_F(TelaManutencaoTest, EdicaoComBuscaDeFornecedorESalvar) {
    abrir();
    escolherAba(tela->PageControl1, QStringLiteral("Contas a Pagar"));
    clicarLinha(tela->grdPagar, linhaDe(tela->qryPagar, "coddebito", aberto));
    // Registered first but runs nested: the menu opens the edit dialog, whose handler empties the
    // supplier code and presses Return, and that opens this search.
    auto busca = quandoAbrir<TfrmBuscaFornec>([](TfrmBuscaFornec* b) {
        b->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(b));
        teclar(b->edtPesquisa, QStringLiteral("agua"));
        EXPECT_EQ(b->qryFornecedores->linhas(), 1);
        // Down goes to the dialog and Return to its grid, which picks the single supplier found;
        // its code 6 comes back to the edit dialog.
        teclar(b, Qt::Key_Down);
        teclar(b->DBGrid1, Qt::Key_Return);
    });
    auto edicao = quandoAbrir<TfrmEdicaoContPagar>([&](TfrmEdicaoContPagar* e) {
        e->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(e));
        EXPECT_EQ(e->lblFornecedor->text(), "POSTO SUL LTDA");
        EXPECT_EQ(e->edtValor->text(), "45,00");
        if (const QString pasta = qEnvironmentVariable("TELVARA_CAPTURAS"); !pasta.isEmpty())
            e->grab().save(pasta + QStringLiteral("/manutencao-edicao.png"));
        digitar(e->edtCodFornecedor, QString());
        teclar(e->edtCodFornecedor, Qt::Key_Return); // leaving it empty opens the search
        EXPECT_EQ(e->edtCodFornecedor->text(), "6");
        EXPECT_EQ(e->lblFornecedor->text(), "AGUA E ESGOTO SA");
        // Zero is refused and the dialog stays open, which lets the second F5 save 1.045,00 from
        // the same window.
        digitar(e->edtValor, QStringLiteral("0"));
        teclar(e, Qt::Key_F5);
        EXPECT_EQ(msg->mensagens(), QStringList{"Valor informado inválido"});
        digitar(e->edtValor, QStringLiteral("1.045,00"));
        teclar(e, Qt::Key_F5);
    });
    escolherNoMenuDeContexto(tela->grdPagar, QStringLiteral("Editar Lançamento"));
    EXPECT_TRUE(edicao->liberada());
    EXPECT_TRUE(busca->liberada());
    Consulta q = executarSql("SELECT codfornec, valor FROM contaspagar WHERE coddebito = ?", {aberto});
    ASSERT_TRUE(q.proximo());
    EXPECT_EQ(q.valor(0).toInt(), 6);
    EXPECT_EQ(Dinheiro::deBanco(q.valor(1)), *Dinheiro::deTexto("1045"));
    // Two presses of F5 but one log entry, since the refused value wrote nothing.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM log_sistema WHERE log LIKE 'Contas a pagar editado%'"), 1);
    // After saving, the grid is still on the edited title, so the next menu choice acts on the
    // same row.
    EXPECT_EQ(tela->qryPagar->valor(tela->grdPagar->linhaAtual(), QStringLiteral("coddebito")).toLongLong(), aberto);

    // Esc leaves without writing; "Nova Conta Gerencial" opens the account register.
    auto sem = quandoAbrir<TfrmEdicaoContPagar>([&](TfrmEdicaoContPagar* e) {
        e->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(e));
        auto contas = quandoAbrir<TfrmCadastroContaGerencial>([](TfrmCadastroContaGerencial* c) {
            c->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(c));
            EXPECT_EQ(c->qryContas->linhas(), 2);
            clicar(c->botoes.btnSair);
        });
        clicar(e->btnNovaConta);
        EXPECT_TRUE(contas->liberada());
        // The account register took the focus, so the edit dialog is made active again before more
        // keys are sent.
        e->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(e));
        // Typed but never saved: the stored value must still be 1045 after Esc, not 7.
        digitar(e->edtValor, QStringLiteral("7,00"));
        teclar(e, Qt::Key_Escape);
    });
    escolherNoMenuDeContexto(tela->grdPagar, QStringLiteral("Editar Lançamento"));
    EXPECT_TRUE(sem->liberada());
    EXPECT_EQ(dinheiro("SELECT valor FROM contaspagar WHERE coddebito = ?", {aberto}), *Dinheiro::deTexto("1045"));
}

} // namespace

/*
 * Exercises the account register at three levels: saving, deleting and group repair in the
 * repository, the printed list, and the screen driven by clicks and typed text. The fixture starts
 * from accounts 7 and 8 of DadosBaixa, puts both in group 1 and redirects reports into paginas, so
 * that the print test can read the pages as rows of text. The counts expected in the tests include
 * those two accounts.
 */
#include "payables/ContaGerencialRepositorio.h"
#include "payables/TfrmCadastroContaGerencial.h"

#include "screens/base/Grade.h"
#include "tests/payables/DadosBaixa.h"
#include "tests/support/Entrada.h"

#include <QComboBox>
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

class ContaGerencialTest : public DadosBaixa {
protected:
    // The base set-up must run first, because the UPDATE can only reach accounts that already
    // exist. The base inserts them without a group, so both are given group 1 here and the repair
    // test starts with no orphan of the fixture's own.
    void SetUp() override {
        DadosBaixa::SetUp();
        executarSql("INSERT INTO cadgrupoconta (CodGrupoConta, Descricao) VALUES (1, 'DESPESAS FIXAS'), (2, 'PESSOAL')");
        executarSql("UPDATE cadcontagerencial SET codgrupoconta = 1");
        TextReport::definirDestino([this](TextReport& r) { paginas = r.paginas(); });
    }
    void TearDown() override {
        // The destination set in SetUp captured this. Clearing it keeps a report printed after
        // this test from writing into a destroyed fixture.
        TextReport::definirDestino({});
        DadosBaixa::TearDown();
    }
    // Holds the pages of the latest report, since the destination assigns the whole vector and
    // does not append to it.
    QVector<PaginaRelatorio> paginas;
};

TEST_F(ContaGerencialTest, GruposReparadosAoSairMesmoSemGrupos) {
    // Account 20 names a group that does not exist, 21 has none and 22 has a valid one. The repair
    // therefore touches 20 and 21, and group 1 ends with 7, 8, 20 and 21, while 22 keeps group 2.
    executarSql("INSERT INTO cadcontagerencial (codconta, descricao, codgrupoconta) VALUES (20, 'A', 9), (21, 'B', NULL),"
                " (22, 'C', 2)");
    EXPECT_EQ(ContaGerencialRepositorio::repararGrupos(), 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadcontagerencial WHERE codgrupoconta = 1"), 4);
    EXPECT_EQ(contar("SELECT codgrupoconta FROM cadcontagerencial WHERE codconta = 22"), 2);
    executarSql("DELETE FROM cadgrupoconta");
    // With no group left to fall back on, the repair writes 0. All five accounts get it, including
    // 22, whose group has just been deleted.
    ContaGerencialRepositorio::repararGrupos();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadcontagerencial WHERE codgrupoconta = 0"), 5);
}

TEST_F(ContaGerencialTest, SalvarConfereDescricaoEGrupoEExcluirRecusaContaEmUso) {
    ContaGerencial c;
    c.descricao = QStringLiteral("  ");
    // A description of blanks counts as missing. It is also reported before the group is looked
    // at, as c has no valid group yet.
    EXPECT_EQ(ContaGerencialRepositorio::salvar(c).texto, "Informe a descrição da conta.");
    c.descricao = QStringLiteral("aluguel");
    c.codgrupoconta = 9;
    EXPECT_EQ(ContaGerencialRepositorio::salvar(c).texto, ContaGerencialRepositorio::GrupoInexistente);
    c.codgrupoconta = 1;
    ASSERT_FALSE(ContaGerencialRepositorio::salvar(c).recusado());
    // salvar writes the new code back into c, which is how the later reads and the deletion find
    // the row.
    EXPECT_GT(c.codconta, 0);
    EXPECT_EQ(ContaGerencialRepositorio::ler(c.codconta)->descricao, "ALUGUEL");
    EXPECT_EQ(ContaGerencialRepositorio::ler(c.codconta)->despesa, "S");
    // One payable on account 8 is enough to block its deletion, and the refusal text carries the
    // count. The account just created has no payable, so it can go.
    titulo({.codconta = 8});
    EXPECT_EQ(ContaGerencialRepositorio::excluir(8).texto,
              "Esta conta gerencial está em 1 lançamento(s) do contas a pagar e não pode ser excluída.");
    EXPECT_TRUE(ContaGerencialRepositorio::ler(8).has_value());
    EXPECT_FALSE(ContaGerencialRepositorio::excluir(c.codconta).recusado());
    EXPECT_FALSE(ContaGerencialRepositorio::ler(c.codconta).has_value());
}

TEST_F(ContaGerencialTest, PaginasCom82_83E84ContasSemPaginaVazia) {
    struct Caso {
        int contas;
        int paginas;
    };
    for (const Caso c : {Caso{82, 1}, Caso{83, 1}, Caso{84, 2}}) {
        QList<ContaGerencial> lista;
        for (int i = 1; i <= c.contas; ++i) lista << ContaGerencial{i, 1, QStringLiteral("CONTA %1").arg(i), "S", "N", 0};
        TextReport r;
        imprimirContasGerenciais(r, lista, QDateTime(QDate(2026, 12, 18), QTime(10, 0)), QStringLiteral("CAIXA"));
        ASSERT_EQ(paginas.size(), c.paginas) << c.contas;
        EXPECT_TRUE(paginas[0].linhaTexto(1).contains(QStringLiteral("Pagina 1 de %1").arg(c.paginas)))
            << paginas[0].linhaTexto(1).toStdString();
        EXPECT_TRUE(paginas[0].linhaTexto(6).startsWith("1 ")) << paginas[0].linhaTexto(6).toStdString();
        EXPECT_EQ(paginas[0].linhaTexto(88).isEmpty(), c.contas < 83) << c.contas;
        if (c.paginas == 2) {
            EXPECT_TRUE(paginas[1].linhaTexto(6).startsWith("84 "));
            EXPECT_TRUE(paginas[1].linhaTexto(4).startsWith("Codigo"));
            EXPECT_TRUE(paginas[1].linhaTexto(3).contains("Impresso por: CAIXA"));
        }
    }
}

TEST_F(ContaGerencialTest, TelaNovaContaSalvaListaEConfereGrupo) {
    auto tela = std::make_unique<TfrmCadastroContaGerencial>();
    tela->show();
    tela->activateWindow();
    // Typing and focus need an active window, so the test stops here if it never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    EXPECT_EQ(tela->PageControl1->currentIndex(), 1) << "the list first";
    EXPECT_EQ(tela->qryContas->linhas(), 2);
    EXPECT_FALSE(tela->edtDescricao->isEnabled());
    clicar(tela->botoes.btnNovo);
    EXPECT_EQ(tela->PageControl1->currentIndex(), 0);
    EXPECT_EQ(tela->edtCodGrupo->text(), "1");
    EXPECT_FALSE(tela->botoes.btnSair->isEnabled());
    digitar(tela->edtDescricao, QStringLiteral("combustível"));
    // Group 7 does not exist, and Return in the field triggers the lookup that reports it.
    // Choosing by name in the combo afterwards writes code 2 over the wrong one.
    digitar(tela->edtCodGrupo, QStringLiteral("7"));
    teclar(tela->edtCodGrupo, Qt::Key_Return);
    EXPECT_EQ(msg->mensagens(), QStringList{"Não foi encontrado esse grupo informado."});
    escolher(tela->cbGrupo, QStringLiteral("PESSOAL"));
    EXPECT_EQ(tela->edtCodGrupo->text(), "2");
    clicar(tela->botoes.btnSalvar);
    // Still the single message from the group lookup: saving succeeded without showing another.
    EXPECT_EQ(msg->mensagens().size(), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadcontagerencial WHERE descricao = 'COMBUSTÍVEL' AND codgrupoconta = 2"), 1);
    EXPECT_EQ(tela->qryContas->linhas(), 3);
    escolherAba(tela->PageControl1, QStringLiteral("Listagem"));
    teclar(tela->edtPesquisa, QStringLiteral("salar"));
    ASSERT_EQ(tela->qryContas->linhas(), 1);
    duploCliqueLinha(tela->DBGrid1, 0);
    EXPECT_EQ(tela->edtDescricao->text(), "SALARIOS");
    // The answer is queued before the clicks because the confirmation is asked during the
    // deletion. Account 8 has no payable in this test, so nothing refuses it.
    msg->respostas = {Resposta::Sim};
    clicar(tela->botoes.btnAlterar);
    clicar(tela->botoes.btnExcluir);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadcontagerencial WHERE codconta = 8"), 0);
    EXPECT_EQ(msg->mensagens().last(), "Registro excluído com sucesso.");
    // The group is broken directly in the table, behind the screen, so that only the repair run by
    // the exit button can bring it back to 1.
    executarSql("UPDATE cadcontagerencial SET codgrupoconta = 55 WHERE codconta = 7");
    clicar(tela->botoes.btnSair);
    EXPECT_EQ(contar("SELECT codgrupoconta FROM cadcontagerencial WHERE codconta = 7"), 1) << "repaired on leaving";
}

} // namespace

/*
 * Checks cash transfers at two levels: calls to the repository against a test database, then
 * typing and clicking on the transfer screen. A transfer becomes two movcaixa rows sharing one
 * CodPar, a credit on the destination and a debit on the origin, and the tests read those rows
 * back by SQL to see that they stay whole and balanced. The screen fixture derives from the
 * repository one, so both levels start from the same operator, parameters and accounts. In the
 * screen tests an answer is queued in msg->respostas before the click that asks the question, and
 * the dialogs are read afterwards.
 */
#include "brasil/Extenso.h"
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "treasury/MovimentoCaixaRepositorio.h"
#include "treasury/TfrmTransferenciaNumerarios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::tesouraria;
using namespace telvara::teste;

namespace {

class MovimentoCaixaTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // This login comes back in the Usuario column and at the end of the audit text ("POR
        // ANA"), so changing it breaks those expectations.
        sessao().UsuarioLogin = QStringLiteral("ANA");
        sessao().UsuarioCodigo = QStringLiteral("4");
        sessao().EmpresaCodigo = QStringLiteral("1");
        // Account 31 is what both rows of a transfer carry in CodConta. The refusal test sets this
        // parameter to 0 to take it away.
        executarSql("INSERT INTO cadparametos (codfilial, ContaTransfNumerario) VALUES (1, 31)");
        // Accounts 1 and 2 are the ones that exist; the refusal cases count on 0 and 9 being
        // absent. The screen tests choose accounts by these names.
        executarSql("INSERT INTO cadbanco (codbanco, banco, caixa) VALUES (1, 'CAIXA LOJA', 'S'), (2, 'ITAU MOVIMENTO', 'N')");
        executarSql("INSERT INTO cadcontagerencial (codconta, descricao) VALUES (31, 'TRANSFERENCIAS'), (40, 'CAPITAL SOCIO')");
    }
    // The amount is Brazilian text and the parse result is dereferenced unchecked, so it must be a
    // valid number. The fixed date matters to callers of editar, who have to quote it as the date
    // they last read.
    Movimento mov(const char* valor, int origem, int destino, const QString& historico = "SANGRIA DO CAIXA") {
        return {*Dinheiro::deTexto(QString::fromLatin1(valor)), QDate(2026, 12, 10), origem, destino, historico};
    }
    // Credits minus debits of every account: zero while every pair is whole.
    QString saldo() {
        // Gives "rows/balance": one transfer of 100 yields "2/0.0000". The row count is there
        // because the balance alone would also be zero if a whole pair had vanished. Contributions
        // (DebCred 'A') are filtered out, having no row to offset them.
        return valorUnico("SELECT CONCAT(COUNT(*), '/', COALESCE(SUM(CASE DebCred WHEN 'C' THEN Valor WHEN 'D' THEN -Valor"
                          " ELSE 0 END), 0)) FROM movcaixa WHERE DebCred IN ('C', 'D')")
            .toString();
    }
    int contar(const QString& sql, const QVariantList& v = {}) { return valorUnico(sql, v).toInt(); }
};

} // namespace

// A transfer writes the credit on the destination and the debit on the
// origin, alike but for account and kind, linked as one pair.
TEST_F(MovimentoCaixaTest, TransferenciaEscreveOPar) {
    MovimentoCaixaRepositorio repo;
    const ResultadoMovimento r = repo.transferir(mov("1.250,40", 1, 2, "  DEPÓSITO NO ITAÚ "), 1, Operador::daSessao());
    // Stops here on failure, since r.codMov is what the rows are compared with below.
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    Consulta q("SELECT CodMov, DtMov, Valor, CodConta, CodBanco, DebCred, CodUsuario, Usuario, Historico, CodPar"
               " FROM movcaixa ORDER BY CodMov");
    ASSERT_TRUE(q.executar());
    QStringList linhas;
    // The generated key is turned into "par" or "solto", so the expected text does not depend on
    // which number the database gave.
    while (q.proximo())
        linhas << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                      .arg(q.valor("DtMov").toDate().toString(Qt::ISODate),
                           QString::number(q.valor("Valor").toDouble(), 'f', 2),
                           q.valor("CodConta").toString(), q.valor("CodBanco").toString(), q.valor("DebCred").toString(),
                           q.valor("Usuario").toString(), q.valor("Historico").toString(),
                           q.valor("CodPar").toLongLong() == r.codMov ? "par" : "solto");
    // Sorted by CodMov, the credit comes first. The history "  DEPÓSITO NO ITAÚ " is stored
    // trimmed and without accents, and 1.250,40 as 1250.40.
    EXPECT_EQ(linhas, QStringList({"2026-12-10|1250.40|31|2|C|ANA|DEPOSITO NO ITAU|par",
                                   "2026-12-10|1250.40|31|1|D|ANA|DEPOSITO NO ITAU|par"}));
}

// The refusals write nothing, each with its message.
TEST_F(MovimentoCaixaTest, RecusasDaTransferencia) {
    struct Caso {
        const char* nome;
        // Optional, so that a case can have no amount at all, which is different from an amount of
        // zero.
        std::optional<Dinheiro> valor;
        int origem, destino;
        QString historico;
        bool semConta;
        QString mensagem;
    };
    const QString valorInvalido = "Por favor, informe um valor válido para o campo de valor.";
    // Each case breaks one rule and keeps the others, so the message shows which rule refused it.
    // "  ABCD   " has nine characters but four once trimmed: the blanks do not count towards the
    // length.
    const Caso casos[] = {
        {"zero", Dinheiro(), 1, 2, "SANGRIA DO CAIXA", false, valorInvalido},
        {"negativo", Dinheiro::deTexto("-5,00"), 1, 2, "SANGRIA DO CAIXA", false, valorInvalido},
        {"sem valor", std::nullopt, 1, 2, "SANGRIA DO CAIXA", false, valorInvalido},
        {"histórico curto", Dinheiro::deTexto("10"), 1, 2, "  ABCD   ", false, "Por favor, informe um histórico válido."},
        {"mesma conta", Dinheiro::deTexto("10"), 2, 2, "SANGRIA DO CAIXA", false,
         "A origem e o destino devem ser contas diferentes."},
        {"origem inexistente", Dinheiro::deTexto("10"), 0, 2, "SANGRIA DO CAIXA", false, "Informe a conta de origem."},
        {"destino inexistente", Dinheiro::deTexto("10"), 1, 9, "SANGRIA DO CAIXA", false, "Informe a conta de destino."},
        {"sem conta de transferência", Dinheiro::deTexto("10"), 1, 2, "SANGRIA DO CAIXA", true,
         "Por favor, informe no cadastro de parâmetros uma conta para a transferência de numerários."},
    };
    MovimentoCaixaRepositorio repo;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Written on every pass, so a case does not inherit the parameter left by the one before
        // it.
        executarSql("UPDATE cadparametos SET ContaTransfNumerario = ?", {c.semConta ? 0 : 31});
        const QString previa = MovimentoCaixaRepositorio::recusaValorHistorico(c.valor, c.historico);
        // A Movimento holds a plain amount, so a missing one cannot reach transferir; this case
        // ends at the static check.
        if (!c.valor) {
            EXPECT_EQ(previa, c.mensagem);
            continue;
        }
        const ResultadoMovimento r =
            repo.transferir({*c.valor, QDate(2026, 12, 10), c.origem, c.destino, c.historico}, 1, Operador::daSessao());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, c.mensagem);
        // The table starts empty, so zero rows after each case means that no half of a pair was
        // left behind.
        EXPECT_EQ(contar("SELECT COUNT(*) FROM movcaixa"), 0);
    }
}

// Editing or deleting either row of a pair keeps the ledger balanced; an
// edit of a row someone changed meanwhile is refused; each leaves an audit line.
TEST_F(MovimentoCaixaTest, EditarEExcluirLevamOPar) {
    MovimentoCaixaRepositorio repo;
    // Two opposite transfers, 100 from account 1 to 2 and 40 from 2 to 1, so that changing one
    // pair can be told from touching the other.
    const qint64 a = repo.transferir(mov("100", 1, 2), 1, Operador::daSessao()).codMov;
    const qint64 b = repo.transferir(mov("40", 2, 1), 1, Operador::daSessao()).codMov;
    ASSERT_EQ(saldo(), "4/0.0000");
    const qint64 debitoA = valorUnico("SELECT CodMov FROM movcaixa WHERE CodPar = ? AND DebCred = 'D'", {a}).toLongLong();
    // The edit enters by the debit row, and the credit has to follow. The first amount and date
    // are those the caller last read; the second are the new ones.
    ASSERT_TRUE(repo.editar(debitoA, *Dinheiro::deTexto("100"), QDate(2026, 12, 10), *Dinheiro::deTexto("120,50"),
                            QDate(2026, 12, 11), Operador::daSessao())
                    .ok);
    EXPECT_EQ(saldo(), "4/0.0000");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movcaixa WHERE CodPar = ? AND Valor = 120.5 AND DtMov = '2026-12-11'", {a}), 2);
    // The credit still sits on account 2: an edit carries amount and date across the pair, not
    // account or kind.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movcaixa WHERE CodPar = ? AND CodBanco = 2 AND DebCred = 'C'", {a}), 1);
    // Read before that edit: refused.
    const ResultadoMovimento velho = repo.editar(a, *Dinheiro::deTexto("100"), QDate(2026, 12, 10),
                                                 *Dinheiro::deTexto("1"), QDate(2026, 12, 10), Operador::daSessao());
    // The caller quoted 100 on 10 December, but the row now holds 120.50 on 11 December, so the
    // mismatch stops the write.
    EXPECT_FALSE(velho.ok);
    EXPECT_EQ(velho.mensagem, "O lançamento foi alterado ou excluído por outro usuário. Leia a lista novamente.");
    ASSERT_TRUE(repo.excluir(b, Operador::daSessao()).ok);
    // Four rows less the pair of 40 leaves two, 120.50 against 120.50.
    EXPECT_EQ(saldo(), "2/0.0000");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movcaixa WHERE CodPar = ?", {b}), 0);
    // One audit line, though two rows changed. The pattern fixes the new amount, the new date and
    // the operator, and leaves the middle of the text free.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM log_sistema WHERE log LIKE 'ALTERACAO DO MOVIMENTO DE CAIXA %' AND log LIKE"
                     " '%R$ 120,50 EM 11/12/2026) POR ANA'"),
              1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM log_sistema WHERE log LIKE 'EXCLUSAO DO MOVIMENTO DE CAIXA %'"), 1);
    // A ledger row written before pairs were linked is deleted alone.
    executarSql("INSERT INTO movcaixa (DtMov, Valor, CodBanco, DebCred, CodPar) VALUES ('2026-01-01', 5, 1, 'D', 0),"
                " ('2026-01-01', 5, 2, 'C', 0)");
    // The highest key is the second row just inserted. Both have CodPar 0, so deleting by that
    // value would take the two together; one must remain.
    const qint64 antigo = valorUnico("SELECT MAX(CodMov) FROM movcaixa").toLongLong();
    ASSERT_TRUE(repo.excluir(antigo, Operador::daSessao()).ok);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movcaixa WHERE CodPar = 0"), 1);
}

TEST_F(MovimentoCaixaTest, ValorPorExtensoEmTabela) {
    // Covers the forms that break a naive wording: no "reais" part below one real, singular for
    // one, "mil" without "um", and "de" after a round million.
    const std::pair<const char*, const char*> casos[] = {
        {"0,01", "um centavo"},
        {"1,00", "um real"},
        {"2,50", "dois reais e cinquenta centavos"},
        {"1.000,00", "mil reais"},
        {"1.000.000,00", "um milhão de reais"},
        {"21,21", "vinte e um reais e vinte e um centavos"},
    };
    for (const auto& [valor, extenso] : casos)
        EXPECT_EQ(ValorPorExtenso(*Dinheiro::deTexto(QString::fromLatin1(valor))), QString::fromUtf8(extenso)) << valor;
}

namespace {

// Adds an open, active screen to the repository fixture, for tests that act through its widgets.
class TelaTransferenciaTest : public MovimentoCaixaTest {
protected:
    void SetUp() override {
        MovimentoCaixaTest::SetUp();
        // Opened after the accounts are inserted, since the tests pick them by name on the screen.
        abrir();
    }
    void TearDown() override {
        // The screen is destroyed before the base tear-down, so it does not outlive what the base
        // class prepared.
        tela.reset();
        MovimentoCaixaTest::TearDown();
    }
    void abrir() {
        tela = std::make_unique<TfrmTransferenciaNumerarios>();
        tela->show();
        tela->activateWindow();
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    // Finds a row by its key, so the tests do not depend on the order of the list. Returns -1 when
    // the entry is not listed.
    int linhaDe(qint64 codMov) {
        for (int i = 0; i < tela->qryMov->linhas(); ++i)
            if (tela->qryMov->valor(i, "CodMov").toLongLong() == codMov) return i;
        return -1;
    }
    std::unique_ptr<TfrmTransferenciaNumerarios> tela;
};

} // namespace

// A transfer from the cash box into the bank as a person makes it, then a
// capital contribution, then the deletion of one row of the transfer.
TEST_F(TelaTransferenciaTest, TransferenciaAporteEExclusaoPelaTela) {
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->tsLista);
    EXPECT_TRUE(tela->btnNovo->isEnabled());
    EXPECT_FALSE(tela->btnSalvar->isEnabled());
    clicar(tela->btnNovo);
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->tsDetalhes);
    digitar(tela->edtValor, "2.500,75");
    EXPECT_EQ(tela->edtExtenso->text(), "dois mil e quinhentos reais e setenta e cinco centavos");
    escolher(tela->cbOrigem, "CAIXA LOJA");
    escolher(tela->cbDestino, "ITAU MOVIMENTO");
    digitar(tela->edtHistorico, "deposito do dia");
    // Queued before the click, because the question is asked while the click is being handled.
    msg->respostas = {Resposta::Sim};
    clicar(tela->btnSalvar);
    EXPECT_EQ(msg->perguntas(), QStringList({"Deseja realizar esta transferência?"}));
    EXPECT_EQ(msg->mensagens(), QStringList({"Transferência feita com sucesso!!!"}));
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->tsLista);
    // Both rows are already listed, so saving also reads the list again.
    ASSERT_EQ(tela->qryMov->linhas(), 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movcaixa WHERE CodBanco = 2 AND DebCred = 'C' AND Valor = 2500.75"
                     " AND Historico = 'DEPOSITO DO DIA'"),
              1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movcaixa WHERE CodBanco = 1 AND DebCred = 'D' AND Valor = 2500.75"), 1);

    // The contribution: the origin greyed, the management account shown.
    clicar(tela->btnNovo);
    // 300 enters account 1 with no origin account, so one row of kind 'A' is written instead of a
    // pair.
    digitar(tela->edtValor, "300");
    escolher(tela->cbDestino, "CAIXA LOJA");
    digitar(tela->edtHistorico, "aporte do socio");
    alternar(tela->chkAporte);
    EXPECT_FALSE(tela->cbOrigem->isEnabled());
    ASSERT_TRUE(tela->cbContaGerencial->isVisible());
    escolher(tela->cbContaGerencial, "CAPITAL SOCIO");
    msg->respostas = {Resposta::Sim};
    clicar(tela->btnSalvar);
    EXPECT_EQ(msg->mensagens().last(), "Lançamento feito com sucesso!!!");
    // CodConta is the account chosen on the screen, 40, not the 31 that transfers take from the
    // parameters.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movcaixa WHERE DebCred = 'A' AND CodBanco = 1 AND CodConta = 40"), 1);
    const qint64 aporte = valorUnico("SELECT CodMov FROM movcaixa WHERE DebCred = 'A'").toLongLong();
    ASSERT_GE(linhaDe(aporte), 0);
    // The list shows the stored kind 'A' as "CREDITO".
    EXPECT_EQ(tela->qryMov->valor(linhaDe(aporte), "debcred").toString(), "CREDITO");

    // Deleting the debit of the transfer takes its credit with it.
    const qint64 debito = valorUnico("SELECT CodMov FROM movcaixa WHERE DebCred = 'D'").toLongLong();
    duploCliqueLinha(tela->DBGrid1, linhaDe(debito));
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->tsDetalhes);
    EXPECT_EQ(tela->cbOrigem->currentText(), "CAIXA LOJA");
    ASSERT_TRUE(tela->btnExcluir->isEnabled());
    msg->respostas = {Resposta::Sim};
    clicar(tela->btnExcluir);
    EXPECT_EQ(msg->perguntas().last(), "Excluir Registro?");
    // Three rows less the pair leaves one, the contribution.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movcaixa"), 1);
    EXPECT_EQ(tela->qryMov->linhas(), 1);
}

// A refused save keeps the screen in its mode and writes nothing.
TEST_F(TelaTransferenciaTest, RecusasPelaTela) {
    // One form is corrected step by step: first the amount fails, then the history, then the
    // accounts, so the messages also show the order of the checks.
    clicar(tela->btnNovo);
    digitar(tela->edtValor, "0,00");
    digitar(tela->edtHistorico, "deposito");
    clicar(tela->btnSalvar);
    digitar(tela->edtValor, "10");
    digitar(tela->edtHistorico, " abc ");
    clicar(tela->btnSalvar);
    digitar(tela->edtHistorico, "mesma conta");
    escolher(tela->cbOrigem, "ITAU MOVIMENTO");
    escolher(tela->cbDestino, "ITAU MOVIMENTO");
    msg->respostas = {Resposta::Sim};
    clicar(tela->btnSalvar);
    EXPECT_EQ(msg->mensagens(), QStringList({"Por favor, informe um valor válido para o campo de valor.",
                                             "Por favor, informe um histórico válido.",
                                             "A origem e o destino devem ser contas diferentes."}));
    // The save button is still enabled, so the user can correct the form and try again.
    EXPECT_TRUE(tela->btnSalvar->isEnabled());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movcaixa"), 0);
}

// Editing a row: the amount and date of its pair change, the accounts stay.
TEST_F(TelaTransferenciaTest, EditarPelaTelaMudaOPar) {
    MovimentoCaixaRepositorio repo;
    const qint64 par = repo.transferir(mov("80", 1, 2), 1, Operador::daSessao()).codMov;
    // The transfer was made behind the screen's back; a fresh screen is opened to list it. The old
    // one is released first, so the two do not coexist.
    tela.reset();
    abrir();
    clicarLinha(tela->DBGrid1, linhaDe(par));
    EXPECT_EQ(tela->edtValor->text(), "80,00");
    clicar(tela->btnEditar);
    digitar(tela->edtValor, "85,10");
    clicar(tela->btnSalvar);
    // A saved edit shows no message, unlike a new transfer, so an empty list is the sign of
    // success; on failure the texts are printed.
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join('|').toStdString();
    EXPECT_EQ(saldo(), "2/0.0000");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movcaixa WHERE Valor = 85.1"), 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movcaixa WHERE CodBanco = 2 AND DebCred = 'C'"), 1);
}

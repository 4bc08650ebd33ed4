/*
 * Drives the bank account screen with keys, clicks and typed text, then checks the result in the
 * widgets and in cadbanco. The screen switches between browsing and editing: fields open only for
 * a new or changed account, and a successful save or a cancel goes back to browsing. A refused
 * save stays in editing and writes nothing. Dialogs are recorded in msg, where a test also queues
 * its answer before pressing the key that raises the question.
 */
#include "core/BancoDados.h"
#include "receivables/TfrmCadastroBanco.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/TabelasCadastro.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

// Each test starts from the same three accounts but opens the screen itself, so it can change the
// tables before the screen reads them.
class CadastroBancoTelaTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        executarSql("INSERT INTO cadempresa (codempresa, razaosocial) VALUES (1, 'TELVARA SERVICOS LTDA')");
        // bancos lists the banks by number, and cadbanco holds the accounts kept on this screen.
        // The two share column names, but codbanco is the bank's number in the first and the
        // account's own code in the second.
        executarSql("INSERT INTO bancos (codbanco, banco) VALUES (1, 'BANCO DO BRASIL'), (237, 'BRADESCO'),"
                    " (341, 'ITAU')");
        // The accounts cover the cases used below: 1 is a cash box without bank data, 2 already
        // has a collection type, and 3 has a blank one. Grid rows count from 0, so row 2 is
        // account 3.
        executarSql("INSERT INTO cadbanco (codbanco, banco, caixa, agencia, contacorrente, numbanco, numbancoCob)"
                    " VALUES (1, 'CAIXA LOJA', 'S', NULL, NULL, NULL, '0'),"
                    " (2, 'BANCO DO BRASIL COBRANCA', 'N', '1234', '99887', '001', '1'),"
                    " (3, 'BRADESCO MOVIMENTO', 'N', '0455', '12345', '237', '')");
    }
    void abrir() {
        tela = std::make_unique<TfrmCadastroBanco>();
        tela->show();
    }
    void TearDown() override {
        // The screen is destroyed before the base class ends the database part of the test.
        tela.reset();
        TesteComBanco::TearDown();
    }
    // One digit per button, 1 when enabled. The tests expect 110011 while browsing, 001100 while
    // editing and 100001 when there are no accounts, with Novo first and Sair last.
    QString estados() const { return estadosBotoes(tela.get()); }
    QLineEdit* campo(const char* coluna) const { return tela->campoDe(QString::fromLatin1(coluna)); }
    // A function key pressed on the screen, or in one of its fields.
    void tecla(Qt::Key k, QWidget* onde = nullptr) { QTest::keyClick(onde ? onde : tela.get(), k); }
    // A column name cannot be bound as a parameter, so it goes into the SQL text and only the code
    // is bound. The cast returns amounts as text with the column's decimals, as in 1234.5600.
    static QVariant coluna(const char* c, int codbanco) {
        return valorUnico(QStringLiteral("SELECT CAST(%1 AS CHAR) FROM cadbanco WHERE codbanco = ?").arg(QLatin1String(c)), {codbanco});
    }
    std::unique_ptr<TfrmCadastroBanco> tela;
};

} // namespace

TEST_F(CadastroBancoTelaTest, AbreNaListagemSobreAPrimeiraConta) {
    abrir();
    EXPECT_EQ(tela->windowTitle(), "Cadastro de Banco");
    EXPECT_EQ(tela->RzPageControl1->currentWidget(), tela->tsListagem);
    EXPECT_EQ(tela->RzPageControl1->tabText(0), "Listagem");
    EXPECT_EQ(tela->RzPageControl1->tabText(1), "Detalhes");
    EXPECT_EQ(tela->RzPageControl2->tabText(0), "Dados do Banco");
    EXPECT_EQ(tela->RzPageControl2->tabText(1), "Dados do Cedente");
    EXPECT_EQ(tela->findChild<QLabel*>("lblBusca")->text(), "BUSCA O BANCO");
    QStringList titulos;
    for (int c = 0; c < tela->qryLista->columnCount(); ++c)
        titulos << tela->qryLista->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"CÓDIGO", "BANCO/CAIXA", "AGÊNCIA", "NUM. CONTA", "NUM. BANCO"}));
    EXPECT_EQ(tela->qryLista->linhas(), 3);
    EXPECT_EQ(botaoDe(tela.get(), "btnNovo")->text(), "Novo ");
    EXPECT_EQ(botaoDe(tela.get(), "btnSair")->text(), "Sair [ESC]");
    EXPECT_EQ(tela->lblCedente->text(), "Cedente: TELVARA SERVICOS LTDA");
    // Opening already loads the first account into the record, without a click on the list.
    EXPECT_EQ(tela->registro.valor("codbanco").toInt(), 1);
    EXPECT_EQ(estados(), "110011");
    EXPECT_EQ(tela->cbTipo->currentText(), "CAIXA");
    EXPECT_FALSE(campo("banco")->isEnabled()) << "fields are changed only while editing";
}

TEST_F(CadastroBancoTelaTest, SemContasSoNovoESair) {
    // The rows have to go before the screen opens, since it is the opening that fills the list and
    // sets the buttons.
    executarSql("DELETE FROM cadbanco");
    abrir();
    EXPECT_EQ(tela->qryLista->linhas(), 0);
    EXPECT_EQ(estados(), "100001");
}

TEST_F(CadastroBancoTelaTest, BuscaPorQualquerParteDoNome) {
    abrir();
    struct Caso {
        QString texto;
        int linhas;
    };
    // The search ignores case and looks anywhere in the name: "bra" finds both BRASIL and
    // BRADESCO. The empty text comes last and must bring all three accounts back after a search
    // that found none.
    for (const Caso& c : {Caso{"bra", 2}, Caso{"MOVIM", 1}, Caso{"NADA", 0}, Caso{"", 3}}) {
        digitar(tela->edtBusca, c.texto);
        EXPECT_EQ(tela->qryLista->linhas(), c.linhas) << c.texto.toStdString();
    }
    EXPECT_EQ(tela->edtBusca->text(), "");
}

TEST_F(CadastroBancoTelaTest, NovaContaComPadroesDigitadaESalva) {
    abrir();
    tecla(Qt::Key_F1);
    EXPECT_EQ(tela->RzPageControl1->currentWidget(), tela->tsDetalhes);
    EXPECT_EQ(tela->RzPageControl2->currentWidget(), tela->tsDadosBanco);
    EXPECT_EQ(estados(), "001100");
    // The defaults are checked before anything is typed, as some of them are saved untouched
    // further down.
    EXPECT_EQ(tela->cbEspecie->currentText(), "DUPLICATA MERCANTIL (DM)");
    EXPECT_EQ(tela->cbBancoCobranca->currentText(), "NENHUM");
    tecla(Qt::Key_F8); // nothing while inserting
    EXPECT_TRUE(msg->perguntas().isEmpty());
    digitar(campo("banco"), "itau pagamentos");
    digitar(campo("agencia"), "0912");
    digitar(campo("contacorrente"), "44556");
    digitar(campo("DigConta"), "7");
    digitar(campo("SaldoInicial"), "1.234,56");
    digitar(campo("mensagem01"), "nao receber apos o vencimento");
    escolher(tela->cbNomeBanco, "ITAU");
    // Choosing a bank by name fills in its number from bancos.
    EXPECT_EQ(campo("numbanco")->text(), "341");
    escolher(tela->cbLayout, "CARNÊ");
    escolher(tela->cbEspecie, "NOTA PROMISSÓRIA (NP)");
    clicar(botaoDe(tela.get(), "btnSalvar"));
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join('|').toStdString();
    const int nova = valorUnico("SELECT MAX(codbanco) FROM cadbanco").toInt();
    // The highest code was 3, so the new account gets 4.
    EXPECT_EQ(nova, 4);
    // Typed text is stored in capitals. Amounts are read with a dot for thousands and a comma for
    // decimals, so 1.234,56 becomes 1234.5600.
    EXPECT_EQ(coluna("banco", nova).toString(), "ITAU PAGAMENTOS");
    EXPECT_EQ(coluna("caixa", nova).toString(), "N");
    EXPECT_EQ(coluna("agencia", nova).toString(), "0912");
    EXPECT_EQ(coluna("DigConta", nova).toString(), "7");
    EXPECT_EQ(coluna("numbanco", nova).toString(), "341");
    EXPECT_EQ(coluna("SaldoInicial", nova).toString(), "1234.5600");
    // Only the short code of the chosen kind is stored, not the text in the list. In the same way
    // CARNÊ is stored as 1, and NENHUM as 0.
    EXPECT_EQ(coluna("Especie", nova).toString(), "NP");
    EXPECT_EQ(coluna("LayoutImpBoleto", nova).toString(), "1");
    EXPECT_EQ(coluna("numbancoCob", nova).toString(), "0");
    EXPECT_EQ(coluna("mensagem01", nova).toString(), "NAO RECEBER APOS O VENCIMENTO");
    EXPECT_EQ(tela->qryLista->linhas(), 4);
    EXPECT_EQ(estados(), "110011");
    // After the save the screen stays on the new account, now showing the code it was given.
    EXPECT_EQ(campo("codbanco")->text(), "4");
}

TEST_F(CadastroBancoTelaTest, SegundaContaDeCobrancaRecusadaEContinuaEmEdicao) {
    abrir();
    duploCliqueLinha(tela->DBGrid1, 2);
    EXPECT_EQ(tela->RzPageControl1->currentWidget(), tela->tsDetalhes);
    EXPECT_EQ(campo("banco")->text(), "BRADESCO MOVIMENTO");
    EXPECT_EQ(tela->cbBancoCobranca->currentText(), "NENHUM") << "a blank type is no type";
    tecla(Qt::Key_F2);
    EXPECT_EQ(estados(), "001100");
    // Account 2 already has a collection type, and only one account may have one. The message has
    // to name that account so the user knows where the conflict is.
    escolher(tela->cbBancoCobranca, "BRADESCO");
    clicar(botaoDe(tela.get(), "btnSalvar"));
    ASSERT_EQ(msg->mensagens().size(), 1);
    EXPECT_TRUE(msg->mensagens().front().contains("2 - BANCO DO BRASIL COBRANCA")) << msg->mensagens().front().toStdString();
    EXPECT_EQ(estados(), "001100");
    // The stored value is still blank, so the refused save did not reach the table.
    EXPECT_EQ(coluna("numbancoCob", 3).toString(), "");
    // Back to no type, the other changes are saved.
    escolher(tela->cbBancoCobranca, "NENHUM");
    digitar(campo("Carteira"), "09");
    tecla(Qt::Key_F5, campo("Carteira"));
    // The earlier message is still in the list, so a size of 1 means this save added none.
    EXPECT_EQ(msg->mensagens().size(), 1) << msg->mensagens().join('|').toStdString();
    EXPECT_EQ(estados(), "110011");
    EXPECT_EQ(coluna("Carteira", 3).toString(), "09");
    // Saving with NENHUM turns the blank type into 0, the value a new account gets as well.
    EXPECT_EQ(coluna("numbancoCob", 3).toString(), "0");
}

TEST_F(CadastroBancoTelaTest, CancelarDescartaAsMudancas) {
    abrir();
    duploCliqueLinha(tela->DBGrid1, 1);
    clicar(botaoDe(tela.get(), "btnAlterar"));
    digitar(campo("banco"), "OUTRO NOME");
    tecla(Qt::Key_F6);
    // The field shows the stored name again, and the table never received the typed one.
    EXPECT_EQ(campo("banco")->text(), "BANCO DO BRASIL COBRANCA");
    EXPECT_EQ(coluna("banco", 2).toString(), "BANCO DO BRASIL COBRANCA");
    EXPECT_EQ(estados(), "110011");
}

TEST_F(CadastroBancoTelaTest, ExcluirPerguntaERecusaContaEmUso) {
    // Two reasons to refuse a deletion: account 2 is used by a receivable, even though it is
    // settled, and account 1 is the cash box of a user.
    executarSql("INSERT INTO contasreceber (codbanco, acertado, confirmado) VALUES (2, 'S', 'C')");
    executarSql("INSERT INTO cadusuario (login, codcaixa) VALUES ('JOANA', 1)");
    abrir();
    struct Caso {
        const char* nome;
        int linha;
        Resposta resposta;
        QString mensagem;  // empty: none
        int contasDepois;
    };
    // The order matters. Row 2 is tried first with No and must survive; it is deleted only in the
    // last case, so the row numbers of the other cases stay valid.
    const Caso casos[] = {
        {"respondeu nao", 2, Resposta::Nao, {}, 3},
        {"recebivel quitado", 1, Resposta::Sim, "contas a receber", 3},
        {"caixa de usuario", 0, Resposta::Sim, "caixa do usuário JOANA", 3},
        {"livre", 2, Resposta::Sim, {}, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Dialogs pile up across cases, and each case must see only its own question and message.
        msg->dialogos.clear();
        clicarLinha(tela->DBGrid1, c.linha);
        QTest::keyClick(tela->DBGrid1, Qt::Key_Return);
        // The question is raised and answered while the key is being handled, so the answer has to
        // be waiting before F8.
        msg->respostas.push_back(c.resposta);
        tecla(Qt::Key_F8);
        EXPECT_EQ(msg->perguntas(), QStringList{"Tem certeza de que quer excluir esse registro?"});
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(msg->mensagens().isEmpty());
        } else {
            ASSERT_EQ(msg->mensagens().size(), 1);
            EXPECT_EQ(msg->ultimo().titulo, "Informação.");
            EXPECT_EQ(msg->ultimo().icone, Icone::Informacao);
            EXPECT_TRUE(msg->mensagens().front().contains(c.mensagem)) << msg->mensagens().front().toStdString();
        }
        // The table and the list are both counted, as a deletion must show on the screen without
        // reopening it.
        EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadbanco").toInt(), c.contasDepois);
        EXPECT_EQ(tela->qryLista->linhas(), c.contasDepois);
        // Back to the list tab, because the next case starts with a click on the grid.
        escolherAba(tela->RzPageControl1, "Listagem");
    }
}

TEST_F(CadastroBancoTelaTest, ValorQueNaoENumeroRecusado) {
    abrir();
    duploCliqueLinha(tela->DBGrid1, 0);
    tecla(Qt::Key_F2);
    digitar(campo("Multa"), "2,5x");
    clicar(botaoDe(tela.get(), "btnSalvar"));
    // The whole list is compared, so exactly one message is allowed. It names the field by its
    // label on the screen, not by its column.
    EXPECT_EQ(msg->mensagens(), QStringList{"O valor de \"Multa por Atraso\" não é um número."});
    EXPECT_EQ(estados(), "001100");
    // The screen is still in editing, so the value can be corrected and saved without opening the
    // account again.
    digitar(campo("Multa"), "2,50");
    clicar(botaoDe(tela.get(), "btnSalvar"));
    EXPECT_EQ(coluna("Multa", 1).toString(), "2.5000");
}

// The account table gone under the open screen: "Salvar" tells it once in
// Portuguese, the screen stays in editing with what was typed, and saves once
// the table is back.
TEST_F(CadastroBancoTelaTest, SalvarSemATabelaAvisaEFicaEmEdicao) {
    abrir();
    duploCliqueLinha(tela->DBGrid1, 2);
    clicar(botaoDe(tela.get(), "btnAlterar"));
    digitar(campo("banco"), "BRADESCO PAGAMENTOS");
    {
        // The table is away only inside this block, so the checks in it run while it is still
        // missing.
        TabelaRetirada fora("cadbanco");
        clicar(botaoDe(tela.get(), "btnSalvar"));
        esperarUmaMensagemDeTabelaAusente(*msg, "cadbanco");
        EXPECT_TRUE(tela->registro.editando());
        EXPECT_EQ(campo("banco")->text(), "BRADESCO PAGAMENTOS");
    }
    // Without this the message from the failed save would still be listed and the check after the
    // second save would fail.
    msg->dialogos.clear();
    clicar(botaoDe(tela.get(), "btnSalvar"));
    EXPECT_TRUE(msg->mensagens().isEmpty());
    EXPECT_EQ(coluna("banco", 3).toString(), "BRADESCO PAGAMENTOS");
}

/*
 * Drives the seal register by setting its widgets and firing their clicks, actions and slots
 * directly, then checks the messages, the filtered list and the row counts in cadselo. Every test
 * begins with two active employees, an inactive one and a new form. Answers to questions are
 * queued in msg before the action that asks, and recorded dialogs are cleared between steps so
 * that a check sees only the latest ones. The range test is one chain: its cases build on the rows
 * left by those before them, so their order matters.
 */
#include "core/BancoDados.h"
#include "calls/TfrmCadSelo.h"
#include "screens/base/Grade.h"
#include "tests/calls/TabelasChamados.h"
#include "tests/support/BancoDeTeste.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

class CadSeloTelaTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        inserirFuncionario(7, "JOAO");
        inserirFuncionario(8, "PEDRO");
        executarSql("INSERT INTO cadfunc (codfunc, nome, ativo) VALUES (9, 'INATIVO', 'N')");
        // The employees are inserted first so that they are already in the table when the form
        // fills its lists.
        tela = std::make_unique<TfrmCadSelo>();
    }
    void TearDown() override {
        // Destroys the form while the test database is still up. Left to the member's own
        // destructor, it would outlive the base TearDown.
        tela.reset();
        TesteComBanco::TearDown();
    }
    // Fills in the range, the type and the employee, but starts no action. Type 0 is LACRE and 1
    // is SELO; employee index 0 is "<< NENHUM >>", 1 is JOAO and 2 is PEDRO.
    void faixa(const QString& ini, const QString& fim, int tipo = 0, int funcionarioIndice = 0) {
        tela->edtInicio->setText(ini);
        tela->edtFim->setText(fim);
        tela->RadioGroup1->button(tipo)->click();
        tela->DBLookupComboBox1->setCurrentIndex(funcionarioIndice);
    }
    // The condition goes into the SQL as written, so passing "1" counts the whole table.
    static int contar(const QString& onde) {
        return valorUnico("SELECT COUNT(*) FROM cadselo WHERE " + onde).toInt();
    }
    std::unique_ptr<TfrmCadSelo> tela;
};

} // namespace

TEST_F(CadSeloTelaTest, AbreNaListagemComListasEPadroes) {
    EXPECT_EQ(tela->windowTitle(), "CADASTRO DE SELOS E LACRES");
    EXPECT_EQ(tela->RzPageControl1->currentIndex(), 1);
    EXPECT_EQ(tela->RzPageControl1->tabText(0), "DETALHES");
    EXPECT_EQ(tela->RzPageControl1->tabText(1), "LISTAGEM");
    ASSERT_EQ(tela->DBLookupComboBox1->count(), 3); // active employees only
    EXPECT_EQ(tela->DBLookupComboBox1->itemText(0), "<< NENHUM >>");
    EXPECT_EQ(tela->DBLookupComboBox1->itemText(1), "JOAO");
    EXPECT_EQ(tela->DBLookupComboBox2->itemText(0), "<< TODOS >>");
    EXPECT_EQ(tela->RadioGroup1->checkedId(), 0);
    EXPECT_EQ(tela->dtRecebimento->date(), QDate::currentDate());
    EXPECT_EQ(tela->findChild<QPushButton*>("btnAtualizar")->text(), "PROCESSAR PEDIDO");
    EXPECT_EQ(tela->findChild<QLabel*>("lblEntrega")->text(), "ENTREGA AO FUCIONÁRIO");
    tela->edtInicio->setText("10");
    tela->edtFim->setText("10");
    // Both ends of the range count: 10 to 10 is 10 - 10 + 1 = 1, padded to two digits.
    EXPECT_EQ(tela->lblQuantidade->text(), "QUANTIDADE: 01");
    tela->edtFim->setText("");
    EXPECT_EQ(tela->lblQuantidade->text(), "QUANTIDADE: ");
    tela->edtFim->setText("12000");
    // setText does not emit editingFinished, so the signal is fired by hand to run the formatting.
    // The quantity must then still read "12.000" as 12000: 12000 - 10 + 1 = 11991.
    emit tela->edtFim->editingFinished();
    EXPECT_EQ(tela->edtFim->text(), "12.000");
    EXPECT_EQ(tela->lblQuantidade->text(), "QUANTIDADE: 11991");
}

TEST_F(CadSeloTelaTest, AcoesDeFaixaComMensagensEContagem) {
    struct Caso {
        const char* nome;
        std::function<void()> acao;
        QString mensagem;
        QString onde;
        int linhas;
    };
    // Running totals: 1000 to 1009 creates 10 LACRE rows. The range 1005 to 1020 overlaps them and
    // adds nothing, not even its free numbers. The same numbers as SELO are accepted, giving 12
    // rows in all. Transfers only change the employee, and deleting 1008 and 1009 leaves 8 LACRE
    // rows.
    const Caso casos[] = {
        {"recebe lacres para o JOAO", [&] { faixa("1.000", "1.009", 0, 1); tela->btnAtualizar->click(); },
         "Criação feita com sucesso: 10 registro(s) criado(s)", "tipo = 'LACRE' AND codfunc = 7 AND dtentrega IS NOT NULL", 10},
        {"sobreposta", [&] { faixa("1005", "1020", 0); tela->btnAtualizar->click(); },
         "Já existem lançamentos com essa sequência", "tipo = 'LACRE'", 10},
        {"mesmos numeros como selo sem funcionario", [&] { faixa("1005", "1006", 1); tela->btnAtualizar->click(); },
         "Criação feita com sucesso: 2 registro(s) criado(s)", "tipo = 'SELO' AND codfunc = 0 AND dtentrega IS NULL", 2},
        {"invertida", [&] { faixa("20", "10"); tela->btnAtualizar->click(); }, "Sequência inválida", "1", 12},
        {"distribui parte para o PEDRO", [&] { faixa("1000", "1004", 0, 2); tela->AdvGlowButton2->click(); },
         "Transferência feita com sucesso: 5 registro(s) transferido(s)", "codfunc = 8", 5},
        {"distribui onde nao ha", [&] { faixa("1", "5", 0, 2); tela->AdvGlowButton2->click(); },
         "Nenhum registro foi transferido", "codfunc = 8", 5},
        {"exclui faixa", [&] { msg->respostas.push_back(Resposta::Sim); faixa("1008", "1009", 0); tela->btnExcluir->click(); },
         "Faixa excluída com sucesso: 2 registro(s) excluído(s)", "tipo = 'LACRE'", 8},
        {"exclui faixa recusada na pergunta", [&] { msg->respostas.push_back(Resposta::Nao); faixa("1000", "1007", 0); tela->btnExcluir->click(); },
         "", "tipo = 'LACRE'", 8},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        msg->dialogos.clear();
        c.acao();
        // An empty expected text means that no message may appear, as when the question is
        // answered with Nao.
        if (c.mensagem.isEmpty())
            EXPECT_TRUE(msg->mensagens().isEmpty());
        else
            EXPECT_EQ(msg->mensagens(), QStringList{c.mensagem});
        EXPECT_EQ(contar(c.onde), c.linhas);
    }
    // The list follows the actions; the gauge ran to the range's end.
    EXPECT_EQ(tela->Gauge1->value(), tela->Gauge1->maximum());
    // The 8 are the remaining LACRE rows; the two SELO rows are left out by the list's default
    // type.
    EXPECT_EQ(tela->lblQtdLista->text(), "QUANTIDADE: 08");
}

TEST_F(CadSeloTelaTest, ListagemFiltraEPopupExcluirELiberar) {
    const qint64 usado = inserirSelo("LACRE", 50, 7);
    inserirSelo("LACRE", 51, 7);
    inserirSelo("SELO", 52, 8);
    executarSql("UPDATE cadselo SET status = 'UTILIZADO', chamado = 3, codid = 4, codcli = 2 WHERE codselo = ?", {usado});
    tela = std::make_unique<TfrmCadSelo>(); // the status list is read when the screen opens
    EXPECT_EQ(tela->DBLookupComboBox2->count(), 3);
    EXPECT_EQ(tela->qrySelo->linhas(), 2); // "LACRE" by default
    tela->RadioGroup2->button(2)->click();
    EXPECT_EQ(tela->qrySelo->linhas(), 3);
    EXPECT_EQ(tela->lblQtdLista->text(), "QUANTIDADE: 03");
    // The search also matches employee names, whatever the case, and only seal 52 belongs to
    // PEDRO.
    tela->Edit1->setText("pedro");
    EXPECT_EQ(tela->qrySelo->linhas(), 1);
    tela->Edit1->setText("");
    tela->DBLookupComboBox3->setCurrentIndex(1); // JOAO
    // Setting the index from code does not close a list as a user would, so the slot is called
    // directly. It also applies the employee chosen in DBLookupComboBox3, leaving seals 50 and 51.
    tela->DBLookupComboBox2CloseUp();
    EXPECT_EQ(tela->qrySelo->linhas(), 2);
    // The filters add up: of JOAO's two seals, only number 50 is UTILIZADO.
    tela->DBLookupComboBox2->setCurrentIndex(tela->DBLookupComboBox2->findText("UTILIZADO"));
    tela->DBLookupComboBox2CloseUp();
    ASSERT_EQ(tela->qrySelo->linhas(), 1);
    EXPECT_EQ(tela->qrySelo->valor(0, "nome").toString(), "JOAO");

    tela->DBGrid1->selecionarLinha(0);
    tela->EXCLUIR1->trigger();
    EXPECT_EQ(msg->mensagens(), QStringList{"Item já está presente em um chamado"});
    EXPECT_EQ(contar("1"), 3);

    msg->dialogos.clear();
    msg->respostas.push_back(Resposta::Sim);
    tela->L1->trigger();
    EXPECT_EQ(msg->mensagens(), QStringList{"Item já está presente em um chamado"});
    EXPECT_EQ(msg->perguntas(), QStringList{"Liberar para uso esse item?"});
    // The release makes the seal available and sets codid to 0, but leaves it with employee 7.
    EXPECT_EQ(contar("codselo = " + QString::number(usado) + " AND status = 'DISPONIVEL' AND codfunc = 7 AND codid = 0"), 1);

    // Now free: EXCLUIR asks and deletes.
    tela->DBLookupComboBox2->setCurrentIndex(0);
    tela->DBLookupComboBox2CloseUp();
    tela->DBGrid1->selecionarLinha(0);
    msg->dialogos.clear();
    msg->respostas.push_back(Resposta::Sim);
    tela->EXCLUIR1->trigger();
    EXPECT_EQ(msg->perguntas(), QStringList{"Excluir esse item?"});
    EXPECT_EQ(contar("1"), 2);

    // An empty list.
    tela->Edit1->setText("999999");
    msg->dialogos.clear();
    tela->EXCLUIR1->trigger();
    EXPECT_EQ(msg->mensagens(), QStringList{"Não há registros"});
}

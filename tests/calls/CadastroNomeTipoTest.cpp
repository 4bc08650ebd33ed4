/*
 * Drives the manufacturer and model screens through simulated clicks and keys, then checks the
 * widgets, the button states and the stored rows. A table of parameters describes both screens, so
 * tests that loop over it run the same steps on each, while two tests pick one screen by index.
 * Rows are inserted first, then the screen is opened, since the checks right after opening already
 * expect the first row in the edit field. The path tested is browse, double click, Editar, then
 * Salvar, Excluir or Cancelar, and back to browsing.
 */
#include "calls/TfrmCadFabricante.h"
#include "calls/TfrmCadModelo.h"
#include "screens/base/Grade.h"
#include "tests/support/Entrada.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/TabelasCadastro.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

// One row per screen under test. The QString members are filled by position and share a type, so a
// swapped pair would still compile and only show up as a wrong title or a failing query.
struct Gemea {
    const char* nome;
    // Returns a new form through a raw pointer that the caller owns; abrir() takes it over at
    // once.
    std::function<CadastroNomeTipo*()> criar;
    QString tabela, chave, coluna, caption, tituloLista, tituloNome;
};

// The order matters: index 0 is the manufacturer screen and index 1 the model screen, and the
// tests that run on a single screen pick it that way. The static local is built on the first call
// and lives until the program ends, so the returned reference stays valid.
const std::vector<Gemea>& gemeas()
{
    static const std::vector<Gemea> g = {
        {"fabricantes", [] { return new TfrmCadFabricante; }, "cadfabricante", "CodFabricante", "fabricante",
         "FABRICANTE", "RELAÇÃO DE FABRICANTES", "FABRICANTE"},
        {"modelos", [] { return new TfrmCadModelo; }, "cadmodelo", "CodModelo", "modelo", "MODELOS",
         "RELAÇÃO DE MODELOS", "MODELO"},
    };
    return g;
}

class CadastroNomeTipoTest : public TesteComBanco {
protected:
    // The returned pointer is the form's only owner here. In the loops it dies at the end of the
    // pass, so the first screen is gone before the second one is built.
    static std::unique_ptr<CadastroNomeTipo> abrir(const Gemea& g)
    {
        std::unique_ptr<CadastroNomeTipo> t(g.criar());
        t->show();
        return t;
    }
    // Picks the insert helper by table name; a table other than cadfabricante goes to the model
    // helper, so a third entry in gemeas() would need its own branch.
    static void inserirNome(const Gemea& g, const QString& nome, const QString& tipo = QStringLiteral("BOMBA"))
    {
        if (g.tabela == QLatin1String("cadfabricante"))
            inserirFabricante(nome, tipo);
        else
            inserirModelo(nome, tipo);
    }
    // Reads the names from the table and not from the grid, so a test sees what was really
    // written. The ORDER BY gives the list a fixed order to compare with.
    static QStringList nomesGravados(const Gemea& g)
    {
        // Table and column names cannot be bound as SQL parameters, so they are put into the text;
        // they come from the fixed entries in gemeas(). Both places marked %1 get the column name.
        Consulta q(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(g.coluna, g.tabela));
        q.exigir();
        QStringList r;
        while (q.proximo())
            r << q.valor(0).toString();
        return r;
    }
    static void clicarBotao(QWidget* t, const char* nome) { clicar(botaoDe(t, nome)); }
};

} // namespace

TEST_F(CadastroNomeTipoTest, NovoESalvarNasDuasTelas) {
    for (const Gemea& g : gemeas()) {
        SCOPED_TRACE(g.nome);
        // The name sorts after both names saved below, and the type differs from the BOMBA
        // expected after "Novo".
        inserirNome(g, "ZZ ULTIMO", "FILTRO");
        auto t = abrir(g);
        EXPECT_EQ(t->windowTitle(), g.caption);
        EXPECT_EQ(t->lblTituloLista->text(), g.tituloLista);
        EXPECT_EQ(t->modelo->headerData(1, Qt::Horizontal).toString(), g.tituloNome);
        // One digit per button, 1 for enabled. The second digit is "Editar": it is 0 here and
        // turns to 1 after a double click on a row.
        EXPECT_EQ(estadosBotoes(t.get()), "100001");
        EXPECT_FALSE(t->edtDescricao->isEnabled()) << "browsing: the fields are read-only";
        EXPECT_FALSE(t->cbTipo->isEnabled());
        // the first row is shown
        EXPECT_EQ(t->edtDescricao->text(), "ZZ ULTIMO");

        clicarBotao(t.get(), "btnNovo");
        EXPECT_EQ(estadosBotoes(t.get()), "001100");
        EXPECT_TRUE(t->edtDescricao->isEnabled());
        EXPECT_FALSE(t->DBGrid1->isEnabled());
        // The row on display has type FILTRO, so BOMBA shows that "Novo" sets its own default
        // instead of keeping the type of the last row.
        EXPECT_EQ(t->cbTipo->currentText(), "BOMBA");
        // Typed in lower case with a blank at the end: the field turns it to upper case and the
        // blank is kept.
        QTest::keyClicks(t->edtDescricao, "wayne ");
        EXPECT_EQ(t->edtDescricao->text(), "WAYNE ");
        clicarBotao(t.get(), "btnSalvar");
        EXPECT_EQ(estadosBotoes(t.get()), "100001");
        EXPECT_FALSE(t->edtDescricao->isEnabled());
        EXPECT_TRUE(t->DBGrid1->isEnabled());
        // Whether this WHERE tells 'WAYNE' from 'WAYNE ' depends on the collation; the exact check
        // of the trailing blank is the string comparison on the model further down.
        EXPECT_EQ(valorUnico(QStringLiteral("SELECT tipo FROM %1 WHERE %2 = 'WAYNE '").arg(g.tabela, g.coluna))
                      .toString(),
                  "BOMBA");
        // the list is read again, ordered by name, and stands on the new row
        EXPECT_EQ(t->modelo->linhas(), 2);
        // 'WAYNE ' sorts before 'ZZ ULTIMO', so the new record takes row 0 although it was written
        // last.
        EXPECT_EQ(t->modelo->valor(0, g.coluna).toString(), "WAYNE ");
        EXPECT_EQ(t->DBGrid1->linhaAtual(), 0);

        // another type chosen before Salvar
        clicarBotao(t.get(), "btnNovo");
        // Nothing is selected or erased first, so finding exactly 'JAQUETADO' later also proves
        // that "Novo" emptied the field.
        QTest::keyClicks(t->edtDescricao, "jaquetado");
        escolher(t->cbTipo, "TANQUE");
        clicarBotao(t.get(), "btnSalvar");
        EXPECT_EQ(valorUnico(QStringLiteral("SELECT tipo FROM %1 WHERE %2 = 'JAQUETADO'").arg(g.tabela, g.coluna))
                      .toString(),
                  "TANQUE");
        EXPECT_TRUE(msg->dialogos.isEmpty());
    }
}

// The row a click or a double click lands on is the row "Editar" and
// "Excluir" act on, not the one highlighted before.
TEST_F(CadastroNomeTipoTest, ExcluiALinhaClicada) {
    for (const Gemea& g : gemeas()) {
        SCOPED_TRACE(g.nome);
        // Rows are counted from 0 in name order: A is 0, B is 1, C is 2 and D is 3.
        for (const char* n : {"A", "B", "C", "D"})
            inserirNome(g, n);
        auto t = abrir(g);
        ASSERT_EQ(t->edtDescricao->text(), "A");

        clicarLinha(t->DBGrid1, 2);
        EXPECT_EQ(t->edtDescricao->text(), "C") << "a click loads the clicked row";
        // "Excluir" is reached in three steps: the double click enables "Editar", "Editar" starts
        // the edit, and only then can the row be deleted.
        duploCliqueLinha(t->DBGrid1, 2);
        clicarBotao(t.get(), "btnAlterar");
        clicarBotao(t.get(), "btnExcluir");
        EXPECT_EQ(nomesGravados(g), (QStringList{"A", "B", "D"}));

        // straight to a double click on another row
        duploCliqueLinha(t->DBGrid1, 2);
        // With C deleted the list is A, B, D, so the same row 2 now holds D.
        EXPECT_EQ(t->edtDescricao->text(), "D");
        clicarBotao(t.get(), "btnAlterar");
        clicarBotao(t.get(), "btnExcluir");
        EXPECT_EQ(nomesGravados(g), (QStringList{"A", "B"}));

        // the keys move the record too
        clicarLinha(t->DBGrid1, 0);
        // From row 0 one step down lands on row 1, which is B, and the edit field must follow
        // without a click.
        QTest::keyClick(t->DBGrid1, Qt::Key_Down);
        EXPECT_EQ(t->edtDescricao->text(), "B");
        duploCliqueLinha(t->DBGrid1, 1);
        clicarBotao(t.get(), "btnAlterar");
        // Typed keys are inserted at the cursor, so the old text has to be selected to be
        // replaced; without this the name would not become exactly "BB".
        t->edtDescricao->selectAll();
        QTest::keyClicks(t->edtDescricao, "bb");
        clicarBotao(t.get(), "btnSalvar");
        EXPECT_EQ(nomesGravados(g), (QStringList{"A", "BB"}));
        EXPECT_TRUE(msg->dialogos.isEmpty());
    }
}

// Walks the button states step by step: 100001 while browsing, 110001 after a double click, 001110
// while editing, and 100001 again after the delete. An empty dialog list shows that the delete
// asked nothing.
TEST_F(CadastroNomeTipoTest, ExcluirSoDepoisDeEditarESemPergunta) {
    for (const Gemea& g : gemeas()) {
        SCOPED_TRACE(g.nome);
        inserirNome(g, "A");
        inserirNome(g, "B");
        auto t = abrir(g);
        EXPECT_FALSE(botaoDe(t.get(), "btnAlterar")->isEnabled());
        clicarLinha(t->DBGrid1, 1);
        EXPECT_EQ(t->edtDescricao->text(), "B");
        EXPECT_EQ(estadosBotoes(t.get()), "100001") << "a click alone does not offer Editar";
        duploCliqueLinha(t->DBGrid1, 1);
        EXPECT_EQ(estadosBotoes(t.get()), "110001");
        clicarBotao(t.get(), "btnAlterar");
        EXPECT_EQ(estadosBotoes(t.get()), "001110");
        clicarBotao(t.get(), "btnExcluir");
        EXPECT_TRUE(msg->dialogos.isEmpty());
        EXPECT_EQ(nomesGravados(g), QStringList{"A"});
        // The delete also takes "Editar" away again, so the row now on display needs its own
        // double click before it can be edited.
        EXPECT_EQ(estadosBotoes(t.get()), "100001");
        EXPECT_EQ(t->modelo->linhas(), 1);
    }
}

TEST_F(CadastroNomeTipoTest, EnterNaListaSoNosModelos) {
    for (const Gemea& g : gemeas()) {
        inserirNome(g, "A");
        inserirNome(g, "B");
        auto t = abrir(g);
        t->DBGrid1->setFocus();
        QTest::keyClick(t->DBGrid1, Qt::Key_Down);
        QTest::keyClick(t->DBGrid1, Qt::Key_Return);
        // Return acts like a double click on the model screen only. On the manufacturer screen it
        // must leave "Editar" disabled, yet the Down key has moved both screens to B.
        EXPECT_EQ(botaoDe(t.get(), "btnAlterar")->isEnabled(), g.tabela == "cadmodelo") << g.nome;
        EXPECT_EQ(t->edtDescricao->text(), "B") << g.nome;
    }
}

TEST_F(CadastroNomeTipoTest, CancelarDescartaEDigitarNavegandoNaoMuda) {
    const Gemea& g = gemeas()[0];
    inserirFabricante("GILBARCO");
    auto t = abrir(g);
    // Keys sent to a disabled field have no effect, so the text must stay as loaded.
    QTest::keyClicks(t->edtDescricao, "x");
    EXPECT_EQ(t->edtDescricao->text(), "GILBARCO") << "the field is locked while browsing";
    duploCliqueLinha(t->DBGrid1, 0);
    clicarBotao(t.get(), "btnAlterar");
    t->edtDescricao->selectAll();
    QTest::keyClicks(t->edtDescricao, "outro");
    clicarBotao(t.get(), "btnCancelar");
    EXPECT_EQ(t->edtDescricao->text(), "GILBARCO");
    // The table holds a single row, so no WHERE is needed to show that the edit never reached it.
    EXPECT_EQ(valorUnico("SELECT fabricante FROM cadfabricante").toString(), "GILBARCO");
    EXPECT_EQ(estadosBotoes(t.get()), "100001");
}

TEST_F(CadastroNomeTipoTest, NomeDeCinquentaCaracteresGuardadoInteiro) {
    const QString nome = QString(50, 'X');
    for (const Gemea& g : gemeas()) {
        auto t = abrir(g);
        clicarBotao(t.get(), "btnNovo");
        // 52 keys are sent and the last two are dropped, so the save goes through with exactly 50
        // characters. The stored name has to match in full, so the column must hold 50 as well.
        QTest::keyClicks(t->edtDescricao, nome + "YZ"); // the field takes 50
        clicarBotao(t.get(), "btnSalvar");
        EXPECT_EQ(nomesGravados(g), QStringList{nome}) << g.nome;
    }
}

TEST_F(CadastroNomeTipoTest, EscSaiSoNavegando) {
    const Gemea& g = gemeas()[1];
    auto t = abrir(g);
    clicarBotao(t.get(), "btnNovo");
    // The key goes to the edit field because the grid is disabled while a new row is open; after
    // "Cancelar" the grid takes it.
    QTest::keyClick(t->edtDescricao, Qt::Key_Escape);
    EXPECT_TRUE(t->isVisible()) << "Sair is disabled while a row is new";
    clicarBotao(t.get(), "btnCancelar");
    QTest::keyClick(t->DBGrid1, Qt::Key_Escape);
    // The form is read after it closed and still belongs to t, so closing may hide it but must not
    // delete it.
    EXPECT_FALSE(t->isVisible());
}

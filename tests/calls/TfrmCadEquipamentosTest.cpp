// The equipment register driven as a person does: clicks on rows, tabs,
// buttons and lists, typed text and keys.
#include "cadastros/TfrmCadCliente.h"
#include "calls/TfrmCadEquipamentos.h"
#include "calls/TfrmCadFabricante.h"
#include "calls/TfrmCadModelo.h"
#include "screens/base/Grade.h"
#include "tests/support/Entrada.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Modais.h"
#include "tests/support/TabelasCadastro.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

// Fixture with two customers, of whom only code 2 (POSTO BETA) owns equipment, so code 1 serves
// both as the empty case and as the owner of newly added rows. Manufacturers and models are
// registered under two types, which lets the tests tell a filtered list from a full one.
class TfrmCadEquipamentosTest : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        inserir(ClienteTeste{.codcli = 1, .cliente = "POSTO ALFA"});
        inserir(ClienteTeste{.codcli = 2, .cliente = "POSTO BETA"});
        // B2 goes in before B1, so a grid that shows B1 first must be sorting the rows and not
        // just returning them in insertion order.
        inserir(EquipamentoTeste{.codcli = 2, .numserie = "B2", .tipo = "TANQUE", .numequipamento = 2,
                                 .fabricante = "ZELLER", .modelo = "JAQUETADO"});
        inserir(EquipamentoTeste{.codcli = 2, .numserie = "B1", .fabricante = "WAYNE", .modelo = "PRIME"});
        inserirFabricante("WAYNE");
        inserirFabricante("GILBARCO");
        inserirFabricante("ZELLER", "TANQUE");
        inserirModelo("HELIX");
        inserirModelo("JAQUETADO", "TANQUE");
        inserirModelo("PRIME");
    }
    void TearDown() override
    {
        // One test points this global at a register on its own stack. Clearing it here leaves no
        // customer register behind for the next test.
        frmCadCliente = nullptr;
        TesteComBanco::TearDown();
    }
    static void mostrar(QWidget* t)
    {
        t->show();
        t->activateWindow();
        // Key presses and focus changes in the tests depend on an active window. A timeout is
        // recorded as a failure but does not stop the test.
        EXPECT_TRUE(QTest::qWaitForWindowActive(t));
    }
    static void clicarBotao(QWidget* t, const char* nome) { clicar(botaoDe(t, nome)); }
    // Reads the entries without opening the list. That matters because a click on a list can
    // refill it, so this shows what was loaded up to now.
    static QStringList itens(QComboBox* cb)
    {
        QStringList r;
        for (int i = 0; i < cb->count(); ++i)
            r << cb->itemText(i);
        return r;
    }
    // Reads the stored row by serial number, as text in the order of the requested columns. Going
    // to the table and not to the form's fields is what proves that a save reached the database.
    static QStringList equipamento(const QString& numserie, const QStringList& colunas)
    {
        return lerLinha(QStringLiteral("cadequipamentos"), colunas, QStringLiteral("numserie"), numserie);
    }
};

} // namespace

TEST_F(TfrmCadEquipamentosTest, DaJanelaPrincipalComecaSemClienteENovoPedeUm) {
    ClienteEquipamento = "2"; // left by an earlier use
    TfrmCadEquipamentos t;
    mostrar(&t);
    EXPECT_EQ(t.windowTitle(), "CADASTRO DE EQUIPAMENTOS");
    // The value "2" set beforehand gives this check its meaning: the variable can only be empty if
    // the form cleared it.
    EXPECT_TRUE(ClienteEquipamento.isEmpty());
    EXPECT_EQ(t.PageControl1->currentWidget(), t.tsListagem);
    EXPECT_EQ(t.PageControl1->count(), 2);
    EXPECT_EQ(t.modeloClientes->linhas(), 2);
    // Across these tests the second digit is 1 only while a picked equipment is loaded ("110001"),
    // and "001100" appears during an insert or edit.
    EXPECT_EQ(estadosBotoes(&t), "100001");
    EXPECT_EQ(botaoDe(&t, "btnNovo")->text(), "Novo");
    // the equipment grid follows the list's current row
    EXPECT_EQ(t.modeloEquipamentos->linhas(), 0);
    // Row 1 is POSTO BETA with two equipments and row 0 is POSTO ALFA with none. Going back to row
    // 0 shows that the grid is emptied and does not keep the previous customer's rows.
    clicarLinha(t.gridClientes, 1);
    EXPECT_EQ(t.modeloEquipamentos->linhas(), 2);
    clicarLinha(t.gridClientes, 0);
    EXPECT_EQ(t.modeloEquipamentos->linhas(), 0);
    // Row 0 is highlighted at this point, yet Novo still refuses: a single click only previews a
    // customer, while a double click or Return chooses one.
    clicarBotao(&t, "btnNovo");
    EXPECT_EQ(msg->mensagens(), QStringList{"Escolha o cliente na LISTAGEM antes de incluir um equipamento."});
    EXPECT_EQ(t.registro.estado(), Registro::Estado::Fechado);
    EXPECT_EQ(t.PageControl1->currentWidget(), t.tsListagem);
}

TEST_F(TfrmCadEquipamentosTest, EscolhaDoClienteCarregaOPrimeiroEquipamento) {
    TfrmCadEquipamentos t;
    mostrar(&t);
    clicarLinha(t.gridClientes, 0);
    // The click before this fixes the starting row, so Down lands on row 1, POSTO BETA, and Return
    // then chooses it.
    QTest::keyClick(t.gridClientes, Qt::Key_Down);
    QTest::keyClick(t.gridClientes, Qt::Key_Return);
    EXPECT_EQ(ClienteEquipamento, "2");
    EXPECT_EQ(t.PageControl1->currentWidget(), t.tsDetalhes);
    EXPECT_EQ(t.edtNumSerie->text(), "B1") << "ordered by position, then type";
    EXPECT_EQ(t.lblCliente->text(), "POSTO BETA");
    EXPECT_EQ(t.lblFantasia->text(), "POSTO BETA LTDA");
    EXPECT_EQ(t.lblCidade->text(), "SANTOS");
    EXPECT_EQ(estadosBotoes(&t), "110001");
    EXPECT_FALSE(t.edtNumSerie->isEnabled());
    // a pick in the equipment grid
    duploCliqueLinha(t.gridEquipamentos, 1);
    EXPECT_EQ(t.edtNumSerie->text(), "B2");
    EXPECT_EQ(t.cbFabricante->currentText(), "ZELLER");
    EXPECT_EQ(t.cbModelo->currentText(), "JAQUETADO");
}

// A click on an equipment row loads that row: "Editar" changes the clicked
// equipment, not the one highlighted before.
TEST_F(TfrmCadEquipamentosTest, EditarAgeNoEquipamentoClicado) {
    TfrmCadEquipamentos t;
    mostrar(&t);
    duploCliqueLinha(t.gridClientes, 1);
    // Stops the test if B1 is not the loaded equipment, because the click on the other row would
    // then prove nothing.
    ASSERT_EQ(t.edtNumSerie->text(), "B1");
    clicarLinha(t.gridEquipamentos, 1);
    EXPECT_EQ(t.edtNumSerie->text(), "B2");
    clicarBotao(&t, "btnAlterar");
    t.edtNumSerie->selectAll();
    // The field turns typed letters into upper case, so the row is looked up as B2-X afterwards.
    QTest::keyClicks(t.edtNumSerie, "b2-x");
    clicarBotao(&t, "btnSalvar");
    EXPECT_EQ(equipamento("B2-X", {"tipo"}), QStringList{"TANQUE"});
    // B1 must still exist under its old serial number, which shows that the edit touched the
    // clicked row alone.
    EXPECT_EQ(equipamento("B1", {"tipo"}), QStringList{"BOMBA"});
}

TEST_F(TfrmCadEquipamentosTest, NovoComPadroesESalvarSemValidacao) {
    TfrmCadEquipamentos t;
    mostrar(&t);
    duploCliqueLinha(t.gridClientes, 0);
    ASSERT_EQ(ClienteEquipamento, "1");
    clicarBotao(&t, "btnNovo");
    EXPECT_EQ(estadosBotoes(&t), "001100");
    EXPECT_EQ(t.cbTipo->currentText(), "BOMBA");
    EXPECT_EQ(t.cbCombustivel->currentText(), "GASOLINA COMUM");
    EXPECT_EQ(t.edtDtCadastro->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_TRUE(t.chkAtivo->isChecked());
    EXPECT_EQ(t.spnNumEquipamento->value(), 1);
    EXPECT_EQ(t.lblCliente->text(), "POSTO ALFA");
    // a tank keeps the fuel unless another is chosen
    escolher(t.cbTipo, "TANQUE");
    clicarBotao(&t, "btnSalvar"); // no serial number: accepted
    EXPECT_TRUE(msg->dialogos.isEmpty());
    // Customer 1 starts without equipment, so filtering by codcli finds just the row saved here,
    // even though it has no serial number to search by.
    Consulta q("SELECT codcli, tipo, tpcombustivel, ativo, numequipamento, dtcadastro, numserie FROM cadequipamentos"
               " WHERE codcli = 1");
    q.exigir();
    ASSERT_TRUE(q.proximo());
    EXPECT_EQ(q.valor(0).toInt(), 1);
    EXPECT_EQ(q.valor(1).toString(), "TANQUE");
    EXPECT_EQ(q.valor(2).toString(), "GASOLINA COMUM");
    EXPECT_EQ(q.valor(3).toString(), "S");
    EXPECT_EQ(q.valor(4).toInt(), 1);
    EXPECT_EQ(q.valor(5).toDate(), QDate::currentDate());
    // An empty text is accepted whether the column holds NULL or an empty string.
    EXPECT_TRUE(q.valor(6).toString().isEmpty());
    // after Salvar, Editar waits for a new pick
    EXPECT_EQ(estadosBotoes(&t), "100001");
    EXPECT_EQ(t.modeloEquipamentos->linhas(), 1);
}

TEST_F(TfrmCadEquipamentosTest, TipoReleListasEONomeEscolhidoFica) {
    TfrmCadEquipamentos t;
    mostrar(&t);
    // until the type is changed: every model, no manufacturer
    EXPECT_EQ(itens(t.cbModelo), (QStringList{"HELIX", "JAQUETADO", "PRIME"}));
    EXPECT_TRUE(itens(t.cbFabricante).isEmpty());
    duploCliqueLinha(t.gridClientes, 0);
    clicarBotao(&t, "btnNovo");
    // a click on the list reads the type's entries
    escolher(t.cbFabricante, "WAYNE");
    // ZELLER is absent because it is registered for TANQUE while a new record starts as BOMBA. The
    // names come sorted, although WAYNE was inserted before GILBARCO.
    EXPECT_EQ(itens(t.cbFabricante), (QStringList{"GILBARCO", "WAYNE"}));
    escolher(t.cbTipo, "TANQUE");
    EXPECT_EQ(itens(t.cbFabricante), QStringList{"ZELLER"});
    EXPECT_EQ(itens(t.cbModelo), QStringList{"JAQUETADO"});
    EXPECT_EQ(t.cbFabricante->currentText(), "WAYNE") << "the name chosen before stays";
    escolher(t.cbModelo, "JAQUETADO");
    clicarBotao(&t, "btnSalvar");
    Consulta q("SELECT fabricante, modelo, tipo FROM cadequipamentos WHERE codcli = 1");
    q.exigir();
    ASSERT_TRUE(q.proximo());
    // WAYNE is not among the TANQUE manufacturers listed above, so the save stores the name shown
    // and does not require it to be in the current list.
    EXPECT_EQ(q.valor(0).toString(), "WAYNE");
    EXPECT_EQ(q.valor(1).toString(), "JAQUETADO");
    EXPECT_EQ(q.valor(2).toString(), "TANQUE");
}

TEST_F(TfrmCadEquipamentosTest, NomeDeCinquentaCaracteresCabeNoEquipamento) {
    // 48 letters plus "ZZ" make exactly 50 characters. The different ending makes a cut of even
    // one character easy to see in the comparison.
    const QString longo = QString(48, 'M') + "ZZ";
    inserirFabricante(longo);
    TfrmCadEquipamentos t;
    mostrar(&t);
    duploCliqueLinha(t.gridClientes, 0);
    clicarBotao(&t, "btnNovo");
    escolher(t.cbFabricante, longo);
    clicarBotao(&t, "btnSalvar");
    EXPECT_TRUE(msg->dialogos.isEmpty());
    EXPECT_EQ(valorUnico("SELECT fabricante FROM cadequipamentos WHERE codcli = 1").toString(), longo);
}

TEST_F(TfrmCadEquipamentosTest, EditarECancelar) {
    TfrmCadEquipamentos t;
    mostrar(&t);
    duploCliqueLinha(t.gridClientes, 1);
    clicarBotao(&t, "btnAlterar");
    EXPECT_EQ(estadosBotoes(&t), "001100") << "Excluir is never offered";
    EXPECT_TRUE(t.edtNumSerie->isEnabled());
    t.edtNumSerie->selectAll();
    QTest::keyClicks(t.edtNumSerie, "novo");
    EXPECT_EQ(t.edtNumSerie->text(), "NOVO");
    // Cancelling restores the stored serial number and also drops the pick, so the edit button is
    // off until a row is chosen again.
    clicarBotao(&t, "btnCancelar");
    EXPECT_EQ(t.edtNumSerie->text(), "B1");
    EXPECT_EQ(estadosBotoes(&t), "100001");
    // Picks B1 again, since the cancel left nothing loaded for Editar to work on.
    duploCliqueLinha(t.gridEquipamentos, 0);
    clicarBotao(&t, "btnAlterar");
    t.edtNumSerie->selectAll();
    QTest::keyClicks(t.edtNumSerie, "b1-x");
    t.spnNumEquipamento->setFocus(Qt::TabFocusReason);
    // Selects the current number so that the typed 7 replaces it; otherwise the digit would be
    // added to those already there.
    QTest::keyClick(t.spnNumEquipamento, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(t.spnNumEquipamento, "7");
    clicarBotao(&t, "btnSalvar");
    EXPECT_EQ(equipamento("B1-X", {"numequipamento", "modelo"}), (QStringList{"7", "PRIME"}));
}

// Opened from the customer register: no list, that register's customer, the
// stored model shown (the list of models filled afterwards must not replace
// it) and kept by a save.
TEST_F(TfrmCadEquipamentosTest, DoCadastroDeClientesSemListagemComOClienteDele) {
    TfrmCadCliente cadastro;
    frmCadCliente = &cadastro;
    mostrar(&cadastro);
    clicarLinha(cadastro.DBGrid1, 1); // POSTO BETA
    escolherAba(cadastro.PageControl1, "EQUIPAMENTOS");
    // Registered before the click that opens the form, because the callback runs while the form is
    // open. Its final click on Sair closes the form and lets the test go on to the checks below.
    auto espera = quandoAbrir<TfrmCadEquipamentos>([](TfrmCadEquipamentos* t) {
        EXPECT_EQ(t->PageControl1->count(), 1);
        // indexOf returns -1 for a widget that is not one of the pages, so the list page has been
        // taken out of the tab control, not merely hidden behind the other.
        EXPECT_EQ(t->PageControl1->indexOf(t->tsListagem), -1);
        EXPECT_EQ(t->PageControl1->currentWidget(), t->tsDetalhes);
        EXPECT_EQ(ClienteEquipamento, "2");
        EXPECT_EQ(t->modeloEquipamentos->linhas(), 2);
        EXPECT_EQ(t->lblCliente->text(), "POSTO BETA");
        // the first equipment (B1) with its own manufacturer and model
        EXPECT_EQ(t->edtNumSerie->text(), "B1");
        EXPECT_EQ(t->cbModelo->currentText(), "PRIME");
        clicarLinha(t->gridEquipamentos, 1);
        EXPECT_EQ(t->edtNumSerie->text(), "B2");
        EXPECT_EQ(t->cbModelo->currentText(), "JAQUETADO");
        EXPECT_EQ(t->cbFabricante->currentText(), "ZELLER");
        duploCliqueLinha(t->gridEquipamentos, 1);
        clicarBotao(t, "btnAlterar");
        t->spnNumEquipamento->setFocus(Qt::TabFocusReason);
        // One step up takes B2 from 2 to 3, the number expected in the table after the form
        // closes.
        QTest::keyClick(t->spnNumEquipamento, Qt::Key_Up);
        clicarBotao(t, "btnSalvar");
        EXPECT_EQ(t->cbModelo->currentText(), "JAQUETADO");

        // No customer is chosen again before this insert. N3 must still be stored under customer
        // 2, so the save before it may not lose the customer received from the register.
        clicarBotao(t, "btnNovo");
        t->edtNumSerie->setFocus();
        QTest::keyClicks(t->edtNumSerie, "n3");
        clicarBotao(t, "btnSalvar");
        clicarBotao(t, "btnSair");
    });
    clicar(cadastro.btnEquipamentos);
    EXPECT_TRUE(espera->liberada()) << "shown, and freed when it closes";
    EXPECT_FALSE(frmCadEquipamentos);
    EXPECT_EQ(equipamento("B2", {"numequipamento", "modelo", "fabricante"}),
              (QStringList{"3", "JAQUETADO", "ZELLER"}));
    EXPECT_EQ(valorUnico("SELECT codcli FROM cadequipamentos WHERE numserie = 'N3'").toInt(), 2);
    // leaving refreshed the register's grid
    EXPECT_EQ(cadastro.modeloEquipamentos->linhas(), 3);
}

TEST_F(TfrmCadEquipamentosTest, IncluirFabricanteEModeloNovoAbremOsCadastros) {
    TfrmCadEquipamentos t;
    mostrar(&t);
    auto fabricantes = quandoAbrir<TfrmCadFabricante>([](TfrmCadFabricante* f) {
        EXPECT_EQ(frmCadFabricante.data(), f);
        clicarBotao(f, "btnSair");
    });
    // The form opens on the list page, so the page holding the two include buttons has to be
    // brought forward before they can be clicked.
    escolherAba(t.PageControl1, "DETALHES");
    clicar(t.btnIncluirFabricante);
    EXPECT_TRUE(fabricantes->liberada());
    EXPECT_FALSE(frmCadFabricante);

    auto modelos = quandoAbrir<TfrmCadModelo>([](TfrmCadModelo* m) {
        clicarBotao(m, "btnNovo");
        QTest::keyClicks(m->edtDescricao, "vista");
        clicarBotao(m, "btnSalvar");
        // Escape closes the form once the save has ended the insert; the checks after the click
        // need it closed and freed.
        teclar(m, Qt::Key_Escape);
    });
    clicar(t.btnIncluirModelo);
    EXPECT_TRUE(modelos->liberada());
    EXPECT_FALSE(frmCadModelo);
    // No type was chosen in the model form, so BOMBA is what gets stored with the name, which is
    // again in upper case.
    EXPECT_EQ(valorUnico("SELECT tipo FROM cadmodelo WHERE modelo = 'VISTA'").toString(), "BOMBA");
}

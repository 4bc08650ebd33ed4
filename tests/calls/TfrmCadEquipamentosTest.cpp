#include "cadastros/TfrmCadCliente.h"
#include "calls/TfrmCadEquipamentos.h"
#include "calls/TfrmCadFabricante.h"
#include "screens/base/Grade.h"
#include "tests/support/TabelasCadastro.h"
#include "tests/support/BancoDeTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

class TfrmCadEquipamentosTest : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        inserirClienteCadastro(1, "POSTO ALFA");
        inserirClienteCadastro(2, "POSTO BETA");
        executarSql("INSERT INTO cadequipamentos (codcli, numserie, tipo, numequipamento, fabricante) VALUES"
                    " (2, 'B2', 'TANQUE', 2, 'ZELLER'), (2, 'B1', 'BOMBA', 1, 'WAYNE')");
        executarSql("INSERT INTO cadfabricante (fabricante, tipo) VALUES ('WAYNE', 'BOMBA'), ('GILBARCO', 'BOMBA'),"
                    " ('ZELLER', 'TANQUE')");
        executarSql("INSERT INTO cadmodelo (modelo, tipo) VALUES ('HELIX', 'BOMBA'), ('JAQUETADO', 'TANQUE')");
    }
    void TearDown() override
    {
        frmCadCliente = nullptr;
        TesteComBanco::TearDown();
    }
    static QPushButton* botao(QWidget* t, const char* nome) { return botaoDe(t, nome); }
    static QString estados(QWidget* t) { return estadosBotoes(t); }
    static QStringList itens(QComboBox* cb)
    {
        QStringList r;
        for (int i = 0; i < cb->count(); ++i)
            r << cb->itemText(i);
        return r;
    }
    static void escolher(QComboBox* cb, const QString& texto)
    {
        const int i = cb->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        cb->setCurrentIndex(i);
        emit cb->activated(i);
    }
};

} // namespace

TEST_F(TfrmCadEquipamentosTest, DaJanelaPrincipalComecaSemClienteENovoPedeUm) {
    ClienteEquipamento = "2"; // left by an earlier use
    TfrmCadEquipamentos t;
    EXPECT_EQ(t.windowTitle(), "CADASTRO DE EQUIPAMENTOS");
    EXPECT_TRUE(ClienteEquipamento.isEmpty());
    EXPECT_EQ(t.PageControl1->currentWidget(), t.tsListagem);
    EXPECT_EQ(t.PageControl1->count(), 2);
    EXPECT_EQ(t.modeloClientes->linhas(), 2);
    EXPECT_EQ(estados(&t), "100001");
    EXPECT_EQ(botao(&t, "btnNovo")->text(), "Novo");
    // the equipment grid follows the list's current row
    t.gridClientes->selecionarLinha(1);
    EXPECT_EQ(t.modeloEquipamentos->linhas(), 2);
    botao(&t, "btnNovo")->click();
    EXPECT_EQ(msg->mensagens(), QStringList{"Escolha o cliente na LISTAGEM antes de incluir um equipamento."});
    EXPECT_EQ(t.registro.estado(), Registro::Estado::Fechado);
    EXPECT_EQ(t.PageControl1->currentWidget(), t.tsListagem);
}

TEST_F(TfrmCadEquipamentosTest, EscolhaDoClienteCarregaOPrimeiroEquipamento) {
    TfrmCadEquipamentos t;
    t.gridClientes->setFocus();
    t.gridClientes->selecionarLinha(1);
    QTest::keyClick(t.gridClientes, Qt::Key_Return);
    EXPECT_EQ(ClienteEquipamento, "2");
    EXPECT_EQ(t.PageControl1->currentWidget(), t.tsDetalhes);
    EXPECT_EQ(t.edtNumSerie->text(), "B1") << "ordered by position, then type";
    EXPECT_EQ(t.lblCliente->text(), "POSTO BETA");
    EXPECT_EQ(t.lblFantasia->text(), "POSTO BETA LTDA");
    EXPECT_EQ(t.lblCidade->text(), "SANTOS");
    EXPECT_EQ(estados(&t), "110001");
    EXPECT_FALSE(t.edtNumSerie->isEnabled());
    // a pick in the equipment grid
    emit t.gridEquipamentos->escolhido(1);
    EXPECT_EQ(t.edtNumSerie->text(), "B2");
    EXPECT_EQ(t.cbFabricante->currentText(), "ZELLER");
}

TEST_F(TfrmCadEquipamentosTest, NovoComPadroesESalvarSemValidacao) {
    TfrmCadEquipamentos t;
    emit t.gridClientes->escolhido(0);
    ASSERT_EQ(ClienteEquipamento, "1");
    botao(&t, "btnNovo")->click();
    EXPECT_EQ(estados(&t), "001100");
    EXPECT_EQ(t.cbTipo->currentText(), "BOMBA");
    EXPECT_EQ(t.cbCombustivel->currentText(), "GASOLINA COMUM");
    EXPECT_EQ(t.edtDtCadastro->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_TRUE(t.chkAtivo->isChecked());
    EXPECT_EQ(t.spnNumEquipamento->value(), 1);
    EXPECT_EQ(t.lblCliente->text(), "POSTO ALFA");
    // a tank keeps the fuel unless another is chosen
    escolher(t.cbTipo, "TANQUE");
    botao(&t, "btnSalvar")->click(); // no serial number: accepted
    EXPECT_TRUE(msg->dialogos.isEmpty());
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
    EXPECT_TRUE(q.valor(6).toString().isEmpty());
    // after Salvar, Editar waits for a new pick
    EXPECT_EQ(estados(&t), "100001");
    EXPECT_EQ(t.modeloEquipamentos->linhas(), 1);
}

TEST_F(TfrmCadEquipamentosTest, TipoReleListasEONomeEscolhidoFica) {
    TfrmCadEquipamentos t;
    // until the type is changed: every model, no manufacturer
    EXPECT_EQ(itens(t.cbModelo), (QStringList{"HELIX", "JAQUETADO"}));
    EXPECT_TRUE(itens(t.cbFabricante).isEmpty());
    emit t.gridClientes->escolhido(0);
    botao(&t, "btnNovo")->click();
    t.cbFabricante->showPopup(); // a click on the list reads the type's entries
    t.cbFabricante->hidePopup();
    EXPECT_EQ(itens(t.cbFabricante), (QStringList{"GILBARCO", "WAYNE"}));
    escolher(t.cbFabricante, "WAYNE");
    escolher(t.cbTipo, "TANQUE");
    EXPECT_EQ(itens(t.cbFabricante), QStringList{"ZELLER"});
    EXPECT_EQ(itens(t.cbModelo), QStringList{"JAQUETADO"});
    EXPECT_EQ(t.cbFabricante->currentText(), "WAYNE") << "the name chosen before stays";
    escolher(t.cbModelo, "JAQUETADO");
    botao(&t, "btnSalvar")->click();
    Consulta q("SELECT fabricante, modelo, tipo FROM cadequipamentos WHERE codcli = 1");
    q.exigir();
    ASSERT_TRUE(q.proximo());
    EXPECT_EQ(q.valor(0).toString(), "WAYNE");
    EXPECT_EQ(q.valor(1).toString(), "JAQUETADO");
    EXPECT_EQ(q.valor(2).toString(), "TANQUE");
}

TEST_F(TfrmCadEquipamentosTest, NomeDeCinquentaCaracteresCabeNoEquipamento) {
    const QString longo = QString(48, 'M') + "ZZ";
    executarSql("INSERT INTO cadfabricante (fabricante, tipo) VALUES (?, 'BOMBA')", {longo});
    TfrmCadEquipamentos t;
    emit t.gridClientes->escolhido(0);
    botao(&t, "btnNovo")->click();
    t.cbFabricante->showPopup();
    t.cbFabricante->hidePopup();
    escolher(t.cbFabricante, longo);
    botao(&t, "btnSalvar")->click();
    EXPECT_TRUE(msg->dialogos.isEmpty());
    EXPECT_EQ(valorUnico("SELECT fabricante FROM cadequipamentos WHERE codcli = 1").toString(), longo);
}

TEST_F(TfrmCadEquipamentosTest, EditarECancelar) {
    TfrmCadEquipamentos t;
    emit t.gridClientes->escolhido(1);
    botao(&t, "btnAlterar")->click();
    EXPECT_EQ(estados(&t), "001100") << "Excluir is never offered";
    EXPECT_TRUE(t.edtNumSerie->isEnabled());
    t.edtNumSerie->selectAll();
    QTest::keyClicks(t.edtNumSerie, "novo");
    EXPECT_EQ(t.edtNumSerie->text(), "NOVO");
    botao(&t, "btnCancelar")->click();
    EXPECT_EQ(t.edtNumSerie->text(), "B1");
    EXPECT_EQ(estados(&t), "100001");
    emit t.gridEquipamentos->escolhido(0);
    botao(&t, "btnAlterar")->click();
    t.edtNumSerie->selectAll();
    QTest::keyClicks(t.edtNumSerie, "b1-x");
    t.spnNumEquipamento->setValue(7);
    botao(&t, "btnSalvar")->click();
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadequipamentos WHERE numserie = 'B1-X' AND numequipamento = 7")
                  .toInt(),
              1);
}

TEST_F(TfrmCadEquipamentosTest, DoCadastroDeClientesSemListagemComOClienteDele) {
    TfrmCadCliente cadastro;
    frmCadCliente = &cadastro;
    cadastro.DBGrid1->selecionarLinha(1); // POSTO BETA
    bool vista = false;
    QTimer::singleShot(0, [&] {
        auto* t = frmCadEquipamentos.data();
        ASSERT_TRUE(t);
        vista = true;
        EXPECT_EQ(t->PageControl1->count(), 1);
        EXPECT_EQ(t->PageControl1->indexOf(t->tsListagem), -1);
        EXPECT_EQ(t->PageControl1->currentWidget(), t->tsDetalhes);
        EXPECT_EQ(ClienteEquipamento, "2");
        EXPECT_EQ(t->modeloEquipamentos->linhas(), 2);
        EXPECT_EQ(t->lblCliente->text(), "POSTO BETA");
        botao(t, "btnNovo")->click();
        t->edtNumSerie->setFocus();
        QTest::keyClicks(t->edtNumSerie, "n3");
        botao(t, "btnSalvar")->click();
        botao(t, "btnSair")->click();
    });
    cadastro.btnEquipamentos->click();
    EXPECT_TRUE(vista);
    EXPECT_FALSE(frmCadEquipamentos) << "freed when it closes";
    EXPECT_EQ(valorUnico("SELECT codcli FROM cadequipamentos WHERE numserie = 'N3'").toInt(), 2);
    // leaving refreshed the register's grid
    EXPECT_EQ(cadastro.modeloEquipamentos->linhas(), 3);
}

TEST_F(TfrmCadEquipamentosTest, IncluirFabricanteNovoAbreOCadastro) {
    TfrmCadEquipamentos t;
    bool visto = false;
    QTimer::singleShot(0, [&] {
        visto = frmCadFabricante && frmCadFabricante->isVisible();
        if (frmCadFabricante)
            botao(frmCadFabricante, "btnSair")->click();
    });
    t.btnIncluirFabricante->click();
    EXPECT_TRUE(visto);
    EXPECT_FALSE(frmCadFabricante);
}

// The dashboard opening calls in the program's own call screen.
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "calls/TfrmAberturaChamado.h"
#include "calls/TfrmResultados.h"
#include "screens/base/Grade.h"
#include "tests/calls/DadosResultados.h"
#include "tests/support/BancoDeTeste.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

class ResultadosAberturaChamadoTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        sessao().UsuarioLogin = QStringLiteral("ANA");
        sessao().UsuarioCodigo = QStringLiteral("4");
        executarSql("INSERT INTO cadusuario (codusur, login, status) VALUES (4, 'ANA', 'S')");
        inserirClienteResultado(1, "POSTO ALFA");
        inserirChamadoResultado({.codchamado = 50, .codcli = 1});
        inserirChamadoResultado({.codchamado = 51, .codcli = 1});
        // A responsible user, so that saving asks for none.
        executarSql("UPDATE cadchamado SET codresponsavel = 4");
        area = std::make_unique<QMdiArea>();
        area->resize(1300, 800);
        painel = new TfrmResultados();
        painel->colocarEm(area.get());
        area->show();
    }
    void TearDown() override {
        delete chamados::frmAberturaChamado.data();
        delete painel.data();
        area.reset();
        TesteComBanco::TearDown();
    }
    void abrirPendente(qint64 cod) {
        for (int i = 0; i < painel->qryPendentes->linhas(); ++i)
            if (painel->qryPendentes->valor(i, "codchamado").toLongLong() == cod) {
                painel->RzDBGrid2->selecionarLinha(i);
                QTest::keyClick(painel->RzDBGrid2, Qt::Key_Return);
                return;
            }
        FAIL() << "call not in the pending pane: " << cod;
    }

    std::unique_ptr<QMdiArea> area;
    QPointer<TfrmResultados> painel;
};

} // namespace

TEST_F(ResultadosAberturaChamadoTest, AbreNaTelaDeChamadosSoParaConsulta) {
    ASSERT_TRUE(chamados::frmAberturaChamado.isNull());
    abrirPendente(50);
    ASSERT_FALSE(chamados::frmAberturaChamado.isNull());
    chamados::TfrmAberturaChamado* t = chamados::frmAberturaChamado.data();
    EXPECT_EQ(t->codChamado(), 50);
    EXPECT_EQ(t->modoChamado(), chamados::ModoChamado::ChamadoExistente);
    EXPECT_EQ(t->chamadoConsulta(), chamados::ChamadoConsulta::SomenteLeitura);
    EXPECT_FALSE(t->tblChamado.editando());
    ASSERT_TRUE(t->janela());
    EXPECT_EQ(t->janela()->mdiArea(), area.get()); // beside the dashboard in the work area
    EXPECT_EQ(area->activeSubWindow(), t->janela());
}

TEST_F(ResultadosAberturaChamadoTest, SegundaAberturaRecusadaDeixaAEdicaoEmAndamento) {
    abrirPendente(50);
    chamados::TfrmAberturaChamado* t = chamados::frmAberturaChamado.data();
    ASSERT_TRUE(t);
    // The user opens the call for editing and types.
    t->btnAlterar->click();
    ASSERT_TRUE(t->tblChamado.editando());
    EXPECT_EQ(t->chamadoConsulta(), chamados::ChamadoConsulta::Editavel);
    QTest::keyClicks(t->edtAssunto, "TROCA DO BICO");
    area->setActiveSubWindow(painel->janela());

    // Meanwhile another call is picked on the dashboard.
    abrirPendente(51);
    EXPECT_EQ(msg->mensagens(), QStringList{"Rotina de chamados aberta"});
    EXPECT_EQ(chamados::frmAberturaChamado.data(), t); // no second call screen
    EXPECT_EQ(area->activeSubWindow(), t->janela()); // brought forward
    EXPECT_EQ(t->codChamado(), 50);
    EXPECT_EQ(t->chamadoConsulta(), chamados::ChamadoConsulta::Editavel);
    // The edit goes on: the next change is kept, and it saves.
    QTest::keyClicks(t->edtAssunto, " 2");
    EXPECT_TRUE(t->tblChamado.editando());
    t->btnSalvar->click();
    EXPECT_EQ(valorUnico("SELECT assunto FROM cadchamado WHERE codchamado = 50").toString(), "TROCA DO BICO 2");
}

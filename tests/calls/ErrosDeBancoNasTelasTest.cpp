// A table that goes away under an open screen: the click, key or timer tick
// that reads it ends in one message in Portuguese (the server's text only in
// the detail), the screen keeps what it showed and works again once the
// table is back. One test per kind of screen: a dialog register, the
// non-modal call screen, the STATUS dashboard and its timer.
#include "cadastros/TfrmCadCliente.h"
#include "calls/TfrmAberturaChamado.h"
#include "calls/TfrmResultados.h"
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "screens/base/Grade.h"
#include "tests/calls/DadosResultados.h"
#include "tests/calls/TabelasChamados.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/TabelasCadastro.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

class ErrosDeBancoNasTelasTest : public TesteComBanco {
protected:
    void esperarMensagemDaTabela(const QString& tabela, const QString& texto = TEXTO_TABELA_AUSENTE) {
        esperarUmaMensagemDeTabelaAusente(*msg, tabela, texto);
    }
};

// ---- Dialog register: the customer register ----

class CadastroClienteComErro : public ErrosDeBancoNasTelasTest {
protected:
    void SetUp() override {
        ErrosDeBancoNasTelasTest::SetUp();
        sessao().UsuarioLogin = "JOANA";
        sessao().UsuarioCodigo = "7";
        sessao().EmpresaCodigo = "1";
        inserirMunicipios();
        inserirClienteCadastro(1, "POSTO ALFA");
        inserirClienteCadastro(2, "POSTO BETA");
        inserirClienteCadastro(3, "REDE GAMA");
        tela = std::make_unique<TfrmCadCliente>();
        frmCadCliente = tela.get();
        tela->show();
    }
    void TearDown() override {
        tela.reset();
        ErrosDeBancoNasTelasTest::TearDown();
    }
    std::unique_ptr<TfrmCadCliente> tela;
};

TEST_F(CadastroClienteComErro, PesquisaDigitadaSemATabelaAvisaEMantemALista) {
    ASSERT_EQ(tela->modeloClientes->linhas(), 3);
    {
        TabelaRetirada fora("cadcliente");
        QTest::keyClicks(tela->edtPesquisa, "p");
        esperarMensagemDaTabela("cadcliente");
        // What the screen showed stays: the three rows and the record.
        EXPECT_EQ(tela->modeloClientes->linhas(), 3);
        EXPECT_EQ(tela->campo("edtCliente")->text(), "POSTO ALFA");
    }
    // The table is back: the next key searches as usual.
    QTest::keyClicks(tela->edtPesquisa, "o");
    EXPECT_EQ(tela->edtPesquisa->text(), "PO");
    EXPECT_EQ(tela->modeloClientes->linhas(), 2);
    EXPECT_EQ(msg->mensagens().size(), 1);
}

TEST_F(CadastroClienteComErro, SalvarSemATabelaAvisaEFicaEmEdicao) {
    // The first customer picked with Enter on the list, then "Editar".
    tela->DBGrid1->setFocus();
    QTest::keyClick(tela->DBGrid1, Qt::Key_Return);
    QTest::mouseClick(botaoDe(tela.get(), "btnAlterar"), Qt::LeftButton);
    ASSERT_TRUE(botaoDe(tela.get(), "btnSalvar")->isEnabled());
    QLineEdit* contato = tela->campo("edtContato");
    contato->selectAll();
    QTest::keyClicks(contato, "maria");
    {
        TabelaRetirada fora("cadcliente");
        QTest::mouseClick(botaoDe(tela.get(), "btnSalvar"), Qt::LeftButton);
        esperarMensagemDaTabela("cadcliente");
        // Still in edit with what was typed: it can be saved again.
        EXPECT_TRUE(botaoDe(tela.get(), "btnSalvar")->isEnabled());
        EXPECT_EQ(contato->text(), "MARIA");
    }
    QTest::mouseClick(botaoDe(tela.get(), "btnSalvar"), Qt::LeftButton);
    EXPECT_EQ(valorUnico("SELECT contato FROM cadcliente WHERE codcli = 1").toString(), "MARIA");
    EXPECT_FALSE(botaoDe(tela.get(), "btnSalvar")->isEnabled());
    EXPECT_EQ(msg->mensagens().size(), 1);
}

// ---- Non-modal screen: the call screen ----

class TelaChamadoComErro : public ErrosDeBancoNasTelasTest {
protected:
    void SetUp() override {
        ErrosDeBancoNasTelasTest::SetUp();
        sessao().UsuarioLogin = "ANA";
        sessao().UsuarioCodigo = "4";
        inserirCliente(30, "POSTO ESTRELA", "P");
        inserirChamadoResultado({.codchamado = 500, .codcli = 30});
        executarSql("INSERT INTO ChamadosItens (CodChamado, Data, Hora, Dizeres, CodUsuario, Usuario) "
                    "VALUES (500, '2026-03-10', '10:00:00', 'LIGAR ANTES', 4, 'ANA')");
        tela = std::make_unique<TfrmAberturaChamado>();
        tela->show();
    }
    void TearDown() override {
        tela.reset();
        ErrosDeBancoNasTelasTest::TearDown();
    }
    void irParaAbaDasNotas() {
        for (int i = 0; i < tela->RzPageControl1->count(); ++i)
            if (tela->RzPageControl1->widget(i)->isAncestorOf(tela->btnRefresh)) tela->RzPageControl1->setCurrentIndex(i);
        ASSERT_TRUE(tela->btnRefresh->isVisible());
    }
    std::unique_ptr<TfrmAberturaChamado> tela;
};

TEST_F(TelaChamadoComErro, AtualizarNotasSemATabelaAvisaEmVezDeMostrarVazio) {
    tela->carregarChamado(500);
    ASSERT_EQ(tela->qryListaDet->linhas(), 1);
    irParaAbaDasNotas();
    {
        TabelaRetirada fora("ChamadosItens");
        QTest::mouseClick(tela->btnRefresh, Qt::LeftButton);
        esperarMensagemDaTabela("chamadositens");
        EXPECT_EQ(tela->codChamado(), 500); // the call stays on the screen
    }
    QTest::mouseClick(tela->btnRefresh, Qt::LeftButton);
    ASSERT_EQ(tela->qryListaDet->linhas(), 1);
    EXPECT_EQ(tela->qryListaDet->valor(0, "Dizeres").toString(), "LIGAR ANTES");
    EXPECT_EQ(msg->mensagens().size(), 1);
}

TEST_F(TelaChamadoComErro, NovoSemATabelaDizQueNaoIniciouComOTextoDoServidorNoDetalhe) {
    {
        TabelaRetirada fora("cadchamado");
        QTest::mouseClick(tela->btnNovo, Qt::LeftButton);
        esperarMensagemDaTabela("cadchamado", "Erro ao iniciar novo chamado");
        EXPECT_FALSE(tela->chamadoAberto());
    }
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadchamado").toInt(), 1); // nothing written
    EXPECT_TRUE(tela->btnNovo->isEnabled());
}

// ---- The STATUS dashboard and its timer ----

class PainelComErro : public ErrosDeBancoNasTelasTest {
protected:
    void SetUp() override {
        ErrosDeBancoNasTelasTest::SetUp();
        sessao().UsuarioLogin = "MARIA";
        TfrmResultados::Hoje = [] { return QDate(2026, 4, 20); };
        TfrmResultados::IntervaloAtualizacaoMs = 3600000; // never due by itself: the test delivers the ticks
        inserirClienteResultado(1, "POSTO ALFA");
        inserirChamadoResultado({.codchamado = 10});
        inserirChamadoResultado({.codchamado = 11, .status = "FINALIZADO", .DtEncerrado = QDate(2026, 4, 1)});
        tela = std::make_unique<TfrmResultados>();
        tela->show();
    }
    void TearDown() override {
        tela.reset();
        TfrmResultados::Hoje = [] { return QDate::currentDate(); };
        TfrmResultados::IntervaloAtualizacaoMs = 300000;
        ErrosDeBancoNasTelasTest::TearDown();
    }
    // The timer's tick as the event loop delivers it.
    void tique() {
        ASSERT_TRUE(tela->Timer1->isActive());
        QTimerEvent e(tela->Timer1->timerId());
        QCoreApplication::sendEvent(tela->Timer1, &e);
    }
    std::unique_ptr<TfrmResultados> tela;
};

TEST_F(PainelComErro, TiqueSemATabelaDaUmaMensagemEOTimerEsperaEnquantoElaEstaAberta) {
    ASSERT_EQ(tela->qryPendentes->linhas(), 1);
    ASSERT_EQ(tela->qryCobranca->linhas(), 1);
    const int linhasDaLista = tela->qryLista->linhas();
    ASSERT_GT(linhasDaLista, 0);
    bool timerAtivoComAMensagem = true;
    int tiquesDuranteAMensagem = 0;
    msg->aoMostrar = [&](const Dialogo&) {
        timerAtivoComAMensagem = tela->Timer1->isActive();
        // Ticks that come due while the message is up (the timer's own signal).
        if (tiquesDuranteAMensagem++ == 0) {
            QMetaObject::invokeMethod(tela->Timer1, "timeout");
            QMetaObject::invokeMethod(tela->Timer1, "timeout");
        }
    };
    {
        TabelaRetirada fora("cadchamado");
        tique(); // the list and the three panes all fail
        esperarMensagemDaTabela("cadchamado");
        EXPECT_FALSE(timerAtivoComAMensagem);
        EXPECT_TRUE(tela->Timer1->isActive()); // back once the message is closed
        EXPECT_EQ(tela->qryPendentes->linhas(), 0);
        tique(); // the next tick: one message again, not one per pane
        EXPECT_EQ(msg->mensagens().size(), 2);
    }
    msg->aoMostrar = nullptr;
    tique();
    EXPECT_EQ(msg->mensagens().size(), 2);
    EXPECT_EQ(tela->qryPendentes->linhas(), 1);
    EXPECT_EQ(tela->qryCobranca->linhas(), 1);
    EXPECT_EQ(tela->qryLista->linhas(), linhasDaLista);
}

TEST_F(PainelComErro, AtualizarSemATabelaDaUmaMensagemEF5VoltaAFuncionar) {
    {
        TabelaRetirada fora("cadchamado");
        QTest::mouseClick(tela->btnAtualizar, Qt::LeftButton);
        esperarMensagemDaTabela("cadchamado");
        // F5 again: again one message for the three panes.
        QTest::keyClick(tela->btnAtualizar, Qt::Key_F5);
        EXPECT_EQ(msg->mensagens().size(), 2);
    }
    QTest::keyClick(tela->btnAtualizar, Qt::Key_F5);
    EXPECT_EQ(msg->mensagens().size(), 2);
    EXPECT_EQ(tela->qryPendentes->linhas(), 1);
    EXPECT_EQ(tela->qryCobranca->linhas(), 1);
}

} // namespace

// The main window's buttons: every one in place, rights with their refusals,
// the two ways of opening a screen, the ORÇAMENTO flag, the dashboard on resize.
#include "app/TelasPrincipal.h"
#include "app/TfrmPrincipalChamados.h"
#include "app/TfrmSuporte.h"
#include "core/Configuracao.h"
#include "core/Programa.h"
#include "core/Sessao.h"
#include "calls/TfrmResultados.h"
#include "cadastros/TfrmConsultaProdutos.h"
#include "screens/base/TfrmMultiTela.h"
#include "tests/support/Modais.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

// Exercises the main window's buttons, from the table in botoesPrincipal through the rights check
// to the opener registered for each action. Tests swap openers with definirAbertura, so a click
// can be counted, made to fail or given this small screen. The session's user and profile decide
// whether the opener runs at all. Screens opened through abrirNaoModal live in the work area and
// are tracked by references that empty themselves when the screen dies, which tells raising from
// creating. A second fixture with a database covers the product lookup and the real dashboard.
class TelaTeste : public TfrmMultiTela {
public:
    explicit TelaTeste(QWidget* dono = nullptr) : TfrmMultiTela(dono) { resize(600, 300); }
};
// QPointer turns null when its widget is destroyed. abrirNaoModal relies on that: a filled
// reference is brought forward, an empty one gets a new screen.
QPointer<TelaTeste> frmTelaTeste;
QPointer<TelaTeste> frmPainelTeste;

class PrincipalTeste : public TesteSemBanco {
protected:
    void SetUp() override {
        TesteSemBanco::SetUp();
        // A light dashboard in place of the real one (that reads the database).
        TfrmPrincipalChamados::trazerPainel = [this](TfrmPrincipalChamados* p) {
            // Counts the times the window asks for its dashboard, whether that creates the panel
            // or only raises it.
            ++painelTrazido;
            abrirNaoModal(frmPainelTeste, p->Image1, [p] { return new TelaTeste(p); });
        };
    }
    void TearDown() override {
        // The function holds this fixture's address, so it has to go before the fixture does.
        TfrmPrincipalChamados::trazerPainel = nullptr;
        // Deleting a null pointer does nothing, so tests that never opened the screen, or whose
        // window already took it along, pass here as well.
        delete frmTelaTeste.data();
        TesteSemBanco::TearDown();
    }
    void entrar(const QString& codigo, const QString& perfil) {
        sessao().UsuarioCodigo = codigo;
        sessao().UsuarioPerfil = perfil;
    }
    // Replaces an action's opener by one that counts.
    void contar(TfrmPrincipalChamados& j, const QString& acao) {
        // The action name is copied into the function, as the opener runs long after this call has
        // returned.
        j.definirAbertura(acao, [this, acao](QWidget*, QMdiArea*) { abertos.append(acao); });
    }
    QStringList abertos;
    int painelTrazido = 0;
};

QPushButton* botao(TfrmPrincipalChamados& j, const QString& nome) { return j.findChild<QPushButton*>(nome); }

} // namespace

TEST_F(PrincipalTeste, TodosOsBotoesNoLugarComSuasLegendas) {
    TfrmPrincipalChamados j;
    QHash<QString, int> porAba;
    for (const BotaoPrincipal& b : botoesPrincipal()) {
        SCOPED_TRACE(b.botao.toStdString());
        QPushButton* p = botao(j, b.botao);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->text(), b.titulo);
        EXPECT_EQ(p->parentWidget()->objectName(), b.aba) << "on its tab";
        // The button's state follows from whether the table entry carries an opener, so adding one
        // there is enough to enable it.
        EXPECT_EQ(p->isEnabled(), static_cast<bool>(b.abrir)) << "enabled exactly when its screen exists";
        ASSERT_TRUE(j.acao(b.acao));
        EXPECT_EQ(j.acao(b.acao)->objectName(), b.acao);
        ++porAba[b.aba];
    }
    // The table has 11 entries for this tab; Logoff and SAIR are not among them, hence 11 + 2 =
    // 13.
    EXPECT_EQ(porAba.value(QStringLiteral("OPERAÇÃO")) + 2, 13) << "with Logoff and SAIR";
    EXPECT_EQ(porAba.value(QStringLiteral("FINANCEIRO")), 19);
    EXPECT_EQ(porAba.value(QStringLiteral("UTILITÁRIOS")), 2);
    EXPECT_EQ(j.RzPageControl1->tabText(0), QStringLiteral("OPERAÇÃO"));
    EXPECT_EQ(j.RzPageControl1->tabText(1), QStringLiteral("FINANCEIRO"));
    EXPECT_EQ(j.RzPageControl1->tabText(2), QStringLiteral("UTILITÁRIOS"));
    EXPECT_EQ(botao(j, QStringLiteral("btnOpPedidoCompraExecute"))->text(), QStringLiteral("PEDIDO    COMPRA"));
    EXPECT_TRUE(botao(j, QStringLiteral("AdvGlowButton44"))->isEnabled()) << "SUPORTE";
    EXPECT_TRUE(botao(j, QStringLiteral("btnCadParametro"))->isEnabled());
    EXPECT_TRUE(botao(j, QStringLiteral("btnOpChamados"))->isEnabled());
    EXPECT_TRUE(botao(j, QStringLiteral("btnOpRecebimentos"))->isEnabled()) << "the receivables desk";

    // A screen written later enables its buttons by getting an opener.
    j.definirAbertura(QStringLiteral("OpCadastroBanco"), [](QWidget*, QMdiArea*) {});
    // Both bank buttons hang on the one action, so a single opener enables the two.
    EXPECT_TRUE(botao(j, QStringLiteral("btnOpCadastroBanco"))->isEnabled());
    EXPECT_TRUE(botao(j, QStringLiteral("btnOpCadastroBanco2"))->isEnabled());
}

TEST_F(PrincipalTeste, OsDoisBotoesDeBancoAbremAMesmaTela) {
    TfrmPrincipalChamados j;
    // Replacing the action's opener once is enough to catch the clicks of both buttons.
    contar(j, QStringLiteral("OpCadastroBanco"));
    clicar(botao(j, QStringLiteral("btnOpCadastroBanco")));
    clicar(botao(j, QStringLiteral("btnOpCadastroBanco2")));
    EXPECT_EQ(abertos, (QStringList{"OpCadastroBanco", "OpCadastroBanco"}));
}

TEST_F(PrincipalTeste, DireitosEMensagensDeRecusa) {
    struct Caso {
        QString codigo, perfil, botao, acao;
        QString recusa; // empty: opens
    };
    const QString semRotina = QStringLiteral("Usuário sem acesso à rotina");
    const QString semAcesso = QStringLiteral("Usuário sem acesso");
    // Two kinds of right show here. OpChecagem and OpFatuamento go by user code: user 20 opens
    // both, user 1 only OpFatuamento, and user 7 is refused OpFatuamento even with profile 1.
    // OpOficina goes by profile: user 7 is refused with profile 2 or an empty one and let in with
    // profile 1. The refusal text differs between the two kinds.
    const QList<Caso> casos = {
        {"1", "2", "btnOpFatuamento", "OpFatuamento", {}},
        {"1", "2", "btnOpChecagem", "OpChecagem", semAcesso},
        {"20", "2", "btnOpChecagem", "OpChecagem", {}},
        {"20", "2", "btnOpFatuamento", "OpFatuamento", {}},
        {"8", "2", "btnOpChecagem", "OpChecagem", {}},
        {"7", "1", "btnOpFatuamento", "OpFatuamento", semAcesso},
        {"7", "2", "btnOpOficina", "OpOficina", semRotina},
        {"7", "1", "btnOpOficina", "OpOficina", {}},
        // UTILITÁRIOS: open to every profile.
        {"7", "2", "btnCadParametro", "CadParametro", {}},
        {"7", "2", "btnGerarBD", "GerarBD", {}},
        {"7", "", "btnGerarBD", "GerarBD", {}},
        {"7", "1", "btnGerarBD", "GerarBD", {}},
        {"7", "", "btnOpOficina", "OpOficina", semRotina},
        {"", "", "btnOpChecagem", "OpChecagem", semAcesso},
    };
    TfrmPrincipalChamados j;
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.codigo + "/" + c.perfil + " " + c.botao).toStdString());
        // The opener is replaced before the click, so an accepted case records the action's name
        // instead of building the real screen.
        contar(j, c.acao);
        // The window already exists and only the session changes between cases, so the rights have
        // to be looked up at each click, not once at construction.
        entrar(c.codigo, c.perfil);
        abertos.clear();
        // Dialogs pile up across cases, so they are cleared for the check to see only this click's
        // refusal.
        msg->dialogos.clear();
        clicar(botao(j, c.botao));
        if (c.recusa.isEmpty()) {
            EXPECT_EQ(abertos, QStringList{c.acao});
            EXPECT_TRUE(msg->dialogos.isEmpty());
        } else {
            EXPECT_TRUE(abertos.isEmpty()) << "nothing is created";
            EXPECT_EQ(msg->mensagens(), QStringList{c.recusa});
            EXPECT_EQ(msg->ultimo().titulo, QStringLiteral("Atenção"));
            EXPECT_EQ(msg->ultimo().icone, Icone::Aviso);
        }
    }
}

TEST_F(PrincipalTeste, DireitosVemDaConfiguracao) {
    // The setting is a list parted by semicolons, so user 9 matches its second entry.
    Configuracao::definir(QStringLiteral("UsuariosCaixa"), QStringLiteral("5;9"));
    Configuracao::definir(QStringLiteral("PerfilAdministrador"), QStringLiteral("3"));
    entrar(QStringLiteral("9"), QStringLiteral("3"));
    EXPECT_TRUE(recusaDireito(Direito::Caixa).isEmpty());
    EXPECT_TRUE(recusaDireito(Direito::Perfil).isEmpty());
    // Neither user 1 nor profile 1 is in the configured values, so both rights are refused, each
    // with its own text.
    entrar(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(recusaDireito(Direito::Caixa), QStringLiteral("Usuário sem acesso"));
    EXPECT_EQ(recusaDireito(Direito::Perfil), QStringLiteral("Usuário sem acesso à rotina"));
}

TEST_F(PrincipalTeste, NaoModalSegundoCliqueTrazAMesmaEFechadaAbreNova) {
    TfrmPrincipalChamados j;
    // User 20 holds the right to OpChecagem; without it the click would end in a refusal and no
    // screen.
    entrar(QStringLiteral("20"), QStringLiteral("1"));
    j.resize(1300, 900);
    j.show();
    int criadas = 0;
    j.definirAbertura(QStringLiteral("OpChecagem"), [&criadas](QWidget* dono, QMdiArea* area) {
        abrirNaoModal(frmTelaTeste, area, [&criadas, dono] {
            // Counted inside the factory, so the number tells screens created, not clicks made.
            ++criadas;
            return new TelaTeste(dono);
        });
    });
    clicar(botao(j, QStringLiteral("btnOpChecagem")));
    ASSERT_TRUE(frmTelaTeste);
    TelaTeste* primeira = frmTelaTeste;
    EXPECT_EQ(primeira->janela()->mdiArea(), j.Image1) << "a child window of the work area";
    // The child starts at the top of the work area and takes its full visible height.
    EXPECT_EQ(primeira->janela()->geometry().top(), 0);
    EXPECT_EQ(primeira->janela()->height(), j.Image1->viewport()->height());

    // The dashboard is put in front first; otherwise the second click would have nothing to bring
    // forward and the check would prove little.
    frmPainelTeste->janela()->raise();
    j.Image1->setActiveSubWindow(frmPainelTeste->janela());
    clicar(botao(j, QStringLiteral("btnOpChecagem")));
    EXPECT_EQ(criadas, 1);
    EXPECT_EQ(frmTelaTeste.data(), primeira);
    EXPECT_EQ(j.Image1->activeSubWindow(), primeira->janela()) << "brought to the front";

    primeira->close();
    // Closing only schedules the deletion. No event loop runs here, so the pending delete is
    // delivered by hand, and only then does the reference turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frmTelaTeste.isNull());
    clicar(botao(j, QStringLiteral("btnOpChecagem")));
    EXPECT_EQ(criadas, 2);
    EXPECT_TRUE(frmTelaTeste);
}

TEST_F(PrincipalTeste, DialogoLiberadoEReferenciaVaziaAoFechar) {
    TfrmPrincipalChamados j;
    QWidget* dono = nullptr;
    // Armed before the click, as the callback closes the dialog from inside it. The local
    // variables it captures are still alive because the click returns only once the dialog has
    // closed.
    quandoAbrir<TfrmSuporte>([&](TfrmSuporte* s) {
        dono = s->parentWidget();
        EXPECT_EQ(s->windowTitle(), QStringLiteral("SUPORTE QUORVEL"));
        EXPECT_EQ(frmSuporte.data(), s) << "kept in its reference while shown";
        clicar(s->btnSair);
    });
    clicar(botao(j, QStringLiteral("AdvGlowButton44")));
    // The main window was the dialog's parent, and after the click neither the reference nor a
    // search for an open TfrmSuporte finds anything.
    EXPECT_EQ(dono, &j);
    EXPECT_TRUE(frmSuporte.isNull());
    EXPECT_TRUE(telaAberta<TfrmSuporte>() == nullptr);
}

TEST_F(PrincipalTeste, OrcamentoLimpaERestauraVendaDeChamado) {
    TfrmPrincipalChamados j;
    estadoPrincipal().VendaDeChamado = true;
    // Starts as true, so a false afterwards proves both that the opener ran and that the flag was
    // down at that moment.
    bool durante = true;
    j.definirAbertura(QStringLiteral("OpOrcamento"), [&durante](QWidget*, QMdiArea*) {
        durante = estadoPrincipal().VendaDeChamado;
    });
    clicar(botao(j, QStringLiteral("btnOpOrcamento")));
    EXPECT_FALSE(durante) << "the sales screen works on orders and quotes";
    EXPECT_TRUE(estadoPrincipal().VendaDeChamado);

    // The screen raises an error: the flag comes back all the same.
    j.definirAbertura(QStringLiteral("OpOrcamento"), [&durante](QWidget*, QMdiArea*) {
        durante = estadoPrincipal().VendaDeChamado;
        throw std::runtime_error("falha na tela de vendas");
    });
    // Set back to true, since the false left by the first run would satisfy the check even if the
    // opener were not called.
    durante = true;
    clicar(botao(j, QStringLiteral("btnOpOrcamento")));
    EXPECT_FALSE(durante);
    EXPECT_TRUE(estadoPrincipal().VendaDeChamado);
    // Told in Portuguese; the error's own text is the detail.
    EXPECT_EQ(msg->mensagens(), QStringList{QStringLiteral("Ocorreu um erro inesperado e a operação não foi concluída.")});
    EXPECT_EQ(msg->ultimo().detalhe, QStringLiteral("falha na tela de vendas"));

    // Other buttons leave the flag alone.
    estadoPrincipal().VendaDeChamado = false;
    contar(j, QStringLiteral("OpRelPedidos"));
    clicar(botao(j, QStringLiteral("btnOpRelPedidos")));
    EXPECT_FALSE(estadoPrincipal().VendaDeChamado);
}

TEST_F(PrincipalTeste, PainelNaFrenteACadaRedimensionamento) {
    TfrmPrincipalChamados j;
    j.resize(1000, 700);
    j.show();
    ASSERT_TRUE(frmPainelTeste) << "the dashboard is there from the first sizing";
    const int depoisDeMostrar = painelTrazido;
    // A lower bound, because showing the window may bring more than one resize.
    EXPECT_GE(depoisDeMostrar, 1);

    // Another screen in front; a resize brings the dashboard forward again.
    abrirNaoModal(frmTelaTeste, j.Image1, [&j] { return new TelaTeste(&j); });
    EXPECT_EQ(j.Image1->activeSubWindow(), frmTelaTeste->janela());
    j.resize(1100, 750);
    QCoreApplication::processEvents();
    // Compared with the count taken after showing, so only this resize can account for the growth.
    EXPECT_GT(painelTrazido, depoisDeMostrar);
    EXPECT_EQ(j.Image1->activeSubWindow(), frmPainelTeste->janela());
    EXPECT_EQ(j.Image1->subWindowList().size(), 2) << "raised, not created again";

    // Closed by the user: the next change of size creates it again.
    QPointer<TelaTeste> antigo = frmPainelTeste;
    frmPainelTeste->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(antigo.isNull());
    // The window stood at 1100 by 750, so going back to 1000 by 700 is a real change; setting the
    // same size again would bring no resize.
    j.resize(1000, 700);
    QCoreApplication::processEvents();
    ASSERT_TRUE(frmPainelTeste);
    EXPECT_NE(frmPainelTeste.data(), antigo.data());
}

TEST_F(PrincipalTeste, EscENaoContinuaAberto) {
    TfrmPrincipalChamados j;
    // The answer is queued before the key, because the question is asked while the key is being
    // handled.
    msg->respostas = {Resposta::Nao};
    QTest::keyClick(&j, Qt::Key_Escape);
    EXPECT_EQ(msg->perguntas(), QStringList{QStringLiteral("Deseja sair do sistema?")});
    EXPECT_FALSE(programa::encerramentoPedido());
}

// Unlike PrincipalTeste it does not install the light panel, and it has a database for the screens
// that read one.
class PrincipalBancoTeste : public TesteComBanco {};

TEST_F(PrincipalBancoTeste, F7AbreAConsultaDeProdutos) {
    TfrmPrincipalChamados j;
    QWidget* dono = nullptr;
    // The lookup is closed from within the callback, so the key press below can return; its owner
    // is noted first, while it still exists.
    quandoAbrir<TfrmConsultaProdutos>([&](TfrmConsultaProdutos* c) {
        dono = c->parentWidget();
        c->close();
    });
    QTest::keyClick(&j, Qt::Key_F7);
    EXPECT_EQ(dono, &j);
    EXPECT_TRUE(frmConsultaProdutos.isNull());
}

TEST_F(PrincipalBancoTeste, OPainelVerdadeiroAbreComAJanela) {
    // One hour in milliseconds, set before the window is built, so the dashboard does not refresh
    // itself during the test.
    TfrmResultados::IntervaloAtualizacaoMs = 3600000;
    {
        // The inner block ends the window's life before the last check, which expects the
        // dashboard to go with it.
        TfrmPrincipalChamados j;
        j.resize(1200, 800);
        j.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(frmResultados);
        EXPECT_EQ(frmResultados->janela()->mdiArea(), j.Image1);
        EXPECT_EQ(frmResultados->janela()->height(), j.Image1->viewport()->height());
    }
    // Delivers deletions that were only scheduled when the window went away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frmResultados.isNull());
}

// The program's QApplication catches what a handler let through: a database
// error in an unguarded click, key or timer handler is shown once in
// Portuguese (the server's text in the detail) and the program goes on.
#include "app/AplicacaoTelvara.h"
#include "core/BancoDados.h"
#include "core/Protegido.h"
#include "tests/support/BancoDeTeste.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::teste;

namespace {

// A statement on a table that is not there: a real error of the server.
void lerTabelaInexistente() { executarSql(QStringLiteral("SELECT * FROM tabela_que_nao_existe")); }

// A widget whose key handler fails on F2 and keeps every other key.
class CampoQueFalha : public QLineEdit {
protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_F2) lerTabelaInexistente();
        QLineEdit::keyPressEvent(e);
    }
};

class RedeDeSegurancaTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        auto* layout = new QVBoxLayout(&janela);
        falha = new QPushButton(QStringLiteral("Falha"), &janela);
        conta = new QPushButton(QStringLiteral("Conta"), &janela);
        campo = new CampoQueFalha;
        layout->addWidget(falha);
        layout->addWidget(conta);
        layout->addWidget(campo);
        // Unguarded on purpose: the net is what is under test.
        QObject::connect(falha, &QPushButton::clicked, [] { lerTabelaInexistente(); });
        QObject::connect(conta, &QPushButton::clicked, [this] { ++contagem; });
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    }
    AplicacaoTelvara* aplicacao() { return static_cast<AplicacaoTelvara*>(qApp); }
    // The message is shown once the failed event is over.
    void terminarEvento() { QCoreApplication::sendPostedEvents(); QCoreApplication::processEvents(); }
    void esperarUmaMensagemDoBanco() { esperarUmaMensagemDeTabelaAusente(*msg, "tabela_que_nao_existe"); }

    QWidget janela;
    QPushButton* falha = nullptr;
    QPushButton* conta = nullptr;
    CampoQueFalha* campo = nullptr;
    int contagem = 0;
};

TEST_F(RedeDeSegurancaTest, CliqueQueFalhaViraMensagemEOProgramaSegue) {
    const int antes = aplicacao()->errosCapturados();
    QTest::mouseClick(falha, Qt::LeftButton);
    terminarEvento();
    EXPECT_EQ(aplicacao()->errosCapturados(), antes + 1);
    esperarUmaMensagemDoBanco();
    // The window still answers the mouse, the failing button too.
    QTest::mouseClick(conta, Qt::LeftButton);
    EXPECT_EQ(contagem, 1);
    QTest::mouseClick(falha, Qt::LeftButton);
    terminarEvento();
    EXPECT_EQ(msg->mensagens().size(), 2);
}

TEST_F(RedeDeSegurancaTest, TeclaQueFalhaViraMensagemEOCampoContinuaRecebendoTexto) {
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_F2);
    terminarEvento();
    esperarUmaMensagemDoBanco();
    QTest::keyClicks(campo, "abc");
    EXPECT_EQ(campo->text(), "abc");
}

TEST_F(RedeDeSegurancaTest, TimerQueFalhaViraMensagemEContinuaAtivo) {
    QTimer timer;
    timer.setInterval(3600000); // never due by itself: the test delivers its tick
    int tiques = 0;
    QObject::connect(&timer, &QTimer::timeout, [&tiques] {
        ++tiques;
        lerTabelaInexistente();
    });
    timer.start();
    QTimerEvent tique(timer.timerId());
    QCoreApplication::sendEvent(&timer, &tique);
    terminarEvento();
    EXPECT_EQ(tiques, 1);
    esperarUmaMensagemDoBanco();
    EXPECT_TRUE(timer.isActive());
    QCoreApplication::sendEvent(&timer, &tique);
    terminarEvento();
    EXPECT_EQ(tiques, 2);
    EXPECT_EQ(msg->mensagens().size(), 2);
}

TEST_F(RedeDeSegurancaTest, ErrosAntesDaMensagemAparecerFicamNumaSo) {
    QTest::mouseClick(falha, Qt::LeftButton);
    QTest::mouseClick(falha, Qt::LeftButton);
    QTest::mouseClick(falha, Qt::LeftButton);
    terminarEvento();
    esperarUmaMensagemDoBanco();
}

TEST_F(RedeDeSegurancaTest, HandlerProtegidoQueEnviaOEventoRecebeOProprioErro) {
    // A guarded handler clicks the failing button itself: the error stops
    // the guarded handler (its next step does not run) and is shown by it, at once.
    bool continuou = false;
    QPushButton externo(QStringLiteral("Externo"), &janela);
    QObject::connect(&externo, &QPushButton::clicked, protegido([&] {
                         QTest::mouseClick(falha, Qt::LeftButton);
                         continuou = true;
                     }));
    externo.show();
    const int antes = aplicacao()->errosCapturados();
    QTest::mouseClick(&externo, Qt::LeftButton);
    EXPECT_FALSE(continuou);
    EXPECT_EQ(aplicacao()->errosCapturados(), antes); // not the net's: the handler's
    esperarUmaMensagemDoBanco();                       // shown without waiting for the event's end
    terminarEvento();
    EXPECT_EQ(msg->mensagens().size(), 1);
}

} // namespace

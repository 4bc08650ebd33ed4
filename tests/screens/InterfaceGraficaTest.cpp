// What the program's windows install at start-up: the Qt dialogs behind
// mensagens() and the closing of every window when the program ends.
#include "core/Programa.h"
#include "screens/base/InterfaceGrafica.h"
#include "tests/support/Modais.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVariant>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::teste;

TEST(InterfaceGrafica, DialogosQtNoLugarDoPadraoSemJanela) {
    // The message handler is shared by the whole program. The call returns the one it replaces,
    // kept here and put back at the end of the test.
    Mensagens* anterior = definirMensagens(nullptr);
    instalarInterfaceGrafica();
    EXPECT_NE(dynamic_cast<MensagensQt*>(&mensagens()), nullptr);

    QString titulo, texto;
    // Has to come before perguntar, which does not return until the box is answered. Title and
    // text are copied out while the box is open and compared afterwards.
    quandoAbrir<QMessageBox>([&](QMessageBox* caixa) {
        titulo = caixa->windowTitle();
        texto = caixa->text();
        QTest::mouseClick(caixa->button(QMessageBox::No), Qt::LeftButton);
    });
    const Resposta r = mensagens().perguntar(QStringLiteral("Excluir"), QStringLiteral("Excluir o registro?"));
    EXPECT_EQ(r, Resposta::Nao);
    EXPECT_EQ(titulo, QStringLiteral("Excluir"));
    EXPECT_EQ(texto, QStringLiteral("Excluir o registro?"));

    quandoAbrir<QMessageBox>([](QMessageBox* caixa) {
        EXPECT_EQ(caixa->button(QMessageBox::Yes)->text(), QStringLiteral("Sim"));
        EXPECT_EQ(caixa->button(QMessageBox::Cancel)->text(), QStringLiteral("Cancelar"));
        QTest::mouseClick(caixa->button(QMessageBox::Yes), Qt::LeftButton);
    });
    // With true as third argument the box also offers Cancel.
    EXPECT_EQ(mensagens().perguntar(QStringLiteral("Sair"), QStringLiteral("Salvar?"), true), Resposta::Sim);
    definirMensagens(anterior);
}

TEST(InterfaceGrafica, EncerrarFechaAsJanelas) {
    instalarInterfaceGrafica();
    QLabel janela(QStringLiteral("aberta"));
    janela.show();
    ASSERT_TRUE(janela.isVisible());
    // As inside the message loop: the end stops the loop instead of leaving the process.
    QCoreApplication::instance()->setProperty("telvaraLacoAtivo", true);
    programa::encerrar();
    // An invalid QVariant removes the dynamic property instead of storing an empty value.
    QCoreApplication::instance()->setProperty("telvaraLacoAtivo", QVariant());
    // Closing hides the window without destroying it; janela lives on the stack until the test
    // ends.
    EXPECT_FALSE(janela.isVisible());
    EXPECT_TRUE(programa::encerramentoPedido());
    // The end request, the closing function and the message handler outlive the test, so they are
    // cleared for whatever runs next in the same process.
    programa::limparEncerramento();
    programa::definirFechamentoDasJanelas(nullptr);
    definirMensagens(nullptr);
}

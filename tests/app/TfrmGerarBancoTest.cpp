// The screen "Gerar Banco de Dados": its controls, the run from the button
// with the gauge, Esc.
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "schema/AtualizadorBanco.h"
#include "app/TfrmGerarBanco.h"
#include "tests/support/BancoDeTeste.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::teste;

namespace {

// Damages the test schema on purpose, runs the generator from its button and reads the outcome
// from the gauge, the message and the database. The two tests are opposites: a missing column is
// repaired and the gauge fills, while a missing table stops the run partway.
class TfrmGerarBancoTest : public TesteComBanco {};

TEST_F(TfrmGerarBancoTest, BotaoGeraMoveOGaugeAteOFimEMostraBancoCriado) {
    sessao().UsuarioPerfil = QStringLiteral("1");
    // Leaves the generator something real to do; the count of 1 in information_schema below shows
    // the column was put back.
    executarSql(QStringLiteral("ALTER TABLE pedido DROP CodChamado"));
    TfrmGerarBanco tela;
    tela.show();
    auto* gerar = tela.findChild<QPushButton*>(QStringLiteral("AdvGlowButton1"));
    auto* gauge = tela.findChild<QProgressBar*>(QStringLiteral("Gauge1"));
    ASSERT_NE(gerar, nullptr);
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gerar->text(), QStringLiteral("GERAR BANCO DE DADOS"));
    EXPECT_EQ(tela.findChild<QPushButton*>(QStringLiteral("btnSair"))->text(), QStringLiteral("Sair [ESC]"));
    EXPECT_EQ(gauge->value(), 0);

    QTest::mouseClick(gerar, Qt::LeftButton);
    EXPECT_EQ(gauge->value(), gauge->maximum());
    // The gauge's range is the updater's own number of steps, so a full gauge means every step was
    // counted.
    EXPECT_EQ(gauge->maximum(), AtualizadorBanco().totalPassos());
    EXPECT_EQ(msg->mensagens(), QStringList{QStringLiteral("Banco Criado")});
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA ="
                                        " DATABASE() AND TABLE_NAME = 'pedido' AND COLUMN_NAME = 'CodChamado'"))
                  .toInt(),
              1);
    EXPECT_TRUE(gerar->isEnabled());
}

TEST_F(TfrmGerarBancoTest, FalhaParaOGaugeNoPassoEEscFecha) {
    sessao().UsuarioPerfil = QStringLiteral("1");
    // A step that needs this table now fails, so the gauge stays short of its maximum and the one
    // message names cadformapag.
    executarSql(QStringLiteral("DROP TABLE cadformapag"));
    TfrmGerarBanco tela;
    tela.show();
    auto* gauge = tela.findChild<QProgressBar*>(QStringLiteral("Gauge1"));
    QTest::mouseClick(tela.AdvGlowButton1, Qt::LeftButton);
    EXPECT_LT(gauge->value(), gauge->maximum());
    ASSERT_EQ(msg->mensagens().size(), 1);
    EXPECT_NE(msg->mensagens().constFirst(), QStringLiteral("Banco Criado"));
    EXPECT_TRUE(msg->mensagens().constFirst().contains(QStringLiteral("cadformapag")));

    // The failed run must leave the screen able to answer Esc.
    QTest::keyClick(&tela, Qt::Key_Escape);
    EXPECT_FALSE(tela.isVisible());
}

} // namespace

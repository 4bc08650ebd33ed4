/*
 * Drives the holder search dialog with typed text, keys and clicks against a test database seeded
 * with four holders. The dialog reports a choice through the aoEscolher callback, which here
 * appends the code to escolhidos, so a test can read what was chosen after the window has closed.
 * The fixture builds a fresh dialog per test and waits until it is active before input is sent.
 */
#include "core/BancoDados.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "treasury/TfrmPesqCorrentista.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::tesouraria;
using namespace telvara::teste;

namespace {

class PesqCorrentistaTelaTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Order by name (4, 3, 1, 2) differs from order by code, and "os" sits inside both JOSE
        // and POSTO.
        executarSql("INSERT INTO cadcorrentista (codcor, correntista, cpf, cnpj) VALUES"
                    " (1, 'JOSE CARLOS', '529.982.247-25', NULL), (2, 'POSTO BOA VIAGEM', NULL, '11444777000161'),"
                    " (3, 'JOAQUIM SILVA', '111.444.777-35', NULL), (4, 'ANA 50%_DESCONTO', NULL, NULL)");
        tela = std::make_unique<TfrmPesqCorrentista>();
        tela->aoEscolher = [this](int codcor) { escolhidos << codcor; };
        tela->show();
        tela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    void TearDown() override {
        // The dialog goes first, while the test database is still up.
        tela.reset();
        TesteComBanco::TearDown();
    }
    std::unique_ptr<TfrmPesqCorrentista> tela;
    QList<int> escolhidos;
};

} // namespace

// The list: empty until something is typed, then the holders whose name
// holds the text anywhere, by name; wildcards typed are plain letters.
TEST_F(PesqCorrentistaTelaTest, ListaPorQualquerParteDoNome) {
    EXPECT_EQ(tela->windowTitle(), "Pesquisa de Correntista");
    EXPECT_EQ(tela->findChild<QLabel*>("lblPrompt")->text(), "DIGITE O NOME DO CORRENTISTA");
    EXPECT_EQ(tela->qryCorrentista->linhas(), 0);
    QStringList titulos;
    for (int c = 0; c < tela->qryCorrentista->columnCount(); ++c)
        titulos << tela->qryCorrentista->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"CÓDIGO", "CORRENTISTA", "CPF", "CNPJ"}));
    struct Caso {
        QString texto;
        QList<int> codigos;
    };
    // The cases run in turn on one dialog. Taken as a wildcard, "%" would match four holders; as a
    // letter it finds holder 4 alone. The last case empties the box and lists everyone, unlike the
    // untouched dialog above with its zero rows.
    const Caso casos[] = {
        {"silva", {3}},          // the end of the name
        {"os", {1, 2}},          // anywhere, by name
        {"50%_", {4}},           // wildcards as letters
        {"%", {4}},
        {"XYZ", {}},
        {"", {4, 3, 1, 2}},
    };
    for (const Caso& c : casos) {
        digitar(tela->Edit1, c.texto);
        QList<int> lidos;
        for (int i = 0; i < tela->qryCorrentista->linhas(); ++i)
            lidos << tela->qryCorrentista->valor(i, "codcor").toInt();
        EXPECT_EQ(lidos, c.codigos) << c.texto.toStdString();
    }
}

// A double click (or Enter) hands the holder's code to the opener and closes.
TEST_F(PesqCorrentistaTelaTest, DuploCliqueEscolheEFecha) {
    digitar(tela->Edit1, "posto");
    ASSERT_EQ(tela->qryCorrentista->linhas(), 1);
    duploCliqueLinha(tela->DBGrid1, 0);
    EXPECT_EQ(escolhidos, QList<int>{2});
    EXPECT_FALSE(tela->isVisible());
    EXPECT_EQ(tela->result(), QDialog::Accepted);
}

// Esc and "Sair [ESC]" close without a choice.
TEST_F(PesqCorrentistaTelaTest, SairSemEscolher) {
    for (const bool comTecla : {false, true}) {
        // The first pass closes the dialog, so the second has to show and activate it again.
        tela->show();
        tela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        // Leaves JOSE and JOAQUIM in the list, so closing with rows at hand must not count as a
        // choice.
        digitar(tela->Edit1, "jo");
        if (comTecla)
            QTest::keyClick(tela->Edit1, Qt::Key_Escape);
        else
            clicar(tela->btnSair);
        EXPECT_FALSE(tela->isVisible());
        EXPECT_EQ(tela->result(), QDialog::Rejected);
    }
    EXPECT_TRUE(escolhidos.isEmpty());
}

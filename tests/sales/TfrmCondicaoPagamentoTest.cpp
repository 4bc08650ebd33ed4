// The proposal's delivery term and payment conditions: typed, kept in
// capitals, written alone on Esc, dropped when the window is closed by its
// frame, and a failed write keeps the screen and the typing.
#include "sales/TfrmCondicaoPagamento.h"
#include "tests/sales/DadosVendas.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::vendas;
using namespace telvara::teste;

namespace {

// Drives the payment conditions window through alterarCondicoesProposta and compares the order's
// row in the database before and after. Each test that opens the window first registers a handler
// with quandoAbrir, then makes the call; the handler plays the user and has to end the window
// itself. SetUp stores one order with known values in numped, which the handlers and the final
// queries share. Results are read from the table, not from the fields, so a text that was shown
// but not stored fails the test.
class CondicaoPagamentoTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        entrarComo(QStringLiteral("1"));
        clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
        numped = pedidoVenda(QStringLiteral("O"));
        // obs2 gets a known value although the window does not show it, so a write that reaches
        // past the two texts can be noticed.
        executarSql(QStringLiteral("UPDATE pedido SET PrazoEntrega = 15, CondicaoPagamento = 'A VISTA', obs2 = 'ORIGINAL'"
                                   " WHERE numped = ?"),
                    {numped});
    }
    // The term comes first and the condition second; the expected lists follow the same order.
    QStringList gravado() {
        return {textoColuna(QStringLiteral("SELECT PrazoEntrega FROM pedido WHERE numped = ?"), {numped}),
                textoColuna(QStringLiteral("SELECT CondicaoPagamento FROM pedido WHERE numped = ?"), {numped})};
    }
    // The keys go where the user's would: to the active window's focused field.
    static void ativar(TfrmCondicaoPagamento* t, QLineEdit* campo) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(t));
        campo->setFocus();
    }
    // Real key events are sent, where setText would bypass the field's limits on typed input.
    static void substituir(QLineEdit* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texto);
    }
    qint64 numped = 0;
};

TEST_F(CondicaoPagamentoTest, EscGravaOsDoisTextosEmMaiusculasESoEles) {
    auto espera = quandoAbrir<TfrmCondicaoPagamento>([this](TfrmCondicaoPagamento* t) {
        ativar(t, t->DBEdit1);
        EXPECT_EQ(t->lblPedido->text(), QString::number(numped));
        EXPECT_EQ(t->DBEdit1->text(), QStringLiteral("15"));
        EXPECT_EQ(t->DBEdit2->text(), QStringLiteral("A VISTA"));
        // Letters do not go into the term: it is a number of days.
        substituir(t->DBEdit1, QStringLiteral("30 dias"));
        substituir(t->DBEdit2, QStringLiteral("entrada + 2x no boleto"));
        // Meanwhile another workstation changes the order's notes.
        executarSql(QStringLiteral("UPDATE pedido SET obs2 = 'MUDADA POR OUTRO' WHERE numped = ?"), {numped});
        QTest::keyClick(t->DBEdit2, Qt::Key_Escape);
    });
    // The handler must already be registered here, since the window opens inside this call.
    alterarCondicoesProposta(nullptr, numped);
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(gravado(), (QStringList{QStringLiteral("30"), QStringLiteral("ENTRADA + 2X NO BOLETO")}));
    // Writing back the whole row as read on opening would restore 'ORIGINAL' and lose the other
    // workstation's note.
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT obs2 FROM pedido WHERE numped = ?"), {numped}),
              QStringLiteral("MUDADA POR OUTRO"));
}

TEST_F(CondicaoPagamentoTest, EscSemDigitarMantemOsTextos) {
    auto espera = quandoAbrir<TfrmCondicaoPagamento>([](TfrmCondicaoPagamento* t) {
        ativar(t, t->DBEdit1);
        QTest::keyClick(t->DBEdit1, Qt::Key_Escape);
    });
    alterarCondicoesProposta(nullptr, numped);
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(gravado(), (QStringList{QStringLiteral("15"), QStringLiteral("A VISTA")}));
}

TEST_F(CondicaoPagamentoTest, FecharPelaMolduraDescartaODigitado) {
    auto espera = quandoAbrir<TfrmCondicaoPagamento>([](TfrmCondicaoPagamento* t) {
        ativar(t, t->DBEdit2);
        substituir(t->DBEdit2, QStringLiteral("30/60/90"));
        // close() takes the path of the window frame, which must not write, unlike Esc and
        // btnSair.
        t->close();
    });
    alterarCondicoesProposta(nullptr, numped);
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(gravado(), (QStringList{QStringLiteral("15"), QStringLiteral("A VISTA")}));
}

TEST_F(CondicaoPagamentoTest, FalhaAoGravarMantemATelaEODigitado) {
    auto espera = quandoAbrir<TfrmCondicaoPagamento>([this](TfrmCondicaoPagamento* t) {
        ativar(t, t->DBEdit2);
        substituir(t->DBEdit2, QStringLiteral("30/60/90"));
        {
            // The table is away for as long as this object lives. The inner braces end its life
            // before the second click, which needs the table to write to.
            TabelaRetirada fora(QStringLiteral("pedido"));
            clicar(t->btnSair);
            EXPECT_TRUE(t->isVisible());
            EXPECT_EQ(t->DBEdit2->text(), QStringLiteral("30/60/90"));
            esperarUmaMensagemDeTabelaAusente(*msg, QStringLiteral("pedido"));
        }
        // Once the table is back, "Sair [ESC]" writes.
        clicar(t->btnSair);
    });
    alterarCondicoesProposta(nullptr, numped);
    EXPECT_TRUE(espera->liberada());
    // Just the condition was typed, so the term is still the 15 from SetUp.
    EXPECT_EQ(gravado(), (QStringList{QStringLiteral("15"), QStringLiteral("30/60/90")}));
}

TEST_F(CondicaoPagamentoTest, PedidoInexistenteNaoAbre) {
    // No handler is registered, because the call has to return without a window. The number is a
    // thousand past the seeded order.
    alterarCondicoesProposta(nullptr, numped + 1000);
    // ASSERT stops the test here if there is no message, before the next line indexes the list.
    ASSERT_EQ(msg->mensagens().size(), 1);
    EXPECT_TRUE(msg->mensagens()[0].contains(QString::number(numped + 1000)));
    EXPECT_TRUE(frmCondicaoPagamento.isNull());
}

} // namespace

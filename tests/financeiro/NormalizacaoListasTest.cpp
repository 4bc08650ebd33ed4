/*
 * Exercises the clean-up of comma-separated order and receipt lists held as text in contasreceber
 * rows. The database tests insert their own rows through lancamento, call a NormalizacaoListas
 * method and read the stored text back with listas or recibo, so they judge what the table holds
 * as well as the return value. The functions that build a list from a selection or a single
 * receivable are static and are given plain values, without reading a row.
 */
#include "financeiro/NormalizacaoListas.h"

#include "tests/support/BancoDeTeste.h"

#include <gtest/gtest.h>

namespace telvara {
namespace {

class NormalizacaoTest : public teste::TesteComBanco {
protected:
    // A default-constructed QVariant is bound as SQL NULL, which is how a test gets a row with no
    // list or no receipt. numped is 120 in these rows whatever lists are passed.
    void lancamento(qint64 codrec, const QVariant& cr, const QVariant& ped, const char* acertado = "Z",
                    const QVariant& recibo = QVariant()) {
        executarSql("INSERT INTO contasreceber (codrec, numped, PedidosCR, Pedidos, acertado, Recibo)"
                    " VALUES (?, 120, ?, ?, ?, ?)",
                    {codrec, cr, ped, QString::fromLatin1(acertado), recibo});
    }
    // NULL is spelled out because CONCAT returns NULL as soon as one argument is NULL, and because
    // an empty list and a missing one must stay distinguishable.
    QString listas(qint64 codrec) {
        return valorUnico("SELECT CONCAT(COALESCE(PedidosCR, '<null>'), ' / ', COALESCE(Pedidos, '<null>'))"
                          " FROM contasreceber WHERE codrec = ?",
                          {codrec})
            .toString();
    }
    QString recibo(qint64 codrec) {
        return valorUnico("SELECT COALESCE(Recibo, '<null>') FROM contasreceber WHERE codrec = ?", {codrec}).toString();
    }
};

TEST_F(NormalizacaoTest, NormalizarPedidosTabela) {
    struct Caso {
        const char* cr;
        const char* ped;
        const char* depois;
    };
    // A zero is dropped as well as a repeat. In the last case PedidosCR has no comma, so its
    // trailing blank survives and shows as two blanks before the slash, while 15,15,16 in Pedidos
    // becomes 15,16.
    const Caso casos[] = {
        {"120,121,120", "120,121,120", "120,121 / 120,121"},
        {"120,\r\n121", "120", "120,121 / 120"},       // no comma in Pedidos: left alone
        {"120", "120,abc,121", "120 / 120,121"},       // no comma in PedidosCR: left alone
        {"0,120", "0,120", "120 / 120"},
        {"120 ", "15,15,16", "120  / 15,16"},
    };
    qint64 codrec = 0;
    NormalizacaoListas n;
    for (const Caso& c : casos) {
        ++codrec;
        lancamento(codrec, QString::fromUtf8(c.cr), QString::fromUtf8(c.ped));
        EXPECT_TRUE(n.normalizarPedidos(codrec));
        EXPECT_EQ(listas(codrec), QString::fromUtf8(c.depois)) << c.cr;
    }
    lancamento(50, QVariant(), QVariant());
    EXPECT_TRUE(n.normalizarPedidos(50));
    EXPECT_EQ(listas(50), QStringLiteral("<null> / <null>"));
    // False means that the row does not exist; a row with nothing to change, such as 50, still
    // gives true.
    EXPECT_FALSE(n.normalizarPedidos(999));
}

// An order-number correction writes both lists, so the copy from Pedidos
// that runs before the invoiced list is read keeps it.
TEST_F(NormalizacaoTest, CorrecaoSobreviveARessincronizacao) {
    lancamento(1, "120,121", "120,121");
    lancamento(2, "130", "130,131");  // drifted: the copy repairs it
    lancamento(3, "140", "140,141", "S"); // received rows are not copied
    NormalizacaoListas n;
    QString erro;
    // The blank typed after the comma is accepted but not stored.
    ASSERT_TRUE(n.corrigirPedidos(1, QStringLiteral("120, 125"), &erro)) << erro.toStdString();
    // Only row 2 counts: row 1 already has equal lists after the correction and row 3 is skipped
    // for its S.
    EXPECT_EQ(n.ressincronizar(), 1);
    EXPECT_EQ(listas(1), QStringLiteral("120,125 / 120,125"));
    EXPECT_EQ(listas(2), QStringLiteral("130,131 / 130,131"));
    EXPECT_EQ(listas(3), QStringLiteral("140 / 140,141"));
    EXPECT_EQ(n.ressincronizar(), 0);
}

TEST_F(NormalizacaoTest, CorrecaoRecusaTextoRuim) {
    lancamento(1, "120", "120");
    NormalizacaoListas n;
    struct Caso {
        QString digitado;
        bool aceito;
    };
    QString longa;
    // 120 numbers of 9 digits, each with its comma, make 1200 characters: every number is well
    // formed, and the text is still refused.
    for (int i = 0; i < 120; ++i) longa += QStringLiteral("%1,").arg(100000000 + i); // 10 chars each
    for (const Caso& c : {Caso{"120,abc", false}, Caso{"", false}, Caso{"0", false}, Caso{longa, false},
                          Caso{"121,121", true}}) {
        // Declared inside the loop so that a message left by one refused text cannot pass for the
        // message of the next.
        QString erro;
        EXPECT_EQ(n.corrigirPedidos(1, c.digitado, &erro), c.aceito) << c.digitado.left(20).toStdString();
        EXPECT_EQ(erro.isEmpty(), c.aceito);
    }
    // The accepted text comes last in the loop, so this sees its result: the repeated 121 is
    // stored once, in both columns.
    EXPECT_EQ(listas(1), QStringLiteral("121 / 121"));
    QString erro;
    EXPECT_FALSE(n.corrigirPedidos(999, QStringLiteral("5"), &erro));
    EXPECT_FALSE(erro.isEmpty());
}

TEST_F(NormalizacaoTest, ListaDaSelecaoECadaLancamentoComASua) {
    // A (due 10/05, 120,121) and B (due 01/05, 130), latest due date first.
    QList<LancamentoMarcado> marcados{{1, 120, QStringLiteral("120,121")}, {2, 130, QStringLiteral("130")}};
    // The last entry of the selection decides: B's 130 is returned and A's 120,121 is not merged
    // into it.
    EXPECT_EQ(NormalizacaoListas::montarListaPedidos(marcados).texto(), QStringLiteral("130"));
    marcados[1].pedidosCR = QStringLiteral("130,131");
    EXPECT_EQ(NormalizacaoListas::montarListaPedidos(marcados).texto(), QStringLiteral("130,131"));
    EXPECT_TRUE(NormalizacaoListas::montarListaPedidos({}).vazia());
    // The settlement keeps each receivable's own list.
    EXPECT_EQ(NormalizacaoListas::pedidosDoLancamento(120, QStringLiteral("120,121")).texto(),
              QStringLiteral("120,121"));
    // Without a list of its own, the receivable falls back to its order number.
    EXPECT_EQ(NormalizacaoListas::pedidosDoLancamento(120, QString()).texto(), QStringLiteral("120"));
    // The stored order is not kept: 131,130 comes back as 130,131.
    EXPECT_EQ(NormalizacaoListas::pedidosDoLancamento(130, QStringLiteral("131,130")).texto(),
              QStringLiteral("130,131"));
}

// Only the rows being closed are rewritten; other rows with the same text keep it.
TEST_F(NormalizacaoTest, RecibosSoDasLinhasDoFechamento) {
    lancamento(1, "1", "1", "S", "15,15,16");
    lancamento(2, "1", "1", "S", "15,15,16");
    lancamento(3, "1", "1", "S", "0");
    lancamento(4, "1", "1", "S", "0");
    lancamento(5, "1", "1", "S", "7");
    lancamento(6, "1", "1", "S", QVariant());
    NormalizacaoListas n;
    // Rows 1 and 3 change. 7 is already in its final form, row 6 is NULL and 999 does not exist,
    // and none of these is counted or treated as an error.
    EXPECT_EQ(n.normalizarRecibos({1, 3, 5, 6, 999}), 2);
    EXPECT_EQ(recibo(1), QStringLiteral("15,16"));
    EXPECT_EQ(recibo(2), QStringLiteral("15,15,16"));
    // The lone zero leaves an empty text, not NULL, which recibo would have returned as <null>.
    EXPECT_EQ(recibo(3), QString());
    EXPECT_EQ(recibo(4), QStringLiteral("0"));
    EXPECT_EQ(recibo(5), QStringLiteral("7"));
    EXPECT_EQ(recibo(6), QStringLiteral("<null>"));
}

} // namespace
} // namespace telvara

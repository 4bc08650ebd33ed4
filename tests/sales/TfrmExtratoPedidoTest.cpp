// The order extract: the titles that cover an order (never those of an order
// whose number merely contains its digits), the status of each title and of
// the order, cancelled titles hidden, the boleto history read only, Esc closes.
#include "sales/ExtratoPedido.h"
#include "sales/TfrmExtratoPedido.h"
#include "screens/base/Grade.h"
#include "tests/sales/DadosVendas.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/MensagensTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::vendas;
using namespace telvara::teste;

namespace {

// The defaults describe an invoiced title that is still open: a billing date, but no receipt, cash
// closing, reconciliation or cancellation. A default QVariant is null and is bound as such, so a
// test names just the fields that matter to it. Designated initializers must follow the
// declaration order, so moving a field here breaks the calls below.
struct Titulo {
    qint64 numped = 0;
    QString pedidosCR;
    QString dtvencimento = QStringLiteral("2026-03-10");
    QVariant cxencerrado;
    QString acertado = QStringLiteral("Z");
    QString confirmado = QStringLiteral("N");
    QVariant dtconciliacao;
    QVariant dtfaturamento = QStringLiteral("2026-02-10");
    QVariant dtrecebimento;
    QVariant dtcancelamento;
    QString parcela = QStringLiteral("1/1");
    QString vlliq = QStringLiteral("150.50");
};

// Seeds one customer and three orders before each test. The tests add titles and boleto history,
// then look at the screen through abrir().
class ExtratoPedidoTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        entrarComo(QStringLiteral("1"));
        clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
        // titulo() stores 2 as the currency and 3 as the original one, so the two name columns of
        // the list must show different words.
        executarSql(QStringLiteral("INSERT INTO cadmoeda (codmoeda, moeda) VALUES (2, 'BOLETO'), (3, 'DINHEIRO')"));
        // 112 ends in 12 and 1203 begins with it, so a match on part of the text would pull their
        // titles into the extract of order 12.
        for (qint64 n : {12, 112, 1203})
            executarSql(QStringLiteral("INSERT INTO pedido (numped, dtpedido, dtfatura, codcli, tipopedido, Estatistica)"
                                       " VALUES (?, '2026-02-01', '2026-02-10', 30, 'I', 'S')"),
                        {n});
    }
    // Inserts one title and returns its generated key. The bound values follow the column list in
    // order; currency, original currency and customer are fixed in the SQL, so a new column needs
    // its place in all three lists.
    static qint64 titulo(const Titulo& t) {
        Consulta c = executarSql(
            QStringLiteral("INSERT INTO contasreceber (numped, PedidosCR, dtvencimento, cxencerrado, acertado, confirmado,"
                           " DtConciliacao, dtfaturamento, dtRecebimento, dtcancelamento, parcela, vlliq, moeda, moedaorig,"
                           " codcli) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 2, 3, 30)"),
            {t.numped, t.pedidosCR, t.dtvencimento, t.cxencerrado, t.acertado, t.confirmado, t.dtconciliacao,
             t.dtfaturamento, t.dtrecebimento, t.dtcancelamento, t.parcela, t.vlliq});
        return c.ultimoId().toLongLong();
    }
    // numped is text here because a history entry may cover several orders, as in "112,1203". Date
    // and time are the same for each entry.
    static void historico(const QString& numped, const QString& motivo) {
        executarSql(QStringLiteral("INSERT INTO historicoBoleto (dtTroca, hrTroca, numped, usuarioTroca, motivoTroca)"
                                   " VALUES ('2026-02-11', '10:00:00', ?, 'ANA', ?)"),
                    {numped, motivo});
    }
    // Opens the extract as the user does and hands the screen to `olhar` before Esc.
    void abrir(qint64 numped, const std::function<void(TfrmExtratoPedido*)>& olhar) {
        // The callback is registered before the screen is opened. A failed ASSERT inside olhar
        // returns from olhar alone, so Esc is still sent and the screen does not stay open.
        auto espera = quandoAbrir<TfrmExtratoPedido>([&](TfrmExtratoPedido* t) {
            olhar(t);
            teclar(t, Qt::Key_Escape);
        });
        abrirExtratoPedido(nullptr, numped);
        // Without this check a screen that never appeared would leave the expectations inside
        // olhar unrun, and the test would pass with nothing verified.
        EXPECT_TRUE(espera->liberada());
    }
    // Gathers the model's value of one field in row order, not the text the grid displays. A null
    // value becomes an empty string.
    static QStringList coluna(ModeloGrade* m, const QString& campo) {
        QStringList r;
        for (int i = 0; i < m->linhas(); ++i) r << m->valor(i, campo).toString();
        return r;
    }
};

TEST_F(ExtratoPedidoTest, Pedido12NaoTrazTitulosNemHistoricoDe112Ou1203) {
    titulo({.numped = 12, .pedidosCR = QStringLiteral("12"), .parcela = QStringLiteral("1/2")});
    titulo({.numped = 112, .pedidosCR = QStringLiteral("112,1203"), .parcela = QStringLiteral("9/9")});
    // This title is stored under order 5 and reaches order 12 through its list alone. The blanks
    // around the comma must not prevent the match.
    titulo({.numped = 5, .pedidosCR = QStringLiteral(" 5 , 12"), .dtvencimento = QStringLiteral("2026-04-10"),
            .parcela = QStringLiteral("2/2")});
    titulo({.numped = 1203, .pedidosCR = QStringLiteral("1203"), .parcela = QStringLiteral("8/9")});
    // A title of the order itself whose list lost it still belongs to it.
    titulo({.numped = 12, .pedidosCR = QString(), .dtvencimento = QStringLiteral("2026-05-10"),
            .parcela = QStringLiteral("3/3")});
    historico(QStringLiteral("12"), QStringLiteral("TROCA DE VENCIMENTO"));
    // The list contains 12 only as part of other numbers, so this entry must show for 112 and stay
    // out of the extract of 12.
    historico(QStringLiteral("112,1203"), QStringLiteral("OUTRO PEDIDO"));
    historico(QStringLiteral("7, 12"), QStringLiteral("JUNTO COM O 7"));

    abrir(12, [&](TfrmExtratoPedido* t) {
        EXPECT_EQ(t->windowTitle(), QStringLiteral("EXTRATO DO PEDIDO"));
        EXPECT_EQ(t->lblPedido->text(), QStringLiteral("12"));
        EXPECT_EQ(t->lblData->text(), QStringLiteral("01/02/2026"));
        EXPECT_EQ(t->lblFaturamento->text(), QStringLiteral("10/02/2026"));
        EXPECT_EQ(t->lblCliente->text(), QStringLiteral("POSTO ESTRELA"));
        EXPECT_EQ(t->lblFantasia->text(), QStringLiteral("POSTO ESTRELA LTDA"));
        EXPECT_FALSE(t->lblChamado->isVisible());
        // Due dates of March, April and May match the order of insertion, so the expected sequence
        // holds by either. 9/9 and 8/9 belong to the other two orders and must be missing.
        EXPECT_EQ(coluna(t->qryLista, QStringLiteral("parcela")),
                  (QStringList{QStringLiteral("1/2"), QStringLiteral("2/2"), QStringLiteral("3/3")}));
        // value(0) yields an empty string when the list has no rows, so an empty list fails the
        // comparison instead of reading out of range.
        EXPECT_EQ(coluna(t->qryLista, QStringLiteral("moeda")).value(0), QStringLiteral("BOLETO"));
        EXPECT_EQ(coluna(t->qryLista, QStringLiteral("original")).value(0), QStringLiteral("DINHEIRO"));
        // texto() gives what the grid displays: the stored 150.50 appears with a decimal comma.
        EXPECT_EQ(t->qryLista->texto(0, t->qryLista->indiceColuna(QStringLiteral("vlliq"))), QStringLiteral("150,50"));
        EXPECT_EQ(coluna(t->qryObs, QStringLiteral("motivoTroca")),
                  (QStringList{QStringLiteral("TROCA DE VENCIMENTO"), QStringLiteral("JUNTO COM O 7")}));
    });
    // The same data seen from 112: its own title and the shared history entry appear, while title
    // 8/9 of order 1203 does not.
    abrir(112, [&](TfrmExtratoPedido* t) {
        EXPECT_EQ(coluna(t->qryLista, QStringLiteral("parcela")), QStringList{QStringLiteral("9/9")});
        EXPECT_EQ(coluna(t->qryObs, QStringLiteral("motivoTroca")), QStringList{QStringLiteral("OUTRO PEDIDO")});
    });
}

TEST_F(ExtratoPedidoTest, StatusDeCadaTitulo) {
    struct Caso {
        QVariant cxencerrado;
        QString acertado;
        QString confirmado;
        QVariant dtconciliacao;
        QString status;
    };
    const QVariant nulo;
    const QVariant dia = QStringLiteral("2026-03-01");
    // With no cash closing, acertado decides: Z is pending and S is CAIXA. With a closing and a
    // reconciliation date, confirmado decides: X is still to reconcile, C is CAIXA TORVA and N is
    // reconciled. A closing without a reconciliation date is still to reconcile.
    const QList<Caso> casos = {
        {nulo, QStringLiteral("Z"), QStringLiteral("N"), nulo, QStringLiteral("FATURADOS PENDENTES")},
        {nulo, QStringLiteral("S"), QStringLiteral("N"), nulo, QStringLiteral("CAIXA")},
        {dia, QStringLiteral("S"), QStringLiteral("X"), dia, QStringLiteral("TÍTULOS A CONCILIAR")},
        {dia, QStringLiteral("S"), QStringLiteral("C"), dia, QStringLiteral("CAIXA TORVA")},
        {dia, QStringLiteral("S"), QStringLiteral("N"), dia, QStringLiteral("TÍTULOS CONCILIADOS")},
        {dia, QStringLiteral("S"), QStringLiteral("N"), nulo, QStringLiteral("TÍTULOS A CONCILIAR")},
    };
    QStringList esperados;
    for (int i = 0; i < casos.size(); ++i) {
        const Caso& c = casos[i];
        // Due dates run one day apart, from 1 to 6 March, so that row i of the list is case i.
        titulo({.numped = 12, .pedidosCR = QStringLiteral("12"),
                .dtvencimento = QDate(2026, 3, 1).addDays(i).toString(Qt::ISODate), .cxencerrado = c.cxencerrado,
                .acertado = c.acertado, .confirmado = c.confirmado, .dtconciliacao = c.dtconciliacao});
        esperados << c.status;
    }
    // Comparing the whole column in one go also catches a missing or an extra title.
    abrir(12, [&](TfrmExtratoPedido* t) { EXPECT_EQ(coluna(t->qryLista, QStringLiteral("STATUS")), esperados); });
}

TEST_F(ExtratoPedidoTest, PalavraDoPedidoPeloPrimeiroTitulo) {
    struct Caso {
        const char* nome;
        // Empty means that the order has no titles at all.
        std::optional<Titulo> primeiro;
        QString palavra;
    };
    const QVariant dia = QStringLiteral("2026-03-01");
    // Receipt or acertado S alone gives CAIXA, but a cash closing outranks both. In the last case
    // confirmado is C and both dates are set, yet acertado Z keeps the title at TÍTULOS A
    // CONCILIAR; with S the same values give CAIXA TORVA in the test above.
    const QList<Caso> casos = {
        {"sem titulos", std::nullopt, QStringLiteral("PEDIDOS PENDENTES")},
        {"faturado", Titulo{.numped = 12}, QStringLiteral("FATURADOS PENDENTES")},
        {"recebido", Titulo{.numped = 12, .dtrecebimento = dia}, QStringLiteral("CAIXA")},
        {"acertado", Titulo{.numped = 12, .acertado = QStringLiteral("S")}, QStringLiteral("CAIXA")},
        {"fechado no caixa", Titulo{.numped = 12, .cxencerrado = dia, .acertado = QStringLiteral("S"), .dtrecebimento = dia},
         QStringLiteral("TÍTULOS A CONCILIAR")},
        // No rule holds (no billing date, not received): the title's own status.
        {"nenhuma regra", Titulo{.numped = 12, .dtfaturamento = QVariant()}, QStringLiteral("FATURADOS PENDENTES")},
        {"nenhuma regra conciliado",
         Titulo{.numped = 12, .cxencerrado = dia, .acertado = QStringLiteral("Z"), .confirmado = QStringLiteral("C"),
                .dtconciliacao = dia, .dtfaturamento = QVariant()},
         QStringLiteral("TÍTULOS A CONCILIAR")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share order 12, so the titles of the previous one must go first or they would
        // decide the word again.
        executarSql(QStringLiteral("DELETE FROM contasreceber"));
        // The later title is added only along with a first one; otherwise the case without titles
        // would have one.
        if (c.primeiro) {
            titulo(*c.primeiro);
            // A later title never decides the word.
            titulo({.numped = 12, .dtvencimento = QStringLiteral("2027-01-01"), .acertado = QStringLiteral("S"),
                    .dtrecebimento = dia});
        }
        abrir(12, [&](TfrmExtratoPedido* t) { EXPECT_EQ(t->Label7->text(), c.palavra); });
    }
}

TEST_F(ExtratoPedidoTest, TituloCanceladoNaoAparece) {
    // The cancelled title is due first, so it would head the list if it were not filtered out.
    titulo({.numped = 12, .pedidosCR = QStringLiteral("12"), .dtvencimento = QStringLiteral("2026-01-01"),
            .dtcancelamento = QStringLiteral("2026-01-15"), .parcela = QStringLiteral("1/2")});
    titulo({.numped = 12, .pedidosCR = QStringLiteral("12"), .parcela = QStringLiteral("2/2")});
    abrir(12, [&](TfrmExtratoPedido* t) {
        EXPECT_EQ(coluna(t->qryLista, QStringLiteral("parcela")), QStringList{QStringLiteral("2/2")});
        EXPECT_EQ(t->Label7->text(), QStringLiteral("FATURADOS PENDENTES"));
    });
}

TEST_F(ExtratoPedidoTest, HistoricoNaoSeEditaEEscFechaSemGravar) {
    historico(QStringLiteral("12"), QStringLiteral("TROCA DE VENCIMENTO"));
    abrir(12, [&](TfrmExtratoPedido* t) {
        // The steps below use row 0, so an empty history ends the callback here.
        ASSERT_EQ(t->qryObs->linhas(), 1);
        const QModelIndex i = t->qryObs->index(0, 1);
        // visualRect() is in viewport coordinates, which is why the double click goes to the
        // viewport and not to the grid itself.
        const QPoint p = t->DBGrid2->visualRect(i).center();
        // Goes through the usual way of editing a cell: double click, type, confirm with Enter.
        QTest::mouseDClick(t->DBGrid2->viewport(), Qt::LeftButton, {}, p);
        QTest::keyClicks(t->DBGrid2, QStringLiteral("APAGADO"));
        QTest::keyClick(t->DBGrid2, Qt::Key_Return);
        EXPECT_FALSE(t->qryObs->flags(i) & Qt::ItemIsEditable);
    });
    // Read after the screen has closed, so a write made on closing would be noticed as well as one
    // made while typing.
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT motivoTroca FROM historicoBoleto")), QStringLiteral("TROCA DE VENCIMENTO"));
}

TEST_F(ExtratoPedidoTest, PedidoInexistenteAvisa) {
    // 999 is none of the seeded orders. No callback is registered, since the call should give the
    // message and return without a screen.
    abrirExtratoPedido(nullptr, 999);
    EXPECT_EQ(msg->mensagens(), QStringList{QStringLiteral("Pedido 999 não encontrado.")});
    EXPECT_TRUE(frmExtratoPedido.isNull());
}

} // namespace

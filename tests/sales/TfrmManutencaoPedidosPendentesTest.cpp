// Pending orders: the list and its search by number, the refusals before the
// plan opens (quote, cancelled, bonus, invoiced), No leaves everything as it
// was, and the success message only when the plan really invoiced the order.
#include "sales/TfrmManutencaoPedidosPendentes.h"
#include "screens/base/Grade.h"
#include "screens/base/Parcelamento.h"
#include "tests/sales/DadosVendas.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/MensagensTeste.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::vendas;
using namespace telvara::teste;

namespace {

class PedidosPendentesTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        entrarComo(QStringLiteral("1"));
        clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
        executarSql(QStringLiteral("INSERT INTO cadmoeda (codmoeda, moeda) VALUES (2, 'BOLETO')"));
        // Setting the opener returns the one in force before, which TearDown puts back.
        anterior = definirAbridorParcelamento([this](QWidget*, const PedidoParcelamento& p) {
            planos << p;
            if (faturarNoPlano)
                executarSql(QStringLiteral("UPDATE pedido SET dtfatura = CURDATE(), numchassi = '' WHERE numped = ?"),
                            {p.pedido});
        });
    }
    void TearDown() override {
        definirAbridorParcelamento(anterior);
        TesteComBanco::TearDown();
    }
    // Creates an order of the given type and sets its net value and currency. The value travels as
    // text, and the default 250.75 is the amount the plan is later expected to receive.
    static qint64 pedido(const QString& tipo, const QString& liquido = QStringLiteral("250.75")) {
        const qint64 n = pedidoVenda(tipo);
        executarSql(QStringLiteral("UPDATE pedido SET vlliquido = ?, codmoeda = 2 WHERE numped = ?"), {liquido, n});
        return n;
    }
    static QStringList numeros(ModeloGrade* m) {
        QStringList r;
        for (int i = 0; i < m->linhas(); ++i) r << m->valor(i, QStringLiteral("numped")).toString();
        return r;
    }
    void pesquisar(TfrmManutencaoPedidosPendentes& t, const QString& texto) {
        digitar(t.edtPedido, texto);
        clicar(t.btnPesquisar);
    }
    AbridorParcelamento anterior;
    QList<PedidoParcelamento> planos;
    // When false, the plan closes without touching the order, as if the user had given up.
    bool faturarNoPlano = true;
};

TEST_F(PedidosPendentesTest, ListaTodosEPesquisaPeloNumero) {
    const qint64 a = pedido(QStringLiteral("I"));
    // A quote is listed like any other order; it is refused only when someone tries to invoice it.
    const qint64 b = pedido(QStringLiteral("O"));
    TfrmManutencaoPedidosPendentes t;
    t.show();
    EXPECT_EQ(t.windowTitle(), QStringLiteral("MANUTENÇÃO DE PEDIDOS PENDENTES"));
    // The list is filled on opening, before any search.
    EXPECT_EQ(numeros(t.qryLista), (QStringList{QString::number(a), QString::number(b)}));
    EXPECT_EQ(t.qryLista->valor(0, QStringLiteral("cliente")).toString(), QStringLiteral("POSTO ESTRELA"));
    EXPECT_EQ(t.qryLista->valor(0, QStringLiteral("moeda")).toString(), QStringLiteral("BOLETO"));
    pesquisar(t, QString::number(b));
    EXPECT_EQ(numeros(t.qryLista), QStringList{QString::number(b)});
    pesquisar(t, QStringLiteral("999999"));
    EXPECT_EQ(t.qryLista->linhas(), 0);
    // An empty number does not bring back the full list; it leaves no rows.
    pesquisar(t, QString());
    EXPECT_EQ(t.qryLista->linhas(), 0);
    // Letters do not remain in the field, so this search behaves like the empty one.
    pesquisar(t, QStringLiteral("abc"));
    EXPECT_EQ(t.edtPedido->text(), QString());
    EXPECT_EQ(t.qryLista->linhas(), 0);
}

TEST_F(PedidosPendentesTest, RecusasAntesDoParcelamento) {
    struct Caso {
        const char* nome;
        QString tipo;
        QString extra; // SQL run on the order
        QString mensagem;
    };
    // The first three are refused by type. In the last two the type is fine and extra changes the
    // order: either a billing date or a filled numchassi counts as already invoiced, with the same
    // message.
    const QList<Caso> casos = {
        {"orcamento", QStringLiteral("O"), {}, QStringLiteral("O pedido %1 é um ORÇAMENTO e não pode ser faturado.")},
        {"cancelado", QStringLiteral("C"), {}, QStringLiteral("O pedido %1 está cancelado e não pode ser faturado.")},
        {"bonificacao", QStringLiteral("B"), {}, QStringLiteral("O pedido %1 é uma BONIFICAÇÃO e não pode ser faturado.")},
        {"faturado", QStringLiteral("I"), QStringLiteral("UPDATE pedido SET dtfatura = CURDATE() WHERE numped = ?"),
         QStringLiteral("O pedido %1 já foi faturado.")},
        {"tomado por outro faturamento", QStringLiteral("I"),
         QStringLiteral("UPDATE pedido SET numchassi = 'BOLETO' WHERE numped = ?"),
         QStringLiteral("O pedido %1 já foi faturado.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const qint64 n = pedido(c.tipo);
        TfrmManutencaoPedidosPendentes t;
        t.show();
        pesquisar(t, QString::number(n));
        // Shows that the order is listed in spite of its type, and guarantees the row that is
        // double clicked below.
        ASSERT_EQ(t.qryLista->linhas(), 1);
        // Changed after the list was read: the check reads the order again.
        if (!c.extra.isEmpty()) executarSql(c.extra, {n});
        // The recorded dialogs outlive a case, so the earlier ones are dropped before the exact
        // comparison of messages.
        msg->dialogos.clear();
        // A Yes is ready on purpose: if the refusal came too late, the question would be answered,
        // the plan would open and planos would no longer be empty.
        msg->respostas = {Resposta::Sim};
        duploCliqueLinha(t.DBGrid1, 0);
        EXPECT_EQ(msg->mensagens(), QStringList{c.mensagem.arg(n)});
        EXPECT_TRUE(msg->perguntas().isEmpty());
        EXPECT_TRUE(planos.isEmpty());
    }
}

TEST_F(PedidosPendentesTest, NaoDeixaOPedidoComoEstava) {
    const qint64 n = pedido(QStringLiteral("I"));
    TfrmManutencaoPedidosPendentes t;
    t.show();
    msg->respostas = {Resposta::Nao};
    duploCliqueLinha(t.DBGrid1, 0);
    EXPECT_EQ(msg->perguntas(), QStringList{QStringLiteral("Gerar FATURAMENTO?")});
    EXPECT_TRUE(planos.isEmpty());
    EXPECT_TRUE(msg->mensagens().isEmpty());
    // COALESCE turns a NULL billing date into a word, so the check cannot mistake a missing date
    // for an empty text.
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT COALESCE(dtfatura, 'pendente') FROM pedido WHERE numped = ?"), {n}),
              QStringLiteral("pendente"));
}

TEST_F(PedidosPendentesTest, SucessoSoQuandoOPlanoFaturou) {
    // The user does the same in both passes; the difference is whether the plan writes the billing
    // date.
    for (const bool faturou : {true, false}) {
        SCOPED_TRACE(faturou ? "faturou" : "fechou sem faturar");
        faturarNoPlano = faturou;
        // Drops the request of the previous pass so that the count and first() below refer to this
        // order.
        planos.clear();
        const qint64 n = pedido(QStringLiteral("I"));
        TfrmManutencaoPedidosPendentes t;
        t.show();
        // The order of the first pass is still in the table, so the search makes sure that row 0
        // is the new one.
        pesquisar(t, QString::number(n));
        msg->dialogos.clear();
        msg->respostas = {Resposta::Sim};
        // Enter on the row chooses it as a double click does.
        clicarLinha(t.DBGrid1, 0);
        QTest::keyClick(t.DBGrid1, Qt::Key_Return);
        ASSERT_EQ(planos.size(), 1);
        const PedidoParcelamento& p = planos.first();
        EXPECT_FALSE(p.faturado);
        EXPECT_EQ(p.tipoOperacao, QString());
        // Qt treats a null and an empty QString as equal, so the comparison above cannot tell them
        // apart; the plan must get an empty, non-null text.
        EXPECT_FALSE(p.tipoOperacao.isNull());
        EXPECT_EQ(p.pedido, n);
        // 250.75 from pedido() arrives as exactly 25075 cents.
        EXPECT_EQ(p.valor, Dinheiro::deCentavos(25075));
        EXPECT_EQ(p.cliente, QStringLiteral("POSTO ESTRELA"));
        EXPECT_EQ(p.codigoCliente, 30);
        EXPECT_EQ(p.faturamento, QDate::currentDate());
        // Closing the plan without invoicing must stay silent: no success and no other message.
        EXPECT_EQ(msg->mensagens(),
                  faturou ? QStringList{QStringLiteral("faturamento gerado com sucesso!")} : QStringList{});
    }
}

TEST_F(PedidosPendentesTest, SemParcelamentoAvisa) {
    // With no opener registered, the Yes leads to a warning instead of a plan. TearDown still
    // restores the previous opener.
    definirAbridorParcelamento(nullptr);
    pedido(QStringLiteral("I"));
    TfrmManutencaoPedidosPendentes t;
    t.show();
    msg->respostas = {Resposta::Sim};
    duploCliqueLinha(t.DBGrid1, 0);
    EXPECT_EQ(msg->mensagens(), QStringList{QStringLiteral("O parcelamento não está disponível.")});
}

} // namespace

/*
 * Checks the menu from which payables are picked for settlement: its filters, the repair of blank
 * supplier names, the test of a selection and deletion. The fixture stores payables on both sides
 * of each limit, and the tests compare the keys returned, in order, or the refusal text. Dates are
 * counted from today, so the cases hold on whatever day they run.
 */
#include "payables/MenuBaixaPagar.h"

#include "tests/payables/DadosBaixa.h"

#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::pagar;
using namespace telvara::teste;

namespace {

// The titles are chosen around the window used by ler(), which runs from 365 days back to 180
// ahead: f at -400 and longe at +181 fall just outside, and pago is inside but settled.
class MenuBaixaPagarTest : public DadosBaixa {
protected:
    void SetUp() override {
        DadosBaixa::SetUp();
        const QDate hoje = QDate::currentDate();
        a = titulo({.valor = "100.5", .vencimento = hoje});
        b = titulo({.codfornec = 6, .valor = "0", .vencimento = hoje.addDays(10), .codconta = 8});
        f = titulo({.codfornec = 0, .codfunc = 3, .valor = "12", .vencimento = hoje.addDays(-400)});
        g = titulo({.codfornec = 0, .codfunc = 3, .valor = "13", .vencimento = hoje.addDays(1)});
        // Due today and open, but its payee is given by codmedico. None of the lists tested below
        // is expected to return it.
        m = titulo({.codfornec = 0, .codmedico = 2, .valor = "14", .vencimento = hoje});
        longe = titulo({.codfornec = 5, .valor = "15", .vencimento = hoje.addDays(181)});
        pago = titulo({.valor = "16", .vencimento = hoje});
        executarSql("UPDATE contaspagar SET dtpagamento = CURDATE() WHERE coddebito = ?", {pago});
    }
    // Runs the list with the fixed window and returns the keys in row order, so a wrong sort fails
    // a test as well as a wrong row.
    QList<qint64> ler(CampoFiltro campo, const QString& texto) {
        FiltroMenu fm{QDate::currentDate().addDays(-365), QDate::currentDate().addDays(180), campo, texto};
        Consulta q = MenuBaixaPagar::lista(fm);
        QList<qint64> r;
        while (q.proximo()) r << q.valor(QStringLiteral("coddebito")).toLongLong();
        return r;
    }
    static ListaNumeros lista(std::initializer_list<qint64> l) {
        ListaNumeros r;
        for (const qint64 n : l) r.acrescentar(n);
        return r;
    }
    qint64 a = 0, b = 0, f = 0, g = 0, m = 0, longe = 0, pago = 0;
};

TEST_F(MenuBaixaPagarTest, FiltrosPorCampo) {
    struct Caso {
        const char* nome;
        CampoFiltro campo;
        QString texto;
        QList<qint64> esperado;
    };
    // The first case shows the order by due date: a today, g tomorrow, b in ten days. Percent and
    // underscore are literal text. An empty or unreadable amount counts as zero and so finds b,
    // while a key with decimals matches nothing instead of being cut to g.
    const QList<Caso> casos = {
        {"fornecedor vazio: todos do periodo", CampoFiltro::Fornecedor, "", {a, g, b}},
        {"fornecedor contem", CampoFiltro::Fornecedor, "sul", {a}},
        {"funcionario pelo apelido", CampoFiltro::Fornecedor, "ZINHO", {g}},
        {"fantasia", CampoFiltro::Fantasia, "SABESP", {b}},
        {"fantasia acha funcionario pelo nome", CampoFiltro::Fantasia, "JOAO", {g}},
        {"curinga nao curinga", CampoFiltro::Fornecedor, "%", {}},
        {"sublinhado literal", CampoFiltro::Fornecedor, "POSTO_SUL", {}},
        {"valor com virgula", CampoFiltro::Valor, "100,50", {a}},
        {"valor vazio e zero", CampoFiltro::Valor, "", {b}},
        {"valor ilegivel e zero", CampoFiltro::Valor, "abc", {b}},
        {"lancamento", CampoFiltro::Lancamento, QString::number(g), {g}},
        {"lancamento fracionado nao acha", CampoFiltro::Lancamento, QString::number(g) + ",5", {}},
        {"codigo da conta", CampoFiltro::CodConta, "8", {b}},
        {"conta gerencial comeca com", CampoFiltro::ContaGerencial, "agua", {a, g}},
        {"conta gerencial no meio nao", CampoFiltro::ContaGerencial, "LUZ", {}},
    };
    for (const Caso& c : casos) {
        QList<qint64> r = ler(c.campo, c.texto);
        EXPECT_EQ(r, c.esperado) << c.nome;
    }
}

TEST_F(MenuBaixaPagarTest, NomesEmBrancoReparados) {
    // Three kinds of missing name: spaces with a trade name to fall back on, both names blank, and
    // NULL.
    executarSql("INSERT INTO cadfornec (codfornec, fornecedor, fantasia) VALUES (10, '  ', 'LOJA X'), (11, '', ' '),"
                " (12, NULL, 'Y')");
    MenuBaixaPagar::repararNomes();
    EXPECT_EQ(valorUnico("SELECT fornecedor FROM cadfornec WHERE codfornec = 10").toString(), "LOJA X");
    EXPECT_EQ(valorUnico("SELECT fornecedor FROM cadfornec WHERE codfornec = 11").toString(), "SEM NOME");
    // NULL is left as it is; the repair touches blank text alone.
    EXPECT_TRUE(valorUnico("SELECT fornecedor FROM cadfornec WHERE codfornec = 12").isNull());
}

TEST_F(MenuBaixaPagarTest, TodosFornecedoresSemDataESemFuncionarios) {
    Consulta q = MenuBaixaPagar::todosFornecedores("");
    QList<qint64> r;
    while (q.proximo()) r << q.valor(0).toLongLong();
    // Without a period longe appears, although it is due one day beyond the window of the other
    // list. The employees' titles and the settled one stay out.
    EXPECT_EQ(r, (QList<qint64>{a, b, longe}));
    Consulta u = MenuBaixaPagar::lancamento(longe);
    ASSERT_TRUE(u.proximo()) << "by its key whatever the due date";
    Consulta v = MenuBaixaPagar::lancamento(pago);
    EXPECT_FALSE(v.proximo()) << "a settled payable is not offered";
}

TEST_F(MenuBaixaPagarTest, ConferenciaDaSelecao) {
    const qint64 bloqueado = titulo({.valor = "1", .liberado = "N"});
    const qint64 nulo = titulo({.valor = "1"});
    // Set by SQL afterwards to get a real NULL in liberado, which has to count as released.
    executarSql("UPDATE contaspagar SET liberado = NULL WHERE coddebito = ?", {nulo});
    struct Caso {
        const char* nome;
        bool bloqueio;
        ListaNumeros chaves;
        QString recusa;
    };
    // An empty recusa means the selection is accepted. One unreleased title refuses the whole
    // selection, but just while the block is on. The mixed-payee cases run with the block off, so
    // the payee rule alone can answer.
    const QList<Caso> casos = {
        {"livre", true, lista({a}), {}},
        {"bloqueado com bloqueio", true, lista({bloqueado}), MenuBaixaPagar::NaoLiberado},
        {"bloqueado no meio da selecao", true, lista({a, bloqueado}), MenuBaixaPagar::NaoLiberado},
        {"bloqueado sem bloqueio", false, lista({bloqueado}), {}},
        {"liberado nulo", true, lista({nulo}), {}},
        {"mesmo fornecedor", false, lista({a, nulo, bloqueado}), {}},
        {"fornecedores diferentes", false, lista({a, b}), MenuBaixaPagar::FavorecidosMistos},
        {"fornecedor e funcionario", false, lista({a, g}), MenuBaixaPagar::FavorecidosMistos},
        {"ja pago", false, lista({pago}), QStringLiteral("O lançamento %1 já foi baixado e não está mais em aberto.").arg(pago)},
        {"nao existe", false, lista({9999}), QStringLiteral("O lançamento 9999 não existe mais.")},
        {"vazia", false, ListaNumeros(),
         QStringLiteral("Você tem que selecionar pelo menos um lançamento para que possamos prosseguir.")},
    };
    for (const Caso& c : casos) {
        // The parameter is set anew for each case, because the cases switch between block on and
        // block off.
        bloqueio(c.bloqueio);
        EXPECT_EQ(MenuBaixaPagar::conferirSelecao(c.chaves, 1).texto, c.recusa) << c.nome;
    }
    // Comes last because it removes the parameters that the cases above rely on. Without them an
    // unreleased title is accepted.
    executarSql("DELETE FROM cadparametos");
    EXPECT_FALSE(MenuBaixaPagar::conferirSelecao(lista({bloqueado}), 1).recusado()) << "no parameters: no block";
}

TEST_F(MenuBaixaPagarTest, ExclusaoComParcelasRecusadaSemParcelasAuditada) {
    // A single instalment row pointing to a is enough to prevent the deletion, even though the
    // title itself is still open.
    executarSql("INSERT INTO financeiroaux (codorig, parcela, vlliq, vlorig) VALUES (?, 1, -10, 10)", {a});
    const Recusa r = MenuBaixaPagar::excluir(a, Operador::daSessao());
    EXPECT_TRUE(r.texto.startsWith("Este lançamento tem parcelas de baixa lançadas")) << r.texto.toStdString();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contaspagar WHERE coddebito = ?", {a}), 1);
    EXPECT_EQ(MenuBaixaPagar::excluir(pago, Operador::daSessao()).texto,
              "Este lançamento já foi baixado e não pode ser excluído.");
    EXPECT_FALSE(MenuBaixaPagar::excluir(b, Operador::daSessao()).recusado());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contaspagar WHERE coddebito = ?", {b}), 0);
    // The entry must be built from data read before the row goes: it names the supplier, the value
    // and the key of a title that no longer exists.
    EXPECT_EQ(valorUnico("SELECT log FROM log_sistema").toString(),
              QStringLiteral("Contas a pagar excluído pelo usuário: CAIXA. Esse contas a pagar pertencia a AGUA E "
                             "ESGOTO SA e era no valor de R$ 0,00 numero do lancamento: %1")
                  .arg(b));
    // Deleting the same key twice gives a refusal, not a silent success.
    EXPECT_EQ(MenuBaixaPagar::excluir(b, Operador::daSessao()).texto, "Este lançamento não existe mais.");
}

} // namespace

// The commission screen: its list, "RECALCULO" (administrator only, after a
// question, against hand-worked sums), the printout of the listed orders on
// the report's pages (lines picked by their percentage, page breaks past line
// 88) and the repair of a period from the product register, which shares each
// order's commission over its receivables to the cent.
#include "core/Configuracao.h"
#include "printing/TextReport.h"
#include "sales/ComissoesPedido.h"
#include "sales/EstacaoTrabalho.h"
#include "sales/TfrmModelo1.h"
#include "sales/TfrmVendasComissao.h"
#include "screens/base/Grade.h"
#include "tests/sales/DadosVendas.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/MensagensTeste.h"
#include "tests/support/Modais.h"

#include <QDateEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::vendas;
using namespace telvara::teste;

namespace {

// Drives the commission screen and the repair dialog against a test database, and compares what
// they show, print and store with sums worked by hand. The fixture registers a customer and two
// products, fixes the clock and diverts printed reports into memory; pedidosDoMes writes four
// orders straight into the tables. A test puts its user and orders in place before it opens a
// screen, queues the answers to the questions, clicks, and reads the result back from the grid,
// the tables or the captured pages. The sharing of a commission is also tested on its own, without
// a database.
const QDate kInicio(2026, 3, 1);
// A fixed moment, so the printed stamp can be compared to the second. The screens get it through
// the workstation set in SetUp.
const QDateTime kAgora(QDate(2026, 3, 20), QTime(9, 15, 0));

// paginas and titulo are filled by the report destination during a print, so they mean something
// only after a click on the print button.
class VendasComissaoTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        entrarComo(QStringLiteral("1"));
        // The call hands back the workstation it replaces. TearDown needs that value, or this
        // clock would leak into the tests that run later.
        anterior_ = definirEstacaoTrabalho({[] { return kAgora; }, [] { return QStringLiteral("10.0.0.5"); }});
        // The lambda holds this fixture's address and copies the pages and the title out of the
        // report. A second print overwrites both.
        TextReport::definirDestino([this](TextReport& r) { paginas = r.paginas(); titulo = r.TitulodoRelatorio; });
        clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
        produtoVenda({});
        produtoVenda({.codprod = 2, .descricao = QStringLiteral("MANGUEIRA 3/4")});
    }
    void TearDown() override {
        // The destination points at this fixture, which is destroyed after the test, so it has to
        // be removed here.
        TextReport::definirDestino({});
        definirEstacaoTrabalho(anterior_);
        Configuracao::limpar();
        TesteComBanco::TearDown();
    }
    // Amounts stay decimal text up to the database, so a value such as 33.333 does not pass
    // through a double on the way.
    struct Linha {
        int codprod;
        const char* qt;
        const char* vlliq;
        const char* per;
        const char* comissao;
    };
    // An invoiced order of kind I with its lines.
    static void pedido(qint64 numped, const QDate& fatura, const char* vltotal, const char* vldesconto,
                       const char* vlcomissao, std::initializer_list<Linha> linhas, const char* tipo = "I") {
        // Total and discount are bound twice, because the net is their difference: order 1 gets
        // 333.33 - 33.333 = 299.997. The header takes its commission as given and is not summed
        // from the lines, so a test can start from a wrong one.
        executarSql(QStringLiteral("INSERT INTO pedido (numped, tipopedido, dtpedido, dtfatura, codcli, vltotal, vldesconto,"
                                   " vlliquido, vlcomissao, Estatistica) VALUES (?, ?, ?, ?, 30, ?, ?, ? - ?, ?, 'S')"),
                    {numped, QString::fromLatin1(tipo), fatura, fatura, QString::fromLatin1(vltotal),
                     QString::fromLatin1(vldesconto), QString::fromLatin1(vltotal), QString::fromLatin1(vldesconto),
                     QString::fromLatin1(vlcomissao)});
        // vlliq fills both the unit price and the line's net, whatever the quantity: 2 units with
        // 200 are stored as 200 and 200. Expected sums must start from vlliq, not from quantity
        // times price.
        for (const Linha& l : linhas)
            executarSql(QStringLiteral("INSERT INTO pedidoitens (numped, codprod, qt, punit, vlliq, perComissao, vlcomissao,"
                                       " Estatistica) VALUES (?, ?, ?, ?, ?, ?, ?, 'S')"),
                        {numped, l.codprod, QString::fromLatin1(l.qt), QString::fromLatin1(l.vlliq),
                         QString::fromLatin1(l.vlliq), QString::fromLatin1(l.per), QString::fromLatin1(l.comissao)});
    }
    // The column comes back with four decimals, so expectations are written as "1.0000" and not
    // "1".
    static QString comissao(qint64 numped) {
        return textoColuna(QStringLiteral("SELECT vlcomissao FROM pedido WHERE numped = ?"), {numped});
    }
    // Keeps the order of the grid, so comparing with a list checks the sorting as well as the
    // choice of orders.
    static QStringList numeros(ModeloGrade* m) {
        QStringList r;
        for (int i = 0; i < m->linhas(); ++i) r << m->valor(i, QStringLiteral("numped")).toString();
        return r;
    }
    // The fixture: 10% discount (f = 0,9) on order 1; no discount on 2; 3 is a bonus.
    void pedidosDoMes() {
        // The discount is 33.333 / 333.33 = 10%. The total is 200 + 133.33; the third line's 50 is
        // left out of it. That line has a commission of 7 but no percentage, which makes it the
        // case a recalculation must pass over.
        pedido(1, QDate(2026, 3, 10), "333.33", "33.333", "1",
               {{1, "2", "200", "5", "0"}, {2, "1", "133.33", "3", "0"}, {2, "1", "50", "0", "7"}});
        // Dates sit on the edges of the period: order 2 on the last day of March must be listed,
        // order 4 on the first of April must not.
        pedido(2, QDate(2026, 3, 31), "99.99", "0", "0.01", {{1, "1", "99.99", "2.5", "1"}});
        pedido(3, QDate(2026, 3, 12), "100", "0", "3", {{1, "1", "100", "5", "3"}}, "B");
        pedido(4, QDate(2026, 4, 1), "100", "0", "3", {{1, "1", "100", "5", "3"}});
    }
    // The plain text of a page's line.
    QString linha(int pagina, int l) const { return paginas.at(pagina - 1).linhaTexto(l); }
    // The texts placed on a line, each whole (the plain line writes a narrow
    // pitch one column a character, so neighbours may cover each other there).
    QStringList textos(int pagina, int l) const {
        QStringList r;
        for (const TextoPagina& t : paginas.at(pagina - 1).textosDaLinha(l)) r << t.texto;
        return r;
    }

    QVector<PaginaRelatorio> paginas;
    QString titulo;
    EstacaoTrabalho anterior_;
};

TEST_F(VendasComissaoTest, ListaOsPedidosFaturadosComComissaoDoPeriodo) {
    pedidosDoMes();
    TfrmVendasComissao t(nullptr, kInicio);
    t.show();
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Vendas Comissão"));
    EXPECT_EQ(t.d1->date(), kInicio);
    EXPECT_EQ(t.d2->date(), QDate(2026, 3, 31)) << "the month's last day";
    // Order 3 falls inside the period and is dropped for its kind, order 4 for its date.
    EXPECT_EQ(numeros(t.qryPedido), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(t.qryPedido->valor(0, QStringLiteral("cliente")).toString(), QStringLiteral("POSTO ESTRELA"));
    // The window itself is shown, so a false here means that the bar is hidden and not merely its
    // parent.
    EXPECT_FALSE(t.Gauge1->isVisible());
}

TEST_F(VendasComissaoTest, RecalculoPeloAdministradorDepoisDaPergunta) {
    pedidosDoMes();
    TfrmVendasComissao t(nullptr, kInicio);
    t.show();

    // The answer must be queued before the click, since the question is asked while the click is
    // handled.
    msg->respostas = {Resposta::Nao};
    clicar(t.AdvGlowButton2);
    EXPECT_EQ(msg->perguntas(), QStringList{QStringLiteral("Deseja recalcular as comissões?")});
    EXPECT_EQ(comissao(1), QStringLiteral("1.0000")) << "No leaves everything as it was";

    msg->respostas = {Resposta::Sim};
    clicar(t.AdvGlowButton2);
    // 200 x 0,9 x 5% = 9,00; 133,33 x 0,9 x 3% = 3,60; the line without a percentage keeps its 7.
    EXPECT_EQ(comissao(1), QStringLiteral("12.6000"));
    // 99.99 x 2.5% = 2.49975, which becomes 2.50 at the cent.
    EXPECT_EQ(comissao(2), QStringLiteral("2.5000"));
    EXPECT_EQ(comissao(3), QStringLiteral("3.0000")) << "a bonus is not in the list";
    ASSERT_FALSE(msg->mensagens().isEmpty());
    // Three lines changed: two of order 1 and the one of order 2.
    EXPECT_TRUE(msg->mensagens().last().startsWith(QStringLiteral("Comissão recalculada com sucesso\n2 pedido(s), 3 item(ns)")))
        << msg->mensagens().last().toStdString();
    EXPECT_EQ(t.qryPedido->valor(0, QStringLiteral("vlcomissao")).toDouble(), 12.6) << "the list read again";
    EXPECT_FALSE(t.Gauge1->isVisible());

    // Run again: the same orders, and no line changed.
    msg->respostas = {Resposta::Sim};
    clicar(t.AdvGlowButton2);
    // The percentages and nets are the same as before, so the sums match what the first run stored
    // and the line count drops to 0 while the orders still count.
    EXPECT_EQ(msg->mensagens().last(),
              QStringLiteral("Comissão recalculada com sucesso\n2 pedido(s), 0 item(ns) alterado(s)."));
    EXPECT_EQ(comissao(1), QStringLiteral("12.6000"));
}

TEST_F(VendasComissaoTest, RecalculoRecusadoParaQuemNaoEAdministrador) {
    pedidosDoMes();
    // The user changes before the screen is built, so the whole life of the screen belongs to
    // profile 2.
    entrarComo(QStringLiteral("2"));
    TfrmVendasComissao t(nullptr, kInicio);
    t.show();
    msg->respostas = {Resposta::Sim};
    clicar(t.AdvGlowButton2);
    // The refusal comes ahead of the question, so the queued Yes is never asked for.
    EXPECT_TRUE(msg->perguntas().isEmpty());
    EXPECT_EQ(msg->mensagens(), QStringList{QStringLiteral("Somente o administrador pode recalcular as comissões.")});
    EXPECT_EQ(comissao(1), QStringLiteral("1.0000"));
}

TEST_F(VendasComissaoTest, ImpressaoDosPedidosComSuasLinhasComissionadas) {
    pedidosDoMes();
    TfrmVendasComissao t(nullptr, kInicio);
    t.show();
    msg->respostas = {Resposta::Sim};
    // The recalculation runs first because the fixture stores 0 as commission on the two lines of
    // order 1 that have a percentage.
    clicar(t.AdvGlowButton2);
    clicar(t.AdvGlowButton1);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(titulo, QStringLiteral("Impressão Comissão"));
    EXPECT_TRUE(linha(1, 1).contains(QStringLiteral("IMPRESSAO DE PEDIDOS COM COMISSAO"))) << linha(1, 1).toStdString();
    EXPECT_TRUE(linha(1, 1).endsWith(QStringLiteral("PAGINA: 1 de 1"))) << linha(1, 1).toStdString();
    EXPECT_TRUE(linha(1, 2).contains(QStringLiteral("PERIODO 01/03/2026 A 31/03/2026")));
    EXPECT_TRUE(linha(1, 2).endsWith(QStringLiteral("IMPRESSO POR: ANA")));
    EXPECT_TRUE(linha(1, 3).endsWith(QStringLiteral("IMPRESSO EM: 20/03/2026 09:15:00")));
    // Order 1: separator 5, titles 6, separator 7, the order 8, separator 9, column titles 10, lines from 11.
    EXPECT_TRUE(linha(1, 8).startsWith(QStringLiteral("1")));
    EXPECT_TRUE(linha(1, 8).contains(QStringLiteral("10/03/2026")));
    EXPECT_TRUE(linha(1, 8).contains(QStringLiteral("POSTO ESTRELA")));
    // The lines with a percentage only: 200 at 5% -> 9,00 and 180,00 after the discount.
    EXPECT_TRUE(linha(1, 11).startsWith(QStringLiteral("1")));
    EXPECT_TRUE(linha(1, 11).contains(QStringLiteral("BICO DE ABASTECIMENTO")));
    EXPECT_TRUE(linha(1, 11).contains(QStringLiteral("5,00%")));
    EXPECT_TRUE(linha(1, 11).contains(QStringLiteral("9,00")));
    EXPECT_TRUE(linha(1, 11).endsWith(QStringLiteral("180,00"))) << linha(1, 11).toStdString();
    EXPECT_TRUE(linha(1, 12).contains(QStringLiteral("3,60")));
    EXPECT_TRUE(linha(1, 12).endsWith(QStringLiteral("120,00"))) << "133,33 x 0,9 = 119,997";
    // 180.00 + 120.00 = 300.00. The totals stand on 13, right below two lines, which shows that
    // the third line of the order was not printed.
    EXPECT_EQ(textos(1, 13), (QStringList{QStringLiteral("TOTALIZADORES:"), QStringLiteral("12,60"), QStringLiteral("300,00")}));
    // Order 2 (f = 1), then the grand totals.
    EXPECT_TRUE(linha(1, 20).endsWith(QStringLiteral("99,99"))) << linha(1, 20).toStdString();
    // 300.00 + 99.99 = 399.99, and for the commission 12.60 + 2.50 = 15.10.
    EXPECT_EQ(textos(1, 23), (QStringList{QStringLiteral("VALOR GERAL...:"), QStringLiteral("399,99")}));
    EXPECT_EQ(textos(1, 24), (QStringList{QStringLiteral("VALOR COMISSAO:"), QStringLiteral("15,10")}));
    EXPECT_EQ(textos(1, 11), (QStringList{QStringLiteral("1"), QStringLiteral("BICO DE ABASTECIMENTO"), QStringLiteral("2,00"),
                               QStringLiteral("5,00%"), QStringLiteral("9,00"), QStringLiteral("180,00")}));
}

TEST_F(VendasComissaoTest, ImpressaoQuebraAPaginaDepoisDaLinha88) {
    // Twelve orders of one line each: 8 lines an order, 11 fit from line 5 to 92 (the 11th starts on 85).
    for (int i = 1; i <= 12; ++i) pedido(100 + i, QDate(2026, 3, 2), "10", "0", "0.5", {{1, "1", "10", "5", "0.5"}});
    TfrmVendasComissao t(nullptr, kInicio);
    t.show();
    clicar(t.AdvGlowButton1);
    ASSERT_EQ(paginas.size(), 2);
    for (const PaginaRelatorio& p : paginas)
        for (const TextoPagina& x : p.textos) EXPECT_LE(x.linha, 88) << x.texto.toStdString();
    // Order 111 starts at 85: separator, titles, separator, the order on 88, and its separator opens page 2 at 5.
    EXPECT_TRUE(linha(1, 88).startsWith(QStringLiteral("111"))) << linha(1, 88).toStdString();
    EXPECT_TRUE(linha(2, 1).contains(QStringLiteral("PAGINA: 2 de 2")));
    // The heading of order 111 continues where it stopped: separator on 5, column titles on 6,
    // product on 7.
    EXPECT_TRUE(linha(2, 6).contains(QStringLiteral("CODIGO"))) << linha(2, 6).toStdString();
    EXPECT_TRUE(linha(2, 7).contains(QStringLiteral("BICO DE ABASTECIMENTO")));
}

TEST(RepartirComissao, PartesSomamAComissaoAoCentavo) {
    struct Caso {
        const char* comissao;
        std::vector<const char*> valores;
        std::vector<const char*> esperado;
    };
    // A share is rounded to the cent and the last one takes what is left: 10 over three equal
    // values gives 3.33, 3.33 and 3.34. Values that are all zero give equal shares instead of a
    // division by zero. With 0.01 over 70 and 30, the first share 0.007 rounds up to the whole
    // cent and leaves 0.00.
    const std::vector<Caso> casos = {
        {"10", {"100", "100", "100"}, {"3.33", "3.33", "3.34"}},
        {"12.6", {"300"}, {"12.60"}},
        {"9", {"50", "150"}, {"2.25", "6.75"}},
        {"1", {"0", "0", "0"}, {"0.33", "0.33", "0.34"}},
        {"0.01", {"70", "30"}, {"0.01", "0.00"}},
    };
    for (const Caso& c : casos) {
        QVector<Dinheiro> valores;
        for (const char* v : c.valores) valores << *Dinheiro::deDecimal(QString::fromLatin1(v));
        const QVector<Dinheiro> partes = ComissoesPedido::repartir(*Dinheiro::deDecimal(QString::fromLatin1(c.comissao)), valores);
        // A wrong size must stop the test, as the loop below indexes the shares by the expected
        // count.
        ASSERT_EQ(partes.size(), qsizetype(c.esperado.size())) << c.comissao;
        Dinheiro soma;
        for (size_t i = 0; i < c.esperado.size(); ++i) {
            EXPECT_EQ(partes[qsizetype(i)].paraDecimal(2), QString::fromLatin1(c.esperado[i])) << c.comissao << " " << i;
            soma += partes[qsizetype(i)];
        }
        // The sum is compared as money and not as text, so a fraction of a cent hidden by the two
        // printed decimals would show here.
        EXPECT_EQ(soma, Dinheiro::deDecimal(QString::fromLatin1(c.comissao))->arredondar2()) << c.comissao;
    }
}

TEST_F(VendasComissaoTest, ConsertaReescreveOPeriodoPeloCadastroERepartePelosTitulos) {
    Configuracao::definir(QStringLiteral("InicioConsertoComissao"), QStringLiteral("01/03/2026"));
    Configuracao::definir(QStringLiteral("FimConsertoComissao"), QStringLiteral("31/03/2026"));
    // The percentage and the amount per unit disagree on purpose of the check: 4% of 200 would be
    // 8.00, while 2 units at 1.255 give 2.51.
    executarSql(QStringLiteral("UPDATE cadprod SET percomis = 4, vlcomissao = 1.255 WHERE codprod = 1"));
    executarSql(QStringLiteral("UPDATE cadprod SET percomis = 0, vlcomissao = 0 WHERE codprod = 2"));
    pedidosDoMes();
    // Order 1 has three titles: 150, 100 and 50 of the 300 invoiced.
    for (const char* v : {"150", "100", "50"})
        executarSql(QStringLiteral("INSERT INTO contasreceber (numped, codcli, vlliq, vlcomissao) VALUES (1, 30, ?, 99)"),
                    {QString::fromLatin1(v)});
    // A title of order 4, outside the period, whose 99 must survive the repair.
    executarSql(QStringLiteral("INSERT INTO contasreceber (numped, codcli, vlliq, vlcomissao) VALUES (4, 30, 100, 99)"));

    TfrmVendasComissao t(nullptr, kInicio);
    t.show();
    // Registered before the menu is used, because the dialog is handled while the menu call is
    // still running. The period comes from the two settings above.
    auto espera = quandoAbrir<TfrmModelo1>([this](TfrmModelo1* m) {
        EXPECT_EQ(m->windowTitle(), QStringLiteral("CONSERTAR COMISSÃO"));
        EXPECT_EQ(m->d1->date(), QDate(2026, 3, 1));
        // Unlike the commission list, the repair takes the bonus order 3 too.
        EXPECT_EQ(numeros(m->qryPedido), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        // One answer for each of the two clicks on the button: first No, then Yes.
        msg->respostas = {Resposta::Nao, Resposta::Sim};
        clicar(m->btnCorrigir);
        EXPECT_EQ(comissao(1), QStringLiteral("1.0000")) << "No writes nothing";
        clicar(m->btnCorrigir);
        clicar(m->btnSair);
    });
    escolherNoMenuDeContexto(t.DBGrid1, QStringLiteral("Conserta"));
    // Without this check a dialog that never opened would pass unnoticed, since the expectations
    // inside the lambda would not run.
    EXPECT_TRUE(espera->liberada());
    ASSERT_EQ(msg->perguntas().size(), 2);
    EXPECT_TRUE(msg->perguntas().at(1).contains(QStringLiteral("01/03/2026 a 31/03/2026")));
    // Five lines: three of order 1 and one each of orders 2 and 3. The three titles are those of
    // order 1.
    EXPECT_EQ(msg->mensagens().last(), QStringLiteral("Comissões corrigidas: 3 pedido(s), 5 item(ns), 3 título(s)."));
    // 2 x 1,255 = 2,51 on product 1; product 2 has none.
    EXPECT_EQ(comissao(1), QStringLiteral("2.5100"));
    EXPECT_EQ(comissao(2), QStringLiteral("1.2600")) << "1 x 1,255 to the cent";
    EXPECT_EQ(comissao(4), QStringLiteral("3.0000")) << "outside the period";
    // 2.51 x 150 / 300 = 1.255 becomes 1.26, 2.51 x 100 / 300 becomes 0.84, and the last title
    // takes 2.51 - 2.10 = 0.41, although its own share would round to 0.42.
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT GROUP_CONCAT(vlcomissao ORDER BY codrec) FROM contasreceber WHERE numped = 1")),
              QStringLiteral("1.2600,0.8400,0.4100"));
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT vlcomissao FROM contasreceber WHERE numped = 4")), QStringLiteral("99.0000"));
    // The product's percentage is copied to the lines, replacing 5 and 3 by 4 and 0, even though
    // the amount is not worked out from it.
    EXPECT_EQ(textoColuna(QStringLiteral("SELECT GROUP_CONCAT(perComissao ORDER BY coditem) FROM pedidoitens WHERE numped = 1")),
              QStringLiteral("4.0000,0.0000,0.0000"));
}

TEST_F(VendasComissaoTest, ConsertaRecusadoParaQuemNaoEAdministrador) {
    entrarComo(QStringLiteral("2"));
    Configuracao::definir(QStringLiteral("InicioConsertoComissao"), QStringLiteral("01/03/2026"));
    Configuracao::definir(QStringLiteral("FimConsertoComissao"), QStringLiteral("31/03/2026"));
    executarSql(QStringLiteral("UPDATE cadprod SET vlcomissao = 5 WHERE codprod = 1"));
    pedidosDoMes();
    // Opened directly, without the menu of the commission screen, so the refusal is shown to come
    // from the dialog's own button.
    TfrmModelo1 m;
    m.show();
    msg->respostas = {Resposta::Sim};
    clicar(m.btnCorrigir);
    EXPECT_EQ(msg->mensagens(), QStringList{QStringLiteral("Somente o administrador pode corrigir as comissões.")});
    // A repair would have put 2 x 5 = 10 on the first line alone, so an unchanged 1.0000 shows
    // that nothing was written.
    EXPECT_EQ(comissao(1), QStringLiteral("1.0000"));
}

} // namespace

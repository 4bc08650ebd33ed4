// The order search's printouts of many orders: the order list (F3), the
// synthetic list of a seller and the orders with commission, read on the
// report's pages and in its PDF, against the sums of the seeded orders.
#include "core/Sessao.h"
#include "printing/TextReport.h"
#include "sales/EstacaoTrabalho.h"
#include "sales/RelatoriosPedidos.h"
#include "sales/TfrmConsultaPedidos.h"
#include "tests/sales/DadosVendas.h"
#include "tests/sales/MenuConsulta.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/LeituraPdf.h"
#include "tests/support/MensagensTeste.h"

#include "screens/base/Grade.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::vendas;
using namespace telvara::teste;

namespace {

// A fixed day and time, so that printed dates can be compared as text. The header's period of 60
// days, for example, comes out as 19/10/2026 to 18/12/2026.
const QDate kHoje(2026, 12, 18);
const QDateTime kAgora(kHoje, QTime(10, 30, 15));

// Makes n print lines without the database. Order i has number 1000 + i and value 10.5 x i, so the
// last number tells where the list ends and the total is 10.5 x n(n + 1) / 2. Odd orders have a
// payment form and even ones have none, which covers both kinds of line. The remainder keeps the
// sign of -i, so the dates run from today back to 29 days ago.
QVector<LinhaRelacaoPedido> linhas(int n) {
    QVector<LinhaRelacaoPedido> r;
    for (int i = 1; i <= n; ++i)
        r << LinhaRelacaoPedido{kHoje.addDays(-i % 30), 1000 + i, 30 + i % 3, QStringLiteral("CLIENTE %1").arg(i),
                                i % 2 ? QStringLiteral("DINHEIRO") : QString(), Dinheiro::deBanco(QVariant(10.5 * i))};
    return r;
}

CabecalhoRelacao cabecalho() {
    return {QStringLiteral("Todos"), QStringLiteral("TODOS"), QStringLiteral("CARLAO"), kHoje.addDays(-60), kHoje,
            QStringLiteral("ANA"), kAgora};
}

// Every text of every page with its page and line.
struct Onde {
    // Page 0 means that the text was not found. Tests that only need a text to be somewhere
    // compare the page with 0.
    int pagina = 0, linha = 0;
};
// The whole text has to be equal, not just a part of it, and the first hit in page order wins. A
// caller must therefore pass the text exactly as printed, with any padding.
Onde ondeEsta(const TextReport& r, const QString& texto) {
    for (const PaginaRelatorio& p : r.paginas())
        for (const TextoPagina& t : p.textos)
            if (t.texto == texto) return {p.numero, t.linha};
    return {};
}

class RelatoriosPedidosTest : public TesteComBanco {
protected:
    // Replaces what would vary or reach a real printer: the clock, the station's address and the
    // report's destination. Each printout is instead kept as its title and a copy of its pages.
    // The former station is stored for TearDown to put back.
    void SetUp() override {
        TesteComBanco::SetUp();
        entrarComo(QStringLiteral("2"));
        anterior_ = definirEstacaoTrabalho({[] { return kAgora; }, [] { return QStringLiteral("10.0.0.5"); }});
        TextReport::definirDestino([this](TextReport& r) { impressos << r.TitulodoRelatorio; paginas << r.paginas(); });
    }
    void TearDown() override {
        // The destination lambda holds a pointer to this fixture, so it has to be removed before
        // the fixture is destroyed.
        TextReport::definirDestino({});
        definirEstacaoTrabalho(anterior_);
        TesteComBanco::TearDown();
    }
    // The orders the screen lists: two branches, two sellers.
    void semear() {
        // The number of companies in the main state is set by hand just below and has to agree
        // with the two rows inserted here.
        executarSql(QStringLiteral("INSERT INTO cadempresa (codempresa, razaosocial, apelido) VALUES (1, 'MATRIZ', 'MATRIZ'),"
                                   " (2, 'FILIAL SUL', 'SUL')"));
        estadoPrincipal().QtdeEmpresas = 2;
        clienteVenda(30, QStringLiteral("ZECA POSTO"));
        clienteVenda(31, QStringLiteral("AUTO POSTO AVENIDA"));
        executarSql(QStringLiteral("INSERT INTO cadfunc (codfunc, nome, apelido, recebecomissao, supervisor) VALUES"
                                   " (7, 'CARLOS VENDEDOR', 'CARLAO', 'S', 'N'), (8, 'MARIA', 'MARIA', 'S', 'S')"));
        executarSql(QStringLiteral("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (3, 'BOLETO', 'BO')"));
        produtoVenda({1, QStringLiteral("BICO AUTOMATICO"), QStringLiteral("100"), QStringLiteral("60"), QStringLiteral("10"),
                      QStringLiteral("S")});
        // Only product 1 gets a commission percentage; product 2 is the one that the commission
        // printout must leave out.
        executarSql(QStringLiteral("UPDATE cadprod SET percomis = 5 WHERE codprod = 1"));
        produtoVenda({2, QStringLiteral("MANGUEIRA"), QStringLiteral("50"), QStringLiteral("20"), QStringLiteral("10"),
                      QStringLiteral("S")});
        // numped, customer, days ago, seller, branch, total, discount, commission, payment form
        struct P { qint64 n; int cli; int dias; int func; int filial; int total; int desc; int comissao; int moeda; const char* tipo; };
        // The cases differ on purpose: 501 has a discount, 502 no commission, 503 is of type O,
        // 504 belongs to branch 2, and 505 is 90 days old, outside the 60 days that the screen
        // searches.
        const P ps[] = {{501, 30, 1, 7, 1, 300, 10, 15, 3, "I"},  {502, 31, 2, 7, 1, 200, 0, 0, 0, "I"},
                        {503, 31, 3, 8, 1, 150, 0, 7, 3, "O"},  {504, 30, 4, 8, 2, 400, 0, 20, 0, "I"},
                        {505, 30, 90, 7, 1, 999, 0, 50, 0, "I"}};
        for (const P& p : ps) {
            // The columns name the branch before the seller, the reverse of the struct, so the
            // arguments follow the columns and not the order of P's members.
            executarSql(QStringLiteral("INSERT INTO pedido (numped, tipopedido, dtpedido, codcli, Estatistica, codfilial,"
                                       " codfunc, vltotal, vldesconto, vlcomissao, codmoeda) VALUES (?, ?, ?, ?, 'S', ?, ?, ?, ?, ?, ?)"),
                        {p.n, QString::fromLatin1(p.tipo), kHoje.addDays(-p.dias), p.cli, p.filial, p.func, p.total, p.desc,
                         p.comissao, p.moeda});
            // Every order gets the same two items, the first with a commission of 5 and the second
            // with none. They add up to 250, not to the order's own total, so a printed 300,00 can
            // only come from the order's row.
            linhaVenda({p.n, 1, QStringLiteral("2"), QStringLiteral("100"), QStringLiteral("40"), QStringLiteral("60"),
                        QStringLiteral("5")});
            linhaVenda({p.n, 2, QStringLiteral("1"), QStringLiteral("50")});
        }
    }
    // The branches given here limit the orders that the user sees: with 1 alone, order 504 of
    // branch 2 stays out.
    void filiais(std::initializer_list<int> cods) {
        for (int c : cods) executarSql(QStringLiteral("INSERT INTO cadusurfilial (codusur, codfilial) VALUES (4, ?)"), {c});
    }
    // Filled together by the destination, one entry for each printout, so the same index in both
    // lists is the same report.
    QStringList impressos;
    QList<QVector<PaginaRelatorio>> paginas;
    EstacaoTrabalho anterior_;
};

// ---- the order list ----------------------------------------------------------

struct CasoQuebra {
    int pedidos;
    int paginas;
    Onde ultimo;   // where the last order's line lands
    Onde totais;   // where "QUANTIDADE: " lands
};

TEST_F(RelatoriosPedidosTest, RelacaoDePedidosQuebraDepoisDe83Linhas) {
    const CasoQuebra casos[] = {
        {1, 1, {1, 6}, {1, 8}},     // the line, the rule, the totals
        {82, 2, {1, 87}, {2, 6}},   // the rule takes line 88, the totals go over
        {83, 2, {1, 88}, {2, 7}},
        {84, 2, {2, 6}, {2, 8}},
    };
    for (const CasoQuebra& c : casos) {
        TextReport r;
        const QVector<LinhaRelacaoPedido> l = linhas(c.pedidos);
        imprimirRelacaoPedidos(r, l, cabecalho());
        ASSERT_EQ(r.paginas().size(), c.paginas) << c.pedidos;
        // The last order's number occurs as a text of its own, so an exact search finds its line.
        const Onde u = ondeEsta(r, QString::number(l.last().numped));
        EXPECT_EQ(u.pagina, c.ultimo.pagina) << c.pedidos;
        EXPECT_EQ(u.linha, c.ultimo.linha) << c.pedidos;
        const Onde t = ondeEsta(r, QStringLiteral("QUANTIDADE: "));
        EXPECT_EQ(t.pagina, c.totais.pagina) << c.pedidos;
        EXPECT_EQ(t.linha, c.totais.linha) << c.pedidos;
        Dinheiro soma;
        for (const LinhaRelacaoPedido& x : l) soma += x.vlliquido;
        // The totals are on the last page in every case, so the line found above can be read from
        // there.
        const QString totais = r.paginas().last().linhaTexto(t.linha);
        // The count has at least two digits: one order is printed as 01.
        EXPECT_TRUE(totais.contains(QStringLiteral("%1").arg(c.pedidos, 2, 10, QChar(u'0')))) << totais.toStdString();
        EXPECT_TRUE(totais.endsWith(soma.formatar(QStringLiteral("##,##0.00")))) << totais.toStdString();
        for (const PaginaRelatorio& p : r.paginas()) {
            EXPECT_EQ(p.textosDaLinha(1).value(1).texto, QStringLiteral("PAGINA: %1 de %2").arg(p.numero).arg(c.paginas));
            for (const TextoPagina& x : p.textos) EXPECT_LE(x.linha, 88);
        }
        EXPECT_TRUE(r.rejeicoes().isEmpty()) << r.rejeicoes().join(u'\n').toStdString();
    }
}

TEST_F(RelatoriosPedidosTest, F3PesquisaDeNovoEImprimeAListaComOsFiltrosDoCabecalho) {
    semear();
    filiais({1, 2});
    MensagensTeste msgs;
    TfrmConsultaPedidos t(nullptr);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    clicar(t.rgFatura->button(int(FaturaConsulta::NaoFaturados)));
    // An order entered after the last search still makes the list: F3 searches first.
    executarSql(QStringLiteral("INSERT INTO pedido (numped, tipopedido, dtpedido, codcli, Estatistica, codfilial, vltotal,"
                               " vldesconto) VALUES (506, 'I', ?, 30, 'S', 1, 1000, 0)"),
                {kHoje});
    // The key is sent to the grid, so the grid needs the focus first.
    t.DBGrid1->setFocus();
    QTest::keyClick(t.DBGrid1, Qt::Key_F3);
    // An ASSERT, because the pages are read right after and there would be none if nothing had
    // been printed.
    ASSERT_EQ(impressos, QStringList{QStringLiteral("Relação de Pedidos")});
    const QVector<PaginaRelatorio>& p = paginas.first();
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].linhaTexto(2).startsWith(QStringLiteral("TIPO DE PEDIDO: Todos")));
    EXPECT_TRUE(p[0].linhaTexto(2).contains(QStringLiteral("PERIODO: 19/10/2026 a 18/12/2026")));
    EXPECT_TRUE(p[0].linhaTexto(2).endsWith(QStringLiteral("IMPRESSO POR: ANA")));
    EXPECT_TRUE(p[0].linhaTexto(3).startsWith(QStringLiteral("TIPO DE FATURA: NAO FATURADOS")));
    EXPECT_TRUE(p[0].linhaTexto(3).contains(QStringLiteral("VENDEDOR: TODOS")));
    EXPECT_TRUE(p[0].linhaTexto(3).endsWith(QStringLiteral("IMPRESSO EM: 18/12/2026 10:30:15")));
    // The list's order (newest first), the payment form's name when there is one.
    QStringList numeros;
    for (int l = 6; l <= 10; ++l) numeros << p[0].linhaTexto(l).mid(9, 3);
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("506"), QStringLiteral("501"), QStringLiteral("502"),
                                    QStringLiteral("503"), QStringLiteral("504")}));
    EXPECT_TRUE(p[0].linhaTexto(7).contains(QStringLiteral("BOLETO")));
    // The net value is listed: 300 less the discount of 10.
    EXPECT_TRUE(p[0].linhaTexto(7).endsWith(QStringLiteral("290,00")));
    // Order 502 has payment form 0, which has no name to print.
    EXPECT_FALSE(p[0].linhaTexto(8).contains(QStringLiteral("BOLETO")));
    // 1000 + 290 + 200 + 150 + 400, the total the screen shows.
    EXPECT_TRUE(p[0].linhaTexto(12).endsWith(QStringLiteral("2.040,00"))) << p[0].linhaTexto(12).toStdString();
    EXPECT_EQ(t.lblTotal->text(), QStringLiteral("2.040,00"));
    EXPECT_TRUE(p[0].linhaTexto(12).contains(QStringLiteral("QUANTIDADE: "))) ;
    EXPECT_TRUE(msgs.dialogos.isEmpty());
}

TEST_F(RelatoriosPedidosTest, VendedorTravadoNaoImprimeALista) {
    semear();
    filiais({1, 2});
    // Set before the window is built, so that the screen already opens locked to seller 7.
    sessao().UsuarioFuncionario = QStringLiteral("7");
    TfrmConsultaPedidos t(nullptr);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    EXPECT_FALSE(t.btnImprimir->isEnabled());
    t.DBGrid1->setFocus();
    // Both ways to the printout are tried, the key and the button, since disabling the button
    // alone would leave F3 open.
    QTest::keyClick(t.DBGrid1, Qt::Key_F3);
    clicar(t.btnImprimir);
    EXPECT_TRUE(impressos.isEmpty());
    sessao().UsuarioFuncionario.clear();
}

TEST_F(RelatoriosPedidosTest, RelacaoEmPdfTemOsTotais) {
    TextReport r;
    // This test reads the PDF and not the captured pages, so it swaps the fixture's destination
    // for one that does nothing. TearDown removes it like the other.
    TextReport::definirDestino([](TextReport&) {});
    imprimirRelacaoPedidos(r, linhas(84), cabecalho());
    // The folder is deleted when this object goes out of scope, so the file has to be read before
    // the test ends.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("relacao.pdf"));
    ASSERT_TRUE(r.exportarPdf(arquivo));
    EXPECT_EQ(paginasDoPdf(arquivo), 2);
    const QString texto = textoDoPdf(arquivo);
    // 10.5 x (1 + ... + 84) = 37.485,00
    EXPECT_TRUE(texto.contains(QStringLiteral("37.485,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("PAGINA: 2 de 2")));
    EXPECT_TRUE(texto.contains(QStringLiteral("RELACAO DE PEDIDOS")));
}

// ---- the synthetic list ------------------------------------------------------

TEST_F(RelatoriosPedidosTest, SinteticaQuebraDepoisDe31Pedidos) {
    for (int n : {31, 32}) {
        TextReport r;
        const QVector<LinhaRelacaoPedido> l = linhas(n);
        imprimirRelacaoSintetica(r, l, cabecalho());
        // Numbers are filled up with dots to 10 characters, so a number of four digits such as
        // 1031 is followed by six.
        const Onde u = ondeEsta(r, QString::number(l.last().numped) + QStringLiteral("......"));
        EXPECT_EQ(u.pagina, n == 31 ? 1 : 2) << n;
        EXPECT_EQ(u.linha, n == 31 ? 66 : 6) << n;
        for (const PaginaRelatorio& p : r.paginas())
            for (const TextoPagina& x : p.textos) EXPECT_LE(x.linha, 66);
        Dinheiro soma;
        for (const LinhaRelacaoPedido& x : l) soma += x.vlliquido;
        EXPECT_NE(ondeEsta(r, QStringLiteral("TOTAL...: ") + soma.formatar(QStringLiteral("##,##0.00"))).pagina, 0);
    }
    // A number longer than 10 characters is printed whole.
    TextReport r;
    QVector<LinhaRelacaoPedido> l = linhas(1);
    // Twelve digits leave no room for dots, so this number is searched for bare. It does not fit
    // in 32 bits, hence the LL.
    l[0].numped = 123456789012LL;
    imprimirRelacaoSintetica(r, l, cabecalho());
    EXPECT_NE(ondeEsta(r, QStringLiteral("123456789012")).pagina, 0);
}

TEST_F(RelatoriosPedidosTest, SinteticaExigeVendedorEPedidosEGuardaAOrdemAlfabetica) {
    semear();
    filiais({1, 2});
    MensagensTeste msgs;
    TfrmConsultaPedidos t(nullptr);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    // No seller has been chosen yet, so the menu item must stop at the message and print nothing.
    escolherNoMenu(t, 0, QStringLiteral("Imprimir Relação Sintética"));
    EXPECT_EQ(msgs.mensagens(), QStringList{QStringLiteral("Por favor, selecione um vendedor antes de prosseguir.")});

    clicar(t.chkVendedor);
    escolher(t.DBLookupComboBox1, QStringLiteral("MARIA"));
    ASSERT_EQ(t.qryEst->rowCount(), 2);  // 503 and 504
    // Another seller's orders come after the list was shown: the printout reads them again.
    executarSql(QStringLiteral("UPDATE pedido SET codfunc = 8 WHERE numped = 502"));
    // The answer is queued before the menu is used, because the question comes up while that call
    // is running.
    msgs.respostas.push_back(Resposta::Sim);
    escolherNoMenu(t, 0, QStringLiteral("Imprimir Relação Sintética"));
    ASSERT_EQ(impressos, QStringList{QStringLiteral("Impressão Sintética")});
    const PaginaRelatorio& p = paginas.first().first();
    EXPECT_TRUE(p.linhaTexto(3).startsWith(QStringLiteral("Vendedor: MARIA")));
    EXPECT_TRUE(p.linhaTexto(6).contains(QStringLiteral("AUTO POSTO AVENIDA")));
    EXPECT_TRUE(p.linhaTexto(10).contains(QStringLiteral("ZECA POSTO")));
    EXPECT_EQ(msgs.perguntas(), QStringList{QStringLiteral("Imprimir em ordem alfabética?")});
    // Orders 502, 503 and 504 give 200 + 150 + 400. Without the fresh read the total would be
    // 550,00, as 502 was not yet this seller's when the list was shown. It is read from the
    // screen's own report object.
    EXPECT_NE(ondeEsta(t.RdSinteticaRel, QStringLiteral("TOTAL...: 750,00")).pagina, 0);
    // The alphabetical order stays for the next searches.
    t.DBGrid1->setFocus();
    // F5 searches again, so the list on the screen now has the third order as well.
    QTest::keyClick(t.DBGrid1, Qt::Key_F5);
    QStringList nomes;
    for (int i = 0; i < t.qryEst->rowCount(); ++i) nomes << t.qryEst->valor(i, QStringLiteral("cliente")).toString();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("AUTO POSTO AVENIDA"), QStringLiteral("AUTO POSTO AVENIDA"),
                                  QStringLiteral("ZECA POSTO")}));

    // A seller without orders in the period: nothing to print.
    escolher(t.DBLookupComboBox1, QStringLiteral("CARLAO"));
    // Moves every order to the other seller after CARLAO's list was read, so only a new read at
    // printing time can find that nothing is left.
    executarSql(QStringLiteral("UPDATE pedido SET codfunc = 8"));
    // Drops the earlier messages, so that the next check sees only what this attempt shows.
    msgs.dialogos.clear();
    escolherNoMenu(t, 0, QStringLiteral("Imprimir Relação Sintética"));
    EXPECT_EQ(msgs.mensagens(), QStringList{QStringLiteral("Não há pedidos.")});
    // Still the one printout from before.
    EXPECT_EQ(impressos.size(), 1);
}

// ---- orders with commission --------------------------------------------------

TEST_F(RelatoriosPedidosTest, ComissaoSoPedidosComComissaoDoPeriodoEItensComissionados) {
    semear();
    filiais({1, 2});
    MensagensTeste msgs;
    TfrmConsultaPedidos t(nullptr);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    clicar(t.rgTipo->button(int(TipoConsulta::Interno)));  // no other filter applies to this printout
    clicar(t.btnVendasComissao);
    ASSERT_EQ(impressos, QStringList{QStringLiteral("Impressão Comissão")});
    const PaginaRelatorio& p = paginas.first().first();
    // 501, 503 (a quote: as stored) and 504; 502 has no commission, 505 is out of the period.
    QStringList pedidos;
    // An order's line begins with its number, while item lines begin with "Cod: ", so the first
    // text is enough to tell them apart.
    for (int l = 5; l <= 88; ++l)
        if (!p.textosDaLinha(l).isEmpty() && p.textosDaLinha(l).first().texto.startsWith(QStringLiteral("50")))
            pedidos << p.textosDaLinha(l).first().texto;
    EXPECT_EQ(pedidos, (QStringList{QStringLiteral("501"), QStringLiteral("503"), QStringLiteral("504")}));
    // Each order: separator, titles, separator, its line, separator, then only its commissioned item.
    EXPECT_TRUE(p.linhaTexto(6).startsWith(QStringLiteral("CÓDIGO")));
    EXPECT_TRUE(p.linhaTexto(8).startsWith(QStringLiteral("501")));
    EXPECT_TRUE(p.linhaTexto(8).contains(QStringLiteral("15,00")));
    // The order's total is printed before the discount, 300 and not the 290 of the order list.
    EXPECT_TRUE(p.linhaTexto(8).contains(QStringLiteral("300,00")));
    EXPECT_TRUE(p.linhaTexto(10).startsWith(QStringLiteral("Cod: 1")));
    EXPECT_TRUE(p.linhaTexto(10).contains(QStringLiteral("QT.: 2,00")));
    EXPECT_TRUE(p.linhaTexto(10).contains(QStringLiteral("COMISSÃO: 5,00")));
    // Quantity 2 at a price of 100.
    EXPECT_TRUE(p.linhaTexto(10).endsWith(QStringLiteral("TOTAL: 200,00")));
    EXPECT_TRUE(p.linhaTexto(11).isEmpty()) << "the rule of the next order";
    EXPECT_FALSE(p.linhaTexto(12).startsWith(QStringLiteral("Cod: 2")));
    EXPECT_TRUE(msgs.dialogos.isEmpty());
}

TEST_F(RelatoriosPedidosTest, ComissaoRespeitaATravaDoVendedorEAsFiliais) {
    semear();
    filiais({1});
    sessao().UsuarioFuncionario = QStringLiteral("7");
    {
        // The inner block destroys this window before the lock is lifted, so the second window
        // starts from the unlocked session.
        TfrmConsultaPedidos t(nullptr);
        t.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
        clicar(t.btnVendasComissao);
    }
    sessao().UsuarioFuncionario.clear();
    TfrmConsultaPedidos t(nullptr);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    clicar(t.btnVendasComissao);
    // One entry for each window, in the order they printed; both are read by index below.
    ASSERT_EQ(paginas.size(), 2);
    auto numeros = [](const PaginaRelatorio& p) {
        QStringList r;
        for (int l = 5; l <= 88; ++l)
            if (!p.textosDaLinha(l).isEmpty() && p.textosDaLinha(l).first().texto.startsWith(QStringLiteral("50")))
                r << p.textosDaLinha(l).first().texto;
        return r;
    };
    // Seller 7 also has 502 and 505, but the first has no commission and the second is too old.
    EXPECT_EQ(numeros(paginas[0].first()), QStringList{QStringLiteral("501")}) << "the locked seller's own";
    EXPECT_EQ(numeros(paginas[1].first()), (QStringList{QStringLiteral("501"), QStringLiteral("503")}))
        << "branch 2's order 504 is not the user's";
}

TEST_F(RelatoriosPedidosTest, ComissaoNadaPassaDaLinha88) {
    // Orders with 0 to 20 lines each, so that headings, rules and items fall on every position of the page end.
    QVector<PedidoComissao> pedidos;
    Dinheiro soma;
    // Forty orders with i % 21 items give 210 + 171 = 381 item lines. With about five lines of
    // heading and rules for each order that makes some 580 lines, at 84 to a page (5 to 88), hence
    // more than five pages.
    for (int i = 0; i < 40; ++i) {
        PedidoComissao p;
        // Numbers 7000 to 7039 all begin with 70, which no customer, value or item text here does.
        // The count below relies on that.
        p.numped = 7000 + i;
        p.dtpedido = kHoje;
        p.cliente = QStringLiteral("CLIENTE %1").arg(i);
        p.vltotal = Dinheiro::deBanco(QVariant(100 + i));
        p.vlcomissao = Dinheiro::deBanco(QVariant(5));
        for (int k = 0; k < i % 21; ++k)
            p.itens << ItemComissao{k + 1, QStringLiteral("PRODUTO %1").arg(k), Dinheiro::deBanco(QVariant(1)),
                                    Dinheiro::deBanco(QVariant(10)), Dinheiro::deBanco(QVariant(6)),
                                    Dinheiro::deBanco(QVariant(0.5))};
        pedidos << p;
    }
    TextReport r;
    imprimirComissao(r, pedidos, QStringLiteral("ANA"), kAgora, {});
    int ordens = 0, itens = 0;
    for (const PaginaRelatorio& p : r.paginas()) {
        for (const TextoPagina& x : p.textos) {
            EXPECT_LE(x.linha, 88) << "page " << p.numero;
            if (x.texto.startsWith(QStringLiteral("70")) && x.linha > 3) ++ordens;
            if (x.texto.startsWith(QStringLiteral("Cod: "))) ++itens;
        }
        for (const RegraPagina& g : p.regras) EXPECT_LE(g.linha, 88);
        EXPECT_TRUE(p.linhaTexto(1).contains(QStringLiteral("IMPRESSÃO DE PEDIDOS COM COMISSÃO")));
    }
    // Staying within the page must not cost a line: every order and every item has to appear
    // exactly as often as it was given.
    EXPECT_EQ(ordens, 40);
    int esperados = 0;
    for (const PedidoComissao& p : pedidos) esperados += p.itens.size();
    EXPECT_EQ(itens, esperados);
    EXPECT_GT(r.paginas().size(), 5);
}

} // namespace

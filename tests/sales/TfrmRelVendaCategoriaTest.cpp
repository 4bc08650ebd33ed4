// Sales by category: the filters against the listed orders and the total of
// exactly those orders, finalizing and reopening a service through the list's
// menu and the panel, marking a service order, and the two printouts read on
// the report's pages (profit lines for the administrator only; the service
// order with CPF or CNPJ, with and without a seller, and a 100-item order that
// runs on to a second page).
#include "printing/TextReport.h"
#include "sales/EstacaoTrabalho.h"
#include "sales/TfrmConsultaPedidos.h"
#include "sales/TfrmRelVendaCategoria.h"
#include "screens/base/Grade.h"
#include "screens/base/ModeloPaginado.h"
#include "tests/sales/DadosVendas.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/MensagensTeste.h"
#include "tests/support/Modais.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::vendas;
using namespace telvara::teste;

namespace {

// The screens receive this date instead of the real one, so the default period starts on 1 March
// 2026 and the seeded dates stay inside or outside it whenever the tests run.
const QDate kHoje(2026, 3, 31);
const QDateTime kAgora(kHoje, QTime(16, 45, 0));

// Fixes the clock and the station address and diverts reports into members, so that a printout can
// be read page by page without a preview. Each print overwrites paginas, titulo and comEmail; a
// test that prints more than once must clear paginas if it has to prove that a new print happened.
class VendaCategoriaTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        entrarComo(QStringLiteral("1"));
        // Returns the previous station functions, kept for TearDown.
        anterior_ = definirEstacaoTrabalho({[] { return kAgora; }, [] { return QStringLiteral("10.0.0.5"); }});
        // Takes the place of the report's output and copies out what the tests read. comEmail
        // records whether the report came with a mail handler.
        TextReport::definirDestino([this](TextReport& r) {
            paginas = r.paginas();
            titulo = r.TitulodoRelatorio;
            comEmail = bool(r.OnSendMail);
        });
        clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
        clienteVenda(31, QStringLiteral("AUTO POSTO SOL"));
        executarSql(QStringLiteral("INSERT INTO cadcategoria (codcategoria, descricao) VALUES (1, 'MANUTENCAO'), (2, 'INSTALACAO')"));
    }
    void TearDown() override {
        // The destination captures this fixture, so it is removed before the fixture goes away.
        TextReport::definirDestino({});
        definirEstacaoTrabalho(anterior_);
        TesteComBanco::TearDown();
    }
    // Inserts an order whose billing date equals its order date. The fixed 25.5 and 80 are the
    // profit figures the printout shows to the administrator. A finalized order gets 20 March; an
    // open one gets a null that is still typed as a date.
    static void pedido(qint64 numped, int codcli, int categoria, const char* liquido, bool finalizado,
                       const char* tipo = "I", const QDate& data = QDate(2026, 3, 15), const char* estatistica = "S") {
        executarSql(QStringLiteral("INSERT INTO pedido (numped, dtpedido, dtfatura, codcli, codcategoria, tipopedido, Estatistica,"
                                   " vlliquido, perlucroreal, vlpcustovendareal, dtFinalizacao, TipoOS) VALUES"
                                   " (?, ?, ?, ?, ?, ?, ?, ?, 25.5, 80, ?, 'N')"),
                    {numped, data, data, codcli, categoria, QString::fromLatin1(tipo), QString::fromLatin1(estatistica),
                     QString::fromLatin1(liquido), finalizado ? QVariant(QDate(2026, 3, 20)) : QVariant(QMetaType(QMetaType::QDate))});
    }
    // Each amount is double the one before, so a total tells exactly which orders it includes:
    // 1500 can only be orders 1 to 4. The last three must each be left out for a different reason.
    void pedidosDoMes() {
        pedido(1, 30, 1, "100", true);
        pedido(2, 31, 1, "200", false);
        pedido(3, 30, 2, "400", false);
        pedido(4, 31, 2, "800", true);
        pedido(5, 30, 1, "1600", false, "O");                       // a quote
        pedido(6, 30, 1, "3200", false, "I", QDate(2026, 2, 20));   // before the period
        pedido(7, 30, 1, "6400", false, "I", QDate(2026, 3, 15), "N");  // out of the statistics
    }
    static QStringList numeros(ModeloGrade* m) {
        QStringList r;
        for (int i = 0; i < m->linhas(); ++i) r << m->valor(i, QStringLiteral("numped")).toString();
        return r;
    }
    // Runs a query for one order and returns its single value as text; a NULL comes back empty,
    // which is how the tests recognise an open order.
    static QString campo(const char* sql, qint64 numped) {
        return valorUnico(QString::fromLatin1(sql), {numped}).toString();
    }
    // Pages count from 1 here, as they do on the report, while the vector counts from 0.
    QStringList textos(int pagina, int l) const {
        QStringList r;
        for (const TextoPagina& t : paginas.at(pagina - 1).textosDaLinha(l)) r << t.texto;
        return r;
    }
    // Finds the text as part of any printed piece on any page, so a caller need not know its
    // position.
    bool temTexto(const QString& texto) const {
        for (const PaginaRelatorio& p : paginas)
            for (const TextoPagina& t : p.textos)
                if (t.texto.contains(texto)) return true;
        return false;
    }

    QVector<PaginaRelatorio> paginas;
    QString titulo;
    bool comEmail = false;
    EstacaoTrabalho anterior_;
};

TEST_F(VendaCategoriaTest, FiltrosEOTotalDosPedidosListados) {
    pedidosDoMes();
    TfrmRelVendaCategoria t(nullptr, kHoje);
    t.show();
    // The clicks, keys and menus that follow are meant for an active window, so the test stops if
    // it does not become one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Relação de Vendas por Categoria"));
    EXPECT_EQ(t.DBLookupComboBox1->currentText(), QStringLiteral(" << TODOS >> "));
    EXPECT_EQ(t.dt1->date(), QDate(2026, 3, 1));
    EXPECT_EQ(t.RadioGroup1->checkedId(), 2) << "Todos";

    struct Caso {
        const char* categoria;
        int finalizacao;  // 0 Finalizados, 1 Aberto, 2 Todos
        const char* cliente;
        QStringList pedidos;
        const char* total;
    };
    // The filters combine. INSTALACAO has order 3, open, for ESTRELA and order 4, finalized, for
    // SOL; asking for finalized ones of ESTRELA therefore leaves nothing, and the total must fall
    // to 0,00 instead of keeping the last sum.
    const QList<Caso> casos = {
        {" << TODOS >> ", 2, "", {"1", "2", "3", "4"}, "1.500,00"},
        {" << TODOS >> ", 0, "", {"1", "4"}, "900,00"},
        {" << TODOS >> ", 1, "", {"2", "3"}, "600,00"},
        {"MANUTENCAO", 2, "", {"1", "2"}, "300,00"},
        {"MANUTENCAO", 0, "", {"1"}, "100,00"},
        {"INSTALACAO", 1, "", {"3"}, "400,00"},
        {" << TODOS >> ", 2, "SOL", {"2", "4"}, "1.000,00"},
        {"INSTALACAO", 0, "ESTRELA", {}, "0,00"},
        {"MANUTENCAO", 1, "SOL", {"2"}, "200,00"},
    };
    // Each case sets all three filters, so nothing carries over from the one before. No search
    // button is pressed: changing a filter must refresh both list and total.
    for (const Caso& c : casos) {
        escolher(t.DBLookupComboBox1, QString::fromLatin1(c.categoria));
        clicar(t.RadioGroup1->button(c.finalizacao));
        digitar(t.Edit1, QString::fromLatin1(c.cliente));
        EXPECT_EQ(numeros(t.qryLista), c.pedidos) << c.categoria << " " << c.finalizacao << " " << c.cliente;
        EXPECT_EQ(t.lblTotal->text(), QString::fromLatin1(c.total)) << c.categoria << " " << c.finalizacao << " " << c.cliente;
    }
}

TEST_F(VendaCategoriaTest, FinalizaPeloPainelEReabrePelaPergunta) {
    pedidosDoMes();
    TfrmRelVendaCategoria t(nullptr, kHoje);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    clicarLinha(t.DBGrid1, 2);  // order 3, open
    escolherNoMenuDeContexto(t.DBGrid1, QStringLiteral("FINALIZAR"));
    ASSERT_TRUE(t.pnlFinal->isVisible());
    // The grid is locked while the panel is open, so the selected order cannot change under it.
    EXPECT_FALSE(t.DBGrid1->isEnabled());
    EXPECT_EQ(t.lblPedido->text(), QStringLiteral("3"));
    EXPECT_EQ(t.lblCliente->text(), QStringLiteral("POSTO ESTRELA"));
    EXPECT_EQ(t.edtDate->date(), kHoje);
    // "X" closes the panel and stores nothing.
    clicar(t.AdvGlowButton1);
    EXPECT_FALSE(t.pnlFinal->isVisible());
    EXPECT_TRUE(t.DBGrid1->isEnabled());
    EXPECT_TRUE(campo("SELECT dtFinalizacao FROM pedido WHERE numped = ?", 3).isEmpty());

    escolherNoMenuDeContexto(t.DBGrid1, QStringLiteral("FINALIZAR"));
    // The panel still offers its default date, so the order is finalized on 31 March, the day
    // given to the screen.
    clicar(t.btnEncerrar);
    EXPECT_FALSE(t.pnlFinal->isVisible());
    EXPECT_EQ(campo("SELECT dtFinalizacao FROM pedido WHERE numped = ?", 3), QStringLiteral("2026-03-31"));
    // The current row is checked by order number, because saving must not leave the selection on
    // another order.
    EXPECT_EQ(t.qryLista->valor(t.DBGrid1->linhaAtual(), QStringLiteral("numped")).toLongLong(), 3) << "back on the same order";

    // The order now has a date, so the same menu item gives a message and the panel stays closed.
    escolherNoMenuDeContexto(t.DBGrid1, QStringLiteral("FINALIZAR"));
    EXPECT_FALSE(t.pnlFinal->isVisible());
    EXPECT_EQ(msg->mensagens().last(), QStringLiteral("Pedido já finalizado"));

    // Answering No must leave the date in place; only the Yes further down clears it.
    msg->respostas = {Resposta::Nao};
    escolherNoMenuDeContexto(t.DBGrid1, QStringLiteral("REABRIR"));
    EXPECT_EQ(msg->perguntas().last(), QStringLiteral("Reabrir serviço?"));
    EXPECT_FALSE(campo("SELECT dtFinalizacao FROM pedido WHERE numped = ?", 3).isEmpty());
    msg->respostas = {Resposta::Sim};
    escolherNoMenuDeContexto(t.DBGrid1, QStringLiteral("REABRIR"));
    EXPECT_TRUE(campo("SELECT dtFinalizacao FROM pedido WHERE numped = ?", 3).isEmpty());
    EXPECT_EQ(t.qryLista->valor(t.DBGrid1->linhaAtual(), QStringLiteral("numped")).toLongLong(), 3);
}

TEST_F(VendaCategoriaTest, OutroUsuarioFinalizouAntesNaoReescreveAData) {
    pedidosDoMes();
    TfrmRelVendaCategoria t(nullptr, kHoje);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    clicarLinha(t.DBGrid1, 1);  // order 2, open on screen
    escolherNoMenuDeContexto(t.DBGrid1, QStringLiteral("FINALIZAR"));
    // Stands for another user who finalizes the order after this panel was opened. The list on
    // screen still shows it as open.
    executarSql(QStringLiteral("UPDATE pedido SET dtFinalizacao = '2026-03-25' WHERE numped = 2"));
    clicar(t.btnEncerrar);
    // Saving has to look at the stored order and not at the list: 25 March must survive instead of
    // being replaced by 31 March.
    EXPECT_EQ(campo("SELECT dtFinalizacao FROM pedido WHERE numped = ?", 2), QStringLiteral("2026-03-25"));
    EXPECT_EQ(msg->mensagens().last(), QStringLiteral("Pedido já finalizado"));
}

TEST_F(VendaCategoriaTest, ListaVaziaNaoHaRegistros) {
    TfrmRelVendaCategoria t(nullptr, kHoje);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    // No order was inserted, so there is no current row, and each of the four actions must stop
    // before using one.
    for (const char* acao : {"FINALIZAR", "REABRIR", "CRIAR OS", "IMPRIMIR ORDEM SERVIÇO"}) {
        escolherNoMenuDeContexto(t.DBGrid1, QString::fromUtf8(acao));
        EXPECT_EQ(msg->mensagens().last(), QStringLiteral("Não há registros")) << acao;
    }
    EXPECT_FALSE(t.pnlFinal->isVisible());
}

TEST_F(VendaCategoriaTest, CriarOSEImprimirOrdemDeServico) {
    pedidosDoMes();
    executarSql(QStringLiteral("INSERT INTO cadempresa (codempresa, razaosocial, fantasia, cnpj, ie, endereco, numero, bairro,"
                               " cidade, uf, telefone) VALUES (1, 'BOMBAS SANTOS LTDA', 'BOMBAS SANTOS', '11.222.333/0001-81',"
                               " '123.456', 'AV ANA COSTA', '50', 'GONZAGA', 'SANTOS', 'SP', '(13)3333-4444')"));
    executarSql(QStringLiteral("INSERT INTO cadfunc (codfunc, nome) VALUES (7, 'CARLOS VENDEDOR')"));
    executarSql(QStringLiteral("UPDATE pedido SET codfunc = 7 WHERE numped = 3"));
    produtoVenda({});
    // 2 x 150.5 gives the 301,00 expected on the item line further down.
    linhaVenda({.numped = 3, .qt = QStringLiteral("2"), .punit = QStringLiteral("150.5")});
    TfrmRelVendaCategoria t(nullptr, kHoje);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    clicarLinha(t.DBGrid1, 2);  // order 3
    // The order was inserted with TipoOS N, so printing is refused and no page may reach the
    // destination.
    escolherNoMenuDeContexto(t.DBGrid1, QStringLiteral("IMPRIMIR ORDEM SERVIÇO"));
    EXPECT_EQ(msg->mensagens().last(), QStringLiteral("Não é uma Ordem de Serviço"));
    EXPECT_TRUE(paginas.isEmpty());

    msg->respostas = {Resposta::Sim};
    escolherNoMenuDeContexto(t.DBGrid1, QStringLiteral("CRIAR OS"));
    EXPECT_EQ(msg->perguntas().last(), QStringLiteral("Transformar esse Pedido em OS?"));
    EXPECT_EQ(msg->mensagens().last(), QStringLiteral("Ordem de Serviço Criada."));
    // Only after this change does the same print command, refused above, produce a page.
    EXPECT_EQ(campo("SELECT TipoOS FROM pedido WHERE numped = ?", 3), QStringLiteral("S"));

    escolherNoMenuDeContexto(t.DBGrid1, QStringLiteral("IMPRIMIR ORDEM SERVIÇO"));
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(titulo, QStringLiteral("Impressão Ordem Serviço"));
    EXPECT_TRUE(comEmail) << "the preview's e-mail button hands the report over";
    EXPECT_EQ(textos(1, 1), QStringList{QStringLiteral("Ordem de Servico")});
    EXPECT_EQ(textos(1, 3), QStringList{QStringLiteral("BOMBAS SANTOS")});
    // The order number is padded with zeros to 13 digits.
    EXPECT_EQ(textos(1, 12), (QStringList{QStringLiteral("Cliente : "), QStringLiteral("POSTO ESTRELA"),
                                          QStringLiteral("Pedido  : "), QStringLiteral("0000000000003")}));
    // mid(2) skips the label and value on the left half of the line and leaves the pair on the
    // right.
    EXPECT_EQ(textos(1, 14).mid(2), (QStringList{QStringLiteral("CNPJ    : "), QStringLiteral("12.345.678/0001-95")}))
        << "no CPF: the CNPJ";
    EXPECT_EQ(textos(1, 15).mid(2), (QStringList{QStringLiteral("Vendedor:"), QStringLiteral("CARLOS VENDEDOR")}));
    const QStringList item = textos(1, 19);
    EXPECT_TRUE(item.contains(QStringLiteral("001")));
    EXPECT_TRUE(item.contains(QStringLiteral("000001")));
    EXPECT_TRUE(item.contains(QStringLiteral("BICO DE ABASTECIMENTO")));
    EXPECT_TRUE(item.contains(QStringLiteral("  150,50"))) << item.join(u'|').toStdString();
    EXPECT_TRUE(item.contains(QStringLiteral("   301,00"))) << item.join(u'|').toStdString();
    EXPECT_TRUE(temTexto(QStringLiteral("* * * VALIDO SOMENTE COMO ORCAMENTO * * *")));
    EXPECT_TRUE(temTexto(QStringLiteral("OBS.: Confira a mercadoria no ato da entrega.")));

    // A customer with a CPF and an order without a seller.
    executarSql(QStringLiteral("UPDATE cadcliente SET cpf = '123.456.789-09' WHERE codcli = 30"));
    // Code 0 stands for no seller here; the line then keeps its left pair alone, hence the size of
    // 2 below.
    executarSql(QStringLiteral("UPDATE pedido SET codfunc = 0 WHERE numped = 3"));
    escolherNoMenuDeContexto(t.DBGrid1, QStringLiteral("IMPRIMIR ORDEM SERVIÇO"));
    EXPECT_EQ(textos(1, 14).mid(2), (QStringList{QStringLiteral("CPF     : "), QStringLiteral("123.456.789-09")}));
    EXPECT_EQ(textos(1, 15).size(), 2) << "no seller part";
}

TEST_F(VendaCategoriaTest, OrdemDeServicoDeCemItensContinuaNaPaginaSeguinte) {
    pedido(9, 30, 1, "100", false);
    executarSql(QStringLiteral("UPDATE pedido SET TipoOS = 'S' WHERE numped = 9"));
    produtoVenda({});
    // The item lines come to 100 x 10 = 1.000,00, the total looked for at the end, while the order
    // itself was inserted with a net value of 100.
    for (int i = 0; i < 100; ++i) linhaVenda({.numped = 9, .punit = QStringLiteral("10")});
    TfrmRelVendaCategoria t(nullptr, kHoje);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    clicarLinha(t.DBGrid1, 0);
    escolherNoMenuDeContexto(t.DBGrid1, QStringLiteral("IMPRIMIR ORDEM SERVIÇO"));
    ASSERT_EQ(paginas.size(), 2);
    QStringList numerosItens;
    for (const PaginaRelatorio& p : paginas)
        for (const TextoPagina& x : p.textos) {
            EXPECT_LE(x.linha, 88) << x.texto.toStdString();
            // Item numbers are recognised by position and shape: column 1, three characters, a
            // digit first and no separator. This keeps headings and rules out of the count.
            if (x.coluna == 1 && x.texto.size() == 3 && x.texto.at(0).isDigit() && !x.texto.contains(u'|'))
                numerosItens << x.texto;
        }
    EXPECT_EQ(numerosItens.size(), 100);
    EXPECT_EQ(numerosItens.first(), QStringLiteral("001"));
    EXPECT_EQ(numerosItens.last(), QStringLiteral("100"));
    // 70 items on page 1 (lines 19 to 88), the 71st on page 2 under the column titles.
    EXPECT_TRUE(textos(2, 6).contains(QStringLiteral("071"))) << textos(2, 6).join(u'|').toStdString();
    EXPECT_TRUE(textos(2, 4).contains(QStringLiteral("Descricao")));
    EXPECT_TRUE(temTexto(QStringLiteral("1.000,00")));
}

TEST_F(VendaCategoriaTest, LucroSoParaOAdministrador) {
    pedidosDoMes();
    struct Caso {
        const char* perfil;
        bool lucro;
    };
    // Profile 1 is the administrator and must see the profit; profile 2 must not.
    for (const Caso& c : {Caso{"1", true}, Caso{"2", false}}) {
        // The profile is set before the screen is built, and each pass builds a new screen.
        entrarComo(QString::fromLatin1(c.perfil));
        TfrmRelVendaCategoria t(nullptr, kHoje);
        t.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
        // The two profit columns must be hidden from the other profile, and the printout checked
        // below must follow the same rule.
        EXPECT_EQ(t.DBGrid1->isColumnHidden(6), !c.lucro) << c.perfil;
        EXPECT_EQ(t.DBGrid1->isColumnHidden(7), !c.lucro) << c.perfil;
        teclar(&t, Qt::Key_F3);
        ASSERT_EQ(paginas.size(), 1);
        EXPECT_EQ(titulo, QStringLiteral("Relação de Vendas por Categoria"));
        // The comparison works both ways: the text must be there for the administrator and must be
        // absent for the other profile. 25.5 is printed with two decimals.
        EXPECT_EQ(temTexto(QStringLiteral("% LUCRO: 25,50")), c.lucro) << c.perfil;
        EXPECT_EQ(temTexto(QStringLiteral("VL.LUCRO: 80,00")), c.lucro) << c.perfil;
        // The count and the total do not depend on the profile; the count is padded to two digits.
        EXPECT_TRUE(temTexto(QStringLiteral("Total de Registros: 04")));
        EXPECT_TRUE(temTexto(QStringLiteral("1.500,00")));
        // Without this, pages left from the first pass would satisfy the page count of the second
        // even if nothing had been printed.
        paginas.clear();
    }
}

// The customer text picks the same orders whether it matches a handful of
// customers, none, or more than five hundred (read another way), and the
// total follows the listed orders; '%' and '_' are taken as typed.
TEST_F(VendaCategoriaTest, BuscaDeClientePoucosNenhumOuMuitos) {
    // seq_1_to_510 is a MariaDB sequence table. It yields customers 1001 to 1510, which takes the
    // text REDE NORTE past five hundred matches.
    executarSql(QStringLiteral("INSERT INTO cadcliente (codcli, cliente, Ativo) SELECT 1000 + seq, CONCAT('REDE NORTE ', seq), 'S'"
                               " FROM seq_1_to_510"));
    executarSql(QStringLiteral("INSERT INTO cadcliente (codcli, cliente, Ativo) VALUES (40, 'POSTO 100% SOL', 'S')"));
    // Customer 1007 is REDE NORTE 7 and 1500 is REDE NORTE 500. Order 4 also belongs to 1007 but
    // is dated in February, so the customer text must not lift the period filter.
    pedido(1, 1007, 1, "10", false);
    pedido(2, 30, 1, "20", false);
    pedido(3, 1500, 2, "40", true);
    pedido(4, 1007, 2, "80", false, "I", QDate(2026, 2, 1));  // before the period
    pedido(5, 40, 1, "160", false);
    TfrmRelVendaCategoria t(nullptr, kHoje);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    struct Caso {
        const char* texto;
        QStringList pedidos;
        const char* total;
    };
    // REDE NORTE 50 must reach customer 500, since the text may be just a part of the name. As a
    // wildcard, 10_ would fit the 100 in POSTO 100% SOL; taken as typed, it finds nobody.
    const QList<Caso> casos = {
        {"REDE NORTE", {"1", "3"}, "50,00"},       // 510 customers
        {"REDE NORTE 7", {"1"}, "10,00"},          // one customer
        {"REDE NORTE 50", {"3"}, "40,00"},         // 500 and 50
        {"NINGUEM", {}, "0,00"},
        {"100%", {"5"}, "160,00"},
        {"10_", {}, "0,00"},
    };
    for (const Caso& c : casos) {
        digitar(t.Edit1, QString::fromLatin1(c.texto));
        EXPECT_EQ(numeros(t.qryLista), c.pedidos) << c.texto;
        EXPECT_EQ(t.lblTotal->text(), QString::fromLatin1(c.total)) << c.texto;
    }
}

// A year's listing runs over many pages: every order printed once, in order,
// on the body lines 6 to 88 of each page; an order whose customer is gone
// from the register is listed, printed and counted with an empty name, in
// the list's total as in the printout's.
TEST_F(VendaCategoriaTest, ListagemImprimeCadaPedidoUmaVezEmOrdem) {
    // Every tenth order points to customer 99, who is not registered, so 25 of the 250 have no
    // name. Each order is worth its own number, which makes a lost or repeated one show in the
    // total.
    executarSql(QStringLiteral(
        "INSERT INTO pedido (numped, dtpedido, codcli, codcategoria, tipopedido, Estatistica, vlliquido, perlucroreal,"
        " vlpcustovendareal) SELECT seq, '2026-03-10', IF(seq MOD 10 = 0, 99, 30), 1, 'I', 'S', seq, 10, 20"
        " FROM seq_1_to_250"));
    TfrmRelVendaCategoria t(nullptr, kHoje);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    // 250 x 251 / 2 = 31375, with the orders of the missing customer included.
    EXPECT_EQ(t.lblTotal->text(), QStringLiteral("31.375,00")) << "1 + 2 + ... + 250";
    teclar(&t, Qt::Key_F3);
    // Two lines an order (the administrator's profit line), 83 body lines a
    // page: 500 lines and the closing two take 7 pages.
    ASSERT_EQ(paginas.size(), 7);
    QStringList impressos;
    QStringList semNome;
    for (const PaginaRelatorio& p : paginas)
        for (const TextoPagina& x : p.textos) {
            EXPECT_LE(x.linha, 88) << x.texto.toStdString();
            // Order numbers are printed in column 20; lines above 6 belong to the page heading and
            // are skipped.
            if (x.coluna != 20 || x.linha < 6) continue;
            impressos << x.texto;
            bool comNome = false;
            // The customer name is in column 40 of the same line. A missing piece and an empty one
            // both count as no name.
            for (const TextoPagina& y : p.textosDaLinha(x.linha)) comNome = comNome || (y.coluna == 40 && !y.texto.isEmpty());
            if (!comNome) semNome << x.texto;
        }
    QStringList esperados, esperadosSemNome;
    for (int i = 1; i <= 250; ++i) {
        // The printout shows the number with at least four digits, so order 7 is 0007.
        esperados << QStringLiteral("%1").arg(i, 4, 10, QChar(u'0'));
        if (i % 10 == 0) esperadosSemNome << esperados.last();
    }
    // Comparing complete lists catches an order that is skipped or repeated at a page break, as
    // well as a wrong sequence.
    EXPECT_EQ(impressos, esperados);
    EXPECT_EQ(semNome, esperadosSemNome);
    // Each page's body starts right under the column titles (an order's
    // profit line may open the next page).
    for (const PaginaRelatorio& p : paginas) {
        EXPECT_FALSE(textos(p.numero, 6).isEmpty()) << p.numero;
        EXPECT_TRUE(textos(p.numero, 4).contains(QStringLiteral("DT. PEDIDO"))) << p.numero;
    }
    EXPECT_TRUE(temTexto(QStringLiteral("Total de Registros: 250")));
    // Order 250 on lines 6 and 7 of the last page, the rule, then the totals.
    EXPECT_TRUE(textos(7, 9).contains(QStringLiteral("31.375,00"))) << textos(7, 9).join(u'|').toStdString();
}

// A list longer than a page: one page read at first, the total of every
// listed order all the same; End reads the rest, and finalizing, reopening,
// marking and printing the service order act on an order past the first
// page and come back to it; the listing printout holds every order.
TEST_F(VendaCategoriaTest, ListaLongaLidaPorPaginas) {
    // Values equal the order numbers again: 700 x 701 / 2 = 245.350, a sum that the first page of
    // rows alone could not reach.
    executarSql(QStringLiteral(
        "INSERT INTO pedido (numped, dtpedido, codcli, codcategoria, tipopedido, Estatistica, vlliquido, TipoOS)"
        " SELECT seq, '2026-03-10', 30, 1, 'I', 'S', seq, 'N' FROM seq_1_to_700"));
    TfrmRelVendaCategoria t(nullptr, kHoje);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    EXPECT_EQ(t.qryLista->linhas(), ModeloPaginado::PaginaPadrao) << "one page read";
    // The total must therefore come from somewhere other than the rows already loaded.
    EXPECT_FALSE(t.qryLista->completa());
    EXPECT_EQ(t.lblTotal->text(), QStringLiteral("245.350,00")) << "1 + 2 + ... + 700";

    // The click gives the grid a current row before End is pressed.
    clicarLinha(t.DBGrid1, 0);
    teclar(&t, Qt::Key_End);
    // The steps below act on order 700, so both the full load and the selection are required
    // before going on.
    ASSERT_EQ(t.qryLista->linhas(), 700);
    ASSERT_EQ(valorDaLinhaAtual(t.DBGrid1, QStringLiteral("numped")).toLongLong(), 700);

    escolherNoMenuDeContexto(t.DBGrid1, QStringLiteral("FINALIZAR"));
    ASSERT_TRUE(t.pnlFinal->isVisible());
    EXPECT_EQ(t.lblPedido->text(), QStringLiteral("700"));
    clicar(t.btnEncerrar);
    EXPECT_EQ(campo("SELECT dtFinalizacao FROM pedido WHERE numped = ?", 700), QStringLiteral("2026-03-31"));
    // Counts over the whole table: finalizing must have touched order 700 and no other.
    EXPECT_EQ(campo("SELECT COUNT(*) FROM pedido WHERE dtFinalizacao IS NOT NULL", 0), QStringLiteral("1"));
    // Saving reads the list anew, so coming back to this row means getting past the first page
    // again.
    EXPECT_EQ(valorDaLinhaAtual(t.DBGrid1, QStringLiteral("numped")).toLongLong(), 700) << "back on the same order";
    EXPECT_FALSE(valorDaLinhaAtual(t.DBGrid1, QStringLiteral("dtFinalizacao")).isNull()) << "read again";

    msg->respostas = {Resposta::Sim};
    escolherNoMenuDeContexto(t.DBGrid1, QStringLiteral("REABRIR"));
    EXPECT_TRUE(campo("SELECT dtFinalizacao FROM pedido WHERE numped = ?", 700).isEmpty());
    EXPECT_EQ(valorDaLinhaAtual(t.DBGrid1, QStringLiteral("numped")).toLongLong(), 700);

    msg->respostas = {Resposta::Sim};
    escolherNoMenuDeContexto(t.DBGrid1, QStringLiteral("CRIAR OS"));
    EXPECT_EQ(msg->mensagens().last(), QStringLiteral("Ordem de Serviço Criada."));
    // Lists every order marked as a service order; a single 700 shows that the update did not
    // spread. The lower bound of 0 just gives campo() a value to bind.
    EXPECT_EQ(campo("SELECT GROUP_CONCAT(numped) FROM pedido WHERE TipoOS = 'S' AND numped > ?", 0), QStringLiteral("700"));

    escolherNoMenuDeContexto(t.DBGrid1, QStringLiteral("IMPRIMIR ORDEM SERVIÇO"));
    // Nothing was printed earlier in this test, so the single page is this service order.
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(titulo, QStringLiteral("Impressão Ordem Serviço"));
    EXPECT_TRUE(textos(1, 12).contains(QStringLiteral("0000000000700"))) << textos(1, 12).join(u'|').toStdString();

    // The listing reads every order of the filters, whatever the grid holds.
    paginas.clear();
    // Searching again returns the grid to its first page, so the listing printed next cannot rely
    // on rows that End had loaded.
    clicar(t.btnPesquisar);
    EXPECT_EQ(t.qryLista->linhas(), ModeloPaginado::PaginaPadrao);
    teclar(&t, Qt::Key_F3);
    EXPECT_EQ(titulo, QStringLiteral("Relação de Vendas por Categoria"));
    // The count and the total cover all 700 orders, though the grid holds one page.
    EXPECT_TRUE(temTexto(QStringLiteral("Total de Registros: 700")));
    EXPECT_TRUE(temTexto(QStringLiteral("245.350,00")));
}

TEST_F(VendaCategoriaTest, AbreDaConsultaDePedidos) {
    TfrmConsultaPedidos c(nullptr, kHoje);
    c.show();
    // A click on a disabled button would open nothing, so the test stops here with a clear cause.
    ASSERT_TRUE(c.btnVendasCategorias->isEnabled());
    // The callback is registered before the click that opens the screen, and closes it through its
    // own exit button.
    auto espera = quandoAbrir<TfrmRelVendaCategoria>([](TfrmRelVendaCategoria* t) { clicar(t->btnSair); });
    clicar(c.btnVendasCategorias);
    // Confirms that the screen did open; without it a click with no effect would pass.
    EXPECT_TRUE(espera->liberada());
}

} // namespace

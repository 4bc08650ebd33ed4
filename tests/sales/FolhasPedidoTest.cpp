// The order sheets of the search's menu: their parameters as tables of cases,
// every item printed however many, and the sheets reached from the menu.
#include "core/Sessao.h"
#include "printing/RelatorioBandas.h"
#include "sales/EstacaoTrabalho.h"
#include "sales/FolhasPedido.h"
#include "sales/TfrmConsultaPedidos.h"
#include "tests/sales/DadosVendas.h"
#include "tests/sales/MenuConsulta.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/MensagensTeste.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::vendas;
using namespace telvara::teste;

namespace {

// A fixed day makes the printed dates predictable: orders are dated two days earlier, 16/12/2026,
// and due five days later, 23/12/2026.
const QDate kHoje(2026, 12, 18);

class FolhasPedidoTest : public TesteComBanco {
protected:
    // Signs in and fixes the workstation's clock, then adds one customer, three products and two
    // sellers. Reports are captured as pages instead of being printed.
    void SetUp() override {
        TesteComBanco::SetUp();
        anterior_ = entrarNaConsulta(QDateTime(kHoje, QTime(9, 0)));
        clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
        // clienteVenda does not fill these two columns; the sheets show the district, and an empty
        // CPF is a case of its own.
        executarSql(QStringLiteral("UPDATE cadcliente SET bairro = 'CENTRO', cpf = '' WHERE codcli = 30"));
        for (int p = 1; p <= 3; ++p)
            produtoVenda({p, QStringLiteral("PRODUTO %1").arg(p)});
        // produtoVenda gives every product the same reference; distinct ones let a test tell which
        // product a printed row came from.
        executarSql(QStringLiteral("UPDATE cadprod SET referencia = CONCAT('REF-', codprod)"));
        // The second seller has no nickname, which is what the fallback to the full name needs. An
        // order reaches its seller through its user: codusur 11 leads to codfunc 7, and 12 to 8.
        executarSql(QStringLiteral("INSERT INTO cadfunc (codfunc, nome, apelido) VALUES (7, 'CARLOS VENDEDOR', 'CARLAO'),"
                                   " (8, 'MARIA VENDEDORA', '')"));
        executarSql(QStringLiteral("INSERT INTO cadusuario (codusur, login, codfunc) VALUES (11, 'CARLOS', 7), (12, 'MARIA', 8)"));
        RelatorioBandas::definirDestino([this](RelatorioBandas& r) { impressos << r.paginas(); });
    }
    // The destination holds this fixture's pointer and the workstation is shared by the whole
    // program, so both are put back before the fixture goes away.
    void TearDown() override {
        RelatorioBandas::definirDestino({});
        definirEstacaoTrabalho(anterior_);
        TesteComBanco::TearDown();
    }
    // Writes the order's header and then its lines; with zero items only the header is written,
    // for tests that add lines of their own.
    void pedido(qint64 n, int itens, int codusur = 11) {
        executarSql(QStringLiteral("INSERT INTO pedido (numped, tipopedido, dtpedido, dtprevisao, codcli, Estatistica,"
                                   " codfilial, codusur) VALUES (?, 'I', ?, ?, 30, 'S', 1, ?)"),
                    {n, kHoje.addDays(-2), kHoje.addDays(5), codusur});
        // The products go 3, 2, 1, 3 and so on while the quantities go 1, 2, 3, 4, so a sheet that
        // sorted by product instead of keeping the order of entry would be noticed.
        for (int i = 0; i < itens; ++i) linhaVenda({n, 3 - i % 3, QString::number(i + 1)});
    }
    // Collects the texts of one named field across all pages, in page order, so a column split
    // over several sheets can be checked as one list.
    static QStringList coluna(const QList<PaginaBandas>& paginas, const QString& nome) {
        QStringList r;
        for (const PaginaBandas& p : paginas)
            for (const TextoBanda& t : p.textos)
                if (t.nome == nome) r << t.texto;
        return r;
    }
    // One entry for each report printed, holding its pages; the size tells how many reports came
    // out.
    QList<QVector<PaginaBandas>> impressos;
    EstacaoTrabalho anterior_;
};

struct CasoDocumento {
    const char* cpf;
    const char* cnpj;
    const char* controle;     // `cpf` of the control sheet
    const char* conferencia;  // `CPFCLI` of the material check
};

// The CPF comes first and the CNPJ stands in for it when it is empty. The sheets differ on a CPF
// of zeros: the control sheet prints it as it is, while the material check takes it as missing and
// shows the CNPJ.
TEST_F(FolhasPedidoTest, DocumentoDoClienteEmCadaFolha) {
    pedido(501, 1);
    const CasoDocumento casos[] = {
        {"123.456.789-09", "12.345.678/0001-95", "123.456.789-09", "123.456.789-09"},
        {"", "12.345.678/0001-95", "12.345.678/0001-95", "12.345.678/0001-95"},
        {"000.000.000-00", "12.345.678/0001-95", "000.000.000-00", "12.345.678/0001-95"},
    };
    // Each round changes the same customer and builds both sheets again, so they must read the
    // values just written.
    for (const CasoDocumento& c : casos) {
        executarSql(QStringLiteral("UPDATE cadcliente SET cpf = ?, cnpj = ? WHERE codcli = 30"),
                    {QString::fromLatin1(c.cpf), QString::fromLatin1(c.cnpj)});
        EXPECT_EQ(folhaControle(501)->parametro(QStringLiteral("cpf")), QString::fromLatin1(c.controle)) << c.cpf;
        EXPECT_EQ(folhaConferencia(501)->parametro(QStringLiteral("cpfcli")), QString::fromLatin1(c.conferencia)) << c.cpf;
    }
}

TEST_F(FolhasPedidoTest, ParametrosDasFolhas) {
    pedido(502, 2);
    const auto controle = folhaControle(502);
    const auto conferencia = folhaConferencia(502);
    const auto lumbrel = folhaLumbrel(502, QStringLiteral("ANA"));
    // The table below takes the address of each sheet's value, which needs all three to exist.
    ASSERT_TRUE(controle && conferencia && lumbrel);
    struct Par {
        const FolhaPedido* folha;
        const char* nome;
        QString esperado;
    };
    // The first two sheets show the customer's `cliente`, the LUMBREL one its `fantasia`, which
    // clienteVenda fills with the name plus " LTDA". The numbered parameters follow the order of
    // entry: item 1 is product 3 with quantity 1, item 2 is product 2 with quantity 2.
    const Par pares[] = {
        {&*controle, "cliente", QStringLiteral("POSTO ESTRELA")},
        {&*controle, "endereco", QStringLiteral("RUA DAS BOMBAS")},
        {&*controle, "bairro", QStringLiteral("CENTRO")},
        {&*controle, "tel1", QStringLiteral("(13)3222-0000")},
        {&*controle, "cidade2", QStringLiteral("SANTOS")},
        {&*conferencia, "telcli", QStringLiteral("(13)3222-0000")},
        {&*conferencia, "CIDADE2", QStringLiteral("SANTOS")},
        {&*lumbrel, "cliente", QStringLiteral("POSTO ESTRELA LTDA")},
        {&*lumbrel, "vendedor", QStringLiteral("CARLAO")},
        {&*lumbrel, "numped", QStringLiteral("502")},
        {&*lumbrel, "dtpedido", QStringLiteral("16/12/2026")},
        {&*lumbrel, "dtentrega", QStringLiteral("23/12/2026")},
        {&*lumbrel, "usuario", QStringLiteral("ANA")},
        {&*lumbrel, "r1", QStringLiteral("REF-3")},
        {&*lumbrel, "un1", QStringLiteral("1,00")},
        {&*lumbrel, "p1", QStringLiteral("PRODUTO 3")},
        {&*lumbrel, "r2", QStringLiteral("REF-2")},
        {&*lumbrel, "un2", QStringLiteral("2,00")},
    };
    for (const Par& p : pares)
        EXPECT_EQ(p.folha->parametro(QString::fromLatin1(p.nome)).value_or(QStringLiteral("<nenhum>")), p.esperado) << p.nome;
    // The order has two items, so there must be no third set of parameters, not even an empty one.
    EXPECT_FALSE(lumbrel->parametro(QStringLiteral("r3")).has_value());
    // The seller's name when he has no nickname.
    pedido(503, 1, 12);
    EXPECT_EQ(folhaLumbrel(503, QStringLiteral("ANA"))->parametro(QStringLiteral("vendedor")), QStringLiteral("MARIA VENDEDORA"));
    // An order number that does not exist gives no sheet at all, rather than a blank one.
    EXPECT_FALSE(folhaControle(99999).has_value());
}

TEST_F(FolhasPedidoTest, PedidoLumbrelComMaisDe12ItensImprimeTodos) {
    pedido(504, 60);
    MensagensTeste msgs;
    TfrmConsultaPedidos t(nullptr);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    ASSERT_EQ(t.qryEst->rowCount(), 1);
    escolherNoMenu(t, 0, QStringLiteral("Pedido LUMBREL"), QStringLiteral("Lumbrel"));
    ASSERT_EQ(impressos.size(), 1);
    const QList<PaginaBandas> paginas(impressos[0].begin(), impressos[0].end());
    EXPECT_GE(paginas.size(), 2);
    QStringList esperados;
    for (int i = 1; i <= 60; ++i) esperados << QString::number(i);
    // The item numbers run on from page to page; joined, they must read 1 to 60, so an item lost
    // or repeated at a page break fails here.
    EXPECT_EQ(coluna(paginas, QStringLiteral("item0")), esperados) << "every item, in order, on as many pages as needed";
    // The last page's number must equal the total, which also shows that the total was known when
    // the text was written.
    EXPECT_EQ(coluna(paginas, QStringLiteral("pagina")).last(), QStringLiteral("Página %1 de %1").arg(paginas.size()));
    EXPECT_EQ(coluna(paginas, QStringLiteral("coluna0")).size(), paginas.size()) << "the titles on every page";

    // The trailing space belongs to the text being looked up in the menu.
    escolherNoMenu(t, 0, QStringLiteral("Impressão de Controle "));
    escolherNoMenu(t, 0, QStringLiteral("Conferência de Material"), QStringLiteral("Orçamento"));
    // The captured reports are in printing order: the LUMBREL order is 0, the control sheet 1 and
    // the material check 2.
    ASSERT_EQ(impressos.size(), 3);
    EXPECT_EQ(impressos[1][0].texto(QStringLiteral("titulo")), QStringLiteral("IMPRESSÃO DE CONTROLE - PEDIDO 504"));
    EXPECT_EQ(impressos[2][0].texto(QStringLiteral("titulo")), QStringLiteral("CONFERÊNCIA DE MATERIAL - PEDIDO 504"));
    EXPECT_EQ(impressos[2][0].texto(QStringLiteral("cliente")), QStringLiteral("POSTO ESTRELA"));
    EXPECT_TRUE(msgs.dialogos.isEmpty());
}

// A pen item: the product is a pen, the item names its own customer and what
// is to be printed on it.
struct CasoCaneta {
    int codprod;
    const char* brinde;
    int codcli;
    const char* texto;
    const char* cor;
    const char* acessorio;
    const char* obs;
};

TEST_F(FolhasPedidoTest, CanetasLumbrelUmaFolhaPorCaneta) {
    clienteVenda(31, QStringLiteral("CLIENTE DA CANETA"));
    // With no `fantasia`, the sheet must fall back to the customer's `cliente`, without the "
    // LTDA" suffix.
    executarSql(QStringLiteral("UPDATE cadcliente SET fantasia = '' WHERE codcli = 31"));
    pedido(505, 0);
    // The item that is not a pen sits between two pens, so leaving it out must not stop the ones
    // after it. The third belongs to customer 31 although the order is for 30: the sheet must name
    // the item's customer.
    const CasoCaneta itens[] = {
        {1, "Caneta", 30, "POSTO ESTRELA - 30 ANOS", "AZUL", "PRATA", "Entregar com o pedido"},
        {2, "N", 30, "NÃO É CANETA", "", "", ""},
        {3, "Caneta", 31, "Feliz Natal e um próspero Ano Novo a todos os nossos clientes e parceiros de negócio", "VERMELHO",
         "DOURADO", ""},
    };
    for (const CasoCaneta& c : itens) {
        // Being a pen is a mark on the product, while the text, colours and customer belong to the
        // order line, hence the two updates.
        executarSql(QStringLiteral("UPDATE cadprod SET brinde = ? WHERE codprod = ?"), {QString::fromUtf8(c.brinde), c.codprod});
        const qint64 id = linhaVenda({505, c.codprod});
        executarSql(QStringLiteral("UPDATE pedidoitens SET codcli = ?, textoimpressao = ?, CorImpressao = ?, coracessorio = ?,"
                                   " obs = ? WHERE coditem = ?"),
                    {c.codcli, QString::fromUtf8(c.texto), QString::fromUtf8(c.cor), QString::fromUtf8(c.acessorio),
                     QString::fromUtf8(c.obs), id});
    }
    MensagensTeste msgs;
    TfrmConsultaPedidos t(nullptr);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    ASSERT_EQ(t.qryEst->rowCount(), 1);
    escolherNoMenu(t, 0, QStringLiteral("Confecção de Canetas - LUMBREL"), QStringLiteral("Lumbrel"));
    ASSERT_EQ(impressos.size(), 2) << "one sheet per pen, the other item left out; " << msgs.mensagens().join(" / ").toStdString();
    struct Esperado {
        const char* nome;
        QString primeira, segunda;
    };
    const Esperado esperados[] = {
        {"titulo", QStringLiteral("CONFECÇÃO DE CANETAS - LUMBREL"), QStringLiteral("CONFECÇÃO DE CANETAS - LUMBREL")},
        {"numped", QStringLiteral("505"), QStringLiteral("505")},
        {"cliente", QStringLiteral("POSTO ESTRELA LTDA"), QStringLiteral("CLIENTE DA CANETA")},
        {"referencia", QStringLiteral("REF-1"), QStringLiteral("REF-3")},
        {"produto", QStringLiteral("PRODUTO 1"), QStringLiteral("PRODUTO 3")},
        {"coripressao", QStringLiteral("AZUL"), QStringLiteral("VERMELHO")},
        {"coracessorio", QStringLiteral("PRATA"), QStringLiteral("DOURADO")},
        {"textoimpressao", QStringLiteral("POSTO ESTRELA - 30 ANOS"),
         QStringLiteral("Feliz Natal e um próspero Ano Novo a todos os nossos clientes e parceiros de negócio")},
        {"obs", QStringLiteral("Entregar com o pedido"), QString()},
        {"usuario", sessao().UsuarioLogin, sessao().UsuarioLogin},
    };
    for (const Esperado& e : esperados) {
        // Reports 0 and 1 are the first and third items; the long text of the second must come
        // back whole, as a single field.
        EXPECT_EQ(impressos[0][0].texto(QString::fromLatin1(e.nome)), e.primeira) << e.nome;
        EXPECT_EQ(impressos[1][0].texto(QString::fromLatin1(e.nome)), e.segunda) << e.nome;
    }
    EXPECT_EQ(impressos[0].size(), 1);
    EXPECT_TRUE(msgs.dialogos.isEmpty());

    // An order without pens says so and prints nothing.
    executarSql(QStringLiteral("UPDATE cadprod SET brinde = 'N'"));
    // The same screen is used again without a new search, so the pen mark must be read when the
    // sheet is asked for. The count stays at the two earlier reports.
    escolherNoMenu(t, 0, QStringLiteral("Confecção de Canetas - LUMBREL"), QStringLiteral("Lumbrel"));
    EXPECT_EQ(impressos.size(), 2);
    // No dialog had appeared until now, so the list holds exactly this one message.
    EXPECT_EQ(msgs.mensagens(), QStringList{QStringLiteral("Não há canetas neste pedido")});
}

} // namespace

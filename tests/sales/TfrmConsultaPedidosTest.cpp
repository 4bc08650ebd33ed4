// The order search: its filters as a table of cases over seeded orders, the
// count and the total, the branches and the seller lock, the colours, the
// sort kept over a new search, and the list's menu.
#include "core/Sessao.h"
#include "printing/RelatorioBandas.h"
#include "sales/ConsultaPedidos.h"
#include "sales/EstacaoTrabalho.h"
#include "sales/TfrmConsultaPedidos.h"
#include "sales/TfrmExtratoPedido.h"
#include "tests/sales/DadosVendas.h"
#include "tests/sales/MenuConsulta.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"

#include "screens/base/Grade.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::vendas;
using namespace telvara::teste;

namespace {

// Checks the order search at two levels over the same twelve seeded orders. Some tests run the SQL
// of ConsultaPedidos directly with a FiltroConsulta, the others open TfrmConsultaPedidos and work
// it with clicks and keys. Both count from this fixed day, which also replaces the workstation's
// clock, so the 60-day window runs from 2026-10-19 to 2026-12-18 whenever the tests run. Branch
// rights are rows a test adds with filiais before it builds the window, because the list is filled
// on construction.
const QDate kHoje(2026, 12, 18);

// The defaults describe a plain order: customer 30, counted in the statistics, not invoiced, not
// blocked, branch 1, no seller. A seed spells out the columns up to the last one in which it
// differs.
struct PedidoSemente {
    qint64 numped;
    const char* tipo;
    int diasAtras;
    int codcli = 30;
    const char* estatistica = "S";
    bool faturado = false;
    const char* bloqueado = "N";
    int codfilial = 1;
    int codfunc = 0;
    // Pasted as SQL text into the SET clause of an UPDATE, so it must be valid SQL with its own
    // quotes. Empty means no second statement.
    const char* extra = "";  // more columns: "numpedpdv = 5", ...
};

// SetUp replaces process-wide state, namely the workstation and the count of companies, besides
// filling the tables. A change to one seed shifts the expected lists, counts and sums of several
// tests, so check them together.
class ConsultaPedidosTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        entrarComo(QStringLiteral("2"));
        // The call hands back the workstation it replaces; it is kept for TearDown to restore.
        anterior_ = definirEstacaoTrabalho({[] { return QDateTime(kHoje, QTime(10, 0)); }, [] { return QStringLiteral("10.0.0.5"); }});
        executarSql(QStringLiteral("INSERT INTO cadempresa (codempresa, razaosocial, apelido) VALUES (1, 'MATRIZ', 'MATRIZ'),"
                                   " (2, 'FILIAL SUL', 'SUL')"));
        // Matches the two companies just inserted.
        estadoPrincipal().QtdeEmpresas = 2;
        clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
        clienteVenda(31, QStringLiteral("AUTO POSTO 100% BOM"));
        // Customer 31 has no trade name, which is what the "Fantasia" filter is tested against:
        // orders 102, 104 and 111 drop out there.
        executarSql(QStringLiteral("UPDATE cadcliente SET fantasia = NULL WHERE codcli = 31"));
        // Seller 8 has an empty nickname, so the seller box has to fall back to the full name.
        executarSql(QStringLiteral("INSERT INTO cadfunc (codfunc, nome, apelido, recebecomissao, supervisor) VALUES"
                                   " (7, 'CARLOS VENDEDOR', 'CARLAO', 'S', 'N'), (8, 'MARIA SUPERVISORA', '', 'S', 'S')"));
        const PedidoSemente sementes[] = {
            {101, "I", 1, 30, "S", false, "N", 1, 7},
            {102, "I", 5, 31, "S", true, "N", 1, 8},         // invoiced
            {103, "O", 10, 30, "S", false, "N", 2, 7},       // quote, branch 2
            {104, "O", 3, 31, "S", true, "N", 1, 0},         // invoiced quote: green
            {105, "B", 2, 30},                               // bonus
            {106, "E", 4, 30},                               // external
            {107, "I", 6, 30, "S", false, "S"},              // blocked
            {108, "C", 7, 30, "N", true},                    // cancelled (dtcancel), invoiced: maroon
            {109, "I", 90, 30},                              // outside the 60 days
            {110, "I", 8, 30, "N"},                          // no statistics: never listed but by "Cancelado"
            {111, "P", 9, 31, "S", false, "N", 1, 0, "numpedpdv = 55"},
            {112, "T", 11, 30, "S", false, "N", 1, 0, "NumPedExt = '77'"},
        };
        for (const PedidoSemente& s : sementes) {
            // The total comes out equal to the order number, as 100 + 101 % 100 = 101, so sums can
            // be worked out from the numbers. Order 102 gets a null discount to test that a
            // missing one counts as 0. A date that does not apply is bound as a null of type date,
            // and type "C" alone fills dtcancel.
            executarSql(QStringLiteral("INSERT INTO pedido (numped, tipopedido, dtpedido, codcli, Estatistica, dtfatura,"
                                       " bloqueado, codfilial, codfunc, vltotal, vldesconto, dtcancel)"
                                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {s.numped, QString::fromLatin1(s.tipo), kHoje.addDays(-s.diasAtras), s.codcli,
                         QString::fromLatin1(s.estatistica), s.faturado ? QVariant(kHoje) : QVariant(QMetaType(QMetaType::QDate)),
                         QString::fromLatin1(s.bloqueado), s.codfilial, s.codfunc, 100 + s.numped % 100,
                         s.numped == 102 ? QVariant() : QVariant(1),
                         *s.tipo == 'C' ? QVariant(kHoje) : QVariant(QMetaType(QMetaType::QDate))});
            if (*s.extra)
                executarSql(QStringLiteral("UPDATE pedido SET %1 WHERE numped = ?").arg(QString::fromLatin1(s.extra)),
                            {s.numped});
        }
    }
    // The workstation and the report destination outlive a test. The destination set by the menu
    // test holds references to its local variables, so it must be cleared before another test can
    // print.
    void TearDown() override {
        definirEstacaoTrabalho(anterior_);
        RelatorioBandas::definirDestino({});
        TesteComBanco::TearDown();
    }
    // The rows belong to user 4, whose branches the screen reads. Without this call the window
    // lists nothing.
    void filiais(std::initializer_list<int> cods) {
        for (int c : cods) executarSql(QStringLiteral("INSERT INTO cadusurfilial (codusur, codfilial) VALUES (4, ?)"), {c});
    }
    // Keeps the order of the rows on screen, so a test can check the sort itself or pass the
    // result through ordenados when just the set matters.
    static QList<qint64> numeros(const TfrmConsultaPedidos& t) {
        QList<qint64> r;
        for (int i = 0; i < t.qryEst->rowCount(); ++i) r << t.qryEst->valor(i, QStringLiteral("numped")).toLongLong();
        return r;
    }
    // Sorts its own copy; the caller's list keeps its order, which the sort test relies on when it
    // compares a list with its sorted self.
    static QList<qint64> ordenados(QList<qint64> l) {
        std::sort(l.begin(), l.end());
        return l;
    }
    EstacaoTrabalho anterior_;
};

// esperados must be in ascending order, because the test sorts what it finds before comparing.
// nome becomes part of the test's name, so it must be unique and hold just letters, digits and
// underscores.
struct CasoFiltro {
    const char* nome;
    TipoConsulta tipo;
    FaturaConsulta fatura;
    DataConsulta data;
    QList<qint64> esperados;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of CasoFiltro.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const CasoFiltro& c, std::ostream* os) { *os << c.nome; }

class FiltrosConsulta : public ConsultaPedidosTest, public ::testing::WithParamInterface<CasoFiltro> {};

TEST_P(FiltrosConsulta, ListaContagemESoma) {
    filiais({1, 2});
    const CasoFiltro& c = GetParam();
    FiltroConsulta f;
    f.de = kHoje.addDays(-60);
    f.ate = kHoje;
    f.todasFiliais = true;
    f.tipo = c.tipo;
    f.fatura = c.fatura;
    f.data = c.data;
    // The marks in the SQL are filled by position, so sql and valores must be given the same
    // filter and the values bound in the order they come.
    Consulta q(ConsultaPedidos::sql(f));
    for (const QVariant& v : ConsultaPedidos::valores(f)) q.bind(v);
    q.exigir();
    QList<qint64> achados;
    while (q.proximo()) achados << q.valor(QStringLiteral("numped")).toLongLong();
    std::sort(achados.begin(), achados.end());
    EXPECT_EQ(achados, c.esperados);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FiltrosConsulta,
    ::testing::Values(
        CasoFiltro{"todos", TipoConsulta::Todos, FaturaConsulta::Todos, DataConsulta::Pedido,
                   {101, 102, 103, 104, 105, 106, 107, 111, 112}},
        CasoFiltro{"interno", TipoConsulta::Interno, FaturaConsulta::Todos, DataConsulta::Pedido, {101, 102, 107}},
        CasoFiltro{"interno_faturados", TipoConsulta::Interno, FaturaConsulta::Faturados, DataConsulta::Pedido, {102}},
        CasoFiltro{"interno_nao_faturados", TipoConsulta::Interno, FaturaConsulta::NaoFaturados, DataConsulta::Pedido,
                   {101, 107}},
        CasoFiltro{"orcamento", TipoConsulta::Orcamento, FaturaConsulta::Todos, DataConsulta::Pedido, {103, 104}},
        CasoFiltro{"por_data_de_faturamento", TipoConsulta::Todos, FaturaConsulta::Todos, DataConsulta::Faturamento,
                   {102, 104}},
        CasoFiltro{"cancelado_sem_estatistica", TipoConsulta::Cancelado, FaturaConsulta::Todos, DataConsulta::Pedido, {108}},
        CasoFiltro{"bloqueado", TipoConsulta::Bloqueado, FaturaConsulta::Todos, DataConsulta::Pedido, {107}},
        CasoFiltro{"cfe", TipoConsulta::Cfe, FaturaConsulta::Todos, DataConsulta::Pedido, {111}},
        CasoFiltro{"forca_de_venda", TipoConsulta::ForcaDeVenda, FaturaConsulta::Todos, DataConsulta::Pedido, {112}},
        CasoFiltro{"bonificacao", TipoConsulta::Bonificacao, FaturaConsulta::Todos, DataConsulta::Pedido, {105}}),
    [](const ::testing::TestParamInfo<CasoFiltro>& i) { return std::string(i.param.nome); });

// A short name walks the orders by date and tests each one's customer, a
// longer one picks the customers first, and the totals always read the
// latter way: their marks come in other orders, so a seller and the user's
// branches are bound beside the name in every case.
TEST_F(ConsultaPedidosTest, ListaETotaisDoMesmoFiltroConcordam) {
    struct Caso {
        TextoConsulta campo;
        const char* texto;
        QList<qint64> esperados;
    };
    // Seller 7 has orders 101 and 103, both of customer 30, so a text that matches this customer
    // gives the same pair and one that matches just customer 31 gives none.
    const Caso casos[] = {
        {TextoConsulta::Cliente, "", {101, 103}},
        {TextoConsulta::Cliente, "ES", {101, 103}},        // POSTO ESTRELA only
        {TextoConsulta::Cliente, "BO", {}},                // AUTO POSTO 100% BOM, none of seller 7
        {TextoConsulta::Cliente, "ESTRELA", {101, 103}},
        {TextoConsulta::Fantasia, "", {101, 103}},
        {TextoConsulta::Cliente, "E", {101, 103}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        FiltroConsulta f;
        f.de = kHoje.addDays(-60);
        f.ate = kHoje;
        // todasFiliais is left unset here, so the branches go in as bound values and take part in
        // the order of the marks.
        f.filiaisPermitidas = {1, 2};
        f.vendedor = 7;
        f.campoTexto = c.campo;
        f.texto = QString::fromLatin1(c.texto);
        Consulta lista(ConsultaPedidos::sql(f));
        for (const QVariant& v : ConsultaPedidos::valores(f)) lista.bind(v);
        lista.exigir();
        QList<qint64> achados;
        Dinheiro soma;
        while (lista.proximo()) {
            achados << lista.valor(QStringLiteral("numped")).toLongLong();
            soma += Dinheiro::deBanco(lista.valor(QStringLiteral("vlliquido")));
        }
        EXPECT_EQ(ordenados(achados), c.esperados);
        // The totals have their own value list. Binding the one from valores would put values
        // under the wrong marks.
        Consulta totais(ConsultaPedidos::sqlTotais(f));
        for (const QVariant& v : ConsultaPedidos::valoresTotais(f)) totais.bind(v);
        totais.exigir();
        // A row must come back even when no order matches: for "BO" the count is 0 and the sum
        // equals the untouched soma.
        ASSERT_TRUE(totais.proximo());
        EXPECT_EQ(totais.valor(QStringLiteral("qtde")).toInt(), c.esperados.size());
        // Compared with the sum of the listed net values, not with a constant. For the pair 101
        // and 103 that is 100 + 102 = 202.
        EXPECT_EQ(Dinheiro::deBanco(totais.valor(QStringLiteral("valor"))), soma);
    }
    // Seller 8's one order is AUTO POSTO's, found by the short name too.
    FiltroConsulta f;
    f.de = kHoje.addDays(-60);
    f.ate = kHoje;
    f.filiaisPermitidas = {1, 2};
    f.vendedor = 8;
    f.texto = QStringLiteral("BO");
    Consulta lista(ConsultaPedidos::sql(f));
    for (const QVariant& v : ConsultaPedidos::valores(f)) lista.bind(v);
    lista.exigir();
    // One row and then no more. Orders 104 and 111 are of the same customer but have no seller, so
    // the seller filter must drop them.
    ASSERT_TRUE(lista.proximo());
    EXPECT_EQ(lista.valor(QStringLiteral("numped")).toLongLong(), 102);
    EXPECT_FALSE(lista.proximo());
}

TEST_F(ConsultaPedidosTest, TelaAbreComOsUltimos60DiasEFiltraPeloQueSeDigita) {
    filiais({1, 2});
    // Declared before the window so that it is destroyed after it and can still take messages
    // while the window closes.
    MensagensTeste msgs;
    TfrmConsultaPedidos t(nullptr);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    EXPECT_EQ(t.d1->date(), kHoje.addDays(-60));
    EXPECT_EQ(t.d2->date(), kHoje);
    EXPECT_EQ(t.cbFilial->currentText(), QStringLiteral(" << TODOS >> "));
    // Newest first when filtering by customer.
    EXPECT_EQ(numeros(t), (QList<qint64>{101, 105, 104, 106, 102, 107, 111, 103, 112}));
    // The net value is the total less the discount, a missing discount as 0.
    // 101 + 102 + ... + 107 + 111 + 112 = 951, less 8 discounts of 1 (102 has none).
    EXPECT_EQ(t.lblTotal->text(), QStringLiteral("943,00"));
    // The count is padded to two digits.
    EXPECT_EQ(t.lblQuantidade->text(), QStringLiteral("09"));

    // A % in the text is a character, not a wildcard.
    digitar(t.edtTexto, QStringLiteral("100%"));
    // These are the orders of customer 31, whose name holds the text "100%".
    EXPECT_EQ(ordenados(numeros(t)), (QList<qint64>{102, 104, 111}));
    EXPECT_EQ(t.edtTexto->text(), QStringLiteral("100%"));
    // The count and sum follow the list: 102 + 104 + 111 less two discounts of 1.
    EXPECT_EQ(t.lblQuantidade->text(), QStringLiteral("03"));
    // 102 + 104 + 111 = 317, and 102 has no discount to take off.
    EXPECT_EQ(t.lblTotal->text(), QStringLiteral("315,00"));

    // "Pedido": the number typed; changing the filter empties the text.
    clicar(t.rgFiltro->button(int(TextoConsulta::Pedido)));
    EXPECT_EQ(t.lblTexto->text(), QStringLiteral("DIGITE O NÚMERO DO PEDIDO"));
    EXPECT_TRUE(t.edtTexto->text().isEmpty());
    EXPECT_TRUE(numeros(t).isEmpty()) << "no number typed: nothing";
    digitar(t.edtTexto, QStringLiteral("103"));
    // Order 103 is found by its number alone; the box was emptied by the change of filter, so
    // "103" is all it holds.
    EXPECT_EQ(numeros(t), QList<qint64>{103});

    // "Fantasia" with nothing typed leaves out customers without a trade name.
    clicar(t.rgFiltro->button(int(TextoConsulta::Fantasia)));
    // The nine listed orders less 102, 104 and 111 of customer 31.
    EXPECT_EQ(ordenados(numeros(t)), (QList<qint64>{101, 103, 105, 106, 107, 112}));
    // Empty results along the way, such as the search with no number, must not raise a message.
    EXPECT_TRUE(msgs.dialogos.isEmpty());
    // These static texts describe the filters in force. Type, invoicing and seller were not
    // touched in this test, so they still name the widest choice.
    EXPECT_EQ(TfrmConsultaPedidos::TipoPedidoFiltro, QStringLiteral("Todos"));
    EXPECT_EQ(TfrmConsultaPedidos::TipoFaturaFiltro, QStringLiteral("TODOS"));
    EXPECT_EQ(TfrmConsultaPedidos::VendedorFiltro, QStringLiteral("TODOS"));
}

TEST_F(ConsultaPedidosTest, FiliaisDoUsuarioLimitamALista) {
    // Only branch 2: no entry for every branch, branch 2's orders only.
    filiais({2});
    {
        TfrmConsultaPedidos t(nullptr);
        EXPECT_EQ(t.cbFilial->count(), 1);
        EXPECT_EQ(t.cbFilial->currentText(), QStringLiteral("SUL"));
        // 103 is the one seed placed in branch 2.
        EXPECT_EQ(numeros(t), QList<qint64>{103});
    }
    // No branch at all: nothing, not everything.
    executarSql(QStringLiteral("DELETE FROM cadusurfilial"));
    // A new window is built because the first one was filled while the branch row still existed.
    TfrmConsultaPedidos t(nullptr);
    EXPECT_EQ(t.cbFilial->count(), 0);
    // An empty set of branches must not be taken for the absence of a limit.
    EXPECT_TRUE(numeros(t).isEmpty());
}

TEST_F(ConsultaPedidosTest, VendedorTravadoVeSoOsSeusEmQualquerFiltro) {
    filiais({1, 2});
    // Set before the window is built, which takes the lock from the session. "7" is the codfunc of
    // CARLAO.
    sessao().UsuarioFuncionario = QStringLiteral("7");
    TfrmConsultaPedidos t(nullptr);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    EXPECT_TRUE(t.vendedorTravado());
    EXPECT_TRUE(t.chkVendedor->isChecked());
    EXPECT_FALSE(t.chkVendedor->isEnabled());
    // A locked seller sees the list but neither the sum nor the count.
    EXPECT_FALSE(t.lblTotal->isVisible());
    EXPECT_FALSE(t.lblQuantidade->isVisible());
    // 102 belongs to seller 8 and the other seeds to nobody, so these two are all that seller 7
    // may see.
    EXPECT_EQ(ordenados(numeros(t)), (QList<qint64>{101, 103}));
    EXPECT_EQ(TfrmConsultaPedidos::VendedorFiltro, QStringLiteral("CARLAO"));
    clicar(t.rgTipo->button(int(TipoConsulta::Orcamento)));
    EXPECT_EQ(numeros(t), QList<qint64>{103});
    clicar(t.rgFatura->button(int(FaturaConsulta::Faturados)));
    // The filters add up: type is still quote, and 103, the seller's one quote, is not invoiced.
    EXPECT_TRUE(numeros(t).isEmpty());
    // The lock's box cannot be cleared.
    clicar(t.chkVendedor);
    EXPECT_TRUE(t.chkVendedor->isChecked());
    t.DBGrid1->setFocus();
    // F3 in the list must not widen the search past the seller either; the result stays as empty
    // as before.
    QTest::keyClick(t.DBGrid1, Qt::Key_F3);
    EXPECT_TRUE(numeros(t).isEmpty());
    // The session outlives the window, so the seller is removed for the tests that follow.
    sessao().UsuarioFuncionario.clear();
}

TEST_F(ConsultaPedidosTest, FiltrarPorVendedorExigeUmVendedorEFiltra) {
    filiais({1, 2});
    TfrmConsultaPedidos t(nullptr);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    clicar(t.chkVendedor);
    ASSERT_TRUE(t.DBLookupComboBox1->isEnabled());
    ASSERT_EQ(t.DBLookupComboBox1->count(), 2) << "the commissioned sellers, loaded when the box is ticked";
    EXPECT_EQ(t.DBLookupComboBox1->itemText(0), QStringLiteral("CARLAO"));
    // The nickname is empty, so the name stands in.
    EXPECT_EQ(t.DBLookupComboBox1->itemText(1), QStringLiteral("MARIA SUPERVISORA"));
    // Ticking the box filters at once by the first seller in it, without a choice being made: 101
    // and 103 are CARLAO's, while 102 is the other seller's.
    EXPECT_EQ(ordenados(numeros(t)), (QList<qint64>{101, 103}));
    EXPECT_EQ(TfrmConsultaPedidos::VendedorFiltro, QStringLiteral("CARLAO"));
}

TEST_F(ConsultaPedidosTest, CoresPelaPrecedenciaDaSituacao) {
    filiais({1, 2});
    executarSql(QStringLiteral("UPDATE pedido SET Estatistica = 'S' WHERE numped = 108"));
    executarSql(QStringLiteral("UPDATE pedido SET bloqueado = 'S' WHERE numped = 108"));
    TfrmConsultaPedidos t(nullptr);
    clicar(t.rgTipo->button(int(TipoConsulta::Todos)));
    const QList<qint64> n = numeros(t);
    // EXPECT is used because ASSERT cannot stand in a lambda that returns a value. A row without a
    // background gives an invalid QColor, which equals none of the colours expected below.
    auto cor = [&](qint64 numped) {
        const int linha = n.indexOf(numped);
        EXPECT_GE(linha, 0) << numped;
        return t.DBGrid1->corDaLinha(linha).fundo.value_or(QColor());
    };
    EXPECT_EQ(cor(102), QColor(0, 0, 255));        // invoiced
    EXPECT_EQ(cor(104), QColor(0, 128, 0));        // invoiced quote: green wins
    EXPECT_EQ(cor(105), QColor(255, 0, 0));        // bonus
    EXPECT_EQ(cor(106), QColor(255, 255, 0));      // external
    EXPECT_EQ(cor(107), QColor(Qt::black));        // blocked
    EXPECT_EQ(cor(108), QColor(128, 0, 0));        // cancelled, invoiced and blocked: maroon
    // Asked directly, not through cor, because the point is that a plain order has no background
    // of its own at all.
    EXPECT_FALSE(t.DBGrid1->corDaLinha(n.indexOf(101)).fundo.has_value());
}

TEST_F(ConsultaPedidosTest, OrdemEscolhidaValeParaAProximaPesquisaEPeriodoInvalidoNaoMudaNada) {
    filiais({1, 2});
    MensagensTeste msgs;
    TfrmConsultaPedidos t(nullptr);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    // A click on "PEDIDO/OS": ascending by number.
    const QHeaderView* h = t.DBGrid1->horizontalHeader();
    // The header takes mouse events on its viewport, so the point is given in viewport
    // coordinates, a few pixels into the first section.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
    QList<qint64> antes = numeros(t);
    // The list opens as 101, 105, 104 and so on, newest first, so it can be ascending here only if
    // the click sorted it.
    EXPECT_EQ(antes, ordenados(antes));
    t.DBGrid1->setFocus();
    QTest::keyClick(t.DBGrid1, Qt::Key_F5);
    EXPECT_EQ(numeros(t), antes) << "the chosen order holds over a new search";

    // An end before the start: told, and list and totals stay.
    const QString total = t.lblTotal->text();
    t.d2->setFocus();
    // 70 days back lies before the start date, which is still 60 days back, so the period is
    // reversed.
    t.d2->setDate(kHoje.addDays(-70));
    clicar(t.btnPesquisa);
    // One message exactly. An extra one would mean that the search ran or complained twice.
    ASSERT_EQ(msgs.mensagens(), QStringList{QStringLiteral("Informe um período válido.")});
    EXPECT_EQ(numeros(t), antes);
    EXPECT_EQ(t.lblTotal->text(), total);
}

TEST_F(ConsultaPedidosTest, MenuImprimePedidoRecusaOrcamentoEAbreCondicoes) {
    filiais({1, 2});
    MensagensTeste msgs;
    TfrmConsultaPedidos t(nullptr);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    clicar(t.rgFiltro->button(int(TextoConsulta::Pedido)));
    QList<QString> titulos;
    // Reports go to this function, which notes the title on the first page. titulos therefore also
    // shows what was not printed.
    RelatorioBandas::definirDestino([&](RelatorioBandas& r) { titulos << r.paginas().value(0).texto(QStringLiteral("RLLabel1")); });

    digitar(t.edtTexto, QStringLiteral("103"));  // a quote
    escolherNoMenu(t, 0, QStringLiteral("Imprimir Pedido"));
    EXPECT_EQ(msgs.mensagens(), QStringList{QStringLiteral("Este é um ORÇAMENTO")});
    // Queued before the menu choice, because the question is asked while that choice is being
    // carried out.
    msgs.respostas.push_back(Resposta::Sim);  // the stored validity date
    escolherNoMenu(t, 0, QStringLiteral("Imprimir Orçamento"), QStringLiteral("Orçamento"));
    // A single title proves that the refused "Imprimir Pedido" above produced no report.
    EXPECT_EQ(titulos, QList<QString>{QStringLiteral("ORÇAMENTO")});

    t.edtTexto->setFocus();
    // The box still holds "103" and the filter does not change this time, so it is emptied by keys
    // before the next number goes in.
    QTest::keyClick(t.edtTexto, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(t.edtTexto, Qt::Key_Delete);
    digitar(t.edtTexto, QStringLiteral("101"));  // an order
    escolherNoMenu(t, 0, QStringLiteral("Imprimir Pedido"));
    EXPECT_EQ(titulos.last(), QStringLiteral("PEDIDO DE VENDA"));
    // Drops the earlier dialogs so that the comparison below sees just the message of the next
    // choice.
    msgs.dialogos.clear();
    escolherNoMenu(t, 0, QStringLiteral("Alterar Prazo de Entrega e Condição de Pagamento"), QStringLiteral("Orçamento"));
    // 101 is of type "I", not a quote, so the terms of a proposal cannot be changed on it.
    EXPECT_EQ(msgs.mensagens(), QStringList{QStringLiteral("Este pedido não está como orçamento.")});
}

TEST_F(ConsultaPedidosTest, DuploCliqueAbreOExtratoDoPedido) {
    filiais({1, 2});
    TfrmConsultaPedidos t(nullptr);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    QString mostrado;
    // Reads the label while the statement is open, then leaves by its own button so that the
    // double click below can finish.
    auto espera = quandoAbrir<TfrmExtratoPedido>([&mostrado](TfrmExtratoPedido* e) {
        mostrado = e->lblPedido->text();
        clicar(e->btnSair);
    });
    // 101 is one day old, the newest seed, and so stands in row 0. value(0) gives 0 on an empty
    // list, so a missing row fails here instead of crashing.
    ASSERT_EQ(numeros(t).value(0), 101);
    duploCliqueLinha(t.DBGrid1, 0);
    // Without this check, a double click that opened nothing would show up just as an empty text
    // on the next line.
    EXPECT_TRUE(espera->liberada());
    EXPECT_TRUE(mostrado.contains(QStringLiteral("101"))) << mostrado.toStdString();
}

} // namespace

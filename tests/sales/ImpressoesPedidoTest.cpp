// The order search's printouts of one order: the quote's validity date
// (offered, typed, stored), the layout of the company with its own (bonus
// title, order list of the covering receivable, call lines, NCM column), and
// the pre-sale's responsibility term with its parameters.
#include "core/Configuracao.h"
#include "core/Sessao.h"
#include "printing/RelatorioBandas.h"
#include "sales/EstacaoTrabalho.h"
#include "sales/ImpressoesPedido.h"
#include "sales/LayoutsPedido.h"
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

// Seeds orders by SQL, drives the order search form through its print menu with scripted dialog
// answers, and checks the text on the pages that come out. No printer is involved: SetUp points
// RelatorioBandas at a lambda that appends the pages of each report to impressos, and the tests
// read that list back. The helpers depend on SetUp having run, since pedido() writes orders for
// customer 30 and product 1, and abrir() needs the order stored before it searches. Some tests
// skip the form and call the date, month, receivable-list and term-parameter functions directly.
const QDate kHoje(2026, 12, 18);
// CNPJ that selects the company's own layout once layoutProprio() has stored it. SetUp stores a
// different one, so a test gets the ordinary layout unless it asks for this one.
const QString kCnpjProprio = QStringLiteral("47.218.605/0001-39");

// Fixture with one company, one customer and one product, whose values turn up again in the
// expected texts. It changes process-wide state (report destination, settings, workstation), and
// TearDown puts that back so the tests don't affect one another.
class ImpressoesPedidoTest : public TesteComBanco {
protected:
    // The base SetUp comes first because the statements below need its database.
    void SetUp() override {
        TesteComBanco::SetUp();
        // Fixes the session at 18/12/2026 09:00 and keeps the workstation that was active, which
        // TearDown restores.
        anterior_ = entrarNaConsulta(QDateTime(kHoje, QTime(9, 0)));
        executarSql(QStringLiteral("UPDATE cadempresa SET razaosocial = 'AGUIA BOMBAS LTDA', cnpj = '11.222.333/0001-81',"
                                   " cidade = 'SANTOS', uf = 'SP'"));
        clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
        // The blanks at the end of rg and cliente are deliberate: the term's parameters are
        // expected without them, "12.345.678-9" and "JOAO DA SILVA".
        executarSql(QStringLiteral("UPDATE cadcliente SET cpf = '123.456.789-09', rg = '12.345.678-9  ', cliente = 'JOAO DA SILVA  '"
                                   " WHERE codcli = 30"));
        produtoVenda({1, QStringLiteral("BICO AUTOMATICO")});
        // The NCM printed in the brand column of the own layout's quote when the user answers yes.
        executarSql(QStringLiteral("UPDATE cadprod SET NomenclaturaMercosul = '84137010' WHERE codprod = 1"));
        // The lambda holds this fixture's pointer, so it has to be removed again before the
        // fixture goes away.
        RelatorioBandas::definirDestino([this](RelatorioBandas& r) { impressos << r.paginas(); });
    }
    void TearDown() override {
        // An empty destination drops the lambda that points into this fixture; a later report
        // would otherwise append to a destroyed list.
        RelatorioBandas::definirDestino({});
        // One test sets CnpjLayoutPedido, which would otherwise carry over and choose the layout
        // in later tests.
        Configuracao::limpar();
        definirEstacaoTrabalho(anterior_);
        TesteComBanco::TearDown();
    }
    // Stores an order of 200 for customer 30 with a single line, 2 of product 1. The default date
    // is three days before kHoje, 15/12/2026, and the term's date line relies on that.
    void pedido(qint64 n, const QString& tipo, const QDate& data = kHoje.addDays(-3)) {
        executarSql(QStringLiteral("INSERT INTO pedido (numped, tipopedido, dtpedido, codcli, Estatistica, codfilial, vltotal,"
                                   " vlliquido) VALUES (?, ?, ?, 30, 'S', 1, 200, 200)"),
                    {n, tipo, data});
        linhaVenda({n, 1, QStringLiteral("2")});
    }
    // Changes the company's CNPJ to the one with its own layout. The tests call it before they
    // open the form.
    void layoutProprio() {
        executarSql(QStringLiteral("UPDATE cadempresa SET cnpj = ?"), {kCnpjProprio});
    }
    // Returns the raw QVariant so that a NULL date, meaning no validity stored yet, can be told
    // apart from a real one.
    static QVariant validade(qint64 n) {
        return valorUnico(QStringLiteral("SELECT dtValOrcamento FROM pedido WHERE numped = ?"), {n});
    }
    // Opens the search on the order.
    std::unique_ptr<TfrmConsultaPedidos> abrir(qint64 n) {
        // The helper returns the form, so its checks are EXPECT: the fatal ASSERT macros of gtest
        // need a function returning void.
        auto t = std::make_unique<TfrmConsultaPedidos>(nullptr);
        t->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(t.get()));
        // The filter goes to the order number before anything is typed, so the digits are searched
        // as an order and not under another field.
        clicar(t->rgFiltro->button(int(TextoConsulta::Pedido)));
        digitar(t->edtTexto, QString::number(n));
        EXPECT_EQ(t->qryEst->rowCount(), 1);
        return t;
    }
    // One entry per printed report, each holding that report's pages: impressos[1][0] is the first
    // page of the second print.
    QList<QVector<PaginaBandas>> impressos;
    EstacaoTrabalho anterior_;
};

// ---- the quote's validity ------------------------------------------------

TEST_F(ImpressoesPedidoTest, ValidadeDoOrcamentoOferecidaDigitadaEGuardada) {
    // The order is dated 10/12 while the session runs on 18/12, so the offered date can be seen to
    // come from the order and not from today.
    pedido(301, QStringLiteral("O"), QDate(2026, 12, 10));
    // The column starts as NULL, which makes the date found after the first print the work of that
    // print.
    ASSERT_TRUE(validade(301).isNull());
    MensagensTeste msgs;
    auto t = abrir(301);

    // First print: the quote's own date is stored and offered.
    msgs.respostas = {Resposta::Sim};
    escolherNoMenu(*t, 0, QStringLiteral("Imprimir Orçamento"), QStringLiteral("Orçamento"));
    EXPECT_EQ(msgs.perguntas(), QStringList{QStringLiteral("Usar essa Data: 10/12/2026")});
    EXPECT_EQ(msgs.ultimo().titulo, QStringLiteral("Relação de Pedidos"));
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(impressos[0][0].texto(QStringLiteral("lblValidade")), QStringLiteral("Este orçamento é válido até 10/12/2026 ."));
    EXPECT_EQ(impressos[0][0].texto(QStringLiteral("RLLabel1")), QStringLiteral("ORÇAMENTO"));
    EXPECT_FALSE(impressos[0][0].tem(QStringLiteral("parcela"))) << "a quote prints no instalments";
    EXPECT_EQ(validade(301).toDate(), QDate(2026, 12, 10));

    // No, a text that is no date (asked again), then a real date: stored and printed.
    msgs.dialogos.clear();
    msgs.respostas = {Resposta::Nao};
    // Texts for the date box, taken in order. The first has the right form but February has no
    // 31st, the second is a word, and the third is accepted, hence two messages before the print.
    msgs.textos = {QStringLiteral("31/02/2027"), QStringLiteral("amanhã"), QStringLiteral("5/1/2027")};
    escolherNoMenu(*t, 0, QStringLiteral("Imprimir Orçamento"), QStringLiteral("Orçamento"));
    EXPECT_EQ(msgs.mensagens().size(), 2);
    ASSERT_EQ(impressos.size(), 2);
    // "5/1/2027" is read as day, then month, and printed with both padded to two digits:
    // 05/01/2027.
    EXPECT_EQ(impressos[1][0].texto(QStringLiteral("lblValidade")), QStringLiteral("Este orçamento é válido até 05/01/2027 ."));
    EXPECT_EQ(validade(301).toDate(), QDate(2027, 1, 5));

    // The next print offers the new date; No and a cancelled box print and store nothing.
    msgs.dialogos.clear();
    // No text is queued this time, so the date box comes back cancelled after the No.
    msgs.respostas = {Resposta::Nao};
    escolherNoMenu(*t, 0, QStringLiteral("Imprimir Orçamento"), QStringLiteral("Orçamento"));
    EXPECT_EQ(msgs.perguntas(), QStringList{QStringLiteral("Usar essa Data: 05/01/2027")});
    // Still the two earlier prints: cancelling stops the report itself, not just the storing of
    // the date.
    EXPECT_EQ(impressos.size(), 2);
    EXPECT_EQ(validade(301).toDate(), QDate(2027, 1, 5));
}

// The reader accepts day/month/year with a four-digit year and refuses days that the calendar
// doesn't have.
TEST_F(ImpressoesPedidoTest, DataDigitadaSoQuandoExiste) {
    struct Caso {
        const char* texto;
        QDate esperada;
    };
    // 2028 is a leap year, so 29/02 is accepted there, blanks around it included, and refused in
    // 2027. The year-first form, a two-digit year and an empty text are refused too, and month 13
    // is not swapped with the day 5.
    const Caso casos[] = {{"05/01/2027", {2027, 1, 5}}, {"5/1/2027", {2027, 1, 5}}, {" 29/02/2028 ", {2028, 2, 29}},
                          {"29/02/2027", {}},           {"31/04/2027", {}},        {"2027-01-05", {}},
                          {"05/01/27", {}},             {"", {}},                  {"5/13/2027", {}}};
    for (const Caso& c : casos) {
        const auto d = lerDataDigitada(QString::fromLatin1(c.texto));
        // A refusal is an empty optional; value_or turns it into a null QDate, which is what {}
        // holds in the table.
        EXPECT_EQ(d.value_or(QDate()), c.esperada) << c.texto;
    }
}

// ---- the company with its own layout ---------------------------------------

TEST_F(ImpressoesPedidoTest, LayoutProprioBonificacaoListaDoTituloEChamado) {
    layoutProprio();
    pedido(12, QStringLiteral("B"));
    // The call number is text, and "0" counts as having no call.
    executarSql(QStringLiteral("UPDATE pedido SET CodChamado = '0' WHERE numped = 12"));
    // Order 12 is not in "112,120"; it is in "13,12".
    executarSql(QStringLiteral("INSERT INTO contasreceber (codrec, numped, PedidosCR, dtvencimento, vlliq) VALUES"
                               " (1, 112, '112,120', ?, 10), (2, 13, '13,12', ?, 10)"),
                {kHoje, kHoje});
    MensagensTeste msgs;
    auto t = abrir(12);
    escolherNoMenu(*t, 0, QStringLiteral("Imprimir Pedido"));
    // The bonus notice is shown on the way to the print and does not stop it.
    EXPECT_EQ(msgs.mensagens(), QStringList{QStringLiteral("Esta é uma BONIFICAÇÃO")});
    ASSERT_EQ(impressos.size(), 1);
    const PaginaBandas& p = impressos[0][0];
    EXPECT_EQ(p.texto(QStringLiteral("RLLabel1")), QStringLiteral("BONIFICAÇÃO"));
    EXPECT_EQ(p.texto(QStringLiteral("lblPedCab")), QStringLiteral("12"));
    EXPECT_EQ(p.texto(QStringLiteral("lblPedido")), QStringLiteral("13,12"));
    EXPECT_FALSE(p.tem(QStringLiteral("lblValidade")));
    EXPECT_FALSE(p.tem(QStringLiteral("lblChamado"))) << "call \"0\": no call lines";
    EXPECT_TRUE(p.tem(QStringLiteral("RLDBText20"))) << "the revision is shown";

    // With a call, and no covering receivable: the lines, an empty list.
    executarSql(QStringLiteral("UPDATE pedido SET CodChamado = '77', numos = 'OS-9', dtatendimento = '10/12/2026'"
                               " WHERE numped = 12"));
    // The receivable left has the list "112,120", which contains the digits 12 but not order 12,
    // so lblPedido is expected empty.
    executarSql(QStringLiteral("DELETE FROM contasreceber WHERE codrec = 2"));
    // The form was not searched again after the updates, so the call number 77 on this page shows
    // that printing picks up the order as it is now.
    escolherNoMenu(*t, 0, QStringLiteral("Imprimir Pedido"));
    ASSERT_EQ(impressos.size(), 2);
    EXPECT_EQ(impressos[1][0].texto(QStringLiteral("lblChamado")), QStringLiteral("77"));
    EXPECT_EQ(impressos[1][0].texto(QStringLiteral("lblOS")), QStringLiteral("OS-9"));
    EXPECT_TRUE(impressos[1][0].texto(QStringLiteral("lblPedido")).isEmpty());
}

// An order must match a whole element of the comma list, with blanks around it ignored: 4 is not
// found in " 7 , 40", nor 12 in "112,120".
TEST_F(ImpressoesPedidoTest, ListaDoTituloPorElementoInteiro) {
    executarSql(QStringLiteral("INSERT INTO contasreceber (codrec, numped, PedidosCR, dtvencimento, vlliq) VALUES"
                               " (1, 112, '112,120', ?, 10), (2, 0, ' 7 , 40', ?, 10), (3, 40, '', ?, 10)"),
                {kHoje, kHoje, kHoje});
    EXPECT_TRUE(pedidosCRDoPedido(12).isEmpty());
    // 120 is the second element of a receivable whose own numped is 112, so the list decides and
    // not the numped column.
    EXPECT_EQ(pedidosCRDoPedido(120), QStringLiteral("112,120"));
    EXPECT_EQ(pedidosCRDoPedido(40), QStringLiteral(" 7 , 40")) << "the first that covers it, as stored";
    EXPECT_TRUE(pedidosCRDoPedido(4).isEmpty());
}

// The own layout replaces the validity question by the NCM question and prints a fixed term of 30
// days.
TEST_F(ImpressoesPedidoTest, OrcamentoDoLayoutProprioPerguntaNcmEValidadeFixa) {
    layoutProprio();
    pedido(302, QStringLiteral("O"));
    MensagensTeste msgs;
    auto t = abrir(302);
    msgs.respostas = {Resposta::Sim};
    escolherNoMenu(*t, 0, QStringLiteral("Imprimir Orçamento"), QStringLiteral("Orçamento"));
    EXPECT_EQ(msgs.perguntas(), QStringList{QStringLiteral("Imprimir NCM?")});
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(impressos[0][0].texto(QStringLiteral("titulo2")), QStringLiteral("NCM"));
    EXPECT_EQ(impressos[0][0].texto(QStringLiteral("marca")), QStringLiteral("84137010"));
    EXPECT_EQ(impressos[0][0].texto(QStringLiteral("lblValidade")), QStringLiteral("Este orçamento é válido até 30 dias."));
    EXPECT_TRUE(validade(302).isNull()) << "no validity date asked or stored";
    msgs.respostas = {Resposta::Nao};
    escolherNoMenu(*t, 0, QStringLiteral("Imprimir Orçamento"), QStringLiteral("Orçamento"));
    ASSERT_EQ(impressos.size(), 2);
    // The plural "Marcas" belongs to the own layout and the singular "Marca" to the ordinary one,
    // so this heading also tells which layout was printed.
    EXPECT_EQ(impressos[1][0].texto(QStringLiteral("titulo2")), QStringLiteral("Marcas"));

    // Another CNPJ in the setting: the ordinary layout and the validity question.
    Configuracao::definir(QStringLiteral("CnpjLayoutPedido"), QStringLiteral("00.000.000/0001-91"));
    // Drops the two NCM questions already recorded, so that value(0) below is the question of this
    // print.
    msgs.dialogos.clear();
    msgs.respostas = {Resposta::Sim};
    escolherNoMenu(*t, 0, QStringLiteral("Imprimir Orçamento"), QStringLiteral("Orçamento"));
    EXPECT_TRUE(msgs.perguntas().value(0).startsWith(QStringLiteral("Usar essa Data: ")));
    EXPECT_EQ(impressos[2][0].texto(QStringLiteral("titulo2")), QStringLiteral("Marca"));
}

// ---- the pre-sale term -------------------------------------------------------

TEST_F(ImpressoesPedidoTest, MesesSemAcentoEmMaiusculas) {
    // March is written without the cedilla. The array counts from 0 and the months from 1, hence m
    // - 1 below.
    const char* meses[] = {"JANEIRO", "FEVEREIRO", "MARCO",    "ABRIL",   "MAIO",     "JUNHO",
                           "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(mesPorExtenso(m), QString::fromLatin1(meses[m - 1])) << m;
}

TEST_F(ImpressoesPedidoTest, ParametrosDoTermoDaPreVenda) {
    pedido(42, QStringLiteral("P"), QDate(2026, 3, 5));
    // The invoice date differs from the order date by a day to tell the two apart: DtVenda is
    // expected from dtfatura (06/03/2026), while dia, mes and ano follow dtpedido (05, MARCO,
    // 2026).
    executarSql(QStringLiteral("UPDATE pedido SET PrazoEntrega = 7, dtfatura = '2026-03-06' WHERE numped = 42"));
    const auto p = parametrosPreVenda(42);
    ASSERT_TRUE(p.has_value());
    struct Par {
        const char* nome;
        QString valor, esperado;
    };
    // Numbers come out as padded text: order 42 as "0042", day 5 as "05" and a delivery time of 7
    // as "07". The table dereferences p, so it stands after the assertion that p has a value.
    const Par pares[] = {
        {"DtVenda", p->DtVenda, QStringLiteral("06/03/2026")},
        {"Cliente", p->Cliente, QStringLiteral("JOAO DA SILVA")},
        {"CPF", p->CPF, QStringLiteral("123.456.789-09")},
        {"RG", p->RG, QStringLiteral("12.345.678-9")},
        {"Endereco", p->Endereco, QStringLiteral("RUA DAS BOMBAS, 100")},
        {"Cidade", p->Cidade, QStringLiteral("SANTOS - SP")},
        {"RazaoSocial", p->RazaoSocial, QStringLiteral("AGUIA BOMBAS LTDA")},
        {"CNPJ", p->CNPJ, QStringLiteral("11.222.333/0001-81")},
        {"EndEmpresa", p->EndEmpresa, QStringLiteral("SANTOS - SP")},
        {"dia", p->dia, QStringLiteral("05")},
        {"mes", p->mes, QStringLiteral("MARCO")},
        {"ano", p->ano, QStringLiteral("2026")},
        {"numped", p->numped, QStringLiteral("0042")},
        {"Prazo", p->Prazo, QStringLiteral("07")},
    };
    for (const Par& x : pares) EXPECT_EQ(x.valor, x.esperado) << x.nome;
    executarSql(QStringLiteral("UPDATE pedido SET PrazoEntrega = 0 WHERE numped = 42"));
    // A delivery time of zero still prints as two digits, not as an empty text.
    EXPECT_EQ(parametrosPreVenda(42)->Prazo, QStringLiteral("00"));
    pedido(43, QStringLiteral("I"));
    // An order of another kind and an order that doesn't exist give the same empty result, so a
    // caller can't tell them apart by it.
    EXPECT_FALSE(parametrosPreVenda(43).has_value());
    EXPECT_FALSE(parametrosPreVenda(99999).has_value());
}

TEST_F(ImpressoesPedidoTest, TermoDaPreVendaPeloMenu) {
    pedido(44, QStringLiteral("P"));
    executarSql(QStringLiteral("UPDATE pedido SET PrazoEntrega = 15 WHERE numped = 44"));
    pedido(45, QStringLiteral("I"));
    MensagensTeste msgs;
    // Opens on the ordinary order first, to see the term refused with a message and nothing
    // printed.
    auto t = abrir(45);
    escolherNoMenu(*t, 0, QStringLiteral("Termo da Pré-Venda"));
    EXPECT_EQ(msgs.mensagens(), QStringList{QStringLiteral("Este não é uma Pré-venda.")});
    EXPECT_TRUE(impressos.isEmpty());
    // Typing another number in the same form moves the search to the pre-sale, so the next menu
    // choice acts on order 44.
    digitar(t->edtTexto, QStringLiteral("44"));
    escolherNoMenu(*t, 0, QStringLiteral("Termo da Pré-Venda"));
    ASSERT_EQ(impressos.size(), 1);
    const PaginaBandas& p = impressos[0][0];
    EXPECT_EQ(p.texto(QStringLiteral("numped")), QStringLiteral("PRÉ-VENDA Nº 0044"));
    EXPECT_TRUE(p.texto(QStringLiteral("texto")).contains(QStringLiteral("pelo prazo de 15 dias")));
    EXPECT_TRUE(p.texto(QStringLiteral("texto")).contains(QStringLiteral("JOAO DA SILVA")));
    // The term is dated by the order, 18/12 less three days, and not by the session's day.
    EXPECT_EQ(p.texto(QStringLiteral("data")), QStringLiteral("SANTOS - SP, 15 de DEZEMBRO de 2026."));
}

} // namespace

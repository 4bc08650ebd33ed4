// The order search of the sales screen: the list's filters, the checks before
// an order is opened for change, the pick handed back, and printing.
#include "core/Configuracao.h"
#include "core/Sessao.h"
#include "sales/EstacaoTrabalho.h"
#include "sales/ProcuraPedidos.h"
#include "sales/TfrmProcPed2.h"
#include "screens/base/Grade.h"
#include "screens/base/ImpressaoPedido.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"
#include "tests/support/TabelasCadastro.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace telvara;
using namespace telvara::teste;
using namespace telvara::vendas;

namespace {

// Tests the order search window against a small set of orders dated relative to this fixed day.
// Each test builds the window, types or clicks as a user would, and reads the list model, the
// recorded messages and the picked order. The fixture holds one order for each reason to be listed
// or left out, so expected lists follow from that table. Session, configuration and print hook are
// shared by the whole process, so SetUp sets them and TearDown puts back or clears what would
// leak.
const QDate kHoje(2026, 6, 15);

struct PedidoTeste {
    qint64 numped;
    QString tipo;
    int codcli;
    // Counted back from kHoje, so a negative value is a later day: -1 is tomorrow.
    int diasAtras;
    QString estatistica = QStringLiteral("S");
    // Null by default, which is stored as NULL. An empty but non-null string is stored as empty
    // text, and the invoiced order 102 relies on that difference.
    QString numchassi = {};
    bool faturado = false;
    int codMarcacao = 0;
};

// An invoiced order gets yesterday as its invoice date, any other a NULL of date type. The value
// is built from the number, so order 77 is worth 77.50, which the column test reads back.
void inserir(const PedidoTeste& p) {
    executarSql(QStringLiteral("INSERT INTO pedido (numped, tipopedido, codcli, dtpedido, Estatistica, numchassi, "
                               "dtfatura, CodMarcacao, vlliquido) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {p.numped, p.tipo, p.codcli, kHoje.addDays(-p.diasAtras), p.estatistica,
                 p.numchassi.isNull() ? QVariant() : QVariant(p.numchassi),
                 p.faturado ? QVariant(kHoje.addDays(-1)) : QVariant(QMetaType(QMetaType::QDate)), p.codMarcacao,
                 QStringLiteral("%1.50").arg(p.numped)});
}

class ProcuraPedidosTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        inserir(ClienteTeste{.codcli = 1, .cliente = QStringLiteral("POSTO ALFA")});
        inserir(ClienteTeste{.codcli = 2, .cliente = QStringLiteral("AUTO POSTO 77")});
        inserir(ClienteTeste{.codcli = 3, .cliente = QStringLiteral("BETA COMBUSTIVEIS")});
        // The two users take part in the reservations: 7 is the one logged in and 9 is the other,
        // whose login must appear in the refusal.
        executarSql(QStringLiteral("INSERT INTO cadusuario (codusur, login) VALUES (7, 'MARIA'), (9, 'JOAO')"));
        // With the default period of 30 days, five of these stay out of the list: 103 for its
        // mark, 104 for Estatistica N, 105 as cancelled, 106 as 40 days old and 110 as dated
        // tomorrow. Order 107 sits exactly on the first day and is listed. A change to a row here
        // shifts the expected lists of several tests.
        for (const PedidoTeste& p : {
                 PedidoTeste{77, QStringLiteral("I"), 1, 1},
                 PedidoTeste{100, QStringLiteral("O"), 3, 5},
                 PedidoTeste{101, QStringLiteral("B"), 1, 10},
                 PedidoTeste{102, QStringLiteral("I"), 3, 2, QStringLiteral("S"), QString(""), true}, // invoiced, no kind
                 PedidoTeste{103, QStringLiteral("I"), 1, 3, QStringLiteral("S"), QStringLiteral("BOLETO"), true},
                 PedidoTeste{104, QStringLiteral("O"), 1, 4, QStringLiteral("N")},
                 PedidoTeste{105, QStringLiteral("C"), 1, 1},
                 PedidoTeste{106, QStringLiteral("I"), 1, 40},
                 PedidoTeste{107, QStringLiteral("O"), 2, 30},
                 PedidoTeste{108, QStringLiteral("I"), 3, 0},
                 PedidoTeste{109, QStringLiteral("T"), 3, 6},
                 PedidoTeste{110, QStringLiteral("I"), 2, -1}, // tomorrow
             })
            inserir(p);
        sessao().UsuarioCodigo = QStringLiteral("7");
        sessao().UsuarioLogin = QStringLiteral("MARIA");
        // Equal to PerfilAdministrador below, so tests start as administrator until one changes
        // the profile.
        sessao().UsuarioPerfil = QStringLiteral("1");
        Configuracao::definir(QStringLiteral("PerfilAdministrador"), QStringLiteral("1"));
        // Starts with no printer, the state in which the print button is disabled, and keeps the
        // previous one for TearDown.
        anterior_ = definirImpressorPedido({});
    }
    void TearDown() override {
        definirImpressorPedido(anterior_);
        Configuracao::limpar();
        TesteComBanco::TearDown();
    }

    // The window must be active before keys are sent, or focus-dependent input could be lost. The
    // ASSERT leaves this helper only, not the calling test.
    static void mostrarAtivo(QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Reads the numbers in the order of the rows, so comparisons check the sorting as well as the
    // content.
    static QList<qint64> numeros(const TfrmProcPed2& t) {
        QList<qint64> r;
        for (int i = 0; i < t.qryLista->linhas(); ++i) r << t.qryLista->valor(i, QStringLiteral("numped")).toLongLong();
        return r;
    }
    // Finds the row by number because a typed number can also match customer names. Returns -1
    // when the order is not listed, so callers assert on it before clicking.
    static int linhaDe(const TfrmProcPed2& t, qint64 numped) {
        for (int i = 0; i < t.qryLista->linhas(); ++i)
            if (t.qryLista->valor(i, QStringLiteral("numped")).toLongLong() == numped) return i;
        return -1;
    }
    // Types a date into a date field, day, month and year, as the keyboard does.
    static void digitarData(QDateEdit* campo, const QDate& data) {
        campo->setFocus(Qt::TabFocusReason); // the day is selected
        // The eight digits go in without separators, for example 15062026, and the field moves
        // from day to month to year by itself.
        QTest::keyClicks(campo, data.toString(QStringLiteral("ddMMyyyy")));
        QTest::keyClick(campo, Qt::Key_Tab);
    }

private:
    ImpressorPedido anterior_;
};

TEST_F(ProcuraPedidosTeste, Filtros) {
    struct Caso {
        const char* tipo;
        QString texto;
        int deDiasAtras; // the period typed, when it is not the default
        int ateDiasAtras;
        QList<qint64> esperado; // highest number first
    };
    // Marks a case that leaves the period untouched. It must lie far from real offsets, since -1
    // is used below for tomorrow.
    const int padrao = -1000;
    // Both ends of the period count: from 5 to 1 days back lists 100 (5 days), 102 (2) and 77 (1),
    // but not 109 (6) or 108 (0). A text of digits matches the order number or the customer name,
    // so 77 finds order 77 and also order 107 of AUTO POSTO 77. PEDIDO DE VENDA takes in kind T as
    // well as I, hence 109.
    const Caso casos[] = {
        {"TODOS", QString(), padrao, padrao, {109, 108, 107, 102, 101, 100, 77}},
        {"PEDIDO DE VENDA", QString(), padrao, padrao, {109, 108, 102, 77}},
        {"ORÇAMENTO", QString(), padrao, padrao, {107, 100}},
        {"BONIFICAÇÃO", QString(), padrao, padrao, {101}},
        {"TODOS", QStringLiteral("ALFA"), padrao, padrao, {101, 77}},
        {"PEDIDO DE VENDA", QStringLiteral("ALFA"), padrao, padrao, {77}},
        {"BONIFICAÇÃO", QStringLiteral("ALFA"), padrao, padrao, {101}},
        {"ORÇAMENTO", QStringLiteral("ALFA"), padrao, padrao, {}},
        {"TODOS", QStringLiteral("77"), padrao, padrao, {107, 77}},  // the number, and a name with those digits
        {"PEDIDO DE VENDA", QStringLiteral("77"), padrao, padrao, {77}},
        {"ORÇAMENTO", QStringLiteral("77"), padrao, padrao, {107}},
        {"TODOS", QStringLiteral("101"), padrao, padrao, {101}},
        {"TODOS", QStringLiteral("103"), padrao, padrao, {}},         // marked by an invoicing
        {"TODOS", QStringLiteral("105"), padrao, padrao, {}},         // cancelled
        {"TODOS", QStringLiteral("POSTO 7"), padrao, padrao, {107}},  // letters and digits: the name only
        {"TODOS", QStringLiteral("ZZZ"), padrao, padrao, {}},
        {"TODOS", QStringLiteral("ALFA"), 40, 0, {106, 101, 77}},
        {"TODOS", QString(), 5, 1, {102, 100, 77}},
        {"PEDIDO DE VENDA", QString(), 40, -1, {110, 109, 108, 106, 102, 77}},
        {"ORÇAMENTO", QStringLiteral("BETA"), 5, 5, {100}},
        {"BONIFICAÇÃO", QString(), 9, 0, {}},
        // Over a long period the name picks the customers first: the same orders.
        {"TODOS", QStringLiteral("ALFA"), 400, 0, {106, 101, 77}},
        {"TODOS", QStringLiteral("77"), 400, -1, {110, 107, 77}},
        {"PEDIDO DE VENDA", QStringLiteral("POSTO"), 400, 0, {106, 77}},
        {"ORÇAMENTO", QStringLiteral("ALFA"), 400, 0, {}},
        {"TODOS", QStringLiteral("101"), 400, 0, {101}},
        {"TODOS", QStringLiteral("103"), 400, 0, {}},
        {"BONIFICAÇÃO", QStringLiteral("POSTO ALFA"), 400, 0, {101}},
        {"TODOS", QString(), 400, 0, {109, 108, 107, 106, 102, 101, 100, 77}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " / " + c.texto.toStdString() + " / " + std::to_string(c.deDiasAtras));
        // A new window for each case, so that filters of the previous one cannot carry over and
        // the defaults are checked every time.
        TfrmProcPed2 tela(nullptr, kHoje);
        mostrarAtivo(tela);
        EXPECT_EQ(tela.ComboBox1->currentText(), QStringLiteral("TODOS"));
        EXPECT_EQ(tela.dt1->date(), kHoje.addDays(-30));
        EXPECT_EQ(tela.dt2->date(), kHoje);
        escolher(tela.ComboBox1, QString::fromUtf8(c.tipo));
        if (c.deDiasAtras != padrao) {
            digitarData(tela.dt1, kHoje.addDays(-c.deDiasAtras));
            digitarData(tela.dt2, kHoje.addDays(-c.ateDiasAtras));
            // Confirms that the typed dates were accepted. Otherwise a wrong list could come from
            // the typing and not from the filter.
            ASSERT_EQ(tela.dt1->date(), kHoje.addDays(-c.deDiasAtras));
            ASSERT_EQ(tela.dt2->date(), kHoje.addDays(-c.ateDiasAtras));
        }
        digitar(tela.Edit1, c.texto);
        EXPECT_EQ(numeros(tela), c.esperado);
    }
}

TEST_F(ProcuraPedidosTeste, PeriodoPadraoPeloRelogioDaEstacao) {
    const EstacaoTrabalho anterior = definirEstacaoTrabalho(
        {[] { return QDateTime(kHoje.addDays(1), QTime(8, 0)); }, [] { return QStringLiteral("10.0.0.9"); }});
    {
        // Built without a date, so the period comes from the station clock, set here to one day
        // after kHoje. Thirty days back from there is kHoje - 29, which drops 107 and lets 110 in.
        // The inner block destroys the window before the clock is put back.
        TfrmProcPed2 tela;
        mostrarAtivo(tela);
        EXPECT_EQ(tela.dt1->date(), kHoje.addDays(-29));
        EXPECT_EQ(tela.dt2->date(), kHoje.addDays(1));
        EXPECT_EQ(numeros(tela), (QList<qint64>{110, 109, 108, 102, 101, 100, 77})) << "tomorrow's order in, 107 out";
    }
    definirEstacaoTrabalho(anterior);
}

TEST_F(ProcuraPedidosTeste, ColunasESituacao) {
    TfrmProcPed2 tela(nullptr, kHoje);
    mostrarAtivo(tela);
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("LOCALIZAR PEDIDO"));
    QStringList titulos;
    for (int c = 0; c < tela.qryLista->columnCount(); ++c)
        titulos << tela.qryLista->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("SITUAÇÃO"), QStringLiteral("PEDIDO"), QStringLiteral("DATA"),
                                    QStringLiteral("CODIGO"), QStringLiteral("CLIENTE"), QStringLiteral("VALOR")}));
    const struct {
        qint64 numped;
        QString situacao;
    } esperados[] = {{77, QStringLiteral("PEDIDO DE VENDA")}, {100, QStringLiteral("ORÇAMENTO")},
                     {101, QStringLiteral("BONIFICAÇÃO")},   {102, QStringLiteral("FATURADO")},
                     {109, QStringLiteral("PEDIDO DE VENDA")}};
    for (const auto& e : esperados) {
        // Rows are looked up by number, while the column indexes follow the title order checked
        // above: 0 is the situation, 2 the date, 4 the customer and 5 the value.
        const int linha = linhaDe(tela, e.numped);
        ASSERT_GE(linha, 0) << e.numped;
        EXPECT_EQ(tela.qryLista->texto(linha, 0), e.situacao) << e.numped;
    }
    const int l77 = linhaDe(tela, 77);
    EXPECT_EQ(tela.qryLista->texto(l77, 2), QStringLiteral("14/06/2026"));
    EXPECT_EQ(tela.qryLista->texto(l77, 4), QStringLiteral("POSTO ALFA"));
    EXPECT_EQ(tela.qryLista->texto(l77, 5), QStringLiteral("77,50"));
}

// Enter (or a double click) on a row: refused with a warning and the search
// stays open, or the search closes with the order picked.
TEST_F(ProcuraPedidosTeste, RecusasAoAbrir) {
    // Added in this test alone, since an extra order dated today would change the lists expected
    // elsewhere. Its numchassi is left out, so the refusal has to come from the invoice date.
    executarSql(QStringLiteral("INSERT INTO pedido (numped, tipopedido, codcli, dtpedido, Estatistica, dtfatura) "
                               "VALUES (111, 'B', 1, ?, 'S', ?)"),
                {kHoje, kHoje});
    // The messages are compared whole, so changing one letter of them in the program fails this
    // test.
    const QString semPermissaoPedido =
        QStringLiteral("Pedido em PEDIDO DE VENDA usuário sem premissão para modificar");
    const QString semPermissaoBonificacao = QStringLiteral("Pedido em BONIFICAÇÃO usuário sem premissão para modificar");
    const QString faturado = QStringLiteral("Pedido já faturado não pode ser modficado");
    const QString usadoJoao = QStringLiteral("Lançamento já usado por JOAO");
    struct Caso {
        qint64 numped;
        bool administrador;
        int reservadoPor; // CodMarcacao
        bool duploClique;
        QString recusa;   // empty: opens
    };
    // The cases also fix which check wins. An invoiced order is refused as invoiced even to a user
    // without permission and even when another user holds it. Quotes open for any profile, while
    // sales and bonus orders need the administrator. A reservation by the logged-in user, 7, does
    // not block, but one by 9 does, for the administrator too.
    const Caso casos[] = {
        {100, false, 0, false, {}},                        // quote, any user
        {100, true, 0, true, {}},
        {100, false, 9, false, usadoJoao},                 // quote reserved by another user
        {100, false, 7, false, {}},                        // reserved by this user
        {77, false, 0, false, semPermissaoPedido},
        {77, true, 0, true, {}},
        {77, true, 9, false, usadoJoao},
        {77, true, 7, false, {}},
        {109, false, 0, false, semPermissaoPedido},        // a kind of the wider system is an order
        {109, true, 0, false, {}},
        {101, false, 0, true, semPermissaoBonificacao},
        {101, true, 0, false, {}},
        {102, true, 0, false, faturado},
        {102, false, 0, true, faturado},
        {102, true, 9, false, faturado},
        {111, true, 0, false, faturado},                   // a bonus order invoiced
        {111, false, 0, false, faturado},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.numped) + (c.administrador ? " admin" : " user") + " reserved by " +
                     std::to_string(c.reservadoPor));
        // Set before the window is built, so the reservation is already there when the list loads.
        executarSql(QStringLiteral("UPDATE pedido SET CodMarcacao = ? WHERE numped = ?"), {c.reservadoPor, c.numped});
        sessao().UsuarioPerfil = c.administrador ? QStringLiteral("1") : QStringLiteral("3");
        // The refusal branch expects exactly one dialog, so those of earlier cases must be gone.
        msg->dialogos.clear();
        TfrmProcPed2 tela(nullptr, kHoje);
        mostrarAtivo(tela);
        digitar(tela.Edit1, QString::number(c.numped));
        const int linha = linhaDe(tela, c.numped);
        ASSERT_GE(linha, 0);
        if (c.duploClique) {
            duploCliqueLinha(tela.RzDBGrid1, linha, 4);
        } else {
            // The click makes the row current, and Enter then acts on it. The double click selects
            // and opens in one go.
            clicarLinha(tela.RzDBGrid1, linha, 1);
            QTest::keyClick(tela.RzDBGrid1, Qt::Key_Return);
        }
        if (c.recusa.isEmpty()) {
            EXPECT_TRUE(msg->dialogos.isEmpty()) << msg->ultimo().texto.toStdString();
            EXPECT_EQ(tela.escolha(), std::optional<qint64>(c.numped));
            EXPECT_FALSE(tela.isVisible());
        } else {
            // An ASSERT, because the lines after it read the last recorded message and need one to
            // exist.
            ASSERT_EQ(msg->dialogos.size(), 1);
            EXPECT_EQ(msg->ultimo().titulo, QStringLiteral("Atenção"));
            EXPECT_EQ(msg->ultimo().texto, c.recusa);
            EXPECT_EQ(msg->ultimo().icone, Icone::Aviso);
            // After a refusal nothing is picked and the window stays, so the user can try another
            // order.
            EXPECT_EQ(tela.escolha(), std::nullopt);
            EXPECT_TRUE(tela.isVisible());
        }
        executarSql(QStringLiteral("UPDATE pedido SET CodMarcacao = 0 WHERE numped = ?"), {c.numped});
    }
}

// The list may be stale: what decides is the order as it is when it is opened.
TEST_F(ProcuraPedidosTeste, AberturaLeOPedidoDeNovo) {
    const struct {
        const char* nome;
        // Run after the row is on screen, so the list still shows an order that could be opened.
        QString mudanca;
        QString recusa;
    } casos[] = {
        {"cancelado", QStringLiteral("UPDATE pedido SET tipopedido = 'C' WHERE numped = 77"),
         QStringLiteral("Pedido cancelado não pode ser modificado")},
        {"faturado", QStringLiteral("UPDATE pedido SET dtfatura = CURRENT_DATE WHERE numped = 77"),
         QStringLiteral("Pedido já faturado não pode ser modficado")},
        {"marcado_no_faturamento", QStringLiteral("UPDATE pedido SET numchassi = 'BOLETO' WHERE numped = 77"),
         QStringLiteral("Pedido já faturado não pode ser modficado")},
        {"reservado", QStringLiteral("UPDATE pedido SET CodMarcacao = 9 WHERE numped = 77"),
         QStringLiteral("Lançamento já usado por JOAO")},
        {"excluido", QStringLiteral("DELETE FROM pedido WHERE numped = 77"), QStringLiteral("Pedido não encontrado")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        msg->dialogos.clear();
        // The previous case altered or deleted order 77, so it is removed and inserted afresh.
        // Deleting first avoids a duplicate number and does no harm when the row is already gone.
        executarSql(QStringLiteral("DELETE FROM pedido WHERE numped = 77"));
        inserir(PedidoTeste{77, QStringLiteral("I"), 1, 1});
        TfrmProcPed2 tela(nullptr, kHoje);
        mostrarAtivo(tela);
        digitar(tela.Edit1, QStringLiteral("77"));
        const int linha = linhaDe(tela, 77);
        ASSERT_GE(linha, 0);
        // The row is selected before the change and Enter comes after it. With the order reversed,
        // the window might no longer be working from a stale list.
        clicarLinha(tela.RzDBGrid1, linha);
        executarSql(c.mudanca);
        QTest::keyClick(tela.RzDBGrid1, Qt::Key_Return);
        // The whole message list is compared: one refusal, and no further warning from a later
        // check.
        EXPECT_EQ(msg->mensagens(), QStringList{c.recusa});
        EXPECT_EQ(tela.escolha(), std::nullopt);
        EXPECT_TRUE(tela.isVisible());
    }
}

TEST_F(ProcuraPedidosTeste, EscolhaDevolveOPedidoEFecharNaoDevolveNada) {
    int chamadas = 0;
    // Registered before the call because procurarPedido does not return until the window has
    // closed.
    auto espera = quandoAbrir<TfrmProcPed2>([&chamadas](TfrmProcPed2* t) {
        // The callback and the return value are two ways to learn of the pick. The count of 1
        // below shows that it fires once, and the return value still arrives with it set.
        t->aoEscolher = [&chamadas](qint64) { ++chamadas; };
        // Guards the row index used next: row 2 is order 107 only while the list has this exact
        // content and order.
        ASSERT_EQ(numeros(*t), (QList<qint64>{109, 108, 107, 102, 101, 100, 77}));
        duploCliqueLinha(t->RzDBGrid1, 2, 4);
    });
    QWidget dono;
    EXPECT_EQ(procurarPedido(&dono, kHoje), std::optional<qint64>(107));
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(chamadas, 1);
    // The global pointer to the window must be empty again once the call has returned.
    EXPECT_TRUE(frmProcPed2.isNull());

    // Both ways out, Escape and the exit button, are tried with a row selected, to show that
    // selecting is not picking.
    for (const bool porEsc : {true, false}) {
        espera = quandoAbrir<TfrmProcPed2>([porEsc](TfrmProcPed2* t) {
            digitar(t->Edit1, QStringLiteral("ALFA"));
            if (t->qryLista->linhas() > 0) clicarLinha(t->RzDBGrid1, 0);
            if (porEsc) teclar(t, Qt::Key_Escape);
            else clicar(t->btnSair);
        });
        EXPECT_EQ(procurarPedido(&dono, kHoje), std::nullopt) << porEsc;
        EXPECT_TRUE(espera->liberada());
    }
}

TEST_F(ProcuraPedidosTeste, ImprimirPeloGanchoSemAbrirOPedido) {
    {
        // SetUp left the printer empty, so here the button and menu action are disabled, and
        // Ctrl+P on a selected row must neither close the window nor pick the order.
        TfrmProcPed2 tela(nullptr, kHoje);
        mostrarAtivo(tela);
        EXPECT_FALSE(tela.btnImprimir->isEnabled()) << "no print layout set";
        EXPECT_FALSE(tela.i1->isEnabled());
        clicarLinha(tela.RzDBGrid1, 0);
        QTest::keyClick(tela.RzDBGrid1, Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(tela.isVisible());
        EXPECT_EQ(tela.escolha(), std::nullopt);
    }
    QList<qint64> impressos;
    QWidget* donoImpressao = nullptr;
    // Records the window passed as owner as well as the number, so the test can check that the
    // search itself is the parent for printing. TearDown removes this hook, which refers to local
    // variables.
    definirImpressorPedido([&](QWidget* dono, qint64 numped) {
        donoImpressao = dono;
        impressos << numped;
    });
    TfrmProcPed2 tela(nullptr, kHoje);
    mostrarAtivo(tela);
    EXPECT_TRUE(tela.btnImprimir->isEnabled());
    EXPECT_TRUE(tela.i1->isEnabled());
    digitar(tela.Edit1, QStringLiteral("ALFA"));
    ASSERT_EQ(numeros(tela), (QList<qint64>{101, 77}));
    // Row 1 is order 77 and row 0 is order 101. Printing the lower row first by key and the upper
    // one by button gives 77, 101, which shows that each print follows the current row.
    clicarLinha(tela.RzDBGrid1, 1);
    QTest::keyClick(tela.RzDBGrid1, Qt::Key_P, Qt::ControlModifier);
    clicarLinha(tela.RzDBGrid1, 0);
    clicar(tela.btnImprimir);
    EXPECT_EQ(impressos, (QList<qint64>{77, 101}));
    EXPECT_EQ(donoImpressao, &tela);
    EXPECT_TRUE(tela.isVisible()) << "printing leaves the search open";
    EXPECT_EQ(tela.escolha(), std::nullopt);
    EXPECT_EQ(tela.RzDBGrid1->linhaAtual(), 0);
}

TEST_F(ProcuraPedidosTeste, OrdemDoTituloFicaParaAsProximasListas) {
    TfrmProcPed2 tela(nullptr, kHoje);
    mostrarAtivo(tela);
    QHeaderView* titulos = tela.RzDBGrid1->horizontalHeader();
    const int colunaCliente = 4;
    // Clicks the middle of the customer title. The section position is relative to the viewport,
    // so the event has to go to the viewport and not to the header itself.
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(titulos->sectionViewportPosition(colunaCliente) + titulos->sectionSize(colunaCliente) / 2,
                             titulos->height() / 2));
    // Every customer name in the fixture contains an O, so the filter reloads the list without
    // losing a row, and the chosen sorting has to survive that reload.
    digitar(tela.Edit1, QStringLiteral("O"));
    QStringList nomes;
    for (int i = 0; i < tela.qryLista->linhas(); ++i) nomes << tela.qryLista->texto(i, colunaCliente);
    QStringList ordenados = nomes;
    std::sort(ordenados.begin(), ordenados.end());
    // With fewer rows the sorted comparison could pass by chance.
    ASSERT_GE(nomes.size(), 3);
    EXPECT_EQ(nomes, ordenados);
    // The default order starts with BETA, BETA, AUTO by customer, which is not sorted, so a list
    // that fell back to it is caught here too.
    EXPECT_NE(numeros(tela), (QList<qint64>{109, 108, 107, 102, 101, 100, 77}));
}

} // namespace

// The billing actions of the STATUS dashboard, driven as the user does:
// clicks on the billing pane's rows, Enter, the popup entries and the small
// dialogs they open; the sales screen is a test opener that records what it
// was handed.
#include "calls/CobrancaRepositorio.h"
#include "calls/TfrmDesvincChamado.h"
#include "calls/TfrmProcPed.h"
#include "calls/TfrmResultados.h"
#include "calls/TfrmTpFechamento.h"
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "screens/base/CobrancaChamados.h"
#include "screens/base/Grade.h"
#include "tests/calls/DadosResultados.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

// The day both screens take as today while a test runs. Fixing it lets the closing test assert the
// exact date written to the call.
const QDate HOJE(2026, 4, 20);
// Closing day of the seeded calls, earlier than HOJE on purpose: a DtEncerrado of 2026-04-20 was
// rewritten by a closing, one of 2026-04-02 was left alone.
const QDate ENCERRADO(2026, 4, 2);

// A plain copy of what the opener received, kept after the billing data itself is gone. The calls
// stay in the order they were handed over, and the default comparison covers that order as well as
// the numbers and the customer.
struct Entregue {
    std::vector<std::pair<qint64, QString>> chamados;
    int cliente = 0;
    bool operator==(const Entregue&) const = default;
};

// A test seeds its calls, opens the screen with abrir(), clicks rows and queues the replies in
// msg->respostas before the action that asks for them. What happened is then read from three
// places: entregues for the sales screen, msg for the dialogs and the tables for what was written.
class CobrancaChamadosTest : public TesteComBanco {
protected:
    // The base comes first because the inserts below need its database. Profile "1" is the one
    // ESTORNAR BAIXA accepts. Customer 7 serves as a contracting customer, and product 500 is the
    // part that chamadoACobrar puts on each call.
    void SetUp() override {
        TesteComBanco::SetUp();
        sessao().UsuarioLogin = QStringLiteral("MARIA");
        sessao().UsuarioPerfil = QStringLiteral("1");
        TfrmResultados::Hoje = [] { return HOJE; };
        TfrmTpFechamento::Hoje = [] { return HOJE; };
        anterior = instalarAbridor();
        inserirClienteResultado(1, "POSTO ALFA");
        inserirClienteResultado(2, "POSTO BETA");
        inserirClienteResultado(7, "REDE CONTRATANTE");
        executarSql("INSERT INTO cadprod (codprod, descricao) VALUES (500, 'BICO AUTOMATICO')");
    }
    // The screen goes first, while the opener, the fixed date and the database it may still use
    // are in place. The opener must be put back because the test one holds a pointer to this
    // fixture, which is about to be destroyed.
    void TearDown() override {
        tela.reset();
        definirAbridorVendaDeChamado(anterior);
        TfrmResultados::Hoje = [] { return QDate::currentDate(); };
        TfrmTpFechamento::Hoje = [] { return QDate::currentDate(); };
        sessao().UsuarioPerfil.clear();
        TesteComBanco::TearDown();
    }

    // The sales screen of the tests: records what it was handed.
    AbridorVendaDeChamado instalarAbridor() {
        // Installing an opener returns the one it replaces, which SetUp keeps for TearDown. A
        // caller that installs the test opener again in mid-test must not store the result in
        // `anterior`, or the original would be lost.
        return definirAbridorVendaDeChamado([this](QWidget*, const CobrancaChamados& c) {
            Entregue e;
            for (const ChamadoACobrar& ch : c.chamados) e.chamados.emplace_back(ch.chamado, ch.numos);
            e.cliente = c.codigoCliente;
            entregues.push_back(e);
        });
    }

    // A closed call waiting for billing, with a part typed in.
    void chamadoACobrar(qint64 cod, const QString& numos = {}, int codcli = 1, int contratante = 0) {
        // With the defaults the call meets the conditions for the billing pane: finished, no order
        // and no closing kind. Customer 1 is used unless another is given, and contratante 0 means
        // there is none.
        ChamadoTeste c;
        c.codchamado = cod;
        c.codcli = codcli;
        c.status = QStringLiteral("FINALIZADO");
        c.DtEncerrado = ENCERRADO;
        c.numos = numos;
        c.CodContratante = contratante;
        c.dtatendimento = QDate(2026, 4, 1);
        inserirChamadoResultado(c);
        // Without an item the billing is refused with "Não há itens lançados nesse chamado", so
        // each seeded call gets one.
        executarSql("INSERT INTO cadchamadoitens (codprod, codchamado, qt) VALUES (500, ?, 1)", {cod});
    }

    // A call closed without billing.
    void chamadoBaixado(qint64 cod, const QString& tipo, const QString& historico) {
        // The closing kind is what keeps this call out of the billing pane. No item is inserted,
        // since these calls are not billed in the tests.
        ChamadoTeste c;
        c.codchamado = cod;
        c.status = QStringLiteral("FINALIZADO");
        c.DtEncerrado = ENCERRADO;
        c.TipoFechamento = tipo;
        c.Histfechamento = historico;
        inserirChamadoResultado(c);
    }
    // The "CHAMADOS" tab with every call listed.
    void abrirListaCompleta() {
        escolherAba(tela->pgcResultados, "CHAMADOS");
        escolher(tela->cbFiltro01, "TODOS");
    }

    // Seed the calls before this, since the tests read the pane straight afterwards without a
    // refresh. The wait matters because the keys sent later need an active window. It is an EXPECT
    // because a fatal ASSERT cannot be used in a function that returns a value.
    TfrmResultados* abrir() {
        tela = std::make_unique<TfrmResultados>();
        tela->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        return tela.get();
    }
    // Row of the call in the billing query, or -1 when the pane does not hold it. The same index
    // is used as the grid's row, so query and grid must stand in the same order.
    int linha(qint64 cod) const {
        for (int i = 0; i < tela->qryCobranca->linhas(); ++i)
            if (tela->qryCobranca->valor(i, "codchamado").toLongLong() == cod) return i;
        return -1;
    }
    // A click on the call's row of the billing pane (Ctrl adds it to the selection).
    void clicarCobranca(qint64 cod, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        const int l = linha(cod);
        // A failed ASSERT leaves this helper but not the test that called it, which goes on
        // without the click. The message names the call so that the later failures can be traced
        // back to it.
        ASSERT_GE(l, 0) << "call " << cod << " not in the billing pane";
        Grade* g = tela->RzDBGrid4;
        const QModelIndex i = g->model()->index(l, 1);
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // grid widget. A plain click starts a new selection, a Ctrl click extends it.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, mod, g->visualRect(i).center());
    }
    // Keys reach the screen's own handling while it is the active window
    // (after a modal dialog closed it may take a moment to get it back).
    void tecla(QWidget* w, Qt::Key k) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        QTest::keyClick(w, k);
    }
    // The key goes to the billing grid whatever widget has the focus, and it acts on the rows
    // selected at that moment.
    void enter() { tecla(tela->RzDBGrid4, Qt::Key_Return); }
    // Call numbers from top to bottom. Comparing the result with a vector therefore checks the
    // pane's order as well as its content.
    std::vector<qint64> pane() const {
        std::vector<qint64> r;
        for (int i = 0; i < tela->qryCobranca->linhas(); ++i) r.push_back(tela->qryCobranca->valor(i, "codchamado").toLongLong());
        return r;
    }
    // An open order of the customer; `coluna` = `valor` changes one column.
    void inserirPedido(qint64 numped, int codcli, const QString& coluna = {}, const QVariant& valor = {}) {
        // These defaults make an order that can be attached: not invoiced, no billing kind,
        // counted in the statistics and with CodChamado "0", meaning no call.
        QVariantMap c{{"numped", numped}, {"dtpedido", QDate(2026, 4, 10)}, {"codcli", codcli},
                      {"Estatistica", "S"}, {"tipopedido", "I"}, {"vlliquido", 150.5}, {"CodChamado", "0"}};
        // A name already in the map replaces its default, and a new one such as dtfatura adds a
        // column. Map keys are case sensitive while the server's column names are not, so a
        // default must be spelled exactly as above or the INSERT would name the column twice.
        if (!coluna.isEmpty()) c[coluna] = valor;
        // One mark per column: seven with the defaults alone, eight once dtfatura is added.
        // QVariantMap returns keys() and values() in the same sorted order, which is what pairs
        // each mark with its column.
        QStringList marcas(c.size(), QStringLiteral("?"));
        executarSql(QStringLiteral("INSERT INTO pedido (%1) VALUES (%2)").arg(c.keys().join(','), marcas.join(',')),
                    c.values());
    }
    // A NULL comes back as "<null>", so an expectation can tell it from an empty text. This
    // matters with CONCAT, where a single NULL part makes the whole result NULL.
    QString texto(const QString& sql, const QVariantList& v = {}) {
        const QVariant r = valorUnico(sql, v);
        return r.isNull() ? QStringLiteral("<null>") : r.toString();
    }

    std::unique_ptr<TfrmResultados> tela;
    // One entry for each time the sales screen was opened, so the size shows both a missing and a
    // repeated opening.
    std::vector<Entregue> entregues;
    AbridorVendaDeChamado anterior;
};

} // namespace

TEST_F(CobrancaChamadosTest, UmChamadoClicadoEEnterSimEntregaOChamadoEONumeroDaOS) {
    chamadoACobrar(98, "OS-77");
    abrir();
    clicarCobranca(98);
    // Replies are queued before the key, because the question is asked and answered while enter()
    // is still running.
    msg->respostas = {Resposta::Sim};
    enter();
    EXPECT_EQ(msg->perguntas(), QStringList{"Gerar Cobrança?"});
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join('|').toStdString();
    ASSERT_EQ(entregues.size(), 1u);
    EXPECT_EQ(entregues[0], (Entregue{{{98, "OS-77"}}, 1}));
    // Starting the sale also raises this flag in the main state, which is shared by the program
    // and not part of what the opener receives.
    EXPECT_TRUE(estadoPrincipal().VendaDeChamado);
}

TEST_F(CobrancaChamadosTest, TresChamadosNaOrdemDoPainelComOSVaziaOuComVirgula) {
    // The comma inside this number and the empty number of 103 would shift the pairs if the
    // numbers travelled as one comma-separated text: "A-105,,OS 1,2" splits into four pieces for
    // three calls.
    chamadoACobrar(98, "OS 1,2");
    chamadoACobrar(103, "");
    chamadoACobrar(105, "A-105");
    // Call 104 stands between two chosen rows and is never clicked, so a selection taken as a
    // range from 105 to 98 would wrongly include it.
    chamadoACobrar(104, "NAO ESCOLHIDO");
    abrir();
    // The pane runs from the highest call number down, whatever the order of insertion. The
    // handover below must follow this order and not that of the clicks.
    ASSERT_EQ(pane(), (std::vector<qint64>{105, 104, 103, 98}));
    // Picked in another order than they stand.
    clicarCobranca(103);
    clicarCobranca(98, Qt::ControlModifier);
    clicarCobranca(105, Qt::ControlModifier);
    msg->respostas = {Resposta::Sim};
    enter();
    ASSERT_EQ(entregues.size(), 1u);
    // Each number stays with its call, whatever it holds.
    EXPECT_EQ(entregues[0].chamados,
              (std::vector<std::pair<qint64, QString>>{{105, "A-105"}, {103, ""}, {98, "OS 1,2"}}));
}

TEST_F(CobrancaChamadosTest, DepoisDeAtualizarSoOQueEstaSelecionadoAgoraEEntregue) {
    chamadoACobrar(98, "A");
    chamadoACobrar(103, "B");
    chamadoACobrar(105, "C");
    abrir();
    clicarCobranca(105);
    clicarCobranca(103, Qt::ControlModifier);
    // Another workstation bills 103; F5 reads the pane again.
    executarSql("UPDATE cadchamado SET numped = 900 WHERE codchamado = 103");
    // The refresh drops 103, which has an order now, and also clears the selection: 105 is still
    // listed but no longer chosen.
    tecla(tela->RzDBGrid4, Qt::Key_F5);
    EXPECT_EQ(pane(), (std::vector<qint64>{105, 98}));
    // Nothing left from before the refresh is handed over.
    enter();
    // The refusal comes without a question, so no reply had to be queued for this Enter.
    EXPECT_EQ(msg->mensagens(), QStringList{"Selecione o chamado a cobrar"});
    EXPECT_TRUE(entregues.empty());
    clicarCobranca(98);
    msg->respostas = {Resposta::Sim};
    enter();
    ASSERT_EQ(entregues.size(), 1u);
    EXPECT_EQ(entregues[0].chamados, (std::vector<std::pair<qint64, QString>>{{98, "A"}}));
}

TEST_F(CobrancaChamadosTest, PortaoDaCobrancaNenhumChamadoCobradoChegaAVenda) {
    // One row of the table. The pane is read and the rows are clicked first, and only then does
    // `depois` change the database, so the screen still shows the old state when billing is asked
    // for.
    struct Caso {
        const char* nome;
        std::vector<qint64> clicar;   // the last one is the current call
        const char* depois;           // what another workstation writes once the pane is read
        bool faturar;                 // "FATURAR" instead of Enter and "Gerar Cobrança?"
        const char* recusa;           // nullptr: billed
    };
    // The wording of a refusal depends on which call has the order. With {21, 20} the current call
    // is 20, so an order on 21 is reported by number, "para o chamado 21", while an order on the
    // current call gives "para esse chamado".
    const Caso casos[] = {
        {"pedido zero", {20}, nullptr, false, nullptr},
        {"pedido nulo", {20}, "UPDATE cadchamado SET numped = NULL WHERE codchamado = 20", false, nullptr},
        {"pedido digitado", {20}, "UPDATE cadchamado SET numped = 900 WHERE codchamado = 20", false,
         "Pedido já digitado para esse chamado"},
        {"outro selecionado cobrado", {21, 20}, "UPDATE cadchamado SET numped = 900 WHERE codchamado = 21", false,
         "Pedido já digitado para o chamado 21"},
        {"tipo de fechamento", {20}, "UPDATE cadchamado SET TipoFechamento = 'GARANTIA' WHERE codchamado = 20", false,
         "Chamado 20 já foi fechado sem cobrança"},
        {"reaberto", {20}, "UPDATE cadchamado SET status = 'EM ATENDIMENTO' WHERE codchamado = 20", false,
         "Chamado 20 não está finalizado"},
        {"faturar", {21, 20}, nullptr, true, nullptr},
        {"faturar pedido digitado", {20}, "UPDATE cadchamado SET numped = 900 WHERE codchamado = 20", true,
         "Pedido já digitado para esse chamado"},
        {"faturar outro cobrado", {21, 20}, "UPDATE cadchamado SET numped = 900 WHERE codchamado = 21", true,
         "Pedido já digitado para o chamado 21"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case reuses calls 20 and 21, so the rows changed by the case before must go first.
        executarSql("DELETE FROM cadchamado");
        chamadoACobrar(20, "X20");
        chamadoACobrar(21, "X21");
        entregues.clear();
        msg->dialogos.clear();
        abrir();
        for (size_t i = 0; i < c.clicar.size(); ++i)
            clicarCobranca(c.clicar[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        // The write goes around the screen, which is not refreshed. A refusal can therefore come
        // only from reading the call again at the moment of billing.
        if (c.depois) executarSql(QString::fromUtf8(c.depois));
        if (c.faturar) {
            escolherNoMenuDeContexto(tela->RzDBGrid4, "FATURAR");
        } else {
            // Sim is queued even when a refusal is expected, and the assignment discards a reply
            // left unused by an earlier case. The empty perguntas() checked below then shows that
            // the refusal comes before the question.
            msg->respostas = {Resposta::Sim};
            enter();
        }
        if (c.recusa) {
            EXPECT_EQ(msg->mensagens(), QStringList{QString::fromUtf8(c.recusa)});
            EXPECT_TRUE(msg->perguntas().isEmpty());
            EXPECT_TRUE(entregues.empty());
        } else {
            EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join('|').toStdString();
            // A failure here leaves the whole test and not just this case, so the cases after it
            // do not run.
            ASSERT_EQ(entregues.size(), 1u);
            EXPECT_EQ(entregues[0].chamados.size(), c.clicar.size());
            // "FATURAR" bills without asking, while Enter asks once, even with two calls selected.
            EXPECT_EQ(msg->perguntas(), c.faturar ? QStringList{} : QStringList{"Gerar Cobrança?"});
        }
        // Closed before the next round deletes the calls it shows. The next abrir() then reads a
        // fresh pane with nothing selected.
        tela.reset();
    }
}

TEST_F(CobrancaChamadosTest, PainelVazioEnterEFaturarDizemQueNaoHaCobranca) {
    abrir();
    // With no row to click, the grid is given the focus directly.
    tela->RzDBGrid4->setFocus();
    enter();
    escolherNoMenuDeContexto(tela->RzDBGrid4, "FATURAR");
    // Two equal entries, one for each way in: Enter and the popup entry refuse an empty pane
    // alike, before any question.
    EXPECT_EQ(msg->mensagens(), (QStringList{"Não há registro de cobrança", "Não há registro de cobrança"}));
    EXPECT_TRUE(entregues.empty());
}

TEST_F(CobrancaChamadosTest, ClienteDaCobrancaContratanteOuCliente) {
    struct Caso {
        int contratante;
        bool semItens;
        bool semAbridor;
        int cliente;            // billed customer
        const char* recusa;
    };
    // The call belongs to customer 2. Contratante 0 bills that customer and 7 bills the
    // contracting one instead. No customer 8 was seeded, and the billing is refused rather than
    // falling back to customer 2.
    const Caso casos[] = {
        {0, false, false, 2, nullptr},
        {7, false, false, 7, nullptr},
        {8, false, false, 0, "Contratante 8 do chamado não encontrado no cadastro de clientes"},
        {0, true, false, 0, "Não há itens lançados nesse chamado"},
        {0, false, true, 0, "A tela de vendas não está disponível"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.contratante);
        executarSql("DELETE FROM cadchamado");
        executarSql("DELETE FROM cadchamadoitens");
        chamadoACobrar(30, "OS", 2, c.contratante);
        // Takes away the item chamadoACobrar has just added, leaving a call that is in the pane
        // but has nothing to charge.
        if (c.semItens) executarSql("DELETE FROM cadchamadoitens");
        // An empty function stands for a program with no sales screen installed. Billing must
        // answer with a message instead of calling it.
        if (c.semAbridor) definirAbridorVendaDeChamado({});
        entregues.clear();
        msg->dialogos.clear();
        abrir();
        clicarCobranca(30);
        msg->respostas = {Resposta::Sim};
        enter();
        if (c.recusa) {
            EXPECT_EQ(msg->mensagens(), QStringList{QString::fromUtf8(c.recusa)});
            EXPECT_TRUE(entregues.empty());
        } else {
            ASSERT_EQ(entregues.size(), 1u);
            EXPECT_EQ(entregues[0].cliente, c.cliente);
        }
        tela.reset();
        // Puts the test opener back for whatever follows. The returned value is dropped on
        // purpose: `anterior` must go on holding the opener found by SetUp.
        if (c.semAbridor) instalarAbridor();
    }
}

TEST_F(CobrancaChamadosTest, CancelarNaoFazNadaENaoAbreOFechamento) {
    chamadoACobrar(40, "OS");
    abrir();
    clicarCobranca(40);
    // The question has three ways out: Sim bills, Nao opens the closing dialog and Cancelar must
    // do neither, leaving the call in the pane.
    msg->respostas = {Resposta::Cancelar};
    enter();
    EXPECT_TRUE(entregues.empty());
    EXPECT_FALSE(frmTpFechamento);
    EXPECT_EQ(pane(), (std::vector<qint64>{40}));
}

TEST_F(CobrancaChamadosTest, FechamentoSemCobrancaExigeTipoEHistoricoDeCincoLetras) {
    chamadoACobrar(40, "OS");
    abrir();
    clicarCobranca(40);
    msg->respostas = {Resposta::Nao};
    // Armed before Enter because the dialog is modal: enter() does not return until it closes, so
    // the checks have to run from this callback while it is open.
    auto espera = quandoAbrir<TfrmTpFechamento>([this](TfrmTpFechamento* f) {
        EXPECT_EQ(f->windowTitle(), "FECHAMENTO");
        EXPECT_EQ(f->lblChamado->text(), "40");
        EXPECT_EQ(f->lblCliente->text(), "POSTO ALFA");
        // The closing kind is checked before the history. Both are empty here, and the message is
        // about the kind.
        clicar(f->btnProcessar);
        EXPECT_EQ(msg->ultimo().texto, "Não foi informao o TIPO DE FECHAMENTO");
        EXPECT_EQ(msg->ultimo().icone, Icone::Informacao);
        alternar(f->rgTipoFechamento->button(1)); // ALERTA FALSO
        f->memHistorico->setFocus();
        // Eight characters typed but four without the outer blanks, so the text is one short of
        // the five needed.
        QTest::keyClicks(f->memHistorico, "  abcd  ");
        clicar(f->btnProcessar);
        EXPECT_EQ(msg->ultimo().texto, "Necessito que informe um histórico");
        EXPECT_EQ(f->focusWidget(), f->memHistorico);
        // The two refused attempts must not have written anything to the call.
        EXPECT_EQ(texto("SELECT TipoFechamento FROM cadchamado WHERE codchamado = 40"), "<null>");
        // Selecting everything makes the next keys replace the old text instead of adding to it.
        QTest::keyClick(f->memHistorico, Qt::Key_A, Qt::ControlModifier);
        // The blanks do not count toward the five letters but are kept when the text is saved, as
        // the stored "  abcde  " shows.
        QTest::keyClicks(f->memHistorico, "  abcde  ");
        // Queued only now, because the first two attempts end in a message and never reach the
        // confirmation.
        msg->respostas = {Resposta::Sim};
        clicar(f->btnProcessar);
        EXPECT_EQ(msg->perguntas().last(), "Confirma as informações para fehamento?");
    });
    enter();
    EXPECT_TRUE(espera->liberada());
    // Closing without billing also moves DtEncerrado from the seeded 2026-04-02 to today's
    // 2026-04-20.
    EXPECT_EQ(texto("SELECT CONCAT(TipoFechamento, '|', Histfechamento, '|', DtEncerrado) FROM cadchamado"
                    " WHERE codchamado = 40"),
              "ALERTA FALSO|  abcde  |2026-04-20");
    // The pane was read again: the call left it.
    EXPECT_TRUE(pane().empty());
    EXPECT_TRUE(entregues.empty());
}

TEST_F(CobrancaChamadosTest, FechamentoDeChamadoCobradoNesseMeioTempoNaoGrava) {
    chamadoACobrar(40, "OS");
    abrir();
    clicarCobranca(40);
    msg->respostas = {Resposta::Nao};
    auto espera = quandoAbrir<TfrmTpFechamento>([this](TfrmTpFechamento* f) {
        alternar(f->rgTipoFechamento->button(0));
        f->memHistorico->setFocus();
        QTest::keyClicks(f->memHistorico, "GARANTIA DA BOMBA");
        // The order arrives after the dialog was opened and filled in, so the check made on
        // opening is out of date. The closing has to look at the call again when it saves.
        executarSql("UPDATE cadchamado SET numped = 901 WHERE codchamado = 40");
        msg->respostas = {Resposta::Sim};
        clicar(f->btnProcessar);
    });
    enter();
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(msg->mensagens(), QStringList{"Pedido já digitado para esse chamado"});
    // The kind is still NULL and order 901 is intact. COALESCE turns the NULL into an empty text,
    // without which CONCAT would yield NULL and hide the order number.
    EXPECT_EQ(texto("SELECT CONCAT(COALESCE(TipoFechamento, ''), '|', numped) FROM cadchamado WHERE codchamado = 40"),
              "|901");
}

TEST_F(CobrancaChamadosTest, EstornarBaixaVoltaAoPainelESoComTipoESoParaOAdministrador) {
    chamadoBaixado(50, "CONTRATO", "COBERTO PELO CONTRATO");
    chamadoACobrar(51, "OS");
    abrir();
    EXPECT_EQ(pane(), (std::vector<qint64>{51}));
    abrirListaCompleta();
    // Finds the call by number because its row depends on the list's order. If the call is not
    // listed nothing is clicked, and the ASSERT on the current row reports it.
    auto clicarLista = [this](qint64 cod) {
        for (int i = 0; i < tela->qryLista->linhas(); ++i)
            if (tela->qryLista->valor(i, "codchamado").toLongLong() == cod) clicarLinha(tela->grdLista, i, 5);
        ASSERT_EQ(tela->qryLista->valor(tela->grdLista->linhaAtual(), "codchamado").toLongLong(), cod);
    };

    // Call 50 could be reversed, so the refusal here can come only from the profile. It is set
    // back to "1" before the next step for the same reason.
    sessao().UsuarioPerfil = QStringLiteral("2");
    clicarLista(50);
    escolherNoMenuDeContexto(tela->grdLista, "ESTORNAR BAIXA");
    EXPECT_EQ(msg->mensagens(), QStringList{"Usuário sem acesso à rotina"});
    sessao().UsuarioPerfil = QStringLiteral("1");

    msg->dialogos.clear();
    // Call 51 was never closed without billing: it has no closing kind, so there is nothing to
    // reverse even for the administrator.
    clicarLista(51);
    escolherNoMenuDeContexto(tela->grdLista, "ESTORNAR BAIXA");
    EXPECT_EQ(msg->mensagens(), QStringList{"Chamado não pode ser estornado"});
    EXPECT_EQ(msg->ultimo().icone, Icone::Informacao);

    msg->dialogos.clear();
    clicarLista(50);
    msg->respostas = {Resposta::Sim};
    escolherNoMenuDeContexto(tela->grdLista, "ESTORNAR BAIXA");
    EXPECT_EQ(msg->perguntas(), QStringList{"Deseja estornar o lançamento?"});
    EXPECT_EQ(msg->mensagens(), QStringList{"Chamado estornado com sucesso"});
    // The list keeps the reversed call as its current row, so a further action would still apply
    // to call 50.
    EXPECT_EQ(tela->qryLista->valor(tela->grdLista->linhaAtual(), "codchamado").toLongLong(), 50);
    // The reversal clears the kind and the history but leaves the call finished, on its original
    // closing date and with order 0, which is what brings it back to the billing pane.
    EXPECT_EQ(texto("SELECT CONCAT(status, '|', numped, '|', COALESCE(TipoFechamento, '-'), '|',"
                    " COALESCE(Histfechamento, '-'), '|', DtEncerrado) FROM cadchamado WHERE codchamado = 50"),
              "FINALIZADO|0|-|-|2026-04-02");
    tecla(tela->grdLista, Qt::Key_F5);
    EXPECT_EQ(pane(), (std::vector<qint64>{51, 50}));
}

TEST_F(CobrancaChamadosTest, AnexarEDesvincularMantemOsDoisLadosESegundoAnexarNaoMudaNada) {
    chamadoACobrar(60, "OS-60");
    // Orders 700 and 701 are the two that can be attached. Each of the others differs in one
    // column, so a filter that was dropped would show up as an extra row.
    inserirPedido(700, 1);
    inserirPedido(701, 1);
    inserirPedido(702, 1, "tipopedido", "O");                // a quote
    inserirPedido(703, 1, "dtfatura", QDate(2026, 4, 11));   // invoiced
    inserirPedido(704, 1, "numchassi", "NF");                // has a billing kind
    inserirPedido(705, 1, "CodChamado", "59");               // attached to another call
    inserirPedido(707, 1, "Estatistica", "N");               // left out of the statistics
    inserirPedido(706, 2);                                      // another customer's
    abrir();
    clicarCobranca(60);
    auto espera = quandoAbrir<TfrmProcPed>([this](TfrmProcPed* p) {
        EXPECT_EQ(p->windowTitle(), "ANEXAR PEDIDO AO CHAMADO");
        EXPECT_EQ(p->lblChamado->text(), "60");
        EXPECT_EQ(p->Edit1->text(), "POSTO ALFA");
        // The customer's open orders, newest first.
        ASSERT_EQ(p->qryPedidos->linhas(), 2);
        EXPECT_EQ(p->qryPedidos->valor(0, "numped").toLongLong(), 701);
        EXPECT_EQ(p->lblQtde->text(), "QUANTIDADE: 02");
        // A number is searched across customers: 706 belongs to customer 2 and is found although
        // the call is customer 1's. A part of the name then brings the two orders of POSTO ALFA
        // back.
        digitar(p->Edit1, "706");
        ASSERT_EQ(p->qryPedidos->linhas(), 1);
        digitar(p->Edit1, "ALFA");
        ASSERT_EQ(p->qryPedidos->linhas(), 2);
        // Row 1 is order 700, since 701 comes first.
        clicarLinha(p->DBGrid1, 1); // order 700
        escolherNoMenuDeContexto(p->DBGrid1, "ANEXAR");
        EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join('|').toStdString();
        // The attached order left the list.
        ASSERT_EQ(p->qryPedidos->linhas(), 1);
        // The call is billed now: attaching another order changes nothing.
        clicarLinha(p->DBGrid1, 0); // order 701
        escolherNoMenuDeContexto(p->DBGrid1, "ANEXAR");
        EXPECT_EQ(msg->mensagens(), QStringList{"Pedido já digitado para esse chamado"});
        clicar(p->btnSair);
    });
    escolherNoMenuDeContexto(tela->RzDBGrid4, "ENEXAR PEDIDOS AO CHAMADO");
    EXPECT_TRUE(espera->liberada());
    // Attaching copies the call's OS number and service date to the order, besides linking the two
    // records to each other.
    EXPECT_EQ(texto("SELECT CONCAT(CodChamado, '|', numos, '|', dtatendimento) FROM pedido WHERE numped = 700"),
              "60|OS-60|2026-04-01");
    EXPECT_EQ(texto("SELECT CodChamado FROM pedido WHERE numped = 701"), "0");
    EXPECT_EQ(texto("SELECT numped FROM cadchamado WHERE codchamado = 60"), "700");
    // "Sair" read the panes again: the billed call left the billing pane.
    EXPECT_TRUE(pane().empty());

    // Detach from the list: the order and the call let go of each other.
    abrirListaCompleta();
    ASSERT_EQ(tela->qryLista->linhas(), 1);
    clicarLinha(tela->grdLista, 0, 5);
    msg->dialogos.clear();
    // Answers the first question, asked because this call has no closing kind. The second one
    // comes from inside the dialog and gets its reply in the callback.
    msg->respostas = {Resposta::Sim};
    auto desv = quandoAbrir<TfrmDesvincChamado>([this](TfrmDesvincChamado* d) {
        EXPECT_EQ(d->windowTitle(), "DESVINCULAR PEDIDO DO CHAMADO");
        ASSERT_EQ(d->qryPedidos->linhas(), 1);
        EXPECT_EQ(d->qryPedidos->valor(0, "numped").toLongLong(), 700);
        msg->respostas = {Resposta::Sim};
        duploCliqueLinha(d->DBGrid1, 0);
        // The last order gone, the screen closed by itself.
    });
    escolherNoMenuDeContexto(tela->grdLista, "DESVINCULAR PEDIDO");
    EXPECT_TRUE(desv->liberada());
    EXPECT_EQ(msg->perguntas(), (QStringList{"Não posso estornar os pedidos desse chamado deseja mesmo assim estornar?",
                                             "Desvincular o pedido?"}));
    // Detaching undoes what attaching copied: the call and the OS number return to "0" and the
    // service date to NULL, shown here as "-".
    EXPECT_EQ(texto("SELECT CONCAT(CodChamado, '|', numos, '|', COALESCE(dtatendimento, '-')) FROM pedido"
                    " WHERE numped = 700"),
              "0|0|-");
    EXPECT_EQ(texto("SELECT numped FROM cadchamado WHERE codchamado = 60"), "0");
    clicar(tela->btnAtualizar);
    // With numped back at 0 and no closing kind, the call is waiting for billing again.
    EXPECT_EQ(pane(), (std::vector<qint64>{60}));
}

TEST_F(CobrancaChamadosTest, AnexarPedidoFaturadoNesseMeioTempoDesfazOChamado) {
    chamadoACobrar(61, "OS-61");
    inserirPedido(710, 1);
    // Invoiced by the receivables desk after the list was read.
    executarSql("UPDATE pedido SET dtfatura = '2026-04-19' WHERE numped = 710");
    // Called on the repository directly, because the order has to change between the reading of a
    // list and the attaching.
    EXPECT_EQ(CobrancaRepositorio::anexar(61, 710), CobrancaRepositorio::Resultado::PedidoIndisponivel);
    // The call's write went back with the refused order's.
    EXPECT_EQ(texto("SELECT numped FROM cadchamado WHERE codchamado = 61"), "0");
    EXPECT_EQ(texto("SELECT CodChamado FROM pedido WHERE numped = 710"), "0");
    // An order that does not exist gives the same result as one that is no longer open, and the
    // call again stays without an order.
    EXPECT_EQ(CobrancaRepositorio::anexar(61, 999), CobrancaRepositorio::Resultado::PedidoIndisponivel);
    EXPECT_EQ(texto("SELECT numped FROM cadchamado WHERE codchamado = 61"), "0");
}

TEST_F(CobrancaChamadosTest, DesvincularPedidoDeVariosChamadosDevolveTodosAoPainel) {
    chamadoACobrar(62, "A");
    chamadoACobrar(63, "B");
    chamadoACobrar(64, "C");
    // One order can bill several calls, whose numbers it holds as a comma-separated text.
    inserirPedido(720, 1, "CodChamado", "62,63");
    executarSql("UPDATE cadchamado SET numped = 720 WHERE codchamado IN (62, 63)");
    executarSql("UPDATE cadchamado SET numped = 721 WHERE codchamado = 64"); // another order's call
    ASSERT_EQ(CobrancaRepositorio::pedidosDoChamado(63).size(), 1u);
    // Only call 63 is named, yet 62 is released too, because the order lets go of all its calls at
    // once. Call 64 keeps order 721: the result reads 0, 0, 721 for calls 62, 63 and 64.
    EXPECT_EQ(CobrancaRepositorio::desvincular(63, 720), CobrancaRepositorio::Resultado::Feito);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(numped ORDER BY codchamado) FROM cadchamado"), "0,0,721");
    EXPECT_EQ(texto("SELECT CodChamado FROM pedido WHERE numped = 720"), "0");
    // Already detached: refused, nothing changes.
    EXPECT_EQ(CobrancaRepositorio::desvincular(63, 720), CobrancaRepositorio::Resultado::PedidoIndisponivel);
}

TEST_F(CobrancaChamadosTest, DesvincularSemPedidosDizQueNaoHaEFecha) {
    chamadoBaixado(65, "OUTROS", "SEM COBRANCA");
    abrir();
    abrirListaCompleta();
    clicarLinha(tela->grdLista, 0, 5);
    auto desv = quandoAbrir<TfrmDesvincChamado>([](TfrmDesvincChamado* d) {
        EXPECT_EQ(d->qryPedidos->linhas(), 0);
        // There is no row to aim at, so the double click lands in the middle of the empty grid.
        // That is enough to bring the message and close the screen.
        QTest::mouseDClick(d->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, d->DBGrid1->viewport()->rect().center());
    });
    escolherNoMenuDeContexto(tela->grdLista, "DESVINCULAR PEDIDO");
    EXPECT_TRUE(desv->liberada());
    // A call with a closing kind goes on without the question.
    EXPECT_TRUE(msg->perguntas().isEmpty());
    EXPECT_EQ(msg->mensagens(), QStringList{"Não há pedidos a serem desvinculados"});
}

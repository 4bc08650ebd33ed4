/*
 * Drives the dashboard form against a test database and checks its panes, list, filters, colours,
 * timer, printing and the opening of calls. The fixture swaps what the form reaches outside itself
 * (the current date, the call screen, the print destination) for lambdas that record into its own
 * members. Rows inserted before criar() are read as the form is built; rows inserted later show up
 * only after a re-read, and that is how the tests tell which action reads what. Actions go mainly
 * through real widgets and key events, and results are compared as call numbers taken from the
 * grid models.
 */
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "calls/TfrmResultados.h"
#include "screens/base/Grade.h"
#include "tests/calls/DadosResultados.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Temporizador.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

// A fixed today, so that lateness and the default period give the same result on whatever day the
// tests run.
const QDate HOJE(2026, 4, 20);

// A call screen as the dashboard sees it: open or not, with an edit in progress.
struct TelaChamadosFalsa {
    // Answers the form's question whether the call screen is open. A test sets it to simulate an
    // open screen, and a successful load sets it as well.
    bool aberta = false;
    bool editando = false;
    // Counts how often the form asked to bring the call screen to the front.
    int trazida = 0;
    // Call numbers in the order the form asked to load them; empty means that nothing was opened.
    std::vector<qint64> carregados;
    // Tells whether the latest load was asked for as read-only. It is also false when nothing was
    // loaded, so a test that expects true checks carregados along with it.
    bool consultaAoCarregar = false;
};

// Owns the form under test and the records of the fake call screen and printer. The hooks it
// installs are global and capture the fixture, so TearDown has to replace them before the fixture
// is destroyed.
class TfrmResultadosTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        sessao().UsuarioLogin = QStringLiteral("MARIA");
        // Has to be in place before criar(): the form takes the initial dates of its period from
        // it.
        TfrmResultados::Hoje = [] { return HOJE; };
        // Five minutes, far longer than a test takes, so no tick comes on its own; the tests fire
        // the timer themselves.
        TfrmResultados::IntervaloAtualizacaoMs = 300000;
        AcessoTelaChamados& a = acessoTelaChamados();
        a.aberta = [this] { return falsa.aberta; };
        a.trazerParaFrente = [this] { ++falsa.trazida; };
        a.abrirChamado = [this](qint64 cod, QWidget*, chamados::ChamadoConsulta consulta) {
            falsa.carregados.push_back(cod);
            falsa.consultaAoCarregar = consulta == chamados::ChamadoConsulta::SomenteLeitura;
            // A loaded call leaves the fake screen open, so a second opening in the same test
            // would meet the "screen already open" refusal unless the flag is reset.
            falsa.aberta = true;
            return true;
        };
        // Takes the place of the printer. The count and the pages are stored before aoImprimir
        // runs, so that hook acts while the form still considers itself printing.
        TextReport::definirDestino([this](TextReport& r) {
            ++impressos;
            paginas = r.paginas();
            if (aoImprimir) aoImprimir();
        });
        inserirClienteResultado(1, "POSTO ALFA", "SANTOS", "SP");
        inserirClienteResultado(2, "POSTO BETA", "", "PR"); // a customer without a city
    }
    void TearDown() override {
        // The form goes first, while the hooks it may still call are the fake ones; the base class
        // is torn down last, the reverse of SetUp.
        tela.reset();
        restaurarAcessoTelaChamados();
        // An empty destination drops the lambda that holds this fixture's pointer.
        TextReport::definirDestino({});
        TfrmResultados::Hoje = [] { return QDate::currentDate(); };
        TfrmResultados::IntervaloAtualizacaoMs = 300000;
        TesteComBanco::TearDown();
    }
    // Builds the form with the hooks and rows present at that moment. The fixture keeps ownership
    // and the returned pointer is only borrowed; a second call would destroy the first form.
    TfrmResultados* criar() {
        tela = std::make_unique<TfrmResultados>();
        return tela.get();
    }
    // Keeps the order of the model, so comparing the result with a list checks the sorting as well
    // as the content.
    static std::vector<qint64> numeros(const ModeloGrade* m) {
        std::vector<qint64> r;
        for (int i = 0; i < m->linhas(); ++i) r.push_back(m->valor(i, "codchamado").toLongLong());
        return r;
    }
    // Gives the row that holds a call, or -1 when it is absent. The index holds only until the
    // model is re-read or sorted, so the tests look it up right before use.
    static int linhaDe(const ModeloGrade* m, qint64 cod) {
        for (int i = 0; i < m->linhas(); ++i)
            if (m->valor(i, "codchamado").toLongLong() == cod) return i;
        return -1;
    }

    // Destroyed in TearDown, except where a test releases it because the form deletes itself.
    std::unique_ptr<TfrmResultados> tela;
    TelaChamadosFalsa falsa;
    int impressos = 0;
    // Pages of the last printout only; each new one replaces them.
    QVector<PaginaRelatorio> paginas;
    // Optional action to run in the middle of a printout; left empty, printing is only recorded.
    std::function<void()> aoImprimir;
};

// Closing date given to the FINALIZADO rows, 18 days before HOJE.
const QDate ENCERRADO(2026, 4, 2);

} // namespace

// With no calls at all, the counters still show two digits and each filter has its starting
// choice. The leading blanks in the "all" texts of state and technician are part of the item and
// are compared exactly.
TEST_F(TfrmResultadosTest, SemChamadosContagensZeradasEFiltrosIniciais) {
    TfrmResultados* t = criar();
    EXPECT_EQ(t->windowTitle(), "STATUS");
    EXPECT_EQ(t->pgcResultados->currentIndex(), 0);
    EXPECT_EQ(t->pgcResultados->tabText(0), "STATUS GERAL");
    EXPECT_EQ(t->pgcResultados->tabText(1), "CHAMADOS");
    for (const char* nome : {"lblPendentes", "lblAtendimento", "lblCobranca"})
        EXPECT_EQ(t->findChild<QLabel*>(nome)->text(), "DIGITE PARA FILTRAR: 00") << nome;
    EXPECT_EQ(t->lblQtde->text(), "00");
    EXPECT_EQ(t->cbFiltro01->currentText(), "ABERTO");
    EXPECT_EQ(t->cbFiltro02->currentText(), "TODOS");
    EXPECT_EQ(t->cbFiltro03->currentText(), "TODOS");
    EXPECT_EQ(t->ComboBox1->currentText(), "<< TODAS >>");
    EXPECT_EQ(t->ComboBox2->currentText(), "<< TODAS >>");
    // The city filter starts on "all" even though an empty city sorts first.
    EXPECT_EQ(t->cbCidade->itemText(0), "");
    EXPECT_EQ(t->cbCidade->currentText(), "<< TODAS >>");
    EXPECT_EQ(t->cbUF->currentText(), "  << TODOS >>");
    EXPECT_EQ(t->cbTecnico->currentText(), " << TODOS >>");
    // Zero is the data behind "all technicians"; a real technician carries his code there.
    EXPECT_EQ(t->cbTecnico->currentData().toInt(), 0);
    EXPECT_FALSE(t->chkPeriodo->isChecked());
    EXPECT_FALSE(t->dt1->isEnabled());
    // 90 days before 20 April 2026 is 20 January 2026.
    EXPECT_EQ(t->dt1->date(), HOJE.addDays(-90));
    EXPECT_EQ(t->dt2->date(), HOJE);
    EXPECT_EQ(t->findChild<QTimer*>("Timer1")->interval(), 300000);
    EXPECT_TRUE(t->findChild<QTimer*>("Timer1")->isActive());
}

// Calls 1 and 2 belong to the pending pane, 3 to the attendance pane, 4 and 5 to the billing pane.
// Call 5 has a null order number and must still be counted for billing.
TEST_F(TfrmResultadosTest, PaineisEListaComContagensEFiltroQueRelêSoOPainel) {
    inserirChamadoResultado({.codchamado = 1, .codcli = 1});
    inserirChamadoResultado({.codchamado = 2, .codcli = 2});
    inserirChamadoResultado({.codchamado = 3, .codcli = 1, .status = "EM ATENDIMENTO"});
    inserirChamadoResultado({.codchamado = 4, .codcli = 2, .status = "FINALIZADO", .DtEncerrado = ENCERRADO});
    inserirChamadoResultado(
        {.codchamado = 5, .codcli = 2, .status = "FINALIZADO", .DtEncerrado = ENCERRADO, .numped = QVariant()});
    TfrmResultados* t = criar();
    EXPECT_EQ(t->lblPendentes->text(), "DIGITE PARA FILTRAR: 02");
    EXPECT_EQ(t->lblAtendimento->text(), "DIGITE PARA FILTRAR: 01");
    EXPECT_EQ(t->lblCobranca->text(), "DIGITE PARA FILTRAR: 02");
    // The starting filter ABERTO takes pending and attendance calls together, highest number
    // first; the closed calls 4 and 5 stay out.
    EXPECT_EQ(numeros(t->qryLista), (std::vector<qint64>{3, 2, 1})); // the open calls
    EXPECT_EQ(t->lblQtde->text(), "03");
    EXPECT_EQ(t->RzDBGrid4->selectionMode(), QAbstractItemView::ExtendedSelection);

    // A call arrives meanwhile; typing in the pending box re-reads the pending pane only.
    inserirChamadoResultado({.codchamado = 6, .codcli = 1, .status = "EM ATENDIMENTO"});
    // "beta" matches POSTO BETA, customer 2, so of calls 1 and 2 only 2 remains. Call 6 is already
    // in the table but must not appear in the attendance pane yet.
    QTest::keyClicks(t->Edit2, "beta");
    EXPECT_EQ(t->Edit2->text(), "BETA"); // typed in upper case
    EXPECT_EQ(numeros(t->qryPendentes), (std::vector<qint64>{2}));
    EXPECT_EQ(t->lblPendentes->text(), "DIGITE PARA FILTRAR: 01");
    EXPECT_EQ(numeros(t->qryAtendimemento), (std::vector<qint64>{3}));

    // F5 re-reads the three panes with their filters as they stand.
    QTest::keyClick(t->Edit3, Qt::Key_F5);
    // Calls 3 and 6: the key was pressed in the attendance box, yet the pending pane below keeps
    // its own "BETA" filter.
    EXPECT_EQ(numeros(t->qryAtendimemento).size(), 2u);
    EXPECT_EQ(numeros(t->qryPendentes), (std::vector<qint64>{2}));

    // The list's filters re-read it.
    t->cbFiltro01->setCurrentText("TODOS");
    // All six calls, the two closed ones included.
    EXPECT_EQ(t->lblQtde->text(), "06");
    t->cbFiltro03->setCurrentText("NÃO COBRADO");
    // None of the six counts as billed, not even call 5 with its null order number, so this filter
    // removes nothing.
    EXPECT_EQ(numeros(t->qryLista), (std::vector<qint64>{6, 5, 4, 3, 2, 1}));
    t->cbUF->setCurrentText("PR");
    // PR is the state of customer 2, who has calls 2, 4 and 5.
    EXPECT_EQ(numeros(t->qryLista), (std::vector<qint64>{5, 4, 2}));
    QTest::keyClicks(t->Edit1, "5");
    EXPECT_EQ(numeros(t->qryLista), (std::vector<qint64>{5}));
}

// Both ends of the period are included: from 10 to 10 March leaves call 2 and drops its neighbours
// of the 9th and the 11th.
TEST_F(TfrmResultadosTest, PeriodoDeUmDiaSoComACaixaMarcada) {
    inserirChamadoResultado({.codchamado = 1, .dtchamado = QDate(2026, 3, 9)});
    inserirChamadoResultado({.codchamado = 2, .dtchamado = QDate(2026, 3, 10)});
    inserirChamadoResultado({.codchamado = 3, .dtchamado = QDate(2026, 3, 11)});
    TfrmResultados* t = criar();
    // Setting a date from code works on a disabled editor; being disabled only stops the user. The
    // list must ignore these dates until the box is ticked.
    t->dt1->setDate(QDate(2026, 3, 10));
    t->dt2->setDate(QDate(2026, 3, 10));
    EXPECT_EQ(t->qryLista->linhas(), 3); // not ticked: no period
    t->chkPeriodo->setChecked(true);
    EXPECT_TRUE(t->dt1->isEnabled());
    EXPECT_EQ(numeros(t->qryLista), (std::vector<qint64>{2}));
    t->chkPeriodo->setChecked(false);
    EXPECT_EQ(t->qryLista->linhas(), 3);
}

// Priorities 0, 1 and 2 give a red, yellow or white background. A forecast strictly before HOJE
// overrides them: the 19th is late, the 20th is not.
TEST_F(TfrmResultadosTest, CoresDoPainelPendente) {
    const QColor vermelho(Qt::red), amarelo(Qt::yellow), branco(Qt::white);
    struct Caso {
        qint64 cod;
        int prioridade;
        QVariant previsao;
        std::optional<QColor> fundo, texto;
        bool negrito;
    } casos[] = {
        {1, 0, QVariant(), vermelho, QColor(Qt::black), false},  // no forecast: never late
        {2, 1, HOJE, amarelo, QColor(Qt::black), false},         // due today keeps its priority colour
        {3, 2, HOJE.addDays(1), branco, QColor(Qt::black), false},
        {4, 2, HOJE.addDays(-1), vermelho, amarelo, true},       // late: yellow on red, bold
        {5, 1, HOJE.addDays(-1), vermelho, amarelo, true},       // whatever its priority
    };
    for (const Caso& c : casos)
        inserirChamadoResultado({.codchamado = c.cod, .dtprevisao = c.previsao, .prioridade = c.prioridade});
    TfrmResultados* t = criar();
    // A selected or current row has no colours of its own, so leaving one would make its case
    // fail.
    t->RzDBGrid2->clearSelection();
    t->RzDBGrid2->setCurrentIndex({});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cod);
        // Rows are found by call number because the pane has its own order, which need not be that
        // of the cases.
        const CorLinha cor = t->RzDBGrid2->corDaLinha(linhaDe(t->qryPendentes, c.cod));
        EXPECT_EQ(cor.fundo, c.fundo);
        EXPECT_EQ(cor.texto, c.texto);
        EXPECT_EQ(cor.negrito, c.negrito);
    }
    // A selected row keeps the selection colours; a late one stays bold.
    const int atrasado = linhaDe(t->qryPendentes, 4);
    t->RzDBGrid2->selecionarLinha(atrasado);
    const CorLinha sel = t->RzDBGrid2->corDaLinha(atrasado);
    EXPECT_FALSE(sel.fundo.has_value());
    EXPECT_FALSE(sel.texto.has_value());
    EXPECT_TRUE(sel.negrito);
    // The same holds for a row that is coloured by priority only: call 1 loses its red while
    // selected.
    const int prio = linhaDe(t->qryPendentes, 1);
    t->RzDBGrid2->selecionarLinha(prio);
    EXPECT_FALSE(t->RzDBGrid2->corDaLinha(prio).fundo.has_value());
}

// Opening from a pane looks at the call's order number as it is in the database now, not as the
// pane read it. Call 13 is still listed as pending when its order number is set, so a check on the
// loaded row alone would let it through.
TEST_F(TfrmResultadosTest, AbrirDoPainelCarregaSoConsultaEConfereOPedido) {
    inserirChamadoResultado({.codchamado = 10});
    inserirChamadoResultado({.codchamado = 11, .numped = QVariant()}); // a missing order counts as 0
    inserirChamadoResultado({.codchamado = 12, .status = "EM ATENDIMENTO"});
    inserirChamadoResultado({.codchamado = 13});
    TfrmResultados* t = criar();
    // Billed after the pane was read: refused.
    executarSql("UPDATE cadchamado SET numped = 900 WHERE codchamado = 13");
    t->RzDBGrid2->selecionarLinha(linhaDe(t->qryPendentes, 13));
    QTest::keyClick(t->RzDBGrid2, Qt::Key_Return);
    EXPECT_EQ(msg->mensagens(), QStringList{"Pedido já digitado para esse chamado"});
    EXPECT_TRUE(falsa.carregados.empty());
    EXPECT_FALSE(falsa.consultaAoCarregar);

    // Works in the same test because the refusal of 13 loaded nothing and so left the fake call
    // screen closed.
    t->abrirChamadoDoPainel(t->RzDBGrid2, linhaDe(t->qryPendentes, 11));
    // Stops here on failure: the read-only flag says something only if a load took place.
    ASSERT_EQ(falsa.carregados, (std::vector<qint64>{11}));
    EXPECT_TRUE(falsa.consultaAoCarregar); // view-only as it loads
}

// The open screen has to be noticed before any load is requested, since a load would replace what
// the user is editing.
TEST_F(TfrmResultadosTest, TelaDeChamadosAbertaRecusaSemMexerNaEdicao) {
    inserirChamadoResultado({.codchamado = 12, .status = "EM ATENDIMENTO"});
    TfrmResultados* t = criar();
    // The call screen is open with an edit in progress (not view-only).
    falsa.aberta = true;
    falsa.editando = true;
    // Row 0 is call 12, the only one in the attendance pane.
    t->RzDBGrid3->selecionarLinha(0);
    QTest::keyClick(t->RzDBGrid3, Qt::Key_Return);
    EXPECT_EQ(msg->mensagens(), QStringList{"Rotina de chamados aberta"});
    EXPECT_EQ(falsa.trazida, 1);
    EXPECT_TRUE(falsa.carregados.empty());
    // Nothing was loaded view-only over the edit.
    EXPECT_FALSE(falsa.consultaAoCarregar);
    EXPECT_TRUE(falsa.editando);
}

// The list opens a call that already has an order, number 77, without a message; a pane refuses
// such a call.
TEST_F(TfrmResultadosTest, AbrirDaListaSemConferirOPedido) {
    inserirChamadoResultado({.codchamado = 20, .status = "FINALIZADO", .DtEncerrado = ENCERRADO, .numped = 77});
    TfrmResultados* t = criar();
    // The starting filter ABERTO would hide the closed call 20.
    t->cbFiltro01->setCurrentText("TODOS");
    ASSERT_EQ(t->qryLista->linhas(), 1);
    t->grdLista->selecionarLinha(0);
    QTest::keyClick(t->grdLista, Qt::Key_Return);
    EXPECT_TRUE(msg->mensagens().isEmpty());
    EXPECT_EQ(falsa.carregados, (std::vector<qint64>{20}));
    EXPECT_TRUE(falsa.consultaAoCarregar);
}

// The form is built on an empty table and the rows come afterwards, so the zeros before the tick
// prove that nothing else re-read them.
TEST_F(TfrmResultadosTest, TimerRelêListaEPaineis) {
    TfrmResultados* t = criar();
    QTimer* timer = t->findChild<QTimer*>("Timer1");
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->interval(), 300000);
    inserirChamadoResultado({.codchamado = 30});
    inserirChamadoResultado({.codchamado = 31, .status = "FINALIZADO", .DtEncerrado = ENCERRADO});
    EXPECT_EQ(t->qryPendentes->linhas(), 0);
    EXPECT_EQ(t->qryCobranca->linhas(), 0);
    EXPECT_EQ(t->qryLista->linhas(), 0);
    // Fires the timer directly instead of waiting five minutes.
    dispararTimer(timer);
    EXPECT_EQ(t->qryPendentes->linhas(), 1);
    EXPECT_EQ(t->qryCobranca->linhas(), 1);
    // Two calls exist, but the list is still filtered by ABERTO and shows only call 30.
    EXPECT_EQ(t->qryLista->linhas(), 1);
    EXPECT_EQ(t->lblQtde->text(), "01");
    EXPECT_TRUE(timer->isActive()) << "it goes on re-reading";
}

// A tick that comes due during a printout must be put off, not lost: a re-read at that point would
// change the rows being printed.
TEST_F(TfrmResultadosTest, TiqueDoTimerDuranteAImpressaoEsperaEANaoMuda) {
    for (int i = 1; i <= 30; ++i) inserirChamadoResultado({.codchamado = i, .complemento = "NOTA"});
    TfrmResultados* t = criar();
    ASSERT_EQ(t->qryPendentes->linhas(), 30);
    // While the printout lets events through, a call arrives and the timer comes due.
    QTimer::singleShot(0, [] { inserirChamadoResultado({.codchamado = 99}); });
    // Neither this tick nor the insertion above runs until events are processed, which happens
    // inside the click on the print button.
    dispararTimerNoProximoEvento(t->findChild<QTimer*>("Timer1"));
    // Both starting values are ones the checks below reject, so a hook that never ran cannot pass
    // unnoticed.
    int linhasDuranteImpressao = -1;
    bool fechouDuranteImpressao = true;
    aoImprimir = [&] {
        linhasDuranteImpressao = t->qryPendentes->linhas();
        fechouDuranteImpressao = t->close(); // Esc or the frame while printing: it stays
    };
    t->AdvGlowButton1->click();
    ASSERT_EQ(impressos, 1);
    EXPECT_EQ(linhasDuranteImpressao, 30); // no re-read while printing
    EXPECT_FALSE(fechouDuranteImpressao);
    // The 30 first calls plus call 99.
    EXPECT_EQ(t->qryPendentes->linhas(), 31); // the re-read that waited ran afterwards
    EXPECT_FALSE(t->imprimindo());
    // The printout has the 30 calls it started with, and not the one that arrived.
    int chamadosImpressos = 0;
    bool tem99 = false;
    for (const PaginaRelatorio& p : paginas)
        for (const TextoPagina& x : p.textos)
            if (x.linha >= 6 && x.coluna == 10) {
                ++chamadosImpressos;
                tem99 = tem99 || x.texto == "99";
            }
    EXPECT_EQ(chamadosImpressos, 30);
    EXPECT_FALSE(tem99);
}

// The list prints what it holds in memory: call 41, inserted after the last read, must not appear
// on paper.
TEST_F(TfrmResultadosTest, ImpressaoDaListaUsaAsLinhasCarregadas) {
    inserirChamadoResultado({.codchamado = 40, .codcli = 1});
    TfrmResultados* t = criar();
    t->cbFiltro01->setCurrentText("FECHADO"); // no rows: nothing printed
    t->btnImprimir->click();
    EXPECT_EQ(impressos, 0);
    // Changing the filter re-reads the list, which now holds call 40 alone.
    t->cbFiltro01->setCurrentText("ABERTO");
    inserirChamadoResultado({.codchamado = 41, .codcli = 1}); // arrives after the list was read
    t->btnImprimir->click();
    ASSERT_EQ(impressos, 1);
    EXPECT_EQ(t->RDprint4.TitulodoRelatorio, "Chamados");
    ASSERT_EQ(paginas.size(), 1);
    // value() gives a default text when the index is out of range, so a missing text fails the
    // comparison instead of stopping the run.
    EXPECT_EQ(paginas[0].textosDaLinha(7).value(2).texto, "CHAMADO....: 40");
    EXPECT_TRUE(paginas[0].textosDaLinha(13).isEmpty()); // one call only
    EXPECT_EQ(paginas[0].textosDaLinha(10).value(0).texto, "00.000.000/0001-01 - 1 - POSTO ALFA - POSTO ALFA LTDA");
}

// frmResultados empties itself when the form it points to is destroyed, which is how the test sees
// that closing really freed it.
TEST_F(TfrmResultadosTest, EscFechaEOReferenciaEsvazia) {
    frmResultados = criar();
    // Ownership is given up before closing; otherwise TearDown would delete the form a second
    // time.
    tela.release(); // it frees itself when closed
    ASSERT_TRUE(frmResultados);
    frmResultados->show();
    QTest::keyClick(frmResultados->Edit2, Qt::Key_Escape);
    // A deferred deletion waits for its event to be delivered, and no event loop runs here, so it
    // is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frmResultados.isNull());
}

// Call 61 is gone from the table but still in the loaded pane, so linhaDe finds it. Opening it
// then gives no message and no load, only a re-read that leaves 60.
TEST_F(TfrmResultadosTest, ChamadoApagadoDepoisDaLeituraSoRelêOPainel) {
    inserirChamadoResultado({.codchamado = 60});
    inserirChamadoResultado({.codchamado = 61});
    TfrmResultados* t = criar();
    executarSql("DELETE FROM cadchamado WHERE codchamado = 61");
    t->abrirChamadoDoPainel(t->RzDBGrid2, linhaDe(t->qryPendentes, 61));
    EXPECT_TRUE(msg->mensagens().isEmpty());
    EXPECT_TRUE(falsa.carregados.empty());
    EXPECT_EQ(numeros(t->qryPendentes), (std::vector<qint64>{60}));
}

TEST_F(TfrmResultadosTest, TituloOrdenaPendentesECobrancaMasNaoAtendimento) {
    inserirChamadoResultado({.codchamado = 70, .dtchamado = QDate(2026, 3, 1)});
    inserirChamadoResultado({.codchamado = 71, .dtchamado = QDate(2026, 2, 1)});
    TfrmResultados* t = criar();
    // Oldest date first: call 71 is from February, 70 from March. Sorting by "DATA" gives the same
    // order, so the sort by "CHAMADO" is the one that shows a change.
    EXPECT_EQ(numeros(t->qryPendentes), (std::vector<qint64>{71, 70}));
    t->RzDBGrid2->ordenarPorTitulo(0); // "DATA"
    EXPECT_EQ(numeros(t->qryPendentes), (std::vector<qint64>{71, 70}));
    t->RzDBGrid2->ordenarPorTitulo(2); // "CHAMADO": ascending
    EXPECT_EQ(numeros(t->qryPendentes), (std::vector<qint64>{70, 71}));
    EXPECT_TRUE(t->RzDBGrid2->horizontalHeader()->sectionsClickable());
    EXPECT_TRUE(t->RzDBGrid4->horizontalHeader()->sectionsClickable());
    EXPECT_FALSE(t->RzDBGrid3->horizontalHeader()->sectionsClickable());
}

// Printing leaves the current row on the last one printed: with three rows it goes from index 0 to
// 2, in the pane and in the list alike.
TEST_F(TfrmResultadosTest, DepoisDaImpressaoOPainelFicaNaUltimaLinha) {
    for (int i = 1; i <= 3; ++i) inserirChamadoResultado({.codchamado = i});
    TfrmResultados* t = criar();
    ASSERT_EQ(t->qryPendentes->linhas(), 3);
    t->RzDBGrid2->selecionarLinha(0);
    t->AdvGlowButton1->click();
    ASSERT_EQ(impressos, 1);
    EXPECT_EQ(t->RzDBGrid2->linhaAtual(), 2);
    t->grdLista->selecionarLinha(0);
    t->btnImprimir->click();
    EXPECT_EQ(t->grdLista->linhaAtual(), t->qryLista->linhas() - 1);
}

// Typing in a pane's box narrows the rows on screen; they are the rows the
// pane's own statement gives for that text (accents, case, wildcards typed),
// and nothing is read from the database until F5.
TEST_F(TfrmResultadosTest, FiltroDosPaineisNaTelaDaAsLinhasDaInstrucao) {
    // Names that mix accents, lower case, % and _, so that each of these is tried on the customer,
    // the contractor and the technician.
    inserirClienteResultado(3, "Auto Posto São João", "SANTOS", "SP", "11.222.333/0001-03", "Rede Ação 50%");
    inserirClienteResultado(4, "POSTO_CENTRAL", "SANTOS", "SP", "44.555.666/0001-04", "CONVENIÊNCIA");
    inserirClienteResultado(5, "posto ação", "SANTOS", "SP", "", "sao joao");
    executarSql("INSERT INTO cadfunc (codfunc, nome) VALUES (7, 'JOSÉ ÂNGELO'), (8, 'maria_50%')");
    // Numbering starts at 11. Five customers by three technicians give 15 calls for each status:
    // 11 to 25 pending, 26 to 40 in attendance, 41 to 55 closed. Call 99 therefore never collides.
    qint64 n = 10;
    for (const char* status : {"PENDENTE", "EM ATENDIMENTO"})
        for (int cli = 1; cli <= 5; ++cli)
            for (int tec : {0, 7, 8})
                inserirChamadoResultado({.codchamado = ++n, .codcli = cli, .status = status, .codtecnico = tec,
                                         .CodContratante = tec == 7 ? 3 : tec == 8 ? 5 : 0});
    for (int cli = 1; cli <= 5; ++cli)
        for (int tec : {0, 7, 8})
            inserirChamadoResultado({.codchamado = ++n, .codcli = cli, .status = "FINALIZADO",
                                     .DtEncerrado = ENCERRADO, .codtecnico = tec});
    TfrmResultados* t = criar();
    const std::vector<qint64> todosPendentes = numeros(t->qryPendentes);
    ASSERT_EQ(todosPendentes.size(), 15u);

    // Reduces the repository's rows to call numbers, in their order, to compare with numeros().
    auto linhas = [](const std::vector<LinhaChamado>& v) {
        std::vector<qint64> r;
        for (const LinhaChamado& l : v) r.push_back(l.codchamado);
        return r;
    };
    // A call that arrives now is not seen by typing.
    inserirChamadoResultado({.codchamado = 99, .codcli = 3, .status = "PENDENTE"});
    const QStringList textos = {"são", "SAO JOAO", "ação", "acao", "50%", "50_", "_CENTRAL", "0001-0", "1",
                                "12", "josé", "ANGELO", "conveniencia", "REDE", "posto", "ZZZ", "%", "_"};
    int comparadas = 0;
    for (const QString& texto : textos) {
        SCOPED_TRACE(texto.toStdString());
        for (QLineEdit* e : {t->Edit2, t->Edit3, t->Edit4}) {
            // Clears the box through key events, as a user would, before the next text is typed
            // into it.
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
            // Key by key, accented letters as the keyboard sends them.
            for (QChar c : texto)
                if (c.unicode() < 0x80)
                    QTest::keyClick(e, c.toLatin1());
                else
                    QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
            // The box turns what is typed into upper case, accented letters too: "são" becomes
            // "SÃO".
            ASSERT_EQ(e->text(), texto.toUpper());
        }
        std::vector<qint64> pendentes = linhas(ResultadosRepositorio::pendentes(TODAS, texto));
        // The statement reads the table now and may find call 99, which the pane has not read; it
        // is taken out before comparing. The other two panes need no such step, as 99 is pending.
        std::erase(pendentes, 99);
        EXPECT_EQ(numeros(t->qryPendentes), pendentes);
        EXPECT_EQ(t->lblPendentes->text(), rotuloFiltro(static_cast<qint64>(pendentes.size())));
        EXPECT_EQ(numeros(t->qryAtendimemento), linhas(ResultadosRepositorio::atendimento(texto)));
        EXPECT_EQ(numeros(t->qryCobranca), linhas(ResultadosRepositorio::cobranca(texto)));
        EXPECT_EQ(t->lblCobranca->text(), rotuloFiltro(t->qryCobranca->linhas()));
        comparadas += static_cast<int>(pendentes.size() + t->qryAtendimemento->linhas() + t->qryCobranca->linhas());
    }
    // Guards against a comparison of empty lists: the texts together must have matched more than
    // 100 rows.
    EXPECT_GT(comparadas, 100);
    // F5 reads the panes again; the boxes keep narrowing them.
    t->Edit2->selectAll();
    QTest::keyClick(t->Edit2, Qt::Key_Delete);
    QTest::keyClick(t->Edit2, Qt::Key_F5);
    EXPECT_EQ(numeros(t->qryPendentes).front(), 99);
    // The 15 original calls and call 99. Only the pending box was cleared; the other two still
    // hold the last text typed.
    EXPECT_EQ(t->qryPendentes->linhas(), 16);
}

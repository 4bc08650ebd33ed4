// The equipment dialog on its own, the call search with its seal editing,
// the product search's target field and the call screen in the work area.
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "calls/ChamadoRepositorio.h"
#include "calls/PesquisaChamados.h"
#include "calls/SeloRepositorio.h"
#include "calls/TfrmAberturaChamado.h"
#include "calls/TfrmEquipamentos.h"
#include "calls/TfrmProcChamado.h"
#include "cadastros/TfrmProcCliente.h"
#include "calls/TfrmResultados.h"
#include "screens/base/Grade.h"
#include "tests/calls/TabelasChamados.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"
#include "tests/support/Temporizador.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

// Exercises the windows against a test database and compares what the widgets show with the rows
// left in the tables. SetUp signs in ANA and seeds a customer, a technician, two products, one
// equipment and one call; the keys of the last two stay in members that the tests pass on. The
// dialog tests build their window with dialogoNovo and mostly press Salvar first, because parts
// and seals open only on a saved equipment. Answers to questions are queued in msg->respostas, and
// the handling of a window that opens later is registered with quandoAbrir, in both cases before
// the action that needs them.
class TelasBuscaTest : public TesteComBanco {
protected:
    // The call has to exist before the UPDATE, which filters on the number novoChamado returned
    // and gives the call its customer and technician.
    void SetUp() override {
        TesteComBanco::SetUp();
        sessao().UsuarioLogin = "ANA";
        sessao().UsuarioCodigo = "4";
        inserirCliente(30, "POSTO ESTRELA", "P");
        inserirFuncionario(7, "JOAO");
        inserirProduto(55, "PLACA CPU");
        inserirProduto(56, "BICO AUTOMATICO");
        equipamento = inserirEquipamentoCliente(30, "SN-1", 1);
        ChamadoRepositorio repo;
        n = *repo.novoChamado(QDateTime::currentDateTime(), 4);
        executarSql("UPDATE cadchamado SET codcli = 30, codtecnico = 7 WHERE codchamado = ?", {n});
    }
    // The table name and condition are joined into the SQL text and only the ? values are bound. A
    // condition of "1" is true for any row, so it counts the whole table.
    static int contar(const QString& tabela, const QString& onde, const QVariantList& v = {}) {
        return valorUnico("SELECT COUNT(*) FROM " + tabela + " WHERE " + onde, v).toInt();
    }
    // Returns a dialog that is prepared but not yet saved. The labels are filled before
    // prepararNovo, so technician 7, customer 30 and the call number are already in place when it
    // runs.
    std::unique_ptr<TfrmEquipamentos> dialogoNovo() {
        auto t = std::make_unique<TfrmEquipamentos>();
        t->lblTecnico->setText("7");
        t->lblCodCli->setText("30");
        t->lblChamado->setText(numeroChamadoTexto(n));
        t->prepararNovo(n, equipamento);
        return t;
    }
    // Both keys are filled in by SetUp: the customer's equipment here, the number of the seeded
    // call below.
    int equipamento = 0;
    qint64 n = 0;
};

} // namespace

TEST_F(TelasBuscaTest, EquipamentoNovoSoAbrePecasDepoisDeSalvoECancelarNaoGrava) {
    auto t = dialogoNovo();
    EXPECT_FALSE(t->edtCodProd->isEnabled());
    EXPECT_FALSE(t->RzDBGrid3->isEnabled());
    EXPECT_FALSE(t->btnSair->isEnabled());
    // The part counter is padded to two digits: no parts reads 00, one part reads 01.
    EXPECT_EQ(t->lblItens->text(), "00");
    t->btnInserirClick(); // reached without the button: refused
    EXPECT_EQ(msg->mensagens(), QStringList{"Salve as alterações antes de continuar"});
    t->btnCancelar->click();
    // Counting without a filter shows that cancelling left nothing behind for any call, not just
    // for this one.
    EXPECT_EQ(contar("cadchamadoequipamento", "1"), 0);
    EXPECT_EQ(contar("cadchamadoitens", "1"), 0);
}

TEST_F(TelasBuscaTest, PecasContamSoAsUtilizadasEProdutoDesconhecidoNaoInsere) {
    auto t = dialogoNovo();
    t->btnSalvar->click();
    t->edtCodProd->setText("55");
    t->btnInserir->click();
    t->RzPageControl1->setCurrentIndex(1);
    // Only products 55 and 56 are seeded, so 999 keeps the insert button disabled. Changing the
    // text to 56 is enough to enable it.
    t->edtCodTroca->setText("999");
    EXPECT_FALSE(t->btnInserirTroca->isEnabled());
    t->edtCodTroca->setText("56");
    ASSERT_TRUE(t->btnInserirTroca->isEnabled());
    // The same click is made twice with different answers: after no the table is still empty,
    // after yes it holds exactly one row.
    msg->respostas = {Resposta::Nao};
    t->btnInserirTroca->click();
    EXPECT_EQ(contar("cadchamadoitenstroca", "1"), 0);
    msg->respostas = {Resposta::Sim};
    t->btnInserirTroca->click();
    EXPECT_EQ(msg->perguntas().last(), "Deseja realmente incluir item retirado?");
    EXPECT_EQ(contar("cadchamadoitenstroca", "codprod = 56"), 1);
    EXPECT_EQ(t->lblItens->text(), "01"); // removed parts do not count
    // Deleting a billed part is refused.
    executarSql("UPDATE cadchamadoitens SET numped = 3");
    t->grdItens->selecionarLinha(0);
    // With a yes queued, the row survives because it carries an order number, not because the
    // deletion was declined.
    msg->respostas = {Resposta::Sim};
    t->EXCLUIRITEM1->trigger();
    EXPECT_EQ(msg->mensagens().last(), "Item já cobrado não é possível excluir");
    EXPECT_EQ(contar("cadchamadoitens", "1"), 1);
    // Removed parts sit in their own grid and table, which the numped update above did not touch,
    // so this deletion goes through.
    t->grdItensTroca->selecionarLinha(0);
    msg->respostas = {Resposta::Sim};
    t->EXCLUIRITEM2->trigger();
    EXPECT_EQ(msg->perguntas().last(), "Excluir este item de troca?");
    EXPECT_EQ(contar("cadchamadoitenstroca", "1"), 0);
}

TEST_F(TelasBuscaTest, SeloTomadoPorOutroUsuarioEhRecusadoEDevolverMantemODono) {
    const qint64 s1 = inserirSelo("SELO", 100, 7);
    inserirSelo("LACRE", 200, 8); // another technician's
    auto t = dialogoNovo();
    t->btnSalvar->click();
    // Two seals exist, but only the one held by technician 7, the dialog's technician, is offered;
    // seal 200 belongs to technician 8.
    ASSERT_EQ(t->qrySelosDisponiveis->linhas(), 1);
    // Another user takes it meanwhile on another equipment.
    ASSERT_TRUE(SeloRepositorio::usar(s1, 7, n, 30, 999, QDate::currentDate()));
    // The grid still shows the row it read before the seal was taken. The double click is refused,
    // leaves codid at 999 and refreshes the list, which ends up empty.
    t->RzDBGrid3DblClick(0);
    EXPECT_EQ(msg->mensagens(), QStringList{"Esse selo/lacre já foi utilizado ou não está mais com esse técnico"});
    EXPECT_EQ(contar("cadselo", "codselo = ? AND codid = 999", {s1}), 1);
    EXPECT_EQ(t->qrySelosDisponiveis->linhas(), 0);

    ASSERT_TRUE(SeloRepositorio::devolver(s1, 999));
    // Typing in Edit1 runs the query again, so the seal just given back returns to the list; "10"
    // matches its number, 100.
    t->Edit1->setText("10");
    ASSERT_EQ(t->qrySelosDisponiveis->linhas(), 1);
    t->RzDBGrid3DblClick(0);
    ASSERT_EQ(t->qrySelosUsados->linhas(), 1);
    t->RzDBGrid5DblClick(0);
    // A returned seal loses its equipment, call and date of use but keeps codfunc 7, so it stays
    // with the same technician.
    EXPECT_EQ(contar("cadselo", "codselo = ? AND codid = 0 AND chamado = 0 AND codfunc = 7 AND datauso IS NULL",
                     {s1}),
              1);
}

TEST_F(TelasBuscaTest, TituloDosRetiradosPiscaNoIntervalo) {
    auto t = dialogoNovo();
    // The timer is found by its object name, so renaming it in the dialog makes the next assertion
    // fail.
    QTimer* timer = t->findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(timer->isActive());
    QLabel* titulo = t->pnlTituloTroca;
    EXPECT_EQ(titulo->text(), "ITENS RETIRADOS NO CONSERTO");
    // The colours as drawn: the background in the corner, the text in the palette.
    const auto fundo = [titulo] { return titulo->grab().toImage().pixelColor(1, 1); };
    // A style change reaches the palette when the widget is polished, so polishing is forced
    // before the colour is read.
    const auto letra = [titulo] {
        titulo->ensurePolished();
        return titulo->palette().color(QPalette::WindowText);
    };
    const QColor navy(0, 0, 128);
    // Opens lit, then every tick swaps the two states.
    EXPECT_EQ(fundo(), navy);
    EXPECT_EQ(letra(), QColor(Qt::white));
    // Odd ticks leave the title unlit and even ones light it: tick 1 gives black on white, tick 2
    // white on navy. Four ticks cover the cycle twice.
    for (int tique = 1; tique <= 4; ++tique) {
        SCOPED_TRACE(tique);
        dispararTimer(timer);
        const bool aceso = tique % 2 == 0;
        EXPECT_EQ(t->tituloAceso(), aceso);
        EXPECT_EQ(fundo(), aceso ? navy : QColor(Qt::white));
        EXPECT_EQ(letra(), aceso ? QColor(Qt::white) : QColor(Qt::black));
    }
}

TEST_F(TelasBuscaTest, ProcuraDeProdutoEscreveNoCampoDaAbaEmVista) {
    auto t = dialogoNovo();
    t->btnSalvar->click();
    for (int aba : {0, 1}) {
        SCOPED_TRACE(aba);
        t->RzPageControl1->setCurrentIndex(aba);
        // The expected field follows the tab: index 1 is the removed parts, index 0 the used ones.
        QLineEdit* esperado = aba == 1 ? t->edtCodTroca : t->edtCodProd;
        // Starting from 0 means that the 56 found at the end can only have come from the pick.
        esperado->setText("0");
        // The script for the search window is registered before procurarProduto opens it. Typing
        // "bico" leaves only product 56 in the list, and the double click chooses it.
        auto espera = quandoAbrir<TfrmProcProd>([](TfrmProcProd* p) {
            QTest::keyClicks(p->Edit1, "bico");
            ASSERT_EQ(p->qryProduto->linhas(), 1);
            duploCliqueLinha(p->DBGrid1, 0);
        });
        t->procurarProduto(esperado);
        EXPECT_TRUE(espera->liberada());
        EXPECT_EQ(esperado->text(), "56");
    }
    // Every product with an empty filter.
    TfrmProcProd p(nullptr);
    EXPECT_EQ(p.qryProduto->linhas(), 2);
}

TEST_F(TelasBuscaTest, ProcuraDeChamadosRecusaComPedidoECarregaSoParaVer) {
    ChamadoRepositorio repo;
    const qint64 cobrado = *repo.novoChamado(QDateTime::currentDateTime(), 4);
    // The second call differs from the fixture's one by its order number, 77, which is what makes
    // the search refuse to load it.
    executarSql("UPDATE cadchamado SET codcli = 30, numped = 77, prioridade = 0, dtprevisao = ? WHERE codchamado = ?",
                {QDate::currentDate().addDays(-1), cobrado});
    TfrmAberturaChamado tela;
    TfrmProcChamado busca;
    qint64 carregado = 0;
    // The search hands over the chosen call through this callback. Since carregado starts at 0, a
    // value still at 0 after a double click proves the callback did not run.
    busca.aoCarregar = [&](qint64 c) {
        carregado = c;
        tela.carregarChamado(c);
    };
    EXPECT_EQ(busca.windowTitle(), "LOCALIZAR CHAMADOS");
    ASSERT_EQ(busca.qryChamados->linhas(), 2);
    EXPECT_EQ(busca.lblQuantidade->text(), "02");
    EXPECT_EQ(busca.qryChamados->valor(0, "codchamado").toLongLong(), cobrado); // newest first
    busca.RzDBGrid1DblClick(0);
    EXPECT_EQ(msg->mensagens(), QStringList{"Pedido já digitado para esse chamado"});
    EXPECT_EQ(carregado, 0);
    // Row 1 is the fixture's call, which has no order number, so it loads. It arrives read-only,
    // and the record behind the screen is not in editing.
    busca.RzDBGrid1DblClick(1);
    EXPECT_EQ(carregado, n);
    EXPECT_EQ(tela.chamadoConsulta(), ChamadoConsulta::SomenteLeitura);
    EXPECT_EQ(tela.codChamado(), n);
    EXPECT_EQ(tela.lblCliente->text(), "POSTO ESTRELA");
    EXPECT_FALSE(tela.tblChamado.editando());

    // Filters from the controls.
    busca.RadioGroup2->button(2)->click(); // FINALIZADO
    EXPECT_EQ(busca.qryChamados->linhas(), 0);
    EXPECT_EQ(busca.lblQuantidade->text(), "00");
    // Button 3 brings back both calls, so the empty result before it came from the status filter
    // and not from the data.
    busca.RadioGroup2->button(3)->click();
    EXPECT_EQ(busca.qryChamados->linhas(), 2);
    busca.Edit1->setText("XYZ");
    EXPECT_EQ(busca.qryChamados->linhas(), 0);
}

TEST_F(TelasBuscaTest, ColoresDaGradeDaProcura) {
    executarSql("UPDATE cadchamado SET prioridade = 0, dtprevisao = ?, status = 'PENDENTE' WHERE codchamado = ?",
                {QDate::currentDate().addDays(-1), n});
    TfrmProcChamado busca;
    ASSERT_EQ(busca.qryChamados->linhas(), 1);
    // A selected row is drawn in other colours, so both the selection and the current index are
    // cleared before the row's own are read.
    busca.RzDBGrid1->clearSelection();
    busca.RzDBGrid1->setCurrentIndex({});
    CorLinha c = busca.RzDBGrid1->corDaLinha(0);
    // Late and open: bold, and yellow on red when not selected.
    EXPECT_TRUE(c.negrito);
    // The forecast date stays at yesterday; only the status and closing date change, so the lost
    // bold comes from closing the call.
    executarSql("UPDATE cadchamado SET status = 'FINALIZADO', DtEncerrado = CURDATE() WHERE codchamado = ?", {n});
    // The search text has not changed, so the handler is called directly to read the row again.
    // The selection is then cleared once more for the fresh list.
    busca.Edit1Change();
    busca.RzDBGrid1->clearSelection();
    busca.RzDBGrid1->setCurrentIndex({});
    c = busca.RzDBGrid1->corDaLinha(0);
    EXPECT_FALSE(c.negrito); // closed: never late
}

TEST_F(TelasBuscaTest, EdicaoDeSelosAbreOEquipamentoDeQualquerChamado) {
    executarSql("UPDATE cadchamado SET numped = 9 WHERE codchamado = ?", {n}); // billed
    executarSql("UPDATE cadequipamentos SET ativo = 'N'");                       // inactive too
    // The seal is given to technician 7, the one on the call, so that the dialog opened below can
    // offer it.
    const qint64 s = inserirSelo("LACRE", 300, 7);
    TfrmEdicaoEtiquetasLacres t(n);
    EXPECT_EQ(t.windowTitle(), QStringLiteral("EDIÇÃO DE ETIQUETAS E LACRES")) << t.windowTitle().toUtf8().toHex().toStdString();
    EXPECT_EQ(t.lblCliente->text(), "POSTO ESTRELA");
    ASSERT_EQ(t.qryEquipamentos->linhas(), 1);
    // While the dialog is open, the global frmEquipamentos must point to that same window. The
    // script saves first because the seals open only afterwards, uses the seal and then leaves.
    auto espera = quandoAbrir<TfrmEquipamentos>([](TfrmEquipamentos* e) {
        ASSERT_TRUE(frmEquipamentos);
        EXPECT_EQ(frmEquipamentos.data(), e);
        e->btnSalvar->click();
        ASSERT_EQ(e->qrySelosDisponiveis->linhas(), 1);
        e->RzDBGrid3DblClick(0);
        e->btnSair->click();
    });
    t.RzDBGrid1DblClick(0);
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(contar("cadselo", "codselo = ? AND chamado = ? AND status = 'UTILIZADO'", {s, n}), 1);
    // The editing window must show the new seal and equipment itself once the dialog has closed,
    // without being opened again.
    EXPECT_EQ(t.qryLacres->linhas(), 1);
    EXPECT_EQ(t.qryEquipChamado->linhas(), 1);
}

TEST_F(TelasBuscaTest, TelaDeChamadosUmaSoNaAreaDeTrabalho) {
    QMdiArea area;
    abrirAberturaChamado(nullptr, &area);
    ASSERT_TRUE(frmAberturaChamado);
    // Keeping the first address lets the second opening be checked for reusing the same window,
    // not merely for leaving one subwindow.
    TfrmAberturaChamado* primeira = frmAberturaChamado;
    abrirAberturaChamado(nullptr, &area);
    EXPECT_EQ(frmAberturaChamado.data(), primeira);
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(primeira->modoChamado(), ModoChamado::SemChamado);
    EXPECT_FALSE(primeira->btnAlterar->isEnabled());
    EXPECT_TRUE(primeira->btnNovo->isEnabled());
    EXPECT_EQ(primeira->RzPageControl1->count(), 7);
    EXPECT_EQ(primeira->RzPageControl1->tabText(6), "SERVIÇOS E PEÇAS EXTRAS");
    primeira->btnSair->click();
    QApplication::processEvents();
    // processEvents does not deliver deferred deletions posted at this loop level, so they are
    // sent explicitly; without this the pointer checked next could still be set.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmAberturaChamado);
}

TEST_F(TelasBuscaTest, PainelAbreOChamadoNaTelaDeChamadosSoParaVer) {
    QMdiArea area;
    TfrmMultiTela painel;
    painel.colocarEm(&area);
    AcessoTelaChamados& a = acessoTelaChamados();
    // The three callbacks are checked to be set before any of them is called.
    ASSERT_TRUE(a.aberta && a.abrirChamado && a.trazerParaFrente);
    EXPECT_FALSE(a.aberta());
    ASSERT_TRUE(a.abrirChamado(n, &painel, ChamadoConsulta::SomenteLeitura));
    EXPECT_TRUE(a.aberta());
    ASSERT_TRUE(frmAberturaChamado);
    EXPECT_EQ(frmAberturaChamado->codChamado(), n);
    EXPECT_EQ(frmAberturaChamado->lblCliente->text(), "POSTO ESTRELA");
    EXPECT_EQ(frmAberturaChamado->modoChamado(), ModoChamado::ChamadoExistente);
    EXPECT_EQ(frmAberturaChamado->chamadoConsulta(), ChamadoConsulta::SomenteLeitura);
    // The two subwindows are the panel and the call screen it opened, both in the same area.
    EXPECT_EQ(area.subWindowList().size(), 2);
    a.trazerParaFrente();
    EXPECT_EQ(area.activeSubWindow(), frmAberturaChamado->janela());
    EXPECT_FALSE(a.abrirChamado(99999, &painel, ChamadoConsulta::SomenteLeitura)); // no such call
    // The pointer is global and outlives this test, so the screen is deleted here, before the
    // local panel and area go out of scope.
    delete frmAberturaChamado.data();
}

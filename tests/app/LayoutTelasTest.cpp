// Every screen at the size it opens with, filled with the demo's rows: each
// tab's captions, check boxes and field values whole, and each grid's key
// columns on screen with their titles and values whole. With
// TELVARA_CAPTURAS=<folder> each screen and tab is also saved there as a PNG
// to look at.
#include "app/TLogin.h"
#include "app/TfrmGerarBanco.h"
#include "app/TfrmParametros.h"
#include "app/TfrmPrincipalChamados.h"
#include "app/TfrmSuporte.h"
#include "cadastros/TfrmCadCliente.h"
#include "cadastros/TfrmConsultaProdutos.h"
#include "cadastros/TfrmProcCliente.h"
#include "cadastros/TfrmProcMunicipios.h"
#include "calls/TfrmCadEquipamentos.h"
#include "calls/TfrmCadFabricante.h"
#include "calls/TfrmCadModelo.h"
#include "calls/TfrmEncerramento.h"
#include "calls/TfrmEquipamentos.h"
#include "calls/TfrmProcChamado.h"
#include "calls/TfrmResponsaveis.h"
#include "core/Sessao.h"
#include "payables/TfrmCHDisponiveis.h"
#include "payables/TfrmCadastroContasAPagar.h"
#include "payables/TfrmCadastroFornecedores.h"
#include "payables/TfrmFornecConsultaCNPJ.h"
#include "payables/TfrmProcMunicipiosFornec.h"
#include "payables/TfrmLancContasPagar.h"
#include "payables/TfrmPesquisaContaGerencial.h"
#include "payables/TfrmPesquisaFornecedores.h"
#include "printing/VisualizacaoRelatorio.h"
#include "receivables/TfrmBaixaTitulo.h"
#include "receivables/TfrmCancelamentoBoleto.h"
#include "receivables/TfrmConsultaSituacao.h"
#include "receivables/TfrmControleDeBoletos.h"
#include "receivables/TfrmDetalhesBoleto.h"
#include "receivables/TfrmGeradorNFServico.h"
#include "receivables/TfrmNotasServico.h"
#include "receivables/TfrmProcNota.h"
#include "receivables/TfrmRecebimentos.h"
#include "receivables/TfrmRelRecibo.h"
#include "sales/TfrmVendas.h"
#include "screens/base/Grade.h"
#include "screens/base/Registro.h"
#include "screens/mail/TfrmEnvioEmail.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Encaixe.h"
#include "treasury/CaixaCorrentista.h"
#include "treasury/TelasTesouraria.h"
#include "treasury/TfrmAlteraForma.h"
#include "treasury/TfrmCaixa.h"
#include "treasury/TfrmChecagem.h"
#include "treasury/TfrmControleCheques.h"
#include "treasury/TfrmDepositoCheque.h"
#include "treasury/TfrmDepositoDinheiro.h"
#include "treasury/TfrmDetalhesCheque.h"
#include "treasury/TfrmTransferenciaNumerarios.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

// An empty list, or its lines shown when it is not.
::testing::AssertionResult nada(const QStringList& falhas) {
    // Returning an AssertionResult rather than a bool makes EXPECT_TRUE print the joined list, so
    // a failing screen names each fault at once and not just "false".
    if (falhas.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << falhas.join(QStringLiteral("\n")).toStdString();
}

// The demo's rows (customers, products, calls, users, manufacturers...).
void carregarDemo(const QString& banco) {
    // TELVARA_SOURCE_DIR is a macro set by the build, so the scripts are found in the source tree
    // whatever folder the test runs from.
    const QString pasta = QString::fromUtf8(TELVARA_SOURCE_DIR) + QStringLiteral("/schema/demo/");
    // Sorting by name fixes the load order. A script whose rows depend on another script's rows
    // must have a name that sorts after it.
    const QStringList arquivos = QDir(pasta).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    // An empty or missing folder fails here, instead of later as empty grids. ASSERT macros in a
    // helper leave only that helper, so SetUp still goes on after a failure here.
    ASSERT_FALSE(arquivos.isEmpty());
    for (const QString& f : arquivos) {
        // A fresh process for each script, with the file as its standard input, as a shell
        // redirection would do. The target database is the last argument, so the scripts need not
        // name it.
        QProcess p;
        p.setStandardInputFile(pasta + f);
        // The client accepts --no-defaults only as its first option. It keeps the option files of
        // the machine from changing the connection, which goes through the test server's own
        // socket.
        p.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"),
                                            QStringLiteral("--socket=") + pastaServidorTeste() + QStringLiteral("/mysqld.sock"),
                                            QStringLiteral("-uroot"), banco});
        // False both when the client could not be started and when a script runs for more than 60
        // seconds.
        ASSERT_TRUE(p.waitForFinished(60000)) << f.toStdString();
        // Without --force the client stops at the first SQL error and exits with a non-zero code,
        // so a half-loaded script is caught and its error text shown.
        ASSERT_EQ(p.exitCode(), 0) << f.toStdString() << ": " << p.readAllStandardError().toStdString();
    }
}

void clicarAba(QTabWidget* abas, int i) {
    // The click goes to the centre of the tab's rectangle on the tab bar, as a user's would,
    // instead of calling setCurrentIndex. A disabled tab therefore stays unselected.
    QTest::mouseClick(abas->tabBar(), Qt::LeftButton, Qt::NoModifier, abas->tabBar()->tabRect(i).center());
    // Lets the newly shown page be laid out before the caller measures it.
    QCoreApplication::processEvents();
}

// On a real display (Xvfb at 1366x768, say) the whole screen is saved, so
// that a screen larger than the display shows as such.
void guardar(QWidget* tela, const QString& nome) {
    // With the variable unset or empty nothing is saved, so an ordinary run writes no files.
    const QString pasta = qEnvironmentVariable("TELVARA_CAPTURAS");
    if (pasta.isEmpty()) return;
    const QString arquivo = pasta + QLatin1Char('/') + nome + QStringLiteral(".png");
    // The offscreen platform has no display to photograph, so the widget renders itself into the
    // image.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        tela->grab().save(arquivo);
        return;
    }
    // The window system shows windows asynchronously. Without this wait the picture could be taken
    // before the window is on the display.
    QTest::qWaitForWindowExposed(tela);
    QCoreApplication::processEvents();
    // Window id 0 means the whole screen, not this widget.
    tela->screen()->grabWindow(0).save(arquivo);
}

// Shows the screen and checks it on each tab of each of its tab widgets.
void conferirTela(QWidget* tela) {
    tela->show();
    QCoreApplication::processEvents();
    // The object name labels the failures and names the PNG, so two instances of one screen
    // overwrite each other's pictures unless one is renamed, as the Vendas test does.
    const QString nome = tela->objectName();
    EXPECT_TRUE(nada(cortes(tela))) << nome.toStdString();
    guardar(tela, nome);
    int n = 0;
    // The search is recursive, so tab widgets nested inside panels or other pages are visited too.
    for (QTabWidget* abas : tela->findChildren<QTabWidget*>()) {
        ++n;
        const int inicial = abas->currentIndex();
        for (int i = 0; i < abas->count(); ++i) {
            // Adds the tab's caption to each failure reported inside this iteration.
            SCOPED_TRACE(abas->tabText(i).toStdString());
            clicarAba(abas, i);
            // If the click did not change the page, the checks below would measure the wrong one.
            // The ASSERT leaves the function at once, without going back to the first tab.
            ASSERT_EQ(abas->currentIndex(), i);
            EXPECT_TRUE(nada(cortes(tela))) << nome.toStdString();
            // Tab widgets are numbered from 1 and tabs from 0. For a screen named frmX, the second
            // tab of its first tab widget is saved as frmX_1_1.png.
            guardar(tela, QStringLiteral("%1_%2_%3").arg(nome).arg(n).arg(i));
        }
        // Goes back to the tab the screen opened with. A test that then checks a grid on another
        // page must bring that page up again, usually with abaCom.
        clicarAba(abas, inicial);
    }
}

// Checks one grid, found by object name, against the titles of its key columns. The grid must be
// visible and hold at least linhasMinimas rows, because with no rows there would be no values to
// measure. A failed ASSERT ends only this helper, and the test goes on to its next check.
void conferirColunas(QWidget* tela, const char* grade, const QStringList& chaves, int linhasMinimas = 1) {
    auto* g = tela->findChild<Grade*>(QString::fromLatin1(grade));
    ASSERT_TRUE(g) << grade;
    ASSERT_TRUE(g->isVisible()) << grade;
    ASSERT_GE(g->model()->rowCount(), linhasMinimas) << grade;
    // The lambda tells the check which rows the grid's colour rule sets in bold, since bold text
    // needs more width than plain text.
    EXPECT_TRUE(nada(colunasForaDaVista(g, chaves, [g](int linha) { return g->corDaLinha(linha).negrito; }))) << grade;
}

// Brings up the tab page that holds the named grid, so that conferirColunas finds it visible.
// Returns that page, the grid itself when it sits on no tab page, or null when no such grid
// exists. A test can thus assert the result whether or not the screen has tabs.
QWidget* abaCom(QWidget* tela, const char* grade) {
    auto* g = tela->findChild<Grade*>(QString::fromLatin1(grade));
    if (!g) return nullptr;
    for (QTabWidget* abas : tela->findChildren<QTabWidget*>())
        for (int i = 0; i < abas->count(); ++i)
            if (abas->widget(i)->isAncestorOf(g)) {
                // The page is selected by a click on its tab, and the search ends at the first
                // page that contains the grid.
                clicarAba(abas, i);
                return abas->widget(i);
            }
    return g;
}

// Each test here starts with the demo's rows loaded and a session already filled in, so screens
// can be built directly without passing through the login dialog.
class LayoutTelasTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        carregarDemo(banco->nome());
        // The session is written by hand as user 1 of company 1. Later tests pass the same 1 when
        // they ask for the receivables or cheques marked by DEMO, so the codes must agree with the
        // demo's rows.
        sessao().UsuarioLogin = "DEMO";
        sessao().UsuarioCodigo = "1";
        sessao().EmpresaCodigo = "1";
    }
};

TEST_F(LayoutTelasTest, ConsultaDeProdutos) {
    TfrmConsultaProdutos t;
    conferirTela(&t);
    conferirColunas(&t, "DBGrid1", {"CÓDIGO", "FABRICANTE", "DESCRIÇÃO", "ESTOQUE", "PREÇO"});
}

TEST_F(LayoutTelasTest, CadastroDeClientes) {
    TfrmCadCliente t;
    conferirTela(&t);
    // conferirTela went back to the opening tab, so the grid's page is brought up before its
    // columns are measured.
    ASSERT_TRUE(abaCom(&t, "DBGrid1"));
    conferirColunas(&t, "DBGrid1", {"CONTRATO", "CÓDIGO", "CLIENTE", "FANTASIA", "CNPJ"});
}

TEST_F(LayoutTelasTest, ProcuraDeClientesEMunicipios) {
    TfrmProcCliente c;
    conferirTela(&c);
    conferirColunas(&c, "DBGrid1", {"TP", "CÓDIGO", "CLIENTE", "FANTASIA", "CNPJ", "CIDADE", "UF"});
    TfrmProcMunicipios m;
    m.show();
    // The letter is typed before the checks so that the list has rows to measure. At least three
    // municipalities are required further down.
    QTest::keyClicks(m.edtMunicipio, QStringLiteral("s"));
    conferirTela(&m);
    conferirColunas(&m, "DBGrid1", {"CÓDIGO", "CÓD.UF", "NOME", "UF"}, 3);
}

TEST_F(LayoutTelasTest, FabricantesEModelos) {
    TfrmCadFabricante f;
    conferirTela(&f);
    conferirColunas(&f, "DBGrid1", {"CÓDIGO", "FABRICANTE", "TIPO"}, 5);
    TfrmCadModelo m;
    conferirTela(&m);
    conferirColunas(&m, "DBGrid1", {"CÓDIGO", "MODELO", "TIPO"});
}

TEST_F(LayoutTelasTest, EquipamentosDoCliente) {
    TfrmCadEquipamentos t;
    conferirTela(&t);
    // The two grids are on tab pages, and each is brought up just before its own check, since
    // conferirColunas refuses a hidden grid.
    ASSERT_TRUE(abaCom(&t, "gridEquipamentos"));
    conferirColunas(&t, "gridEquipamentos",
                    {"CADASTRO", "ATIVO", "Nº EQUIP.", "Nº SÉRIE", "TIPO", "MODELO", "COMBUTÍVEL", "FABRICANTE"});
    ASSERT_TRUE(abaCom(&t, "gridClientes"));
    conferirColunas(&t, "gridClientes", {"CÓDIGO", "CLIENTE", "FANTASIA", "CIDADE", "CNPJ"});
}

TEST_F(LayoutTelasTest, ProcuraDeChamados) {
    TfrmProcChamado t;
    conferirTela(&t);
    conferirColunas(&t, "RzDBGrid1",
                    {"STATUS", "CATEGORIA", "ABERTURA", "PREVISÃO", "TÉCNICO RESPONSÁVEL", "CHAMADO", "CNPJ",
                     "CÓDIGO", "CLIENTE"},
                    4);
}

TEST_F(LayoutTelasTest, TelasDoChamado) {
    Registro chamado;
    // Ordering by codchamado with LIMIT 1 picks the same closed call on every run. The ASSERT
    // below stops the test if the demo has none, as both screens that follow are built from this
    // row.
    chamado.abrir(QStringLiteral("SELECT * FROM cadchamado WHERE status = 'FINALIZADO' ORDER BY codchamado LIMIT 1"));
    ASSERT_FALSE(chamado.vazio());
    TfrmEncerramento e(chamado);
    conferirTela(&e);
    // This screen takes only the call's number, while the closing screen above takes the whole
    // record.
    TfrmResponsaveis r(chamado.valor(QStringLiteral("codchamado")).toLongLong());
    conferirTela(&r);
    conferirColunas(&r, "DBGrid1", {"CODIGO", "USUARIO", "DEPARTAMENTO"}, 2);
    TfrmEquipamentos q;
    conferirTela(&q);
}

TEST_F(LayoutTelasTest, EmailParametrosEUtilitarios) {
    TfrmEnvioEmail m;
    conferirTela(&m);
    TfrmParametros p;
    conferirTela(&p);
    TfrmGerarBanco g;
    conferirTela(&g);
    TfrmSuporte s;
    conferirTela(&s);
}

TEST_F(LayoutTelasTest, LoginEVisualizacao) {
    // The hook is static, so it is replaced by one that does nothing before the main window is
    // built, and cleared after the block. Left in place, it would act on later tests in the same
    // process.
    TfrmPrincipalChamados::trazerPainel = [](TfrmPrincipalChamados*) {};
    {
        // Locals are destroyed in reverse order, so the dialog goes before the main window whose
        // raw pointer it was given.
        auto principal = std::make_unique<TfrmPrincipalChamados>();
        TLogin l(principal.get());
        conferirTela(&l);
    }
    TfrmPrincipalChamados::trazerPainel = nullptr;

    // The report target is static too. A callback that does nothing takes the place of the real
    // one while the report is produced, and an empty function is set once the report is closed.
    TextReport::definirDestino([](TextReport&) {});
    TextReport r;
    r.TitulodoRelatorio = QStringLiteral("RELAÇÃO DE CLIENTES");
    ASSERT_TRUE(r.abrir());
    r.imprimir(1, 1, QStringLiteral("RELAÇÃO DE CLIENTES"));
    r.novaPagina();
    r.fechar();
    TextReport::definirDestino({});
    // The preview takes a report that has already been written and closed, so all its content
    // exists when the screen is measured.
    VisualizacaoRelatorio v(r);
    conferirTela(&v);
}

TEST_F(LayoutTelasTest, BalcaoDeRecebimentos) {
    // The screen's clock is static and is fixed on 18 December 2026, so what it lists does not
    // depend on the day the test runs. The inner block destroys the screen before the real clock
    // is put back.
    receber::TfrmRecebimentos::Hoje = [] { return QDate(2026, 12, 18); };
    {
        receber::TfrmRecebimentos t;
        conferirTela(&t);
        // Three lists side by side: the customer's name takes what is left of each.
        conferirColunas(&t, "RzDBGrid1", {"X", "PEDIDO", "MOEDA", "DT.PEDIDO", "CHAMADO", "VALOR"}, 2);
        conferirColunas(&t, "RzDBGrid2", {"X", "PEDIDO", "MOEDA", "NOSSO NUM.", "FATURAMENTO", "VENCIMENTO", "VALOR"});
        conferirColunas(&t, "RzDBGrid3", {"X", "VALOR", "MOEDA", "PEDIDO", "PROCESSADO"}, 2);
    }
    // Reached even after a failed check, because the ASSERTs are inside the helpers and end only
    // those.
    receber::TfrmRecebimentos::Hoje = [] { return QDate::currentDate(); };
}

TEST_F(LayoutTelasTest, Conciliacao) {
    tesouraria::TfrmChecagem t;
    conferirTela(&t);
    conferirColunas(&t, "RzDBGrid1", {"X", "FATURAMENTO", "CÓDIGO", "CLIENTE", "MOEDA", "PEDIDOS", "VALOR"}, 4);
    // The reconciled list's last column, the customer, takes what is left.
    conferirColunas(&t, "RzDBGrid2", {"DATA", "PEDIDOS", "MOEDA", "VALOR"}, 2);
    // The receipt numbers panel over the list, whole, then moved aside by
    // its title bar with the list whole beside it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    // A row is selected first, then the menu is opened on the grid, the order a user would follow.
    clicarLinha(t.RzDBGrid1, 0);
    escolherNoMenuDeContexto(t.RzDBGrid1, "ALTERAR RECIBOS");
    ASSERT_TRUE(t.pnlRecibos->isVisible());
    // Only the panel is checked this time, as the screen around it was checked before the panel
    // opened.
    EXPECT_TRUE(nada(cortes(t.pnlRecibos)));
    // The suffix keeps this picture apart from the one conferirTela saved under the plain object
    // name.
    guardar(&t, QStringLiteral("frmChecagem_recibos"));
    QWidget* barra = t.pnlRecibos->findChild<QWidget*>(QStringLiteral("lblEditarRecibos"));
    ASSERT_NE(barra, nullptr);
    // The 1000 pixels downward are meant to overshoot the parent, so the drag tests the limit: the
    // panel must stop with its bottom edge on the parent's bottom edge, still fully reachable.
    arrastar(barra, barra->rect().center(), QPoint(0, 1000));
    // geometry() is in the parent's coordinates, as is the parent's rect(), so the two edges can
    // be compared directly.
    EXPECT_EQ(t.pnlRecibos->geometry().bottom(), t.pnlRecibos->parentWidget()->rect().bottom());
    guardar(&t, QStringLiteral("frmChecagem_recibos_movido"));
}

TEST_F(LayoutTelasTest, LivroCaixa) {
    // The function returns a reference to the treasury's clock, so assigning to the call replaces
    // it. The screen lives in the inner block, and the real clock returns after it is gone.
    tesouraria::relogioTesouraria() = [] { return QDateTime(QDate(2026, 12, 18), QTime(10, 0)); };
    {
        tesouraria::TfrmCaixa t;
        conferirTela(&t);
        conferirColunas(&t, "RzDBGrid1", {"DATA", "NÚMERO", "MOEDA", "VALOR", "CLIENTE"}, 4);
        conferirColunas(&t, "RzDBGrid2", {"MOEDA", "TOTAL"}, 3);
    }
    tesouraria::relogioTesouraria() = [] { return QDateTime::currentDateTime(); };
}

TEST_F(LayoutTelasTest, Vendas) {
    // SetUp leaves the profile unset, so this test gives the session one before the sales screens
    // are built.
    sessao().UsuarioPerfil = QStringLiteral("1");
    // A saved quote loaded for change, at the counter.
    vendas::TfrmVendas balcao;
    // Order 6001 must exist in the demo with at least two items, the minimum the grid check below
    // asks for.
    ASSERT_TRUE(balcao.carregarPedido(6001));
    conferirTela(&balcao);
    conferirColunas(&balcao, "RzDBGrid3", {"CÓDIGO", "DESCRIÇÃO", "QTDE", "P.UNIT", "SUB-TOTAL"}, 2);
    // The closed call 4 handed over by the dashboard, its parts listed.
    vendas::TfrmVendas cobranca(nullptr, CobrancaChamados{{{4, QStringLiteral("")}}, 2});
    // Both sales screens share one class. Another object name keeps their pictures from
    // overwriting each other and tells their failures apart.
    cobranca.setObjectName(QStringLiteral("frmVendasChamado"));
    conferirTela(&cobranca);
    ASSERT_TRUE(abaCom(&cobranca, "RzDBGrid2"));
    conferirColunas(&cobranca, "RzDBGrid2", {"CÓDIGO", "DESCRIÇÃO", "UND", "QTDE"}, 2);
}

TEST_F(LayoutTelasTest, LancamentosDePagamentos) {
    using namespace telvara::pagar;
    TfrmCadastroContasAPagar t;
    // A bill of the demo opened in the details: every field filled.
    t.show();
    auto* g = t.DBGrid1;
    // The list's page is opened first, because the double click below needs a visible row.
    clicarAba(t.RzPageControl1, 1);
    // The bill is found by its code and not by its position, so a change in the list's sorting
    // does not open another one.
    for (int i = 0; i < g->modelo()->linhas(); ++i)
        if (g->modelo()->valor(i, "coddebito").toInt() == 7102) duploCliqueLinha(g, i);
    // Also catches the case where no row had code 7102: the loop would then end quietly with the
    // details not loaded.
    ASSERT_EQ(t.edtcoddebito->text(), "7102");
    conferirTela(&t);
    // conferirTela left the screen on the tab it found, so the list is brought up again. The
    // result needs no check here, as conferirColunas fails if the grid is missing or hidden.
    abaCom(&t, "DBGrid1");
    conferirColunas(&t, "DBGrid1", {"VENCIMENTO", "VALOR", "CÓDIGO", "FORNECEDOR", "DÉBITO"}, 5);
    TfrmPesquisaFornecedores f;
    conferirTela(&f);
    conferirColunas(&f, "DBGrid1", {"CÓDIGO", "FORNECEDOR", "CNPJ"});
    TfrmPesquisaContaGerencial c;
    conferirTela(&c);
    // The same cheque data feeds both the list of available cheques and the entry screen below.
    // The description and supplier are long enough to try the width of their fields.
    DadosParaCheque d{QStringLiteral("15/01/2027"), QStringLiteral("QUATRO PNEUS DO CAMINHAO DE SERVICO"),
                      QStringLiteral("3.980,00"), QStringLiteral("PNEUS E RODAS DO LITORAL LTDA")};
    TfrmCHDisponiveis h(d);
    conferirTela(&h);
    conferirColunas(&h, "DBGrid1", {"Nº CHEQUE", "BANCO", "EMISSÃO", "CÓD.BANCO"});
    TfrmLancContasPagar l(7101, d);
    l.show();
    // The screen is put into editing before it is checked, so it is measured with the controls in
    // that state.
    QTest::mouseClick(l.btnEditar, Qt::LeftButton, Qt::NoModifier, l.btnEditar->rect().center());
    conferirTela(&l);
}

} // namespace

TEST_F(LayoutTelasTest, ControleDeCheques) {
    tesouraria::TfrmControleCheques t;
    conferirTela(&t);
    t.CheckBox1->click(); // the returned ones too
    conferirColunas(&t, "DBGrid1", {"VENCIMENTO", "CLIENTE", "PEDIDO", "VALOR", "Nº CHEQUE", "SITUAÇÃO", "QUITAÇÃO"},
                    6);
    // Saved under its own name, so the picture taken before the box was ticked is kept too.
    guardar(&t, QStringLiteral("frmControleCheques_todos"));
}

TEST_F(LayoutTelasTest, DepositoDeCheques) {
    tesouraria::TfrmDepositoCheque t;
    t.show();
    // A new deposit is begun before anything is typed into its fields.
    QTest::mouseClick(t.btnNovo, Qt::LeftButton, Qt::NoModifier, t.btnNovo->rect().center());
    t.edtCodBanco->setFocus();
    // Ctrl+A selects what the field already holds, so the typed code replaces it instead of being
    // appended.
    QTest::keyClick(t.edtCodBanco, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(t.edtCodBanco, QStringLiteral("2"));
    QTest::keyClick(t.edtCodBanco, Qt::Key_Return);
    // Each pass types one receivable's code, confirms it with Return and inserts it. The two
    // passes give the two rows required below, so a refused cheque shows up as a row count
    // failure.
    for (const char* codrec : {"8103", "8104"}) {
        t.edtCodRec->setFocus();
        QTest::keyClick(t.edtCodRec, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(t.edtCodRec, QString::fromLatin1(codrec));
        QTest::keyClick(t.edtCodRec, Qt::Key_Return);
        QTest::mouseClick(t.btnInserir, Qt::LeftButton, Qt::NoModifier, t.btnInserir->rect().center());
    }
    conferirTela(&t);
    conferirColunas(&t, "DBGrid1", {"LANÇAMENTO", "CLIENTE", "Nº BANCO", "Nº CHEQUE", "VALOR"}, 2);
    guardar(&t, QStringLiteral("frmDepositoCheque_itens"));
}

TEST_F(LayoutTelasTest, TransferenciaDeNumerarios) {
    tesouraria::TfrmTransferenciaNumerarios t;
    conferirTela(&t);
    // The page is switched directly here, without a click, since conferirTela has already tried
    // every tab with the mouse.
    t.PageControl1->setCurrentWidget(t.tsLista);
    conferirColunas(&t, "DBGrid1", {"CÓDIGO", "DATA", "BANCO", "DÉBITO/CRÉDITO", "VALOR", "HISTÓRICO"}, 5);
    guardar(&t, QStringLiteral("frmTransferenciaNumerarios_lista"));
}

// The settlement of the demo's two receivables marked by DEMO.
TEST_F(LayoutTelasTest, QuitacaoDeTitulos) {
    const receber::EntregaBaixa e = receber::BaixaRecebimentos().marcados(1);
    // The screen is built from this selection. With any other number of receivables the demo has
    // changed, and the test stops before measuring something else.
    ASSERT_EQ(e.codigos.size(), 2);
    receber::TfrmBaixaTitulo t(e, QStringLiteral("TOTAL"), true);
    conferirTela(&t);
}

TEST_F(LayoutTelasTest, DepositoEmDinheiro) {
    tesouraria::TfrmDepositoDinheiro t;
    t.show();
    QTest::mouseClick(t.btnNovo, Qt::LeftButton, Qt::NoModifier, t.btnNovo->rect().center());
    // Every field is filled the same way: focus, select all, type, then Return, which ends the
    // entry and lets the screen look the code up before the next field.
    for (auto [campo, texto] : {std::pair{t.edtNumBanco, "341"}, std::pair{t.edtOrigem, "8"}, std::pair{t.edtDestino, "2"},
                                std::pair{t.edtValor, "850,00"}}) {
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(campo, QString::fromLatin1(texto));
        QTest::keyClick(campo, Qt::Key_Return);
    }
    t.edtHistorico->setFocus();
    QTest::keyClicks(t.edtHistorico, QStringLiteral("DEPOSITO EM DINHEIRO DO CAIXA FINANCEIRO"));
    conferirTela(&t);
    // The names shown beside the codes prove that the lookups ran: 341 gives the bank's name and 8
    // gives the origin account's. Without them the layout would have been measured with those
    // labels not filled as intended.
    EXPECT_EQ(t.lblNomeBanco->text(), QStringLiteral("ITAU"));
    EXPECT_EQ(t.lblOrigem->text(), QStringLiteral("CAIXA FINANCEIRO"));
}

// The re-split of the demo's cheque marked by DEMO: a deposit and a cheque
// listed, the deposit's date and account shown, and the entry boxes of a new
// holder open.
TEST_F(LayoutTelasTest, RedivisaoDoRecebimento) {
    const tesouraria::ResultadoSelecao sel = tesouraria::RedivisaoRepositorio::selecao(1, 1, 9801);
    // The selection can be refused, and its message is then printed. The screen below is built
    // only from an accepted one.
    ASSERT_TRUE(sel.ok) << sel.mensagem.toStdString();
    tesouraria::TfrmAlteraForma t(sel.selecao);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    escolher(t.cbForma, QStringLiteral("DEPOSITO BANCARIO"));
    // The first part of the split: a deposit of 250,00, which the button then adds to the list.
    digitar(t.edtValor, QStringLiteral("250,00"));
    clicar(t.AdvGlowButton1);
    clicar(t.CheckBox1);
    clicar(t.CheckBox1);
    digitar(t.edtDocCorrentista, QStringLiteral("52998224725"));
    QTest::keyClick(t.edtDocCorrentista, Qt::Key_Return);
    // This document belongs to a holder already registered, so Return shows the name and no new
    // holder is asked for.
    ASSERT_EQ(t.lblCorrentista->text(), QStringLiteral("JOSE CARLOS DE OLIVEIRA"));
    escolher(t.cbForma, QStringLiteral("CHEQUE"));
    // The second part, a cheque for the holder just found. With it the grid has the two rows
    // required at the end.
    digitar(t.edtNumCheque, QStringLiteral("000918"));
    digitar(t.edtNumBanco, QStringLiteral("341"));
    clicar(t.AdvGlowButton1);
    escolher(t.cbForma, QStringLiteral("DEPOSITO BANCARIO"));
    clicar(t.CheckBox1);
    digitar(t.edtDocCorrentista, QStringLiteral("11222333000181"));
    // The answer must be queued before Return is pressed, because the question about the new
    // holder comes up while that key is being handled.
    msg->respostas.push_back(Resposta::Sim);
    QTest::keyClick(t.edtDocCorrentista, Qt::Key_Return);
    // An open panel shows that the Yes was taken. The name typed next goes into the entry box
    // inside it.
    ASSERT_TRUE(t.pnlNovoCorrentista->isVisible());
    digitar(t.caixaCorrentista->edtNome, QStringLiteral("TRANSPORTES DELTA LTDA"));
    conferirTela(&t);
    conferirColunas(&t, "DBGrid1",
                    {"PARC.", "VALOR", "VENCIMENTO", "FORMA", "Nº CHEQUE", "Nº BANCO", "CORRENTISTA", "DATA DE DEPÓSITO",
                     "BANCO"},
                    2);
}

TEST_F(LayoutTelasTest, DetalhesDoCheque) {
    tesouraria::TfrmDetalhesCheque t(8101, QStringLiteral("AUTO POSTO BOA VIAGEM LTDA"), 1);
    conferirTela(&t);
    conferirColunas(&t, "DBGrid1", {"HISTÓRICO", "DATA", "HORA", "VALOR", "CÓD.USUÁRIO", "USUÁRIO"}, 1);
}

// The demo's boletos in December 2026: the cancelled one on yellow, the
// paid one on green, the open ones on red.
TEST_F(LayoutTelasTest, ControleDeBoletos) {
    // The date is fixed only while the screen is being built and is put back on the next line but
    // one, so a failure later in the test cannot leave it fixed for others.
    receber::TfrmControleDeBoletos::Hoje = [] { return QDate(2026, 12, 18); };
    receber::TfrmControleDeBoletos t;
    receber::TfrmControleDeBoletos::Hoje = [] { return QDate::currentDate(); };
    conferirTela(&t);
    conferirColunas(&t, "DBGrid1",
                    {"SITUAÇÃO", "Nº BOLETO", "Nº PEDIDO", "CLIENTE", "VALOR", "DATA DE EMISSÃO", "DATA DE VENCIMENTO",
                     "DATA LIQUIDAÇÃO"},
                    4);
}

TEST_F(LayoutTelasTest, DetalhesECancelamentoDeBoleto) {
    receber::TfrmDetalhesBoleto d(QStringLiteral("AUTO POSTO ESTRELA DO SUL LTDA"), QStringLiteral("1251"));
    conferirTela(&d);
    conferirColunas(&d, "DBGrid1", {"PEDIDO", "HISTÓRIO", "DATA", "HORA", "USUARIO"}, 1);
    receber::TfrmCancelamentoBoleto c({8803, QStringLiteral("8801"), QStringLiteral("AUTO POSTO ESTRELA DO SUL LTDA"),
                                       QStringLiteral("615,40"), QStringLiteral("BOLETO"), QStringLiteral("1252")});
    conferirTela(&c);
}

TEST_F(LayoutTelasTest, CadastroDeFornecedores) {
    pagar::TfrmCadastroFornecedores t;
    conferirTela(&t);
    abaCom(&t, "DBGrid1");
    conferirColunas(&t, "DBGrid1", {"Código", "Fornecedor", "Cnpj"}, 5);
    pagar::TfrmProcMunicipiosFornec m;
    m.show();
    // Typed before the checks so that the list of municipalities has rows to measure.
    digitar(m.edtPesquisa, QStringLiteral("S"));
    conferirTela(&m);
    conferirColunas(&m, "DBGrid1", {"CÓDIGO", "MUNICIPIO", "UF"});
    pagar::TfrmFornecConsultaCNPJ c(QStringLiteral("51.983.627/0001-40"));
    conferirTela(&c);
}

TEST_F(LayoutTelasTest, ConsultaSituacaoDoBoleto) {
    receber::TfrmConsultaSituacao t;
    conferirTela(&t);
}

TEST_F(LayoutTelasTest, RelatorioDeRecibos) {
    receber::TfrmRelRecibo::Agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(10, 0)); };
    {
        receber::TfrmRelRecibo t;
        // This screen is measured at a set size of 1340 by 700, not at the one it opens with.
        t.resize(1340, 700);
        conferirTela(&t);
        conferirColunas(&t, "DBGrid1", {"RECIBO", "CLIENTE", "EMISSÃO", "QUITAÇÃO", "CANCELAMENTO", "VALOR"}, 5);
        conferirColunas(&t, "DBGrid2", {"TIPO", "QTDE", "TOTAL"}, 3);
    }
    receber::TfrmRelRecibo::Agora = [] { return QDateTime::currentDateTime(); };
}

TEST_F(LayoutTelasTest, NotasDeServico) {
    // The inner block ends the invoice list's life before its fixed clock is replaced by the real
    // one.
    receber::TfrmNotasServico::Agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(10, 0)); };
    {
        receber::TfrmNotasServico t;
        conferirTela(&t);
        conferirColunas(&t, "DBGrid1", {"Emissão", "numnota", "cliente", "cfop", "vlprod", "vlnota"}, 3);
    }
    receber::TfrmNotasServico::Agora = [] { return QDateTime::currentDateTime(); };
    // The entry with the demo's invoice of another state loaded, its
    // observation panel open.
    receber::TfrmGeradorNFServico g;
    g.show();
    // The handler is registered before the click on the search button, because the search window
    // opens and closes within that click. It measures the window, then picks the invoice: the name
    // narrows the list, Down leaves the search box and Return in the grid chooses the row.
    quandoAbrir<receber::TfrmProcNota>([](receber::TfrmProcNota* b) {
        conferirColunas(b, "DBGrid1", {"NOTA", "EMISSÃO", "CLIENTE", "VALOR"}, 3);
        guardar(b, b->objectName());
        QTest::keyClicks(b->Edit1, QStringLiteral("JOSE"));
        QTest::keyClick(b->Edit1, Qt::Key_Down);
        QTest::keyClick(b->DBGrid1, Qt::Key_Return);
    });
    QTest::mouseClick(g.btnPesquisar, Qt::LeftButton, Qt::NoModifier, g.btnPesquisar->rect().center());
    // Confirms that the intended invoice was loaded, and not merely that some row was chosen.
    ASSERT_EQ(g.transacao(), QStringLiteral("22122026103000"));
    // The panel is shown directly, so the check covers the screen with it open.
    g.pnlObservacoes->show();
    conferirTela(&g);
    conferirColunas(&g, "DBGrid1", {"UND", "QTDE", "DESCRIÇÃO", "VL.UNIT.", "TOTAL"}, 2);
    // In the CFOP table, outgoing operations to another state begin with 6 and those within the
    // state with 5, so the first digit must follow the customer's state.
    EXPECT_EQ(g.edtCFOP->text(), QStringLiteral("6102"));
}

// The main window on an ordinary 1366x768 screen: every tab's buttons in
// sight with their whole captions, the STATUS dashboard over the whole work
// area with each list's columns on screen, and the titles as the screens set
// them.
#include "app/Inicializacao.h"
#include "app/TfrmPrincipalChamados.h"
#include "calls/TfrmResultados.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"

#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

void clicarAba(QTabWidget* abas, int i) {
    QTest::mouseClick(abas->tabBar(), Qt::LeftButton, Qt::NoModifier, abas->tabBar()->tabRect(i).center());
    QCoreApplication::processEvents();
}

// The caption broken between words inside the button's width fits its
// height, and no word is wider than the button.
void esperarLegendaInteira(const QPushButton* b) {
    const QFontMetrics fm(b->font());
    const int largura = b->width() - 12;
    for (const QString& palavra : b->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        EXPECT_LE(fm.horizontalAdvance(palavra), largura) << palavra.toStdString();
    const QRect texto = fm.boundingRect(QRect(0, 0, largura, 10000), Qt::TextWordWrap, b->text());
    EXPECT_LE(texto.height(), b->height() - 4);
}

class LayoutPrincipalTest : public TesteSemBanco {
protected:
    void SetUp() override {
        TesteSemBanco::SetUp();
        // No dashboard here: these tests look at the tab strip.
        TfrmPrincipalChamados::trazerPainel = [](TfrmPrincipalChamados*) {};
    }
    void TearDown() override {
        TfrmPrincipalChamados::trazerPainel = nullptr;
        TesteSemBanco::TearDown();
    }
};

TEST_F(LayoutPrincipalTest, BotoesDeCadaAbaVisiveisEm1366) {
    TfrmPrincipalChamados j;
    j.resize(1366, 768);
    j.show();
    QCoreApplication::processEvents();
    for (int i = 0; i < j.RzPageControl1->count(); ++i) {
        SCOPED_TRACE(j.RzPageControl1->tabText(i).toStdString());
        clicarAba(j.RzPageControl1, i);
        ASSERT_EQ(j.RzPageControl1->currentIndex(), i);
        auto* rolagem = qobject_cast<QScrollArea*>(j.RzPageControl1->currentWidget());
        ASSERT_TRUE(rolagem);
        EXPECT_FALSE(rolagem->horizontalScrollBar()->isVisible()) << "no sideways scrolling";
        const QRect visivel = rolagem->viewport()->rect();
        const QList<QPushButton*> botoes = rolagem->widget()->findChildren<QPushButton*>();
        ASSERT_FALSE(botoes.isEmpty());
        for (const QPushButton* b : botoes) {
            SCOPED_TRACE(b->text().toStdString());
            const QRect r(b->mapTo(rolagem->viewport(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(visivel.contains(r)) << "button inside the tab";
            esperarLegendaInteira(b);
        }
    }
}

TEST_F(LayoutPrincipalTest, FinanceiroPequenosDoisPorColuna) {
    TfrmPrincipalChamados j;
    j.resize(1366, 768);
    j.show();
    clicarAba(j.RzPageControl1, 1);
    auto de = [&j](const char* nome) { return j.findChild<QPushButton*>(QString::fromLatin1(nome)); };
    // Top then bottom, in the order of the tab.
    const QList<std::pair<const char*, const char*>> pares = {
        {"btnOpManutencaoTitulos", "btnOpControlCheque"},
        {"btnOpDepositoCheque", "btnOpDepositoDinheiro"},
        {"btnOpTransferenciaNumerarios", "btnOpGerRemessa"},
        {"btnOpCadastroBanco", "btnOpDigitacaoServico"},
        {"btnOpRelNotasServico", "btnOpControledeBoleto"},
        {"btnOpPedidoCompraExecute", "btnopManutencaoPedidosPendentes"},
        {"AdvGlowButton42", "btnOpCadastroBanco2"}};
    int esquerda = de("btnOpLancPagamento")->geometry().right();
    for (const auto& [cima, baixo] : pares) {
        SCOPED_TRACE(cima);
        ASSERT_TRUE(de(cima) && de(baixo));
        EXPECT_EQ(de(cima)->x(), de(baixo)->x());
        EXPECT_LT(de(cima)->geometry().bottom(), de(baixo)->y());
        EXPECT_GT(de(cima)->x(), esquerda);
        esquerda = de(cima)->geometry().right();
    }
}

// The platform appends the application's display name to every title when
// one is set; the program sets none, so the titles read as the screens give
// them ("TELVARA - ATUALIZADO EM ...", "STATUS").
TEST(TituloDasJanelas, SemNomeDaAplicacaoAcrescentado) {
    const QString nome = QCoreApplication::applicationName();
    prepararAplicacao();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Telvara"));
    // Not pinned: the display name follows the application's name.
    QCoreApplication::setApplicationName(QStringLiteral("outro nome"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("outro nome"));
    QCoreApplication::setApplicationName(nome);
}

struct TamanhoTela {
    const char* nome;
    int largura, altura;
};

void PrintTo(const TamanhoTela& t, std::ostream* os) { *os << t.nome; }

class PainelNaAreaTest : public TesteComBanco, public ::testing::WithParamInterface<TamanhoTela> {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        TfrmResultados::IntervaloAtualizacaoMs = 3600000;
    }
    void TearDown() override {
        TfrmResultados::IntervaloAtualizacaoMs = 300000;
        TesteComBanco::TearDown();
    }
};

// Every column of the list lies inside its width, each at least as wide as
// its title (and its widest date or number).
void esperarColunasVisiveis(Grade* g) {
    SCOPED_TRACE(g->objectName().toStdString());
    QHeaderView* h = g->horizontalHeader();
    const QFontMetrics titulo(h->font());
    const QFontMetrics letra(g->font());
    EXPECT_GT(h->count(), 0);
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i)) continue;
        const QString t = g->model()->headerData(i, Qt::Horizontal).toString();
        SCOPED_TRACE(t.toStdString());
        EXPECT_GE(h->sectionViewportPosition(i), 0);
        EXPECT_LE(h->sectionViewportPosition(i) + h->sectionSize(i), g->viewport()->width()) << "on screen";
        EXPECT_GE(h->sectionSize(i), titulo.horizontalAdvance(t)) << "its title shows";
        if (t == QStringLiteral("DATA") || t == QStringLiteral("PREVISÃO") || t == QStringLiteral("ABERTURA")) {
            EXPECT_GE(h->sectionSize(i), letra.horizontalAdvance(QStringLiteral("00/00/0000")));
        }
    }
    EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0) << "no sideways scrolling";
}

TEST_P(PainelNaAreaTest, OcupaAAreaEMostraAsColunas) {
    const TamanhoTela& tela = GetParam();
    TfrmPrincipalChamados j;
    j.resize(tela.largura, tela.altura);
    j.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(frmResultados);
    EXPECT_EQ(frmResultados->janela()->geometry(), QRect(QPoint(0, 0), j.Image1->viewport()->size()))
        << "the dashboard takes the work area's width and height";
    for (Grade* g : {frmResultados->RzDBGrid2, frmResultados->RzDBGrid3, frmResultados->RzDBGrid4})
        esperarColunasVisiveis(g);
    // The pending pane holds the most columns, the billing pane the fewest.
    EXPECT_GT(frmResultados->RzDBGrid2->width(), frmResultados->RzDBGrid3->width());
    EXPECT_GT(frmResultados->RzDBGrid3->width(), frmResultados->RzDBGrid4->width());

    clicarAba(frmResultados->pgcResultados, 1);
    ASSERT_EQ(frmResultados->pgcResultados->currentIndex(), 1);
    esperarColunasVisiveis(frmResultados->grdLista);
}

INSTANTIATE_TEST_SUITE_P(Telas, PainelNaAreaTest,
                         ::testing::Values(TamanhoTela{"Tela1366x768", 1366, 768},
                                           TamanhoTela{"Tela1600x1000", 1600, 1000}),
                         [](const auto& info) { return std::string(info.param.nome); });

class PainelAcompanhaTest : public PainelNaAreaTest {};

TEST_F(PainelAcompanhaTest, AcompanhaAJanelaQuandoMudaDeTamanho) {
    TfrmPrincipalChamados j;
    j.resize(1366, 768);
    j.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(frmResultados);
    QPointer<TfrmResultados> painel = frmResultados;
    j.resize(1600, 1000);
    QCoreApplication::processEvents();
    ASSERT_EQ(frmResultados.data(), painel.data()) << "the same dashboard, brought forward";
    EXPECT_EQ(frmResultados->janela()->geometry(), QRect(QPoint(0, 0), j.Image1->viewport()->size()));
    esperarColunasVisiveis(frmResultados->RzDBGrid2);

    // Closed and opened again from its button: the whole area again.
    frmResultados->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(frmResultados.isNull());
    auto* status = j.findChild<QPushButton*>(QStringLiteral("btnOpStatus"));
    ASSERT_TRUE(status);
    clicarAba(j.RzPageControl1, 0);
    QTest::mouseClick(status, Qt::LeftButton);
    ASSERT_TRUE(frmResultados);
    EXPECT_EQ(frmResultados->janela()->geometry(), QRect(QPoint(0, 0), j.Image1->viewport()->size()));
}

} // namespace

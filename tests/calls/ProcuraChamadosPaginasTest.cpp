// The call search over more calls than one page: the count of every match,
// the sort by a column title over every match, kept while more pages load.
#include "core/BancoDados.h"
#include "calls/PesquisaChamados.h"
#include "calls/TfrmProcChamado.h"
#include "screens/base/Grade.h"
#include "tests/calls/TabelasChamados.h"
#include "tests/support/BancoDeTeste.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

class ProcuraPaginasTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // 601 calls of six customers; the customer first by name ("ABEL")
        // only has the oldest call, far from the first page of newest calls.
        for (int i = 1; i <= 5; ++i) inserirCliente(i, QStringLiteral("POSTO %1").arg(i));
        inserirCliente(6, QStringLiteral("ABEL COMBUSTÍVEIS"));
        executarSql("INSERT INTO cadchamado (codchamado, codcli, status, categoria) "
                    "SELECT seq, IF(seq = 1, 6, 1 + seq % 5), 'PENDENTE', 'CONSULTORIA' FROM seq_1_to_601");
    }
    static void clicarTitulo(Grade* g, int coluna) {
        QHeaderView* h = g->horizontalHeader();
        const QPoint p(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
    }
    static QList<int> codigos(const TfrmProcChamado& t) {
        QList<int> r;
        for (int i = 0; i < t.qryChamados->linhas(); ++i) r << t.qryChamados->valor(i, "codchamado").toInt();
        return r;
    }
    static QList<int> esperado(const QString& ordem) {
        Consulta c("SELECT c.codchamado FROM cadchamado c JOIN cadcliente cl ON cl.codcli = c.codcli ORDER BY " + ordem);
        c.exigir();
        QList<int> r;
        while (c.proximo()) r << c.valor(0).toInt();
        return r;
    }
};

} // namespace

TEST_F(ProcuraPaginasTest, TituloOrdenaTodosOsChamadosEAOrdemFicaAoLerMais) {
    TfrmProcChamado busca;
    busca.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&busca));
    // The first page at once, the count of every match from the worker.
    EXPECT_EQ(busca.qryChamados->linhas(), PAGINA_PESQUISA_CHAMADOS);
    if (busca.contando()) {
        QSignalSpy contada(&busca, &TfrmProcChamado::contagemLida);
        ASSERT_TRUE(contada.wait(60000));
    }
    EXPECT_EQ(busca.lblQuantidade->text(), "601");
    EXPECT_EQ(codigos(busca), esperado("c.codchamado DESC").mid(0, PAGINA_PESQUISA_CHAMADOS));

    const int cliente = busca.qryChamados->indiceColuna("cliente");
    clicarTitulo(busca.RzDBGrid1, cliente);
    const QList<int> crescente = esperado("cl.cliente, c.codchamado DESC");
    ASSERT_EQ(busca.qryChamados->linhas(), PAGINA_PESQUISA_CHAMADOS);
    EXPECT_EQ(codigos(busca), crescente.mid(0, PAGINA_PESQUISA_CHAMADOS)) << "sorted over every match";
    EXPECT_EQ(busca.qryChamados->valor(0, "codchamado").toInt(), 1) << "ABEL's only call, the oldest";
    EXPECT_EQ(busca.RzDBGrid1->linhaAtual(), 0);
    EXPECT_EQ(busca.lblQuantidade->text(), "601");

    // Scrolling to the end of the list reads the rest, in the same order.
    busca.RzDBGrid1->setFocus();
    QTest::keyClick(busca.RzDBGrid1, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(codigos(busca), crescente);
    EXPECT_EQ(busca.lblQuantidade->text(), "601");

    // A second click: descending, over every match again.
    clicarTitulo(busca.RzDBGrid1, cliente);
    EXPECT_EQ(codigos(busca), esperado("cl.cliente DESC, c.codchamado DESC").mid(0, busca.qryChamados->linhas()));
    EXPECT_GE(busca.qryChamados->linhas(), PAGINA_PESQUISA_CHAMADOS);

    // A new search lists newest first again.
    QTest::keyClicks(busca.Edit1, "POSTO");
    EXPECT_EQ(codigos(busca), esperado("c.codchamado DESC").mid(0, PAGINA_PESQUISA_CHAMADOS));
    EXPECT_EQ(busca.qryChamados->colunaOrdenada(), -1);
}

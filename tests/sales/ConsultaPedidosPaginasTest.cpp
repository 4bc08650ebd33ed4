// The order search over more orders than one page: the first page at once,
// the count and total of every order, PageDown and End read the rest in the
// list's order (colours included), a title click sorts every order and stays
// while the user types, and F3 prints every order, not only those on screen.
#include "core/Sessao.h"
#include "printing/TextReport.h"
#include "sales/EstacaoTrabalho.h"
#include "sales/TfrmConsultaPedidos.h"
#include "screens/base/Grade.h"
#include "screens/base/ModeloPaginado.h"
#include "tests/sales/DadosVendas.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::vendas;
using namespace telvara::teste;

namespace {

const QDate kHoje(2026, 12, 18);
constexpr int kPedidos = 700;

// The seeded orders, as the test knows them.
struct Pedido {
    qint64 numped;
    int dias;            // days before today
    QString cliente;
    std::optional<int> total;
    std::optional<int> desconto;
    bool cancelado;
    bool faturado;
};

Pedido pedido(int seq) {
    Pedido p;
    p.numped = 1000 + seq;
    p.dias = seq % 50;
    // ALFA's orders are all of the oldest day: last in the list's own order.
    p.cliente = seq % 50 == 49 ? QStringLiteral("AUTO POSTO ALFA")
                               : (seq % 2 ? QStringLiteral("POSTO BETA") : QStringLiteral("POSTO ESTRELA"));
    if (seq % 11 != 0) p.total = seq;
    if (seq % 7 != 0) p.desconto = 1;
    p.cancelado = seq % 97 == 0;
    p.faturado = seq % 10 == 3;
    return p;
}

class ConsultaPedidosPaginasTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        entrarComo(QStringLiteral("2"));
        anterior_ = definirEstacaoTrabalho({[] { return QDateTime(kHoje, QTime(10, 0)); }, [] { return QStringLiteral("10.0.0.5"); }});
        TextReport::definirDestino([this](TextReport& r) { impressos << r.paginas(); });
        executarSql(QStringLiteral("INSERT INTO cadempresa (codempresa, razaosocial, apelido) VALUES (1, 'MATRIZ', 'MATRIZ')"));
        estadoPrincipal().QtdeEmpresas = 1;
        executarSql(QStringLiteral("INSERT INTO cadusurfilial (codusur, codfilial) VALUES (4, 1)"));
        clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
        clienteVenda(31, QStringLiteral("AUTO POSTO ALFA"));
        clienteVenda(32, QStringLiteral("POSTO BETA"));
        // The same rule as pedido(seq), written as SQL.
        executarSql(QStringLiteral(
                        "INSERT INTO pedido (numped, tipopedido, dtpedido, codcli, Estatistica, codfilial, vltotal,"
                        " vldesconto, dtcancel, dtfatura)"
                        " SELECT 1000 + seq, IF(seq % 97 = 0, 'C', 'I'), DATE_SUB(?, INTERVAL seq % 50 DAY),"
                        " IF(seq % 50 = 49, 31, IF(seq % 2 = 1, 32, 30)), IF(seq % 97 = 0, 'N', 'S'), 1,"
                        " IF(seq % 11 = 0, NULL, seq), IF(seq % 7 = 0, NULL, 1), IF(seq % 97 = 0, ?, NULL),"
                        " IF(seq % 10 = 3, ?, NULL)"
                        " FROM seq_1_to_700"),
                    {kHoje, kHoje, kHoje});
        for (int s = 1; s <= kPedidos; ++s) {
            const Pedido p = pedido(s);
            if (!p.cancelado) todos_ << p;
        }
    }
    void TearDown() override {
        TextReport::definirDestino({});
        definirEstacaoTrabalho(anterior_);
        TesteComBanco::TearDown();
    }
    // The orders of the list (the cancelled ones are not), newest first,
    // then by customer and number; or those of a customer name.
    QList<qint64> esperados(const QString& contem = {}) const {
        QList<Pedido> l;
        for (const Pedido& p : todos_)
            if (p.cliente.contains(contem)) l << p;
        std::sort(l.begin(), l.end(), [](const Pedido& a, const Pedido& b) {
            return std::tie(a.dias, a.cliente, a.numped) < std::tie(b.dias, b.cliente, b.numped);
        });
        QList<qint64> r;
        for (const Pedido& p : l) r << p.numped;
        return r;
    }
    Dinheiro somaEsperada() const {
        Dinheiro soma;
        for (const Pedido& p : todos_) soma += Dinheiro::deBanco(QVariant(p.total.value_or(0) - p.desconto.value_or(0)));
        return soma;
    }
    static QList<qint64> numeros(const TfrmConsultaPedidos& t) {
        QList<qint64> r;
        for (int i = 0; i < t.qryEst->linhas(); ++i) r << t.qryEst->valor(i, QStringLiteral("numped")).toLongLong();
        return r;
    }
    // The count and sum come from a worker after the page: waits for them.
    static void esperarTotais(TfrmConsultaPedidos& t) {
        if (!t.qryEst->lendoTotais()) return;
        QSignalSpy lidos(t.qryEst, &ModeloPaginado::totaisLidos);
        ASSERT_TRUE(lidos.wait(60000));
    }
    static void clicarTitulo(Grade* g, int coluna) {
        QHeaderView* h = g->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2));
    }

    QList<Pedido> todos_;
    QList<QVector<PaginaRelatorio>> impressos;
    EstacaoTrabalho anterior_;
};

} // namespace

TEST_F(ConsultaPedidosPaginasTest, UmaPaginaNaTelaTotaisDeTodosEOrestoAoRolar) {
    MensagensTeste msgs;
    TfrmConsultaPedidos t(nullptr);
    const QList<qint64> todos = esperados();
    const int pagina = t.qryEst->pagina();
    ASSERT_LT(pagina, todos.size());
    EXPECT_EQ(numeros(t), todos.mid(0, pagina));
    // The page is there before the totals come (they arrive through the
    // event loop, which has not run yet).
    ASSERT_TRUE(t.qryEst->lendoTotais());
    EXPECT_EQ(t.lblQuantidade->text(), QString());
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    esperarTotais(t);
    EXPECT_EQ(t.lblQuantidade->text(), QString::number(todos.size()));
    EXPECT_EQ(t.lblQuantidadeTopo->text(), QStringLiteral("A quantidade de pedidos é de: %1").arg(todos.size()));
    EXPECT_EQ(t.lblTotal->text(), somaEsperada().formatar(QStringLiteral("##,##0.00")));

    // PageDown from the first row reads the next page as the cursor gets there.
    clicarLinha(t.DBGrid1, 0);
    for (int i = 0; i < 100 && t.DBGrid1->linhaAtual() < pagina; ++i) QTest::keyClick(t.DBGrid1, Qt::Key_PageDown);
    EXPECT_GE(t.DBGrid1->linhaAtual(), pagina);
    EXPECT_EQ(numeros(t), todos.mid(0, t.qryEst->linhas()));

    // End: every order, the cursor on the oldest.
    QTest::keyClick(t.DBGrid1, Qt::Key_End);
    EXPECT_EQ(numeros(t), todos);
    EXPECT_EQ(t.DBGrid1->linhaAtual(), todos.size() - 1);
    EXPECT_EQ(t.qryEst->valor(t.DBGrid1->linhaAtual(), QStringLiteral("cliente")).toString(),
              QStringLiteral("AUTO POSTO ALFA"));
    // The totals did not move while the rows came.
    EXPECT_EQ(t.lblQuantidade->text(), QString::number(todos.size()));

    // A name typed: its orders only, from the first page again; all of them
    // on it, so the totals are theirs at once.
    digitar(t.edtTexto, QStringLiteral("ALFA"));
    EXPECT_EQ(numeros(t), esperados(QStringLiteral("ALFA")));
    EXPECT_FALSE(t.qryEst->lendoTotais());
    EXPECT_EQ(t.lblQuantidade->text(), QStringLiteral("%1").arg(esperados(QStringLiteral("ALFA")).size(), 2, 10, QChar(u'0')));
    Dinheiro alfa;
    for (const Pedido& p : todos_)
        if (p.cliente.contains(QStringLiteral("ALFA"))) alfa += Dinheiro::deBanco(QVariant(p.total.value_or(0) - p.desconto.value_or(0)));
    EXPECT_EQ(t.lblTotal->text(), alfa.formatar(QStringLiteral("##,##0.00")));
    digitar(t.edtTexto, QString());
    EXPECT_EQ(numeros(t), todos.mid(0, pagina));
    esperarTotais(t);
    EXPECT_EQ(t.lblTotal->text(), somaEsperada().formatar(QStringLiteral("##,##0.00")));
    EXPECT_TRUE(msgs.dialogos.isEmpty());
}

TEST_F(ConsultaPedidosPaginasTest, CoresSeguemCadaPedidoNasPaginasSeguintes) {
    TfrmConsultaPedidos t(nullptr);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    clicar(t.rgTipo->button(int(TipoConsulta::Cancelado)));
    // Cancelled orders only (invoiced or not): maroon.
    ASSERT_EQ(t.qryEst->linhas(), kPedidos / 97);
    for (int i = 0; i < t.qryEst->linhas(); ++i) EXPECT_EQ(t.DBGrid1->corDaLinha(i).fundo, QColor(128, 0, 0)) << i;
    clicar(t.rgTipo->button(int(TipoConsulta::Todos)));
    clicarLinha(t.DBGrid1, 0);
    QTest::keyClick(t.DBGrid1, Qt::Key_End);
    ASSERT_EQ(t.qryEst->linhas(), todos_.size());
    // Every row past the first page has its own order's colour: blue when
    // invoiced, none otherwise (the cursor's row shows the selection).
    QHash<qint64, bool> faturado;
    for (const Pedido& p : todos_) faturado.insert(p.numped, p.faturado);
    int azuis = 0;
    for (int i = t.qryEst->pagina(); i < t.qryEst->linhas() - 1; ++i) {
        const qint64 n = t.qryEst->valor(i, QStringLiteral("numped")).toLongLong();
        const auto cor = t.DBGrid1->corDaLinha(i).fundo;
        if (faturado.value(n)) {
            EXPECT_EQ(cor, QColor(0, 0, 255)) << n;
            ++azuis;
        } else {
            EXPECT_FALSE(cor.has_value()) << n;
        }
    }
    EXPECT_GT(azuis, 0);
}

TEST_F(ConsultaPedidosPaginasTest, TituloOrdenaTodosOsPedidosEAOrdemFicaAoDigitar) {
    TfrmConsultaPedidos t(nullptr);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    const int cliente = t.qryEst->indiceColuna(QStringLiteral("cliente"));
    clicarTitulo(t.DBGrid1, cliente);
    // ALFA's orders are the oldest, far past the first page: first by name.
    EXPECT_EQ(t.qryEst->valor(0, QStringLiteral("cliente")).toString(), QStringLiteral("AUTO POSTO ALFA"));
    EXPECT_EQ(t.DBGrid1->linhaAtual(), 0);
    clicarTitulo(t.DBGrid1, cliente);
    EXPECT_EQ(t.qryEst->valor(0, QStringLiteral("cliente")).toString(), QStringLiteral("POSTO ESTRELA"));

    // Typing searches again, in the chosen order; End reads the rest in it.
    digitar(t.edtTexto, QStringLiteral("POSTO"));
    EXPECT_EQ(t.qryEst->colunaOrdenada(), cliente);
    clicarLinha(t.DBGrid1, 0);
    QTest::keyClick(t.DBGrid1, Qt::Key_End);
    ASSERT_EQ(t.qryEst->linhas(), esperados(QStringLiteral("POSTO")).size());
    QStringList nomes;
    for (int i = 0; i < t.qryEst->linhas(); ++i) nomes << t.qryEst->valor(i, QStringLiteral("cliente")).toString();
    QStringList decrescente = nomes;
    std::sort(decrescente.begin(), decrescente.end(), std::greater<>());
    EXPECT_EQ(nomes, decrescente);
    EXPECT_EQ(nomes.last(), QStringLiteral("AUTO POSTO ALFA"));
}

TEST_F(ConsultaPedidosPaginasTest, F3ImprimeTodosOsPedidosNaoSoOsDaTela) {
    TfrmConsultaPedidos t(nullptr);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    ASSERT_LT(t.qryEst->linhas(), todos_.size());
    t.DBGrid1->setFocus();
    QTest::keyClick(t.DBGrid1, Qt::Key_F3);
    ASSERT_EQ(impressos.size(), 1);
    // Every order's number on some page, and the totals of all of them.
    QSet<QString> linhas;
    QString rodape;
    for (const PaginaRelatorio& p : impressos.first())
        for (const TextoPagina& x : p.textos) {
            linhas.insert(x.texto.trimmed());
            if (x.texto.startsWith(QStringLiteral("QUANTIDADE"))) rodape = p.linhaTexto(x.linha);
        }
    for (const Pedido& p : todos_) EXPECT_TRUE(linhas.contains(QString::number(p.numped))) << p.numped;
    EXPECT_TRUE(rodape.contains(QString::number(todos_.size()))) << rodape.toStdString();
    EXPECT_TRUE(rodape.endsWith(somaEsperada().formatar(QStringLiteral("##,##0.00")))) << rodape.toStdString();
}

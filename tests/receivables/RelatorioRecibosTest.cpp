/*
 * Checks the receipts report over one set of rows at three levels: the rows and totals from
 * RelatorioRecibos, the filter screen, and the printed pages. The filter picks the rows, the
 * totals add valor less desconto, and the summary counts open, settled and cancelled receipts
 * whatever state is chosen. The fixture fixes the clock and catches each printed report, so tests
 * can read its pages line by line or as a PDF. Both hooks are static and have to be put back after
 * each test.
 */
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "printing/SaidaRelatorio.h"
#include "printing/TextReport.h"
#include "receivables/RelatorioRecibos.h"
#include "receivables/TfrmRelRecibo.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/LeituraPdf.h"
#include "DadosRecibos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

// March 2026: 101 open (150 - 10), 102 settled, 103 cancelled, 104 open of a
// customer without a row, 105 settled and then cancelled; 106 in February
// 2026 and 117 in March 2025, both open.
void inserirRecibosDoMes() {
    inserirClientesRecibo();
    // Net amounts, from which the expected totals follow: 101 is 140, 102 is 20, 103 is 30, 104 is
    // 50 and 105 is 70, making 310 for March 2026. 106 adds 100 and 117 adds 5; its NULL discount
    // must count as zero, or the row would drop out of the sum.
    executarSql("INSERT INTO recibo (codrecibo, dtrecibo, codcliente, valor, desconto, dtquitacao, cancelado, DtCancel)"
                " VALUES (101, '2026-03-02', 1, 150, 10, NULL, 'N', NULL),"
                " (102, '2026-03-03', 2, 20, 0, '2026-03-10', 'N', NULL),"
                " (103, '2026-03-04', 1, 30, 0, NULL, 'S', '2026-03-05'),"
                " (104, '2026-03-05', 99, 50, 0, NULL, 'N', NULL),"
                " (105, '2026-03-31', 2, 75, 5, '2026-04-01', 'S', '2026-04-02'),"
                " (106, '2026-02-28', 1, 100, 0, NULL, 'N', NULL),"
                " (117, '2025-03-15', 1, 5, NULL, NULL, 'N', NULL)");
}

// Keeps the order of the rows, so comparing with a list of numbers checks the sorting too.
QList<int> numeros(const QList<LinhaRelRecibo>& linhas) {
    QList<int> r;
    for (const LinhaRelRecibo& l : linhas) r << l.codrecibo;
    return r;
}

// Holds the screen under test and what the last printed report left behind. A test sets pdf before
// printing if it also wants the report as a file; impressos tells a report that was printed from
// one that never came.
class RelatorioRecibosTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        inserirRecibosDoMes();
        sessao().UsuarioLogin = QStringLiteral("ANA");
        // A fixed clock decides the month and year the screen opens on and the time printed in the
        // header, so the expected texts do not depend on the day of the run.
        TfrmRelRecibo::Agora = [] { return QDateTime(QDate(2026, 3, 20), QTime(14, 30, 5)); };
        // The lambda holds a pointer to this fixture, so TearDown must remove it before the
        // fixture goes away. The ASSERT inside leaves only the lambda on failure; the test itself
        // goes on with the pages already copied.
        TextReport::definirDestino([this](TextReport& r) {
            ++impressos;
            paginas = r.paginas();
            if (!pdf.isEmpty()) ASSERT_TRUE(saida::gravarPdf(r, pdf, nullptr));
        });
    }
    void TearDown() override {
        // The screen goes first, while the database and the hooks it was opened with are still
        // there.
        tela.reset();
        TextReport::definirDestino({});
        // Agora is static and would otherwise keep the fixed date for tests that run later in the
        // same process.
        TfrmRelRecibo::Agora = [] { return QDateTime::currentDateTime(); };
        TesteComBanco::TearDown();
    }
    void abrir() {
        tela = std::make_unique<TfrmRelRecibo>();
        tela->show();
        // Typing and choosing need an active window. A failure here returns from abrir only, not
        // from the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    // Reads the receipt numbers from the screen's own query, in the order shown, rather than
    // asking the database again.
    QList<int> listados() const {
        QList<int> r;
        for (int i = 0; i < tela->qryRecibos->linhas(); ++i)
            r << tela->qryRecibos->valor(i, QStringLiteral("codrecibo")).toInt();
        return r;
    }
    // Joins the first three columns of each summary row, giving texts such as "QUITADOS 2 90,00",
    // so one comparison covers the whole summary.
    QString resumoNaTela() const {
        QStringList r;
        for (int i = 0; i < tela->qryResumo->linhas(); ++i)
            r << QStringLiteral("%1 %2 %3")
                     .arg(tela->qryResumo->texto(i, 0), tela->qryResumo->texto(i, 1), tela->qryResumo->texto(i, 2));
        return r.join(QLatin1String(" | "));
    }
    std::unique_ptr<TfrmRelRecibo> tela;
    int impressos = 0;
    QVector<PaginaRelatorio> paginas;
    QString pdf;
};

TEST_F(RelatorioRecibosTest, FiltrosListamOsRecibosEContamOQueEListado) {
    // The month and year are filled in even where porMes or porAno is false, which shows that an
    // unticked part is ignored: March without the year brings in 117 from 2025, 310 + 5 = 315. The
    // states overlap, as 105 is both settled and cancelled and is listed under either. A typed %
    // finds nothing because no customer name contains one.
    struct Caso {
        const char* nome;
        bool porMes, porAno;
        int mes, ano;
        EstadoRelRecibo estado;
        CampoRelRecibo campo;
        const char* texto;
        QList<int> esperados;
        const char* total;
    } casos[] = {
        {"mês inteiro", true, true, 3, 2026, EstadoRelRecibo::Todos, CampoRelRecibo::Cliente, "",
         {101, 102, 103, 104, 105}, "310,00"},
        {"em aberto", true, true, 3, 2026, EstadoRelRecibo::EmAberto, CampoRelRecibo::Cliente, "", {101, 104}, "190,00"},
        {"quitados", true, true, 3, 2026, EstadoRelRecibo::Quitados, CampoRelRecibo::Cliente, "", {102, 105}, "90,00"},
        {"cancelados", true, true, 3, 2026, EstadoRelRecibo::Cancelados, CampoRelRecibo::Cliente, "", {103, 105},
         "100,00"},
        {"só o ano", false, true, 3, 2026, EstadoRelRecibo::Todos, CampoRelRecibo::Cliente, "",
         {101, 102, 103, 104, 105, 106}, "410,00"},
        {"só o mês", true, false, 3, 2026, EstadoRelRecibo::Todos, CampoRelRecibo::Cliente, "",
         {101, 102, 103, 104, 105, 117}, "315,00"},
        {"tudo", false, false, 3, 2026, EstadoRelRecibo::Todos, CampoRelRecibo::Cliente, "",
         {101, 102, 103, 104, 105, 106, 117}, "415,00"},
        {"nome do cliente", true, true, 3, 2026, EstadoRelRecibo::Todos, CampoRelRecibo::Cliente, "ALFA", {101, 103},
         "170,00"},
        {"cnpj", false, false, 3, 2026, EstadoRelRecibo::Todos, CampoRelRecibo::Cnpj, "345.678", {101, 103, 106, 117},
         "275,00"},
        {"número em aberto", true, true, 3, 2026, EstadoRelRecibo::EmAberto, CampoRelRecibo::Recibo, "4", {104},
         "50,00"},
        {"curinga digitado", false, false, 3, 2026, EstadoRelRecibo::Todos, CampoRelRecibo::Cliente, "%", {}, "0,00"},
        {"mês sem recibos", true, true, 7, 2026, EstadoRelRecibo::Todos, CampoRelRecibo::Cliente, "", {}, "0,00"},
    };
    for (const Caso& c : casos) {
        FiltroRelRecibo f;
        f.porMes = c.porMes;
        f.porAno = c.porAno;
        f.mes = c.mes;
        f.ano = c.ano;
        f.estado = c.estado;
        f.campo = c.campo;
        f.texto = QString::fromUtf8(c.texto);
        const QList<LinhaRelRecibo> linhas = RelatorioRecibos::ler(f);
        EXPECT_EQ(numeros(linhas), c.esperados) << c.nome;
        const TotaisRelRecibo t = RelatorioRecibos::totais(linhas);
        // The totals are computed from the rows just read, so the count must equal the number of
        // receipts listed, and an empty list gives 0 and 0,00.
        EXPECT_EQ(t.quantidade, c.esperados.size()) << c.nome;
        EXPECT_EQ(t.valor.formatar(), QString::fromUtf8(c.total)) << c.nome;
    }
}

TEST_F(RelatorioRecibosTest, ResumoIgnoraOEstadoEscolhidoEContaCadaEstado) {
    // porMes and porAno keep their defaults, which must both be on: without the month, receipt 106
    // would raise the open total from 190 to 290.
    FiltroRelRecibo f;
    f.mes = 3;
    f.ano = 2026;
    for (EstadoRelRecibo e : {EstadoRelRecibo::Todos, EstadoRelRecibo::Quitados, EstadoRelRecibo::Cancelados}) {
        f.estado = e;
        const QList<ResumoRelRecibo> r = RelatorioRecibos::resumo(f);
        // Three rows come back in a fixed order, which the indexes below rely on.
        ASSERT_EQ(r.size(), 3);
        // The open ones include the receipt whose customer has no row.
        EXPECT_EQ(r[0].tipo, "EM ABERTO");
        EXPECT_EQ(r[0].quantidade, 2);
        EXPECT_EQ(r[0].total.formatar(), "190,00");
        // 105 is settled and cancelled: it counts in both rows.
        EXPECT_EQ(r[1].tipo, "QUITADOS");
        EXPECT_EQ(r[1].quantidade, 2);
        EXPECT_EQ(r[1].total.formatar(), "90,00");
        EXPECT_EQ(r[2].tipo, "CANCELADOS");
        EXPECT_EQ(r[2].quantidade, 2);
        EXPECT_EQ(r[2].total.formatar(), "100,00");
    }
    // The state is still Cancelados from the last round, yet the settled row counts two. The name,
    // unlike the state, does narrow the summary: 102 and 105 are settled, and only 105, worth 75 -
    // 5 = 70, is cancelled.
    f.texto = QStringLiteral("JOAO");
    const QList<ResumoRelRecibo> r = RelatorioRecibos::resumo(f);
    EXPECT_EQ(r[0].quantidade, 0);
    EXPECT_EQ(r[1].quantidade, 2);
    EXPECT_EQ(r[2].quantidade, 1);
    EXPECT_EQ(r[2].total.formatar(), "70,00");
}

TEST_F(RelatorioRecibosTest, TelaAbreNoMesCorrenteEFiltraAoDigitarEEscolher) {
    abrir();
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("RELATÓRIO DE RECIBOS"));
    EXPECT_EQ(tela->cbMes->currentText(), "MARÇO");
    EXPECT_EQ(tela->edtAno->value(), 2026);
    EXPECT_EQ(tela->cbCampo->currentText(), "CLIENTE");
    EXPECT_EQ(tela->cbSituacao->currentText(), "TODOS");
    EXPECT_EQ(listados(), (QList<int>{101, 102, 103, 104, 105}));
    // The count is padded to two digits, on the screen as in print.
    EXPECT_EQ(tela->lblQuantidade->text(), "05");
    EXPECT_EQ(tela->lblValorTotal->text(), "310,00");
    // The column shows the net amount, 150 - 10, not the stored valor.
    EXPECT_EQ(tela->qryRecibos->texto(0, tela->qryRecibos->indiceColuna("vlrecibo")), "140,00");
    EXPECT_EQ(resumoNaTela(), "EM ABERTO 2 190,00 | QUITADOS 2 90,00 | CANCELADOS 2 100,00");
    // Settled in blue, cancelled struck through, both for 105.
    EXPECT_EQ(tela->DBGrid1->corDaLinha(1).texto, QColor(Qt::blue));
    // Grid rows 0 to 4 are receipts 101 to 105. Row 1 is 102, settled but not cancelled, so it has
    // the colour without the line through it.
    EXPECT_FALSE(tela->DBGrid1->corDaLinha(1).riscado);
    EXPECT_TRUE(tela->DBGrid1->corDaLinha(2).riscado);
    EXPECT_EQ(tela->DBGrid1->corDaLinha(4).texto, QColor(Qt::blue));
    EXPECT_TRUE(tela->DBGrid1->corDaLinha(4).riscado);
    EXPECT_FALSE(tela->DBGrid1->corDaLinha(0).riscado);

    escolher(tela->cbSituacao, QStringLiteral("EM ABERTO"));
    EXPECT_EQ(listados(), (QList<int>{101, 104}));
    EXPECT_EQ(tela->lblQuantidade->text(), "02");
    EXPECT_EQ(tela->lblValorTotal->text(), "190,00");
    // The list shrank to the two open receipts, but the summary is the same as before the choice.
    EXPECT_EQ(resumoNaTela(), "EM ABERTO 2 190,00 | QUITADOS 2 90,00 | CANCELADOS 2 100,00");

    escolher(tela->cbCampo, QStringLiteral("RECIBO"));
    digitar(tela->edtFiltro, QStringLiteral("4"));
    EXPECT_EQ(listados(), QList<int>{104});
    // The typed number reaches the summary as well: only 104 is left, and the states without
    // receipts stay as rows of zeros.
    EXPECT_EQ(resumoNaTela(), "EM ABERTO 1 50,00 | QUITADOS 0 0,00 | CANCELADOS 0 0,00");

    // The field stays on RECIBO; with an empty text it must not restrict anything.
    digitar(tela->edtFiltro, QString());
    escolher(tela->cbSituacao, QStringLiteral("TODOS"));
    marcar(tela->chkMes, false);
    EXPECT_FALSE(tela->cbMes->isEnabled());
    // Without the month the year still applies, so February's 106 comes in and 117 of 2025 stays
    // out until the year is unticked too.
    EXPECT_EQ(listados(), (QList<int>{101, 102, 103, 104, 105, 106}));
    marcar(tela->chkAno, false);
    EXPECT_FALSE(tela->edtAno->isEnabled());
    EXPECT_EQ(listados(), (QList<int>{101, 102, 103, 104, 105, 106, 117}));
    EXPECT_EQ(tela->lblQuantidade->text(), "07");
    EXPECT_EQ(tela->lblValorTotal->text(), "415,00");
    EXPECT_EQ(impressos, 0) << "nothing printed by the filters";
}

TEST_F(RelatorioRecibosTest, ImpressoComCoresTotaisECabecalho) {
    QTemporaryDir pasta;
    // The path has to be set before the click, because the print hook looks at it. The folder is
    // removed when pasta goes out of scope, so the PDF is read inside this test.
    pdf = pasta.filePath(QStringLiteral("recibos.pdf"));
    abrir();
    clicar(tela->btnImprimir);
    ASSERT_EQ(impressos, 1);
    ASSERT_EQ(paginas.size(), 1);
    const PaginaRelatorio& p = paginas[0];
    // Page lines count from 1, and the printed text has no accents, unlike the window title and
    // the month list.
    EXPECT_EQ(p.linhaTexto(1).trimmed().left(20), "RELATORIO DE RECIBOS");
    EXPECT_TRUE(p.linhaTexto(1).endsWith("Pagina: 1 de 1")) << p.linhaTexto(1).toStdString();
    EXPECT_TRUE(p.linhaTexto(2).startsWith("MES: MARCO")) << p.linhaTexto(2).toStdString();
    EXPECT_TRUE(p.linhaTexto(2).contains("TODOS"));
    EXPECT_TRUE(p.linhaTexto(2).endsWith("Impresso em: 20/03/2026 14:30:05"));
    EXPECT_TRUE(p.linhaTexto(3).startsWith("ANO: 2026"));
    EXPECT_TRUE(p.linhaTexto(3).endsWith("Impresso por: ANA"));
    EXPECT_TRUE(p.linhaTexto(4).startsWith("CODIGO   CLIENTE")) << p.linhaTexto(4).toStdString();
    EXPECT_EQ(p.linhaTexto(5), QString(96, u'-'));
    // 150 - 10 prints as 140,00; the customer without a row prints without a name.
    EXPECT_EQ(p.textosDaLinha(6).first().texto, "101");
    EXPECT_EQ(p.textosDaLinha(6).last().texto.trimmed(), "140,00");
    EXPECT_EQ(p.textosDaLinha(6).value(1).texto, "POSTO ALFA LTDA");
    // A row with a customer has four texts; here the name is left out altogether instead of being
    // printed empty.
    EXPECT_EQ(p.textosDaLinha(9).size(), 3) << "number, date and amount of receipt 104";
    // Colours: open black, settled blue, cancelled red (also when settled).
    EXPECT_EQ(corDoTexto(p.textosDaLinha(6).first().estilos), 0);
    EXPECT_TRUE(p.textosDaLinha(7).first().azul());
    EXPECT_TRUE(p.textosDaLinha(8).first().vermelho());
    // Receipt 105 is settled and cancelled. On paper the cancelled colour wins, while the grid
    // shows it blue and struck through.
    EXPECT_TRUE(p.textosDaLinha(10).first().vermelho());
    EXPECT_TRUE(p.textosDaLinha(10).last().vermelho());
    EXPECT_EQ(p.linhaTexto(11), QString(96, u'-'));
    EXPECT_EQ(p.linhaTexto(12), "QUANTIDADE: 05");
    EXPECT_EQ(p.linhaTexto(13), "VALOR.....: 310,00");
    const QString texto = textoDoPdf(pdf);
    // The gaps between columns may come out of the PDF with any number of blanks, hence the
    // pattern.
    EXPECT_TRUE(texto.contains(QRegularExpression("101\\s+POSTO ALFA LTDA\\s+02/03/2026\\s+140,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("VALOR.....: 310,00"));
}

TEST_F(RelatorioRecibosTest, SemMesEAnoImprimeTodos) {
    abrir();
    marcar(tela->chkMes, false);
    marcar(tela->chkAno, false);
    escolher(tela->cbSituacao, QStringLiteral("QUITADOS"));
    clicar(tela->btnImprimir);
    ASSERT_EQ(impressos, 1);
    EXPECT_TRUE(paginas[0].linhaTexto(2).startsWith("MES: TODOS"));
    EXPECT_TRUE(paginas[0].linhaTexto(2).contains("QUITADOS"));
    EXPECT_TRUE(paginas[0].linhaTexto(3).startsWith("ANO: TODOS"));
    EXPECT_EQ(paginas[0].linhaTexto(9), "QUANTIDADE: 02");
}

TEST_F(RelatorioRecibosTest, NoventaRecibosImprimemOitentaETresMaisSete) {
    executarSql("DELETE FROM recibo");
    // seq_1_to_90 is a table MariaDB's sequence engine makes up on the fly, so the test needs that
    // server. The month's rows are deleted first so that the numbers run exactly from 1 to 90.
    executarSql("INSERT INTO recibo (codrecibo, dtrecibo, codcliente, valor, desconto, cancelado)"
                " SELECT seq, '2026-03-10', 1, 1, 0, 'N' FROM seq_1_to_90");
    abrir();
    clicar(tela->btnImprimir);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_EQ(paginas[0].textosDaLinha(88).first().texto, "83");
    // No rule or totals close the first page; they come once, after the last receipt, and cover
    // both pages.
    EXPECT_TRUE(paginas[0].textosDaLinha(89).isEmpty());
    EXPECT_TRUE(paginas[1].linhaTexto(1).endsWith("Pagina: 2 de 2"));
    EXPECT_EQ(paginas[1].textosDaLinha(6).first().texto, "84");
    EXPECT_EQ(paginas[1].textosDaLinha(12).first().texto, "90");
    EXPECT_EQ(paginas[1].linhaTexto(13), QString(96, u'-'));
    EXPECT_EQ(paginas[1].linhaTexto(14), "QUANTIDADE: 90");
    EXPECT_EQ(paginas[1].linhaTexto(15), "VALOR.....: 90,00");
}

} // namespace

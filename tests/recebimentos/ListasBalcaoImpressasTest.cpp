/*
 * Prints the desk's two lists, pending orders and invoiced receivables, and checks the resulting
 * pages line by line. A print button on the form builds a text report, which the fixture
 * intercepts, keeping its title and pages and, when a path is set, writing it as a PDF. The tests
 * then read the pages by line number, counted from 1: four lines of heading, a rule, the rows,
 * another rule and two totals. They cover an empty list, the page break and the agreement between
 * the filters on screen and the rows on paper. The clock is fixed because the print time appears
 * in the heading.
 */
#include "BalcaoDeTeste.h"

#include "printing/SaidaRelatorio.h"
#include "printing/TextReport.h"
#include "receivables/TfrmRecebimentos.h"
#include "screens/base/Grade.h"
#include "tests/support/Entrada.h"
#include "tests/support/LeituraPdf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

class ListasBalcaoTest : public BalcaoTeste {
protected:
    void SetUp() override {
        BalcaoTeste::SetUp();
        TfrmRecebimentos::Agora = [] { return QDateTime(QDate(2026, 1, 31), QTime(9, 15, 0)); };
        // Runs while the button's click is still being handled, so this is the moment to read the
        // progress bar, which is back at zero once printing ends. The PDF is also written here,
        // while the report exists.
        TextReport::definirDestino([this](TextReport& r) {
            ++impressos;
            titulo = r.TitulodoRelatorio;
            paginas = r.paginas();
            if (!pdf.isEmpty()) ASSERT_TRUE(saida::gravarPdf(r, pdf, nullptr));
            if (frmRecebimentos) progressoNoFim = frmRecebimentos->ProgressBar1->value();
        });
    }
    // Drops the lambda that points at this fixture and gives the form back the real clock, as both
    // are shared by the whole process.
    void TearDown() override {
        TextReport::definirDestino({});
        TfrmRecebimentos::Agora = [] { return QDateTime::currentDateTime(); };
        BalcaoTeste::TearDown();
    }
    int impressos = 0;
    // Starts at -1 so that a report that never arrived cannot be confused with a bar standing at
    // 0.
    int progressoNoFim = -1;
    QString titulo;
    QVector<PaginaRelatorio> paginas;
    // Empty means that no file is written; a test sets it just before the print it wants to read
    // back as PDF.
    QString pdf;
};

TEST_F(ListasBalcaoTest, ListaVaziaImprimeUmaPaginaComZeros) {
    struct Caso {
        const char* botao;
        const char* titulo;
        QStringList titulos;
    } casos[] = {
        {"btnImprimirPendentes", "RELACAO DE PEDIDOS PENDENTES",
         {"PEDIDO", "MOEDA", "DATA", "CHAMADO", "CLIENTE", "VALOR"}},
        {"btnImprimirFaturados", "FATURADOS PENDENTES",
         {"PEDIDO", "MOEDA", "FATURAMENTO", "VENCIMENTO", "CLIENTE", "USUARIO", "VALOR"}},
    };
    TfrmRecebimentos* t = abrir();
    for (const Caso& c : casos) {
        // Without this, a button that printed nothing would pass on the page left by the previous
        // one.
        paginas.clear();
        clicar(t->findChild<QPushButton*>(QString::fromLatin1(c.botao)));
        ASSERT_EQ(paginas.size(), 1) << c.botao;
        const PaginaRelatorio& p = paginas[0];
        // Compares just the start of the line, since the same line ends with the page number.
        EXPECT_EQ(p.linhaTexto(1).trimmed().left(int(strlen(c.titulo))), QString::fromLatin1(c.titulo)) << c.botao;
        EXPECT_TRUE(p.linhaTexto(1).endsWith("PAGINA: 1 de 1")) << p.linhaTexto(1).toStdString();
        EXPECT_TRUE(p.linhaTexto(2).contains("FILTRO: CLIENTE")) << p.linhaTexto(2).toStdString();
        EXPECT_TRUE(p.linhaTexto(2).endsWith("IMPRESSO POR: ANA"));
        EXPECT_TRUE(p.linhaTexto(3).endsWith("IMPRESSO EM: 31/01/2026 09:15:00"));
        QStringList titulos;
        for (const TextoPagina& x : p.textosDaLinha(4)) titulos << x.texto;
        EXPECT_EQ(titulos, c.titulos) << c.botao;
        EXPECT_TRUE(p.linhaTexto(4).endsWith("VALOR"));
        EXPECT_EQ(p.linhaTexto(5), QString(96, u'-'));
        EXPECT_EQ(p.linhaTexto(6), QString(96, u'-'));
        // Both totals end in column 32: a label of 17 characters, then 13 spaces and "00" here, or
        // 11 spaces and "0,00" on the next line.
        EXPECT_EQ(p.linhaTexto(7), QStringLiteral("QUANTIDADE TOTAL:") + QString(13, u' ') + QStringLiteral("00"));
        EXPECT_EQ(p.linhaTexto(8), QStringLiteral("VALOR TOTAL.....:") + QString(11, u' ') + QStringLiteral("0,00"));
    }
    EXPECT_EQ(impressos, 2);
}

TEST_F(ListasBalcaoTest, OctogesimaTerceiraLinhaEAUltimaDaPrimeiraPagina) {
    // Creates orders 1001 to 1090 of 10 each from MariaDB's sequence table, so the number of an
    // order tells its place in the list.
    executarSql("INSERT INTO pedido (numped, codcli, dtpedido, tipopedido, Estatistica, vlliquido, CodChamado, codmoeda,"
                " usuariodig, CodMarcacao) SELECT 1000 + seq, 1, '2026-01-10', 'I', 'S', 10, '0', 3, 'ANA', 0"
                " FROM seq_1_to_90");
    TfrmRecebimentos* t = abrir();
    clicar(t->btnImprimirPendentes);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_EQ(paginas[0].textosDaLinha(6).first().texto, "1001");
    EXPECT_EQ(paginas[0].textosDaLinha(88).first().texto, "1083");
    EXPECT_TRUE(paginas[1].linhaTexto(1).endsWith("PAGINA: 2 de 2"));
    EXPECT_EQ(paginas[1].linhaTexto(5), QString(96, u'-'));
    EXPECT_EQ(paginas[1].textosDaLinha(6).first().texto, "1084");
    EXPECT_EQ(paginas[1].textosDaLinha(12).first().texto, "1090");
    EXPECT_EQ(paginas[1].linhaTexto(13), QString(96, u'-'));
    EXPECT_TRUE(paginas[1].linhaTexto(14).endsWith(" 90"));
    EXPECT_TRUE(paginas[1].linhaTexto(15).endsWith(" 900,00"));
    EXPECT_EQ(progressoNoFim, 90) << "the progress bar ran to the number of rows";
    EXPECT_EQ(t->ProgressBar1->value(), 0);
    EXPECT_EQ(t->RzDBGrid1->linhaAtual(), 0) << "back on the first row";
}

TEST_F(ListasBalcaoTest, LinhasImpressasSeguemOFiltro) {
    QTemporaryDir pasta;
    // Customer, date and amount differ so that each filter leaves a recognisable set: BETA drops
    // 501, and the period drops 503.
    inserir(PedidoTeste{.numped = 501, .codcli = 1, .valor = QStringLiteral("1234.50"), .chamado = QStringLiteral("77")});
    inserir(PedidoTeste{.numped = 502, .codcli = 2, .valor = QStringLiteral("10.00")});
    inserir(PedidoTeste{.numped = 503, .codcli = 2, .dtpedido = QDate(2025, 1, 10)}); // before the period
    inserir(ReceberTeste{.codrec = 1, .numped = 601, .codcli = 2, .valor = QStringLiteral("80.00")});
    inserir(ReceberTeste{.codrec = 2, .numped = 602, .codcli = 1, .valor = QStringLiteral("20.00")});
    inserir(ReceberTeste{.codrec = 3, .numped = 603, .codcli = 2, .vencimento = QDate(2027, 1, 1)});
    TfrmRecebimentos* t = abrir();

    digitar(t->edtPedPendente, QStringLiteral("BETA"));
    clicar(t->btnImprimirPendentes);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(paginas[0].textosDaLinha(6).first().texto, "502");
    EXPECT_EQ(paginas[0].linhaTexto(7), QString(96, u'-')) << "503 is outside the period";
    EXPECT_TRUE(paginas[0].linhaTexto(8).endsWith(" 01"));
    EXPECT_TRUE(paginas[0].linhaTexto(9).endsWith(" 10,00"));

    // Set after the first print, so the file holds the unfiltered list that is printed next.
    pdf = pasta.filePath(QStringLiteral("pendentes.pdf"));
    digitar(t->edtPedPendente, QString());
    marcar(t->chkPeriodoPendente, false);
    clicar(t->btnImprimirPendentes);
    // Order 503 is the oldest by date yet comes last, so the printed rows follow the order number.
    const QStringList pedidos = {paginas[0].textosDaLinha(6).first().texto, paginas[0].textosDaLinha(7).first().texto,
                                 paginas[0].textosDaLinha(8).first().texto};
    EXPECT_EQ(pedidos, (QStringList{"501", "502", "503"}));
    const QString texto = textoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QRegularExpression("501\\s+BOLETO\\s+10/01/2026\\s+77\\s+POSTO ALFA\\s+1.234,50")))
        << texto.toStdString();
    // 1.234,50 of order 501, 10,00 of 502 and the default 100,00 of 503.
    EXPECT_TRUE(texto.contains(QRegularExpression("VALOR TOTAL\\.\\.\\.\\.\\.:\\s+1.344,50"))) << texto.toStdString();

    // Stops the lambda from writing the next report over the file.
    pdf.clear();
    escolher(t->cbCampoFaturado, QStringLiteral("CLIENTE"));
    digitar(t->edtFatPendente, QStringLiteral("BETA"));
    clicar(t->btnImprimirFaturados);
    EXPECT_EQ(titulo, "FATURADOS PENDENTES");
    // This reference points into the captured pages, so it holds until another report replaces
    // them.
    const PaginaRelatorio& p = paginas[0];
    EXPECT_EQ(p.textosDaLinha(6).first().texto, "601");
    EXPECT_EQ(p.linhaTexto(7), QString(96, u'-')) << "603 falls due outside the period, 602 is another customer's";
    QStringList campos;
    // Cells are trimmed because the columns may be padded; the comparison is about their content
    // and order.
    for (const TextoPagina& x : p.textosDaLinha(6)) campos << x.texto.trimmed();
    EXPECT_EQ(campos, (QStringList{"601", "BOLETO", "05/01/2026", "20/01/2026", "AUTO POSTO BETA", "ANA", "80,00"}));
}

} // namespace

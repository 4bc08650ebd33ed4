/*
 * Checks the service invoice screen from its on-screen list to the printed report and the PDF made
 * from it. The fixture fixes the clock at 1 March 2026 and redirects reports to a callback that
 * counts them and keeps their pages, so a test clicks print and then reads the captured lines. Two
 * sets of data are used: seven invoices placed around the edges of March for the period and
 * customer filters, and ninety generated ones that force a second page. Totals are compared as
 * formatted text, both on the screen and on paper.
 */
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "printing/SaidaRelatorio.h"
#include "printing/TextReport.h"
#include "receivables/TfrmNotasServico.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/LeituraPdf.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

// Service invoices around March 2026: 28/02 and 01/04 outside it, 01/03 and
// 31/03 on its edges, one of another kind in the middle; customer 2's one
// numbered 9 comes before its 10 on the same day.
void inserirNotas() {
    executarSql("INSERT INTO cadcliente (codcli, cliente) VALUES (1, 'POSTO ALFA'), (2, 'AUTO POSTO BETA')");
    // Invoice numbers are stored as text, where '10' would sort before '9'; the pair on 15/03
    // therefore shows whether the list orders them as numbers. The one of type P carries 999, an
    // amount that would stand out in any total it slipped into.
    executarSql("INSERT INTO nfsaidas (numtranssaida, EntSai, tipo, codcli, dtemissao, numnota, numnotamae, serie,"
                " cfop, vlprod, vlnota) VALUES"
                " ('1', 'SAIDA', 'S', 1, '2026-02-28', '100', NULL, NULL, '5102', 10, 10),"
                " ('2', 'SAIDA', 'S', 1, '2026-03-01', '101', '7', '1', '5102', 150, 150),"
                " ('3', 'SAIDA', 'S', 2, '2026-03-15', '10', NULL, NULL, '6102', 20.5, 20.5),"
                " ('4', 'SAIDA', 'S', 2, '2026-03-15', '9', NULL, NULL, '6102', 30, 30),"
                " ('5', 'SAIDA', 'P', 1, '2026-03-15', '500', NULL, NULL, '5102', 999, 999),"
                " ('6', 'SAIDA', 'S', 1, '2026-03-31', '102', NULL, NULL, '5102', 40.25, 40.25),"
                " ('7', 'SAIDA', 'S', 1, '2026-04-01', '103', NULL, NULL, '5102', 70, 70)");
}

class NotasServicoRelacaoTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        inserirNotas();
        sessao().UsuarioLogin = QStringLiteral("ANA");
        // Set before the screen is created, as the opening period and the print time in the report
        // heading both come from this clock.
        TfrmNotasServico::Agora = [] { return QDateTime(QDate(2026, 3, 1), QTime(8, 0, 0)); };
        // The callback writes a PDF only when a test has filled in pdf; the others leave it empty
        // and just get the pages.
        TextReport::definirDestino([this](TextReport& r) {
            ++impressos;
            paginas = r.paginas();
            if (!pdf.isEmpty()) ASSERT_TRUE(saida::gravarPdf(r, pdf, nullptr));
        });
    }
    void TearDown() override {
        tela.reset();
        // The callback captures the fixture, so it has to be removed before the fixture is gone.
        TextReport::definirDestino({});
        TfrmNotasServico::Agora = [] { return QDateTime::currentDateTime(); };
        TesteComBanco::TearDown();
    }
    void abrir() {
        tela = std::make_unique<TfrmNotasServico>();
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    // Numbers in list order, so a comparison checks sorting and filtering together.
    QStringList notas() const {
        QStringList r;
        for (int i = 0; i < tela->qryNotas->linhas(); ++i) r << tela->qryNotas->valor(i, QStringLiteral("numnota")).toString();
        return r;
    }
    std::unique_ptr<TfrmNotasServico> tela;
    int impressos = 0;
    // Holds the pages of the latest report only; a further print replaces them while impressos
    // goes on counting.
    QVector<PaginaRelatorio> paginas;
    QString pdf;
};

TEST_F(NotasServicoRelacaoTest, PeriodoInclusivoSoServicosPorDataENumero) {
    abrir();
    EXPECT_EQ(tela->dtInicio->date(), QDate(2026, 3, 1));
    EXPECT_EQ(tela->dtFim->date(), QDate(2026, 3, 31)) << "the month's last day";
    // Both edges of the month are included, and 28/02, 01/04 and the invoice of the other type are
    // not. The total is 150 + 30 + 20.50 + 40.25 = 240.75.
    EXPECT_EQ(notas(), (QStringList{"101", "9", "10", "102"}));
    EXPECT_EQ(tela->lblQuantidade->text(), "4");
    EXPECT_EQ(tela->lblValorTotal->text(), "240,75");
    EXPECT_EQ(tela->qryNotas->texto(1, tela->qryNotas->indiceColuna("vlnota")), "30,00");

    // Periods of a single day, where start and end are equal, and one without invoices, which has
    // to show zeros rather than the previous totals.
    struct Caso {
        QDate de, ate;
        QStringList esperadas;
        const char* quantidade;
        const char* total;
    } casos[] = {
        {QDate(2026, 2, 28), QDate(2026, 2, 28), {"100"}, "1", "10,00"},
        {QDate(2026, 3, 15), QDate(2026, 3, 15), {"9", "10"}, "2", "50,50"},
        {QDate(2026, 5, 1), QDate(2026, 5, 31), {}, "0", "0,00"},
    };
    // A date typed day, month and year, as the keyboard does.
    const auto digitarData = [](QDateEdit* campo, const QDate& data) {
        campo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(campo, data.toString(QStringLiteral("ddMMyyyy")));
        // Tab leaves the field, so the typed date is complete before the next field is used.
        QTest::keyClick(campo, Qt::Key_Tab);
    };
    for (const Caso& c : casos) {
        // The start is typed first and can pass the old end for a moment: in the second case it
        // becomes 15/03 while the end is still 28/02. The two checks that follow show that neither
        // field altered the other.
        digitarData(tela->dtInicio, c.de);
        digitarData(tela->dtFim, c.ate);
        EXPECT_EQ(tela->dtInicio->date(), c.de);
        EXPECT_EQ(tela->dtFim->date(), c.ate);
        // The key goes to whichever widget has the focus after the last Tab, as it would for a
        // user.
        QTest::keyClick(tela->focusWidget(), Qt::Key_F5);
        EXPECT_EQ(notas(), c.esperadas) << c.de.toString().toStdString();
        EXPECT_EQ(tela->lblQuantidade->text(), c.quantidade);
        EXPECT_EQ(tela->lblValorTotal->text(), c.total);
    }
}

TEST_F(NotasServicoRelacaoTest, FiltroPorClienteNaLista) {
    abrir();
    EXPECT_FALSE(tela->edtCodCli->isEnabled());
    // The code field is usable only while the box is ticked; the code then takes effect with
    // Return.
    marcar(tela->chkCliente, true);
    EXPECT_TRUE(tela->edtCodCli->isEnabled());
    digitar(tela->edtCodCli, QStringLiteral("2"));
    QTest::keyClick(tela->edtCodCli, Qt::Key_Return);
    EXPECT_EQ(notas(), (QStringList{"9", "10"}));
    EXPECT_EQ(tela->lblQuantidade->text(), "2");
    EXPECT_EQ(tela->lblValorTotal->text(), "50,50");
    // The printout covers the period alone.
    clicar(tela->btnImprimir);
    ASSERT_EQ(impressos, 1);
    EXPECT_EQ(paginas[0].linhaTexto(10), QString(96, u'-'));
    marcar(tela->chkCliente, false);
    // Unticking the box lifts the filter at once, without another key.
    EXPECT_EQ(notas().size(), 4);
}

TEST_F(NotasServicoRelacaoTest, RelatorioSomaAsLinhasImpressasEmDuasPaginasComResumoPorCfop) {
    // Clears the seven invoices of the fixture, two of which are dated outside the ninety-row
    // pattern but four of which would join the March totals.
    executarSql("DELETE FROM nfsaidas");
    // 90 invoices in March: odd numbers 5102 at 1,00, even 6102 at 2,50.
    executarSql("INSERT INTO nfsaidas (numtranssaida, EntSai, tipo, codcli, dtemissao, numnota, cfop, vlprod, vlnota)"
                " SELECT seq, 'SAIDA', 'S', 1, '2026-03-10', seq, IF(seq % 2 = 1, '5102', '6102'),"
                " IF(seq % 2 = 1, 1, 2.5), IF(seq % 2 = 1, 1, 2.5) FROM seq_1_to_90");
    QTemporaryDir dir;
    // Filled in before the click on print, since the callback looks at it when the report arrives.
    pdf = dir.filePath(QStringLiteral("notas.pdf"));
    abrir();
    EXPECT_EQ(tela->lblQuantidade->text(), "90");
    // Half of the ninety are at 1.00 and half at 2.50: 45 + 112.50 = 157.50.
    EXPECT_EQ(tela->lblValorTotal->text(), "157,50");
    clicar(tela->btnImprimir);
    ASSERT_EQ(paginas.size(), 2);
    // Converting to std::string makes a failed comparison print readable text.
    const auto linha = [this](int p, int l) { return paginas[p].linhaTexto(l).toStdString(); };
    EXPECT_EQ(paginas[0].linhaTexto(1).trimmed().left(33), "RELACAO DE NOTAS FISCAIS DE SAIDA");
    EXPECT_TRUE(paginas[0].linhaTexto(1).endsWith("PAGINA: 1 de 2"));
    EXPECT_TRUE(paginas[0].linhaTexto(2).contains("PERIODO:01/03/2026 A 31/03/2026"));
    EXPECT_TRUE(paginas[0].linhaTexto(2).endsWith("IMPRESSO POR: ANA"));
    EXPECT_TRUE(paginas[0].linhaTexto(3).contains("SOMENTE SERVICOS"));
    EXPECT_TRUE(paginas[0].linhaTexto(3).endsWith("IMPRESSO EM: 01/03/2026 08:00:00"));
    EXPECT_EQ(linha(0, 4), "EMISSAO  NOTA      N. MAE    CLIENTE                  SERIE     CFOP      VL.PROD"
                           "       VL.NOTA");
    QStringList primeira;
    // Joins start column and text of each piece on the first row. The parent number and the series
    // are null in this data and leave no piece at all, which is why the columns jump from 10 to 30
    // and on to 65.
    for (const TextoPagina& t : paginas[0].textosDaLinha(6)) primeira << QStringLiteral("%1:%2").arg(t.coluna).arg(t.texto.trimmed());
    EXPECT_EQ(primeira.join(QLatin1Char(' ')).toStdString(), "1:10/03/2026 10:1 30:POSTO ALFA 65:5102 75:1,00 93:1,00");
    EXPECT_EQ(paginas[0].textosDaLinha(88).value(1).texto, "83");
    EXPECT_EQ(paginas[1].textosDaLinha(6).value(1).texto, "84") << "rows resume at line 6";
    EXPECT_EQ(paginas[1].textosDaLinha(12).value(1).texto, "90");
    EXPECT_EQ(linha(1, 13), std::string(96, '-'));
    // Values start at column 39 in both blocks: a label of 13 characters plus 26 spaces here, and
    // 4 plus 35 in the summary below.
    EXPECT_EQ(linha(1, 14), "QUANTIDADE.." ":" + std::string(26, ' ') + "90");
    EXPECT_EQ(linha(1, 15), "VL. PRODUTOS:" + std::string(26, ' ') + "157,50");
    EXPECT_EQ(linha(1, 16), "VL. NOTAS...:" + std::string(26, ' ') + "157,50");
    EXPECT_EQ(linha(1, 17), "");
    EXPECT_EQ(linha(1, 18), "CFOP" + std::string(35, ' ') + "VALOR");
    // The summary adds up by CFOP, 45 × 1.00 and 45 × 2.50, and its two amounts come to the total
    // printed above.
    EXPECT_EQ(linha(1, 19), "5102" + std::string(35, ' ') + "45,00");
    EXPECT_EQ(linha(1, 20), "6102" + std::string(35, ' ') + "112,50");
    EXPECT_EQ(linha(1, 21), "");
    const QString texto = textoDoPdf(pdf);
    // Text taken from a PDF does not keep the exact spacing, so the pattern accepts any run of
    // white space between code and amount.
    EXPECT_TRUE(texto.contains(QRegularExpression("6102\\s+112,50"))) << texto.toStdString();
}

} // namespace

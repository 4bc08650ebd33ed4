// The outputs: PDF read back with poppler, raw ESC/P bytes, the printer
// families and the preview window offscreen.
#include "printing/SaidaRelatorio.h"
#include "printing/TextReport.h"
#include "printing/VisualizacaoRelatorio.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Parametros.h"
#include "tests/support/Entrada.h"
#include "tests/support/LeituraPdf.h"

#include <QComboBox>
#include <QImage>
#include <QFile>
#include <QPdfWriter>
#include <QPageSize>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::teste;
using T = TamanhoFonte;

namespace {

// Builds reports with TextReport and checks what comes out of them: PDF files read back with
// poppler programs, page images counted pixel by pixel, raw printer bytes compared literally, and
// the preview window driven by clicks. A report goes through a fixed order: properties and
// handlers are set, abrir() starts it, the print calls fill it, fechar() ends it, and only then is
// it exported, converted or shown. The outputs go through static hooks on TextReport, saida and
// VisualizacaoRelatorio, which outlive a test, so the fixture sets a silent destination before a
// test and clears the hooks after it.
class SaidaTest : public TesteSemBanco {
protected:
    void SetUp() override {
        TesteSemBanco::SetUp();
        // A destination that does nothing, so fechar() neither opens a preview nor prints. Tests
        // that need the normal route put it back with an empty function.
        TextReport::definirDestino([](TextReport&) {});
    }
    void TearDown() override {
        TextReport::definirDestino({});
        // The hooks installed by tests capture local variables by reference. Clearing them here
        // keeps a later test from calling into variables that no longer exist.
        saida::definirEnvioBruto({});
        VisualizacaoRelatorio::definirEscolhaImpressora({});
        TesteSemBanco::TearDown();
    }

    // Three pages of 88 lines with the usual header.
    void montar(TextReport& r) {
        r.TitulodoRelatorio = QStringLiteral("RELATÓRIO DE VENDAS");
        r.TamanhoQteLinhas = 88;
        r.TamanhoQteLPP = LinhasPorPolegada::Oito;
        // Has to be installed before abrir(), or the first page would come out without its
        // heading. The handler knows its own page number n, but not the total, so it prints the
        // mark &page&, which is replaced once the number of pages is known.
        r.OnNewPage = [&r](int n) {
            r.imprimirCentro(1, 48, r.TitulodoRelatorio, Fonte(T::S12cpp, Negrito));
            r.imprimirFim(2, 96, QStringLiteral("PÁGINA: %1 de &page&").arg(n), Fonte(T::S20cpp));
        };
        // A failed ASSERT leaves only this helper, not the test that called it, which is why a
        // caller may check the number of pages again.
        ASSERT_TRUE(r.abrir());
        CorpoRelatorio corpo{5, 80, true};
        int linha = corpo.primeiraLinha;
        for (int i = 1; i <= 200; ++i) {
            r.imprimir(linha, 1, QStringLiteral("CLIENTE %1 AÇÚCAR").arg(i, 3, 10, QChar(u'0')));
            r.imprimir(linha, 50, QStringLiteral("COLUNA50"));
            r.imprimirValor(linha, 85, Dinheiro::deReais(i * 1000), QStringLiteral("##,##0.00"));
            avancarLinha(r, linha, corpo);
        }
        r.caixa(linha + 1, 1, linha + 3, 96);
        r.fechar();
    }
};

TEST_F(SaidaTest, PdfTemOTextoAsPaginasEAFonteEmbutida) {
    TextReport r;
    montar(r);
    ASSERT_EQ(r.paginas().size(), 3);
    const QString arquivo = pasta.filePath(QStringLiteral("vendas.pdf"));
    ASSERT_TRUE(r.exportarPdf(arquivo));
    EXPECT_EQ(paginasDoPdf(arquivo), 3);

    // With -layout pdftotext keeps the columns where they are on the page, which the grid check
    // below depends on. The final "-" sends the text to standard output instead of a file.
    const QString texto = rodarPrograma(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATÓRIO DE VENDAS")));
    EXPECT_TRUE(texto.contains(QStringLiteral("PÁGINA: 1 de 3")));
    EXPECT_TRUE(texto.contains(QStringLiteral("PÁGINA: 3 de 3")));
    // The mark for the total must be gone from the finished file, not just accompanied by the
    // number.
    EXPECT_FALSE(texto.contains(QStringLiteral("&page&")));
    EXPECT_TRUE(texto.contains(QStringLiteral("CLIENTE 200 AÇÚCAR")));
    // The last value is 200 x 1000 reais. The mask is written with a comma for thousands and a
    // point for decimals, yet the output has them the Brazilian way round.
    EXPECT_TRUE(texto.contains(QStringLiteral("200.000,00")));
    // montar() never prints this text itself; it comes with the page breaks made while advancing
    // the rows.
    EXPECT_TRUE(texto.contains(QStringLiteral("Continua....")));
    // Pages are split where the model splits them.
    const QStringList paginas = texto.split(QChar(u'\f'));
    ASSERT_GE(paginas.size(), 3);
    // The space after the number is part of the search, so the match ends exactly at the three
    // digits.
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("CLIENTE 076 ")));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("CLIENTE 077 ")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("CLIENTE 077 ")));

    // The grid holds: on a line, the text at column 50 starts 49 characters
    // after the one at column 1 (same pitch).
    for (const QString& l : texto.split(u'\n')) {
        if (!l.contains(QStringLiteral("CLIENTE 010 "))) continue;
        // Positions are counted in characters of the decoded text, so an accented letter counts as
        // one. Columns 1 and 50 should be 50 - 1 = 49 apart, and one character of slack is left
        // for the rounding pdftotext does.
        const int a = l.indexOf(QStringLiteral("CLIENTE")), b = l.indexOf(QStringLiteral("COLUNA50"));
        EXPECT_NEAR(b - a, 49, 1) << l.toStdString();
    }

    const QString fontes = rodarPrograma(QStringLiteral("pdffonts"), {arquivo});
    EXPECT_TRUE(fontes.contains(QStringLiteral("LiberationMono"))) << fontes.toStdString();
    for (const QString& l : fontes.split(u'\n')) {
        if (l.contains(QStringLiteral("LiberationMono"))) {
            EXPECT_TRUE(l.contains(QStringLiteral(" yes "))) << "embedded: " << l.toStdString();
        }
    }
}

// Sends one report through both PDF writers, gravarPdfProprio and gravarPdfPintado, and expects
// the same readable text from the two, so a change in one cannot drift away from the other
// unnoticed.
TEST_F(SaidaTest, PdfComEstilosCaixasFigurasECaracteresEspeciaisNosDoisEscritores) {
    TextReport r;
    // Parentheses delimit strings in PDF syntax, so a title containing them shows whether they are
    // escaped in the document information, read back with pdfinfo at the end.
    r.TitulodoRelatorio = QStringLiteral("ESTILOS (1/2)");
    ASSERT_TRUE(r.abrir());
    r.imprimir(1, 1, QStringLiteral("NEGRITO"), Fonte(Negrito));
    r.imprimir(2, 1, QStringLiteral("ITÁLICO"), Fonte(T::S17cpp, Italico));
    r.imprimir(3, 1, QStringLiteral("SUBLINHADO"), Fonte(Sublinhado | Negrito | Italico));
    // Gathers the characters that need care in a PDF string: parentheses and backslash must be
    // escaped, and the dash, the euro sign and the accents need a correct encoding to be read
    // back.
    r.imprimir(4, 1, QStringLiteral("(a\\b) – 50% € ções"));
    r.imprimir(5, 1, QStringLiteral("EXPANDIDO"), Fonte(T::S05cpp));
    r.caixa(6, 1, 8, 40, true);
    r.linhaHorizontal(9, 1, 96);
    QImage img(30, 10, QImage::Format_ARGB32);
    // Alpha 128 makes the picture about half transparent, so the writers also have to deal with an
    // image that has an alpha channel.
    img.fill(QColor(0, 0, 255, 128));
    r.imprimirFigura(10, 1, 10, 0, img);
    r.fechar();
    ASSERT_TRUE(saida::pdfProprioDisponivel());
    const QString proprio = pasta.filePath(QStringLiteral("proprio.pdf")), pintado = pasta.filePath(QStringLiteral("pintado.pdf"));
    QString erro;
    ASSERT_TRUE(saida::gravarPdfProprio(r, proprio, &erro)) << erro.toStdString();
    ASSERT_TRUE(saida::gravarPdfPintado(r, pintado, &erro)) << erro.toStdString();
    for (const QString& arq : {proprio, pintado}) {
        // The process is run directly here because the standard error is needed apart from the
        // text: poppler reports broken PDF syntax there, even when it still manages to extract the
        // words.
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arq, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_TRUE(p.readAllStandardError().isEmpty()) << "no syntax errors in " << arq.toStdString();
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        for (const char* t : {"NEGRITO", "ITÁLICO", "SUBLINHADO", "(a\\b) – 50% € ções", "EXPANDIDO"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << " in " << arq.toStdString() << "\n" << texto.toStdString();
        EXPECT_EQ(paginasDoPdf(arq), 1);
        const QString imagens = rodarPrograma(QStringLiteral("pdfimages"), {QStringLiteral("-list"), arq});
        // pdfimages -list starts with two heading lines, so three non-empty lines mean at least
        // one picture.
        EXPECT_GE(imagens.split(u'\n', Qt::SkipEmptyParts).size(), 3) << imagens.toStdString();
    }
    const QString fontes = rodarPrograma(QStringLiteral("pdffonts"), {proprio});
    // The space closing each name matters. Without it "LiberationMono" would also match the bold
    // and italic faces, and a missing regular font would go unnoticed.
    for (const char* f : {"LiberationMono ", "LiberationMono-Bold ", "LiberationMono-Italic ", "LiberationMono-BoldItalic "})
        EXPECT_TRUE(fontes.contains(QLatin1StringView(f))) << f << fontes.toStdString();
    const QString info = rodarPrograma(QStringLiteral("pdfinfo"), {proprio});
    EXPECT_TRUE(info.contains(QStringLiteral("ESTILOS (1/2)"))) << info.toStdString();
}

TEST_F(SaidaTest, TextoVermelhoNosDoisEscritoresSoOndePedido) {
    TextReport r;
    ASSERT_TRUE(r.abrir());
    r.imprimir(1, 1, QString(40, u'P'), Fonte(Negrito));
    r.imprimir(3, 1, QString(40, u'V'), Fonte(Vermelho | Negrito));
    r.imprimir(5, 1, QString(40, u'P'));
    r.fechar();
    // Checks the model before the files, so a failure tells whether the colour was lost while
    // printing to the report or while writing the PDF.
    EXPECT_TRUE(r.paginas()[0].textosDaLinha(3).value(0).vermelho());
    EXPECT_FALSE(r.paginas()[0].textosDaLinha(5).value(0).vermelho());
    const QString proprio = pasta.filePath(QStringLiteral("vermelho.pdf")), pintado = pasta.filePath(QStringLiteral("vermelho2.pdf"));
    QString erro;
    ASSERT_TRUE(saida::gravarPdfProprio(r, proprio, &erro)) << erro.toStdString();
    ASSERT_TRUE(saida::gravarPdfPintado(r, pintado, &erro)) << erro.toStdString();
    for (const QString& arq : {proprio, pintado}) {
        const QString base = arq + QStringLiteral("-img");
        // Draws the page at 60 dots per inch. With -singlefile the picture is named exactly base
        // plus ".png"; otherwise pdftoppm would add a page number and the load below would not
        // find it.
        rodarPrograma(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                                   QStringLiteral("-singlefile"), arq, base});
        const QImage img(base + QStringLiteral(".png"));
        ASSERT_FALSE(img.isNull()) << arq.toStdString();
        // The red letters form one band, with black letters above and below
        // it and none inside it.
        int vermelhos = 0, topoVermelho = img.height(), baseVermelho = -1;
        // Holds one row number per dark pixel, with repetitions, so its size is the number of dark
        // pixels rather than of rows.
        QList<int> escuros;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                // The two colour tests leave a gap for the softened edges of letters. Pure red
                // (255, 0, 0) counts as red, while red half blended with white (255, 128, 128) and
                // middle grey (128, 128, 128) count as neither.
                if (c.red() > 150 && c.green() < 100 && c.blue() < 100) {
                    ++vermelhos;
                    topoVermelho = std::min(topoVermelho, y);
                    baseVermelho = std::max(baseVermelho, y);
                } else if (c.red() < 80 && c.green() < 80 && c.blue() < 80) {
                    escuros << y;
                }
            }
        EXPECT_GT(vermelhos, 50) << arq.toStdString();
        const auto acima = std::count_if(escuros.begin(), escuros.end(), [&](int y) { return y < topoVermelho; });
        const auto abaixo = std::count_if(escuros.begin(), escuros.end(), [&](int y) { return y > baseVermelho; });
        EXPECT_GT(acima, 50) << arq.toStdString();
        EXPECT_GT(abaixo, 50) << arq.toStdString();
        // A dark pixel between topoVermelho and baseVermelho, both included, would be missing from
        // both counts and make the sum fall short of the total.
        EXPECT_EQ(acima + abaixo, escuros.size()) << "no black letters on the red line: " << arq.toStdString();
    }
}

TEST_F(SaidaTest, TextoAzulNosDoisEscritoresVermelhoVenceQuandoOsDois) {
    TextReport r;
    r.TamanhoQteLinhas = 12;
    ASSERT_TRUE(r.abrir());
    r.imprimir(2, 1, QString(40, u'A'), Fonte(Azul | Negrito));
    r.imprimir(6, 1, QString(40, u'V'), Fonte(Vermelho | Azul | Negrito));
    r.imprimir(10, 1, QString(40, u'P'), Fonte(Negrito));
    r.fechar();
    EXPECT_TRUE(r.paginas()[0].textosDaLinha(2).value(0).azul());
    // The text was asked for in both colours, but reports only red: the precedence is already
    // settled in the model, and the pictures below confirm it in both files.
    EXPECT_FALSE(r.paginas()[0].textosDaLinha(6).value(0).azul());
    EXPECT_TRUE(r.paginas()[0].textosDaLinha(6).value(0).vermelho());
    const QString proprio = pasta.filePath(QStringLiteral("azul.pdf")), pintado = pasta.filePath(QStringLiteral("azul2.pdf"));
    QString erro;
    ASSERT_TRUE(saida::gravarPdfProprio(r, proprio, &erro)) << erro.toStdString();
    ASSERT_TRUE(saida::gravarPdfPintado(r, pintado, &erro)) << erro.toStdString();
    for (const QString& arq : {proprio, pintado}) {
        const QString base = arq + QStringLiteral("-img");
        rodarPrograma(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                                   QStringLiteral("-singlefile"), arq, base});
        const QImage img(base + QStringLiteral(".png"));
        ASSERT_FALSE(img.isNull()) << arq.toStdString();
        // Blue letters above the red ones, black ones below both.
        int baseAzul = -1, topoVermelho = img.height(), baseVermelho = -1, topoPreto = img.height();
        int azuis = 0, vermelhos = 0, pretos = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.blue() > 150 && c.red() < 100 && c.green() < 100) {
                    ++azuis;
                    baseAzul = std::max(baseAzul, y);
                } else if (c.red() > 150 && c.green() < 100 && c.blue() < 100) {
                    ++vermelhos;
                    topoVermelho = std::min(topoVermelho, y);
                    baseVermelho = std::max(baseVermelho, y);
                } else if (c.red() < 80 && c.green() < 80 && c.blue() < 80) {
                    ++pretos;
                    topoPreto = std::min(topoPreto, y);
                }
            }
        EXPECT_GT(azuis, 50) << arq.toStdString();
        EXPECT_GT(vermelhos, 50) << arq.toStdString();
        EXPECT_GT(pretos, 50) << arq.toStdString();
        EXPECT_LT(baseAzul, topoVermelho) << arq.toStdString();
        EXPECT_LT(baseVermelho, topoPreto) << arq.toStdString();
    }
}

TEST_F(SaidaTest, LinhasDeCupomImpressasUmaAposAOutraComQuebraDePagina) {
    QStringList linhas;
    for (int i = 1; i <= 120; ++i) linhas << QStringLiteral("ITEM %1 ....... 1.234,56").arg(i, 3, 10, QChar(u'0'));
    const QString arquivo = pasta.filePath(QStringLiteral("cupom.pdf"));
    {
        // The writer lives in its own block because the PDF is completed only when the writer is
        // destroyed; the file can be read only after that.
        QPdfWriter w(arquivo);
        // With 3 mm margins, 144 mm of height remain. Seven points are 7 x 25.4 / 72 = 2.47 mm, so
        // 120 lines need at least 296 mm and must go on to another page.
        w.setPageSize(QPageSize(QSizeF(80, 150), QPageSize::Millimeter)); // a roll-paper page
        w.setPageMargins(QMarginsF(3, 3, 3, 3), QPageLayout::Millimeter);
        QString erro;
        ASSERT_TRUE(saida::desenharLinhas(w, linhas, 7, &erro)) << erro.toStdString();
    }
    const int paginas = paginasDoPdf(arquivo);
    EXPECT_GE(paginas, 2) << "120 lines of 7 points do not fit 150 mm";
    const QString texto = rodarPrograma(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    int anterior = -1;
    for (int i = 1; i <= 120; ++i) {
        // indexOf gives -1 for a missing line, which is not greater than any earlier position, not
        // even the initial -1. The one comparison thus catches lines that are lost and lines out
        // of order.
        const int pos = texto.indexOf(QStringLiteral("ITEM %1 ....... 1.234,56").arg(i, 3, 10, QChar(u'0')));
        ASSERT_GT(pos, anterior) << "line " << i << " in order";
        anterior = pos;
    }
    QString erro;
    // An unknown printer is refused with a message, rather than the lines going to some other
    // printer.
    EXPECT_FALSE(saida::imprimirLinhas(linhas, QStringLiteral("IMPRESSORA_QUE_NAO_EXISTE"), 7, &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("não encontrada")));
}

TEST_F(SaidaTest, PdfSoDepoisDeFechadoEComPastaExistente) {
    TextReport r;
    ASSERT_TRUE(r.abrir());
    // Exporting an open report is refused and leaves no file behind. The refusal also shows a
    // message, the first of the two counted below.
    EXPECT_FALSE(r.exportarPdf(pasta.filePath(QStringLiteral("cedo.pdf"))));
    r.fechar();
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("cedo.pdf"))));
    EXPECT_FALSE(r.exportarPdf(pasta.filePath(QStringLiteral("nao/existe/x.pdf"))));
    ASSERT_EQ(msg->mensagens().size(), 2);
    // Index 1 is the message of the second failure, the missing folder.
    EXPECT_TRUE(msg->mensagens()[1].contains(QStringLiteral("não existe")));
    EXPECT_TRUE(r.exportarPdf(pasta.filePath(QStringLiteral("vazio.pdf"))));
    // A report closed without any text still gives a PDF with one blank page.
    EXPECT_EQ(paginasDoPdf(pasta.filePath(QStringLiteral("vazio.pdf"))), 1);
}

struct CasoFamilia {
    const char* nome;
    FamiliaImpressora familia;
};

// Found by googletest through the type's namespace, so a failing case is shown by its printer name
// instead of a dump of bytes.
void PrintTo(const CasoFamilia& c, std::ostream* os) { *os << c.nome; }

class Familia : public ::testing::TestWithParam<CasoFamilia> {};
// The brand alone does not decide: "EPSON LX-300+" is Epson, but "EPSON Stylus C45" is Grafica.
// Upper and lower case make no difference, as the two spellings of the LX-300 show.
TEST_P(Familia, FragmentoMaisLongoDoNomeEscolhe) {
    EXPECT_EQ(Mapeamento(QString::fromUtf8(GetParam().nome)), GetParam().familia) << GetParam().nome;
}
// The last argument makes the test name of each row. Googletest needs these names to be unique, so
// a new row must not produce a name that is already taken.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Familia,
    ::testing::Values(CasoFamilia{"EPSON LX-300+", FamiliaImpressora::Epson},
                      CasoFamilia{"Epson LX-300 USB", FamiliaImpressora::Epson},
                      CasoFamilia{"EPSON Stylus C45", FamiliaImpressora::Grafica},
                      CasoFamilia{"HP LaserJet 1020", FamiliaImpressora::Grafica},
                      CasoFamilia{"Generic / Text Only", FamiliaImpressora::Epson},
                      CasoFamilia{"OKIDATA ML320", FamiliaImpressora::Epson},
                      CasoFamilia{"RIMA XT-250", FamiliaImpressora::Rima},
                      CasoFamilia{"Emilia PCP", FamiliaImpressora::Rima},
                      CasoFamilia{"Kyocera PCL6", FamiliaImpressora::Hp},
                      CasoFamilia{"BEMATECH MP-4200", FamiliaImpressora::Bobina},
                      CasoFamilia{"Daruma DR700", FamiliaImpressora::Bobina},
                      CasoFamilia{"Brother DCP", FamiliaImpressora::Grafica}),
    NomeDoCaso());

// Compares the ESC/P commands byte by byte. The literals are split in places because a hex escape
// in C++ swallows the hex digits that follow it, and sequences with zero bytes are given an
// explicit length, since a plain string would end at the zero.
TEST_F(SaidaTest, TextoEpsonComPosicoesTamanhosEstilosEAcentos) {
    TextReport r;
    r.TamanhoQteLinhas = 88;
    r.TamanhoQteLPP = LinhasPorPolegada::Oito;
    ASSERT_TRUE(r.abrir());
    r.imprimir(2, 11, QStringLiteral("AÇÃO"), Fonte(T::S12cpp, Negrito));
    r.imprimir(3, 1, QStringLiteral("miúdo"), Fonte(T::S17cpp, Sublinhado));
    r.imprimir(3, 40, QStringLiteral("GRANDE"), Fonte(T::S05cpp));
    r.novaPagina();
    r.imprimir(1, 1, QStringLiteral("P2"));
    r.fechar();
    const QByteArray b = saida::textoImpressoraMatricial(r, FamiliaImpressora::Epson, 1);
    EXPECT_TRUE(b.startsWith("\x1b@")) << "printer reset first";
    // ESC ( t assigns code page 850 to table 1, and ESC t 1 then selects that table. Without both,
    // the accented bytes would print as other characters.
    EXPECT_TRUE(b.contains(QByteArray("\x1b(t\x03\x00\x01\x03\x00\x1bt\x01", 11))) << "code page 850";
    EXPECT_TRUE(b.contains("\x1b" "0")) << "8 lines per inch";
    // ESC C takes the page length in lines as a single byte, and the letter X is that byte: its
    // code is 88.
    EXPECT_TRUE(b.contains("\x1b" "CX")) << "88 lines a page";
    // Column 11 on a 12 cpi grid is 10 x 5/60 inch from the margin.
    EXPECT_TRUE(b.contains(QByteArray("\x1b$\x32\x00", 4) + "\x1b" "E" "A\x80\xc7O" "\x1b" "F"));
    // Column 1 is position zero. ESC P with the condensed code 0x0F gives the 17 cpi size, ESC - 1
    // and ESC - 0 turn underlining on and off, and 0xA3 is the ú of code page 850. The closing
    // zero is appended as a QByteArray because a literal could not carry it.
    EXPECT_TRUE(b.contains(QByteArray("\x1b$\x00\x00", 4) + "\x1bP\x0f" "\x1b-\x01" "mi\xa3" "do" "\x1b-" +
                           QByteArray(1, 0)));
    // The 5 cpi size is the 10 cpi one at double width, switched on by ESC W 1 and off again after
    // the word, so it does not spill over to what follows.
    EXPECT_TRUE(b.contains("\x1bW\x01GRANDE\x1bW"));
    EXPECT_EQ(b.count('\x0c'), 2) << "one form feed per page";
    // Lines: page 1 has three lines (CR LF each), page 2 one.
    EXPECT_EQ(b.count("\r\n"), 4);

    const QByteArray duas = saida::textoImpressoraMatricial(r, FamiliaImpressora::Epson, 2);
    // Copies repeat the whole job, printer reset included, so the pages leave collated: 1, 2, 1,
    // 2.
    EXPECT_EQ(duas, b + b);
}

TEST_F(SaidaTest, CaixasERegrasViramCaracteresNoTextoBruto) {
    TextReport r;
    r.TamanhoQteColunas = 20;
    ASSERT_TRUE(r.abrir());
    r.caixa(1, 1, 3, 10);
    r.linhaHorizontal(5, 3, 6);
    r.fechar();
    const QByteArray b = saida::textoImpressoraMatricial(r, FamiliaImpressora::Bobina, 1);
    EXPECT_EQ(b, QByteArray("\x1b@+--------+\r\n|        |\r\n+--------+\r\n\r\n  ----\r\n\n\n\n"));
}

TEST_F(SaidaTest, ImpressoraMatricialRecebeOTextoBrutoComAsCopias) {
    TextReport r;
    r.Preview = false;
    r.NumerodeCopias = 2;
    r.Impressora = QStringLiteral("EPSON LX-300");
    QByteArray recebido;
    QString fila;
    // Stands in for the print queue: it keeps the bytes and the queue name, and returning true
    // reports success, so no message is expected.
    saida::definirEnvioBruto([&](const QByteArray& dados, const QString& impressora, QString*) {
        recebido = dados;
        fila = impressora;
        return true;
    });
    TextReport::definirDestino({}); // the default: no preview, to the printer
    ASSERT_TRUE(r.abrir());
    r.imprimir(1, 1, QStringLiteral("CUPOM"));
    r.fechar();
    EXPECT_EQ(fila, QStringLiteral("EPSON LX-300"));
    // Both copies are inside the data sent, not left for the queue to make.
    EXPECT_EQ(recebido.count("CUPOM"), 2);
    EXPECT_TRUE(msg->mensagens().isEmpty());

    // Replaces the first hook with one that fails. The text it puts in erro must reach the user
    // unchanged, and since the first report gave no message, the single one counted below belongs
    // to this report.
    saida::definirEnvioBruto([](const QByteArray&, const QString&, QString* erro) {
        *erro = QStringLiteral("fila parada");
        return false;
    });
    TextReport s;
    s.Preview = false;
    s.Impressora = QStringLiteral("EPSON LX-300");
    ASSERT_TRUE(s.abrir());
    s.fechar();
    ASSERT_EQ(msg->mensagens().size(), 1);
    EXPECT_EQ(msg->mensagens()[0], QStringLiteral("fila parada"));
}

TEST_F(SaidaTest, EnvioBrutoPeloLpRelataAFalha) {
    // No queue of that name here: lp fails and says why; nothing is hidden.
    QString erro;
    // Goes through the real lp command, with no hook installed, so this is the path where the
    // program's own failure has to become erro.
    EXPECT_FALSE(saida::enviarBruto("x", QStringLiteral("FILA_QUE_NAO_EXISTE"), &erro));
    EXPECT_FALSE(erro.isEmpty());
}

TEST_F(SaidaTest, VisualizacaoMostraPaginasZoomPdfEEmail) {
    TextReport r;
    int emails = 0;
    r.OnSendMail = [&](TextReport& rel) {
        EXPECT_EQ(&rel, &r);
        ++emails;
    };
    montar(r);
    VisualizacaoRelatorio v(r);
    v.show();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("RELATÓRIO DE VENDAS"));
    auto* lbl = v.findChild<QLabel*>(QStringLiteral("lblPagina"));
    ASSERT_TRUE(lbl);
    EXPECT_EQ(lbl->text(), QStringLiteral("Página 1 de 3"));
    auto* anterior = v.findChild<QPushButton*>(QStringLiteral("btnAnterior"));
    auto* proxima = v.findChild<QPushButton*>(QStringLiteral("btnProxima"));
    EXPECT_FALSE(anterior->isEnabled());
    // Two clicks lead from page 1 to page 3 of 3, where the next button goes off just as the
    // previous one is off on page 1.
    QTest::mouseClick(proxima, Qt::LeftButton);
    QTest::mouseClick(proxima, Qt::LeftButton);
    EXPECT_EQ(v.paginaMostrada(), 3);
    EXPECT_FALSE(proxima->isEnabled());
    EXPECT_EQ(lbl->text(), QStringLiteral("Página 3 de 3"));

    // The page is drawn: dark pixels where the title is, white in the margin.
    const QImage img100 = v.imagemAtual();
    ASSERT_FALSE(img100.isNull());
    auto escuros = [](const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height() / 8; ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) ++n;
        return n;
    };
    EXPECT_GT(escuros(img100), 50);
    auto* zoom = v.findChild<QComboBox*>(QStringLiteral("cbZoom"));
    // Finds the entry by its value, 200, and takes the label from it, so the test does not depend
    // on how the label is worded.
    escolher(zoom, zoom->itemText(zoom->findData(200)));
    EXPECT_EQ(v.zoom(), 200);
    // Twice the zoom gives twice the width, with two pixels allowed for rounding.
    EXPECT_NEAR(v.imagemAtual().width(), 2 * img100.width(), 2);

    // Save as PDF through the file dialog.
    const QString arquivo = pasta.filePath(QStringLiteral("salvo"));
    // The answer for the file dialog must be queued before the click that opens it. The name has
    // no extension, and the file is then looked for with ".pdf", which the window has to add.
    msg->arquivos.push_back(arquivo);
    QTest::mouseClick(v.findChild<QPushButton*>(QStringLiteral("btnPdf")), Qt::LeftButton);
    EXPECT_EQ(paginasDoPdf(arquivo + QStringLiteral(".pdf")), 3);
    ASSERT_FALSE(msg->dialogos.isEmpty());
    EXPECT_EQ(msg->ultimo().tipo, Dialogo::SalvarArquivo);
    EXPECT_EQ(msg->ultimo().titulo, QStringLiteral("Salvar como PDF"));

    auto* email = v.findChild<QPushButton*>(QStringLiteral("btnEmail"));
    ASSERT_TRUE(email->isEnabled());
    QTest::mouseClick(email, Qt::LeftButton);
    EXPECT_EQ(emails, 1);
}

TEST_F(SaidaTest, VisualizacaoLocalizaTextoNasPaginas) {
    TextReport r;
    montar(r);
    VisualizacaoRelatorio v(r);
    auto* edt = v.findChild<QLineEdit*>(QStringLiteral("edtLocalizar"));
    auto* btn = v.findChild<QPushButton*>(QStringLiteral("btnLocalizar"));
    ASSERT_TRUE(edt && btn);
    // Typed in small letters although the report has capitals, so the search must ignore case.
    // Client 150 is among rows 77 to 152, on page 2.
    digitar(edt, QStringLiteral("cliente 150"));
    QTest::mouseClick(btn, Qt::LeftButton);
    EXPECT_EQ(v.paginaMostrada(), 2);
    digitar(edt, QStringLiteral("PÁGINA: 1"));
    QTest::mouseClick(btn, Qt::LeftButton);
    // From page 2 the search passes page 3, which does not have this text, and goes on from the
    // beginning.
    EXPECT_EQ(v.paginaMostrada(), 1) << "wraps round to the first page";
    digitar(edt, QStringLiteral("RELATÓRIO"));
    QTest::mouseClick(btn, Qt::LeftButton);
    // All three pages have this heading. The search starts after the page being shown, so
    // repeating it steps through the matches instead of staying on page 1.
    EXPECT_EQ(v.paginaMostrada(), 2) << "the next page that has it";
    EXPECT_TRUE(msg->mensagens().isEmpty());
    digitar(edt, QStringLiteral("não existe"));
    QTest::mouseClick(btn, Qt::LeftButton);
    // A search that finds nothing leaves the page where it was and tells the user the text that
    // was looked for.
    EXPECT_EQ(v.paginaMostrada(), 2);
    ASSERT_EQ(msg->mensagens().size(), 1);
    EXPECT_EQ(msg->mensagens()[0], QStringLiteral("Texto não encontrado: não existe"));
}

TEST_F(SaidaTest, VisualizacaoSemEmailEImpressaoPelaEscolha) {
    TextReport r;
    montar(r);
    VisualizacaoRelatorio v(r);
    // No OnSendMail handler was set on this report, so there is nothing for the button to call.
    EXPECT_FALSE(v.findChild<QPushButton*>(QStringLiteral("btnEmail"))->isEnabled());

    // The chosen printer here is a PDF file: the printed pages land in it.
    const QString arquivo = pasta.filePath(QStringLiteral("impresso.pdf"));
    // Takes the place of the printer dialog: it sets up the printer it is given, and its result
    // says whether to go on.
    VisualizacaoRelatorio::definirEscolhaImpressora([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(arquivo);
        return true;
    });
    QTest::mouseClick(v.findChild<QPushButton*>(QStringLiteral("btnImprimir")), Qt::LeftButton);
    EXPECT_EQ(paginasDoPdf(arquivo), 3);
    const QString texto = rodarPrograma(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(QStringLiteral("PÁGINA: 2 de 3")));

    // Cancelled: nothing printed.
    QFile::remove(arquivo);
    VisualizacaoRelatorio::definirEscolhaImpressora([](QPrinter&) { return false; });
    QTest::mouseClick(v.findChild<QPushButton*>(QStringLiteral("btnImprimir")), Qt::LeftButton);
    // The earlier output was removed before this click, so a file here could only come from
    // printing despite the cancelled choice.
    EXPECT_FALSE(QFile::exists(arquivo));
}

} // namespace

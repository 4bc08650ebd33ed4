// The banded layouts' PDF is written by the program itself: it must draw what
// the preview draws (texts where the painter puts them, memos wrapped and
// justified alike, boxes, rules, pictures), read back as text with accents,
// and keep each layout's own paper in a batch.
#include "printing/RelatorioBandas.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/LeituraPdf.h"

#include <QFontInfo>
#include <QImage>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::teste;

namespace {

constexpr double dpi = 100;

// The box of the dark pixels inside a rectangle (in millimetres) of a page
// drawn at `dpi`; empty when there are none.
QRect tinta(const QImage& img, const QRectF& mm) {
    const double k = dpi / 25.4;
    const QRect area = QRect(QPoint(int(mm.left() * k), int(mm.top() * k)), QPoint(int(mm.right() * k), int(mm.bottom() * k)))
                           .intersected(img.rect());
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// The lines of a text: runs of pixel rows with ink, each with the box of its ink.
QVector<QRect> linhasDeTinta(const QImage& img, const QRectF& mm) {
    const double k = dpi / 25.4;
    QVector<QRect> linhas;
    QRect atual;
    for (int y = int(mm.top() * k); y <= int(mm.bottom() * k) + 1; ++y) {
        const QRect faixa = tinta(img, QRectF(mm.left() - 1, y / k, mm.width() + 2, 0.5 / k));
        if (faixa.isEmpty()) {
            if (!atual.isNull()) linhas << atual;
            atual = QRect();
        } else {
            atual = atual.isNull() ? faixa : atual.united(faixa);
        }
    }
    if (!atual.isNull()) linhas << atual;
    return linhas;
}

// The PDF's first page drawn by poppler at the preview's size.
QImage paginaDoPdf(const QString& pdf, const QString& pasta, QSize tamanho) {
    QDir().mkpath(pasta);
    rodarPrograma(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-scale-to-x"), QString::number(tamanho.width()), QStringLiteral("-scale-to-y"),
                   QString::number(tamanho.height()), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                   QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, pasta + QStringLiteral("/pg")});
    return QImage(pasta + QStringLiteral("/pg.png")).convertToFormat(QImage::Format_RGB32);
}

const QString memo = QStringLiteral(
    "Observação: a entrega será feita no pátio da empresa, em horário comercial, mediante conferência do material "
    "e assinatura do responsável pelo recebimento. Peças de reposição seguem em embalagem lacrada.\n"
    "Garantia de noventa dias.");

void montar(RelatorioBandas& r) {
    r.titulo = QStringLiteral("ORÇAMENTO");
    QImage logo(120, 60, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    {
        QPainter p(&logo);
        p.fillRect(10, 10, 100, 40, Qt::black);
    }
    // Bars as the bar-code library draws them: one bit a pixel, black on white.
    QImage barras(64, 8, QImage::Format_Mono);
    barras.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    barras.fill(0);
    for (int x = 8; x < 56; x += 4)
        for (int y = 0; y < 8; ++y) barras.setPixel(x, y, 1);
    Banda b;
    b.alturaMm = 200;
    b.desenhar = [logo, barras](DesenhoBanda& d, int) {
        d.figura({0, 0, 30, 15}, logo, QStringLiteral("logo"));
        d.figura({0, 165, 64, 8}, barras, QStringLiteral("barras"));
        d.texto({40, 0, 150, 8}, QStringLiteral("EMPRESA DEMONSTRAÇÃO LTDA"), {14, true}, AlinhamentoBanda::Centro,
                QStringLiteral("centro"));
        d.texto({0, 20, 90, 6}, QStringLiteral("Cliente: JOÃO CONCEIÇÃO"), {10}, AlinhamentoBanda::Esquerda,
                QStringLiteral("esquerda"));
        d.texto({100, 20, 90, 6}, QStringLiteral("Total: 12.345,67"), {10, true}, AlinhamentoBanda::Direita,
                QStringLiteral("direita"));
        FonteBanda sans{9};
        sans.familia = QStringLiteral("Liberation Sans");
        d.texto({0, 30, 90, 6}, QStringLiteral("Vendedor: Ana Luíza Ávila"), sans, AlinhamentoBanda::Esquerda,
                QStringLiteral("sans"));
        FonteBanda italico{9, false, true};
        italico.familia = QStringLiteral("Liberation Sans");
        d.texto({100, 30, 90, 6}, QStringLiteral("Válido por 30 dias"), italico, AlinhamentoBanda::Direita,
                QStringLiteral("italico"));
        // A text longer than its box is cut at the box.
        d.texto({0, 40, 30, 6}, QStringLiteral("CORTADO NA BORDA DA CAIXA DE TEXTO"), {10}, AlinhamentoBanda::Esquerda,
                QStringLiteral("cortado"));
        d.memo({0, 55, 120, 10}, memo, sans, AlinhamentoBanda::Justificado, QStringLiteral("memo"));
        d.caixa({0, 120, 190, 20}, 0.5);
        d.linha({0, 150}, {190, 150}, 0.3, true);
        d.linha({0, 155}, {190, 155}, 0.8);
    };
    r.adicionar(b);
}

TEST(PdfBandas, DesenhaOQueAVisualizacaoDesenha) {
    RelatorioBandas r;
    montar(r);
    r.paginar();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("orcamento.pdf"));
    QString erro;
    ASSERT_TRUE(r.gravarPdf(arquivo, &erro)) << erro.toStdString();
    // Written by the program's own writer: the fonts are embedded whole, as TrueType.
    const QString fontes = rodarPrograma(QStringLiteral("pdffonts"), {arquivo});
    EXPECT_TRUE(fontes.contains(QStringLiteral("LiberationMono-Bold"))) << fontes.toStdString();
    EXPECT_TRUE(fontes.contains(QStringLiteral("LiberationSans-Italic"))) << fontes.toStdString();
    EXPECT_FALSE(fontes.contains(QStringLiteral("+"))) << "subset fonts come from Qt's engine";

    // The reference: the same page through Qt's own PDF engine, drawn by poppler alike.
    const QString doQt = pasta.filePath(QStringLiteral("qt.pdf"));
    {
        QPdfWriter pdf(doQt);
        pdf.setResolution(1200);
        pdf.setPageLayout(QPageLayout(QPageSize(r.papel), r.orientacao, QMarginsF(0, 0, 0, 0)));
        ASSERT_TRUE(r.desenhar(pdf, 1, &erro)) << erro.toStdString();
    }
    const QSize tamanho(qRound(r.papelMm().width() / 25.4 * dpi), qRound(r.papelMm().height() / 25.4 * dpi));
    const QImage preview = paginaDoPdf(doQt, pasta.path() + QStringLiteral("/qt"), tamanho);
    const QImage impresso = paginaDoPdf(arquivo, pasta.path(), tamanho);
    preview.save(pasta.filePath(QStringLiteral("preview.png")));
    if (qEnvironmentVariableIsSet("GUARDAR_PAGINAS")) { preview.save("/tmp/x/preview.png"); impresso.save("/tmp/x/pdf.png"); }
    ASSERT_EQ(impresso.size(), preview.size());

    const PaginaBandas& pg = r.paginas().first();
    // Every text's ink in the same place, to about a third of a millimetre on
    // its edges (the painter kerns pairs of letters; the PDF does not).
    for (const TextoBanda& t : pg.textos) {
        SCOPED_TRACE(t.nome.toStdString());
        const QRectF area = t.retMm.adjusted(-1, -1, 1, 1);
        const QRect a = tinta(preview, area), b = tinta(impresso, area);
        ASSERT_FALSE(a.isEmpty());
        ASSERT_FALSE(b.isEmpty());
        EXPECT_NEAR(a.left(), b.left(), 2);
        EXPECT_NEAR(a.right(), b.right(), 2);
        EXPECT_NEAR(a.top(), b.top(), 2);
        EXPECT_NEAR(a.bottom(), b.bottom(), 2);
    }
    // The memo's lines, one by one: same breaks, justified to the same edge.
    const TextoBanda* m = nullptr;
    for (const auto& t : pg.textos)
        if (t.nome == QLatin1String("memo")) m = &t;
    ASSERT_NE(m, nullptr);
    const QVector<QRect> a = linhasDeTinta(preview, m->retMm), b = linhasDeTinta(impresso, m->retMm);
    ASSERT_EQ(a.size(), 4);  // three lines of the first paragraph, one of the second
    ASSERT_EQ(b.size(), a.size());
    for (int i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(a[i].left(), b[i].left(), 2);
        EXPECT_NEAR(a[i].right(), b[i].right(), 3);
        EXPECT_NEAR(a[i].top(), b[i].top(), 2);
    }
    // Cut at its box, as the painter cuts it.
    const QRect cortado = tinta(impresso, QRectF(0, 40, 60, 6).translated(r.margemEsquerdaMm, r.margemSuperiorMm));
    EXPECT_LE(cortado.right(), qRound((r.margemEsquerdaMm + 30) / 25.4 * dpi) + 1);
    // The logo, the box and the rules.
    for (const QRectF& mm : {pg.figuras.at(0).retMm, pg.figuras.at(1).retMm, pg.caixas.first().retMm.adjusted(-1, -1, 1, 1),
                             QRectF(0, 149, 190, 2).translated(r.margemEsquerdaMm, r.margemSuperiorMm),
                             QRectF(0, 154, 190, 2).translated(r.margemEsquerdaMm, r.margemSuperiorMm)}) {
        const QRect a = tinta(preview, mm), b = tinta(impresso, mm);
        ASSERT_FALSE(b.isEmpty());
        EXPECT_NEAR(a.left(), b.left(), 2);
        EXPECT_NEAR(a.right(), b.right(), 2);
        EXPECT_NEAR(a.top(), b.top(), 2);
        EXPECT_NEAR(a.bottom(), b.bottom(), 2);
    }
    // The bars' white gaps stay white; the logo's transparent border stays transparent.
    const QRectF barrasMm = pg.figuras.at(1).retMm;
    int escuras = 0;
    for (int x = 0; x < 64; ++x) {
        const QPoint px(qRound((barrasMm.left() + x + 0.5) / 25.4 * dpi), qRound((barrasMm.top() + 4) / 25.4 * dpi));
        escuras += qGray(impresso.pixel(px)) < 128;
    }
    EXPECT_GE(escuras, 10);
    EXPECT_LE(escuras, 16);
    EXPECT_GT(qGray(impresso.pixel(qRound((r.margemEsquerdaMm + 0.5) / 25.4 * dpi), qRound((r.margemSuperiorMm + 0.5) / 25.4 * dpi))),
              200);

    const QString texto = textoDoPdf(arquivo, false);
    for (const char* s : {"EMPRESA DEMONSTRAÇÃO LTDA", "Cliente: JOÃO CONCEIÇÃO", "Total: 12.345,67",
                          "Vendedor: Ana Luíza Ávila", "Válido por 30 dias", "Garantia de noventa dias."})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
}

TEST(PdfBandas, LoteGuardaOPapelDeCadaLayout) {
    RelatorioBandas a, b;
    montar(a);
    montar(b);
    b.orientacao = QPageLayout::Landscape;
    b.papel = QPageSize::A5;
    a.paginar();
    b.paginar();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("lote.pdf"));
    QString erro;
    ASSERT_TRUE(RelatorioBandas::gravarPdfEmLote({&a, &b}, arquivo, &erro)) << erro.toStdString();
    const QString info = rodarPrograma(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                                   QStringLiteral("2"), arquivo});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page +1 size: +595\\.2\\d? x 841\\.8")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page +2 size: +595\\.2\\d? x 419\\.5")))) << info.toStdString();
}

TEST(PdfBandas, FonteForaDasLiberationVaiPeloMotorDoQt) {
    FonteBanda outra{10};
    outra.familia = QStringLiteral("DejaVu Sans");
    QFont f = fonteBanda(outra, {});
    if (QFontInfo(f).family() != QLatin1String("DejaVu Sans")) GTEST_SKIP() << "DejaVu Sans não instalada";
    RelatorioBandas r;
    Banda b;
    b.desenhar = [outra](DesenhoBanda& d, int) { d.texto({0, 0, 100, 8}, QStringLiteral("Conferência"), outra); };
    r.adicionar(b);
    r.paginar();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("outra.pdf"));
    QString erro;
    ASSERT_TRUE(r.gravarPdf(arquivo, &erro)) << erro.toStdString();
    EXPECT_TRUE(textoDoPdf(arquivo).contains(QStringLiteral("Conferência")));
    EXPECT_TRUE(rodarPrograma(QStringLiteral("pdffonts"), {arquivo}).contains(QStringLiteral("DejaVu")));
}

} // namespace

#pragma once
// PDFs read back with poppler's tools, as a person would see them.
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace telvara::teste {

// Runs a program to its end and returns what it wrote; a failure fails the test.
inline QString rodarPrograma(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << programa.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << programa.toStdString() << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF, pages separated by form feeds; `layout` keeps the columns.
inline QString textoDoPdf(const QString& arquivo, bool layout = true) {
    QStringList args;
    if (layout) args << QStringLiteral("-layout");
    args << arquivo << QStringLiteral("-");
    return rodarPrograma(QStringLiteral("pdftotext"), args);
}

inline int paginasDoPdf(const QString& arquivo) {
    const QString info = rodarPrograma(QStringLiteral("pdfinfo"), {arquivo});
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A word as a reader of the PDF finds it: its page (from 1), its box in
// points from the page's top-left corner, and its text.
struct PalavraPdf {
    int pagina = 0;
    QRectF retPt;
    QString texto;
};

// Every word of the PDF with its box (pdftotext -bbox).
inline QList<PalavraPdf> palavrasDoPdf(const QString& arquivo) {
    const QString html = rodarPrograma(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")});
    static const QRegularExpression pagina(QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                                                          "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PalavraPdf> r;
    int n = 0;
    for (auto it = pagina.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).isEmpty()) {
            ++n;
            continue;
        }
        QString t = m.captured(5);
        t.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        r << PalavraPdf{n, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                  QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())), t};
    }
    return r;
}

// The size of a page of the PDF in points, as pdfinfo reports it.
inline QSizeF tamanhoPaginaPdf(const QString& arquivo, int pagina) {
    const QString n = QString::number(pagina);
    const QString info = rodarPrograma(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n, arquivo});
    const auto m = QRegularExpression(QStringLiteral("Page +%1 size:\\s+([0-9.]+) x ([0-9.]+) pts").arg(pagina)).match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

} // namespace telvara::teste

#pragma once
// PDFs read back with poppler's tools, as a person would see them.
#include <QProcess>
#include <QRegularExpression>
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

} // namespace telvara::teste

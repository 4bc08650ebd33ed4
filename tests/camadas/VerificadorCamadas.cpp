/*
 * Reads a table that gives folders a layer number and outside headers an owning folder, then scans
 * the sources of those folders line by line for includes that break it. lerTabelaCamadas builds
 * the table, violacoesDeCamadas walks the files, and pastaDe ties both a file and its include
 * target to a folder of the table. Nothing is preprocessed: an include inside an inactive #if
 * block is checked too.
 */
#include "tests/camadas/VerificadorCamadas.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>

namespace telvara::teste {

TabelaCamadas lerTabelaCamadas(const QString& arquivo) {
    TabelaCamadas t;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return t;
    static const QRegularExpression espacos(QStringLiteral("\\s+"));
    while (!f.atEnd()) {
        const QString linha = QString::fromUtf8(f.readLine()).trimmed();
        const QStringList c = linha.split(espacos, Qt::SkipEmptyParts);
        // Blank lines, comments and lines with a single field are skipped here, so the code below
        // may use c[0] and c[1] freely.
        if (c.size() < 2 || linha.startsWith(u'#')) continue;
        if (linha.startsWith(u'<'))
            t.exclusivos.append({c[0].mid(1), c[1]});
        else if (c[0].front().isDigit())
            t.camadaDaPasta.insert(c[1], c[0].toInt());
    }
    return t;
}

namespace {

// The table's folder that holds the path (the longest that matches), or "".
QString pastaDe(const QString& caminho, const TabelaCamadas& t) {
    // The added slash keeps "meio/a" from claiming "meio/ab/X.h".
    QString melhor;
    for (auto it = t.camadaDaPasta.cbegin(); it != t.camadaDaPasta.cend(); ++it)
        if (caminho.startsWith(it.key() + u'/') && it.key().size() > melhor.size()) melhor = it.key();
    return melhor;
}

} // namespace

QStringList violacoesDeCamadas(const QString& raiz, const TabelaCamadas& tabela) {
    // Only blanks may come before the #, so a line starting with // does not match. The first
    // capture tells <...> from "...".
    static const QRegularExpression inclusao(
        QStringLiteral("^\\s*#\\s*include\\s*([<\"])([^>\"]+)[>\"]"));
    const QDir base(raiz);
    QStringList achadas;
    for (auto it = tabela.camadaDaPasta.cbegin(); it != tabela.camadaDaPasta.cend(); ++it) {
        if (!base.exists(it.key())) continue;
        QDirIterator arquivos(base.filePath(it.key()), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                              QDir::Files, QDirIterator::Subdirectories);
        while (arquivos.hasNext()) {
            const QString arquivo = base.relativeFilePath(arquivos.next());
            const QString pasta = pastaDe(arquivo, tabela);
            if (pasta != it.key()) continue; // a folder of its own in the table
            const int camada = tabela.camadaDaPasta.value(pasta);
            QFile f(base.filePath(arquivo));
            if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
            int numero = 0;
            while (!f.atEnd()) {
                const QString linha = QString::fromUtf8(f.readLine());
                ++numero;
                const auto m = inclusao.match(linha);
                if (!m.hasMatch()) continue;
                const QString nome = m.captured(2).trimmed();
                const QString onde = QStringLiteral("%1:%2: ").arg(arquivo).arg(numero);
                if (m.captured(1) == u"<") {
                    // An outside header that matches no prefix in the table may be included from
                    // anywhere.
                    for (const auto& [prefixo, dono] : tabela.exclusivos)
                        if (nome.startsWith(prefixo) && dono != pasta)
                            achadas << onde + QStringLiteral("<%1> só em %2").arg(nome, dono);
                    continue;
                }
                // As the compiler looks: beside the file first, then from the top.
                const QString aoLado = QDir::cleanPath(QFileInfo(arquivo).path() + u'/' + nome);
                const QString alvo = base.exists(aoLado) ? aoLado : QDir::cleanPath(nome);
                const QString pastaAlvo = pastaDe(alvo, tabela);
                if (pastaAlvo.isEmpty())
                    achadas << onde + QStringLiteral("\"%1\" fora das camadas").arg(nome);
                else if (pastaAlvo != pasta && tabela.camadaDaPasta.value(pastaAlvo) >= camada)
                    achadas << onde + QStringLiteral("\"%1\" de %2 (camada %3) em %4 (camada %5)")
                                          .arg(nome, pastaAlvo)
                                          .arg(tabela.camadaDaPasta.value(pastaAlvo))
                                          .arg(pasta)
                                          .arg(camada);
            }
        }
    }
    std::sort(achadas.begin(), achadas.end());
    return achadas;
}

} // namespace telvara::teste

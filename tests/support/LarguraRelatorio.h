#pragma once
// Checks that a text printout keeps to its page: every text ends by the right
// edge of the page's last column and before the next text of its line begins.
#include "printing/TextReport.h"

#include <QStringList>
#include <algorithm>

namespace telvara::teste {

// One line per misplaced text: page, line, where it ends and what it passes.
inline QStringList textosForaDoLugar(const TextReport& r) {
    QStringList erros;
    const GradeRelatorio& g = r.grade();
    for (const PaginaRelatorio& p : r.paginas()) {
        int ultimaLinha = 0;
        for (const TextoPagina& t : p.textos) ultimaLinha = std::max(ultimaLinha, t.linha);
        for (int linha = 1; linha <= ultimaLinha; ++linha) {
            const QVector<TextoPagina> textos = p.textosDaLinha(linha);
            for (int i = 0; i < textos.size(); ++i) {
                const TextoPagina& t = textos.at(i);
                // The right edge of the text, in grid columns from the page's left edge.
                const double fim = t.coluna - 1 + TextReport::largura(int(t.texto.size()), t.tamanho, g.tamanhoPadrao);
                const QString onde = QStringLiteral("página %1, linha %2, \"%3\" (coluna %4 até %5)")
                                         .arg(p.numero)
                                         .arg(linha)
                                         .arg(t.texto)
                                         .arg(t.coluna)
                                         .arg(fim, 0, 'f', 2);
                if (fim > g.colunas + 1e-9) erros << onde + QStringLiteral(" passa da coluna %1").arg(g.colunas);
                if (i + 1 < textos.size() && fim > textos.at(i + 1).coluna - 1 + 1e-9)
                    erros << onde + QStringLiteral(" entra em \"%1\" (coluna %2)")
                                        .arg(textos.at(i + 1).texto)
                                        .arg(textos.at(i + 1).coluna);
            }
        }
    }
    return erros;
}

} // namespace telvara::teste

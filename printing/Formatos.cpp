#include "printing/Formatos.h"


namespace telvara {

int larguraMascara(const QString& mascara) {
    const int p = mascara.indexOf(u';');
    return p < 0 ? mascara.size() : p;
}

} // namespace telvara

namespace telvara {
QString nomeArquivoSeguro(const QString& titulo) {
    QString r;
    r.reserve(titulo.size());
    for (QChar c : titulo) {
        if (c.unicode() < 0x20 || c == u'\x7f' || QStringLiteral("\\/:*?\"<>|").contains(c))
            r += u'_';
        else
            r += c;
    }
    while (!r.isEmpty() && (r.front() == u' ' || r.front() == u'.')) r.remove(0, 1);
    while (!r.isEmpty() && (r.back() == u' ' || r.back() == u'.')) r.chop(1);
    if (r.isEmpty()) r = QStringLiteral("relatorio");
    return r.left(200);
}
} // namespace telvara

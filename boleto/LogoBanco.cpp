/*
 * Turns the bank type into a file path after checking it is a plain number, then loads that file
 * as a BMP, giving an empty result at the first step that fails.
 */
#include "boleto/LogoBanco.h"

#include "core/AppPaths.h"

#include <QFileInfo>

namespace telvara::boleto {

QString arquivoLogoBanco(const QString& tipoCobranca) {
    const QString t = tipoCobranca.trimmed();
    // Nine digits at most fit an int, so toInt below cannot overflow; "000000001" still passes as
    // 1.
    if (t.isEmpty() || t.size() > 9) return {};
    for (const QChar c : t)
        if (c.unicode() < u'0' || c.unicode() > u'9') return {};
    const int numero = t.toInt();
    if (numero < 1 || numero > 999) return {};
    const QString arquivo = AppPaths::pastaExecutavel() +
                            QStringLiteral("LogoBancos/%1.bmp").arg(numero, 3, 10, QLatin1Char('0'));
    return QFileInfo(arquivo).isFile() ? arquivo : QString();
}

QImage logoBanco(const QString& tipoCobranca) {
    const QString arquivo = arquivoLogoBanco(tipoCobranca);
    if (arquivo.isEmpty()) return {};
    QImage img;
    if (!img.load(arquivo, "BMP")) return {};
    return img;
}

} // namespace telvara::boleto

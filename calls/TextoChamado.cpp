#include "calls/TextoChamado.h"

#include <QChar>

namespace telvara::chamados {

namespace {
// Accented letters to plain letters (until the shared text helpers land).
QString semAcentos(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (const QChar ch : s.normalized(QString::NormalizationForm_D)) {
        if (ch.category() == QChar::Mark_NonSpacing) continue;
        r += ch;
    }
    return r;
}
} // namespace

QString serialSemAcentos(const QString& serial) { return semAcentos(serial).toUpper().left(30); }

} // namespace telvara::chamados

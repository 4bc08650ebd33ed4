#pragma once
// Reading the answers of public web services (company registry, postal
// codes): outside input, every text kept printable, trimmed and cut.
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace telvara::json {

// A field as text (a number as its whole digits); empty when absent.
inline QString textoDoCampo(const QJsonObject& o, const char* nome) {
    const QJsonValue v = o.value(QLatin1String(nome));
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(qint64(v.toDouble()));
    return {};
}

// A text of the answer as the registers keep it: printable characters only,
// capitals, trimmed, at most `largura` characters.
inline QString limpo(const QString& t, int largura) {
    QString r;
    r.reserve(t.size());
    for (const QChar c : t) r += c.isPrint() ? c : QChar(u' ');
    return r.trimmed().toUpper().left(largura).trimmed();
}

inline QString somenteDigitos(const QString& t) {
    QString r;
    for (const QChar c : t)
        if (c.isDigit()) r += c;
    return r;
}

} // namespace telvara::json

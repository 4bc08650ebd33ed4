#pragma once
// Reading Interleaved 2 of 5 bars back in the tests, as a scanner would:
// from the widths of bars and gaps alone.
#include <QImage>
#include <QString>
#include <algorithm>
#include <vector>

namespace telvara::teste {

// The digits of the widths bar, gap, bar, gap... of a whole symbol: after
// the start pattern (four narrow elements), each pair of digits is five
// bars (the first digit) interleaved with five gaps (the second), wide
// being more than one and a half narrow; the stop pattern (3 elements) ends it.
inline QString digitosIntercalado(const std::vector<double>& larguras) {
    if (larguras.size() < 7) return {};
    const double estreita = *std::min_element(larguras.begin(), larguras.end());
    auto largo = [&](double w) { return w > estreita * 1.5; };
    static const char* padroes[] = {"NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW",
                                    "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN"};
    auto digito = [&](const QString& p) {
        for (int d = 0; d < 10; ++d)
            if (p == QLatin1String(padroes[d])) return QChar(char16_t(u'0' + d));
        return QChar(u'?');
    };
    QString r;
    for (size_t i = 4; i + 10 + 3 <= larguras.size(); i += 10) {
        QString a, b;
        for (int k = 0; k < 5; ++k) {
            a += largo(larguras[i + 2 * k]) ? u'W' : u'N';
            b += largo(larguras[i + 2 * k + 1]) ? u'W' : u'N';
        }
        r += digito(a);
        r += digito(b);
    }
    return r;
}

// The digits of an Interleaved 2 of 5 picture, read along its middle row
// from its runs of dark and light pixels.
inline QString lerBarras(const QImage& img) {
    const int y = img.height() / 2;
    std::vector<double> runs;
    bool escuro = false;
    int n = 0;
    for (int x = 0; x < img.width(); ++x) {
        const bool e = qGray(img.pixel(x, y)) < 128;
        if (x == 0 && !e) continue;
        if (e != escuro && n > 0) {
            runs.push_back(n);
            n = 0;
        }
        escuro = e;
        ++n;
    }
    if (escuro && n) runs.push_back(n);
    return digitosIntercalado(runs);
}

} // namespace telvara::teste

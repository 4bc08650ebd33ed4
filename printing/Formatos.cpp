#include "printing/Formatos.h"

#include <QStringList>

namespace telvara {

namespace {

bool ehMarcador(QChar c) {
    return c == u'0' || c == u'#' || c == u',' || c == u'.';
}

// One section of a mask applied to a value that is not negative.
QString aplicarSecao(const QString& secao, quint64 dezMilesimos) {
    int primeiro = -1, ultimo = -1;
    for (int i = 0; i < secao.size(); ++i) {
        if (ehMarcador(secao[i])) {
            if (primeiro < 0) primeiro = i;
            ultimo = i;
        }
    }
    if (primeiro < 0) return secao; // only literals
    const QString prefixo = secao.left(primeiro);
    const QString sufixo = secao.mid(ultimo + 1);
    const QString nucleo = secao.mid(primeiro, ultimo - primeiro + 1);

    int zerosInteiros = 0, zerosDecimais = 0, opcionaisDecimais = 0;
    bool milhar = false, decimal = false;
    for (QChar c : nucleo) {
        if (c == u'.') {
            decimal = true;
        } else if (!decimal) {
            if (c == u'0') ++zerosInteiros;
            else if (c == u',') milhar = true;
        } else {
            if (c == u'0') ++zerosDecimais;
            else if (c == u'#') ++opcionaisDecimais;
        }
    }
    const int casas = zerosDecimais + opcionaisDecimais;

    // Round to the mask's places, half away from zero, in whole numbers.
    quint64 inteiro = 0, fracao = 0; // fracao holds `casas` digits
    if (casas >= 4) {
        inteiro = dezMilesimos / 10000;
        fracao = dezMilesimos % 10000;
        for (int i = 4; i < casas; ++i) fracao *= 10;
    } else {
        quint64 div = 1;
        for (int i = casas; i < 4; ++i) div *= 10;
        const quint64 arred = (dezMilesimos + div / 2) / div; // value * 10^casas
        quint64 escala = 1;
        for (int i = 0; i < casas; ++i) escala *= 10;
        inteiro = arred / escala;
        fracao = arred % escala;
    }

    QString parteInteira = inteiro == 0 ? QString() : QString::number(inteiro);
    while (parteInteira.size() < zerosInteiros) parteInteira.prepend(u'0');
    if (milhar && parteInteira.size() > 3) {
        QString agrupado;
        const int n = parteInteira.size();
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) agrupado += u'.';
            agrupado += parteInteira[i];
        }
        parteInteira = agrupado;
    }

    QString parteDecimal;
    if (casas > 0) {
        parteDecimal = QString::number(fracao).rightJustified(casas, u'0');
        while (parteDecimal.size() > zerosDecimais && parteDecimal.endsWith(u'0'))
            parteDecimal.chop(1);
    }
    QString r = prefixo + parteInteira;
    if (!parteDecimal.isEmpty()) r += u',' + parteDecimal;
    return r + sufixo;
}

} // namespace

QString formatarMascara(Quantia valor, const QString& mascara) {
    const QStringList secoes = mascara.split(u';');
    const qint64 v = valor.dezMilesimos;
    const quint64 absoluto = v < 0 ? quint64(-(v + 1)) + 1 : quint64(v);
    if (v == 0 && secoes.size() >= 3 && !secoes[2].isEmpty()) return aplicarSecao(secoes[2], 0);
    if (v < 0 && secoes.size() >= 2 && !secoes[1].isEmpty()) return aplicarSecao(secoes[1], absoluto);
    const QString r = aplicarSecao(secoes[0], absoluto);
    if (v < 0) {
        // No sign on a value that rounds to zero.
        bool soZeros = true;
        for (QChar c : r)
            if (c.isDigit() && c != u'0') soZeros = false;
        if (!soZeros) return u'-' + r;
    }
    return r;
}

int larguraMascara(const QString& mascara) {
    const int p = mascara.indexOf(u';');
    return p < 0 ? mascara.size() : p;
}

QString textoSemAcento(const QString& texto) {
    bool ascii = true;
    for (QChar c : texto)
        if (c.unicode() > 0x7f) { ascii = false; break; }
    if (ascii) return texto;
    const QString decomposto = texto.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(decomposto.size());
    for (QChar c : decomposto) {
        const auto cat = c.category();
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining ||
            cat == QChar::Mark_Enclosing)
            continue;
        r += c;
    }
    return r;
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

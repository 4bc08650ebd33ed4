/*
 * Reads and writes Brazilian dates, times and numbers by handling decimal digits as text, so
 * rounding and display do not depend on binary fractions or on the process locale. For output, a
 * double or a fixed-point integer becomes a Digitos, is rounded digit by digit in arredondar, and
 * is laid out by montar, either directly through numero or under a mask section chosen by
 * comMascara. For input, decomporNumero checks the whole text and splits it into sign and digits,
 * which paraDouble converts when a double is wanted. Rounding must precede both the zero test and
 * montar, because montar only trims or pads.
 */
#include "core/Formatos.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace telvara {

namespace {

// A decimal number as text digits: sign, whole part and fraction.
struct Digitos {
    // Kept apart from the digits, so it may be set on a zero, as for -0.0 or -0.001 once rounded.
    // Code that prints a minus therefore asks ehZero first.
    bool negativo = false;
    std::string inteiro;
    std::string fracao;
};

void tirarZerosIniciais(std::string& s) {
    size_t i = 0;
    while (i < s.size() && s[i] == '0') ++i;
    s.erase(0, i);
}

bool ehZero(const Digitos& d) {
    for (char c : d.inteiro)
        if (c != '0') return false;
    for (char c : d.fracao)
        if (c != '0') return false;
    return true;
}

// Rounds half away from zero to `casas` decimal places (the sign is apart,
// so rounding the magnitude up is rounding away from zero).
void arredondar(Digitos& d, int casas) {
    if (static_cast<int>(d.fracao.size()) <= casas) return;
    // Must be read before resize discards it. Later digits cannot change a half-away decision.
    const bool sobe = d.fracao[casas] >= '5';
    d.fracao.resize(casas);
    if (!sobe) return;
    // Carries leftwards through nines: 9.996 at two places keeps "99", which turns to "00", and
    // the carry goes on into the whole part.
    for (int i = casas - 1; i >= 0; --i) {
        if (d.fracao[i] == '9') {
            d.fracao[i] = '0';
        } else {
            ++d.fracao[i];
            return;
        }
    }
    for (int i = static_cast<int>(d.inteiro.size()) - 1; i >= 0; --i) {
        if (d.inteiro[i] == '9') {
            d.inteiro[i] = '0';
        } else {
            ++d.inteiro[i];
            return;
        }
    }
    // Reached only when the carry ran through the whole part, so a new leading digit is needed:
    // "9" has become "0" and is now "10".
    d.inteiro.insert(0, 1, '1');
}

// The callers reject NaN and infinities first, since their text would otherwise be taken for
// digits.
Digitos deDouble(double v) {
    Digitos d;
    // Fixed notation can be long: the largest double has 309 whole digits and the smallest about
    // 324 decimals, so 400 characters hold either with sign and point.
    char buf[400];
    // Shortest text in fixed notation that reads back as the same double.
    auto [fim, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    std::string s(buf, ec == std::errc() ? fim : buf);
    if (!s.empty() && s[0] == '-') {
        d.negativo = true;
        s.erase(0, 1);
    }
    const auto ponto = s.find('.');
    if (ponto == std::string::npos) {
        d.inteiro = s;
    } else {
        d.inteiro = s.substr(0, ponto);
        d.fracao = s.substr(ponto + 1);
    }
    return d;
}

Digitos deFixo(qint64 unidades, int escala) {
    Digitos d;
    d.negativo = unidades < 0;
    // Magnitude without overflow for the smallest qint64.
    unsigned long long m = d.negativo ? 0ULL - static_cast<unsigned long long>(unidades)
                                      : static_cast<unsigned long long>(unidades);
    std::string s = std::to_string(m);
    if (escala <= 0) {
        d.inteiro = s;
        return d;
    }
    // Pads so that at least one whole digit is left of the cut: 5 at scale 4 becomes "00005",
    // giving "0" and "0005".
    if (static_cast<int>(s.size()) <= escala) s.insert(0, escala - s.size() + 1, '0');
    d.inteiro = s.substr(0, s.size() - escala);
    d.fracao = s.substr(s.size() - escala);
    return d;
}

std::string agruparMilhar(const std::string& inteiro) {
    std::string r;
    const int n = static_cast<int>(inteiro.size());
    r.reserve(n + n / 3);
    for (int i = 0; i < n; ++i) {
        // A point goes wherever the digits still to come are a multiple of three; i > 0 prevents a
        // leading one. "1234567" becomes "1.234.567".
        if (i > 0 && (n - i) % 3 == 0) r.push_back('.');
        r.push_back(inteiro[i]);
    }
    return r;
}

// Whole part and fraction rendered: leading zeros dropped, at least
// `minInteiro` whole digits, trailing zeros of the fraction dropped down to
// `fracMin`. The value must already be rounded.
QString montar(Digitos d, int minInteiro, int fracMin, bool milhar) {
    tirarZerosIniciais(d.inteiro);
    // Padding comes before grouping, so the added zeros are grouped too. With minInteiro 0 a zero
    // whole part disappears and 0.5 is written ",5".
    if (static_cast<int>(d.inteiro.size()) < minInteiro)
        d.inteiro.insert(0, minInteiro - d.inteiro.size(), '0');
    while (static_cast<int>(d.fracao.size()) > fracMin && d.fracao.back() == '0') d.fracao.pop_back();
    if (static_cast<int>(d.fracao.size()) < fracMin) d.fracao.append(fracMin - d.fracao.size(), '0');
    std::string r = milhar ? agruparMilhar(d.inteiro) : d.inteiro;
    if (!d.fracao.empty()) {
        r.push_back(',');
        r += d.fracao;
    }
    return QString::fromLatin1(r.data(), static_cast<qsizetype>(r.size()));
}

QString numero(Digitos d, int casas, bool milhar) {
    casas = std::clamp(casas, 0, 15);
    arredondar(d, casas);
    // Asked after rounding, so -0.004 at two places is written "0,00" without a minus.
    const bool negativo = d.negativo && !ehZero(d);
    return (negativo ? QStringLiteral("-") : QString()) + montar(d, 1, casas, milhar);
}

// One section of a display mask.
struct Secao {
    QString prefixo;
    QString sufixo;
    int minInteiro = 0;
    // fracMin is the number of places always shown and fracMax the number rounded to: "0.0#" gives
    // 1 and 2, so 1.20 prints as "1,2" and 1.25 as "1,25".
    int fracMin = 0;
    int fracMax = 0;
    bool milhar = false;
    bool temDigitos = false;
};

// Splits at semicolons outside quotes. The quotes stay in the text because lerSecao still needs
// them to recognise literals. At least one section is always returned, even for an empty mask, so
// index 0 exists.
QStringList dividirSecoes(const QString& mascara) {
    QStringList secoes;
    QString atual;
    QChar aspa;
    for (QChar c : mascara) {
        if (!aspa.isNull()) {
            if (c == aspa) aspa = QChar();
            atual += c;
        } else if (c == u'"' || c == u'\'') {
            aspa = c;
            atual += c;
        } else if (c == u';') {
            secoes << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    secoes << atual;
    return secoes;
}

Secao lerSecao(const QString& texto) {
    Secao s;
    bool ponto = false;
    // Text before the first digit mark is the prefix and anything later the suffix, including a
    // literal placed between digit marks.
    auto literal = [&](QChar c) { (s.temDigitos ? s.sufixo : s.prefixo) += c; };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype fim = texto.indexOf(c, i + 1);
            // A quote without its partner runs to the end of the section. Otherwise i lands on the
            // closing quote and the loop's own increment steps over it.
            const qsizetype ate = fim < 0 ? texto.size() : fim;
            for (qsizetype j = i + 1; j < ate; ++j) literal(texto[j]);
            i = ate;
        } else if (c == u'0' || c == u'#') {
            s.temDigitos = true;
            if (!ponto) {
                if (c == u'0') ++s.minInteiro;
            } else {
                ++s.fracMax;
                // A '0' makes the places before it fixed as well, so "0.#0" always shows two.
                if (c == u'0') s.fracMin = s.fracMax;
            }
        } else if (c == u'.') {
            ponto = true;
        } else if (c == u',') {
            if (!ponto) s.milhar = true;
        } else {
            literal(c);
        }
    }
    return s;
}

QString comMascara(const Digitos& valor, const QString& mascara) {
    if (mascara.isEmpty()) {
        // No mask: every significant digit, decimal comma, no thousands.
        Digitos d = valor;
        const bool negativo = d.negativo && !ehZero(d);
        return (negativo ? QStringLiteral("-") : QString()) +
               montar(d, 1, 0, false);
    }
    const QStringList secoes = dividirSecoes(mascara);
    // An empty section counts as absent, so a mask such as "0.00;" still uses the first section
    // for negatives, with an added minus.
    const bool temNegativa = secoes.size() >= 2 && !secoes[1].isEmpty();
    const bool temZero = secoes.size() >= 3 && !secoes[2].isEmpty();

    // For -3 under ",0.00;-,0.00" the second section is read; its own "-" becomes the prefix, and
    // sinalProprio stops another minus from being added: "-3,00".
    Secao secao = lerSecao(valor.negativo && temNegativa ? secoes[1] : secoes[0]);
    bool sinalProprio = valor.negativo && temNegativa;
    Digitos d = valor;
    arredondar(d, secao.fracMax);
    if (ehZero(d)) {
        // Zero after rounding: the zero section, else the first, unsigned.
        if (temZero) {
            secao = lerSecao(secoes[2]);
        } else if (sinalProprio) {
            secao = lerSecao(secoes[0]);
        }
        sinalProprio = false;
        d = valor;
        // Starts again from valor because the section just chosen may show a different number of
        // places, and the earlier rounding has already dropped digits.
        arredondar(d, secao.fracMax);
        d.negativo = false;
    }
    // A section without digit marks prints only its text, so a zero section can show a word or a
    // dash in place of a number.
    if (!secao.temDigitos) return secao.prefixo + secao.sufixo;
    const bool menos = d.negativo && !sinalProprio;
    return (menos ? QStringLiteral("-") : QString()) + secao.prefixo +
           montar(d, secao.minInteiro, secao.fracMin, secao.milhar) + secao.sufixo;
}

// Only ASCII digits count. QChar::isDigit would also accept digits of other scripts, which fixoDe
// could not convert by subtracting u'0'.
bool ehDigito(QChar c) { return c >= u'0' && c <= u'9'; }

std::optional<double> paraDouble(const NumeroDecimal& n) {
    std::string s;
    s.reserve(n.inteiro.size() + n.fracao.size() + 3);
    if (n.negativo) s.push_back('-');
    s += n.inteiro.isEmpty() ? std::string("0") : n.inteiro.toStdString();
    if (!n.fracao.isEmpty()) {
        s.push_back('.');
        s += n.fracao.toStdString();
    }
    double v = 0;
    auto [fim, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be consumed, and a number too large for a double is reported as nullopt.
    if (ec != std::errc() || fim != s.data() + s.size()) return std::nullopt;
    return v;
}

} // namespace

QString formatarData(const QDate& data) {
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString formatarHora(const QTime& hora) {
    return hora.isValid() ? hora.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString formatarDataHora(const QDateTime& dataHora) {
    if (!dataHora.isValid()) return {};
    return formatarData(dataHora.date()) + u' ' + formatarHora(dataHora.time());
}

std::optional<QDate> lerData(const QString& texto) {
    static const QRegularExpression re(
        QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})$"));
    const auto m = re.match(texto.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    // The pattern checks only the shape; QDate checks the calendar, so 31/02/2024 matches but
    // yields an invalid date.
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid()) return std::nullopt;
    return d;
}

std::optional<QTime> lerHora(const QString& texto) {
    static const QRegularExpression re(
        QStringLiteral("^([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?$"));
    const auto m = re.match(texto.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    // The seconds group is optional and its capture is empty for "14:30", which then means
    // 14:30:00.
    const int seg = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), seg);
    if (!t.isValid()) return std::nullopt;
    return t;
}

std::optional<QDateTime> lerDataHora(const QString& texto) {
    const QString t = texto.trimmed();
    const qsizetype espaco = t.indexOf(u' ');
    if (espaco < 0) return std::nullopt;
    const auto d = lerData(t.left(espaco));
    // The split is at the first space; lerHora trims its part, so several blanks between date and
    // time are accepted.
    const auto h = lerHora(t.mid(espaco + 1));
    if (!d || !h) return std::nullopt;
    return QDateTime(*d, *h);
}

QString formatarNumero(double valor, int casas, bool milhar) {
    if (!std::isfinite(valor)) return {};
    return numero(deDouble(valor), casas, milhar);
}

QString formatarNumeroFixo(qint64 unidades, int escala, int casas, bool milhar) {
    return numero(deFixo(unidades, std::clamp(escala, 0, 18)), casas, milhar);
}

QString formatarMascara(double valor, const QString& mascara) {
    if (!std::isfinite(valor)) return {};
    return comMascara(deDouble(valor), mascara);
}

QString formatarMascaraFixo(qint64 unidades, int escala, const QString& mascara) {
    return comMascara(deFixo(unidades, std::clamp(escala, 0, 18)), mascara);
}

QString zerosEsquerda(qint64 numero, int largura) {
    const bool negativo = numero < 0;
    const unsigned long long m = negativo ? 0ULL - static_cast<unsigned long long>(numero)
                                          : static_cast<unsigned long long>(numero);
    QString s = QString::number(m);
    // The minus takes one of the requested characters: -7 in width 5 leaves four for the digits,
    // giving "-0007".
    const int largo = largura - (negativo ? 1 : 0);
    if (s.size() < largo) s.prepend(QString(largo - s.size(), u'0'));
    return negativo ? u'-' + s : s;
}

std::optional<NumeroDecimal> decomporNumero(const QString& texto, QChar separadorDecimal,
                                            bool comMilhar) {
    const QString t = texto.trimmed();
    const QChar separadorMilhar = separadorDecimal == u',' ? u'.' : u',';
    NumeroDecimal n;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        n.negativo = t[i] == u'-';
        ++i;
    }
    // Whole part, with thousands separators between groups of three.
    QString grupo;
    int grupos = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (ehDigito(c)) {
            grupo += c;
        } else if (comMilhar && c == separadorMilhar) {
            const bool primeiro = grupos == 0;
            // The first group may have one to three digits and later ones exactly three. In
            // "1.234,56", "1" closes at the point and "234" is checked after the loop; "1234.567"
            // fails because its first group has four.
            if (primeiro ? (grupo.isEmpty() || grupo.size() > 3) : grupo.size() != 3)
                return std::nullopt;
            n.inteiro += grupo;
            grupo.clear();
            ++grupos;
        } else {
            break;
        }
    }
    // The last group has no separator after it, so the loop has not checked it. This is what
    // refuses "12.5" as typed text.
    if (grupos > 0 && grupo.size() != 3) return std::nullopt;
    n.inteiro += grupo;
    if (i < t.size() && t[i] == separadorDecimal) {
        for (++i; i < t.size() && ehDigito(t[i]); ++i) n.fracao += t[i];
    }
    // Leftover characters, such as a second comma or a letter, make the whole text invalid; no
    // leading part is returned.
    if (i != t.size()) return std::nullopt;
    // Refuses a lone sign or separator, while "12," and ",5" pass because one side has digits.
    if (n.inteiro.isEmpty() && n.fracao.isEmpty()) return std::nullopt;
    return n;
}

std::optional<NumeroDecimal> decomporDouble(double valor) {
    if (!std::isfinite(valor)) return std::nullopt;
    const Digitos d = deDouble(valor);
    NumeroDecimal n;
    n.negativo = d.negativo;
    n.inteiro = QString::fromStdString(d.inteiro);
    n.fracao = QString::fromStdString(d.fracao);
    return n;
}

std::optional<double> lerNumero(const QString& texto) {
    const auto n = decomporNumero(texto, u',', true);
    if (!n) return std::nullopt;
    return paraDouble(*n);
}

std::optional<double> lerNumeroSemMilhar(const QString& texto) {
    const auto n = decomporNumero(texto, u',', false);
    if (!n) return std::nullopt;
    return paraDouble(*n);
}

void aplicarFormatosDoPrograma() {
    QLocale local(QLocale::Portuguese, QLocale::Brazil);
    // Changes the process-wide default, which QLocale objects constructed without arguments pick
    // up from then on.
    QLocale::setDefault(local);
}

} // namespace telvara

#include "brasil/Extenso.h"

#include <QStringList>
#include <array>

namespace telvara {

namespace {

const std::array<const char*, 20> kUnidades = {
    "zero", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove",
    "dez", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete", "dezoito",
    "dezenove"};
const std::array<const char*, 10> kDezenas = {
    "", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const std::array<const char*, 10> kCentenas = {
    "", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos", "seiscentos",
    "setecentos", "oitocentos", "novecentos"};

// Scales of the groups of three figures: singular and plural.
struct Escala {
    const char* singular;
    const char* plural;
};
const std::array<Escala, 7> kEscalas = {{
    {"", ""},
    {"mil", "mil"},
    {"milhão", "milhões"},
    {"bilhão", "bilhões"},
    {"trilhão", "trilhões"},
    {"quatrilhão", "quatrilhões"},
    {"quintilhão", "quintilhões"},
}};

QString u8(const char* s) { return QString::fromUtf8(s); }

// 1..999 in words, the parts joined by "e".
QString grupo(int n)
{
    if (n == 100)
        return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100)
        partes << u8(kCentenas[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << u8(kDezenas[resto / 10]);
        if (resto % 10)
            partes << u8(kUnidades[resto % 10]);
    } else if (resto > 0) {
        partes << u8(kUnidades[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

QString extenso(quint64 numero)
{
    if (numero == 0)
        return QStringLiteral("zero");

    // Groups of three figures, lowest first (a 64-bit number has at most seven).
    std::array<int, kEscalas.size()> grupos{};
    int quantos = 0;
    for (quint64 n = numero; n > 0; n /= 1000)
        grupos[quantos++] = int(n % 1000);

    int ultimoNaoZero = 0;
    while (grupos[ultimoNaoZero] == 0)
        ++ultimoNaoZero;

    QString texto;
    for (int i = quantos - 1; i >= 0; --i) {
        const int g = grupos[i];
        if (g == 0)
            continue;
        QString parte;
        if (i == 1 && g == 1)
            parte = QStringLiteral("mil");
        else if (i == 0)
            parte = grupo(g);
        else
            parte = grupo(g) + u' ' + u8(g == 1 ? kEscalas[i].singular : kEscalas[i].plural);
        if (!texto.isEmpty()) {
            // The last group joins with "e" when it is below one hundred or a
            // round hundred ("mil e cem", "mil e vinte"); the others with a comma.
            const bool comE = i == ultimoNaoZero && (g < 100 || g % 100 == 0);
            texto += comE ? QStringLiteral(" e ") : QStringLiteral(", ");
        }
        texto += parte;
    }
    return texto;
}

quint64 magnitude(qint64 n) { return n < 0 ? 0 - quint64(n) : quint64(n); }

} // namespace

QString NumeroPorExtenso(qint64 numero)
{
    const QString texto = extenso(magnitude(numero));
    return numero < 0 ? QStringLiteral("menos ") + texto : texto;
}

QString ValorPorExtenso(qint64 centavos)
{
    const quint64 total = magnitude(centavos);
    const quint64 reais = total / 100;
    const int cent = int(total % 100);
    const QString sinal = centavos < 0 ? QStringLiteral("menos ") : QString();
    if (reais == 0 && cent == 0)
        return QStringLiteral("zero reais");

    QString texto;
    if (reais > 0) {
        texto = extenso(reais);
        if (reais == 1)
            texto += QStringLiteral(" real");
        else if (reais % 1000000 == 0)
            texto += QStringLiteral(" de reais"); // "um milhão de reais"
        else
            texto += QStringLiteral(" reais");
    }
    if (cent > 0) {
        if (!texto.isEmpty())
            texto += QStringLiteral(" e ");
        texto += extenso(quint64(cent)) + (cent == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    }
    return sinal + texto;
}

QString ValorPorExtenso(const Dinheiro& valor)
{
    return ValorPorExtenso(valor.centavos());
}

} // namespace telvara

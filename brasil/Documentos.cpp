#include "brasil/Documentos.h"

#include <QHash>
#include <functional>
#include <vector>

namespace telvara {

namespace {

// The text without the separators of the usual masks. `permitidos` are the
// characters (besides digits) that may remain; any other character makes the
// result empty, so that the caller refuses the number.
QString semMascara(const QString& texto, const QString& permitidos = {})
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (c.isSpace() || c == u'.' || c == u'-' || c == u'/' || c == u',')
            continue;
        const ushort u = c.unicode();
        if ((u >= '0' && u <= '9') || permitidos.contains(c)) {
            r.append(c);
            continue;
        }
        return {};
    }
    return r;
}

bool soDigitos(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    return !s.isEmpty();
}

bool umDigitoRepetido(const QString& s)
{
    for (const QChar c : s)
        if (c != s.front())
            return false;
    return true;
}

// The value of a position: a digit is worth itself; a letter of the
// alphanumeric CNPJ is worth its code minus 48 ('A' = 17).
int valor(QChar c) { return c.unicode() - '0'; }

// Sum of the first pesos.size() positions of s from `inicio`, each times its weight.
int somaPonderada(const QString& s, const std::vector<int>& pesos, int inicio = 0)
{
    int soma = 0;
    for (size_t i = 0; i < pesos.size(); ++i)
        soma += valor(s.at(inicio + int(i))) * pesos[i];
    return soma;
}

// The usual modulo-11 digit: 11 minus the remainder, 0 when the remainder is 0 or 1.
int modulo11(int soma)
{
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

int digito(const QString& s, int pos) { return valor(s.at(pos)); }

// Weights from `maior` down to 2, `n` of them, restarting at 9 after 2 as the
// CPF/CNPJ rules do (e.g. 5,4,3,2,9,8,...,2).
std::vector<int> pesosDecrescentes(int n, int primeiro)
{
    std::vector<int> p;
    int w = primeiro;
    for (int i = 0; i < n; ++i) {
        p.push_back(w);
        w = (w == 2) ? 9 : w - 1;
    }
    return p;
}

// ---------------------------------------------------------------------------
// State registrations. Each check receives the number without mask.

// One check digit at the last position, modulo 11 over weights n+1..2.
bool digitoUnicoModulo11(const QString& d, int tamanho)
{
    if (d.size() != tamanho || !soDigitos(d))
        return false;
    const int n = tamanho - 1;
    return modulo11(somaPonderada(d, pesosDecrescentes(n, n + 1))) == digito(d, n);
}

// AC and DF: 13 digits, two check digits, weights 4,3,2,9..2 and 5,4,3,2,9..2.
bool ieDuploTreze(const QString& d, const QStringList& prefixos)
{
    if (d.size() != 13 || !soDigitos(d))
        return false;
    bool prefixoOk = false;
    for (const QString& p : prefixos)
        prefixoOk = prefixoOk || d.startsWith(p);
    if (!prefixoOk)
        return false;
    const int d1 = modulo11(somaPonderada(d, pesosDecrescentes(11, 4)));
    if (d1 != digito(d, 11))
        return false;
    const int d2 = modulo11(somaPonderada(d, pesosDecrescentes(12, 5)));
    return d2 == digito(d, 12);
}

bool ieAC(const QString& d) { return ieDuploTreze(d, {QStringLiteral("01")}); }
bool ieDF(const QString& d) { return ieDuploTreze(d, {QStringLiteral("07"), QStringLiteral("08")}); }

// AL: 9 digits starting "24"; the digit is (sum x 10) mod 11, 10 giving 0.
bool ieAL(const QString& d)
{
    if (d.size() != 9 || !soDigitos(d) || !d.startsWith(QLatin1String("24")))
        return false;
    int dv = (somaPonderada(d, {9, 8, 7, 6, 5, 4, 3, 2}) * 10) % 11;
    if (dv == 10)
        dv = 0;
    return dv == digito(d, 8);
}

// AP: 9 digits starting "03"; a constant p is added to the sum and the digit
// for a result of 11 is d, both by the range of the number.
bool ieAP(const QString& d)
{
    if (d.size() != 9 || !soDigitos(d) || !d.startsWith(QLatin1String("03")))
        return false;
    const qint64 numero = d.left(8).toLongLong();
    int p = 0, dd = 0;
    if (numero >= 3000001 && numero <= 3017000) {
        p = 5;
        dd = 0;
    } else if (numero >= 3017001 && numero <= 3019022) {
        p = 9;
        dd = 1;
    }
    const int soma = p + somaPonderada(d, {9, 8, 7, 6, 5, 4, 3, 2});
    int dv = 11 - soma % 11;
    if (dv == 10)
        dv = 0;
    else if (dv == 11)
        dv = dd;
    return dv == digito(d, 8);
}

// AM: 9 digits; a sum below 11 gives 11 minus the sum.
bool ieAM(const QString& d)
{
    if (d.size() != 9 || !soDigitos(d))
        return false;
    const int soma = somaPonderada(d, {9, 8, 7, 6, 5, 4, 3, 2});
    const int dv = soma < 11 ? 11 - soma : modulo11(soma);
    return dv == digito(d, 8);
}

// BA: 8 or 9 digits; the last digit is computed first and enters the
// computation of the one before it. Modulo 10 or 11 by the first digit (8
// digits) or the second digit (9 digits): 6, 7 and 9 take modulo 11.
bool ieBA(const QString& d)
{
    if ((d.size() != 8 && d.size() != 9) || !soDigitos(d))
        return false;
    const int n = d.size() - 2; // digits before the check digits
    const int seletor = digito(d, d.size() == 8 ? 0 : 1);
    const bool mod11 = seletor == 6 || seletor == 7 || seletor == 9;
    auto calcula = [mod11](int soma) {
        if (mod11)
            return modulo11(soma);
        const int r = soma % 10;
        return r == 0 ? 0 : 10 - r;
    };
    const int segundo = calcula(somaPonderada(d, pesosDecrescentes(n, n + 1)));
    if (segundo != digito(d, n + 1))
        return false;
    const QString base = d.left(n) + QChar(char16_t(u'0' + segundo));
    const int primeiro = calcula(somaPonderada(base, pesosDecrescentes(n + 1, n + 2)));
    return primeiro == digito(d, n);
}

// CE, ES, PB, PI, SE, SC, MA, PA, MS: 9 digits, weights 9..2, modulo 11
// (remainder 0 or 1 gives 0); some with a fixed prefix.
bool ieNoveComPrefixo(const QString& d, const QStringList& prefixos)
{
    if (!digitoUnicoModulo11(d, 9))
        return false;
    if (prefixos.isEmpty())
        return true;
    for (const QString& p : prefixos)
        if (d.startsWith(p))
            return true;
    return false;
}

// GO: 9 digits starting 10, 11, 15 or 20..29; a remainder of 1 gives 1 for
// numbers from 10103105 to 10119997, else 0; 11094402 takes 0 or 1.
bool ieGO(const QString& d)
{
    if (d.size() != 9 || !soDigitos(d))
        return false;
    const int prefixo = d.left(2).toInt();
    if (!(prefixo == 10 || prefixo == 11 || prefixo == 15 || (prefixo >= 20 && prefixo <= 29)))
        return false;
    const qint64 numero = d.left(8).toLongLong();
    const int informado = digito(d, 8);
    if (numero == 11094402)
        return informado == 0 || informado == 1;
    const int r = somaPonderada(d, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    int dv;
    if (r == 0)
        dv = 0;
    else if (r == 1)
        dv = (numero >= 10103105 && numero <= 10119997) ? 1 : 0;
    else
        dv = 11 - r;
    return dv == informado;
}

// MT: 11 digits (shorter numbers are completed with zeros on the left),
// weights 3,2,9..2.
bool ieMT(const QString& entrada)
{
    if (entrada.size() > 11 || !soDigitos(entrada))
        return false;
    const QString d = entrada.rightJustified(11, u'0');
    return modulo11(somaPonderada(d, pesosDecrescentes(10, 3))) == digito(d, 10);
}

// MG: 13 digits. First digit: a zero goes after the three digits of the
// municipality, the twelve digits are multiplied by 1,2,1,2,...; the digits of
// the products are added and the check digit takes the sum to the next ten.
// Second digit: modulo 11 over the first twelve digits with 3,2,11,10,...,2.
bool ieMG(const QString& d)
{
    if (d.size() != 13 || !soDigitos(d))
        return false;
    const QString base = d.left(3) + QLatin1Char('0') + d.mid(3, 8);
    int soma = 0;
    for (int i = 0; i < base.size(); ++i) {
        const int produto = digito(base, i) * (i % 2 == 0 ? 1 : 2);
        soma += produto / 10 + produto % 10;
    }
    const int d1 = (10 - soma % 10) % 10;
    if (d1 != digito(d, 11))
        return false;
    const int d2 = modulo11(somaPonderada(d, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return d2 == digito(d, 12);
}

// PR: 10 digits, two digits with weights 3,2,7..2 and 4,3,2,7..2.
bool iePR(const QString& d)
{
    if (d.size() != 10 || !soDigitos(d))
        return false;
    const int d1 = modulo11(somaPonderada(d, {3, 2, 7, 6, 5, 4, 3, 2}));
    if (d1 != digito(d, 8))
        return false;
    return modulo11(somaPonderada(d, {4, 3, 2, 7, 6, 5, 4, 3, 2})) == digito(d, 9);
}

// PE: 9 digits (e-Fisco), two digits modulo 11 with weights 8..2 and 9..2;
// or the former 14-digit registration, weights 5,4,3,2,1,9..2, a result
// above 9 losing 10.
bool iePE(const QString& d)
{
    if (!soDigitos(d))
        return false;
    if (d.size() == 9) {
        const int d1 = modulo11(somaPonderada(d, {8, 7, 6, 5, 4, 3, 2}));
        if (d1 != digito(d, 7))
            return false;
        return modulo11(somaPonderada(d, {9, 8, 7, 6, 5, 4, 3, 2})) == digito(d, 8);
    }
    if (d.size() == 14) {
        int dv = 11 - somaPonderada(d, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        if (dv > 9)
            dv -= 10;
        return dv == digito(d, 13);
    }
    return false;
}

// RJ: 8 digits, weights 2,7..2.
bool ieRJ(const QString& d)
{
    if (d.size() != 8 || !soDigitos(d))
        return false;
    return modulo11(somaPonderada(d, {2, 7, 6, 5, 4, 3, 2})) == digito(d, 7);
}

// RN: 9 or 10 digits starting "20"; the digit is (sum x 10) mod 11, 10 giving 0.
bool ieRN(const QString& d)
{
    if ((d.size() != 9 && d.size() != 10) || !soDigitos(d) || !d.startsWith(QLatin1String("20")))
        return false;
    const int n = d.size() - 1;
    int dv = (somaPonderada(d, pesosDecrescentes(n, n + 1)) * 10) % 11;
    if (dv == 10)
        dv = 0;
    return dv == digito(d, n);
}

// RS: 10 digits, weights 2,9..2.
bool ieRS(const QString& d)
{
    if (d.size() != 10 || !soDigitos(d))
        return false;
    return modulo11(somaPonderada(d, {2, 9, 8, 7, 6, 5, 4, 3, 2})) == digito(d, 9);
}

// RO: 14 digits, weights 6..2,9..2; or the former 9 digits, whose first three
// (the municipality) stay out and the next five take 6..2. A result above 9
// loses 10.
bool ieRO(const QString& d)
{
    if (!soDigitos(d))
        return false;
    int soma;
    if (d.size() == 14)
        soma = somaPonderada(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    else if (d.size() == 9)
        soma = somaPonderada(d, {6, 5, 4, 3, 2}, 3);
    else
        return false;
    int dv = 11 - soma % 11;
    if (dv > 9)
        dv -= 10;
    return dv == digito(d, d.size() - 1);
}

// RR: 9 digits starting "24", weights 1..8, the digit is the sum mod 9.
bool ieRR(const QString& d)
{
    if (d.size() != 9 || !soDigitos(d) || !d.startsWith(QLatin1String("24")))
        return false;
    return somaPonderada(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 9 == digito(d, 8);
}

// SP: 12 digits (industry and trade), digits at the 9th and 12th positions;
// or a rural producer, "P" and 12 digits, one digit at the 9th digit. Each
// check digit is the last figure of the remainder of the sum by 11.
bool ieSP(const QString& d)
{
    const std::vector<int> pesos1 = {1, 3, 4, 5, 6, 7, 8, 10};
    if (d.startsWith(u'P')) {
        const QString n = d.mid(1);
        if (n.size() != 12 || !soDigitos(n) || n.front() != u'0')
            return false;
        return (somaPonderada(n, pesos1) % 11) % 10 == digito(n, 8);
    }
    if (d.size() != 12 || !soDigitos(d))
        return false;
    if ((somaPonderada(d, pesos1) % 11) % 10 != digito(d, 8))
        return false;
    return (somaPonderada(d, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11) % 10 == digito(d, 11);
}

// TO: 9 digits, weights 9..2; or the former 11 digits whose 3rd and 4th (the
// kind: 01, 02, 03 or 99) stay out of the computation.
bool ieTO(const QString& d)
{
    if (!soDigitos(d))
        return false;
    if (d.size() == 9)
        return digitoUnicoModulo11(d, 9);
    if (d.size() != 11)
        return false;
    const QString tipo = d.mid(2, 2);
    if (tipo != QLatin1String("01") && tipo != QLatin1String("02") && tipo != QLatin1String("03")
        && tipo != QLatin1String("99"))
        return false;
    const QString base = d.left(2) + d.mid(4);
    return modulo11(somaPonderada(base, {9, 8, 7, 6, 5, 4, 3, 2})) == digito(d, 10);
}

using Regra = std::function<bool(const QString&)>;

const QHash<QString, Regra>& regras()
{
    static const QHash<QString, Regra> r = {
        {QStringLiteral("AC"), ieAC},
        {QStringLiteral("AL"), ieAL},
        {QStringLiteral("AP"), ieAP},
        {QStringLiteral("AM"), ieAM},
        {QStringLiteral("BA"), ieBA},
        {QStringLiteral("CE"), [](const QString& d) { return ieNoveComPrefixo(d, {}); }},
        {QStringLiteral("DF"), ieDF},
        {QStringLiteral("ES"), [](const QString& d) { return ieNoveComPrefixo(d, {}); }},
        {QStringLiteral("GO"), ieGO},
        {QStringLiteral("MA"), [](const QString& d) { return ieNoveComPrefixo(d, {QStringLiteral("12")}); }},
        {QStringLiteral("MT"), ieMT},
        {QStringLiteral("MS"),
         [](const QString& d) { return ieNoveComPrefixo(d, {QStringLiteral("28"), QStringLiteral("50")}); }},
        {QStringLiteral("MG"), ieMG},
        {QStringLiteral("PA"), [](const QString& d) { return ieNoveComPrefixo(d, {QStringLiteral("15")}); }},
        {QStringLiteral("PB"), [](const QString& d) { return ieNoveComPrefixo(d, {}); }},
        {QStringLiteral("PR"), iePR},
        {QStringLiteral("PE"), iePE},
        {QStringLiteral("PI"), [](const QString& d) { return ieNoveComPrefixo(d, {}); }},
        {QStringLiteral("RJ"), ieRJ},
        {QStringLiteral("RN"), ieRN},
        {QStringLiteral("RS"), ieRS},
        {QStringLiteral("RO"), ieRO},
        {QStringLiteral("RR"), ieRR},
        {QStringLiteral("SC"), [](const QString& d) { return ieNoveComPrefixo(d, {}); }},
        {QStringLiteral("SP"), ieSP},
        {QStringLiteral("SE"), [](const QString& d) { return ieNoveComPrefixo(d, {}); }},
        {QStringLiteral("TO"), ieTO},
    };
    return r;
}

} // namespace

bool CpfValido(const QString& cpf)
{
    const QString d = semMascara(cpf);
    if (d.size() != 11 || umDigitoRepetido(d))
        return false;
    const int d1 = modulo11(somaPonderada(d, pesosDecrescentes(9, 10)));
    if (d1 != digito(d, 9))
        return false;
    return modulo11(somaPonderada(d, pesosDecrescentes(10, 11))) == digito(d, 10);
}

bool CnpjValido(const QString& cnpj)
{
    const QString d = semMascara(cnpj.toUpper(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    if (d.size() != 14 || !soDigitos(d.right(2)) || umDigitoRepetido(d))
        return false;
    const int d1 = modulo11(somaPonderada(d, pesosDecrescentes(12, 5)));
    if (d1 != digito(d, 12))
        return false;
    return modulo11(somaPonderada(d, pesosDecrescentes(13, 6))) == digito(d, 13);
}

bool InscricaoEstadualValida(const QString& ie, const QString& uf)
{
    const QString texto = ie.trimmed().toUpper();
    if (texto == QLatin1String("ISENTO"))
        return true;
    const auto it = regras().constFind(uf.trimmed().toUpper());
    if (it == regras().constEnd())
        return false;
    const QString d = semMascara(texto, QStringLiteral("P"));
    // The letter is only the mark of São Paulo's rural producers, in front.
    if (d.isEmpty() || d.indexOf(u'P', 1) > 0)
        return false;
    return (*it)(d);
}

const QStringList& UnidadesFederativas()
{
    static const QStringList ufs = [] {
        QStringList l = regras().keys();
        l.sort();
        return l;
    }();
    return ufs;
}

} // namespace telvara

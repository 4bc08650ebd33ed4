/*
 * Builds, checks and takes apart the numbers of a boleto. A free field from
 * campoLivreBancoDoBrasil goes into codigoBarras, whose 44 digits linhaDigitavel rearranges into
 * the typed line; codigoBarrasDaLinha makes the way back, and lerCodigoBarras splits a valid code
 * into its parts. Bad input gives an empty text, a null date, -1 or false, and an empty free field
 * is refused by codigoBarras in turn, so one check at the end of the chain is enough. Offsets in
 * the code are 0-based, one less than the positions in the header's layout.
 */
#include "boleto/CodigoBarras.h"

#include <algorithm>

namespace telvara::boleto {

namespace {

const QDate baseFator(1997, 10, 7);
// This is baseFator plus 1000 days; the two dates have to agree, or factors would not read back to
// the date they came from.
const QDate fator1000(2000, 7, 3);
constexpr int cicloFator = 9000; // 1000..9999
constexpr qint64 maiorValor = 9999999999LL;

// Only ASCII digits pass, because the sums below subtract u'0' from each character. An empty text
// is refused too, so no check digit is worked out over nothing.
bool soDigitos(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Sum of module 11 with weights 2..9 from the right.
int somaModulo11(const QString& digitos) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += (digitos.at(i).unicode() - u'0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    return soma;
}

// Writes the number as `largura` digits with leading zeros (it must fit).
void escreverZeros(char16_t* destino, qint64 numero, int largura) {
    // A number wider than largura would silently lose its leading digits, so callers check the
    // range first.
    for (int i = largura - 1; i >= 0; --i) {
        destino[i] = char16_t(u'0' + numero % 10);
        numero /= 10;
    }
}

QString zeros(qint64 numero, int largura) {
    QString r(largura, Qt::Uninitialized);
    escreverZeros(reinterpret_cast<char16_t*>(r.data()), numero, largura);
    return r;
}

// Module 10 over a run of digit characters.
int modulo10Bruto(const char16_t* d, int n) {
    int soma = 0;
    int peso = 2;
    for (int i = n - 1; i >= 0; --i) {
        int produto = (d[i] - u'0') * peso;
        // A product is at most 18, so its digits add up to 1 plus the last one: 7 x 2 = 14 gives
        // 5.
        if (produto > 9) produto = 1 + produto % 10;
        soma += produto;
        peso = 3 - peso;
    }
    // For 001900000 the 9 has weight 1 and the 1 has weight 2, so the sum is 11 and the digit is
    // 10 - 1 = 9.
    const int resto = soma % 10;
    return resto == 0 ? 0 : 10 - resto;
}

} // namespace

int modulo10(const QString& digitos) {
    if (!soDigitos(digitos)) return -1;
    return modulo10Bruto(reinterpret_cast<const char16_t*>(digitos.constData()), int(digitos.size()));
}

int modulo11Geral(const QString& digitos) {
    if (!soDigitos(digitos)) return -1;
    const int dv = 11 - somaModulo11(digitos) % 11;
    // Remainders 0 and 1 give 11 and 10, which are not single digits, and both become 1; the
    // general digit is therefore never 0.
    return (dv == 0 || dv == 10 || dv == 11) ? 1 : dv;
}

// The result is text because of the "X": for "6" the sum is 12, the remainder 1 and dv 10, where
// modulo11Geral would answer 1.
QString digitoBancoDoBrasil(const QString& digitos) {
    if (!soDigitos(digitos)) return {};
    const int dv = 11 - somaModulo11(digitos) % 11;
    if (dv == 10) return QStringLiteral("X");
    if (dv == 11) return QStringLiteral("0");
    return QString::number(dv);
}

int fatorVencimento(const QDate& vencimento) {
    if (!vencimento.isValid()) return 0;
    const qint64 dias = baseFator.daysTo(vencimento);
    if (dias <= 0) return 0;
    if (dias <= 9999) return static_cast<int>(dias);
    // Day 10000 gives 9000 % 9000 + 1000 = 1000, so factors below 1000 occur only in the first 999
    // days and never come round again.
    return static_cast<int>((dias - 1000) % cicloFator + 1000);
}

QDate vencimentoDoFator(int fator, const QDate& referencia) {
    if (fator <= 0 || fator > 9999) return {};
    // These factors belong to a single date, so the reference plays no part.
    if (fator < 1000) return baseFator.addDays(fator);
    const QDate primeira = fator1000.addDays(fator - 1000);
    if (!referencia.isValid() || referencia <= primeira) return primeira;
    // The candidate just before or at the reference and the one after it.
    const qint64 ciclos = primeira.daysTo(referencia) / cicloFator;
    const QDate antes = primeira.addDays(ciclos * cicloFator);
    const QDate depois = antes.addDays(cicloFator);
    // Factor 1000 read on 01/01/2025 has the candidates 03/07/2000, 8948 days back, and
    // 22/02/2025, 52 days ahead, and the later one is taken. On a tie the earlier date wins.
    return antes.daysTo(referencia) <= referencia.daysTo(depois) ? antes : depois;
}

QString codigoBarras(const QString& banco, const QDate& vencimento, qint64 centavos,
                     const QString& campoLivre) {
    if (banco.size() != 3 || !soDigitos(banco)) return {};
    if (campoLivre.size() != 25 || !soDigitos(campoLivre)) return {};
    if (centavos < 0 || centavos > maiorValor) return {};
    const int fator = fatorVencimento(vencimento);
    if (fator == 0) return {};
    // The text starts uninitialized, so each of the 44 positions must be written before returning;
    // position 4 comes last because it depends on the others.
    QString r(44, Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(r.data());
    const char16_t* b = reinterpret_cast<const char16_t*>(banco.constData());
    d[0] = b[0], d[1] = b[1], d[2] = b[2], d[3] = u'9';
    escreverZeros(d + 5, fator, 4);
    escreverZeros(d + 9, centavos, 10);
    std::copy_n(reinterpret_cast<const char16_t*>(campoLivre.constData()), 25, d + 19);
    // The general digit: module 11 over the 43 others, weights 2..9 from the right.
    int soma = 0;
    int peso = 2;
    for (int i = 43; i >= 0; --i) {
        // The skipped position does not use up a weight. codigoBarrasValido removes the same digit
        // before its sum, so both arrive at the same result.
        if (i == 4) continue;
        soma += (d[i] - u'0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int dv = 11 - soma % 11;
    d[4] = char16_t(u'0' + ((dv == 0 || dv == 10 || dv == 11) ? 1 : dv));
    return r;
}

// The 25 digits of the free field are spread 5, 10 and 10 over the first three fields, each
// followed by its own module-10 digit. The general digit is copied, not checked.
QString linhaDigitavel(const QString& cb) {
    if (cb.size() != 44 || !soDigitos(cb)) return {};
    const char16_t* c = reinterpret_cast<const char16_t*>(cb.constData());
    QString r(47, Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(r.data());
    std::copy_n(c, 4, d);
    std::copy_n(c + 19, 5, d + 4);
    d[9] = char16_t(u'0' + modulo10Bruto(d, 9));
    std::copy_n(c + 24, 10, d + 10);
    d[20] = char16_t(u'0' + modulo10Bruto(d + 10, 10));
    std::copy_n(c + 34, 10, d + 21);
    d[31] = char16_t(u'0' + modulo10Bruto(d + 21, 10));
    d[32] = c[4];
    std::copy_n(c + 5, 14, d + 33);
    return r;
}

QString linhaDigitavelFormatada(const QString& ld) {
    // Anything but 47 digits comes back unchanged instead of empty, so a caller always has
    // something to show.
    if (ld.size() != 47 || !soDigitos(ld)) return ld;
    return ld.left(5) + u'.' + ld.mid(5, 5) + u' ' + ld.mid(10, 5) + u'.' + ld.mid(15, 6) + u' ' +
           ld.mid(21, 5) + u'.' + ld.mid(26, 6) + u' ' + ld.at(32) + u' ' + ld.mid(33);
}

QString codigoBarrasDaLinha(const QString& linha) {
    const QString ld = apenasDigitos(linha);
    if (ld.size() != 47) return {};
    const QString c1 = ld.left(9), c2 = ld.mid(10, 10), c3 = ld.mid(21, 10);
    if (modulo10(c1) != ld.at(9).digitValue() || modulo10(c2) != ld.at(20).digitValue() ||
        modulo10(c3) != ld.at(31).digitValue())
        return {};
    // The 15 digits from offset 32 are the general digit, factor and amount, already in bar code
    // order. The field digits are dropped, and the general digit is checked on the rebuilt code.
    const QString cb = ld.left(4) + ld.mid(32, 15) + ld.mid(4, 5) + c2 + c3;
    return codigoBarrasValido(cb) ? cb : QString();
}

bool codigoBarrasValido(const QString& cb) {
    if (cb.size() != 44 || !soDigitos(cb)) return false;
    return modulo11Geral(cb.left(4) + cb.mid(5)) == cb.at(4).digitValue();
}

// A null dados asks only for the check, and on false the structure is left untouched.
bool lerCodigoBarras(const QString& cb, const QDate& referencia, DadosCodigoBarras* dados) {
    if (!codigoBarrasValido(cb)) return false;
    if (!dados) return true;
    dados->banco = cb.left(3);
    dados->fator = cb.mid(5, 4).toInt();
    dados->vencimento = vencimentoDoFator(dados->fator, referencia);
    dados->centavos = cb.mid(9, 10).toLongLong();
    dados->campoLivre = cb.mid(19);
    return true;
}

QString campoLivreBancoDoBrasil(const QString& convenio, qint64 numero, const QString& carteira) {
    if (!soDigitos(convenio) || !soDigitos(carteira) || carteira.size() > 2 || numero < 0) return {};
    const QString cart = carteira.rightJustified(2, u'0');
    // Both forms add up to the 25 digits codigoBarras demands: 6 + 7 + 10 + 2 or 6 + 8 + 9 + 2. A
    // longer convênio therefore leaves one digit less for the number.
    if (convenio.size() == 7 && numero <= 9999999999LL)
        return QStringLiteral("000000") + convenio + zeros(numero, 10) + cart;
    if (convenio.size() == 8 && numero <= 999999999LL)
        return QStringLiteral("000000") + convenio + zeros(numero, 9) + cart;
    return {};
}

QString nossoNumeroBancoDoBrasil(const QString& convenio, qint64 numero) {
    if (!soDigitos(convenio) || numero < 0) return {};
    if (convenio.size() == 7 && numero <= 9999999999LL) return convenio + zeros(numero, 10);
    if (convenio.size() == 8 && numero <= 999999999LL) return convenio + zeros(numero, 9);
    return {};
}

QString numeroTituloClienteBancoDoBrasil(const QString& convenio, qint64 numero) {
    if (convenio.size() != 7 || !soDigitos(convenio) || numero < 0 || numero > 9999999999LL) return {};
    return QStringLiteral("000") + convenio + zeros(numero, 10);
}

QString apenasDigitos(const QString& t) {
    QString r;
    r.reserve(t.size());
    for (QChar c : t)
        if (c >= u'0' && c <= u'9') r.append(c);
    return r;
}

} // namespace telvara::boleto

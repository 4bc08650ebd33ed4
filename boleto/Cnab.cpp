/*
 * Writes and reads fixed-width bank records. A record starts as blanks, and each chained writer
 * overwrites its own span, turning the layout's 1-based positions into byte offsets with ini - 1.
 * Bad input does not stop a writer: numero and digitos still fill the field and leave a fault
 * through marcar, so a caller has to look at falha() before using linha(). The readers answer with
 * an empty array or nullopt instead of a fault. The last two functions do exact integer rounding
 * for money.
 */
#include "boleto/Cnab.h"

#include "core/Auxiliares.h"

#include <array>

namespace telvara::boleto {

// Fields may be written in any order, so the fault with the lowest start wins, and on an equal
// start the first one recorded stays. Faults at 50, then 20, then 30 leave the one at 20.
void RegistroCnab::marcar(int ini, int fim, const char* campo, const QString& porque) {
    if (!falha_.isEmpty() && inicioFalha_ <= ini) return;
    inicioFalha_ = ini;
    falha_ = QStringLiteral("Campo %1 (posições %2 a %3): %4")
                     .arg(QString::fromUtf8(campo))
                     .arg(ini)
                     .arg(fim)
                     .arg(porque);
}

RegistroCnab& RegistroCnab::numero(int ini, int fim, qint64 valor, const char* campo) {
    const int n = fim - ini + 1;
    if (valor < 0) {
        marcar(ini, fim, campo, QStringLiteral("valor negativo"));
        valor = 0;
    }
    // Digits are written from the right, so what remains in v is what did not fit: 12345 in three
    // positions writes 345, leaves 12 and marks the field.
    qint64 v = valor;
    for (int i = fim - 1; i >= ini - 1; --i) {
        linha_[i] = char('0' + v % 10);
        v /= 10;
    }
    if (v != 0) marcar(ini, fim, campo, QStringLiteral("%1 não cabe em %2 dígitos").arg(valor).arg(n));
    return *this;
}

RegistroCnab& RegistroCnab::digitos(int ini, int fim, const QString& texto, const char* campo) {
    const int n = fim - ini + 1;
    // Filled from the right: the last n digits, zeros before them.
    int pos = fim - 1;
    qsizetype total = 0;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        const char16_t c = texto.at(i).unicode();
        if (c < u'0' || c > u'9') continue;
        // total goes on counting after pos has stopped, so an overlong text keeps its last n
        // digits and is still reported. "12.345-6" in eight positions gives 00123456.
        if (++total <= n) linha_[pos--] = char(c);
    }
    while (pos >= ini - 1) linha_[pos--] = '0';
    if (total > n) marcar(ini, fim, campo, QStringLiteral("\"%1\" tem mais de %2 dígitos").arg(texto).arg(n));
    return *this;
}

namespace {

// What each Latin-1 character becomes in a text field: accents removed, upper
// case, blank when outside printable ASCII; 0 for the one that grows when put
// in upper case (the sharp s), which goes the long way with its whole text.
using TabelaTexto = std::array<char, 256>;

TabelaTexto tabelaTexto() {
    TabelaTexto t{};
    for (int i = 0; i < 256; ++i) {
        const QString feito = SemAcentos(QString(QChar(char16_t(i)))).toUpper();
        if (feito.size() != 1) continue;
        const char16_t u = feito.at(0).unicode();
        t[i] = u >= 0x20 && u < 0x7F ? char(u) : ' ';
    }
    return t;
}

} // namespace

RegistroCnab& RegistroCnab::texto(int ini, int fim, const QString& valor) {
    static const TabelaTexto tabela = tabelaTexto();
    const int n = fim - ini + 1;
    bool direto = true;
    for (QChar c : valor)
        if (c.unicode() > 0xFF || tabela[c.unicode()] == 0) {
            direto = false;
            break;
        }
    if (direto) {
        for (int i = 0; i < n; ++i) linha_[ini - 1 + i] = i < valor.size() ? tabela[valor.at(i).unicode()] : ' ';
        return *this;
    }
    // Characters above 0xFF also come here, as the table has no entry for them. The text is
    // converted whole before the cut, because a character that grows shifts those after it.
    const QString limpo = SemAcentos(valor).toUpper();
    for (int i = 0; i < n; ++i) {
        char c = ' ';
        if (i < limpo.size()) {
            const char16_t u = limpo.at(i).unicode();
            if (u >= 0x20 && u < 0x7F) c = char(u);
        }
        linha_[ini - 1 + i] = c;
    }
    return *this;
}

RegistroCnab& RegistroCnab::dataDdMmAa(int ini, int fim, const QDate& data) {
    if (!data.isValid()) return numero(ini, fim, 0, "data");
    const int ano = data.year();
    if (ano < 1 || ano > 9999) {
        const QByteArray t = data.toString(QStringLiteral("ddMMyy")).toLatin1();
        for (int i = 0; i < 6 && i < t.size() && ini - 1 + i < fim; ++i) linha_[ini - 1 + i] = t.at(i);
        return *this;
    }
    const int partes[3] = {data.day(), data.month(), ano % 100};
    // 7 March 2025 gives the parts 7, 3, 25 and so 070325. A field wider than six keeps its other
    // positions as they were, while a null date zero-fills the whole field.
    for (int i = 0; i < 6 && ini - 1 + i < fim; ++i) {
        const int v = partes[i / 2];
        linha_[ini - 1 + i] = char('0' + (i % 2 ? v % 10 : v / 10));
    }
    return *this;
}

QByteArray campoCnab(const QByteArray& linha, int ini, int fim) {
    if (ini < 1 || fim > linha.size() || fim < ini) return {};
    return linha.mid(ini - 1, fim - ini + 1);
}

std::optional<qint64> numeroCnab(const QByteArray& linha, int ini, int fim) {
    // At most 18 digits are read, which fit in a qint64, so the multiplication below cannot
    // overflow.
    if (ini < 1 || fim > linha.size() || fim < ini || fim - ini >= 18) return std::nullopt;
    qint64 v = 0;
    for (int i = ini - 1; i < fim; ++i) {
        const char c = linha.at(i);
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::optional<QDate> dataCnab(const QByteArray& linha, int ini, int fim) {
    const QByteArray t = campoCnab(linha, ini, fim);
    if (t.size() != 6 && t.size() != 8) return std::nullopt;
    if (t.trimmed().isEmpty() || t == QByteArray(t.size(), '0')) return QDate();
    // n serves only as a check that every character is a digit, since toInt would accept blanks or
    // a sign.
    const auto n = numeroCnab(linha, ini, fim);
    if (!n) return std::nullopt;
    const int dia = t.left(2).toInt();
    const int mes = t.mid(2, 2).toInt();
    int ano = t.mid(4).toInt();
    // Two-digit years turn at 70: 69 is 2069 and 70 is 1970.
    if (t.size() == 6) ano += ano < 70 ? 2000 : 1900;
    const QDate d(ano, mes, dia);
    if (!d.isValid()) return std::nullopt;
    return d;
}

qint64 arredondarNbr5891(qint64 num, qint64 den) {
    const bool negativo = num < 0;
    const qint64 a = negativo ? -num : num;
    qint64 q = a / den;
    const qint64 r = a % den;
    // Working on the absolute value keeps the parity test valid for negatives: 5/2 gives 2, 7/2
    // gives 4 and -5/2 gives -2.
    if (2 * r > den || (2 * r == den && (q % 2) == 1)) ++q;
    return negativo ? -q : q;
}

qint64 jurosDiaMilesimos(qint64 valorUnidades, qint64 taxaMensalDezMilesimos) {
    // valor/10^4 reais x taxa/10^4 % / 30 / 100, in 1/1000 of a real:
    // valor x taxa x 1000 / (10^8 x 3000).
    const __int128 num = static_cast<__int128>(valorUnidades) * taxaMensalDezMilesimos;
    // 1,000.00 at 2% a month is 10000000 x 20000 = 2 x 10^11; divided by den that is 666.67, so
    // 667, or 0.667 a day. The product is held in 128 bits because it can outgrow a qint64.
    const qint64 den = 300000000LL; // 10^8 x 3000 / 1000
    const bool negativo = num < 0;
    const __int128 a = negativo ? -num : num;
    qint64 q = static_cast<qint64>(a / den);
    const qint64 r = static_cast<qint64>(a % den);
    if (2 * r > den || (2 * r == den && (q % 2) == 1)) ++q;
    return negativo ? -q : q;
}

} // namespace telvara::boleto

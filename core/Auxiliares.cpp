/*
 * Holds the helpers for texts, dates, numbers, one database lookup and a few system services.
 * Accent folding has one root: SemAcentos decomposes the text, and the two Latin-1 tables are
 * built from it on first use, then applied character by character. The state kept here is those
 * tables, a compiled pattern and the replaceable Internet check, which ConectadoInternet consults
 * before the kernel's routing tables.
 */
#include "core/Auxiliares.h"

#include "core/BancoDados.h"
#include "core/Protegido.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <array>
#include <cmath>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace telvara {

// ---- Typed numbers and codes ----

QString SomenteNumeros(const QString& texto) {
    // The explicit range keeps out the digits of other scripts, which QChar::isDigit would accept.
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9') r += c;
    return r.isEmpty() ? QStringLiteral("00000000000") : r;
}

QString VirgulaParaPonto(const QString& texto) {
    QString r = texto;
    return r.replace(u',', u'.');
}

QString RemoverPontos(const QString& texto) {
    QString r = texto;
    return r.remove(u'.');
}

// ---- Accents ----

namespace {

using TabelaLatin1 = std::array<char16_t, 256>;

// The letters, common to both tables (those of À-Ä Ç È-Ï Ñ Ò-Ö Ù-Ü and their
// lower case, folded by SemAcentos); every other code stays as it is.
TabelaLatin1 tabelaLetras() {
    // Starts as the identity, so a code that no later step touches maps to itself.
    TabelaLatin1 t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<char16_t>(i);
    // Expects an upper-case code. The exceptions are needed because SemAcentos would also fold
    // letters such as Å and Ý, which these tables must leave alone.
    const auto dobrada = [](int maiuscula) {
        return (maiuscula >= 0xC0 && maiuscula <= 0xCF && maiuscula != 0xC5 && maiuscula != 0xC6) ||
               (maiuscula >= 0xD1 && maiuscula <= 0xD6) || (maiuscula >= 0xD9 && maiuscula <= 0xDC);
    };
    // Clearing bit 0x20 gives a lower-case letter its upper-case code, so one test serves both:
    // 0xE7 (ç) is tested as 0xC7 and folded, while 0xF7 (÷) is tested as 0xD7 and stays.
    for (int i = 0xC0; i < 0x100; ++i)
        if (dobrada(i & ~0x20)) t[i] = SemAcentos(QString(QChar(static_cast<char16_t>(i)))).at(0).unicode();
    return t;
}

TabelaLatin1 tabelaCompleta() {
    TabelaLatin1 t = tabelaLetras();
    for (int c : {0x23, 0x26, 0x27, 0x3C, 0x3E, 0x7C, 0xA7, 0xAA, 0xB2, 0xB3, 0xB4, 0xB9, 0xBA})
        t[c] = u' ';
    return t;
}

TabelaLatin1 tabelaReduzida() {
    TabelaLatin1 t = tabelaLetras();
    for (int c : {0x23, 0x27, 0x7C}) t[c] = u' ';
    return t;
}

// The table has 256 entries, so characters above Latin-1 must skip the lookup.
QString trocar(const QString& texto, const TabelaLatin1& tabela) {
    QString r = texto;
    for (QChar& c : r)
        if (c.unicode() < 256) c = QChar(tabela[c.unicode()]);
    return r;
}

// Windows-1252 at 0x80-0x9F; 0 where the set leaves the byte undefined (the
// byte then stands for the C1 control of the same code, as Windows reads it).
constexpr char16_t kCp1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

QString SemAcentos(const QString& texto) {
    // Plain ASCII has nothing to fold, so it is returned without the cost of normalizing.
    bool ascii = true;
    for (QChar c : texto)
        if (c.unicode() > 0x7f) {
            ascii = false;
            break;
        }
    if (ascii) return texto;
    // Form D splits an accented letter into the plain letter and its combining marks, and the loop
    // drops the marks: "ç" becomes "c" plus a cedilla mark, then "c". "Ø" has no such
    // decomposition and stays.
    const QString decomposto = texto.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(decomposto.size());
    for (QChar c : decomposto) {
        const auto categoria = c.category();
        if (categoria != QChar::Mark_NonSpacing && categoria != QChar::Mark_SpacingCombining &&
            categoria != QChar::Mark_Enclosing)
            r += c;
    }
    return r;
}

QString RemoverAcentos(const QString& texto) {
    static const TabelaLatin1 tabela = tabelaCompleta();
    return trocar(texto, tabela);
}

QString RemoverAcentosReduzido(const QString& texto) {
    static const TabelaLatin1 tabela = tabelaReduzida();
    return trocar(texto, tabela);
}

QByteArray paraWindows1252(const QString& texto) {
    QByteArray r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        // In these ranges the Windows-1252 byte equals the Unicode code, so no lookup is needed.
        if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
            r += static_cast<char>(c);
            continue;
        }
        char byte = '?';
        for (int j = 0; j < 32; ++j) {
            // The second test lets an undefined slot take its C1 control: U+0081 meets the 0 at j
            // = 1 and becomes byte 0x81. U+0000 cannot match those zeros by the first test, as
            // codes below 0x80 were handled above.
            if (kCp1252[j] == c || (kCp1252[j] == 0 && c == 0x80 + j)) {
                byte = static_cast<char>(0x80 + j);
                break;
            }
        }
        // A character outside the basic plane is one '?', not two.
        if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) ++i;
        r += byte;
    }
    return r;
}

QString deWindows1252(const QByteArray& bytes) {
    QString r;
    r.reserve(bytes.size());
    for (char b : bytes) {
        // Where char is signed, bytes from 0x80 up would be negative and break both the range test
        // and the index.
        const auto c = static_cast<unsigned char>(b);
        if (c >= 0x80 && c < 0xA0 && kCp1252[c - 0x80] != 0)
            r += QChar(kCp1252[c - 0x80]);
        else
            r += QChar(static_cast<char16_t>(c));
    }
    return r;
}

// ---- Dates ----

QDate UltimoDiaDoMes(const QDate& data) {
    if (!data.isValid()) return {};
    // Back to the last day of the previous month, forward 33 days (a day
    // between the 2nd and the 5th of the following month), back that day.
    const QDate seguinte = data.addDays(-data.day()).addDays(33);
    // For 15/02/2024: 15 days back is 31/01, 33 forward is 04/03, and 4 back is 29/02/2024.
    return seguinte.addDays(-seguinte.day());
}

QDateTime UltimoDiaDoMes(const QDateTime& dataHora) {
    if (!dataHora.isValid()) return {};
    QDateTime r = dataHora;
    r.setDate(UltimoDiaDoMes(dataHora.date()));
    return r;
}

// ---- Texts ----

QString TirarZerosEsquerda(const QString& texto) {
    // The end is trimmed first, so the later loop counts only what remains. For "  0012  " `fim`
    // stops at 6 and `inicio` at 4, leaving "12"; for "000" `inicio` stops at 2 and the last zero
    // is kept. A text of blanks alone ends up empty.
    qsizetype fim = texto.size();
    while (fim > 0 && texto[fim - 1].unicode() <= 32) --fim;
    qsizetype inicio = 0;
    while (fim - inicio > 1 && (texto[inicio] == u'0' || texto[inicio].unicode() <= 32)) ++inicio;
    return texto.mid(inicio, fim - inicio);
}

bool EhNumero(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return false;
    // Numeric types are judged by type, because the text of a double carries a decimal point,
    // which the program's format refuses. Infinity and NaN do not count as numbers.
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    case QMetaType::Double:
    case QMetaType::Float:
        return std::isfinite(valor.toDouble());
    default:
        return lerNumeroSemMilhar(valor.toString()).has_value();
    }
}

// ---- Display of amounts ----

QString formatarValor(const Dinheiro& valor, const QString& mascara) {
    return valor.formatar(mascara);
}

QString formatarValor(double valor, const QString& mascara) {
    return formatarMascara(valor, mascara);
}

QString formatarValorSimples(const Dinheiro& valor) {
    return valor.formatar(mascaras::ValoresSimples);
}

QString formatarValorSimples(double valor) {
    return formatarMascara(valor, mascaras::ValoresSimples);
}

// ---- Database ----

QString CodigoMoedaPorTipo(const QString& tipo) {
    Consulta c(QStringLiteral(
        "SELECT codmoeda FROM cadmoeda WHERE tipo = :tipo ORDER BY codmoeda LIMIT 1"));
    c.bind(QStringLiteral("tipo"), tipo).exigir();
    return c.proximo() ? c.valor(0).toString() : QString();
}

// ---- Operating system ----

namespace {
// A static inside a function is built on first use, so the check can be set at any point of the
// program's start. An empty function means the default check.
std::function<bool()>& verificadorInternet() {
    static std::function<bool()> v;
    return v;
}

// `ok` lets the caller tell an unreadable file from an empty one.
QString lerArquivoDoSistema(const QString& caminho, bool* ok) {
    QFile f(caminho);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? QString::fromLatin1(f.readAll()) : QString();
}
} // namespace

// A default route has an all-zero destination and an all-zero mask or prefix length, and it must
// be up and not a reject route. An IPv4 line for eth0 with destination 00000000, mask 00000000 and
// flags 0003 counts; with flags 0203 it does not. Lines with too few columns are skipped before
// any column is read.
bool haRotaPadrao(const QString& rotasIpv4, const QString& rotasIpv6) {
    static const QRegularExpression espacos(QStringLiteral("\\s+"));
    constexpr unsigned rotaAtiva = 0x0001;   // RTF_UP
    constexpr unsigned rotaRecusa = 0x0200;  // RTF_REJECT
    const auto linhas4 = rotasIpv4.split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < linhas4.size(); ++i) { // the first line is the header
        const auto c = linhas4[i].trimmed().split(espacos);
        if (c.size() < 8) continue;
        const unsigned flags = c[3].toUInt(nullptr, 16);
        if (c[0] != u"lo" && c[1] == u"00000000" && c[7] == u"00000000" && (flags & rotaAtiva) &&
            !(flags & rotaRecusa))
            return true;
    }
    // The IPv6 table has no header, so its first line is examined too; the interface name is its
    // last column.
    for (const QString& linha : rotasIpv6.split(u'\n', Qt::SkipEmptyParts)) {
        const auto c = linha.trimmed().split(espacos);
        if (c.size() < 10) continue;
        const unsigned flags = c[8].toUInt(nullptr, 16);
        if (c[9] != u"lo" && c[0] == QString(32, u'0') && c[1] == u"00" && (flags & rotaAtiva) &&
            !(flags & rotaRecusa))
            return true;
    }
    return false;
}

bool ConectadoInternet() {
    if (const auto& v = verificadorInternet()) return v();
    bool ok4 = false, ok6 = false;
    const QString ipv4 = lerArquivoDoSistema(QStringLiteral("/proc/net/route"), &ok4);
    const QString ipv6 = lerArquivoDoSistema(QStringLiteral("/proc/net/ipv6_route"), &ok6);
    // This applies only when neither table can be read. If just one can, the other is an empty
    // text that holds no route, and the readable one decides.
    if (!ok4 && !ok6) return true; // not known here: let the attempt itself tell
    return haRotaPadrao(ipv4, ipv6);
}

void definirVerificadorInternet(std::function<bool()> verificador) {
    verificadorInternet() = std::move(verificador);
}

bool ExecutarPrograma(const QString& programa, const QString& parametros) {
    if (programa.isEmpty()) return false;
    return QProcess::startDetached(programa, QProcess::splitCommand(parametros));
}

void LiberarMemoria() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    // Pending events are handled inside this call, so slots of the calling screen may run before
    // it returns.
    processarEventosPendentes();
}

} // namespace telvara

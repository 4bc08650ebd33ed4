/*
 * Turns text with numbers separated by commas into a list of distinct positive numbers, and that
 * list back into text or into a bound SQL restriction. ler() joins the lines, splits at the commas
 * and checks each piece; what passes goes through acrescentar(), which keeps the list's rule:
 * above zero, no repeats, in order of arrival.
 */
#include "financeiro/ListaNumeros.h"

#include <QRegularExpression>

namespace telvara {

namespace {

// The lines of the text, each trimmed, joined without separator.
QString juntarLinhas(const QString& texto) {
    // The pair \r\n comes first so that it counts as one break. Since lines join without a
    // separator, '120,12' followed by '1' reads as 120,121.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    const QStringList linhas = texto.split(quebra);
    QString r;
    for (const QString& l : linhas) r += l.trimmed();
    return r;
}

// The number of a piece of digits, nullopt for anything else or for a number
// that does not fit 64 bits.
std::optional<qint64> numeroDaParte(const QString& parte) {
    if (parte.isEmpty()) return std::nullopt;
    // Only the plain digits 0 to 9 pass; a sign, a blank inside the piece or a digit of another
    // script rejects it.
    for (QChar c : parte)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    // Leading zeros do not count towards the length limit. The last digit is always kept, so '000'
    // gives 0 and '007' gives 7.
    qsizetype inicio = 0;
    while (inicio + 1 < parte.size() && parte.at(inicio) == QLatin1Char('0')) ++inicio;
    if (parte.size() - inicio > 18) return std::nullopt; // 18 digits always fit
    qint64 n = 0;
    for (qsizetype i = inicio; i < parte.size(); ++i) n = n * 10 + (parte.at(i).unicode() - '0');
    return n;
}

} // namespace

// Empty pieces and repeats are dropped silently. '12,,x,0,12' gives the list 12 and rejects 'x'
// and '0'.
ListaNumeros ListaNumeros::ler(const QString& texto, QStringList* rejeitados) {
    ListaNumeros l;
    const QStringList partes = juntarLinhas(texto).split(QLatin1Char(','));
    for (const QString& bruta : partes) {
        const QString parte = bruta.trimmed();
        if (parte.isEmpty()) continue;
        const std::optional<qint64> n = numeroDaParte(parte);
        if (!n || *n <= 0) {
            if (rejeitados) rejeitados->append(parte);
            continue;
        }
        l.acrescentar(*n);
    }
    return l;
}

// One bad piece refuses the whole text, and only the first is named. Blank text is not an error:
// it gives an empty list.
std::optional<ListaNumeros> ListaNumeros::lerDigitado(const QString& texto, QString* erro) {
    QStringList rejeitados;
    ListaNumeros l = ler(texto, &rejeitados);
    if (!rejeitados.isEmpty()) {
        if (erro)
            *erro = QStringLiteral("\"%1\" não é um número maior que zero. Informe os números "
                                   "separados por vírgula, por exemplo 120,121.")
                        .arg(rejeitados.first());
        return std::nullopt;
    }
    return l;
}

// A number that is zero or negative gives an empty list.
ListaNumeros ListaNumeros::de(qint64 numero) {
    ListaNumeros l;
    l.acrescentar(numero);
    return l;
}

QString ListaNumeros::texto() const {
    // Empty, never null: bound to a statement an empty list is '' and not NULL.
    QString r = QStringLiteral("");
    for (qint64 n : numeros_) {
        if (!r.isEmpty()) r += QLatin1Char(',');
        r += QString::number(n);
    }
    return r;
}

bool ListaNumeros::acrescentar(qint64 numero) {
    if (numero <= 0 || numeros_.contains(numero)) return false;
    numeros_.append(numero);
    return true;
}

void ListaNumeros::acrescentar(const ListaNumeros& outra) {
    for (qint64 n : outra.numeros_) acrescentar(n);
}

// Refuses a list that is too long instead of cutting it, as a cut could leave part of a number
// that reads as another one.
std::optional<QString> ListaNumeros::textoParaColuna(int limite, const QString& nomeLista,
                                                     QString* erro) const {
    const QString t = texto();
    if (t.size() <= limite) return t;
    if (erro)
        *erro = QStringLiteral("A lista de %1 tem %2 caracteres e o limite é %3. "
                               "Nada foi gravado.")
                    .arg(nomeLista)
                    .arg(t.size())
                    .arg(limite);
    return std::nullopt;
}

QString ListaNumeros::emRestricao(const QString& coluna) const {
    // IN () is not valid in MySQL, so an empty list becomes a condition that no row meets.
    if (numeros_.isEmpty()) return QStringLiteral("1 = 0");
    QString marcadores;
    for (int i = 0; i < numeros_.size(); ++i) marcadores += (i ? QStringLiteral(",?") : QStringLiteral("?"));
    return coluna + QStringLiteral(" IN (") + marcadores + QLatin1Char(')');
}

// Binds by position, one value for each mark of emRestricao(). Call it when the restriction's turn
// comes among the statement's other values.
void ListaNumeros::vincular(QSqlQuery& q) const {
    for (qint64 n : numeros_) q.addBindValue(n);
}

QVariantList ListaNumeros::valores() const {
    QVariantList v;
    for (qint64 n : numeros_) v << n;
    return v;
}

} // namespace telvara

/*
 * Reads a bank return file into titles and checks which account it belongs to. The content is cut
 * into lines, the first line decides between the 400 and 240 column layouts, and the matching
 * reader takes the header and then the titles. A bad header fails the whole file, while a bad line
 * only has its number noted and reading goes on. Title numbers are worked out last because they
 * need the convênio from the header. Comparing the file with the billing account is a separate
 * step, left to the caller through conferirConta.
 */
#include "boleto/RetornoCnab.h"

#include "boleto/Cnab.h"

namespace telvara::boleto {

namespace {

// Removes one CR per line so that the exact length tests of 400 and 240 hold. Blank lines are
// dropped only at the end of the file; those in the middle stay, which keeps list index plus one
// equal to the line number in the file.
QList<QByteArray> linhas(const QByteArray& conteudo) {
    QList<QByteArray> r = conteudo.split('\n');
    for (QByteArray& l : r)
        if (l.endsWith('\r')) l.chop(1);
    while (!r.isEmpty() && r.last().trimmed().isEmpty()) r.removeLast();
    return r;
}

// Stops at the last character, so "0000" becomes "0" and not an empty text; "00123" becomes "123"
// and a blank field becomes empty.
QString semZeros(const QByteArray& digitos) {
    QString t = QString::fromLatin1(digitos).trimmed();
    while (t.size() > 1 && t.startsWith(u'0')) t.remove(0, 1);
    return t;
}

// Stops at the first unreadable field and leaves the earlier destinations already written, so a
// caller must discard the title when this returns false.
bool lerValores(const QByteArray& l, std::initializer_list<std::pair<qint64*, std::pair<int, int>>> campos) {
    for (const auto& [destino, pos] : campos) {
        const auto v = numeroCnab(l, pos.first, pos.second);
        if (!v) return false;
        *destino = *v;
    }
    return true;
}

// Digits only, or (when it may be absent) all blanks.
bool campoNumerico(const QByteArray& l, int ini, int fim, bool podeFaltar) {
    const QByteArray c = campoCnab(l, ini, fim);
    if (podeFaltar && c.trimmed().isEmpty()) return true;
    return numeroCnab(l, ini, fim).has_value();
}

// Returns false only for a bad header; faulty title lines go to linhasRejeitadas. The list must
// not be empty, and the caller has already checked the header's length.
bool ler400(const QList<QByteArray>& ls, ArquivoRetorno& a) {
    const QByteArray& h = ls.first();
    if (!campoNumerico(h, 77, 79, false) || !campoNumerico(h, 27, 30, false) ||
        !campoNumerico(h, 32, 39, false) || !campoNumerico(h, 150, 156, true))
        return false;
    a.banco = QString::fromLatin1(campoCnab(h, 77, 79));
    a.agencia = semZeros(campoCnab(h, 27, 30));
    a.conta = semZeros(campoCnab(h, 32, 39));
    a.convenio = semZeros(campoCnab(h, 150, 156));
    for (int i = 1; i < ls.size(); ++i) {
        const QByteArray& l = ls.at(i);
        // The length is tested before any column is read, which also keeps at(0) valid for a blank
        // line in the middle of the file.
        if (l.size() != 400) {
            a.linhasRejeitadas.append(i + 1);
            continue;
        }
        // Reading ends at the trailer; whatever follows it is neither read nor reported.
        if (l.at(0) == '9') break;
        if (l.at(0) == '5') continue; // the optional records of a title
        if (l.at(0) != '7') {
            a.linhasRejeitadas.append(i + 1);
            continue;
        }
        TituloRetorno t;
        t.linha = i + 1;
        const auto nosso = numeroCnab(l, 64, 80);
        const auto ocorrencia = numeroCnab(l, 109, 110);
        const auto dOcor = dataCnab(l, 111, 116);
        const auto dVenc = dataCnab(l, 147, 152);
        const auto dCred = dataCnab(l, 176, 181);
        const bool valores = lerValores(l, {{&t.valorTitulo, {153, 165}},
                                            {&t.tarifa, {182, 188}},
                                            {&t.valorPago, {254, 266}},
                                            {&t.juros, {267, 279}}});
        // An empty optional means the field could not be read and rejects the line. An optional
        // holding an invalid QDate gets through here and is dealt with below.
        if (!nosso || !ocorrencia || !dOcor || !dVenc || !dCred || !valores) {
            a.linhasRejeitadas.append(t.linha);
            continue;
        }
        // The number is kept as text, with its leading zeros, because numeroDoNossoNumero compares
        // its length and first seven characters.
        t.nossoNumeroLido = QString::fromLatin1(campoCnab(l, 64, 80));
        t.ocorrencia = QString::fromLatin1(campoCnab(l, 109, 110));
        t.dataOcorrencia = *dOcor;
        t.vencimento = *dVenc;
        // Without a valid credit date the occurrence date stands in for it.
        t.dataCredito = dCred->isValid() ? *dCred : *dOcor;
        // A title with nothing paid is kept even without a date.
        if (t.valorPago > 0 && !t.dataCredito.isValid()) {
            // Paid with neither a credit nor an occurrence date: nothing to settle it on.
            a.linhasRejeitadas.append(t.linha);
            continue;
        }
        a.titulos.append(t);
    }
    return true;
}

// Here one title is spread over two lines: segment T brings the number, due date, face value and
// fee, segment U the payment and its dates. The title is appended only when a good U completes a
// good T.
bool ler240(const QList<QByteArray>& ls, ArquivoRetorno& a) {
    const QByteArray& h = ls.first();
    if (!campoNumerico(h, 1, 3, false) || !campoNumerico(h, 33, 41, true) ||
        !campoNumerico(h, 53, 57, false) || !campoNumerico(h, 59, 70, false))
        return false;
    a.banco = QString::fromLatin1(campoCnab(h, 1, 3));
    a.convenio = semZeros(campoCnab(h, 33, 41));
    a.agencia = semZeros(campoCnab(h, 53, 57));
    a.conta = semZeros(campoCnab(h, 59, 70));
    TituloRetorno t;
    // True exactly while t holds an accepted T that still waits for its U.
    bool temT = false;
    for (int i = 1; i < ls.size(); ++i) {
        const QByteArray& l = ls.at(i);
        if (l.size() != 240) {
            a.linhasRejeitadas.append(i + 1);
            // A line of the wrong length breaks the pair: the waiting T is forgotten, and a U that
            // follows is rejected instead of being joined across the gap.
            temT = false;
            continue;
        }
        // at() counts from zero, so this is column 8, and the segment letter below is column 14.
        // Segments other than T and U are passed over without disturbing a waiting T.
        if (l.at(7) != '3') continue; // headers and trailers of batches and file
        const char segmento = l.at(13);
        if (segmento == 'T') {
            if (temT) a.linhasRejeitadas.append(t.linha); // the previous T never got its U
            t = TituloRetorno();
            t.linha = i + 1;
            const QByteArray nosso = campoCnab(l, 38, 57).trimmed();
            const auto ocorrencia = numeroCnab(l, 16, 17);
            const auto dVenc = dataCnab(l, 74, 81);
            bool ok = !nosso.isEmpty() && ocorrencia && dVenc &&
                      lerValores(l, {{&t.valorTitulo, {82, 96}}, {&t.tarifa, {199, 213}}});
            // The field is trimmed first because the number may be shorter than its 20 columns;
            // what remains must be digits only, so a blank inside it rejects the line.
            for (char c : nosso) ok = ok && c >= '0' && c <= '9';
            if (!ok) {
                a.linhasRejeitadas.append(t.linha);
                temT = false;
                continue;
            }
            t.nossoNumeroLido = QString::fromLatin1(nosso);
            t.ocorrencia = QString::fromLatin1(campoCnab(l, 16, 17));
            t.vencimento = *dVenc;
            temT = true;
        } else if (segmento == 'U') {
            if (!temT) {
                a.linhasRejeitadas.append(i + 1);
                continue;
            }
            // Cleared before the checks, so this U uses up the T whether or not it is readable,
            // and a second U in a row is rejected.
            temT = false;
            const auto dOcor = dataCnab(l, 138, 145);
            const auto dCred = dataCnab(l, 146, 153);
            if (!dOcor || !dCred || !lerValores(l, {{&t.juros, {18, 32}}, {&t.valorPago, {78, 92}}})) {
                a.linhasRejeitadas.append(i + 1);
                continue;
            }
            t.dataOcorrencia = *dOcor;
            t.dataCredito = dCred->isValid() ? *dCred : *dOcor;
            if (t.valorPago > 0 && !t.dataCredito.isValid()) {
                a.linhasRejeitadas.append(i + 1);
                continue;
            }
            a.titulos.append(t);
        }
    }
    if (temT) a.linhasRejeitadas.append(t.linha); // a T without its U
    return true;
}

} // namespace

ArquivoRetorno lerRetorno(const QByteArray& conteudo) {
    ArquivoRetorno a;
    const QList<QByteArray> ls = linhas(conteudo);
    if (ls.isEmpty()) {
        a.erro = QStringLiteral("O arquivo de retorno está vazio.");
        return a;
    }
    const QByteArray& h = ls.first();
    // Length and opening text must both match, so the reader can take header columns without
    // testing the size again.
    if (h.size() == 400 && h.startsWith("02RETORNO")) {
        a.formato = ArquivoRetorno::Formato::Cnab400;
        if (!ler400(ls, a)) a.erro = QStringLiteral("O cabeçalho do arquivo de retorno tem banco, agência, conta ou convênio inválido.");
    } else if (h.size() == 240 && campoCnab(h, 4, 8) == "00000" && campoCnab(h, 143, 143) == "2") {
        a.formato = ArquivoRetorno::Formato::Cnab240;
        if (!ler240(ls, a)) a.erro = QStringLiteral("O cabeçalho do arquivo de retorno tem banco, agência, conta ou convênio inválido.");
    } else {
        a.erro = QStringLiteral("O arquivo não é um retorno CNAB 240 nem CNAB 400 do banco.");
        return a;
    }
    if (!a.erro.isEmpty()) {
        a.titulos.clear();
        return a;
    }
    // Runs after the reader has filled in the header's convênio, which is needed to recognise the
    // prefix.
    for (TituloRetorno& t : a.titulos) t.numero = numeroDoNossoNumero(t.nossoNumeroLido, a.convenio);
    return a;
}

// Gives the title's own number without the convênio: "12345670000000123" with convênio "1234567"
// gives 123. Numbers shorter than 17 digits, or starting otherwise, are converted whole. Text that
// does not convert to a qint64 gives 0.
qint64 numeroDoNossoNumero(const QString& lido, const QString& convenio) {
    QString d = lido.trimmed();
    QString conv;
    for (QChar c : convenio)
        if (c.isDigit()) conv.append(c);
    while (conv.size() > 7 && conv.startsWith(u'0')) conv.remove(0, 1);
    // Brings the convênio to the seven digits of the prefix: "001234567" was cut to "1234567"
    // above, and "12345" is padded to "0012345".
    conv = conv.rightJustified(7, u'0');
    // Banco do Brasil's 17 digits: convênio(7) + sequence(10); in CNAB 240
    // the field is 20 wide, the 17 digits left-aligned and blank-filled.
    if (d.size() >= 17 && conv.size() == 7 && d.left(7) == conv) d = d.mid(7, 10);
    return d.toLongLong();
}

// Returns the first disagreement as a message, or an empty text when bank, branch, account and
// convênio agree.
QString conferirConta(const ArquivoRetorno& a, const ContaCobranca& conta) {
    // Compares by value, so zeros and punctuation do not count: "001" equals "1". A text without
    // digits counts as 0.
    auto numero = [](const QString& t) {
        QString d;
        for (QChar c : t)
            if (c.isDigit()) d.append(c);
        return d.toLongLong();
    };
    if (numero(a.banco) != numero(conta.numeroBanco))
        return QStringLiteral("O arquivo é do banco %1, e a conta de cobrança é do banco %2.").arg(a.banco, conta.numeroBanco);
    if (numero(a.agencia) != numero(conta.agencia) || numero(a.conta) != numero(conta.conta))
        return QStringLiteral("O arquivo é da agência %1 conta %2, e a conta de cobrança é a agência %3 conta %4.")
            .arg(a.agencia, a.conta, conta.agencia, conta.conta);
    // A return file may leave its convênio blank; that reads as 0 and skips this comparison.
    if (numero(a.convenio) != 0 && numero(a.convenio) != numero(conta.convenio))
        return QStringLiteral("O arquivo é do convênio %1, e a conta de cobrança é do convênio %2.").arg(a.convenio, conta.convenio);
    return {};
}

} // namespace telvara::boleto

/*
 * Fetches the listing of written-off boletos page by page and settles them through the return-file
 * rules. consultarBaixados asks for a page, has lerPaginaConsulta turn the JSON into boletos and
 * follows proximoIndice until it stops advancing. Boletos reach the result only after the last
 * page, so a failure midway gives an error and no partial list. quitarConsultados then dresses
 * that list as an ArquivoRetorno and hands it to aplicarRetorno, which does the settling.
 */
#include "boleto/ConsultaSituacaoBB.h"

#include "boleto/CodigoBarras.h"
#include "boleto/RetornoCnab.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace telvara::boleto {

namespace {

// A listing of more pages than this is taken as a service gone wrong.
constexpr int MaximoPaginas = 1000;

// A missing field or another format gives an invalid date, not an error; the callers test
// isValid() where it matters.
QDate data(const QJsonValue& v) {
    return QDate::fromString(v.toString().trimmed(), QStringLiteral("dd.MM.yyyy"));
}

qint64 centavos(const QJsonValue& v) {
    // The amount may come as a JSON number or as text with a decimal point; text that does not
    // convert counts as zero.
    const double d = v.isString() ? v.toString().toDouble() : v.toDouble();
    // Rounding is needed because 0.29 x 100 is slightly under 29 in a double, and plain truncation
    // would lose a cent.
    return std::llround(d * 100.0);
}

QString texto(const QJsonValue& v) {
    // Going through qint64 prints a numeric value in full, without an exponent.
    return v.isDouble() ? QString::number(qint64(v.toDouble())) : v.toString().trimmed();
}

} // namespace

PaginaConsulta lerPaginaConsulta(const QByteArray& corpo) {
    PaginaConsulta p;
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(corpo, &e);
    if (!doc.isObject()) {
        p.erro = QStringLiteral("A resposta do banco não pôde ser lida.");
        return p;
    }
    const QJsonObject o = doc.object();
    // A reply without "boletos" reads as an empty page and not as an error; only a body that is
    // not a JSON object sets erro.
    for (const QJsonValue& v : o.value(QLatin1String("boletos")).toArray()) {
        const QJsonObject b = v.toObject();
        BoletoConsultado c;
        c.numeroBoletoBB = texto(b.value(QLatin1String("numeroBoletoBB")));
        c.dataRegistro = data(b.value(QLatin1String("dataRegistro")));
        c.dataVencimento = data(b.value(QLatin1String("dataVencimento")));
        c.dataMovimento = data(b.value(QLatin1String("dataMovimento")));
        c.dataCredito = data(b.value(QLatin1String("dataCredito")));
        c.estado = b.value(QLatin1String("estadoTituloCobranca")).toString().trimmed();
        c.valorAtual = centavos(b.value(QLatin1String("valorAtual")));
        c.valorPago = centavos(b.value(QLatin1String("valorPago")));
        p.boletos.append(c);
    }
    // Without the "S" proximoIndice stays 0, which the caller's loop takes as the end.
    if (o.value(QLatin1String("indicadorContinuidade")).toString().trimmed().toUpper() == QLatin1String("S"))
        p.proximoIndice = o.value(QLatin1String("proximoIndice")).toInt();
    return p;
}

ResultadoConsulta consultarBaixados(const AcessoApiCobranca& acesso, const ContaCobranca& conta, const QDate& de,
                                    const QDate& ate) {
    ResultadoConsulta r;
    if (!de.isValid() || !ate.isValid() || de > ate) {
        r.erro = QStringLiteral("Período inválido: a data inicial deve ser anterior ou igual à final.");
        return r;
    }
    ApiCobrancaBB api(acesso);
    int indice = 0;
    QList<BoletoConsultado> todos;
    while (true) {
        // Agency and account are sent as bare digits, whatever mask the account record holds.
        const RespostaHttp h = api.listar(QStringLiteral("B"), apenasDigitos(conta.agencia),
                                          apenasDigitos(conta.conta), de, ate, indice);
        if (!h.chegou) {
            r.erro = h.erro;
            return r;
        }
        if (!h.sucesso()) {
            QStringList motivos;
            for (const RejeicaoCobranca& j : lerRejeicoes(h.corpo))
                motivos << (j.codigo.isEmpty() ? j.mensagem : QStringLiteral("%1 - %2").arg(j.codigo, j.mensagem));
            r.erro = QStringLiteral("O banco recusou a consulta (HTTP %1)%2")
                         .arg(h.status)
                         .arg(motivos.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + motivos.join(QStringLiteral("; ")));
            // This runs after the bank's own reasons have been joined in, so they pass through
            // redigir as well.
            r.erro = api.redigir(r.erro);
            return r;
        }
        const PaginaConsulta p = lerPaginaConsulta(h.corpo);
        if (!p.erro.isEmpty()) {
            r.erro = p.erro;
            return r;
        }
        todos += p.boletos;
        ++r.paginas;
        // The index must grow on every turn: from 0 a next index of 300 goes on, but 300 again on
        // that page ends the loop. This test precedes the page limit, so a listing that ends
        // exactly on page 1000 is still accepted.
        if (p.proximoIndice <= indice) break; // the last page (or one that would not move on)
        if (r.paginas >= MaximoPaginas) {
            r.erro = QStringLiteral("O banco devolveu páginas demais; a consulta foi interrompida.");
            return r;
        }
        indice = p.proximoIndice;
    }
    // Numbering comes before the sort, so sequencia keeps the place in the reply. The width is a
    // minimum: the thousandth is "1000".
    for (int i = 0; i < todos.size(); ++i) todos[i].sequencia = QStringLiteral("%1").arg(i + 1, 3, 10, QChar(u'0'));
    // The stable sort leaves boletos of the same day in reply order; those without a movement date
    // come first, as a null QDate compares lowest.
    std::stable_sort(todos.begin(), todos.end(), [](const BoletoConsultado& a, const BoletoConsultado& b) {
        return a.dataMovimento < b.dataMovimento;
    });
    r.boletos = todos;
    return r;
}

ResultadoRetorno quitarConsultados(const QList<BoletoConsultado>& boletos, const ContaCobranca& conta,
                                   const QDate& hoje, const QSqlDatabase& db) {
    // The listing is of the collecting account itself.
    ArquivoRetorno a;
    a.banco = conta.numeroBanco;
    a.agencia = conta.agencia;
    a.conta = conta.conta;
    a.convenio = conta.convenio;
    int linha = 0;
    for (const BoletoConsultado& b : boletos) {
        TituloRetorno t;
        // The number is the place in the list passed in, counted for rejected boletos too, so
        // linhasRejeitadas points at the right entry.
        t.linha = ++linha;
        // "000" + convênio + sequence: the 17 digits a return file carries.
        QString numero = apenasDigitos(b.numeroBoletoBB);
        // "00012345670000000042" becomes "12345670000000042". A number of another length or prefix
        // is passed on as it is.
        if (numero.size() == 20 && numero.startsWith(QLatin1String("000"))) numero = numero.mid(3);
        t.nossoNumeroLido = numero;
        t.numero = numeroDoNossoNumero(numero, conta.convenio);
        t.dataOcorrencia = b.dataMovimento;
        t.dataCredito = b.dataCredito.isValid() ? b.dataCredito : b.dataMovimento;
        t.vencimento = b.dataVencimento;
        t.valorPago = b.valorPago;
        // Only a paid boleto needs a date here; one with nothing paid is passed on even without
        // it.
        if (t.valorPago > 0 && !t.dataCredito.isValid()) {
            a.linhasRejeitadas << t.linha; // paid, but on no date: nothing to settle it with
            continue;
        }
        a.titulos.append(t);
    }
    // hoje only goes into this label; the settlement dates come from the boletos themselves.
    return aplicarRetorno(a, conta, QStringLiteral("CONSULTA BANCO ") + hoje.toString(QStringLiteral("dd/MM/yyyy")), db);
}

} // namespace telvara::boleto

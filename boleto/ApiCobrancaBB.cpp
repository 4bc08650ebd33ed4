/*
 * Calls the bank's boleto service over HTTP with an OAuth bearer token. The settings are read into
 * an access record, which is checked before a token is asked for. Registering and listing both go
 * through chamar(), which obtains the token through autenticar(), puts the application key in the
 * query and sends the request. The token stays in the object, so later calls share it and
 * redigir() can hide it in error texts. Answer bodies come back undecoded; lerRejeicoes() turns
 * one into a list of refusals.
 */
#include "boleto/ApiCobrancaBB.h"

#include "core/Configuracao.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

namespace telvara::boleto {

namespace {

// An address typed without a scheme has an empty one and is refused, as is one with no host. The
// scheme may be in any letter case.
bool enderecoSeguro(const QString& endereco) {
    const QUrl u(endereco);
    return u.isValid() && u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && !u.host().isEmpty();
}

QString textoDe(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    // Seventeen significant digits keep any double exact, so a code sent as the number 4874915
    // reads "4874915" and not in exponent form, as the default six digits would give.
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 17);
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// The first of the names the object has.
QString campo(const QJsonObject& o, std::initializer_list<const char*> nomes) {
    for (const char* n : nomes) {
        const QJsonValue v = o.value(QLatin1String(n));
        // A null counts as absent and the next name is tried: {"codigo": null, "code": 12} gives
        // "12". An empty string counts as present and ends the search.
        if (!v.isUndefined() && !v.isNull()) return textoDe(v);
    }
    return {};
}

} // namespace

AcessoApiCobranca AcessoApiCobranca::daConfiguracao() {
    AcessoApiCobranca a;
    a.enderecoToken = Configuracao::texto(QStringLiteral("EnderecoTokenBB")).trimmed();
    a.enderecoApi = Configuracao::texto(QStringLiteral("EnderecoApiCobrancaBB")).trimmed();
    a.clientId = Configuracao::texto(QStringLiteral("ClientIdBB")).trimmed();
    a.clientSecret = Configuracao::texto(QStringLiteral("ClientSecretBB")).trimmed();
    a.chaveAplicacao = Configuracao::texto(QStringLiteral("ChaveAplicacaoBB")).trimmed();
    a.arquivoCa = Configuracao::texto(QStringLiteral("CertificadoCACobrancaBB")).trimmed();
    const int limite = Configuracao::inteiro(QStringLiteral("TempoLimiteCobrancaBB"));
    // Zero or a negative limit becomes 30 seconds, so a request made with these settings has a
    // positive limit.
    a.tempoLimiteSegundos = limite > 0 ? limite : 30;
    return a;
}

// The credentials are checked before the addresses, so with both wrong the user reads about the
// credentials first. The CA file is not looked at here.
QString AcessoApiCobranca::conferir() const {
    if (clientId.isEmpty() || clientSecret.isEmpty() || chaveAplicacao.isEmpty())
        return QStringLiteral("O acesso ao serviço de boletos do banco não está configurado: informe ClientIdBB, "
                              "ClientSecretBB e ChaveAplicacaoBB no telvara.ini.");
    if (!enderecoSeguro(enderecoToken) || !enderecoSeguro(enderecoApi))
        return QStringLiteral("Os endereços do serviço de boletos do banco (EnderecoTokenBB e EnderecoApiCobrancaBB "
                              "no telvara.ini) devem ser https://.");
    return {};
}

QString escopoCobranca() {
    return QStringLiteral("cobrancas.boletos-info cobrancas.boletos-requisicao");
}

// Text that is not JSON, or whose top level is not an object, gives an empty list and no error, so
// an empty result does not mean that the call succeeded.
QList<RejeicaoCobranca> lerRejeicoes(const QByteArray& corpo) {
    QList<RejeicaoCobranca> r;
    const QJsonDocument doc = QJsonDocument::fromJson(corpo);
    if (!doc.isObject()) return r;
    const QJsonObject o = doc.object();
    for (const char* lista : {"erros", "errors"}) {
        const QJsonValue v = o.value(QLatin1String(lista));
        if (!v.isArray()) continue;
        for (const QJsonValue& e : v.toArray()) {
            // An entry that is not an object becomes an empty one and is still appended with blank
            // fields, so the list keeps one item for each entry of the array.
            const QJsonObject x = e.toObject();
            RejeicaoCobranca j;
            j.campo = campo(x, {"campo", "field"});
            j.codigo = campo(x, {"codigo", "code"});
            j.versao = campo(x, {"versao", "version"});
            j.mensagem = campo(x, {"mensagem", "message", "textoMensagem"});
            j.ocorrencia = campo(x, {"ocorrencia", "occurrence"});
            j.valor = campo(x, {"valor", "value"});
            r.append(j);
        }
    }
    // The OAuth form has a single error at the top level. It is read only when the lists gave
    // nothing, and only when "error" is a string.
    if (r.isEmpty() && o.value(QLatin1String("error")).isString()) {
        RejeicaoCobranca j;
        j.codigo = o.value(QLatin1String("error")).toString();
        j.mensagem = campo(o, {"error_description", "message"});
        r.append(j);
    }
    return r;
}

ApiCobrancaBB::ApiCobrancaBB(AcessoApiCobranca acesso) : acesso_(std::move(acesso)) {}

// On failure token_ stays empty, so the next call tries again from the start. The reason is
// written only when the caller passed a pointer.
bool ApiCobrancaBB::autenticar(QString* erro) {
    if (!token_.isEmpty()) return true;
    auto falhar = [erro](const QString& m) {
        if (erro) *erro = m;
        return false;
    };
    const QString problema = acesso_.conferir();
    if (!problema.isEmpty()) return falhar(problema);
    PedidoHttp p;
    p.metodo = "POST";
    p.endereco = acesso_.enderecoToken;
    p.arquivoCa = acesso_.arquivoCa;
    p.totalSegundos = acesso_.tempoLimiteSegundos;
    // Connecting may take at most 10 seconds and never more than the whole request: a limit of 30
    // gives 10, a limit of 5 gives 5.
    p.conexaoSegundos = std::min(10, acesso_.tempoLimiteSegundos);
    // HTTP Basic authentication: id and secret are joined by a colon, then encoded in Base64, so
    // "a:b" goes as "YTpi".
    p.cabecalhos = {{"Authorization", "Basic " + (acesso_.clientId + u':' + acesso_.clientSecret).toUtf8().toBase64()},
                    {"Content-Type", "application/x-www-form-urlencoded"},
                    {"Accept", "application/json"}};
    QUrlQuery corpo;
    corpo.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("client_credentials"));
    corpo.addQueryItem(QStringLiteral("scope"), escopoCobranca());
    // The form body needs the encoded query: the space between the two scopes goes as %20.
    p.corpo = corpo.query(QUrl::FullyEncoded).toUtf8();
    const RespostaHttp r = requisitarHttp(p);
    if (!r.chegou) return falhar(QStringLiteral("Não foi possível obter o acesso ao banco: %1").arg(r.erro));
    const QJsonObject o = QJsonDocument::fromJson(r.corpo).object();
    const QByteArray token = o.value(QLatin1String("access_token")).toString().toUtf8();
    // A success status alone is not enough: a body without a text access_token, or one that is not
    // JSON, leaves the token empty and is treated as a refusal.
    if (!r.sucesso() || token.isEmpty()) {
        const QList<RejeicaoCobranca> rej = lerRejeicoes(r.corpo);
        const QString motivo = rej.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(rej.first().mensagem.isEmpty()
                                                                                            ? rej.first().codigo
                                                                                            : rej.first().mensagem);
        // The status is filled in first and the bank's text last, so a "%1" inside that text is
        // not taken for a placeholder.
        return falhar(QStringLiteral("O banco recusou o acesso (HTTP %1)%2: confira ClientIdBB e ClientSecretBB.")
                          .arg(r.status)
                          .arg(redigir(motivo)));
    }
    // Only a token that fits in a header line is taken.
    if (token.contains('\r') || token.contains('\n')) return falhar(QStringLiteral("O banco deu um acesso inválido."));
    token_ = token;
    return true;
}

// When no token can be had, the answer returned is a default one with only its error text set, and
// no request goes to the API address.
RespostaHttp ApiCobrancaBB::chamar(const QByteArray& metodo, const QString& caminho,
                                   const QList<QPair<QString, QString>>& consulta, const QByteArray& corpo) {
    RespostaHttp falha;
    if (!autenticar(&falha.erro)) return falha;
    // The paths passed in begin with a slash, so one at the end of the base address is dropped:
    // ".../v2/" and ".../v2" both give ".../v2/boletos".
    QUrl url(acesso_.enderecoApi.endsWith(u'/') ? acesso_.enderecoApi.chopped(1) + caminho
                                                : acesso_.enderecoApi + caminho);
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("gw-dev-app-key"), acesso_.chaveAplicacao);
    for (const auto& [nome, valor] : consulta) q.addQueryItem(nome, valor);
    // This replaces any query already written in the configured address; only the application key
    // and the caller's items are sent.
    url.setQuery(q);
    PedidoHttp p;
    p.metodo = metodo;
    p.endereco = url.toString(QUrl::FullyEncoded);
    p.arquivoCa = acesso_.arquivoCa;
    p.totalSegundos = acesso_.tempoLimiteSegundos;
    p.conexaoSegundos = std::min(10, acesso_.tempoLimiteSegundos);
    p.cabecalhos = {{"Authorization", "Bearer " + token_}, {"Accept", "application/json"}};
    if (!corpo.isEmpty()) p.cabecalhos.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    p.corpo = corpo;
    RespostaHttp r = requisitarHttp(p);
    // Only the error text is redacted; status and body pass through unchanged.
    r.erro = redigir(r.erro);
    return r;
}

RespostaHttp ApiCobrancaBB::registrar(const QJsonObject& corpo) {
    return chamar("POST", QStringLiteral("/boletos"), {}, QJsonDocument(corpo).toJson(QJsonDocument::Compact));
}

RespostaHttp ApiCobrancaBB::listar(const QString& situacao, const QString& agencia, const QString& conta,
                                   const QDate& de, const QDate& ate, int indice) {
    // The dates go with day first, two digits each and dots between: day 5 of month 3 begins
    // "05.03.". An invalid QDate would give an empty value.
    QList<QPair<QString, QString>> consulta{
        {QStringLiteral("indicadorSituacao"), situacao},
        {QStringLiteral("agenciaBeneficiario"), agencia},
        {QStringLiteral("contaBeneficiario"), conta},
        {QStringLiteral("dataInicioMovimento"), de.toString(QStringLiteral("dd.MM.yyyy"))},
        {QStringLiteral("dataFimMovimento"), ate.toString(QStringLiteral("dd.MM.yyyy"))}};
    // The first page is asked for by leaving the parameter out, so an index of 0 or less is not
    // sent.
    if (indice > 0) consulta.append({QStringLiteral("indice"), QString::number(indice)});
    return chamar("GET", QStringLiteral("/boletos"), consulta, {});
}

QString ApiCobrancaBB::redigir(const QString& texto) const {
    QString t = texto;
    const QString token = QString::fromUtf8(token_);
    for (const QString& s : {acesso_.clientSecret, acesso_.chaveAplicacao, token, acesso_.clientId}) {
        // Very short values would blank out ordinary words; secrets are long.
        if (s.size() < 4) continue;
        // Each value is looked for in three forms: as it is, percent-encoded as in an address
        // ("ab+cd" as "ab%2Bcd"), and in Base64. Before a token is held its text is empty and the
        // length test above skips it; replacing an empty text would put asterisks between all the
        // characters.
        t.replace(s, QStringLiteral("***"));
        t.replace(QString::fromLatin1(QUrl::toPercentEncoding(s)), QStringLiteral("***"));
        t.replace(QString::fromLatin1(s.toUtf8().toBase64()), QStringLiteral("***"));
    }
    return t;
}

} // namespace telvara::boleto

#pragma once
// Banco do Brasil's boleto web service (its REST "API Cobrança", version 2):
// an OAuth token by client credentials, then the calls, each carrying the
// token and the developer application key. The addresses, the credentials,
// a CA file and the time limit are settings of telvara.ini; none of them is
// ever written to the database or a log (redigir() takes them out of a text
// before it is logged).
#include "net/RequisicaoHttp.h"

#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace telvara::boleto {

struct AcessoApiCobranca {
    QString enderecoToken;     // the OAuth token address
    QString enderecoApi;       // the API's base address (".../cobrancas/v2")
    QString clientId;
    QString clientSecret;
    QString chaveAplicacao;    // the developer application key (gw-dev-app-key)
    QString arquivoCa;         // trusted besides the system's; empty: none
    int tempoLimiteSegundos = 30;

    // From the settings EnderecoTokenBB, EnderecoApiCobrancaBB, ClientIdBB,
    // ClientSecretBB, ChaveAplicacaoBB, CertificadoCACobrancaBB and
    // TempoLimiteCobrancaBB.
    static AcessoApiCobranca daConfiguracao();
    // What is missing or unsafe, in Portuguese; empty when the service can be called.
    QString conferir() const;
};

// The scope the token is asked for.
QString escopoCobranca();

// A rejection the service gives for a call: which field, its code, version,
// message, occurrence and the value refused.
struct RejeicaoCobranca {
    QString campo, codigo, versao, mensagem, ocorrencia, valor;
};

// The rejections of an answer's body ("erros", or "errors" as the gateway
// writes them; an OAuth "error" too). Empty when it has none.
QList<RejeicaoCobranca> lerRejeicoes(const QByteArray& corpo);

class ApiCobrancaBB {
public:
    explicit ApiCobrancaBB(AcessoApiCobranca acesso);

    // Asks for a token (once; later calls reuse it). False with the reason.
    bool autenticar(QString* erro);

    // Registers a boleto: POST /boletos with the body.
    RespostaHttp registrar(const QJsonObject& corpo);

    // One page of the account's boletos in a situation ("A" open, "B" written
    // off) whose movement dates are in the period; `indice` is where the page
    // starts (0 for the first).
    RespostaHttp listar(const QString& situacao, const QString& agencia, const QString& conta, const QDate& de,
                        const QDate& ate, int indice);

    // The text with every secret (secret, client id, application key,
    // token) replaced by "***".
    QString redigir(const QString& texto) const;

private:
    RespostaHttp chamar(const QByteArray& metodo, const QString& caminho, const QList<QPair<QString, QString>>& consulta,
                        const QByteArray& corpo);

    AcessoApiCobranca acesso_;
    QByteArray token_;
};

} // namespace telvara::boleto

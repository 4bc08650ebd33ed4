#pragma once
// Banco do Brasil's boleto web service played by the HTTPS stand-in: the
// token and registration routes, the listing, the settings pointing at it,
// and the answers the bank gives (built from the title, so that their bar
// code, typed line and PIX code are right to the digit).
#include "boleto/CodigoBarras.h"
#include "boleto/Pix.h"
#include "core/Configuracao.h"
#include "tests/support/ServidorHttpsRoteiro.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace telvara::teste {

// The credentials the tests configure; none of them may appear in a log.
inline const QString IdClienteTeste = QStringLiteral("id-cliente-7f3a9b");
inline const QString SegredoTeste = QStringLiteral("segredo-9c1e5d77");
inline const QString ChaveAplicacaoTeste = QStringLiteral("chave-app-4b8e2f");
inline const QString TokenTeste = QStringLiteral("ficha-acesso-5e6f7a8b");

inline const QString CaminhoToken = QStringLiteral("/oauth/token");
inline const QString CaminhoBoletos = QStringLiteral("/cobrancas/v2/boletos");

// A well-formed PIX code (its CRC computed) naming the transaction.
inline QString emvDeTeste(const QString& txid) {
    const QString url = QStringLiteral("qrcodepix.bb.com.br/pix/v2/") + txid;
    const QString conta = QStringLiteral("0014br.gov.bcb.pix25%1%2").arg(url.size(), 2, 10, QChar(u'0')).arg(url);
    QString t = QStringLiteral("000201010212") + QStringLiteral("26%1%2").arg(conta.size(), 2, 10, QChar(u'0')).arg(conta) +
                QStringLiteral("52040000530398658"
                               "02BR5915TELVARA SERVICO6009SAO PAULO62070503***6304");
    return t + QStringLiteral("%1").arg(boleto::crc16Ccitt(t.toUtf8()), 4, 16, QChar(u'0')).toUpper();
}

// The bank's answer to a registration of the title.
inline QJsonObject respostaRegistroBB(const QString& convenio, qint64 numero, const QDate& vencimento, qint64 centavos,
                                      const QString& carteira = QStringLiteral("17")) {
    const QString barras = boleto::codigoBarras(QStringLiteral("001"), vencimento, centavos,
                                                boleto::campoLivreBancoDoBrasil(convenio, numero, carteira));
    return QJsonObject{
        {QStringLiteral("numero"), boleto::numeroTituloClienteBancoDoBrasil(convenio, numero)},
        {QStringLiteral("numeroCarteira"), carteira.toInt()},
        {QStringLiteral("numeroVariacaoCarteira"), 19},
        {QStringLiteral("codigoCliente"), 704950143},
        {QStringLiteral("linhaDigitavel"), boleto::linhaDigitavel(barras)},
        {QStringLiteral("codigoBarraNumerico"), barras},
        {QStringLiteral("qrCode"),
         QJsonObject{{QStringLiteral("url"), QStringLiteral("qrcodepix.bb.com.br/pix/v2/tx%1").arg(numero)},
                     {QStringLiteral("txId"), QStringLiteral("TX%1").arg(numero)},
                     {QStringLiteral("emv"), emvDeTeste(QStringLiteral("tx%1").arg(numero))}}},
    };
}

inline QByteArray json(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The stand-in with the token route answering, and the settings pointing at it.
class BancoDoBrasilFalso {
public:
    BancoDoBrasilFalso() {
        if (!servidor.ativo()) return;
        servidor.responder("POST", CaminhoToken, 200,
                           json(QJsonObject{{QStringLiteral("access_token"), TokenTeste},
                                            {QStringLiteral("token_type"), QStringLiteral("Bearer")},
                                            {QStringLiteral("expires_in"), 600}}));
        configurar();
    }
    // The settings (again, after a test cleared them).
    void configurar() {
        Configuracao::definir(QStringLiteral("EnderecoTokenBB"), servidor.endereco(CaminhoToken));
        Configuracao::definir(QStringLiteral("EnderecoApiCobrancaBB"), servidor.endereco(QStringLiteral("/cobrancas/v2")));
        Configuracao::definir(QStringLiteral("ClientIdBB"), IdClienteTeste);
        Configuracao::definir(QStringLiteral("ClientSecretBB"), SegredoTeste);
        Configuracao::definir(QStringLiteral("ChaveAplicacaoBB"), ChaveAplicacaoTeste);
        Configuracao::definir(QStringLiteral("CertificadoCACobrancaBB"), servidor.ca());
        Configuracao::definir(QStringLiteral("TempoLimiteCobrancaBB"), 5);
    }
    void aceitarRegistro(const QJsonObject& resposta, int status = 201) {
        servidor.responder("POST", CaminhoBoletos, status, json(resposta));
    }

    ServidorHttpsRoteiro servidor;
};

} // namespace telvara::teste

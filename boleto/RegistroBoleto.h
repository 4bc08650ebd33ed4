#pragma once
// The online registration of a generated boleto at Banco do Brasil, with its
// PIX code. The receivable must already hold its boleto columns and number
// (emitirBoleto) and no processing date. The registration counts only when
// the bank answers 2xx with a valid bar code, the typed line of that bar code
// and a PIX code whose CRC agrees: then the bar code, the typed line, the PIX
// code and the processing date are stored in one guarded update. Anything
// else (a rejection, an incomplete answer, no answer in time) stores nothing
// and says why; the receivable keeps its number, so that a retry registers
// the same boleto and never a second one.
//
// Every attempt that reached for the bank writes a registration log,
// "RetornoRegistroDDMMYYYYHHMMSS.txt" in the setting PastaLogBoleto (or
// "logBoleto" in the working folder), readable by its owner only and with the
// credentials and the token taken out.
#include "boleto/ApiCobrancaBB.h"
#include "boleto/Cobranca.h"
#include "core/BancoDados.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace telvara::boleto {

// A generated boleto's values as the registration sends them. Amounts in cents.
struct TituloRegistro {
    int codrec = 0;
    qint64 nossoNumero = 0;
    QString numeroDocumento;     // numped as 10 digits
    QString parcela;             // "2/3"
    QDate vencimento;
    QDate emissao;
    qint64 centavos = 0;
    QString especie;             // DM, DS, NP
    bool aceite = true;
    QString taxaJurosMensal;     // percent a month, decimal with a point ("2.5")
    qint64 multaCentavos = 0;    // fixed amount
    QStringList mensagens;       // the four message lines
    QString nomePagador, documentoPagador, enderecoPagador, bairroPagador, cidadePagador, ufPagador, cepPagador;
};

// The receivable's title; nullopt (with the reason) when it has no boleto
// number or was already processed.
std::optional<TituloRegistro> lerTituloRegistro(int codrec, QString* erro,
                                                const QSqlDatabase& db = BancoDados::conexao());

// The payer's kind of document: 1 CPF (11 digits), 2 CNPJ (14), 0 neither.
int tipoInscricao(const QString& documento);

// The body of the registration request.
QJsonObject corpoRegistro(const TituloRegistro& titulo, const ContaCobranca& conta);

struct ResultadoRegistro {
    bool registrado = false;
    QString motivo;              // why not, in Portuguese (empty when registered)
    bool tempoEsgotado = false;  // the bank may have it: a retry uses the same number
    int status = 0;              // the HTTP status (0: no answer)
    QByteArray json;             // the bank's answer as it came
    QList<RejeicaoCobranca> rejeicoes;
    QString numero;              // the bank's 20-digit title number
    QString codigoBarras, linhaDigitavel, qrCode, qrUrl;
    QString arquivoLog;          // the log written (empty: none)
    QString avisoLog;            // the log could not be written, why
};

// Reads the bank's answer to a registration (no database, no file).
ResultadoRegistro interpretarRegistro(const RespostaHttp& resposta);

// The folder of the registration logs.
QString pastaLogBoleto();

// Writes the log of one attempt; returns the file (empty with `erro` on failure).
QString gravarLogRegistro(const QString& pasta, const QDateTime& momento, const TituloRegistro& titulo,
                          const ContaCobranca& conta, const ResultadoRegistro& resultado,
                          const std::function<QString(const QString&)>& redigir, QString* erro);

// Registers the receivable's boleto and, when the bank took it, stores its
// codes and the processing date `momento`.
ResultadoRegistro registrarBoleto(int codrec, const AcessoApiCobranca& acesso, const QDateTime& momento,
                                  const QSqlDatabase& db = BancoDados::conexao());

} // namespace telvara::boleto

#pragma once
// Reading a return file of the bank: CNAB 400 of Banco do Brasil (header
// "02RETORNO" at positions 1-9, details of record type 7) or CNAB 240
// (FEBRABAN, segments T and U of each title). The file is outside input:
// every field is checked before it is used; a detail line that does not
// read is listed as rejected and the reading goes on.
#include "boleto/Cobranca.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace telvara::boleto {

struct ArquivoRetorno {
    enum class Formato { Cnab400, Cnab240 };
    Formato formato = Formato::Cnab400;
    QString banco;      // 3 digits
    QString agencia;    // digits as the header has them
    QString conta;
    QString convenio;
    QList<TituloRetorno> titulos;
    QList<int> linhasRejeitadas; // detail lines that did not read
    QString erro;       // the file as a whole refused: empty when it was read
};

ArquivoRetorno lerRetorno(const QByteArray& conteudo);

// The boleto sequence inside a nosso número as the bank reports it: the
// digits after the account's 7-digit convênio when they begin with it,
// otherwise the whole number (leading zeros dropped either way).
qint64 numeroDoNossoNumero(const QString& lido, const QString& convenio);

// Empty when the file belongs to the account (bank, agency, account and,
// when the file carries one, convênio, compared as numbers); otherwise why not.
QString conferirConta(const ArquivoRetorno& arquivo, const ContaCobranca& conta);

} // namespace telvara::boleto

#pragma once
// The CNAB 400 remittance file of Banco do Brasil for a 7-digit convênio:
// a header (record 0), one detail (record 7) per title followed by its fine
// record (record 5) when it has a fine, and a trailer (record 9); every
// record numbered from 000001 in positions 395-400, lines ended by CR LF.
#include "boleto/Cobranca.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace telvara::boleto {

struct ArquivoRemessa {
    QByteArray conteudo;
    int registros = 0;
    QString erro; // empty when written; otherwise what is wrong, naming the title
};

// Codes of the document kinds on the remittance: DM 01, NP 02, DS 12.
// Empty for another kind.
QString codigoEspecie(const QString& especie);

ArquivoRemessa remessaBancoDoBrasil400(const ContaCobranca& conta, qint64 numeroRemessa,
                                       const QDate& data, const QList<TituloRemessa>& titulos);

} // namespace telvara::boleto

#pragma once
// Building bank-file lines in the tests straight from the layouts' positions
// (1-based, inclusive), without the program's own writer.
#include "boleto/Cobranca.h"

#include <QByteArray>
#include <QString>

namespace telvara::teste {

// Puts the text at `ini` (it must fit the line).
inline void por(QByteArray& linha, int ini, const char* texto) {
    const QByteArray t(texto);
    linha.replace(ini - 1, t.size(), t);
}
// A number right-aligned with zeros in positions ini..fim.
inline void porNumero(QByteArray& linha, int ini, int fim, qint64 valor) {
    const QByteArray t = QByteArray::number(valor).rightJustified(fim - ini + 1, '0');
    linha.replace(ini - 1, t.size(), t);
}
inline QByteArray campo(const QByteArray& linha, int ini, int fim) { return linha.mid(ini - 1, fim - ini + 1); }

// The firm's Banco do Brasil collecting account the bank-file tests use
// (agency 1234-X, account 12345-7, convênio 3128557, carteira 17/19).
inline boleto::ContaCobranca contaEmpresaDeTeste() {
    boleto::ContaCobranca c;
    c.agencia = QStringLiteral("1234");
    c.digitoAgencia = QStringLiteral("X");
    c.conta = QStringLiteral("12345");
    c.digitoConta = QStringLiteral("7");
    c.convenio = QStringLiteral("3128557");
    c.carteira = QStringLiteral("17");
    c.variacao = QStringLiteral("19");
    c.nomeBeneficiario = QStringLiteral("Telvara Serviços de Combustíveis Ltda");
    c.documentoBeneficiario = QStringLiteral("12.345.678/0001-95");
    return c;
}

// A Banco do Brasil CNAB 400 return: header of agency 1234, account
// 00012345, convênio 3128557 (the header's own `convenio` when given).
inline QByteArray cabecalho400(const char* agencia = "1234", const char* conta = "00012345",
                               const char* convenio = "3128557") {
    QByteArray h(400, ' ');
    por(h, 1, "02RETORNO01COBRANCA");
    por(h, 27, agencia);
    por(h, 31, "X");
    por(h, 32, conta);
    por(h, 40, "7");
    por(h, 77, "001BANCO DO BRASIL");
    por(h, 95, "150326");
    por(h, 150, convenio);
    por(h, 395, "000001");
    return h;
}

// A detail (record 7) of a paid title: nosso número (17), ocorrência,
// credit date DDMMYY, face value, amount received and fee in cents.
inline QByteArray detalhe400(const char* nosso17, const char* ocorrencia, const char* credito,
                             qint64 valor, qint64 pago, qint64 tarifa, int sequencia) {
    QByteArray d(400, ' ');
    por(d, 1, "7");
    por(d, 64, nosso17);
    por(d, 109, ocorrencia);
    por(d, 111, credito);
    por(d, 147, "100326");
    porNumero(d, 153, 165, valor);
    por(d, 176, credito);
    porNumero(d, 182, 188, tarifa);
    porNumero(d, 215, 279, 0);
    porNumero(d, 254, 266, pago);
    porNumero(d, 395, 400, sequencia);
    return d;
}

inline QByteArray trailer400(int sequencia) {
    QByteArray t(400, ' ');
    por(t, 1, "9");
    porNumero(t, 395, 400, sequencia);
    return t;
}

} // namespace telvara::teste

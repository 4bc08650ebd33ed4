#pragma once
// The collecting account and the titles that go into, and come back from,
// the bank's files.
#include <QDate>
#include <QList>
#include <QString>

namespace telvara::boleto {

// The account boletos are collected through, with the beneficiary (the firm).
struct ContaCobranca {
    int codbanco = 0;
    QString numeroBanco;   // "001"
    QString nomeBanco;
    QString agencia, digitoAgencia;
    QString conta, digitoConta;
    QString convenio;      // 7 digits for Banco do Brasil's boletos
    QString carteira;      // "17"
    QString variacao = QStringLiteral("19");
    QString tipoCobranca;  // numbancoCob: the collecting bank type ("1")
    QString layoutImpressao; // LayoutImpBoleto as stored
    QString nomeBeneficiario;
    QString documentoBeneficiario; // CNPJ or CPF, any mask
    QString enderecoBeneficiario;  // street, district, city, postal code and telephone
};

// A boleto as the remittance carries it. Amounts in cents.
struct TituloRemessa {
    int codrec = 0;
    qint64 nossoNumero = 0;       // the sequence within the convênio
    QString numeroDocumento;      // "numped | parcela"
    QDate vencimento;
    QDate emissao;
    qint64 centavos = 0;
    QString especie;              // DM, DS, NP
    bool aceite = true;
    QString instrucao1 = QStringLiteral("30");
    QString instrucao2 = QStringLiteral("00");
    qint64 jurosDiaCentavos = 0;
    qint64 multaCentavos = 0;     // fixed amount, due from the due date + 5 days
    QString documentoPagador;     // CPF or CNPJ, any mask
    QString nomePagador;
    QString enderecoPagador;
    QString bairroPagador;
    QString cepPagador;
    QString cidadePagador;
    QString ufPagador;
};

// Days after the due date the bank still takes the payment, and the message
// that says so (both on the remittance and on the boleto).
constexpr int DiasLimitePagamento = 365;
QString mensagemLimitePagamento();

// A title the bank reports in a return file. Amounts in cents.
struct TituloRetorno {
    int linha = 0;                // line of the file (1-based)
    QString nossoNumeroLido;      // as the file has it
    qint64 numero = 0;            // the boleto's sequence (convênio prefix removed)
    QString ocorrencia;           // movement code
    QDate dataOcorrencia;
    QDate dataCredito;
    QDate vencimento;
    qint64 valorTitulo = 0;
    qint64 valorPago = 0;
    qint64 tarifa = 0;
    qint64 juros = 0;
};

} // namespace telvara::boleto

/*
 * Picks the collecting account and fills one ContaCobranca from two reads: the account's row in
 * cadbanco, then the firm's first row in cadempresa. A missing account ends the reading with a
 * message, while a missing firm just leaves the beneficiary's fields as they were.
 */
#include "boleto/LeituraCobranca.h"

#include "financeiro/ExecucaoSql.h"

#include <QStringList>

namespace telvara::boleto {

QString mensagemSemContaCobranca() {
    return QStringLiteral("Banco Emissão DUPLICATA não informado no sistema");
}

std::optional<ContaCobranca> lerContaCobranca(QString* erro, const QSqlDatabase& db) {
    // Spaces and leading zeros are stripped before the test, so NULL, blank, "0" and "000" all
    // count as no bank type. With several collecting accounts the lowest codbanco wins.
    QSqlQuery q = financeiro::executar(
        db, QStringLiteral(
                "SELECT codbanco, numbanco, banco, agencia, DigitoAgencia, contacorrente, DigConta,"
                " Convennio, Carteira, TRIM(numbancoCob), LayoutImpBoleto FROM cadbanco"
                " WHERE TRIM(LEADING '0' FROM TRIM(COALESCE(numbancoCob, ''))) <> ''"
                " ORDER BY codbanco LIMIT 1"));
    if (!q.next()) {
        if (erro) *erro = mensagemSemContaCobranca();
        return std::nullopt;
    }
    ContaCobranca c;
    c.codbanco = q.value(0).toInt();
    // Bank 1 becomes "001".
    c.numeroBanco = q.value(1).toString().trimmed().rightJustified(3, u'0');
    c.nomeBanco = q.value(2).toString();
    c.agencia = q.value(3).toString().trimmed();
    c.digitoAgencia = q.value(4).toString().trimmed();
    c.conta = q.value(5).toString().trimmed();
    c.digitoConta = q.value(6).toString().trimmed();
    c.convenio = q.value(7).toString().trimmed();
    c.carteira = q.value(8).toString().trimmed();
    c.tipoCobranca = q.value(9).toString();
    c.layoutImpressao = q.value(10).toString().trimmed();
    QSqlQuery e = financeiro::executar(
        db, QStringLiteral("SELECT razaosocial, cnpj, endereco, numero, complemento, bairro, cidade, uf, cep, telefone"
                           " FROM cadempresa ORDER BY codempresa LIMIT 1"));
    if (e.next()) {
        c.nomeBeneficiario = e.value(0).toString();
        c.documentoBeneficiario = e.value(1).toString();
        auto campo = [&](int i) { return e.value(i).toString().trimmed(); };
        QString rua = campo(2);
        if (!campo(3).isEmpty()) rua += QStringLiteral(", ") + campo(3);
        if (!campo(4).isEmpty()) rua += QStringLiteral(" ") + campo(4);
        QStringList partes{rua.trimmed(), campo(5)};
        if (!campo(6).isEmpty()) partes << campo(6) + (campo(7).isEmpty() ? QString() : QStringLiteral("/") + campo(7));
        if (!campo(8).isEmpty()) partes << QStringLiteral("CEP ") + campo(8);
        if (!campo(9).isEmpty()) partes << QStringLiteral("Fone ") + campo(9);
        // An empty string equals QString(), so a blank street or district leaves no stray
        // separator: "Rua A", 10, no district, city X/SP and CEP 123 give "Rua A, 10 - X/SP - CEP
        // 123".
        partes.removeAll(QString());
        c.enderecoBeneficiario = partes.join(QStringLiteral(" - "));
    }
    return c;
}

} // namespace telvara::boleto

#include "boleto/LeituraCobranca.h"

#include "financeiro/ExecucaoSql.h"

namespace telvara::boleto {

QString mensagemSemContaCobranca() {
    return QStringLiteral("Banco Emissão DUPLICATA não informado no sistema");
}

std::optional<ContaCobranca> lerContaCobranca(QString* erro, const QSqlDatabase& db) {
    QSqlQuery q = financeiro::executar(
        db, QStringLiteral(
                "SELECT codbanco, numbanco, banco, agencia, DigitoAgencia, contacorrente, DigConta,"
                " Convennio, Carteira FROM cadbanco"
                " WHERE TRIM(LEADING '0' FROM TRIM(COALESCE(numbancoCob, ''))) <> ''"
                " ORDER BY codbanco LIMIT 1"));
    if (!q.next()) {
        if (erro) *erro = mensagemSemContaCobranca();
        return std::nullopt;
    }
    ContaCobranca c;
    c.codbanco = q.value(0).toInt();
    c.numeroBanco = q.value(1).toString().trimmed().rightJustified(3, u'0');
    c.nomeBanco = q.value(2).toString();
    c.agencia = q.value(3).toString().trimmed();
    c.digitoAgencia = q.value(4).toString().trimmed();
    c.conta = q.value(5).toString().trimmed();
    c.digitoConta = q.value(6).toString().trimmed();
    c.convenio = q.value(7).toString().trimmed();
    c.carteira = q.value(8).toString().trimmed();
    QSqlQuery e = financeiro::executar(
        db, QStringLiteral("SELECT razaosocial, cnpj FROM cadempresa ORDER BY codempresa LIMIT 1"));
    if (e.next()) {
        c.nomeBeneficiario = e.value(0).toString();
        c.documentoBeneficiario = e.value(1).toString();
    }
    return c;
}

} // namespace telvara::boleto

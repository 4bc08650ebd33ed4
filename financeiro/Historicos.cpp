/*
 * Composes the history texts and inserts them into log_sistema, portador and extratocheque. The
 * text functions only build strings; a caller passes their result to a method of Historicos, which
 * binds it and stamps the row with the server's clock. The inserts run on db_, so they take part
 * in a transaction the caller has open on that connection. They return nothing: a failure arrives
 * as the ErroBanco thrown by executar().
 */
#include "financeiro/Historicos.h"

#include "core/Auxiliares.h"
#include "financeiro/ExecucaoSql.h"

namespace telvara {

namespace textosAuditoria {

QString valor(const Dinheiro& v) {
    // The formatted amount is trimmed so that exactly one blank stands between the currency sign
    // and the number.
    return QStringLiteral("R$ ") + v.formatar(mascaras::ValorLargo).trimmed();
}

// The receivables desk is a non-modal screen: its lines drop accents with the
// reduced table; title maintenance is a dialog screen and uses the full one.
QString pedidoExcluido(const QString& login, const QString& cliente, const Dinheiro& v) {
    // Only the client's name goes through the accent table; the login and the fixed words keep
    // their accents.
    return QStringLiteral("Pedido excluído pelo usuário: ") + login +
           QStringLiteral(". Esse pedido pertencia ao cliente ") + RemoverAcentosReduzido(cliente) +
           QStringLiteral(" e era no valor de ") + valor(v);
}

QString pedidoEstornado(const QString& login, const QString& cliente, const Dinheiro& v) {
    return QStringLiteral("Pedido estornado pelo usuário: ") + login +
           QStringLiteral(". Esse pedido pertencia ao cliente ") + RemoverAcentosReduzido(cliente) +
           QStringLiteral(" e era no valor de ") + valor(v);
}

QString receberAlterado(const QString& login, const QString& cliente, const Dinheiro& v, qint64 codrec) {
    // This text also ends with codrec, since the client and the amount alone may fit several
    // receivables.
    return QStringLiteral("Contas a receber alterado pelo usuário: ") + login +
           QStringLiteral(". Esse contas a receber pertencia ao cliente ") + RemoverAcentos(cliente) +
           QStringLiteral(" e era no valor de ") + valor(v) + QStringLiteral(" numero do lancamento: ") +
           QString::number(codrec);
}

QString pagarEstornado(const QString& login, const QString& favorecido, const Dinheiro& v, qint64 coddebito) {
    return QStringLiteral("Contas a pagar estornado pelo usuário: ") + login +
           QStringLiteral(". Esse contas a pagar pertencia a ") + RemoverAcentos(favorecido) +
           QStringLiteral(" e era no valor de ") + valor(v) + QStringLiteral(" numero do lancamento: ") +
           QString::number(coddebito);
}

QString pagarExcluido(const QString& login, const QString& favorecido, const Dinheiro& v, qint64 coddebito) {
    return QStringLiteral("Contas a pagar excluído pelo usuário: ") + login +
           QStringLiteral(". Esse contas a pagar pertencia a ") + RemoverAcentos(favorecido) +
           QStringLiteral(" e era no valor de ") + valor(v) + QStringLiteral(" numero do lancamento: ") +
           QString::number(coddebito);
}

} // namespace textosAuditoria

namespace textosCheque {
QString devolvido(int vez) {
    // The number goes in as it is given, so vez counts from 1: 2 gives CHEQUE DEVOLVIDO PELA 2ª
    // VEZ.
    return QStringLiteral("CHEQUE DEVOLVIDO PELA %1ª VEZ").arg(vez);
}
QString retiradoDoDeposito(qint64 deposito) {
    return QStringLiteral("CHEQUE RETIRADO DO DEPÓSITO: ") + QString::number(deposito);
}
QString retiradoDaCustodia(qint64 custodia) {
    return QStringLiteral("CHEQUE RETIRADO DA CUSTODIA: ") + QString::number(custodia);
}
QString numeroAlterado() { return QStringLiteral("ALTERADO O NUMERO DO CHEQUE"); }
// The bank's name is written as received, unlike the supplier's name below, which loses its
// accents.
QString depositado(const QString& banco) { return QStringLiteral("CHEQUE DEPOSITADO PARA O ") + banco; }
QString pagamentoFornecedor(const QString& nome) {
    return QStringLiteral("PAGAMENTO DO FORNECEDOR ") + RemoverAcentos(nome);
}
} // namespace textosCheque

// The text is bound, so quotes in a client's name need no escaping by the caller.
void Historicos::auditoria(qint64 numped, const QString& texto) {
    financeiro::executar(db_,
                         QStringLiteral("INSERT INTO log_sistema (numped, log, data, hora)"
                                        " VALUES (?, ?, CURDATE(), CURTIME())"),
                         {numped, texto});
}

// The holder's three codes are written together. One left at its default goes in as 0, not as
// NULL.
void Historicos::portador(qint64 codrec, const QString& historico, const Portador& quem, const Operador& op) {
    financeiro::executar(db_,
                         QStringLiteral("INSERT INTO portador (DtPorte, HrPorte, CodFunc, CodBanco, CodFornec,"
                                        " Historico, CodUsuario, Usuario, CodRec)"
                                        " VALUES (CURDATE(), CURTIME(), ?, ?, ?, ?, ?, ?, ?)"),
                         {quem.codFunc, quem.codBanco, quem.codFornec, historico, op.codigo, op.login, codrec});
}

// Builds one VALUES group for each title, so two titles give two groups and 14 bound values. As
// the server's clock is fixed for the length of a statement, all the rows carry the same date and
// time.
void Historicos::portador(const QList<qint64>& codrecs, const QString& historico, const Portador& quem,
                          const Operador& op) {
    // Without titles the statement would end at VALUES and be a syntax error, so an empty list
    // writes nothing.
    if (codrecs.isEmpty()) return;
    QStringList linhas;
    QVariantList valores;
    for (qint64 codrec : codrecs) {
        linhas << QStringLiteral("(CURDATE(), CURTIME(), ?, ?, ?, ?, ?, ?, ?)");
        // Seven values for the seven marks of the group, in the column order of the INSERT below.
        // A new column has to be added in all three places, and in the overload for a single
        // title.
        valores << quem.codFunc << quem.codBanco << quem.codFornec << historico << op.codigo << op.login << codrec;
    }
    financeiro::executar(db_,
                         QStringLiteral("INSERT INTO portador (DtPorte, HrPorte, CodFunc, CodBanco, CodFornec,"
                                        " Historico, CodUsuario, Usuario, CodRec) VALUES ") +
                             linhas.join(QStringLiteral(", ")),
                         valores);
}

// The cast makes the server take the amount as an exact decimal with four places, whatever form
// paraBanco() gives it.
void Historicos::extratoCheque(qint64 codrec, const Dinheiro& valor, const QString& historico,
                               const Operador& op) {
    financeiro::executar(db_,
                         QStringLiteral("INSERT INTO extratocheque (valor, codrec, historico, data, hora,"
                                        " codusuario, usuario)"
                                        " VALUES (CAST(? AS DECIMAL(20,4)), ?, ?, CURDATE(), CURTIME(), ?, ?)"),
                         {valor.paraBanco(), codrec, historico, op.codigo, op.login});
}

QString Historicos::momentoPor(const QString& login) {
    // Both parts come from one SELECT, where NOW() has a single value. Two queries around midnight
    // could pair the old day with the new day's time.
    QSqlQuery q = financeiro::executar(
        db_, QStringLiteral("SELECT DATE_FORMAT(NOW(), '%d/%m/%Y'), DATE_FORMAT(NOW(), '%H:%i:%s')"));
    // A SELECT without a table gives one row, and a failure has already thrown, so the row is
    // there to read.
    q.next();
    // The text starts with a blank because it is meant to follow other words in a history line.
    return QStringLiteral(" dia ") + q.value(0).toString() + QStringLiteral(" às ") + q.value(1).toString() +
           QStringLiteral(" por ") + login;
}

} // namespace telvara

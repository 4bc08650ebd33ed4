/*
 * Prepares a receivable's boleto for its first generation by filling its boleto columns from the
 * collecting account and settling its number. emitirBoleto opens the transaction, locks the
 * receivable's row, and calls alocarNossoNumero only when that row holds no usable number.
 * alocarNossoNumero opens no transaction of its own: its row lock and its update of the account
 * belong to the caller's. A refusal is thrown as ErroBanco from inside the transaction, and
 * emitirBoleto turns it into the result's error text.
 */
#include "boleto/EmissaoBoleto.h"

#include "boleto/LeituraCobranca.h"
#include "core/Auxiliares.h"
#include "core/Dinheiro.h"
#include "financeiro/ExecucaoSql.h"

namespace telvara::boleto {

namespace {

QString linhaMensagem(const QString& t) {
    return SemAcentos(t.trimmed());
}

} // namespace

qint64 alocarNossoNumero(int codbanco, const QSqlDatabase& db) {
    // FOR UPDATE makes a second caller wait here until the first one's transaction ends, so it
    // reads the number already advanced.
    QSqlQuery c = financeiro::executar(db, QStringLiteral("SELECT NossoNumAtual FROM cadbanco WHERE codbanco = ? FOR UPDATE"),
                                       {codbanco});
    if (!c.next()) throw ErroBanco::doPrograma(mensagemSemContaCobranca());
    const QString digitos = SomenteNumeros(c.value(0).toString());
    bool ok = false;
    // Eighteen digits at most fit a qint64, and the REGEXP below accepts the same length, so both
    // sides compare within one range.
    qint64 n = digitos.right(18).toLongLong(&ok);
    if (!ok) n = 0;
    // The highest number in use at or above N, when N itself is taken.
    QSqlQuery u = financeiro::executar(
        db,
        QStringLiteral("SELECT MAX(CAST(NossoNumero AS UNSIGNED)), SUM(CAST(NossoNumero AS UNSIGNED) = ?)"
                       " FROM contasreceber WHERE NossoNumero REGEXP '^[0-9]{1,18}$'"
                       " AND CAST(NossoNumero AS UNSIGNED) >= ?"),
        {n, n});
    qint64 usado = n;
    // With no row at or above N the SUM is NULL, which reads as 0, and N is kept. Example: N is
    // 999 and receivables hold "0999" and "1005", so the boleto gets 1006 and the account 1007;
    // without "0999" it gets 999 and the account 1000.
    if (u.next() && u.value(1).toLongLong() > 0) usado = u.value(0).toLongLong() + 1;
    financeiro::executar(db, QStringLiteral("UPDATE cadbanco SET NossoNumAtual = ? WHERE codbanco = ?"),
                         {QString::number(usado + 1), codbanco});
    return usado;
}

ResultadoEmissao emitirBoleto(int codrec, const QString& mensagemExtra, const QDateTime& processamento,
                              const QSqlDatabase& db) {
    ResultadoEmissao r;
    try {
        financeiro::emTransacao(db, [&] {
            // The first account by code whose bank number is more than blanks and zeros; NULL, ""
            // and "000" are passed over.
            QSqlQuery b = financeiro::executar(
                db,
                QStringLiteral("SELECT codbanco, numbancoCob, Especie, Carteira, TaxaJuros, Multa, mensagem01,"
                               " mensagem02, mensagem03, mensagem04 FROM cadbanco"
                               " WHERE TRIM(LEADING '0' FROM TRIM(COALESCE(numbancoCob, ''))) <> ''"
                               " ORDER BY codbanco LIMIT 1"));
            if (!b.next()) throw ErroBanco::doPrograma(mensagemSemContaCobranca());
            QSqlQuery q = financeiro::executar(
                db,
                QStringLiteral("SELECT NossoNumero, dtprocessamento FROM contasreceber WHERE codrec = ? FOR UPDATE"),
                {codrec});
            if (!q.next()) throw ErroBanco::doPrograma(QStringLiteral("O lançamento %1 não existe mais.").arg(codrec));
            // A processing date means the boleto was already generated, so its columns are not
            // rewritten.
            if (!q.value(1).isNull())
                throw ErroBanco::doPrograma(QStringLiteral("O boleto deste lançamento já foi gerado."));
            const QString atual = q.value(0).toString().trimmed();
            bool ok = false;
            const qint64 existente = atual.toLongLong(&ok);
            // Empty, non-numeric and zero values all count as having no number yet.
            if (ok && existente > 0) {
                r.nossoNumero = existente;
            } else {
                r.nossoNumero = alocarNossoNumero(b.value(0).toInt(), db);
                r.numeroNovo = true;
            }
            // The outer trim drops the joining space when either part is empty.
            const QString quarta = (b.value(9).toString().trimmed() + u' ' + mensagemExtra.trimmed()).trimmed();
            financeiro::executar(
                db,
                QStringLiteral("UPDATE contasreceber SET localPgto = 'PAGAVEL EM QUALQUER BANCO', numbanco = ?,"
                               " especie = ?, aceite = 'S', carteira = ?, NossoNumero = ?, ValorAbatimento = 0,"
                               " txjuros = CAST(? AS DECIMAL(15,4)), MultaValorFixo = 1, Multa = CAST(? AS DECIMAL(15,4)),"
                               " mensagem01 = ?, mensagem02 = ?, mensagem03 = ?, mensagem04 = ?,"
                               " dtprocessamento = ? WHERE codrec = ?"),
                {b.value(1).toString(), b.value(2).toString(), b.value(3).toString(), QString::number(r.nossoNumero),
                 Dinheiro::lerBanco(b.value(4)).value_or(Dinheiro()).paraDecimal(),
                 Dinheiro::lerBanco(b.value(5)).value_or(Dinheiro()).paraDecimal(), linhaMensagem(b.value(6).toString()),
                 linhaMensagem(b.value(7).toString()), linhaMensagem(b.value(8).toString()), linhaMensagem(quarta),
                 processamento.isValid() ? QVariant(processamento.date().toString(Qt::ISODate)) : QVariant(), codrec});
        });
    } catch (const ErroBanco& e) {
        // A fresh result, so a number put in r before the failure is not reported beside the
        // error.
        ResultadoEmissao falha;
        falha.erro = e.mensagem();
        return falha;
    }
    return r;
}

} // namespace telvara::boleto

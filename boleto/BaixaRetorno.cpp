/*
 * Applies a bank return file to the receivables table. The file and its account are checked first,
 * then the paid titles are matched by number to receivables, outside the transaction. Inside it
 * those receivables are locked, the ones already settled are left out, and the rest are written by
 * a single UPDATE whose row count must match. The counts are built along the way and become the
 * user's summary; a database error replaces them with its message.
 */
#include "boleto/BaixaRetorno.h"

#include "core/Auxiliares.h"
#include "financeiro/ExecucaoSql.h"

#include <QHash>
#include <QSet>

namespace telvara::boleto {

namespace {

QString reais(qint64 centavos) {
    return formatarValor(Dinheiro::deCentavos(centavos));
}

// The receivables of each boleto number, by number.
QHash<qint64, QList<int>> receberPorNumero(const QSqlDatabase& db) {
    QHash<qint64, QList<int>> r;
    QSqlQuery q = financeiro::executar(
        db, QStringLiteral("SELECT codrec, NossoNumero FROM contasreceber"
                           " WHERE NossoNumero IS NOT NULL AND NossoNumero <> ''"));
    while (q.next()) {
        const QString t = q.value(1).toString().trimmed();
        // Eighteen digits always fit in a qint64, whose largest value has nineteen, so the
        // conversion below cannot overflow. Numbers with other characters are left out of the map.
        bool ok = !t.isEmpty() && t.size() <= 18;
        for (QChar c : t) ok = ok && c.isDigit();
        if (!ok) continue;
        const qint64 n = t.toLongLong();
        // "00123" and "123" share the key 123, which is why a key holds a list. Zero is never a
        // key, as aplicar() uses it for a title without a usable number.
        if (n != 0) r[n].append(q.value(0).toInt());
    }
    return r;
}

struct Baixa {
    int codrec;
    QDate credito;
    qint64 centavos;
};

} // namespace

// With an error set, only the error is shown, since the counts mean nothing then. The lists in
// parentheses appear only when they have items, as in "Não encontrados: 2 (123, 456)".
QString ResultadoRetorno::resumo(const QString& titulo) const {
    if (!erro.isEmpty()) return erro;
    QStringList l;
    l << titulo;
    l << QStringLiteral("Liquidados: %1 (recebido %2, tarifas %3)")
             .arg(liquidados)
             .arg(reais(centavosRecebidos), reais(centavosTarifas));
    l << QStringLiteral("Já liquidados antes: %1").arg(jaLiquidados);
    l << QStringLiteral("Sem valor recebido: %1").arg(semPagamento);
    l << QStringLiteral("Não encontrados: %1%2")
             .arg(naoEncontrados.size())
             .arg(naoEncontrados.isEmpty() ? QString() : QStringLiteral(" (") + naoEncontrados.join(QStringLiteral(", ")) + u')');
    QStringList linhas;
    for (int n : linhasRejeitadas) linhas << QString::number(n);
    l << QStringLiteral("Linhas recusadas: %1%2")
             .arg(linhasRejeitadas.size())
             .arg(linhas.isEmpty() ? QString() : QStringLiteral(" (") + linhas.join(QStringLiteral(", ")) + u')');
    return l.join(u'\n');
}

namespace {

// Matching comes first and only reads; the counts that depend on what is already settled are made
// under the lock. Throws ErroBanco, which aplicarRetorno() turns into a message.
ResultadoRetorno aplicar(const ArquivoRetorno& retorno, const ContaCobranca& conta, const QString& arquivo,
                         const QSqlDatabase& db) {
    ResultadoRetorno r;
    r.linhasRejeitadas = retorno.linhasRejeitadas;
    const QHash<qint64, QList<int>> porNumero = receberPorNumero(db);
    // Each paid title with the receivables it settles, in file order.
    struct Pago {
        // Points into the caller's file data, which must stay unchanged until the transaction
        // ends.
        const TituloRetorno* titulo;
        QList<int> codrecs;
    };
    QList<Pago> pagos;
    QSet<int> vistos;
    for (const TituloRetorno& t : retorno.titulos) {
        if (t.valorPago <= 0) {
            ++r.semPagamento;
            continue;
        }
        const qint64 numero = numeroDoNossoNumero(t.nossoNumeroLido, conta.convenio);
        const auto it = porNumero.constFind(numero);
        if (numero == 0 || it == porNumero.cend()) {
            r.naoEncontrados << QString::number(numero);
            continue;
        }
        Pago p{&t, {}};
        // A receivable belongs to the first title in the file that pays it. If number 123 comes
        // twice, the second title gets an empty list, writes nothing and is counted below as
        // already settled, so its amount is not added again.
        for (int codrec : *it)
            if (!vistos.contains(codrec)) {
                vistos.insert(codrec);
                p.codrecs << codrec;
            }
        pagos << p;
    }

    // One transaction: the rows are locked, the settled ones skipped, the
    // others written with a guard that refuses a row settled meanwhile.
    ResultadoRetorno parcial = r;
    financeiro::emTransacao(db, [&] {
        // Starts again from the counts made before the transaction, so that running this block
        // more than once would not add them up twice.
        parcial = r;
        QList<int> todos;
        for (const Pago& p : pagos) todos << p.codrecs;
        QSet<int> jaQuitados;
        {
            // Locked until the end, so that the counts below stay exact; one
            // statement, each row found by its key.
            QSqlQuery q = financeiro::executar(
                db,
                QStringLiteral("SELECT STRAIGHT_JOIN c.codrec, c.cxencerrado IS NOT NULL FROM ") +
                    financeiro::tabelaDeCodigos(QStringLiteral("k")) +
                    QStringLiteral(" JOIN contasreceber c FORCE INDEX (PRIMARY) ON c.codrec = k.codigo FOR UPDATE"),
                {financeiro::codigosJson(todos)});
            while (q.next())
                if (q.value(1).toInt() != 0) jaQuitados.insert(q.value(0).toInt());
        }
        QList<Baixa> baixas;
        for (const Pago& p : pagos) {
            bool algum = false;
            for (int c : p.codrecs)
                if (!jaQuitados.contains(c)) {
                    // Each receivable takes the title's whole amount, while the totals below add
                    // it once per title: 10000 centavos paid on a number with two receivables puts
                    // 100.00 on both rows and 100.00 in the total.
                    baixas << Baixa{c, p.titulo->dataCredito, p.titulo->valorPago};
                    algum = true;
                }
            // One receivable still open is enough for the title to count as settled now.
            if (algum) {
                ++parcial.liquidados;
                parcial.centavosRecebidos += p.titulo->valorPago;
                parcial.centavosTarifas += p.titulo->tarifa;
            } else {
                ++parcial.jaLiquidados;
            }
        }
        if (antesDeLiquidarRetorno) antesDeLiquidarRetorno();
        if (!baixas.isEmpty()) {
            // Each row takes its own credit date and amount from the list,
            // passed as one value: [[codrec, "date", "amount"], ...]. Both go
            // in as text, converted by the columns they are written to.
            QString lista;
            // Only an estimate of the room each entry needs, plus the two brackets; a longer list
            // still grows by itself.
            lista.reserve(baixas.size() * 36 + 2);
            lista += u'[';
            for (const Baixa& b : baixas) {
                // Anything beyond the opening bracket means an entry came before, so a comma is
                // due.
                if (lista.size() > 1) lista += u',';
                lista += QStringLiteral("[%1,\"%2\",\"%3\"]")
                             .arg(b.codrec)
                             .arg(b.credito.toString(Qt::ISODate), Dinheiro::deCentavos(b.centavos).paraDecimal());
            }
            lista += u']';
            // ERROR ON ERROR makes a code that does not convert stop the statement instead of
            // becoming NULL and silently matching no row. The WHERE is the guard that leaves a
            // settled row as it is.
            QSqlQuery u = financeiro::executar(
                db,
                QStringLiteral("UPDATE JSON_TABLE(?, '$[*]' COLUMNS (codigo INT PATH '$[0]' ERROR ON ERROR,"
                               " credito VARCHAR(10) PATH '$[1]', valor VARCHAR(40) PATH '$[2]')) b"
                               " STRAIGHT_JOIN contasreceber c FORCE INDEX (PRIMARY) ON c.codrec = b.codigo SET c.cxencerrado = b.credito,"
                               " c.vlliq = CAST(b.valor AS DECIMAL(15,4)), c.acertado = 'S', c.confirmado = 'X',"
                               " c.arqretorno = ? WHERE c.cxencerrado IS NULL"),
                {lista, arquivo});
            // The codes in the list are distinct, thanks to the set used in matching, so each must
            // account for one updated row. Fewer means that a row was settled or removed since it
            // was matched, and the throw abandons the whole file.
            if (u.numRowsAffected() != baixas.size())
                throw ErroBanco::doPrograma(QStringLiteral("Outro usuário alterou os títulos enquanto o retorno era lido. "
                                                           "Nada foi gravado: leia o arquivo de novo."));
        }
    });
    return parcial;
}

} // namespace

ResultadoRetorno aplicarRetorno(const ArquivoRetorno& retorno, const ContaCobranca& conta, const QString& arquivo,
                                const QSqlDatabase& db) {
    ResultadoRetorno r;
    // An error from reading the file comes first; the account is compared only when the file was
    // read without one.
    r.erro = retorno.erro.isEmpty() ? conferirConta(retorno, conta) : retorno.erro;
    if (!r.erro.isEmpty()) return r;
    try {
        return aplicar(retorno, conta, arquivo, db);
    } catch (const ErroBanco& e) {
        // The counts made in aplicar() are lost with the exception, so this result carries the
        // error alone.
        r.erro = e.mensagem();
        return r;
    }
}

} // namespace telvara::boleto

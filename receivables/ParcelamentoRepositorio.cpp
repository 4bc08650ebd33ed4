/*
 * Reads and writes the instalment rows of cadformapag through static functions that keep no plan
 * data between calls. One helper turns a request into the row condition and its values, so the
 * listing and the totals cover the same rows. The insert runs in a single transaction: it locks
 * the rows already under the order or receivable, takes the next number from them, then writes the
 * instalments one by one. Deleting a row or moving its due date works by codforma alone and leaves
 * the other rows' numbers as they are.
 */
#include "receivables/ParcelamentoRepositorio.h"

#include "core/BancoDados.h"
#include "financeiro/ExecucaoSql.h"
#include "receivables/RegrasParcelamento.h"

#include <QStringList>
#include <QVariantList>

namespace telvara::receber {

namespace {

// The condition that picks the plan's rows, with its values.
QString condicaoPlano(const PedidoParcelamento& p, QVariantList& valores) {
    if (p.faturado) {
        valores << p.codrec;
        return QStringLiteral("codrec = ?");
    }
    QList<qint64> pedidos = p.pedidos;
    // Without a list the single order stands in, which also keeps the condition from becoming
    // "numped IN ()", a syntax error. Orders 10 and 12 give "numped IN (?,?)" with the values 10
    // and 12 in that order.
    if (pedidos.isEmpty()) pedidos << p.pedido;
    QStringList marcas;
    for (qint64 n : pedidos) {
        marcas << QStringLiteral("?");
        valores << n;
    }
    return QStringLiteral("numped IN (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace

QList<FormaPagamento> ParcelamentoRepositorio::formas() {
    QStringList marcas;
    // One placeholder for each kind; the loop below binds the same list, so the marks and the
    // values stay equal in number.
    for (qsizetype i = 0; i < tiposDeFormaDoPlano().size(); ++i) marcas << QStringLiteral("?");
    Consulta q(QStringLiteral("SELECT codmoeda, moeda, tipo, txadministrativa FROM cadmoeda WHERE tipo IN (") +
               marcas.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY moeda, codmoeda"));
    for (const QString& t : tiposDeFormaDoPlano()) q.bind(t);
    q.exigir();
    QList<FormaPagamento> r;
    while (q.proximo())
        r.append({q.valor(0).toInt(), q.valor(1).toString(), q.valor(2).toString().trimmed().toUpper(),
                  Dinheiro::deBanco(q.valor(3))});
    return r;
}

Consulta ParcelamentoRepositorio::contas() {
    return Consulta(QStringLiteral("SELECT codbanco, banco FROM cadbanco ORDER BY banco, codbanco"));
}

Consulta ParcelamentoRepositorio::parcelas(const PedidoParcelamento& pedido) {
    QVariantList v;
    const QString onde = condicaoPlano(pedido, v);
    Consulta q(QStringLiteral("SELECT codforma, parcela, forma, dtvencimento, NossoNumero, NumCheque, valor"
                              " FROM cadformapag WHERE ") +
               onde + QStringLiteral(" ORDER BY dtvencimento, parcela, codforma"));
    for (const QVariant& x : v) q.bind(x);
    // Handed back bound but without a call to exigir(), unlike totais(), which runs its query and
    // reads the row itself.
    return q;
}

TotaisPlano ParcelamentoRepositorio::totais(const PedidoParcelamento& pedido) {
    QVariantList v;
    const QString onde = condicaoPlano(pedido, v);
    // COALESCE turns the NULL sum of a plan without rows into 0.
    Consulta q(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(valor), 0) FROM cadformapag WHERE ") + onde);
    for (const QVariant& x : v) q.bind(x);
    q.exigir();
    TotaisPlano t;
    if (q.proximo()) {
        t.quantidade = q.valor(0).toInt();
        t.soma = Dinheiro::deBanco(q.valor(1));
    }
    return t;
}

QList<int> ParcelamentoRepositorio::lancar(const LancamentoParcelas& l) {
    const QSqlDatabase db = BancoDados::conexao();
    return financeiro::emTransacao(db, [&] {
        // The numbers so far, read with a lock on the plan's rows so that a
        // second workstation adding to the same plan waits for this one.
        const QString dono = l.faturado ? QStringLiteral("codrec") : QStringLiteral("numped");
        QSqlQuery m = financeiro::executar(
            db, QStringLiteral("SELECT COALESCE(MAX(parcela), 0), COUNT(*) FROM cadformapag WHERE ") + dono +
                    QStringLiteral(" = ? FOR UPDATE"),
            {l.faturado ? l.codrec : l.numped});
        int proxima = 1;
        // The larger of the highest number and the row count, so repeated numbers cannot pull the
        // next one back: rows 1, 2, 2 give max(2, 3) + 1 = 4, rows 3 and 5 give 6, and an empty
        // plan gives 1.
        if (m.next()) proxima = qMax(m.value(0).toInt(), m.value(1).toInt()) + 1;

        const QString sqlPlano = QStringLiteral(
            "INSERT INTO cadformapag (parcela, dtvencimento, forma, numped, valor, tipo, codmoeda, txadministrativa,"
            " documento, autorizacao, NumCheque, NumBanco, NossoNumero, codfilial, codbanco, codcor, PedidosCR)"
            " VALUES (?, ?, ?, ?, ?, 2, ?, ?, '0', '0', ?, ?, ?, 1, ?, ?, ?)");
        const QString sqlTitulo = QStringLiteral(
            "INSERT INTO cadformapag (parcela, dtvencimento, forma, numped, valor, codmoeda, txadministrativa,"
            " documento, autorizacao, NumCheque, NumBanco, NossoNumero, codbanco, codcor, codcli, codrec)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, '0', '0', ?, ?, ?, ?, ?, ?, ?)");
        QList<int> numeros;
        for (int i = 0; i < l.parcelas.size(); ++i) {
            if (antesDeInserir) antesDeInserir(i);
            const ParcelaNova& p = l.parcelas.at(i);
            const int numero = proxima + i;
            // The twelve values both statements share, in the order of their placeholders. What is
            // appended next must match the tail of the chosen statement: codcli and codrec for a
            // re-plan, PedidosCR for a plan.
            QVariantList v = {numero,           p.vencimento,       l.forma.moeda, l.numped,
                              p.valor.paraBanco(), l.forma.codmoeda, l.forma.taxa.paraBanco(),
                              l.numCheque,      l.numBanco,         p.nossoNumero, l.codbanco, l.codcor};
            if (l.faturado)
                v << l.codcli << l.codrec;
            else
                v << l.pedidosCR;
            financeiro::executar(db, l.faturado ? sqlTitulo : sqlPlano, v);
            numeros << numero;
        }
        return numeros;
    });
}

bool ParcelamentoRepositorio::excluir(int codforma) {
    // The remaining rows are not renumbered: with 1, 2, 3 stored, deleting 2 makes the next insert
    // 4, while deleting 3 makes it 3 again.
    Consulta q(QStringLiteral("DELETE FROM cadformapag WHERE codforma = ?"));
    q.bind(codforma).exigir();
    return q.linhasAfetadas() > 0;
}

bool ParcelamentoRepositorio::alterarVencimento(int codforma, const QDate& vencimento) {
    Consulta q(QStringLiteral("UPDATE cadformapag SET dtvencimento = ? WHERE codforma = ?"));
    q.bind(vencimento).bind(codforma).exigir();
    return q.linhasAfetadas() > 0;
}

} // namespace telvara::receber

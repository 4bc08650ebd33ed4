/*
 * Lists invoiced orders that carry a commission and rewrites stored commissions in two different
 * ways. recalcular() applies each order's discount factor to the percentages already on its lines;
 * consertar() overwrites the lines from the product register and then shares each order's new sum
 * over its receivables with repartir(). The list, the printout and the recalculation select orders
 * through one shared condition, while the repair selects them by order date. Both rewrites run as
 * a transaction that first collects its orders in a temporary table. Such tables belong to one
 * connection, so the statements that use them must all go through db_.
 */
#include "sales/ComissoesPedido.h"

#include "financeiro/ExecucaoSql.h"

#include <QHash>

namespace telvara::vendas {

namespace {

// The orders of the commission list in the period (two bound dates).
const char* const kCondicaoLista =
    " p.dtfatura BETWEEN ? AND ? AND p.vlcomissao > 0"
    " AND COALESCE(p.tipopedido, '') NOT IN ('P', 'T', 'B', 'O') AND p.Estatistica = 'S'";

// Begins at FROM so that the caller can put its own column list before it and a locking clause
// after it; the caller also binds the two dates.
QString pedidosDaLista() { return QStringLiteral("FROM pedido p WHERE") + QLatin1String(kCondicaoLista); }

// The discount factor of the order p, to four places; 1 without gross value.
const char* const kFator =
    "IF(COALESCE(p.vltotal, 0) = 0, 1, ROUND((100 - COALESCE(p.vldesconto, 0) * 100 / p.vltotal) / 100, 4))";

int contar(QSqlQuery q) { return q.next() ? q.value(0).toInt() : 0; }

} // namespace

ComissoesPedido::ComissoesPedido(QSqlDatabase db) : db_(std::move(db)) {}

QString ComissoesPedido::sqlLista() {
    // The LEFT JOIN keeps an order in the list when its customer is not registered; the name is
    // then NULL.
    return QStringLiteral("SELECT p.dtfatura, p.numped, p.dtpedido, c.cliente, p.vltotal, p.vlliquido, p.vlcomissao,"
                          " COALESCE(p.vldesconto, 0) AS vldesconto FROM pedido p"
                          " LEFT JOIN cadcliente c ON c.codcli = p.codcli WHERE") +
           QLatin1String(kCondicaoLista) + QStringLiteral(" ORDER BY p.dtfatura, p.numped");
}

QVector<PedidoImpressaoComissao> ComissoesPedido::paraImpressao(const QDate& de, const QDate& ate) const {
    using financeiro::executar;
    QVector<PedidoImpressaoComissao> r;
    QHash<qint64, int> posicao;
    // The factor is worked out by the server: a gross value of 200 with a discount of 15 gives
    // (100 - 7.5) / 100 = 0.9250.
    QSqlQuery p = executar(db_,
                           QStringLiteral("SELECT p.numped, p.dtfatura, c.cliente, p.vltotal, COALESCE(p.vldesconto, 0),"
                                          " p.vlcomissao, ") +
                               QLatin1String(kFator) +
                               QStringLiteral(" FROM pedido p LEFT JOIN cadcliente c ON c.codcli = p.codcli WHERE") +
                               QLatin1String(kCondicaoLista) + QStringLiteral(" ORDER BY p.dtfatura, p.numped"),
                           {de, ate});
    while (p.next()) {
        PedidoImpressaoComissao x;
        x.numped = p.value(0).toLongLong();
        x.dtfatura = p.value(1).toDate();
        x.cliente = p.value(2).toString();
        x.vltotal = Dinheiro::deBanco(p.value(3));
        x.vldesconto = Dinheiro::deBanco(p.value(4));
        x.vlcomissao = Dinheiro::deBanco(p.value(5));
        x.fator = Dinheiro::deBanco(p.value(6));
        // Taken before the append, the size is the index this order is about to get. An index
        // stays valid while r grows, which a pointer into it would not.
        posicao.insert(x.numped, r.size());
        r << x;
    }
    QSqlQuery i = executar(db_,
                           QStringLiteral("SELECT i.numped, i.codprod, pr.descricao, i.qt, i.perComissao, i.vlcomissao,"
                                          " i.vlliq FROM pedidoitens i JOIN pedido p ON p.numped = i.numped"
                                          " LEFT JOIN cadprod pr ON pr.codprod = i.codprod WHERE") +
                               QLatin1String(kCondicaoLista) +
                               QStringLiteral(" AND i.perComissao > 0 ORDER BY i.numped, i.coditem"),
                           {de, ate});
    while (i.next()) {
        // Lines arrive by order number while r is sorted by invoice date, so the map has to lead
        // each line to its order.
        const auto onde = posicao.constFind(i.value(0).toLongLong());
        if (onde == posicao.constEnd()) continue;
        r[*onde].itens << ItemImpressaoComissao{i.value(1).toLongLong(), i.value(2).toString(),
                                                Dinheiro::deBanco(i.value(3)), Dinheiro::deBanco(i.value(4)),
                                                Dinheiro::deBanco(i.value(5)), Dinheiro::deBanco(i.value(6))};
    }
    return r;
}

// Collects the orders and their factors, then the sums their lines will have, and only then writes
// the lines and the orders. Both writes read the temporary tables, which therefore stay until the
// end. A line with vlliq 80, factor 0.9250 and perComissao 5 gets 80 x 0.9250 x 5 / 100 = 3.70.
ResultadoRecalculo ComissoesPedido::recalcular(const QDate& de, const QDate& ate) {
    using financeiro::executar;
    return financeiro::emTransacao(db_, [&] {
        ResultadoRecalculo r;
        // A rollback does not remove a temporary table, so an earlier run that failed on this
        // connection may have left these behind, and the CREATE would then fail. The word
        // TEMPORARY matters too: a plain DROP or CREATE TABLE makes MariaDB commit the open
        // transaction.
        executar(db_, QStringLiteral("DROP TEMPORARY TABLE IF EXISTS tmp_comissao_pedido, tmp_comissao_soma"));
        // The orders of the list with their factors and stored sums, read (and
        // locked) in one pass; an order without gross value gets no factor and
        // is left as it is.
        executar(db_, QStringLiteral("CREATE TEMPORARY TABLE tmp_comissao_pedido (numped BIGINT NOT NULL PRIMARY KEY,"
                                     " fator DECIMAL(9,4) NULL, vlcomissao DECIMAL(15,4) NOT NULL) ENGINE=MEMORY"));
        executar(db_,
                 QStringLiteral("INSERT INTO tmp_comissao_pedido (numped, fator, vlcomissao) SELECT p.numped,"
                                " IF(COALESCE(p.vltotal, 0) = 0, NULL,"
                                " ROUND((100 - COALESCE(p.vldesconto, 0) * 100 / p.vltotal) / 100, 4)), p.vlcomissao ") +
                     pedidosDaLista() + QStringLiteral(" FOR UPDATE"),
                 {de, ate});
        // COUNT(fator) passes over NULL, so the difference is the number of orders without gross
        // value: 10 orders, 2 of them without, give 8 and 2.
        QSqlQuery n =
            executar(db_, QStringLiteral("SELECT COUNT(fator), COUNT(*) - COUNT(fator) FROM tmp_comissao_pedido"));
        if (n.next()) {
            r.pedidos = n.value(0).toInt();
            r.semValorBruto = n.value(1).toInt();
        }
        // Has to follow the count and precede the joins. An order left in the table without a
        // factor would be treated below like one without commissioned lines or be summed from its
        // old values, instead of staying as it is.
        if (r.semValorBruto > 0) executar(db_, QStringLiteral("DELETE FROM tmp_comissao_pedido WHERE fator IS NULL"));
        if (r.pedidos == 0) {
            // Only the first table exists at this point. semValorBruto still goes back to the
            // caller, so a period with nothing but skipped orders differs from an empty one.
            executar(db_, QStringLiteral("DROP TEMPORARY TABLE tmp_comissao_pedido"));
            return r;
        }

        // When the period's orders are a good share of all of them, one pass
        // over a table in its stored order costs far less than a jump per row
        // through an index; for a few orders, the index. The share is taken
        // from the server's estimate of the orders' count, which costs
        // nothing to read (an exact count would read the whole table).
        QSqlQuery estimativa = executar(db_, QStringLiteral("SELECT COALESCE(MAX(TABLE_ROWS), 0) FROM information_schema.TABLES"
                                                            " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'pedido'"));
        const qint64 todos = estimativa.next() ? estimativa.value(0).toLongLong() : 0;
        // An eighth of the estimated orders is the limit: with 8000 estimated, 1000 count as many
        // and 999 do not. An estimate of 0 makes any number count as many. The answer steers the
        // access path, not which values are written.
        const auto muitos = [todos](qint64 pedidos) { return pedidos * 8 >= todos; };
        // STRAIGHT_JOIN makes the server read the left table first, so the order of the names
        // decides the path. Both forms use the aliases i and t, which the expressions built below
        // rely on.
        const QString linhas = muitos(r.pedidos) ? QStringLiteral("pedidoitens i STRAIGHT_JOIN tmp_comissao_pedido t")
                                                 : QStringLiteral("tmp_comissao_pedido t STRAIGHT_JOIN pedidoitens i");

        // One pass over the lines gives, for each order, the sum of its
        // commissioned lines as they will stand (a line without a new value
        // keeps its own) and how many of them are to change; the lines read
        // stay locked until the end, so that the sums hold. Only the orders
        // with lines to change are visited again.
        const QLatin1String novo("ROUND(i.vlliq * t.fator * i.perComissao / 100, 2)");
        // A comparison with NULL is never true, so a line that has no commission yet needs the IS
        // NULL test to be seen. Where a value is stored but no new one can be worked out, the
        // condition yields NULL and the line keeps what it has.
        const QString muda = QStringLiteral("(i.vlcomissao IS NULL OR i.vlcomissao <> ") + novo + QStringLiteral(")");
        executar(db_, QStringLiteral("CREATE TEMPORARY TABLE tmp_comissao_soma (numped BIGINT NOT NULL PRIMARY KEY,"
                                     " soma DECIMAL(17,4) NULL, mudam INT NOT NULL) ENGINE=MEMORY"));
        // A true condition adds 1 to its SUM, so an order with three commissioned lines of which
        // two will differ gets mudam 2. An order without commissioned lines gets no row here,
        // which is why the update of the orders reaches this table by LEFT JOIN.
        executar(db_, QStringLiteral("INSERT INTO tmp_comissao_soma (numped, soma, mudam) SELECT i.numped,"
                                     " SUM(COALESCE(") +
                          novo + QStringLiteral(", i.vlcomissao)), COALESCE(SUM(") + muda +
                          QStringLiteral("), 0) FROM ") + linhas +
                          QStringLiteral(" ON t.numped = i.numped WHERE i.perComissao > 0 GROUP BY i.numped"
                                         " LOCK IN SHARE MODE"));
        QSqlQuery comLinhas =
            executar(db_, QStringLiteral("SELECT COUNT(*) FROM tmp_comissao_soma WHERE mudam > 0"));
        const qint64 pedidosQueMudam = comLinhas.next() ? comLinhas.value(0).toLongLong() : 0;

        // The lines: only those whose value changes are written, so the
        // server's count of changed rows is the count of lines that changed.
        if (pedidosQueMudam > 0) {
            // The path is chosen again for the orders that have lines to change: of 5000 orders in
            // the list perhaps only 20 do. This count cannot exceed r.pedidos, so whenever linhas
            // is used again here it already holds the form that starts from pedidoitens.
            const QString origem =
                muitos(pedidosQueMudam)
                    ? linhas + QStringLiteral(" ON t.numped = i.numped")
                    : QStringLiteral("tmp_comissao_soma s STRAIGHT_JOIN tmp_comissao_pedido t ON t.numped = s.numped"
                                     " STRAIGHT_JOIN pedidoitens i ON i.numped = s.numped");
            QSqlQuery itens = executar(db_, QStringLiteral("UPDATE ") + origem + QStringLiteral(" SET i.vlcomissao = ") +
                                                novo + QStringLiteral(" WHERE i.perComissao > 0 AND ") + muda +
                                                (muitos(pedidosQueMudam) ? QString() : QStringLiteral(" AND s.mudam > 0")));
            r.linhas = itens.numRowsAffected();
        }

        // Then only the orders whose stored sum differs from their lines'
        // (counted in memory, against the sums read and locked at the
        // start); an order without such lines gets 0.
        QSqlQuery diferentes = executar(db_, QStringLiteral("SELECT COUNT(*) FROM tmp_comissao_pedido t"
                                                            " LEFT JOIN tmp_comissao_soma s ON s.numped = t.numped"
                                                            " WHERE t.vlcomissao <> COALESCE(s.soma, 0)"));
        const qint64 somasDiferentes = diferentes.next() ? diferentes.value(0).toLongLong() : 0;
        // An order stored with 12.50 whose lines now add up to 11.56 is written; one that already
        // holds 11.56 is not. An order set to 0 no longer meets the shared condition, which asks
        // for a commission above 0, so it leaves the list.
        if (somasDiferentes > 0)
            executar(db_, QStringLiteral("UPDATE ") +
                              (muitos(somasDiferentes)
                                   ? QStringLiteral("pedido p STRAIGHT_JOIN tmp_comissao_pedido t ON t.numped = p.numped"
                                                    " LEFT JOIN tmp_comissao_soma s ON s.numped = t.numped")
                                   : QStringLiteral("tmp_comissao_pedido t LEFT JOIN tmp_comissao_soma s"
                                                    " ON s.numped = t.numped STRAIGHT_JOIN pedido p ON p.numped = t.numped")) +
                              QStringLiteral(" SET p.vlcomissao = COALESCE(s.soma, 0)"
                                             " WHERE t.vlcomissao <> COALESCE(s.soma, 0) AND p.vlcomissao <> COALESCE(s.soma, 0)"));
        // Temporary tables outlive the transaction and would otherwise keep their memory until the
        // connection closes.
        executar(db_, QStringLiteral("DROP TEMPORARY TABLE tmp_comissao_pedido, tmp_comissao_soma"));
        return r;
    });
}

QString ComissoesPedido::sqlConserto() {
    // consertar() spells out the same WHERE conditions in its own statement. A change to one must
    // be made in the other, or the list would show other orders than the repair rewrites.
    return QStringLiteral("SELECT p.numped, p.dtpedido, p.dtfatura, c.cliente, p.vltotal, p.vlliquido, p.vlcomissao"
                          " FROM pedido p LEFT JOIN cadcliente c ON c.codcli = p.codcli"
                          " WHERE p.dtfatura IS NOT NULL AND p.dtpedido BETWEEN ? AND ? ORDER BY p.numped");
}

QVector<Dinheiro> ComissoesPedido::repartir(Dinheiro comissao, const QVector<Dinheiro>& valores) {
    QVector<Dinheiro> r;
    // Without titles there is nothing to share the commission over, and the result is empty.
    if (valores.isEmpty()) return r;
    Dinheiro total;
    for (const Dinheiro& v : valores) total += v;
    // The total is the divisor further down, so zero has to be handled apart. It also comes up
    // when values cancel out, such as 50 and -50.
    if (total.ehZero()) {
        for (const Dinheiro& parte : comissao.arredondar2().dividirEmPartes(int(valores.size()), 2,
                                                                            Dinheiro::Resto::NaUltima))
            r << parte;
        return r;
    }
    // Rounding the target first and giving the last title the difference makes the parts add up to
    // the target exactly: 10.00 over three titles of 50 gives 3.33, 3.33 and 10.00 - 6.66 = 3.34.
    const Dinheiro alvo = comissao.arredondar2();
    Dinheiro dado;
    for (int i = 0; i < valores.size(); ++i) {
        if (i == valores.size() - 1) {
            r << alvo - dado;
            break;
        }
        // comissao x valor / total, to the cent.
        const Dinheiro parte = alvo.vezes(valores[i]).divididoPor(total).arredondar2();
        r << parte;
        dado += parte;
    }
    return r;
}

// Each step reads what the one before it wrote: the lines take their values from the products, the
// order sums its lines, and the receivables share the order's sum. Changing the sequence would
// spread old figures.
ResultadoConserto ComissoesPedido::consertar(const QDate& de, const QDate& ate) {
    using financeiro::executar;
    return financeiro::emTransacao(db_, [&] {
        ResultadoConserto r;
        executar(db_, QStringLiteral("DROP TEMPORARY TABLE IF EXISTS tmp_conserto_comissao"));
        executar(db_, QStringLiteral("CREATE TEMPORARY TABLE tmp_conserto_comissao (numped BIGINT PRIMARY KEY)"
                                     " ENGINE=MEMORY"));
        // The set of orders is fixed and locked here, so the counts and the three rewrites below
        // all work on the same orders.
        executar(db_,
                 QStringLiteral("INSERT INTO tmp_conserto_comissao (numped) SELECT p.numped FROM pedido p"
                                " WHERE p.dtfatura IS NOT NULL AND p.dtpedido BETWEEN ? AND ? FOR UPDATE"),
                 {de, ate});
        // These two counts cover the orders and lines in the set, whether or not their values
        // change, unlike the linhas of recalcular(), which counts changed lines only.
        r.pedidos = contar(executar(db_, QStringLiteral("SELECT COUNT(*) FROM tmp_conserto_comissao")));
        r.linhas = contar(executar(db_, QStringLiteral("SELECT COUNT(*) FROM pedidoitens i JOIN tmp_conserto_comissao t"
                                                       " ON t.numped = i.numped")));
        // The register's vlcomissao is an amount per unit: 1.25 with a quantity of 3 gives 3.75. A
        // line whose product is not registered is kept by the LEFT JOIN and gets 0 in both
        // columns.
        executar(db_, QStringLiteral("UPDATE pedidoitens i JOIN tmp_conserto_comissao t ON t.numped = i.numped"
                                     " LEFT JOIN cadprod pr ON pr.codprod = i.codprod"
                                     " SET i.perComissao = COALESCE(pr.percomis, 0),"
                                     " i.vlcomissao = ROUND(COALESCE(pr.vlcomissao, 0) * i.qt, 2)"));
        // Sums all lines of the order, without the perComissao > 0 test that recalcular() applies;
        // an order without lines gets 0.
        executar(db_, QStringLiteral("UPDATE pedido p JOIN tmp_conserto_comissao t ON t.numped = p.numped"
                                     " SET p.vlcomissao = (SELECT COALESCE(SUM(i.vlcomissao), 0) FROM pedidoitens i"
                                     " WHERE i.numped = p.numped)"));

        // The receivables of each order share its new commission.
        QSqlQuery q = executar(db_, QStringLiteral("SELECT r.codrec, r.numped, COALESCE(r.vlliq, 0), p.vlcomissao"
                                                   " FROM contasreceber r JOIN tmp_conserto_comissao t ON t.numped = r.numped"
                                                   " JOIN pedido p ON p.numped = r.numped"
                                                   " ORDER BY r.numped, r.codrec FOR UPDATE"));
        // comissao is the commission of the whole order, repeated on each of its titles, and not
        // the title's own share.
        struct Titulo {
            qint64 codrec, numped;
            Dinheiro valor, comissao;
        };
        QVector<Titulo> titulos;
        while (q.next())
            titulos << Titulo{q.value(0).toLongLong(), q.value(1).toLongLong(), Dinheiro::deBanco(q.value(2)),
                              Dinheiro::deBanco(q.value(3))};
        // Each turn handles the run of titles of one order: order numbers 7, 7, 9 give the runs
        // 0-1 and 2. This needs the rows sorted by numped; the sort by codrec within it decides
        // which title comes last and takes the rounding difference. The inner loop accepts at
        // least the title it starts on, so the outer one moves forward.
        for (qsizetype inicio = 0; inicio < titulos.size();) {
            qsizetype fim = inicio;
            QVector<Dinheiro> valores;
            while (fim < titulos.size() && titulos[fim].numped == titulos[inicio].numped) valores << titulos[fim++].valor;
            const QVector<Dinheiro> partes = repartir(titulos[inicio].comissao, valores);
            // partes has one entry for each title of this run, counted from 0, hence the
            // subtraction of inicio.
            for (qsizetype i = inicio; i < fim; ++i)
                executar(db_, QStringLiteral("UPDATE contasreceber SET vlcomissao = ? WHERE codrec = ?"),
                         {partes[i - inicio].paraBanco(), titulos[i].codrec});
            inicio = fim;
        }
        r.titulos = int(titulos.size());
        executar(db_, QStringLiteral("DROP TEMPORARY TABLE tmp_conserto_comissao"));
        return r;
    });
}

} // namespace telvara::vendas

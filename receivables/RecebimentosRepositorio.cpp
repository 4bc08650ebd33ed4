/*
 * Builds the list statements of the receivables desk and runs its totals, marks and opening
 * repairs. The three list functions return only SQL text and its values, which must be appended in
 * the order the placeholders appear; the totals, marked sets and repairs go to the database
 * themselves. CodMarcacao ties them together: it holds the user who marked a row, the lists show
 * it as X, and the totals and marked sets select by it. Marks are changed through
 * ReservaLancamentos, while the repairs only clear those of cancelled receivables.
 */
#include "receivables/RecebimentosRepositorio.h"

#include "core/Auxiliares.h"
#include "core/BancoDados.h"
#include "financeiro/EstadosReceber.h"
#include "financeiro/NormalizacaoListas.h"

namespace telvara::receber {

namespace {

// The wildcards are added after escaping, so they are the only part of the pattern meant as such.
// An empty text gives "%%", which matches any value except NULL; callers that want no filter at
// all must test for empty text first.
QString contendo(const QString& texto) {
    return QStringLiteral("%") + escaparLike(texto) + QStringLiteral("%");
}

// The digits of a typed text (may be empty).
QString digitosDe(const QString& texto) {
    // Only the ASCII digits pass, which QChar::isDigit() would not ensure, since it accepts those
    // of other scripts too. "CH-0042/a" gives "0042", leading zeros kept.
    QString r;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9') r += c;
    return r;
}

// The kinds the pending list shows.
QString condicaoTipos(bool somenteOrcamentos) {
    // COALESCE matters here: NULL NOT IN ('O', 'B') is NULL, so without it an order with no type
    // would drop out of the list. Both conditions expect the order table under the alias p.
    return somenteOrcamentos ? QStringLiteral("p.tipopedido = 'O'")
                             : QStringLiteral("COALESCE(p.tipopedido, '') NOT IN ('O', 'B') AND p.Estatistica = 'S'");
}

// Shared by the pending list and its totals so that both mean the same by pending: no numchassi
// and no invoice date. It has no placeholder, so it can be joined in without touching the order of
// the values.
const QString kPendente = QStringLiteral("COALESCE(p.numchassi, '') = '' AND p.dtfatura IS NULL");

TotaisMarcados totais(const QString& sql, const QVariantList& valores) {
    // Expects a statement whose first column is the amount and whose second is the count; the
    // values are bound in the order given.
    Consulta q(sql);
    for (const QVariant& v : valores) q.bind(v);
    q.exigir();
    TotaisMarcados t;
    if (q.proximo()) {
        t.valor = Dinheiro::deBanco(q.valor(0));
        t.quantidade = q.valor(1).toInt();
    }
    return t;
}

} // namespace

const QStringList& RecebimentosRepositorio::camposPendentes() {
    // The position in this list is what FiltroPendentes::campo carries, so its order must match
    // the columns in pendentes().
    static const QStringList c = {QStringLiteral("PEDIDO"), QStringLiteral("CLIENTE"), QStringLiteral("CHAMADO"),
                                  QStringLiteral("USUARIO"), QStringLiteral("MOEDA"), QStringLiteral("CNPJ")};
    return c;
}

const QStringList& RecebimentosRepositorio::camposFaturados() {
    // The positions are the case numbers and the column list in faturados(); moving an entry here
    // means moving it there as well.
    static const QStringList c = {QStringLiteral("NÚMERO"), QStringLiteral("CLIENTE"), QStringLiteral("CHAMADO"),
                                  QStringLiteral("USUARIO"), QStringLiteral("MOEDA"), QStringLiteral("CNPJ")};
    return c;
}

ComandoLista RecebimentosRepositorio::pendentes(const FiltroPendentes& f) {
    // The chooser's columns, by position.
    static const QStringList colunas = {QStringLiteral("CAST(p.numped AS CHAR)"), QStringLiteral("c.cliente"),
                                        QStringLiteral("p.CodChamado"),           QStringLiteral("p.usuariodig"),
                                        QStringLiteral("m.moeda"),                QStringLiteral("c.cnpj")};
    ComandoLista r;
    // The inner joins leave out an order whose customer or payment form has no row. The only
    // placeholder in this part is the user compared for the X column.
    r.sql = QStringLiteral(
                "SELECT IF(p.CodMarcacao = ?, 'X', ' ') AS X, p.numped, m.moeda, p.dtpedido, p.CodChamado,"
                " p.vlliquido, c.cliente, p.tipopedido, p.codcli"
                " FROM pedido p JOIN cadcliente c ON c.codcli = p.codcli JOIN cadmoeda m ON m.codmoeda = p.codmoeda"
                " WHERE ") +
            kPendente + QStringLiteral(" AND ") + condicaoTipos(f.somenteOrcamentos);
    r.valores << f.usuario;
    if (f.periodo) {
        r.sql += QStringLiteral(" AND p.dtpedido BETWEEN ? AND ?");
        r.valores << f.de << f.ate;
    }
    // An empty text adds no condition at all, because LIKE '%%' would still hide the rows where
    // the chosen column is NULL.
    if (!f.texto.isEmpty()) {
        // A position outside the list falls back to the customer's name. The column is spliced in
        // as text, which works only because it comes from the fixed list; the typed text goes in
        // as a bound value.
        r.sql += QStringLiteral(" AND ") + colunas.value(f.campo, colunas.at(1)) + QStringLiteral(" LIKE ?");
        r.valores << contendo(f.texto);
    }
    r.sql += QStringLiteral(" ORDER BY p.numped");
    return r;
}

ComandoLista RecebimentosRepositorio::faturados(const FiltroFaturados& f) {
    ComandoLista r;
    // The receipts are grouped by order before the join, so an order with several receipts yields
    // its highest codrecibo and does not repeat the receivable's row. PEDIDO shows the order list
    // when there is one and the single order otherwise.
    r.sql = QStringLiteral(
        "SELECT IF(r.CodMarcacao = ?, 'X', ' ') AS X, COALESCE(NULLIF(r.PedidosCR, ''), CAST(r.numped AS CHAR)) AS"
        " PEDIDO, m.moeda, r.NossoNumero, r.dtfaturamento, r.dtvencimento, r.vlliq, c.cliente, r.codrec, r.numped,"
        " r.CodChamado, r.codcli, r.parcela, r.nomeusur,"
        " IF(CHAR_LENGTH(COALESCE(c.cnpj, '')) = 18, c.cnpj, c.cpf) AS documento,"
        " COALESCE(r.Recibo, rc.codrecibo) AS listarecibos,"
        " IF(CHAR_LENGTH(COALESCE(CAST(rc.codrecibo AS CHAR), '')) >= 2, 'RECIBO', 'BOLETO') AS tiporecibo,"
        " c.endereco, c.numero, c.complemento, c.bairro, c.cidade, c.uf, c.cep, c.email"
        " FROM contasreceber r JOIN cadcliente c ON c.codcli = r.codcli"
        " LEFT JOIN cadmoeda m ON m.codmoeda = r.moeda"
        " LEFT JOIN (SELECT numped, MAX(codrecibo) AS codrecibo FROM recibo WHERE numped > 0 GROUP BY numped) rc"
        " ON rc.numped = r.numped"
        " WHERE r.acertado = 'Z' AND r.dtcancelamento IS NULL");
    r.valores << f.usuario;
    if (f.periodo) {
        r.sql += QStringLiteral(" AND r.dtvencimento BETWEEN ? AND ?");
        r.valores << f.de << f.ate;
    }
    // Each position has its own rule for empty text: under 0 and the default it means no filter,
    // under 2 it means an empty list.
    switch (f.campo) {
    case 0: // NÚMERO: the order or either order list
        if (!f.texto.isEmpty()) {
            r.sql += QStringLiteral(" AND (CAST(r.numped AS CHAR) LIKE ? OR r.PedidosCR LIKE ? OR r.Pedidos LIKE ?)");
            r.valores << contendo(f.texto) << contendo(f.texto) << contendo(f.texto);
        }
        break;
    case 2: { // CHAMADO: the digits typed; nothing typed matches nothing
        const QString d = digitosDe(f.texto);
        if (d.isEmpty()) {
            r.sql += QStringLiteral(" AND 1 = 0");
        } else {
            r.sql += QStringLiteral(" AND r.CodChamado LIKE ?");
            r.valores << contendo(d);
        }
        break;
    }
    default: {
        // Positions 0 and 2 are blank because the cases above handle them; the blanks keep the
        // other entries at their chooser position.
        static const QStringList colunas = {QString(), QStringLiteral("c.cliente"), QString(),
                                            QStringLiteral("r.nomeusur"), QStringLiteral("m.moeda"),
                                            QStringLiteral("c.cnpj")};
        // A position outside the list gives an empty column and so no filter, where pendentes()
        // falls back to the customer.
        const QString coluna = colunas.value(f.campo);
        if (!f.texto.isEmpty() && !coluna.isEmpty()) {
            r.sql += QStringLiteral(" AND ") + coluna + QStringLiteral(" LIKE ?");
            r.valores << contendo(f.texto);
        }
    }
    }
    // The comparison yields 1 for the user's own marks and 0 for other users' marks, so DESC puts
    // the marked rows on top. It is a placeholder of its own, hence the user is bound a second
    // time, after the filter values.
    r.sql += QStringLiteral(" ORDER BY (r.CodMarcacao = ?) DESC, r.dtvencimento DESC, r.codrec DESC");
    r.valores << f.usuario;
    return r;
}

ComandoLista RecebimentosRepositorio::caixa(const FiltroCaixa& f) {
    ComandoLista r;
    r.sql = QStringLiteral(
                "SELECT IF(r.CodMarcacao = ?, 'X', ' ') AS X, r.vlliq, m.moeda, r.PedidosCR, r.dtRecebimento,"
                " c.cliente, r.codrec, b.banco"
                " FROM contasreceber r JOIN cadcliente c ON c.codcli = r.codcli"
                " JOIN cadmoeda m ON m.codmoeda = r.moeda JOIN cadmoeda mo ON mo.codmoeda = r.moedaorig"
                " LEFT JOIN cadbanco b ON b.codbanco = r.codbanco"
                " WHERE r.acertado = 'S' AND r.cxencerrado IS NULL AND r.codfilial = ? AND ") +
            estadosReceber::condicaoDaCasa(QStringLiteral("r"));
    // Both belong to the text above: the user to the X column, the branch to codfilial. No value
    // is bound for the condition appended from estadosReceber.
    r.valores << f.usuario << f.filial;
    // The order number is searched by digits only, the order lists by the text as typed: "12,15"
    // looks for 1215 in numped and for "12,15" in Pedidos and PedidosCR.
    const QString d = digitosDe(f.pedido);
    const QString padrao = contendo(f.pedido);
    // With no digits the numped test is left out, since its pattern would be "%%" and would let
    // through every row that has an order number.
    if (d.isEmpty()) {
        r.sql += QStringLiteral(" AND (r.Pedidos LIKE ? OR r.PedidosCR LIKE ?)");
        r.valores << padrao << padrao;
    } else {
        r.sql += QStringLiteral(" AND (CAST(r.numped AS CHAR) LIKE ? OR r.Pedidos LIKE ? OR r.PedidosCR LIKE ?)");
        r.valores << contendo(d) << padrao << padrao;
    }
    r.sql += QStringLiteral(" ORDER BY c.cliente, r.codrec");
    return r;
}

TotaisMarcados RecebimentosRepositorio::totaisPendentes(int usuario, bool somenteOrcamentos) {
    // The year must be greater than AnoMinimoMarcados: with 2018, an order of 31 December 2018 is
    // left out and one of 1 January 2019 counts. The list's period and text filters play no part
    // in the sum.
    return totais(QStringLiteral("SELECT COALESCE(SUM(p.vlliquido), 0), COUNT(*) FROM pedido p"
                                 " WHERE p.CodMarcacao = ? AND YEAR(p.dtpedido) > ? AND ") +
                      kPendente + QStringLiteral(" AND ") + condicaoTipos(somenteOrcamentos),
                  {usuario, AnoMinimoMarcados});
}

TotaisMarcados RecebimentosRepositorio::totaisFaturados(int usuario) {
    return totais(QStringLiteral("SELECT COALESCE(SUM(vlliq), 0), COUNT(*) FROM contasreceber"
                                 " WHERE acertado = 'Z' AND CodMarcacao = ?"),
                  {usuario});
}

Dinheiro RecebimentosRepositorio::totalCaixa(int filial) {
    // An entry with instalment '0' is left out, while one with a NULL or blank instalment counts,
    // because COALESCE turns NULL into an empty text before the comparison.
    return Dinheiro::deBanco(valorUnico(
        QStringLiteral("SELECT COALESCE(SUM(r.vlliq), 0) FROM contasreceber r"
                       " WHERE r.acertado = 'S' AND r.cxencerrado IS NULL AND COALESCE(TRIM(r.parcela), '') <> '0'"
                       " AND r.codfilial = ?"
                       " AND r.moedaorig NOT IN (SELECT codmoeda FROM cadmoeda WHERE tipo = 'CC')"),
        {filial}));
}

QList<PedidoMarcado> RecebimentosRepositorio::pedidosMarcados(int usuario, bool somenteOrcamentos) {
    // The left join keeps a marked order whose customer row is gone, with an empty name, so it
    // still reaches whoever works on the marked set.
    Consulta q(QStringLiteral("SELECT p.numped, p.vlliquido, p.codcli, c.cliente, p.CodChamado FROM pedido p"
                              " LEFT JOIN cadcliente c ON c.codcli = p.codcli"
                              " WHERE p.CodMarcacao = ? AND p.dtfatura IS NULL AND YEAR(p.dtpedido) > ? AND ") +
               condicaoTipos(somenteOrcamentos) + QStringLiteral(" ORDER BY p.numped DESC"));
    q.bind(usuario).bind(AnoMinimoMarcados).exigir();
    QList<PedidoMarcado> r;
    while (q.proximo())
        r.append({q.valor(0).toLongLong(), Dinheiro::deBanco(q.valor(1)), q.valor(2).toInt(), q.valor(3).toString(),
                  q.valor(4).toString()});
    return r;
}

QList<qint64> RecebimentosRepositorio::faturadosMarcados(int usuario) {
    // codrec settles equal due dates, the same order faturados() gives the rows marked by this
    // user.
    Consulta q(QStringLiteral("SELECT codrec FROM contasreceber WHERE acertado = 'Z' AND CodMarcacao = ?"
                              " ORDER BY dtvencimento DESC, codrec DESC"));
    q.bind(usuario).exigir();
    QList<qint64> r;
    while (q.proximo()) r << q.valor(0).toLongLong();
    return r;
}

bool RecebimentosRepositorio::marcarPedido(qint64 numped, int usuario, QString* recusa) {
    const QVariant tipo = valorUnico(QStringLiteral("SELECT tipopedido FROM pedido WHERE numped = ?"), {numped});
    // Quotes are turned away before the reservation is touched. An order that does not exist gives
    // an empty type, passes this test and is left to the reservation to answer.
    if (tipo.toString() == QLatin1String("O")) {
        if (recusa) *recusa = QStringLiteral("Este é um orçamento não posso marcá-lo");
        return false;
    }
    const ResultadoReserva r = ReservaLancamentos(reservaveis::pedidos()).alternar(numped, usuario);
    // The message is written only on a refusal and only if the caller passed a pointer; on success
    // `recusa` keeps whatever it held.
    if (!r.aceito() && recusa) *recusa = r.mensagem();
    return r.aceito();
}

bool RecebimentosRepositorio::marcarLancamento(qint64 codrec, int usuario, QString* recusa) {
    const ResultadoReserva r = ReservaLancamentos(reservaveis::contasReceber()).alternar(codrec, usuario);
    if (!r.aceito() && recusa) *recusa = r.mensagem();
    return r.aceito();
}

void RecebimentosRepositorio::repararAoAbrir() {
    // One read of the rows the desk lists (invoiced, and received but not
    // cash-closed) finds what to repair; each repair then writes those rows
    // only, with its condition again, so that a row changed meanwhile is left
    // as it is.
    Consulta achar(QStringLiteral("SELECT codrec, numped, acertado, dtcancelamento IS NULL, PedidosCR, Pedidos,"
                                  " NumCheque FROM contasreceber"
                                  " WHERE acertado = 'Z' OR (acertado = 'S' AND cxencerrado IS NULL)"));
    achar.exigir();
    // Keys only, one list for each repair; a row may land in several of them.
    QList<qint64> semLista, aResincronizar, chequesComPonto, aNormalizar;
    // A list without a comma is never reported, so a single order number is not sent to the
    // normaliser.
    auto difere = [](const QString& lista) {
        return lista.contains(QLatin1Char(',')) && NormalizacaoListas::normalizar(lista) != lista;
    };
    while (achar.proximo()) {
        const qint64 codrec = achar.valor(0).toLongLong();
        const bool faturado = achar.valor(2).toString() == QLatin1String("Z");
        QString cr = achar.valor(4).toString();
        const QVariant pedidos = achar.valor(5);
        if (cr.isEmpty()) {
            semLista << codrec;
            // From here cr holds what PedidosCR will contain once the repairs have run, so the
            // later tests judge the future value and not the stored one. An empty PedidosCR with
            // order 100 and Pedidos "100" needs the first repair alone; with Pedidos "100,101" an
            // invoiced row also needs the second.
            cr = achar.valor(1).toString();
        }
        if (faturado && !pedidos.isNull() && cr != pedidos.toString()) {
            aResincronizar << codrec;
            cr = pedidos.toString();
        }
        if (achar.valor(6).toString().contains(QLatin1Char('.'))) chequesComPonto << codrec;
        // Column 3 is the SQL test for no cancellation date, so cancelled rows are not normalised.
        // Either list being out of form is enough.
        if (faturado && achar.valor(3).toInt() && (difere(cr) || (!pedidos.isNull() && difere(pedidos.toString()))))
            aNormalizar << codrec;
    }
    // In statements of at most 1,000 keys.
    auto reparar = [](const QString& sql, const QList<qint64>& chaves) {
        // 2,500 keys go out as 1,000, 1,000 and 500; an empty list runs no statement. mid() stops
        // at the end of the list by itself.
        for (qsizetype i = 0; i < chaves.size(); i += 1000) {
            QStringList marcas;
            QVariantList v;
            for (qint64 c : chaves.mid(i, 1000)) {
                marcas << QStringLiteral("?");
                v << c;
            }
            // arg() replaces only a percent sign followed by a digit, so the '%.%' of the cheque
            // statement comes through unchanged.
            executarSql(sql.arg(marcas.join(QLatin1Char(','))), v);
        }
    };
    reparar(QStringLiteral("UPDATE contasreceber SET PedidosCR = numped WHERE codrec IN (%1)"
                           " AND COALESCE(PedidosCR, '') = ''"),
            semLista);
    // Must follow the repair above, as the scan assumed. The <=> operator compares NULL as a
    // value, so a NULL PedidosCR counts as different.
    reparar(QStringLiteral("UPDATE contasreceber SET PedidosCR = Pedidos WHERE codrec IN (%1) AND acertado = 'Z'"
                           " AND Pedidos IS NOT NULL AND NOT (PedidosCR <=> Pedidos)"),
            aResincronizar);
    reparar(QStringLiteral("UPDATE contasreceber SET NumCheque = REPLACE(NumCheque, '.', '') WHERE codrec IN (%1)"
                           " AND NumCheque LIKE '%.%'"),
            chequesComPonto);
    // Reservations of receivables whose boleto was cancelled (few marked rows, by their index).
    executarSql(QStringLiteral(
        "UPDATE contasreceber SET CodMarcacao = 0 WHERE CodMarcacao <> 0 AND dtcancelamento IS NOT NULL"));
    // Comes last because it is given just the key: the order lists in the row must already have
    // their repaired values.
    NormalizacaoListas n;
    for (qint64 codrec : aNormalizar) n.normalizarPedidos(codrec);
}

} // namespace telvara::receber

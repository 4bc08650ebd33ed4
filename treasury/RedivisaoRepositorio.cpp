/*
 * Swaps cash-closed receivable entries for new instalments of the same total. The selection step
 * reads the entries and folds them into one SelecaoRedivisao, which the caller hands back when the
 * split is written. Writing repeats the balance and instalment checks, then deletes the old
 * entries and inserts the new ones in one transaction. The marcados flag links the two steps: it
 * decides whether each delete also demands the user's mark. No state is kept here between calls,
 * so the deletes themselves detect entries that changed in between.
 */
#include "treasury/RedivisaoRepositorio.h"

#include "core/BancoDados.h"
#include "financeiro/EstadosReceber.h"
#include "financeiro/ExecucaoSql.h"
#include "financeiro/ListaNumeros.h"

#include <QSet>

namespace telvara::tesouraria {

namespace {

// Shown when a delete in processar does not hit exactly one row.
const QString kMovido = QStringLiteral(
    "Um dos lançamentos foi alterado em outra estação (conciliado, encerrado ou devolvido). Nada foi gravado.");

// Thrown inside the transaction to abandon it; processar catches it outside and turns the text
// into its result.
struct Recusa {
    QString texto;
};

} // namespace

ResultadoSelecao RedivisaoRepositorio::selecao(int usuario, int filial, qint64 codrecCursor) {
    const QString sql =
        QStringLiteral("SELECT r.codrec, r.vlliq, r.codcli, c.cliente, r.numped, COALESCE(r.pedidos, r.PedidosCR),"
                       " COALESCE(r.Recibo, ''), r.CodChamado, r.dtfaturamento, r.cxencerrado,"
                       " (SELECT MAX(rc.codrecibo) FROM recibo rc WHERE rc.numped = r.numped AND r.numped <> 0)"
                       " FROM contasreceber r JOIN cadcliente c ON c.codcli = r.codcli WHERE r.codfilial = ? AND ") +
        estadosReceber::condicao(EstadoReceber::CaixaEncerrado, QStringLiteral("r")) + QStringLiteral(" AND ") +
        estadosReceber::condicaoDaCasa(QStringLiteral("r"));
    // Serves both readings: the restriction is appended to the common query, so the branch is
    // bound first and the restriction's value second.
    auto ler = [&](const QString& restricao, const QVariant& valor) {
        Consulta q(sql + restricao);
        q.bind(filial).bind(valor).exigir();
        ResultadoSelecao r;
        SelecaoRedivisao& s = r.selecao;
        ListaNumeros pedidos, recibos;
        QSet<int> clientes;
        while (q.proximo()) {
            s.codrecs << q.valor(0).toLongLong();
            s.total += Dinheiro::deBanco(q.valor(1));
            // The plain fields are overwritten on each row and end up with the last row's values.
            // Under the marked order that is the entry with the earliest due date; total and the
            // two number lists accumulate instead.
            s.codcli = q.valor(2).toInt();
            clientes.insert(s.codcli);
            s.cliente = q.valor(3).toString();
            s.numped = q.valor(4).toLongLong();
            pedidos.acrescentar(ListaNumeros::ler(q.valor(5).toString()));
            const ListaNumeros rec = ListaNumeros::ler(q.valor(6).toString());
            // An entry whose own Recibo text yields no numbers takes the highest receipt
            // registered for its order. The subquery leaves out order 0, which would otherwise tie
            // unrelated entries together.
            recibos.acrescentar(rec.vazia() ? ListaNumeros::de(q.valor(10).toLongLong()) : rec);
            s.chamado = q.valor(7).toString();
            s.faturamento = q.valor(8).toDate();
            s.cxencerrado = q.valor(9).toDate();
        }
        // Entries that name no orders in their lists are still traced by the order number of the
        // last row.
        if (pedidos.vazia()) pedidos.acrescentar(s.numped);
        s.pedidosCR = pedidos.texto();
        s.recibos = recibos.texto();
        r.ok = !s.codrecs.isEmpty();
        // The new instalments carry a single codcli, so a mixed selection has to be refused before
        // it can be split.
        if (clientes.size() > 1) {
            r.ok = false;
            r.mensagem = QStringLiteral("Os lançamentos marcados são de clientes diferentes. Marque apenas "
                                        "lançamentos de um mesmo cliente.");
        }
        return r;
    };
    ResultadoSelecao r = ler(QStringLiteral(" AND r.CodMarcacao = ? ORDER BY r.dtvencimento DESC, r.codrec DESC"),
                             usuario);
    // At this point a message can only mean several customers, and that refusal must not be
    // replaced by the reading under the cursor.
    if (!r.mensagem.isEmpty()) return r;
    r.selecao.marcados = true;
    if (!r.ok) {
        r.mensagem = QStringLiteral("Não há resgistros selecionados");
        return r;
    }
    // Marked entries can cancel out, such as 50,00 and -50,00, and leave nothing to split. The
    // entry under the cursor is then read alone, and marcados is cleared because that entry need
    // not carry the user's mark.
    if (r.selecao.total == Dinheiro()) {
        r = ler(QStringLiteral(" AND r.codrec = ?"), codrecCursor);
        r.selecao.marcados = false;
        if (!r.ok) r.mensagem = QStringLiteral("Não há resgistros selecionados");
    }
    return r;
}

QList<FormaRedivisao> RedivisaoRepositorio::formas() {
    // The code as second sort key keeps the order stable when two forms share a name.
    Consulta q(QStringLiteral("SELECT codmoeda, moeda, tipo FROM cadmoeda"
                              " WHERE tipo IN ('PR', 'D', 'CH', 'CC', 'CD', 'DS', 'DB') ORDER BY moeda, codmoeda"));
    q.exigir();
    QList<FormaRedivisao> r;
    while (q.proximo()) r << FormaRedivisao{q.valor(0).toInt(), q.valor(1).toString(), q.valor(2).toString()};
    return r;
}

QString RedivisaoRepositorio::recusaParcela(const ParcelaRedivisao& p) {
    // Checks run from the value to the deposit fields and the first failure is the one reported.
    // An empty result means the instalment is accepted.
    if (p.valor <= Dinheiro()) return QStringLiteral("Por favor, informe um valor maior que ZERO");
    if (!p.vencimento.isValid() || p.codmoeda <= 0)
        return QStringLiteral("Confira o valor, o vencimento e a forma de cada parcela.");
    // A temporary form is built so that the deposit rule, by kind or by name, stays in one place.
    if (FormaRedivisao{p.codmoeda, p.moeda, p.tipo}.deposito()) {
        if (!p.deposito.isValid()) return QStringLiteral("Informe a data do depósito.");
        if (p.codbanco <= 0) return QStringLiteral("Escolha a conta do depósito.");
    }
    return {};
}

// Positive while something is left to split and negative when the instalments exceed the total:
// 100,00 with instalments of 60,00 and 30,00 leaves 10,00.
Dinheiro RedivisaoRepositorio::saldo(const SelecaoRedivisao& s, const QList<ParcelaRedivisao>& parcelas) {
    Dinheiro soma;
    for (const ParcelaRedivisao& p : parcelas) soma += p.valor;
    return s.total - soma;
}

ResultadoConciliacao RedivisaoRepositorio::processar(const SelecaoRedivisao& s,
                                                     const QList<ParcelaRedivisao>& parcelas, const Operador& op,
                                                     int filial, const QDate& hoje) {
    // The empty list is tested apart because a selection totalling zero would have a zero balance
    // without any instalment.
    if (parcelas.isEmpty() || saldo(s, parcelas) != Dinheiro())
        return {false, QStringLiteral("Existe saldo a parcelar"), 0, 0};
    for (const ParcelaRedivisao& p : parcelas)
        if (const QString recusa = recusaParcela(p); !recusa.isEmpty()) return {false, recusa, 0, 0};
    QSqlDatabase db = BancoDados::conexao();
    try {
        financeiro::emTransacao(db, [&] {
            for (qint64 codrec : s.codrecs) {
                // The state condition in the delete is also the concurrency check: an entry that
                // has left the cash-closed state no longer matches and no row is affected.
                QString sql = QStringLiteral("DELETE FROM contasreceber WHERE codrec = ? AND codfilial = ? AND ") +
                              estadosReceber::condicao(EstadoReceber::CaixaEncerrado);
                QVariantList v{codrec, filial};
                if (s.marcados) {
                    sql += QStringLiteral(" AND CodMarcacao = ?");
                    v << op.codigo;
                }
                // Stops at the first entry that no longer qualifies, before its cadformapag rows
                // are touched.
                if (financeiro::executar(db, sql, v).numRowsAffected() != 1) throw Recusa{kMovido};
                financeiro::executar(db, QStringLiteral("DELETE FROM cadformapag WHERE codrec = ?"), {codrec});
            }
            const int n = static_cast<int>(parcelas.size());
            for (int i = 0; i < n; ++i) {
                const ParcelaRedivisao& p = parcelas.at(i);
                // A cheque is not settled yet, so its dtquitacao stays null and StatusCH is
                // filled; other forms are settled on hoje with a null StatusCH. With hoje at
                // 10/03, a cheque due on 10/03 or earlier gets CA and one due on 11/03 gets CP.
                const bool cheque = p.tipo == QLatin1String("CH");
                // The bound values must follow the order of the placeholders. The original
                // cxencerrado is kept and DtConciliacao is null, so the new entry awaits
                // reconciliation again, and CodMarcacao 0 leaves it unmarked. The parcela text
                // counts from one: the first of three is 1/3.
                financeiro::executar(
                    db,
                    QStringLiteral(
                        "INSERT INTO contasreceber (numped, pedidos, PedidosCR, Recibo, parcela, dtvencimento, vlliq,"
                        " NumCheque, NumBanco, CodCor, cpf, moeda, moedaorig, acertado, confirmado, avulso, cxencerrado,"
                        " DtConciliacao, codfilial, codcli, codusur, nomeusur, dtfaturamento, dtquitacao,"
                        " dtRecebimento, StatusCH, CodChamado, DtTransferencia, codbanco, tipo, CodMarcacao)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'S', 'X', 'N', ?, NULL, ?, ?, ?, ?, ?, ?, ?, ?,"
                        " ?, ?, ?, 'F', 0)"),
                    {s.numped, s.pedidosCR, s.pedidosCR, s.recibos.left(limites::Recibo),
                     QStringLiteral("%1/%2").arg(i + 1).arg(n), p.vencimento, p.valor.paraDouble(), p.numCheque,
                     p.numBanco.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(p.numBanco), p.codcor, p.documento, p.codmoeda, p.codmoeda, s.cxencerrado, filial, s.codcli, op.codigo,
                     op.login, s.faturamento, cheque ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(hoje), hoje,
                     cheque ? QVariant(p.vencimento <= hoje ? QStringLiteral("CA") : QStringLiteral("CP"))
                            : QVariant(QMetaType(QMetaType::QString)),
                     s.chamado, p.deposito.isValid() ? QVariant(p.deposito) : QVariant(QMetaType(QMetaType::QDate)),
                     p.codbanco});
            }
        });
    } catch (const Recusa& r) {
        return {false, r.texto, 0, 0};
    }
    return {true, {}, static_cast<int>(parcelas.size()), 0};
}

} // namespace telvara::tesouraria

/*
 * Turns a payment plan, held as rows of cadformapag, into receivables in contasreceber: for orders
 * being invoiced, for an order's open instalments being changed, or for marked receivables being
 * re-planned. prepararAlteracao and prepararReplanejamento fill the PedidoParcelamento that
 * processar receives later, and its flags alterandoParcelamento and faturado choose the route.
 * Since time passes in between, processar reads the receivables again under lock and refuses when
 * they no longer fit. On the two replacing routes the new rows go in before the old ones are
 * deleted, and a Recusa abandons both.
 */
#include "receivables/FaturamentoParcelamento.h"

#include "core/Mensagens.h"
#include "core/Sessao.h"
#include "financeiro/ExecucaoSql.h"
#include "financeiro/FaturamentoPedidos.h"
#include "financeiro/ListaNumeros.h"
#include "financeiro/Reserva.h"
#include "receivables/TfrmParcelamento.h"
#include "receivables/TfrmRecebimentos.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <optional>

namespace telvara::receber {

namespace {

// Counted in characters of the joined list; processar refuses a longer one before it opens a
// transaction.
constexpr int kLimiteChamado = 150; // contasreceber.CodChamado

// A refusal found inside the transaction: everything is rolled back.
struct Recusa {
    QString mensagem;
};

// One row of the plan as it is turned into a receivable.
struct LinhaPlano {
    // The order this plan row belongs to. It is stored as NumPedOrig, while the new receivable's
    // numped is the main order of the request.
    qint64 numped = 0;
    QDate vencimento;
    Dinheiro valor;
    QVariant taxa;
    int codmoeda = 0;
    // Kept as QVariant so that a NULL in the plan arrives in contasreceber as NULL and not as an
    // empty text.
    QVariant documento, autorizacao, numCheque, numBanco, nossoNumero;
    int codbanco = 0;
    int codcor = 0;
};

// marcas(3) gives "?,?,?". Zero gives an empty text and with it an invalid "IN ()", so callers
// need at least one key; processar refuses an empty list beforehand.
QString marcas(int n) {
    QStringList m;
    for (int i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

// Companion of marcas: it gives one bound value per mark, in the same order.
QVariantList numerosComoValores(const QList<qint64>& numeros) {
    QVariantList v;
    for (qint64 n : numeros) v << n;
    return v;
}

// The plan's rows, in the order the plan shows them, locked until the end.
std::vector<LinhaPlano> lerPlano(const QSqlDatabase& db, const PedidoParcelamento& p, const ListaNumeros& pedidos) {
    QString onde;
    QVariantList v;
    // A re-plan hangs from one receivable's codrec; the other two routes find their plan by order
    // number. The flag must therefore agree with how the plan rows were saved.
    if (p.faturado) {
        onde = QStringLiteral("codrec = ?");
        v << p.codrec;
    } else {
        onde = pedidos.emRestricao(QStringLiteral("numped"));
        v = pedidos.valores();
    }
    // The sort decides the numbering: gravar calls the first row 1/n, so the earliest due date
    // becomes the first instalment. parcela and codforma settle equal dates.
    QSqlQuery q = financeiro::executar(
        db,
        QStringLiteral("SELECT numped, dtvencimento, valor, txadministrativa, codmoeda, documento, autorizacao,"
                       " NumCheque, NumBanco, NossoNumero, codbanco, codcor FROM cadformapag WHERE ") +
            onde + QStringLiteral(" ORDER BY dtvencimento, parcela, codforma FOR UPDATE"),
        v);
    std::vector<LinhaPlano> r;
    while (q.next()) {
        LinhaPlano l;
        l.numped = q.value(0).toLongLong();
        l.vencimento = q.value(1).toDate();
        l.valor = Dinheiro::deBanco(q.value(2));
        // The one nullable field given a default: a missing rate becomes 0.
        l.taxa = q.value(3).isNull() ? QVariant(0) : q.value(3);
        l.codmoeda = q.value(4).toInt();
        l.documento = q.value(5);
        l.autorizacao = q.value(6);
        l.numCheque = q.value(7);
        l.numBanco = q.value(8);
        l.nossoNumero = q.value(9);
        l.codbanco = q.value(10).toInt();
        l.codcor = q.value(11).toInt();
        r.push_back(l);
    }
    return r;
}

// The refusals of the balance, in the order the user meets them.
QString recusaDoSaldo(const std::vector<LinhaPlano>& linhas, Dinheiro total, bool planejando, bool alterando) {
    // An empty text means that the plan is accepted. With `planejando` false the amount to match
    // is that of the replaced receivables, which changes the wording for an excess.
    if (linhas.empty()) return QStringLiteral("Por favor, lançe alguma parcela");
    Dinheiro soma;
    for (const LinhaPlano& l : linhas) soma += l.valor;
    // The sum is rounded before it is compared. A total of 100.00 against three rows of 33.33
    // leaves 0.01, so the plan is refused until one row takes the extra cent.
    const Dinheiro saldo = total - soma.arredondar2();
    if (alterando) return {};
    if (planejando && saldo < Dinheiro()) return QStringLiteral("O valor das parcelas superam o valor da venda");
    // Apart from the case returned above, the balance has to be exactly zero; there is no
    // tolerance in either direction.
    if (saldo != Dinheiro()) {
        if (!planejando && saldo < Dinheiro())
            return QStringLiteral("O valor das parcelas superam o valor dos lançamentos substituídos");
        return QStringLiteral("Ainda há saldo a parcelar");
    }
    return {};
}

// The receivables' writes of one plan, inside the caller's transaction.
struct Gravacao {
    // Holds references, not copies, so it must not outlive the connection, the request and the
    // result it was built from.
    const QSqlDatabase& db;
    const PedidoParcelamento& p;
    const QuemFatura& quem;
    QString codChamado;
    QDate faturamento;
    // Refers to the result's own list, so each inserted key is visible to the caller of processar
    // without a further copy.
    QList<qint64>& codigos;

    // Writes one receivable per plan row and shares the commission in proportion to the amounts.
    // `pedidosCR` and `pedidosTexto` are separate because the routes fill the two columns
    // differently.
    void gravar(const std::vector<LinhaPlano>& linhas, Dinheiro comissao, const QString& pedidosCR,
                const QString& pedidosTexto, const QVariant& recibo, const QString& acertado) {
        std::vector<Dinheiro> valores;
        for (const LinhaPlano& l : linhas) valores.push_back(l.valor);
        const std::vector<Dinheiro> comissoes = FaturamentoParcelamento::ratear(comissao, valores);
        const int n = static_cast<int>(linhas.size());
        for (int i = 0; i < n; ++i) {
            // Test hook, called with the row's index before each insert, so that a failure can be
            // provoked halfway through a plan.
            if (FaturamentoParcelamento::antesDeGravar) FaturamentoParcelamento::antesDeGravar(i);
            const LinhaPlano& l = linhas[static_cast<size_t>(i)];
            // The plan's payment form fills both moeda and moedaorig. The instalment label is
            // position over count, so a plan of three rows gives 1/3, 2/3 and 3/3.
            QSqlQuery q = financeiro::executar(
                db,
                QStringLiteral(
                    "INSERT INTO contasreceber (PedidosCR, Pedidos, numped, NumPedOrig, codcli, parcela, vlliq,"
                    " dtfaturamento, acertado, dtvencimento, txadministrativa, moeda, moedaorig, lote, codusur,"
                    " nomeusur, numerodocumento, autorizacao, NumCheque, NumBanco, vlcomissao, perccomiss,"
                    " CodVendedor, codbanco, codcaixa, NossoNumero, tipo, codfilial, CodChamado, codcor, Recibo)"
                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, 'F',"
                    " ?, ?, ?, ?)"),
                {pedidosCR, pedidosTexto, p.pedido, l.numped, p.codigoCliente,
                 QStringLiteral("%1/%2").arg(i + 1).arg(n), l.valor.paraBanco(), faturamento, acertado,
                 l.vencimento, l.taxa, l.codmoeda, l.codmoeda, quem.usuario, quem.login, l.documento,
                 l.autorizacao, l.numCheque, l.numBanco, comissoes[static_cast<size_t>(i)].paraBanco(), l.codbanco,
                 quem.caixa, l.nossoNumero, quem.filial, codChamado, l.codcor, recibo});
            // Must be read straight after its own insert, before another statement runs on the
            // connection.
            codigos << q.lastInsertId().toLongLong();
        }
    }
};

// An invoiced receivable that may still be replaced: invoiced, no boleto,
// free or marked by the user (bound after the key).
const QString kEmAberto = QStringLiteral(
    "acertado = 'Z' AND dtcancelamento IS NULL AND dtprocessamento IS NULL"
    " AND COALESCE(NossoNumero, '') IN ('', '0') AND COALESCE(CodMarcacao, 0) IN (0, ?)");

// The order's receivables that a change of its instalments replaces.
struct AbertosDoPedido {
    // Compared as a whole with the sorted codes of the request, which is why the ascending order
    // matters.
    QList<qint64> codigos; // ascending
    Dinheiro total;
    Dinheiro comissao;
    // Receipts gathered from the replaced rows, so that the new instalments still refer to them.
    ListaNumeros recibos;
    QString usadoPor;      // the login of another user holding one of them
};

// Reads the same kind of rows that kEmAberto later allows to be deleted. `travar` is false while
// the change is being prepared and true when it is saved, where the answer has to hold until the
// deletions.
AbertosDoPedido lerAbertos(const QSqlDatabase& db, qint64 numped, int usuario, bool travar) {
    QSqlQuery q = financeiro::executar(
        db,
        QStringLiteral("SELECT r.codrec, r.vlliq, r.vlcomissao, r.Recibo, COALESCE(r.CodMarcacao, 0), u.login"
                       " FROM contasreceber r LEFT JOIN cadusuario u ON u.codusur = r.CodMarcacao"
                       " WHERE r.numped = ? AND r.acertado = 'Z' AND r.dtcancelamento IS NULL"
                       " AND r.dtprocessamento IS NULL AND COALESCE(r.NossoNumero, '') IN ('', '0')"
                       " ORDER BY r.codrec") +
            (travar ? QStringLiteral(" FOR UPDATE") : QString()),
        {numped});
    AbertosDoPedido a;
    while (q.next()) {
        const int marca = q.value(4).toInt();
        // A row marked by someone else stays out of the codes and the totals. The first such user
        // is kept in usadoPor, and both callers refuse when it is filled.
        if (marca != 0 && marca != usuario) {
            if (a.usadoPor.isEmpty())
                a.usadoPor = q.value(5).toString().isEmpty() ? QString::number(marca) : q.value(5).toString();
            continue;
        }
        a.codigos << q.value(0).toLongLong();
        a.total += Dinheiro::deBanco(q.value(1));
        a.comissao += Dinheiro::deBanco(q.value(2));
        a.recibos.acrescentar(ListaNumeros::ler(q.value(3).toString()));
    }
    return a;
}

// Gives zero when the query returns no row.
Dinheiro somaDe(const QSqlDatabase& db, const QString& sql, const QVariantList& v) {
    QSqlQuery q = financeiro::executar(db, sql, v);
    return q.next() ? Dinheiro::deBanco(q.value(0)) : Dinheiro();
}

} // namespace

// Takes the user, cash desk and branch from the open session. A cash desk text that is not a
// number becomes 0.
QuemFatura QuemFatura::daSessao() {
    const Sessao& s = sessao();
    return {s.codigoUsuario(), s.UsuarioLogin, s.UsuarioCaixa.toInt(), s.codigoEmpresa()};
}

// Shares `total` in proportion to `valores`, in whole cents except for the last share, which takes
// what is left. The shares therefore add up to `total` exactly: 100.00 over three equal values
// gives 33.33, 33.33 and 33.34.
std::vector<Dinheiro> FaturamentoParcelamento::ratear(Dinheiro total, const std::vector<Dinheiro>& valores) {
    std::vector<Dinheiro> r(valores.size());
    if (valores.empty()) return r;
    // 128 bits, because the product of two amounts in units can exceed 64 bits even when both
    // amounts fit.
    __int128 soma = 0;
    for (const Dinheiro& v : valores) soma += v.unidades();
    // Values that add up to nothing offer no proportion and would divide by zero, so each share
    // stays zero.
    if (soma == 0) return r;
    // Units in one cent; with it in the divisor, the quotient below comes out in cents.
    constexpr qint64 kCentavo = Dinheiro::Escala / 100;
    Dinheiro distribuido;
    for (size_t i = 0; i + 1 < valores.size(); ++i) {
        // total * valor / soma, in cents, half away from zero.
        const __int128 num = static_cast<__int128>(total.unidades()) * valores[i].unidades();
        const __int128 den = soma * kCentavo;
        __int128 c = num / den;
        const __int128 resto = num % den;
        // Integer division cuts towards zero, so a remainder of half the divisor or more moves the
        // result one cent outwards. For 0.05 over two equal values the quotient is 2 with half
        // left over: the first share is 0.03 and the last 0.02. For -0.05 they are -0.03 and
        // -0.02.
        if ((resto < 0 ? -resto : resto) * 2 >= (den < 0 ? -den : den)) c += ((num < 0) != (den < 0)) ? -1 : 1;
        r[i] = Dinheiro::deUnidades(static_cast<qint64>(c) * kCentavo);
        distribuido += r[i];
    }
    // Set by subtraction, not by its own rounding, so that the rounding differences of the others
    // end up here and no cent is gained or lost.
    r.back() = total - distribuido;
    return r;
}

// Validates what needs no database, then follows one of three routes. A change of instalments is
// tested first, because prepararAlteracao also leaves `faturado` false and would otherwise fall
// into the invoicing route.
ResultadoProcessamento FaturamentoParcelamento::processar(const PedidoParcelamento& p, const QuemFatura& quem) {
    // An explicit list of orders prevails; without one the main order stands alone.
    const ListaNumeros pedidos =
        p.pedidos.isEmpty() ? ListaNumeros::de(p.pedido) : ListaNumeros::ler([&] {
            QStringList l;
            for (qint64 n : p.pedidos) l << QString::number(n);
            return l.join(QLatin1Char(','));
        }());
    if (pedidos.vazia()) return {false, QStringLiteral("Nenhum pedido para faturar."), {}};
    const ListaNumeros chamados = ListaNumeros::ler(p.chamado);
    // Without calls the column gets the text "0".
    const QString codChamado = chamados.vazia() ? QStringLiteral("0") : chamados.texto();
    if (codChamado.size() > kLimiteChamado)
        return {false, QStringLiteral("A lista de chamados é longa demais para o lançamento."), {}};
    // The invoicing date given is kept, so replaced instalments retain theirs; today is the
    // fallback for a missing or invalid date.
    const QDate faturamento = p.faturamento.isValid() ? p.faturamento : QDate::currentDate();

    ResultadoProcessamento r;
    Gravacao g{db_, p, quem, codChamado, faturamento, r.codigos};
    // Shortcut for the routes that store the request's orders in Pedidos. The change of
    // instalments calls g.gravar directly, since it puts its checked list in both columns.
    auto gravar = [&](const std::vector<LinhaPlano>& linhas, Dinheiro comissao, const QString& pedidosCR,
                      const QVariant& recibo, const QString& acertado) {
        g.gravar(linhas, comissao, pedidosCR, pedidos.texto(), recibo, acertado);
    };

    try {
        if (p.alterandoParcelamento) {
            financeiro::emTransacao(db_, [&] {
                // Read before the inserts, so the codes collected are the old receivables and
                // cannot include the new ones.
                const AbertosDoPedido a = lerAbertos(db_, p.pedido, quem.usuario, true);
                if (!a.usadoPor.isEmpty())
                    throw Recusa{QStringLiteral("Lançamento já usado por ") + a.usadoPor +
                                 QStringLiteral(". Nada foi gravado.")};
                // prepararAlteracao noted the codes the user saw. If 5 and 6 were expected and 5
                // has since been received, the locked read gives just 6 and the change is refused.
                QList<qint64> esperados = p.codigosReceber;
                std::sort(esperados.begin(), esperados.end());
                if (a.codigos.isEmpty() || a.codigos != esperados)
                    throw Recusa{QStringLiteral("As parcelas do pedido %1 foram alteradas por outro usuário."
                                                " Nada foi gravado.")
                                     .arg(p.pedido)};
                const std::vector<LinhaPlano> linhas = lerPlano(db_, p, pedidos);
                // The target is the sum of the locked receivables, not p.valor, which dates from
                // the preparation.
                const QString recusa = recusaDoSaldo(linhas, a.total, true, false);
                if (!recusa.isEmpty()) throw Recusa{recusa};
                ListaNumeros lista = ListaNumeros::ler(p.pedidosCR);
                if (lista.vazia()) lista = pedidos;
                QString erro;
                // Refuses a list that does not fit the column, with the reason in `erro`; the same
                // is done for the receipts below.
                const std::optional<QString> listaTexto =
                    lista.textoParaColuna(limites::PedidosCR, QStringLiteral("pedidos"), &erro);
                if (!listaTexto) throw Recusa{erro};
                const std::optional<QString> recibos =
                    a.recibos.textoParaColuna(limites::Recibo, QStringLiteral("recibos"), &erro);
                if (!recibos) throw Recusa{erro};
                // The new instalments share the commission of the ones they replace. No receipts
                // at all is stored as a NULL, not as an empty text.
                g.gravar(linhas, a.comissao, *listaTexto, *listaTexto,
                         recibos->isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(*recibos),
                         QStringLiteral("Z"));
                // Each deletion repeats the conditions for being open and must hit exactly one
                // row. Any other count throws, which also takes back the instalments just
                // inserted.
                for (qint64 c : a.codigos) {
                    const QSqlQuery d = financeiro::executar(
                        db_, QStringLiteral("DELETE FROM contasreceber WHERE codrec = ? AND ") + kEmAberto,
                        {c, quem.usuario});
                    if (d.numRowsAffected() != 1)
                        throw Recusa{QStringLiteral("As parcelas do pedido %1 foram alteradas por outro usuário."
                                                    " Nada foi gravado.")
                                         .arg(p.pedido)};
                }
                financeiro::executar(db_, QStringLiteral("DELETE FROM cadformapag WHERE numped = ? AND tipo = 1"),
                                     {p.pedido});
            });
            r.ok = true;
            return r;
        }
        if (!p.faturado) {
            FaturamentoPedidos fp(db_);
            // The lambda supplies the receivables' part of the invoicing. Its Recusa is meant for
            // the catch at the end, while faturar's own refusals arrive in `f`.
            const ResultadoFaturamento f = fp.faturar(pedidos, faturamento, p.tipoOperacao, [&] {
                const std::vector<LinhaPlano> linhas = lerPlano(db_, p, pedidos);
                const QString recusa = recusaDoSaldo(linhas, p.valor, true, false);
                if (!recusa.isEmpty()) throw Recusa{recusa};
                // A first invoicing has no earlier receivables, so the commission to share is the
                // sum held by the orders.
                const Dinheiro comissao =
                    somaDe(db_,
                           QStringLiteral("SELECT COALESCE(SUM(vlcomissao), 0) FROM pedido WHERE ") +
                               pedidos.emRestricao(QStringLiteral("numped")),
                           pedidos.valores());
                gravar(linhas, comissao, pedidos.texto(), QVariant(QMetaType::fromType<QString>()),
                       QStringLiteral("Z"));
                financeiro::executar(db_, QStringLiteral("DELETE FROM cadformapag WHERE numped = ? AND tipo = 1"),
                                     {p.pedido});
            });
            if (!f.ok) return {false, f.mensagem, {}};
            r.ok = true;
            return r;
        }

        // Re-plan: the receivables replaced, locked while they are replaced.
        QList<qint64> substituidos;
        // Repeated codes are dropped because the count is checked later: 7, 7, 8 would find two
        // rows for three keys and be refused without cause.
        for (qint64 c : p.codigosReceber)
            if (c > 0 && !substituidos.contains(c)) substituidos << c;
        if (substituidos.isEmpty()) return {false, QStringLiteral("Nenhum lançamento para substituir."), {}};
        QStringList recibos;
        for (qint64 n : p.recibos)
            if (n > 0) recibos << QString::number(n);
        // Sum the old, write the new, delete the old: the total and the commission must be read
        // while the replaced rows still exist.
        financeiro::emTransacao(db_, [&] {
            const QVariantList chaves = numerosComoValores(substituidos);
            QSqlQuery q = financeiro::executar(
                db_,
                QStringLiteral("SELECT COALESCE(SUM(vlliq), 0), COALESCE(SUM(vlcomissao), 0), COUNT(*)"
                               " FROM contasreceber WHERE codrec IN (") +
                    marcas(substituidos.size()) + QStringLiteral(") FOR UPDATE"),
                chaves);
            // An aggregate without GROUP BY returns one row even when nothing matches, so the row
            // is there; the count below shows whether all the keys were found.
            q.next();
            const Dinheiro total = Dinheiro::deBanco(q.value(0));
            const Dinheiro comissao = Dinheiro::deBanco(q.value(1));
            if (q.value(2).toInt() != substituidos.size())
                throw Recusa{QStringLiteral("Um dos lançamentos substituídos não existe mais. Nada foi gravado.")};
            const std::vector<LinhaPlano> linhas = lerPlano(db_, p, pedidos);
            const QString recusa = recusaDoSaldo(linhas, total, false, false);
            if (!recusa.isEmpty()) throw Recusa{recusa};
            gravar(linhas, comissao, p.pedidosCR, recibos.join(QLatin1Char(',')),
                   p.acertado.isEmpty() ? QStringLiteral("Z") : p.acertado);
            // Only what is still invoiced, reserved by this user and without a boleto is replaced.
            for (qint64 c : substituidos) {
                // Stricter than the change of instalments, where an unmarked row is accepted: here
                // the mark must be this user's. prepararReplanejamento works from his marked rows
                // or reserves the single one for him.
                const QSqlQuery d = financeiro::executar(
                    db_,
                    QStringLiteral("DELETE FROM contasreceber WHERE codrec = ? AND acertado = 'Z'"
                                   " AND CodMarcacao = ? AND dtprocessamento IS NULL"
                                   " AND COALESCE(NossoNumero, '') IN ('', '0')"),
                    {c, quem.usuario});
                if (d.numRowsAffected() != 1)
                    throw Recusa{QStringLiteral("O lançamento %1 não pode ser substituído: foi recebido, tem boleto"
                                                " ou não está marcado por você. Nada foi gravado.")
                                     .arg(c)};
            }
            // The plan has become receivables. Its rows are found by the same codrec that lerPlano
            // used to read them.
            financeiro::executar(db_, QStringLiteral("DELETE FROM cadformapag WHERE codrec = ?"), {p.codrec});
            // A null QString would be bound as NULL, so a missing operation type is replaced by an
            // empty text.
            QVariantList v = {faturamento, p.tipoOperacao.isNull() ? QStringLiteral("") : p.tipoOperacao};
            v << pedidos.valores();
            financeiro::executar(db_,
                                 QStringLiteral("UPDATE pedido SET dtfatura = ?, numchassi = ? WHERE ") +
                                     pedidos.emRestricao(QStringLiteral("numped")),
                                 v);
        });
        r.ok = true;
        return r;
    } catch (const Recusa& recusa) {
        // The key list is returned empty, since codes collected before the refusal belong to rows
        // that were not kept.
        return {false, recusa.mensagem, {}};
    }
}

// Fills the request for changing an order's open instalments, starting from any one of its
// receivables. Nothing is locked or marked here; the codes and the total are what the user starts
// from, and processar checks the codes again.
PreparoAlteracao FaturamentoParcelamento::prepararAlteracao(qint64 codrec, int usuario) {
    QSqlQuery q = financeiro::executar(
        db_,
        QStringLiteral("SELECT r.numped, r.codcli, c.cliente, r.dtfaturamento, r.CodChamado, r.PedidosCR"
                       " FROM contasreceber r LEFT JOIN cadcliente c ON c.codcli = r.codcli WHERE r.codrec = ?"),
        {codrec});
    PreparoAlteracao r;
    if (!q.next()) {
        r.recusa = QStringLiteral("O lançamento %1 não existe mais.").arg(codrec);
        return r;
    }
    PedidoParcelamento& p = r.pedido;
    // With this flag false, lerPlano looks for the plan by order number and not by receivable.
    p.faturado = false;
    p.alterandoParcelamento = true;
    p.pedido = q.value(0).toLongLong();
    p.codigoCliente = q.value(1).toInt();
    p.cliente = q.value(2).toString();
    p.faturamento = q.value(3).toDate();
    p.chamado = q.value(4).toString();
    p.pedidosCR = ListaNumeros::ler(q.value(5).toString()).texto();
    const AbertosDoPedido a = lerAbertos(db_, p.pedido, usuario, false);
    if (!a.usadoPor.isEmpty()) {
        r.recusa = QStringLiteral("Lançamento já usado por ") + a.usadoPor;
        return r;
    }
    if (a.codigos.isEmpty()) {
        r.recusa = QStringLiteral("O pedido %1 não tem parcelas em aberto sem boleto que possam ser alteradas.")
                       .arg(p.pedido);
        return r;
    }
    // Sum of the order's open instalments, not the amount of the receivable chosen: with two open
    // ones of 50.00 the plan has to reach 100.00.
    p.valor = a.total;
    p.codigosReceber = a.codigos;
    return r;
}

namespace {

// A receivable as the re-plan hands it over.
struct Replanejado {
    qint64 codrec = 0;
    qint64 numped = 0;
    // The stored list, or the order itself when the list is empty, so at least numped is
    // represented.
    ListaNumeros pedidos;
    Dinheiro valor;
    ListaNumeros recibos;
    int codcli = 0;
    QString cliente;
    QString chamado;
    QDate faturamento;
    QString nossoNumero;
    // True once dtprocessamento is filled, whether or not the title was cancelled afterwards.
    bool processado = false;
};

// Ends at WHERE so that callers add their own condition and order. A receivable without Recibo
// takes the highest receipt of its order; the test numped > 0 keeps entries without an order from
// sharing one.
const QString kSqlReplanejado = QStringLiteral(
    "SELECT r.codrec, r.numped, r.PedidosCR, r.vlliq,"
    " COALESCE(r.Recibo, (SELECT MAX(codrecibo) FROM recibo WHERE numped = r.numped AND numped > 0)),"
    " r.codcli, c.cliente, r.CodChamado, r.dtfaturamento, r.NossoNumero, r.dtprocessamento IS NOT NULL"
    " FROM contasreceber r LEFT JOIN cadcliente c ON c.codcli = r.codcli WHERE ");

// `onde` is appended as SQL text and may carry an ORDER BY; prepararReplanejamento relies on that
// order to choose its last row.
QList<Replanejado> lerReplanejados(const QSqlDatabase& db, const QString& onde, const QVariantList& v) {
    QSqlQuery q = financeiro::executar(db, kSqlReplanejado + onde, v);
    QList<Replanejado> r;
    while (q.next()) {
        Replanejado x;
        x.codrec = q.value(0).toLongLong();
        x.numped = q.value(1).toLongLong();
        x.pedidos = ListaNumeros::ler(q.value(2).toString());
        if (x.pedidos.vazia()) x.pedidos = ListaNumeros::de(x.numped);
        x.valor = Dinheiro::deBanco(q.value(3));
        x.recibos = ListaNumeros::ler(q.value(4).toString());
        x.codcli = q.value(5).toInt();
        x.cliente = q.value(6).toString();
        x.chamado = q.value(7).toString();
        x.faturamento = q.value(8).toDate();
        x.nossoNumero = q.value(9).toString();
        x.processado = q.value(10).toBool();
        r << x;
    }
    return r;
}

// A boleto number: the digits of NossoNumero read as a number above zero.
bool temNossoNumero(const QString& nossoNumero) {
    // Separators are skipped: "12-3" is read as 123 and counts as a number, while "000" and an
    // empty text give zero and do not.
    QString d;
    for (const QChar c : nossoNumero)
        if (c.isDigit()) d += c;
    return d.toULongLong() > 0;
}

} // namespace

// Gathers the user's marked receivables into one request and writes the starting plan. Refusals
// come before the first write, except that the single-receivable case tries its reservation in
// between.
PreparoAlteracao FaturamentoParcelamento::prepararReplanejamento(qint64 codrecAtual, int usuario) {
    PreparoAlteracao r;
    QList<Replanejado> rows = lerReplanejados(
        db_, QStringLiteral("r.acertado = 'Z' AND r.CodMarcacao = ? ORDER BY r.dtvencimento DESC, r.codrec DESC"),
        {usuario});
    if (rows.isEmpty()) {
        r.recusa = QStringLiteral("Não há resgistros selecionados");
        return r;
    }
    Dinheiro total;
    for (const Replanejado& x : rows) total += x.valor;
    // Covers marked rows of zero value as well as amounts that cancel out, such as 50.00 and
    // -50.00. The marked rows are then dropped in favour of the receivable on screen.
    const bool sozinho = total == Dinheiro();
    if (sozinho) {
        // Marks that add up to nothing: the current receivable alone.
        rows = lerReplanejados(db_, QStringLiteral("r.codrec = ?"), {codrecAtual});
        if (rows.isEmpty()) {
            r.recusa = QStringLiteral("Registro não encontrado");
            return r;
        }
        total = rows.first().valor;
    }
    for (const Replanejado& x : rows)
        if (x.codcli != rows.first().codcli) {
            // The new receivables carry one customer: others' titles would be billed to him.
            r.recusa = QStringLiteral("Os lançamentos marcados são de clientes diferentes. Altere os de um cliente"
                                      " de cada vez.");
            return r;
        }
    for (const Replanejado& x : rows) {
        // The number is tested before dtprocessamento because its refusal is shown as information;
        // the second one is a plain warning.
        if (temNossoNumero(x.nossoNumero)) {
            r.recusa = QStringLiteral("Este pedido nao pode ser alterado pois um boleto ja foi gerado");
            r.informacao = true;
            return r;
        }
        if (x.processado) {
            r.recusa = QStringLiteral("Boleto já foi gerado, não é possível fazer alteração do mesmo");
            return r;
        }
    }

    if (sozinho) {
        // The re-plan replaces only what the user holds: the current receivable becomes his.
        const ResultadoReserva reserva =
            ReservaLancamentos(reservaveis::contasReceber(), db_).reservar(codrecAtual, usuario);
        // The current receivable was not chosen by mark, so another user may hold it. Without this
        // reservation the deletion in processar, which demands the user's own mark, would fail
        // after the plan was typed.
        if (!reserva.meuAgora()) {
            r.recusa = reserva.aceito() || reserva.mensagem().isEmpty() ? QStringLiteral("Registro não encontrado")
                                                                         : reserva.mensagem();
            return r;
        }
    }

    PedidoParcelamento& p = r.pedido;
    p.faturado = true;
    p.tipoOperacao = QStringLiteral("TODOS");
    p.acertado = QStringLiteral("Z");
    // The amount the new plan has to reach; processar sums the rows again under lock and uses that
    // sum.
    p.valor = total;
    ListaNumeros pedidos, recibos, numpeds;
    for (const Replanejado& x : rows) {
        pedidos.acrescentar(x.pedidos);
        recibos.acrescentar(x.recibos);
        numpeds.acrescentar(x.numped);
        p.codigosReceber << x.codrec;
    }
    p.pedidos = pedidos.numeros();
    p.recibos = recibos.numeros();
    // Built from the rows' numped values, unlike p.pedidos, which takes the full order lists. This
    // text goes to PedidosCR and the other to Pedidos.
    p.pedidosCR = numpeds.texto();
    // The query sorts by due date downwards, so the last row is the one due first. It lends its
    // order, customer, call and date to the request, and its codrec is the key of the plan.
    const Replanejado& ultimo = rows.last();
    p.codrec = ultimo.codrec;
    p.pedido = ultimo.numped;
    p.codigoCliente = ultimo.codcli;
    p.cliente = ultimo.cliente;
    p.chamado = ultimo.chamado;
    p.faturamento = ultimo.faturamento;

    // The plan starts from the receivable as it stands.
    financeiro::emTransacao(db_, [&] {
        // Clears a plan left by an earlier attempt. lerPlano reads by this codrec, so a leftover
        // row of 200.00 beside the new one would count as 400.00.
        financeiro::executar(db_, QStringLiteral("DELETE FROM cadformapag WHERE codrec = ?"), {ultimo.codrec});
        // Copies that one receivable as a single instalment. With 300.00 and 200.00 marked and the
        // latter due first, the plan opens at 200.00 and the user still has to plan the other
        // 300.00.
        financeiro::executar(
            db_,
            QStringLiteral("INSERT INTO cadformapag (numped, codcli, parcela, valor, dtvencimento, codmoeda, forma,"
                           " codbanco, NossoNumero, codrec, tipo, txadministrativa, documento, autorizacao, NumCheque,"
                           " NumBanco, codcor, codfilial)"
                           " SELECT r.numped, r.codcli, 1, r.vlliq, r.dtvencimento, r.moeda, m.moeda, r.codbanco,"
                           " r.NossoNumero, r.codrec, 2, r.txadministrativa, r.numerodocumento, r.autorizacao,"
                           " r.NumCheque, r.NumBanco, r.codcor, r.codfilial"
                           " FROM contasreceber r LEFT JOIN cadmoeda m ON m.codmoeda = r.moeda WHERE r.codrec = ?"),
            {ultimo.codrec});
    });
    return r;
}

// Connects the window's processing hook to this code; until it is called, the hook is not set from
// here.
void ligarFaturamentoParcelamento() {
    TfrmParcelamento::processarFaturamento = [](TfrmParcelamento& tela) {
        const ResultadoProcessamento r = FaturamentoParcelamento().processar(tela.pedido());
        // On a refusal the window stays open with its plan, so the user can correct it and try
        // again.
        if (!r.ok) {
            mensagens().atencao(r.mensagem);
            return;
        }
        // Refreshes the receivables screen before closing, so that the new instalments replace the
        // old ones there.
        atualizarRecebimentosAberto();
        tela.close();
    };
}

} // namespace telvara::receber

/*
 * Receives a user's marked receivables in one batch. marcados gathers them with their total,
 * receipts and orders for the screen; processar checks the request, locks and rereads the rows,
 * divides deductions and additions among them, and changes each through EstadosReceber. The
 * histories and cash movements follow, because the movements are copied from the rows as just
 * updated. A receivable that has moved raises Movido, which abandons the whole batch and comes
 * back as a refusal naming it.
 */
#include "receivables/BaixaRecebimentos.h"

#include "core/Auxiliares.h"
#include "financeiro/EstadosReceber.h"
#include "financeiro/ExecucaoSql.h"
#include "financeiro/Historicos.h"
#include "financeiro/NormalizacaoListas.h"
#include "receivables/FaturamentoParcelamento.h"

#include <QHash>

namespace telvara::receber {

namespace regrasBaixa {

// A total of 100.00 with 10.00 of deductions and 5.00 of additions gives 95.00. processar uses it
// for the batch and again for each receivable.
Dinheiro valorRecebido(Dinheiro total, Dinheiro deducoes, Dinheiro acrescimos) {
    return total + acrescimos - deducoes;
}

// Negative when the deductions are larger: 10.00 against 4.00 of additions gives -6.00.
Dinheiro saldo(Dinheiro deducoes, Dinheiro acrescimos) {
    return acrescimos - deducoes;
}

// Tests each side by itself, not the balance: 5.00 off and 5.00 added cancel out but still count
// as an adjustment and need a reason.
bool temAjuste(Dinheiro deducoes, Dinheiro acrescimos) {
    return deducoes > Dinheiro() || acrescimos > Dinheiro();
}

// The length is measured after trimming, so spaces cannot make up the minimum; an absent reason is
// refused as well.
bool motivoAceito(const std::optional<QString>& motivo) {
    return motivo && motivo->trimmed().size() >= MinimoMotivo;
}

QString motivoGravado(const QString& motivo) {
    return RemoverAcentos(motivo.trimmed()).toUpper();
}

// The time is on the 24-hour clock, as the format has no AM/PM mark.
QString historicoPortador(const QDateTime& momento, const QString& login) {
    return QStringLiteral("Recebimento Total de Contas a Receber no dia ") +
           momento.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" às ") +
           momento.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" por ") + login;
}

} // namespace regrasBaixa

namespace {

// A receivable that moved meanwhile: the transaction is rolled back.
struct Movido {
    // Carried by the exception so that the catch in processar can name the receivable and return
    // its code.
    qint64 codrec;
};

// A receivable as read under the lock; its value and orders, not those on the screen, feed the
// calculation.
struct LinhaBaixa {
    qint64 codrec = 0;
    Dinheiro valor;
    qint64 numped = 0;
    QString pedidosCR;
};

QString recusaMovido(qint64 codrec) {
    return QStringLiteral("O lançamento %1 já foi recebido ou alterado em outra estação. Nada foi gravado; "
                          "atualize a lista e marque os lançamentos de novo.")
        .arg(codrec);
}

} // namespace

// Takes the branch with the lowest codfilial; 0 when cadparametos has no row or the account is
// NULL.
int contaVendaMercadorias(const QSqlDatabase& db) {
    QSqlQuery q =
        financeiro::executar(db, QStringLiteral("SELECT contavendamerc FROM cadparametos ORDER BY codfilial LIMIT 1"));
    return q.next() ? q.value(0).toInt() : 0;
}

QList<ContaRecebimento> BaixaRecebimentos::contas() {
    QSqlQuery q = financeiro::executar(db_, QStringLiteral("SELECT codbanco, banco FROM cadbanco ORDER BY banco, codbanco"));
    QList<ContaRecebimento> r;
    while (q.next()) r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

// The subquery reduces an order's receipts to the highest number, so the join yields one row per
// receivable; joining recibo directly would repeat a receivable and add its value again for each
// receipt. The receivable's own Recibo takes precedence over that number.
EntregaBaixa BaixaRecebimentos::marcados(int usuario) {
    QSqlQuery q = financeiro::executar(
        db_,
        QStringLiteral("SELECT r.codrec, r.vlliq, r.numped, r.PedidosCR, COALESCE(r.Recibo, rc.codrecibo), c.cliente,"
                       " r.CodChamado, r.dtfaturamento, r.dtvencimento"
                       " FROM contasreceber r LEFT JOIN cadcliente c ON c.codcli = r.codcli"
                       " LEFT JOIN (SELECT numped, MAX(codrecibo) AS codrecibo FROM recibo WHERE numped > 0"
                       " GROUP BY numped) rc ON rc.numped = r.numped"
                       " WHERE r.acertado = 'Z' AND r.CodMarcacao = ?"
                       " ORDER BY r.dtvencimento DESC, r.codrec DESC"),
        {usuario});
    EntregaBaixa e;
    QList<LancamentoMarcado> lancamentos;
    while (q.next()) {
        e.codigos << q.value(0).toLongLong();
        e.valor += Dinheiro::deBanco(q.value(1));
        lancamentos.append({q.value(0).toLongLong(), q.value(2).toLongLong(), q.value(3).toString()});
        e.recibos.acrescentar(ListaNumeros::ler(q.value(4).toString()));
        // The customer, order, call and dates are overwritten on every pass, unlike the sums and
        // lists, so they end up from the last row. With the due dates descending, receivables due
        // in May and April leave April's.
        e.cliente = q.value(5).toString();
        e.pedido = NormalizacaoListas::pedidosDoLancamento(q.value(2).toLongLong(), q.value(3).toString()).texto();
        e.chamado = q.value(6).toString();
        e.faturamento = q.value(7).toDate();
        e.vencimento = q.value(8).toDate();
    }
    e.listaPedidos = NormalizacaoListas::montarListaPedidos(lancamentos);
    return e;
}

// Everything that can be judged from the request alone is refused first, before a transaction is
// opened or a row locked.
ResultadoBaixa BaixaRecebimentos::processar(const PedidoBaixa& p) {
    auto recusa = [](const QString& m) { return ResultadoBaixa{false, m, {}}; };
    if (p.codigos.isEmpty()) return recusa(QStringLiteral("Não há lançamentos selecionados para receber."));
    if (p.conta <= 0) return recusa(QStringLiteral("Escolha o banco em que o valor foi recebido."));
    if (!p.data.isValid()) return recusa(QStringLiteral("Informe a data do recebimento."));
    if (p.deducoes.negativo() || p.acrescimos.negativo())
        return recusa(QStringLiteral("Deduções e acréscimos não podem ser negativos."));
    const bool ajuste = regrasBaixa::temAjuste(p.deducoes, p.acrescimos);
    if (ajuste && !regrasBaixa::motivoAceito(p.motivo))
        return recusa(QStringLiteral("Por favor, informar um motivo antes de prosseguir"));
    QString erro;
    // An empty optional means the receipts could not be put into the column's text; the reason is
    // in `erro`. The order list gets the same check only when there is an adjustment, as only then
    // is it written.
    const std::optional<QString> recibos = p.recibos.textoParaColuna(limites::Recibo, QStringLiteral("recibos"), &erro);
    if (!recibos) return recusa(erro);
    std::optional<QString> pedidosHistorico;
    if (ajuste) {
        pedidosHistorico = p.listaPedidos.textoParaColuna(limites::PedidosHistorico, QStringLiteral("pedidos"), &erro);
        if (!pedidosHistorico) return recusa(erro);
    }
    ListaNumeros codigos;
    for (qint64 c : p.codigos) codigos.acrescentar(c);

    try {
        // The retry wraps the whole transaction, so the work may run more than once. The rows,
        // values and shares are locals of the inner lambda and are built afresh each time.
        return financeiro::repetirSeImpasse([&] {
            return financeiro::emTransacao(db_, [&]() -> ResultadoBaixa {
                // The receivables as they are now, held until the end.
                QSqlQuery q = financeiro::executar(
                    db_,
                    QStringLiteral("SELECT codrec, vlliq, numped, PedidosCR FROM contasreceber WHERE ") +
                        codigos.emRestricao(QStringLiteral("codrec")) + QStringLiteral(" FOR UPDATE"),
                    codigos.valores());
                // The SELECT has no ORDER BY, so rows are looked up by code and then laid out in
                // the order of `codigos`. linhas, valores and both lists of shares thus agree
                // index by index.
                QHash<qint64, LinhaBaixa> lidas;
                while (q.next())
                    lidas.insert(q.value(0).toLongLong(), {q.value(0).toLongLong(), Dinheiro::deBanco(q.value(1)),
                                                           q.value(2).toLongLong(), q.value(3).toString()});
                QList<LinhaBaixa> linhas;
                std::vector<Dinheiro> valores;
                for (qint64 c : codigos.numeros()) {
                    if (!lidas.contains(c)) throw Movido{c};
                    linhas << lidas.value(c);
                    valores.push_back(lidas.value(c).valor);
                }
                Dinheiro total;
                for (const Dinheiro& v : valores) total += v;
                // For a total of 100.00 plus 10.00 of additions, deductions of 110.00 are accepted
                // and leave zero, while 120.00 would leave -10.00 and are refused. Returning is
                // enough here, since nothing has been written yet.
                if (regrasBaixa::valorRecebido(total, p.deducoes, p.acrescimos).negativo())
                    return ResultadoBaixa{false,
                                          QStringLiteral("As deduções passam do valor a receber (%1 mais os "
                                                         "acréscimos). Nada foi gravado.")
                                              .arg(total.formatar(mascaras::Valor)),
                                          {}};
                // The shares are based on the values, which give no basis when they add up to
                // zero. A single receivable is let through because it needs no division.
                if (ajuste && total.ehZero() && linhas.size() > 1)
                    return ResultadoBaixa{false,
                                          QStringLiteral("Os lançamentos marcados somam zero: não há como dividir "
                                                         "deduções ou acréscimos entre eles. Nada foi gravado."),
                                          {}};
                std::vector<Dinheiro> deducoes = FaturamentoParcelamento::ratear(p.deducoes, valores);
                std::vector<Dinheiro> acrescimos = FaturamentoParcelamento::ratear(p.acrescimos, valores);
                if (linhas.size() == 1) { // one receivable takes the whole adjustment, whatever its value
                    deducoes[0] = p.deducoes;
                    acrescimos[0] = p.acrescimos;
                }
                // Read once for the batch, so every receivable gets the same account.
                const int contaVenda = contaVendaMercadorias(db_);

                EstadosReceber estados(db_);
                for (int i = 0; i < linhas.size(); ++i) {
                    const LinhaBaixa& l = linhas.at(i);
                    const size_t k = static_cast<size_t>(i);
                    // The null is typed as a date so that it binds as an SQL NULL and empties
                    // cxencerrado. The chosen account fills both the bank and the cash column.
                    QList<Atribuicao> extras = {
                        {QStringLiteral("cxencerrado"), QVariant(QMetaType(QMetaType::QDate))},
                        {QStringLiteral("avulso"), QStringLiteral("N")},
                        {QStringLiteral("codfilial"), p.filial},
                        {QStringLiteral("CODBANCO"), p.conta},
                        {QStringLiteral("CODCAIXA"), p.conta},
                        {QStringLiteral("dtRecebimento"), p.data},
                        {QStringLiteral("CODCONTA"), contaVenda},
                        {QStringLiteral("CODUSUR"), p.operador.codigo},
                        {QStringLiteral("RECIBO"), *recibos},
                        {QStringLiteral("PedidosCR"),
                         NormalizacaoListas::pedidosDoLancamento(l.numped, l.pedidosCR).texto()},
                    };
                    if (deducoes[k] > Dinheiro()) extras.append({QStringLiteral("VLDESC"), deducoes[k].paraBanco()});
                    if (acrescimos[k] > Dinheiro())
                        extras.append({QStringLiteral("VLACRESSIMO"), acrescimos[k].paraBanco()});
                    // Each line gets its own net value: 100.00 with a 2.00 share of deductions and
                    // 1.00 of additions becomes 99.00. Without an adjustment VLLIQ is not among
                    // the assignments.
                    if (ajuste)
                        extras.append({QStringLiteral("VLLIQ"),
                                       regrasBaixa::valorRecebido(l.valor, deducoes[k], acrescimos[k]).paraBanco()});
                    // The locking SELECT does not filter on state, so this result is what reveals
                    // a receivable that can no longer be received. Throwing, not returning, also
                    // undoes the lines already changed in this loop.
                    if (!estados.aplicar(l.codrec, OperacaoReceber::Receber, {}, p.operador.codigo, extras))
                        throw Movido{l.codrec};
                }
                // Optional hook, called inside the transaction between the state changes and the
                // histories; a retry calls it again.
                if (antesDosHistoricos) antesDosHistoricos();

                Historicos historicos(db_);
                const QString texto = regrasBaixa::historicoPortador(p.momento, p.operador.login);
                historicos.portador(codigos.numeros(), texto, Portador{p.operador.funcionario, 0, 0}, p.operador);
                // Must follow the loop, as it copies the discount, net value and user from the
                // updated rows. The movement is dated by the server's clock, whereas dtRecebimento
                // holds the date given in the request.
                financeiro::executar(
                    db_,
                    QStringLiteral("INSERT INTO cadmovimento (NumDoc, CodRec, numped, Historico, CodFilial, VlBruto,"
                                   " VlDesconto, VlLiquido, CodVendedor, CodMoeda, CodCli, DtOperacao, HrOperacao,"
                                   " CodUsur, Usuario, EntSai, Tipo)"
                                   " SELECT codrec, codrec, numped, historico, codfilial, vlsubtotal, vldesc, vlliq,"
                                   " codfunc, moedaorig, codcli, CURDATE(), CURTIME(), codusur, nomeusur, 'E', 'R'"
                                   " FROM contasreceber WHERE ") +
                        codigos.emRestricao(QStringLiteral("codrec")) + QStringLiteral(" ORDER BY codrec"),
                    codigos.valores());
                // One line for the whole batch, not one per receivable. pedidosHistorico is sure
                // to hold a value here because the same flag had it filled above.
                if (ajuste)
                    financeiro::executar(db_,
                                         QStringLiteral("INSERT INTO historicoBoleto (dtTroca, hrTroca, numped,"
                                                        " codUsuario, usuarioTroca, motivoTroca)"
                                                        " VALUES (CURDATE(), CURTIME(), ?, ?, ?, ?)"),
                                         {*pedidosHistorico, QString::number(p.operador.codigo), p.operador.login,
                                          regrasBaixa::motivoGravado(p.motivo)});
                return ResultadoBaixa{true, QStringLiteral("Título baixado com sucesso."), {}};
            });
        });
    } catch (const Movido& m) {
        // The last field returns the code of the receivable that stopped the batch, so the caller
        // can point to it.
        return ResultadoBaixa{false, recusaMovido(m.codrec), {m.codrec}};
    }
}

} // namespace telvara::receber

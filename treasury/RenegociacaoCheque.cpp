/*
 * Replaces a received cheque by a plan of new instalments worth the same amount. PlanoRenegociacao
 * holds the instalments in memory and judges each candidate against the cheque's value and what is
 * already planned. The repository supplies the forms and accounts to choose from and finally
 * writes the plan. That last step locks the cheque, compares its stored value with the planned
 * one, changes its state and inserts the instalments, all in one transaction that a refusal
 * abandons.
 */
#include "treasury/RenegociacaoCheque.h"

#include "financeiro/EstadosCheque.h"
#include "financeiro/ExecucaoSql.h"

#include <QSqlQuery>

namespace telvara::tesouraria {

namespace {

// Carries a refusal out of the transaction as an exception, so that leaving the lambda also
// abandons what was written.
struct Recusa {
    QString mensagem;
};

const QString MaiorQueTotal = QStringLiteral("Valor da parcela maior que valor total");

// The digits of a text; empty when it has none.
QString digitos(const QString& texto) {
    QString d;
    for (QChar c : texto)
        if (c.isDigit()) d += c;
    return d;
}

} // namespace

// Ignores punctuation, so 12.345-6 gives 123456, and a text without digits gives 0. Eighteen
// digits always fit in a qint64; a longer text could overflow, and the conversion would then
// return 0 as if nothing had been typed.
qint64 digitosComoNumero(const QString& texto) {
    // Beyond eighteen digits it is no number this program stores.
    return digitos(texto).left(18).toLongLong();
}

// Returns the first rule broken, together with the field concerned, or nothing when the instalment
// fits. It does not add the instalment.
std::optional<RecusaParcela> PlanoRenegociacao::recusa(const ParcelaRenegociacao& p) const {
    // Cheque and bank numbers are required for cheques alone; zero counts as not informed.
    if (p.forma.cheque()) {
        if (digitosComoNumero(p.numcheque) == 0)
            return RecusaParcela{RecusaParcela::NumCheque, QStringLiteral("Por favor, informe um número de CHEQUE válido")};
        if (digitosComoNumero(p.numbanco) == 0)
            return RecusaParcela{RecusaParcela::NumBanco, QStringLiteral("Por favor, informe um número de BANCO válido")};
    }
    if (p.valor <= Dinheiro())
        return RecusaParcela{RecusaParcela::Valor, QStringLiteral("Por favor, informe um valor maior que ZERO")};
    // The two limits give different messages. For a cheque of 100,00 with 60,00 planned, 120,00
    // stops here, 50,00 stops at the next test because the sum would be 110,00, and 40,00 is
    // accepted. Once the whole value is planned, any further instalment stops here.
    if (p.valor > valorCheque_ || saldo() <= Dinheiro())
        return RecusaParcela{RecusaParcela::Nenhum, MaiorQueTotal, Icone::Pergunta};
    if (soma() + p.valor > valorCheque_)
        return RecusaParcela{RecusaParcela::Nenhum, QStringLiteral("Valor a ser lançado supera o valor do CHEQUE")};
    return std::nullopt;
}

void PlanoRenegociacao::remover(int indice) {
    // An index outside the list, such as -1 for no selection, is ignored.
    if (indice >= 0 && indice < parcelas_.size()) parcelas_.removeAt(indice);
}

// Added up afresh on each call, so removing an instalment needs no other adjustment.
Dinheiro PlanoRenegociacao::soma() const {
    Dinheiro s;
    for (const ParcelaRenegociacao& p : parcelas_) s += p.valor;
    return s;
}

// The label comes from the current position and count: the first of three is 1/3 and becomes 1/2
// once another is removed.
QString PlanoRenegociacao::parcela(int indice) const {
    return QStringLiteral("%1/%2").arg(indice + 1).arg(parcelas_.size());
}

QList<FormaRenegociacao> RenegociacaoChequeRepositorio::formas() {
    Consulta q(QStringLiteral("SELECT codmoeda, moeda, tipo, txadministrativa FROM cadmoeda"
                              " WHERE tipo IN ('D', 'CH', 'DB') ORDER BY moeda, codmoeda"));
    q.exigir();
    QList<FormaRenegociacao> r;
    // The kind is trimmed and put in upper case, so later comparisons do not depend on how
    // cadmoeda stores it.
    while (q.proximo())
        r << FormaRenegociacao{q.valor(0).toInt(), q.valor(1).toString(), q.valor(2).toString().trimmed().toUpper(),
                               Dinheiro::deBanco(q.valor(3))};
    return r;
}

QList<ContaRenegociacao> RenegociacaoChequeRepositorio::contas() {
    Consulta q(QStringLiteral("SELECT codbanco, banco FROM cadbanco ORDER BY banco, codbanco"));
    q.exigir();
    QList<ContaRenegociacao> r;
    while (q.proximo()) r << ContaRenegociacao{q.valor(0).toInt(), q.valor(1).toString()};
    return r;
}

ResultadoRenegociacao RenegociacaoChequeRepositorio::processar(const ChequeRenegociado& cheque,
                                                               const PlanoRenegociacao& plano, const QDate& hoje,
                                                               int caixa, int filial, const Operador& op) {
    // These checks need no database and run before the transaction. A zero balance only proves
    // that the plan matches its own value, so that value is also compared with the cheque's.
    if (plano.parcelas().isEmpty()) return {false, QStringLiteral("Por favor, lançe alguma parcela"), {}};
    if (!plano.saldo().ehZero()) return {false, QStringLiteral("Ainda há saldo a parcelar"), {}};
    if (plano.valorCheque() != cheque.valor)
        return {false, QStringLiteral("O plano não foi feito para o valor deste cheque."), {}};

    QSqlDatabase db = BancoDados::conexao();
    try {
        return financeiro::emTransacao(db, [&]() -> ResultadoRenegociacao {
            // The cheque locked until the plan is written: its value must be
            // the one the plan adds up to.
            QSqlQuery q = financeiro::executar(
                db, QStringLiteral("SELECT vlliq, CURDATE() FROM contasreceber WHERE codrec = ? FOR UPDATE"),
                {cheque.codrec});
            // The locking read finds no row when the entry has been deleted since the screen
            // loaded it.
            if (!q.next()) throw Recusa{QStringLiteral("Este cheque não está mais no contas a receber.")};
            if (Dinheiro::deBanco(q.value(0)) != cheque.valor)
                throw Recusa{QStringLiteral("O valor deste cheque foi alterado por outro usuário. Feche esta tela"
                                            " e abra-a de novo pelo Controle de Cheques.")};
            // The server's date, read along with the lock, is used for the state change and the
            // dates written below, so they do not depend on the workstation's clock.
            const QDate servidor = q.value(1).toDate();
            // Runs on the same connection inside the open transaction, so the cheque's new state
            // and the instalments stand or fall together. Its refusal is thrown before anything is
            // inserted.
            const ResultadoCheque estado = ChequesRecebidos(db).receberEmMaosNaTransacao(cheque.codrec, servidor);
            if (!estado.ok) throw Recusa{estado.mensagem};

            ResultadoRenegociacao r{true, {}, {}};
            const QList<ParcelaRenegociacao>& parcelas = plano.parcelas();
            for (int i = 0; i < parcelas.size(); ++i) {
                const ParcelaRenegociacao& p = parcelas[i];
                const bool ehCheque = p.forma.cheque();
                // A new cheque keeps the due date it was planned for (it is
                // at sight when that is today); the other forms are paid now.
                const QVariant vencimento = ehCheque ? QVariant(p.vencimento) : QVariant(servidor);
                // Compared with the caller's hoje, not the server's date: with hoje at 10/03, a
                // cheque due on 10/03 gets CA and one due on 20/03 gets CP. Other forms have no
                // cheque state.
                const QVariant estadoCheque =
                    ehCheque ? QVariant(p.vencimento == hoje ? QStringLiteral("CA") : QStringLiteral("CP"))
                             : QVariant(QMetaType(QMetaType::QString));
                // A cheque has no settlement date yet; the other forms are settled on the server's
                // date.
                const QVariant quitacao = ehCheque ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(servidor);
                // The bound values must keep the order of the placeholders. The form fills both
                // moeda and moedaorig, and the order fills both numped and NumPedOrig. An empty
                // cheque number, or a bank number without digits, is stored as null.
                QSqlQuery ins = financeiro::executar(
                    db,
                    QStringLiteral(
                        "INSERT INTO contasreceber (PedidosCR, Pedidos, numped, NumPedOrig, codcli, parcela, vlliq,"
                        " acertado, confirmado, dtvencimento, dtfaturamento, cxencerrado, DtConciliacao, moeda,"
                        " moedaorig, txadministrativa, lote, codusur, nomeusur, numerodocumento, autorizacao,"
                        " NossoNumero, NumCheque, NumBanco, codbanco, codcor, vlcomissao, perccomiss, CodVendedor,"
                        " codcaixa, tipo, codfilial, CodChamado, avulso, dtquitacao, StatusCH)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?, 'S', 'C', ?, ?, ?, ?, ?, ?, ?, '0', ?, ?, '', '', '', ?, ?,"
                        " ?, ?, 0, 0, 0, ?, 'F', ?, ?, 'N', ?, ?)"),
                    {cheque.pedidosCR, cheque.pedidosCR, cheque.numped, cheque.numped, cheque.codcli,
                     plano.parcela(i), p.valor.paraBanco(), vencimento, servidor, servidor, servidor,
                     p.forma.codmoeda, p.forma.codmoeda, p.forma.txadministrativa.paraBanco(), op.codigo, op.login,
                     p.numcheque.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(p.numcheque),
                     digitos(p.numbanco).isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                                     : QVariant(digitos(p.numbanco)), p.codbanco, p.codcor, caixa,
                     filial, digitosComoNumero(cheque.chamado), quitacao, estadoCheque});
                // The key is taken from this insert's own query before the next one runs, so
                // codigos follows the order of the plan.
                r.codigos << ins.lastInsertId().toLongLong();
            }
            return r;
        });
    } catch (const Recusa& e) {
        // Only refusals become a result with a message; other exceptions pass on to the caller.
        return {false, e.mensagem, {}};
    }
}

} // namespace telvara::tesouraria

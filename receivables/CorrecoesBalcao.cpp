/*
 * Undoes or corrects receivables at the desk: reverses a whole invoicing, deletes an invoiced or a
 * received entry, sends a received entry back and replaces an order list. The operations that
 * write share one path: corrigir opens the transaction, travar locks the rows, the checks throw
 * Recusa, and the writes and the audit line follow. The checks read the locked copy held in
 * Lancamento, which also supplies the audit text once the row is gone. A Recusa leaves the
 * transaction as an exception and comes back as a result with ok false. recusaExclusaoFaturado and
 * paraConserto take no lock and just inform the dialog.
 */
#include "receivables/CorrecoesBalcao.h"

#include "core/Auxiliares.h"
#include "core/Formatos.h"
#include "financeiro/EstadosReceber.h"
#include "financeiro/ExecucaoSql.h"
#include "financeiro/Historicos.h"
#include "financeiro/ListaNumeros.h"
#include "financeiro/NormalizacaoListas.h"
#include "receivables/ArquivoReceber.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace telvara::receber {

namespace textosCorrecoes {

// The customer's name loses its accents while the login goes in as given. The closing codrec is
// what ties the line to the archived receivable.
QString faturadoExcluido(const QString& login, const QString& cliente, const Dinheiro& v, qint64 codrec) {
    return QStringLiteral("Lançamento faturado excluído pelo usuário: ") + login +
           QStringLiteral(". Esse lançamento pertencia ao cliente ") + RemoverAcentosReduzido(cliente) +
           QStringLiteral(" e era no valor de ") + textosAuditoria::valor(v) +
           QStringLiteral(" numero do lancamento: ") + QString::number(codrec);
}

QString recebimentoExcluido(const QString& login, const QString& cliente, const Dinheiro& v, qint64 codrec) {
    return QStringLiteral("Recebimento excluído pelo usuário: ") + login +
           QStringLiteral(". Esse recebimento pertencia ao cliente ") + RemoverAcentosReduzido(cliente) +
           QStringLiteral(" e era no valor de ") + textosAuditoria::valor(v) +
           QStringLiteral(" numero do lancamento: ") + QString::number(codrec);
}

QString recebimentoEstornado(const QString& login, const QString& cliente, const Dinheiro& v, qint64 codrec) {
    return QStringLiteral("Recebimento estornado pelo usuário: ") + login +
           QStringLiteral(". Esse recebimento pertencia ao cliente ") + RemoverAcentosReduzido(cliente) +
           QStringLiteral(" e era no valor de ") + textosAuditoria::valor(v) +
           QStringLiteral(" numero do lancamento: ") + QString::number(codrec);
}

// `antes` is the list exactly as stored and `depois` the parsed form of what was typed, so the two
// may differ in spelling as well as in orders.
QString pedidosAlterados(const QString& login, qint64 codrec, const QString& antes, const QString& depois) {
    return QStringLiteral("Pedidos do lancamento ") + QString::number(codrec) +
           QStringLiteral(" alterados pelo usuário: ") + login + QStringLiteral(" de ") + antes +
           QStringLiteral(" para ") + depois;
}

// Joins the lines with CR LF and puts no break after the last one. The customer's data goes in as
// read, accents included, unlike the audit texts that name a customer.
QString avisoEstorno(qint64 numped, const QDateTime& estacao, const QString& cliente, int codcli,
                     const QString& endereco, const QString& numero, const QString& cidade, const QString& telefone,
                     const Dinheiro& valor) {
    // The rule of 61 dashes opens the customer block and closes the notice; rows of five spaces
    // serve as its blank lines.
    const QString tracos(61, u'-');
    const QString brancos(5, u' ');
    return QStringList{QStringLiteral("Estorno de Pedido ") + QString::number(numped) + QStringLiteral("  ") +
                           formatarDataHora(estacao),
                       brancos,
                       brancos,
                       tracos,
                       QStringLiteral("CLIENTE.: ") + cliente + QStringLiteral(" - ") + QString::number(codcli),
                       QStringLiteral("ENDERECO: ") + endereco + QStringLiteral(" - ") + numero,
                       QStringLiteral("CIDADE..: ") + cidade,
                       QStringLiteral("TELEFONE: ") + telefone,
                       brancos,
                       QStringLiteral("VALOR...: ") + valor.formatar(mascaras::ValorLargo).trimmed(),
                       tracos}
        .join(QStringLiteral("\r\n"));
}

} // namespace textosCorrecoes

namespace {

// A refusal inside the transaction: rolled back, told to the user.
struct Recusa {
    // Has to be thrown, not returned: corrigir catches it outside emTransacao, so the exception
    // crosses the transaction before it becomes a result.
    QString mensagem;
    // Set when there is no invoiced order to reverse; the other refusals leave it false and are
    // shown as warnings.
    bool informacao = false;
};

// A receivable as it is locked, with what the checks need.
struct Lancamento {
    qint64 codrec = 0;
    qint64 numped = 0;
    int codcli = 0;
    // Raw stored text, not normalised, because alterarPedidos compares it character by character
    // with what the dialog showed.
    QString pedidosCR;
    Dinheiro vlliq;
    // Derived from four columns, so that the checks test one value and need not repeat the column
    // rules.
    EstadoReceber estado = EstadoReceber::Indefinido;
    bool boletoVivo = false;   // generated and not cancelled
    bool depositado = false;   // in a deposit or in custody
    // Code of the user who has the row marked; 0 means nobody, and a NULL column is read as 0.
    int marcacao = 0;
};

// The last three expressions are worked out by the database. COALESCE makes a NULL count as
// "none": CodDeposito NULL with CodCustodia 7 gives true, while both NULL with Custodiado NULL
// gives false.
const QString kColunasLancamento = QStringLiteral(
    "codrec, numped, codcli, PedidosCR, vlliq, acertado, confirmado, cxencerrado, DtConciliacao,"
    " (dtprocessamento IS NOT NULL AND dtcancelamento IS NULL),"
    " (COALESCE(CodDeposito, 0) <> 0 OR COALESCE(CodCustodia, 0) <> 0 OR COALESCE(Custodiado, 'N') = 'S'),"
    " COALESCE(CodMarcacao, 0)");

// Reads by position: indexes 0 to 11 match the twelve expressions of kColunasLancamento, so a
// column inserted in the middle there shifts each index after it here.
Lancamento lancamentoDaLinha(const QSqlQuery& q) {
    Lancamento l;
    l.codrec = q.value(0).toLongLong();
    l.numped = q.value(1).toLongLong();
    l.codcli = q.value(2).toInt();
    l.pedidosCR = q.value(3).toString();
    l.vlliq = Dinheiro::deBanco(q.value(4));
    l.estado = estadosReceber::estado(q.value(5), q.value(6), q.value(7), q.value(8));
    l.boletoVivo = q.value(9).toBool();
    l.depositado = q.value(10).toBool();
    l.marcacao = q.value(11).toInt();
    return l;
}

// The receivables of a condition, locked until the transaction ends.
QList<Lancamento> travar(const QSqlDatabase& db, const QString& condicao, const QVariantList& valores) {
    // `condicao` becomes part of the SQL text, so data belongs in `valores`, in the order of the
    // `?` marks. Call this inside a transaction; otherwise the locks of FOR UPDATE do not outlast
    // the statement and the later checks prove nothing.
    QSqlQuery q = financeiro::executar(db,
                                       QStringLiteral("SELECT ") + kColunasLancamento +
                                           QStringLiteral(" FROM contasreceber WHERE ") + condicao +
                                           QStringLiteral(" ORDER BY codrec FOR UPDATE"),
                                       valores);
    // An empty list is a normal answer here; travarUm is the one that turns it into a refusal.
    QList<Lancamento> r;
    while (q.next()) r << lancamentoDaLinha(q);
    return r;
}

// First step of the corrections that write. A row deleted since the screen was loaded ends here,
// before anything is changed.
Lancamento travarUm(const QSqlDatabase& db, qint64 codrec) {
    const QList<Lancamento> l = travar(db, QStringLiteral("codrec = ?"), {codrec});
    if (l.isEmpty())
        throw Recusa{QStringLiteral("Este lançamento não existe mais (foi excluído em outra estação). Nada foi alterado.")};
    return l.first();
}

// Gives an empty name when the customer's row is missing, so the audit line is still written.
QString nomeCliente(const QSqlDatabase& db, int codcli) {
    QSqlQuery q = financeiro::executar(db, QStringLiteral("SELECT cliente FROM cadcliente WHERE codcli = ?"), {codcli});
    return q.next() ? q.value(0).toString() : QString();
}

// Passes a free row (0) and one marked by the operator himself. For another user's mark it looks
// up the login, and falls back to the bare code when that user no longer exists.
void recusarMarcadoPorOutro(const QSqlDatabase& db, const Lancamento& l, const Operador& op) {
    if (l.marcacao == 0 || l.marcacao == op.codigo) return;
    QSqlQuery q = financeiro::executar(db, QStringLiteral("SELECT login FROM cadusuario WHERE codusur = ?"), {l.marcacao});
    const QString quem = q.next() ? q.value(0).toString() : QString::number(l.marcacao);
    throw Recusa{QStringLiteral("O lançamento %1 está marcado por %2. Nada foi alterado.").arg(l.codrec).arg(quem)};
}

// A received entry whose reversal or deletion nothing later depends on.
void exigirRecebidoEmAberto(const Lancamento& l) {
    // Tested before the general state check so that an entry already sent back gets its own
    // message and not the one about a closed cash.
    if (l.estado == EstadoReceber::Faturado)
        throw Recusa{QStringLiteral("Este lançamento não está mais recebido (foi estornado em outra estação). "
                                    "Nada foi alterado.")};
    // Whatever state is neither Faturado nor Recebido stops here, Indefinido included.
    if (l.estado != EstadoReceber::Recebido)
        throw Recusa{QStringLiteral("Este recebimento já está em caixa encerrado ou conciliado; não pode ser "
                                    "desfeito no balcão. Nada foi alterado.")};
    if (l.depositado)
        throw Recusa{QStringLiteral("Este recebimento já foi depositado ou está em custódia; retire-o do depósito "
                                    "antes. Nada foi alterado.")};
}

template <typename F>
ResultadoCorrecao corrigir(const QSqlDatabase& db, F&& trabalho) {
    // Wraps each writing operation. A `trabalho` that returns normally counts as finished work, so
    // a refusal found after the transaction starts must be thrown. Exceptions of other types are
    // not caught here and go on to the caller.
    try {
        return financeiro::emTransacao(db, [&] {
            ResultadoCorrecao r = trabalho();
            if (CorrecoesBalcao::antesDeConfirmar) CorrecoesBalcao::antesDeConfirmar();
            return r;
        });
    } catch (const Recusa& r) {
        return ResultadoCorrecao{false, r.mensagem, r.informacao};
    }
}

} // namespace

// Locks and checks first, writes afterwards: the receivables, then the orders, then the refusals,
// and at last the updates and deletions. A refusal on one instalment therefore stops the whole
// invoicing, not just that instalment.
ResultadoCorrecao CorrecoesBalcao::estornarFaturamento(qint64 codrec, const Operador& op, const QDateTime& estacao) {
    return corrigir(db_, [&] {
        // The invoicing: the receivable's order list, or its order.
        const Lancamento atual = travarUm(db_, codrec);
        // The list has priority over numped: a receivable with orders 10 and 12 in PedidosCR and
        // numped 10 reverses both orders. With an empty list order numped alone is reversed.
        ListaNumeros pedidos = ListaNumeros::ler(atual.pedidosCR);
        if (pedidos.vazia()) pedidos = ListaNumeros::de(atual.numped);
        if (pedidos.vazia()) throw Recusa{QStringLiteral("Pedido não encontrado ou não faturado"), true};

        // Every receivable of that invoicing: the same list, or one of its orders.
        const QString lido = atual.pedidosCR.trimmed().isEmpty() ? pedidos.texto() : atual.pedidosCR;
        // The list is searched both as stored and as ListaNumeros writes it, since receivables of
        // one invoicing may spell it differently. A blank PedidosCR is replaced by the order's
        // text, so that it does not match unrelated receivables whose list is blank too. These two
        // values come first because their `?` marks do.
        QVariantList valores{lido, pedidos.texto()};
        valores += pedidos.valores();
        const QList<Lancamento> lancamentos =
            travar(db_, QStringLiteral("PedidosCR IN (?, ?) OR ") + pedidos.emRestricao(QStringLiteral("numped")),
                   valores);
        // A separate pass, so that a live boleto on one instalment is reported ahead of the order
        // and state refusals below.
        for (const Lancamento& l : lancamentos)
            if (l.boletoVivo) throw Recusa{QStringLiteral("Existe(em) boleto(s) gerado(s) para esse lançamento")};

        // Locks the invoiced orders. One order with dtfatura is enough to go on; none means that
        // the invoicing was already undone or never happened.
        QSqlQuery q = financeiro::executar(db_,
                                           QStringLiteral("SELECT numped FROM pedido WHERE dtfatura IS NOT NULL AND ") +
                                               pedidos.emRestricao(QStringLiteral("numped")) +
                                               QStringLiteral(" FOR UPDATE"),
                                           pedidos.valores());
        if (!q.next()) throw Recusa{QStringLiteral("Pedido não encontrado ou não faturado"), true};

        // Runs through all the instalments before the first write. With three instalments and the
        // second one received, the refusal names the second and the first stays as it was.
        for (const Lancamento& l : lancamentos) {
            if (l.estado != EstadoReceber::Faturado)
                throw Recusa{QStringLiteral("A parcela %1 deste faturamento já foi recebida, teve o caixa encerrado ou "
                                            "foi conciliada. Estorne o recebimento antes; nada foi alterado.")
                                 .arg(l.codrec)};
            if (l.depositado)
                throw Recusa{QStringLiteral("A parcela %1 deste faturamento está em depósito ou custódia; nada foi "
                                            "alterado.")
                                 .arg(l.codrec)};
            recusarMarcadoPorOutro(db_, l, op);
        }

        // The orders are pending again.
        financeiro::executar(db_,
                             QStringLiteral("UPDATE pedido SET dtfatura = NULL, numchassi = NULL WHERE ") +
                                 pedidos.emRestricao(QStringLiteral("numped")),
                             pedidos.valores());

        // The receivables are archived and removed with their orders' journal
        // lines, credits and discount approvals.
        ListaNumeros codigos, ordens = pedidos;
        // `ordens` starts from the reversed orders and takes in those named in the receivables'
        // own lists. A receivable found by its numped may list further orders, so this set can be
        // wider than `pedidos`.
        for (const Lancamento& l : lancamentos) {
            codigos.acrescentar(l.codrec);
            ordens.acrescentar(ListaNumeros::ler(l.pedidosCR));
        }
        arquivarEExcluirReceber(db_, codigos);
        // Without receivables this clean-up is skipped, and the orders just become pending again.
        if (!codigos.vazia()) {
            financeiro::executar(db_,
                                 QStringLiteral("DELETE FROM cadmovimento WHERE ") +
                                     ordens.emRestricao(QStringLiteral("numped")),
                                 ordens.valores());
            financeiro::executar(db_,
                                 QStringLiteral("DELETE FROM credcli WHERE ") +
                                     ordens.emRestricao(QStringLiteral("NumPedOrig")),
                                 ordens.valores());
            financeiro::executar(db_,
                                 QStringLiteral("UPDATE cadDescConcedido SET dtAprov = NULL, hrAprov = NULL,"
                                                " codusurAprov = NULL, usurAprov = NULL WHERE ") +
                                     ordens.emRestricao(QStringLiteral("NumPed")),
                                 ordens.valores());
        }

        // One audit line and one notice per order.
        QSqlQuery e = financeiro::executar(
            db_, QStringLiteral("SELECT email, fantasia FROM cadempresa ORDER BY codempresa LIMIT 1"));
        // Without a company row the recipient is left empty and the notices are still recorded.
        const QString email = e.next() ? e.value(0).toString().trimmed() : QString();
        const QString usuario = op.login + QStringLiteral(" - ") + RemoverAcentos(e.value(1).toString());
        Historicos historicos(db_);
        // The LEFT JOIN keeps an order whose customer is missing; its notice then has blank
        // customer fields. The amount comes from the order itself, since the receivables are gone
        // by now.
        QSqlQuery p = financeiro::executar(
            db_,
            QStringLiteral("SELECT p.numped, p.codcli, p.vlliquido, c.cliente, c.endereco, c.numero, c.cidade, c.tel1"
                           " FROM pedido p LEFT JOIN cadcliente c ON c.codcli = p.codcli WHERE ") +
                pedidos.emRestricao(QStringLiteral("p.numped")) + QStringLiteral(" ORDER BY p.numped"),
            pedidos.valores());
        while (p.next()) {
            const qint64 numped = p.value(0).toLongLong();
            const Dinheiro valor = Dinheiro::deBanco(p.value(2));
            historicos.auditoria(numped, textosAuditoria::pedidoEstornado(op.login, p.value(3).toString(), valor));
            financeiro::executar(
                db_,
                QStringLiteral("INSERT INTO cademail (mensagem, DataHora, assunto, destinatario, Usuario)"
                               " VALUES (?, NOW(), 'Fechamento de Caixa', ?, ?)"),
                {textosCorrecoes::avisoEstorno(numped, estacao, p.value(3).toString(), p.value(1).toInt(),
                                               p.value(4).toString(), p.value(5).toString(), p.value(6).toString(),
                                               p.value(7).toString(), valor),
                 email, usuario.left(150)});
        }
        return ResultadoCorrecao{true, QStringLiteral("Pedido estornado com sucesso..."), true};
    });
}

// An early answer without a lock, so it may be out of date when the user confirms; excluirFaturado
// repeats the test on the locked row. A missing row gives an empty text, and the deletion then
// reports it as gone.
QString CorrecoesBalcao::recusaExclusaoFaturado(qint64 codrec) {
    QSqlQuery q = financeiro::executar(
        db_, QStringLiteral("SELECT dtprocessamento IS NOT NULL AND dtcancelamento IS NULL FROM contasreceber"
                            " WHERE codrec = ?"),
        {codrec});
    if (q.next() && q.value(0).toBool()) return QStringLiteral("Boleto ja foi gerado, não é possível exlcuir o lançamento");
    return {};
}

// Returns PedidosCR untouched, because the dialog hands it back as `lido` and alterarPedidos
// demands an exact match. Missing customer or payment form rows leave those texts empty.
std::optional<ReceberConserto> CorrecoesBalcao::paraConserto(qint64 codrec) {
    QSqlQuery q = financeiro::executar(
        db_,
        QStringLiteral("SELECT r.PedidosCR, c.cliente, r.vlliq, m.moeda FROM contasreceber r"
                       " LEFT JOIN cadcliente c ON c.codcli = r.codcli LEFT JOIN cadmoeda m ON m.codmoeda = r.moeda"
                       " WHERE r.codrec = ?"),
        {codrec});
    if (!q.next()) return std::nullopt;
    return ReceberConserto{codrec, q.value(0).toString(), q.value(1).toString(),
                           QString::number(Dinheiro::deBanco(q.value(2)).paraDouble()), q.value(3).toString()};
}

// Checks boleto, state, deposit and mark in that order, on the locked row. The audit text uses
// `l`, read before the row was removed.
ResultadoCorrecao CorrecoesBalcao::excluirFaturado(qint64 codrec, const Operador& op) {
    return corrigir(db_, [&] {
        const Lancamento l = travarUm(db_, codrec);
        if (l.boletoVivo)
            throw Recusa{QStringLiteral("Boleto ja foi gerado, não é possível exlcuir o lançamento")};
        if (l.estado != EstadoReceber::Faturado)
            throw Recusa{QStringLiteral("Este lançamento já foi recebido; não pode ser excluído. Nada foi alterado.")};
        if (l.depositado)
            throw Recusa{QStringLiteral("Este lançamento está em depósito ou custódia; nada foi alterado.")};
        recusarMarcadoPorOutro(db_, l, op);
        arquivarEExcluirReceber(db_, ListaNumeros::de(codrec));
        Historicos(db_).auditoria(
            l.numped, textosCorrecoes::faturadoExcluido(op.login, nomeCliente(db_, l.codcli), l.vlliq, codrec));
        return ResultadoCorrecao{true, {}, false};
    });
}

// Works as an optimistic check: the dialog holds no lock while it is open, and `lido` shows on
// saving whether the list changed in the meantime.
ResultadoCorrecao CorrecoesBalcao::alterarPedidos(qint64 codrec, const QString& lido, const QString& digitado,
                                                  const Operador& op) {
    QString erro;
    // Typing errors are answered before a transaction is opened, with the text the parser gives in
    // `erro`.
    const std::optional<ListaNumeros> nova = ListaNumeros::lerDigitado(digitado, &erro);
    if (!nova) return {false, erro, false};
    if (nova->vazia()) return {false, QStringLiteral("Informe ao menos um número de pedido."), false};
    return corrigir(db_, [&] {
        const Lancamento l = travarUm(db_, codrec);
        // Compares the text, not the numbers, so a mere respelling of the same orders also counts
        // as a change. The message shows the current list so that the user can start again from
        // it.
        if (l.pedidosCR != lido)
            throw Recusa{QStringLiteral("Os pedidos deste lançamento foram alterados em outra estação (agora: %1). "
                                        "Nada foi alterado.")
                             .arg(l.pedidosCR)};
        if (l.estado != EstadoReceber::Faturado)
            throw Recusa{QStringLiteral("Este lançamento já foi recebido; nada foi alterado.")};
        recusarMarcadoPorOutro(db_, l, op);
        QString recusa;
        // The write is left to NormalizacaoListas, which may still refuse; its reason is rethrown
        // so that it ends the transaction like the other refusals.
        if (!NormalizacaoListas(db_).corrigirPedidos(codrec, digitado, &recusa)) throw Recusa{recusa};
        Historicos(db_).auditoria(l.numped, textosCorrecoes::pedidosAlterados(op.login, codrec, lido, nova->texto()));
        return ResultadoCorrecao{true, QStringLiteral("Número do pedido alterado com sucesso!"), true};
    });
}

// Removes the entry entirely, whereas estornarLancamento keeps the receivable and takes back just
// its settlement.
ResultadoCorrecao CorrecoesBalcao::excluirLancamento(qint64 codrec, const Operador& op) {
    return corrigir(db_, [&] {
        const Lancamento l = travarUm(db_, codrec);
        exigirRecebidoEmAberto(l);
        recusarMarcadoPorOutro(db_, l, op);
        // Takes out the journal lines carrying this CodRec whatever their kind; the reversal below
        // filters by EntSai and Tipo.
        financeiro::executar(db_, QStringLiteral("DELETE FROM cadmovimento WHERE CodRec = ?"), {codrec});
        financeiro::executar(db_, QStringLiteral("DELETE FROM portador WHERE CodRec = ?"), {codrec});
        arquivarEExcluirReceber(db_, ListaNumeros::de(codrec));
        Historicos(db_).auditoria(
            l.numped, textosCorrecoes::recebimentoExcluido(op.login, nomeCliente(db_, l.codcli), l.vlliq, codrec));
        return ResultadoCorrecao{true, {}, false};
    });
}

// The receivable survives, so its state change goes through EstadosReceber and not through an
// UPDATE written here.
ResultadoCorrecao CorrecoesBalcao::estornarLancamento(qint64 codrec, const Operador& op) {
    return corrigir(db_, [&] {
        const Lancamento l = travarUm(db_, codrec);
        exigirRecebidoEmAberto(l);
        recusarMarcadoPorOutro(db_, l, op);
        // A false answer means that the state change was not applied. It is tested before the
        // deletions, so that journal and bearer lines are not taken from an entry that stays
        // received.
        if (!EstadosReceber(db_).aplicar(codrec, OperacaoReceber::EstornarRecebimento))
            throw Recusa{QStringLiteral("Este lançamento mudou em outra estação. Nada foi alterado.")};
        // The settlement's journal line and bearer line go with it, so that
        // receiving the entry again counts its money once.
        financeiro::executar(db_,
                             QStringLiteral("DELETE FROM cadmovimento WHERE CodRec = ? AND EntSai = 'E' AND Tipo = 'R'"),
                             {codrec});
        financeiro::executar(db_,
                             QStringLiteral("DELETE FROM portador WHERE CodRec = ?"
                                            " AND Historico LIKE 'Recebimento Total de Contas a Receber%'"),
                             {codrec});
        Historicos(db_).auditoria(
            l.numped, textosCorrecoes::recebimentoEstornado(op.login, nomeCliente(db_, l.codcli), l.vlliq, codrec));
        return ResultadoCorrecao{true, {}, false};
    });
}

} // namespace telvara::receber

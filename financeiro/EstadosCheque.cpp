/*
 * Moves received cheques from one state to the next and records the moves. decidir() holds the
 * rules and touches no database: from the state, the number of returns and the action it gives the
 * new state or a refusal. For a single cheque, agir() opens a transaction in which aplicar() reads
 * the row, asks decidir() and calls the action's own step, which writes through gravar() and then
 * adds whatever history the action keeps. A refusal travels as a thrown Recusa and reaches the
 * caller as a ResultadoCheque. Initial states and whole deposits are written with statements over
 * many rows instead.
 */
#include "financeiro/EstadosCheque.h"

#include "financeiro/ExecucaoSql.h"
#include "financeiro/Historicos.h"
#include "financeiro/ListaNumeros.h"

namespace telvara {

namespace estadosCheque {

namespace {
using E = EstadoCheque;
using A = AcaoCheque;

// codigo is the value stored in StatusCH; rotulo and filtro carry accents, which is why the
// lookups read them as UTF-8.
struct Descricao {
    E estado;
    const char* codigo;
    const char* rotulo;
    const char* filtro;
};

const QList<Descricao>& descricoes() {
    static const QList<Descricao> d{
        {E::CP, "CP", "PRÉ-DATADO", "Cheque-Pré"},
        {E::CA, "CA", "A VISTA", "Cheque Avista"},
        {E::CC, "CC", "CUSTODIADO", "Custodiado"},
        {E::CDP, "CDP", "DEPOSITADO", "Depositado"},
        {E::CD1, "CD1", "DEV. 1ª VEZ", "Devolvido 1ª Vez"},
        {E::CD2, "CD2", "DEV. 2ª VEZ", "Devolvido 2ª Vez"},
        {E::CDC, "CDC", "DEV.AO CLIENTE", "Devolvidos a Cliente"},
        {E::RM, "RM", "REC.EM MÃOS", "Recebidos em Mãos"},
        {E::PF, "PF", "PGTO.FORNECEDOR", "Pgto. de Fornecedor"},
        {E::CCL, "CCL", "CONCILIADO", "Cheque Conciliado"},
        {E::RDP, "RDP", "SEM INFORMAÇÃO", ""},
    };
    return d;
}

const QString SemInformacao = QStringLiteral("SEM INFORMAÇÃO");
const QString DevolvidoAoCliente = QStringLiteral("Este cheque foi devolvido para o cliente.");
const QString RecebidoEmMaos = QStringLiteral("Este cheque já foi recebido em mãos.");
const QString NaoRecebivelEmMaos =
    QStringLiteral("Só um cheque devolvido ou ainda em poder da empresa pode ser recebido em mãos.");

// The state and count of a refusal are fillers, so permitido has to be looked at before they are
// used.
Decisao recusa(const QString& m) { return {false, E::Nenhum, 0, m}; }
Decisao vai(E novo, int qt) { return {true, novo, qt, {}}; }

} // namespace

QString codigo(EstadoCheque e) {
    for (const Descricao& d : descricoes())
        if (d.estado == e) return QString::fromUtf8(d.codigo);
    return {};
}

// Null, blank and unknown codes all give Nenhum; " cdp " gives CDP.
EstadoCheque deCodigo(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return E::Nenhum;
    const QString c = v.toString().trimmed().toUpper();
    for (const Descricao& d : descricoes())
        if (c == QLatin1String(d.codigo)) return d.estado;
    return E::Nenhum;
}

QString rotulo(EstadoCheque e) {
    for (const Descricao& d : descricoes())
        if (d.estado == e) return QString::fromUtf8(d.rotulo);
    // Nenhum ends here and so reads the same as RDP.
    return SemInformacao;
}

QString rotulo(const QVariant& codigoGravado) { return rotulo(deCodigo(codigoGravado)); }

QString legendaFiltro(EstadoCheque e) {
    for (const Descricao& d : descricoes())
        if (d.estado == e) return QString::fromUtf8(d.filtro);
    return {};
}

const QList<EstadoCheque>& todos() {
    static const QList<EstadoCheque> t = [] {
        QList<EstadoCheque> r;
        for (const Descricao& d : descricoes()) r << d.estado;
        return r;
    }();
    return t;
}

// qt is the number of returns so far, and the count in the decision is the total to store, not an
// increment. vencidoOuNoDia matters just to AbrirControle and EncerrarCaixa. Where several
// refusals apply, the order of the tests chooses the message the user reads.
Decisao decidir(EstadoCheque atual, int qt, AcaoCheque acao, bool vencidoOuNoDia) {
    switch (acao) {
    case A::AbrirControle:
    case A::EncerrarCaixa:
        if (atual != E::Nenhum) return recusa(QStringLiteral("Este cheque já tem uma situação."));
        return vai(vencidoOuNoDia ? E::CA : E::CP, qt);
    case A::Depositar:
        // CD1 and CD2 are not in this list, so a returned cheque can be deposited again and keeps
        // its count.
        if (atual == E::Nenhum || atual == E::RM || atual == E::PF || atual == E::CC || atual == E::CDP)
            return recusa(QStringLiteral("Este cheque não pode ser depositado."));
        return vai(E::CDP, qt);
    case A::Devolver:
        if (atual == E::CDC) return recusa(DevolvidoAoCliente);
        if (atual == E::RM) return recusa(RecebidoEmMaos);
        if (atual == E::RDP) return recusa(QStringLiteral("Este cheque já foi recebido em forma de depósito."));
        if (qt >= 2) return recusa(QStringLiteral("Este cheque foi devolvido duas vezes."));
        if (atual == E::CP) return recusa(QStringLiteral("Este cheque não está em depósito ou em custódia"));
        // The count decides, not the state. A cheque returned once and deposited again is CDP with
        // qt 1, so its next return gives CD2 with 2; a third is refused above.
        return qt <= 0 ? vai(E::CD1, 1) : vai(E::CD2, 2);
    case A::RetirarDeposito:
        if (atual == E::CDC) return recusa(DevolvidoAoCliente);
        if (atual != E::CDP) return recusa(QStringLiteral("Este cheque não está em depósito."));
        // The state from before the deposit is not kept: a cheque that went in as CA or CD1 comes
        // out as CP, and just its count of returns survives.
        return vai(E::CP, qt);
    case A::RetirarCustodia:
        if (atual == E::CDC) return recusa(DevolvidoAoCliente);
        if (atual != E::CC) return recusa(QStringLiteral("Este cheque não está em custódia."));
        return vai(E::CP, qt);
    case A::PagarFornecedor:
        if (atual == E::PF) return recusa(QStringLiteral("Este cheque já foi repassado a um fornecedor."));
        return vai(E::PF, qt);
    case A::DesfazerPagamento:
        if (atual != E::PF) return recusa(QStringLiteral("Este cheque não foi repassado a um fornecedor."));
        return vai(E::CP, qt);
    case A::ReceberEmMaos:
        if (atual == E::CDC) return recusa(DevolvidoAoCliente);
        if (atual == E::RM) return recusa(RecebidoEmMaos);
        // Only a cheque that came back, or one the firm still holds: one in a
        // deposit, in custody or passed to a supplier is money elsewhere, and
        // settling it again in person would count it twice.
        if (atual != E::CD1 && atual != E::CD2 && atual != E::CP && atual != E::CA)
            return recusa(NaoRecebivelEmMaos);
        return vai(E::RM, qt);
    }
    return recusa({});
}

// Builds the condition a receivable, under the alias r, must meet to enter a deposit. The codes
// come from asking decidir() about each state, so a change to the Depositar rule reaches the SQL
// by itself; the 0 passed as count has no effect on that action. A NULL StatusCH matches no IN
// list, which agrees with the refusal of Nenhum.
QString sqlDepositavel(const QString& r) {
    QStringList codigos;
    for (EstadoCheque e : todos())
        if (decidir(e, 0, A::Depositar).permitido) codigos << QLatin1Char('\'') + codigo(e) + QLatin1Char('\'');
    return QStringLiteral("%1.StatusCH IN (%2) AND %1.Custodiado = 'N' AND %1.TransfFornec = 'N'"
                          " AND %1.moeda IN (SELECT codmoeda FROM cadmoeda WHERE tipo = 'CH')")
        .arg(r, codigos.join(QLatin1Char(',')));
}

} // namespace estadosCheque

namespace {

// The rows whose current payment form is a received cheque.
const QString SoCheques =
    QStringLiteral("moeda IN (SELECT codmoeda FROM cadmoeda WHERE tipo = 'CH')");

const QString MudouNoMeioTempo =
    QStringLiteral("O cheque foi alterado por outro usuário. Leia a lista novamente.");

} // namespace

// Fills in cheques that have no state yet, so a repeated run leaves the ones already set alone.
// The due date is compared with the billing date, not with today: billed and due on the same day
// gives CA, due 15 days later gives CP even if that day has passed. A missing date makes the
// comparison unknown and gives CP.
int ChequesRecebidos::atribuirEstadosIniciais() {
    // Joined rather than a subquery, so that the server finds the stateless
    // cheques by the index on (StatusCH, moeda) instead of reading every
    // receivable.
    return financeiro::executar(
               db_, QStringLiteral("UPDATE contasreceber r JOIN cadmoeda m ON m.codmoeda = r.moeda AND m.tipo = 'CH'"
                                   " SET r.StatusCH ="
                                   " CASE WHEN r.dtvencimento = r.dtfaturamento THEN 'CA' ELSE 'CP' END"
                                   " WHERE r.StatusCH IS NULL"))
        .numRowsAffected();
}

// Here the due date is compared with the server's current day, so a cheque due today or earlier
// becomes CA. Cheques in the list that already have a state are left as they are.
int ChequesRecebidos::atribuirEstadosNoEncerramento(const QList<qint64>& codrecs) {
    ListaNumeros l;
    for (qint64 c : codrecs) l.acrescentar(c);
    // Without cheques there is nothing to restrict the update to, so no statement is sent.
    if (l.vazia()) return 0;
    return financeiro::executar(db_,
                                QStringLiteral("UPDATE contasreceber SET StatusCH ="
                                               " CASE WHEN dtvencimento <= CURDATE() THEN 'CA' ELSE 'CP' END"
                                               " WHERE StatusCH IS NULL AND ") +
                                    SoCheques + QStringLiteral(" AND ") + l.emRestricao(QStringLiteral("codrec")),
                                l.valores())
        .numRowsAffected();
}

// Gives nullopt both for a number that does not exist and for a receivable that is not a cheque.
// The row is read without FOR UPDATE; the comparison in gravar() is what notices a change made in
// between.
std::optional<ChequesRecebidos::Linha> ChequesRecebidos::ler(qint64 codrec) {
    QSqlQuery q = financeiro::executar(
        db_,
        QStringLiteral("SELECT StatusCH, COALESCE(QtDevolucao, 0), vlliq, COALESCE(CodDeposito, 0),"
                       " COALESCE(CodCustodia, 0) FROM contasreceber WHERE codrec = ? AND ") +
            SoCheques,
        {codrec});
    if (!q.next()) return std::nullopt;
    Linha l;
    // The stored value is kept beside the decoded one because gravar() compares against it: a NULL
    // or unknown code must match itself, not the empty code of Nenhum.
    l.estadoGravado = q.value(0);
    l.estado = estadosCheque::deCodigo(q.value(0));
    l.qtDevolucao = q.value(1).toInt();
    l.valor = Dinheiro::deBanco(q.value(2));
    l.codDeposito = q.value(3).toLongLong();
    l.codCustodia = q.value(4).toLongLong();
    return l;
}

// Writes the decision only if the row still has the state and count that ler() saw; false means
// that it changed in the meantime or is no longer a cheque. maisSet is pasted into the SET list,
// so it must start with a comma, and maisValores must follow the order of its placeholders.
bool ChequesRecebidos::gravar(qint64 codrec, const Linha& de, const estadosCheque::Decisao& d,
                              const QString& maisSet, const QVariantList& maisValores) {
    QVariantList v;
    v << estadosCheque::codigo(d.novo) << d.novaQtDevolucao;
    v << maisValores;
    // These come last because their placeholders stand in the WHERE clause. <=> is the equality
    // that also matches NULL with NULL; a plain = would never find a cheque without a state.
    v << codrec << de.estadoGravado << de.qtDevolucao;
    const QString sql = QStringLiteral("UPDATE contasreceber SET StatusCH = ?, QtDevolucao = ?") + maisSet +
                        QStringLiteral(" WHERE codrec = ? AND StatusCH <=> ? AND COALESCE(QtDevolucao, 0) = ? AND ") +
                        SoCheques;
    return financeiro::executar(db_, sql, v).numRowsAffected() == 1;
}

namespace {
// Carries a refusal out of aplicar() and any transaction around it. It does not derive from
// std::exception, so a handler for that type does not catch it; agir() and
// receberEmMaosNaTransacao() do.
struct Recusa {
    QString mensagem;
};
} // namespace

// Reads, decides and then hands depois the same row the decision was made on. It opens no
// transaction itself: agir() supplies one, and receberEmMaosNaTransacao() relies on its caller's.
template <typename F>
ResultadoCheque ChequesRecebidos::aplicar(qint64 codrec, AcaoCheque acao, F&& depois) {
    const std::optional<Linha> l = ler(codrec);
    if (!l) throw Recusa{QStringLiteral("Lançamento não encontrado ou não é um cheque.")};
    const estadosCheque::Decisao d = estadosCheque::decidir(l->estado, l->qtDevolucao, acao);
    if (!d.permitido) throw Recusa{d.mensagem};
    depois(*l, d); // throws Recusa when the guarded update finds the row moved
    return {true, d.novo, {}};
}

template <typename F>
ResultadoCheque ChequesRecebidos::agir(qint64 codrec, AcaoCheque acao, F&& depois) {
    try {
        // The catch stands outside emTransacao(), so a Recusa leaves the transaction before it
        // becomes a result. Database errors are not caught here and go on to the caller.
        return financeiro::emTransacao(db_, [&]() -> ResultadoCheque { return aplicar(codrec, acao, depois); });
    } catch (const Recusa& r) {
        return {false, EstadoCheque::Nenhum, r.mensagem};
    }
}

ResultadoCheque ChequesRecebidos::devolver(qint64 codrec, const Operador& op) {
    return agir(codrec, AcaoCheque::Devolver, [&](const Linha& l, const estadosCheque::Decisao& d) {
        // A returned cheque is no longer paid, hence the cleared dtquitacao. The histories come
        // after this write, so a cheque changed by someone else gets none.
        if (!gravar(codrec, l, d,
                    QStringLiteral(", DtDevolucao = CURDATE(), dtquitacao = NULL, UsuarioDevolucao = ?,"
                                   " CodUsuarioDevolucao = ?"),
                    {op.login, op.codigo}))
            throw Recusa{MudouNoMeioTempo};
        Historicos h(db_);
        h.extratoCheque(codrec, l.valor, textosCheque::devolvido(d.novaQtDevolucao), op);
        h.portador(codrec,
                   QStringLiteral("Cheque devolvido pela %1ª vez. ").arg(d.novaQtDevolucao) + h.momentoPor(op.login),
                   {op.funcionario, 0, 0}, op);
    });
}

ResultadoCheque ChequesRecebidos::retirarDoDeposito(qint64 codrec, const Operador& op) {
    return agir(codrec, AcaoCheque::RetirarDeposito, [&](const Linha& l, const estadosCheque::Decisao& d) {
        // Out of the deposit it is no longer paid off by it, and the deposit
        // picker may offer it again.
        if (!gravar(codrec, l, d, QStringLiteral(", dtquitacao = NULL, CodUsurBaixa = 0, CodDeposito = 0"), {}))
            throw Recusa{MudouNoMeioTempo};
        Historicos h(db_);
        h.portador(codrec,
                   QStringLiteral("Cheque retirado de Depósito: ") + QString::number(l.codDeposito) +
                       h.momentoPor(op.login),
                   {op.funcionario, 0, 0}, op);
        h.extratoCheque(codrec, l.valor, textosCheque::retiradoDoDeposito(l.codDeposito), op);
        // l was read before gravar() set CodDeposito to 0, so it still names the deposit whose
        // item has to go.
        financeiro::executar(db_, QStringLiteral("DELETE FROM depositoitens WHERE CodRec = ? AND CodDeposito = ?"),
                             {codrec, l.codDeposito});
    });
}

ResultadoCheque ChequesRecebidos::retirarDaCustodia(qint64 codrec, const Operador& op) {
    return agir(codrec, AcaoCheque::RetirarCustodia, [&](const Linha& l, const estadosCheque::Decisao& d) {
        if (!gravar(codrec, l, d, {}, {})) throw Recusa{MudouNoMeioTempo};
        Historicos h(db_);
        h.portador(codrec,
                   QStringLiteral("Cheque retirado da Custódia: ") + QString::number(l.codCustodia) +
                       h.momentoPor(op.login),
                   {op.funcionario, 0, 0}, op);
        h.extratoCheque(codrec, l.valor, textosCheque::retiradoDaCustodia(l.codCustodia), op);
        // Goes by the cheque alone, so its items in any custody are removed.
        financeiro::executar(db_, QStringLiteral("DELETE FROM custodiaitens WHERE CodRec = ?"), {codrec});
    });
}

ResultadoCheque ChequesRecebidos::depositar(qint64 codrec, qint64 codDeposito, const QString& nomeBanco,
                                            bool quitar, int contaDestino, const QDate& dataDeposito,
                                            const Operador& op) {
    return agir(codrec, AcaoCheque::Depositar, [&](const Linha& l, const estadosCheque::Decisao& d) {
        // The SET text and its values grow side by side and must stay in the same order. With
        // quitar the cheque is also settled on dataDeposito, and contaDestino goes into both
        // codbanco and codcaixa; without it neither argument is used.
        QString mais = QStringLiteral(", CodDeposito = ?");
        QVariantList v{codDeposito};
        if (quitar) {
            mais += QStringLiteral(", dtquitacao = ?, codbanco = ?, codcaixa = ?, CodUsurBaixa = ?");
            v << dataDeposito << contaDestino << contaDestino << op.codigo;
        }
        if (!gravar(codrec, l, d, mais, v)) throw Recusa{MudouNoMeioTempo};
        Historicos(db_).extratoCheque(codrec, l.valor, textosCheque::depositado(nomeBanco), op);
    });
}

// Works on the items already stored for the deposit: those whose cheque cannot go in are deleted
// and returned, and the others are written together. It needs a transaction opened by the caller,
// both to hold the row locks and because an exception further down leaves it to the caller to undo
// the deletions.
QList<ChequeRecusado> ChequesRecebidos::depositarItens(const DepositoDeCheques& d, const Operador& op) {
    // The cheques of the items, locked until the caller commits, so that the
    // decision below still holds when they are written.
    QSqlQuery q = financeiro::executar(
        db_,
        QStringLiteral("SELECT i.CodItem, i.CodRec, COALESCE(r.NumCheque, i.NumCheque), (") +
            estadosCheque::sqlDepositavel() +
            QStringLiteral(") FROM depositoitens i LEFT JOIN contasreceber r ON r.codrec = i.CodRec"
                           " WHERE i.CodDeposito = ? ORDER BY i.CodItem FOR UPDATE"),
        {d.codDeposito});
    QList<ChequeRecusado> recusados;
    ListaNumeros aceitos;
    QList<qint64> itensRecusados;
    while (q.next()) {
        const qint64 codrec = q.value(1).toLongLong();
        // An item whose receivable does not exist has NULL in this column through the LEFT JOIN,
        // which toInt() reads as 0, so it is refused. A cheque listed twice is accepted once: if
        // items 1 and 2 both point to cheque 50, item 1 stays and item 2 is refused.
        if (q.value(3).toInt() == 1 && !aceitos.contem(codrec)) {
            aceitos.acrescentar(codrec);
        } else {
            recusados << ChequeRecusado{codrec, q.value(2).toString()};
            itensRecusados << q.value(0).toLongLong();
        }
    }
    // Deleted by item number, so that the accepted item of a repeated cheque survives, and before
    // the inserts below, which write one history row for each item left.
    for (qint64 item : itensRecusados)
        financeiro::executar(db_, QStringLiteral("DELETE FROM depositoitens WHERE CodItem = ?"), {item});
    if (aceitos.vazia()) return recusados;

    QString set = QStringLiteral("UPDATE contasreceber r SET r.StatusCH = 'CDP', r.CodDeposito = ?, r.codcaixa = ?");
    // The values follow the placeholders of the statement: the SET part first, then the accepted
    // numbers.
    QVariantList v{d.codDeposito, d.conta};
    if (d.quitar) {
        set += QStringLiteral(", r.codbanco = ?, r.dtquitacao = ?, r.CodUsurBaixa = ?");
        v << d.conta << d.data << op.codigo;
    }
    // Guarded as well: a row that is no longer eligible is not written.
    v << aceitos.valores();
    // CDP is not itself a state that can be deposited, so each row found here really changes and
    // the affected rows can be compared with the accepted cheques.
    const int escritos =
        financeiro::executar(db_, set + QStringLiteral(" WHERE ") + aceitos.emRestricao(QStringLiteral("r.codrec")) +
                                      QStringLiteral(" AND ") + estadosCheque::sqlDepositavel(),
                             v)
            .numRowsAffected();
    // With 5 cheques accepted and 4 written, the whole deposit is given up instead of leaving an
    // item whose cheque was not marked.
    if (escritos != aceitos.tamanho())
        throw ErroBanco::doPrograma(QStringLiteral("Os cheques do depósito mudaram durante a gravação. Tente salvar novamente."));
    financeiro::executar(db_, QStringLiteral("UPDATE depositoitens SET CodCaixa = ? WHERE CodDeposito = ?"),
                         {d.conta, d.codDeposito});

    Historicos h(db_);
    const QString momento = h.momentoPor(op.login);
    QVariantList vp{d.numBanco,
                    QStringLiteral("Cheque enviado para Depósito ref. Depósito: ") +
                        QString::number(d.codDeposito) + momento,
                    op.codigo, op.login, d.codDeposito};
    // One statement covers the remaining items, so their rows share the same text and moment; just
    // CodRec differs.
    financeiro::executar(db_,
                         QStringLiteral("INSERT INTO portador (DtPorte, HrPorte, CodFunc, CodBanco, CodFornec,"
                                        " Historico, CodUsuario, Usuario, CodRec)"
                                        " SELECT CURDATE(), CURTIME(), 0, ?, 0, ?, ?, ?, i.CodRec"
                                        " FROM depositoitens i WHERE i.CodDeposito = ? ORDER BY i.CodItem"),
                         vp);
    // The amount comes from the deposit item, whereas depositar() takes it from the receivable.
    financeiro::executar(db_,
                         QStringLiteral("INSERT INTO extratocheque (valor, codrec, historico, data, hora,"
                                        " codusuario, usuario)"
                                        " SELECT i.Valor, i.CodRec, ?, CURDATE(), CURTIME(), ?, ?"
                                        " FROM depositoitens i WHERE i.CodDeposito = ? ORDER BY i.CodItem"),
                         {textosCheque::depositado(d.nomeBanco), op.codigo, op.login, d.codDeposito});
    return recusados;
}

ResultadoCheque ChequesRecebidos::pagarFornecedor(qint64 codrec, qint64 codDebito, const QDate& data,
                                                  const QString& favorecido, const Dinheiro& valorParcela,
                                                  const Operador& op) {
    return agir(codrec, AcaoCheque::PagarFornecedor, [&](const Linha& l, const estadosCheque::Decisao& d) {
        if (!gravar(codrec, l, d, QStringLiteral(", TransfFornec = 'S', dtquitacao = ?, CodDebito = ?"),
                    {data, codDebito}))
            throw Recusa{MudouNoMeioTempo};
        // The statement line records the instalment's amount given by the caller, not the cheque's
        // own value.
        Historicos(db_).extratoCheque(codrec, valorParcela, textosCheque::pagamentoFornecedor(favorecido), op);
    });
}

ResultadoCheque ChequesRecebidos::desfazerPagamento(qint64 codrec) {
    return agir(codrec, AcaoCheque::DesfazerPagamento, [&](const Linha& l, const estadosCheque::Decisao& d) {
        // TransfFornec has to go back together with the state: sqlDepositavel() asks for 'N', so a
        // cheque left with 'S' could not enter a deposit again.
        if (!gravar(codrec, l, d, QStringLiteral(", TransfFornec = 'N', dtquitacao = NULL, CodDebito = 0"), {}))
            throw Recusa{MudouNoMeioTempo};
    });
}

ResultadoCheque ChequesRecebidos::receberEmMaos(qint64 codrec, const QDate& data) {
    return agir(codrec, AcaoCheque::ReceberEmMaos, [&](const Linha& l, const estadosCheque::Decisao& d) {
        if (!gravar(codrec, l, d, QStringLiteral(", dtquitacao = ?"), {data})) throw Recusa{MudouNoMeioTempo};
    });
}

// The same step as receberEmMaos() for a caller that already has a transaction open. A refusal
// comes back as a result and leaves that transaction running with nothing written for this cheque,
// so the caller must look at the result before it commits.
ResultadoCheque ChequesRecebidos::receberEmMaosNaTransacao(qint64 codrec, const QDate& data) {
    try {
        return aplicar(codrec, AcaoCheque::ReceberEmMaos, [&](const Linha& l, const estadosCheque::Decisao& d) {
            if (!gravar(codrec, l, d, QStringLiteral(", dtquitacao = ?"), {data})) throw Recusa{MudouNoMeioTempo};
        });
    } catch (const Recusa& r) {
        return {false, EstadoCheque::Nenhum, r.mensagem};
    }
}

} // namespace telvara

/*
 * Keeps a cheque deposit in the database while it is being put together. novo takes a number and
 * writes the header, inserir adds cheques as items with CodCaixa 0, and salvar completes the
 * header and hands the items to ChequesRecebidos, while cancelar deletes items and header instead.
 * These steps share only the deposit's number, and each runs in its own transaction, so other
 * workstations can see an unfinished deposit's items. estadosCheque::sqlDepositavel is the one
 * condition that the lookup, the insertion and the search list all use to decide which cheques
 * qualify.
 */
#include "treasury/DepositoChequesRepositorio.h"

#include "financeiro/ExecucaoSql.h"

#include <QDateTime>

namespace telvara::tesouraria {

namespace {

// cheque() reads these columns by position, so a new one belongs at the end. There is no WHERE
// yet: callers add theirs, and any further JOIN has to come before it.
const QString ColunasCheque = QStringLiteral(
    "SELECT r.codrec, r.dtvencimento, c.codcli, c.cliente, r.vlliq, r.NumCheque AS numcheque,"
    " r.NumBanco AS numbanco FROM contasreceber r JOIN cadcliente c ON c.codcli = r.codcli");

// The customer's name or the holder's name contains the text.
QString like(const QString& texto) { return QStringLiteral("%") + escaparLike(texto) + QStringLiteral("%"); }

} // namespace

qint64 DepositoChequesRepositorio::novo(const QDateTime& quando, const Operador& op) {
    // The highest number is read under a lock, so two workstations opening a
    // deposit at once take the next numbers one after the other; a clash
    // left anyway by another program is taken again.
    for (int tentativa = 1;; ++tentativa) {
        // The catch stands outside the transaction, so a clash ends that transaction first and the
        // next round reads the highest number afresh.
        try {
            return financeiro::repetirSeImpasse([&] {
                return financeiro::emTransacao(db_, [&]() -> qint64 {
                    // An empty table gives 0 + 1 = 1; with 41 as the highest, the new deposit is
                    // 42.
                    QSqlQuery q = financeiro::executar(
                        db_, QStringLiteral("SELECT COALESCE(MAX(CodDeposito), 0) + 1 FROM deposito FOR UPDATE"));
                    // An aggregate without GROUP BY returns exactly one row, so the result of
                    // next() is not tested.
                    q.next();
                    const qint64 numero = q.value(0).toLongLong();
                    // The bank stays 0 until salvar fills in the account, and both date columns
                    // start with the same day.
                    financeiro::executar(db_,
                                         QStringLiteral("INSERT INTO deposito (CodDeposito, DtDeposito, HrDeposito,"
                                                        " NumBanco, CodUsuario, Usuario, DtReal)"
                                                        " VALUES (?, ?, ?, 0, ?, ?, ?)"),
                                         {numero, quando.date(), quando.time(), op.codigo, op.login, quando.date()});
                    return numero;
                });
            });
        } catch (const ErroBanco& e) {
            // Clashes on rounds 1 to 4 go round again, the fifth is thrown; an error of another
            // kind is thrown at once.
            if (!e.chaveDuplicada() || tentativa >= 5) throw;
        }
    }
}

std::optional<ContaDeposito> DepositoChequesRepositorio::conta(int codbanco) {
    // A cadbanco row whose caixa is not 'N' is answered like an unknown code.
    QSqlQuery q = financeiro::executar(
        db_,
        QStringLiteral("SELECT codbanco, banco, numbanco, agencia, contacorrente FROM cadbanco"
                       " WHERE codbanco = ? AND caixa = 'N'"),
        {codbanco});
    if (!q.next()) return std::nullopt;
    // The bank number is read as text and converted; text that is not a number becomes 0.
    return ContaDeposito{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString().trimmed().toInt(),
                         q.value(3).toString(), q.value(4).toString()};
}

std::optional<QString> DepositoChequesRepositorio::nomeBanco(int numBanco) {
    // In bancos, codbanco is matched with the bank number, not with the account code that conta()
    // looks up in cadbanco.
    QSqlQuery q = financeiro::executar(db_, QStringLiteral("SELECT banco FROM bancos WHERE codbanco = ?"), {numBanco});
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

std::optional<ChequeParaDeposito> DepositoChequesRepositorio::cheque(qint64 codrec) {
    QSqlQuery q = financeiro::executar(
        db_, ColunasCheque + QStringLiteral(" WHERE r.codrec = ? AND ") + estadosCheque::sqlDepositavel(), {codrec});
    // No value covers both cases: no such entry, and one that cannot be deposited in its present
    // state.
    if (!q.next()) return std::nullopt;
    // The order differs from the SELECT: bank number (6) comes before cheque number (5), and the
    // amount (4) is last.
    return ChequeParaDeposito{q.value(0).toLongLong(), q.value(3).toString(), q.value(6).toString(),
                              q.value(5).toString(), Dinheiro::deBanco(q.value(4))};
}

ResultadoItem DepositoChequesRepositorio::inserir(qint64 codDeposito, bool bancoEncontrado, qint64 codrec) {
    if (!bancoEncontrado) return {false, QStringLiteral("Não foi encontrado banco. Por favor, informe o banco ")};
    return financeiro::repetirSeImpasse([&] {
        return financeiro::emTransacao(db_, [&]() -> ResultadoItem {
            // The cheque's row is locked first: two workstations adding the
            // same cheque are taken one after the other, and the second sees
            // the first one's item.
            QSqlQuery q = financeiro::executar(
                db_,
                QStringLiteral("SELECT r.vlliq, r.NumCheque, r.NumBanco FROM contasreceber r WHERE r.codrec = ? AND ") +
                    estadosCheque::sqlDepositavel() + QStringLiteral(" FOR UPDATE"),
                {codrec});
            if (!q.next()) return {false, QStringLiteral("Por favor digite um cheque válido.")};
            // The amount and numbers are taken from the locked row and copied into the item, not
            // taken from what the screen showed.
            const QVariant valor = q.value(0), numero = q.value(1), banco = q.value(2);
            // An item blocks the cheque if it is in this deposit, or in another one with CodCaixa
            // still 0. The sort puts this deposit first, since the comparison gives 0 for it:
            // adding to 12 a cheque found in 7 and 12 reads 12 first and answers "já incluso". The
            // locking read sees the latest committed items, not an older snapshot.
            QSqlQuery j = financeiro::executar(
                db_,
                QStringLiteral("SELECT CodDeposito FROM depositoitens WHERE CodRec = ?"
                               " AND (CodDeposito = ? OR CodCaixa = 0) ORDER BY CodDeposito <> ? LOCK IN SHARE MODE"),
                {codrec, codDeposito, codDeposito});
            if (j.next()) {
                if (j.value(0).toLongLong() == codDeposito) return {false, QStringLiteral("Cheque já incluso no depósito")};
                return {false, QStringLiteral("Este cheque já está no depósito %1, ainda não salvo.")
                                   .arg(j.value(0).toLongLong())};
            }
            // CodCaixa 0 is the mark that the query above looks for in other deposits, so it has
            // to be written here.
            financeiro::executar(db_,
                                 QStringLiteral("INSERT INTO depositoitens (CodDeposito, CodRec, Valor, NumCheque,"
                                                " NumBanco, CodCaixa) VALUES (?, ?, ?, ?, ?, 0)"),
                                 {codDeposito, codrec, valor, numero, banco});
            return {true, {}};
        });
    });
}

Consulta DepositoChequesRepositorio::itens(qint64 codDeposito) const {
    // The LEFT JOINs keep an item on the list when its receivable or customer is not found; bank
    // and cheque number come from the item's own copy.
    Consulta q(QStringLiteral("SELECT i.CodItem, i.CodRec, c.cliente, i.NumBanco AS numbanco, i.NumCheque AS numcheque,"
                              " i.Valor FROM depositoitens i LEFT JOIN contasreceber r ON r.codrec = i.CodRec"
                              " LEFT JOIN cadcliente c ON c.codcli = r.codcli WHERE i.CodDeposito = ?"
                              " ORDER BY i.CodItem"));
    q.bind(codDeposito);
    return q;
}

std::pair<int, Dinheiro> DepositoChequesRepositorio::totais(qint64 codDeposito) {
    // SUM over no rows is NULL, so COALESCE makes a deposit without items total zero.
    QSqlQuery q = financeiro::executar(
        db_, QStringLiteral("SELECT COUNT(*), COALESCE(SUM(Valor), 0) FROM depositoitens WHERE CodDeposito = ?"),
        {codDeposito});
    q.next();
    return {q.value(0).toInt(), Dinheiro::deBanco(q.value(1))};
}

bool DepositoChequesRepositorio::quitaNoDeposito(int filial) {
    QSqlQuery q = financeiro::executar(
        db_, QStringLiteral("SELECT BaixaCHDeposito FROM cadparametos WHERE codfilial = ?"), {filial});
    // Settling is the default: a branch without a parameter row, or with anything but "N" in it,
    // settles the cheques on deposit.
    if (!q.next()) return true;
    return q.value(0).toString().trimmed().toUpper() != QLatin1String("N");
}

ResultadoDeposito DepositoChequesRepositorio::salvar(qint64 codDeposito, const DadosDeposito& d, const Operador& op) {
    if (d.conta <= 0) return {false, QStringLiteral("Por favor, indique um código de banco."), {}};
    if (!d.data.isValid()) return {false, QStringLiteral("Informe a data do depósito."), {}};
    DepositoDeCheques dep;
    dep.codDeposito = codDeposito;
    dep.conta = d.conta;
    dep.numBanco = d.numBanco;
    // An unknown bank number does not stop the saving; the name is just left empty.
    dep.nomeBanco = nomeBanco(d.numBanco).value_or(QString());
    dep.quitar = quitaNoDeposito(sessao().codigoEmpresa());
    dep.data = d.data;
    // The header and the cheques' moves share one transaction, so a failure in depositarItens does
    // not leave a header filled in for a deposit that was not made.
    const QList<ChequeRecusado> recusados = financeiro::repetirSeImpasse([&] {
        return financeiro::emTransacao(db_, [&] {
            financeiro::executar(db_,
                                 QStringLiteral("UPDATE deposito SET NumBanco = ?, Agencia = ?, ContaCorrente = ?,"
                                                " DtDeposito = ?, DtReal = ? WHERE CodDeposito = ?"),
                                 {d.numBanco, d.agencia.left(8), d.contaCorrente.left(10), d.data, d.data, codDeposito});
            // It is given the same connection, which is what puts its writes inside this
            // transaction.
            return ChequesRecebidos(db_).depositarItens(dep, op);
        });
    });
    // Refused cheques do not make the result a failure: ok stays true and the message names those
    // left out.
    ResultadoDeposito r{true, {}, recusados};
    if (!recusados.isEmpty()) {
        QStringList nomes;
        // A cheque without a number is named by its entry instead, for example "lançamento 512"
        // for codrec 512.
        for (const ChequeRecusado& c : recusados)
            nomes << (c.numero.trimmed().isEmpty() ? QStringLiteral("lançamento %1").arg(c.codrec) : c.numero.trimmed());
        r.mensagem = QStringLiteral("O depósito foi salvo sem os cheques %1: foram alterados por outro usuário"
                                    " ou não podem mais ser depositados.")
                         .arg(nomes.join(QStringLiteral(", ")));
    }
    return r;
}

void DepositoChequesRepositorio::cancelar(qint64 codDeposito) {
    // The items go before their header, and the transaction keeps one from being deleted without
    // the other.
    financeiro::emTransacao(db_, [&] {
        financeiro::executar(db_, QStringLiteral("DELETE FROM depositoitens WHERE CodDeposito = ?"), {codDeposito});
        financeiro::executar(db_, QStringLiteral("DELETE FROM deposito WHERE CodDeposito = ?"), {codDeposito});
    });
}

Consulta DepositoChequesRepositorio::contasBancarias(const QString& texto) {
    // The same caixa = 'N' condition as in conta(), so an account picked here is also accepted
    // there.
    Consulta q(QStringLiteral("SELECT codbanco, banco FROM cadbanco WHERE caixa = 'N' AND banco LIKE ? ORDER BY banco"));
    q.bind(like(texto));
    return q;
}

Consulta DepositoChequesRepositorio::bancos(const QString& texto) {
    Consulta q(QStringLiteral("SELECT codbanco, banco FROM bancos WHERE banco LIKE ? ORDER BY banco"));
    q.bind(like(texto));
    return q;
}

Consulta DepositoChequesRepositorio::chequesLivres(BuscaChequeDeposito opcao, const QString& texto) {
    QString sql = ColunasCheque;
    // This join goes in before the WHERE is added, and being an inner one it drops cheques whose
    // codcor matches no holder. The other searches do not need the holder.
    if (opcao == BuscaChequeDeposito::Correntista)
        sql += QStringLiteral(" JOIN cadcorrentista cr ON cr.codcor = r.codcor");
    sql += QStringLiteral(" WHERE r.dtquitacao IS NULL AND ") + estadosCheque::sqlDepositavel();
    Consulta q;
    // Each order ends in codrec so that rows with the same name or number keep a fixed order.
    switch (opcao) {
    case BuscaChequeDeposito::Cliente:
        q = Consulta(sql + QStringLiteral(" AND c.cliente LIKE ? ORDER BY c.cliente, r.codrec"));
        q.bind(like(texto));
        break;
    case BuscaChequeDeposito::Correntista:
        q = Consulta(sql + QStringLiteral(" AND cr.correntista LIKE ? ORDER BY cr.correntista, r.codrec"));
        q.bind(like(texto));
        break;
    case BuscaChequeDeposito::NumCheque:
        // The number as typed, no pattern: empty lists the cheques without one.
        q = Consulta(sql + QStringLiteral(" AND COALESCE(r.NumCheque, '') = ? ORDER BY r.NumCheque, r.codrec"));
        q.bind(texto.trimmed());
        break;
    }
    return q;
}

} // namespace telvara::tesouraria

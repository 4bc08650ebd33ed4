/*
 * Lists receivables and payables and lets privileged users correct them: the value or due date of
 * a receivable, the columns of a payable, or the whole settlement behind a paid one. Each changing
 * method checks the user first, then the input, and does its writes and its audit line inside one
 * transaction. Receivables and settlements are locked as they are read; an edit instead carries
 * the copy made by lerEdicao, which gravarEdicao compares with the row at the moment of writing.
 * An empty Recusa means success, and a refusal after a write has begun leaves as a thrown
 * Desistencia.
 */
#include "payables/ManutencaoTitulos.h"

#include "core/Auxiliares.h"
#include "core/Configuracao.h"
#include "core/Formatos.h"
#include "financeiro/EstadosPagar.h"
#include "financeiro/ExecucaoSql.h"
#include "financeiro/Historicos.h"
#include "payables/FolhasCheque.h"

#include <QSet>

namespace telvara::pagar {

const QString ManutencaoTitulos::SemAcesso = QStringLiteral("Usuário sem acesso");
// Shared by the money checks and the due-date check, so a malformed date is answered with this
// same text.
const QString ManutencaoTitulos::ValorInvalido = QStringLiteral("Valor informado inválido");

namespace {

QSqlDatabase db() { return BancoDados::conexao(); }

const QString Atencao = QStringLiteral("Atenção");

// A refusal once something was written: the transaction is undone.
struct Desistencia {
    // Carries the refusal out through emTransacao to the catch of the calling method, which
    // returns it as an ordinary result.
    Recusa recusa;
};

// Gives a refusal the common title. Success is the empty Recusa, written as {} in the methods
// below.
Recusa recusa(const QString& texto) { return {Atencao, texto}; }

// Trims first, so " ana " searches for %ana%. Empty text becomes %%, which matches any value that
// is not NULL. The typed text is escaped before the outer wildcards are added, so those two stay
// wildcards.
QString contem(const QString& t) { return u'%' + escaparLike(t.trimmed()) + u'%'; }

// Values are bound by position, so the list must follow the order of the question marks in the
// SQL. The query has already run when it is returned, and callers can start reading rows.
Consulta executada(const QString& sql, const QVariantList& valores) {
    Consulta q(sql);
    for (const QVariant& v : valores) q.bind(v);
    q.exigir();
    return q;
}

// The receivable as its audit line names it, locked.
struct Receber {
    // The order number, under which the audit line of a receivable is filed.
    qint64 numped = 0;
    QString cliente;
    // The value exactly as the database returned it, NULL included. alterarValor binds it back in
    // its WHERE, so no conversion can make an unchanged row look changed; vlliq is the same value
    // as money, for comparing and for the audit text.
    QVariant vlliqBanco;
    Dinheiro vlliq;
    QDate vencimento;
};
// Must run inside the transaction that does the update: FOR UPDATE keeps other writers off the row
// until that transaction ends, so the old values put in the audit line are the ones really
// replaced. Returns nullopt when the key has no row.
std::optional<Receber> receberTravado(QSqlDatabase& banco, qint64 codrec) {
    // The LEFT JOIN keeps a receivable whose customer row is missing; its name is then empty and
    // the correction can still go on.
    QSqlQuery q = financeiro::executar(banco,
                                       QStringLiteral("SELECT r.numped, c.cliente, r.vlliq, r.dtvencimento FROM contasreceber r"
                                                      " LEFT JOIN cadcliente c ON c.codcli = r.codcli WHERE r.codrec = ?"
                                                      " FOR UPDATE"),
                                       {codrec});
    if (!q.next()) return std::nullopt;
    return Receber{q.value(0).toLongLong(), q.value(1).toString(), q.value(2), Dinheiro::deBanco(q.value(2)),
                   q.value(3).toDate()};
}

} // namespace

// Membership in the configured list is the whole test, so an empty list admits nobody.
bool ManutencaoTitulos::privilegiado(int usuario) {
    return Configuracao::listaInteiros(QStringLiteral("UsuariosPrivilegiados")).contains(usuario);
}

// Builds one statement with a single placeholder, the searched text. The inner joins leave out a
// receivable whose customer or currency row does not exist.
Consulta ManutencaoTitulos::receber(const FiltroReceberManutencao& f) {
    QString sql = QStringLiteral(
        "SELECT r.codrec, r.numped, c.cliente, m.moeda, r.vlliq, r.dtfaturamento, r.dtvencimento, r.dtquitacao"
        " FROM contasreceber r JOIN cadcliente c ON c.codcli = r.codcli JOIN cadmoeda m ON m.codmoeda = r.moeda WHERE ");
    // The order number is cast to text so that part of it can be searched: 123 finds 1234 and
    // 5123. The customer name is the fallback for the remaining field choice.
    sql += f.campo == FiltroReceberManutencao::Campo::Fantasia ? QStringLiteral("c.fantasia LIKE ?")
           : f.campo == FiltroReceberManutencao::Campo::Pedido ? QStringLiteral("CAST(r.numped AS CHAR) LIKE ?")
                                                               : QStringLiteral("c.cliente LIKE ?");
    // The two situations do not cover the table between them. A receivable with dtquitacao filled
    // but DtConciliacao NULL is in neither, nor is an open one whose acertado is not 'Z'; such
    // rows appear only when no situation is asked for.
    if (f.situacao == FiltroReceberManutencao::Situacao::NaoQuitados)
        sql += QStringLiteral(" AND r.dtquitacao IS NULL AND r.acertado = 'Z'");
    else if (f.situacao == FiltroReceberManutencao::Situacao::Quitados)
        sql += QStringLiteral(" AND r.dtquitacao IS NOT NULL AND r.DtConciliacao IS NOT NULL");
    sql += QStringLiteral(" ORDER BY c.cliente, r.codrec");
    return executada(sql, {contem(f.texto)});
}

// Joins a supplier half and an employee half with UNION ALL. Choosing the payment date leaves out
// open payables, because a NULL dtpagamento is not BETWEEN two dates.
Consulta ManutencaoTitulos::pagar(const FiltroPagarManutencao& f) {
    const QString data = f.data == FiltroPagarManutencao::Data::Vencimento  ? QStringLiteral("p.dtvencimento")
                         : f.data == FiltroPagarManutencao::Data::Pagamento ? QStringLiteral("p.dtpagamento")
                                                                            : QStringLiteral("p.dtlancamento");
    // Builds one half of the union. Its arguments are SQL fragments written in this method, never
    // typed text; what the user enters goes through three placeholders per half: first date, last
    // date and searched name. Both halves must produce the same columns in the same order for the
    // union to work.
    const auto metade = [&](const QString& nome, const QString& codigo, const QString& tipo, const QString& juncao,
                            const QString& filtro) {
        return QStringLiteral("SELECT p.coddebito, ") + codigo + QStringLiteral(" AS codigo, ") + nome +
               QStringLiteral(" AS fornecedor, g.descricao AS conta, b.banco AS banco, p.dtlancamento,"
                              " p.dtvencimento, p.dtpagamento, p.valor, p.vlpago, '") +
               tipo + QStringLiteral("' AS Tipo2 FROM contaspagar p ") + juncao +
               QStringLiteral(" LEFT JOIN cadcontagerencial g ON g.codconta = p.codconta"
                              " LEFT JOIN cadbanco b ON b.codbanco = p.codbanco WHERE ") +
               data + QStringLiteral(" BETWEEN ? AND ? AND ") + filtro + QStringLiteral(" LIKE ?");
    };
    // Serves the employee half both as the shown name and as the searched one, so choosing the
    // trade name changes the search of suppliers only.
    const QString nomeFuncionario = QStringLiteral("COALESCE(c.apelido, c.nome)");
    // The employee join demands an empty supplier code. Without it a payable with both codes
    // filled would come out twice, once per half, since UNION ALL does not remove duplicates. The
    // final ORDER BY sorts the combined result and therefore uses the output column names.
    const QString sql =
        metade(QStringLiteral("f.fornecedor"), QStringLiteral("p.codfornec"), QStringLiteral("F"),
               QStringLiteral("JOIN cadfornec f ON f.codfornec = p.codfornec"),
               f.campo == FiltroPagarManutencao::Campo::Fantasia ? QStringLiteral("f.fantasia")
                                                                 : QStringLiteral("f.fornecedor")) +
        QStringLiteral(" UNION ALL ") +
        metade(nomeFuncionario, QStringLiteral("p.codfunc"), QStringLiteral("V"),
               QStringLiteral("JOIN cadfunc c ON c.codfunc = p.codfunc AND COALESCE(p.codfornec, 0) = 0"),
               nomeFuncionario) +
        QStringLiteral(" ORDER BY dtvencimento, fornecedor, coddebito");
    const QString t = contem(f.texto);
    // Six values for two halves, repeated in the same order: dates and text of the supplier half,
    // then those of the employee half.
    return executada(sql, {f.de, f.ate, t, f.de, f.ate, t});
}

// Replaces vlliq with the typed amount after locking the row, and audits the old and new values
// together.
Recusa ManutencaoTitulos::alterarValor(qint64 codrec, const QString& texto, const Operador& op) {
    if (!privilegiado(op.codigo)) return recusa(SemAcesso);
    const std::optional<Dinheiro> novo = Dinheiro::deTexto(texto.trimmed());
    // Accepts only an amount above zero with at most two decimals. With a typed 12,345 the rounded
    // amount differs from the parsed one and the text is refused; 12,34 equals its rounding and
    // passes.
    if (!novo || (novo->negativo() || novo->ehZero()) || *novo != novo->arredondar2()) return recusa(ValorInvalido);
    QSqlDatabase banco = db();
    try {
        return financeiro::emTransacao(banco, [&]() -> Recusa {
            const std::optional<Receber> r = receberTravado(banco, codrec);
            // Nothing has been written yet, so a plain return is enough here.
            if (!r) return recusa(QStringLiteral("Este lançamento não existe mais."));
            // The null-safe <=> lets a stored NULL match the NULL that was read. An update that
            // changes nothing can report 0 rows, so a count other than 1 is a conflict only if the
            // new amount differs from the one read: 100,00 typed over a stored 100.00 goes on to
            // the audit line.
            if (financeiro::executar(banco,
                                     QStringLiteral("UPDATE contasreceber SET vlliq = CAST(? AS DECIMAL(20,4))"
                                                    " WHERE codrec = ? AND vlliq <=> ?"),
                                     {novo->paraBanco(), codrec, r->vlliqBanco})
                    .numRowsAffected() != 1 &&
                r->vlliq != *novo)
                throw Desistencia{recusa(QStringLiteral("Este lançamento foi alterado por outro usuário."))};
            // r still holds the amount from before the update, which is what the first part of the
            // line needs.
            Historicos(banco).auditoria(r->numped, textosAuditoria::receberAlterado(op.login, r->cliente, r->vlliq, codrec) +
                                                       QStringLiteral(" novo valor: ") + textosAuditoria::valor(*novo));
            return {};
        });
    } catch (const Desistencia& d) {
        return d.recusa;
    }
}

// Works like alterarValor, but the lock taken by receberTravado is its only guard: the UPDATE
// selects by key alone, because nobody else can change the row between the read and the write.
Recusa ManutencaoTitulos::alterarVencimento(qint64 codrec, const QString& texto, const Operador& op) {
    if (!privilegiado(op.codigo)) return recusa(SemAcesso);
    const QDate nova = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    // The length check demands the full ten characters, so 5/3/2024 is refused. A date that does
    // not exist, such as 31/02/2024, fails isValid.
    if (texto.trimmed().size() != 10 || !nova.isValid()) return recusa(ValorInvalido);
    QSqlDatabase banco = db();
    return financeiro::emTransacao(banco, [&]() -> Recusa {
        const std::optional<Receber> r = receberTravado(banco, codrec);
        if (!r) return recusa(QStringLiteral("Este lançamento não existe mais."));
        financeiro::executar(banco, QStringLiteral("UPDATE contasreceber SET dtvencimento = ? WHERE codrec = ?"),
                             {nova, codrec});
        // The original due date comes from the row read before the update; reading it again here
        // would give the new date twice.
        Historicos(banco).auditoria(
            r->numped, QStringLiteral("Data de vencimento alterada pelo usuario: ") + op.login +
                           QStringLiteral(". Esse contas a receber pertencia ao cliente ") + RemoverAcentos(r->cliente) +
                           QStringLiteral(" e era no valor de ") + textosAuditoria::valor(r->vlliq) +
                           QStringLiteral(" a data de vencimento original era ") + formatarData(r->vencimento) +
                           QStringLiteral(" nova data de vencimento: ") + formatarData(nova) +
                           QStringLiteral(" numero do lancamento: ") + QString::number(codrec));
        return {};
    });
}

namespace {

// Finds the payee's name for an audit line. All three possible payees are joined with LEFT JOIN,
// and estadosPagar::favorecido decides from the three codes which name counts. Empty when the
// payable does not exist.
QString nomeDoFavorecido(QSqlDatabase& banco, qint64 coddebito) {
    QSqlQuery q = financeiro::executar(
        banco,
        QStringLiteral("SELECT p.codfornec, p.codfunc, p.codmedico, f.fornecedor, c.nome, c.apelido, m.medico"
                       " FROM contaspagar p LEFT JOIN cadfornec f ON f.codfornec = p.codfornec"
                       " LEFT JOIN cadfunc c ON c.codfunc = p.codfunc LEFT JOIN cadmedico m ON m.codmedico = p.codmedico"
                       " WHERE p.coddebito = ?"),
        {coddebito});
    if (!q.next()) return {};
    const TipoFavorecido t = estadosPagar::favorecido(q.value(0), q.value(1), q.value(2));
    return t == TipoFavorecido::Funcionario ? estadosPagar::nomeFuncionario(q.value(4), q.value(5))
           : t == TipoFavorecido::Medico    ? q.value(6).toString()
                                            : q.value(3).toString();
}

} // namespace

// Undoes the whole settlement that the given payable belongs to, whichever of its payables was
// chosen. It first locks and collects the payables and instalments, then reopens and releases what
// they used, and deletes the settlement's records near the end. From the first UPDATE on, a
// refusal must be thrown, or the payables already reopened would not be undone.
Recusa ManutencaoTitulos::estornar(qint64 coddebito, const Operador& op) {
    if (!privilegiado(op.codigo)) return recusa(SemAcesso);
    QSqlDatabase banco = db();
    try {
        return financeiro::emTransacao(banco, [&]() -> Recusa {
            // Locks the chosen payable before deciding anything, so it cannot be settled or
            // reopened by someone else while its settlement is looked up.
            QSqlQuery p = financeiro::executar(
                banco, QStringLiteral("SELECT dtpagamento, CodBaixa FROM contaspagar WHERE coddebito = ? FOR UPDATE"),
                {coddebito});
            if (!p.next()) return recusa(QStringLiteral("Este lançamento não existe mais."));
            if (p.value(0).isNull()) return recusa(QStringLiteral("Este lançamento não está baixado."));
            // The settlement: its first payable's key; a payable settled on its
            // own (at entry, or before settlements were recorded) is its own.
            const qint64 baixa = p.value(1).toLongLong() > 0 ? p.value(1).toLongLong() : coddebito;
            QList<qint64> titulos;
            // Suppose payables 40 and 41 were settled together and both carry CodBaixa 40:
            // reversing 41 gives baixa 40 and titulos 40 and 41. A paid payable 57 with CodBaixa 0
            // gives baixa 57 and titulos 57 alone.
            if (p.value(1).toLongLong() > 0) {
                QSqlQuery m = financeiro::executar(
                    banco,
                    QStringLiteral("SELECT coddebito FROM contaspagar WHERE CodBaixa = ? ORDER BY coddebito FOR UPDATE"),
                    {baixa});
                while (m.next()) titulos << m.value(0).toLongLong();
            } else {
                titulos << coddebito;
            }
            // One instalment of the settlement, kept in memory because its row in financeiroaux is
            // deleted further down.
            struct Parcela {
                // Links the instalment to its journal line, whose codmovfin holds this number.
                qint64 codmov;
                // The received cheque handed over as payment; 0 or less when the instalment used
                // none.
                qint64 codrec;
                // The leaf of an own cheque, or 0 when there is none. numero is the cheque number
                // shown in the refusals.
                int codcheque;
                QString numero;
                // The amount with its sign turned: a vlliq of -150.00 in financeiroaux becomes
                // 150.00 here, the form passed to the cheque statement.
                Dinheiro pago;
            };
            QList<Parcela> parcelas;
            // Instalments hang on the settlement key, not on each payable, so one read by baixa
            // gets them for the whole group. The result may be empty for a payable settled at
            // entry.
            QSqlQuery f = financeiro::executar(
                banco,
                QStringLiteral("SELECT codmov, codrec, codcheque, numerocheque, vlliq FROM financeiroaux WHERE codorig = ?"
                               " ORDER BY codmov FOR UPDATE"),
                {baixa});
            while (f.next())
                parcelas << Parcela{f.value(0).toLongLong(), f.value(1).toLongLong(), f.value(2).toInt(),
                                    f.value(3).toString(), -Dinheiro::deBanco(f.value(4))};

            Historicos historicos(banco);
            // What each payable was, for its audit line, before it opens again.
            QList<std::pair<QString, Dinheiro>> auditados;
            // Runs through all payables of the settlement; if one of them fails, those reopened
            // before it are undone too.
            for (const qint64 t : titulos) {
                QSqlQuery v =
                    financeiro::executar(banco, QStringLiteral("SELECT vlpago FROM contaspagar WHERE coddebito = ?"), {t});
                v.next();
                // Appended once per payable in the order of titulos, so both lists share the same
                // index when the audit lines are written.
                auditados << std::make_pair(nomeDoFavorecido(banco, t), Dinheiro::deBanco(v.value(0)));
                // Clearing CodBaixa takes the payable out of the settlement, so a later one can
                // claim it. The condition on dtpagamento makes the count 0 for a payable that is
                // already open, and that stops the reversal.
                if (financeiro::executar(banco,
                                         QStringLiteral("UPDATE contaspagar SET dtpagamento = NULL, quitado = 'N',"
                                                        " CodBaixa = 0 WHERE coddebito = ? AND dtpagamento IS NOT NULL"),
                                         {t})
                        .numRowsAffected() != 1)
                    throw Desistencia{recusa(
                        QStringLiteral("O lançamento %1 foi alterado por outro usuário. Nada foi estornado.").arg(t))};
            }
            // The received cheques come back to the cheque control, each only
            // while it is still the supplier's through this settlement.
            for (const Parcela& x : parcelas) {
                // An instalment without a received cheque has nothing to give back.
                if (x.codrec <= 0) continue;
                // The WHERE asks for both the status and this settlement's key. A cheque that has
                // moved on, or that belongs to another payment, does not match, and the whole
                // reversal is given up rather than taking the cheque from its present place.
                if (financeiro::executar(banco,
                                         QStringLiteral("UPDATE contasreceber SET StatusCH = 'CP', TransfFornec = 'N',"
                                                        " dtquitacao = NULL, CodDebito = 0"
                                                        " WHERE codrec = ? AND StatusCH = 'PF' AND CodDebito = ?"),
                                         {x.codrec, baixa})
                        .numRowsAffected() != 1)
                    throw Desistencia{recusa(QStringLiteral("O cheque %1 foi movimentado depois deste pagamento. "
                                                            "Nada foi estornado.")
                                                 .arg(x.numero))};
                // The cheque gets two records of its return, one in its statement with the amount
                // and one in its holder history, both naming the settlement key.
                historicos.extratoCheque(x.codrec, x.pago,
                                         QStringLiteral("ESTORNO DO PAGAMENTO AO FORNECEDOR LANC. ") +
                                             QString::number(baixa),
                                         op);
                historicos.portador(x.codrec,
                                    QStringLiteral("Estorno do pagamento a fornecedor ref. Lançamento: ") +
                                        QString::number(baixa) + historicos.momentoPor(op.login),
                                    {}, op);
            }
            // The own-cheque leaves of the instalments are free again.
            for (const Parcela& x : parcelas)
                if (x.codcheque > 0 && !liberarFolha(banco, x.codcheque, baixa))
                    throw Desistencia{recusa(QStringLiteral("O cheque nº %1 foi alterado depois deste pagamento. "
                                                            "Nada foi estornado.")
                                                 .arg(x.numero))};
            // The journal lines of the instalments, or of a payable settled at
            // entry (its line carries the payable's key and no instalment).
            if (!parcelas.isEmpty()) {
                // Matched by the instalment's own key. An instalment without a journal line
                // deletes nothing and does not stop the reversal.
                for (const Parcela& x : parcelas)
                    financeiro::executar(banco,
                                         QStringLiteral("DELETE FROM cadmovimento WHERE codmovfin = ? AND EntSai = 'S'"
                                                        " AND Tipo = 'D'"),
                                         {x.codmov});
            } else {
                // Requiring an empty codmovfin keeps this from deleting lines that belong to
                // instalments and happen to carry the same document number.
                financeiro::executar(banco,
                                     QStringLiteral("DELETE FROM cadmovimento WHERE NumDoc = ? AND COALESCE(codmovfin, 0) = 0"
                                                    " AND EntSai = 'S' AND Tipo = 'D'"),
                                     {coddebito});
            }
            // Cheque records and instalments are both stored under the settlement key, so a single
            // delete on each table covers the whole group.
            financeiro::executar(banco, QStringLiteral("DELETE FROM pagtitulo WHERE coddebito = ?"), {baixa});
            financeiro::executar(banco, QStringLiteral("DELETE FROM financeiroaux WHERE codorig = ?"), {baixa});
            // One line per reopened payable, with the name and paid amount collected before the
            // updates. The 0 takes the place of the order number, which a payable does not have.
            for (int i = 0; i < titulos.size(); ++i)
                historicos.auditoria(0, textosAuditoria::pagarEstornado(op.login, auditados[i].first, auditados[i].second,
                                                                        titulos[i]));
            return {};
        });
    } catch (const Desistencia& d) {
        return d.recusa;
    }
}

// Takes the copy that the caller passes back to gravarEdicao as antes. It reads without a lock, so
// a user may keep the edit open without holding up others.
std::optional<EdicaoPagar> ManutencaoTitulos::lerEdicao(qint64 coddebito) {
    Consulta q(QStringLiteral("SELECT coddebito, codfornec, codfunc, dtlancamento, dtvencimento, dtpagamento, valor,"
                              " vlpago, historico, codconta, codbanco FROM contaspagar WHERE coddebito = ?"));
    q.bind(coddebito).exigir();
    if (!q.proximo()) return std::nullopt;
    EdicaoPagar e;
    e.coddebito = q.valor(0).toLongLong();
    // The supplier code wins: a payable counts as an employee's only when codfornec is NULL or not
    // positive and codfunc is positive. With codfornec 0 and codfunc 8 the payee is employee 8;
    // with 5 and 8 it is supplier 5.
    e.funcionario = q.valor(1).toInt() <= 0 && q.valor(2).toInt() > 0;
    e.favorecido = e.funcionario ? q.valor(2).toInt() : q.valor(1).toInt();
    e.lancamento = q.valor(3).toDate();
    e.vencimento = q.valor(4).toDate();
    // NULL turns into an invalid QDate, which is how the rest of the code recognises an open
    // payable.
    e.pagamento = q.valor(5).toDate();
    e.valor = Dinheiro::deBanco(q.valor(6));
    e.vlpago = Dinheiro::deBanco(q.valor(7));
    e.historico = q.valor(8).toString();
    e.codconta = q.valor(9).toInt();
    e.codbanco = q.valor(10).toInt();
    return e;
}

namespace {

// The SQL must have exactly one placeholder, the code; any returned row counts as found.
bool existe(QSqlDatabase& banco, const QString& sql, int codigo) {
    QSqlQuery q = financeiro::executar(banco, sql, {codigo});
    return q.next();
}

// "campo: antes -> depois" for each changed field.
QStringList diferencas(const EdicaoPagar& a, const EdicaoPagar& d) {
    QStringList r;
    // Compares the fields as the text that will be shown, and adds nothing for equal ones. An
    // account changed from 12 to 15 gives "conta: 12 -> 15".
    const auto dif = [&](const QString& campo, const QString& x, const QString& y) {
        if (x != y) r << campo + QStringLiteral(": ") + x + QStringLiteral(" -> ") + y;
    };
    // Only the first copy decides the label, which is enough because gravarEdicao has already
    // refused a change of payee kind.
    dif(a.funcionario ? QStringLiteral("funcionario") : QStringLiteral("fornecedor"), QString::number(a.favorecido),
        QString::number(d.favorecido));
    dif(QStringLiteral("lancamento"), formatarData(a.lancamento), formatarData(d.lancamento));
    dif(QStringLiteral("vencimento"), formatarData(a.vencimento), formatarData(d.vencimento));
    dif(QStringLiteral("pagamento"), formatarData(a.pagamento), formatarData(d.pagamento));
    dif(QStringLiteral("valor"), textosAuditoria::valor(a.valor), textosAuditoria::valor(d.valor));
    dif(QStringLiteral("valor pago"), textosAuditoria::valor(a.vlpago), textosAuditoria::valor(d.vlpago));
    dif(QStringLiteral("historico"), RemoverAcentos(a.historico), RemoverAcentos(d.historico));
    dif(QStringLiteral("conta"), QString::number(a.codconta), QString::number(d.codconta));
    dif(QStringLiteral("banco"), QString::number(a.codbanco), QString::number(d.codbanco));
    return r;
}

} // namespace

// Cheap checks on the two copies come first, then the lookups, then one conditional UPDATE. No row
// is locked beforehand; the comparison with antes inside that UPDATE is what detects another
// user's change.
Recusa ManutencaoTitulos::gravarEdicao(const EdicaoPagar& antes, const EdicaoPagar& depois, const Operador& op) {
    if (!privilegiado(op.codigo)) return recusa(SemAcesso);
    // The kind picks the column that is both written and compared below, so the two copies must
    // agree on it and on the key.
    if (depois.coddebito != antes.coddebito || depois.funcionario != antes.funcionario)
        return recusa(QStringLiteral("O favorecido precisa continuar do mesmo tipo."));
    if (!depois.lancamento.isValid() || !depois.vencimento.isValid())
        return recusa(QStringLiteral("Informe as datas de lançamento e de vencimento."));
    // The value must be above zero, while the paid amount may be zero, as on an open payable.
    // Neither may have more than two decimals.
    if ((depois.valor.negativo() || depois.valor.ehZero()) || depois.valor != depois.valor.arredondar2() || depois.vlpago.negativo() ||
        depois.vlpago != depois.vlpago.arredondar2())
        return recusa(ValorInvalido);
    // The payment date of a settled payable may be corrected, but not added or removed here: that
    // would change the payable's state without touching its instalments, cheques and journal
    // lines.
    if (depois.pagamento.isValid() != antes.pagamento.isValid())
        return recusa(QStringLiteral("Para baixar ou reabrir o lançamento use a baixa ou o estorno."));
    const QStringList mudou = diferencas(antes, depois);
    // Counts as success, with no transaction and no audit line.
    if (mudou.isEmpty()) return {};
    QSqlDatabase banco = db();
    try {
        return financeiro::emTransacao(banco, [&]() -> Recusa {
            if (!existe(banco,
                        depois.funcionario ? QStringLiteral("SELECT 1 FROM cadfunc WHERE codfunc = ?")
                                           : QStringLiteral("SELECT 1 FROM cadfornec WHERE codfornec = ?"),
                        depois.favorecido))
                return recusa(depois.funcionario ? QStringLiteral("Funcionário não encontrado.")
                                                 : QStringLiteral("Fornecedor não encontrado."));
            if (!existe(banco, QStringLiteral("SELECT 1 FROM cadcontagerencial WHERE codconta = ?"), depois.codconta))
                return recusa(QStringLiteral("Conta gerencial não encontrada."));
            // 0 means that no cash box or bank is set, so there is nothing to look up.
            if (depois.codbanco != 0 &&
                !existe(banco, QStringLiteral("SELECT 1 FROM cadbanco WHERE codbanco = ?"), depois.codbanco))
                return recusa(QStringLiteral("Caixa ou banco da baixa não encontrado."));
            // Written only while the payable is as it was read.
            const QString payee = depois.funcionario ? QStringLiteral("codfunc") : QStringLiteral("codfornec");
            // The bound values are nine new ones, the key, then the nine old ones in the same
            // column order; a column added to one group must be added to the other. Dates are
            // compared with <=> because they may be NULL, and a missing payment date is bound as a
            // typed null. Amounts are compared at two decimals, and a NULL vlpago or historico
            // equals the 0 or empty text that lerEdicao made of it.
            const int n =
                financeiro::executar(
                    banco,
                    QStringLiteral("UPDATE contaspagar SET ") + payee +
                        QStringLiteral(" = ?, dtlancamento = ?, dtvencimento = ?, dtpagamento = ?,"
                                       " valor = CAST(? AS DECIMAL(20,4)), vlpago = CAST(? AS DECIMAL(20,4)), historico = ?,"
                                       " codconta = ?, codbanco = ? WHERE coddebito = ? AND ") +
                        payee +
                        QStringLiteral(" <=> ? AND dtlancamento <=> ? AND dtvencimento <=> ? AND dtpagamento <=> ?"
                                       " AND ROUND(valor, 2) = CAST(? AS DECIMAL(20,2))"
                                       " AND ROUND(COALESCE(vlpago, 0), 2) = CAST(? AS DECIMAL(20,2))"
                                       " AND COALESCE(historico, '') = ? AND codconta <=> ? AND codbanco <=> ?"),
                    {depois.favorecido, depois.lancamento, depois.vencimento,
                     depois.pagamento.isValid() ? QVariant(depois.pagamento) : QVariant(QMetaType(QMetaType::QDate)),
                     depois.valor.paraBanco(), depois.vlpago.paraBanco(), depois.historico, depois.codconta,
                     depois.codbanco, depois.coddebito, antes.favorecido, antes.lancamento, antes.vencimento,
                     antes.pagamento.isValid() ? QVariant(antes.pagamento) : QVariant(QMetaType(QMetaType::QDate)),
                     antes.valor.paraBanco(), antes.vlpago.paraBanco(), antes.historico, antes.codconta, antes.codbanco})
                    .numRowsAffected();
            // No row matched, so nothing was written and a plain return suffices.
            if (n != 1)
                return recusa(QStringLiteral("Este lançamento foi alterado por outro usuário. Abra-o novamente."));
            // The payee's name is read after the update and is therefore the new one; a replaced
            // payee shows by code in the list of changes.
            Historicos(banco).auditoria(0, QStringLiteral("Contas a pagar editado pelo usuário: ") + op.login +
                                               QStringLiteral(". Lancamento ") + QString::number(depois.coddebito) +
                                               QStringLiteral(" de ") + RemoverAcentos(nomeDoFavorecido(banco, depois.coddebito)) +
                                               QStringLiteral(": ") + mudou.join(QStringLiteral("; ")));
            return {};
        });
    } catch (const Desistencia& d) {
        return d.recusa;
    }
}

} // namespace telvara::pagar

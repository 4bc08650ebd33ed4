/*
 * Settles payables through instalments that are stored in financeiroaux first and turned into a
 * settlement later. Instalments are added one by one, paid in cash, with a received cheque or with
 * an own cheque leaf, and saving then closes the payables, the journal and the cheques in one
 * transaction. Between the two steps the stored rows are the state that workstations share, so
 * both adding and saving lock the payables first and then check again what they rely on. The
 * arithmetic stands apart from the database: resumir adds up, and planejarBaixa divides balance,
 * interest and discount among the payables.
 */
#include "payables/BaixaPagar.h"

#include "core/Auxiliares.h"
#include "core/Formatos.h"
#include "financeiro/EstadosCheque.h"
#include "financeiro/ExecucaoSql.h"
#include "financeiro/Historicos.h"

#include <QHash>
#include <QSet>

namespace telvara::pagar {

const QString BaixaPagar::ParcelaMaiorQueSaldo =
    QStringLiteral("O valor da parcela não pode ser maior que o saldo restante!");
const QString BaixaPagar::ParcelaJaLancada = QStringLiteral("Parcela já lançada!");
const QString BaixaPagar::ChequeIndisponivel = QStringLiteral("Este cheque não está mais disponível.");
const QString BaixaPagar::FavorecidoIncompleto = QStringLiteral("Informe o nome completo do Favorecido!");

QString textoListaTitulos(const ListaNumeros& chaves) { return u'(' + chaves.texto() + u')'; }

// Adds up payables and instalments without judging them; the callers decide what a negative
// balance means.
ResumoBaixa resumir(const QList<TituloBaixa>& titulos, const QList<ParcelaPagar>& parcelas) {
    ResumoBaixa r;
    for (const TituloBaixa& t : titulos) r.valor += t.valor;
    for (const ParcelaPagar& p : parcelas) {
        ++r.quantidade;
        r.liquido += p.pago;
        r.original += p.original;
        r.juros += p.juros;
        r.desconto += p.desconto;
    }
    // Only the original amounts use up the balance, while interest and discount change just what
    // is paid. A payable of 100.00 with an instalment of original 60.00, interest 2.00 and
    // discount 1.00, paid with 61.00, leaves 40.00 and not 39.00.
    r.saldo = r.valor - r.original;
    return r;
}

namespace {

// Wide enough for an amount times a sum of amounts.
__extension__ typedef __int128 Largo;

// Shares `total` out in proportion to the weights, to the cent: each share is
// the rounded running total less the shares before it, so they add up exactly.
QList<Dinheiro> ratear(const Dinheiro& total, const QList<Dinheiro>& pesos) {
    QList<Dinheiro> r;
    Largo soma = 0;
    // The weights keep their own unit: it appears above and below the division and cancels out.
    for (const Dinheiro& p : pesos) soma += p.unidades();
    const qint64 centavos = total.centavos();
    // Leaving here also keeps a zero sum out of the divisor below.
    if (soma <= 0) {
        // Nothing settles a value: the whole amount goes to the first.
        for (int i = 0; i < pesos.size(); ++i) r << (i == 0 ? total : Dinheiro());
        return r;
    }
    // Rounding the running total rather than each share keeps cents from getting lost. With 1.00
    // over three equal weights the running totals are 33, 67 and 100 cents, so the shares are 33,
    // 34 and 33.
    Largo acumulado = 0;
    qint64 anterior = 0;
    for (const Dinheiro& p : pesos) {
        acumulado += p.unidades();
        // Adding `soma` and dividing by twice `soma` is the integer form of adding one half and
        // cutting off. At the last weight `acumulado` equals `soma`, which gives exactly
        // `centavos`.
        const Largo num = static_cast<Largo>(centavos) * acumulado * 2 + soma;
        const qint64 ate = static_cast<qint64>(num / (soma * 2)); // rounded half up (amounts are positive)
        r << Dinheiro::deCentavos(ate - anterior);
        anterior = ate;
    }
    return r;
}

} // namespace

// Works out, without the database, what each payable settles and what stays open. The balance
// comes off the payables in the order given, so the first ones shrink before later ones are
// touched. With 100.00 and 50.00 and instalments of 120.00, the balance of 30.00 leaves 70.00 and
// 50.00. With instalments of only 30.00, the balance of 120.00 takes the whole first payable and
// 20.00 of the second, leaving 0.00 and 30.00.
std::optional<PlanoBaixa> planejarBaixa(const QList<std::pair<qint64, Dinheiro>>& titulos, const Dinheiro& original,
                                        const Dinheiro& juros, const Dinheiro& desconto) {
    Dinheiro total;
    for (const auto& t : titulos) total += t.second;
    PlanoBaixa plano;
    plano.saldo = total - original;
    // Instalments above the payables have no plan; an exact match gives a balance of zero and goes
    // on.
    if (plano.saldo.negativo()) return std::nullopt;
    Dinheiro resta = plano.saldo;
    QList<Dinheiro> pesos;
    for (const auto& [chave, valor] : titulos) {
        ItemPlano i;
        i.coddebito = chave;
        i.valorAntes = valor;
        // Takes the smaller of what is left and the payable's value, so neither drops below zero.
        // A negative payable gives up nothing, as taking its value would make `resta` grow.
        const Dinheiro tirar = resta < valor ? resta : (valor.negativo() ? Dinheiro() : valor);
        i.valor = valor - tirar;
        resta -= tirar;
        // Interest and discount follow the part settled now, not the full value: a payable emptied
        // by the balance weighs nothing.
        pesos << i.valor;
        plano.itens << i;
    }
    const QList<Dinheiro> js = ratear(juros, pesos);
    const QList<Dinheiro> ds = ratear(desconto, pesos);
    // With the 70.00 and 50.00 above, interest of 1.20 and no discount, the shares are 0.70 and
    // 0.50, so 70.70 and 50.50 are paid, together 121.20.
    for (int k = 0; k < plano.itens.size(); ++k) {
        plano.itens[k].juros = js.value(k);
        plano.itens[k].desconto = ds.value(k);
        plano.itens[k].pago = plano.itens[k].valor + js.value(k) - ds.value(k);
    }
    return plano;
}

namespace {

// Read by position: 0 to 14 in tituloDaLinha, 15 (dtpagamento) and 16 (liberado) directly by the
// locking reads, and 17 to 20 are the names that titulos appends. An added column moves the
// positions after it, those names included.
const QString ColunasTitulo = QStringLiteral(
    "p.coddebito, p.codfornec, p.codfunc, p.codmedico, p.dtvencimento, p.valor, p.moeda, p.codconta, p.codbanco,"
    " p.historico, p.numnota, p.Duplicata, p.tipo, p.DocRecebido, p.CodFilial, p.dtpagamento, p.liberado");

// The payee kinds in the order of the lookup, as a sort key.
const QString OrdemFavorecido = QStringLiteral(
    "CASE WHEN p.codfornec > 0 THEN 0 WHEN p.codfunc > 0 THEN 1 WHEN p.codmedico > 0 THEN 2 ELSE 3 END, p.coddebito");

TituloBaixa tituloDaLinha(const QSqlQuery& q) {
    TituloBaixa t;
    t.coddebito = q.value(0).toLongLong();
    t.tipo = estadosPagar::favorecido(q.value(1), q.value(2), q.value(3));
    // Follows the kind found above, so kind and code come from the same column; what is neither
    // supplier nor employee takes codmedico.
    t.codigoFavorecido = t.tipo == TipoFavorecido::Fornecedor    ? q.value(1).toLongLong()
                         : t.tipo == TipoFavorecido::Funcionario ? q.value(2).toLongLong()
                                                                 : q.value(3).toLongLong();
    t.vencimento = q.value(4).toDate();
    t.valor = Dinheiro::deBanco(q.value(5));
    t.moeda = q.value(6).toInt();
    t.codconta = q.value(7).toInt();
    t.codbanco = q.value(8).toInt();
    t.historico = q.value(9).toString();
    t.numnota = q.value(10).toString();
    t.duplicata = q.value(11).toString();
    t.tipoTitulo = q.value(12).toString();
    t.docRecebido = q.value(13).toString();
    // A payable without a branch counts as branch 1.
    t.filial = q.value(14).isNull() ? 1 : q.value(14).toInt();
    return t;
}

// The values bound to the restriction built by emRestricao, so both have to come from the same
// list.
QVariantList valoresDe(const ListaNumeros& l) {
    QVariantList v;
    for (const qint64 n : l.numeros()) v << n;
    return v;
}

// The positions are those of SelecaoParcelas; the two change together.
ParcelaPagar parcelaDaLinha(const QSqlQuery& q) {
    ParcelaPagar p;
    p.codmov = q.value(0).toLongLong();
    p.codorig = q.value(1).toLongLong();
    p.parcela = q.value(2).toInt();
    p.tipoMoeda = q.value(3).toString();
    // vlliq is stored negative, as money going out, and inserir writes it that way. The sign is
    // turned here so that the rest of the code works with positive payments: -61.00 in the table
    // is 61.00 paid.
    p.pago = -Dinheiro::deBanco(q.value(4));
    p.original = Dinheiro::deBanco(q.value(5));
    p.juros = Dinheiro::deBanco(q.value(6));
    p.desconto = Dinheiro::deBanco(q.value(7));
    p.lancamento = q.value(8).toDate();
    p.vencimento = q.value(9).toDate();
    p.quitacao = q.value(10).toDate();
    p.historico = q.value(11).toString();
    p.codbanco = q.value(12).toInt();
    p.codfornec = q.value(13).toInt();
    p.codfunc = q.value(14).toInt();
    p.codrec = q.value(15).toLongLong();
    p.numerocheque = q.value(16).toString();
    p.codcheque = q.value(17).toInt();
    return p;
}

// The text ends in an open WHERE that the callers complete. The left join keeps an instalment in
// the result even when its currency has no record.
const QString SelecaoParcelas = QStringLiteral(
    "SELECT f.codmov, f.codorig, f.parcela, m.tipo, f.vlliq, f.vlorig, f.vljuros, f.vldesconto, f.dtlancamento,"
    " f.dtvencimento, f.dtquitacao, f.historico, f.codbanco, f.codfornec, f.codfunc, f.codrec, f.numerocheque,"
    " f.codcheque FROM financeiroaux f LEFT JOIN cadmoeda m ON m.codmoeda = f.codmoeda WHERE ");

} // namespace

// The left joins keep a payable whose payee has no record, with an empty name. Keys that match no
// payable are simply absent, so the list can be shorter than `chaves`.
QList<TituloBaixa> BaixaPagar::titulos(const ListaNumeros& chaves) {
    QSqlQuery q = financeiro::executar(
        db_,
        QStringLiteral("SELECT ") + ColunasTitulo +
            QStringLiteral(", f.fornecedor, c.nome, c.apelido, m.medico FROM contaspagar p"
                           " LEFT JOIN cadfornec f ON f.codfornec = p.codfornec"
                           " LEFT JOIN cadfunc c ON c.codfunc = p.codfunc"
                           " LEFT JOIN cadmedico m ON m.codmedico = p.codmedico WHERE ") +
            chaves.emRestricao(QStringLiteral("p.coddebito")) + QStringLiteral(" ORDER BY ") + OrdemFavorecido,
        valoresDe(chaves));
    QList<TituloBaixa> r;
    while (q.next()) {
        TituloBaixa t = tituloDaLinha(q);
        t.favorecido = t.tipo == TipoFavorecido::Funcionario ? estadosPagar::nomeFuncionario(q.value(18), q.value(19))
                       : t.tipo == TipoFavorecido::Medico    ? q.value(20).toString()
                                                             : q.value(17).toString();
        r << t;
    }
    return r;
}

// Reads without locking. inserir calls it after taking the locks on the payables, and salvar uses
// its own locking read instead.
QList<ParcelaPagar> BaixaPagar::parcelas(const ListaNumeros& chaves) {
    QSqlQuery q = financeiro::executar(db_,
                                       SelecaoParcelas + chaves.emRestricao(QStringLiteral("f.codorig")) +
                                           QStringLiteral(" ORDER BY f.codmov"),
                                       valoresDe(chaves));
    QList<ParcelaPagar> r;
    while (q.next()) r << parcelaDaLinha(q);
    return r;
}

Recusa BaixaPagar::inserirDinheiro(const ListaNumeros& chaves, const NovaParcela& p, const Operador& op,
                                   qint64* codmov) {
    return inserir(chaves, p, {QStringLiteral("D")}, op, codmov);
}

Recusa BaixaPagar::inserirChequeTerceiros(const ListaNumeros& chaves, const NovaParcela& p, qint64 codrec,
                                          const Operador& op, qint64* codmov) {
    return inserir(chaves, p, {QStringLiteral("CH"), codrec}, op, codmov);
}

// The checks that need no database come first. The payee's name is only checked here and is not
// handed on to inserir; salvar receives the names again in the request, by instalment key, and
// writes them on the leaf.
Recusa BaixaPagar::inserirChequeProprio(const ListaNumeros& chaves, const NovaParcela& p, int codcheque,
                                        const QString& favorecido, const Operador& op, qint64* codmov) {
    const QString atencao = QStringLiteral("Atenção!");
    if (codcheque <= 0) return {atencao, QStringLiteral("Você precisa escolher um cheque antes!")};
    const QString nome = favorecido.trimmed();
    if (nome.isEmpty()) return {atencao, QStringLiteral("Você precisa informar um favorecido antes de continuar!")};
    // Counted after trimming, blanks inside the name included: nine characters are refused, ten
    // pass.
    if (nome.size() < 10) return {atencao, FavorecidoIncompleto};
    return inserir(chaves, p, {QStringLiteral("CP"), 0, codcheque}, op, codmov);
}

namespace {

// Expects contasreceber under the alias r, as does the condition on other settlements below.
const QString SoCheques = QStringLiteral("r.moeda IN (SELECT codmoeda FROM cadmoeda WHERE tipo = 'CH')");

// A cheque may go to a supplier when it could be deposited: in the control,
// not deposited, in custody, passed on or settled in person.
bool chequeDisponivel(const QVariant& status, const QVariant& devolucoes) {
    // Both questions must be answered yes, as a cheque may be open to one action and closed to the
    // other. The list, the insertion and the saving share this function, so a change of the rule
    // reaches all three.
    const EstadoCheque e = estadosCheque::deCodigo(status);
    return estadosCheque::decidir(e, devolucoes.toInt(), AcaoCheque::Depositar).permitido &&
           estadosCheque::decidir(e, devolucoes.toInt(), AcaoCheque::PagarFornecedor).permitido;
}

// Not already in the instalments of a settlement being put together.
const QString ForaDeOutraBaixa = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM financeiroaux f JOIN contaspagar p ON p.coddebito = f.codorig"
    " WHERE f.codrec = r.codrec AND p.dtpagamento IS NULL)");

// A leaf that is free: never filled, linked to no payable, and not in the
// instalments of a settlement being put together.
const QString FolhaLivreSql = QStringLiteral(
    "c.DtPagamento IS NULL AND COALESCE(c.coddebito, 0) = 0 AND NOT EXISTS (SELECT 1 FROM financeiroaux f"
    " JOIN contaspagar p ON p.coddebito = f.codorig WHERE f.codcheque = c.CodCheque AND p.dtpagamento IS NULL)");

// The leaf's value agrees with the instalment: none yet, or the same to the cent.
bool valorDaFolhaConfere(const Dinheiro& folha, const Dinheiro& aPagar) {
    // A leaf without a value accepts any amount; one of 250.00 accepts 250.00 and refuses 250.01.
    return folha.ehZero() || folha.arredondar2() == aPagar.arredondar2();
}

} // namespace

// Nothing is locked here, so a leaf on the list may be taken before it is chosen; inserir applies
// the same condition again under a lock.
QList<FolhaLivre> BaixaPagar::folhasDisponiveis() {
    QSqlQuery q = financeiro::executar(
        db_, QStringLiteral("SELECT c.CodCheque, c.NumCheque, c.CodBanco, b.banco, c.Valor FROM cadchequeproprio c"
                            " LEFT JOIN bancos b ON b.codbanco = c.CodBanco WHERE ") +
                 FolhaLivreSql + QStringLiteral(" ORDER BY b.banco, c.NumCheque, c.CodCheque"));
    QList<FolhaLivre> r;
    while (q.next())
        r << FolhaLivre{q.value(0).toInt(), q.value(1).toLongLong(), q.value(2).toInt(), q.value(3).toString(),
                        Dinheiro::deBanco(q.value(4))};
    return r;
}

QList<ChequeRecebido> BaixaPagar::chequesDisponiveis() {
    QSqlQuery q = financeiro::executar(
        db_, QStringLiteral("SELECT r.codrec, r.NumCheque, c.cliente, r.vlliq, r.dtvencimento, r.StatusCH, r.QtDevolucao"
                            " FROM contasreceber r LEFT JOIN cadcliente c ON c.codcli = r.codcli WHERE ") +
                 SoCheques + QStringLiteral(" AND ") + ForaDeOutraBaixa +
                 QStringLiteral(" ORDER BY r.dtvencimento, c.cliente, r.codrec"));
    QList<ChequeRecebido> r;
    while (q.next()) {
        // The state rule lives in code rather than in the query, so the rows it refuses are
        // dropped while reading.
        if (!chequeDisponivel(q.value(5), q.value(6))) continue;
        r << ChequeRecebido{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                            Dinheiro::deBanco(q.value(3)), q.value(4).toDate()};
    }
    return r;
}

// Common path of the three ways to pay. The single write comes last, so every refusal returned
// from here happens before anything is stored; an empty Recusa means the instalment is in.
Recusa BaixaPagar::inserir(const ListaNumeros& chaves, const NovaParcela& p, const Pagador& pagador,
                           const Operador& op, qint64* codmov) {
    return financeiro::emTransacao(db_, [&]() -> Recusa {
        // The payables are locked, so two workstations adding instalments
        // to the same payables take turns and both see the other's.
        QSqlQuery l = financeiro::executar(
            db_,
            QStringLiteral("SELECT ") + ColunasTitulo + QStringLiteral(" FROM contaspagar p WHERE ") +
                chaves.emRestricao(QStringLiteral("p.coddebito")) + QStringLiteral(" ORDER BY ") + OrdemFavorecido +
                QStringLiteral(" FOR UPDATE"),
            valoresDe(chaves));
        QList<TituloBaixa> ts;
        while (l.next()) {
            // Position 15 is dtpagamento: a date there means the payable is settled and takes no
            // more instalments.
            if (!l.value(15).isNull())
                return {QStringLiteral("Atenção"),
                        QStringLiteral("O lançamento %1 já foi baixado em outra estação.").arg(l.value(0).toLongLong())};
            ts << tituloDaLinha(l);
        }
        // Fewer rows than keys means that a payable was deleted after the settlement was opened.
        if (ts.size() != chaves.tamanho())
            return {QStringLiteral("Atenção"), QStringLiteral("Um dos lançamentos não existe mais.")};
        // The sums are taken after the lock, so instalments that another workstation has just
        // added count against the balance.
        const ResumoBaixa r = resumir(ts, parcelas(chaves));
        // An instalment equal to the balance is accepted. With 40.00 open, an original of 40.00
        // passes and 40.01 is refused; interest plays no part in this test.
        if (p.original > r.saldo) return {QStringLiteral("Atenção!"), ParcelaMaiorQueSaldo};
        QSqlQuery n = financeiro::executar(
            db_,
            QStringLiteral("SELECT COUNT(*) FROM financeiroaux WHERE parcela >= ? AND ") +
                chaves.emRestricao(QStringLiteral("codorig")),
            [&] { QVariantList v{p.parcela}; v << valoresDe(chaves); return v; }());
        // The query counts numbers equal or higher, so numbering has to go up: after instalments 1
        // and 2, a new 2 is refused while 3 or 5 is accepted.
        if (n.next() && n.value(0).toInt() > 0) return {QStringLiteral("Atenção"), ParcelaJaLancada};
        QString numero;
        int bancoDoCheque = 0;
        // Zero means that no received cheque is involved. The cheque needs a lock of its own,
        // because a settlement of other payables does not wait on the payables locked above.
        if (pagador.codrec > 0) {
            QSqlQuery c = financeiro::executar(
                db_,
                QStringLiteral("SELECT r.NumCheque, r.StatusCH, r.QtDevolucao FROM contasreceber r WHERE r.codrec = ? AND ") +
                    SoCheques + QStringLiteral(" AND ") + ForaDeOutraBaixa + QStringLiteral(" FOR UPDATE"),
                {pagador.codrec});
            // No row means that the cheque is gone, is not of a cheque currency or already sits in
            // an open settlement. That includes this one, so the same cheque cannot be added
            // twice.
            if (!c.next() || !chequeDisponivel(c.value(1), c.value(2)))
                return {QStringLiteral("Atenção!"), ChequeIndisponivel};
            numero = c.value(0).toString();
        }
        if (pagador.codcheque > 0) {
            // The leaf is locked: a second workstation choosing it waits and
            // then finds it in this settlement.
            QSqlQuery c = financeiro::executar(
                db_,
                QStringLiteral("SELECT c.NumCheque, c.CodBanco, c.Valor FROM cadchequeproprio c WHERE c.CodCheque = ? AND ") +
                    FolhaLivreSql + QStringLiteral(" FOR UPDATE"),
                {pagador.codcheque});
            if (!c.next())
                return {QStringLiteral("Atenção!"), ChequeIndisponivel};
            // The comparison uses the amount to pay, with interest and discount in it, as that is
            // what the leaf will be worth.
            const Dinheiro valorFolha = Dinheiro::deBanco(c.value(2));
            if (!valorDaFolhaConfere(valorFolha, p.aPagar()))
                return {QStringLiteral("Atenção!"),
                        QStringLiteral("O cheque nº %1 tem o valor de %2 e a parcela paga %3. "
                                       "O valor a pagar precisa ser o valor do cheque.")
                            .arg(c.value(0).toString(), valorFolha.formatar(mascaras::Valor),
                                 p.aPagar().formatar(mascaras::Valor))};
            numero = c.value(0).toString();
            bancoDoCheque = c.value(1).toInt();
        }
        // Several currencies may share a type; the lowest code is taken, so the choice is the same
        // each time.
        QSqlQuery m = financeiro::executar(
            db_, QStringLiteral("SELECT codmoeda FROM cadmoeda WHERE tipo = ? ORDER BY codmoeda LIMIT 1"),
            {pagador.tipoMoeda});
        if (!m.next())
            return {QStringLiteral("Atenção"),
                    QStringLiteral("Moeda %1 não cadastrada no sistema!").arg(pagador.tipoMoeda)};
        // The first payable in payee order carries the instalment for the whole list through
        // codorig. salvar reads with the same order, so both steps agree on which one is first.
        const TituloBaixa& primeiro = ts.first();
        const bool funcionario = primeiro.tipo == TipoFavorecido::Funcionario;
        // Decides several columns at once. With a cheque of either sort the instalment has account
        // 0, the payable's branch, quitado 'S' and the cheque number; in cash it has the payable's
        // account, branch 1 and null for the last two.
        const bool cheque = pagador.codrec > 0 || pagador.codcheque > 0;
        // An own leaf names the first payable, a received cheque names the whole list, and cash
        // copies the first payable's history without accents.
        const QString historico =
            pagador.codcheque > 0 ? QStringLiteral("BAIXA DA CONTA DE CÓDIGO: ") + QString::number(primeiro.coddebito)
            : pagador.codrec > 0  ? QStringLiteral("PAGAMENTO REFERENTE À CONTA: ") + textoListaTitulos(chaves)
                                  : RemoverAcentos(primeiro.historico);
        // vlliq goes in with its sign turned, the counterpart of parcelaDaLinha. codbanco is the
        // leaf's own bank when an own cheque pays, and otherwise the account chosen for the
        // instalment.
        QSqlQuery i = financeiro::executar(
            db_,
            QStringLiteral("INSERT INTO financeiroaux (parcela, codmoeda, codconta, codorig, codfornec, codfunc, vlliq,"
                           " dtlancamento, dtvencimento, dtquitacao, historico, codusulancamento, codbanco,"
                           " vldesconto, vljuros, vlorig, codfilial, quitado, codrec, numerocheque, codcheque)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, CURDATE(), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {p.parcela, m.value(0).toInt(), cheque ? 0 : primeiro.codconta, primeiro.coddebito,
             funcionario ? 0 : primeiro.codigoFavorecido, funcionario ? primeiro.codigoFavorecido : 0,
             (-p.aPagar()).paraDecimal(2), primeiro.vencimento, p.pagamento, historico, op.codigo,
             pagador.codcheque > 0 ? bancoDoCheque : p.conta, p.desconto.paraDecimal(2), p.juros.paraDecimal(2),
             p.original.paraDecimal(2), cheque ? QVariant(primeiro.filial) : QVariant(1),
             cheque ? QVariant(QStringLiteral("S")) : QVariant(), pagador.codrec,
             cheque ? QVariant(numero) : QVariant(), pagador.codcheque});
        // The caller may pass null when it has no use for the key. salvar later expects these keys
        // in the request.
        if (codmov) *codmov = i.lastInsertId().toLongLong();
        return {};
    });
}

int BaixaPagar::excluirParcelas(const QList<qint64>& codmovs) {
    // Stops before a restriction is built from an empty list.
    if (codmovs.isEmpty()) return 0;
    ListaNumeros l;
    for (const qint64 c : codmovs) l.acrescentar(c);
    // The join limits the deletion to instalments whose payable is still open. The count returned
    // can therefore be lower than the number of keys asked for.
    return financeiro::executar(db_,
                                QStringLiteral("DELETE f FROM financeiroaux f JOIN contaspagar p ON p.coddebito = f.codorig"
                                               " WHERE p.dtpagamento IS NULL AND ") +
                                    l.emRestricao(QStringLiteral("f.codmov")),
                                valoresDe(l))
        .numRowsAffected();
}

namespace {
// Carries a refusal out of the transaction as an exception. In salvar a refusal can come after
// rows have been written, so an ordinary return, which ends the transaction as a success, would
// not do.
struct Desistencia {
    Recusa recusa;
};
} // namespace

// Turns the stored instalments into a settlement. The order matters: payables and instalments are
// locked and checked, the plan is made, the balance payable and the journal are written, the
// payables are closed, and then the cheques and leaves follow. A refusal at one of these steps
// abandons the whole, so the caller gets either a complete result or just the refusal.
ResultadoBaixa BaixaPagar::salvar(const PedidoBaixa& pedido) {
    const QString atencao = QStringLiteral("Atenção");
    const QString nadaGravado = QStringLiteral(" Nada foi gravado.");
    try {
        return financeiro::emTransacao(db_, [&]() -> ResultadoBaixa {
            // The payables, locked until the end: a second workstation saving
            // the same payables waits here and then finds them settled.
            QSqlQuery l = financeiro::executar(
                db_,
                QStringLiteral("SELECT ") + ColunasTitulo + QStringLiteral(" FROM contaspagar p WHERE ") +
                    pedido.chaves.emRestricao(QStringLiteral("p.coddebito")) + QStringLiteral(" ORDER BY ") +
                    OrdemFavorecido + QStringLiteral(" FOR UPDATE"),
                valoresDe(pedido.chaves));
            ContasPagar contas(db_);
            // Read once and used twice: to judge the payables below and to decide whether the
            // balance payable starts out released.
            const bool bloqueio = contas.bloqueioAtivo(pedido.filial);
            QList<TituloBaixa> ts;
            QSet<QString> favorecidos;
            while (l.next()) {
                const TituloBaixa t = tituloDaLinha(l);
                // The state comes from the payment date and the release mark just read under the
                // lock, not from what the screen showed.
                const EstadoPagar e = estadosPagar::estado(l.value(15), l.value(16), bloqueio);
                if (e == EstadoPagar::Quitado)
                    throw Desistencia{{atencao, QStringLiteral("O lançamento %1 já foi baixado em outra estação.")
                                                        .arg(t.coddebito) +
                                                    nadaGravado}};
                if (e == EstadoPagar::Bloqueado) throw Desistencia{{atencao, MenuBaixaPagar::NaoLiberado}};
                // The kind is part of the key, so supplier 12 and employee 12 count as two payees.
                favorecidos.insert(estadosPagar::letra(t.tipo) + QString::number(t.codigoFavorecido));
                ts << t;
            }
            if (ts.size() != pedido.chaves.tamanho())
                throw Desistencia{{atencao, QStringLiteral("Um dos lançamentos não existe mais.") + nadaGravado}};
            if (favorecidos.size() > 1) throw Desistencia{{atencao, MenuBaixaPagar::FavorecidosMistos}};

            // A read of its own instead of parcelas(), because these rows must stay locked until
            // the settlement is written.
            QSqlQuery pq = financeiro::executar(db_,
                                                SelecaoParcelas +
                                                    pedido.chaves.emRestricao(QStringLiteral("f.codorig")) +
                                                    QStringLiteral(" ORDER BY f.codmov FOR UPDATE"),
                                                valoresDe(pedido.chaves));
            QList<ParcelaPagar> ps;
            while (pq.next()) ps << parcelaDaLinha(pq);
            if (ps.isEmpty()) throw Desistencia{{atencao, QStringLiteral("Insira parcelas antes de salvar!")}};
            // Compares what is stored with what the operator saw. Both lists are sorted, so order
            // does not matter, while an added or a deleted instalment does: 7, 8, 9 stored against
            // 7, 8 expected is refused.
            QList<qint64> lidas;
            for (const ParcelaPagar& p : ps) lidas << p.codmov;
            QList<qint64> esperadas = pedido.parcelas;
            std::sort(lidas.begin(), lidas.end());
            std::sort(esperadas.begin(), esperadas.end());
            if (lidas != esperadas)
                throw Desistencia{{atencao, QStringLiteral("As parcelas desta baixa foram alteradas em outra estação. "
                                                           "Feche a baixa e abra-a novamente.") +
                                                nadaGravado}};
            // Checks the stored amounts before they are shared out: 60.00 plus 2.00 interest less
            // 1.00 discount must be 61.00 paid, compared in cents. Negative parts are refused
            // because the rounding in ratear counts on positive amounts.
            for (const ParcelaPagar& p : ps)
                if ((p.original + p.juros - p.desconto).centavos() != p.pago.centavos() || p.original.negativo() ||
                    p.juros.negativo() || p.desconto.negativo())
                    throw Desistencia{{atencao, QStringLiteral("A parcela %1 não confere: valor original, juros e "
                                                               "desconto não somam o valor pago.")
                                                        .arg(p.parcela) +
                                                    nadaGravado}};

            const ResumoBaixa r = resumir(ts, ps);
            // Keeps the order of the locking read, which decides from which payables the balance
            // is taken first.
            QList<std::pair<qint64, Dinheiro>> valores;
            for (const TituloBaixa& t : ts) valores << std::make_pair(t.coddebito, t.valor);
            const std::optional<PlanoBaixa> plano = planejarBaixa(valores, r.original, r.juros, r.desconto);
            if (!plano)
                throw Desistencia{{atencao, QStringLiteral("As parcelas somam mais que o valor dos lançamentos.") +
                                                nadaGravado}};
            ResultadoBaixa res;
            res.saldo = plano->saldo;
            const TituloBaixa& primeiro = ts.first();
            // The balance can only be positive here, as planejarBaixa gives no plan for a negative
            // one.
            if (!plano->saldo.ehZero()) {
                if (!pedido.gerarSaldo)
                    throw Desistencia{{atencao, QStringLiteral("Ainda existe saldo a parcelar.") + nadaGravado}};
                // The balance payable: the first payable's payee and texts as
                // they are, under the entry's rules (blocked while the payment
                // block is on).
                const auto codigo = [&](TipoFavorecido t) {
                    // Fills the one column that matches the payee's kind and gives 0 for the other
                    // two.
                    return primeiro.tipo == t ? primeiro.codigoFavorecido : 0;
                };
                QSqlQuery ins = financeiro::executar(
                    db_,
                    QStringLiteral("INSERT INTO contaspagar (codfornec, codfunc, codmedico, dtlancamento,"
                                   " dtvencimento, valor, moeda, historico, codconta, codbanco, tipo, numnota,"
                                   " Duplicata, liberado, quitado, CodFilial, DocRecebido, vljuros, vldesconto, vlpago,"
                                   " Usuario, CodUsuario) VALUES (?, ?, ?, CURDATE(), ?, CAST(? AS DECIMAL(20,4)), ?,"
                                   " ?, ?, ?, ?, ?, ?, ?, 'N', ?, ?, 0, 0, 0, ?, ?)"),
                    {codigo(TipoFavorecido::Fornecedor), codigo(TipoFavorecido::Funcionario),
                     codigo(TipoFavorecido::Medico), primeiro.vencimento, plano->saldo.paraBanco(), primeiro.moeda,
                     primeiro.historico, primeiro.codconta, primeiro.codbanco,
                     primeiro.tipoTitulo.isEmpty() ? QStringLiteral("A") : primeiro.tipoTitulo, primeiro.numnota,
                     primeiro.duplicata, bloqueio ? QStringLiteral("N") : QStringLiteral("S"), primeiro.filial,
                     primeiro.docRecebido.isEmpty() ? QStringLiteral("S") : primeiro.docRecebido,
                     pedido.operador.login, pedido.operador.codigo});
                // The new key is not in `pedido.chaves`, so the updates below pass the balance
                // payable by and it stays open.
                res.novoTitulo = ins.lastInsertId().toLongLong();
            }

            // The journal: one line per instalment.
            for (const ParcelaPagar& p : ps)
                financeiro::executar(
                    db_,
                    QStringLiteral("INSERT INTO cadmovimento (NumDoc, Historico, CodFilial, VlLiquido, codmovfin,"
                                   " CodFornec, CodUsur, Usuario, EntSai, Tipo, DtOperacao, HrOperacao, CodFunc,"
                                   " VlBruto, VlDesconto, vljuros) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'S', 'D', ?,"
                                   " CURTIME(), ?, ?, ?, ?)"),
                    {p.codmov, p.historico, pedido.filial, p.pago.paraBanco(), p.codmov, p.codfornec,
                     pedido.operador.codigo, pedido.operador.login, p.quitacao, p.codfunc, p.original.paraBanco(),
                     p.desconto.paraBanco(), p.juros.paraBanco()});

            // The payables: the part of the balance each one gives up, then
            // the guarded settlement.
            QHash<qint64, const ParcelaPagar*> primeiraParcela;
            // Keeps the first instalment of each codorig, the one with the lowest codmov given the
            // order of the read. The map holds pointers into `ps`, so that list must not change
            // while the map is in use.
            for (const ParcelaPagar& p : ps)
                if (!primeiraParcela.contains(p.codorig)) primeiraParcela.insert(p.codorig, &p);
            for (const ItemPlano& i : plano->itens) {
                // Lowers the value to the part settled now before the payable is closed. If 30.00
                // of 100.00 moved to the balance payable, 70.00 stays here, and the two still add
                // up to the old value.
                if (i.valor != i.valorAntes)
                    financeiro::executar(db_,
                                         QStringLiteral("UPDATE contaspagar SET valor = CAST(? AS DECIMAL(20,4))"
                                                        " WHERE coddebito = ? AND dtpagamento IS NULL"),
                                         {i.valor.paraBanco(), i.coddebito});
                // Null for a payable that no instalment points to. As inserir ties instalments to
                // the first payable, the others normally take the date and the account from the
                // request.
                const ParcelaPagar* pp = primeiraParcela.value(i.coddebito);
                const QDate data = pp ? pp->quitacao : pedido.pagamento;
                const int conta = pp ? pp->codbanco : pedido.conta;
                // A false result means the payable could not be closed, and the whole settlement
                // is given up, with the rows already written for the other payables.
                if (!contas.quitar(i.coddebito, data, i.pago, i.juros, i.desconto, conta, pedido.operador.codigo,
                                   pedido.filial))
                    throw Desistencia{{atencao, QStringLiteral("O lançamento %1 já foi baixado em outra estação.")
                                                        .arg(i.coddebito) +
                                                    nadaGravado}};
            }

            // Every payable knows its settlement (the first payable's key, as
            // the instalments carry it): a reversal undoes it whole.
            financeiro::executar(db_,
                                 QStringLiteral("UPDATE contaspagar SET CodBaixa = ? WHERE ") +
                                     pedido.chaves.emRestricao(QStringLiteral("coddebito")),
                                 [&] { QVariantList v{primeiro.coddebito}; v << valoresDe(pedido.chaves); return v; }());

            // The received cheques pass to the payee: the cheque's state, its
            // history line, the record of the payment and its bearer.
            Historicos historicos(db_);
            // Remembers that a received cheque took part, for the currency update at the end, and
            // makes the name lookup below run once.
            bool comCheque = false;
            QString nomeFavorecido;
            for (const ParcelaPagar& p : ps) {
                if (p.codrec <= 0) continue;
                // The locking read of the payables carries no names, so the payee's name is
                // fetched when the first received cheque turns up.
                if (!comCheque) nomeFavorecido = titulos(ListaNumeros::de(primeiro.coddebito)).value(0).favorecido;
                comCheque = true;
                // The test for other settlements is left out here, since it is this very
                // instalment that holds the cheque.
                QSqlQuery c = financeiro::executar(
                    db_,
                    QStringLiteral("SELECT r.StatusCH, r.QtDevolucao FROM contasreceber r WHERE r.codrec = ? AND ") +
                        SoCheques + QStringLiteral(" FOR UPDATE"),
                    {p.codrec});
                // Reads the state and then changes it only if it is still the same, expecting
                // exactly one row. The null-safe <=> lets a null status match itself, and a null
                // return count is taken as 0 on both sides. If the first test fails, the update is
                // not run at all.
                if (!c.next() || !chequeDisponivel(c.value(0), c.value(1)) ||
                    financeiro::executar(db_,
                                         QStringLiteral("UPDATE contasreceber SET StatusCH = 'PF', TransfFornec = 'S',"
                                                        " dtquitacao = CURDATE(), CodDebito = ? WHERE codrec = ?"
                                                        " AND StatusCH <=> ? AND COALESCE(QtDevolucao, 0) = ?"),
                                         {primeiro.coddebito, p.codrec, c.value(0), c.value(1).toInt()})
                            .numRowsAffected() != 1)
                    throw Desistencia{{atencao, QStringLiteral("O cheque %1 foi usado ou movido em outra estação.")
                                                        .arg(p.numerocheque) +
                                                    nadaGravado}};
                // The statement line takes what the instalment paid, not the face value of the
                // cheque.
                historicos.extratoCheque(p.codrec, p.pago, textosCheque::pagamentoFornecedor(nomeFavorecido),
                                         pedido.operador);
                financeiro::executar(
                    db_,
                    QStringLiteral("INSERT INTO pagtitulo (codrec, valor, numcheque, numbanco, codusuario, usuario,"
                                   " dtlancamento, hrlancamento, coddebito) VALUES (?, CAST(? AS DECIMAL(20,4)), '0', '0',"
                                   " ?, ?, CURDATE(), CURTIME(), ?)"),
                    {p.codrec, p.pago.paraBanco(), pedido.operador.codigo, pedido.operador.login, primeiro.coddebito});
                const bool funcionario = primeiro.tipo == TipoFavorecido::Funcionario;
                historicos.portador(
                    p.codrec,
                    QStringLiteral("Pagamento a Fornecedor ref. Lançamento: ") + QString::number(primeiro.coddebito) +
                        historicos.momentoPor(pedido.operador.login),
                    {funcionario ? int(primeiro.codigoFavorecido) : 0, 0, funcionario ? 0 : int(primeiro.codigoFavorecido)},
                    pedido.operador);
            }
            // The own-cheque leaves: filled and linked to the first payable
            // now, each only while it is still free.
            for (const ParcelaPagar& p : ps) {
                // Skips instalments paid in cash or with a received cheque.
                if (p.codcheque <= 0) continue;
                QString favorecido = pedido.favorecidos.value(p.codmov).trimmed();
                // A name given for the instalment wins. Without one, a single payable lends its
                // payee's name, while several get a collective text with their list.
                if (favorecido.isEmpty())
                    favorecido = pedido.chaves.tamanho() < 2
                                     ? titulos(ListaNumeros::de(primeiro.coddebito)).value(0).favorecido
                                     : QStringLiteral("DIVERSOS FORNECEDORES LANC. ") + textoListaTitulos(pedido.chaves);
                // The condition repeats the checks made when the instalment was added, as the leaf
                // may have changed since. A leaf with value 0 takes the amount paid; one with a
                // value must be less than half a cent away, so 250.00 does not pass for 250.01.
                // That is why the amount is bound twice, once to fill and once to compare.
                if (financeiro::executar(
                        db_,
                        QStringLiteral("UPDATE cadchequeproprio SET DtEmissaoCheque = CURDATE(), DtPagamento = ?,"
                                       " Historico = ?, Favorecido = ?,"
                                       " Valor = IF(Valor = 0, CAST(? AS DECIMAL(20,4)), Valor),"
                                       " UsuarioPagamento = ?, CodUsuarioPagamento = ?, coddebito = ?"
                                       " WHERE CodCheque = ? AND DtPagamento IS NULL AND COALESCE(coddebito, 0) = 0"
                                       " AND (Valor = 0 OR ABS(Valor - CAST(? AS DECIMAL(20,4))) < 0.005)"),
                        {p.quitacao,
                         (QStringLiteral("BAIXA DE CONTA A PAGAR DE NÚMERO ") + textoListaTitulos(pedido.chaves)).left(200),
                         favorecido.left(80), p.pago.paraBanco(), pedido.operador.login, pedido.operador.codigo,
                         primeiro.coddebito, p.codcheque, p.pago.paraBanco()})
                        .numRowsAffected() != 1)
                    throw Desistencia{{atencao, QStringLiteral("O cheque nº %1 foi usado em outra estação ou mudou de "
                                                               "valor.")
                                                        .arg(p.numerocheque) +
                                                    nadaGravado}};
            }
            // One received cheque is enough to give all the payables the cheque currency, the
            // lowest code of type 'CH' as in inserir. Cash and own leaves leave the currency
            // alone, and the balance payable keeps the one it copied.
            if (comCheque)
                financeiro::executar(db_,
                                     QStringLiteral("UPDATE contaspagar SET moeda = (SELECT codmoeda FROM cadmoeda"
                                                    " WHERE tipo = 'CH' ORDER BY codmoeda LIMIT 1) WHERE ") +
                                         pedido.chaves.emRestricao(QStringLiteral("coddebito")),
                                     valoresDe(pedido.chaves));
            // Reached only when all steps succeeded: the refusal stays empty, the balance is set,
            // and novoTitulo is filled if a balance payable was created.
            return res;
        });
    } catch (const Desistencia& d) {
        // Starts from a fresh result, so no balance or new key from the abandoned work reaches the
        // caller. Other exceptions are not caught here and go on to the caller.
        ResultadoBaixa r;
        r.recusa = d.recusa;
        return r;
    }
}

} // namespace telvara::pagar

/*
 * Builds the statements of the two reconciliation lists and carries out the actions on their
 * entries. A list method returns only SQL and values: the shared joins, the state condition, the
 * filter, then the ordering, with values added in the order their placeholders appear.
 * Reconciling, undoing, closing and sending back one entry go through EstadosReceber, whose
 * refusal becomes kMovido. The bulk reconciliation, the cancellation and the receipt edit write
 * their own SQL and repeat the from-state in the WHERE, so an entry moved since it was listed is
 * left alone. No state is kept here between calls.
 */
#include "treasury/ConciliacaoRepositorio.h"

#include "core/Auxiliares.h"
#include "core/BancoDados.h"
#include "core/Configuracao.h"
#include "financeiro/EstadosReceber.h"
#include "financeiro/ExecucaoSql.h"
#include "financeiro/Historicos.h"
#include "financeiro/ListaNumeros.h"
#include "financeiro/Reserva.h"

namespace telvara::tesouraria {

namespace {

// Shared refusal for an entry that is gone or no longer in the state the action needs. It tells
// the user the list was refreshed, but nothing here reloads it; that is left to the caller.
const QString kMovido =
    QStringLiteral("Este lançamento foi alterado em outra estação. A lista foi atualizada; confira e tente de novo.");

QString contendo(const QString& texto) { return contendoTexto(texto); }

// The rows both lists start from: own entries of the branch whose customer
// and first payment form exist.
QString origem() {
    // The current form (m) is a LEFT JOIN because each list has its own rule on whether it must
    // exist. The branch placeholder comes after any in the caller's SELECT and before the
    // filter's, and the values must follow that order.
    return QStringLiteral(" FROM contasreceber r JOIN cadcliente c ON c.codcli = r.codcli"
                          " JOIN cadmoeda mo ON mo.codmoeda = r.moedaorig"
                          " LEFT JOIN cadmoeda m ON m.codmoeda = r.moeda"
                          " WHERE r.codfilial = ? AND ") +
           estadosReceber::condicaoDaCasa(QStringLiteral("r"));
}

// The order list is compared as text, so a typed 12 also finds a list holding 3128, while numped
// must be equal to the number.
void filtrar(ComandoConciliacao& c, const FiltroConciliacao& f) {
    // An empty text keeps the rows that carry an order list (or whose order
    // number is none at all), as the digits of nothing are zeros.
    filtrarLista(c, f.campo, f.texto, QStringLiteral("(r.PedidosCR LIKE ? OR r.numped = ?)"),
                 {contendo(f.texto), SomenteNumeros(f.texto).toLongLong()});
}

ResultadoConciliacao recusa(const QString& texto) { return {false, texto, 0, 0}; }
// The batch actions start from feito(0) and fill in the counts, so ok stays true even when every
// entry was left out.
ResultadoConciliacao feito(int n = 1) { return {true, {}, n, 0}; }

QString parcelaCancelada(const QString& login, const LancamentoConciliacao& l) {
    return QStringLiteral("Parcela cancelada na conciliação pelo usuário: ") + login +
           QStringLiteral(". Essa parcela pertencia ao cliente ") + RemoverAcentos(l.cliente) +
           QStringLiteral(" e era no valor de ") + textosAuditoria::valor(l.valor) +
           QStringLiteral(" numero do lancamento: ") + QString::number(l.codrec);
}

} // namespace

QString contendoTexto(const QString& texto) { return QStringLiteral("%") + escaparLike(texto) + QStringLiteral("%"); }

// `pedido` goes into the SQL as it stands, so it must be fixed text with one placeholder for each
// item of valoresPedido, in the same order. Call this after the WHERE and before the ORDER BY is
// added.
void filtrarLista(ComandoConciliacao& c, CampoFiltro campo, const QString& texto, const QString& pedido,
                  const QVariantList& valoresPedido) {
    // The order case returns because its values are already in; the other cases break to the
    // shared line below, which adds one value. A new field therefore needs a case that adds
    // exactly one placeholder, or its own return.
    switch (campo) {
    case CampoFiltro::Pedido:
        c.sql += QStringLiteral(" AND ") + pedido;
        c.valores << valoresPedido;
        return;
    case CampoFiltro::Cliente: c.sql += QStringLiteral(" AND c.cliente LIKE ?"); break;
    case CampoFiltro::Cnpj: c.sql += QStringLiteral(" AND c.cnpj LIKE ?"); break;
    }
    // An empty text gives "%%", which keeps every row whose column is not null.
    c.valores << contendoTexto(texto);
}

// The positions must match the values of CampoFiltro: index 1, "CLIENTE", is CampoFiltro::Cliente.
const QStringList& ConciliacaoRepositorio::camposFiltro() {
    static const QStringList c{QStringLiteral("PEDIDO"), QStringLiteral("CLIENTE"), QStringLiteral("CNPJ")};
    return c;
}

ComandoConciliacao ConciliacaoRepositorio::aConciliar(const FiltroConciliacao& f) {
    ComandoConciliacao c;
    // The test on CodMarcacao <> 0 keeps unreserved rows unmarked even when the user is 0. In the
    // same way, numped <> 0 stops an entry without an order from taking a receipt of order 0.
    // Requiring m.codmoeda undoes the LEFT JOIN, so an entry without a current form is not listed.
    c.sql = QStringLiteral("SELECT IF(r.CodMarcacao = ? AND r.CodMarcacao <> 0, 'X', ' ') AS X,"
                           " r.dtfaturamento, r.codcli, c.cliente, m.moeda,"
                           " COALESCE(r.PedidosCR, CAST(r.numped AS CHAR)) AS PEDIDOS, r.vlliq, r.codrec, r.numped,"
                           " r.PedidosCR, r.Recibo, (SELECT MAX(rc.codrecibo) FROM recibo rc WHERE rc.numped = r.numped"
                           " AND r.numped <> 0) AS codrecibo, r.NossoNumero, r.parcela, r.dtvencimento, r.dtquitacao,"
                           " r.dtRecebimento, r.cxencerrado, r.CodChamado, r.moeda AS codmoeda, r.dtcancelamento,"
                           " r.obs") +
            origem() + QStringLiteral(" AND m.codmoeda IS NOT NULL AND r.confirmado = 'X' AND r.DtConciliacao IS NULL AND ") +
            estadosReceber::condicao(EstadoReceber::CaixaEncerrado, QStringLiteral("r"));
    // The user comes first because its placeholder is in the SELECT, ahead of the branch in the
    // WHERE.
    c.valores << f.usuario << f.filial;
    filtrar(c, f);
    c.sql += QStringLiteral(" ORDER BY r.dtfaturamento DESC, c.cliente, r.codrec");
    return c;
}

ComandoConciliacao ConciliacaoRepositorio::conciliados(const FiltroConciliacao& f) {
    ComandoConciliacao c;
    // Card entries are shown under the form they were taken in; every other
    // one under its current form, which must exist.
    c.sql = QStringLiteral("SELECT r.dtfaturamento, COALESCE(r.PedidosCR, CAST(r.numped AS CHAR)) AS PEDIDOS,"
                           " IF(mo.tipo = 'CC', mo.moeda, m.moeda) AS moeda, r.vlliq, c.cliente, r.codrec, r.numped,"
                           " r.codcli, r.DtConciliacao") +
            origem() + QStringLiteral(" AND (mo.tipo = 'CC' OR m.codmoeda IS NOT NULL) AND r.confirmado = 'X' AND ") +
            estadosReceber::condicao(EstadoReceber::Conciliado, QStringLiteral("r"));
    // Only the branch is bound, as this list has no "X" column and ignores f.usuario.
    c.valores << f.filial;
    filtrar(c, f);
    c.sql += QStringLiteral(" ORDER BY r.dtfaturamento DESC, c.cliente, r.codrec");
    return c;
}

int ConciliacaoRepositorio::normalizarAoAbrir() {
    // A list longer than PedidosCR can hold is skipped, not cut. Rows already copied no longer
    // differ, so running it again leaves them alone.
    Consulta q(QStringLiteral("UPDATE contasreceber SET PedidosCR = pedidos WHERE confirmado = 'X'"
                              " AND DtConciliacao IS NULL AND ") +
               estadosReceber::condicao(EstadoReceber::CaixaEncerrado) + QStringLiteral(" AND ") +
               estadosReceber::condicaoDaCasa() +
               QStringLiteral(" AND COALESCE(PedidosCR, '') <> '' AND COALESCE(pedidos, '') <> ''"
                              " AND PedidosCR <> pedidos AND CHAR_LENGTH(pedidos) <= ?"));
    q.bind(limites::PedidosCR).exigir();
    return q.linhasAfetadas();
}

// Reads the entry whatever its state or branch, so callers must check those themselves. The LEFT
// JOIN still finds an entry whose customer is missing, with an empty name.
std::optional<LancamentoConciliacao> ConciliacaoRepositorio::lancamento(qint64 codrec) {
    Consulta q(QStringLiteral("SELECT r.codrec, r.numped, r.codcli, c.cliente, r.vlliq, r.dtcancelamento, r.obs,"
                              " r.PedidosCR, r.Recibo, (SELECT MAX(rc.codrecibo) FROM recibo rc"
                              " WHERE rc.numped = r.numped AND r.numped <> 0) AS codrecibo"
                              " FROM contasreceber r LEFT JOIN cadcliente c ON c.codcli = r.codcli WHERE r.codrec = ?"));
    q.bind(codrec).exigir();
    if (!q.proximo()) return std::nullopt;
    LancamentoConciliacao l;
    // The positions follow the SELECT above; change both together. A null dtcancelamento gives an
    // invalid date, which callers read as not pre-cancelled, and a null receipt gives 0.
    l.codrec = q.valor(0).toLongLong();
    l.numped = q.valor(1).toLongLong();
    l.codcli = q.valor(2).toInt();
    l.cliente = q.valor(3).toString();
    l.valor = Dinheiro::deBanco(q.valor(4));
    l.cancelamento = q.valor(5).toDate();
    l.obs = q.valor(6).toString();
    l.pedidosCR = q.valor(7).toString();
    l.recibo = q.valor(8).toString();
    l.codrecibo = q.valor(9).toLongLong();
    return l;
}

ResultadoConciliacao ConciliacaoRepositorio::marcar(qint64 codrec, int usuario) {
    EstadosReceber estados;
    if (estados.estadoAtual(codrec) != EstadoReceber::CaixaEncerrado) return recusa(kMovido);
    // Calling again with the same user takes the mark off. Only another user's reservation has a
    // message of its own; any other failure is reported as a moved entry.
    const ResultadoReserva r = ReservaLancamentos(reservaveis::contasReceber()).alternar(codrec, usuario);
    if (r.situacao == ResultadoReserva::DeOutroUsuario) return recusa(r.mensagem());
    if (!r.aceito()) return recusa(kMovido);
    return feito();
}

ResultadoConciliacao ConciliacaoRepositorio::conciliar(qint64 codrec) {
    const std::optional<LancamentoConciliacao> l = lancamento(codrec);
    if (!l) return recusa(kMovido);
    // Checked here so that the user gets the real reason instead of the general message about
    // another station.
    if (l->cancelamento.isValid()) return recusa(QStringLiteral("Recibo pré-cancelado"));
    if (!EstadosReceber().aplicar(codrec, OperacaoReceber::Conciliar)) return recusa(kMovido);
    return feito();
}

ResultadoConciliacao ConciliacaoRepositorio::conciliarTodos(const QList<qint64>& codrecs) {
    if (codrecs.isEmpty()) return feito(0);
    // Pre-cancelled entries stay out, as they do one by one.
    const ListaNumeros lista = [&] {
        ListaNumeros l;
        for (qint64 c : codrecs) l.acrescentar(c);
        return l;
    }();
    ResultadoConciliacao r = feito(0);
    financeiro::emTransacao(BancoDados::conexao(), [&] {
        // One UPDATE for the whole list; entries that are pre-cancelled or have left the state
        // simply do not match.
        QSqlQuery q = financeiro::executar(
            BancoDados::conexao(),
            QStringLiteral("UPDATE contasreceber SET DtConciliacao = CURDATE() WHERE dtcancelamento IS NULL AND ") +
                lista.emRestricao(QStringLiteral("codrec")) + QStringLiteral(" AND ") +
                estadosReceber::condicao(EstadoReceber::CaixaEncerrado) + QStringLiteral(" AND ") +
                estadosReceber::condicaoDaCasa(),
            lista.valores());
        r.feitos = q.numRowsAffected();
    });
    // With 5 entries, one pre-cancelled and one moved meanwhile, 3 rows change and 2 count as
    // refused.
    r.recusados = lista.tamanho() - r.feitos;
    return r;
}

ResultadoConciliacao ConciliacaoRepositorio::desfazer(qint64 codrec) {
    if (!EstadosReceber().aplicar(codrec, OperacaoReceber::Desconciliar)) return recusa(kMovido);
    return feito();
}

ResultadoConciliacao ConciliacaoRepositorio::encerrar(const QList<qint64>& codrecs,
                                                      const std::function<void(int)>& progresso) {
    ResultadoConciliacao r = feito(0);
    QSqlDatabase db = BancoDados::conexao();
    financeiro::emTransacao(db, [&] {
        // Uses the connection of the open transaction, so all the closings are committed together.
        // A refused entry is counted and does not stop the rest.
        EstadosReceber estados(db);
        int i = 0;
        for (qint64 codrec : codrecs) {
            if (estados.aplicar(codrec, OperacaoReceber::FecharConciliacao))
                ++r.feitos;
            else
                ++r.recusados;
            // Told 1, 2, 3 and so on for refused entries too, while the transaction is still open,
            // so the callback should be short.
            if (progresso) progresso(++i);
        }
    });
    return r;
}

ResultadoConciliacao ConciliacaoRepositorio::voltarParaRecebimentos(qint64 codrec) {
    if (!EstadosReceber().aplicar(codrec, OperacaoReceber::EstornarConciliacao)) return recusa(kMovido);
    return feito();
}

ResultadoConciliacao ConciliacaoRepositorio::processarCancelamento(qint64 codrec, const Operador& op) {
    // Read before the deletion, because the receipts, the reason and the audit text all come from
    // the row about to go.
    const std::optional<LancamentoConciliacao> l = lancamento(codrec);
    if (!l) return recusa(kMovido);
    if (!l->cancelamento.isValid()) return recusa(QStringLiteral("Este lançamento não está pré-cancelado."));
    // The receipts that settled the entry; the order's receipt when it names none.
    ListaNumeros recibos = ListaNumeros::ler(l->recibo);
    // An entry naming 12,15 cancels both receipts; one naming none falls back to the highest
    // codrecibo of its order. If the list is still empty, no receipt is touched.
    if (recibos.vazia()) recibos = ListaNumeros::de(l->codrecibo);
    QSqlDatabase db = BancoDados::conexao();
    const bool ok = financeiro::emTransacao(db, [&] {
        QSqlQuery apagar = financeiro::executar(
            db,
            QStringLiteral("DELETE FROM contasreceber WHERE codrec = ? AND dtcancelamento IS NOT NULL AND ") +
                estadosReceber::condicao(EstadoReceber::CaixaEncerrado),
            {codrec});
        // The DELETE repeats both conditions, so a change made since the read ends here, before
        // any receipt or audit line is written.
        if (apagar.numRowsAffected() != 1) return false;
        if (!recibos.vazia()) {
            // Same order as the placeholders: user code, login, the reason cut to 200 characters,
            // then the receipt numbers.
            QVariantList v{op.codigo, op.login, l->obs.left(200)};
            v << recibos.valores();
            financeiro::executar(db,
                                 QStringLiteral("UPDATE recibo SET DtCancel = CURDATE(), Cancelado = 'S',"
                                                " CodUsurCanc = ?, UsurCanc = ?, MotCancelamento = ? WHERE ") +
                                     recibos.emRestricao(QStringLiteral("codrecibo")),
                                 v);
        }
        Historicos(db).auditoria(l->numped, parcelaCancelada(op.login, *l));
        return true;
    });
    if (!ok) return recusa(kMovido);
    return feito();
}

ResultadoConciliacao ConciliacaoRepositorio::alterarRecibos(qint64 codrec, const QString& digitado) {
    QString erro;
    // Two separate refusals: text that is not a list of numbers, then a list too long for the
    // column. Either one stops before the database is touched.
    const std::optional<ListaNumeros> lista = ListaNumeros::lerDigitado(digitado.trimmed(), &erro);
    if (!lista) return recusa(erro);
    const std::optional<QString> texto =
        lista->textoParaColuna(limites::Recibo, QStringLiteral("Os números dos recibos"), &erro);
    if (!texto) return recusa(erro);
    Consulta q(QStringLiteral("UPDATE contasreceber SET Recibo = ? WHERE codrec = ? AND ") +
               estadosReceber::condicao(EstadoReceber::CaixaEncerrado));
    q.bind(*texto).bind(codrec).exigir();
    // MySQL may report no affected row when the new value equals the old one, so the entry is read
    // again. The stored text is parsed and rewritten before comparing, so only the numbers decide,
    // not how they were spaced.
    if (q.linhasAfetadas() != 1) {
        // Same text as stored counts as done.
        const std::optional<LancamentoConciliacao> l = lancamento(codrec);
        if (!l || ListaNumeros::ler(l->recibo).texto() != *texto) return recusa(kMovido);
    }
    return feito();
}

bool ConciliacaoRepositorio::privilegiado(int usuario) {
    // Zero and negative users are refused before the setting is read, so a 0 in the list gives
    // nobody access.
    return usuario > 0 && Configuracao::listaInteiros(QStringLiteral("UsuariosPrivilegiados")).contains(usuario);
}

} // namespace telvara::tesouraria

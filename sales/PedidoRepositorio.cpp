/*
 * Reads, creates, totals, saves and deletes rows of pedido, together with the lines, calls,
 * instalments and product stock tied to them. Plain reads run one query and hand back a struct or
 * an already executed Consulta. Saving, deleting and changing the kind run inside emTransacao and
 * begin with travar, which locks the order row and returns the state that decides a refusal, so a
 * refusal comes before the first write. Stock depends on the kind: a quote ('O') holds none, while
 * deleting or re-kinding treats any other kind as having taken its lines out. The class keeps no
 * state between calls; the order number is what links them.
 */
#include "sales/PedidoRepositorio.h"

#include "core/Auxiliares.h"
#include "financeiro/ExecucaoSql.h"
#include "financeiro/ListaNumeros.h"
#include "sales/ItensPedido.h"

#include <QStringList>

namespace telvara::vendas {

namespace {

// A value that lerBanco cannot turn into money counts as a default Dinheiro, so callers can
// calculate without testing for NULL.
Dinheiro dinheiro(const QVariant& v) { return Dinheiro::lerBanco(v).value_or(Dinheiro()); }

// The columns of pedido read into Pedido.
const QString kColunasPedido = QStringLiteral(
    "numped, dtpedido, codcli, tipopedido, Estatistica, NumOrcamento, percdesconto, vldesconto, vltotal,"
    " vlliquido, codmoeda, codforma, obs2, NumRevisaoOrc, DtRevisaoOrc, dtfatura, numchassi,"
    " COALESCE(CodMarcacao, 0) AS CodMarcacao, CodChamado, numos, dtatendimento");

// The order row locked for the rest of the transaction, with its state.
struct Trava {
    // Stays false when the SELECT finds no row; the other fields then hold their defaults and say
    // nothing about an order.
    bool existe = false;
    bool faturado = false;
    // User code that has the order reserved; 0 means nobody, as a NULL in the column is read as 0.
    int marcacao = 0;
    QString tipo;
    QString codChamado;
    int codcli = 0;
};

// FOR UPDATE keeps the row locked until the surrounding transaction ends, so this has to be called
// inside emTransacao. Outside one, the state returned could change before the caller writes. The
// fields are read by position and must stay in step with the SELECT list.
Trava travar(qint64 numped) {
    Consulta c(QStringLiteral("SELECT dtfatura, COALESCE(numchassi, ''), COALESCE(CodMarcacao, 0), tipopedido,"
                              " COALESCE(CodChamado, ''), codcli FROM pedido WHERE numped = ? FOR UPDATE"));
    c.naoRepetir();
    c.bind(numped).exigir();
    Trava t;
    if (!c.proximo()) return t;
    t.existe = true;
    // Same rule as Pedido::faturado(): a valid date or a non-blank numchassi is enough. A
    // numchassi of spaces alone does not count.
    t.faturado = c.valor(0).toDate().isValid() || !c.valor(1).toString().trimmed().isEmpty();
    t.marcacao = c.valor(2).toInt();
    t.tipo = c.valor(3).toString();
    t.codChamado = c.valor(4).toString();
    t.codcli = c.valor(5).toInt();
    return t;
}

ListaNumeros chamadosDoPedido(const QString& codChamado) { return ListaNumeros::ler(codChamado); }

} // namespace

// The lookup is passed in as a function, so the mapping does not depend on where the row comes
// from. A source must answer to all the column names used here, including the alias CodMarcacao.
// NULL columns turn into 0, an empty string or an invalid date.
Pedido PedidoRepositorio::pedidoDosCampos(const std::function<QVariant(const QString&)>& campo) {
    Pedido p;
    p.numped = campo(QStringLiteral("numped")).toLongLong();
    p.dtpedido = campo(QStringLiteral("dtpedido")).toDate();
    p.codcli = campo(QStringLiteral("codcli")).toInt();
    p.tipopedido = campo(QStringLiteral("tipopedido")).toString();
    p.estatistica = campo(QStringLiteral("Estatistica")).toString();
    p.numOrcamento = campo(QStringLiteral("NumOrcamento")).toLongLong();
    // Kept as a QVariant first because the conversion to money loses the difference between NULL
    // and zero: NULL gives percdescontoNulo true with 0, a stored 0 gives false with 0.
    const QVariant perc = campo(QStringLiteral("percdesconto"));
    p.percdescontoNulo = perc.isNull();
    p.percdesconto = dinheiro(perc);
    p.vldesconto = dinheiro(campo(QStringLiteral("vldesconto")));
    p.vltotal = dinheiro(campo(QStringLiteral("vltotal")));
    p.vlliquido = dinheiro(campo(QStringLiteral("vlliquido")));
    p.codmoeda = campo(QStringLiteral("codmoeda")).toInt();
    p.codforma = campo(QStringLiteral("codforma")).toInt();
    p.obs2 = campo(QStringLiteral("obs2")).toString();
    p.numRevisaoOrc = campo(QStringLiteral("NumRevisaoOrc")).toInt();
    p.dtRevisaoOrc = campo(QStringLiteral("DtRevisaoOrc")).toDate();
    p.dtfatura = campo(QStringLiteral("dtfatura")).toDate();
    p.numchassi = campo(QStringLiteral("numchassi")).toString();
    p.codMarcacao = campo(QStringLiteral("CodMarcacao")).toInt();
    p.codChamado = campo(QStringLiteral("CodChamado")).toString();
    p.numos = campo(QStringLiteral("numos")).toString();
    p.dtatendimento = campo(QStringLiteral("dtatendimento")).toString();
    return p;
}

std::optional<Pedido> PedidoRepositorio::pedido(qint64 numped) {
    Consulta c(QStringLiteral("SELECT ") + kColunasPedido + QStringLiteral(" FROM pedido WHERE numped = ?"));
    c.bind(numped).exigir();
    if (!c.proximo()) return std::nullopt;
    // The lambda holds the query by reference, which works because the row is copied into Pedido
    // before c goes out of scope.
    return pedidoDosCampos([&c](const QString& col) { return c.valor(col); });
}

QString PedidoRepositorio::loginDoUsuario(int codigo) {
    return valorUnico(QStringLiteral("SELECT login FROM cadusuario WHERE codusur = ?"), {codigo}).toString();
}

std::optional<ClienteVenda> PedidoRepositorio::cliente(int codcli) {
    // CONCAT_WS skips NULL but not empty strings, so NULLIF turns blank telephones into NULL
    // first. With '111', '' and '333' the result is "111 / 333", without a doubled separator.
    Consulta c(QStringLiteral("SELECT codcli, cliente, fantasia, cnpj, CONCAT_WS(', ', endereco, numero),"
                              " CONCAT_WS(' - ', cidade, uf), CONCAT_WS(' / ', NULLIF(tel1, ''), NULLIF(tel2, ''), NULLIF(tel3, ''))"
                              " FROM cadcliente WHERE codcli = ?"));
    c.bind(codcli).exigir();
    if (!c.proximo()) return std::nullopt;
    // Filled by position, so the SELECT list and the member order of ClienteVenda have to change
    // together.
    return ClienteVenda{c.valor(0).toInt(), c.valor(1).toString(), c.valor(2).toString(), c.valor(3).toString(),
                        c.valor(4).toString(), c.valor(5).toString(), c.valor(6).toString()};
}

namespace {
// Expects SQL without placeholders whose first column is a code and whose second is its text; the
// list keeps the order of the query.
QList<QPair<int, QString>> pares(const QString& sql) {
    Consulta c(sql);
    c.exigir();
    QList<QPair<int, QString>> l;
    while (c.proximo()) l.append({c.valor(0).toInt(), c.valor(1).toString()});
    return l;
}
} // namespace

QList<QPair<int, QString>> PedidoRepositorio::moedas() {
    // COALESCE keeps means whose tipo is NULL: NULL NOT IN (...) is not true in SQL, so those rows
    // would otherwise drop out of the list.
    return pares(QStringLiteral("SELECT codmoeda, moeda FROM cadmoeda WHERE COALESCE(tipo, '') NOT IN ('BD', 'PO') ORDER BY moeda"));
}

QList<QPair<int, QString>> PedidoRepositorio::formasPagamento() {
    return pares(QStringLiteral("SELECT CodForma, descricao FROM cadformapagamento ORDER BY descricao"));
}

ListasChamados PedidoRepositorio::listasChamados(const QList<ChamadoACobrar>& chamados) {
    ListasChamados l;
    // Without calls the statement would contain IN (), which is a syntax error, so the three empty
    // lists are returned at once.
    if (chamados.isEmpty()) return l;
    // One statement gives the three columns of every call, in the hand-over's
    // order, so that a date always stands beside its own call.
    QStringList marcas;
    QVariantList valores;
    for (const ChamadoACobrar& c : chamados) {
        marcas << QStringLiteral("?");
        valores << c.chamado;
    }
    const QString lista = marcas.join(QLatin1Char(','));
    Consulta c(QStringLiteral("SELECT codchamado, COALESCE(numos, ''), dtatendimento FROM cadchamado"
                              " WHERE codchamado IN (%1) ORDER BY FIELD(codchamado, %1)")
                   .arg(lista));
    // The placeholder list stands in the statement twice, in IN and in FIELD, so the values are
    // bound twice in the same order. For calls 12 and 7 the binds are 12, 7, 12, 7, and the rows
    // come back as 12, then 7.
    for (const QVariant& v : valores) c.bind(v);
    for (const QVariant& v : valores) c.bind(v);
    c.exigir();
    QStringList cods, oss, datas;
    while (c.proximo()) {
        cods << c.valor(0).toString();
        oss << c.valor(1).toString().trimmed();
        const QDate d = c.valor(2).toDate();
        // A call without a valid date still adds an empty entry. Skipping it would shift later
        // dates onto the wrong calls: if the first of two calls has no date, the list starts with
        // a comma.
        datas << (d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    }
    l.codChamado = cods.join(QLatin1Char(','));
    l.numos = oss.join(QLatin1Char(','));
    l.dtatendimento = datas.join(QLatin1Char(','));
    return l;
}

// Call billing starts as an order ('I') with its customer and call lists; any other new row starts
// as a quote ('O') with customer 0. NumOrcamento starts at 0, which salvar reads as "not numbered
// yet".
qint64 PedidoRepositorio::inserirNovo(const NovoPedido& n) {
    const QVariant indice = valorUnico(QStringLiteral("SELECT COALESCE(indice, 0) FROM cadparametos ORDER BY codfilial LIMIT 1"));
    QString sql = QStringLiteral(
        "INSERT INTO pedido (dtpedido, hrpedido, IpMaquina, liberado, faturado, percdesconto, vldesconto, vltotal,"
        " vlliquido, vlcomissao, indice, lote, codforma, codfilial, codfunc, Estatistica, NumOrcamento, codcli,"
        " tipopedido, codusur, usuariodig");
    QString marcas = QStringLiteral("?, ?, ?, 'S', 'N', 0, 0, 0, 0, 0, CAST(? AS DECIMAL(15,4)), '0', 1, ?, 0, 'S', 0, ?, ?, ?, ?");
    // These values follow the question marks in marcas from left to right; the literals between
    // them take no value. A column added to the INSERT needs its mark, and its value if bound, at
    // the same position.
    QVariantList v{n.momento.date(), n.momento.time(), SomenteNumeros(n.ip), dinheiro(indice).paraBanco(),
                   n.codfilial, n.deChamado ? n.codcli : 0, n.deChamado ? tipos::Pedido : tipos::Orcamento,
                   n.codusur, n.usuario};
    if (n.deChamado) {
        const ListasChamados l = listasChamados(n.chamados);
        // Column names, marks and values grow together here, at the end of all three, which keeps
        // the bind order right for both forms of the INSERT.
        sql += QStringLiteral(", CodChamado, numos, dtatendimento");
        marcas += QStringLiteral(", ?, ?, ?");
        // An empty date list is stored as NULL, as happens for a single call without a date. Two
        // such calls give "," and that text is stored.
        v << l.codChamado << l.numos << (l.dtatendimento.isEmpty() ? QVariant() : QVariant(l.dtatendimento));
    }
    Consulta c(sql + QStringLiteral(") VALUES (") + marcas + QStringLiteral(")"));
    for (const QVariant& x : v) c.bind(x);
    c.exigir();
    return c.ultimoId().toLongLong();
}

TotaisPedido PedidoRepositorio::totais(qint64 numped) {
    // The join starts at pedido and is a LEFT JOIN, so the header discount is still read when
    // there are no lines. That discount repeats on each joined line, hence MAX: SUM would multiply
    // it by the number of lines. COUNT(i.coditem) gives 0 for an order without lines, where
    // COUNT(*) would give 1. The profit percentage is (net - cost) * 100 / net: net 200 and cost
    // 150 give 25, and NULLIF makes a net of 0 yield 0 instead of a division by zero.
    Consulta c(QStringLiteral(
        "SELECT COALESCE(SUM(i.qt), 0), COALESCE(MAX(p.vldesconto), 0),"
        " COALESCE(SUM(i.vlliq), 0), COALESCE(SUM(i.vlcusto), 0), COALESCE(SUM(i.vlcomissao), 0),"
        " COALESCE(SUM(i.qt * (i.punit - i.vllucro)), 0),"
        " COALESCE(ROUND((SUM(i.vlliq) - SUM(i.qt * (i.punit - i.vllucro))) * 100 / NULLIF(SUM(i.vlliq), 0), 3), 0),"
        " COALESCE(SUM(i.pcusto * i.qt), 0),"
        " COALESCE(SUM(CASE WHEN i.promocao = 'S' THEN i.vlliq END), 0), COUNT(i.coditem)"
        " FROM pedido p LEFT JOIN pedidoitens i ON i.numped = p.numped WHERE p.numped = ?"));
    c.bind(numped).exigir();
    TotaisPedido t;
    if (!c.proximo()) return t;
    t.qt = dinheiro(c.valor(0));
    t.Desconto = dinheiro(c.valor(1));
    t.TotalReal = dinheiro(c.valor(2));
    // Read ahead of its column position because the net total below depends on it. With no lines
    // and a kept discount of 10 the net is 0, not -10.
    t.linhas = c.valor(9).toInt();
    // An order without lines is worth nothing, whatever discount it keeps.
    t.TotalLiquido = t.linhas > 0 ? t.TotalReal - t.Desconto : Dinheiro();
    t.vlcusto = dinheiro(c.valor(3));
    t.vlcomissao = dinheiro(c.valor(4));
    t.VLPCUSTOVENDA = dinheiro(c.valor(5));
    t.PERLUCRO = dinheiro(c.valor(6));
    t.VLPCUSTOVENDAREAL = dinheiro(c.valor(7));
    t.promocao = dinheiro(c.valor(8));
    return t;
}

// When qtRelativa is positive it replaces qt, and the unit price becomes vlliq / qtRelativa, so
// that quantity times price still gives the line's net: vlliq 120 with qtRelativa 4 shows 4 at 30.
// CONCAT is NULL as soon as one part is NULL, for instance dimensao, and the plain product
// description is then used. The LEFT JOIN keeps lines whose product is not found.
QString PedidoRepositorio::sqlItens() {
    return QStringLiteral(
        "SELECT i.numped, i.promocao, i.codprod,"
        " COALESCE(CONCAT(p.descricao, ' ', i.dimensao, ' ', COALESCE(p.QVchassi, ' ')), p.descricao) AS descricao,"
        " CASE WHEN i.qtRelativa > 0 THEN i.qtRelativa ELSE i.qt END AS qt,"
        " CASE WHEN p.Veiculo = 'N' THEN p.referencia ELSE p.QVchassi END AS referencia,"
        " CASE WHEN COALESCE(i.qtRelativa, 0) = 0 THEN i.punit ELSE i.vlliq / i.qtRelativa END AS punit,"
        " p.und, i.vldesc, i.coditem, i.vlliq, i.ptabela, i.dtpreventrega, i.codItemID"
        " FROM pedidoitens i LEFT JOIN cadprod p ON p.codprod = i.codprod"
        " WHERE i.numped = ? ORDER BY i.coditem DESC");
}

// The query comes back executed but not yet advanced, so the caller must call proximo() before
// reading the first row.
Consulta PedidoRepositorio::itens(qint64 numped) {
    Consulta c(sqlItens());
    c.bind(numped).exigir();
    return c;
}

Consulta PedidoRepositorio::partesDosChamados(const QList<qint64>& chamados) {
    QStringList marcas;
    for (int i = 0; i < chamados.size(); ++i) marcas << QStringLiteral("?");
    // IN (NULL) matches no row, so an empty list still gives a valid statement and an empty result
    // with the usual columns.
    if (marcas.isEmpty()) marcas << QStringLiteral("NULL");
    Consulta c(QStringLiteral(
                   "SELECT i.codprod, i.codchamado, i.codID, i.codItemID, COALESCE(i.numped, 0) AS numped,"
                   " i.coditem, i.qt, p.descricao, p.und FROM cadchamadoitens i"
                   " LEFT JOIN cadprod p ON p.codprod = i.codprod"
                   " WHERE i.codchamado IN (%1) ORDER BY i.codItemID")
                   .arg(marcas.join(QLatin1Char(','))));
    for (qint64 n : chamados) c.bind(n);
    c.exigir();
    return c;
}

// Works on a Pedido already loaded and takes no lock, so its answer can go stale; salvar, excluir
// and mudarTipo test invoicing and reservation again on the locked row. The first three refusals
// hold for administrators too; the last two do not.
QString PedidoRepositorio::recusaAbertura(const Pedido& p, int usuario, bool administrador) {
    if (p.faturado()) return QStringLiteral("Pedido já faturado não pode ser modficado");
    if (p.codMarcacao != 0 && p.codMarcacao != usuario)
        return QStringLiteral("Lançamento já usado por ") + loginDoUsuario(p.codMarcacao);
    if (p.tipopedido == tipos::Cancelado) return QStringLiteral("Pedido cancelado não pode ser modificado");
    // Has to come before the next test, which would also catch a bonus order and give the general
    // message instead.
    if (!administrador && p.tipopedido == tipos::Bonificacao)
        return QStringLiteral("Pedido em BONIFICAÇÃO usuário sem premissão para modificar");
    if (!administrador && p.tipopedido != tipos::Orcamento)
        return QStringLiteral("Pedido em PEDIDO DE VENDA usuário sem premissão para modificar");
    return {};
}

QPair<int, Dinheiro> PedidoRepositorio::parcelas(qint64 numped) {
    Consulta c(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(valor), 0) FROM cadformapag WHERE numped = ?"));
    c.bind(numped).exigir();
    // COUNT and SUM without GROUP BY return one row even when nothing matches, so an order without
    // instalments gives 0 and 0.
    c.proximo();
    return {c.valor(0).toInt(), dinheiro(c.valor(1))};
}

// Gives 1 when no quote has a number yet, and 42 when the highest is 41. The number is only
// protected while the caller's transaction is open, so it must be written to the row before the
// commit.
qint64 PedidoRepositorio::proximoNumeroOrcamento() {
    // The highest number is read with a lock (the index on NumOrcamento keeps
    // the lock to its last entry): a second workstation waits here until the
    // first has written its number and committed.
    Consulta c(QStringLiteral("SELECT COALESCE(MAX(NumOrcamento), 0) + 1 FROM pedido WHERE NumOrcamento > 0 FOR UPDATE"));
    c.naoRepetir();
    c.exigir();
    c.proximo();
    return c.valor(0).toLongLong();
}

// Refusals are tested twice. The first pass answers without opening a transaction; the second
// repeats the tests on existence, invoicing, reservation and bonus rights on the locked row,
// because another workstation may have changed the order in between.
ResultadoSalvar PedidoRepositorio::salvar(const DadosSalvar& d, qint64* numOrcamento) {
    // Everything that can refuse is checked before anything is written.
    if (d.codmoeda <= 0) return ResultadoSalvar::SemFormaPagamento;
    if (d.tipopedido == tipos::Bonificacao && !d.administrador) return ResultadoSalvar::BonificacaoSemDireito;
    const std::optional<Pedido> atual = pedido(d.numped);
    if (!atual) return ResultadoSalvar::Inexistente;
    if (atual->faturado()) return ResultadoSalvar::Faturado;
    if (atual->codMarcacao != 0 && atual->codMarcacao != d.usuario) return ResultadoSalvar::Reservado;
    if (d.tipopedido != tipos::Bonificacao) {
        const QPair<int, Dinheiro> plano = parcelas(d.numped);
        const TotaisPedido t = totais(d.numped);
        // An order without instalments passes, and bonus orders skip the comparison altogether.
        // The net is rounded to two places first: a net of 100.004 matches instalments of 100.00,
        // while a plan of 99.99 is refused.
        if (plano.first > 0 && plano.second != t.TotalLiquido.arredondar2()) return ResultadoSalvar::ParcelasDiferem;
    }

    return financeiro::emTransacao(BancoDados::conexao(), [&]() -> ResultadoSalvar {
        const Trava t = travar(d.numped);
        if (!t.existe) return ResultadoSalvar::Inexistente;
        if (t.faturado) return ResultadoSalvar::Faturado;
        if (t.marcacao != 0 && t.marcacao != d.usuario) return ResultadoSalvar::Reservado;
        // The kind is written by the kind field itself, with its stock (mudarTipo).
        const QString tipo = t.tipo;
        // Tests the kind stored in the locked row, whereas the earlier test looked at the kind
        // passed in, so a non-administrator is refused when either one is a bonus.
        if (tipo == tipos::Bonificacao && !d.administrador) return ResultadoSalvar::BonificacaoSemDireito;
        // An invalid revision date is bound as a null of type QDate, so the column is set to NULL.
        executarSql(QStringLiteral("UPDATE pedido SET codcli = ?, tipopedido = ?, codmoeda = ?, codforma = ?, obs2 = ?,"
                                   " NumRevisaoOrc = ?, DtRevisaoOrc = ?, Estatistica = 'S' WHERE numped = ?"),
                    {d.codcli, tipo, d.codmoeda, d.codforma, d.obs2, d.numRevisaoOrc,
                     d.dtRevisaoOrc.isValid() ? QVariant(d.dtRevisaoOrc) : QVariant(QMetaType::fromType<QDate>()),
                     d.numped});
        ItensPedido().AtualizarTotaisPedido(d.numped, false);
        if (tipo == tipos::Orcamento) {
            const qint64 atualNum = valorUnico(QStringLiteral("SELECT COALESCE(NumOrcamento, 0) FROM pedido WHERE numped = ?"),
                                               {d.numped}).toLongLong();
            qint64 numero = atualNum;
            if (numero == 0) {
                // A number another program wrote without the lock is skipped.
                numero = proximoNumeroOrcamento();
                // If proximoNumeroOrcamento gives 42 and some row already carries 42, 43 is tried
                // next, until a number is free.
                while (valorUnico(QStringLiteral("SELECT COUNT(*) FROM pedido WHERE NumOrcamento = ?"), {numero}).toInt() > 0)
                    ++numero;
                // The condition on NumOrcamento means that a number once given is never
                // overwritten by this statement.
                executarSql(QStringLiteral("UPDATE pedido SET NumOrcamento = ? WHERE numped = ? AND COALESCE(NumOrcamento, 0) = 0"),
                            {numero, d.numped});
            }
            // Set for quotes only, whether the number is new or kept; for other kinds the caller's
            // variable is left untouched.
            if (numOrcamento) *numOrcamento = numero;
        }
        executarSql(QStringLiteral("UPDATE cadprod p JOIN (SELECT DISTINCT codprod FROM pedidoitens WHERE numped = ?) i"
                                   " ON i.codprod = p.codprod SET p.DTULTVENDA = CURDATE()"),
                    {d.numped});
        executarSql(QStringLiteral("UPDATE cadcliente SET dtultvisita = CURDATE() WHERE codcli = ?"), {d.codcli});
        const ListaNumeros chamados = chamadosDoPedido(t.codChamado);
        if (!chamados.vazia()) {
            // Calls that already carry another order's number are left as they are; free calls and
            // those already tied to this order receive numped. Saving again therefore changes
            // nothing for them.
            Consulta c(QStringLiteral("UPDATE cadchamado SET numped = ? WHERE ") + chamados.emRestricao(QStringLiteral("codchamado")) +
                       QStringLiteral(" AND (COALESCE(numped, 0) = 0 OR numped = ?)"));
            // The order number is bound first for SET and last for the OR, with the call numbers
            // between them, following the places in the statement.
            c.bind(d.numped);
            for (const QVariant& v : chamados.valores()) c.bind(v);
            c.bind(d.numped);
            c.exigir();
        }
        return ResultadoSalvar::Salvo;
    });
}

ResultadoExclusao PedidoRepositorio::excluir(qint64 numped, int usuario) {
    return financeiro::emTransacao(BancoDados::conexao(), [&]() -> ResultadoExclusao {
        const Trava t = travar(numped);
        if (!t.existe) return ResultadoExclusao::Inexistente;
        if (t.faturado) return ResultadoExclusao::Faturado;
        if (t.marcacao != 0 && t.marcacao != usuario) return ResultadoExclusao::Reservado;
        // Must run before the lines are deleted, since the quantities are summed from pedidoitens.
        // Lines of 2 and 3 of one resale product give 5 back; a quote took nothing out, so it is
        // skipped.
        if (t.tipo != tipos::Orcamento)
            executarSql(QStringLiteral(
                            "UPDATE cadprod p JOIN (SELECT codprod, SUM(CASE WHEN qtRelativa > 0 THEN qtRelativa ELSE qt END) AS q"
                            " FROM pedidoitens WHERE numped = ? GROUP BY codprod) i ON i.codprod = p.codprod"
                            " SET p.qtestoque = p.qtestoque + i.q WHERE p.revenda = 'S'"),
                        {numped});
        executarSql(QStringLiteral("DELETE FROM pedidoitens WHERE numped = ?"), {numped});
        // Parts and calls are released, not deleted: with numped back at 0, salvar's condition
        // lets another order take the calls.
        executarSql(QStringLiteral("UPDATE cadchamadoitens SET numped = 0, ItemPedido = 0 WHERE numped = ?"), {numped});
        executarSql(QStringLiteral("UPDATE cadchamado SET numped = 0 WHERE numped = ?"), {numped});
        executarSql(QStringLiteral("DELETE FROM cadformapag WHERE numped = ?"), {numped});
        executarSql(QStringLiteral("DELETE FROM pedido WHERE numped = ?"), {numped});
        return ResultadoExclusao::Excluido;
    });
}

bool PedidoRepositorio::mudarTipo(qint64 numped, const QString& tipo, int usuario) {
    return financeiro::emTransacao(BancoDados::conexao(), [&]() -> bool {
        const Trava t = travar(numped);
        // A missing order also gives false, so the caller cannot tell the reasons for a refusal
        // apart.
        if (!t.existe || t.faturado || (t.marcacao != 0 && t.marcacao != usuario)) return false;
        // Asking for the kind the order already has counts as success and leaves both stock and
        // row alone.
        if (t.tipo == tipo) return true;
        // The lines' stock follows the kind: a quote holds none, an order (or
        // a bonus order) holds its lines' quantities out.
        const bool eraOrcamento = t.tipo == tipos::Orcamento;
        const bool seraOrcamento = tipo == tipos::Orcamento;
        // Stock moves only when the change crosses the quote boundary: 'O' to 'I' takes it out
        // (-1), 'I' to 'O' puts it back (1), and 'I' to 'B' moves nothing.
        if (eraOrcamento != seraOrcamento) moverEstoqueDasLinhas(numped, seraOrcamento ? 1 : -1);
        executarSql(QStringLiteral("UPDATE pedido SET tipopedido = ? WHERE numped = ?"), {tipo, numped});
        return true;
    });
}

// Quantities are summed per product before the join because a multi-table UPDATE changes each
// matching row once, so separate lines of one product would not add up. Stock 10 with lines of 2
// and 3 and sinal -1 becomes 5; a NULL stock counts as 0 and becomes -5. The order's kind is not
// looked at, so calling this twice moves the stock twice.
void PedidoRepositorio::moverEstoqueDasLinhas(qint64 numped, int sinal) {
    executarSql(QStringLiteral(
                    "UPDATE cadprod p JOIN (SELECT codprod, SUM(CASE WHEN qtRelativa > 0 THEN qtRelativa ELSE qt END) AS q"
                    " FROM pedidoitens WHERE numped = ? GROUP BY codprod) i ON i.codprod = p.codprod"
                    " SET p.qtestoque = COALESCE(p.qtestoque, 0) + i.q * ? WHERE p.revenda = 'S'"),
                {numped, sinal});
}

int PedidoRepositorio::quantidadeLinhas(qint64 numped) {
    return valorUnico(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped = ?"), {numped}).toInt();
}

} // namespace telvara::vendas

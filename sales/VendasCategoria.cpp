#include "sales/VendasCategoria.h"

#include "core/BancoDados.h"
#include "core/Configuracao.h"
#include "screens/base/LeituraParalela.h"

#include <QHash>

namespace telvara::vendas {

namespace {

// Up to this many customers whose name holds the typed text, the orders are
// read by those customers' codes (through the customer index); the server
// would otherwise walk the order-number index to its end looking for the
// orders of a handful of customers. Past it, they fill a page soon enough in
// order-number order. (Longer lists of values the server turns into a
// subquery of its own, which walks the same index.)
constexpr int kPoucosClientes = 500;

// The conditions of the list (p: pedido) and their values, in order.
QString condicoes(const FiltroVendaCategoria& f, QVariantList& v) {
    QString w = QStringLiteral(" WHERE p.tipopedido = 'I' AND p.Estatistica = 'S' AND p.dtpedido BETWEEN ? AND ?");
    v << f.de << f.ate;
    if (f.categoria != 0) {
        w += QStringLiteral(" AND p.codcategoria = ?");
        v << f.categoria;
    }
    if (f.finalizacao == FinalizacaoServico::Finalizados) w += QStringLiteral(" AND p.dtFinalizacao IS NOT NULL");
    if (f.finalizacao == FinalizacaoServico::Aberto) w += QStringLiteral(" AND p.dtFinalizacao IS NULL");
    if (f.cliente.isEmpty()) return w;
    const QString padrao = QStringLiteral("%") + escaparLike(f.cliente) + QStringLiteral("%");
    Consulta c(QStringLiteral("SELECT codcli FROM cadcliente WHERE cliente LIKE ? LIMIT ?"));
    c.bind(padrao).bind(kPoucosClientes + 1).exigir();
    QVariantList codigos;
    while (c.proximo()) codigos << c.valor(0);
    if (codigos.isEmpty()) {
        w += QStringLiteral(" AND FALSE");
    } else if (codigos.size() <= kPoucosClientes) {
        QStringList marcas;
        for (qsizetype i = 0; i < codigos.size(); ++i) marcas << QStringLiteral("?");
        w += QStringLiteral(" AND p.codcli IN (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
        v << codigos;
    } else {
        w += QStringLiteral(" AND p.codcli IN (SELECT b.codcli FROM cadcliente b WHERE b.cliente LIKE ?)");
        v << padrao;
    }
    return w;
}

// The customer's name read only for the rows sent: a page far down the list
// does not look up the names of the rows it skips (the customer register is
// a MyISAM table of the wider system, and a join would read it for every
// row before the page).
const char* const kNome = "(SELECT c.cliente FROM cadcliente c WHERE c.codcli = p.codcli)";
const char* const kOrdem = " ORDER BY p.numped";

} // namespace

ConsultaPaginada VendasCategoria::consulta(const FiltroVendaCategoria& f) {
    ConsultaPaginada c;
    const QString w = condicoes(f, c.valores);
    c.sql = QStringLiteral("SELECT p.dtpedido, p.dtFinalizacao, p.numped, p.codcli, ") + QLatin1String(kNome) +
            QStringLiteral(" AS cliente, p.vlliquido, p.perlucroreal, p.vlpcustovendareal, p.TipoOS FROM pedido p") + w;
    c.desempate = QStringLiteral("p.numped");
    c.totais = QStringLiteral("SELECT COUNT(*) AS qtde, CAST(COALESCE(SUM(p.vlliquido), 0) * 10000 AS SIGNED) AS unidades"
                              " FROM pedido p") + w;
    c.valoresTotais = c.valores;
    return c;
}

Dinheiro VendasCategoria::total(const ModeloPaginado& lista) {
    return Dinheiro::deUnidades(lista.total(QStringLiteral("unidades")).toLongLong());
}

qint64 VendasCategoria::percorrer(const FiltroVendaCategoria& f,
                                  const std::function<void(const LinhaVendaCategoria&)>& porLinha) {
    QVariantList v;
    const QString w = condicoes(f, v);
    // The amounts come as whole units (BIGINT), which the driver hands over
    // as they are; a DECIMAL would be converted from its text on every row.
    Consulta q(QStringLiteral("SELECT p.dtpedido, p.dtFinalizacao, p.numped, p.codcli, CAST(p.vlliquido * 10000 AS SIGNED),"
                              " CAST(p.perlucroreal * 10000 AS SIGNED), CAST(p.vlpcustovendareal * 10000 AS SIGNED)"
                              " FROM pedido p") +
               w + QLatin1String(kOrdem));
    for (const QVariant& x : std::as_const(v)) q.bind(x);
    // The names of the customers the orders have, once each rather than a
    // look-up in the register for every order, read beside the orders.
    const auto lidos = LeituraParalela::lerJuntas(
        {{QStringLiteral("SELECT c.codcli, c.cliente FROM cadcliente c WHERE c.codcli IN (SELECT p.codcli FROM pedido p") +
              w + QStringLiteral(")"),
          {}, v}},
        [&q] { q.exigir(); });
    const LeituraParalela::Resultado& r = lidos.front();
    if (!r.erro.isEmpty()) throw ErroBanco(r.erro, r.codigo);
    QHash<int, QString> nomes;
    nomes.reserve(r.linhas.linhas);
    for (int i = 0; i < r.linhas.linhas; ++i)
        nomes.insert(r.linhas.dados[size_t(i) * 2].toInt(), r.linhas.dados[size_t(i) * 2 + 1].toString());
    LinhaVendaCategoria l;
    qint64 quantas = 0;
    while (q.proximo()) {
        l.dtpedido = q.valor(0).toDate();
        l.dtFinalizacao = q.valor(1).toDate();
        l.numped = q.valor(2).toLongLong();
        l.codcli = q.valor(3).toInt();
        l.cliente = nomes.value(l.codcli);
        l.vlliquido = Dinheiro::deUnidades(q.valor(4).toLongLong());
        l.perlucroreal = Dinheiro::deUnidades(q.valor(5).toLongLong());
        l.vlpcustovendareal = Dinheiro::deUnidades(q.valor(6).toLongLong());
        porLinha(l);
        ++quantas;
    }
    return quantas;
}

QList<CategoriaVenda> VendasCategoria::categorias() {
    QList<CategoriaVenda> r{{0, QStringLiteral(" << TODOS >> ")}};
    Consulta q(QStringLiteral("SELECT codcategoria, descricao FROM cadcategoria ORDER BY descricao"));
    q.exigir();
    while (q.proximo()) r << CategoriaVenda{q.valor(0).toInt(), q.valor(1).toString()};
    return r;
}

ResultadoServico VendasCategoria::finalizar(qint64 numped, const QDate& data) {
    Consulta u = executarSql(
        QStringLiteral("UPDATE pedido SET dtFinalizacao = ? WHERE numped = ? AND dtFinalizacao IS NULL"), {data, numped});
    if (u.linhasAfetadas() > 0) return ResultadoServico::Feito;
    return valorUnico(QStringLiteral("SELECT COUNT(*) FROM pedido WHERE numped = ?"), {numped}).toInt() > 0
               ? ResultadoServico::JaFinalizado
               : ResultadoServico::NaoEncontrado;
}

ResultadoServico VendasCategoria::reabrir(qint64 numped) {
    executarSql(QStringLiteral("UPDATE pedido SET dtFinalizacao = NULL WHERE numped = ?"), {numped});
    return valorUnico(QStringLiteral("SELECT COUNT(*) FROM pedido WHERE numped = ?"), {numped}).toInt() > 0
               ? ResultadoServico::Feito
               : ResultadoServico::NaoEncontrado;
}

ResultadoServico VendasCategoria::criarOS(qint64 numped) {
    executarSql(QStringLiteral("UPDATE pedido SET TipoOS = 'S' WHERE numped = ?"), {numped});
    return ordemDeServico(numped) ? ResultadoServico::Feito : ResultadoServico::NaoEncontrado;
}

bool VendasCategoria::ordemDeServico(qint64 numped) {
    return valorUnico(QStringLiteral("SELECT TipoOS FROM pedido WHERE numped = ?"), {numped}).toString() ==
           QLatin1String("S");
}

QStringList termosGarantiaOS() {
    QStringList r = Configuracao::texto(QStringLiteral("TermosGarantiaOS")).split(u'|');
    while (r.size() > 10) r.removeLast();
    for (QString& l : r) l = l.left(96);
    return r;
}

} // namespace telvara::vendas

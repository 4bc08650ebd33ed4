#include "sales/VendasCategoria.h"

#include "core/BancoDados.h"
#include "core/Configuracao.h"

namespace telvara::vendas {

namespace {

// The conditions of the list (p: pedido, c: cadcliente) and their values, in order.
QString condicoes(const FiltroVendaCategoria& f, QVariantList& v) {
    QString w = QStringLiteral(" WHERE p.dtpedido BETWEEN ? AND ? AND p.tipopedido = 'I' AND p.Estatistica = 'S'");
    v << f.de << f.ate;
    if (!f.cliente.isEmpty()) {
        w += QStringLiteral(" AND c.cliente LIKE ?");
        v << QStringLiteral("%") + escaparLike(f.cliente) + QStringLiteral("%");
    }
    if (f.categoria != 0) {
        w += QStringLiteral(" AND p.codcategoria = ?");
        v << f.categoria;
    }
    if (f.finalizacao == FinalizacaoServico::Finalizados) w += QStringLiteral(" AND p.dtFinalizacao IS NOT NULL");
    if (f.finalizacao == FinalizacaoServico::Aberto) w += QStringLiteral(" AND p.dtFinalizacao IS NULL");
    return w;
}

const char* const kDe = " FROM pedido p JOIN cadcliente c ON c.codcli = p.codcli";

} // namespace

QString VendasCategoria::sql(const FiltroVendaCategoria& f) {
    QVariantList v;
    return QStringLiteral("SELECT p.dtpedido, p.dtFinalizacao, p.numped, p.codcli, c.cliente, p.vlliquido, p.perlucroreal,"
                          " p.vlpcustovendareal, p.TipoOS") +
           QLatin1String(kDe) + condicoes(f, v) + QStringLiteral(" ORDER BY p.numped");
}

QVariantList VendasCategoria::valores(const FiltroVendaCategoria& f) {
    QVariantList v;
    condicoes(f, v);
    return v;
}

Dinheiro VendasCategoria::total(const FiltroVendaCategoria& f) {
    QVariantList v;
    const QString w = condicoes(f, v);
    return Dinheiro::deBanco(valorUnico(QStringLiteral("SELECT SUM(p.vlliquido)") + QLatin1String(kDe) + w, v));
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

#include "calls/PesquisaChamados.h"

#include "core/BancoDados.h"

namespace telvara::chamados {

namespace {
const char* const kFiltros =
    "AND (? = 2 OR (? = 0 AND c.DtEncerrado IS NULL) OR (? = 1 AND c.DtEncerrado IS NOT NULL)) "
    "AND (? = '' OR c.status = ?) AND (? = '' OR c.categoria = ?) ";

QString naoNulo(const QString& v) { return v.isNull() ? QStringLiteral("") : v; }

// The calls that match, read from the call table's search index alone: the
// text is looked for in the customers (a few thousand rows, once) and in the
// call numbers; calls whose customer is gone are never listed.
QString condicao(const FiltroChamados& f) {
    if (f.texto.trimmed().isEmpty())
        return QStringLiteral("WHERE c.codcli IN (SELECT kk.codcli FROM cadcliente kk) ") + QLatin1String(kFiltros);
    return QStringLiteral("WHERE (c.codcli IN (SELECT k.codcli FROM cadcliente k WHERE CAST(k.codcli AS CHAR) LIKE ? "
                          "OR k.cliente LIKE ? OR k.fantasia LIKE ? OR k.cnpj LIKE ?) "
                          "OR (CAST(c.codchamado AS CHAR) LIKE ? AND c.codcli IN (SELECT kk.codcli FROM cadcliente kk))) ") +
           QLatin1String(kFiltros);
}
} // namespace

QString sqlPesquisaChamados(const FiltroChamados& f) {
    // One statement a keystroke: the numbers of one page with the count of
    // every match (a window over the matches), then those calls' rows.
    return QStringLiteral(
               "SELECT c.status, c.categoria, c.dtchamado, c.dtprevisao, f.nome, c.codchamado, cl.cnpj, c.codcli, "
               "cl.cliente, cl.fantasia, cl.cidade, cl.uf, c.prioridade, c.DtEncerrado, c.numped, c.codtecnico, "
               "ids.total FROM (SELECT c.codchamado, COUNT(*) OVER () AS total "
               "FROM cadchamado c IGNORE INDEX FOR ORDER BY (PRIMARY) ") +
           condicao(f) +
           QStringLiteral("ORDER BY c.codchamado DESC LIMIT ? OFFSET ?) ids "
                          "STRAIGHT_JOIN cadchamado c ON c.codchamado = ids.codchamado "
                          "STRAIGHT_JOIN cadcliente cl ON cl.codcli = c.codcli "
                          "LEFT JOIN cadfunc f ON f.codfunc = c.codtecnico ORDER BY c.codchamado DESC");
}

QString sqlContagemChamados(const FiltroChamados& f) {
    return QStringLiteral("SELECT COUNT(*) FROM cadchamado c ") + condicao(f);
}

QVariantList parametrosContagemChamados(const FiltroChamados& f) {
    const QString t = f.texto.trimmed();
    const int s = static_cast<int>(f.situacao);
    QVariantList r;
    if (!t.isEmpty()) {
        const QString p = QStringLiteral("%") + escaparLike(t) + QStringLiteral("%");
        r << p << p << p << p << p;
    }
    r << s << s << s << naoNulo(f.status) << naoNulo(f.status) << naoNulo(f.categoria) << naoNulo(f.categoria);
    return r;
}

QVariantList parametrosPesquisaChamados(const FiltroChamados& f, int inicio, int quantidade) {
    return parametrosContagemChamados(f) << quantidade << inicio;
}

bool chamadoAberto(const QString& status, const QVariant& dtEncerrado) {
    const bool semData = dtEncerrado.isNull() || !dtEncerrado.toDate().isValid();
    return status != QStringLiteral("FINALIZADO") && semData;
}

bool chamadoAtrasado(const QDate& previsao, const QDate& hoje, bool aberto) {
    return aberto && previsao.isValid() && previsao < hoje;
}

CorLinhaChamado corLinhaChamado(const QVariant& prioridade, const QDate& previsao, const QDate& hoje, bool aberto,
                                bool selecionada) {
    CorLinhaChamado c;
    if (selecionada) {
        c.fundo = QColor(Qt::darkBlue);
        c.texto = QColor(Qt::white);
    } else {
        c.texto = QColor(Qt::black);
        const int p = prioridade.isNull() ? -1 : prioridade.toInt();
        c.fundo = p == 0 ? QColor(Qt::red) : p == 1 ? QColor(Qt::yellow) : QColor(Qt::white);
    }
    if (chamadoAtrasado(previsao, hoje, aberto)) {
        c.negrito = true;
        if (!selecionada) {
            c.fundo = QColor(Qt::red);
            c.texto = QColor(Qt::yellow);
        }
    }
    return c;
}

} // namespace telvara::chamados

#include "calls/PesquisaChamados.h"

#include "app/core/BancoDados.h"

namespace telvara::chamados {

namespace {
const char* const kColunas =
    "SELECT c.status, c.categoria, c.dtchamado, c.dtprevisao, f.nome, c.codchamado, cl.cnpj, c.codcli, "
    "cl.cliente, cl.fantasia, cl.cidade, cl.uf, c.prioridade, c.DtEncerrado, c.numped, c.codtecnico ";
const char* const kFiltros =
    "WHERE (? = 2 OR (? = 0 AND c.DtEncerrado IS NULL) OR (? = 1 AND c.DtEncerrado IS NOT NULL)) "
    "AND (? = '' OR c.status = ?) AND (? = '' OR c.categoria = ?) ";

QString naoNulo(const QString& v) { return v.isNull() ? QStringLiteral("") : v; }

// The calls join their customer from the call side (customers are read by
// key); with a text, the text is looked for in the customers first (a few
// thousand rows) and in the call numbers, and only those calls are joined:
// a keystroke never compares text against every call's customer.
QString origem(const FiltroChamados& f, bool comTecnico = true) {
    const QString tecnico =
        comTecnico ? QStringLiteral("LEFT JOIN cadfunc f ON f.codfunc = c.codtecnico ") : QString();
    if (f.texto.trimmed().isEmpty())
        return QStringLiteral("FROM cadchamado c STRAIGHT_JOIN cadcliente cl ON cl.codcli = c.codcli ") + tecnico +
               QLatin1String(kFiltros);
    return QStringLiteral("FROM (SELECT x.codchamado FROM cadchamado x WHERE x.codcli IN "
                          "(SELECT k.codcli FROM cadcliente k WHERE CAST(k.codcli AS CHAR) LIKE ? "
                          "OR k.cliente LIKE ? OR k.fantasia LIKE ? OR k.cnpj LIKE ?) "
                          "UNION SELECT y.codchamado FROM cadchamado y WHERE CAST(y.codchamado AS CHAR) LIKE ?) ids "
                          "STRAIGHT_JOIN cadchamado c ON c.codchamado = ids.codchamado "
                          "STRAIGHT_JOIN cadcliente cl ON cl.codcli = c.codcli ") +
           tecnico + QLatin1String(kFiltros);
}
} // namespace

QString sqlPesquisaChamados(const FiltroChamados& f) {
    return QLatin1String(kColunas) + origem(f) + QStringLiteral("ORDER BY c.codchamado DESC LIMIT ? OFFSET ?");
}

QString sqlContagemChamados(const FiltroChamados& f) {
    // The technician does not change the count (one row per code at most).
    return QStringLiteral("SELECT COUNT(*) ") + origem(f, false);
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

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

const char* const kColunas =
    "SELECT c.status, c.categoria, c.dtchamado, c.dtprevisao, f.nome, c.codchamado, cl.cnpj, c.codcli, "
    "cl.cliente, cl.fantasia, cl.cidade, cl.uf, c.prioridade, c.DtEncerrado, c.numped, c.codtecnico ";

// Grid field -> the column it is read from.
const QList<QPair<QString, QString>>& colunasOrdem() {
    static const QList<QPair<QString, QString>> c = {
        {QStringLiteral("status"), QStringLiteral("c.status")},
        {QStringLiteral("categoria"), QStringLiteral("c.categoria")},
        {QStringLiteral("dtchamado"), QStringLiteral("c.dtchamado")},
        {QStringLiteral("dtprevisao"), QStringLiteral("c.dtprevisao")},
        {QStringLiteral("nome"), QStringLiteral("f.nome")},
        {QStringLiteral("codchamado"), QStringLiteral("c.codchamado")},
        {QStringLiteral("cnpj"), QStringLiteral("cl.cnpj")},
        {QStringLiteral("codcli"), QStringLiteral("c.codcli")},
        {QStringLiteral("cliente"), QStringLiteral("cl.cliente")},
        {QStringLiteral("fantasia"), QStringLiteral("cl.fantasia")},
        {QStringLiteral("cidade"), QStringLiteral("cl.cidade")},
        {QStringLiteral("uf"), QStringLiteral("cl.uf")},
    };
    return c;
}

QString ordem(const FiltroChamados& f) {
    for (const auto& [campo, coluna] : colunasOrdem())
        if (campo.compare(f.campoOrdem, Qt::CaseInsensitive) == 0) {
            if (coluna == QLatin1String("c.codchamado"))
                return f.descendente ? QStringLiteral("c.codchamado DESC") : QStringLiteral("c.codchamado");
            return coluna + (f.descendente ? QStringLiteral(" DESC") : QString()) + QStringLiteral(", c.codchamado DESC");
        }
    return QStringLiteral("c.codchamado DESC");
}

// Whether the typed text matches few enough customers for their calls to be
// read by the customer index (one customer in ten or fewer).
bool poucosClientes(const QString& texto) {
    const QString p = QStringLiteral("%") + escaparLike(texto) + QStringLiteral("%");
    Consulta c(QStringLiteral("SELECT COALESCE(SUM(CAST(k.codcli AS CHAR) LIKE ? OR k.cliente LIKE ? OR k.fantasia LIKE ? "
                              "OR k.cnpj LIKE ?), 0), COUNT(*) FROM cadcliente k"));
    c.bind(p).bind(p).bind(p).bind(p).exigir();
    if (!c.proximo()) return false;
    return c.valor(0).toLongLong() * 10 <= c.valor(1).toLongLong();
}

} // namespace

QStringList camposOrdenaveis() {
    QStringList r;
    for (const auto& c : colunasOrdem()) r << c.first;
    return r;
}

QString sqlPesquisaChamados(const FiltroChamados& f) {
    const QString texto = f.texto.trimmed();
    if (f.campoOrdem.isEmpty() && !texto.isEmpty() && poucosClientes(texto)) {
        // The numbers of one page from the call table's search index, then
        // those calls' rows.
        return QLatin1String(kColunas) +
               QStringLiteral("FROM (SELECT c.codchamado FROM cadchamado c IGNORE INDEX FOR ORDER BY (PRIMARY) ") +
               condicao(f) +
               QStringLiteral("ORDER BY c.codchamado DESC LIMIT ? OFFSET ?) ids "
                              "STRAIGHT_JOIN cadchamado c ON c.codchamado = ids.codchamado "
                              "STRAIGHT_JOIN cadcliente cl ON cl.codcli = c.codcli "
                              "LEFT JOIN cadfunc f ON f.codfunc = c.codtecnico ORDER BY c.codchamado DESC");
    }
    // The calls in the list's order, each with its customer, until the page is full.
    QString sql = QLatin1String(kColunas) +
                  QStringLiteral("FROM cadchamado c STRAIGHT_JOIN cadcliente cl ON cl.codcli = c.codcli "
                                 "LEFT JOIN cadfunc f ON f.codfunc = c.codtecnico WHERE 1 = 1 ");
    if (!texto.isEmpty())
        sql += QStringLiteral("AND (CAST(cl.codcli AS CHAR) LIKE ? OR cl.cliente LIKE ? OR cl.fantasia LIKE ? "
                              "OR cl.cnpj LIKE ? OR CAST(c.codchamado AS CHAR) LIKE ?) ");
    return sql + QLatin1String(kFiltros) + QStringLiteral("ORDER BY ") + ordem(f) + QStringLiteral(" LIMIT ? OFFSET ?");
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

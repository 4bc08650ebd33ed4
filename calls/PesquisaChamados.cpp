#include "calls/PesquisaChamados.h"

#include "app/core/BancoDados.h"

namespace telvara::chamados {

QString sqlPesquisaChamados() {
    return QStringLiteral(
        "SELECT c.status, c.categoria, c.dtchamado, c.dtprevisao, f.nome, c.codchamado, cl.cnpj, c.codcli, "
        "cl.cliente, cl.fantasia, cl.cidade, cl.uf, c.prioridade, c.DtEncerrado, c.numped, c.codtecnico "
        "FROM cadchamado c JOIN cadcliente cl ON cl.codcli = c.codcli "
        "LEFT JOIN cadfunc f ON f.codfunc = c.codtecnico "
        "WHERE (? = '' OR CAST(c.codcli AS CHAR) LIKE ? OR cl.cliente LIKE ? OR cl.fantasia LIKE ? "
        "OR cl.cnpj LIKE ? OR CAST(c.codchamado AS CHAR) LIKE ?) "
        "AND (? = 2 OR (? = 0 AND c.DtEncerrado IS NULL) OR (? = 1 AND c.DtEncerrado IS NOT NULL)) "
        "AND (? = '' OR c.status = ?) AND (? = '' OR c.categoria = ?) "
        "ORDER BY c.codchamado DESC");
}

QVariantList parametrosPesquisaChamados(const FiltroChamados& f) {
    auto texto = [](const QString& v) { return v.isNull() ? QStringLiteral("") : v; };
    const QString t = texto(f.texto.trimmed());
    const QString p = QStringLiteral("%") + escaparLike(t) + QStringLiteral("%");
    const int s = static_cast<int>(f.situacao);
    return {t, p, p, p, p, p, s, s, s, texto(f.status), texto(f.status), texto(f.categoria), texto(f.categoria)};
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

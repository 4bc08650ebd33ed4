/*
 * Turns one receipt filter into SQL, reads the matching rows or their sums by state, and prints
 * the rows as a paged listing. The list and the summary share the period and text conditions, but
 * only the list adds the chosen state. Each statement is built together with its bind values,
 * which must be bound in the order of the placeholders. The printing step runs no query: it takes
 * the rows and totals it is given, so both should come from the same reading.
 */
#include "receivables/RelatorioRecibos.h"

#include "core/Formatos.h"
#include "printing/TextReport.h"
#include "receivables/ListagemTexto.h"

namespace telvara::receber {

using namespace relRecibo;

// The list counts from 0 while the filter's month counts from 1, so a lookup takes mes - 1: month
// 3 finds "MARÇO" at index 2.
const QStringList& RelatorioRecibos::meses() {
    static const QStringList m = {QStringLiteral("JANEIRO"),  QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
                                  QStringLiteral("ABRIL"),    QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
                                  QStringLiteral("JULHO"),    QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
                                  QStringLiteral("OUTUBRO"),  QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};
    return m;
}

// The order must match the values of CampoRelRecibo and the column list in condicoes(), which is
// indexed by that enum.
const QStringList& RelatorioRecibos::campos() {
    static const QStringList c = {QStringLiteral("RECIBO"), QStringLiteral("CLIENTE"), QStringLiteral("CNPJ")};
    return c;
}

// The order follows EstadoRelRecibo, so that a position in the chooser can stand for the enum
// value.
const QStringList& RelatorioRecibos::estados() {
    static const QStringList e = {QStringLiteral("TODOS"), QStringLiteral("EM ABERTO"), QStringLiteral("QUITADOS"),
                                  QStringLiteral("CANCELADOS")};
    return e;
}

QString RelatorioRecibos::condicoes(const FiltroRelRecibo& f, QVariantList* valores) {
    // The condition that is true for every row lets each later one start with AND, whichever of
    // them apply. Without a period or text, no row is excluded and no value is added.
    QString sql = QStringLiteral(" WHERE 1 = 1");
    // The period as a range of dates, so that the index on dtrecibo serves it.
    if (f.porAno && f.porMes) {
        // The upper bound is the first day of the next month and is itself excluded, so a time of
        // day on the last day still matches. For December 2024 the range runs from 2024-12-01 up
        // to, but not including, 2025-01-01. The month must be 1 to 12, or the date is invalid.
        const QDate inicio(f.ano, f.mes, 1);
        sql += QStringLiteral(" AND r.dtrecibo >= ? AND r.dtrecibo < ?");
        *valores << inicio << inicio.addMonths(1);
    } else if (f.porAno) {
        sql += QStringLiteral(" AND r.dtrecibo >= ? AND r.dtrecibo < ?");
        *valores << QDate(f.ano, 1, 1) << QDate(f.ano + 1, 1, 1);
    } else if (f.porMes) {
        // A month without a year covers that month in every year, which no single date range can
        // express.
        sql += QStringLiteral(" AND MONTH(r.dtrecibo) = ?");
        *valores << f.mes;
    }
    if (!f.texto.isEmpty()) {
        // Indexed by the enum value; a value outside the list falls back to the customer name. The
        // receipt number is compared as text, so "12" also finds 112 and 120.
        static const QStringList colunas = {QStringLiteral("CAST(r.codrecibo AS CHAR)"), QStringLiteral("c.cliente"),
                                            QStringLiteral("c.cnpj")};
        sql += QStringLiteral(" AND ") + colunas.value(int(f.campo), colunas.at(1)) + QStringLiteral(" LIKE ?");
        *valores << QString(QStringLiteral("%") + escaparLike(f.texto) + QStringLiteral("%"));
    }
    return sql;
}

// The statement's placeholders all come from condicoes(). The state conditions added after it
// carry no values, so they leave the bind order alone.
QString RelatorioRecibos::sqlLista(const FiltroRelRecibo& f, QVariantList* valores) {
    QString sql = QStringLiteral(
                      "SELECT r.codrecibo, c.cliente, r.dtrecibo, r.dtquitacao, r.DtCancel,"
                      " COALESCE(r.valor, 0) - COALESCE(r.desconto, 0) AS vlrecibo,"
                      " IF(r.cancelado = 'S' OR r.DtCancel IS NOT NULL, 'S', 'N') AS cancelado"
                      " FROM recibo r LEFT JOIN cadcliente c ON c.codcli = r.codcliente") +
                  condicoes(f, valores);
    // These tests must stay equal to those in resumo(), or the list and the summary would
    // disagree. A receipt with both a settlement and a cancellation date is found under Quitados
    // and under Cancelados.
    switch (f.estado) {
    case EstadoRelRecibo::EmAberto: sql += QStringLiteral(" AND r.dtquitacao IS NULL AND r.DtCancel IS NULL"); break;
    case EstadoRelRecibo::Quitados: sql += QStringLiteral(" AND r.dtquitacao IS NOT NULL"); break;
    case EstadoRelRecibo::Cancelados: sql += QStringLiteral(" AND r.DtCancel IS NOT NULL"); break;
    case EstadoRelRecibo::Todos: break;
    }
    return sql + QStringLiteral(" ORDER BY r.codrecibo");
}

// The fields are fetched by name through the callback, so the names here must match the columns
// and aliases in sqlLista(). A null date becomes an invalid QDate, which is what quitado() and the
// printout test for.
LinhaRelRecibo RelatorioRecibos::linhaDosCampos(const std::function<QVariant(const QString&)>& campo) {
    LinhaRelRecibo l;
    l.codrecibo = campo(QStringLiteral("codrecibo")).toInt();
    l.cliente = campo(QStringLiteral("cliente")).toString();
    l.emissao = campo(QStringLiteral("dtrecibo")).toDate();
    l.quitacao = campo(QStringLiteral("dtquitacao")).toDate();
    l.cancelamento = campo(QStringLiteral("DtCancel")).toDate();
    l.valor = Dinheiro::deBanco(campo(QStringLiteral("vlrecibo")));
    l.cancelado = campo(QStringLiteral("cancelado")).toString() == QLatin1String("S");
    return l;
}

QList<LinhaRelRecibo> RelatorioRecibos::ler(const FiltroRelRecibo& f) {
    QVariantList valores;
    // sqlLista() fills the values while the statement is being built, so it has to run before the
    // binding loop.
    Consulta q(sqlLista(f, &valores));
    for (const QVariant& v : valores) q.bind(v);
    q.exigir();
    QList<LinhaRelRecibo> r;
    while (q.proximo()) r << linhaDosCampos([&q](const QString& c) { return q.valor(c); });
    return r;
}

// Cancelled receipts count here too, with their full amount, when they are among the rows.
TotaisRelRecibo RelatorioRecibos::totais(const QList<LinhaRelRecibo>& linhas) {
    TotaisRelRecibo t;
    t.quantidade = int(linhas.size());
    for (const LinhaRelRecibo& l : linhas) t.valor += l.valor;
    return t;
}

// One pass over the table yields three pairs of count and sum, one pair per state. The states are
// not exclusive: a receipt of 100,00 that was settled and then cancelled adds 100,00 to two of the
// rows.
QList<ResumoRelRecibo> RelatorioRecibos::resumo(const FiltroRelRecibo& f) {
    QVariantList valores;
    const QString valor = QStringLiteral("COALESCE(r.valor, 0) - COALESCE(r.desconto, 0)");
    const QString aberto = QStringLiteral("r.dtquitacao IS NULL AND r.DtCancel IS NULL");
    const QString quitado = QStringLiteral("r.dtquitacao IS NOT NULL");
    const QString cancelado = QStringLiteral("r.DtCancel IS NOT NULL");
    QString sql = QStringLiteral("SELECT");
    // COUNT skips NULL, so only receipts in the state are counted. COALESCE turns the NULL that
    // SUM gives over no rows into 0.
    for (const QString& c : {aberto, quitado, cancelado})
        sql += QStringLiteral(" COUNT(IF(%1, 1, NULL)), COALESCE(SUM(IF(%1, %2, 0)), 0),").arg(c, valor);
    // Removes the comma left after the last pair, which would make the statement invalid before
    // FROM.
    sql.chop(1);
    sql += QStringLiteral(" FROM recibo r LEFT JOIN cadcliente c ON c.codcli = r.codcliente") + condicoes(f, &valores);
    Consulta q(sql);
    for (const QVariant& v : valores) q.bind(v);
    q.exigir();
    // Aggregates without GROUP BY return exactly one row, even when no receipt matches, so a
    // single step is enough.
    q.proximo();
    QList<ResumoRelRecibo> r;
    // The names follow the order in which the pairs were selected. Pair i sits in columns 2i and
    // 2i + 1, so QUITADOS reads columns 2 and 3.
    const QStringList tipos = {QStringLiteral("EM ABERTO"), QStringLiteral("QUITADOS"), QStringLiteral("CANCELADOS")};
    for (int i = 0; i < 3; ++i)
        r << ResumoRelRecibo{tipos.at(i), q.valor(2 * i).toInt(), Dinheiro::deBanco(q.valor(2 * i + 1))};
    return r;
}

void RelatorioRecibos::imprimir(TextReport& r, const QList<LinhaRelRecibo>& linhas, const TotaisRelRecibo& totais,
                                const CabecalhoRelRecibo& cab) {
    prepararListagem(r, QStringLiteral("RELAÇÃO DE RECIBOS"));

    const QString tracos(Colunas, u'-');
    const Fonte f15(TamanhoFonte::S15cpp);
    const Fonte f17(TamanhoFonte::S17cpp);
    const Fonte f20(TamanhoFonte::S20cpp);
    const Fonte negrito15(TamanhoFonte::S15cpp, Negrito);
    const Fonte negrito17(TamanhoFonte::S17cpp, Negrito);
    const QString mes = cab.filtro.porMes ? meses().value(cab.filtro.mes - 1) : QStringLiteral("TODOS");
    const QString ano = cab.filtro.porAno ? QString::number(cab.filtro.ano) : QStringLiteral("TODOS");
    const QString estado = cab.estado.trimmed().size() < 3 ? QStringLiteral("TODOS") : cab.estado.trimmed();
    const QString emissao = cab.emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // The column titles and the rule belong to the page header here, so every page repeats them
    // and rows can start at row 6.
    r.OnNewPage = [&](int pagina) {
        r.imprimirCentro(1, 48, QStringLiteral("RELATÓRIO DE RECIBOS"), Fonte(TamanhoFonte::S12cpp, Negrito));
        r.imprimirFim(1, Colunas, QStringLiteral("Página: %1 de &page&").arg(pagina), f20);
        r.imprimir(2, 1, QStringLiteral("MÊS: ") + mes, f15);
        r.imprimirCentro(2, 48, estado, f15);
        r.imprimirFim(2, Colunas, QStringLiteral("Impresso em: ") + emissao, f20);
        r.imprimir(3, 1, QStringLiteral("ANO: ") + ano, f15);
        r.imprimirFim(3, Colunas, QStringLiteral("Impresso por: ") + cab.login, f20);
        r.imprimir(4, 1, QStringLiteral("CÓDIGO"), negrito17);
        r.imprimir(4, 10, QStringLiteral("CLIENTE"), negrito17);
        r.imprimir(4, 60, QStringLiteral("EMISSÃO"), negrito17);
        r.imprimir(4, 70, QStringLiteral("QUITAÇAO"), negrito17);
        r.imprimir(4, 80, QStringLiteral("CANCELAMENTO"), negrito17);
        r.imprimirFim(4, Colunas, QStringLiteral("VALOR"), negrito17);
        r.imprimir(5, 1, tracos);
    };

    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    // The same body limits serve the rows and the closing lines, so the totals may also move on to
    // a new page.
    const CorpoRelatorio corpo{PrimeiraLinhaDados, UltimaLinha, false, tracos};
    int linha = PrimeiraLinhaDados;
    const QString formatoData = QStringLiteral("dd/MM/yyyy");
    for (const LinhaRelRecibo& l : linhas) {
        // Cancelled in red (also when settled before), settled in blue.
        const int cor = l.cancelado ? Vermelho : l.quitado() ? Azul : Normal;
        const Fonte fonte(TamanhoFonte::S17cpp, cor);
        r.imprimir(linha, 1, QString::number(l.codrecibo), fonte);
        if (!l.cliente.isEmpty()) r.imprimir(linha, 10, l.cliente.left(60), fonte);
        if (l.emissao.isValid()) r.imprimir(linha, 60, l.emissao.toString(formatoData), fonte);
        if (l.quitacao.isValid()) r.imprimir(linha, 70, l.quitacao.toString(formatoData), fonte);
        if (l.cancelamento.isValid()) r.imprimir(linha, 80, l.cancelamento.toString(formatoData), fonte);
        r.imprimirValor(linha, 90, l.valor, mascaras::ValorLargo, fonte);
        avancarLinha(r, linha, corpo);
    }
    r.imprimir(linha, 1, tracos);
    avancarLinha(r, linha, corpo);
    // The count is padded to at least two digits: 7 prints as "07", while 123 stays "123".
    r.imprimir(linha, 1, QStringLiteral("QUANTIDADE: %1").arg(totais.quantidade, 2, 10, QLatin1Char('0')), negrito15);
    avancarLinha(r, linha, corpo);
    r.imprimir(linha, 1, QStringLiteral("VALOR.....: ") + totais.valor.formatar(mascaras::ValorLargo).trimmed(),
               negrito15);
    r.fechar();
}

} // namespace telvara::receber

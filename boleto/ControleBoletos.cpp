/*
 * Supplies the boleto control listing: its filter choices, its query, its row colours, its printed
 * report and the query for a boleto's history. The queries are returned as SQL text plus values
 * and are not run here, so each "?" must have its value appended in the same order. The report
 * takes rows already read and only lays them out and adds them up.
 */
#include "boleto/ControleBoletos.h"

#include "core/Auxiliares.h"
#include "core/BancoDados.h"
#include "core/Formatos.h"
#include "printing/TextReport.h"

namespace telvara::boleto {

using namespace controleBoletos;

const QStringList& itensFiltroSituacao() {
    static const QStringList i = {QStringLiteral("<<TODOS>>"), QStringLiteral("EM ABERTO"), QStringLiteral("LIQUIDADO"),
                                  QStringLiteral("CANCELADO")};
    return i;
}

// The base query has two placeholders, for the dates, and each later condition appends its SQL and
// values together. Both period limits are included. The customer is a LEFT JOIN, so a title
// without one is still listed, while the currency join keeps only type 'DS'. Blank and '0' boleto
// numbers are left out.
ComandoControle sqlControleBoletos(const FiltroControle& f) {
    ComandoControle c;
    c.sql = QStringLiteral(
        "SELECT c.codrec, c.NossoNumero, c.numped, cl.cliente, c.vlliq, c.dtprocessamento, c.dtvencimento,"
        " c.cxencerrado, c.dtcancelamento,"
        " CASE WHEN c.cxencerrado IS NOT NULL THEN 'LIQUIDADO' WHEN c.dtcancelamento IS NULL THEN 'EM ABERTO'"
        " ELSE 'CANCELADO' END AS situacao"
        " FROM contasreceber c JOIN cadmoeda m ON m.codmoeda = c.moeda"
        " LEFT JOIN cadcliente cl ON cl.codcli = c.codcli"
        " WHERE m.tipo = 'DS' AND c.NossoNumero IS NOT NULL AND TRIM(c.NossoNumero) NOT IN ('', '0')"
        " AND c.dtvencimento BETWEEN ? AND ?");
    c.valores << f.de.toString(Qt::ISODate) << f.ate.toString(Qt::ISODate);
    const QString texto = f.texto.trimmed();
    if (!texto.isEmpty()) {
        const QString padrao = QLatin1Char('%') + escaparLike(texto) + QLatin1Char('%');
        const QString digitos = SomenteNumeros(texto);
        bool ok = false;
        // Eighteen digits always fit in a qint64. When there is nothing to convert ok is false,
        // and the order number is left out of the search.
        const qint64 numped = digitos.left(18).toLongLong(&ok);
        // The parentheses, closed after the optional order number, keep these ORs from undoing the
        // period and type conditions joined by AND.
        c.sql += QStringLiteral(" AND (c.NossoNumero LIKE ? OR cl.cliente LIKE ?");
        c.valores << padrao << padrao;
        if (ok) {
            c.sql += QStringLiteral(" OR c.numped = ?");
            c.valores << numped;
        }
        c.sql += u')';
    }
    // The conditions repeat the raw columns because a WHERE clause cannot use the situacao alias
    // of the SELECT.
    switch (f.situacao) {
    case SituacaoFiltro::Todos: break;
    case SituacaoFiltro::EmAberto: c.sql += QStringLiteral(" AND c.cxencerrado IS NULL AND c.dtcancelamento IS NULL"); break;
    case SituacaoFiltro::Liquidado:
        c.sql += QStringLiteral(" AND c.cxencerrado IS NOT NULL AND c.dtcancelamento IS NULL");
        break;
    case SituacaoFiltro::Cancelado: c.sql += QStringLiteral(" AND c.dtcancelamento IS NOT NULL"); break;
    }
    // As numbers: "1000" comes after "999".
    c.sql += QStringLiteral(" ORDER BY CAST(c.NossoNumero AS UNSIGNED), c.NossoNumero, c.codrec");
    return c;
}

// Cancellation is tested first, so it decides the colours even when both flags are set.
CoresBoleto coresBoleto(bool liquidado, bool cancelado) {
    if (cancelado) return {QColor(Qt::yellow), QColor(Qt::black)};
    if (liquidado) return {QColor(Qt::darkGreen), QColor(Qt::white)};
    return {QColor(Qt::red), QColor(Qt::white)};
}

void imprimirControleBoletos(TextReport& r, const QList<LinhaControle>& linhas, const CabecalhoControle& cab) {
    r.TitulodoRelatorio = QStringLiteral("CONTROLE DE BOLETO");
    r.TamanhoQteLinhas = UltimaLinha;
    r.TamanhoQteColunas = Colunas;
    r.TamanhoQteLPP = LinhasPorPolegada::Oito;
    r.FonteTamanhoPadrao = TamanhoFonte::S12cpp;
    r.Orientacao = TipoOrientacao::poPortrait;
    r.NumerodeCopias = 1;
    r.Preview = true;

    const QString tracos(Colunas, u'-');
    const Fonte negrito(Negrito);
    // Formatted once, so that every page shows the same time of issue.
    const QString emissao = formatarDataHora(cab.emissao);
    // The callback holds references to locals of this function, so pages may only be started while
    // it is running. It is set before the report is opened so that it is already in place for the
    // first page.
    r.OnNewPage = [&](int pagina) {
        r.imprimirCentro(1, 48, QStringLiteral("CONTROLE DE BOLETO"), negrito);
        // arg fills in only %1; the &page& mark reaches the report as written.
        r.imprimirFim(1, Colunas, QStringLiteral("PÁGINA: %1 de &page&").arg(pagina));
        r.imprimirCentro(2, 48, QStringLiteral("FILTRO: ") + cab.filtro);
        r.imprimirFim(2, Colunas, QStringLiteral("IMPRESSO POR: ") + cab.login);
        r.imprimirFim(3, Colunas, QStringLiteral("IMPRESSO EM: ") + emissao);
        r.imprimir(4, 1, QStringLiteral("BOLETO"), negrito);
        r.imprimir(4, 10, QStringLiteral("PEDIDO"), negrito);
        r.imprimir(4, 20, QStringLiteral("CLIENTE"), negrito);
        r.imprimir(4, 60, QStringLiteral("VENCIMENTO"), negrito);
        r.imprimir(4, 70, QStringLiteral("SITUAÇÃO"), negrito);
        r.imprimir(4, 80, QStringLiteral("LIQUIDAÇÃO"), negrito);
        r.imprimirFim(4, Colunas, QStringLiteral("VALOR"), negrito);
        r.imprimir(5, 1, tracos);
    };

    EscopoRelatorio escopo(r);
    // If the report did not open, nothing is printed and fechar is not called.
    if (!escopo.aberto()) return;
    int linha = PrimeiraLinhaDados;
    // Gives the line to print on and moves on. The page breaks only when another line is asked
    // for, so a listing that exactly fills a page does not start an empty one. The closing lines
    // use it too and may fall on a new page.
    const auto proxima = [&] {
        if (linha > UltimaLinha) {
            r.novaPagina();
            linha = PrimeiraLinhaDados;
        }
        return linha++;
    };
    Dinheiro total;
    for (const LinhaControle& l : linhas) {
        const int n = proxima();
        // A long boleto number goes in the narrower pitch, whole, before the order's column.
        if (l.nossoNumero.size() > 9) r.imprimirAte(n, 1, 9, l.nossoNumero, Fonte(TamanhoFonte::S17cpp));
        else r.imprimir(n, 1, l.nossoNumero);
        // The second column is the last one the text may use: 19 stops before CLIENTE at 20, and
        // 59 before VENCIMENTO at 60.
        r.imprimirAte(n, 10, 19, l.pedido);
        r.imprimirAte(n, 20, 59, l.cliente.left(55));
        r.imprimir(n, 60, formatarData(l.vencimento));
        r.imprimir(n, 70, l.situacao);
        r.imprimir(n, 80, formatarData(l.liquidacao));
        // Blanks left by the wide mask are trimmed so that the amount itself ends at the right
        // margin, under its heading.
        r.imprimirFim(n, Colunas, l.valor.formatar(mascaras::ValorLargo).trimmed());
        total += l.valor;
    }
    // With no rows the report still prints this rule, a quantity of 0 and a zero total.
    r.imprimir(proxima(), 1, tracos);
    const int n = proxima();
    r.imprimir(n, 1, QStringLiteral("QUANTIDADE : %1").arg(linhas.size()));
    r.imprimir(n, 70, QStringLiteral("VALOR TOTAL : "), negrito);
    r.imprimirFim(n, Colunas, total.formatar(mascaras::ValorLargo).trimmed(), negrito);
    r.fechar();
}

// Changes recorded at the same date and time are kept in a fixed order by codhistorico. The number
// is trimmed before it is bound, as the comparison is for equality.
ComandoControle sqlHistoricoBoleto(const QString& nossoNumero) {
    return {QStringLiteral("SELECT numped, motivoTroca, dtTroca, hrTroca, usuarioTroca FROM historicoBoleto"
                           " WHERE nossonumero = ? ORDER BY dtTroca, hrTroca, codhistorico"),
            {nossoNumero.trimmed()}};
}

} // namespace telvara::boleto

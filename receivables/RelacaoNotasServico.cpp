/*
 * Lists the service notes of a period, optionally of one customer, and prints them as a text
 * report. sqlLista and totais take their WHERE from condicoes, so the list and the totals cover
 * the same notes. ler turns the rows into LinhaNotaServico values, and imprimir works from such a
 * list alone, adding up its own totals as it prints instead of querying again.
 */
#include "receivables/RelacaoNotasServico.h"

#include "core/BancoDados.h"
#include "core/Formatos.h"
#include "printing/TextReport.h"
#include "receivables/ListagemTexto.h"

#include <QMap>

namespace telvara::receber {

using namespace relNotasServico;

// Appends one value for each question mark, in the order they appear in the text, because the
// callers bind by position. The columns are written with the alias n, which the caller's FROM must
// give to nfsaidas.
QString RelacaoNotasServico::condicoes(const FiltroNotasServico& f, QVariantList* valores) {
    QString sql = QStringLiteral(" WHERE n.tipo = 'S' AND n.dtemissao BETWEEN ? AND ?");
    *valores << f.de << f.ate;
    // Zero or below means every customer.
    if (f.codcli > 0) {
        sql += QStringLiteral(" AND n.codcli = ?");
        *valores << f.codcli;
    }
    return sql;
}

QString RelacaoNotasServico::sqlLista(const FiltroNotasServico& f, QVariantList* valores) {
    // The LEFT JOIN keeps a note whose customer is not registered, with an empty name. Casting the
    // number puts 9 before 10, which text order would reverse; the text and numtranssaida then
    // settle equal numbers such as 7 and 007.
    return QStringLiteral("SELECT n.dtemissao, n.numnota, n.numnotamae, c.cliente, n.cfop, n.serie, n.vlprod, n.vlnota"
                          " FROM nfsaidas n LEFT JOIN cadcliente c ON c.codcli = n.codcli") +
           condicoes(f, valores) +
           QStringLiteral(" ORDER BY n.dtemissao, CAST(n.numnota AS UNSIGNED), n.numnota, n.numtranssaida");
}

// Asks for each value by column name through the function it is given, so it does not depend on
// the SELECT's order, only on its names.
LinhaNotaServico RelacaoNotasServico::linhaDosCampos(const std::function<QVariant(const QString&)>& campo) {
    LinhaNotaServico l;
    l.emissao = campo(QStringLiteral("dtemissao")).toDate();
    l.numnota = campo(QStringLiteral("numnota")).toString();
    l.numnotamae = campo(QStringLiteral("numnotamae")).toString();
    l.cliente = campo(QStringLiteral("cliente")).toString();
    l.cfop = campo(QStringLiteral("cfop")).toString();
    l.serie = campo(QStringLiteral("serie")).toString();
    l.vlprod = Dinheiro::deBanco(campo(QStringLiteral("vlprod")));
    l.vlnota = Dinheiro::deBanco(campo(QStringLiteral("vlnota")));
    return l;
}

QList<LinhaNotaServico> RelacaoNotasServico::ler(const FiltroNotasServico& f) {
    QVariantList valores;
    Consulta q(sqlLista(f, &valores));
    for (const QVariant& v : valores) q.bind(v);
    q.exigir();
    QList<LinhaNotaServico> r;
    while (q.proximo()) r << linhaDosCampos([&q](const QString& c) { return q.valor(c); });
    return r;
}

TotaisNotasServico RelacaoNotasServico::totais(const FiltroNotasServico& f) {
    QVariantList valores;
    // No join is needed, as the conditions touch n alone. SUM over no rows is NULL, which COALESCE
    // turns into 0.
    Consulta q(QStringLiteral("SELECT COUNT(*), COALESCE(ROUND(SUM(n.vlnota), 2), 0) FROM nfsaidas n") +
               condicoes(f, &valores));
    for (const QVariant& v : valores) q.bind(v);
    q.exigir();
    // An aggregate without GROUP BY always gives one row, so an empty period still reads as 0
    // notes and 0,00.
    q.proximo();
    return {q.valor(0).toInt(), Dinheiro::deBanco(q.valor(1))};
}

void RelacaoNotasServico::imprimir(TextReport& r, const QList<LinhaNotaServico>& linhas,
                                   const CabecalhoNotasServico& cab) {
    prepararListagem(r, QStringLiteral("RELAÇÃO DE NOTAS FISCAIS DE SAÍDA"));

    const QString tracos(Colunas, u'-');
    const Fonte negrito(Negrito);
    const Fonte f15(TamanhoFonte::S15cpp);
    // Formatted once, so every page shows the same moment.
    const QString emissao = cab.emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // Set before the report is opened, so that the first page can have its heading too. It holds
    // references to the locals above and to cab, so pages may only start while imprimir is
    // running.
    r.OnNewPage = [&](int pagina) {
        r.imprimirCentro(1, 48, QStringLiteral("RELAÇÃO DE NOTAS FISCAIS DE SAÍDA"), negrito);
        r.imprimirFim(1, Colunas, QStringLiteral("PÁGINA: %1 de &page&").arg(pagina));
        r.imprimirCentro(2, 48, QStringLiteral("PERÍODO:") + cab.de + QStringLiteral(" A ") + cab.ate);
        r.imprimirFim(2, Colunas, QStringLiteral("IMPRESSO POR: ") + cab.login);
        r.imprimirCentro(3, 48, QStringLiteral("SOMENTE SERVIÇOS"));
        r.imprimirFim(3, Colunas, QStringLiteral("IMPRESSO EM: ") + emissao);
        r.imprimir(4, 1, QStringLiteral("EMISSÃO"), negrito);
        r.imprimir(4, 10, QStringLiteral("NOTA"), negrito);
        r.imprimir(4, 20, QStringLiteral("N. MÃE"), negrito);
        r.imprimir(4, 30, QStringLiteral("CLIENTE"), negrito);
        r.imprimir(4, 55, QStringLiteral("SERIE"), negrito);
        r.imprimir(4, 65, QStringLiteral("CFOP"), negrito);
        r.imprimir(4, 75, QStringLiteral("VL.PROD"), negrito);
        r.imprimirFim(4, Colunas, QStringLiteral("VL.NOTA"), negrito);
        r.imprimir(5, 1, tracos);
    };

    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    const CorpoRelatorio corpo{PrimeiraLinhaDados, UltimaLinha, false, tracos};
    const QString mascara = mascaras::ValorLargo;
    int linha = PrimeiraLinhaDados;
    Dinheiro produtos, notas;
    QMap<QString, Dinheiro> porCfop;
    for (const LinhaNotaServico& n : linhas) {
        // The rows in 15 characters per inch: the date ends before the number's column.
        if (n.emissao.isValid()) r.imprimir(linha, 1, n.emissao.toString(QStringLiteral("dd/MM/yyyy")), f15);
        if (!n.numnota.isEmpty()) r.imprimirAte(linha, 10, 19, n.numnota, f15);
        if (!n.numnotamae.isEmpty()) r.imprimirAte(linha, 20, 29, n.numnotamae, f15);
        // 25 characters from column 30 end at column 54, just before the series.
        if (!n.cliente.isEmpty()) r.imprimir(linha, 30, n.cliente.left(25), f15);
        if (!n.serie.isEmpty()) r.imprimirAte(linha, 55, 64, n.serie, f15);
        if (!n.cfop.isEmpty()) r.imprimir(linha, 65, n.cfop, f15);
        r.imprimirValor(linha, 75, n.vlprod, mascara, f15);
        r.imprimirFim(linha, Colunas, n.vlnota.formatar(mascara).trimmed(), f15);
        produtos += n.vlprod;
        notas += n.vlnota;
        // A CFOP seen for the first time starts from zero. Notes of 100,00 and 50,00 under one
        // code and 30,00 without a code give 150,00 and 30,00 here and 180,00 in notas, so the
        // breakdown adds up to the total.
        porCfop[n.cfop] += n.vlnota;
        // Leaves linha on the next free row, which is why the dashes after the loop are printed
        // without advancing.
        avancarLinha(r, linha, corpo);
    }
    r.imprimir(linha, 1, tracos);
    // Advances before printing, so linha stays on the last row written. That is why a blank row
    // further down takes two advances.
    const auto total = [&](const QString& rotulo, const QString& valor) {
        avancarLinha(r, linha, corpo);
        r.imprimir(linha, 1, rotulo);
        r.imprimir(linha, 40, valor);
    };
    total(QStringLiteral("QUANTIDADE..:"), QString::number(linhas.size()));
    total(QStringLiteral("VL. PRODUTOS:"), produtos.formatar(mascara).trimmed());
    total(QStringLiteral("VL. NOTAS...:"), notas.formatar(mascara).trimmed());
    avancarLinha(r, linha, corpo); // an empty line
    avancarLinha(r, linha, corpo);
    r.imprimir(linha, 1, QStringLiteral("CFOP"), negrito);
    r.imprimir(linha, 40, QStringLiteral("VALOR"), negrito);
    // QMap runs in ascending key order, so notes without a CFOP come first. An empty list prints
    // the heading with nothing under it.
    for (auto i = porCfop.cbegin(); i != porCfop.cend(); ++i)
        total(i.key().isEmpty() ? QStringLiteral("SEM CFOP") : i.key(), i.value().formatar(mascara).trimmed());
    r.fechar();
}

} // namespace telvara::receber

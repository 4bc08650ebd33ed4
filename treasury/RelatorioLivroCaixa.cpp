/*
 * Prints the monthly cash figures, either as a summary alone or as the full book followed by the
 * same summary. Both printouts configure the report, install a header callback, open the report
 * and then write through a Linhas counter. That counter is passed on to the shared summary code,
 * which continues from wherever the entries stopped. Entries come from a grid through
 * linhasDaLista, while totals and balances are printed as supplied, without being checked against
 * the entries.
 */
#include "treasury/RelatorioLivroCaixa.h"

#include "core/Formatos.h"
#include "printing/TextReport.h"
#include "screens/base/Grade.h"

namespace telvara::tesouraria {

using namespace livroCaixa;

namespace {

// Shared by both printouts, so a change here alters the two of them.
const Fonte f12n(TamanhoFonte::S12cpp, Negrito);
const Fonte f15(TamanhoFonte::S15cpp);
const Fonte f17(TamanhoFonte::S17cpp);
const Fonte f17n(TamanhoFonte::S17cpp, Negrito);
const Fonte f20(TamanhoFonte::S20cpp);

QString linhaDoMes(const ImpressaoCaixa& d) {
    return QStringLiteral("MÊS: ") + d.mes + QStringLiteral(" | ANO: ") + QString::number(d.ano);
}

// Both printouts use the same settings except for title, size and orientation. The line count
// given here must match the limit given to Linhas, or pages would turn at the wrong place.
void configurar(TextReport& r, const QString& titulo, int colunas, int linhas, TipoOrientacao o) {
    r.TitulodoRelatorio = titulo;
    r.TamanhoQteColunas = colunas;
    r.TamanhoQteLinhas = linhas;
    r.TamanhoQteLPP = LinhasPorPolegada::Oito;
    r.FonteTamanhoPadrao = TamanhoFonte::S12cpp;
    r.Orientacao = o;
    r.Acentuacao = TipoAcentuacao::SemAcento;
    r.Preview = true;
    r.OnSendMail = nullptr;
}

// The body's line counter: the line for the next text, a new page (the
// header runs) and line 6 when it passes the page length.
struct Linhas {
    // The counter holds the next free line, not the last one written, and ultima is the last line
    // that may be used.
    TextReport& r;
    int ultima;
    int atual = PrimeiraLinha;
    // The page turns only when a text is due, so trailing blank lines never produce an empty page.
    // With ultima at 64 and atual at 65, a new page starts, 6 is returned and atual becomes 7.
    int proxima() {
        if (atual > ultima) {
            r.novaPagina();
            atual = PrimeiraLinha;
        }
        return atual++;
    }
    // Blank lines; a page they run past starts with the next text.
    void pular(int n) { atual += n; }
};

// The per-form totals and the three balances, in 15 cpi.
void resumo(TextReport& r, Linhas& l, const FigurasCaixa& f) {
    // Without any form totals this loop prints nothing and the balances follow after the gap.
    for (const TotalForma& t : f.porForma) {
        const int n = l.proxima();
        r.imprimirAte(n, 1, 29, t.moeda, f15);
        r.imprimir(n, 30, t.total.formatar(mascaras::ValorLargo).rightJustified(10), f15);
    }
    l.pular(2);
    // Each balance takes its own line from the counter, so the three may be split across pages.
    const auto saldo = [&](const QString& rotulo, Dinheiro v) {
        const int n = l.proxima();
        r.imprimir(n, 1, rotulo, f15);
        r.imprimirFim(n, 38, v.formatar(mascaras::ValorLargo).rightJustified(10), f15);
    };
    saldo(QStringLiteral("SALDO ANTERIOR:"), f.saldoAnterior);
    saldo(QStringLiteral("TOTAL DO MÊS..:"), f.totalMes);
    saldo(QStringLiteral("SALDO FINAL...:"), f.saldoFinal);
}

} // namespace

QList<LinhaLivroCaixa> livroCaixa::linhasDaLista(const ModeloGrade& m) {
    QList<LinhaLivroCaixa> r;
    r.reserve(m.linhas());
    for (int i = 0; i < m.linhas(); ++i) {
        const auto v = [&](const char* c) { return m.valor(i, QString::fromLatin1(c)); };
        // The values are given in the order of the struct's members; reordering LinhaLivroCaixa
        // means reordering them here.
        r << LinhaLivroCaixa{v("DtConciliacao").toDate(), v("NUMERO").toString(), v("moeda").toString(),
                             Dinheiro::deBanco(v("vlliq")), v("cliente").toString(), v("codcli").toInt(),
                             v("cnpj").toString()};
    }
    return r;
}

// Uses only the figures and header data; the entries in d.linhas are not printed.
void imprimirResumoCaixa(TextReport& r, const ImpressaoCaixa& d) {
    configurar(r, QStringLiteral("RESUMO DO CAIXA"), ColunasResumo, LinhasResumo, TipoOrientacao::poPortrait);
    const QString emissao = d.momento.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    r.OnNewPage = [&](int pagina) {
        r.imprimirCentro(1, 48, QStringLiteral("RESUMO DO CAIXA"), f12n);
        r.imprimirFim(1, ColunasResumo, QStringLiteral("PÁGINA: %1 de &page&").arg(pagina), f20);
        r.imprimirCentro(2, 48, linhaDoMes(d), f17);
        r.imprimirFim(2, ColunasResumo, QStringLiteral("IMPRESSO POR: ") + d.login, f20);
        r.imprimirFim(3, ColunasResumo, QStringLiteral("IMPRESSO EM: ") + emissao, f20);
        r.imprimir(5, 1, QString(ColunasResumo, u'-'));
    };
    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    Linhas l{r, LinhasResumo};
    resumo(r, l, d.figuras);
    r.fechar();
}

void imprimirLivroCaixa(TextReport& r, const ImpressaoCaixa& d) {
    configurar(r, QStringLiteral("CAIXA"), ColunasLivro, LinhasLivro, TipoOrientacao::poLandscape);
    const QString emissao = d.momento.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    const QString tracos(ColunasLivro, u'-');
    r.OnNewPage = [&](int pagina) {
        r.imprimirCentro(1, 66, QStringLiteral("CAIXA"), f12n);
        r.imprimirFim(1, ColunasLivro, QStringLiteral("PÁGINA: %1 de &page&").arg(pagina), f20);
        r.imprimirCentro(2, 66, linhaDoMes(d), f17);
        r.imprimirFim(2, ColunasLivro, QStringLiteral("IMPRESSO POR: ") + d.login, f20);
        r.imprimirFim(3, ColunasLivro, QStringLiteral("IMPRESSO EM: ") + emissao, f20);
        r.imprimir(4, 1, QStringLiteral("DATA"), f17n);
        r.imprimir(4, 10, QStringLiteral("NÚMERO"), f17n);
        r.imprimir(4, 110, QStringLiteral("MOEDA"), f17n);
        r.imprimirFim(4, ColunasLivro, QStringLiteral("VALOR"), f17n);
        r.imprimir(5, 1, tracos);
    };
    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    Linhas l{r, LinhasLivro};
    for (const LinhaLivroCaixa& e : d.linhas) {
        // An entry's two lines stay on one page.
        if (l.atual + 1 > LinhasLivro) l.atual = LinhasLivro + 1;
        const int a = l.proxima();
        r.imprimir(a, 1, e.cnpj, f17n);
        // The code is padded to five digits, so customer 42 prints as 00042. The name is joined
        // after arg has run, so a percent sign in it is left alone.
        r.imprimirAte(a, 20, 108, QStringLiteral("%1 - ").arg(e.codcli, 5, 10, QLatin1Char('0')) + e.cliente, f17n);
        const int b = l.proxima();
        r.imprimir(b, 1, e.data.toString(QStringLiteral("dd/MM/yyyy")), f17);
        r.imprimirAte(b, 10, 108, e.numero, f17);
        r.imprimir(b, 110, e.moeda.left(20), f17);
        r.imprimirValor(b, 126, e.valor, QStringLiteral("##,##0.00"), f17);
        l.pular(1);
    }
    r.imprimir(l.proxima(), 1, tracos);
    l.pular(2);
    r.imprimir(l.proxima(), 1, QStringLiteral("RESUMO:"), f12n);
    // Continues with the same counter, so the summary follows the book on the current page while
    // there is room.
    resumo(r, l, d.figuras);
    r.fechar();
}

} // namespace telvara::tesouraria

/*
 * Lays the cash entries out on text pages, then a summary by payment form and a grand total. The
 * report's settings and page-header callback are put in place before it is opened. From then on a
 * single running line number, handed out by a lambda, places each row and starts a page when the
 * current one is full. A section marker tells that lambda what to repeat at the top of a new page.
 * The entry loop must run before the summary, because it gathers the two sums the closing part
 * prints.
 */
#include "receivables/RelatorioCaixa.h"

#include "core/Formatos.h"
#include "printing/TextReport.h"

namespace telvara::receber {

using namespace relatorioCaixa;

void imprimirRelatorioCaixa(TextReport& r, const QList<EntradaCaixa>& entradas, const QList<ResumoCaixa>& resumo,
                            const CabecalhoCaixa& cabecalho) {
    r.TitulodoRelatorio = QStringLiteral("Relação de Simples Conferência do Caixa");
    r.TamanhoQteLinhas = UltimaLinha;
    r.TamanhoQteColunas = Colunas;
    r.TamanhoQteLPP = LinhasPorPolegada::Oito;
    r.FonteTamanhoPadrao = TamanhoFonte::S12cpp;
    r.Orientacao = TipoOrientacao::poLandscape;
    r.Acentuacao = TipoAcentuacao::SemAcento;
    r.NumerodeCopias = 1;
    r.Preview = true;
    r.OnSendMail = nullptr;

    const QString tracos(Colunas, u'-');
    const Fonte f20(TamanhoFonte::S20cpp);
    const Fonte f17(TamanhoFonte::S17cpp);
    const Fonte f12(TamanhoFonte::S12cpp);
    const Fonte negrito12(TamanhoFonte::S12cpp, Negrito);
    const Fonte negrito17(TamanhoFonte::S17cpp, Negrito);
    const QString dia = cabecalho.emissao.toString(QStringLiteral("dd/MM/yyyy"));
    const QString hora = cabecalho.emissao.toString(QStringLiteral("hh:mm:ss"));
    // The header fills rows 1 to 4 on every page. The column titles are kept out of it because a
    // page may also open inside the summary, where they would not fit the rows below.
    r.OnNewPage = [&](int pagina) {
        r.imprimirFim(1, Colunas, QStringLiteral("PÁGINA: %1 de &page&").arg(pagina), f20);
        r.imprimir(2, 1, QStringLiteral("FILIAL: ") + cabecalho.filial.left(15), negrito12);
        r.imprimirCentro(2, 66, QStringLiteral("Relação de Simples Conferência do Caixa"), negrito12);
        r.imprimirFim(2, Colunas, QStringLiteral("IMPRESSO POR: ") + cabecalho.login, f20);
        r.imprimir(3, 1, QStringLiteral("Caixa: TODOS"), Fonte(TamanhoFonte::S12cpp, Negrito | Italico));
        r.imprimirCentro(3, 66, QStringLiteral("Emitido em: ") + dia + QStringLiteral(" às ") + hora +
                                    QStringLiteral(" por: ") + cabecalho.login,
                         negrito12);
        r.imprimirFim(3, Colunas, QStringLiteral("IMPRESSO EM: ") + dia + QLatin1Char(' ') + hora, f20);
        r.imprimir(4, 1, tracos);
    };
    const auto titulos = [&] {
        r.imprimir(5, 1, QStringLiteral("PEDIDO"), negrito17);
        r.imprimir(5, 81, QStringLiteral("PARC."), negrito17);
        r.imprimir(5, 86, QStringLiteral("RECEBIMENTO"), negrito17);
        r.imprimir(5, 95, QStringLiteral("MOEDA"), negrito17);
        r.imprimir(5, 108, QStringLiteral("BANCO"), negrito17);
        r.imprimirFim(5, Colunas, QStringLiteral("VALOR"), negrito17);
        r.imprimir(6, 1, tracos);
    };

    // If the report did not open, the function leaves without printing anything and without
    // reaching fechar().
    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;

    // The line for the next text; past the last line a page starts, with
    // what the section repeats at its top.
    enum class Secao { Linhas, Depois, Resumo };
    Secao secao = Secao::Linhas;
    int linha = PrimeiraLinhaDados;
    // The first page gets its titles here, since proxima() prints them only after a page break.
    titulos();
    const auto proxima = [&] {
        // The test runs before a row is used, so row 64 is still filled and a page starts only
        // when another row is really needed. Rows 7 to 64 give 58 entries a page.
        if (linha > UltimaLinha) {
            r.novaPagina();
            switch (secao) {
            case Secao::Linhas:
                titulos();
                linha = PrimeiraLinhaDados;
                break;
            case Secao::Depois: linha = 5; break;
            case Secao::Resumo:
                r.imprimir(5, 1, QStringLiteral("RESUMO"), negrito12);
                linha = 6;
                break;
            }
        }
        return linha++;
    };

    // Both sums build up while the entries print. A credited boleto goes into both, so the grand
    // total still includes it.
    Dinheiro total, creditados;
    for (const EntradaCaixa& e : entradas) {
        const int l = proxima();
        r.imprimirAte(l, 1, 79, e.referencia(), f17);
        r.imprimir(l, 81, e.parcela.left(5), f17);
        r.imprimir(l, 86, e.recebimento.toString(QStringLiteral("dd/MM/yyyy")), f17);
        if (e.boletoCreditado()) {
            r.imprimir(l, 95, QStringLiteral("BOLETO CREDITADO"), f17);
            creditados += e.valor;
        } else {
            r.imprimir(l, 95, e.nomeMoeda.left(12), f17);
        }
        r.imprimir(l, 108, e.banco.left(20), f17);
        r.imprimirFim(l, Colunas, e.valor.formatar(mascaras::ValorLargo).trimmed(), f17);
        total += e.valor;
    }
    // The section changes before the next proxima() call, so that a break here does not repeat the
    // entry titles above the closing part.
    secao = Secao::Depois;
    r.imprimir(proxima(), 1, tracos);
    r.imprimir(proxima(), 1, QStringLiteral("RESUMO"), negrito12);
    secao = Secao::Resumo;
    for (const ResumoCaixa& s : resumo) {
        const int l = proxima();
        // With 500,00 in cash and credited boletos of 120,00, the cash line prints 380,00.
        const Dinheiro v = s.codmoeda == CodigoDinheiro ? s.valor - creditados : s.valor;
        r.imprimirAte(l, 1, 28, s.moeda, f12);
        r.imprimirValor(l, 30, v, mascaras::ValorLargo, f12);
    }
    // When this step passes row 64, the total opens a new page at row 5 and the blank line
    // disappears.
    ++linha; // a blank line before the total
    secao = Secao::Depois;
    const int l = proxima();
    r.imprimir(l, 1, QStringLiteral("TOTAL GERAL........:"), negrito12);
    r.imprimirValor(l, 30, total, mascaras::ValorLargo, negrito12);
    r.fechar();
}

} // namespace telvara::receber

/*
 * Prints the two desk lists through one shared template, `imprimirLista`, so that page heading,
 * row loop and totals stay the same for both. Each public function supplies its titles, its column
 * headings and a callback that prints one row and hands back its amount. The template sets up the
 * report, installs the heading, opens the report, walks the rows while adding up those amounts,
 * and closes it after the totals.
 */
#include "receivables/ImpressaoListasBalcao.h"

#include "core/Formatos.h"
#include "printing/TextReport.h"
#include "receivables/ListagemTexto.h"

namespace telvara::receber {

using namespace listasBalcao;

namespace {

// Capital `MM` is the month in Qt's formats; `mm` stands for minutes.
const QString formatoData = QStringLiteral("dd/MM/yyyy");

struct TituloColuna {
    int coluna;           // 0: right-aligned on the last column
    const char* texto;
};

// The settings, the page header and the body loop both printouts share;
// `linha` prints one row at a line and gives its amount.
template <typename Linha, typename Imprimir>
void imprimirLista(TextReport& r, const QString& titulo, const QString& tituloRelatorio,
                   const QList<TituloColuna>& titulos, const QList<Linha>& linhas, const CabecalhoListaBalcao& cab,
                   const ProgressoImpressao& progresso, Imprimir linha) {
    prepararListagem(r, tituloRelatorio);
    r.MargemEsquerda = r.MargemDireita = r.MargemSuperior = r.MargemInferior = 5;

    const QString tracos(Colunas, u'-');
    const Fonte f20(TamanhoFonte::S20cpp);
    const Fonte negrito12(TamanhoFonte::S12cpp, Negrito);
    const Fonte negrito17(TamanhoFonte::S17cpp, Negrito);
    const QString emissao = cab.emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    r.OnNewPage = [&](int pagina) {
        r.imprimirCentro(1, 48, titulo, negrito12);
        // arg() fills in only the current page. `&page&` reaches the report as it stands, because
        // the page total isn't known while rows are still being printed.
        r.imprimirFim(1, Colunas, QStringLiteral("PÁGINA: %1 de &page&").arg(pagina), f20);
        r.imprimirCentro(2, 48, QStringLiteral("FILTRO: ") + cab.filtro, negrito12);
        r.imprimirFim(2, Colunas, QStringLiteral("IMPRESSO POR: ") + cab.login, f20);
        r.imprimirFim(3, Colunas, QStringLiteral("IMPRESSO EM: ") + emissao, f20);
        for (const TituloColuna& t : titulos) {
            if (t.coluna > 0)
                r.imprimir(4, t.coluna, QString::fromUtf8(t.texto), negrito17);
            else
                r.imprimirFim(4, Colunas, QString::fromUtf8(t.texto), negrito17);
        }
        r.imprimir(5, 1, tracos);
    };

    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    const CorpoRelatorio corpo{PrimeiraLinhaDados, UltimaLinha, false, tracos};
    // `l` is the line to print on next; only avancarLinha moves it, so each printed line that has
    // another after it needs that call in between.
    int l = PrimeiraLinhaDados;
    Dinheiro total;
    int impressas = 0;
    for (const Linha& x : linhas) {
        // The callback's return value feeds the total, so a new list's callback must return the
        // same amount it prints.
        total += linha(l, x);
        avancarLinha(r, l, corpo);
        // Calling an empty std::function throws, and the parameter is optional, hence the test.
        if (progresso) progresso(++impressas);
    }
    r.imprimir(l, 1, tracos);
    avancarLinha(r, l, corpo);
    r.imprimir(l, 1, QStringLiteral("QUANTIDADE TOTAL:"), negrito12);
    // At least two digits: no rows give "00", 7 gives "07" and 120 stays "120". An empty list
    // still gets its separator and both totals.
    r.imprimirFim(l, 33, QStringLiteral("%1").arg(linhas.size(), 2, 10, QLatin1Char('0')), negrito12);
    avancarLinha(r, l, corpo);
    r.imprimir(l, 1, QStringLiteral("VALOR TOTAL.....:"), negrito12);
    r.imprimirFim(l, 33, total.formatar(mascaras::ValorLargo).trimmed(), negrito12);
    r.fechar();
}

} // namespace

void imprimirPedidosPendentes(TextReport& r, const QList<LinhaPendenteImpressa>& linhas,
                              const CabecalhoListaBalcao& cab, const ProgressoImpressao& progresso) {
    const Fonte f17(TamanhoFonte::S17cpp);
    imprimirLista(r, QStringLiteral("RELAÇÃO DE PEDIDOS PENDENTES"), QStringLiteral("PEDIDOS PENDENTES"),
                  {{1, "PEDIDO"}, {10, "MOEDA"}, {25, "DATA"}, {35, "CHAMADO"}, {50, "CLIENTE"}, {0, "VALOR"}},
                  linhas, cab, progresso, [&](int l, const LinhaPendenteImpressa& p) {
                      // Empty texts and invalid dates leave their column blank; longer texts are
                      // cut so that they don't run into the next column.
                      r.imprimir(l, 1, QString::number(p.numped), f17);
                      if (!p.moeda.isEmpty()) r.imprimir(l, 10, p.moeda.left(20), f17);
                      if (p.data.isValid()) r.imprimir(l, 25, p.data.toString(formatoData), f17);
                      if (!p.chamado.isEmpty()) r.imprimir(l, 35, p.chamado.left(20), f17);
                      if (!p.cliente.isEmpty()) r.imprimir(l, 50, p.cliente.left(35), f17);
                      r.imprimirValor(l, 90, p.valor, mascaras::ValorLargo, f17);
                      return p.valor;
                  });
}

void imprimirFaturadosPendentes(TextReport& r, const QList<LinhaFaturadoImpressa>& linhas,
                                const CabecalhoListaBalcao& cab, const ProgressoImpressao& progresso) {
    const Fonte f17(TamanhoFonte::S17cpp);
    imprimirLista(r, QStringLiteral("FATURADOS PENDENTES"), QStringLiteral("FATURADOS PENDENTES"),
                  {{1, "PEDIDO"}, {10, "MOEDA"}, {20, "FATURAMENTO"}, {30, "VENCIMENTO"}, {40, "CLIENTE"},
                   {75, "USUARIO"}, {0, "VALOR"}},
                  linhas, cab, progresso, [&](int l, const LinhaFaturadoImpressa& f) {
                      // Same rules as in the pending orders, with tighter cuts because this list
                      // has one more column.
                      r.imprimir(l, 1, QString::number(f.numped), f17);
                      if (!f.moeda.isEmpty()) r.imprimir(l, 10, f.moeda.left(12), f17);
                      if (f.faturamento.isValid()) r.imprimir(l, 20, f.faturamento.toString(formatoData), f17);
                      if (f.vencimento.isValid()) r.imprimir(l, 30, f.vencimento.toString(formatoData), f17);
                      if (!f.cliente.isEmpty()) r.imprimir(l, 40, f.cliente.left(35), f17);
                      if (!f.usuario.isEmpty()) r.imprimir(l, 75, f.usuario.left(15), f17);
                      r.imprimirValor(l, 90, f.valor, mascaras::ValorLargo, f17);
                      return f.valor;
                  });
}

} // namespace telvara::receber

// A 1,000-page report of 88 lines by 96 columns: the page model alone, and the
// model written to PDF.
#include "bench/Principal.h"
#include "printing/TextReport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace telvara;

namespace {

// Fills a report row by row and measures that work twice, once stopping at the page model and once
// going on to a PDF file. Both benchmarks build a new TextReport through montar() in each
// iteration, so the PDF time includes building the model and the gap between the two is the cost
// of the export.
constexpr int Paginas = 1000;

// Every line of every page filled across its 96 columns: eight 12-column fields.
void montar(TextReport& r) {
    r.TitulodoRelatorio = QStringLiteral("RELATÓRIO DE DESEMPENHO");
    r.TamanhoQteLinhas = 88;
    r.TamanhoQteColunas = 96;
    r.TamanhoQteLPP = LinhasPorPolegada::Oito;
    r.OnNewPage = [&r](int n) {
        r.imprimirCentro(1, 48, r.TitulodoRelatorio, Fonte(TamanhoFonte::S12cpp, Negrito));
        r.imprimirFim(2, 96, QStringLiteral("PÁGINA: %1 de &page&").arg(n), Fonte(TamanhoFonte::S20cpp));
    };
    const QString campo = QStringLiteral("CAMPO ÇÃO 12");
    r.abrir();
    CorpoRelatorio corpo{3, 88, false};
    int linha = corpo.primeiraLinha;
    for (int i = 0; i < Paginas * 86; ++i) {
        for (int c = 0; c < 7; ++c) r.imprimir(linha, 1 + c * 12, campo);
        r.imprimirValor(linha, 85, Dinheiro::deUnidades(qint64(i) * 12345), QStringLiteral("##,##0.00"));
        if (i + 1 < Paginas * 86) avancarLinha(r, linha, corpo);
    }
    TextReport::definirDestino([](TextReport&) {});
    r.fechar();
}

void BM_ModeloDaPagina(benchmark::State& st) {
    for (auto _ : st) {
        TextReport r;
        montar(r);
        if (r.paginas().size() != Paginas) st.SkipWithError("wrong page count");
        benchmark::DoNotOptimize(r.paginas().data());
    }
}
BENCHMARK(BM_ModeloDaPagina)->Unit(benchmark::kMillisecond);

void BM_GravarPdf(benchmark::State& st) {
    QTemporaryDir pasta;
    for (auto _ : st) {
        TextReport r;
        montar(r);
        if (!r.exportarPdf(pasta.filePath(QStringLiteral("bench.pdf")))) st.SkipWithError("PDF failed");
    }
}
BENCHMARK(BM_GravarPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return telvara::bench::executarBenchmarksComTela(argc, argv); }

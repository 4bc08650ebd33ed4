// The order printout: an order of 200 lines laid out and written to PDF, and
// 1,000 one-page orders one after the other (each its own layout and PDF).
#include "sales/TfrmRelPedidoLaser.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace telvara;
using namespace telvara::vendas;

namespace {

// Every line is one unit at 100, so the order total is simply 100 x linhas: 1,200 for 12 lines,
// 20,000 for 200.
DadosImpressaoPedido dados(int linhas, qint64 numped) {
    DadosImpressaoPedido d;
    d.empresa = {QStringLiteral("ÁGUIA BOMBAS E SERVIÇOS LTDA"), QStringLiteral("ÁGUIA BOMBAS"),
                 QStringLiteral("11.222.333/0001-81"), QStringLiteral("123.456.789.110"), QStringLiteral("(13) 3333-4444")};
    d.cliente = {QStringLiteral("POSTO ESTRELA DO SUL LTDA"), QStringLiteral("AV. DAS BOMBAS, 1500"), QStringLiteral("SANTOS"),
                 QStringLiteral("(13)3222-0000"), QStringLiteral("CENTRO"), QStringLiteral("12.345.678/0001-95")};
    d.pedido.numped = numped;
    d.pedido.tipopedido = QStringLiteral("I");
    d.pedido.dtpedido = QDate(2026, 12, 18);
    d.pedido.vltotal = Dinheiro::deReais(100 * linhas);
    d.pedido.vlliquido = d.pedido.vltotal;
    d.pedido.obs2 = QStringLiteral("ENTREGAR NA BASE DE SANTOS, PORTÃO 2, DAS 8H ÀS 17H.");
    for (int i = 0; i < linhas; ++i)
        d.itens << ItemImpressao{i + 1, 1000 + i, {}, QStringLiteral("BICO DE ABASTECIMENTO AUTOMÁTICO %1").arg(i),
                                 QStringLiteral("UN"), {}, QStringLiteral("WAYNE"), Dinheiro::deReais(1),
                                 Dinheiro::deReais(100), Dinheiro::deReais(100)};
    // p is both the instalment number and the month, giving due dates on 10 January, February and
    // March 2027. With 12 lines each instalment is 1200 / 3 = 400.
    for (int p = 1; p <= 3; ++p)
        d.parcelas << ParcelaImpressao{p, QStringLiteral("BOLETO"), QDate(2027, p, 10), Dinheiro::deReais(100 * linhas / 3)};
    return d;
}

// Runs the whole path for one order: the report is created from the data, filled, laid out by
// montar and written. r is a reference obtained from rel, so rel has to live until the PDF is
// written.
void imprimirPdf(const DadosImpressaoPedido& d, const QString& arquivo, benchmark::State& st) {
    TfrmRelPedidoLaser rel(d);
    preencherPedido(rel, QStringLiteral("BOLETO"), QStringLiteral("30/60/90"));
    RelatorioBandas& r = rel.montar();
    QString erro;
    if (!r.gravarPdf(arquivo, &erro)) st.SkipWithError(erro.toStdString().c_str());
}

void BM_PedidoDe200LinhasEmPdf(benchmark::State& st) {
    QTemporaryDir pasta;
    // Built outside the loop, so that only layout and writing are timed.
    const DadosImpressaoPedido d = dados(200, 1);
    for (auto _ : st) imprimirPdf(d, pasta.filePath(QStringLiteral("pedido.pdf")), st);
}
BENCHMARK(BM_PedidoDe200LinhasEmPdf)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

void BM_MilPedidosDeUmaPagina(benchmark::State& st) {
    QTemporaryDir pasta;
    QVector<DadosImpressaoPedido> pedidos;
    // The numbers run from 1 to 1000 without repeats, which is what keeps the file names below
    // distinct.
    for (int i = 0; i < 1000; ++i) pedidos << dados(12, i + 1);
    for (auto _ : st)
        // Each order its own file, as 1,000 e-mailed orders are (rewriting one
        // file 1,000 times measures the file system's flush of a replaced file).
        for (const auto& d : pedidos)
            imprimirPdf(d, pasta.filePath(QStringLiteral("pedido%1.pdf").arg(d.pedido.numped)), st);
}
// With a single iteration and a new temporary folder for each repetition, no file is written
// twice.
BENCHMARK(BM_MilPedidosDeUmaPagina)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The same 1,000 orders in one PDF (a day's orders printed at once).
void BM_MilPedidosNumPdf(benchmark::State& st) {
    QTemporaryDir pasta;
    QVector<DadosImpressaoPedido> pedidos;
    for (int i = 0; i < 1000; ++i) pedidos << dados(12, i + 1);
    for (auto _ : st) {
        // lote holds plain pointers to the reports, so their owners must stay alive until the
        // batch is written. Each owner is on the heap, so it keeps its address when the vector
        // grows.
        std::vector<std::unique_ptr<TfrmRelPedidoLaser>> rels;
        QVector<const RelatorioBandas*> lote;
        for (const auto& d : pedidos) {
            rels.push_back(std::make_unique<TfrmRelPedidoLaser>(d));
            preencherPedido(*rels.back(), QStringLiteral("BOLETO"), QStringLiteral("30/60/90"));
            // Each order is laid out here, inside the timing; the batch call then receives all
            // 1,000 reports together.
            lote << &rels.back()->montar();
        }
        QString erro;
        if (!RelatorioBandas::gravarPdfEmLote(lote, pasta.filePath(QStringLiteral("lote.pdf")), &erro))
            st.SkipWithError(erro.toStdString().c_str());
    }
}
BENCHMARK(BM_MilPedidosNumPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Layout alone, with no PDF written, to tell its cost from that of the writing in the other cases.
// The page count is passed to DoNotOptimize so that the result counts as used.
void BM_MontarUmaPagina(benchmark::State& st) {
    const DadosImpressaoPedido d = dados(12, 1);
    for (auto _ : st) {
        TfrmRelPedidoLaser rel(d);
        preencherPedido(rel, QStringLiteral("BOLETO"), QStringLiteral("30/60/90"));
        benchmark::DoNotOptimize(rel.montar().paginas().size());
    }
}
BENCHMARK(BM_MontarUmaPagina)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin when it is constructed.
    // It replaces any value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created before the benchmarks run because the reports need it, and before Initialize so that
    // Qt removes its own arguments first.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

// The matrix order form: 1,000 orders of ten lines each laid out on their
// half pages, then written as raw text for a dot-matrix printer, and each
// written to a PDF file of its own.
#include "bench/Principal.h"
#include "printing/SaidaRelatorio.h"
#include "printing/TextReport.h"
#include "sales/ImpressoesMatriciais.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace telvara;
using namespace telvara::vendas;

namespace {

// One timed iteration covers this many forms, so a reported 1000 ms means 1 ms per form.
constexpr int Pedidos = 1000;

// Only the order number, customer code and customer names depend on n. The ten lines are the same
// in every order, so each form carries the same total: 123.45 x (1 + 2 + ... + 10) = 6789.75.
DadosPedidoMatricial pedido(int n) {
    DadosPedidoMatricial d;
    d.numped = 100000 + n;
    d.dtpedido = QDate(2026, 3, 1);
    d.dtprevisao = QDate(2026, 3, 5);
    d.codfunc = 7;
    d.vendedor = QStringLiteral("CARLOS VENDEDOR");
    d.codcli = 30 + n;
    d.cliente = QStringLiteral("POSTO CLIENTE %1 COMBUSTÍVEIS LTDA").arg(n);
    d.fantasia = QStringLiteral("AUTO POSTO %1").arg(n);
    d.endereco = QStringLiteral("AVENIDA DAS BOMBAS");
    d.numero = QStringLiteral("100");
    d.bairro = QStringLiteral("CENTRO");
    d.cidade = QStringLiteral("SÃO PAULO");
    d.uf = QStringLiteral("SP");
    d.cnpj = QStringLiteral("12.345.678/0001-95");
    d.digitador = QStringLiteral("MARIA");
    d.formaPagamento = QStringLiteral("30/60 DIAS");
    d.meioPagamento = QStringLiteral("BOLETO");
    d.ImprCabecalho = QStringLiteral("S");
    d.empresa.fantasia = QStringLiteral("TELVARA BOMBAS");
    d.obs2 = QStringLiteral("ENTREGAR NO PÁTIO DE TRÁS");
    Dinheiro total;
    for (int i = 1; i <= 10; ++i) {
        ItemMatricial it;
        it.codprod = 1000 + i;
        it.referencia = QStringLiteral("REF-%1").arg(i);
        it.descricao = QStringLiteral("BICO DE ABASTECIMENTO AUTOMÁTICO %1").arg(i);
        it.und = QStringLiteral("UN");
        it.qt = Dinheiro::deReais(i);
        it.punit = Dinheiro::deCentavos(12345);
        it.vlliq = it.qt.vezes(it.punit);
        total += it.vlliq;
        d.itens << it;
    }
    // The totals come from the sum of the lines and no discount is set, so list, net and gross
    // values agree.
    d.vltotal = total;
    d.vlliquidoLista = d.vlliquido = total;
    return d;
}

// Built once, on the first call, and shared by both benchmarks, which only read it.
std::vector<DadosPedidoMatricial>& pedidos() {
    static std::vector<DadosPedidoMatricial> v = [] {
        std::vector<DadosPedidoMatricial> r;
        for (int n = 0; n < Pedidos; ++n) r.push_back(pedido(n));
        return r;
    }();
    return v;
}

const MomentoImpressao kMomento{QStringLiteral("ANA"), QDateTime(QDate(2026, 3, 1), QTime(10, 0))};

void BM_MilFormulariosEmTextoBruto(benchmark::State& st) {
    // A destination that does nothing with the report it is given; the benchmark takes its output
    // from r itself, below.
    TextReport::definirDestino([](TextReport&) {});
    qint64 bytes = 0;
    for (auto _ : st) {
        // Reset on each pass, so the counter gives the size of one set of 1,000 forms whatever the
        // number of iterations.
        bytes = 0;
        for (const DadosPedidoMatricial& d : pedidos()) {
            TextReport r;
            imprimirPedidoFormulario(r, d, kMomento);
            bytes += saida::textoImpressoraMatricial(r, FamiliaImpressora::Epson, 1).size();
        }
    }
    st.counters["bytes"] = double(bytes);
    // The destination belongs to the class, not to one report, so it would outlast this function
    // if it were not cleared.
    TextReport::definirDestino({});
}
BENCHMARK(BM_MilFormulariosEmTextoBruto)->Unit(benchmark::kMillisecond);

void BM_MilFormulariosEmPdf(benchmark::State& st) {
    TextReport::definirDestino([](TextReport&) {});
    QTemporaryDir pasta;
    for (auto _ : st) {
        // Numbering restarts on each pass: the files are pedido0.pdf to pedido999.pdf, and a later
        // iteration writes over them.
        int n = 0;
        for (const DadosPedidoMatricial& d : pedidos()) {
            TextReport r;
            imprimirPedidoFormulario(r, d, kMomento);
            // A failure marks the run as an error but does not leave the loop; the remaining
            // orders are still written.
            if (!r.exportarPdf(pasta.filePath(QStringLiteral("pedido%1.pdf").arg(n++)))) st.SkipWithError("PDF failed");
        }
    }
    TextReport::definirDestino({});
}
BENCHMARK(BM_MilFormulariosEmPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return telvara::bench::executarBenchmarksComTela(argc, argv); }

// The receipt report, on 500,000 receipts of 5,000 customers spread over
// five years, 10,000 of them in March 2026.
//
// BM_RelatorioMes10000: the month's list read, its totals, the summary by
// state and the printout's pages built (the page model, without the
// preview); must stay under 500 ms.
// BM_TelaImprimirMes10000: the same through the screen: "Imprimir [F3]"
// reads the list into the grid, the totals and the summary again and builds
// the pages.
//
// Runs on the private MariaDB server of the tests (started in the build tree
// when none is running). Statistics: mean, median and min of the repetitions.
#include "bench/BancoBench.h"
#include "core/BancoDados.h"
#include "printing/TextReport.h"
#include "receivables/RelatorioRecibos.h"
#include "receivables/TfrmRelRecibo.h"

#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>

using namespace telvara;
using namespace telvara::receber;

namespace {

void prepararBanco() {
    if (!bench::abrirBancoComoCaixa()) return;
    executarSql(QStringLiteral("INSERT INTO cadcliente (codcli, cliente, cnpj, cpf) SELECT seq,"
                               " CONCAT('CLIENTE ', seq), '', '' FROM seq_1_to_5000"));
    // 490,000 receipts over five years outside March 2026, then the month's
    // 10,000: one in four settled, one in twenty cancelled.
    executarSql(QStringLiteral(
        "INSERT INTO recibo (codrecibo, dtrecibo, codcliente, valor, desconto, dtquitacao, cancelado, DtCancel, usuario)"
        " SELECT seq, DATE('2021-01-01') + INTERVAL (seq % 1800) DAY, 1 + seq % 5000, 10 + seq % 990, seq % 5,"
        " NULL, 'N', NULL, 'CAIXA' FROM seq_1_to_490000"));
    executarSql(QStringLiteral("DELETE FROM recibo WHERE dtrecibo >= '2026-03-01' AND dtrecibo < '2026-04-01'"));
    executarSql(QStringLiteral(
        "INSERT INTO recibo (codrecibo, dtrecibo, codcliente, valor, desconto, dtquitacao, cancelado, DtCancel, usuario)"
        " SELECT 1000000 + seq, DATE('2026-03-01') + INTERVAL (seq % 31) DAY, 1 + seq % 5000, 10 + seq % 990, seq % 5,"
        " IF(seq % 4 = 0, '2026-03-31', NULL), IF(seq % 20 = 0, 'S', 'N'), IF(seq % 20 = 0, '2026-03-31', NULL),"
        " 'CAIXA' FROM seq_1_to_10000"));
    executarSql(QStringLiteral("ANALYZE TABLE recibo, cadcliente"));
}

FiltroRelRecibo marco() {
    FiltroRelRecibo f;
    f.mes = 3;
    f.ano = 2026;
    return f;
}

void BM_RelatorioMes10000(benchmark::State& state) {
    prepararBanco();
    TextReport::definirDestino([](TextReport&) {});
    int paginas = 0;
    for (auto _ : state) {
        const FiltroRelRecibo f = marco();
        const QList<LinhaRelRecibo> linhas = RelatorioRecibos::ler(f);
        const TotaisRelRecibo t = RelatorioRecibos::totais(linhas);
        const QList<ResumoRelRecibo> resumo = RelatorioRecibos::resumo(f);
        TextReport r;
        RelatorioRecibos::imprimir(r, linhas, t, {f, QStringLiteral("TODOS"), QStringLiteral("CAIXA"),
                                                  QDateTime::currentDateTime()});
        paginas = r.paginas().size();
        if (t.quantidade != 10000 || resumo.size() != 3) state.SkipWithError("the month does not hold 10,000 receipts");
    }
    state.counters["paginas"] = paginas;
    TextReport::definirDestino({});
}
BENCHMARK(BM_RelatorioMes10000)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_TelaImprimirMes10000(benchmark::State& state) {
    prepararBanco();
    int paginas = 0;
    TextReport::definirDestino([&paginas](TextReport& r) { paginas = r.paginas().size(); });
    TfrmRelRecibo::Agora = [] { return QDateTime(QDate(2026, 3, 20), QTime(12, 0)); };
    TfrmRelRecibo tela;
    for (auto _ : state) tela.btnImprimir->click();
    if (paginas != 10000 / 83 + 1) state.SkipWithError("the printout does not hold the month");
    state.counters["paginas"] = paginas;
    TextReport::definirDestino({});
}
BENCHMARK(BM_TelaImprimirMes10000)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::executarBenchmarksComBanco<QApplication>(argc, argv);
}

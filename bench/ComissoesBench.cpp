// The commission recalculation of a year with 200,000 invoiced orders and
// 1,000,000 order lines (three in five with a commission percentage). Two
// cases, each set up before every run, outside the timing, and with the
// server's purge of the old row versions waited for:
//  - every commissioned line and every order wrong (all of them written);
//  - the usual rerun: one line in a hundred and one order in a hundred wrong.
// The figure depends on the server's InnoDB buffer pool (reported as
// buffer_pool_mb): the test server's 256 MB does not hold the lines and the
// orders together; bench/servidor-producao.cnf sets a production-like one.
#include "bench/BancoBench.h"
#include "sales/ComissoesPedido.h"

using namespace telvara;
using namespace telvara::vendas;

namespace {

constexpr int Pedidos = 200000;
constexpr int Linhas = 1000000;

void prepararBanco() {
    if (!bench::abrirBancoComoCaixa()) return;
    executarSql(QStringLiteral(
        "INSERT INTO pedido (numped, dtpedido, dtfatura, codcli, tipopedido, Estatistica, vltotal, vldesconto, vlcomissao)"
        " SELECT seq, '2026-01-01' + INTERVAL seq % 365 DAY, '2026-01-01' + INTERVAL seq % 365 DAY, seq % 20000 + 1,"
        " IF(seq % 10 = 0, 'B', 'I'), 'S', 100, seq % 20, 1 FROM seq_1_to_%1")
                    .arg(Pedidos));
    executarSql(QStringLiteral(
        "INSERT INTO pedidoitens (numped, codcli, codprod, punit, qt, vlliq, perComissao, vlcomissao, dtpedido, Estatistica)"
        " SELECT seq % %1 + 1, 1, seq % 5000 + 1, 20, 1, 20, IF(seq % 5 < 3, 1 + seq % 7, 0), 0, '2026-01-01', 'S'"
        " FROM seq_1_to_%2")
                    .arg(Pedidos)
                    .arg(Linhas));
    executarSql(QStringLiteral("ANALYZE TABLE pedido, pedidoitens"));
}

// Waits until the server has purged the row versions the set-up left, so
// that its purge does not run inside the timed part.
void esperarLimpeza() { executarSql(QStringLiteral("SET GLOBAL innodb_max_purge_lag_wait = 0")); }

void recalcularAno(benchmark::State& state, const QStringList& preparo) {
    prepararBanco();
    ComissoesPedido c(BancoDados::conexao());
    // Every value right to start with (the lines are filled with none).
    ResultadoRecalculo r = c.recalcular(QDate(2026, 1, 1), QDate(2026, 12, 31));
    for (auto _ : state) {
        state.PauseTiming();
        for (const QString& sql : preparo) executarSql(sql);
        esperarLimpeza();
        state.ResumeTiming();
        r = c.recalcular(QDate(2026, 1, 1), QDate(2026, 12, 31));
        if (r.linhas == 0) state.SkipWithError("nothing recalculated");
    }
    state.counters["pedidos"] = r.pedidos;
    state.counters["linhas_alteradas"] = r.linhas;
    state.counters["buffer_pool_mb"] =
        valorUnico(QStringLiteral("SELECT @@innodb_buffer_pool_size DIV 1048576")).toDouble();
    state.counters["carga"] = bench::cargaMaquina();
}

// No commission can be 0 or 0,01 here (the smallest is 20 x 0,81 x 1% = 0,16).
void BM_RecalculoDeUmAnoTudoErrado(benchmark::State& state) {
    recalcularAno(state, {QStringLiteral("UPDATE pedidoitens SET vlcomissao = 0 WHERE perComissao > 0"),
                          QStringLiteral("UPDATE pedido SET vlcomissao = 0.01")});
}
BENCHMARK(BM_RecalculoDeUmAnoTudoErrado)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->Apply(bench::comMinimo);

void BM_RecalculoDeUmAnoReexecucao(benchmark::State& state) {
    recalcularAno(state, {QStringLiteral("UPDATE pedidoitens SET vlcomissao = vlcomissao + 1"
                                         " WHERE perComissao > 0 AND coditem % 100 = 0"),
                          QStringLiteral("UPDATE pedido SET vlcomissao = vlcomissao + 1 WHERE numped % 100 = 1")});
}
BENCHMARK(BM_RecalculoDeUmAnoReexecucao)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->Apply(bench::comMinimo);

} // namespace

int main(int argc, char** argv) { return bench::executarBenchmarksComBanco(argc, argv); }

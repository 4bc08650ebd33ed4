// The commission recalculation of a year with 200,000 invoiced orders and
// 1,000,000 order lines (three in five with a commission percentage), on the
// tests' private MariaDB server. Each run first puts the stored commissions
// back, so every run changes every commissioned line. The figure depends on
// the server's InnoDB buffer pool (reported as buffer_pool_mb): the test
// server's 256 MB does not hold the lines and the orders together; a
// production-like pool is set with "innodb_buffer_pool_size=1G" in the test
// server's folder, file extra.cnf, before it starts.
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

void BM_RecalculoDeUmAno(benchmark::State& state) {
    prepararBanco();
    ComissoesPedido c(BancoDados::conexao());
    ResultadoRecalculo r;
    for (auto _ : state) {
        state.PauseTiming();
        executarSql(QStringLiteral("UPDATE pedidoitens SET vlcomissao = 0"));
        state.ResumeTiming();
        r = c.recalcular(QDate(2026, 1, 1), QDate(2026, 12, 31));
        if (r.linhas == 0) state.SkipWithError("nothing recalculated");
    }
    state.counters["pedidos"] = r.pedidos;
    state.counters["linhas"] = r.linhas;
    state.counters["buffer_pool_mb"] =
        valorUnico(QStringLiteral("SELECT @@innodb_buffer_pool_size DIV 1048576")).toDouble();
}
BENCHMARK(BM_RecalculoDeUmAno)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return bench::executarBenchmarksComBanco(argc, argv); }

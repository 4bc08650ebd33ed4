// Receiving a range of 10,000 seals, and the call search over 100,000 calls
// answering a keystroke. Runs on a private MariaDB server of its own (started
// in the build tree when none is running).
#include "core/BancoDados.h"
#include "calls/PesquisaChamados.h"
#include "calls/SeloRepositorio.h"
#include "tests/calls/TabelasChamados.h"
#include "bench/BancoBench.h"
#include "tests/support/BancoDeTeste.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace telvara;
using namespace telvara::chamados;

namespace {

// Bound to the same pointer that executarBenchmarksComBanco resets after the runs, so the database
// created here is also dropped there, or kept when TELVARA_BENCH_KEEP is set.
std::unique_ptr<teste::BancoTemporario>& banco = bench::bancoBench();

// Each benchmark calls this before its loop, so the filling is never timed and any of them can be
// run alone; the first call fills the database and later ones return at once. The cross join of
// five digit tables gives each v from 0 to 99,999 once: digits 5, 6, 7, 8, 9 for a, b, c, e, f
// make 98,765.
void prepararBanco() {
    if (banco) return;
    banco = std::make_unique<teste::BancoTemporario>();
    // 5,000 customers, 30 technicians, 100,000 calls.
    const QString numeros = QStringLiteral(
        "(SELECT a.d + 10 * b.d + 100 * c.d + 1000 * e.d + 10000 * f.d AS v FROM "
        "(SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL "
        "SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) a, "
        "(SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL "
        "SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) b, "
        "(SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL "
        "SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) c, "
        "(SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL "
        "SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) e, "
        "(SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL "
        "SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) f) n");
    // Codes start at 1 while v starts at 0: v = 1233 becomes customer 1234, "POSTO CLIENTE 1234",
    // but "FANTASIA 1233".
    executarSql(QStringLiteral("INSERT INTO cadcliente (codcli, cliente, fantasia, cnpj, cidade, uf, tipocontrado, "
                               "Ativo) SELECT n.v + 1, CONCAT('POSTO CLIENTE ', n.v + 1), CONCAT('FANTASIA ', n.v), "
                               "LPAD(n.v * 7919, 14, '0'), 'SANTOS', 'SP', IF(n.v % 3 = 0, 'P', 'C'), 'S' FROM ") +
                numeros + QStringLiteral(" WHERE n.v < 5000"));
    executarSql(QStringLiteral("INSERT INTO cadfunc (codfunc, nome, ativo) SELECT n.v + 1, CONCAT('TECNICO ', n.v), "
                               "'S' FROM ") + numeros + QStringLiteral(" WHERE n.v < 30"));
    // 37 shares no factor with 5,000, so each customer gets exactly 20 calls. The remainder of v
    // by 3 sets both status and closing date, so just the FINALIZADO calls have one. For v =
    // 98764: call 98765, customer 4269, EM ATENDIMENTO, technician 29, no closing date. Technician
    // 0 has no row in cadfunc.
    executarSql(QStringLiteral(
                    "INSERT INTO cadchamado (codchamado, codcli, dtchamado, status, prioridade, categoria, "
                    "codtecnico, dtprevisao, DtEncerrado) SELECT n.v + 1, (n.v * 37) % 5000 + 1, "
                    "DATE_SUB('2026-06-01', INTERVAL n.v % 900 DAY), "
                    "ELT(n.v % 3 + 1, 'PENDENTE', 'EM ATENDIMENTO', 'FINALIZADO'), n.v % 3, "
                    "IF(n.v % 2 = 0, 'CHAMADO TÉCNICO', 'CONSULTORIA'), n.v % 31, "
                    "DATE_SUB('2026-06-03', INTERVAL n.v % 900 DAY), "
                    "IF(n.v % 3 = 2, DATE_SUB('2026-06-05', INTERVAL n.v % 900 DAY), NULL) FROM ") +
                numeros);
    // Refreshes the optimizer's statistics after the bulk inserts, so that the plans measured fit
    // the filled tables.
    executarSql(QStringLiteral("ANALYZE TABLE cadchamado, cadcliente, cadfunc"));
}

void BM_ReceberFaixaDe10000Selos(benchmark::State& state) {
    prepararBanco();
    qint64 inicio = 1000000;
    for (auto _ : state) {
        // Both ends are included: 1,000,000 to 1,009,999 is 10,000 seals, and the next round
        // starts at 1,010,000, so no round repeats a seal.
        const ResultadoFaixa r =
            SeloRepositorio::receber(TIPO_SELO, FaixaSelos{inicio, inicio + 9999}, QDate(2026, 1, 1), 3, QDate(2026, 1, 2));
        if (!r.ok() || r.linhas != 10000) state.SkipWithError("range not received");
        inicio += 10000;
    }
    state.counters["selos/s"] = benchmark::Counter(10000.0 * state.iterations(), benchmark::Counter::kIsRate);
}
// The fixed count also keeps the library from making trial calls to find one; each such call would
// start again at 1,000,000 with the same seals.
BENCHMARK(BM_ReceberFaixaDe10000Selos)->Unit(benchmark::kMillisecond)->Iterations(10);

// One keystroke of the call search on the screen's thread: the first page,
// every row of it read (the count of all matches runs in a worker meanwhile;
// BM_Contagem* measures it).
void pesquisar(benchmark::State& state, const FiltroChamados& f) {
    prepararBanco();
    int linhas = 0;
    for (auto _ : state) {
        // Building the SQL is timed too. Text and parameters must come from the same filter, since
        // the values are bound by position.
        Consulta c(sqlPesquisaChamados(f));
        for (const QVariant& v : parametrosPesquisaChamados(f)) c.bind(v);
        c.exigir();
        // Reset each round, so the counter shows the rows of one search and not their sum.
        linhas = 0;
        while (c.proximo()) {
            benchmark::DoNotOptimize(c.valor(5));
            ++linhas;
        }
    }
    state.counters["linhas"] = linhas;
}

void contar(benchmark::State& state, const FiltroChamados& f) {
    prepararBanco();
    int total = 0;
    for (auto _ : state) {
        Consulta c(sqlContagemChamados(f));
        for (const QVariant& v : parametrosContagemChamados(f)) c.bind(v);
        c.exigir();
        // -1 tells a missing result row from a count of 0.
        total = c.proximo() ? c.valor(0).toInt() : -1;
    }
    state.counters["total"] = total;
}

// Eleven customer names contain this text (123 and 1230 to 1239), which together have 220 calls.
void BM_PesquisaChamadosNomeDoCliente(benchmark::State& s) { pesquisar(s, {QStringLiteral("CLIENTE 123")}); }
void BM_PesquisaChamadosNumero(benchmark::State& s) { pesquisar(s, {QStringLiteral("98765")}); }
void BM_PesquisaChamadosAbertosDaCategoria(benchmark::State& s) {
    // 1,111 customer names start with this text. A customer's calls all share one category,
    // CONSULTORIA for even codes, which leaves 556 customers and 11,120 calls before the third
    // condition.
    FiltroChamados f{QStringLiteral("POSTO CLIENTE 4"), QStringLiteral("CONSULTORIA"), FiltroChamados::Aberto};
    pesquisar(s, f);
}
void BM_PesquisaChamadosTodos(benchmark::State& s) { pesquisar(s, {}); }
// The text occurs in every customer's name, so it narrows nothing by name; compare with
// BM_PesquisaChamadosTodos for the cost of the text condition.
void BM_PesquisaChamadosTextoEmTodos(benchmark::State& s) { pesquisar(s, {QStringLiteral("POSTO")}); }
// A title click: every match sorted by the customer's name.
void BM_PesquisaChamadosOrdenadaPorCliente(benchmark::State& s) {
    FiltroChamados f;
    f.campoOrdem = QStringLiteral("cliente");
    pesquisar(s, f);
}
void BM_ContagemTodos(benchmark::State& s) { contar(s, {}); }
void BM_ContagemTextoEmTodos(benchmark::State& s) { contar(s, {QStringLiteral("POSTO")}); }
// No fixed iterations from here on: these benchmarks store nothing between rounds, so the library
// may repeat them as often as it needs.
BENCHMARK(BM_PesquisaChamadosOrdenadaPorCliente)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContagemTodos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContagemTextoEmTodos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PesquisaChamadosNomeDoCliente)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PesquisaChamadosNumero)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PesquisaChamadosAbertosDaCategoria)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PesquisaChamadosTodos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PesquisaChamadosTextoEmTodos)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::executarBenchmarksComBanco(argc, argv); }

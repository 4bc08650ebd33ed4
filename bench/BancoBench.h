#pragma once
// The database of a benchmark program: one temporary database on the tests'
// private server, filled once by the first benchmark that needs it, dropped
// when the program ends (kept with TELVARA_BENCH_KEEP, for a look at the
// plans afterwards).
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "tests/support/BancoDeTeste.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace telvara::bench {

inline std::unique_ptr<teste::BancoTemporario>& bancoBench() {
    static std::unique_ptr<teste::BancoTemporario> banco;
    return banco;
}

// Creates the benchmark database on the program's connection, signed in as
// the cashier (user 8, "CAIXA", cash box 1, branch 1). False when it was
// created already (the caller's rows are in it).
inline bool abrirBancoComoCaixa() {
    auto& banco = bancoBench();
    if (banco) return false;
    banco = std::make_unique<teste::BancoTemporario>();
    BancoDados::conectar(banco->dados());
    sessao().UsuarioCodigo = QStringLiteral("8");
    sessao().UsuarioLogin = QStringLiteral("CAIXA");
    sessao().UsuarioCaixa = QStringLiteral("1");
    sessao().EmpresaCodigo = QStringLiteral("1");
    return true;
}

// Adds the minimum to the repetitions' aggregates (mean, median, stddev):
// on a shared machine the fastest run is the one least disturbed.
inline void comMinimo(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// The machine's load average over the last minute, reported beside a
// figure (0 where the system does not tell it).
inline double cargaMaquina() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readLine().split(' ').value(0).toDouble();
}

// main() of a benchmark program on the database (App = QApplication for one
// that shows screens, offscreen).
template <class App = QCoreApplication>
int executarBenchmarksComBanco(int argc, char** argv) {
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (qEnvironmentVariableIsSet("TELVARA_BENCH_KEEP")) (void)bancoBench().release();
    bancoBench().reset();
    benchmark::Shutdown();
    return 0;
}

} // namespace telvara::bench

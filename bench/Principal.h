#pragma once
// The main of the benchmarks that draw (PDFs, page models): an offscreen
// QGuiApplication around the benchmark run.
#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace telvara::bench {

inline int executarBenchmarksComTela(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace telvara::bench

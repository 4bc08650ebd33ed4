// Boletos: the bar code and the typed line of 1,000,000 titles.
#include "boleto/CodigoBarras.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace telvara;

namespace {

void BM_CodigoBarrasELinha1Milhao(benchmark::State& st) {
    const QString convenio = QStringLiteral("3128557");
    const QDate inicio(2026, 1, 5);
    for (auto _ : st) {
        qint64 soma = 0;
        for (qint64 i = 0; i < 1000000; ++i) {
            const QString livre = boleto::campoLivreBancoDoBrasil(convenio, 1000 + i, QStringLiteral("17"));
            const QString cb = boleto::codigoBarras(QStringLiteral("001"), inicio.addDays(i % 700),
                                                    10000 + i % 900000, livre);
            const QString ld = boleto::linhaDigitavel(cb);
            soma += ld.size();
        }
        if (soma != 47LL * 1000000) st.SkipWithError("a bar code failed");
        benchmark::DoNotOptimize(soma);
    }
}
BENCHMARK(BM_CodigoBarrasELinha1Milhao)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

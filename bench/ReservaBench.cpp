// The reservation of receivables (CodMarcacao): one round trip on the
// loopback server, and 20 workstations reserving the same 1,000 receivables
// at once, each row ending with exactly one of them. Runs on the private
// MariaDB server of the tests (started in the build tree when none is running).
#include "core/BancoDados.h"
#include "financeiro/Reserva.h"
#include "tests/support/Estacoes.h"
#include "bench/BancoBench.h"
#include "tests/support/BancoDeTeste.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

using namespace telvara;

namespace {

constexpr int Lancamentos = 1000;
constexpr int Estacoes = 20;

std::unique_ptr<teste::BancoTemporario>& banco = bench::bancoBench();

void prepararBanco() {
    if (banco) return;
    banco = std::make_unique<teste::BancoTemporario>();
    BancoDados::conectar(banco->dados());
    executarSql(QStringLiteral("INSERT INTO cadusuario (codusur, login) VALUES (1, 'USUARIO1')"));
    for (int i = 1; i <= Lancamentos; ++i)
        executarSql(QStringLiteral("INSERT INTO contasreceber (codrec, numped, CodMarcacao) VALUES (?, ?, 0)"),
                    {i, 1000 + i});
}

// One reservation of a free receivable: one statement, one round trip.
void BM_ReservarUmLancamento(benchmark::State& state) {
    prepararBanco();
    ReservaLancamentos r(reservaveis::contasReceber());
    r.liberarTodas(1);
    int proximo = 1;
    for (auto _ : state) {
        if (proximo > Lancamentos) {
            state.PauseTiming();
            r.liberarTodas(1);
            proximo = 1;
            state.ResumeTiming();
        }
        const ResultadoReserva res = r.reservar(proximo++, 1);
        if (res.situacao != ResultadoReserva::Marcado) state.SkipWithError("reserva recusada");
    }
    r.liberarTodas(1);
}
BENCHMARK(BM_ReservarUmLancamento)->Unit(benchmark::kMicrosecond);

// A click on one's own mark and back (unmark, then mark).
void BM_AlternarMarca(benchmark::State& state) {
    prepararBanco();
    ReservaLancamentos r(reservaveis::contasReceber());
    r.liberarTodas(1);
    for (auto _ : state) {
        const ResultadoReserva res = r.alternar(1, 1);
        benchmark::DoNotOptimize(res.situacao);
    }
    r.liberarTodas(1);
}
BENCHMARK(BM_AlternarMarca)->Unit(benchmark::kMicrosecond);

// 20 workstations, each on its own connection, reserve all 1,000
// receivables, each in an order of its own. Every row ends with exactly one
// of them and every workstation's "Marcado" answers add up to 1,000.
void BM_VinteEstacoesMilLancamentos(benchmark::State& state) {
    prepararBanco();
    for (auto _ : state) {
        state.PauseTiming();
        executarSql(QStringLiteral("UPDATE contasreceber SET CodMarcacao = 0"));
        std::vector<std::vector<int>> ganhos(Estacoes);
        std::atomic<int> prontas{0};
        std::atomic<bool> largar{false};
        std::vector<std::unique_ptr<QThread>> threads;
        for (int e = 0; e < Estacoes; ++e) {
            threads.emplace_back(QThread::create([&, e] {
                const QString nome = QStringLiteral("estacao_%1").arg(e);
                {
                    teste::Estacao estacao(banco->dados(), nome);
                    ReservaLancamentos r(reservaveis::contasReceber(), estacao.db());
                    std::vector<int> ordem(Lancamentos);
                    for (int i = 0; i < Lancamentos; ++i) ordem[i] = i + 1;
                    std::mt19937 g(static_cast<unsigned>(e));
                    std::shuffle(ordem.begin(), ordem.end(), g);
                    ++prontas;
                    while (!largar.load()) QThread::yieldCurrentThread();
                    for (int codrec : ordem)
                        if (r.reservar(codrec, 100 + e).situacao == ResultadoReserva::Marcado)
                            ganhos[e].push_back(codrec);
                }
            }));
            threads.back()->start();
        }
        while (prontas.load() < Estacoes) QThread::yieldCurrentThread();
        state.ResumeTiming();
        largar = true;
        for (auto& t : threads) t->wait();
        state.PauseTiming();
        std::vector<int> vencedor(Lancamentos + 1, 0);
        int total = 0;
        bool certo = true;
        for (int e = 0; e < Estacoes; ++e)
            for (int codrec : ganhos[e]) {
                ++total;
                if (vencedor[codrec] != 0) certo = false;
                vencedor[codrec] = 100 + e;
            }
        Consulta q(QStringLiteral("SELECT codrec, CodMarcacao FROM contasreceber ORDER BY codrec"));
        q.exigir();
        int linhas = 0;
        while (q.proximo()) {
            ++linhas;
            if (q.valor(1).toInt() != vencedor[q.valor(0).toInt()]) certo = false;
        }
        if (!certo || total != Lancamentos || linhas != Lancamentos)
            state.SkipWithError("uma linha sem dono ou com dois");
        state.counters["linhas_com_um_dono"] = certo ? linhas : 0;
        state.counters["reservas_aceitas"] = total;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VinteEstacoesMilLancamentos)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return bench::executarBenchmarksComBanco(argc, argv); }

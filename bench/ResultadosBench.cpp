// The STATUS dashboard against 100,000 calls and 20,000 customers: a full
// re-read (the three panes and the list with its initial filters) must stay
// under 200 ms and a keystroke in a pane's filter under 50 ms.
//
// The calls are spread as a busy firm has them, by default on the heavy side:
// 3% pending, 2% in service, 2% closed and waiting for billing (half of them
// with a missing order number), 3% closed without billing, the rest billed.
#include "bench/Memoria.h"
#include "core/BancoDados.h"
#include "core/ScriptSql.h"
#include "calls/ResultadosRepositorio.h"
#include "calls/TfrmResultados.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <memory>

using namespace telvara;
using namespace telvara::chamados;

namespace {

// Share of the calls, per thousand, in each state of their life (cumulative
// limits): pending, in service, waiting for billing, closed without billing;
// the rest is billed. TELVARA_BENCH_PERFIL=tipico gives a firm's usual day,
// the default a heavy backlog.
struct Perfil {
    int pendentes, atendimento, cobranca, semCobranca;
};
Perfil perfil() {
    if (qEnvironmentVariable("TELVARA_BENCH_PERFIL") == QStringLiteral("tipico")) return {3, 5, 8, 30};
    return {30, 50, 70, 100};
}

void popular() {
    executarScriptSql(QStringLiteral(R"SQL(
INSERT INTO cadcliente (codcli, cliente, fantasia, cnpj, cidade, uf)
  SELECT seq, CONCAT('POSTO ', seq), CONCAT('REDE ', seq MOD 500), LPAD(seq * 7, 14, '0'),
         ELT(1 + seq MOD 6, 'SANTOS', 'SÃO PAULO', 'CURITIBA', 'CAMPINAS', 'SANTA BÁRBARA D''OESTE', 'Sao Paulo'),
         ELT(1 + seq MOD 3, 'SP', 'PR', 'MG')
  FROM seq_1_to_20000;
INSERT INTO cadfunc (codfunc, nome) SELECT seq, CONCAT('TECNICO ', seq) FROM seq_1_to_40;
)SQL"));
    const Perfil p = perfil();
    // Half the calls waiting for billing have a missing order number.
    const int nulos = p.atendimento + (p.cobranca - p.atendimento) / 2;
    executarSql(QStringLiteral(R"SQL(
INSERT INTO cadchamado (codchamado, codcli, dtchamado, hrchamado, dtprevisao, status, categoria, prioridade,
                        codtecnico, CodContratante, numped, DtEncerrado, Histfechamento, TipoFechamento,
                        complemento, numos, dtatendimento, assunto)
  SELECT seq, 1 + (seq * 7919) MOD 20000, DATE_SUB('2026-12-01', INTERVAL (100000 - seq) DIV 55 DAY), '08:00:00',
         DATE_SUB('2026-12-03', INTERVAL (100000 - seq) DIV 55 DAY),
         CASE WHEN m < ? THEN 'PENDENTE' WHEN m < ? THEN 'EM ATENDIMENTO' ELSE 'FINALIZADO' END,
         ELT(1 + seq MOD 7, 'AGEND. DE VISITA/ORÇAMENTO', 'CHAMADO TÉCNICO', 'CONSULTORIA', 'ENSAIO DE ESTANQUEIDADE',
             'MANUTENÇÃO PREVENTIVA', 'OBRA/SERVIÇO', 'SOLICITAÇÃO DE MATERIAL'),
         seq MOD 3,
         CASE WHEN m < ? THEN 0 ELSE 1 + seq MOD 40 END,
         CASE WHEN seq MOD 4 = 0 THEN 1 + (seq * 31) MOD 20000 ELSE 0 END,
         CASE WHEN m < ? THEN 0 WHEN m < ? THEN NULL WHEN m < ? THEN 0 ELSE seq END,
         CASE WHEN m < ? THEN NULL ELSE DATE_SUB('2026-12-04', INTERVAL (100000 - seq) DIV 55 DAY) END,
         CASE WHEN m >= ? AND m < ? THEN 'FECHADO SEM CUSTO PARA O CLIENTE' ELSE NULL END,
         CASE WHEN m >= ? AND m < ? THEN 'GARANTIA' ELSE NULL END,
         REPEAT('BOMBA 3 COM VAZAMENTO NO BICO. ', 1 + seq MOD 8), CONCAT('OS', seq),
         CASE WHEN m < ? THEN NULL ELSE DATE_SUB('2026-12-03', INTERVAL (100000 - seq) DIV 55 DAY) END,
         'MANUTENCAO'
  FROM (SELECT seq, (seq * 7) MOD 1000 AS m FROM seq_1_to_100000) s
)SQL"),
                {p.pendentes, p.atendimento, p.pendentes, p.atendimento, nulos, p.semCobranca, p.atendimento,
                 p.cobranca, p.semCobranca, p.cobranca, p.semCobranca, p.atendimento});
    executarSql(QStringLiteral("ANALYZE TABLE cadchamado, cadcliente, cadfunc"));
}

using bench::residenteMb;

struct Ambiente {
    Ambiente() {
        banco = std::make_unique<teste::BancoTemporario>();
        popular();
        // TELVARA_BENCH_MANTER: the database stays on the server for a look with EXPLAIN.
        if (!qEnvironmentVariableIsEmpty("TELVARA_BENCH_MANTER")) (void)banco.release();
    }
    std::unique_ptr<teste::BancoTemporario> banco;
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

void BM_RecargaCompleta(benchmark::State& state) {
    ambiente();
    const FiltrosLista filtros = FiltrosLista::iniciais(QDate(2026, 12, 1));
    size_t linhas = 0;
    for (auto _ : state) {
        const auto lista = ResultadosRepositorio::lista(filtros);
        const auto cob = ResultadosRepositorio::cobranca({});
        const auto atend = ResultadosRepositorio::atendimento({});
        const auto pend = ResultadosRepositorio::pendentes(TODAS, {});
        linhas = lista.size() + cob.size() + atend.size() + pend.size();
        benchmark::DoNotOptimize(linhas);
    }
    state.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(BM_RecargaCompleta)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One keystroke: the pane is read again with the text typed so far.
void BM_TeclaNoFiltroPendentes(benchmark::State& state) {
    ambiente();
    const QStringList teclas{QStringLiteral("P"), QStringLiteral("PO"), QStringLiteral("POSTO 1"),
                             QStringLiteral("POSTO 12")};
    const QString digitado = teclas.at(static_cast<int>(state.range(0)));
    size_t linhas = 0;
    for (auto _ : state) {
        linhas = ResultadosRepositorio::pendentes(TODAS, digitado).size();
        benchmark::DoNotOptimize(linhas);
    }
    state.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(BM_TeclaNoFiltroPendentes)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_TeclaNoFiltroCobranca(benchmark::State& state) {
    ambiente();
    size_t linhas = 0;
    for (auto _ : state) {
        linhas = ResultadosRepositorio::cobranca(QStringLiteral("TECNICO 2")).size();
        benchmark::DoNotOptimize(linhas);
    }
    state.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(BM_TeclaNoFiltroCobranca)->Unit(benchmark::kMillisecond);

void BM_TeclaNoFiltroAtendimento(benchmark::State& state) {
    ambiente();
    size_t linhas = 0;
    for (auto _ : state) {
        linhas = ResultadosRepositorio::atendimento(QStringLiteral("1")).size();
        benchmark::DoNotOptimize(linhas);
    }
    state.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(BM_TeclaNoFiltroAtendimento)->Unit(benchmark::kMillisecond);

// The same on the screen: the statements and the grids' models, as the
// five-minute timer does it (the list and the three panes, read at once by
// workers on connections of their own).
void BM_TelaRecargaCompleta(benchmark::State& state) {
    ambiente();
    TfrmResultados::Hoje = [] { return QDate(2026, 12, 1); };
    TfrmResultados tela;
    for (auto _ : state) tela.Timer1Timer();
    state.counters["linhas"] = static_cast<double>(tela.qryLista->linhas() + tela.qryPendentes->linhas() +
                                                   tela.qryAtendimemento->linhas() + tela.qryCobranca->linhas());
    state.counters["rss_mb"] = residenteMb();
}
BENCHMARK(BM_TelaRecargaCompleta)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A keystroke in the pending pane's box on the screen (the pane is read again into its grid).
void BM_TelaTeclaNoFiltroPendentes(benchmark::State& state) {
    ambiente();
    TfrmResultados tela;
    const QStringList textos{QStringLiteral("P"), QStringLiteral("PO")};
    int i = 0;
    for (auto _ : state) tela.Edit2->setText(textos.at(i++ % 2));
    state.counters["linhas"] = static_cast<double>(tela.qryPendentes->linhas());
}
BENCHMARK(BM_TelaTeclaNoFiltroPendentes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

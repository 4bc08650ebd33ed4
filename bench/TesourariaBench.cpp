// The treasury's reconciliation and monthly cash book with 200,000
// receivables of 5,000 customers: 4,000 waiting to be reconciled (a few
// weeks of closed cash), 1,000 reconciled and 195,000 closed over five years,
// 20,000 of them in the month the cash book shows.
//
// BM_AberturaChecagem: "CHEGAGEM": the screen created (the opening pass,
// both lists and their totals) and shown until its lists are painted; must
// stay under 300 ms.
// BM_CarregarLivroCaixa: "Atualizar [F5]" of the cash book on the month of
// 20,000 entries (the list, the balances and the totals per form); must stay
// under 300 ms.
// BM_ImprimirLivroCaixa: the landscape book of that month built as a page
// model (three lines per entry, about 1,000 pages); must stay under 500 ms.
//
// Runs on the private MariaDB server of the tests (started in the build tree
// when none is running). Statistics: mean, median and min of the repetitions.
#include "bench/BancoBench.h"
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "printing/TextReport.h"
#include "screens/base/Grade.h"
#include "treasury/RelatorioLivroCaixa.h"
#include "treasury/TelasTesouraria.h"
#include "treasury/TfrmCaixa.h"
#include "treasury/TfrmChecagem.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>

using namespace telvara;
using namespace telvara::tesouraria;

namespace {

const QDate kMes(2026, 6, 1);

void prepararBanco() {
    if (!bench::abrirBancoComoCaixa()) return;
    executarSql(QStringLiteral("INSERT INTO cadusuario (codusur, login) VALUES (8, 'CAIXA')"));
    executarSql(QStringLiteral("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (1, 'DINHEIRO', 'D'),"
                               " (2, 'CHEQUE', 'CH'), (3, 'BOLETO', 'DS'), (4, 'CARTAO', 'CC'), (5, 'PIX', 'PR')"));
    executarSql(QStringLiteral("INSERT INTO cadcliente (codcli, cliente, cnpj, cpf) SELECT seq,"
                               " CONCAT('CLIENTE ', seq), CONCAT('12.345.', LPAD(seq, 3, '0'), '/0001-00'), ''"
                               " FROM seq_1_to_5000"));
    // seq % 200: 0-3 awaiting reconciliation, 4 reconciled, the rest closed;
    // the closed ones spread over 2021..2026, about 20,000 in June 2026.
    executarSql(QStringLiteral(
        "INSERT INTO contasreceber (numped, PedidosCR, Pedidos, codcli, parcela, vlliq, dtfaturamento, dtvencimento,"
        " acertado, confirmado, cxencerrado, DtConciliacao, tipo, moeda, moedaorig, codfilial, CodChamado,"
        " NossoNumero, nomeusur)"
        " SELECT seq, CAST(seq AS CHAR), CAST(seq AS CHAR), 1 + seq % 5000, '1/1', IF(seq % 97 = 0, -5, 10 + seq % 990),"
        " DATE'2026-06-30' - INTERVAL (seq % 1800) DAY, DATE'2026-06-30' - INTERVAL (seq % 1800) DAY, 'S',"
        " IF(seq % 200 < 5, 'X', 'C'), DATE'2026-06-30' - INTERVAL (seq % 1800) DAY,"
        " CASE WHEN seq % 200 < 4 THEN NULL WHEN seq % 200 = 4 THEN DATE'2026-06-20'"
        "      WHEN seq % 10 < 1 OR seq % 40 = 1 THEN DATE'2026-06-01' + INTERVAL (seq % 30) DAY"
        "      ELSE DATE'2026-05-31' - INTERVAL (seq % 1800) DAY END,"
        " 'F', 1 + seq % 5, 1 + seq % 5, 1, '0', '0', 'CAIXA' FROM seq_1_to_200000"));
    executarSql(QStringLiteral("ANALYZE TABLE contasreceber, cadcliente, cadmoeda"));
    relogioTesouraria() = [] { return QDateTime(kMes.addDays(15), QTime(10, 0)); };
}

void estatisticas(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

void BM_AberturaChecagem(benchmark::State& state) {
    prepararBanco();
    int aConciliar = 0, conciliados = 0;
    for (auto _ : state) {
        TfrmChecagem tela;
        tela.show();
        tela.RzDBGrid1->viewport()->repaint();
        tela.RzDBGrid2->viewport()->repaint();
        aConciliar = tela.qryValoresAnaliticos->linhas();
        conciliados = tela.qryConciliado->linhas();
        state.PauseTiming();
        tela.hide();
        state.ResumeTiming();
    }
    state.counters["a_conciliar"] = aConciliar;
    state.counters["conciliados"] = conciliados;
}
BENCHMARK(BM_AberturaChecagem)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->Apply(estatisticas);

void BM_CarregarLivroCaixa(benchmark::State& state) {
    prepararBanco();
    TfrmCaixa tela;
    tela.show();
    for (auto _ : state) {
        tela.Atualizar();
        tela.RzDBGrid1->viewport()->repaint();
    }
    state.counters["linhas"] = tela.qryConciliado->linhas();
    if (tela.qryConciliado->linhas() < 20000) state.SkipWithError("the month should hold 20,000 entries");
}
BENCHMARK(BM_CarregarLivroCaixa)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->Apply(estatisticas);

void BM_ImprimirLivroCaixa(benchmark::State& state) {
    prepararBanco();
    TfrmCaixa tela;
    ImpressaoCaixa d;
    d.linhas = livroCaixa::linhasDaLista(*tela.qryConciliado);
    d.figuras = LivroCaixaRepositorio::figuras(1, kMes.year(), kMes.month());
    d.mes = QStringLiteral("JUNHO");
    d.ano = kMes.year();
    d.login = QStringLiteral("CAIXA");
    d.momento = relogioTesouraria()();
    int paginas = 0;
    TextReport::definirDestino([&paginas](TextReport& r) { paginas = r.paginas().size(); });
    for (auto _ : state) {
        TextReport r;
        imprimirLivroCaixa(r, d);
    }
    TextReport::definirDestino({});
    state.counters["linhas"] = d.linhas.size();
    state.counters["paginas"] = paginas;
}
BENCHMARK(BM_ImprimirLivroCaixa)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->Apply(estatisticas);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::executarBenchmarksComBanco<QApplication>(argc, argv);
}

// The settlement of payables with 200,000 payables in the database (2,000
// suppliers, 50 employees, five years of bills, one in twelve still open).
//
// BM_AberturaMenu: "BAIXA PAGAMENTOS": the settlement menu created (supplier
// names repaired, the open payables of the default period read into its
// list) and shown until the list is painted; must stay under 300 ms.
// Argument 1 opens every payable of the period first (about 44,000 rows
// listed), a worst case for comparison.
//
// BM_Salvar100: "Salvar [F5]" of a settlement of 100 payables of one supplier
// paid by one cash instalment that leaves a balance: the locked re-read, the
// checks, the balance payable, the journal line and the 100 guarded
// settlements, one transaction; must stay under 200 ms.
//
// Runs on the private MariaDB server of the tests (started in the build tree
// when none is running). Statistics: mean, median and min of the repetitions.
#include "bench/BancoBench.h"
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "payables/BaixaPagar.h"
#include "payables/TfrmBaixaDeTituloAPagar.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

using namespace telvara;
using namespace telvara::pagar;

namespace {

void prepararBanco() {
    if (!bench::abrirBancoComoCaixa()) return;
    executarSql(QStringLiteral("INSERT INTO cadparametos (codfilial, BloqueioPagamentos) VALUES (1, 'N')"));
    executarSql(QStringLiteral("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (1, 'DINHEIRO', 'D')"));
    executarSql(QStringLiteral("INSERT INTO cadbanco (codbanco, banco, caixa) VALUES (1, 'CAIXA', 'S')"));
    executarSql(QStringLiteral("INSERT INTO cadfornec (codfornec, fornecedor, fantasia)"
                               " SELECT seq, CONCAT('FORNECEDOR ', seq), CONCAT('FANTASIA ', seq) FROM seq_1_to_2000"));
    executarSql(QStringLiteral("INSERT INTO cadfunc (codfunc, nome, apelido)"
                               " SELECT seq, CONCAT('FUNCIONARIO ', seq), NULL FROM seq_1_to_50"));
    executarSql(QStringLiteral("INSERT INTO cadcontagerencial (codconta, descricao)"
                               " SELECT seq, CONCAT('CONTA ', seq) FROM seq_1_to_100"));
    executarSql(QStringLiteral(
        "INSERT INTO contaspagar (codfornec, codfunc, dtlancamento, dtvencimento, dtpagamento, valor, vlpago,"
        " historico, codconta, liberado, quitado, CodFilial, tipo, moeda)"
        " SELECT IF(seq % 25 = 0, 0, 1 + seq % 2000), IF(seq % 25 = 0, 1 + seq % 50, 0),"
        " CURDATE() - INTERVAL (seq % 1800) DAY, CURDATE() - INTERVAL (seq % 1800) DAY + INTERVAL 30 DAY,"
        " IF(seq % 12 = 0, NULL, CURDATE() - INTERVAL (seq % 1800) DAY + INTERVAL 25 DAY),"
        " 10 + seq % 990, IF(seq % 12 = 0, 0, 10 + seq % 990), CONCAT('DUPLICATA ', seq), 1 + seq % 100, 'S',"
        " IF(seq % 12 = 0, 'N', 'S'), 1, 'A', 1 FROM seq_1_to_200000"));
    executarSql(QStringLiteral("ANALYZE TABLE contaspagar, cadfornec, cadfunc, cadcontagerencial"));
}

void estatisticas(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

void BM_AberturaMenu(benchmark::State& state) {
    prepararBanco();
    if (state.range(0) == 1)
        executarSql(QStringLiteral("UPDATE contaspagar SET dtpagamento = NULL, quitado = 'N'"
                                   " WHERE dtvencimento BETWEEN CURDATE() - INTERVAL 365 DAY AND CURDATE() + INTERVAL 180 DAY"));
    state.SetLabel(state.range(0) == 1 ? "todo_o_periodo_em_aberto" : "um_em_doze_em_aberto");
    int linhas = 0;
    for (auto _ : state) {
        TfrmBaixaDeTituloAPagar tela;
        tela.show();
        tela.DBGrid1->viewport()->repaint();
        linhas = tela.qryDebitosEmAberto->linhas();
        state.PauseTiming();
        tela.hide();
        state.ResumeTiming();
    }
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_AberturaMenu)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->Apply(estatisticas);

void BM_Salvar100(benchmark::State& state) {
    prepararBanco();
    BaixaPagar baixa;
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 primeiro = executarSql(QStringLiteral(
            "INSERT INTO contaspagar (codfornec, dtlancamento, dtvencimento, valor, historico, codconta, liberado,"
            " quitado, CodFilial, tipo, moeda) SELECT 7, CURDATE(), CURDATE(), 10.55, 'LOTE', 1, 'S', 'N', 1, 'A', 1"
            " FROM seq_1_to_100")).ultimoId().toLongLong();
        ListaNumeros chaves;
        for (qint64 k = primeiro; k < primeiro + 100; ++k) chaves.acrescentar(k);
        NovaParcela p;
        p.parcela = 1;
        p.original = *Dinheiro::deTexto(QStringLiteral("1000"));
        p.juros = *Dinheiro::deTexto(QStringLiteral("12,34"));
        p.pagamento = QDate::currentDate();
        p.conta = 1;
        qint64 codmov = 0;
        if (baixa.inserirDinheiro(chaves, p, Operador::daSessao(), &codmov).recusado()) state.SkipWithError("instalment");
        PedidoBaixa pedido;
        pedido.chaves = chaves;
        pedido.parcelas = {codmov};
        pedido.pagamento = p.pagamento;
        pedido.conta = 1;
        pedido.gerarSaldo = true;
        pedido.operador = Operador::daSessao();
        state.ResumeTiming();
        const ResultadoBaixa r = baixa.salvar(pedido);
        if (!r.ok() || r.saldo != *Dinheiro::deTexto(QStringLiteral("55"))) state.SkipWithError("save");
    }
}
BENCHMARK(BM_Salvar100)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->Apply(estatisticas);

// The worst case last: it opens the payables of the whole period.
BENCHMARK(BM_AberturaMenu)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->Apply(estatisticas);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::executarBenchmarksComBanco<QApplication>(argc, argv);
}

// Received cheques with 100,000 cheques in the database (5,000 customers,
// 2,000 holders, two years of due dates, every usual state).
//
// BM_AberturaControle: "CONSULTA CHEQUES": the cheque control created (the
// states of stateless cheques given, the list read with the opening
// filters) and shown until the list is painted; must stay under 300 ms.
//
// BM_SalvarDeposito500: "Salvar" of a deposit of 500 cheques: the deposit
// row, the 500 locked and guarded state changes with their settlement, one
// bearer and one cheque history line each, one transaction; must stay under
// 500 ms.
//
// Runs on the private MariaDB server of the tests (started in the build tree
// when none is running). Statistics: mean, median and min of the repetitions.
#include "bench/BancoBench.h"
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "screens/base/Grade.h"
#include "treasury/DepositoChequesRepositorio.h"
#include "treasury/TfrmControleCheques.h"

#include <QApplication>
#include <QDateTime>
#include <algorithm>
#include <benchmark/benchmark.h>

using namespace telvara;
using namespace telvara::tesouraria;

namespace {

void prepararBanco() {
    if (!bench::abrirBancoComoCaixa()) return;
    executarSql(QStringLiteral("INSERT INTO cadparametos (codfilial, BaixaCHDeposito) VALUES (1, 'S')"));
    executarSql(QStringLiteral("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (1, 'DINHEIRO', 'D'), (2, 'CHEQUE', 'CH')"));
    executarSql(QStringLiteral("INSERT INTO cadbanco (codbanco, banco, caixa, numbanco) VALUES (3, 'BB', 'N', '1')"));
    executarSql(QStringLiteral("INSERT INTO bancos (codbanco, banco) VALUES (1, 'BANCO DO BRASIL')"));
    executarSql(QStringLiteral("INSERT INTO cadcliente (codcli, cliente, cpf) SELECT seq, CONCAT('CLIENTE ', seq),"
                               " LPAD(seq, 11, '0') FROM seq_1_to_5000"));
    executarSql(QStringLiteral("INSERT INTO cadcorrentista (codcor, correntista) SELECT seq, CONCAT('CORRENTISTA ', seq)"
                               " FROM seq_1_to_2000"));
    // One cheque in ten without a state at first; the rest in the usual states.
    executarSql(QStringLiteral(
        "INSERT INTO contasreceber (numped, codcli, codcor, moeda, moedaorig, vlliq, StatusCH, QtDevolucao,"
        " dtfaturamento, dtvencimento, dtquitacao, NumCheque, NumBanco, parcela, Custodiado, TransfFornec, historico)"
        " SELECT seq, 1 + seq % 5000, seq % 2000, 2, 2, 50 + seq % 3000,"
        " ELT(1 + seq % 10, NULL, 'CP', 'CA', 'CDP', 'CDP', 'CDP', 'CC', 'CD1', 'PF', 'CP'),"
        " IF(seq % 10 = 7, 1, 0), CURDATE() - INTERVAL (seq % 730) DAY,"
        " CURDATE() - INTERVAL (seq % 730) DAY + INTERVAL 30 DAY,"
        " IF(seq % 10 IN (3, 4, 5), CURDATE() - INTERVAL (seq % 730) DAY + INTERVAL 32 DAY, NULL),"
        " LPAD(seq, 6, '0'), '237', '1/1', 'N', 'N', '' FROM seq_1_to_100000"));
    // Other receivables that are not cheques.
    executarSql(QStringLiteral(
        "INSERT INTO contasreceber (numped, codcli, moeda, moedaorig, vlliq, dtfaturamento, dtvencimento, parcela)"
        " SELECT seq, 1 + seq % 5000, 1, 1, 80, CURDATE() - INTERVAL (seq % 730) DAY,"
        " CURDATE() - INTERVAL (seq % 730) DAY, '1/1' FROM seq_1_to_100000"));
    executarSql(QStringLiteral("ANALYZE TABLE contasreceber, cadcliente, cadcorrentista"));
}

void estatisticas(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

void BM_AberturaControle(benchmark::State& state) {
    prepararBanco();
    int linhas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The cheques received since the last opening (50) without a state again.
        executarSql(QStringLiteral("UPDATE contasreceber SET StatusCH = NULL WHERE moeda = 2 AND numped % 2000 = 0"));
        state.ResumeTiming();
        TfrmControleCheques tela;
        tela.show();
        tela.DBGrid1->viewport()->repaint();
        linhas = tela.qryLista->linhas();
        state.PauseTiming();
        tela.hide();
        state.ResumeTiming();
    }
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_AberturaControle)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->Apply(estatisticas);

void BM_SalvarDeposito500(benchmark::State& state) {
    prepararBanco();
    DepositoChequesRepositorio repo;
    const Operador op = Operador::daSessao();
    for (auto _ : state) {
        state.PauseTiming();
        // 500 fresh cheques put into an open deposit.
        const qint64 primeiro = executarSql(QStringLiteral(
            "INSERT INTO contasreceber (numped, codcli, codcor, moeda, moedaorig, vlliq, StatusCH, dtfaturamento,"
            " dtvencimento, NumCheque, NumBanco, parcela, Custodiado, TransfFornec)"
            " SELECT seq, 1 + seq % 5000, 0, 2, 2, 120.35, 'CP', CURDATE(), CURDATE() + INTERVAL 20 DAY,"
            " LPAD(seq, 6, '0'), '237', '1/1', 'N', 'N' FROM seq_1_to_500")).ultimoId().toLongLong();
        const qint64 deposito = repo.novo(QDateTime::currentDateTime(), op);
        executarSql(QStringLiteral("INSERT INTO depositoitens (CodDeposito, CodRec, Valor, NumCheque, NumBanco, CodCaixa)"
                                   " SELECT ?, codrec, vlliq, NumCheque, NumBanco, 0 FROM contasreceber"
                                   " WHERE codrec BETWEEN ? AND ?"),
                    {deposito, primeiro, primeiro + 499});
        DadosDeposito d;
        d.conta = 3;
        d.numBanco = 1;
        d.data = QDate::currentDate();
        state.ResumeTiming();
        const ResultadoDeposito r = repo.salvar(deposito, d, op);
        if (!r.ok || !r.recusados.isEmpty()) state.SkipWithError("deposit");
    }
}
BENCHMARK(BM_SalvarDeposito500)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->Apply(estatisticas);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::executarBenchmarksComBanco<QApplication>(argc, argv);
}

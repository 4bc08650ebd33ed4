// The receivables desk with 200,000 receivables (one in twenty waiting to be
// received, one in two hundred received and not yet cash-closed) and 100,000 orders
// (one in fifty still pending) of 5,000 customers.
//
// BM_AberturaBalcao: "RECEBIMENTOS": the desk created (the opening repairs,
// the three lists and their totals, the marked sets) and shown until its
// lists are painted; must stay under 300 ms.
// BM_TeclaFiltroFaturados: one keystroke in the invoiced list's filter box
// (the list and its totals read again); must stay under 100 ms.
// BM_Faturar12: "PROCESSAR FATURAMENTO" of an order planned in 12
// instalments: the claim and the 12 receivables in one transaction; must
// stay under 50 ms.
//
// Runs on the private MariaDB server of the tests (started in the build tree
// when none is running). Statistics: mean, median and min of the repetitions.
#include "bench/BancoBench.h"
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "receivables/FaturamentoParcelamento.h"
#include "receivables/TfrmRecebimentos.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"

#include <QApplication>
#include <QLineEdit>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

using namespace telvara;
using namespace telvara::receber;

namespace {

void prepararBanco() {
    if (!bench::abrirBancoComoCaixa()) return;
    executarSql(QStringLiteral("INSERT INTO cadusuario (codusur, login) VALUES (8, 'CAIXA')"));
    executarSql(QStringLiteral("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (1, 'DINHEIRO', 'D'),"
                               " (2, 'CHEQUE', 'CH'), (3, 'BOLETO', 'DS'), (4, 'CARTAO', 'CC')"));
    executarSql(QStringLiteral("INSERT INTO cadbanco (codbanco, banco, caixa) VALUES (1, 'CAIXA', 'S')"));
    executarSql(QStringLiteral("INSERT INTO cadcliente (codcli, cliente, cnpj, cpf) SELECT seq,"
                               " CONCAT('CLIENTE ', seq), CONCAT('12.345.', LPAD(seq, 3, '0'), '/0001-00'), ''"
                               " FROM seq_1_to_5000"));
    executarSql(QStringLiteral(
        "INSERT INTO pedido (numped, dtpedido, codcli, tipopedido, Estatistica, codmoeda, vlliquido, dtfatura,"
        " numchassi, CodChamado, usuariodig)"
        " SELECT seq, CURDATE() - INTERVAL (seq % 1500) DAY, 1 + seq % 5000, IF(seq % 97 = 0, 'O', 'I'), 'S',"
        " 1 + seq % 4, 10 + seq % 990, IF(seq % 50 = 0, NULL, CURDATE() - INTERVAL (seq % 1500) DAY),"
        " IF(seq % 50 = 0, NULL, 'BOLETO'), IF(seq % 7 = 0, seq, '0'), 'CAIXA' FROM seq_1_to_100000"));
    executarSql(QStringLiteral(
        "INSERT INTO contasreceber (numped, NumPedOrig, PedidosCR, Pedidos, codcli, parcela, vlliq, dtfaturamento,"
        " dtvencimento, acertado, cxencerrado, tipo, moeda, moedaorig, codfilial, CodChamado, NossoNumero, lote,"
        " nomeusur, NumCheque)"
        " SELECT 1 + seq DIV 2, 1 + seq DIV 2, CAST(1 + seq DIV 2 AS CHAR), CAST(1 + seq DIV 2 AS CHAR),"
        " 1 + seq % 5000, '1/2', 10 + seq % 990, CURDATE() - INTERVAL (seq % 1500) DAY,"
        " CURDATE() - INTERVAL (seq % 1500) DAY + INTERVAL 30 DAY, IF(seq % 20 = 0, 'Z', 'S'),"
        " IF(seq % 20 = 0 OR seq % 200 = 1, NULL, CURDATE() - INTERVAL (seq % 1500) DAY), 'F', 1 + seq % 4, 1 + seq % 4,"
        " 1, '0', '0', '0', 'CAIXA', '0' FROM seq_1_to_200000"));
    executarSql(QStringLiteral("ANALYZE TABLE contasreceber, pedido, cadcliente"));
}

void estatisticas(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

void pintar(TfrmRecebimentos& t) {
    for (Grade* g : {t.RzDBGrid1, t.RzDBGrid2, t.RzDBGrid3}) g->viewport()->repaint();
}

void BM_AberturaBalcao(benchmark::State& state) {
    prepararBanco();
    int pendentes = 0, faturados = 0, caixa = 0;
    for (auto _ : state) {
        TfrmRecebimentos tela;
        tela.show();
        pintar(tela);
        pendentes = tela.qryPendencias->linhas();
        faturados = tela.qryFaturados->linhas();
        caixa = tela.qryValoresAnaliticos->linhas();
        state.PauseTiming();
        tela.hide();
        state.ResumeTiming();
    }
    state.counters["pendentes"] = pendentes;
    state.counters["faturados"] = faturados;
    state.counters["caixa"] = caixa;
}
BENCHMARK(BM_AberturaBalcao)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->Apply(estatisticas);

void BM_TeclaFiltroFaturados(benchmark::State& state) {
    prepararBanco();
    TfrmRecebimentos tela;
    tela.show();
    int n = 0;
    for (auto _ : state) {
        // "CLIENTE 1" and "CLIENTE 12" in turn: one key typed or erased.
        tela.edtFatPendente->setText(n++ % 2 ? QStringLiteral("CLIENTE 12") : QStringLiteral("CLIENTE 1"));
        tela.RzDBGrid2->viewport()->repaint();
    }
    state.counters["linhas"] = tela.qryFaturados->linhas();
}
BENCHMARK(BM_TeclaFiltroFaturados)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->Apply(estatisticas);

void BM_Faturar12(benchmark::State& state) {
    prepararBanco();
    static qint64 numped = 200000;
    for (auto _ : state) {
        state.PauseTiming();
        ++numped;
        executarSql(QStringLiteral("INSERT INTO pedido (numped, dtpedido, codcli, tipopedido, Estatistica, codmoeda,"
                                   " vlliquido, vlcomissao) VALUES (?, CURDATE(), 7, 'I', 'S', 3, 1200, 60)"),
                    {numped});
        executarSql(QStringLiteral("INSERT INTO cadformapag (numped, parcela, dtvencimento, valor, tipo, codmoeda,"
                                   " codbanco, NumCheque, NossoNumero) SELECT ?, seq, CURDATE() + INTERVAL seq MONTH,"
                                   " 100, 2, 3, 1, '0', '0' FROM seq_1_to_12"),
                    {numped});
        PedidoParcelamento p;
        p.pedido = numped;
        p.valor = *Dinheiro::deTexto(QStringLiteral("1200,00"));
        p.codigoCliente = 7;
        p.tipoOperacao = QStringLiteral("BOLETO");
        p.faturamento = QDate::currentDate();
        state.ResumeTiming();
        const ResultadoProcessamento r = FaturamentoParcelamento().processar(p);
        if (!r.ok || r.codigos.size() != 12) state.SkipWithError("invoicing");
    }
}
BENCHMARK(BM_Faturar12)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->Apply(estatisticas);

} // namespace

// The desk is a window: the program's benchmark main with a widget application.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::executarBenchmarksComBanco<QApplication>(argc, argv);
}

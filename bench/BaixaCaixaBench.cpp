// Receiving at the desk and the cash report, on 200,000 receivables of
// 5,000 customers (one in ten invoiced and waiting to be received).
//
// BM_Receber50: one settlement of 50 marked receivables with an addition and
// a deduction split over them (the marked set read as the desk hands it
// over, the guarded updates, 50 bearer lines, 50 journal rows, the reason
// row, one transaction); must stay under 200 ms.
// BM_RelatorioCaixa5000: "IMPRIMIR CAIXA" of a day with 5,000 entries: the
// user's cash read, the summary and the report's pages built (the page model,
// without the preview); must stay under 500 ms.
//
// Runs on the private MariaDB server of the tests (started in the build tree
// when none is running). Statistics: mean, median and min of the repetitions.
#include "bench/BancoBench.h"
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "printing/TextReport.h"
#include "receivables/BaixaRecebimentos.h"
#include "receivables/FechamentoCaixa.h"
#include "receivables/RelatorioCaixa.h"

#include <benchmark/benchmark.h>

using namespace telvara;
using namespace telvara::receber;

namespace {

constexpr int kUsuario = 8;

void prepararBanco() {
    if (!bench::abrirBancoComoCaixa()) return;
    executarSql(QStringLiteral("INSERT INTO cadusuario (codusur, login) VALUES (8, 'CAIXA')"));
    executarSql(QStringLiteral("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (1, 'DINHEIRO', 'D'),"
                               " (2, 'CHEQUE', 'CH'), (3, 'BOLETO', 'DS'), (4, 'CARTAO', 'CC')"));
    executarSql(QStringLiteral("INSERT INTO cadbanco (codbanco, banco, caixa) VALUES (1, 'CAIXA', 'S')"));
    executarSql(QStringLiteral("INSERT INTO cadparametos (codfilial, contavendamerc) VALUES (1, 1)"));
    executarSql(QStringLiteral("INSERT INTO cadempresa (codempresa, razaosocial) VALUES (1, 'TELVARA')"));
    executarSql(QStringLiteral("INSERT INTO cadcliente (codcli, cliente, cnpj, cpf) SELECT seq,"
                               " CONCAT('CLIENTE ', seq), '', '' FROM seq_1_to_5000"));
    // Invoiced one in ten; the others received and cash-closed, except the
    // 5,000 of today's cash (every fortieth), reserved by the cashier.
    executarSql(QStringLiteral(
        "INSERT INTO contasreceber (numped, NumPedOrig, PedidosCR, Pedidos, codcli, parcela, vlliq, vlsubtotal,"
        " dtfaturamento, dtvencimento, dtRecebimento, acertado, confirmado, cxencerrado, tipo, moeda, moedaorig,"
        " codfilial, codbanco, CodChamado, NossoNumero, lote, nomeusur, historico, CodMarcacao)"
        " SELECT 1 + seq DIV 2, 1 + seq DIV 2, CAST(1 + seq DIV 2 AS CHAR), CAST(1 + seq DIV 2 AS CHAR),"
        " 1 + seq % 5000, '1/2', 10 + seq % 990, 10 + seq % 990, CURDATE() - INTERVAL (seq % 1500) DAY,"
        " CURDATE() - INTERVAL (seq % 1500) DAY + INTERVAL 30 DAY,"
        " IF(seq % 10 = 0, NULL, CURDATE() - INTERVAL (seq % 1500) DAY + INTERVAL 20 DAY),"
        " IF(seq % 10 = 0, 'Z', 'S'), IF(seq % 10 = 0 OR seq % 40 = 1, 'N', 'X'),"
        " IF(seq % 10 = 0 OR seq % 40 = 1, NULL, CURDATE()), 'F', 1 + seq % 4, 1 + seq % 4, 1, 1, '0', '0', '0',"
        " 'CAIXA', CONCAT('PEDIDO ', 1 + seq DIV 2), IF(seq % 40 = 1, 8, 0) FROM seq_1_to_200000"));
    executarSql(QStringLiteral("ANALYZE TABLE contasreceber, cadcliente"));
}

void BM_Receber50(benchmark::State& state) {
    prepararBanco();
    int rodada = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The next 50 invoiced receivables, marked by the cashier.
        executarSql(QStringLiteral("UPDATE contasreceber SET CodMarcacao = ? WHERE acertado = 'Z' AND CodMarcacao = 0"
                                   " ORDER BY codrec LIMIT 50"),
                    {kUsuario});
        ++rodada;
        state.ResumeTiming();
        BaixaRecebimentos baixa;
        const EntregaBaixa e = baixa.marcados(kUsuario);
        PedidoBaixa p;
        p.codigos = e.codigos;
        p.recibos = e.recibos;
        p.listaPedidos = e.listaPedidos;
        p.conta = 1;
        p.data = QDate::currentDate();
        p.acrescimos = Dinheiro::deCentavos(1234);
        p.deducoes = Dinheiro::deCentavos(567);
        p.motivo = QStringLiteral("JUROS DE ATRASO");
        p.momento = QDateTime::currentDateTime();
        p.filial = 1;
        p.operador = {kUsuario, QStringLiteral("CAIXA"), 3};
        const ResultadoBaixa r = baixa.processar(p);
        if (!r.ok || e.codigos.size() != 50) state.SkipWithError(qPrintable(QStringLiteral("rodada %1: %2").arg(rodada).arg(r.mensagem)));
    }
}
BENCHMARK(BM_Receber50)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RelatorioCaixa5000(benchmark::State& state) {
    prepararBanco();
    TextReport::definirDestino([](TextReport&) {});
    int paginas = 0;
    for (auto _ : state) {
        const QList<EntradaCaixa> entradas = FechamentoCaixa().entradas(kUsuario, 1);
        TextReport r;
        imprimirRelatorioCaixa(r, entradas, resumirCaixa(entradas), {QStringLiteral("TELVARA"), QStringLiteral("CAIXA"),
                                                                      QDateTime::currentDateTime()});
        paginas = r.paginas().size();
        if (entradas.size() != 5000) state.SkipWithError("the cash does not hold 5,000 entries");
    }
    state.counters["paginas"] = paginas;
    TextReport::definirDestino({});
}
BENCHMARK(BM_RelatorioCaixa5000)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return bench::executarBenchmarksComBanco(argc, argv);
}

// The sales screen against 500,000 orders and 2,000,000 order lines: opening
// an order of 200 lines (the row, the refusal checks, the customer, the lines
// and the totals) must stay under 100 ms, on the rules and on the screen with
// its grid.
#include "bench/BancoBench.h"
#include "core/BancoDados.h"
#include "core/ScriptSql.h"
#include "core/Sessao.h"
#include "sales/PedidoRepositorio.h"
#include "sales/SessaoPedido.h"
#include "sales/TfrmVendas.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/MensagensTeste.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace telvara;
using namespace telvara::vendas;

namespace {

// Loads a sales database once, then times the opening of one large order in two ways: through the
// repository calls alone, and through a sales screen that is kept open. Both benchmarks call
// prepararBanco() before their timed loop, so the load is not measured, and they share the
// database and the session it sets up. Each reports the rows it read as "linhas", which shows
// whether the order really had its 200 lines.
constexpr qint64 kPedidoGrande = 250000; // the order with 200 lines

// Customers are spread by a multiplier: order 1 goes to customer 7920, order 2 to 15839, and order
// 250000 to 10001. That order must exist before its lines are added. The four lines the general
// insert would give it (seq 999997 to 1000000) are left out by the WHERE, so it holds just the 200
// inserted after them.
void popular() {
    executarScriptSql(QStringLiteral(R"SQL(
INSERT INTO cadusuario (codusur, login, status) VALUES (4, 'ANA', 'S');
INSERT INTO cadcliente (codcli, cliente, fantasia, cnpj, endereco, numero, cidade, uf, tel1)
  SELECT seq, CONCAT('POSTO ', seq), CONCAT('REDE ', seq MOD 500), LPAD(seq * 7, 14, '0'), 'RUA DAS BOMBAS',
         seq MOD 900, 'SANTOS', 'SP', '(13)3222-0000'
  FROM seq_1_to_20000;
INSERT INTO cadprod (codprod, descricao, und, punit, pcusto, qtestoque, revenda, Veiculo, referencia)
  SELECT seq, CONCAT('PRODUTO ', seq), 'UN', 10 + seq MOD 500, 5 + seq MOD 200, 1000, 'S', 'N', CONCAT('R', seq)
  FROM seq_1_to_20000;
INSERT INTO pedido (numped, dtpedido, codcli, tipopedido, Estatistica, NumOrcamento, codforma, codmoeda, vltotal,
                    vlliquido, CodMarcacao)
  SELECT seq, DATE_SUB('2026-12-01', INTERVAL seq MOD 1500 DAY), 1 + (seq * 7919) MOD 20000,
         ELT(1 + seq MOD 3, 'I', 'O', 'B'), 'S', CASE WHEN seq MOD 3 = 1 THEN seq ELSE 0 END, 1, 1, 400, 400, 0
  FROM seq_1_to_500000;
UPDATE pedido SET tipopedido = 'O', CodMarcacao = 0, dtfatura = NULL, numchassi = NULL WHERE numped = 250000;
)SQL"));
    // Four lines an order, and 200 for the order opened (2,000,000 in all).
    executarSql(QStringLiteral(
        "INSERT INTO pedidoitens (numped, codcli, codprod, qt, punit, vlliq, vlorigin, vllucro, pcusto, vlcomissao,"
        " promocao, Estatistica, dtpedido)"
        " SELECT 1 + (seq - 1) DIV 4, 1, 1 + (seq * 13) MOD 20000, 1 + seq MOD 5, 100, 100 * (1 + seq MOD 5),"
        " 100 * (1 + seq MOD 5), 40, 60, 2, 'N', 'S', '2026-11-30'"
        " FROM seq_1_to_1999800 WHERE 1 + (seq - 1) DIV 4 <> ?"),
        {kPedidoGrande});
    // The products are seq * 17, so no product repeats within the order. Whichever 200 rows LIMIT
    // keeps, the highest possible code is 1004 * 17 = 17068, still among the 20,000 products.
    executarSql(QStringLiteral(
        "INSERT INTO pedidoitens (numped, codcli, codprod, qt, punit, vlliq, vlorigin, vllucro, pcusto, vlcomissao,"
        " promocao, Estatistica, dtpedido)"
        " SELECT ?, 1, seq * 17, 2, 55.5, 111, 111, 20, 35.5, 1, IF(seq MOD 10 = 0, 'S', 'N'), 'S', '2026-11-30'"
        " FROM seq_1_to_1004 LIMIT 200"),
        {kPedidoGrande});
    // Refreshes the optimizer's statistics after the bulk load, so that the plans measured fit the
    // real table sizes.
    executarSql(QStringLiteral("ANALYZE TABLE pedido, pedidoitens, cadprod, cadcliente"));
}

// The library may call a benchmark function several times while it settles the iteration count;
// the early return keeps the load to one run. The reference matters, since the new database must
// be stored in the shared holder.
void prepararBanco() {
    auto& banco = bench::bancoBench();
    if (banco) return;
    banco = std::make_unique<teste::BancoTemporario>();
    popular();
    // Same login and code as the user row inserted by popular(); the code 4 is also passed to
    // recusaAbertura() below.
    sessao().UsuarioLogin = QStringLiteral("ANA");
    sessao().UsuarioCodigo = QStringLiteral("4");
    sessao().UsuarioPerfil = QStringLiteral("1");
    sessao().EmpresaCodigo = QStringLiteral("1");
}

// The reads of an opening, as the rules give them.
void BM_AbrirPedido200Linhas(benchmark::State& state) {
    prepararBanco();
    int linhas = 0;
    for (auto _ : state) {
        // Dereferenced without a check below, which relies on popular() having inserted this
        // order.
        const std::optional<Pedido> p = PedidoRepositorio::pedido(kPedidoGrande);
        benchmark::DoNotOptimize(PedidoRepositorio::recusaAbertura(*p, 4, true));
        benchmark::DoNotOptimize(PedidoRepositorio::cliente(p->codcli));
        Consulta itens = PedidoRepositorio::itens(kPedidoGrande);
        // Reset in each pass so that the counter gives the lines of one opening, not a running
        // sum.
        linhas = 0;
        while (itens.proximo()) ++linhas;
        benchmark::DoNotOptimize(PedidoRepositorio::totais(kPedidoGrande));
    }
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_AbrirPedido200Linhas)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same on the screen: the order loaded, its grid filled, the totals shown.
void BM_TelaAbrirPedido200Linhas(benchmark::State& state) {
    prepararBanco();
    teste::MensagensTeste msg;
    // Created once outside the loop, so building the screen is not timed and each pass loads the
    // order again into the same grid.
    TfrmVendas tela;
    for (auto _ : state) {
        if (!tela.carregarPedido(kPedidoGrande)) state.SkipWithError("order refused");
    }
    state.counters["linhas"] = tela.qryItensPedido->linhas();
}
BENCHMARK(BM_TelaAbrirPedido200Linhas)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication is created, because Qt picks its platform plugin then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::executarBenchmarksComBanco<QApplication>(argc, argv);
}

// Entering an order line ("Inserir" of the sales screen) with 500,000 orders
// and 2,000,000 order lines in the database: the checks (product, promotion,
// price questions), the line, the stock move and the order's totals, one
// transaction. Also a change of a line and a delete. Runs on the private
// MariaDB server of the tests (started in the build tree when none is running).
#include "core/BancoDados.h"
#include "sales/ItensPedido.h"
#include "bench/BancoBench.h"
#include "tests/support/BancoDeTeste.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

using namespace telvara;
using namespace telvara::vendas;

namespace {

constexpr int Pedidos = 500000;
constexpr int Linhas = 2000000;
constexpr int Produtos = 20000;

std::unique_ptr<teste::BancoTemporario>& banco = bench::bancoBench();

void prepararBanco() {
    if (banco) return;
    banco = std::make_unique<teste::BancoTemporario>();
    BancoDados::conectar(banco->dados());
    executarSql(QStringLiteral(
        "INSERT INTO cadprod (codprod, descricao, und, punit, pcusto, vlmenorpreco, qtestoque, revenda, percomis,"
        " prconcorrente, iss) SELECT seq, CONCAT('PRODUTO ', seq), 'UN', 10 + seq % 90, 5, 8, 1000000,"
        " IF(seq % 5 = 0, 'N', 'S'), seq % 7, 20, 2 FROM seq_1_to_%1")
                    .arg(Produtos));
    executarSql(QStringLiteral("INSERT INTO cadpromocao (CodPromocao, DtInicio, DtFim) VALUES"
                               " (1, CURDATE() - INTERVAL 5 DAY, CURDATE() + INTERVAL 5 DAY)"));
    executarSql(QStringLiteral("INSERT INTO cadpromocaoitens (CodPromocao, CodProd) SELECT 1, seq * 37"
                               " FROM seq_1_to_500"));
    executarSql(QStringLiteral(
        "INSERT INTO pedido (numped, dtpedido, codcli, tipopedido, Estatistica, vldesconto, percdesconto)"
        " SELECT seq, CURDATE() - INTERVAL seq % 720 DAY, seq % 20000 + 1, IF(seq % 4 = 0, 'O', 'I'), 'S', 0, 0"
        " FROM seq_1_to_%1")
                    .arg(Pedidos));
    executarSql(QStringLiteral(
        "INSERT INTO pedidoitens (numped, codcli, codprod, punit, qt, vlliq, vlorigin, pcusto, ptabela, vllucro,"
        " perlucro, vlcomissao, dtpedido, Estatistica)"
        " SELECT seq % %1 + 1, 1, seq % %2 + 1, 10, 2, 20, 20, 5, 10, 5, 50, 1, CURDATE(), 'S'"
        " FROM seq_1_to_%3")
                    .arg(Pedidos)
                    .arg(Produtos)
                    .arg(Linhas));
    executarSql(QStringLiteral("ANALYZE TABLE pedido, pedidoitens, cadprod"));
}

EntradaItem entrada(std::mt19937& g) {
    std::uniform_int_distribution<int> pedido(1, Pedidos), produto(1, Produtos);
    EntradaItem e;
    e.numped = pedido(g);
    e.pedidoEmEdicao = true;
    e.codcli = 1;
    e.codprod = produto(g);
    e.quantidade = Dinheiro::deReais(2);
    e.unitario = Dinheiro::deReais(9); // above cost and lowest price: no question
    return e;
}

ItensPedido itens() {
    ItensPedido i;
    i.definirPerguntar([](const QString&) { return true; });
    i.definirAvisar([](const QString&, Icone) {});
    return i;
}

// "Inserir" of a new line into one of the 500,000 orders.
void BM_InserirItem(benchmark::State& state) {
    prepararBanco();
    ItensPedido i = itens();
    std::mt19937 g(42);
    for (auto _ : state) {
        state.PauseTiming();
        const EntradaItem e = entrada(g);
        state.ResumeTiming();
        const ResultadoItem r = i.gravar(e);
        if (!r.ok()) state.SkipWithError("item recusado");
    }
}
BENCHMARK(BM_InserirItem)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

// "Inserir" on a picked line: old quantity back, new out, commission, totals.
void BM_AlterarItem(benchmark::State& state) {
    prepararBanco();
    ItensPedido i = itens();
    std::mt19937 g(7);
    std::uniform_int_distribution<int> linha(1, Linhas);
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 coditem = linha(g);
        EntradaItem e = entrada(g);
        e.numped = valorUnico(QStringLiteral("SELECT numped FROM pedidoitens WHERE coditem = ?"), {coditem}).toLongLong();
        e.coditem = coditem;
        state.ResumeTiming();
        if (!i.gravar(e).ok()) state.SkipWithError("alteração recusada");
    }
}
BENCHMARK(BM_AlterarItem)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

// "EXCLUIR ITEM" of a line (after the question).
void BM_ExcluirItem(benchmark::State& state) {
    prepararBanco();
    ItensPedido i = itens();
    std::mt19937 g(11);
    for (auto _ : state) {
        state.PauseTiming();
        const EntradaItem e = entrada(g);
        const qint64 coditem = i.gravar(e).coditem;
        state.ResumeTiming();
        if (!i.excluir(e.numped, coditem).ok()) state.SkipWithError("exclusão recusada");
    }
}
BENCHMARK(BM_ExcluirItem)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return bench::executarBenchmarksComBanco(argc, argv); }

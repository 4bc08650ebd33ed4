// Sales by category of a year with 500,000 internal orders (of 600,000 in
// four years, 20,000 customers, five categories), on the tests' private
// MariaDB server: the list read by "Pesquisar [F5]" (its first page) with its
// count and total, and the listing printout ("Imprimir [F3]": the same search,
// then every order of the year read and its pages built).
#include "bench/BancoBench.h"
#include "printing/TextReport.h"
#include "sales/TfrmRelVendaCategoria.h"
#include "screens/base/ModeloPaginado.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QPushButton>

using namespace telvara;
using namespace telvara::vendas;

namespace {

void prepararBanco() {
    if (!bench::abrirBancoComoCaixa()) return;
    executarSql(QStringLiteral("INSERT INTO cadcategoria (codcategoria, descricao) SELECT seq, CONCAT('CATEGORIA ', seq)"
                               " FROM seq_1_to_5"));
    executarSql(QStringLiteral("INSERT INTO cadcliente (codcli, cliente, fantasia, Ativo) SELECT seq, CONCAT('POSTO ', seq),"
                               " CONCAT('REDE ', seq MOD 500), 'S' FROM seq_1_to_20000"));
    // 500,000 internal orders in 2026, and 100,000 others (older, quotes, out of the statistics).
    executarSql(QStringLiteral(
        "INSERT INTO pedido (numped, dtpedido, codcli, codcategoria, tipopedido, Estatistica, vltotal, vlliquido,"
        " perlucroreal, vlpcustovendareal, dtFinalizacao, TipoOS)"
        " SELECT seq, '2026-01-01' + INTERVAL seq MOD 365 DAY, 1 + (seq * 7919) MOD 20000, 1 + seq MOD 5, 'I', 'S',"
        " 100 + seq MOD 900, 100 + seq MOD 900, 30, 70, IF(seq MOD 3 = 0, '2026-12-31', NULL), IF(seq MOD 7 = 0, 'S', 'N')"
        " FROM seq_1_to_500000"));
    executarSql(QStringLiteral(
        "INSERT INTO pedido (numped, dtpedido, codcli, codcategoria, tipopedido, Estatistica, vltotal, vlliquido)"
        " SELECT 500000 + seq, IF(seq MOD 2 = 0, '2024-01-01' + INTERVAL seq MOD 700 DAY, '2026-03-01'),"
        " 1 + seq MOD 20000, 1 + seq MOD 5, IF(seq MOD 4 = 1, 'O', 'I'), IF(seq MOD 4 = 3, 'N', 'S'), 50, 50"
        " FROM seq_1_to_100000"));
    executarSql(QStringLiteral("ANALYZE TABLE pedido, cadcliente"));
    sessao().UsuarioPerfil = QStringLiteral("1");
}

TfrmRelVendaCategoria* telaDoAno() {
    auto* t = new TfrmRelVendaCategoria(nullptr, QDate(2026, 12, 31));
    t->dt1->setDate(QDate(2026, 1, 1));
    return t;
}

void BM_ListaDeUmAno(benchmark::State& state) {
    prepararBanco();
    std::unique_ptr<TfrmRelVendaCategoria> t(telaDoAno());
    for (auto _ : state) {
        t->btnPesquisar->click();
        if (t->qryLista->total(QStringLiteral("qtde")).toLongLong() != 500000 || t->qryLista->linhas() == 0)
            state.SkipWithError("the year's orders were not listed");
    }
    state.counters["linhas"] = double(t->qryLista->total(QStringLiteral("qtde")).toLongLong());
}
BENCHMARK(BM_ListaDeUmAno)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RelatorioDeUmAno(benchmark::State& state) {
    prepararBanco();
    std::unique_ptr<TfrmRelVendaCategoria> t(telaDoAno());
    int paginas = 0;
    TextReport::definirDestino([&paginas](TextReport& r) { paginas = r.paginaAtual(); });
    for (auto _ : state) {
        QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        t->FormKeyDown(&f3);
        if (paginas == 0) state.SkipWithError("no printout");
    }
    TextReport::definirDestino({});
    state.counters["paginas"] = paginas;
}
BENCHMARK(BM_RelatorioDeUmAno)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return bench::executarBenchmarksComBanco<QApplication>(argc, argv); }

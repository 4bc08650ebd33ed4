// The supplier list exported to a spreadsheet workbook with 50,000 suppliers
// (every column of the sheet filled): the list statement run again, the
// rows written and the .xlsx closed on disk; must stay under 3 s.
//
// Runs on the private MariaDB server of the tests (started in the build tree
// when none is running). Statistics: mean, median and min of the repetitions.
#include "bench/BancoBench.h"
#include "payables/ExportacaoFornecedores.h"
#include "tests/support/BancoDeTeste.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

using namespace telvara;
using namespace telvara::pagar;

namespace {

void prepararBanco() {
    if (!bench::abrirBancoComoCaixa()) return;
    executarSql(QStringLiteral(
        "INSERT INTO cadfornec (codfornec, cgc, cpf, fornecedor, fantasia, endereco, numero, bairro, cidade, uf, cep,"
        " tel1, tel2, tel3) SELECT seq, CONCAT(LPAD(seq, 8, '0'), '/0001-', LPAD(seq % 97, 2, '0')),"
        " CONCAT('123.456.', LPAD(seq % 1000, 3, '0'), '-09'), CONCAT('FORNECEDOR DE PEÇAS E SERVIÇOS NÚMERO ', seq),"
        " CONCAT('FANTASIA ', seq), CONCAT('AVENIDA DOS BANDEIRANTES QUADRA ', seq % 300), seq % 5000,"
        " CONCAT('BAIRRO ', seq % 200), CONCAT('CIDADE ', seq % 500), 'SP', CONCAT('0', seq % 10000, '-000'),"
        " '(11) 3333-4444', '(11) 9999-8888', '(11) 2222-1111' FROM seq_1_to_50000"));
    executarSql(QStringLiteral("ANALYZE TABLE cadfornec"));
}

void BM_Exportar50000(benchmark::State& state) {
    prepararBanco();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("fornecedores.xlsx"));
    int linhas = 0;
    for (auto _ : state) {
        QSqlQuery q(BancoDados::conexao());
        q.prepare(QStringLiteral("SELECT codfornec, cgc, cpf, fornecedor, fantasia, endereco, numero, bairro, cidade,"
                                 " uf, cep, tel1, tel2, tel3 FROM cadfornec WHERE fantasia LIKE ? ORDER BY fantasia"));
        q.addBindValue(QStringLiteral("%"));
        if (!q.exec()) state.SkipWithError("list");
        const ResultadoExportacao r = ExportacaoFornecedores::gravar(q, arquivo);
        if (!r.ok) state.SkipWithError("export");
        linhas = r.linhas;
    }
    state.counters["linhas"] = linhas;
    state.counters["MB"] = static_cast<double>(QFileInfo(arquivo).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Exportar50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

} // namespace

int main(int argc, char** argv) { return bench::executarBenchmarksComBanco(argc, argv); }

// The receipt search (TfrmProcRecibo) against 500,000 receipts of 20,000
// customers: a keystroke in the search field (the list narrowed and shown)
// must stay under 100 ms. Opening the search, which reads the whole list of
// the chosen state once, is measured beside it.
//
// About 60% of the receipts are settled, 35% open and 5% cancelled; one
// receipt in forty names a customer without a row (it is never listed).
// Customer names come from a small vocabulary, so that a typed word matches a
// realistic share of them.
#include "bench/BancoBench.h"
#include "core/BancoDados.h"
#include "core/ScriptSql.h"
#include "receivables/TfrmProcRecibo.h"
#include "screens/base/Grade.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <benchmark/benchmark.h>

using namespace telvara;
using namespace telvara::receber;

namespace {

void popular() {
    executarScriptSql(QStringLiteral(R"SQL(
INSERT INTO cadcliente (codcli, cliente, fantasia, cnpj, cidade, uf)
  SELECT seq,
         CONCAT(ELT(1 + seq MOD 7, 'AUTO POSTO', 'POSTO', 'REDE', 'COMERCIAL', 'TRANSPORTADORA', 'AUTO CENTER',
                    'COOPERATIVA'),
                ' ', ELT(1 + (seq DIV 7) MOD 11, 'ALFA', 'BETA', 'SANTOS', 'CENTRAL', 'DO VALE', 'SAO JORGE',
                         'BOA VIAGEM', 'IMPERIAL', 'PARANA', 'LITORAL', 'SERRA AZUL'),
                ' ', seq, ' LTDA'),
         CONCAT('FANTASIA ', seq), LPAD(seq * 7, 14, '0'), 'SANTOS', 'SP'
  FROM seq_1_to_20000;
INSERT INTO recibo (codrecibo, dtrecibo, numped, codcliente, valor, desconto, usuario, dtquitacao, cancelado)
  SELECT seq, DATE_SUB('2026-12-01', INTERVAL atras DAY), seq MOD 3 * seq,
         IF(seq MOD 40 = 0, 30000 + seq MOD 100, 1 + (seq * 7919) MOD 20000), 100, 0,
         ELT(1 + seq MOD 4, 'ANA', 'BRUNO', 'CARLA', 'CAIXA'),
         IF(seq MOD 20 < 12, DATE_SUB('2026-12-01', INTERVAL atras DAY) + INTERVAL 3 DAY, NULL),
         IF(seq MOD 20 = 19, 'S', 'N')
  FROM (SELECT seq, (500000 - CAST(seq AS SIGNED)) * 1460 DIV 500000 AS atras FROM seq_1_to_500000) s;
ANALYZE TABLE cadcliente, recibo;
)SQL"));
}

void ambiente() {
    if (!bench::abrirBancoComoCaixa()) return;
    popular();
}

struct Caso {
    const char* nome;
    int filtro;        // "Filtro:" 0 Cliente, 1 Nº Recibo
    int situacao;      // "FILTRO:" 0 TODOS, 1 QUITADOS, 2 EM ABERTO, 3 CANCELADOS
    const char* antes; // the text before the keystroke
    const char* tecla; // the text after it
};

const Caso kCasos[] = {
    {"numero_primeiro_algarismo_1", 1, 0, "", "1"},
    {"numero_123", 1, 0, "12", "123"},
    {"numero_49876", 1, 0, "4987", "49876"},
    {"numero_apagar_tudo", 1, 0, "4", ""},
    {"numero_em_aberto_45", 1, 2, "4", "45"},
    {"cliente_primeira_letra_P", 0, 0, "", "P"},
    {"cliente_POSTO_BOA_V", 0, 0, "POSTO BOA ", "POSTO BOA V"},
    {"cliente_quitados_SERRA_AZUL_1", 0, 1, "SERRA AZUL ", "SERRA AZUL 1"},
};

void escolherFiltros(TfrmProcRecibo& tela, const Caso& c) {
    tela.rgFiltro->button(c.filtro)->click();
    tela.cbSituacao->setCurrentIndex(c.situacao);
    QCoreApplication::processEvents();
}

// One keystroke in the search field: the list narrowed and shown.
void BM_Tecla(benchmark::State& state) {
    ambiente();
    const Caso& c = kCasos[state.range(0)];
    state.SetLabel(c.nome);
    TfrmProcRecibo tela(nullptr);
    tela.resize(900, 600);
    tela.show();
    escolherFiltros(tela, c);
    for (auto _ : state) {
        state.PauseTiming();
        tela.Edit1->setText(QString::fromUtf8(c.antes));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        tela.Edit1->setText(QString::fromUtf8(c.tecla)); // textChanged narrows the list
        tela.DBGrid1->viewport()->repaint();
    }
    state.counters["linhas"] = tela.qryRecibo->linhas();
}
BENCHMARK(BM_Tecla)->DenseRange(0, std::size(kCasos) - 1)->Unit(benchmark::kMillisecond);

// Opening the search, or changing "Filtro:" or "FILTRO:": the whole list of the state read.
void BM_Abrir(benchmark::State& state) {
    ambiente();
    int linhas = 0;
    for (auto _ : state) {
        TfrmProcRecibo tela(nullptr);
        tela.resize(900, 600);
        tela.show();
        tela.DBGrid1->viewport()->repaint();
        linhas = tela.qryRecibo->linhas();
    }
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_Abrir)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::executarBenchmarksComBanco<QApplication>(argc, argv);
}

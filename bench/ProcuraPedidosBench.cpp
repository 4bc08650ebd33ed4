// The order search of the sales screen (TfrmProcPed2) against 500,000 orders
// and quotes, 2,000,000 order lines and 20,000 customers: a keystroke in the
// search field (the list read again with the filters and shown) must stay
// under 100 ms.
//
// The orders span four years, about 340 a day, so the default period (the
// last 30 days) holds some 10,000 of them: 60% orders, 30% quotes, 5% bonus
// orders, 3% cancelled, 2% of the wider system's kinds; 70% of the orders
// older than two months are marked by an invoicing (numchassi), a few more
// invoiced without a kind, and 1% are still being typed (Estatistica 'N').
// Customer names come from a small vocabulary, so that a typed word matches
// a realistic share of them.
#include "bench/BancoBench.h"
#include "bench/PedidosBench.h"
#include "bench/TeclaBench.h"
#include "core/BancoDados.h"
#include "core/ScriptSql.h"
#include "sales/ProcuraPedidos.h"
#include "sales/TfrmProcPed2.h"
#include "screens/base/Grade.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <benchmark/benchmark.h>

using namespace telvara;
using namespace telvara::vendas;

namespace {

const QDate kHoje(2026, 12, 1);

void ambiente() {
    if (bench::bancoBench()) return;
    bench::bancoBench() = std::make_unique<teste::BancoTemporario>();
    bench::popularPedidosBench();
}

struct Caso {
    const char* nome;
    int tipo;          // item of FILTROS
    int dias;          // the period: the last `dias` days
    const char* antes; // the text the list was read with
    const char* tecla; // the text after the keystroke
};

const Caso kCasos[] = {
    {"30d_primeira_letra_P", 0, 30, "", "P"},
    {"30d_POSTO_BOA_V", 0, 30, "POSTO BOA ", "POSTO BOA V"},
    {"30d_apagar_tudo", 0, 30, "A", ""},
    {"30d_digitos_49876", 0, 30, "4987", "49876"},
    {"30d_orcamento_CENTRAL", 2, 30, "CENTRA", "CENTRAL"},
    {"365d_primeira_letra_P", 0, 365, "", "P"},
    {"365d_SERRA_AZUL_1", 0, 365, "SERRA AZUL ", "SERRA AZUL 1"},
    {"4anos_digitos_123456", 0, 1500, "12345", "123456"},
    {"4anos_pedido_IMPERIAL_77", 1, 1500, "IMPERIAL 7", "IMPERIAL 77"},
};

// One keystroke in the search field: the list read again and shown.
void BM_TeclaNaTela(benchmark::State& state) {
    ambiente();
    const Caso& c = kCasos[state.range(0)];
    state.SetLabel(c.nome);
    TfrmProcPed2 tela(nullptr, kHoje);
    tela.resize(1200, 700);
    tela.show();
    {
        const QSignalBlocker sem1(tela.ComboBox1), sem2(tela.dt1);
        tela.ComboBox1->setCurrentIndex(c.tipo);
        tela.dt1->setDate(kHoje.addDays(-c.dias));
    }
    bench::medirTecla(state, tela.Edit1, tela.RzDBGrid1, QString::fromUtf8(c.antes), QString::fromUtf8(c.tecla));
    state.counters["linhas"] = tela.qryLista->linhas();
}
BENCHMARK(BM_TeclaNaTela)->DenseRange(0, std::size(kCasos) - 1)->Unit(benchmark::kMillisecond);

// The statement alone, on the server, rows into a list model.
void BM_Consulta(benchmark::State& state) {
    ambiente();
    const Caso& c = kCasos[state.range(0)];
    state.SetLabel(c.nome);
    FiltroPedidos f;
    f.tipo = static_cast<TipoFiltro>(c.tipo);
    f.de = kHoje.addDays(-c.dias);
    f.ate = kHoje;
    f.texto = QString::fromUtf8(c.tecla);
    ModeloGrade modelo;
    modelo.definirColunas({{QStringLiteral("numped"), QStringLiteral("PEDIDO")}});
    int linhas = 0;
    for (auto _ : state) {
        Consulta q(ProcuraPedidos::sql(f));
        for (const QVariant& v : ProcuraPedidos::valores(f)) q.bind(v);
        q.exigir();
        linhas = modelo.carregar(q);
    }
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_Consulta)->DenseRange(0, std::size(kCasos) - 1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::executarBenchmarksComBanco<QApplication>(argc, argv);
}

// The order search ("Consulta de Pedidos", TfrmConsultaPedidos) against
// 500,000 orders: a keystroke in its text filter (the totals and the list read
// again with the filters and shown) must stay under 100 ms over the period the
// screen opens with (the last 60 days, some 20,000 orders).
#include "bench/BancoBench.h"
#include "bench/PedidosBench.h"
#include "bench/TeclaBench.h"
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "sales/EstacaoTrabalho.h"
#include "sales/TfrmConsultaPedidos.h"
#include "screens/base/Grade.h"
#include "screens/base/ModeloPaginado.h"

#include <QApplication>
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
    BancoDados::conectar(bench::bancoBench()->dados());
    bench::popularPedidosBench();
    executarScriptSql(QStringLiteral(
        "INSERT INTO cadusuario (codusur, login, status) VALUES (4, 'ANA', 'S');"
        "INSERT INTO cadempresa (codempresa, razaosocial, apelido) VALUES (1, 'MATRIZ', 'MATRIZ');"
        "INSERT INTO cadusurfilial (codusur, codfilial) VALUES (4, 1);"));
    sessao().UsuarioLogin = QStringLiteral("ANA");
    sessao().UsuarioCodigo = QStringLiteral("4");
    sessao().UsuarioPerfil = QStringLiteral("1");
    sessao().EmpresaCodigo = QStringLiteral("1");
    estadoPrincipal().QtdeEmpresas = 1;
    definirEstacaoTrabalho({[] { return QDateTime(kHoje, QTime(9, 0)); }, [] { return QStringLiteral("10.0.0.5"); }});
}

struct Caso {
    const char* nome;
    int dias;          // the period: the last `dias` days
    const char* antes; // the text the list was read with
    const char* tecla; // the text after the keystroke
};

const Caso kCasos[] = {
    {"60d_primeira_letra_P", 60, "", "P"},
    {"60d_POSTO_BOA_V", 60, "POSTO BOA ", "POSTO BOA V"},
    {"60d_SERRA_AZUL_1", 60, "SERRA AZUL ", "SERRA AZUL 1"},
    {"60d_apagar_tudo", 60, "A", ""},
    {"365d_SERRA_AZUL_1", 365, "SERRA AZUL ", "SERRA AZUL 1"},
    {"365d_primeira_letra_P", 365, "", "P"},
};

void BM_TeclaNaConsulta(benchmark::State& state) {
    ambiente();
    const Caso& c = kCasos[state.range(0)];
    state.SetLabel(c.nome);
    TfrmConsultaPedidos tela(nullptr);
    tela.resize(1300, 700);
    tela.show();
    {
        const QSignalBlocker sem(tela.d1);
        tela.d1->setDate(kHoje.addDays(-c.dias));
    }
    bench::medirTecla(state, tela.edtTexto, tela.DBGrid1, QString::fromUtf8(c.antes), QString::fromUtf8(c.tecla));
    // The orders the filters take (the list shows the first page of them),
    // from the background totals, waited for here, outside the timing.
    while (tela.qryEst->lendoTotais()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    state.counters["linhas"] = tela.qryEst->total(QStringLiteral("qtde")).toInt();
    state.counters["carregadas"] = tela.qryEst->linhas();
}
BENCHMARK(BM_TeclaNaConsulta)->DenseRange(0, std::size(kCasos) - 1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::executarBenchmarksComBanco<QApplication>(argc, argv);
}

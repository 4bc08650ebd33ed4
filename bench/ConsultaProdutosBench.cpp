// The product lookup against 200,000 products.
//
// BM_TeclaNaTela: one keystroke on the screen (TfrmConsultaProdutos): the
// rows on screen are narrowed to the typed text and the list shows them; this
// must stay well under 100 ms. The worst keystroke is the first letter typed
// into an empty field (every product on screen).
//
// BM_ReleituraServidor: the search the screen runs on the database when the
// typing pauses (the bound LIKE and the rows loaded into the list model).
//
// Descriptions are built from a vocabulary of a parts catalogue, so that a
// typed word matches a realistic share of the catalogue (a common word like
// PARAFUSO matches about 1 product in 14, a rare one a few dozen).
#include "bench/Memoria.h"
#include "core/BancoDados.h"
#include "core/ScriptSql.h"
#include "cadastros/ConsultaProdutos.h"
#include "screens/base/Grade.h"
#include "cadastros/TfrmConsultaProdutos.h"

#include <QLineEdit>
#include "tests/support/BancoDeTeste.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <benchmark/benchmark.h>
#include <memory>

using namespace telvara;

namespace {

void popular() {
    executarScriptSql(QStringLiteral(R"SQL(
INSERT INTO cadsecao (codsecao, secao) SELECT seq, CONCAT('SECAO ', seq) FROM seq_1_to_60;
INSERT INTO cadmarcas (codmarca, marca) SELECT seq, CONCAT('MARCA ', seq) FROM seq_1_to_300;
INSERT INTO cadprod (codprod, descricao, referencia, aplicacao, codfabricante, ean13, qtestoque, punit,
                     vlmenorpreco, revenda, Promocional, CodMarca, codsecao, excluido, materiaprima, TabPreco)
  SELECT seq,
         CONCAT(ELT(1 + seq MOD 14, 'PARAFUSO', 'PORCA', 'ARRUELA', 'BICO', 'MANGUEIRA', 'FILTRO', 'VALVULA',
                    'BOMBA', 'SENSOR', 'JUNTA', 'CONEXAO', 'REGISTRO', 'LACRE', 'SERVICO DE'),
                ' ', ELT(1 + (seq DIV 14) MOD 9, 'SEXTAVADO', 'INOX', 'GALVANIZADO', 'ALTA VAZAO', 'DIESEL',
                         'GASOLINA', 'ETANOL', 'BLINDADO', 'UNIVERSAL'),
                ' ', (seq * 37) MOD 997, 'MM ', CONV(seq, 10, 36)),
         CONCAT('REF', LPAD(seq, 7, '0')),
         ELT(1 + seq MOD 5, 'BOMBA MEDIDORA', 'TANQUE SUBTERRANEO', 'FILTRO PRENSA', 'DESCARGA SELADA', 'GERAL'),
         CONCAT('F', (seq * 7919) MOD 1000003),
         LPAD(7890000000000 + seq, 13, '0'),
         CAST(seq MOD 50 AS SIGNED) - 5, 1 + (seq MOD 1000) / 7, (seq MOD 1000) / 9,
         IF(seq MOD 14 = 13, 'N', 'S'), IF(seq MOD 97 = 0, 'S', 'N'),
         1 + seq MOD 300, 1 + seq MOD 60,
         IF(seq MOD 50 = 0, 'S', 'N'), IF(seq MOD 40 = 0, 'S', 'N'), IF(seq MOD 60 = 0, 'N', 'S')
  FROM seq_1_to_200000;
ANALYZE TABLE cadprod, cadsecao, cadmarcas;
)SQL"));
}

using bench::residenteMb;

// Waits for the screen's worker to bring the rest of the catalogue.
void esperarResto(TfrmConsultaProdutos& tela) {
    if (!tela.lendoResto()) return;
    QEventLoop laco;
    QObject::connect(&tela, &TfrmConsultaProdutos::restoLido, &laco, &QEventLoop::quit);
    laco.exec();
}

struct Ambiente {
    Ambiente() {
        banco = std::make_unique<teste::BancoTemporario>();
        popular();
        if (!qEnvironmentVariableIsEmpty("TELVARA_BENCH_MANTER")) (void)banco.release();
    }
    std::unique_ptr<teste::BancoTemporario> banco;
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

struct Caso {
    const char* nome;
    int filtro;
    const char* texto;
    bool estoque;
};

const Caso kCasos[] = {
    {"todos", 0, "", false},
    {"descricao_P", 0, "P", false},
    {"descricao_PARAF", 0, "PARAF", false},
    {"descricao_PARAFUSO_INOX", 0, "PARAFUSO INOX", false},
    {"descricao_raro", 0, "PORCA DIESEL 45MM", false},
    {"descricao_estoque", 0, "BICO", true},
    {"codigo_123", 1, "123", false},
    {"barras", 3, "7890000123", false},
    {"referencia", 4, "REF00012", false},
};

// The search on the database and the rows into the list model.
void BM_ReleituraServidor(benchmark::State& state) {
    ambiente();
    const Caso& c = kCasos[state.range(0)];
    state.SetLabel(c.nome);
    ModeloGrade modelo;
    modelo.definirColunas({{QStringLiteral("codprod"), QStringLiteral("CÓDIGO")},
                           {QStringLiteral("descricao"), QStringLiteral("DESCRIÇÃO")},
                           {QStringLiteral("punit"), QStringLiteral("PREÇO")}});
    Consulta q;
    int linhas = 0;
    for (auto _ : state) {
        ConsultaProdutos::buscar(q, c.filtro, QString::fromUtf8(c.texto), c.estoque);
        linhas = modelo.carregar(q);
        benchmark::DoNotOptimize(linhas);
    }
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_ReleituraServidor)->DenseRange(0, std::size(kCasos) - 1)->Unit(benchmark::kMillisecond);

struct Digitacao {
    const char* nome;
    const char* antes; // the text the list was read with
    const char* tecla; // the text after the keystroke
};
const Digitacao kDigitacoes[] = {
    {"primeira_letra_P", "", "P"},
    {"PARA_PARAF", "PARA", "PARAF"},
    {"PARAFUSO_INOX", "PARAFUSO IN", "PARAFUSO INO"},
};

// One keystroke on the screen: the rows narrowed and shown by the list.
void BM_TeclaNaTela(benchmark::State& state) {
    ambiente();
    const Digitacao& d = kDigitacoes[state.range(0)];
    state.SetLabel(d.nome);
    TfrmConsultaProdutos tela;
    tela.resize(1200, 800);
    tela.show();
    const QSignalBlocker semBusca(tela.Edit1);
    tela.Edit1->setText(QString::fromUtf8(d.antes));
    tela.buscar();
    esperarResto(tela);
    const int lidas = tela.qryProd->linhasCarregadas();
    for (auto _ : state) {
        state.PauseTiming();
        tela.qryProd->limparFiltro();
        tela.Edit1->setText(QString::fromUtf8(d.antes));
        state.ResumeTiming();
        tela.Edit1->setText(QString::fromUtf8(d.tecla));
        tela.Edit1Change();
        tela.DBGrid1->viewport()->repaint();
    }
    state.counters["lidas"] = lidas;
    state.counters["mostradas"] = tela.qryProd->linhas();
}
// The narrowing alone, in the list model.
void BM_FiltroModelo(benchmark::State& state) {
    ambiente();
    ModeloGrade modelo;
    modelo.definirColunas({{QStringLiteral("descricao"), QStringLiteral("DESCRIÇÃO")}});
    Consulta q;
    ConsultaProdutos::buscar(q, 0, QString(), false);
    modelo.carregar(q);
    for (auto _ : state) benchmark::DoNotOptimize(modelo.filtrarPorTexto(QStringLiteral("descricao"), QStringLiteral("P")));
}
BENCHMARK(BM_FiltroModelo)->Unit(benchmark::kMillisecond);

// The first narrowing after a read when the field was not prepared (the
// screen prepares its field while reading, off the keystroke).
void BM_FiltroModeloSemPreparo(benchmark::State& state) {
    ambiente();
    ModeloGrade modelo;
    modelo.definirColunas({{QStringLiteral("descricao"), QStringLiteral("DESCRIÇÃO")}});
    Consulta q;
    for (auto _ : state) {
        state.PauseTiming();
        ConsultaProdutos::buscar(q, 0, QString(), false);
        modelo.carregar(q);
        state.ResumeTiming();
        benchmark::DoNotOptimize(modelo.filtrarPorTexto(QStringLiteral("descricao"), QStringLiteral("P")));
    }
}
BENCHMARK(BM_FiltroModeloSemPreparo)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK(BM_TeclaNaTela)->DenseRange(0, std::size(kDigitacoes) - 1)->Unit(benchmark::kMillisecond);

// F7: the screen created and shown until its list is painted and the search
// field takes keys (the time measured); then, untimed, until the rest of the
// catalogue is on screen (counter "resto_ms") and the resident memory then.
// Argument 1: every row read at once on the screen's thread, for comparison.
void BM_AberturaTela(benchmark::State& state) {
    ambiente();
    const int pagina = TfrmConsultaProdutos::PrimeiraPagina;
    if (state.range(0) == 1) TfrmConsultaProdutos::PrimeiraPagina = 1 << 30;
    state.SetLabel(state.range(0) == 1 ? "tudo_de_uma_vez" : "primeiras_linhas");
    double resto = 0;
    double memoria = 0;
    double antes = residenteMb();
    double primeira = 0;
    int linhas = 0;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        auto tela = std::make_unique<TfrmConsultaProdutos>();
        tela->show();
        QCoreApplication::processEvents();
        tela->Edit1->setFocus();
        state.PauseTiming();
        esperarResto(*tela);
        resto = static_cast<double>(relogio.elapsed());
        linhas = tela->qryProd->linhas();
        memoria = residenteMb();
        if (primeira == 0) primeira = memoria;
        tela.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["resto_ms"] = resto;
    state.counters["linhas"] = linhas;
    // Resident memory before the first opening, with the first one's whole
    // catalogue on screen, and after the last one.
    state.counters["rss_antes_mb"] = antes;
    state.counters["rss_aberta_mb"] = primeira;
    state.counters["rss_mb"] = memoria;
    TfrmConsultaProdutos::PrimeiraPagina = pagina;
}
BENCHMARK(BM_AberturaTela)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

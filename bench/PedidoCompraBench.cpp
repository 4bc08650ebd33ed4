// The purchase-order search (TfrmPesquisaPedidoCompra) against 200,000 orders
// of 2,000 suppliers: a keystroke in the supplier field (the list read again
// for the period and shown) must stay under 100 ms. The list holds one page
// of the newest orders (the next pages come as it is scrolled).
//
// The orders span four years, about 137 a day, so the default period (the
// last 30 days) holds some 4,100 of them. Supplier names come from a small
// vocabulary, so that a typed word matches a realistic share of them.
#include "bench/BancoBench.h"
#include "core/BancoDados.h"
#include "core/ScriptSql.h"
#include "payables/PedidoCompraRepositorio.h"
#include "payables/TfrmPesquisaPedidoCompra.h"
#include "screens/base/Grade.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <benchmark/benchmark.h>

using namespace telvara;
using namespace telvara::pagar;

namespace {

const QDate kHoje(2026, 12, 1);

void popular() {
    executarScriptSql(QStringLiteral(R"SQL(
INSERT INTO cadfornec (codfornec, fornecedor, fantasia, cgc, tel1)
  SELECT seq,
         CONCAT(ELT(1 + seq MOD 6, 'DISTRIBUIDORA', 'COMERCIAL', 'INDUSTRIA', 'POSTO', 'TRANSPORTADORA', 'AUTO PECAS'),
                ' ', ELT(1 + (seq DIV 6) MOD 9, 'DIESEL', 'PETROLIFERA', 'SANTOS', 'BOMBAS', 'DO VALE', 'PARANA',
                         'LITORAL', 'SERRA AZUL', 'MEDIDORES'),
                ' ', seq, ' LTDA'),
         CONCAT('FANTASIA ', seq), LPAD(seq * 7, 14, '0'), '(13)3000-0000'
  FROM seq_1_to_2000;
INSERT INTO pedidocompra (NumPed, CodOrdem, DtPedido, HrPedido, dtPrevRec, CodFornec, Usuario, CodUsuario, Valor,
                          TipoFrete)
  SELECT seq, seq, DATE_SUB('2026-12-01', INTERVAL atras DAY), '10:00:00', DATE_SUB('2026-12-11', INTERVAL atras DAY),
         1 + (seq * 7919) MOD 2000, 'BENCH', 1, (seq MOD 100) * 37.5 + 10, 'FOB'
  FROM (SELECT seq, (200000 - seq) * 1460 DIV 200000 AS atras FROM seq_1_to_200000) s;
ANALYZE TABLE cadfornec, pedidocompra;
)SQL"));
}

void ambiente() {
    if (!bench::abrirBancoComoCaixa()) return;
    popular();
}

struct Caso {
    const char* nome;
    int dias;           // the period: the last `dias` days
    const char* antes;  // the text the list was read with
    const char* tecla;  // the text after the keystroke
};

const Caso kCasos[] = {
    {"30d_primeira_letra_D", 30, "", "D"},
    {"30d_DIESEL", 30, "DIESE", "DIESEL"},
    {"30d_apagar_tudo", 30, "A", ""},
    {"30d_digitos_1234", 30, "123", "1234"},
    {"4anos_primeira_letra_D", 1500, "", "D"},
    {"4anos_SERRA_AZUL", 1500, "SERRA AZU", "SERRA AZUL"},
    {"4anos_um_fornecedor_1999", 1500, " 1999", " 1999 "},
    {"30d_um_fornecedor_1999", 30, " 1999", " 1999 "},
    {"4anos_DISTRIBUIDORA_DIESEL", 1500, "DISTRIBUIDORA DIESE", "DISTRIBUIDORA DIESEL"},
    {"4anos_nenhum_ZZ", 1500, "Z", "ZZ"},
};

// One keystroke in the search field: the list read again and shown.
void BM_TeclaNaPesquisa(benchmark::State& state) {
    ambiente();
    const Caso& c = kCasos[state.range(0)];
    state.SetLabel(c.nome);
    TfrmPesquisaPedidoCompra tela(nullptr, kHoje);
    tela.show();
    tela.dtInicio->setDate(kHoje.addDays(-c.dias));
    const QString antes = QString::fromUtf8(c.antes), depois = QString::fromUtf8(c.tecla);
    // The key that turns `antes` into `depois`: the next letter, or Backspace.
    const bool apaga = depois.size() < antes.size();
    const QString letra = apaga ? QString() : depois.right(1);
    const int codigo = apaga ? Qt::Key_Backspace : letra.at(0).toUpper().unicode();
    for (auto _ : state) {
        state.PauseTiming();
        tela.edtPesquisa->setText(antes);
        tela.edtPesquisa->setCursorPosition(antes.size());
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QKeyEvent tecla(QEvent::KeyPress, codigo, Qt::NoModifier, letra);
        QCoreApplication::sendEvent(tela.edtPesquisa, &tecla);  // typed: the list is read again
        tela.DBGrid1->viewport()->repaint();
    }
    if (tela.edtPesquisa->text() != depois) state.SkipWithError("the keystroke did not give the expected text");
    state.counters["linhas"] = tela.qryPedidos->linhas();
}
BENCHMARK(BM_TeclaNaPesquisa)->DenseRange(0, std::size(kCasos) - 1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::executarBenchmarksComBanco<QApplication>(argc, argv);
}

// The desk's list printouts: the pending and the invoiced list read again
// with their current filters and printed as shown (ImpressaoListasBalcao),
// with the desk's progress bar running meanwhile.
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "printing/TextReport.h"
#include "receivables/ImpressaoListasBalcao.h"
#include "receivables/TfrmRecebimentos.h"
#include "screens/base/Grade.h"

#include <QComboBox>
#include <QProgressBar>
#include <QScopeGuard>

namespace telvara::receber {

namespace {

// Runs a printout of `linhas` rows with the list frozen and the progress bar
// running; afterwards the bar is back at 0 and the list at its first row.
template <typename F>
void comProgresso(QProgressBar* barra, Grade* lista, int linhas, F imprimir) {
    lista->setUpdatesEnabled(false);
    // The maximum is at least 1 because a QProgressBar with the range 0 to 0 shows a busy
    // animation instead of a value. An empty list gives 0 to 1, and 25 rows give 0 to 25.
    barra->setRange(0, std::max(1, linhas));
    barra->setValue(0);
    // A scope guard, so the list is unfrozen and the bar reset even when the printing throws. The
    // row is selected before updates come back on, so the list repaints only once in its final
    // state.
    const auto fim = qScopeGuard([barra, lista] {
        barra->setValue(0);
        if (lista->model()->rowCount() > 0) lista->selecionarLinha(0);
        lista->setUpdatesEnabled(true);
    });
    // `imprimir` receives a callback to report how many rows are done. The printing keeps the
    // event loop from running, so pending events are handled at each report; without that the bar
    // would not move.
    imprimir([barra](int feitas) {
        barra->setValue(feitas);
        processarEventosPendentes();
    });
}

} // namespace

// Reads the pending list again with its filter and copies the rows into plain structs before
// printing. The report works from that copy, so events handled during the progress cannot change
// what is printed.
void TfrmRecebimentos::btnImprimirPendentesClick() {
    edtPedPendenteChange();
    QList<LinhaPendenteImpressa> linhas;
    for (int i = 0; i < qryPendencias->linhas(); ++i) {
        LinhaPendenteImpressa p;
        p.numped = qryPendencias->valor(i, QStringLiteral("numped")).toLongLong();
        p.moeda = qryPendencias->valor(i, QStringLiteral("moeda")).toString();
        p.data = qryPendencias->valor(i, QStringLiteral("dtpedido")).toDate();
        p.chamado = qryPendencias->valor(i, QStringLiteral("CodChamado")).toString();
        p.cliente = qryPendencias->valor(i, QStringLiteral("cliente")).toString();
        p.valor = Dinheiro::deBanco(qryPendencias->valor(i, QStringLiteral("vlliquido")));
        linhas << p;
    }
    // The heading carries the field chosen for the filter, the user's login and the time, fixed
    // once before the printing starts.
    const CabecalhoListaBalcao cab{cbCampoPendente->currentText(), sessao().UsuarioLogin, Agora()};
    // The captures by reference hold because comProgresso calls this lambda before it returns.
    comProgresso(ProgressBar1, RzDBGrid1, int(linhas.size()), [&](const ProgressoImpressao& progresso) {
        TextReport r;
        imprimirPedidosPendentes(r, linhas, cab, progresso);
    });
}

// The same steps for the invoiced list, with its two dates, invoicing and due, and the user's name
// for each row.
void TfrmRecebimentos::btnImprimirFaturadosClick() {
    edtFatPendenteChange();
    QList<LinhaFaturadoImpressa> linhas;
    for (int i = 0; i < qryFaturados->linhas(); ++i) {
        LinhaFaturadoImpressa f;
        f.numped = qryFaturados->valor(i, QStringLiteral("numped")).toLongLong();
        f.moeda = qryFaturados->valor(i, QStringLiteral("moeda")).toString();
        f.faturamento = qryFaturados->valor(i, QStringLiteral("dtfaturamento")).toDate();
        f.vencimento = qryFaturados->valor(i, QStringLiteral("dtvencimento")).toDate();
        f.cliente = qryFaturados->valor(i, QStringLiteral("cliente")).toString();
        f.usuario = qryFaturados->valor(i, QStringLiteral("nomeusur")).toString();
        // The net amount is called `vlliq` in this list and `vlliquido` in the pending one; the
        // two column names are not interchangeable.
        f.valor = Dinheiro::deBanco(qryFaturados->valor(i, QStringLiteral("vlliq")));
        linhas << f;
    }
    const CabecalhoListaBalcao cab{cbCampoFaturado->currentText(), sessao().UsuarioLogin, Agora()};
    comProgresso(ProgressBar1, RzDBGrid2, int(linhas.size()), [&](const ProgressoImpressao& progresso) {
        TextReport r;
        imprimirFaturadosPendentes(r, linhas, cab, progresso);
    });
}

} // namespace telvara::receber

#pragma once
// The statements of the receivables desk: its three lists (pending orders,
// invoiced receivables waiting to be received, received entries waiting for
// the cash closing) with their filters and totals, the marking of their rows,
// the marked sets and the repairs run when the desk opens. Every typed value
// is bound; the filter columns come from fixed lists chosen by position.
#include "core/Dinheiro.h"
#include "financeiro/Reserva.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace telvara::receber {

// Orders marked before this year are left out of the marked pending set and
// its totals (old marks that nobody cleared).
constexpr int AnoMinimoMarcados = 2018;
// The period of the lists when the desk opens: today minus this many days.
constexpr int DiasDoPeriodo = 120;

// A list's statement with its values.
struct ComandoLista {
    QString sql;
    QVariantList valores;
};

struct FiltroPendentes {
    bool somenteOrcamentos = false;
    bool periodo = true;
    QDate de, ate;
    int campo = 1;        // position in camposPendentes() (default "CLIENTE")
    QString texto;
    int usuario = 0;
};

struct FiltroFaturados {
    bool periodo = true;
    QDate de, ate;
    int campo = 1;        // position in camposFaturados() (default "CLIENTE")
    QString texto;
    int usuario = 0;
};

struct FiltroCaixa {
    QString pedido;       // "DIGITE O PEDIDO"
    int usuario = 0;
    int filial = 0;
};

struct TotaisMarcados {
    Dinheiro valor;
    int quantidade = 0;
};

struct PedidoMarcado {
    qint64 numped = 0;
    Dinheiro valor;
    int codcli = 0;
    QString cliente;
    QString chamado;
};

class RecebimentosRepositorio {
public:
    // The filter choosers' entries, in order.
    static const QStringList& camposPendentes();  // PEDIDO, CLIENTE, CHAMADO, USUARIO, MOEDA, CNPJ
    static const QStringList& camposFaturados();  // NÚMERO, CLIENTE, CHAMADO, USUARIO, MOEDA, CNPJ

    // The lists' statements. Pending: X, numped, moeda, dtpedido, CodChamado,
    // vlliquido, cliente, tipopedido, codcli. Invoiced: X, PEDIDO, moeda,
    // NossoNumero, dtfaturamento, dtvencimento, vlliq, cliente, codrec, numped,
    // CodChamado, codcli, documento, listarecibos, tiporecibo and the
    // customer's address. Cash: X, vlliq, moeda, PedidosCR, dtRecebimento,
    // cliente, codrec, banco.
    static ComandoLista pendentes(const FiltroPendentes& f);
    static ComandoLista faturados(const FiltroFaturados& f);
    static ComandoLista caixa(const FiltroCaixa& f);

    // "VALOR SELECIONADO:" / "QTDE. SELECIONADA:" of the pending list: the
    // user's marked pending orders of the kinds the list shows.
    static TotaisMarcados totaisPendentes(int usuario, bool somenteOrcamentos);
    // The same of the invoiced list: the user's marked invoiced receivables.
    static TotaisMarcados totaisFaturados(int usuario);
    // "VALOR TOTAL:": every received, not cash-closed entry of the branch
    // whose payment form at invoicing is not a card, marked or not.
    static Dinheiro totalCaixa(int filial);

    // The marked pending set, latest order first.
    static QList<PedidoMarcado> pedidosMarcados(int usuario, bool somenteOrcamentos);
    // The marked invoiced receivables (codrec), latest due date first.
    static QList<qint64> faturadosMarcados(int usuario);

    // Marking a pending order: a quote is refused (false, `recusa`), another
    // user's mark as the reservation says.
    static bool marcarPedido(qint64 numped, int usuario, QString* recusa);
    // Marking an invoiced or received entry.
    static bool marcarLancamento(qint64 codrec, int usuario, QString* recusa);

    // The repairs of the opening, on the rows the desk lists (invoiced, and
    // received but not cash-closed): empty order lists take the order, the
    // invoiced rows' PedidosCR takes Pedidos where they differ, cheque numbers
    // lose their dots, and the invoiced rows whose order lists are not in
    // their plain form are normalised; marks of receivables with a cancelled
    // boleto are freed. Only the rows that need it are written.
    static void repararAoAbrir();
};

} // namespace telvara::receber

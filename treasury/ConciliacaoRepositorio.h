#pragma once
// The reconciliation of the closed cash: the entries the cashiers received
// and closed at the desk, checked one by one against the statements.
//
//   awaiting   acertado 'S', confirmado 'X', cxencerrado set, DtConciliacao null
//   reconciled the same with DtConciliacao set
//   closed     confirmado 'C' (from then on in the monthly cash book)
//
// Every change goes through EstadosReceber (one UPDATE guarded by the
// from-state), so an entry that another workstation reconciled, closed or
// sent back meanwhile is refused and nothing is written twice.
#include "core/Dinheiro.h"
#include "financeiro/Operador.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

namespace telvara {
class Consulta;
}

namespace telvara::tesouraria {

// The filter of a list: the chooser's position ("PEDIDO", "CLIENTE", "CNPJ")
// and the typed text.
enum class CampoFiltro { Pedido = 0, Cliente = 1, Cnpj = 2 };

struct FiltroConciliacao {
    int filial = 0;
    int usuario = 0; // the "X" column: rows reserved by this user
    CampoFiltro campo = CampoFiltro::Cliente;
    QString texto;
};

struct ComandoConciliacao {
    QString sql;
    QVariantList valores;
};

// Adds the filter's condition to a list statement over `r` (contasreceber)
// and `c` (cadcliente): "CLIENTE" and "CNPJ" by the text contained, "PEDIDO"
// by `pedido` with its values (each list has its own rule).
void filtrarLista(ComandoConciliacao& c, CampoFiltro campo, const QString& texto, const QString& pedido,
                  const QVariantList& valoresPedido);
// "%texto%" for LIKE, the wildcards of the text escaped.
QString contendoTexto(const QString& texto);

// A row of either list, as the actions need it.
struct LancamentoConciliacao {
    qint64 codrec = 0;
    qint64 numped = 0;
    int codcli = 0;
    QString cliente;
    Dinheiro valor;
    QDate cancelamento;
    QString obs;
    QString pedidosCR;
    QString recibo;
    qint64 codrecibo = 0;
};

// The outcome of an action: done, or refused with the reason to show.
struct ResultadoConciliacao {
    bool ok = false;
    QString mensagem;
    int feitos = 0;
    int recusados = 0;
};

class ConciliacaoRepositorio {
public:
    static const QStringList& camposFiltro(); // PEDIDO, CLIENTE, CNPJ

    // "TÍTULOS A CONCILIAR" and "TÍTULOS CONCILIADOS".
    static ComandoConciliacao aConciliar(const FiltroConciliacao& f);
    static ComandoConciliacao conciliados(const FiltroConciliacao& f);

    // The pass run at opening: every entry awaiting reconciliation (of any
    // branch) whose PedidosCR and pedidos both hold a list and differ gets
    // PedidosCR := pedidos. Returns the rows changed.
    static int normalizarAoAbrir();

    static std::optional<LancamentoConciliacao> lancamento(qint64 codrec);

    // Marks or unmarks an entry awaiting reconciliation; another user's
    // entry is refused with "Lançamento já usado por " + login.
    static ResultadoConciliacao marcar(qint64 codrec, int usuario);

    // Reconciles one entry (refused when pre-cancelled) with the server's date.
    static ResultadoConciliacao conciliar(qint64 codrec);
    // Reconciles the entries given, leaving out the pre-cancelled ones and
    // those moved meanwhile (counted in `recusados`).
    static ResultadoConciliacao conciliarTodos(const QList<qint64>& codrecs);
    // Takes the reconciliation off an entry.
    static ResultadoConciliacao desfazer(qint64 codrec);
    // Closes the reconciliation of the entries given in one transaction;
    // `progresso` is told after each one. Entries no longer reconciled are
    // left out and counted.
    static ResultadoConciliacao encerrar(const QList<qint64>& codrecs, const std::function<void(int)>& progresso = {});
    // Sends an entry awaiting reconciliation back to the receivables desk.
    static ResultadoConciliacao voltarParaRecebimentos(qint64 codrec);
    // The cancellation of a pre-cancelled instalment: its receipts are
    // marked cancelled with the entry's reason, the entry itself (and only
    // it) is deleted and an audit line written, all in one transaction.
    static ResultadoConciliacao processarCancelamento(qint64 codrec, const Operador& op);
    // Writes the receipt numbers typed in "EDITAR NÚMERO DOS RECIBOS" into
    // the entry's receipt list (numbers separated by commas).
    static ResultadoConciliacao alterarRecibos(qint64 codrec, const QString& digitado);

    // Whether the user may open the screen and close the reconciliation
    // (UsuariosPrivilegiados).
    static bool privilegiado(int usuario);
};

} // namespace telvara::tesouraria

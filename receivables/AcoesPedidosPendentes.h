#pragma once
// The desk's actions on one pending order, without the window: turning an
// order into a quote and back, and cancelling it. Each one writes the order
// and its lines (and, for the cancel, the audit line) in one transaction, and
// the order's change is one guarded UPDATE: an order invoiced, cancelled or
// converted meanwhile at another workstation is refused and nothing is
// written.
#include "core/BancoDados.h"
#include "financeiro/Operador.h"

#include <QSqlDatabase>
#include <QString>

namespace telvara::receber {

// The rights of the desk's actions, from the settings and the session.
struct DireitosBalcao {
    bool privilegiado = false;  // UsuariosPrivilegiados: cancel, delete
    bool orcamentos = false;    // UsuarioOrcamentos: quotes and back
    bool administrador = false; // the administrator profile: the order's instalments
    bool usuarioAdministrador = false; // UsuarioAdministrador: the order-number correction

    static DireitosBalcao daSessao();
    bool podeConverter() const { return privilegiado || orcamentos; }
};

struct ResultadoAcao {
    bool ok = false;
    QString mensagem; // the refusal, for a warning box
};

class AcoesPedidosPendentes {
public:
    explicit AcoesPedidosPendentes(QSqlDatabase db = BancoDados::conexao()) : db_(std::move(db)) {}

    // A pending order becomes a quote ('O', not counted), with its lines.
    ResultadoAcao transformarEmOrcamento(qint64 numped);
    // A pending quote becomes an order ('I', counted) dated today by the
    // server's clock, with its lines.
    ResultadoAcao transformarEmPedido(qint64 numped);
    // Cancels a pending order ('C', not counted, who and when) with its lines
    // and one audit line. Refused when the order was invoiced or cancelled
    // meanwhile, or is marked by another user.
    ResultadoAcao cancelar(qint64 numped, const Operador& quem = Operador::daSessao());

private:
    // One guarded change of a pending order (`pedido`, bound to the order,
    // the pending condition added) with its lines (`itens`).
    ResultadoAcao converter(qint64 numped, const QString& pedido, const QString& itens, const QString& senaoForIsso);

    QSqlDatabase db_;
};

} // namespace telvara::receber

#pragma once
// The rules and statements behind the billing actions of the STATUS
// dashboard: checking that the calls handed to the sales screen are still
// waiting for billing, the customer who pays, closing a call without billing
// and undoing it, and attaching an open order to a call or detaching it.
//
// A call waits for billing while it is "FINALIZADO", has no order (numped 0
// or empty) and was not closed without billing (no closing type or history).
// Every write checks that state in its own statement, so that a call billed
// or closed by another workstation meanwhile is refused instead of
// overwritten; an order and its call are written in one transaction.
#include "screens/base/CobrancaChamados.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace telvara {
class Consulta;
}

namespace telvara::chamados {

// The closing kinds of a call closed without billing, stored as written.
QStringList tiposFechamento();
// The history of such a closing is enough when it has this many characters
// once the blanks at both ends are off.
constexpr int MinimoHistoricoFechamento = 5;
bool historicoSuficiente(const QString& historico);

// What the billing actions read of a call.
struct SituacaoChamado {
    qint64 codchamado = 0;
    int codcli = 0;
    int CodContratante = 0;
    qint64 numped = 0; // a missing one reads 0
    QString status;
    QString TipoFechamento;
    QString Histfechamento;
    QString numos;
    QString cliente;   // the customer's name

    bool aguardandoCobranca() const;
};

// An order as the attach and detach screens list it.
struct PedidoDoChamado {
    qint64 numped = 0;
    QDate dtpedido;
    int codcli = 0;
    QString cliente;
    double vlliquido = 0;
};

class CobrancaRepositorio {
public:
    // The call as stored now; nullopt when it no longer exists.
    static std::optional<SituacaoChamado> situacao(qint64 codchamado);

    // Checks every call of the hand-over against the database, in order:
    // empty when all still wait for billing, otherwise the message that
    // refuses the billing. `atual` is the call the action was started on.
    static QString conferirCobranca(const QList<ChamadoACobrar>& chamados, qint64 atual);

    // Who pays for the call: its contractor when it has one, else its
    // customer; the customer row must exist. Throws ErroTexto with the
    // message for the user when it does not.
    static int clienteDaCobranca(qint64 codchamado);

    // Whether the call has parts typed in (the order is built from them).
    static bool temItens(qint64 codchamado);

    enum class Resultado {
        Feito,
        Inexistente,   // the call or the order is gone
        Cobrado,       // the call has an order
        Baixado,       // the call was closed without billing
        NaoFinalizado, // the call is not "FINALIZADO"
        PedidoIndisponivel, // the order was invoiced, attached or changed meanwhile
        SemTipo,       // the call has no closing type ("ESTORNAR BAIXA")
    };
    // The message that tells a refusal (empty for Feito).
    static QString mensagem(Resultado r);

    // Closes a call waiting for billing without billing it: its closing
    // kind, history and closing date.
    static Resultado fecharSemCobranca(qint64 codchamado, const QString& tipo, const QString& historico,
                                       const QDate& data);
    // Undoes that closing: the call waits for billing again.
    static Resultado estornarBaixa(qint64 codchamado);

    // Open orders that may be attached to a call, filtered by a text in the
    // customer's name or equal to the order number (its digits).
    static void consultaCandidatos(Consulta& c, const QString& texto);
    static std::vector<PedidoDoChamado> candidatos(const QString& texto);
    // The orders that bill the call.
    static void consultaPedidosDoChamado(Consulta& c, qint64 codchamado);
    static std::vector<PedidoDoChamado> pedidosDoChamado(qint64 codchamado);

    // Attaches an open order to a call waiting for billing: the call takes
    // the order's number and the order the call's number, service-order
    // number and service date; both or neither.
    static Resultado anexar(qint64 codchamado, qint64 numped);
    // Detaches an order from its calls: the order drops its call links and
    // every call it billed waits for billing again; both or neither.
    static Resultado desvincular(qint64 codchamado, qint64 numped);

private:
    static Resultado anexarNaTransacao(qint64 codchamado, qint64 numped);
};

} // namespace telvara::chamados

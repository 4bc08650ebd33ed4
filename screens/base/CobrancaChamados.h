#pragma once
// Billing service calls: the STATUS dashboard collects the calls to bill and
// the customer who pays, and the sales screen (another subsystem) turns them
// into an order. The program sets the opener at start-up; unset, the
// dashboard's billing actions say the sales screen is not available.
#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace telvara {

struct ChamadoACobrar {
    qint64 chamado = 0;  // cadchamado.codchamado
    QString numos;       // the call's service-order number, as typed
};

struct CobrancaChamados {
    QList<ChamadoACobrar> chamados;  // in the dashboard's order
    int codigoCliente = 0;           // who is billed: the contractor, else the customer
};

// Opens the sales screen in call-billing mode, modal; returns when it closes.
using AbridorVendaDeChamado = std::function<void(QWidget* dono, const CobrancaChamados& cobranca)>;

// Sets the opener; returns the previous one.
AbridorVendaDeChamado definirAbridorVendaDeChamado(AbridorVendaDeChamado abridor);
// False when no opener is set.
bool abrirVendaDeChamado(QWidget* dono, const CobrancaChamados& cobranca);

} // namespace telvara

#pragma once
// The boleto print layouts a collecting account chooses (its
// `LayoutImpBoleto`). Every layout carries the same compensation slip (bank
// line, fields, bars and, when the bank returned one, the PIX QR code); they
// differ in what comes with it on the paper.
#include <QList>
#include <QString>

namespace telvara::boleto {

enum class LayoutBoleto {
    Padrao = 0,          // payer's receipt above the slip, one a page
    Carne = 1,           // booklet: three compact slips a page, each with its stub
    Fatura = 2,          // an invoice above the slip
    PadraoEntrega = 4,   // the standard page with a delivery receipt on top
    ReciboTopo = 5,      // a full payer's receipt on top, the slip at the page's foot
    PadraoEntrega2 = 6,  // the standard page with the delivery receipt (and address) at its foot
    FaturaDetalhada = 7, // an invoice with the order's lines, then the slip
};

struct OpcaoLayoutBoleto {
    LayoutBoleto layout;
    QString valor;   // as stored
    QString rotulo;  // as the account register shows it
};

// The layouts in the order the account register offers them (there is no 3).
const QList<OpcaoLayoutBoleto>& layoutsBoleto();

// The layout a stored value names; an empty, unknown or non-numeric value
// prints the standard page.
LayoutBoleto layoutArmazenado(const QString& valor);

QString rotuloLayout(LayoutBoleto layout);

} // namespace telvara::boleto

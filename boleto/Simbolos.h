#pragma once
// The drawn symbols of a boleto: the bar code as Interleaved 2 of 5 bars and
// the PIX copy-and-paste code as a QR code. Each symbol is a list of dark
// rectangles in its own units, drawn at any size on any painter (screen,
// printer, PDF) without a bitmap in between.
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace telvara::boleto {

struct Simbolo {
    QList<QRectF> modulos; // dark areas, in the symbol's units
    QSizeF tamanho;        // the whole symbol, in the same units
    QString erro;          // why it could not be drawn; empty when it was
    bool valido() const { return erro.isEmpty() && !modulos.isEmpty(); }
};

// The bars of a bar code of an even number of digits (a boleto's 44), start
// and stop included, wide bars three times the narrow ones.
Simbolo barrasIntercalado2de5(const QString& digitos);
// The QR code of a PIX copy-and-paste text (error correction M).
Simbolo qrCode(const QString& texto);

// Draws the symbol filling `destino` (the bars stretch to it; manterProporcao
// keeps the symbol's proportions, centred, as a QR code needs).
void desenharSimbolo(QPainter& p, const Simbolo& s, const QRectF& destino, bool manterProporcao);

} // namespace telvara::boleto

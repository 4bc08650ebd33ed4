#pragma once
// The pieces the boleto layouts are made of, drawn on a band in millimetres
// from its top-left corner: the compensation slip (full or compact), the
// payer's receipts, the booklet's stub, the delivery receipts and the
// invoice's parts. Each returns the height it took. Names of the elements
// (for tests and the page model) carry the piece's prefix: "recibo.",
// "canhoto.", "entrega.", "fatura."; the slip's own have none.
#include "boleto/PaginaBoleto.h"
#include "printing/RelatorioBandas.h"

namespace telvara::boleto::desenho {

// The compensation slip at (x, y), `largura` wide (190 on the standard page,
// about 140 in the booklet, where it is compact). Its bars are FEBRABAN's
// 103 by 13 mm in both.
double ficha(DesenhoBanda& d, const DadosBoleto& b, double x, double y, double largura, bool compacta);
double alturaFicha(bool compacta);

// A dotted cut line across, with its note.
void corte(DesenhoBanda& d, double y, double x0, double x1);
// A dotted cut line down, between the booklet's stub and slip.
void corteVertical(DesenhoBanda& d, double x, double y0, double y1);

// The standard page's short receipt: bank, beneficiary, payer, number,
// amount, instalment.
double reciboPagador(DesenhoBanda& d, const DadosBoleto& b, double y);
// The full receipt of "receipt on top": the slip's heading with the typed
// line, its fields and a statement box with the instructions.
double reciboCompleto(DesenhoBanda& d, const DadosBoleto& b, double y);
// The booklet's stub, kept by the payer.
double canhotoCarne(DesenhoBanda& d, const DadosBoleto& b, double x, double y, double largura);
// The delivery receipt the payer signs and the beneficiary keeps; with the
// payer's address for whoever delivers it when `comEndereco`.
double comprovanteEntrega(DesenhoBanda& d, const DadosBoleto& b, double y, bool comEndereco);
double alturaComprovanteEntrega(bool comEndereco);

// The invoice's heading (beneficiary, invoice number and dates) and the
// customer's box.
double cabecalhoFatura(DesenhoBanda& d, const DadosBoleto& b, double y);
// The invoice's one line (order, instalment, dates, amount), the amount in
// words and the notes, whose box ends by `ate` at the latest.
double corpoFatura(DesenhoBanda& d, const DadosBoleto& b, double y, double ate);
// The detailed invoice: the column titles of its lines, one line, and the
// totals with the amount in words and the notes.
double tituloItens(DesenhoBanda& d, const DadosBoleto& b);
double itemFatura(DesenhoBanda& d, const ItemFatura& item);
double totaisFatura(DesenhoBanda& d, const DadosBoleto& b);

} // namespace telvara::boleto::desenho

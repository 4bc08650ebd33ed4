#pragma once
// The order search's text printouts of one order, for dot-matrix forms and
// their preview: the matrix order (order form on half pages, receipt-style
// continuous page, or the order with a declaration of debt), the delivery
// order on wide paper, the credit-sale contract, the optical work order, the
// service order and the print shop's service order, and the romaneio. Each
// function sets its report up, lays the order out and closes it (the
// preview, or the printer when the preview is off).
//
// Variable-length fields are cut where their place on the form ends, so that
// nothing is printed over the next field.
#include "sales/PedidoMatricial.h"

#include <QDateTime>

class QImage;

namespace telvara {
class TextReport;
}

namespace telvara::vendas {

// Who prints and when (the forms show both).
struct MomentoImpressao {
    QString login;
    QDateTime agora;
};

// The company switches of these printouts, by CNPJ (settings, compared by
// their digits).
bool empresaComConfissaoDeDivida(const QString& cnpj);   // CnpjPedidoConfissao
bool empresaComCabecalhoRomaneio(const QString& cnpj);   // CnpjCabecalhoRomaneio
bool empresaSemPrevisaoEntrega(const QString& cnpj);     // CnpjSemPrevisaoEntrega
bool empresaComRomaneioCupom(const QString& cnpj);       // CnpjsRomaneioCupom

// "Imprimir Pedido Matricial": the layout by the company and its parameters.
enum class LayoutPedidoMatricial { Confissao, Recibo, Formulario };
LayoutPedidoMatricial layoutPedidoMatricial(const DadosPedidoMatricial& d);

// QtCopias as a number of copies: 1 when empty, not a number or below 1.
int copiasDoRecibo(const QString& QtCopias);

// The order form on 33-line half pages with the order header (RDprint2).
void imprimirPedidoFormulario(TextReport& r, const DadosPedidoMatricial& d, const MomentoImpressao& m);
// The receipt-style order on one continuous page, QtCopias copies (RDprint9);
// also the romaneio's receipt layout.
void imprimirPedidoRecibo(TextReport& r, const DadosPedidoMatricial& d, const MomentoImpressao& m);
// The order with a declaration of debt on 44-line half pages (RdMatricial2);
// `direto`: to the printer without the preview.
void imprimirPedidoConfissao(TextReport& r, const DadosPedidoMatricial& d, const MomentoImpressao& m, bool direto);
// "Imprimir Pedido Entrega": 136 columns (RdPedidoEntrega).
void imprimirPedidoEntrega(TextReport& r, const DadosPedidoMatricial& d, const MomentoImpressao& m);
// "Imprimir Contrato": the credit-sale contract (RDContrato); `logo` may be null.
void imprimirContrato(TextReport& r, const DadosPedidoMatricial& d, const QImage& logo);
// "Impressão Óptica": the laboratory's work order (RdOtica).
void imprimirOrdemOtica(TextReport& r, const DadosPedidoMatricial& d, const MomentoImpressao& m);
// "Imprimir Ordem de Serviço" (RDprint4).
void imprimirOrdemServico(TextReport& r, const DadosPedidoMatricial& d, const MomentoImpressao& m);
// "Imprimir OS Gráfica": 44-line pages at 8 lines per inch (RdOS).
void imprimirOSGrafica(TextReport& r, const DadosPedidoMatricial& d, const MomentoImpressao& m);
// "Imprimir Romaneio": the standard layout (RDprint11); the receipt layout
// for the companies of CnpjsRomaneioCupom is imprimirPedidoRecibo.
void imprimirRomaneio(TextReport& r, const DadosPedidoMatricial& d, const MomentoImpressao& m);

// The quantity in its shortest decimal form: "2", "1,5", "0,125".
QString quantidadeCurta(const Dinheiro& q);

} // namespace telvara::vendas

#pragma once
// The order search's entries for the text printouts of the selected order:
// each reads the order as stored and previews its form, with the preview's
// e-mail button; the two coupons go to the coupon screen. The entries are found in the search's popup menu by name.
#include "sales/ImpressoesMatriciais.h"

#include <QObject>

#include <functional>

class QMenu;
class QWidget;

namespace telvara::vendas {

class ImpressaoMatricialPedido : public QObject {
    Q_OBJECT
public:
    // `pedido` gives the selected order's number (0: none).
    ImpressaoMatricialPedido(QMenu* menu, QWidget* dono, std::function<qint64()> pedido);

    void ImprimirPedidoMatricial1Click();
    void N028ABCdeClientes1Click();
    void ImprimirContrato1Click();
    void Impressoptica1Click();
    void ImprimirOrdemdeServio1Click();
    void ImprimirOSGrfica1Click();
    void ImprimirRomaneio1Click();
    void ImprimirCupomNoFiscal1Click();
    void ImprimirPedidoParcelado1Click();

private:
    using Impressao = std::function<void(TextReport&, const DadosPedidoMatricial&, const MomentoImpressao&)>;
    // Reads the selected order and lays it out with the preview's e-mail button.
    void imprimir(const Impressao& impressao);
    void cupom(bool comParcelamento);

    QWidget* dono_;
    std::function<qint64()> pedido_;
};

} // namespace telvara::vendas

#pragma once
// What the order search's printouts of one order read and decide, without a
// window: which company gets its own order layout, the order list of the
// receivable that covers an order, a quote's validity date, and the
// parameters of a pre-sale's responsibility term.
#include <QDate>
#include <QString>
#include <optional>

namespace telvara::vendas {

// The CNPJ of the company whose order and quote layouts differ (setting
// CnpjLayoutPedido) and whether the program's company is it. Throws ErroBanco.
QString cnpjLayoutPedido();
bool empresaComLayoutProprio();

// The order list (PedidosCR) of the first receivable that covers the order:
// its own number, or the order as a whole element of the list (order 12 is
// not in "112,120"). Empty when none. Throws ErroBanco.
QString pedidosCRDoPedido(qint64 numped);

// A quote's validity date as stored; the first time, the order's date is
// stored as it. Invalid when there is no such order. Throws ErroBanco.
QDate validadeOrcamento(qint64 numped);
void gravarValidadeOrcamento(qint64 numped, const QDate& data);
// A date typed "dd/mm/aaaa" (day and month may have one digit); nullopt when
// it is no real date.
std::optional<QDate> lerDataDigitada(const QString& texto);

// The month's name in capitals without accents ("MARCO").
QString mesPorExtenso(int mes);

struct ParametrosPreVenda {
    QString DtVenda, Cliente, CPF, RG, Endereco, Cidade, RazaoSocial, CNPJ, EndEmpresa;
    QString dia, mes, ano, numped, Prazo;
};
// nullopt when the order is not a pre-sale. Throws ErroBanco.
std::optional<ParametrosPreVenda> parametrosPreVenda(qint64 numped);

} // namespace telvara::vendas

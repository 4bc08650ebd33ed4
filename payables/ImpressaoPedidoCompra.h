#pragma once
// The purchase-order printout ("ORDEM DE COMPRA", landscape A4): the title
// band on every page (company, number, issue date, "Página: x de n", the
// terms' boxes and the supplier), one row per line under column titles that
// repeat on every page, and the closing band (the notes, the observation,
// the totals and who authorised it). Two variants of the line columns: the
// configured company's (setting CnpjEmpresaConfigurada) shows the discount
// as a percentage, the general one as an amount per unit.
#include "core/Dinheiro.h"
#include "payables/PedidoCompraRepositorio.h"
#include "printing/RelatorioBandas.h"

#include <QImage>
#include <QString>
#include <QVector>
#include <optional>

class QWidget;

namespace telvara::pagar {

struct EmpresaPedidoCompra {
    QString razaosocial, endereco, numero, bairro, cep, cidade, uf, cnpj, ie, telefone, email, logotipo;
};

struct FornecedorPedidoCompra {
    QString fornecedor, cgc, cpf, ie, endereco, numero, bairro, cidade, uf, tel1, email;
};

struct LinhaImpressaoCompra {
    int numitem = 0;
    QString codfabricante, descricao, und;
    Dinheiro qtde, vlunit, percDesc, desconto, percIpi, vltotal;
};

struct DadosPedidoCompra {
    CabecalhoPedidoCompra pedido;
    RodapePedidoCompra rodape;
    QVector<LinhaImpressaoCompra> itens;
    EmpresaPedidoCompra empresa;
    FornecedorPedidoCompra fornecedor;
    QString logomarca;  // the parameters' fotos folder + the company's logotipo, when both are filled
};

// Everything the printout shows of an order; nullopt when there is no such
// order. `codempresa`: the company and parameters row of the branch.
// Throws ErroBanco.
std::optional<DadosPedidoCompra> carregarPedidoCompra(qint64 numped, int codempresa);

class TfrmRelPedidoCompra {
public:
    // `usuario`: who authorises it (the signed-in login).
    TfrmRelPedidoCompra(DadosPedidoCompra dados, QString usuario);

    // The configured company's layout (its CNPJ is the setting's).
    bool layoutEmpresaConfigurada() const;

    // The values handed to the layout, as it names them.
    QString SubTotal, Desconto, VlIPI, vlSt, VlTotal, OrdemCompra, DtEmissao, TpFrete, Usuario;
    QImage logotipo;

    RelatorioBandas& montar();
    RelatorioBandas RvProject;

private:
    DadosPedidoCompra dados_;
};

// "Imprimir [F3]" and the end of "Salvar [F5]": numbers the lines 1..n by
// the order they were entered, reads the order again and previews it.
// Messages for a missing order. Throws ErroBanco.
void imprimirPedidoCompra(QWidget* dono, qint64 numped);

} // namespace telvara::pagar

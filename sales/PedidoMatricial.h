#pragma once
// An order as the text printouts of the order search read it: the order, its
// customer, its lines with their products, the instalments, the typist, the
// seller, the payment form, means and price table, the parameters and the
// company of the branch. Read once, then handed to any of the printouts.
#include "core/Dinheiro.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace telvara::vendas {

struct ItemMatricial {
    qint64 coditem = 0;
    qint64 codprod = 0;
    // The product's reference, or its chassis number for a vehicle.
    QString referencia;
    QString descricao, und, ean13;
    Dinheiro qt, punit, vlliq;
    Dinheiro peso;  // the product's weight, 0 when empty
    QString promocao, dimensao, DescCompl;
    Dinheiro altura, largura;
};

struct ParcelaMatricial {
    int parcela = 0;
    QDate dtvencimento;
    Dinheiro valor;
    bool entrada = false;  // the down payment
};

struct EmpresaMatricial {
    QString razaosocial, fantasia, cnpj, ie, endereco, numero, bairro, cidade, uf, cep, telefone;
};

struct DadosPedidoMatricial {
    // The order.
    qint64 numped = 0;
    QDate dtpedido, dtprevisao, dtfatura;
    int codfunc = 0;
    QString tipopedido, tipovenda, usuariodig, obs1, obs2, ModFrete, nomeNoPedido;
    int qtvolume = 0;
    Dinheiro vltotal, vldesconto, vlliquido;
    // The order search's net value: the total less the discount.
    Dinheiro vlliquidoLista;
    // Optics: the laboratory's work order and the prescription (nullopt: not filled).
    QString ComandaOtica, TpMontagem;
    std::optional<double> Odesferico, Odcilindrico, Odeixo, Oeesferico, Oecilindrico, Oeeixo, Adicao;

    // The customer.
    int codcli = 0;
    QString cliente, fantasia, endereco, numero, bairro, cidade, uf, cep, cnpj, cpf, tel1, tel2, tel3, contato,
        PontoReferencia, ie, rg;

    QVector<ItemMatricial> itens;
    QVector<ParcelaMatricial> parcelas;

    // Who typed the order (nickname, else name), the seller's name (empty:
    // no seller), and the names of the payment form, means and price table
    // (nullopt when the order's code finds none).
    QString digitador, vendedor;
    std::optional<QString> formaPagamento, meioPagamento, tabelaPrecos;

    // The branch's parameters and company.
    QString PedFabril, QtCopias, ImprCabecalho, OrdemDescricao;
    int CodCliConsumidor = 0;
    EmpresaMatricial empresa;
};

// Reads the order with the parameters and company of the branch; nullopt
// when there is no such order. Lines by product description, or by line
// code when the branch's OrdemDescricao is 'N'. Throws ErroBanco.
std::optional<DadosPedidoMatricial> carregarPedidoMatricial(qint64 numped, int codEmpresa);

} // namespace telvara::vendas

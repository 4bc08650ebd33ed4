#pragma once
// The discount of an order as a whole, typed as a percentage or as a value.
// The percentage stored is stated over the gross without the lines in a
// promotion (their value takes no discount): 10 % typed on 100 with 20 in
// promotion lines gives a discount of 10,00 stored as 12,50 %. The limit
// MaxDescPed (0 = none) applies to that stored, effective percentage, and a
// value discount lies between 0 and that discountable gross.
#include "core/Dinheiro.h"

#include <QString>

namespace telvara::vendas {

struct DescontoCalculado {
    enum Situacao {
        Aceito,
        AcimaDoLimite,   // "Desconto não permitido": the discount becomes 0
        ForaDaFaixa,     // a value below 0 or above the discountable gross: nothing changes
    } situacao = Aceito;
    Dinheiro valor;               // vldesconto
    Dinheiro percentual;          // percdesconto, two places
    bool percentualNulo = false;  // no discountable gross: no percentage
    QString mensagem;             // the refusal, empty when accepted
};

class DescontoPedido {
public:
    // bruto: every line's net; promocao: the net of the lines in a promotion;
    // limite: MaxDescPed (0 = no limit).
    static DescontoCalculado porPercentual(Dinheiro bruto, Dinheiro promocao, Dinheiro digitado, Dinheiro limite);
    static DescontoCalculado porValor(Dinheiro bruto, Dinheiro promocao, Dinheiro digitado, Dinheiro limite);

    // MaxDescPed of the first parameters row (0 when null).
    static Dinheiro limite();
    // Computes from the order's lines and writes the discount (0 when above
    // the limit) and the totals; ForaDaFaixa writes nothing.
    static DescontoCalculado aplicarPercentual(qint64 numped, Dinheiro digitado);
    static DescontoCalculado aplicarValor(qint64 numped, Dinheiro digitado);
};

} // namespace telvara::vendas

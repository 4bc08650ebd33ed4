#pragma once
// Orders that carry a commission, with their commissioned lines: what the
// commission printouts read. The same seller lock and branch limit as the
// order search hold here.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVector>
#include <optional>

namespace telvara::vendas {

struct ItemComissao {
    qint64 codprod = 0;
    QString descricao;
    Dinheiro qt, vlliq, pcusto, vlcomissao;
};

struct PedidoComissao {
    qint64 numped = 0;
    QDate dtpedido;
    QString cliente;
    Dinheiro vltotal, vlcomissao;
    QVector<ItemComissao> itens;  // lines of products with a commission percentage
};

struct FiltroComissao {
    QDate de, ate;                  // order dates, both included
    std::optional<int> vendedor;    // set: that seller's orders only
    bool todasFiliais = false;      // the user may see every branch
    QList<int> filiaisPermitidas;   // otherwise these (none: nothing)
};

class ComissaoPedidos {
public:
    // Orders of the period whose commission is neither 0 nor missing, by
    // number, each with its lines of commissioned products. Throws ErroBanco.
    static QVector<PedidoComissao> pedidos(const FiltroComissao& f);
};

} // namespace telvara::vendas

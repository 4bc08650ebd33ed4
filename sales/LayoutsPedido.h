#pragma once
// The layouts the order search prints for one order: the order and the
// quote on the banded order layout (with the choices the search makes), and
// the pre-sale's responsibility term.
#include "printing/RelatorioBandas.h"
#include "sales/ImpressoesPedido.h"

#include <optional>

namespace telvara::vendas {

class TfrmRelPedidoLaser;

// The order of the company with its own layout: the order list of the
// receivable that covers it, the instalments, the call lines, no validity.
// False when there is no such order. Throws ErroBanco.
bool imprimirPedidoLayoutProprio(qint64 numped);

struct OpcoesOrcamento {
    QString validade;                // the validity line
    bool layoutProprio = false;      // the call lines, and the brand column below
    std::optional<bool> ncm;         // layoutProprio: the column shows the NCM (true) or the brand
};
// Fills the quote's layout (no instalments) for these choices.
void preencherOrcamento(TfrmRelPedidoLaser& rel, const OpcoesOrcamento& o);
// Reads the quote and previews it. False when there is no such order.
bool imprimirOrcamento(qint64 numped, const OpcoesOrcamento& o);

// The pre-sale's responsibility term on A4.
class TermoPreVenda {
public:
    explicit TermoPreVenda(ParametrosPreVenda p);
    RelatorioBandas& montar();
    RelatorioBandas RvPreVenda;
    // The term's text, parameters filled in.
    QString texto() const;

private:
    ParametrosPreVenda p_;
};

} // namespace telvara::vendas

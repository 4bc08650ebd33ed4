/*
 * Works out the buttons for an order state and the kinds a profile may pick; the functions keep no
 * state.
 */
#include "sales/SessaoPedido.h"

#include "core/Sessao.h"

namespace telvara::vendas {

BotoesVenda botoesDoEstado(EstadoPedido estado, bool pedidoNovo) {
    BotoesVenda b;
    b.cancelar = pedidoNovo;
    b.excluir = pedidoNovo;
    switch (estado) {
    case EstadoPedido::Editando:
        b.salvar = true;
        break;
    case EstadoPedido::Navegando:
        b.novo = b.editar = b.sair = true;
        break;
    case EstadoPedido::Fechado:
        b.novo = b.sair = true;
        break;
    }
    // Copied after the switch, when sair is settled: false while editing, true otherwise.
    b.pesquisar = b.sair;
    return b;
}

bool usuarioAdministrador() { return perfilAdministrador(); }

QStringList textosTipos(bool administrador) {
    QStringList t{QStringLiteral("PEDIDO"), QStringLiteral("ORÇAMENTO")};
    if (administrador) t << QStringLiteral("BONIFICAÇÃO");
    return t;
}

// Must keep the order of textosTipos: the same index has to mean the same kind.
QStringList letrasTipos(bool administrador) {
    QStringList t{tipos::Pedido, tipos::Orcamento};
    if (administrador) t << tipos::Bonificacao;
    return t;
}

} // namespace telvara::vendas

#pragma once
// The order open on the sales screen: which row, in which state, whether it
// was created in this opening ("Novo") and not saved yet, and the buttons
// that state allows. Plain object: the screen shows it, tests drive it.
#include "sales/PedidoRepositorio.h"

#include <QString>

namespace telvara::vendas {

// The states of the open order row.
enum class EstadoPedido {
    Fechado,    // no order open
    Navegando,  // shown, saved or cancelled: "Sair" is available
    Editando,   // being worked on (lines, discounts, header)
};

struct BotoesVenda {
    bool novo = false;
    bool editar = false;
    bool salvar = false;
    bool cancelar = false;
    bool excluir = false;
    bool sair = false;
    bool pesquisar = false;
    bool operator==(const BotoesVenda&) const = default;
};

// The buttons of a state: "Cancelar" and "Excluir" follow PedidoNovo (an
// order made or handed over in this opening), "Pesquisar" follows "Sair".
BotoesVenda botoesDoEstado(EstadoPedido estado, bool pedidoNovo);

// The signed-in user's profile is the administrator's (PerfilAdministrador).
bool usuarioAdministrador();

// The kinds the kind field offers: "PEDIDO", "ORÇAMENTO", and "BONIFICAÇÃO"
// for the administrator profile; texts and letters side by side.
QStringList textosTipos(bool administrador);
QStringList letrasTipos(bool administrador);

class SessaoPedido {
public:
    explicit SessaoPedido(bool vendaDeChamado = false) : vendaDeChamado_(vendaDeChamado) {}

    bool vendaDeChamado() const { return vendaDeChamado_; }
    EstadoPedido estado() const { return estado_; }
    bool pedidoNovo() const { return pedidoNovo_; }
    // Created by "Novo" in this opening and never saved since.
    bool nuncaSalvo() const { return nuncaSalvo_; }
    qint64 numero() const { return pedido_.numped; }
    const Pedido& pedido() const { return pedido_; }
    Pedido& pedido() { return pedido_; }
    BotoesVenda botoes() const { return botoesDoEstado(estado_, pedidoNovo_); }

    // "Novo": a new row written at once.
    void novo(const Pedido& p) {
        pedido_ = p;
        estado_ = EstadoPedido::Editando;
        pedidoNovo_ = true;
        nuncaSalvo_ = true;
    }
    // An existing order loaded: for change (the order search) or shown (the
    // call's own order handed over by the dashboard, PedidoNovo true).
    void carregar(const Pedido& p, bool paraEditar, bool pedidoNovo) {
        pedido_ = p;
        estado_ = paraEditar ? EstadoPedido::Editando : EstadoPedido::Navegando;
        pedidoNovo_ = pedidoNovo;
        nuncaSalvo_ = false;
    }
    void editar() { if (estado_ == EstadoPedido::Navegando) estado_ = EstadoPedido::Editando; }
    void salvo(const Pedido& p) {
        pedido_ = p;
        estado_ = EstadoPedido::Navegando;
        nuncaSalvo_ = false;
    }
    void cancelado() { if (estado_ == EstadoPedido::Editando) estado_ = EstadoPedido::Navegando; }
    void pesquisando() { pedidoNovo_ = false; }
    void fechar() {
        pedido_ = Pedido();
        estado_ = EstadoPedido::Fechado;
        nuncaSalvo_ = false;
    }

private:
    bool vendaDeChamado_ = false;
    EstadoPedido estado_ = EstadoPedido::Fechado;
    bool pedidoNovo_ = false;
    bool nuncaSalvo_ = false;
    Pedido pedido_;
};

} // namespace telvara::vendas

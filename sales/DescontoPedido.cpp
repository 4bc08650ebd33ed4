/*
 * Turns a typed percentage or value into the discount to store on an order. The aplicar methods
 * load the order's totals, let porPercentual or porValor decide without touching the database, and
 * write the result unless it is ForaDaFaixa. A result above the limit is written too, as a zero
 * discount, so it replaces any discount the order had.
 */
#include "sales/DescontoPedido.h"

#include "sales/ItensPedido.h"
#include "sales/PedidoRepositorio.h"

namespace telvara::vendas {

namespace {

const QString kNaoPermitido = QStringLiteral("Desconto não permitido");

// The percentage of `valor` over the discountable gross, and the limit check.
DescontoCalculado conferir(Dinheiro valor, Dinheiro base, Dinheiro limite) {
    DescontoCalculado d;
    d.valor = valor;
    // Without a positive base there is nothing to divide by, so the percentage is marked null and
    // gravar stores NULL.
    if (base.ehZero() || base.negativo()) {
        d.percentualNulo = true;
    } else {
        // A value of 10 over a base of 80 gives 10 * 100 / 80 = 12.50.
        d.percentual = (valor * 100).divididoPor(base).arredondar2();
    }
    // With no percentage to compare, a nonzero value counts as above any limit that is set.
    const bool semBase = d.percentualNulo && !valor.ehZero();
    if (!limite.ehZero() && !limite.negativo() && (semBase || d.percentual > limite)) {
        DescontoCalculado zero;
        zero.situacao = DescontoCalculado::AcimaDoLimite;
        zero.percentualNulo = false;
        zero.mensagem = kNaoPermitido;
        return zero;
    }
    return d;
}

// The message shows the upper bound as 0 when promotion lines exceed the gross.
DescontoCalculado foraDaFaixa(Dinheiro base) {
    DescontoCalculado d;
    d.situacao = DescontoCalculado::ForaDaFaixa;
    d.mensagem = QStringLiteral("O desconto deve ficar entre 0,00 e %1 (o total dos itens fora de promoção)")
                     .arg((base.negativo() ? Dinheiro() : base).formatar());
    return d;
}

void gravar(qint64 numped, const DescontoCalculado& d) {
    executarSql(QStringLiteral("UPDATE pedido SET vldesconto = CAST(? AS DECIMAL(15,4)), percdesconto = ? WHERE numped = ?"),
                {d.valor.paraBanco(), d.percentualNulo ? QVariant() : d.percentual.paraBanco(), numped});
    // Runs after the UPDATE so that the totals are refreshed with the new discount already in the
    // row.
    ItensPedido().AtualizarTotaisPedido(numped, false);
}

} // namespace

DescontoCalculado DescontoPedido::porPercentual(Dinheiro bruto, Dinheiro promocao, Dinheiro digitado, Dinheiro limite) {
    const Dinheiro base = bruto - promocao;
    if (digitado.negativo()) return foraDaFaixa(base);
    // Tests the percentage as typed; conferir tests the effective one again. With a limit of 12,
    // gross 100 and 20 in promotion, 10 passes here but is refused there as 12.50.
    if (!limite.ehZero() && !limite.negativo() && digitado > limite) {
        DescontoCalculado zero;
        zero.situacao = DescontoCalculado::AcimaDoLimite;
        zero.mensagem = kNaoPermitido;
        return zero;
    }
    // The typed percentage is taken of the whole gross, then restated over
    // the discountable part.
    const Dinheiro valor = bruto.percentual(digitado);
    // Gross 100 with 95 in promotion leaves a base of 5, so 10 % (10.00) is out of range. A zero
    // value is let through even when the base is negative, so a discount can still be removed.
    if (valor > base && !valor.ehZero()) return foraDaFaixa(base);
    return conferir(valor, base, limite);
}

DescontoCalculado DescontoPedido::porValor(Dinheiro bruto, Dinheiro promocao, Dinheiro digitado, Dinheiro limite) {
    const Dinheiro base = bruto - promocao;
    if (digitado.negativo() || (digitado > base && !digitado.ehZero())) return foraDaFaixa(base);
    return conferir(digitado, base, limite);
}

Dinheiro DescontoPedido::limite() {
    return Dinheiro::lerBanco(valorUnico(QStringLiteral("SELECT MaxDescPed FROM cadparametos ORDER BY codfilial LIMIT 1")))
        .value_or(Dinheiro());
}

DescontoCalculado DescontoPedido::aplicarPercentual(qint64 numped, Dinheiro digitado) {
    const TotaisPedido t = PedidoRepositorio::totais(numped);
    const DescontoCalculado d = porPercentual(t.TotalReal, t.promocao, digitado, limite());
    // AcimaDoLimite is saved on purpose, with value and percentage 0; the caller still gets the
    // refusal message.
    if (d.situacao != DescontoCalculado::ForaDaFaixa) gravar(numped, d);
    return d;
}

DescontoCalculado DescontoPedido::aplicarValor(qint64 numped, Dinheiro digitado) {
    const TotaisPedido t = PedidoRepositorio::totais(numped);
    const DescontoCalculado d = porValor(t.TotalReal, t.promocao, digitado, limite());
    if (d.situacao != DescontoCalculado::ForaDaFaixa) gravar(numped, d);
    return d;
}

} // namespace telvara::vendas

#pragma once
// The invoicing mark of orders (pedido): an order is pending while dtfatura
// is null and numchassi (the billing kind) is null or empty. Invoicing claims
// its orders with one guarded UPDATE each, all in one transaction: when any
// of them was invoiced meanwhile (by the desk or the pending-orders screen at
// another workstation) nothing is claimed, so an order never gets two sets
// of receivables.
#include "core/BancoDados.h"
#include "financeiro/ListaNumeros.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace telvara {

struct ResultadoFaturamento {
    bool ok = false;
    qint64 pedidoRecusado = 0; // the order already invoiced or gone
    QString mensagem;
};

class FaturamentoPedidos {
public:
    explicit FaturamentoPedidos(QSqlDatabase db = BancoDados::conexao()) : db_(std::move(db)) {}

    // Marks every order of the list invoiced on `data` with the billing kind
    // `tipo` (may be empty), or none of them.
    ResultadoFaturamento faturar(const ListaNumeros& pedidos, const QDate& data, const QString& tipo);
    // Runs `trabalho` (the receivables' writes) in the same transaction as
    // the claim: both happen or neither.
    template <typename F>
    ResultadoFaturamento faturar(const ListaNumeros& pedidos, const QDate& data, const QString& tipo, F&& trabalho);
    // Clears the invoicing of an order (the reversal); false when it was not
    // invoiced.
    bool estornar(qint64 numped);

private:
    // Claims inside the caller's transaction; throws Recusado.
    void reivindicar(const ListaNumeros& pedidos, const QDate& data, const QString& tipo);

    QSqlDatabase db_;

public:
    struct Recusado {
        qint64 numped;
    };
};

} // namespace telvara

#include "financeiro/ExecucaoSql.h"

namespace telvara {

template <typename F>
ResultadoFaturamento FaturamentoPedidos::faturar(const ListaNumeros& pedidos, const QDate& data, const QString& tipo,
                                                 F&& trabalho) {
    if (pedidos.vazia()) return {false, 0, QStringLiteral("Nenhum pedido para faturar.")};
    try {
        financeiro::emTransacao(db_, [&] {
            reivindicar(pedidos, data, tipo);
            trabalho();
        });
        return {true, 0, {}};
    } catch (const Recusado& r) {
        return {false, r.numped,
                QStringLiteral("O pedido %1 já foi faturado por outro usuário. Nada foi gravado.").arg(r.numped)};
    }
}

} // namespace telvara

#pragma once
// The rows of instalment plans (cadformapag): the plan of pending orders,
// stored under the order, and the re-plan of an invoiced receivable, stored
// under the receivable it replaces (codrec). The payment forms and accounts
// the plan offers, its totals, and the writes: the N instalments of one
// "INSERIR" in one transaction, numbered after the rows already there.
#include "core/Dinheiro.h"
#include "screens/base/Parcelamento.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace telvara {
class Consulta;
}

namespace telvara::receber {

// A payment form of the plan (cadmoeda).
struct FormaPagamento {
    int codmoeda = 0;
    QString moeda;   // name, stored in the row's `forma`
    QString tipo;    // 'PR', 'D', 'CH', 'CC', 'CD', 'DS', 'DB'
    Dinheiro taxa;   // administration fee, copied into the rows
};

struct TotaisPlano {
    int quantidade = 0;
    Dinheiro soma;
};

struct ParcelaNova {
    QDate vencimento;
    Dinheiro valor;
    QString nossoNumero = QStringLiteral("0");
};

// What one "INSERIR" stores.
struct LancamentoParcelas {
    bool faturado = false;     // re-plan: rows under codrec, with codcli
    qint64 numped = 0;
    qint64 codrec = 0;
    int codcli = 0;
    QString pedidosCR;         // planning only
    FormaPagamento forma;
    int codbanco = 0;
    QString numCheque = QStringLiteral("0");
    QString numBanco = QStringLiteral("0");
    int codcor = 0;
    QList<ParcelaNova> parcelas;
};

class ParcelamentoRepositorio {
public:
    // The forms of the kinds the plan offers, by name.
    static QList<FormaPagamento> formas();
    // Every own account (codbanco, banco), by name.
    static Consulta contas();

    // The rows of the plan: planning, those of the orders (the request's
    // list, else its order); re-plan, those of the receivable replaced; by
    // due date. Columns codforma, parcela, forma, dtvencimento, NossoNumero,
    // NumCheque, valor.
    static Consulta parcelas(const PedidoParcelamento& pedido);
    static TotaisPlano totais(const PedidoParcelamento& pedido);

    // Stores the instalments in one transaction, numbered from the highest
    // number the order's (re-plan: the receivable's) rows carry plus one;
    // answers the numbers given. A failure stores none of them.
    static QList<int> lancar(const LancamentoParcelas& lancamento);

    // Deletes one row; false when it was not there any more.
    static bool excluir(int codforma);
    // Changes one row's due date; false when it was not there any more.
    static bool alterarVencimento(int codforma, const QDate& vencimento);

    // Tests: runs before each instalment's insert (its position from 0).
    static inline std::function<void(int)> antesDeInserir;
};

} // namespace telvara::receber

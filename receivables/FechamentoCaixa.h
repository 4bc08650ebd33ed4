#pragma once
// The user's cash at the desk: the received entries he reserved that wait
// for the closing (acertado 'S', no closing date, CodMarcacao = the user, the
// branch, the firm's own instalments), the report that lists them and the
// closing itself.
//
// The closing is one transaction: each entry moves by one UPDATE guarded by
// its received state and the user's reservation, with its bearer-history
// line, its cheque state and its cash-statement row (extratocaixa). When any
// statement fails, or an entry was moved meanwhile at another workstation,
// nothing is closed and the user is told why.
#include "core/BancoDados.h"
#include "core/Dinheiro.h"
#include "financeiro/Operador.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace telvara::receber {

struct EntradaCaixa {
    qint64 codrec = 0;
    qint64 numped = 0;
    QString pedidos;        // the order list (Pedidos)
    QString parcela;
    QDate recebimento;      // dtRecebimento
    int moeda = 0;          // current payment form
    QString nomeMoeda;
    int moedaOrig = 0;      // payment form at invoicing
    QString nomeMoedaOrig;
    QString tipoMoedaOrig;  // its kind code
    QDate quitacao;         // dtquitacao
    QString banco;          // the account's name
    QString cliente;
    Dinheiro valor;         // vlliq

    // A boleto the bank has credited.
    bool boletoCreditado() const { return tipoMoedaOrig == QLatin1String("DS") && quitacao.isValid(); }
    // The order reference of the report: the order list when it is longer
    // than two characters, else the order.
    QString referencia() const;
};

// One line of the report's summary: a payment form and its sum.
struct ResumoCaixa {
    int codmoeda = 0;
    QString moeda;
    Dinheiro valor;
};

// The sums per payment form: card entries (kind 'CC' at invoicing) count
// under their form at invoicing, the others under their current form; forms
// whose sum is not above zero are left out; by form name.
QList<ResumoCaixa> resumirCaixa(const QList<EntradaCaixa>& entradas);

struct ResultadoFechamento {
    bool ok = false;
    QString mensagem;
    int fechadas = 0;
};

class FechamentoCaixa {
public:
    explicit FechamentoCaixa(QSqlDatabase db = BancoDados::conexao()) : db_(std::move(db)) {}

    // The user's cash, by customer name.
    QList<EntradaCaixa> entradas(int usuario, int filial);
    // The employee code a closing writes, or nullopt when the user may not
    // close: any user but the administrator needs an employee code above zero
    // (the digits of `funcionario`); the administrator closes with 0.
    static std::optional<int> funcionarioDoFechamento(int usuario, const QString& funcionario, int administrador);

    // Closes the entries (codes of the closing list): all or none.
    // `momento` is the workstation's clock for the bearer-history text.
    ResultadoFechamento fechar(const QList<qint64>& codrecs, int filial, const Operador& op,
                               const QDateTime& momento);

    // Tests: runs inside the closing's transaction after the entries were
    // closed and before their statement rows are written.
    static inline std::function<void()> antesDoExtrato;

private:
    QSqlDatabase db_;
};

// The bearer-history text of a closing.
QString historicoFechamento(const QDateTime& momento, const QString& login);

} // namespace telvara::receber

#pragma once
// The states of a received cheque (contasreceber.StatusCH of a row whose
// current payment form is of kind 'CH'), their labels, and every change of
// state this program makes, with the history line each one writes.
//
// The rules are one table, decidir(): (state, times returned, action) gives
// the new state or the refusal with its message. ChequesRecebidos applies a
// decision as one UPDATE guarded by the state it was decided from, so a
// cheque moved by someone else meanwhile is refused, not moved twice.
//
// Cheques are the rows whose current form (`moeda`) is of kind 'CH'; a row
// re-planned to another form is not moved as a cheque any more.
#include "core/BancoDados.h"
#include "core/Dinheiro.h"
#include "financeiro/Operador.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

namespace telvara {

enum class EstadoCheque { Nenhum, CP, CA, CC, CDP, CD1, CD2, CDC, RM, PF, CCL, RDP };

enum class AcaoCheque {
    AbrirControle,     // a stateless cheque gets CA (due on its invoicing date) or CP
    EncerrarCaixa,     // a stateless cheque of the closed cash gets CA (due by today) or CP
    Depositar,         // -> CDP
    Devolver,          // -> CD1, then CD2; a third return is refused
    RetirarDeposito,   // CDP -> CP
    RetirarCustodia,   // CC -> CP
    PagarFornecedor,   // -> PF
    DesfazerPagamento, // PF -> CP
    ReceberEmMaos,     // a returned cheque, or one the firm holds (CD1, CD2, CP, CA), settled in person -> RM
};

namespace estadosCheque {

QString codigo(EstadoCheque e);            // "CDP"; "" for Nenhum
EstadoCheque deCodigo(const QVariant& v);  // null, "" and unknown codes: Nenhum
// The label of lists and printouts ("DEPOSITADO"; "SEM INFORMAÇÃO" for RDP,
// none and any other code).
QString rotulo(EstadoCheque e);
QString rotulo(const QVariant& codigoGravado);
// The caption of the situation filter; empty for RDP and Nenhum.
QString legendaFiltro(EstadoCheque e);
const QList<EstadoCheque>& todos(); // every state but Nenhum, in the order of the lists

struct Decisao {
    bool permitido = false;
    EstadoCheque novo = EstadoCheque::Nenhum;
    int novaQtDevolucao = 0; // QtDevolucao after the action
    QString mensagem;        // why not, in the screen's words
};

// `vencidoOuNoDia` chooses CA over CP where the action sets one of the two
// (AbrirControle: due date equal to the invoicing date; EncerrarCaixa: due
// on the server's date or earlier).
Decisao decidir(EstadoCheque atual, int qtDevolucao, AcaoCheque acao, bool vencidoOuNoDia = false);

// The condition of a cheque that may go into a deposit, on the receivable
// aliased `r`: a cheque now (current form of kind 'CH'), in a state the
// deposit takes, not in custody and not passed to a supplier. Made of this
// program's own codes only, nothing bound.
QString sqlDepositavel(const QString& r = QStringLiteral("r"));

} // namespace estadosCheque

// A deposit of cheques being saved.
struct DepositoDeCheques {
    qint64 codDeposito = 0;
    int conta = 0;        // cadbanco.codbanco the cheques go to
    int numBanco = 0;     // bancos.codbanco of the deposit
    QString nomeBanco;    // bancos.banco, for the cheque history
    bool quitar = false;  // settle the cheques into the account
    QDate data;           // the deposit's date (the settlement date)
};

struct ChequeRecusado {
    qint64 codrec = 0;
    QString numero; // NumCheque
};

struct ResultadoCheque {
    bool ok = false;
    EstadoCheque novo = EstadoCheque::Nenhum;
    QString mensagem; // the refusal, when !ok
};

class ChequesRecebidos {
public:
    explicit ChequesRecebidos(QSqlDatabase db = BancoDados::conexao()) : db_(std::move(db)) {}

    // The opening of the cheque control: every stateless cheque of every
    // branch gets CA or CP. The number of cheques.
    int atribuirEstadosIniciais();
    // The cash closing: the stateless cheques among `codrecs` get CA (due by
    // the server's date) or CP; a cheque that has a state keeps it.
    int atribuirEstadosNoEncerramento(const QList<qint64>& codrecs);

    // One action on one cheque, in one transaction with its history lines
    // (extratocheque and, for returns and withdrawals, portador) and, for
    // the withdrawals, the removal of its deposit or custody item.
    ResultadoCheque devolver(qint64 codrec, const Operador& op);
    ResultadoCheque retirarDoDeposito(qint64 codrec, const Operador& op);
    ResultadoCheque retirarDaCustodia(qint64 codrec, const Operador& op);
    // Deposit: CDP and the deposit; `quitar` also settles the cheque into
    // the account (dtquitacao, codbanco, codcaixa, CodUsurBaixa).
    ResultadoCheque depositar(qint64 codrec, qint64 codDeposito, const QString& nomeBanco, bool quitar,
                              int contaDestino, const QDate& dataDeposito, const Operador& op);
    // Every cheque of a deposit's items in one pass, inside the caller's
    // transaction: the items' cheques are locked and decided; those still
    // eligible become CDP in the deposit (settled into the account when the
    // deposit says so) with their bearer and cheque history lines, in the
    // order of the items; the items of the others leave the deposit. The
    // cheques refused, in item order.
    QList<ChequeRecusado> depositarItens(const DepositoDeCheques& d, const Operador& op);
    ResultadoCheque pagarFornecedor(qint64 codrec, qint64 codDebito, const QDate& data,
                                    const QString& favorecido, const Dinheiro& valorParcela,
                                    const Operador& op);
    ResultadoCheque desfazerPagamento(qint64 codrec);
    // A returned cheque paid by the customer in person: RM with the day it
    // was paid off; the row and its history stay.
    ResultadoCheque receberEmMaos(qint64 codrec, const QDate& data);
    // The same inside the caller's transaction (a renegotiation writes the
    // cheque's new plan with it): a refusal writes nothing here, and the
    // caller rolls back what it wrote.
    ResultadoCheque receberEmMaosNaTransacao(qint64 codrec, const QDate& data);

private:
    struct Linha {
        EstadoCheque estado = EstadoCheque::Nenhum;
        QVariant estadoGravado;
        int qtDevolucao = 0;
        Dinheiro valor;
        qint64 codDeposito = 0;
        qint64 codCustodia = 0;
    };
    std::optional<Linha> ler(qint64 codrec);
    // The guarded update of a decided action; false when the row moved.
    bool gravar(qint64 codrec, const Linha& de, const estadosCheque::Decisao& d, const QString& maisSet,
                const QVariantList& maisValores);
    // Reads, decides and runs `depois` on the caller's transaction; a
    // refusal is thrown.
    template <typename F>
    ResultadoCheque aplicar(qint64 codrec, AcaoCheque acao, F&& depois);
    // aplicar in a transaction of its own, a refusal returned.
    template <typename F>
    ResultadoCheque agir(qint64 codrec, AcaoCheque acao, F&& depois);

    QSqlDatabase db_;
};

} // namespace telvara

#pragma once
// A deposit of received cheques into one of the firm's bank accounts: the
// deposit row, its items (one per cheque) and the save that moves the
// cheques to the deposit through ChequesRecebidos. A cheque is eligible as
// estadosCheque::sqlDepositavel() says; one cheque sits in one open deposit
// at a time.
#include "core/BancoDados.h"
#include "core/Dinheiro.h"
#include "financeiro/EstadosCheque.h"
#include "financeiro/Operador.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace telvara::tesouraria {

struct ContaDeposito {
    int codbanco = 0;
    QString nome;
    int numBanco = 0;
    QString agencia;
    QString contaCorrente;
};

struct ChequeParaDeposito {
    qint64 codrec = 0;
    QString cliente;
    QString numBanco;
    QString numCheque;
    Dinheiro valor;
};

struct ResultadoItem {
    bool ok = false;
    QString mensagem;
};

struct DadosDeposito {
    int conta = 0;      // cadbanco.codbanco; 0 when none was found
    int numBanco = 0;   // bancos.codbanco
    QString agencia;
    QString contaCorrente;
    QDate data;
};

struct ResultadoDeposito {
    bool ok = false;
    QString mensagem;              // the refusal, or the cheques left out
    QList<ChequeRecusado> recusados;
};

// The options of the cheque picker, in the order of its "Filtros:".
enum class BuscaChequeDeposito { Cliente, NumCheque, Correntista };

class DepositoChequesRepositorio {
public:
    explicit DepositoChequesRepositorio(QSqlDatabase db = BancoDados::conexao()) : db_(std::move(db)) {}

    // A new deposit row numbered after the highest one, dated `quando`, for
    // the user; its number.
    qint64 novo(const QDateTime& quando, const Operador& op);
    // The bank account (cadbanco, not a cash box) of a code.
    std::optional<ContaDeposito> conta(int codbanco);
    // The bank's name (bancos) of a bank number.
    std::optional<QString> nomeBanco(int numBanco);
    // The eligible cheque of a receivable key (settled or not).
    std::optional<ChequeParaDeposito> cheque(qint64 codrec);
    // Adds a cheque to an open deposit: refused without the deposit's bank,
    // for a cheque not eligible, one already in this deposit or one in
    // another deposit not saved yet.
    ResultadoItem inserir(qint64 codDeposito, bool bancoEncontrado, qint64 codrec);
    // The deposit's cheques, in the order they were added.
    Consulta itens(qint64 codDeposito) const;
    // Count and sum of the deposit's items.
    std::pair<int, Dinheiro> totais(qint64 codDeposito);
    // Saves the deposit and moves its cheques, one transaction; the cheques
    // another workstation moved meanwhile are left out and named.
    ResultadoDeposito salvar(qint64 codDeposito, const DadosDeposito& d, const Operador& op);
    // Deletes the deposit and its items.
    void cancelar(qint64 codDeposito);
    // Whether a deposit settles its cheques: the branch's BaixaCHDeposito is
    // anything but 'N' (none set: settle).
    bool quitaNoDeposito(int filial);

    // The pickers' lists.
    static Consulta contasBancarias(const QString& texto);
    static Consulta bancos(const QString& texto);
    static Consulta chequesLivres(BuscaChequeDeposito opcao, const QString& texto);

private:
    QSqlDatabase db_;
};

} // namespace telvara::tesouraria

#pragma once
// The ledger of the firm's own accounts (movcaixa): transfers between two
// accounts (a credit on the destination and a debit on the origin, written
// together and linked by CodPar), capital contributions (one 'A' row), the
// cash deposits that write such a pair, and the edit and deletion of ledger
// rows, a pair always as a whole and each with an audit line.
#include "core/BancoDados.h"
#include "core/Dinheiro.h"
#include "financeiro/Operador.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace telvara::tesouraria {

struct Movimento {
    Dinheiro valor;
    QDate data;
    int origem = 0;   // cadbanco.codbanco the money leaves (transfers)
    int destino = 0;  // cadbanco.codbanco the money enters
    QString historico;
};

struct ResultadoMovimento {
    bool ok = false;
    QString mensagem; // the refusal
    qint64 codMov = 0; // the row written (the credit of a pair)
};

struct DadosDepositoDinheiro {
    int numBanco = 0;
    QString agencia;
    QString contaCorrente;
    Movimento movimento;
};

class MovimentoCaixaRepositorio {
public:
    explicit MovimentoCaixaRepositorio(QSqlDatabase db = BancoDados::conexao()) : db_(std::move(db)) {}

    // The transfer account of the parameters of a branch (0 when none).
    int contaTransferencia(int filial);
    // The ledger rows of existing accounts, by date and time, with the
    // account's name and "DEBITO"/"CREDITO".
    static Consulta lista();
    // The accounts (codbanco, banco) and management accounts (codconta,
    // descricao) of the drop-down lists, by name.
    static Consulta contas();
    static Consulta contasGerenciais();
    // The accounts whose name starts with the text, by name (the pickers).
    static Consulta contasPorInicio(const QString& texto);

    // The checks shared by every save: amount above zero, history of five
    // characters or more once trimmed.
    static QString recusaValorHistorico(const std::optional<Dinheiro>& valor, const QString& historico);

    // A transfer: both accounts exist and differ, the transfer account is
    // set; the credit and the debit in one transaction.
    ResultadoMovimento transferir(const Movimento& m, int filial, const Operador& op);
    // A capital contribution into the destination on a management account.
    ResultadoMovimento aportar(const Movimento& m, int contaGerencial, const Operador& op);
    // Changes the amount and date of a row, and of the other row of its
    // pair; refused when the row changed since it was read (`lido`).
    ResultadoMovimento editar(qint64 codMov, const Dinheiro& lidoValor, const QDate& lidaData, const Dinheiro& valor,
                              const QDate& data, const Operador& op);
    // Deletes a row and the other row of its pair.
    ResultadoMovimento excluir(qint64 codMov, const Operador& op);

    // The cash deposit: a numbered row written at "Novo", saved with its
    // ledger pair, or deleted.
    qint64 novoDeposito(const QDateTime& quando, const Operador& op);
    ResultadoMovimento salvarDeposito(qint64 codDeposito, const DadosDepositoDinheiro& d, int filial,
                                      const Operador& op);
    void cancelarDeposito(qint64 codDeposito);

    // The name of an account of cadbanco, of a bank of bancos.
    std::optional<QString> nomeConta(int codbanco);
    std::optional<QString> nomeBanco(int numBanco);

private:
    // Writes the credit and the debit of a pair inside the caller's
    // transaction; the credit's number.
    qint64 gravarPar(const Movimento& m, int contaTransf, const Operador& op);
    QString recusaPar(const Movimento& m, int filial, int* contaTransf);

    QSqlDatabase db_;
};

} // namespace telvara::tesouraria

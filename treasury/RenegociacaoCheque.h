#pragma once
// The renegotiation of a cheque the customer settles in person: the plan of
// how its value is paid (in cash, by new cheques or by a bank deposit), kept
// in memory while the user builds it, and the processing that writes one
// received receivable per instalment and moves the cheque to RM (received in
// person; its row and history stay), all in one transaction.
#include "core/BancoDados.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "financeiro/Operador.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace telvara::tesouraria {

// A payment form of the plan (cadmoeda of kind 'D', 'CH' or 'DB').
struct FormaRenegociacao {
    int codmoeda = 0;
    QString nome;
    QString tipo; // "D" cash, "CH" cheque, "DB" bank deposit
    Dinheiro txadministrativa;

    bool cheque() const { return tipo == QLatin1String("CH"); }
    bool deposito() const { return tipo == QLatin1String("DB"); }
};

// An own account (cadbanco) the instalment goes into.
struct ContaRenegociacao {
    int codbanco = 0;
    QString nome;
};

// The cheque being renegotiated, as the cheque control lists it.
struct ChequeRenegociado {
    qint64 codrec = 0;
    qint64 numped = 0;
    Dinheiro valor;
    QString cliente;
    int codcli = 0;
    QString pedidosCR; // orders invoiced together
    QString chamado;   // the service call reference
    QDate faturamento;
};

struct ParcelaRenegociacao {
    FormaRenegociacao forma;
    QDate vencimento;
    Dinheiro valor;
    QString numcheque; // as typed
    QString numbanco;  // as typed
    int codbanco = 0;  // the account
    int codcor = 0;    // the holder of a new cheque; 0 when none
};

// Why an instalment is not planned, and where the focus goes.
struct RecusaParcela {
    enum Campo { Nenhum, NumCheque, NumBanco, Valor } campo = Nenhum;
    QString mensagem;
    Icone icone = Icone::Aviso;
};

class PlanoRenegociacao {
public:
    explicit PlanoRenegociacao(Dinheiro valorCheque = {}) : valorCheque_(valorCheque) {}

    // The checks of "Inserir", in order; none when the instalment fits.
    std::optional<RecusaParcela> recusa(const ParcelaRenegociacao& p) const;
    void acrescentar(const ParcelaRenegociacao& p) { parcelas_ << p; }
    void remover(int indice);

    const QList<ParcelaRenegociacao>& parcelas() const { return parcelas_; }
    Dinheiro valorCheque() const { return valorCheque_; }
    Dinheiro soma() const;
    Dinheiro saldo() const { return valorCheque_ - soma(); }
    // "k/n": the instalment's position and the number of instalments.
    QString parcela(int indice) const;

private:
    Dinheiro valorCheque_;
    QList<ParcelaRenegociacao> parcelas_;
};

// The digits of a text as a number; 0 when it has none.
qint64 digitosComoNumero(const QString& texto);

struct ResultadoRenegociacao {
    bool ok = false;
    QString mensagem;        // why not, when !ok
    QList<qint64> codigos;   // the receivables written, in the plan's order
};

class RenegociacaoChequeRepositorio {
public:
    // The forms a plan may use, by name.
    static QList<FormaRenegociacao> formas();
    // Every own account, by name.
    static QList<ContaRenegociacao> contas();

    // "PROCESSAR FATURAMENTO" once confirmed: refused without instalments or
    // with a balance left; otherwise, in one transaction, the cheque is
    // locked and must still have the value the plan was made for, it moves to
    // RM (settled on the server's date) through the cheque states, and one
    // receivable per instalment is written, already received and reconciled.
    // `hoje` is the workstation's date (a cheque due on it is at sight);
    // `caixa` and `filial` are the session's cash and branch.
    static ResultadoRenegociacao processar(const ChequeRenegociado& cheque, const PlanoRenegociacao& plano,
                                           const QDate& hoje, int caixa, int filial, const Operador& op);
};

} // namespace telvara::tesouraria

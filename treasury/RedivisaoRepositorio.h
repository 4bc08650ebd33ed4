#pragma once
// The re-split of entries awaiting reconciliation: the entries a user marked
// (or, when they add up to nothing, the one under the cursor) are replaced by
// new ones in other payment forms that add up to the same amount to the
// cent. The new entries are received and cash-closed like the ones they
// replace, so they come back to the reconciliation one by one.
//
// Everything is written in one transaction: the replaced entries are deleted
// only while still awaiting reconciliation (and still marked by the user), so
// an entry reconciled, closed or sent back meanwhile by another workstation
// refuses the whole re-split and nothing is written.
#include "core/Dinheiro.h"
#include "financeiro/Operador.h"
#include "treasury/ConciliacaoRepositorio.h"

#include <QDate>
#include <QList>
#include <QString>

namespace telvara::tesouraria {

struct SelecaoRedivisao {
    QList<qint64> codrecs;
    Dinheiro total;
    int codcli = 0;
    QString cliente;
    qint64 numped = 0;   // the order of the last entry
    QString pedidosCR;   // every order of the entries, once each
    QString recibos;     // every receipt of the entries, once each
    QString chamado;
    QDate faturamento;
    QDate cxencerrado;
    bool marcados = false; // false: the entry under the cursor stands alone
};

struct ResultadoSelecao {
    bool ok = false;
    QString mensagem;
    SelecaoRedivisao selecao;
};

struct FormaRedivisao {
    int codmoeda = 0;
    QString moeda;
    QString tipo;

    bool cheque() const { return tipo == QLatin1String("CH"); }
    // A bank deposit: the kind 'DB', or the form named "DEPÓSITO" whatever
    // its kind. Its instalments carry the deposit's date and account.
    bool deposito() const { return tipo == QLatin1String("DB") || moeda == QStringLiteral("DEPÓSITO"); }
};


struct ParcelaRedivisao {
    Dinheiro valor;
    QDate vencimento;
    int codmoeda = 0;
    QString moeda;
    QString tipo;
    QString numCheque;
    QString numBanco; // a cheque's bank number (digits); none for the other forms
    // A cheque's holder: its code and its CPF or CNPJ as registered (none: 0).
    int codcor = 0;
    QString documento;
    QString correntista; // the holder's name, for the list
    // A deposit's date and account (DtTransferencia, codbanco; the accounts
    // are those of RenegociacaoChequeRepositorio::contas); none for the
    // other forms.
    QDate deposito;
    int codbanco = 0;
    QString conta; // the account's name, for the list
};

class RedivisaoRepositorio {
public:
    // The user's marked entries of the branch awaiting reconciliation, latest
    // due date first; none marked: the entry `codrecCursor`. A selection of
    // several customers is refused.
    static ResultadoSelecao selecao(int usuario, int filial, qint64 codrecCursor);
    // The payment forms a re-split may use (kinds PR, D, CH, CC, CD, DS, DB), by name.
    static QList<FormaRedivisao> formas();
    // Why an instalment cannot be added as it stands (empty: it can).
    static QString recusaParcela(const ParcelaRedivisao& p);
    // The balance left to split.
    static Dinheiro saldo(const SelecaoRedivisao& s, const QList<ParcelaRedivisao>& parcelas);
    // "PROCESSAR FATURAMENTO": refused with "Existe saldo a parcelar" unless
    // the instalments add up to the total; `hoje` is the settlement date of
    // the non-cheque instalments.
    static ResultadoConciliacao processar(const SelecaoRedivisao& s, const QList<ParcelaRedivisao>& parcelas,
                                          const Operador& op, int filial, const QDate& hoje);
};

} // namespace telvara::tesouraria

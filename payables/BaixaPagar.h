#pragma once
// The settlement of payables (TfrmBaixaContasPagar) without a window: the
// payables of a selection with their payee, the numbered instalments kept in
// financeiroaux while the settlement is being put together, and the save.
//
// The money rules:
//   - the balance still to pay is the payables' values less the base amounts
//     (vlorig) of the instalments; interest and discount change what is paid,
//     not what is owed;
//   - the save is one transaction: every payable is re-read under a lock and
//     must still be open and released, the instalments must be the ones the
//     screen showed and each must add up (base + interest - discount = paid,
//     to the cent), or nothing is written;
//   - an unpaid balance becomes a new payable of the same payee, exactly the
//     difference to the cent, and is taken off the payables in the order of
//     the selection (the first one first), so that the values settled plus
//     the balance equal the values before;
//   - interest and discount are shared among the payables in proportion to
//     the value each one settles, to the cent.
#include "core/BancoDados.h"
#include "core/Dinheiro.h"
#include "financeiro/EstadosPagar.h"
#include "financeiro/ListaNumeros.h"
#include "financeiro/Operador.h"
#include "payables/MenuBaixaPagar.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace telvara::pagar {

// "(125,131,140)": the keys as the screens show them.
QString textoListaTitulos(const ListaNumeros& chaves);

// One payable of a settlement, as the payee lookup reads it: the title with
// what a balance payable copies from it.
struct TituloBaixa : TituloPagar {
    int moeda = 0;
    int codbanco = 0;
    QString historico;
    QString numnota;
    QString duplicata;
    QString tipoTitulo;
    QString docRecebido;
    int filial = 1;
};

// One instalment (financeiroaux); amounts positive, `pago` = -vlliq.
struct ParcelaPagar {
    qint64 codmov = 0;
    qint64 codorig = 0;
    int parcela = 0;
    QString tipoMoeda; // "D", "CP", "CH"
    Dinheiro pago;
    Dinheiro original;
    Dinheiro juros;
    Dinheiro desconto;
    QDate lancamento;
    QDate vencimento;
    QDate quitacao;
    QString historico;
    int codbanco = 0;
    int codfornec = 0;
    int codfunc = 0;
    qint64 codrec = 0; // a received cheque passed on: its receivable
    QString numerocheque;
    int codcheque = 0; // an own-cheque leaf: its key
};

// A received cheque that may pay a supplier: in the cheque control, not
// deposited, in custody, passed on or returned to the customer, and not in
// the instalments of a settlement still being put together.
struct ChequeRecebido {
    qint64 codrec = 0;
    QString numero;
    QString cliente;
    Dinheiro valor;
    QDate vencimento;
};

// A leaf of the firm's own cheques that may pay: not filled, not linked to a
// payable and not in the instalments of a settlement still being put
// together. `valor` 0: the leaf takes the instalment's value.
struct FolhaLivre {
    int codcheque = 0;
    qint64 numero = 0;
    int codbanco = 0;
    QString banco;
    Dinheiro valor;
};

// The figures the screen shows.
struct ResumoBaixa {
    Dinheiro valor;     // "VALOR": the payables' values
    Dinheiro saldo;     // "SALDO A PARCELAR": values less base amounts
    int quantidade = 0; // "QT. PARCELAS"
    Dinheiro liquido;   // "TOTAL LÍQUIDO"
    Dinheiro original;  // "VL. ORIGINAL"
    Dinheiro juros;     // "JUROS"
    Dinheiro desconto;  // "DESCONTO"
};
ResumoBaixa resumir(const QList<TituloBaixa>& titulos, const QList<ParcelaPagar>& parcelas);

// What the save writes on each payable, worked out without the database.
struct ItemPlano {
    qint64 coddebito = 0;
    Dinheiro valorAntes;
    Dinheiro valor; // what it settles (its value less its part of the balance)
    Dinheiro juros;
    Dinheiro desconto;
    Dinheiro pago;  // valor + juros - desconto
};
struct PlanoBaixa {
    Dinheiro saldo; // the new payable's value (0: none)
    QList<ItemPlano> itens;
};
// Refused (nullopt) when the base amounts exceed the payables' values.
std::optional<PlanoBaixa> planejarBaixa(const QList<std::pair<qint64, Dinheiro>>& titulos, const Dinheiro& original,
                                        const Dinheiro& juros, const Dinheiro& desconto);

struct NovaParcela {
    int parcela = 0;
    Dinheiro original;
    Dinheiro juros;
    Dinheiro desconto;
    QDate pagamento;
    int conta = 0;
    Dinheiro aPagar() const { return original + juros - desconto; }
};

struct PedidoBaixa {
    ListaNumeros chaves;
    QList<qint64> parcelas; // the instalments the screen showed
    QDate pagamento;
    int conta = 0;
    bool gerarSaldo = false; // the user agreed to carry the balance
    int filial = 1;
    Operador operador;
    // The payee typed for each own-cheque instalment (by codmov); one not
    // given is the payee of the payables.
    QHash<qint64, QString> favorecidos;
};

struct ResultadoBaixa {
    Recusa recusa;
    qint64 novoTitulo = 0; // the balance payable, 0 when none
    Dinheiro saldo;
    bool ok() const { return !recusa.recusado(); }
};

class BaixaPagar {
public:
    explicit BaixaPagar(QSqlDatabase db = BancoDados::conexao()) : db_(std::move(db)) {}

    // The payee lookup: suppliers, then employees, then doctors, by key
    // within a kind; the first is the settlement's first payable.
    QList<TituloBaixa> titulos(const ListaNumeros& chaves);
    // The instalments of the payables, in the order they were added.
    QList<ParcelaPagar> parcelas(const ListaNumeros& chaves);

    // A cash instalment of the first payable. Refused when the base amount
    // is more than the balance or the number is not above every number used.
    Recusa inserirDinheiro(const ListaNumeros& chaves, const NovaParcela& p, const Operador& op,
                           qint64* codmov = nullptr);
    // An instalment paid with a received cheque; the cheque passes to the
    // supplier when the settlement is saved.
    Recusa inserirChequeTerceiros(const ListaNumeros& chaves, const NovaParcela& p, qint64 codrec, const Operador& op,
                                  qint64* codmov = nullptr);
    QList<ChequeRecebido> chequesDisponiveis();
    // An instalment paid with an own-cheque leaf, to the typed payee (at
    // least ten characters). The leaf is only set aside here: it is filled
    // and linked to the first payable when the settlement is saved, in the
    // same transaction, and only while it is still free. A leaf that already
    // carries a value must carry the value to pay.
    Recusa inserirChequeProprio(const ListaNumeros& chaves, const NovaParcela& p, int codcheque,
                                const QString& favorecido, const Operador& op, qint64* codmov = nullptr);
    QList<FolhaLivre> folhasDisponiveis();

    // Removes instalments by their keys (only rows still unsettled: the
    // instalments of a saved settlement stay as its record).
    int excluirParcelas(const QList<qint64>& codmovs);

    ResultadoBaixa salvar(const PedidoBaixa& pedido);

    static const QString ParcelaMaiorQueSaldo; // "O valor da parcela não pode ser maior que o saldo restante!"
    static const QString ParcelaJaLancada;     // "Parcela já lançada!"
    static const QString ChequeIndisponivel;   // "Este cheque não está mais disponível."
    static const QString FavorecidoIncompleto; // "Informe o nome completo do Favorecido!"

private:
    struct Pagador {
        QString tipoMoeda; // "D", "CP", "CH"
        qint64 codrec = 0;
        int codcheque = 0;
    };
    Recusa inserir(const ListaNumeros& chaves, const NovaParcela& p, const Pagador& pagador, const Operador& op,
                   qint64* codmov);
    QSqlDatabase db_;
};

} // namespace telvara::pagar

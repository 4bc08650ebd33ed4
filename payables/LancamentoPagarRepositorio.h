#pragma once
// The rules and statements of the payable entry: the list of payables (one
// half of a union per payee kind), the look-ups of its fields, the checks of
// "Salvar", the write of a payable with its own-cheque leaf and its
// settlement at once (one transaction), and the deletion.
#include "core/BancoDados.h"
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace telvara::pagar {

// The first row of the parameters that the entry reads.
struct ParametrosPagar {
    bool bloqueio = false; // BloqueioPagamentos "S": new payables start blocked
    QString fotos;         // folder of the documents' pictures
};

// One of the two deposit accounts of a supplier.
struct ContaDeposito {
    QString titular;
    QString banco;
    QString agencia;
    QString conta;
    QString tipo; // "CC", "CP" or anything else
};

struct FornecedorPagar {
    int codfornec = 0;
    QString fornecedor;
    QString fantasia;
    ContaDeposito conta1;
    ContaDeposito conta2;
};

// The list's filters ("Relação").
struct FiltroPagar {
    enum class Situacao { Abertas, Quitadas, Todas };
    enum class Campo { Fornecedor, Fantasia, Valor, Lancamento };
    bool todasAsDatas = true; // "Todos sem filtrar por data"
    QDate inicio;
    QDate fim;
    Situacao situacao = Situacao::Abertas;
    int codconta = 0; // 0: every account
    Campo campo = Campo::Fornecedor;
    QString texto;
};

// The texts of the entry's fields that "Salvar" and the payment-form list check.
struct CamposLancamento {
    bool funcionario = false; // an employee's payable (codfunc) instead of a supplier's
    QString codigo;           // the payee's code as typed or shown
    QString vencimento;       // "dd/mm/yyyy"
    QString valor;            // "1.234,56"
    QString historico;
    QString codconta;
};

// The outcome of the checks of "Salvar".
struct ChecagemLancamento {
    enum Situacao { Ok, FavorecidoInexistente, CamposVazios } situacao = Ok;
    QString mensagem;
    bool avisoNota = false; // "A mercadoria desta nota ainda não chegou!."
    QDate vencimento;
    Dinheiro valor;
};

// A leaf of the firm's own cheques filled for the payable being entered.
struct FolhaCheque {
    int codcheque = 0;
    qint64 numcheque = 0;
    QDate emissao;    // DtEmissaoCheque
    QDate pagamento;  // DtPagamento: the payable's due date
    QString historico;
    QString favorecido;
    Dinheiro valor;
};

// What one "Salvar" writes.
struct GravacaoLancamento {
    qint64 coddebito = 0;                    // 0: a new payable
    QList<QPair<QString, QVariant>> valores; // the changed columns of contaspagar
    QString tipoForma;                       // cadmoeda.tipo of the payable's form ("D", "CP", "")
    std::optional<FolhaCheque> folha;        // the leaf that pays it, written with it
    bool baixar = false;                     // settled at once
    QDate dataBaixa;
    int contaBaixa = 0;                      // cadbanco of the settlement
};

struct ResultadoGravacao {
    enum Situacao { Gravado, JaQuitado, Inexistente, FolhaUsada, Bloqueado } situacao = Gravado;
    qint64 coddebito = 0;
    bool baixado = false;
    QString mensagem;
};

struct ResultadoExclusao {
    enum Situacao { Excluido, Quitado, Inexistente, ComParcelas } situacao = Excluido;
    QString mensagem;
};

class LancamentoPagarRepositorio {
public:
    static ParametrosPagar parametros();
    static std::optional<FornecedorPagar> fornecedor(int codfornec);
    // An employee's name: the nickname when there is one, else the name.
    static std::optional<QString> funcionario(int codfunc);
    static std::optional<QString> contaGerencial(int codconta);
    static bool notaEntradaExiste(const QString& numnota);
    // cadmoeda.tipo of a payment form ("" when there is none).
    static QString tipoForma(int codmoeda);

    // Pick lists: the payment forms of kind CP or D by name (codmoeda, moeda,
    // tipo); the branches (codempresa, fantasia); the accounts of the list's
    // filter (codconta, descricao), without empty descriptions.
    static Consulta formasPagamento();
    static Consulta filiais();
    static Consulta contasDoFiltro();

    // The list: supplier and employee halves in due-date order, with the
    // fields coddebito, dtvencimento, valor, codigo, fantasia, fornecedor,
    // dtlancamento, dtpagamento, Tipo2 ("F" / "V").
    static Consulta lista(const FiltroPagar& filtro);

    // The checks of "Salvar", in order: the payee exists (by its kind), the
    // invoice notice (only informs), the required fields with the value and
    // the due date read as what they are.
    static ChecagemLancamento verificar(const CamposLancamento& c, bool notaEletronica, const QString& numnota);

    // Writes the payable (insert or guarded update), its leaf and its
    // settlement in one transaction; nothing is written when a part is refused.
    static ResultadoGravacao gravar(const GravacaoLancamento& g);

    // Deletes an open payable: frees its leaf and writes the audit line, in one
    // transaction; a settled one, or one with settlement instalments, is refused.
    static ResultadoExclusao excluir(qint64 coddebito);

    // The own-cheque leaf linked to a payable (0 when none).
    static int folhaDoLancamento(qint64 coddebito);

    // The columns of contaspagar the entry writes.
    static const QStringList& colunasGravaveis();
};

} // namespace telvara::pagar

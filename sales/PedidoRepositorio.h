#pragma once
// The order row of the sales screen (pedido) and the statements on it: the
// new row, reading it, its totals and their write-back, the lines and call
// parts shown, the checks before an order is opened for change, saving,
// deleting. No window: the screen and the tests call these.
#include "core/BancoDados.h"
#include "core/Dinheiro.h"
#include "screens/base/CobrancaChamados.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace telvara::vendas {

// Order kinds written by the sales screen.
namespace tipos {
inline const QString Pedido = QStringLiteral("I");
inline const QString Orcamento = QStringLiteral("O");
inline const QString Bonificacao = QStringLiteral("B");
inline const QString Cancelado = QStringLiteral("C");
} // namespace tipos

// The pedido row as the screen shows and changes it.
struct Pedido {
    qint64 numped = 0;
    QDate dtpedido;
    int codcli = 0;
    QString tipopedido;
    QString estatistica;
    qint64 numOrcamento = 0;
    Dinheiro percdesconto;
    bool percdescontoNulo = false;
    Dinheiro vldesconto;
    Dinheiro vltotal;
    Dinheiro vlliquido;
    int codmoeda = 0;
    int codforma = 0;
    QString obs2;
    int numRevisaoOrc = 0;
    QDate dtRevisaoOrc;
    QDate dtfatura;
    QString numchassi;
    int codMarcacao = 0;
    QString codChamado; // the calls billed, comma list ("0" = none)
    QString numos;
    QString dtatendimento;

    // Marked by an invoicing (a date or a billing kind).
    bool faturado() const { return dtfatura.isValid() || !numchassi.trimmed().isEmpty(); }
};

// The totals of an order's lines; every figure 0 for an order without lines.
struct TotaisPedido {
    Dinheiro qt;
    Dinheiro Desconto;
    Dinheiro TotalReal;
    Dinheiro TotalLiquido;
    Dinheiro vlcusto;
    Dinheiro vlcomissao;
    Dinheiro VLPCUSTOVENDA;
    Dinheiro PERLUCRO;
    Dinheiro VLPCUSTOVENDAREAL;
    Dinheiro promocao; // net of the lines in a promotion
    int linhas = 0;
};

// What "Novo" writes besides the fixed values.
struct NovoPedido {
    bool deChamado = false;
    int codcli = 0;                      // call billing: the customer handed over
    QList<ChamadoACobrar> chamados;      // call billing: the calls, in the hand-over's order
    QDateTime momento;                   // the workstation's date and time
    QString ip;                          // the workstation's address (only its digits are kept)
    int codusur = 0;
    QString usuario;
    int codfilial = 0;
};

// The three lists an order keeps of the calls it bills, in the same order.
struct ListasChamados {
    QString codChamado;
    QString numos;
    QString dtatendimento;
};

// What is checked before an order is written by "Salvar".
struct DadosSalvar {
    qint64 numped = 0;
    int codcli = 0;
    QString tipopedido;
    int codmoeda = 0;
    int codforma = 0;
    QString obs2;
    int numRevisaoOrc = 0;
    QDate dtRevisaoOrc;
    bool administrador = false;
    int usuario = 0;
};

// The customer block of the screen.
struct ClienteVenda {
    int codcli = 0;
    QString cliente, fantasia, cnpj, endereco, cidade, telefones;
};

enum class ResultadoSalvar {
    Salvo,
    SemFormaPagamento,       // "PEDIDO SEM FORMA DE PAGAMENTO"
    BonificacaoSemDireito,   // kind 'B' for a user without the right
    ParcelasDiferem,         // "Valor das Parcelas difere do Valor do Pedido"
    Faturado,                // invoiced meanwhile
    Reservado,               // reserved by another user meanwhile
    Inexistente,
};

enum class ResultadoExclusao { Excluido, Faturado, Reservado, Inexistente };

class PedidoRepositorio {
public:
    // ---- Reading ----
    static Pedido pedidoDosCampos(const std::function<QVariant(const QString&)>& campo);
    static std::optional<Pedido> pedido(qint64 numped);
    // The login of a user code ("" when unknown).
    static QString loginDoUsuario(int codigo);

    static std::optional<ClienteVenda> cliente(int codcli);
    // The payment means offered (kinds 'BD' and 'PO' left out) by name, and the payment terms.
    static QList<QPair<int, QString>> moedas();
    static QList<QPair<int, QString>> formasPagamento();

    // ---- New row ----
    // The lists of the calls billed, from one query in the hand-over's order
    // (calls that do not exist are left out).
    static ListasChamados listasChamados(const QList<ChamadoACobrar>& chamados);
    // Inserts the new row and returns its number.
    static qint64 inserirNovo(const NovoPedido& novo);

    // ---- Totals ----
    static TotaisPedido totais(qint64 numped);

    // ---- Lists ----
    static QString sqlItens();          // the order's lines, newest first; one ? = numped
    static Consulta itens(qint64 numped);
    // The parts of the calls billed, one row per part.
    static Consulta partesDosChamados(const QList<qint64>& chamados);

    // ---- Opening for change ----
    // Empty when the user may open the order for change; else the refusal.
    static QString recusaAbertura(const Pedido& p, int usuario, bool administrador);

    // ---- Saving ----
    // The instalments of the order: count and sum.
    static QPair<int, Dinheiro> parcelas(qint64 numped);
    // Checks first, then writes in one transaction: the header, the totals,
    // Estatistica 'S', a quote's number (given once, unique), the last sale of
    // the products, the customer's last visit and, for call billing, the
    // calls' order number. `numOrcamento` receives the quote number.
    static ResultadoSalvar salvar(const DadosSalvar& d, qint64* numOrcamento = nullptr);
    // The next quote number, inside the caller's transaction (the highest is
    // read with a lock, so that two workstations never give the same one).
    static qint64 proximoNumeroOrcamento();

    // ---- Deleting ----
    // Refused for an invoiced order or one reserved by another user;
    // otherwise gives the stock of an order's lines back (not for a quote),
    // deletes the lines, frees the call parts and the calls it billed,
    // deletes its instalment plan and the row.
    static ResultadoExclusao excluir(qint64 numped, int usuario);

    // ---- Small writes of the header ----
    // Changes the kind of an open order; the stock of its lines moves with
    // it (out when a quote becomes an order, back when an order becomes a
    // quote), in one transaction. False for an invoiced order or one
    // reserved by another user.
    static bool mudarTipo(qint64 numped, const QString& tipo, int usuario);
    // Moves the stock of the order's resale lines (each line's listed
    // quantity): sinal 1 puts it back, -1 takes it out. Inside the caller's
    // transaction.
    static void moverEstoqueDasLinhas(qint64 numped, int sinal);
    static int quantidadeLinhas(qint64 numped);
};

} // namespace telvara::vendas

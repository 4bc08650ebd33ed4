#pragma once
// The lines of an order (pedidoitens): pricing of the item being entered,
// the sale-price checks, and inserting, changing and deleting a line with
// its stock move, commission, call-part link and the order's totals.
//
// Pricing runs on whole numbers of 1/10000 (Dinheiro units; quantities too),
// every conversion and product rounded to the nearest unit, halves to even.
//
// Every write group (the line, the stock, the call part, the order's marks
// and totals) is one transaction, and every check (customer, open order,
// product, call part already billed, price questions) runs before the first
// write, so a refused line leaves the database as it was.
#include "core/BancoDados.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace telvara::vendas {

// ---- Pricing (no database) ----

// A field's text in the program's format ("1.234,5678", "3", ",5") as 1/10000
// units, rounded halves to even beyond four places; nullopt when it is no
// number (the callers then take 0).
std::optional<Dinheiro> valorDoCampo(const QString& texto);

// x * y / 10000 rounded halves to even (a quantity times a price, both in
// 1/10000). Throws ErroDinheiro when out of range.
Dinheiro multiplicarPar(Dinheiro x, Dinheiro y);

struct PrecoCalculado {
    Dinheiro unitario; // the unit price
    Dinheiro subTotal; // quantity x unit price
};

// The sub-total of a typed unit price: quantity x unit price.
Dinheiro CalculaSubTotal(Dinheiro quantidade, Dinheiro unitario);
// The same from the fields' texts (a text without a number counts 0).
Dinheiro CalculaSubTotal(const QString& quantidade, const QString& unitario);

// The list price less the item-discount percentage, and its sub-total: run
// on every change of the quantity or the discount, so a typed price goes
// back to the list price.
PrecoCalculado CalculaPrecoComDesconto(Dinheiro quantidade, Dinheiro percDesconto, Dinheiro precoLista);
PrecoCalculado CalculaPrecoComDesconto(const QString& quantidade, const QString& percDesconto,
                                       Dinheiro precoLista);

// ---- Product and promotion ----

struct ProdutoVenda {
    int codprod = 0;
    QString descricao;
    QString und;
    QString tipoFracionamento;
    Dinheiro punit;          // list price
    Dinheiro vlmenorpreco;   // lowest price without a question
    Dinheiro qtestoque;
    bool revenda = true;     // 'S': stock counted
    Dinheiro percomis;       // commission percentage
    Dinheiro pcusto;
    Dinheiro prconcorrente;  // base of the tax percentages
    // Tax and cost percentages; nullopt when the column is empty (NULL).
    std::optional<Dinheiro> iss, perinss, percsll, perirpj, percofins, percdebpiscofins;
    std::optional<Dinheiro> percustoop, percdebicms;
    Dinheiro vlcustooperacional; // added when percustoop is set
    Dinheiro vldebicms;          // added when percdebicms is set
};

// ---- Sale-price check ----

struct LucroItem {
    Dinheiro custo;        // unit cost C
    Dinheiro vllucro;      // per unit: price - C
    Dinheiro perlucro;     // (price - C) x 100 / price; 0 for a price of 0
    Dinheiro vllucroreal;  // per unit: price - pcusto
    Dinheiro perlucroreal; // (price - pcusto) x 100 / price; 0 for a price of 0
};

// Unit cost: pcusto + vldebicms (percdebicms set) + vlcustooperacional
// (percustoop set) + each tax percentage that is set, of prconcorrente.
Dinheiro custoUnitario(const ProdutoVenda& p);
// The profit figures of a unit price, rounded to `casas` places (2 when a
// line is inserted, 3 when it is changed), half away from zero.
LucroItem calcularLucro(const ProdutoVenda& p, Dinheiro unitario, int casas);

// Yes/No question: true = Yes. The default asks through mensagens().
using Perguntar = std::function<bool(const QString& texto)>;
Perguntar perguntarPorMensagens();

inline const QString TEXTO_ABAIXO_CUSTO =
    QStringLiteral("Valor de venda menor que o custo do produto. Deseja liberar mesmo assim?");
inline const QString TEXTO_ABAIXO_MENOR_PRECO =
    QStringLiteral("Valor de venda menor que o menor preço. Deseja liberar mesmo assim?");

// The below-cost and below-lowest-price questions on the unit price, skipped
// for a product in a current promotion. False when one was answered No.
bool ValidaPrecoVenda(const ProdutoVenda& p, Dinheiro unitario, bool emPromocao, const Perguntar& perguntar);

// ---- Writing lines ----

// What the screen hands over for "Inserir".
struct EntradaItem {
    qint64 numped = 0;               // NumeroPedido
    bool pedidoEmEdicao = false;     // false while "Novo" is still enabled
    std::optional<int> codcli;       // the loaded customer; nullopt = none
    int codprod = 0;
    Dinheiro quantidade;             // 1/10000
    Dinheiro unitario;               // unit price field (1/10000)
    std::optional<qint64> coditem;   // EditandoItem: the picked line
    std::optional<qint64> codItemID; // call mode: the call part billed
};

enum class SituacaoItem {
    Gravado,
    SemCliente,        // "Não foi localizado o cliente"
    SemPedido,         // "Por favor, clicar em novo para poder prosseguir"
    ProdutoInexistente,
    QuantidadeInvalida,
    PrecoRecusado,     // a price question answered No (no message)
    ItemJaLancado,     // "Item já lançado"
    ItemInexistente,   // the picked line is gone
    SemItens,          // "Não itens a ser excluído"
    NaoConfirmado,     // "Deseja excluir esse item?" answered No
};

struct ResultadoItem {
    SituacaoItem situacao = SituacaoItem::Gravado;
    qint64 coditem = 0; // the line written (read back from the insert)
    QString mensagem;   // the warning already shown, empty when none
    bool ok() const { return situacao == SituacaoItem::Gravado; }
};

// A call part as the call-mode grid and the insert read it.
struct ParteChamado {
    qint64 codItemID = 0;
    qint64 codchamado = 0;
    int codprod = 0;
    Dinheiro qt;
    qint64 numped = 0;     // billing order, 0 = free
    qint64 itemPedido = 0; // the line that bills it
    bool lancada() const { return numped != 0; }
};

class ItensPedido {
public:
    explicit ItensPedido(QSqlDatabase db = BancoDados::conexao());

    // Where the questions and warnings go (defaults: mensagens()).
    void definirPerguntar(Perguntar p) { perguntar_ = std::move(p); }
    using Avisar = std::function<void(const QString& texto, Icone icone)>;
    void definirAvisar(Avisar a) { avisar_ = std::move(a); }

    std::optional<ProdutoVenda> produto(int codprod) const;
    // A current promotion (server date within DtInicio..DtFim) holds the product.
    bool emPromocao(int codprod) const;
    std::optional<ParteChamado> parteChamado(qint64 codItemID) const;

    // "Inserir": inserts a line, or changes the picked one (coditem set).
    ResultadoItem gravar(const EntradaItem& e);
    // "EXCLUIR ITEM": asks, gives the stock back, deletes the line, frees its
    // call part, writes the order's totals.
    ResultadoItem excluir(qint64 numped, qint64 coditem);

    // The order's totals from its lines written into pedido; an order without
    // lines gets zeros. comLucroReal also writes perlucroreal (after a line
    // is written). Runs on the given connection, inside the caller's
    // transaction when there is one.
    void AtualizarTotaisPedido(qint64 numped, bool comLucroReal = false);

private:
    ResultadoItem recusar(SituacaoItem s, const QString& mensagem, Icone icone = Icone::Aviso);
    bool vendaQtRelativa() const;

    QSqlDatabase db_;
    Perguntar perguntar_;
    Avisar avisar_;
};

} // namespace telvara::vendas

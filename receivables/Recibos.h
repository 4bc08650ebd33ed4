#pragma once
// Receipts (recibo) and their lines (reciboitens) without a window: reading a
// receipt with its customer, the lines' total, writing the header and the
// lines, the receipt of a single instalment of the desk, and the customer
// search of the receipt editor.
//
// A receipt's amount is always the lines' total less its discount, worked out
// by the server from the lines stored at the moment of the write, so that two
// writes never leave an amount that disagrees with the lines. A cancelled
// receipt is never written: the header's write refuses it, also when another
// workstation cancelled it after it was loaded.
#include "core/BancoDados.h"
#include "core/Dinheiro.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace telvara::receber {

struct Recibo {
    int codrecibo = 0;
    QDate dtrecibo;          // invalid when empty
    qint64 numped = 0;
    int codcliente = 0;
    Dinheiro valor;
    Dinheiro desconto;
    QString nfservico;
    int codusuario = 0;
    QString usuario;
    QString obs;
    QDate dtquitacao;        // invalid while open
    bool cancelado = false;
};

// The customer fields the editor shows beside the code.
struct ClienteRecibo {
    bool existe = false;
    QString cliente, cidade, cnpj, fantasia;
};

// The header as the editor holds it when it writes.
struct CabecalhoRecibo {
    int codcliente = 0;
    QString nfservico;       // empty is stored as "0"
    QDate dtrecibo;          // invalid: NULL
    Dinheiro desconto;
    QString obs;
};

// A line typed in the editor.
struct ItemRecibo {
    QString descricao;       // stored in capitals without accents
    QString und;             // empty is stored as "UN"
    Dinheiro qt;
    Dinheiro punit;
};

// The outcome of a write: the receipt's amount after it, or the reason it was refused.
struct GravacaoRecibo {
    bool gravado = false;
    Dinheiro valor;
    QString recusa;
};

// The customer search's choice "Filtro:".
enum class FiltroCliente { Cliente = 0, Fantasia = 1, Cpf = 2, Cnpj = 3 };

// What the single-instalment receipt shows and prints of a receivable.
struct ReciboParcela {
    int codrecibo = 0;
    QDate dtrecibo;
    Dinheiro valorRecibo;
    Dinheiro vlliq;
    QString parcela;
    QString pedidos;         // PedidosCR, or the order's number when it has no list
    QString moeda;           // the payment form's name
    QString cliente, fantasia, endereco, numero, bairro, cidade, uf;
    QString documento;       // the CNPJ when it has 18 characters, else the CPF
};

class ReciboRepositorio {
public:
    explicit ReciboRepositorio(QSqlDatabase db = BancoDados::conexao()) : db_(std::move(db)) {}

    std::optional<Recibo> ler(int codrecibo) const;
    ClienteRecibo cliente(int codcli) const;
    // The lines' total: the sum of the lines' `total`, 0 when there are none.
    Dinheiro totalItens(int codrecibo) const;
    // The lines for the grid: coditem, descricao, und, qt, punit, total (executed).
    Consulta itens(int codrecibo) const;

    // Writes the header and the amount (lines' total less the discount) in one statement.
    GravacaoRecibo gravarCabecalho(int codrecibo, const CabecalhoRecibo& cabecalho) const;
    // Inserts a line (codprod 0, total = quantity times price rounded to two
    // places) and writes the header with the new amount, together or not at all.
    GravacaoRecibo inserirItem(int codrecibo, const ItemRecibo& item, const CabecalhoRecibo& cabecalho) const;

    // The desk's "GERAR RECIBO": the receipt the receivable points at through
    // CodReciboParcela, or a new one (the receivable's customer and net value,
    // dated `hoje`, by the user) linked to it. Two workstations at once make
    // one receipt. nullopt when the receivable does not exist.
    std::optional<int> reciboDaParcela(qint64 codrec, const QDate& hoje, int codusuario, const QString& usuario) const;
    // The receivable with its receipt and customer, as the single-instalment receipt shows them.
    std::optional<ReciboParcela> dadosParcela(qint64 codrec) const;

    // The customer search: customers whose chosen column contains the text.
    // CPF and CNPJ compare their characters without punctuation. Columns
    // codcli, cliente, fantasia, cidade, bairro, uf; ordered by the chosen
    // column (the name for CPF and CNPJ). Executed.
    Consulta procurarClientes(const QString& texto, FiltroCliente filtro) const;

    // The line total of a quantity and a unit price, rounded to two places.
    static Dinheiro totalDaLinha(const Dinheiro& qt, const Dinheiro& punit);

private:
    // Locks the receipt's row; the refusal when it is gone or cancelled.
    QString travarParaEscrita(int codrecibo) const;
    Dinheiro escreverCabecalho(int codrecibo, const CabecalhoRecibo& c) const;
    QSqlDatabase db_;
};

} // namespace telvara::receber

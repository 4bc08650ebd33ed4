#pragma once
// The rules and statements of the order search ("Consulta de Pedidos"),
// callable without a window: the eleven order types, the filters, the list
// and its totals, the seller lock and the branches a user may see.
#include "core/Dinheiro.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace telvara::vendas {

// "Tipo de Pedido:" by position.
enum class TipoConsulta {
    Interno, Externo, PreVenda, Orcamento, Transferencia, Todos, ForcaDeVenda, Bonificacao, Cfe, Bloqueado,
    Cancelado
};
const QStringList& itensTipoConsulta();  // the radio items, in order
// What the printouts call the type of the last search (TipoPedidoFiltro).
QString legendaTipoConsulta(TipoConsulta t);

enum class DataConsulta { Pedido, Faturamento };
enum class TextoConsulta { Cliente, Pedido, Fantasia };
enum class FaturaConsulta { Faturados, NaoFaturados, Todos };

struct FiltroConsulta {
    QDate de, ate;                      // both days included
    int filial = 0;                     // 0: every branch the user may see
    QList<int> filiaisPermitidas;       // the user's branches (used when filial is 0)
    bool todasFiliais = false;          // the user may see every branch
    DataConsulta data = DataConsulta::Pedido;
    TextoConsulta campoTexto = TextoConsulta::Cliente;
    FaturaConsulta fatura = FaturaConsulta::Todos;
    TipoConsulta tipo = TipoConsulta::Todos;
    QString texto;
    std::optional<int> vendedor;        // codfunc; set: only that seller's orders
};

struct TotaisConsulta {
    int qtde = 0;
    Dinheiro valor;
};

// The label over the text filter for each "Filtro:" choice.
QString rotuloTextoConsulta(TextoConsulta t);
// "SOMENTE FATURADOS", "NÃO FATURADOS", "TODOS".
QString legendaFaturaConsulta(FaturaConsulta f);

class ConsultaPedidos {
public:
    // The list: one row per order with bloqueado, numped, dtpedido, codcli,
    // cliente, fantasia, vlliquido (the total less the discount, a missing
    // discount counted as 0), tipopedido, dtfatura, faturado, vltotal,
    // vldesconto, moeda (the payment form's name); without its order. Empty
    // text in "Pedido": nothing.
    static QString sqlLista(const FiltroConsulta& f);
    // Its order: newest first when filtering by customer, oldest first
    // otherwise, then by customer; desempate() ends every order.
    static QString ordem(const FiltroConsulta& f);
    static QString desempate();
    // One row over the same orders: qtde (their count) and valor (the sum of
    // vlliquido, a missing value counted as 0).
    static QString sqlTotais(const FiltroConsulta& f);
    // The list's orders by date alone, in the list's direction (to find
    // where a page ends on the date index), the condition that keeps the
    // orders up to such a date, and whether the list is worth cutting so: no
    // name typed, or one of one or two letters (most customers have it).
    static QString sqlCorte(const FiltroConsulta& f);
    static QString condicaoCorte(const FiltroConsulta& f);
    static bool cortarPorData(const FiltroConsulta& f);
    // The list in its order.
    static QString sql(const FiltroConsulta& f);
    // The values of the list's statements (sqlLista, sqlCorte, sql) and of
    // the totals' (their marks come in another order).
    static QVariantList valores(const FiltroConsulta& f);
    static QVariantList valoresTotais(const FiltroConsulta& f);
};

// The seller lock: an employee who earns commission and is no supervisor sees
// only his own orders. The employee's code when the lock applies.
std::optional<int> vendedorTravado(const QString& usuarioFuncionario);

// The branches of a user (code, nickname) by nickname. Throws ErroBanco.
struct FilialConsulta {
    int codigo = 0;
    QString apelido;
};
QList<FilialConsulta> filiaisDoUsuario(int codusur);

// Sellers who earn commission: code and display name (nickname, else name).
struct VendedorConsulta {
    int codfunc = 0;
    QString nome;
};
QList<VendedorConsulta> vendedoresComissionados();
std::optional<VendedorConsulta> vendedor(int codfunc);

} // namespace telvara::vendas

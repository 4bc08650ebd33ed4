#pragma once
// The monthly cash book: the entries whose reconciliation was closed
// (confirmado 'C'), by the month of their reconciliation date. A card entry
// (first payment form of kind "CC") counts under that first form; any other
// under its current form, and only while that form exists.
//
// The balances are signed sums: a negative entry (a refund, a correction)
// lowers them, so that the final balance is always the previous balance
// plus the month's entries minus its exits.
#include "core/Dinheiro.h"
#include "financeiro/Operador.h"
#include "screens/base/Grade.h"
#include "treasury/ConciliacaoRepositorio.h"

#include <QDate>
#include <QList>
#include <QString>

namespace telvara::tesouraria {

struct FiltroLivroCaixa {
    int filial = 0;
    int ano = 0;
    int mes = 0; // 1..12
    CampoFiltro campo = CampoFiltro::Cliente;
    QString texto;
};

struct TotalForma {
    QString moeda;
    Dinheiro total;
    bool operator==(const TotalForma&) const = default;
};

struct FigurasCaixa {
    Dinheiro saldoAnterior; // every month before the chosen one
    Dinheiro totalMes;
    Dinheiro saldoFinal;
    QList<TotalForma> porForma; // the month by payment form, by name
};

// One loading of the cash book: the list's rows and every figure.
struct CaixaLido {
    LinhasLidas lista;
    FigurasCaixa figuras;
};

class LivroCaixaRepositorio {
public:
    // "TÍTULOS CAIXA": the month's entries restricted by the filter, those
    // of part `parte` (0..partes-1) of a hash of their number, with the
    // server's sort keys of their number text and form name in the last two
    // fields (carregar orders the parts it reads by them).
    static ComandoConciliacao lista(const FiltroLivroCaixa& f, int parte, int partes);
    // The list and every figure, read at once on connections of their own
    // (the list in a few parts, ordered by number text, then
    // form name; the month's totals by form; the previous balance in a few
    // date spans). All or nothing: any statement that fails throws ErroBanco,
    // and nothing of the loading is returned.
    static CaixaLido carregar(const FiltroLivroCaixa& f);
    // The balances and the per-form totals of the whole month (no filter),
    // read as carregar reads them.
    static FigurasCaixa figuras(int filial, int ano, int mes);
    // The pass run at opening: closed entries of any branch whose PedidosCR
    // and pedidos both hold a list and differ get PedidosCR := pedidos.
    static int normalizarAoAbrir();
    // "Estornar Lançamento": the entry leaves the cash book (acertado 'Z'),
    // its other columns as they were, with an audit line.
    static ResultadoConciliacao estornar(qint64 codrec, const Operador& op);
    // "ALTERAR DATA": the entry's reconciliation date, which decides its
    // month, with an audit line.
    static ResultadoConciliacao alterarData(qint64 codrec, const QDate& data, const Operador& op);
};

} // namespace telvara::tesouraria

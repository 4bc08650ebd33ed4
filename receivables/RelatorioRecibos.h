#pragma once
// "RELATÓRIO DE RECIBOS": the receipts of a month and year with their state,
// their count and total, the summary by state and the printed list. The
// amount of a receipt is always valor minus desconto. Nothing is written.
//
// The count and the total are those of the rows listed, receipts whose
// customer row is missing included (they are listed without a name), and the
// summary counts them the same way in each of its three rows.
#include "core/BancoDados.h"
#include "core/Dinheiro.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace telvara {
class TextReport;
}

namespace telvara::receber {

// "DIGITE PARA FILTRAR:" is compared with this field (the chooser's order).
enum class CampoRelRecibo { Recibo = 0, Cliente = 1, Cnpj = 2 };
// The state chooser, in its order.
enum class EstadoRelRecibo { Todos = 0, EmAberto = 1, Quitados = 2, Cancelados = 3 };

struct FiltroRelRecibo {
    bool porMes = true;
    int mes = 1;            // 1..12
    bool porAno = true;
    int ano = 2000;
    QString texto;          // contains-match, typed in capitals
    CampoRelRecibo campo = CampoRelRecibo::Cliente;
    EstadoRelRecibo estado = EstadoRelRecibo::Todos;
};

// One receipt as listed.
struct LinhaRelRecibo {
    int codrecibo = 0;
    QString cliente;        // empty when the customer row is missing
    QDate emissao, quitacao, cancelamento;
    Dinheiro valor;         // valor - desconto
    bool cancelado = false; // Cancelado 'S' or a cancellation date
    bool quitado() const { return quitacao.isValid(); }
    bool operator==(const LinhaRelRecibo&) const = default;
};

struct TotaisRelRecibo {
    int quantidade = 0;
    Dinheiro valor;
};

// One row of "RESUMO DO CAIXA".
struct ResumoRelRecibo {
    QString tipo;           // "EM ABERTO", "QUITADOS", "CANCELADOS"
    int quantidade = 0;
    Dinheiro total;
};

// The header values of the printout.
struct CabecalhoRelRecibo {
    FiltroRelRecibo filtro;
    QString estado;         // the state chooser's text as shown
    QString login;          // who prints
    QDateTime emissao;      // the workstation's clock
};

namespace relRecibo {
inline constexpr int Colunas = 96;
inline constexpr int UltimaLinha = 88;
inline constexpr int PrimeiraLinhaDados = 6;
} // namespace relRecibo

class RelatorioRecibos {
public:
    static const QStringList& meses();    // "JANEIRO" .. "DEZEMBRO"
    static const QStringList& campos();   // "RECIBO", "CLIENTE", "CNPJ"
    static const QStringList& estados();  // "TODOS", "EM ABERTO", "QUITADOS", "CANCELADOS"

    // The list's statement: codrecibo, cliente, dtrecibo, dtquitacao,
    // DtCancel, vlrecibo (valor - desconto) and cancelado ('S'/'N'), by
    // receipt number. Receipts without a customer row are listed without a
    // name, except when the text is searched in the name or the CNPJ.
    static QString sqlLista(const FiltroRelRecibo& f, QVariantList* valores);
    // The list read whole.
    static QList<LinhaRelRecibo> ler(const FiltroRelRecibo& f);
    // A listed row from its fields (a query's row or a list model's row).
    static LinhaRelRecibo linhaDosCampos(const std::function<QVariant(const QString&)>& campo);

    // The count and sum of what is listed.
    static TotaisRelRecibo totais(const QList<LinhaRelRecibo>& linhas);
    // The three state rows over the text, year and month (the state chosen does not apply).
    static QList<ResumoRelRecibo> resumo(const FiltroRelRecibo& f);

    // Builds the printout on `r` (opened and closed here); fechar() hands it on.
    static void imprimir(TextReport& r, const QList<LinhaRelRecibo>& linhas, const TotaisRelRecibo& totais,
                         const CabecalhoRelRecibo& cabecalho);

private:
    // The period and text conditions shared by the list and the summary.
    static QString condicoes(const FiltroRelRecibo& f, QVariantList* valores);
};

} // namespace telvara::receber

#pragma once
// The boleto control list: the receivables of kind 'DS' that carry a boleto
// number, found by a typed text (part of the boleto number, the order's
// number, or part of the customer's name), a due-date range and their
// situation; its colours, its printout ("CONTROLE DE BOLETO", 96 columns by
// 88 lines) and the boleto's history (historicoBoleto).
#include "core/Dinheiro.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace telvara {
class TextReport;
}

namespace telvara::boleto {

enum class SituacaoFiltro { Todos, EmAberto, Liquidado, Cancelado };
// The filter's choices in the order of SituacaoFiltro: "<<TODOS>>", "EM ABERTO"...
const QStringList& itensFiltroSituacao();

struct FiltroControle {
    QString texto;
    SituacaoFiltro situacao = SituacaoFiltro::Todos;
    QDate de, ate;   // due dates, both inclusive
};

struct ComandoControle {
    QString sql;
    QVariantList valores;
};

// The list's statement, ordered by boleto number (as a number). Fields:
// codrec, NossoNumero, numped, cliente, vlliq, dtprocessamento,
// dtvencimento, cxencerrado, dtcancelamento, situacao ("LIQUIDADO" when it
// has a settlement date, else "EM ABERTO" when not cancelled, else
// "CANCELADO"). "EM ABERTO" filters rows neither settled nor cancelled,
// "LIQUIDADO" settled and not cancelled, "CANCELADO" cancelled ones.
ComandoControle sqlControleBoletos(const FiltroControle& filtro);

// A row's colours: white on green when settled, white on red otherwise;
// black on yellow when cancelled, whatever the rest.
struct CoresBoleto {
    QColor fundo, texto;
};
CoresBoleto coresBoleto(bool liquidado, bool cancelado);

// One row of the printout, as the list shows it.
struct LinhaControle {
    QString nossoNumero;
    QString pedido;
    QString cliente;
    QDate vencimento;
    QString situacao;
    QDate liquidacao;
    Dinheiro valor;
};

struct CabecalhoControle {
    QString filtro;      // the filter choice's text
    QString login;       // who prints
    QDateTime emissao;   // the workstation's clock
};

namespace controleBoletos {
inline constexpr int Colunas = 96;
inline constexpr int UltimaLinha = 88;
inline constexpr int PrimeiraLinhaDados = 6;
} // namespace controleBoletos

// Builds the printout on `r` (opened and closed here).
void imprimirControleBoletos(TextReport& r, const QList<LinhaControle>& linhas, const CabecalhoControle& cabecalho);

// The history of a boleto number: numped, motivoTroca, dtTroca, hrTroca,
// usuarioTroca, oldest first.
ComandoControle sqlHistoricoBoleto(const QString& nossoNumero);

} // namespace telvara::boleto

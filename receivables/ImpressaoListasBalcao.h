#pragma once
// The desk's list printouts: "RELAÇÃO DE PEDIDOS PENDENTES" (the pending
// orders) and "FATURADOS PENDENTES" (the invoiced receivables waiting to be
// received), each as the list shows it with its filter. 96 columns by 88
// lines at 8 lines per inch, portrait, without accents; the rows from line 6
// in 17 characters per inch, a new page after line 88; after them the
// separator, "QUANTIDADE TOTAL:" and "VALOR TOTAL.....:".
#include "core/Dinheiro.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace telvara {
class TextReport;
}

namespace telvara::receber {

struct LinhaPendenteImpressa {
    qint64 numped = 0;
    QString moeda;
    QDate data;
    QString chamado;
    QString cliente;
    Dinheiro valor;       // vlliquido
};

struct LinhaFaturadoImpressa {
    qint64 numped = 0;
    QString moeda;
    QDate faturamento, vencimento;
    QString cliente;
    QString usuario;      // who invoiced
    Dinheiro valor;       // vlliq
};

struct CabecalhoListaBalcao {
    QString filtro;       // the list's field chooser entry ("CLIENTE")
    QString login;        // who prints
    QDateTime emissao;    // the workstation's clock
};

namespace listasBalcao {
inline constexpr int Colunas = 96;
inline constexpr int UltimaLinha = 88;
inline constexpr int PrimeiraLinhaDados = 6;
} // namespace listasBalcao

// Called after each printed row with the number of rows printed so far.
using ProgressoImpressao = std::function<void(int)>;

// Each builds its printout on `r` (opened and closed here).
void imprimirPedidosPendentes(TextReport& r, const QList<LinhaPendenteImpressa>& linhas,
                              const CabecalhoListaBalcao& cabecalho, const ProgressoImpressao& progresso = {});
void imprimirFaturadosPendentes(TextReport& r, const QList<LinhaFaturadoImpressa>& linhas,
                                const CabecalhoListaBalcao& cabecalho, const ProgressoImpressao& progresso = {});

} // namespace telvara::receber

#pragma once
// The printouts of the monthly cash book: the summary alone on portrait
// pages of 96 columns by 88 lines ("RESUMO DO CAIXA"), or the cash book on
// landscape pages of 132 columns by 64 lines ("CAIXA"), two lines per entry
// (the customer in bold 17 cpi, then date, number, form and value in 17 cpi),
// then "RESUMO:" with the per-form totals and the three balances. Accents
// are taken off; the header repeats on every page.
#include "core/Dinheiro.h"
#include "treasury/LivroCaixaRepositorio.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace telvara {
class ModeloGrade;
class TextReport;
} // namespace telvara

namespace telvara::tesouraria {

struct LinhaLivroCaixa {
    QDate data;
    QString numero;
    QString moeda;
    Dinheiro valor;
    QString cliente;
    int codcli = 0;
    QString cnpj;
};

struct ImpressaoCaixa {
    QList<LinhaLivroCaixa> linhas;
    FigurasCaixa figuras;
    QString mes; // the chooser's item text
    int ano = 0;
    QString login;
    QDateTime momento;
};

namespace livroCaixa {
inline constexpr int ColunasLivro = 132;
inline constexpr int LinhasLivro = 64;
inline constexpr int ColunasResumo = 96;
inline constexpr int LinhasResumo = 88;
inline constexpr int PrimeiraLinha = 6;
// The list's rows as the printout takes them.
QList<LinhaLivroCaixa> linhasDaLista(const ModeloGrade& m);
} // namespace livroCaixa

void imprimirResumoCaixa(TextReport& r, const ImpressaoCaixa& d);
void imprimirLivroCaixa(TextReport& r, const ImpressaoCaixa& d);

} // namespace telvara::tesouraria

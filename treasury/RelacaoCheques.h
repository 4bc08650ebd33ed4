#pragma once
// "Relação de Cheques": the cheque control's list as a text printout (96
// columns, 88 lines at 8 lines per inch, accents dropped), with the filter in
// its header, one line per cheque and the count and total at the end. The
// preview's e-mail button sends it as a PDF (EnviarRelatorioPorEmail).
#include "core/Dinheiro.h"
#include "printing/TextReport.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class QWidget;

namespace telvara::tesouraria {

struct CabecalhoRelacaoCheques {
    QString filtroDatas;       // the caption of the chosen date filter
    bool semDatas = false;     // "Todos": no period
    QDate de, ate;
    QString quitacao;          // "Quitados", "Não Quitados" or "Quitados e Não Quitados"
    QString situacao;          // the chosen situation's caption
    QString campoBusca;        // the chosen search field's caption
    QString textoBusca;
    QString usuario;
    QDateTime impressoEm;      // the workstation's date and time
};

struct ChequeRelacao {
    QDate vencimento;
    QString cliente;
    qint64 numped = 0;
    QString numcheque;
    QString numbanco;
    QString situacao;          // the state's label
    QDate quitacao;
    Dinheiro valor;
};

// Builds the printout and closes it (the preview, or where the tests hand it).
void imprimirRelacaoCheques(TextReport& r, const QList<ChequeRelacao>& cheques, const CabecalhoRelacaoCheques& c,
                            QWidget* dono = nullptr);

} // namespace telvara::tesouraria

#pragma once
// The tabs the call screen and the seal-edit screen share: the parts used and
// removed side by side under their titles, and the seals above the tamper
// labels, with columns sized so that every one is in view at the screens'
// designed width.
#include "screens/base/Grade.h"

#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace telvara::chamados {

// The columns of the equipment grids ("Nº", "FABRICANTE", "MODELO", "Nº SERIE", "COMBUSTIVEL").
QList<ColunaGrade> colunasEquipamento();

struct AbaPecas {
    QWidget* aba = nullptr;
    ModeloGrade* qryItens = nullptr;
    Grade* grdItens = nullptr;
    ModeloGrade* qryItensTroca = nullptr;
    Grade* grdItensTroca = nullptr;
};
// "ITENS UTILIZADOS NO CONSERTO" and "ITENS RETIRADOS NO CONSERTO"; `qtUsados`
// and `qtRetirados` title the quantity columns; `zebra` paints the rows
// (selected white on navy, odd white on grey, even black on white).
AbaPecas montarAbaPecas(QObject* dono, const QString& qtUsados, const QString& qtRetirados, bool zebra);

struct AbaSelos {
    QWidget* aba = nullptr;
    ModeloGrade* qrySelos = nullptr;
    Grade* grdSelos = nullptr;
    ModeloGrade* qryLacres = nullptr;
    Grade* grdLacres = nullptr;
};
// "SELOS" above "LACRES": "NUMERAÇÃO", "SERIAL", "FABRICANTE", "MODELO", "Nº EQUIP.", "COMBUSTÍVEL".
AbaSelos montarAbaSelos(QObject* dono);

} // namespace telvara::chamados

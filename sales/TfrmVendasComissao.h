#pragma once
// TfrmVendasComissao ("Vendas Comissão"): the invoiced orders of a period that
// carry a commission; their recalculation from each order's discount
// ("RECALCULO"), their printout with the commissioned lines ("Imprimir") and,
// from the list's menu, the repair of the commissions of a period ("Conserta").
#include "printing/TextReport.h"
#include "screens/base/TfrmModelo.h"

#include <QDate>
#include <QPointer>

class QAction;
class QDateEdit;
class QMenu;
class QProgressBar;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::vendas {

class TfrmVendasComissao : public TfrmModelo {
    Q_OBJECT
public:
    // `hoje`: the day the period starts at (invalid: the workstation's date).
    explicit TfrmVendasComissao(QWidget* dono = nullptr, QDate hoje = {});

    QDateEdit* d1 = nullptr;
    QDateEdit* d2 = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QPushButton* AdvGlowButton1 = nullptr;  // "Imprimir"
    QPushButton* AdvGlowButton2 = nullptr;  // "RECALCULO"
    QPushButton* btnSair = nullptr;
    QProgressBar* Gauge1 = nullptr;
    ModeloGrade* qryPedido = nullptr;
    Grade* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Conserta1 = nullptr;

    // The printout "IMPRESSÃO DE PEDIDOS COM COMISSÃO".
    TextReport RDprint12;

public slots:
    void btnPesquisarClick();
    void AdvGlowButton1Click();
    void AdvGlowButton2Click();
    void Conserta1Click();
    void btnSairClick();

private:
    bool periodoValido();
};

extern QPointer<TfrmVendasComissao> frmVendasComissao;

} // namespace telvara::vendas

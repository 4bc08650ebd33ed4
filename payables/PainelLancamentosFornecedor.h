#pragma once
// The "Lançamentos" page of the supplier register: the supplier's figures,
// its open and settled payables ("Em Aberto", "Quitado") with the days late,
// and "Imprimir Análise de Crédito". The register builds it into its page and
// calls mostrar() whenever a supplier is opened from its list.
#include "payables/AnaliseCreditoFornecedor.h"
#include "printing/TextReport.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTabWidget;

namespace telvara {
class Grade;
class ModeloGrade;
} // namespace telvara

namespace telvara::pagar {

class PainelLancamentosFornecedor : public QWidget {
    Q_OBJECT
public:
    explicit PainelLancamentosFornecedor(QWidget* pai = nullptr);

    void mostrar(int codfornec);
    void imprimirAnaliseClick();
    const LancamentosFornecedor& lancamentos() const { return dados_; }

    QLabel* lblTotalCompras = nullptr;
    QLabel* lblTotalAberto = nullptr;
    QLabel* lblTotalQuitado = nullptr;
    QLabel* lblTotalAtraso = nullptr;
    QLabel* lblQtAtrasados = nullptr;
    QLabel* lblMaximoAtraso = nullptr;
    QTabWidget* pgTitulos = nullptr; // "Em Aberto", "Quitado"
    Grade* grdAbertos = nullptr;
    Grade* grdQuitados = nullptr;
    ModeloGrade* qryAbertos = nullptr;
    ModeloGrade* qryQuitados = nullptr;
    QPushButton* btnImprimirAnalise = nullptr;
    TextReport RDprint1;

private:
    LancamentosFornecedor dados_;
};

} // namespace telvara::pagar

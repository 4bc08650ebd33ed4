#pragma once
// TfrmRelRecibo ("RELATÓRIO DE RECIBOS"): the receipts of a month and year,
// filtered by a text on the receipt number, the customer's name or CNPJ and
// by state, with their count and total, the summary by state ("RESUMO DO
// CAIXA") and the printed list. Any change of a filter reads the list again.
// Settled receipts are blue, cancelled ones struck through. Writes nothing.
#include "receivables/RelatorioRecibos.h"
#include "screens/base/TfrmMultiTela.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::receber {

class TfrmRelRecibo : public TfrmMultiTela {
    Q_OBJECT
public:
    explicit TfrmRelRecibo(QWidget* dono = nullptr);

    // The workstation's clock (tests replace it).
    static inline std::function<QDateTime()> Agora = [] { return QDateTime::currentDateTime(); };

    QCheckBox* chkMes = nullptr;        // "MÊS"
    QComboBox* cbMes = nullptr;
    QCheckBox* chkAno = nullptr;        // "ANO"
    QSpinBox* edtAno = nullptr;
    QPushButton* btnAtualizar = nullptr; // "Atualizar [F5]"
    QPushButton* btnImprimir = nullptr;  // "Imprimir [F3]"
    QPushButton* btnSair = nullptr;      // "Sair [ESC]"
    QLineEdit* edtFiltro = nullptr;      // "DIGITE PARA FILTRAR:"
    QComboBox* cbCampo = nullptr;        // RECIBO, CLIENTE, CNPJ
    QComboBox* cbSituacao = nullptr;     // TODOS, EM ABERTO, QUITADOS, CANCELADOS
    ModeloGrade* qryRecibos = nullptr;
    Grade* DBGrid1 = nullptr;
    QLabel* lblQuantidade = nullptr;     // after "QUANTIDADE:"
    QLabel* lblValorTotal = nullptr;     // after "VALOR TOTAL:"
    ModeloGrade* qryResumo = nullptr;
    Grade* DBGrid2 = nullptr;            // "RESUMO DO CAIXA"

    FiltroRelRecibo filtro() const;

public slots:
    void btnAtualizarClick();
    void btnImprimirClick();

protected:
    bool FormKeyDown(QKeyEvent* e) override;

private:
    void montar();
    bool montando_ = true;
};

extern QPointer<TfrmRelRecibo> frmRelRecibo;

} // namespace telvara::receber

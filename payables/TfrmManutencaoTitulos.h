#pragma once
// "Manutenção de Títulos": on "Contas a Receber" a privileged user corrects
// the value or the due date of a receivable; on "Contas a Pagar" a privileged
// user reverses the settlement of a payable ("Estornar Baixa") or edits it
// ("Editar Lançamento", TfrmEdicaoContPagar). The rules live in
// ManutencaoTitulos; every change leaves an audit line.
#include "screens/base/TfrmModelo.h"

#include <QPointer>

class QAction;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace telvara {
class Grade;
class ModeloGrade;
} // namespace telvara

namespace telvara::pagar {

class TfrmManutencaoTitulos : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmManutencaoTitulos(QWidget* dono = nullptr);

    void lerReceber(qint64 voltarPara = 0);
    void lerPagar(qint64 voltarPara = 0);
    void EditarValorClick();
    void AlterarVencimentoClick();
    void EstornarBaixaClick();
    void EditarLancamentoClick();

    QTabWidget* PageControl1 = nullptr; // "Contas a Receber", "Contas a Pagar"
    QLineEdit* edtCliente = nullptr;
    QButtonGroup* rgFiltroReceber = nullptr; // "Cliente", "Fantasia", "Pedido"
    QComboBox* cbSituacao = nullptr;         // "<<TODOS>>", "NÃO QUITADOS", "QUITADOS"
    Grade* grdReceber = nullptr;
    ModeloGrade* qryReceber = nullptr;
    QLineEdit* edtFornecedor = nullptr;
    QButtonGroup* rgFiltroPagar = nullptr;   // "Razão Social", "Fantasia"
    QDateEdit* D1 = nullptr;
    QDateEdit* D2 = nullptr;
    QButtonGroup* rgData = nullptr; // "Data de Lançamento", "Data de Vencimento", "Data de Pagamento"
    Grade* grdPagar = nullptr;
    ModeloGrade* qryPagar = nullptr;
    QPushButton* btnSair = nullptr;

private:
    void montarReceber(QWidget* aba);
    void montarPagar(QWidget* aba);
    qint64 atual(Grade* g, const QString& campo) const;
    bool permitido();
};

extern QPointer<TfrmManutencaoTitulos> frmManutencaoTitulos;

} // namespace telvara::pagar

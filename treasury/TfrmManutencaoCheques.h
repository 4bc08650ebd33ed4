#pragma once
// TfrmManutencaoCheques ("Manutenção de Cheques"): every cheque with a colour
// that says what it lacks (holder, cheque data) or that it is overdue; the
// customer made the holder of a cheque from the right-click menu; a double
// click or Enter opens the cheque's data (TfrmDadosCheque).
#include "screens/base/Grade.h"
#include "screens/base/TfrmModelo.h"

#include <QPointer>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace telvara::tesouraria {

class TfrmManutencaoCheques : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmManutencaoCheques(QWidget* dono = nullptr);

    QLineEdit* Edit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    ModeloGrade* qryCheques = nullptr;
    Grade* DBGrid1 = nullptr;
    QLabel* lblQuantidade = nullptr;
    QAction* InformarCorrentista1 = nullptr;
    QPushButton* btnSair = nullptr;

    bool FormKeyDown(QKeyEvent* e) override;

public slots:
    void AtualizarLista();
    void InformarCorrentista1Click();
    void abrirDados();
    void btnSairClick();
};

extern QPointer<TfrmManutencaoCheques> frmManutencaoCheques;

} // namespace telvara::tesouraria

#pragma once
// TfrmProcPed ("ANEXAR PEDIDO AO CHAMADO"): the open orders that may bill a
// call waiting for billing; "ANEXAR" on the list attaches the current order.
#include "core/BancoDados.h"
#include "screens/base/TfrmModelo.h"

#include <QPointer>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
struct ColunaGrade;
}

namespace telvara::chamados {

class TfrmProcPed : public TfrmModelo {
    Q_OBJECT
public:
    // Throws ErroBanco when the call or the first list cannot be read.
    explicit TfrmProcPed(qint64 codchamado, QWidget* dono = nullptr);

    QLabel* lblChamado = nullptr;
    QLabel* lblCliente = nullptr;
    QLineEdit* Edit1 = nullptr;   // "LOCALIZAR PEDIDO"
    QLabel* lblQtde = nullptr;    // "QUANTIDADE: nn"
    Grade* DBGrid1 = nullptr;
    ModeloGrade* qryPedidos = nullptr;
    QAction* ANEXAR1 = nullptr;   // popup "ANEXAR"
    QPushButton* btnSair = nullptr;

    // Run when the screen leaves, before it closes (the dashboard re-reads its panes).
    std::function<void()> aoSair;

    void Edit1Change();
    void ANEXAR1Click();
    bool FormKeyDown(QKeyEvent* e) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    qint64 codchamado_;
    QString cliente_;
    Consulta consulta_;
};

extern QPointer<TfrmProcPed> frmProcPed;

// The five columns of the order lists of the attach and detach screens.
QList<ColunaGrade> colunasPedidosDoChamado();

} // namespace telvara::chamados

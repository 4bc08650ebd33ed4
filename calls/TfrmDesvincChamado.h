#pragma once
// TfrmDesvincChamado ("DESVINCULAR PEDIDO DO CHAMADO"): the orders that bill a
// call; a double click on one detaches it, and the call waits for billing again.
#include "core/BancoDados.h"
#include "screens/base/TfrmModelo.h"

#include <QPointer>

class QLabel;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::chamados {

class TfrmDesvincChamado : public TfrmModelo {
    Q_OBJECT
public:
    // Throws ErroBanco when the call's orders cannot be read.
    explicit TfrmDesvincChamado(qint64 codchamado, QWidget* dono = nullptr);

    QLabel* lblChamado = nullptr;
    QLabel* lblCliente = nullptr;
    Grade* DBGrid1 = nullptr;
    ModeloGrade* qryPedidos = nullptr;
    QPushButton* btnSair = nullptr;

    void lerPedidos();
    void DBGrid1DblClick(int linha);

    // Orders detached here.
    int desvinculados() const { return desvinculados_; }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    qint64 codchamado_;
    Consulta consulta_;
    int desvinculados_ = 0;
};

extern QPointer<TfrmDesvincChamado> frmDesvincChamado;

} // namespace telvara::chamados

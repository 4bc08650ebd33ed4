#pragma once
// TfrmResponsaveis ("RESPONSÁVEIS"): picks the user responsible for a call.
#include "screens/base/TfrmModelo.h"

#include <QPointer>

class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::chamados {

class TfrmResponsaveis : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmResponsaveis(qint64 codchamado, QWidget* dono = nullptr);

    Grade* DBGrid1 = nullptr;
    ModeloGrade* qryUsuarios = nullptr;
    QPushButton* btnSair = nullptr;
    // The user written into the call (0 when none was picked).
    int escolhido() const { return escolhido_; }

    bool FormKeyDown(QKeyEvent* e) override;

public slots:
    void DBGrid1DblClick(int linha);
    void btnSairClick();

private:
    qint64 codchamado_;
    int escolhido_ = 0;
};

extern QPointer<TfrmResponsaveis> frmResponsaveis;

} // namespace telvara::chamados

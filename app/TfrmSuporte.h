#pragma once
// TfrmSuporte ("SUPORTE QUORVEL"): the support provider's telephone numbers
// and two pictures, "SUPORTE" and "FINANCEIRO". Esc or "Sair [ESC]" closes it.
#include "screens/base/TfrmModelo.h"

#include <QPointer>

class QLabel;
class QPushButton;

namespace telvara {

class TfrmSuporte : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmSuporte(QWidget* dono = nullptr);

    QLabel* lblTelefones = nullptr;
    QLabel* imgSuporte = nullptr;
    QLabel* imgFinanceiro = nullptr;
    QPushButton* btnSair = nullptr;

public slots:
    void btnSairClick();
};

extern QPointer<TfrmSuporte> frmSuporte;

} // namespace telvara

#pragma once
// TfrmGerarBanco, "Gerar Banco de Dados": one row with "GERAR BANCO DE DADOS"
// and "Sair [ESC]", and a navy gauge across the bottom that follows the
// upgrade's steps. The work itself is GeracaoBanco.
#include "screens/base/TfrmModelo.h"

#include <QPointer>

class QProgressBar;
class QPushButton;

namespace telvara {

class TfrmGerarBanco : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmGerarBanco(QWidget* dono = nullptr);

    QPushButton* AdvGlowButton1 = nullptr;  // "GERAR BANCO DE DADOS"
    QPushButton* btnSair = nullptr;         // "Sair [ESC]"
    QProgressBar* Gauge1 = nullptr;

    void AdvGlowButton1Click();
    void btnSairClick();
};

extern QPointer<TfrmGerarBanco> frmGerarBanco;

} // namespace telvara

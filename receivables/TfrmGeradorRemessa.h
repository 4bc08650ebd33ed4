#pragma once
// TfrmGeradorRemessa ("Gerador de Remessa"): the generated boletos not yet
// sent to the bank, the remittance file that sends them, and the reading of
// the bank's return file that settles the paid ones.
#include "screens/base/TfrmModelo.h"

#include <QDateTime>
#include <QPointer>
#include <functional>

class QProgressBar;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::receber {

class TfrmGeradorRemessa : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmGeradorRemessa(QWidget* dono = nullptr);

    QPushButton* btnPesquisar = nullptr;
    QPushButton* btnRetorno = nullptr;      // "Arquivo Retorno"
    QPushButton* btnGerar = nullptr;        // "Gerar Remessa"
    QProgressBar* ProgressBar1 = nullptr;   // shown only while generating
    QPushButton* btnSair = nullptr;
    ModeloGrade* qryLista = nullptr;
    Grade* DBGrid1 = nullptr;

    // The moment the remittance is written at (tests set their own).
    std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };

    void btnPesquisarClick();
    void btnGerarClick();
    void btnRetornoClick();

protected:
    bool FormKeyDown(QKeyEvent* e) override;
};

extern QPointer<TfrmGeradorRemessa> frmGeradorRemessa;

} // namespace telvara::receber

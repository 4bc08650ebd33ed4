#pragma once
// TfrmNotasServico ("NOTAS DE SAIDAS DE SERVIÇOS"): the service invoices of a
// period with their count and total; "FILTRAR POR CLIENTE" narrows the list
// to the customer code typed (read again when the box is left, Enter included, or
// "Pesquisar [F5]"); "Imprimir [F3]" prints the period's list.
#include "receivables/RelacaoNotasServico.h"
#include "screens/base/TfrmModelo.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::receber {

class TfrmNotasServico : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmNotasServico(QWidget* dono = nullptr);

    // The workstation's clock (tests replace it).
    static inline std::function<QDateTime()> Agora = [] { return QDateTime::currentDateTime(); };

    QDateEdit* dtInicio = nullptr;       // "PERÍODO"
    QDateEdit* dtFim = nullptr;
    QPushButton* btnPesquisar = nullptr; // "Pesquisar [F5]"
    QPushButton* btnImprimir = nullptr;  // "Imprimir [F3]"
    QCheckBox* chkCliente = nullptr;     // "FILTRAR POR CLIENTE"
    QLineEdit* edtCodCli = nullptr;
    QPushButton* btnSair = nullptr;
    ModeloGrade* qryNotas = nullptr;
    Grade* DBGrid1 = nullptr;
    QLabel* lblQuantidade = nullptr;     // after "QUANTIDADE"
    QLabel* lblValorTotal = nullptr;     // after "VALOR TOTAL"

    FiltroNotasServico filtro() const;

public slots:
    void btnPesquisarClick();
    void btnImprimirClick();

protected:
    bool FormKeyDown(QKeyEvent* e) override;
};

extern QPointer<TfrmNotasServico> frmNotasServico;

} // namespace telvara::receber

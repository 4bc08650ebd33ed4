#pragma once
// TfrmProcCli2 ("PROCURA CLIENTE"): the customer search of the receipt
// editor. Lists the customers whose chosen column ("Cliente", "Fantasia",
// "CPF" or "CNPJ") contains the typed text, at every change of the text or of
// the choice; a double click or Enter on a row hands its code back.
#include "screens/base/TfrmModelo.h"

#include <QPointer>
#include <functional>
#include <optional>

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::receber {

class TfrmProcCli2 : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmProcCli2(QWidget* dono = nullptr);

    QLineEdit* Edit1 = nullptr;          // "Digite o nome do cliente desejado:"
    QButtonGroup* rgFiltro = nullptr;    // "Filtro:" Cliente, Fantasia, CPF, CNPJ
    Grade* DBGrid1 = nullptr;
    ModeloGrade* qryCliente = nullptr;
    QPushButton* btnSair = nullptr;

    // What a pick does with the customer's code (the editor takes it as the receipt's customer).
    std::function<void(int codcli)> aoEscolher;

    bool FormKeyDown(QKeyEvent* e) override;

public slots:
    void Edit1Change();
    void DBGrid1DblClick(int linha);
    void btnSairClick();
};

// Opens the search modally and returns the customer picked, if any.
std::optional<int> procurarClienteRecibo(QWidget* dono);

extern QPointer<TfrmProcCli2> frmProcCli2;

} // namespace telvara::receber

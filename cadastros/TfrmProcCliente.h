#pragma once
// TfrmProcCliente ("PROCURAR CLIENTES"): picks the customer of a new call.
// TfrmProcProd ("PROCURA ITENS"): picks a product code into the field that
// opened it.
#include "screens/base/TfrmModelo.h"

#include <QPointer>
#include <functional>

class QLineEdit;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
struct ColunaGrade;
}

namespace telvara {

class TfrmProcCliente : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmProcCliente(QWidget* dono = nullptr);

    QLineEdit* Edit1 = nullptr;
    Grade* DBGrid1 = nullptr;
    ModeloGrade* qryCliente = nullptr;
    QPushButton* btnSair = nullptr;

    // What a pick does with the customer's code (the call screen writes it into the call).
    std::function<void(int codcli)> aoEscolher;

    bool FormKeyDown(QKeyEvent* e) override;

public slots:
    void Edit1Change();
    void DBGrid1DblClick(int linha);
    void btnSairClick();
};

class TfrmProcProd : public TfrmModelo {
    Q_OBJECT
public:
    // The code of the picked product goes into `destino`.
    explicit TfrmProcProd(QLineEdit* destino, QWidget* dono = nullptr);

    QLineEdit* Edit1 = nullptr;
    Grade* DBGrid1 = nullptr;
    ModeloGrade* qryProduto = nullptr;
    QPushButton* btnSair = nullptr;

    bool FormKeyDown(QKeyEvent* e) override;

public slots:
    void Edit1Change();
    void DBGrid1DblClick(int linha);
    void btnSairClick();

private:
    QPointer<QLineEdit> destino_;
};

// The layout of the small search screens, one under the other on the
// screen's Panel2: the prompt (lblPrompt), the search field Edit1 (capitals),
// the list (named `nomeGrade`, over `modelo`) and "Sair [ESC]" (btnSair).
struct TelaBusca {
    QLineEdit* edit = nullptr;
    Grade* grade = nullptr;
    QPushButton* sair = nullptr;
};
TelaBusca montarTelaBusca(TfrmModelo* tela, const QString& prompt, ModeloGrade* modelo,
                          const QString& nomeGrade = QStringLiteral("DBGrid1"));

// The customer list: active customers whose name, trade name or CNPJ contains the text.
QString sqlProcCliente();
// Its columns: TP, CÓDIGO, CLIENTE, FANTASIA, CNPJ, CIDADE, UF.
QList<ColunaGrade> colunasProcCliente();
QVariantList parametrosProcCliente(const QString& texto);
QString sqlProcProd();
QVariantList parametrosProcProd(const QString& texto);

extern QPointer<TfrmProcCliente> frmProcCliente;
extern QPointer<TfrmProcProd> frmProcProd;

} // namespace telvara

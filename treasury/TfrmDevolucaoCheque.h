#pragma once
// TfrmDevolucaoCheque ("DEVOLUÇÃO"): a cheque the customer settles in person,
// opened by the cheque control's "Receber em Mãos". The user plans how its
// value is paid, one instalment at a time (cash, a new cheque or a bank
// deposit, into an account); new cheques get their holder, found by CPF or
// CNPJ or registered here. "PROCESSAR FATURAMENTO" writes the plan through
// RenegociacaoChequeRepositorio; "Sair [ESC]" leaves without writing.
#include "screens/base/Grade.h"
#include "screens/base/TfrmModelo.h"
#include "treasury/RenegociacaoCheque.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace telvara::tesouraria {

class CaixaCorrentista;

class TfrmDevolucaoCheque : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmDevolucaoCheque(const ChequeRenegociado& cheque, QWidget* dono = nullptr);

    QLabel* lblPedido = nullptr;
    QLabel* lblCliente = nullptr;
    QLabel* lblValor = nullptr;
    QLabel* lblTotalPedido = nullptr;
    QComboBox* cbMoeda = nullptr;
    QComboBox* cbBanco = nullptr;
    QLineEdit* edtNumBanco = nullptr;
    QLineEdit* edtNumCheque = nullptr;
    QDateEdit* dtDeposito = nullptr;
    QDateEdit* dtVencimento = nullptr;
    QLineEdit* edtValor = nullptr;
    QPushButton* btnInserir = nullptr;
    ModeloGrade* qryParcelas = nullptr;
    Grade* DBGrid1 = nullptr;
    QAction* ExcluirRegistro1 = nullptr;
    QLabel* lblQtdeParcelas = nullptr;
    QLabel* lblValorParcelas = nullptr;
    QLabel* lblSaldo = nullptr;
    // The holder of new cheques.
    CaixaCorrentista* caixaCorrentista = nullptr;
    QPushButton* btnProcessar = nullptr;
    QPushButton* btnSair = nullptr;

    bool FormKeyDown(QKeyEvent* e) override;
    const PlanoRenegociacao& plano() const { return plano_; }
    // The holder new cheques get (0: none yet).
    int correntistaAtual() const;

public slots:
    void cbMoedaChange();
    void btnInserirClick();
    void ExcluirRegistro1Click();
    void btnProcessarClick();
    void btnSairClick();

private:
    void montarLancamento(QVBoxLayout* v);
    void montarCorrentista(QVBoxLayout* v);
    void mostrarPlano();
    FormaRenegociacao formaAtual() const;

    ChequeRenegociado cheque_;
    PlanoRenegociacao plano_;
    QList<FormaRenegociacao> formas_;
};

} // namespace telvara::tesouraria

#pragma once
// TfrmDepositoCheque ("Depósito de Cheques"): a deposit of received cheques
// into a bank account. "Novo" opens a numbered deposit, the cheques are
// added one by one ("Inserir"), "Salvar" moves them to the deposit (settled
// when the parameters say so) with their history, "Cancelar" and closing
// the window while a deposit is open discard it after asking.
#include "screens/base/Grade.h"
#include "screens/base/TfrmModelo.h"
#include "treasury/DepositoChequesRepositorio.h"

#include <QPointer>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace telvara::tesouraria {

class TfrmDepositoCheque : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmDepositoCheque(QWidget* dono = nullptr);

    QLabel* lblCodDeposito = nullptr;
    QLabel* lblCodUsuario = nullptr;
    QLabel* lblUsuario = nullptr;
    QLineEdit* edtCodBanco = nullptr;   // "BANCO/CAIXA:"
    QLabel* lblConta = nullptr;
    QLineEdit* edtNumBanco = nullptr;   // "NUM. BANCO:"
    QLabel* lblNomeBanco = nullptr;
    QLineEdit* edtAgencia = nullptr;
    QLineEdit* edtContaCorrente = nullptr;
    QDateEdit* dtDeposito = nullptr;
    QLineEdit* edtCodRec = nullptr;     // "LANÇAMENTO"
    QLabel* lblCliente = nullptr;
    QLabel* lblChNumBanco = nullptr;
    QLabel* lblChNumCheque = nullptr;
    QLabel* lblChValor = nullptr;
    QPushButton* btnInserir = nullptr;
    ModeloGrade* qryItens = nullptr;
    Grade* DBGrid1 = nullptr;
    QLabel* lblQuantidade = nullptr;
    QLabel* lblTotal = nullptr;
    QPushButton* btnNovo = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnSair = nullptr;

    qint64 deposito() const { return codDeposito_; }

public slots:
    void btnNovoClick();
    void edtCodBancoExit();
    void edtNumBancoExit();
    void edtCodRecExit();
    void btnInserirClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnSairClick();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void emEdicao(bool aberto);
    void lerItens();
    void limparCheque();

    DepositoChequesRepositorio repo_;
    qint64 codDeposito_ = 0;
    std::optional<ContaDeposito> conta_;
    bool bancoEncontrado_ = false;
    bool chequeEncontrado_ = false;
    QList<QWidget*> campos_;
};

extern QPointer<TfrmDepositoCheque> frmDepositoCheque;

} // namespace telvara::tesouraria

#pragma once
// TfrmDepositoDinheiro ("Depósito em Dinheiro"): cash taken from one of the
// firm's accounts and deposited into another, with the bank, agency and
// account where it was deposited. "Novo" opens a numbered deposit, "Salvar"
// stores it with its ledger pair in one transaction, "Cancelar" and closing
// the window while it is open discard it after asking.
#include "screens/base/TfrmModelo.h"
#include "treasury/MovimentoCaixaRepositorio.h"

#include <QPointer>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace telvara::tesouraria {

class TfrmDepositoDinheiro : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmDepositoDinheiro(QWidget* dono = nullptr);

    QLabel* lblCodigo = nullptr;
    QLineEdit* edtNumBanco = nullptr;
    QLabel* lblNomeBanco = nullptr;
    QLineEdit* edtAgencia = nullptr;
    QLineEdit* edtContaCorrente = nullptr;
    QDateEdit* dtDeposito = nullptr;
    QLineEdit* edtValor = nullptr;
    QLineEdit* edtOrigem = nullptr;
    QLabel* lblOrigem = nullptr;
    QLineEdit* edtDestino = nullptr;
    QLabel* lblDestino = nullptr;
    QLineEdit* edtHistorico = nullptr;
    QLabel* lblCodUsuario = nullptr;
    QLabel* lblUsuario = nullptr;
    QPushButton* btnNovo = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnSair = nullptr;

    qint64 deposito() const { return codDeposito_; }

public slots:
    void btnNovoClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnSairClick();
    void edtNumBancoExit();
    void edtOrigemExit();
    void edtDestinoExit();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void emEdicao(bool aberto);
    // Looks an account code up into its label; opens the picker when unknown.
    template <class Picker>
    void conferirConta(QLineEdit* campo, QLabel* nome);

    MovimentoCaixaRepositorio repo_;
    qint64 codDeposito_ = 0;
    QList<QWidget*> campos_;
};

extern QPointer<TfrmDepositoDinheiro> frmDepositoDinheiro;

} // namespace telvara::tesouraria

#pragma once
// TfrmDepositoDinheiro ("Depósito em Dinheiro"): cash taken from one of the
// firm's accounts and deposited into another, with the bank, agency and
// account where it was deposited. "Novo" opens a numbered deposit, "Salvar"
// stores it with its ledger pair in one transaction, "Cancelar" and closing
// the window while it is open discard it after asking.
#include "treasury/MovimentoCaixaRepositorio.h"
#include "treasury/TelaDeposito.h"

#include <QPointer>

class QLabel;
class QLineEdit;

namespace telvara::tesouraria {

class TfrmDepositoDinheiro : public TelaDeposito {
    Q_OBJECT
public:
    explicit TfrmDepositoDinheiro(QWidget* dono = nullptr);

    QLabel* lblCodigo = nullptr;
    QLineEdit* edtValor = nullptr;
    QLineEdit* edtOrigem = nullptr;
    QLabel* lblOrigem = nullptr;
    QLineEdit* edtDestino = nullptr;
    QLabel* lblDestino = nullptr;
    QLineEdit* edtHistorico = nullptr;

public slots:
    void btnSalvarClick() override;
    void edtOrigemExit();
    void edtDestinoExit();

protected:
    qint64 abrirDeposito(const QDateTime& agora, const Operador& op) override;
    void descartarDeposito(qint64 codDeposito) override;
    void depositoAberto() override;
    void limparDeposito() override;
    std::optional<QString> nomeBanco(int numBanco) override;
    std::unique_ptr<PesquisaBancos> pesquisaBancos() override;

private:
    // Looks an account code up into its label; opens the picker when unknown.
    template <class Picker>
    void conferirConta(QLineEdit* campo, QLabel* nome);

    MovimentoCaixaRepositorio repo_;
};

extern QPointer<TfrmDepositoDinheiro> frmDepositoDinheiro;

} // namespace telvara::tesouraria

#pragma once
// TfrmDepositoCheque ("Depósito de Cheques"): a deposit of received cheques
// into a bank account. "Novo" opens a numbered deposit, the cheques are
// added one by one ("Inserir"), "Salvar" moves them to the deposit (settled
// when the parameters say so) with their history, "Cancelar" and closing
// the window while a deposit is open discard it after asking.
#include "screens/base/Grade.h"
#include "treasury/DepositoChequesRepositorio.h"
#include "treasury/TelaDeposito.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace telvara::tesouraria {

class TfrmDepositoCheque : public TelaDeposito {
    Q_OBJECT
public:
    explicit TfrmDepositoCheque(QWidget* dono = nullptr);

    QLabel* lblCodDeposito = nullptr;
    QLineEdit* edtCodBanco = nullptr;   // "BANCO/CAIXA:"
    QLabel* lblConta = nullptr;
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

public slots:
    void edtCodBancoExit();
    void edtCodRecExit();
    void btnInserirClick();
    void btnSalvarClick() override;

protected:
    qint64 abrirDeposito(const QDateTime& agora, const Operador& op) override;
    void descartarDeposito(qint64 codDeposito) override;
    void depositoAberto() override;
    void limparDeposito() override;
    std::optional<QString> nomeBanco(int numBanco) override;
    std::unique_ptr<PesquisaBancos> pesquisaBancos() override;

private:
    void lerItens();
    void limparCheque();

    DepositoChequesRepositorio repo_;
    std::optional<ContaDeposito> conta_;
    bool chequeEncontrado_ = false;
};

extern QPointer<TfrmDepositoCheque> frmDepositoCheque;

} // namespace telvara::tesouraria

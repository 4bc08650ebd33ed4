#pragma once
// "Edição de Contas a Pagar": a payable of the title maintenance corrected
// field by field. The payee stays of the payable's own kind (a supplier, or
// an employee); leaving the supplier or the account code empty or unknown
// opens its search. "Salvar [F5]" checks and writes the changes with their
// audit line; "Sair [ESC]" leaves without writing.
#include "payables/ManutencaoTitulos.h"
#include "screens/base/TfrmModelo.h"

#include <QPointer>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace telvara::pagar {

class TfrmEdicaoContPagar : public TfrmModelo {
    Q_OBJECT
public:
    TfrmEdicaoContPagar(qint64 coddebito, QWidget* dono = nullptr);

    bool salvo() const { return salvo_; }
    void btnSalvarClick();
    void conferirFavorecido();
    void conferirConta();

    QLabel* lblCodigo = nullptr; // "Cód. Fornecedor:" or "Cód. Funcionário:"
    QLineEdit* edtCodFornecedor = nullptr;
    QLabel* lblFornecedor = nullptr;
    QLineEdit* edtDtLancamento = nullptr;
    QLineEdit* edtDtVencimento = nullptr;
    QLineEdit* edtDtPagamento = nullptr;
    QLineEdit* edtValor = nullptr;
    QLineEdit* edtVlPago = nullptr;
    QLineEdit* edtHistorico = nullptr;
    QLineEdit* edtCodConta = nullptr;
    QLabel* lblConta = nullptr;
    QLineEdit* edtCodBanco = nullptr;
    QPushButton* btnNovoFornecedor = nullptr;
    QPushButton* btnNovaConta = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnSair = nullptr;

protected:
    bool FormKeyDown(QKeyEvent* e) override;

private:
    std::optional<EdicaoPagar> antes_;
    bool salvo_ = false;
    bool procurando_ = false;
};

extern QPointer<TfrmEdicaoContPagar> frmEdicaoContPagar;

// How "&Novo Fornecedor" and "Nova Conta Gerencial" open their registers
// (the supplier and the account registers by default; empty: not available).
std::function<void(QWidget*)>& abrirCadastroFornecedores();
std::function<void(QWidget*)>& abrirCadastroContaGerencial();

} // namespace telvara::pagar

#pragma once
// TfrmDadosCheque ("Dados do Cheque"): one cheque's holder, number, bank and
// history, corrected from the cheque maintenance. The holder is found by its
// code, by its CPF or CNPJ or in the holder picker; the bank by its number or
// in TfrmProcuraBanco. "Sair [ESC]" writes what was changed, after checking
// the holder and the bank exist; closing by the frame discards the edit. The
// order number and the due date are shown, not edited here: they are changed
// where the rights and the audit of those changes are.
#include "screens/base/TfrmModelo.h"
#include "treasury/ManutencaoChequesRepositorio.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace telvara::tesouraria {

class TfrmDadosCheque : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmDadosCheque(qint64 codrec, QWidget* dono = nullptr);

    QLabel* lblCliente = nullptr;
    QLineEdit* edtPedido = nullptr;
    QLineEdit* edtCodCorrentista = nullptr;
    QLineEdit* edtNumCheque = nullptr;
    QLineEdit* edtNumBanco = nullptr;
    QDateEdit* dtVencimento = nullptr;
    QPlainTextEdit* memoHistorico = nullptr;
    QLabel* lblCorrentista = nullptr;
    QLabel* lblEndereco = nullptr;
    QLabel* lblBairro = nullptr;
    QLabel* lblCidade = nullptr;
    QLabel* lblUf = nullptr;
    QLabel* lblCnpj = nullptr;
    QLabel* lblCpf = nullptr;
    QLabel* lblBanco = nullptr;
    QLabel* lblDocumento = nullptr;
    QLineEdit* edtDocumento = nullptr;
    QCheckBox* chkCnpj = nullptr;
    QPushButton* btnSair = nullptr;

    // Whether the cheque was read (an unknown code leaves the screen empty).
    bool lido() const { return lido_.codrec > 0; }

public slots:
    void sairCorrentista();
    void sairBanco();
    void sairDocumento();
    void chkCnpjClick();
    void btnSairClick();

private:
    void mostrarCorrentista(int codcor);
    DadosCheque editado() const;

    DadosCheque lido_;
};

} // namespace telvara::tesouraria

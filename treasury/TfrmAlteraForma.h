#pragma once
// TfrmAlteraForma ("FORMA DE PAGAMENTO "): the re-split of entries awaiting
// reconciliation into new instalments of other payment forms. Each
// "INSERIR" adds an instalment (form, due date, amount, cheque and bank
// numbers); the next due date moves 32 days on while a balance remains. A
// cheque carries the current holder of the holder area (found by CPF/CNPJ
// or registered there) and the bank number, which both stay for the cheques
// added after it; a deposit carries its date and account. "PROCESSAR
// FATURAMENTO" replaces the entries when the instalments add up to their
// total (RedivisaoRepositorio); "Sair [ESC]" leaves the entries as they were.
#include "screens/base/TfrmModelo.h"
#include "treasury/RedivisaoRepositorio.h"
#include "treasury/RenegociacaoCheque.h"

#include <QPointer>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace telvara {
class Grade;
class ModeloGrade;
} // namespace telvara

namespace telvara::tesouraria {

class CaixaCorrentista;

class TfrmAlteraForma : public TfrmModelo {
    Q_OBJECT
public:
    TfrmAlteraForma(const SelecaoRedivisao& selecao, QWidget* dono = nullptr);

    static inline std::function<QDate()> Hoje = [] { return QDate::currentDate(); };

    QLabel* lblCliente = nullptr;
    QLabel* lblPedido = nullptr;
    QLabel* lblValor = nullptr;
    QComboBox* cbForma = nullptr;
    QDateEdit* edtVencimento = nullptr;
    QLineEdit* edtValor = nullptr; // "VALOR A PARCELAR"
    QLineEdit* edtNumCheque = nullptr;
    QLineEdit* edtNumBanco = nullptr; // kept for the cheques after it
    // A deposit's date ("DATA DE DEPÓSITO") and account ("BANCO"), shown
    // only while the form is a deposit.
    QLabel* lblNossoNumero = nullptr;
    QDateEdit* edtDeposito = nullptr;
    QLabel* lblBanco = nullptr;
    QComboBox* cbBanco = nullptr;
    // The holder area, and its controls by this screen's names.
    CaixaCorrentista* caixaCorrentista = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Colocar CNPJ"
    QLineEdit* edtDocCorrentista = nullptr;
    QPushButton* btnSalvarCorrentista = nullptr;
    QLabel* lblCorrentista = nullptr;
    QGroupBox* pnlNovoCorrentista = nullptr;
    QPushButton* AdvGlowButton1 = nullptr; // "INSERIR"
    ModeloGrade* CDSparcelas = nullptr;
    Grade* DBGrid1 = nullptr;
    QAction* EXCLUIR1 = nullptr;
    QLabel* lblValorParcelas = nullptr;
    QLabel* lblQtdeParcelas = nullptr;
    QLabel* lblSaldo = nullptr;
    QPushButton* btnProcessar = nullptr;
    QPushButton* btnSair = nullptr;

    const QList<ParcelaRedivisao>& parcelas() const { return parcelas_; }
    bool processado() const { return processado_; }
    bool FormKeyDown(QKeyEvent* e) override;

public slots:
    void AdvGlowButton1Click();
    void EXCLUIR1Click();
    void btnProcessarClick();
    void cbFormaChange();

private:
    void montarLancamento(QVBoxLayout* v);
    void mostrarParcelas();
    FormaRedivisao formaAtual() const;
    SelecaoRedivisao selecao_;
    QList<FormaRedivisao> formas_;
    QList<ContaRenegociacao> contas_;
    QList<ParcelaRedivisao> parcelas_;
    bool processado_ = false;
};

extern QPointer<TfrmAlteraForma> frmAlteraForma;

} // namespace telvara::tesouraria

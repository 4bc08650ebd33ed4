#pragma once
// TfrmAlteraForma ("FORMA DE PAGAMENTO "): the re-split of entries awaiting
// reconciliation into new instalments of other payment forms. Each
// "INSERIR" adds an instalment (form, due date, amount, cheque number and
// the holder found by CPF/CNPJ); the next due date moves 32 days on while a
// balance remains. "PROCESSAR FATURAMENTO" replaces the entries when the
// instalments add up to their total (RedivisaoRepositorio); "Sair [ESC]"
// leaves everything as it was.
#include "screens/base/TfrmModelo.h"
#include "treasury/RedivisaoRepositorio.h"

#include <QPointer>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
} // namespace telvara

namespace telvara::tesouraria {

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
    QCheckBox* CheckBox1 = nullptr; // "Colocar CNPJ"
    QLineEdit* edtDocCorrentista = nullptr;
    QLabel* lblCorrentista = nullptr;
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

public slots:
    void AdvGlowButton1Click();
    void EXCLUIR1Click();
    void btnProcessarClick();
    void edtDocCorrentistaKeyPress();
    void CheckBox1Click();

private:
    void mostrarParcelas();
    SelecaoRedivisao selecao_;
    QList<FormaRedivisao> formas_;
    QList<ParcelaRedivisao> parcelas_;
    int codcor_ = 0;
    bool processado_ = false;
};

extern QPointer<TfrmAlteraForma> frmAlteraForma;

} // namespace telvara::tesouraria

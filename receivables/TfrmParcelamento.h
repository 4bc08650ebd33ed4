#pragma once
// TfrmParcelamento ("PARCELAMENTO | " + the operation): the instalment plan.
// The caller hands over what to plan (PedidoParcelamento); the screen splits
// amounts into dated instalments of a payment form and stores them at once
// in cadformapag: under the order when planning, under the receivable being
// replaced when re-planning an invoiced one. What is stored stays stored when
// the screen closes.
#include "receivables/ParcelamentoRepositorio.h"
#include "screens/base/Correntistas.h"
#include "screens/base/Parcelamento.h"
#include "screens/base/TfrmModelo.h"

#include <QDate>
#include <QPointer>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::receber {

class TfrmParcelamento : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmParcelamento(const PedidoParcelamento& pedido, QWidget* dono = nullptr);

    // Designed heights: without and with the account holder's fields.
    static constexpr int Altura = 449;
    static constexpr int AlturaComCorrentista = 522;

    // Today's date (tests replace it).
    static inline std::function<QDate()> Hoje = [] { return QDate::currentDate(); };
    // "PROCESSAR FATURAMENTO": the invoicing of the plan, set by the code that
    // invoices; unset, the button says it is not available.
    static inline std::function<void(TfrmParcelamento&)> processarFaturamento;

    const PedidoParcelamento& pedido() const { return pedido_; }

    // What the caller handed over, as shown.
    QLabel* lblCliente = nullptr;
    QLabel* lblCodCli = nullptr;        // hidden
    QLabel* lblPedido = nullptr;
    QLabel* lblChamado = nullptr;
    QLabel* lblFaturamento = nullptr;
    QLabel* lblValor = nullptr;
    QLabel* Label33 = nullptr;          // "TOTAL PEDIDO:"
    QPlainTextEdit* Memo1 = nullptr;    // the orders, one a line
    QPlainTextEdit* memRecibos = nullptr;
    QPlainTextEdit* memCodRec = nullptr; // hidden

    // The entry.
    QComboBox* cbMoeda = nullptr;
    QDateEdit* edtVencimento = nullptr;
    QLineEdit* edtValor = nullptr;
    QSpinBox* edtQtParcelas = nullptr;
    QLineEdit* edtNossoNumero = nullptr;
    QComboBox* cbBanco = nullptr;
    QLineEdit* edtNumCheque = nullptr;
    QLineEdit* edtNumBanco = nullptr;
    QLabel* lblDocCorrentista = nullptr;
    QLineEdit* edtDocCorrentista = nullptr;
    QCheckBox* CheckBox1 = nullptr;     // "Colocar CNPJ"
    QPushButton* AdvGlowButton1 = nullptr; // "INSERIR"

    // The account holder's fields (shown for a cheque while a holder is open).
    QWidget* pnlCorrentista = nullptr;
    QLineEdit* edtCorrentista = nullptr;
    QLineEdit* edtEndereco = nullptr;
    QLineEdit* edtBairro = nullptr;
    QLineEdit* edtCidade = nullptr;
    QLineEdit* edtUF = nullptr;
    QLineEdit* edtCEP = nullptr;
    QLineEdit* edtTel1 = nullptr;
    QLineEdit* edtTel2 = nullptr;

    // The plan.
    Grade* DBGrid1 = nullptr;
    ModeloGrade* qryParcelas = nullptr; // "tblParcelas" when re-planning
    QDateEdit* edtVencimentoGrade = nullptr; // the calendar over the current row's due date
    QLabel* lblValorParcelas = nullptr;
    QLabel* lblQtdeParcelas = nullptr;
    QLabel* lblSaldo = nullptr;

    QPushButton* btnProcessar = nullptr;
    QPushButton* btnSair = nullptr;

    // The holder the next rows carry (codcor 0 while a new one is typed).
    enum class EstadoCorrentista { Nenhum, Editando, Novo };
    EstadoCorrentista estadoCorrentista() const { return estadoCorrentista_; }
    int codigoCorrentista() const { return correntista_.codcor; }

    // The balance: the total to plan less what the plan holds.
    Dinheiro saldo() const { return pedido_.valor - totais_.soma; }

public slots:
    void AdvGlowButton1Click();      // "INSERIR"
    void AjustaCamposForma();
    void edtDocCorrentistaEnter();
    void CheckBox1Click();
    void excluirParcela();           // "EXCLUIR", Del in the grid
    void btnProcessarClick();
    void btnSairClick();

protected:
    bool FormKeyDown(QKeyEvent* e) override;

private:
    void montar();
    void lerListas();
    void lerParcelas();
    void mostrarTotais();
    FormaPagamento formaAtual() const;
    void mostrarCorrentista();
    void limparCorrentista();
    CorrentistaCheque correntistaDosCampos() const;
    void posicionarCalendario();
    void ajustarCalendario();
    void gravarVencimentoPendente();

    PedidoParcelamento pedido_;
    QList<FormaPagamento> formas_;
    TotaisPlano totais_;
    EstadoCorrentista estadoCorrentista_ = EstadoCorrentista::Nenhum;
    CorrentistaCheque correntista_;
    int linhaCalendario_ = -1;
    bool vencimentoPendente_ = false;
};

extern QPointer<TfrmParcelamento> frmParcelamento;

// Shows the plan modally for the request (the opener of the hand-over).
void abrirTfrmParcelamento(QWidget* dono, const PedidoParcelamento& pedido);
// Sets the hand-over's opener to abrirTfrmParcelamento (the program, at start-up).
void ligarParcelamento();

} // namespace telvara::receber

#pragma once
// TfrmBaixaContasPagar: the settlement of the payables chosen in the
// settlement menu, as numbered instalments (financeiroaux) added one at a
// time until the balance is covered, then saved at once ("Salvar [F5]").
// Leaving without saving, by "Sair [ESC]" or the window's frame, removes the
// instalments this screen added.
#include "financeiro/ListaNumeros.h"
#include "payables/BaixaPagar.h"
#include "screens/base/TfrmModelo.h"

#include <QList>
#include <QPointer>

class QAction;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::pagar {

class TfrmBaixaContasPagar : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmBaixaContasPagar(const ListaNumeros& chaves, QWidget* dono = nullptr);

    // The hand-over: "(125,131,140)" and how many.
    QString ListaTitulos;
    int QtdeTitulos = 0;

    QLabel* lblFornecedor = nullptr;
    QLabel* lblVencimento = nullptr;
    QLabel* lblQtTitulos = nullptr;
    QLabel* lblTitulos = nullptr;
    QLabel* lblValor = nullptr;
    QLabel* lblSaldo = nullptr;
    QLabel* lblQtParcelas = nullptr;
    QLabel* lblTotalLiquido = nullptr;
    QLabel* lblVlOriginal = nullptr;
    QLabel* lblJuros = nullptr;
    QLabel* lblDesconto = nullptr;
    QButtonGroup* rgPag = nullptr; // "Dinheiro", "Cheque Próprio", "Cheque de Terceiros"
    QLineEdit* edtVlOriginal = nullptr;
    QLineEdit* edtJuros = nullptr;
    QLineEdit* edtDescontos = nullptr;
    QLineEdit* edtValors = nullptr;
    QDateEdit* dtPagamento = nullptr;
    QLineEdit* edtParcela = nullptr;
    QComboBox* DBLookupComboBox1 = nullptr; // "BANCO DA BAIXA"
    QWidget* pnlChequeProprio = nullptr;     // "CHEQUE PRÓPRIO"
    QComboBox* cbChequeProprio = nullptr;    // the free leaves
    QLineEdit* edtNumChequeProprio = nullptr;
    QLineEdit* edtFavorecido = nullptr;
    QLabel* lblValorChequeProprio = nullptr;
    QWidget* pnlChequeTerceiros = nullptr;   // "CHEQUE DE TERCEIROS"
    QComboBox* cbChequeTerceiros = nullptr;  // the received cheques that may pay
    QLineEdit* edtNumChequeTerceiros = nullptr;
    QPushButton* btnInserir = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnSair = nullptr;
    QTabWidget* PageControl1 = nullptr; // "DINHEIRO", "CHEQUE PRÓPRIO", "CHEQUES DE TERCEIROS"
    Grade* grdDinheiro = nullptr;
    Grade* grdChequeProprio = nullptr;
    Grade* grdChequeTerceiros = nullptr;
    ModeloGrade* qryDinheiro = nullptr;
    ModeloGrade* qryChequeProprio = nullptr;
    ModeloGrade* qryChequeTerceiros = nullptr;

    bool salvo() const { return salvo_; }
    const QList<TituloBaixa>& titulos() const { return titulos_; }

    void btnInserirClick();
    void btnSalvarClick();
    void btnSairClick();
    void ExcluirParcelaClick();
    void CalcularValorAPagar();

protected:
    bool FormKeyDown(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void montar();
    void lerParcelas();
    void escolherForma(int forma);
    void lerChequesTerceiros();
    void lerFolhas();
    // Asks, then removes the instalments this screen added; false: stay.
    bool podeSair();

    ListaNumeros chaves_;
    QList<TituloBaixa> titulos_;
    QList<ParcelaPagar> parcelas_;
    ResumoBaixa resumo_;
    QList<ChequeRecebido> cheques_;
    QList<FolhaLivre> folhas_;
    QHash<qint64, QString> favorecidos_; // the payee typed for each own-cheque instalment
    QList<qint64> minhas_; // instalments added here and not saved
    bool salvo_ = false;
    bool saindo_ = false;
};

} // namespace telvara::pagar

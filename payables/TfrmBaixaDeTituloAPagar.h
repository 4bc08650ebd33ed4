#pragma once
// TfrmBaixaDeTituloAPagar ("BAIXA DE TÍTULO A PAGAR"): the open supplier and
// employee payables of a due period, filtered, several selectable at once,
// handed to the settlement screen TfrmBaixaContasPagar. Opened by the main
// window's "BAIXA PAGAMENTOS", and hidden by the payable entry screen, which
// settles one payable through baixarTituloPagar().
#include "financeiro/ListaNumeros.h"
#include "screens/base/TfrmModelo.h"

#include <QPointer>

class QAction;
class QCheckBox;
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

class TfrmBaixaDeTituloAPagar : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmBaixaDeTituloAPagar(QWidget* dono = nullptr);

    QTabWidget* RzPageControl1 = nullptr; // "Listagem", "Detalhes"
    QWidget* tsListagem = nullptr;
    QWidget* tsDetalhes = nullptr;
    QDateEdit* D1 = nullptr;
    QDateEdit* D2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QPushButton* btnMostrarTodos = nullptr;
    QPushButton* btnSair = nullptr;
    QLabel* Label23 = nullptr;
    Grade* DBGrid1 = nullptr;
    ModeloGrade* qryDebitosEmAberto = nullptr;
    QAction* acBaixarConta = nullptr;
    QAction* acExcluirLancamento = nullptr;

    // The hand-over to the settlement screen, as last written.
    QString ListaTitulos;
    int QtdeTitulos = 0;

    // Reads the list again (period, filter field and text).
    void lerLista();
    // "Mostrar Todos".
    void MostrarTodosClick();
    // Narrows the list to one open payable by its key alone, whatever its
    // due date (the entry screen's "coddebito = ..." filter); false when
    // the payable is not open.
    bool filtrarLancamento(qint64 coddebito);
    // Settles the current row (double click, a typed key, Enter); true when
    // a settlement was saved.
    bool DBGrid1DblClick();
    // "Baixar Conta (Parcial, Total ou Cheque)": the selected rows.
    bool BaixarContaClick();
    // "Excluir Lançamento": the current row.
    void ExcluirLancamentoClick();

protected:
    bool FormKeyDown(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montarListagem();
    void montarDetalhes();
    void mostrarQuantidade();
    void mostrarDetalhes();
    void carregar(class Consulta& q);
    // Checks the payables and opens the settlement screen for them.
    bool baixar(const ListaNumeros& chaves);

    qint64 lancamentoFiltrado_ = 0;
    QList<QLineEdit*> detalhes_;
};

extern QPointer<TfrmBaixaDeTituloAPagar> frmBaixaDeTituloAPagar;

// The entry screen's "Baixa de Contas a Pagar": settles one payable through a
// hidden menu owned by `dono` (the release check, then the settlement screen
// modally). A payable that is not open any more is told. True when a
// settlement was saved; errors are shown, never thrown.
bool baixarTituloPagar(QWidget* dono, qint64 coddebito);

} // namespace telvara::pagar

#pragma once
// TfrmControleCheques ("Controle de Cheques"): the received cheques with
// their search, situation, date and settlement filters and totals, and the
// moves of one cheque from the list's right-click menu (return unpaid, take
// out of custody or out of a deposit, change its number). Each move runs
// through ChequesRecebidos, refused when the cheque moved meanwhile.
#include "screens/base/Grade.h"
#include "screens/base/TfrmModelo.h"
#include "treasury/ControleChequesRepositorio.h"

#include <QPointer>

class QAction;
class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace telvara::tesouraria {

class TfrmControleCheques : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmControleCheques(QWidget* dono = nullptr);

    QLabel* lblBusca = nullptr;
    QLineEdit* Edit1 = nullptr;
    QButtonGroup* rgFiltros = nullptr;
    QButtonGroup* rgSituacao = nullptr;
    QButtonGroup* rgDatas = nullptr;
    QButtonGroup* rgQuitacao = nullptr;
    QDateEdit* dtInicial = nullptr;
    QDateEdit* dtFinal = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    ModeloGrade* qryLista = nullptr;
    Grade* DBGrid1 = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblQtde = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnManutencao = nullptr;
    QPushButton* btnSair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Devolver1 = nullptr;
    QAction* ReceberEmMaos1 = nullptr;
    QAction* RetiradaCustodia1 = nullptr;
    QAction* RetiradaDeposito1 = nullptr;
    QAction* AlterarNumero1 = nullptr;

    // Rows read at a time: the list grows by this much when the cursor or the
    // scroll bar reaches its end.
    static constexpr int PaginaCheques = 300;

    bool FormKeyDown(QKeyEvent* e) override;
    // The filter the screen's controls stand for.
    FiltroCheques filtro() const;

public slots:
    void AtualizarListaCheques();
    void Devolver1Click();
    // A cheque settled in person: its renegotiation (TfrmDevolucaoCheque).
    void ReceberEmMaos1Click();
    void RetiradaDeposito1Click();
    void RetiradaCustodia1Click();
    void AlterarNumero1Click();
    // "Relação de Cheques" of the list as filtered, read whole.
    void btnImprimirClick();
    // The cheque's history (double click or Enter on its row).
    void detalhar();
    // "MANUTENÇÃO DE CHEQUES" (TfrmManutencaoCheques).
    void btnManutencaoClick();
    void btnSairClick();

private:
    // The first `quantidade` rows of the filter, in the chosen order.
    void ler(int quantidade);
    // The list, its format and totals, the cursor on the first row.
    void atualizar(int quantidade);
    // The next page, when the list has more.
    void lerMais();
    // A title click: the statement sorts, from the first row.
    void ordenar(int coluna, Qt::SortOrder ordem);
    void montarFiltros(QVBoxLayout* v);
    void montarMenu();
    // The cheque under the cursor: its code, or 0 when the list is empty.
    qint64 codrecAtual() const;
    // The list read again, the cursor back on the same cheque.
    void releCom(qint64 codrec);
    // The withdrawals differ only in the action and their question.
    void retirar(AcaoCheque acao, const QString& pergunta);

    int lidas_ = 0;   // rows in the grid
    int pedidas_ = 0; // rows the last read asked for: fewer came, the list is whole
    bool lendo_ = false;
    QString ordem_;
    bool descendente_ = false;
};

extern QPointer<TfrmControleCheques> frmControleCheques;

} // namespace telvara::tesouraria

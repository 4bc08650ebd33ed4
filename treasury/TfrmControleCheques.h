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

    bool FormKeyDown(QKeyEvent* e) override;
    // The filter the screen's controls stand for.
    FiltroCheques filtro() const;

public slots:
    void AtualizarListaCheques();
    void Devolver1Click();
    void RetiradaDeposito1Click();
    void RetiradaCustodia1Click();
    void AlterarNumero1Click();
    // The cheque's history (double click or Enter on its row).
    void detalhar();
    void naoDisponivel();
    void btnSairClick();

private:
    void montarFiltros(QVBoxLayout* v);
    void montarMenu();
    // The cheque under the cursor: its code, or 0 when the list is empty.
    qint64 codrecAtual() const;
    // The list read again, the cursor back on the same cheque.
    void releCom(qint64 codrec);
    // The withdrawals differ only in the action and their question.
    void retirar(AcaoCheque acao, const QString& pergunta);
};

extern QPointer<TfrmControleCheques> frmControleCheques;

} // namespace telvara::tesouraria

#pragma once
// TfrmChecagem ("Checagem"): the reconciliation of the closed cash. Left the
// entries awaiting reconciliation ("TÍTULOS A CONCILIAR"), right the
// reconciled ones ("TÍTULOS CONCILIADOS"), each with its filter and totals.
// A double click or Enter marks an entry on the left and takes the
// reconciliation off an entry on the right; the pop-up menu of the left list
// reconciles, sends back to the desk and processes cancellations; "ENCERRAR"
// closes the reconciliation of every reconciled entry (privileged users).
// The rules and statements are in ConciliacaoRepositorio.
#include "screens/base/TfrmMultiTela.h"
#include "treasury/ConciliacaoRepositorio.h"

#include <QPointer>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
} // namespace telvara

namespace telvara::tesouraria {

class TfrmChecagem : public TfrmMultiTela {
    Q_OBJECT
public:
    explicit TfrmChecagem(QWidget* dono = nullptr);

    QPushButton* btnAtualizar = nullptr;
    QPushButton* btnSair = nullptr;
    QLineEdit* edtFiltro = nullptr;       // over "TÍTULOS A CONCILIAR"
    QComboBox* cbFiltro = nullptr;
    ModeloGrade* qryValoresAnaliticos = nullptr;
    Grade* RzDBGrid1 = nullptr;
    QPushButton* btnPedidos = nullptr;
    QLabel* lblQuantidade = nullptr;
    QLabel* lblValorTotal = nullptr;
    QLineEdit* edtFiltroConciliado = nullptr; // over "TÍTULOS CONCILIADOS"
    QComboBox* cbFiltroConciliado = nullptr;
    ModeloGrade* qryConciliado = nullptr;
    Grade* RzDBGrid2 = nullptr;
    QPushButton* btnEncerrar = nullptr;
    QLabel* lblQuantidadeConciliado = nullptr;
    QLabel* lblValorConciliado = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    QMenu* PopupConciliar = nullptr;
    QAction* CONCILIAR1 = nullptr;
    QAction* CONCILIARTODOS1 = nullptr;
    QAction* EXCLUIRLANCAMENTO1 = nullptr;
    QAction* ALTERARRECIBOS1 = nullptr;
    QAction* ALTERARFORMADERECEBIMENTO1 = nullptr;
    QAction* VERMOTIVO1 = nullptr;
    QAction* PROCESSARCANCELAMENTO1 = nullptr;
    QAction* VOLTARPARARECEBIMENTOS1 = nullptr;

    // The panel "EDITAR NÚMERO DOS RECIBOS".
    QFrame* pnlRecibos = nullptr;
    QLineEdit* edtPedidosRecibo = nullptr;
    QLineEdit* edtRecibos = nullptr;
    QPushButton* btnSalvarRecibos = nullptr;
    QPushButton* btnFecharRecibos = nullptr;

    // Reads both lists and their totals again ("Atualizar [F5]").
    void AtualizaGrades();
    void CarregaAConciliar();
    void CarregaConciliados();

public slots:
    void marcarLinha(int linha);
    void desfazerLinha(int linha);
    void CONCILIAR1Click();
    void CONCILIARTODOS1Click();
    void EXCLUIRLANCAMENTO1Click();
    void ALTERARRECIBOS1Click();
    void ALTERARFORMADERECEBIMENTO1Click();
    void VERMOTIVO1Click();
    void PROCESSARCANCELAMENTO1Click();
    void VOLTARPARARECEBIMENTOS1Click();
    void btnEncerrarClick();
    void btnPedidosClick();
    void btnSalvarRecibosClick();
    void fecharPainelRecibos();

protected:
    bool FormKeyDown(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montar();
    void montarMenu();
    FiltroConciliacao filtro(QLineEdit* texto, QComboBox* campo) const;
    // The cursor row's receivable of the left list, or 0 when the list is empty.
    qint64 codrecAtual() const;
    // Shows a refusal and reads the lists again (the row may have moved).
    void recusar(const ResultadoConciliacao& r);
};

extern QPointer<TfrmChecagem> frmChecagem;

// The opener of the main window: only users of UsuariosPrivilegiados may
// open the screen; any other gets "Usuário sem acesso" and nothing opens.
void abrirChecagem(QWidget* dono, QMdiArea* area);

} // namespace telvara::tesouraria

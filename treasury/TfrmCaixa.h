#pragma once
// TfrmCaixa ("CAIXA"): the monthly cash book. Left the month's closed
// entries ("TÍTULOS CAIXA") with their filter, quantity and total; right the
// "RESUMO DO CAIXA": previous balance, the month's total, final balance and
// the totals per payment form. Prints the summary alone or the whole book.
// The rules and statements are in LivroCaixaRepositorio.
#include "screens/base/TfrmMultiTela.h"
#include "treasury/LivroCaixaRepositorio.h"

#include <QPointer>

class QAction;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;

namespace telvara {
class Grade;
class ModeloGrade;
} // namespace telvara

namespace telvara::tesouraria {

class TfrmCaixa : public TfrmMultiTela {
    Q_OBJECT
public:
    explicit TfrmCaixa(QWidget* dono = nullptr);

    static const QStringList& meses(); // "JANEIRO" .. "DEZEMBRO"

    QPushButton* btnAtualizar = nullptr;
    QComboBox* cbMes = nullptr;
    QSpinBox* spAno = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;
    QLineEdit* edtFiltro = nullptr;
    QComboBox* cbFiltro = nullptr;
    ModeloGrade* qryConciliado = nullptr;
    Grade* RzDBGrid1 = nullptr;
    QLabel* lblQuantidade = nullptr;
    QLabel* lblValorTotal = nullptr;
    QLabel* lblSaldoAnterior = nullptr;
    QLabel* lblTotalMes = nullptr;
    QLabel* lblSaldoFinal = nullptr;
    ModeloGrade* qryResumo = nullptr;
    Grade* RzDBGrid2 = nullptr;
    QMenu* PopupCaixa = nullptr;
    QAction* EstornarLancamento1 = nullptr;
    // The panel "ALTERAR DATA".
    QFrame* pnlAlterarData = nullptr;
    QLabel* lblClienteData = nullptr;
    QDateEdit* dtData = nullptr;
    QPushButton* btnSalvarData = nullptr;
    QPushButton* btnFecharData = nullptr;

    // Reads the list and every figure again ("Atualizar [F5]").
    void Atualizar();

public slots:
    void btnImprimirClick();
    void EstornarLancamento1Click();
    void abrirAlterarData(int linha);
    void btnSalvarDataClick();
    void fecharAlterarData();

protected:
    bool FormKeyDown(QKeyEvent* e) override;

private:
    void montar();
    FiltroLivroCaixa filtro() const;
    void limparFiguras();
    FigurasCaixa figuras_;
    qint64 codrecData_ = 0;
};

extern QPointer<TfrmCaixa> frmCaixa;

} // namespace telvara::tesouraria

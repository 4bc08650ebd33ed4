#pragma once
// TfrmRelVendaCategoria ("Relação de Vendas por Categoria"): the internal
// orders of a period by sales category, customer and the state of their
// service, with the total of exactly the listed orders; the service of the
// chosen order is finalized, reopened or turned into a service order, and the
// listing or the service order is printed.
#include "printing/TextReport.h"
#include "screens/base/TfrmModelo.h"

#include <QDate>
#include <QPointer>

class QAction;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace telvara {
class Grade;
class ModeloPaginado;
}

namespace telvara::vendas {

struct FiltroVendaCategoria;

class TfrmRelVendaCategoria : public TfrmModelo {
    Q_OBJECT
public:
    // `hoje`: the day the period ends at (invalid: the workstation's date).
    explicit TfrmRelVendaCategoria(QWidget* dono = nullptr, QDate hoje = {});

    QComboBox* DBLookupComboBox1 = nullptr;  // "Categoria"
    QDateEdit* dt1 = nullptr;
    QDateEdit* dt2 = nullptr;
    QLineEdit* Edit1 = nullptr;              // "Busca de Cliente"
    QButtonGroup* RadioGroup1 = nullptr;     // "Finalização do serviço"
    QLabel* lblTotal = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;
    ModeloPaginado* qryLista = nullptr;  // read a page at a time
    Grade* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* FINALIZAR1 = nullptr;
    QAction* REABRIR1 = nullptr;
    QAction* CRIAROS1 = nullptr;
    QAction* IMPRIMIRORDEMSERVIO1 = nullptr;
    // The finalization panel.
    QFrame* pnlFinal = nullptr;
    QDateEdit* edtDate = nullptr;
    QLabel* lblPedido = nullptr;
    QLabel* lblCliente = nullptr;
    QPushButton* btnEncerrar = nullptr;      // "Finalizar"
    QToolButton* AdvGlowButton1 = nullptr;   // "X"

    TextReport RDprint1;  // the listing
    TextReport RDprint2;  // the service order

    bool FormKeyDown(QKeyEvent* e) override;

public slots:
    void btnPesquisarClick();
    void btnImprimirClick();
    void FINALIZAR1Click();
    void btnEncerrarClick();
    void AdvGlowButton1Click();
    void REABRIR1Click();
    void CRIAROS1Click();
    void IMPRIMIRORDEMSERVIO1Click();
    void btnSairClick();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    FiltroVendaCategoria filtro() const;
    // The order of the current row; 0 when the list is empty.
    qint64 pedidoAtual() const;
    bool listaVazia();
    void voltarAoPedido(qint64 numped);
    void fecharPainel();
    qint64 pedidoDoPainel_ = 0;
};

extern QPointer<TfrmRelVendaCategoria> frmRelVendaCategoria;

} // namespace telvara::vendas

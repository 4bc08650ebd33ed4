#pragma once
// TfrmProcChamado ("LOCALIZAR CHAMADOS"): lists calls with filters and
// colours, loads the chosen call into the call screen, and opens the seal
// editing of a call. TfrmEdicaoEtiquetasLacres ("EDIÇÃO DE ETIQUETAS E
// LACRES"): the equipment, parts, seals and labels of one call, reaching the
// equipment dialog also for calls the call screen no longer edits.
#include "screens/base/LeituraParalela.h"
#include "screens/base/TfrmModelo.h"

#include <QPointer>
#include <functional>

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::chamados {

struct FiltroChamados;

class TfrmProcChamado : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmProcChamado(QWidget* dono = nullptr);

    QLineEdit* Edit1 = nullptr;
    QComboBox* ComboBox1 = nullptr;       // "CATEGORIA"
    QButtonGroup* RadioGroup1 = nullptr;  // "FILTRO 01": 0 ABERTO, 1 FECHADO, 2 TODOS
    QButtonGroup* RadioGroup2 = nullptr;  // "FILTRO 02": 0 EM ATENDIMENTO, 1 PENDENTE, 2 FINALIZADO, 3 TODOS
    QLabel* lblQuantidade = nullptr;
    Grade* RzDBGrid1 = nullptr;
    ModeloGrade* qryChamados = nullptr;
    QAction* INCLUSOEDIODELACRES1 = nullptr;
    QPushButton* btnSair = nullptr;

    // The call screen's load of a call.
    std::function<void(qint64 codchamado)> aoCarregar;
    // "Today" of the colours (tests fix it).
    QDate hoje = QDate::currentDate();

    FiltroChamados filtro() const;
    // Reads more rows of the same list (the grid scrolled to its end).
    void lerMais();
    // Whether the number of calls that match is still being counted (a
    // worker counts when the first page is full; the label shows the rows
    // read until then).
    bool contando() const { return contagem_.ativa(); }

    bool FormKeyDown(QKeyEvent* e) override;

public slots:
    void Edit1Change();
    void RzDBGrid1DblClick(int linha);
    void INCLUSOEDIODELACRES1Click();
    void btnSairClick();

signals:
    // The count of the calls that match arrived and is in the label.
    void contagemLida();

private:
    void ler(int quantidade, bool contar);
    void ordenar(int coluna, Qt::SortOrder ordem);
    int lidas_ = 0;
    int pedidas_ = 0;
    int total_ = 0; // -1 while counting
    // The list's order set by a title click (a new search goes back to newest first).
    QString campoOrdem_;
    bool descendente_ = false;
    LeituraParalela contagem_;
};

class TfrmEdicaoEtiquetasLacres : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmEdicaoEtiquetasLacres(qint64 codchamado, QWidget* dono = nullptr);

    QLabel* lblChamado = nullptr;
    QLabel* lblCliente = nullptr;
    QLabel* lblCodCli = nullptr;   // hidden
    QLabel* lblTecnico = nullptr;  // hidden
    QPushButton* btnSair = nullptr;
    QTabWidget* RzPageControl1 = nullptr;
    Grade* RzDBGrid2 = nullptr;    // equipment of the call
    ModeloGrade* qryEquipChamado = nullptr;
    Grade* RzDBGrid1 = nullptr;    // every equipment of the customer
    ModeloGrade* qryEquipamentos = nullptr;
    Grade* grdItens = nullptr;
    ModeloGrade* qryItens = nullptr;
    Grade* grdItensTroca = nullptr;
    ModeloGrade* qryItensTroca = nullptr;
    Grade* grdSelos = nullptr;
    ModeloGrade* qrySelos = nullptr;
    Grade* grdLacres = nullptr;
    ModeloGrade* qryLacres = nullptr;

    qint64 codChamado() const { return codchamado_; }
    bool FormKeyDown(QKeyEvent* e) override;

public slots:
    void RzDBGrid1DblClick(int linha);
    void btnSairClick();
    // After the equipment dialog: seals, the customer's equipment and labels again.
    void lerListas();

private:
    qint64 codchamado_;
};

extern QPointer<TfrmProcChamado> frmProcChamado;
extern QPointer<TfrmEdicaoEtiquetasLacres> frmEdicaoEtiquetasLacres;

} // namespace telvara::chamados

#pragma once
// TfrmConsultaProdutos ("Consulta de Produtos"): look up products and services
// with stock and price from anywhere (F7), and report a product missing from
// stock. The search runs as the user types; the base keys F3/F7/F12 are off.
#include "screens/base/TfrmModelo.h"

#include "screens/base/LeituraParalela.h"

#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QAction;

namespace telvara {

class Grade;
class ModeloGrade;

class TfrmConsultaProdutos : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmConsultaProdutos(QWidget* dono = nullptr);

    // Components.
    QLabel* lblPrompt = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* lblQuantidade = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QButtonGroup* filtros = nullptr;
    QPushButton* btnSair = nullptr;
    Grade* DBGrid1 = nullptr;
    ModeloGrade* qryProd = nullptr;
    QFrame* pnlFalta = nullptr;
    QLabel* lblProdutoFalta = nullptr;
    QLineEdit* edtQTDE = nullptr;
    QLabel* lblEstoqueFalta = nullptr;
    QPushButton* btnFalta = nullptr;
    QPushButton* AdvGlowButton2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* INFORMARFALTANOESTOQUE1 = nullptr;

    // The search on the server now (typing schedules it; tests may call it).
    // The first rows are read and shown at once; when there are more, the
    // rest is read by a worker thread on a connection of its own and
    // replaces them when it arrives (restoLido), typing meanwhile narrowing
    // what is on screen.
    void buscar();
    // The pause after the last keystroke before the list is read again
    // (the single-shot timer "tmrBusca").
    static constexpr int PausaBuscaMs = 250;
    // The rows read at once on the screen's thread.
    static inline int PrimeiraPagina = 1000;
    // Whether the rest of the last search is still being read.
    bool lendoResto() const { return resto_.ativa(); }
    int filtroAtual() const;

    bool FormKeyDown(QKeyEvent* e) override;

signals:
    // The rest of a search arrived (or failed) and is on screen.
    void restoLido();

public slots:
    void Edit1Change();
    void RadioGroup1Click();
    void CheckBox1Click();
    void INFORMARFALTANOESTOQUE1Click();
    void btnFaltaClick();
    void AdvGlowButton2Click();
    void btnSairClick();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void receberResto(LinhasLidas&& lidas, const QString& erro);
    void centralizarPainel();
    void mostrarPainel(bool mostrar);
    QTimer* busca_ = nullptr;
    void mostrarQuantidade();
    Consulta qry_;
    int linhaFalta_ = -1;
    // What the rows in the list were read with.
    QString lidoTexto_;
    int lidoFiltro_ = -1;
    bool lidoEstoque_ = false;
    // The rest of the last search, read by a worker.
    LeituraParalela resto_;
};

// F7 of every screen: the lookup, modal over `dono`, freed when it closes.
void abrirConsultaProdutos(QWidget* dono);

extern QPointer<TfrmConsultaProdutos> frmConsultaProdutos;

} // namespace telvara

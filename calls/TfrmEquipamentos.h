#pragma once
// TfrmEquipamentos ("EQUIPAMENTOS"): one equipment of one call, with the
// service done, the parts used and removed and the seals and labels used on it.
#include "screens/base/Registro.h"
#include "screens/base/TfrmModelo.h"

#include <QPointer>
#include <functional>

class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::chamados {

class TfrmEquipamentos : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmEquipamentos(QWidget* dono = nullptr);
    ~TfrmEquipamentos() override;

    // The blink interval of the removed-parts title.
    static constexpr int IntervaloPiscar = 1000;

    // The record, prepared by the caller: a new row (insert mode) or an
    // existing one (edit mode).
    Registro tblEquipamentos;
    void prepararNovo(qint64 codchamado, int codequipamento);
    void prepararExistente(qint64 codID);

    QPushButton* btnSair = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnAlterar = nullptr;
    QPlainTextEdit* edtDefeito = nullptr;
    QLabel* lblTecnico = nullptr;   // hidden
    QLabel* lblCodCli = nullptr;    // hidden
    QLabel* lblChamado = nullptr;
    QLabel* lblCliente = nullptr;
    QLabel* lblItens = nullptr;     // "ITENS LANÇADOS:" count
    QTabWidget* RzPageControl1 = nullptr;
    // Parts used.
    QLineEdit* edtCodProd = nullptr;
    QLineEdit* edtQt = nullptr;
    QLineEdit* edtSerial = nullptr;
    QLabel* lblDescricao = nullptr;
    QLabel* lblUnd = nullptr;
    QLabel* lblRef = nullptr;
    QLabel* lblEstoque = nullptr;
    QPushButton* btnInserir = nullptr;
    Grade* grdItens = nullptr;
    ModeloGrade* qryItens = nullptr;
    QAction* EXCLUIRITEM1 = nullptr;
    // Parts removed.
    QLabel* pnlTituloTroca = nullptr;
    QLineEdit* edtCodTroca = nullptr;
    QLineEdit* edtQtTroca = nullptr;
    QLineEdit* edtSerialTroca = nullptr;
    QLabel* lblDescricaoTroca = nullptr;
    QLabel* lblUndTroca = nullptr;
    QLabel* lblRefTroca = nullptr;
    QLabel* lblEstoqueTroca = nullptr;
    QPushButton* btnInserirTroca = nullptr;
    Grade* grdItensTroca = nullptr;
    ModeloGrade* qryItensTroca = nullptr;
    QAction* EXCLUIRITEM2 = nullptr;
    // Seals and labels.
    Grade* RzDBGrid5 = nullptr;     // "UTILIZADOS"
    ModeloGrade* qrySelosUsados = nullptr;
    QDateEdit* dt1 = nullptr;       // "DATA DE USO"
    QLineEdit* Edit1 = nullptr;     // filter of the available ones
    Grade* RzDBGrid3 = nullptr;     // "DISPONÍVEIS"
    ModeloGrade* qrySelosDisponiveis = nullptr;
    QTimer* Timer1 = nullptr;

    // Runs when the dialog is left by "Sair [ESC]" (the caller reads its lists again).
    std::function<void()> aoSair;

    qint64 codChamado() const;
    int codTecnico() const;
    int codCliente() const;
    qint64 codID() const;
    // The blink's current colours: true = navy with white text.
    bool tituloAceso() const { return aceso_; }

    bool FormKeyDown(QKeyEvent* e) override;

public slots:
    void dscEquipamentosDataChange();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnAlterarClick();
    void btnSairClick();
    void edtCodProdChange();
    void edtCodTrocaChange();
    void btnInserirClick();
    void btnInserirTrocaClick();
    void EXCLUIRITEM1Click();
    void EXCLUIRITEM2Click();
    void Edit1Change();
    void RzDBGrid3DblClick(int linha);
    void RzDBGrid5DblClick(int linha);
    void Timer1Timer();
    // Enter in a code field: the product search when no product has the code.
    void procurarProduto(QLineEdit* codigo);

private:
    void lerPecas();
    void lerSelos();
    void mostrarProduto(QLineEdit* codigo, QLabel* d, QLabel* u, QLabel* r, QLabel* e, QPushButton* inserir);
    void inserirPeca(bool troca);
    bool aceso_ = false;
};

extern QPointer<TfrmEquipamentos> frmEquipamentos;

} // namespace telvara::chamados

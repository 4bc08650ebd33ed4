#pragma once
// TfrmTransferenciaNumerarios ("Transferencia de Numerários"): the ledger of
// the firm's accounts ("Lista") and one movement ("Detalhes"): a transfer
// between two accounts, a capital contribution ("APORTE CAPITAL"), the edit
// of a movement's amount and date, its deletion. A transfer's two rows are
// written, changed and deleted together.
#include "screens/base/Grade.h"
#include "screens/base/TfrmModelo.h"
#include "treasury/MovimentoCaixaRepositorio.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace telvara::tesouraria {

class TfrmTransferenciaNumerarios : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmTransferenciaNumerarios(QWidget* dono = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QWidget* tsDetalhes = nullptr;
    QWidget* tsLista = nullptr;
    QLineEdit* edtBuscar = nullptr;
    ModeloGrade* qryMov = nullptr;
    Grade* DBGrid1 = nullptr;
    QLineEdit* edtValor = nullptr;
    QLineEdit* edtExtenso = nullptr;
    QDateEdit* dtData = nullptr;
    QComboBox* cbOrigem = nullptr;
    QComboBox* cbDestino = nullptr;
    QLineEdit* edtHistorico = nullptr;
    QCheckBox* chkAporte = nullptr;
    QLabel* lblContaGerencial = nullptr;
    QComboBox* cbContaGerencial = nullptr;
    QPushButton* btnNovo = nullptr;
    QPushButton* btnEditar = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnSair = nullptr;

public slots:
    void btnNovoClick();
    void btnEditarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnSairClick();

private:
    enum class Modo { Repouso, Novo, Edicao };
    void montarDetalhes();
    void lerLista();
    void lerContas();
    void mostrarLinha(int linha);
    void modo(Modo m);
    void aporteMudou();
    static int codigoEscolhido(const QComboBox* c);
    static void escolherCodigo(QComboBox* c, int codigo);

    MovimentoCaixaRepositorio repo_;
    Modo modo_ = Modo::Repouso;
    // The row last shown: its number, amount and date as read.
    qint64 codMov_ = 0;
    Dinheiro valorLido_;
    QDate dataLida_;
};

extern QPointer<TfrmTransferenciaNumerarios> frmTransferenciaNumerarios;

} // namespace telvara::tesouraria

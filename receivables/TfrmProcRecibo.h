#pragma once
// TfrmProcRecibo ("PROCURA RECIBO"): the receipt search of the receipt
// editor. Lists the receipts with their customers by customer name or receipt
// number and by state, settled rows in blue and cancelled ones struck out;
// its pop-up menu settles, cancels, reprints (through the editor that opened
// it) and reopens the receipt of the current row.
//
// The receipts of the chosen "Filtro:" and "FILTRO:" are read once (at
// opening, at a change of either choice and after an action); a keystroke in
// the text box only narrows the rows read, so that it answers at once with
// hundreds of thousands of receipts.
#include "receivables/AcoesRecibo.h"
#include "screens/base/TfrmModelo.h"

#include <QPointer>

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::receber {

class TfrmRecibo;

class TfrmProcRecibo : public TfrmModelo {
    Q_OBJECT
public:
    // `editor` loads and prints the receipt "Imprimir" asks for.
    explicit TfrmProcRecibo(TfrmRecibo* editor);

    QLineEdit* Edit1 = nullptr;          // "Digite o nome do cliente desejado:"
    QButtonGroup* rgFiltro = nullptr;    // "Filtro:" Cliente, Nº Recibo
    QComboBox* cbSituacao = nullptr;     // "FILTRO:" TODOS, QUITADOS, EM ABERTO, CANCELADOS
    QLabel* lblQuantidade = nullptr;
    Grade* DBGrid1 = nullptr;
    ModeloGrade* qryRecibo = nullptr;
    QPushButton* btnSair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* QuitarRecibo1 = nullptr;
    QAction* Cancelar1 = nullptr;
    QAction* Imprimir1 = nullptr;
    QAction* EstornarQuitacao1 = nullptr;

    bool FormKeyDown(QKeyEvent* e) override;

public slots:
    void Edit1Change();
    void QuitarRecibo1Click();
    void Cancelar1Click();
    void Imprimir1Click();
    void EstornarQuitacao1Click();
    void btnSairClick();

private:
    // The receipt of the current row, 0 when the list is empty.
    int reciboAtual() const;
    // Reads the list of the chosen choices again, narrowed by the text.
    void lerLista();
    // Reads the list again and puts the cursor back on the receipt.
    void lerDeNovo(int codrecibo);
    // The right of UsuariosPrivilegiados and the state of the row; false after saying why not.
    bool podeMudar(int linha);

    QPointer<TfrmRecibo> editor_;
    AcoesRecibo acoes_;
};

// Opens the search modally over the editor.
void procurarRecibo(TfrmRecibo* editor);

extern QPointer<TfrmProcRecibo> frmProcRecibo;

} // namespace telvara::receber

/*
 * Builds the common search window and drives it: each change of the text runs the subclass's lista
 * into the grid model, and a chosen row goes to the subclass's escolher.
 */
#include "treasury/PesquisaTesouraria.h"

#include "core/Protegido.h"
#include "cadastros/TfrmProcCliente.h"
#include "screens/base/ComponentesTela.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace telvara::tesouraria {

// Doesn't load the list: lista is pure virtual and can't be reached while this constructor runs. A
// subclass that wants rows at opening calls Edit1Change in its own constructor.
PesquisaTesouraria::PesquisaTesouraria(QWidget* dono, const QString& nome, const QString& titulo,
                                       const QString& prompt, const QString& nomeModelo,
                                       const QList<ColunaGrade>& colunas)
    : TfrmModelo(dono) {
    setObjectName(nome);
    setWindowTitle(titulo);
    resize(820, 480);
    modelo_ = novoModelo(this, nomeModelo, colunas);
    const TelaBusca c = montarTelaBusca(this, prompt, modelo_);
    Edit1 = c.edit;
    DBGrid1 = c.grade;
    btnSair = c.sair;
    connect(Edit1, &QLineEdit::textChanged, this, protegido(this, &PesquisaTesouraria::Edit1Change));
    connect(DBGrid1, &Grade::escolhido, this, protegido(this, &PesquisaTesouraria::DBGrid1DblClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &PesquisaTesouraria::btnSairClick));
}

bool PesquisaTesouraria::FormKeyDown(QKeyEvent* e) {
    if (e->key() == Qt::Key_Down && Edit1->hasFocus()) {
        DBGrid1->setFocus();
        return true;
    }
    return TfrmModelo::FormKeyDown(e);
}

// The first row is selected after each load, so there is a current row without using the mouse.
void PesquisaTesouraria::Edit1Change() {
    Consulta q = lista(Edit1->text());
    carregarLista(modelo_, q);
    if (modelo_->linhas() > 0) DBGrid1->selecionarLinha(0);
}

void PesquisaTesouraria::DBGrid1DblClick(int linha) {
    // Keeps the promise made to escolher that the row exists, also for -1 or an empty list.
    if (linha < 0 || linha >= modelo_->linhas()) return;
    escolher(linha);
}

void PesquisaTesouraria::btnSairClick() { reject(); }

} // namespace telvara::tesouraria

/*
 * Drives a search window: a change of the text calls Edit1Change, and choosing a row stores its
 * key, closes the window and reports the key. The widgets must exist before ligarBusca connects
 * them, so montarBuscaSimples comes first.
 */
#include "sales/TfrmBuscaVendas.h"

#include "cadastros/TfrmProcCliente.h"
#include "core/Protegido.h"
#include "screens/base/Grade.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace telvara::vendas {

TfrmBuscaVendas::TfrmBuscaVendas(QWidget* dono, const QString& campoChave)
    : TfrmModelo(dono), campoChave_(campoChave) {}

void TfrmBuscaVendas::montarBuscaSimples(const QString& prompt) {
    const TelaBusca t = montarTelaBusca(this, prompt, qryLista, QStringLiteral("RzDBGrid1"));
    Edit1 = t.edit;
    RzDBGrid1 = t.grade;
    btnSair = t.sair;
}

void TfrmBuscaVendas::ligarBusca() {
    connect(Edit1, &QLineEdit::textChanged, this, protegido(this, &TfrmBuscaVendas::Edit1Change));
    connect(RzDBGrid1, &Grade::escolhido, this, protegido(this, &TfrmBuscaVendas::RzDBGrid1DblClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmBuscaVendas::btnSairClick));
    // Called once by hand, as if the text had changed, before the user types.
    Edit1Change();
}

void TfrmBuscaVendas::esticarColuna(int coluna) {
    RzDBGrid1->horizontalHeader()->setSectionResizeMode(coluna, QHeaderView::Stretch);
}

void TfrmBuscaVendas::irParaPrimeiraLinha() {
    if (qryLista->linhas() > 0) RzDBGrid1->selecionarLinha(0);
}

bool TfrmBuscaVendas::FormKeyDown(QKeyEvent* e) {
    // The base class goes first; a key it handles does not reach the Down shortcut.
    if (TfrmModelo::FormKeyDown(e)) return true;
    if (e->key() == Qt::Key_Down && Edit1->hasFocus()) {
        RzDBGrid1->setFocus();
        return true;
    }
    return false;
}

bool TfrmBuscaVendas::podeEscolher(qint64) { return true; }

void TfrmBuscaVendas::RzDBGrid1DblClick(int linha) {
    // A row outside the list chooses nothing, which covers an empty list too.
    if (linha < 0 || linha >= qryLista->linhas()) return;
    const qint64 chave = qryLista->valor(linha, campoChave_).toLongLong();
    if (!podeEscolher(chave)) return;
    escolha_ = chave;
    // escolha_ is already set when accept() closes the window; aoEscolher runs last, after that.
    accept();
    if (aoEscolher) aoEscolher(chave);
}

void TfrmBuscaVendas::btnSairClick() { reject(); }

} // namespace telvara::vendas

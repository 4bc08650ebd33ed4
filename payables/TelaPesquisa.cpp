/*
 * Gives the search dialogs their common frame: montar builds the text box, montarLista the grid
 * and the exit button, and the derived class's pesquisar fills the grid through carregar. montar
 * comes first because montarLista extends the layout it returns, and both must have run before a
 * list is loaded or a key handled. A pick stores the code and the row index, then accepts the
 * dialog.
 */
#include "payables/TelaPesquisa.h"

#include "core/Protegido.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"
#include "screens/base/LigacoesCampos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::pagar {

TelaPesquisa::TelaPesquisa(QWidget* dono, const QString& campoCodigo) : TfrmModelo(dono), campoCodigo_(campoCodigo) {}

QVBoxLayout* TelaPesquisa::montar(const QString& titulo, const QString& rotuloTexto, QLayout* aoLado) {
    setWindowTitle(titulo);
    auto* v = new QVBoxLayout(Panel2);
    auto* g = new QGridLayout;
    g->addWidget(rotulo(Panel2, QStringLiteral("lblPesquisa"), rotuloTexto), 0, 0);
    edtPesquisa = campo(Panel2, QStringLiteral("edtPesquisa"));
    g->addWidget(edtPesquisa, 1, 0);
    // The extra controls span both rows, beside the caption and the box.
    if (aoLado) g->addLayout(aoLado, 0, 1, 2, 1);
    g->setColumnStretch(0, 1);
    v->addLayout(g);
    caixaDePesquisa(edtPesquisa, protegido([this] { pesquisar(); }));
    return v;
}

ModeloGrade* TelaPesquisa::montarLista(QVBoxLayout* v, const QString& nomeModelo, const QList<ColunaGrade>& colunas) {
    modelo_ = novoModelo(this, nomeModelo, colunas);
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), modelo_);
    v->addWidget(DBGrid1, 1);
    auto* h = new QHBoxLayout;
    h->addStretch();
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    h->addWidget(btnSair);
    v->addLayout(h);
    connect(DBGrid1, &Grade::escolhido, this, protegido(this, &TelaPesquisa::escolher));
    connect(btnSair, &QPushButton::clicked, this, protegido([this] { reject(); }));
    return modelo_;
}

void TelaPesquisa::carregar(Consulta& q) {
    modelo_->carregar(q);
    if (modelo_->linhas() > 0) DBGrid1->selecionarLinha(0);
}

void TelaPesquisa::escolher(int linha) {
    // With an empty list a pick does nothing and the dialog stays open.
    if (linha < 0 || linha >= modelo_->linhas()) return;
    escolhido_ = modelo_->valor(linha, campoCodigo_).toInt();
    linhaEscolhida_ = linha;
    accept();
}

QVariant TelaPesquisa::valorEscolhido(const QString& campo) const {
    // Only the row index is kept and the field is read from the model now, so ask for it before
    // the list is loaded again.
    if (linhaEscolhida_ < 0 || linhaEscolhida_ >= modelo_->linhas()) return {};
    return modelo_->valor(linhaEscolhida_, campo);
}

bool TelaPesquisa::FormKeyDown(QKeyEvent* e) {
    if (TfrmModelo::FormKeyDown(e)) return true;
    if (e->key() == Qt::Key_Down && edtPesquisa->hasFocus()) {
        DBGrid1->setFocus();
        // Reaching the grid without a current row would leave Enter nothing to pick.
        if (DBGrid1->linhaAtual() < 0 && modelo_->linhas() > 0) DBGrid1->selecionarLinha(0);
        return true;
    }
    return false;
}

} // namespace telvara::pagar

/*
 * Drives a pick list whose SQL comes from a function given to the constructor. The list is read
 * once with the field still empty, then again into the same model whenever the text changes.
 * Choosing a row stores its key and accepts the dialog, and the accepted signal is what
 * escolherNaBusca waits for to copy that key.
 */
#include "receivables/TfrmBuscaNota.h"

#include "cadastros/TfrmProcCliente.h"
#include "core/Protegido.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace telvara::receber {

TfrmBuscaNota::TfrmBuscaNota(QWidget* dono, const QString& nome, const QString& titulo, const QString& prompt,
                             const QList<ColunaGrade>& colunas, const QString& campoChave, Comando comando)
    : TfrmModelo(dono), campoChave_(campoChave), comando_(std::move(comando)) {
    setObjectName(nome);
    setWindowTitle(titulo);
    resize(720, 460);
    qryLista = novoModelo(this, QStringLiteral("qryLista"), colunas);
    const TelaBusca t = montarTelaBusca(this, prompt, qryLista);
    Edit1 = t.edit;
    DBGrid1 = t.grade;
    btnSair = t.sair;
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    connect(Edit1, &QLineEdit::textChanged, this, protegido(this, &TfrmBuscaNota::Edit1Change));
    connect(DBGrid1, &Grade::escolhido, this, protegido(this, &TfrmBuscaNota::DBGrid1DblClick));
    connect(btnSair, &QPushButton::clicked, this, protegido([this] { reject(); }));
    // This first listing is a direct call, outside the wrapped signal handlers, so it needs its
    // own error handling.
    tentarEAvisar([this] { Edit1Change(); });
}

void TfrmBuscaNota::Edit1Change() {
    QVariantList valores;
    const QString sql = comando_(Edit1->text(), &valores);
    carregarLista(qryLista, sql, valores);
    if (qryLista->linhas() > 0) DBGrid1->selecionarLinha(0);
}

void TfrmBuscaNota::DBGrid1DblClick(int linha) {
    if (linha < 0 || linha >= qryLista->linhas()) return;
    // The key must be stored before accept(), because escolherNaBusca reads it while the accepted
    // signal is being handled.
    escolha_ = qryLista->valor(linha, campoChave_).toString();
    accept();
}

bool TfrmBuscaNota::FormKeyDown(QKeyEvent* e) {
    if (TfrmModelo::FormKeyDown(e)) return true;
    if (e->key() == Qt::Key_Down && Edit1->hasFocus()) {
        DBGrid1->setFocus();
        return true;
    }
    return false;
}

} // namespace telvara::receber

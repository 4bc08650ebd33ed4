#include "screens/base/AbrirTela.h"

namespace telvara {

void mostrarNaoModal(TfrmMultiTela* tela, QMdiArea* area) {
    if (!tela) return;
    if (QMdiSubWindow* j = tela->colocarEm(area)) {
        j->show();
        j->raise();
        if (area) area->setActiveSubWindow(j);
        tela->FormShow();
    } else {
        tela->show();
        tela->raise();
    }
}

} // namespace telvara

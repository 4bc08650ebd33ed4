#pragma once
// The two ways a screen is opened, written once for every caller.
//
// Dialog screen: create it (owner = the caller), keep it in its reference,
// show it modally, then free it and empty the reference, also when creating
// or showing it throws.
//   abrirDialogo(frmCadCliente, [dono] { return new TfrmCadCliente(dono); });
//
// Non-modal screen: create it only when its reference is empty, put it in the
// work area, show it and bring it to the front; it frees itself when closed,
// which empties the reference.
//   abrirNaoModal(frmAberturaChamado, area, [dono] { return new TfrmAberturaChamado(dono); });
#include "screens/base/TfrmMultiTela.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace telvara {

template <class T, class Criar>
void abrirDialogo(QPointer<T>& referencia, Criar criar) {
    struct Liberar {
        QPointer<T>& r;
        ~Liberar() {
            delete r.data();
            r = nullptr;
        }
    } liberar{referencia};
    referencia = criar();
    if (referencia) referencia->exec();
}

// Shows a non-modal screen and brings it forward (already in the work area or not).
void mostrarNaoModal(TfrmMultiTela* tela, QMdiArea* area);

template <class T, class Criar>
T* abrirNaoModal(QPointer<T>& referencia, QMdiArea* area, Criar criar) {
    if (!referencia) referencia = criar();
    if (referencia) mostrarNaoModal(referencia.data(), area);
    return referencia.data();
}

} // namespace telvara

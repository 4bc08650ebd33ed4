#include "screens/base/AoSair.h"

#include <QFocusEvent>
#include <QWidget>

namespace telvara {

AoSair::AoSair(QObject* pai, std::function<void()> acao, QEvent::Type tipo)
    : QObject(pai), acao_(std::move(acao)), tipo_(tipo) {}

bool AoSair::eventFilter(QObject*, QEvent* e) {
    if (e->type() == tipo_ && !rodando_ &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        rodando_ = true;
        struct Fim {
            bool& r;
            ~Fim() { r = false; }
        } fim{rodando_};
        acao_();
    }
    return false;
}

void aoSair(QObject* dono, QWidget* campo, std::function<void()> acao) {
    campo->installEventFilter(new AoSair(dono, std::move(acao)));
}

void aoEntrar(QObject* dono, QWidget* campo, std::function<void()> acao) {
    campo->installEventFilter(new AoSair(dono, std::move(acao), QEvent::FocusIn));
}

} // namespace telvara

#pragma once
// The moment the cursor leaves a field (OnExit), or enters it (OnEnter): runs
// the action on the field's focus-out (focus-in), but not when the whole
// window loses (regains) the focus, nor for a menu, nor again while the
// action itself moves the focus.
#include <QEvent>
#include <QObject>
#include <functional>

class QWidget;

namespace telvara {

class AoSair : public QObject {
public:
    AoSair(QObject* pai, std::function<void()> acao, QEvent::Type tipo = QEvent::FocusOut);
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    std::function<void()> acao_;
    QEvent::Type tipo_;
    bool rodando_ = false;
};

// Installs the watch on `campo`; the watcher belongs to `dono`.
void aoSair(QObject* dono, QWidget* campo, std::function<void()> acao);
void aoEntrar(QObject* dono, QWidget* campo, std::function<void()> acao);

} // namespace telvara

#pragma once
// What the two base screens (TfrmModelo, TfrmMultiTela) share: the program-wide
// formats and tooltips set when a screen is created, the highlight of the
// focused edit box, and the screen's view of every key pressed inside it
// before its controls see the key.
#include <QColor>
#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace telvara {

// Program-wide number/date formats (decimal comma, thousands point,
// "dd/mm/yyyy", "hh:mm:ss") for the Qt widgets, and the yellow tooltips shown
// after 100 ms and hidden after 7000 ms. Safe to call at every screen creation.
void aplicarFormatosPrograma();

// The colours of the focused-field highlight.
inline QColor corCampoAtivo() { return QColor(Qt::yellow); }
inline QColor corCampoInativo() { return QColor(Qt::white); }

// True for the widgets the highlight colours: line edits (not the inner edit
// of a combo or spin box) and spin boxes.
bool ehCampoDeEdicao(const QWidget* w);

// The highlight: `foco` turns yellow, every other edit box of `tela` white.
void realcarCampoAtivo(QWidget* tela, QWidget* foco);

// The tooltip duration (7000 ms) on every widget of the screen.
void aplicarDicas(QWidget* tela);

// Watches a screen: keys pressed in any of its widgets go first to `teclas`
// (true = handled, the control never sees the key); Enter then moves the focus
// to the next control in tab order while `enterProximo` says so (not in
// multi-line texts or lists, which use Enter themselves; a focused button is
// pressed); the focus
// entering one of its edit boxes runs the highlight.
class ComportamentoTela : public QObject {
    Q_OBJECT
public:
    ComportamentoTela(QWidget* tela, std::function<bool(QKeyEvent*)> teclas,
                      std::function<bool()> enterProximo);
    ~ComportamentoTela() override;

    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    bool pertence(const QWidget* w) const;
    QPointer<QWidget> tela_;
    std::function<bool(QKeyEvent*)> teclas_;
    std::function<bool()> enterProximo_;
};

// Enter: the focus goes to the next control of the screen in tab order.
void focarProximoCampo(QWidget* tela, QWidget* atual);

// The screen's button captioned "Sair [ESC]", when it has one.
QAbstractButton* botaoSair(QWidget* tela);
// Clicks "Sair [ESC]" when the screen has it enabled; true when clicked.
bool clicarSair(QWidget* tela);

} // namespace telvara

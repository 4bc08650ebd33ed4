/*
 * Gives a screen its keyboard and focus handling, along with the tooltip, picture and panel
 * helpers that go with it. ComportamentoTela sits as an event filter on the whole application and
 * narrows each key press down to its own screen; the key then passes to the screen's handler, to a
 * focused button, and last to focarProximoCampo. A separate path follows focus changes and
 * repaints the edit boxes through realcarCampoAtivo. The styles, formats and tooltip colours are
 * set once per program, while tooltip durations and the highlight are applied screen by screen.
 */
#include "screens/base/ComportamentoTela.h"

#include "core/Protegido.h"

#include "core/Formatos.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QToolButton>
#include <QStyle>
#include <QTextEdit>
#include <QToolTip>
#include <QVBoxLayout>

namespace telvara {

namespace {

// Both in milliseconds. The first is answered by the style for every tooltip; the second is not a
// style matter and is written on each widget by aplicarDicas.
constexpr int kDicaAparece = 100;
constexpr int kDicaSome = 7000;

// Tooltip timing for the whole program.
class EstiloPrograma : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* opcao, const QWidget* w,
                  QStyleHintReturn* ret) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return kDicaAparece;
        return QProxyStyle::styleHint(hint, opcao, w, ret);
    }
};

} // namespace

// The static flag makes repeated calls cheap: only the first one touches the palette and the
// style.
void aplicarFormatosPrograma() {
    static bool aplicado = false;
    if (aplicado) return;
    aplicado = true;
    // Brazilian formats for every widget, whatever the machine's locale.
    aplicarFormatosDoPrograma();
    // Starting from the current tooltip palette keeps the roles not set here.
    QPalette dica = QToolTip::palette();
    dica.setColor(QPalette::ToolTipBase, QColor(Qt::yellow));
    dica.setColor(QPalette::ToolTipText, QColor(Qt::black));
    QToolTip::setPalette(dica);
    // The new style is built from the current one's name, so it gets a base style instance of its
    // own and does not depend on the old object, which setStyle may delete. QApplication takes
    // ownership of the new one.
    if (qApp && !dynamic_cast<EstiloPrograma*>(QApplication::style()))
        QApplication::setStyle(new EstiloPrograma(QApplication::style()->name()));
}

// The inner edit of a combo or spin box is recognised by its parent. For a date box the answer is
// true for the box itself, which is a QAbstractSpinBox, and false for the edit inside it.
bool ehCampoDeEdicao(const QWidget* w) {
    if (!w) return false;
    if (qobject_cast<const QAbstractSpinBox*>(w)) return true;
    if (!qobject_cast<const QLineEdit*>(w)) return false;
    const QWidget* pai = w->parentWidget();
    return !(qobject_cast<const QComboBox*>(pai) || qobject_cast<const QAbstractSpinBox*>(pai));
}

// With `foco` null, or a widget that is no edit box, all the boxes turn white.
void realcarCampoAtivo(QWidget* tela, QWidget* foco) {
    if (!tela) return;
    const auto todos = tela->findChildren<QWidget*>();
    for (QWidget* w : todos) {
        if (!ehCampoDeEdicao(w)) continue;
        const QColor cor = (w == foco) ? corCampoAtivo() : corCampoInativo();
        QPalette p = w->palette();
        // This runs at each move between boxes; skipping those already in the right colour avoids
        // a palette change and repaint for the whole screen.
        if (p.color(QPalette::Base) == cor) continue;
        p.setColor(QPalette::Base, cor);
        w->setPalette(p);
    }
}

// Reaches only the widgets that exist at the time of the call, so it belongs after the controls
// are built.
void aplicarDicas(QWidget* tela) {
    if (!tela) return;
    tela->setToolTipDuration(kDicaSome);
    for (QWidget* w : tela->findChildren<QWidget*>()) w->setToolTipDuration(kDicaSome);
}

void focarProximoCampo(QWidget* tela, QWidget* atual) {
    if (!tela || !atual) return;
    // The proxy of a compound control (the edit inside a spin box) stands for it.
    while (atual->focusProxy()) atual = atual->focusProxy();
    QWidget* w = atual->nextInFocusChain();
    // The focus chain is a ring through the whole window, so widgets outside `tela` turn up and
    // are passed over. Coming back to `atual` means no other control can take the focus, and it
    // stays where it is.
    while (w && w != atual) {
        if ((w == tela || tela->isAncestorOf(w)) && (w->focusPolicy() & Qt::TabFocus) &&
            w->isEnabled() && w->isVisible() && !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
        w = w->nextInFocusChain();
    }
}

// An index outside 0 to 37 gives an empty icon.
QIcon imagemBotao(int indice) {
    QStyle* estilo = QApplication::style();
    if (!estilo || indice < 0 || indice >= kQuantidadeImagens) return {};
    switch (indice) {
    case 1: return estilo->standardIcon(QStyle::SP_FileDialogDetailedView);   // Editar
    case 2: return estilo->standardIcon(QStyle::SP_DialogSaveButton);         // Salvar
    case 3: return estilo->standardIcon(QStyle::SP_DialogCancelButton);       // Cancelar
    case 6: return estilo->standardIcon(QStyle::SP_DialogCloseButton);        // Sair
    case 8: return estilo->standardIcon(QStyle::SP_MessageBoxWarning);        // INFORMAR FALTA
    case 16: return estilo->standardIcon(QStyle::SP_BrowserReload);           // Atualizar
    case 34: return estilo->standardIcon(QStyle::SP_ArrowForward);            // Enviar
    default: break;
    }
    // The others: a neutral picture of the style's own, one per index.
    static const QStyle::StandardPixmap outras[] = {
        QStyle::SP_FileIcon, QStyle::SP_DirIcon, QStyle::SP_DialogOkButton, QStyle::SP_DialogApplyButton,
        QStyle::SP_DialogResetButton, QStyle::SP_FileDialogNewFolder, QStyle::SP_DialogOpenButton,
        QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxQuestion, QStyle::SP_TrashIcon,
        QStyle::SP_ArrowUp, QStyle::SP_ArrowDown, QStyle::SP_ArrowBack, QStyle::SP_FileDialogContentsView};
    // The table has 14 entries and the remainder picks one: index 17 gives 17 % 14 = 3,
    // SP_DialogApplyButton.
    return estilo->standardIcon(outras[indice % std::size(outras)]);
}

QSize tamanhoImagem(bool hot) { return hot ? QSize(16, 16) : QSize(32, 32); }

// Installs the screen's only layout, with no margins, so the panel covers it fully. The screen's
// own controls must be laid out inside the returned panel.
QFrame* criarPanel2(QWidget* tela) {
    auto* layout = new QVBoxLayout(tela);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* painel = new QFrame(tela);
    painel->setObjectName(QStringLiteral("Panel2"));
    painel->setFrameShape(QFrame::Panel);
    painel->setFrameShadow(QFrame::Sunken);
    layout->addWidget(painel);
    return painel;
}

// The button is known by its exact caption, so changing or translating that text also stops
// clicarSair from finding it.
QAbstractButton* botaoSair(QWidget* tela) {
    if (!tela) return nullptr;
    for (QAbstractButton* b : tela->findChildren<QAbstractButton*>())
        if (b->text() == QStringLiteral("Sair [ESC]")) return b;
    return nullptr;
}

// isVisibleTo asks whether the button would show if the screen did, so a screen not yet shown
// still counts. The click runs its slots at once and may close the screen; nothing is touched
// after it.
bool clicarSair(QWidget* tela) {
    QAbstractButton* b = botaoSair(tela);
    if (!b || !b->isEnabled() || !b->isVisibleTo(tela)) return false;
    b->click();
    return true;
}

ComportamentoTela::ComportamentoTela(QWidget* tela, std::function<bool(QKeyEvent*)> teclas,
                                     std::function<bool()> enterProximo)
    : QObject(tela), tela_(tela), teclas_(std::move(teclas)), enterProximo_(std::move(enterProximo)) {
    // Filtering at the application lets the screen see a key before the focused control does. The
    // watcher is a child of the screen and is destroyed with it.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        // Focus going to a button or to another screen does not run the highlight, so the last box
        // keeps its colour.
        if (tela_ && ehCampoDeEdicao(agora) && pertence(agora)) realcarCampoAtivo(tela_, agora);
    });
}

ComportamentoTela::~ComportamentoTela() {
    if (qApp) qApp->removeEventFilter(this);
}

// isAncestorOf stops at window borders, so keys typed in a dialog opened over the screen are not
// taken as the screen's.
bool ComportamentoTela::pertence(const QWidget* w) const {
    return w && tela_ && (w == tela_ || tela_->isAncestorOf(w));
}

bool ComportamentoTela::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress || !alvo->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(alvo);
    if (!pertence(w)) return false;
    // Only the first delivery of the key: an ignored key travels up to the
    // parents and must not be handled twice.
    QWidget* foco = QApplication::focusWidget();
    // With the focus inside the screen only the focused widget's delivery counts; otherwise only
    // the one to the screen itself.
    if (foco && pertence(foco) ? w != foco : w != tela_.data()) return false;

    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (teclas_) {
        // A key handler that failed has handled its key (the error was shown).
        bool tratada = true;
        executarProtegido([&] { tratada = teclas_(tecla); });
        if (tratada) return true;
    }

    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries KeypadModifier, which is masked out; Enter with Shift,
    // Ctrl or Alt goes on to the control.
    if (!enter || (tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) {
        // Enter on a focused push button presses it (a check box or a radio
        // button is not toggled by Enter: the focus moves on).
        static_cast<QAbstractButton*>(w)->click();
        return true;
    }
    // Asked at every key, so a screen can switch this on and off while open. Buttons were handled
    // above and do not depend on it.
    if (!enterProximo_ || !enterProximo_()) return false;
    if (qobject_cast<QTextEdit*>(w) ||
        qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractItemView*>(w))
        return false;
    // While the drop-down is open, Enter has to reach it to pick an item.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->view() && combo->view()->isVisible())
        return false;
    focarProximoCampo(tela_, w);
    return true;
}

} // namespace telvara

/*
 * Measures texts with the widgets' own fonts and compares them with the room the widgets have,
 * returning readable lines for whatever does not fit. One check walks all descendants of a screen
 * and picks the measurement by widget type; the other looks closely at chosen columns of one grid,
 * including the values in its rows. Both find a grid's header through the same helper and allow 8
 * px of padding around column texts. Nothing is changed in the widgets, but their geometry must be
 * settled for the numbers to mean anything.
 */
#include "tests/support/Encaixe.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

namespace telvara::teste {

namespace {

// Falls back to the class name, so a widget without an object name can still be recognised in the
// report.
QString nomeDe(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The room a line edit gives its text: its width less the frame and the
// text margins.
int larguraTexto(const QLineEdit* e) {
    // The style works out the contents from this option, so frame width and rectangle must be
    // filled in first. With contents 96 px wide and text margins of 3 px on both sides, 96 - 3 - 3
    // - 4 leaves 86 px for text.
    QStyleOptionFrame op;
    op.initFrom(e);
    op.rect = e->rect();
    op.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &op, e) : 0;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &op, e);
    const QMargins m = e->textMargins();
    return r.width() - m.left() - m.right() - 4; // the line edit's own 2 px either side
}

// The titles of the grid's columns in view that do not fit their width.
QStringList titulosCortados(const QAbstractItemView* v, const QHeaderView* h) {
    QStringList r;
    const QFontMetrics fm(h->font());
    // c is a logical index, which the header and the model both understand, so columns the user
    // has moved are still matched to their titles.
    for (int c = 0; c < h->count(); ++c) {
        if (h->isSectionHidden(c)) continue;
        const int x = h->sectionViewportPosition(c);
        // Columns that start outside the viewport are skipped; one that starts inside and runs
        // past the right edge is still checked.
        if (x < 0 || x >= v->viewport()->width()) continue;
        const QString titulo = v->model()->headerData(c, Qt::Horizontal).toString();
        // A 60 px title needs a section of at least 68 px: at 68 it passes, at 67 it is reported.
        if (fm.horizontalAdvance(titulo) + 8 > h->sectionSize(c)) r << titulo + QStringLiteral(" (título cortado)");
    }
    return r;
}

// Returns null for other item views, such as plain lists; callers must check for it.
const QHeaderView* cabecalho(const QAbstractItemView* v) {
    if (auto* t = qobject_cast<const QTableView*>(v)) return t->horizontalHeader();
    if (auto* t = qobject_cast<const QTreeView*>(v)) return t->header();
    return nullptr;
}

} // namespace

QStringList colunasForaDaVista(const QAbstractItemView* grade, const QStringList& titulos,
                               const std::function<bool(int linha)>& negrito) {
    const QHeaderView* h = cabecalho(grade);
    // Gives back an entry instead of an empty list, which would read as everything fitting.
    if (!h || !grade->model()) return {QStringLiteral("sem cabeçalho")};
    QStringList r;
    QFont fonteNegrito = grade->font();
    fonteNegrito.setBold(true);
    const QFontMetrics fmTitulo(h->font());
    const QFontMetrics fmNormal(grade->font());
    const QFontMetrics fmNegrito(fonteNegrito);
    const QAbstractItemModel* m = grade->model();
    for (const QString& titulo : titulos) {
        // The search ends at h->count() when no column has the title, and that is tested before
        // isSectionHidden() gets the index. A missing column and a hidden one are reported alike.
        int c = 0;
        while (c < h->count() && m->headerData(c, Qt::Horizontal).toString() != titulo) ++c;
        if (c == h->count() || h->isSectionHidden(c)) {
            r << titulo + QStringLiteral(" (não mostrada)");
            continue;
        }
        const int x = h->sectionViewportPosition(c);
        const int largura = h->sectionSize(c);
        // A column at x = 300 and 120 px wide ends at 420, so it is out of view in a 400 px
        // viewport. A negative x means the grid is scrolled past its left edge.
        if (x < 0 || x + largura > grade->viewport()->width()) r << titulo + QStringLiteral(" (fora da vista)");
        if (fmTitulo.horizontalAdvance(titulo) + 8 > largura) r << titulo + QStringLiteral(" (título cortado)");
        // Goes through all top-level rows of the model, also those scrolled out of view
        // vertically, so one column can add several entries.
        for (int linha = 0; linha < m->rowCount(); ++linha) {
            const QString texto = m->index(linha, c).data().toString();
            // An empty `negrito` is tested before it is called, since calling an empty
            // std::function throws.
            const QFontMetrics& fm = negrito && negrito(linha) ? fmNegrito : fmNormal;
            if (fm.horizontalAdvance(texto) + 8 > largura)
                r << titulo + QStringLiteral(": ") + texto + QStringLiteral(" (valor cortado)");
        }
    }
    return r;
}

QStringList cortes(QWidget* tela) {
    QStringList r;
    // isVisibleTo() leaves out widgets hidden inside the screen, such as those on other tabs; an
    // empty visible region leaves out those entirely clipped away.
    auto visivel = [tela](const QWidget* w) { return w->isVisibleTo(tela) && !w->visibleRegion().isEmpty(); };
    for (QWidget* w : tela->findChildren<QWidget*>()) {
        if (!visivel(w)) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // Wrapped text has no single line width to compare, and rich text would be measured
            // with its markup.
            if (l->wordWrap() || l->text().isEmpty() || Qt::mightBeRichText(l->text())) continue;
            const int largura = l->contentsRect().width() - 2 * qMax(0, l->margin());
            // Each line of the caption is measured alone. The & that marks a shortcut key is
            // removed because it is not drawn as a character.
            for (const QString& linha : l->text().split(QLatin1Char('\n')))
                if (l->fontMetrics().horizontalAdvance(QString(linha).remove(QLatin1Char('&'))) > largura)
                    r << nomeDe(w) + QStringLiteral(": ") + linha;
        } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
            // The size hint includes the indicator and its spacing, which the text width alone
            // would miss.
            if (b->sizeHint().width() > b->width()) r << nomeDe(w) + QStringLiteral(": ") + b->text();
        } else if (auto* b = qobject_cast<QRadioButton*>(w)) {
            if (b->sizeHint().width() > b->width()) r << nomeDe(w) + QStringLiteral(": ") + b->text();
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            if (b->text().contains(QLatin1Char('\n'))) continue;
            if (b->fontMetrics().horizontalAdvance(QString(b->text()).remove(QLatin1Char('&'))) + 8 > b->width())
                r << nomeDe(w) + QStringLiteral(": ") + b->text();
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // The edit field inside an editable combo box is found as a child too; the combo box
            // branch measures its text.
            if (qobject_cast<QComboBox*>(e->parentWidget())) continue;
            if (e->fontMetrics().horizontalAdvance(e->displayText()) > larguraTexto(e))
                r << nomeDe(w) + QStringLiteral(": ") + e->displayText();
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox op;
            op.initFrom(c);
            op.editable = c->isEditable();
            // The style's edit field rectangle leaves out the arrow and the frame, so the current
            // text is compared with the space it really has.
            const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &op, QStyle::SC_ComboBoxEditField, c);
            if (c->fontMetrics().horizontalAdvance(c->currentText()) > campo.width())
                r << nomeDe(w) + QStringLiteral(": ") + c->currentText();
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            // The last tab's right edge shows whether the tabs overrun the bar; the loop below
            // then compares each title with its own tab.
            if (t->count() > 0 && t->tabRect(t->count() - 1).right() > t->width())
                r << nomeDe(w) + QStringLiteral(": abas além da largura");
            for (int i = 0; i < t->count(); ++i)
                if (t->fontMetrics().horizontalAdvance(t->tabText(i)) > t->tabRect(i).width())
                    r << nomeDe(w) + QStringLiteral(": ") + t->tabText(i);
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            // Titles are checked here, not cell values. A header is itself an item view and turns
            // up in this loop as well, but cabecalho() returns null for it, so its titles are not
            // reported twice.
            const QHeaderView* h = cabecalho(v);
            if (h && !h->isHidden() && v->model())
                for (const QString& c : titulosCortados(v, h)) r << nomeDe(w) + QStringLiteral(": ") + c;
        }
    }
    return r;
}

} // namespace telvara::teste

#include "calls/ComponentesTela.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QValidator>

namespace telvara::chamados {

QLabel* rotulo(QWidget* pai, const QString& nome, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}

QLineEdit* campo(QWidget* pai, const QString& nome, const QString& texto) {
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(nome);
    return e;
}

QPushButton* botao(QWidget* pai, const QString& nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

QComboBox* lista(QWidget* pai, const QString& nome) {
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    return c;
}

QDateEdit* campoData(QWidget* pai, const QString& nome) {
    auto* d = new QDateEdit(pai);
    d->setObjectName(nome);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

QPlainTextEdit* memo(QWidget* pai, const QString& nome) {
    auto* m = new QPlainTextEdit(pai);
    m->setObjectName(nome);
    return m;
}

namespace {
// Upper case as the text is typed or pasted, before the box takes it: the
// box changes once per keystroke, already in capitals.
class Maiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int&) const override {
        texto = texto.toUpper();
        return Acceptable;
    }
};
} // namespace

void emMaiusculas(QLineEdit* e) {
    if (!e->validator()) {
        e->setValidator(new Maiusculas(e));
        return;
    }
    // A box with a validator of its own: capitals after the edit.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString m = t.toUpper();
        if (m == t) return;
        const int pos = e->cursorPosition();
        e->setText(m);
        e->setCursorPosition(pos);
    });
}

} // namespace telvara::chamados

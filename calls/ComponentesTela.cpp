#include "calls/ComponentesTela.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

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

void emMaiusculas(QLineEdit* e) {
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString m = t.toUpper();
        if (m == t) return;
        const int pos = e->cursorPosition();
        e->setText(m);
        e->setCursorPosition(pos);
    });
}

} // namespace telvara::chamados

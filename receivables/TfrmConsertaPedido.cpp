/*
 * Sends a corrected order number for one receivable to CorrecoesBalcao. consertarPedido opens the
 * dialog with the receivable's data and a callback, and the labels show that data beside the field
 * for the new number. A refusal leaves the dialog open with the focus back in the field; a success
 * runs the callback, shows the message and then closes.
 */
#include "receivables/TfrmConsertaPedido.h"

#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "financeiro/Operador.h"
#include "receivables/CorrecoesBalcao.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/ComponentesTela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::receber {

QPointer<TfrmConsertaPedido> frmConsertaPedido;

TfrmConsertaPedido::TfrmConsertaPedido(const ReceberConserto& receber, QWidget* dono)
    : TfrmModelo(dono), receber_(receber) {
    setObjectName(QStringLiteral("frmConsertaPedido"));
    setWindowTitle(QStringLiteral("CONSERTA PEDIDO"));
    resize(560, 260);

    auto* layout = new QVBoxLayout(Panel2);
    auto* grade = new QGridLayout;
    // Fills one grid row with a title and a bold value, and returns the value's label. Rows 0 to 4
    // are used this way, and the input field follows on row 5.
    const auto linha = [&](int l, const QString& nome, const QString& titulo, const QString& valor) {
        grade->addWidget(new QLabel(titulo, Panel2), l, 0);
        QLabel* v = rotulo(Panel2, nome, valor);
        QFont f = v->font();
        f.setBold(true);
        v->setFont(f);
        grade->addWidget(v, l, 1);
        return v;
    };
    lblcodrec = linha(0, QStringLiteral("lblcodrec"), QStringLiteral("CODREC:"), QString::number(receber.codrec));
    lblpedido = linha(1, QStringLiteral("lblpedido"), QStringLiteral("N° PEDIDO:"), receber.pedidosCR);
    lblcliente = linha(2, QStringLiteral("lblcliente"), QStringLiteral("CLIENTE:"), receber.cliente.left(45));
    lblvalor = linha(3, QStringLiteral("lblvalor"), QStringLiteral("VALOR:"), receber.valor);
    lblmoeda = linha(4, QStringLiteral("lblmoeda"), QStringLiteral("MOEDA:"), receber.moeda);
    grade->addWidget(new QLabel(QStringLiteral("NUMERO DO PEDIDO:"), Panel2), 5, 0);
    edtPedido = campo(Panel2, QStringLiteral("edtPedido"));
    grade->addWidget(edtPedido, 5, 1);
    grade->setColumnStretch(1, 1);
    layout->addLayout(grade);
    layout->addStretch(1);

    auto* botoes = new QHBoxLayout;
    btnCorrigir = botao(Panel2, QStringLiteral("btnCorrigir"), QStringLiteral("Corrigir [F6]"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    botoes->addStretch(1);
    botoes->addWidget(btnCorrigir);
    botoes->addWidget(btnSair);
    layout->addLayout(botoes);

    connect(btnCorrigir, &QPushButton::clicked, this, protegido(this, &TfrmConsertaPedido::btnCorrigirClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmConsertaPedido::btnSairClick));
    edtPedido->setFocus();
}

bool TfrmConsertaPedido::FormKeyDown(QKeyEvent* e) {
    if (TfrmModelo::FormKeyDown(e)) return true;
    // Only F6 without modifiers counts, so Shift+F6 is reported as not handled. click() has no
    // effect on a disabled button, which makes the key follow the button's state.
    if (e->key() == Qt::Key_F6 && e->modifiers() == Qt::NoModifier) {
        btnCorrigir->click();
        return true;
    }
    return false;
}

void TfrmConsertaPedido::btnCorrigirClick() {
    // The order text held since the dialog opened goes along with the new one, so the correction
    // receives both the old and the new value.
    const ResultadoCorrecao r =
        CorrecoesBalcao().alterarPedidos(receber_.codrec, receber_.pedidosCR, edtPedido->text(), Operador::daSessao());
    if (!r.ok) {
        mensagens().atencao(r.mensagem);
        edtPedido->setFocus();
        return;
    }
    // The callback is optional, and calling an empty std::function would throw. It runs before the
    // message, so the caller can react while the dialog is still open.
    if (aoCorrigir) aoCorrigir(receber_.codrec);
    mensagens().atencao(r.mensagem, Icone::Informacao);
    accept();
}

void TfrmConsertaPedido::btnSairClick() { reject(); }

void consertarPedido(QWidget* dono, const ReceberConserto& receber, std::function<void(qint64)> aoCorrigir) {
    // The creator captures the arguments by reference and therefore has to run before this
    // function returns. The callback is moved into the form, which keeps it for as long as it
    // lives.
    abrirDialogo(frmConsertaPedido, [&] {
        auto* t = new TfrmConsertaPedido(receber, dono);
        t->aoCorrigir = std::move(aoCorrigir);
        return t;
    });
}

} // namespace telvara::receber

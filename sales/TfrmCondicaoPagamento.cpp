/*
 * Edits two texts of one quote and stores them on the way out. alterarCondicoesProposta() confirms
 * that the order exists and opens the modal screen, whose constructor reads the texts again to
 * fill the fields. btnSairClick() then checks and writes them, and accepts the dialog only once
 * both steps succeed. A refusal leaves the screen open with the typed texts intact.
 */
#include "sales/TfrmCondicaoPagamento.h"

#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/TextoGravavel.h"
#include "sales/CondicoesProposta.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/ComponentesTela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace telvara::vendas {

QPointer<TfrmCondicaoPagamento> frmCondicaoPagamento;

TfrmCondicaoPagamento::TfrmCondicaoPagamento(qint64 numped, QWidget* dono) : TfrmModelo(dono), numped_(numped) {
    setObjectName(QStringLiteral("frmCondicaoPagamento"));
    setWindowTitle(QStringLiteral("Condições da Propósta"));
    resize(620, 120);

    auto* v = new QVBoxLayout(Panel2);
    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(Panel2, QStringLiteral("lblTituloPedido"), QStringLiteral("PEDIDO")));
    lblPedido = rotulo(Panel2, QStringLiteral("lblPedido"), QString::number(numped));
    topo->addWidget(lblPedido);
    topo->addStretch();
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    topo->addWidget(btnSair);
    v->addLayout(topo);

    auto* g = new QGridLayout;
    DBEdit1 = campoMaiusculas(Panel2, QStringLiteral("DBEdit1"));
    DBEdit1->setMaxLength(TamanhoPrazo);
    // The pattern takes digits or nothing: 30 can be typed, 30 DIAS cannot. The field itself is
    // the validator's parent and destroys it.
    DBEdit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), DBEdit1));
    DBEdit2 = campoMaiusculas(Panel2, QStringLiteral("DBEdit2"));
    DBEdit2->setMaxLength(TamanhoCondicao);
    auto* lbl1 = rotulo(Panel2, QStringLiteral("Label1"), QStringLiteral("PRAZO ENTREGA"));
    auto* lbl2 = rotulo(Panel2, QStringLiteral("Label2"), QStringLiteral("CONDIÇÕES DE PAGAMENTO"));
    lbl1->setBuddy(DBEdit1);
    lbl2->setBuddy(DBEdit2);
    g->addWidget(lbl1, 0, 0);
    g->addWidget(DBEdit1, 0, 1);
    g->addWidget(lbl2, 1, 0);
    g->addWidget(DBEdit2, 1, 1);
    g->setColumnStretch(1, 1);
    v->addLayout(g);
    v->addStretch();

    const std::optional<CondicoesProposta> c = lerCondicoesProposta(numped);
    // Without a row the fields stay empty and carregado() answers false; the screen is still
    // built.
    carregado_ = c.has_value();
    if (c) {
        DBEdit1->setText(c->prazoEntrega);
        DBEdit2->setText(c->condicaoPagamento);
    }
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmCondicaoPagamento::btnSairClick));
}

// The check comes before the write, so a refused text never reaches gravarCondicoesProposta().
// Only ErroTexto is turned into a message here; other exceptions leave the method before accept().
void TfrmCondicaoPagamento::btnSairClick() {
    const CondicoesProposta c{DBEdit1->text(), DBEdit2->text()};
    const QString problema = conferirCondicoesProposta(c);
    if (!problema.isEmpty()) {
        mensagens().atencao(problema, Icone::Aviso);
        return;
    }
    try {
        gravarCondicoesProposta(numped_, c);
    } catch (const ErroTexto& e) {
        mensagens().atencao(e.texto(), Icone::Aviso);
        return;
    }
    accept();
}

void alterarCondicoesProposta(QWidget* dono, qint64 numped) {
    // Testing first means no screen is created for an unknown number, only the message.
    if (!lerCondicoesProposta(numped)) {
        mensagens().atencao(QStringLiteral("Pedido %1 não encontrado.").arg(numped), Icone::Aviso);
        return;
    }
    abrirDialogo(frmCondicaoPagamento, [&] { return new TfrmCondicaoPagamento(numped, dono); });
}

} // namespace telvara::vendas

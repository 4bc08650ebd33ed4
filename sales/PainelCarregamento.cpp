/*
 * Lets the user pick an open loading batch for one order, in a frame laid over its parent. abrir()
 * remembers the order, and preencher() queries the batches again for the current filter text.
 * Choosing a row goes through escolher(), which hides the panel and emits enviado only when the
 * order was accepted.
 */
#include "sales/PainelCarregamento.h"

#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "sales/AcoesPedido.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::vendas {

PainelCarregamento::PainelCarregamento(QWidget* pai) : QFrame(pai) {
    setObjectName(QStringLiteral("pnlCarregamento"));
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    setAutoFillBackground(true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(rotulo(this, QStringLiteral("lblCarregamento"), QStringLiteral("ENVIAR PARA CARREGAMENTO")));
    edtLote = campoMaiusculas(this, QStringLiteral("edtLote"));
    v->addWidget(edtLote);
    qryLote = novoModelo(this, QStringLiteral("qryLote"),
                         {{QStringLiteral("codlote"), QStringLiteral("CODIGO"), 80},
                          {QStringLiteral("lote"), QStringLiteral("CARREGAMENTO"), 300}});
    grdLotes = novaGrade(this, QStringLiteral("grdLotes"), qryLote);
    v->addWidget(grdLotes, 1);
    auto* h = new QHBoxLayout;
    h->addStretch();
    btnCancelar = botao(this, QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    h->addWidget(btnCancelar);
    v->addLayout(h);
    hide();

    connect(edtLote, &QLineEdit::textChanged, this, protegido([this] { preencher(); }));
    connect(grdLotes, &Grade::escolhido, this, protegido([this](int linha) { escolher(linha); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { hide(); });
}

void PainelCarregamento::abrir(qint64 numped) {
    numped_ = numped;
    if (QWidget* p = parentWidget()) {
        // Leaves at least 10 pixels free on each side of a small parent: in 400 x 300 the panel is
        // 380 x 280 at (10, 10).
        const QSize s(qMin(460, p->width() - 20), qMin(340, p->height() - 20));
        setGeometry((p->width() - s.width()) / 2, (p->height() - s.height()) / 2, s.width(), s.height());
    }
    // The filter text is kept between uses, so textChanged does not fire here and the list must be
    // loaded explicitly.
    preencher();
    show();
    raise();
    edtLote->setFocus();
}

void PainelCarregamento::preencher() {
    carregarLista(qryLote, AcoesPedido::sqlLotesAbertos(), AcoesPedido::valoresLotesAbertos(edtLote->text()));
}

void PainelCarregamento::escolher(int linha) {
    // numped_ is 0 until abrir() has named an order, and a negative row is no choice.
    if (linha < 0 || numped_ == 0) return;
    const int codlote = qryLote->valor(linha, QStringLiteral("codlote")).toInt();
    if (!AcoesPedido::enviarParaCarregamento(numped_, codlote)) {
        mensagens().atencao(QStringLiteral("Este carregamento já foi concluído. Escolha outro."), Icone::Aviso);
        // The list was read earlier and may be out of date; reloading it while the panel stays
        // open allows another choice.
        preencher();
        return;
    }
    // Hidden before the signal, so directly connected slots run with the panel already closed.
    hide();
    emit enviado(numped_, codlote);
}

} // namespace telvara::vendas

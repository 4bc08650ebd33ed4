#include "app/TfrmSuporte.h"

#include "core/Protegido.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara {

QPointer<TfrmSuporte> frmSuporte;

namespace {

// A neutral 300 x 300 picture: a framed panel with the area's name.
QPixmap figura(const QString& texto, const QColor& cor) {
    QPixmap p(300, 300);
    p.fill(cor);
    QPainter g(&p);
    g.setPen(QPen(Qt::white, 4));
    g.drawRect(8, 8, 284, 284);
    QFont f = g.font();
    f.setPointSize(20);
    f.setBold(true);
    g.setFont(f);
    g.drawText(p.rect(), Qt::AlignCenter, texto);
    return p;
}

} // namespace

TfrmSuporte::TfrmSuporte(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmSuporte"));
    setWindowTitle(QStringLiteral("SUPORTE QUORVEL"));

    auto* v = new QVBoxLayout(Panel2);
    auto* barra = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("TELEFONE"), Panel2);
    rotulo->setObjectName(QStringLiteral("lblTelefone"));
    QFont negrito = rotulo->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 4);
    rotulo->setFont(negrito);
    lblTelefones = new QLabel(QStringLiteral("(00) 0000-0000  /  (00) 00000-0000"), Panel2);
    lblTelefones->setObjectName(QStringLiteral("lblTelefones"));
    lblTelefones->setFont(negrito);
    btnSair = new QPushButton(QStringLiteral("Sair [ESC]"), Panel2);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setIcon(Imagens(6));
    barra->addWidget(rotulo);
    barra->addSpacing(16);
    barra->addWidget(lblTelefones, 1);
    barra->addWidget(btnSair);
    v->addLayout(barra);

    auto* g = new QGridLayout;
    imgSuporte = new QLabel(Panel2);
    imgSuporte->setObjectName(QStringLiteral("imgSuporte"));
    imgSuporte->setPixmap(figura(QStringLiteral("SUPORTE"), QColor(0x20, 0x3a, 0x5c)));
    imgSuporte->setFixedSize(300, 300);
    imgFinanceiro = new QLabel(Panel2);
    imgFinanceiro->setObjectName(QStringLiteral("imgFinanceiro"));
    imgFinanceiro->setPixmap(figura(QStringLiteral("FINANCEIRO"), QColor(0x2e, 0x6b, 0x3a)));
    imgFinanceiro->setFixedSize(300, 300);
    auto* capSuporte = new QLabel(QStringLiteral("SUPORTE"), Panel2);
    capSuporte->setObjectName(QStringLiteral("lblSuporte"));
    capSuporte->setAlignment(Qt::AlignCenter);
    auto* capFinanceiro = new QLabel(QStringLiteral("FINANCEIRO"), Panel2);
    capFinanceiro->setObjectName(QStringLiteral("lblFinanceiro"));
    capFinanceiro->setAlignment(Qt::AlignCenter);
    g->addWidget(capSuporte, 0, 0);
    g->addWidget(capFinanceiro, 0, 1);
    g->addWidget(imgSuporte, 1, 0);
    g->addWidget(imgFinanceiro, 1, 1);
    v->addLayout(g);

    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmSuporte::btnSairClick));
    resize(660, 400);
}

void TfrmSuporte::btnSairClick() { close(); }

} // namespace telvara

#include "app/TfrmGerarBanco.h"

#include "core/Protegido.h"

#include "schema/GeracaoBanco.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara {

QPointer<TfrmGerarBanco> frmGerarBanco;

TfrmGerarBanco::TfrmGerarBanco(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmGerarBanco"));
    setWindowTitle(QStringLiteral("Gerar Banco de Dados"));

    auto* coluna = new QVBoxLayout(Panel2);
    auto* linha = new QHBoxLayout;
    AdvGlowButton1 = new QPushButton(QStringLiteral("GERAR BANCO DE DADOS"), Panel2);
    AdvGlowButton1->setObjectName(QStringLiteral("AdvGlowButton1"));
    AdvGlowButton1->setMinimumHeight(40);
    btnSair = new QPushButton(QStringLiteral("Sair [ESC]"), Panel2);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setMinimumHeight(40);
    linha->addWidget(AdvGlowButton1);
    linha->addStretch();
    linha->addWidget(btnSair);
    coluna->addLayout(linha);
    coluna->addStretch();

    Gauge1 = new QProgressBar(Panel2);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, AtualizadorBanco().totalPassos());
    Gauge1->setValue(0);
    Gauge1->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: navy; }"));
    coluna->addWidget(Gauge1);

    connect(AdvGlowButton1, &QPushButton::clicked, this, protegido(this, &TfrmGerarBanco::AdvGlowButton1Click));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmGerarBanco::btnSairClick));
    resize(460, 120);
}

void TfrmGerarBanco::AdvGlowButton1Click() {
    AdvGlowButton1->setEnabled(false);
    btnSair->setEnabled(false);
    // After each statement the gauge advances and the window repaints
    // (without handling input, so the run cannot be started twice).
    GeracaoBanco::gerar([this](int posicao, int total) {
        Gauge1->setRange(0, total);
        Gauge1->setValue(posicao);
        Gauge1->repaint();
    });
    AdvGlowButton1->setEnabled(true);
    btnSair->setEnabled(true);
}

void TfrmGerarBanco::btnSairClick() { close(); }

} // namespace telvara

/*
 * Checks the CNPJ typed, asks the registry in the background and keeps the company found in
 * empresa_. Only a successful answer fills empresa_ and ends in accept(); a failure or the exit
 * button ends in reject() with it still empty. A CNPJ that fails the check keeps the dialog open
 * for correction.
 */
#include "payables/TfrmFornecConsultaCNPJ.h"
#include "screens/base/EsperaSegundoPlano.h"

#include "brasil/Documentos.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "screens/base/ComponentesTela.h"

#include <QApplication>
#include <QLabel>
#include <QCheckBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <memory>

namespace telvara::pagar {

QPointer<TfrmFornecConsultaCNPJ> frmFornecConsultaCNPJ;

TfrmFornecConsultaCNPJ::TfrmFornecConsultaCNPJ(const QString& cnpj, QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmFornecConsultaCNPJ"));
    setWindowTitle(QStringLiteral("CONSULTA CNPJ"));
    resize(440, 170);
    auto* v = new QVBoxLayout(Panel2);
    v->addWidget(rotulo(Panel2, QStringLiteral("lblCNPJ"), QStringLiteral("Digite o CNPJ:")));
    edtCNPJ = campo(Panel2, QStringLiteral("edtCNPJ"));
    // With this mask text() keeps the separators, so the check and the registry both receive the
    // punctuated form, and an empty field still yields the punctuation.
    edtCNPJ->setInputMask(QStringLiteral("00.000.000/0000-00;_"));
    edtCNPJ->setText(cnpj);
    v->addWidget(edtCNPJ);
    chkRemoverEspacos = caixaMarcacao(Panel2, QStringLiteral("chkRemoverEspacos"),
                                      QStringLiteral("Remover espaços duplos dos dados retornados"), true);
    v->addWidget(chkRemoverEspacos);
    auto* h = new QHBoxLayout;
    h->addStretch();
    btnConsultar = botao(Panel2, QStringLiteral("btnConsultar"), QStringLiteral("Consultar"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    h->addWidget(btnConsultar);
    h->addWidget(btnSair);
    v->addLayout(h);
    v->addStretch();
    connect(btnConsultar, &QPushButton::clicked, this, protegido(this, &TfrmFornecConsultaCNPJ::btnConsultarClick));
    connect(btnSair, &QPushButton::clicked, this, protegido([this] { reject(); }));
}

void TfrmFornecConsultaCNPJ::btnConsultarClick() {
    const QString cnpj = edtCNPJ->text();
    if (!CnpjValido(cnpj)) {
        mensagens().mostrar(QStringLiteral("Atenção"), QStringLiteral("O CNPJ informado está incorreto."),
                            Icone::Aviso);
        edtCNPJ->setFocus();
        return;
    }
    // The answer is awaited on a thread of its own, the screen kept painted
    // and its buttons off until it arrives or the time limit passes.
    std::shared_ptr<ConsultaCnpj> consulta = consultaCnpj()();
    // The task holds its own shared references and its own copy of the CNPJ, so they stay alive
    // even if it outlasts the wait. A click let through meanwhile would start a second query or
    // close the dialog under this method.
    auto resposta = std::make_shared<RespostaConsultaCnpj>();
    btnConsultar->setEnabled(false);
    btnSair->setEnabled(false);
    aguardarEmSegundoPlano([consulta, cnpj, resposta] { *resposta = consulta->consultar(cnpj); });
    btnConsultar->setEnabled(true);
    btnSair->setEnabled(true);

    if (!resposta->ok) {
        mensagens().mostrar(QStringLiteral("Atenção"),
                            resposta->erro + QStringLiteral("\nOs dados digitados não foram alterados."),
                            Icone::Aviso);
        reject();
        return;
    }
    // Stored before accept(), so a caller reacting to the closing can already read empresa().
    empresa_ = chkRemoverEspacos->isChecked() ? semEspacosDuplos(resposta->empresa) : resposta->empresa;
    accept();
}

} // namespace telvara::pagar

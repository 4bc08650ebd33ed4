/*
 * Shows the cheque leaves available for use, for one bank or all, and opens the payable entry
 * screen with the leaf the user picks. lerFolhas() fills the grid for the bank in cbBanco;
 * escolher() passes the leaf's code and the dados_ received at construction to
 * TfrmLancContasPagar. The entry screen answers through aoSalvar, which sets folha_, and that
 * decides whether this dialog closes as accepted.
 */
#include "payables/TfrmCHDisponiveis.h"

#include "core/Protegido.h"
#include "payables/PesquisaPagarRepositorio.h"
#include "payables/TfrmLancContasPagar.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::pagar {

QPointer<TfrmCHDisponiveis> frmCHDisponiveis;

TfrmCHDisponiveis::TfrmCHDisponiveis(const DadosParaCheque& dados, QWidget* dono)
    : TfrmModelo(dono), dados_(dados) {
    setObjectName(QStringLiteral("frmCHDisponiveis"));
    setWindowTitle(QStringLiteral("CHEQUES DIPONÍVEIS"));
    resize(620, 440);
    auto* v = new QVBoxLayout(Panel2);
    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(Panel2, QStringLiteral("lblBanco"), QStringLiteral("BANCO DO CHEQUE")));
    cbBanco = lista(Panel2, QStringLiteral("cbBanco"));
    cbBanco->setMinimumWidth(260);
    topo->addWidget(cbBanco);
    topo->addStretch();
    v->addLayout(topo);
    qryCheques = novoModelo(this, QStringLiteral("qryCheques"),
                            {{QStringLiteral("NumCheque"), QStringLiteral("Nº CHEQUE"), larguraColuna(QStringLiteral("Nº CHEQUE0"))},
                             {QStringLiteral("banco"), QStringLiteral("BANCO"), 220},
                             {QStringLiteral("DtEmissaoTalao"), QStringLiteral("EMISSÃO"), larguraColuna(QStringLiteral("00/00/00000"))},
                             {QStringLiteral("CodBanco"), QStringLiteral("CÓD.BANCO"), larguraColuna(QStringLiteral("CÓD.BANCO0"))}});
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryCheques);
    v->addWidget(DBGrid1, 1);
    auto* h = new QHBoxLayout;
    h->addStretch();
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    h->addWidget(btnSair);
    v->addLayout(h);

    // Each item carries its bank code as data, with 0 for all banks, and lerFolhas() passes that
    // number on unchanged. The query's column 0 is the code and column 1 the text shown.
    cbBanco->addItem(QStringLiteral("<< TODOS >>"), 0);
    Consulta b = PesquisaPagarRepositorio::bancos();
    while (b.proximo()) cbBanco->addItem(b.valor(1).toString(), b.valor(0).toInt());
    cbBanco->setCurrentIndex(0);

    // activated comes from the user's choice alone, not from setCurrentIndex(), hence the explicit
    // lerFolhas() at the end for the first read.
    connect(cbBanco, &QComboBox::activated, this, protegido([this](int) { lerFolhas(); }));
    connect(DBGrid1, &Grade::escolhido, this, protegido(this, &TfrmCHDisponiveis::escolher));
    connect(btnSair, &QPushButton::clicked, this, protegido([this] { reject(); }));
    lerFolhas();
}

void TfrmCHDisponiveis::lerFolhas() {
    Consulta q = PesquisaPagarRepositorio::folhasDisponiveis(cbBanco->currentData().toInt());
    qryCheques->carregar(q);
    if (qryCheques->linhas() > 0) DBGrid1->selecionarLinha(0);
}

void TfrmCHDisponiveis::escolher(int linha) {
    if (linha < 0 || linha >= qryCheques->linhas()) return;
    // CodCheque is not a grid column, so the query behind the list must return it.
    const int codcheque = qryCheques->valor(linha, QStringLiteral("CodCheque")).toInt();
    abrirDialogo(frmLancContasPagar, [&] {
        auto* t = new TfrmLancContasPagar(codcheque, dados_, this);
        // Runs only on a save. Leaving the entry screen without one keeps folha_ empty, and this
        // list stays open for another leaf.
        t->aoSalvar = [this](const FolhaCheque& f) { folha_ = f; };
        return t;
    });
    // A leaf filled and saved is the payable's: the list has done its part.
    if (folha_) accept();
}

} // namespace telvara::pagar

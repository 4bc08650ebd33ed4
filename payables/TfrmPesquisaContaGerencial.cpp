#include "payables/TfrmPesquisaContaGerencial.h"

#include "core/Protegido.h"
#include "payables/PesquisaPagarRepositorio.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace telvara::pagar {

QPointer<TfrmPesquisaContaGerencial> frmPesquisaContaGerencial;

TfrmPesquisaContaGerencial::TfrmPesquisaContaGerencial(QWidget* dono)
    : TelaPesquisa(dono, QStringLiteral("codconta")) {
    setObjectName(QStringLiteral("frmPesquisaContaGerencial"));
    resize(640, 460);
    auto* grupo = new QVBoxLayout;
    grupo->addWidget(rotulo(Panel2, QStringLiteral("lblGrupo"), QStringLiteral("GRUPO DE CONTAS")));
    cbGrupo = lista(Panel2, QStringLiteral("cbGrupo"));
    cbGrupo->setMinimumWidth(220);
    grupo->addWidget(cbGrupo);
    QVBoxLayout* v = montar(QStringLiteral("PESQUISA CONTA GERENCIAL"), QStringLiteral("DIGITE A CONTA GERENCIAL"), grupo);
    qryContas = montarLista(v, QStringLiteral("qryContas"),
                            {{QStringLiteral("codconta"), QStringLiteral("CÓDIGO"), larguraColuna(QStringLiteral("CÓDIGO00"))},
                             {QStringLiteral("descricao"), QStringLiteral("DESCRIÇÃO"), 420}});
    cbGrupo->addItem(QStringLiteral("<< TODAS >>"), 0);
    Consulta grupos = PesquisaPagarRepositorio::gruposConta();
    while (grupos.proximo()) cbGrupo->addItem(grupos.valor(1).toString(), grupos.valor(0).toInt());
    cbGrupo->setCurrentIndex(0);
    connect(cbGrupo, &QComboBox::activated, this, protegido([this](int) { pesquisar(); }));
}

void TfrmPesquisaContaGerencial::pesquisar() {
    Consulta q = PesquisaPagarRepositorio::contas(edtPesquisa->text(), cbGrupo->currentData().toInt());
    carregar(q);
}

} // namespace telvara::pagar

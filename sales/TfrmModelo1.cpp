/*
 * Lists the orders of a period with their commissions and, once an administrator confirms, has
 * ComissoesPedido rewrite them for that same period. The constructor builds the screen, fills d1
 * and d2 from the settings and runs pesquisar, which also runs when the editing of either date
 * ends. Both the listing and the correction read the period from those two fields, so each checks
 * it for itself; after a correction the list is loaded again so that it shows the new values.
 */
#include "sales/TfrmModelo1.h"

#include "core/Configuracao.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "sales/ComissoesPedido.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QAbstractItemView>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::vendas {

QPointer<TfrmModelo1> frmModelo1;

namespace {

// Text that is not exactly day/month/year, such as an empty setting, gives an invalid date.
// QDateEdit ignores an invalid date, so the field then keeps the one it had before; "05/03/2024"
// gives 5 March 2024.
QDate dataConfigurada(const char* chave) {
    return QDate::fromString(Configuracao::texto(QLatin1String(chave)).trimmed(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TfrmModelo1::TfrmModelo1(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmModelo1"));
    setWindowTitle(QStringLiteral("CONSERTAR COMISSÃO"));
    resize(900, 520);

    auto* v = new QVBoxLayout(Panel2);
    auto* topo = new QHBoxLayout;
    auto* periodo = new QGroupBox(QStringLiteral("PERÍODO DOS PEDIDOS"), Panel2);
    periodo->setObjectName(QStringLiteral("gbPeriodo"));
    auto* hp = new QHBoxLayout(periodo);
    d1 = campoData(periodo, QStringLiteral("d1"));
    d2 = campoData(periodo, QStringLiteral("d2"));
    d1->setDate(dataConfigurada("InicioConsertoComissao"));
    d2->setDate(dataConfigurada("FimConsertoComissao"));
    hp->addWidget(d1);
    hp->addWidget(d2);
    topo->addWidget(periodo);
    btnCorrigir = botao(Panel2, QStringLiteral("btnCorrigir"), QStringLiteral("Corrigir [F6]"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    topo->addWidget(btnCorrigir);
    topo->addStretch();
    topo->addWidget(btnSair);
    v->addLayout(topo);

    qryPedido = novoModelo(this, QStringLiteral("qryPedido"),
                           {{QStringLiteral("numped"), QStringLiteral("PEDIDO"), 90},
                            {QStringLiteral("dtpedido"), QStringLiteral("DATA"), 90},
                            {QStringLiteral("dtfatura"), QStringLiteral("FATURAMENTO"), 100},
                            {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 330},
                            {QStringLiteral("vltotal"), QStringLiteral("TOTAL"), 100},
                            {QStringLiteral("vlcomissao"), QStringLiteral("COMISSÃO"), 100}});
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryPedido);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(DBGrid1, 1);

    connect(btnCorrigir, &QPushButton::clicked, this, protegido(this, &TfrmModelo1::AdvGlowButton1Click));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmModelo1::AdvGlowButton2Click));
    // editingFinished comes on Enter or when the field loses focus, so a half-typed date does not
    // start a search or raise the warning.
    for (QDateEdit* d : {d1, d2})
        connect(d, &QDateEdit::editingFinished, this, protegido(this, &TfrmModelo1::pesquisar));
    // Runs last because it reads d1 and d2 and fills qryPedido, which must exist by now.
    pesquisar();
}

void TfrmModelo1::pesquisar() {
    // The same day in both fields is accepted, since only a start after the end is refused. On
    // refusal the previous rows stay in the grid.
    if (!d1->date().isValid() || !d2->date().isValid() || d1->date() > d2->date()) {
        mensagens().atencao(QStringLiteral("Informe um período válido."), Icone::Aviso);
        return;
    }
    carregarLista(qryPedido, ComissoesPedido::sqlConserto(), {d1->date(), d2->date()});
    FormatarValores();
}

// "Corrigir": every listed order of the period, in one go.
void TfrmModelo1::AdvGlowButton1Click() {
    if (!perfilAdministrador()) {
        mensagens().atencao(QStringLiteral("Somente o administrador pode corrigir as comissões."), Icone::Aviso);
        return;
    }
    // Checked again because the grid may still hold rows of an earlier period, while consertar
    // gets the dates of the fields and not the rows shown.
    if (!d1->date().isValid() || !d2->date().isValid() || d1->date() > d2->date()) {
        mensagens().atencao(QStringLiteral("Informe um período válido."), Icone::Aviso);
        return;
    }
    const QString periodo =
        d1->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") + d2->date().toString(QStringLiteral("dd/MM/yyyy"));
    if (!mensagens().confirmar(QStringLiteral("Corrigir as comissões dos pedidos faturados de %1 pelo cadastro de produtos?")
                                   .arg(periodo)))
        return;
    const ResultadoConserto r = ComissoesPedido(BancoDados::conexao()).consertar(d1->date(), d2->date());
    pesquisar();
    mensagens().atencao(QStringLiteral("Comissões corrigidas: %1 pedido(s), %2 item(ns), %3 título(s).")
                            .arg(r.pedidos)
                            .arg(r.linhas)
                            .arg(r.titulos),
                        Icone::Informacao);
}

void TfrmModelo1::AdvGlowButton2Click() { accept(); }

} // namespace telvara::vendas

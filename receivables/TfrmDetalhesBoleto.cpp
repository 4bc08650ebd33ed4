/*
 * Shows the recorded changes of one boleto in a read-only grid below its customer and number. The
 * constructor does all the work: it builds the widgets, then loads the history into qryHistorico
 * by boleto number. The customer name is display text and takes no part in the query.
 */
#include "receivables/TfrmDetalhesBoleto.h"

#include "boleto/ControleBoletos.h"
#include "core/Protegido.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::receber {

// Becomes null by itself when the dialog is destroyed; the boleto list passes it along when it
// opens the details.
QPointer<TfrmDetalhesBoleto> frmDetalhesBoleto;

TfrmDetalhesBoleto::TfrmDetalhesBoleto(const QString& cliente, const QString& nossoNumero, QWidget* dono)
    : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmDetalhesBoleto"));
    setWindowTitle(QStringLiteral("Detalhamento Boleto"));
    resize(900, 420);

    auto* v = new QVBoxLayout(Panel2);
    auto* topo = new QGridLayout;
    // Returns the label it was given, so the call can wrap the creation and the result be assigned
    // in one expression.
    auto negrito = [](QLabel* l) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    topo->addWidget(rotulo(Panel2, QStringLiteral("lblTituloCliente"), QStringLiteral("CLIENTE")), 0, 0);
    lblCliente = negrito(rotulo(Panel2, QStringLiteral("lblCliente"), cliente));
    topo->addWidget(lblCliente, 1, 0);
    topo->addWidget(rotulo(Panel2, QStringLiteral("lblTituloNossoNumero"), QStringLiteral("NOSSO NUMERO")), 0, 1);
    lblNossoNumero = negrito(rotulo(Panel2, QStringLiteral("lblNossoNumero"), nossoNumero));
    topo->addWidget(lblNossoNumero, 1, 1);
    topo->setColumnStretch(0, 1);
    v->addLayout(topo);

    // The first string of each column is the field name that the history query has to return; the
    // second is the title shown.
    qryHistorico = novoModelo(this, QStringLiteral("qryHistorico"),
                              {{QStringLiteral("numped"), QStringLiteral("PEDIDO"), 110},
                               {QStringLiteral("motivoTroca"), QStringLiteral("HISTÓRIO"), 440},
                               {QStringLiteral("dtTroca"), QStringLiteral("DATA"), larguraColuna(QStringLiteral("00/00/00000"))},
                               {QStringLiteral("hrTroca"), QStringLiteral("HORA"), larguraColuna(QStringLiteral("00:00:000"))},
                               {QStringLiteral("usuarioTroca"), QStringLiteral("USUARIO"), 120}});
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryHistorico);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(DBGrid1, 1);

    auto* botoes = new QHBoxLayout;
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    botoes->addStretch();
    botoes->addWidget(btnSair);
    v->addLayout(botoes);
    connect(btnSair, &QPushButton::clicked, this, [this] { close(); });

    // Runs last because it fills the model created above. The lambda carries its own copy of the
    // number.
    executarProtegido([this, nossoNumero] {
        const boleto::ComandoControle c = boleto::sqlHistoricoBoleto(nossoNumero);
        carregarLista(qryHistorico, c.sql, c.valores);
    });
}

// Escape acts through btnSair and is reported as handled even if that button is disabled; other
// keys go to the base form.
bool TfrmDetalhesBoleto::FormKeyDown(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        if (btnSair->isEnabled()) btnSair->click();
        return true;
    }
    return TfrmModelo::FormKeyDown(e);
}

} // namespace telvara::receber

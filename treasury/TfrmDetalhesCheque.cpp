/*
 * Shows the history of one cheque in a read-and-close window. The constructor does all the work:
 * it lays out the labels and the grid, then looks up the account holder by codcor and loads the
 * lines by codrec. The customer name comes from the caller and is not queried.
 */
#include "treasury/TfrmDetalhesCheque.h"

#include "core/Protegido.h"
#include "screens/base/ComponentesTela.h"
#include "treasury/ControleChequesRepositorio.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::tesouraria {

TfrmDetalhesCheque::TfrmDetalhesCheque(qint64 codrec, const QString& cliente, int codcor, QWidget* dono)
    : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmDetalhesCheque"));
    setWindowTitle(QStringLiteral("Detalhes do Cheque"));
    resize(860, 420);
    auto* v = new QVBoxLayout(Panel2);
    auto* g = new QGridLayout;
    lblCliente = rotulo(Panel2, QStringLiteral("lblCliente"), cliente);
    // This text stays on screen when the lookup below finds no name for codcor.
    lblCorrentista = rotulo(Panel2, QStringLiteral("lblCorrentista"), QStringLiteral("SEM CORRENTISTA"));
    g->addWidget(rotulo(Panel2, QStringLiteral("Label1"), QStringLiteral("CLIENTE")), 0, 0);
    g->addWidget(lblCliente, 0, 1);
    g->addWidget(rotulo(Panel2, QStringLiteral("Label2"), QStringLiteral("CORRENTISTA")), 1, 0);
    g->addWidget(lblCorrentista, 1, 1);
    g->setColumnStretch(1, 1);
    v->addLayout(g);
    // Column widths are measured from sample texts of typical length, so they follow the font. The
    // field names are the keys by which columns are found, as with "valor" below.
    qryExtrato = novoModelo(
        this, QStringLiteral("qryExtrato"),
        {{QStringLiteral("historico"), QStringLiteral("HISTÓRICO"),
          larguraColuna(QStringLiteral("CHEQUE DEPOSITADO PARA O BANCO DO BRASIL"))},
         {QStringLiteral("data"), QStringLiteral("DATA"), larguraColuna(QStringLiteral("00/00/0000"))},
         {QStringLiteral("hora"), QStringLiteral("HORA"), larguraColuna(QStringLiteral("00:00:00"))},
         {QStringLiteral("valor"), QStringLiteral("VALOR"), larguraColuna(QStringLiteral("000.000,00"))},
         {QStringLiteral("codusuario"), QStringLiteral("CÓD.USUÁRIO"), larguraColuna(QStringLiteral("CÓD.USUÁRIO"))},
         {QStringLiteral("usuario"), QStringLiteral("USUÁRIO"), larguraColuna(QStringLiteral("USUARIO DEMO"))}});
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryExtrato);
    DBGrid1->definirCorColuna(qryExtrato->indiceColuna(QStringLiteral("valor")), QColor(0xFF, 0xFB, 0xF0));
    v->addWidget(DBGrid1, 1);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    b->addWidget(btnSair);
    v->addLayout(b);
    connect(btnSair, &QPushButton::clicked, this, protegido([this] { close(); }));

    // Wrapped and called on the spot, once the widgets it fills exist. Capturing the constructor's
    // parameters by reference is sound only because the lambda is not kept after this call.
    protegido([&] {
        if (const std::optional<QString> nome = ControleChequesRepositorio::nomeCorrentista(codcor))
            lblCorrentista->setText(*nome);
        Consulta q = ControleChequesRepositorio::historico(codrec);
        carregarLista(qryExtrato, q);
        FormatarValores();
    })();
}

} // namespace telvara::tesouraria

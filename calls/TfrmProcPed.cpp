#include "calls/TfrmProcPed.h"

#include "calls/CobrancaRepositorio.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/TextoGravavel.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace telvara::chamados {

QPointer<TfrmProcPed> frmProcPed;

QList<ColunaGrade> colunasPedidosDoChamado() {
    return {{QStringLiteral("numped"), QStringLiteral("PEDIDO"), larguraColuna(QStringLiteral("0000000"))},
            {QStringLiteral("dtpedido"), QStringLiteral("DATA"), larguraColuna(QStringLiteral("00/00/0000"))},
            {QStringLiteral("codcli"), QStringLiteral("CODIGO"), larguraColuna(QStringLiteral("CODIGO"))},
            {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 300},
            {QStringLiteral("vlliquido"), QStringLiteral("VALOR"), larguraColuna(QStringLiteral("000.000,00"))}};
}

TfrmProcPed::TfrmProcPed(qint64 codchamado, QWidget* dono) : TfrmModelo(dono), codchamado_(codchamado) {
    setObjectName(QStringLiteral("frmProcPed"));
    setWindowTitle(QStringLiteral("ANEXAR PEDIDO AO CHAMADO"));
    resize(720, 460);
    registrarConsulta(&consulta_);
    const std::optional<SituacaoChamado> s = CobrancaRepositorio::situacao(codchamado);
    cliente_ = s ? s->cliente : QString();

    auto* g = new QGridLayout(Panel2);
    g->addWidget(rotulo(Panel2, QStringLiteral("lblTituloChamado"), QStringLiteral("CHAMADO:")), 0, 0);
    lblChamado = rotulo(Panel2, QStringLiteral("lblChamado"), QString::number(codchamado));
    g->addWidget(lblChamado, 0, 1);
    g->addWidget(rotulo(Panel2, QStringLiteral("lblTituloCliente"), QStringLiteral("CLIENTE:")), 1, 0);
    lblCliente = rotulo(Panel2, QStringLiteral("lblCliente"), cliente_);
    g->addWidget(lblCliente, 1, 1, 1, 2);
    g->addWidget(rotulo(Panel2, QStringLiteral("lblLocalizar"), QStringLiteral("LOCALIZAR PEDIDO")), 2, 0, 1, 2);
    Edit1 = campoMaiusculas(Panel2, QStringLiteral("Edit1"));
    g->addWidget(Edit1, 3, 0, 1, 2);
    lblQtde = rotulo(Panel2, QStringLiteral("lblQtde"), QStringLiteral("QUANTIDADE: 00"));
    g->addWidget(lblQtde, 3, 2);
    qryPedidos = novoModelo(this, QStringLiteral("qryPedidos"), colunasPedidosDoChamado());
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryPedidos);
    DBGrid1->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch); // CLIENTE takes the rest
    g->addWidget(DBGrid1, 4, 0, 1, 3);
    ANEXAR1 = new QAction(QStringLiteral("ANEXAR"), DBGrid1);
    ANEXAR1->setObjectName(QStringLiteral("ANEXAR1"));
    DBGrid1->addAction(ANEXAR1);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    g->addWidget(btnSair, 5, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(4, 1);

    // The list as it stands with an empty box.
    Edit1Change();
    connect(Edit1, &QLineEdit::textChanged, this, protegido(this, &TfrmProcPed::Edit1Change));
    connect(ANEXAR1, &QAction::triggered, this, protegido(this, &TfrmProcPed::ANEXAR1Click));
    connect(btnSair, &QPushButton::clicked, this, protegido([this] {
        if (aoSair) aoSair();
        reject();
    }));
}

void TfrmProcPed::showEvent(QShowEvent* e) {
    TfrmModelo::showEvent(e);
    // The call's customer first; every change of the box reads the list again.
    Edit1->setText(cliente_.trimmed());
}

void TfrmProcPed::Edit1Change() {
    try {
        CobrancaRepositorio::consultaCandidatos(consulta_, Edit1->text());
        qryPedidos->carregar(consulta_);
        consulta_.fechar();
    } catch (...) {
        qryPedidos->limpar();
        lblQtde->setText(QStringLiteral("QUANTIDADE: 00"));
        throw;
    }
    lblQtde->setText(QStringLiteral("QUANTIDADE: %1").arg(qryPedidos->linhas(), 2, 10, QLatin1Char('0')));
}

bool TfrmProcPed::FormKeyDown(QKeyEvent* e) {
    if (e->key() == Qt::Key_Down && focusWidget() == Edit1) {
        DBGrid1->setFocus();
        if (DBGrid1->linhaAtual() < 0 && qryPedidos->linhas() > 0) DBGrid1->selecionarLinha(0);
        return true;
    }
    return TfrmModelo::FormKeyDown(e);
}

void TfrmProcPed::ANEXAR1Click() {
    const int linha = DBGrid1->linhaAtual();
    if (linha < 0 || linha >= qryPedidos->linhas()) return;
    const qint64 numped = qryPedidos->valor(linha, QStringLiteral("numped")).toLongLong();
    CobrancaRepositorio::Resultado r;
    try {
        r = CobrancaRepositorio::anexar(codchamado_, numped);
    } catch (const ErroTexto& e) {
        mensagens().atencao(e.texto(), Icone::Aviso);
        return;
    }
    if (r != CobrancaRepositorio::Resultado::Feito) mensagens().atencao(CobrancaRepositorio::mensagem(r), Icone::Aviso);
    // The attached order leaves the list.
    Edit1Change();
}

} // namespace telvara::chamados

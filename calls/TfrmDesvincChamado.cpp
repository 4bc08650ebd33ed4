#include "calls/TfrmDesvincChamado.h"

#include "calls/CobrancaRepositorio.h"
#include "calls/TfrmProcPed.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace telvara::chamados {

QPointer<TfrmDesvincChamado> frmDesvincChamado;

TfrmDesvincChamado::TfrmDesvincChamado(qint64 codchamado, QWidget* dono)
    : TfrmModelo(dono), codchamado_(codchamado) {
    setObjectName(QStringLiteral("frmDesvincChamado"));
    setWindowTitle(QStringLiteral("DESVINCULAR PEDIDO DO CHAMADO"));
    resize(720, 420);
    registrarConsulta(&consulta_);
    const std::optional<SituacaoChamado> s = CobrancaRepositorio::situacao(codchamado);

    auto* g = new QGridLayout(Panel2);
    g->addWidget(rotulo(Panel2, QStringLiteral("lblTituloChamado"), QStringLiteral("CHAMADO:")), 0, 0);
    lblChamado = rotulo(Panel2, QStringLiteral("lblChamado"), QString::number(codchamado));
    g->addWidget(lblChamado, 0, 1);
    g->addWidget(rotulo(Panel2, QStringLiteral("lblTituloCliente"), QStringLiteral("CLIENTE:")), 1, 0);
    lblCliente = rotulo(Panel2, QStringLiteral("lblCliente"), s ? s->cliente : QString());
    g->addWidget(lblCliente, 1, 1, 1, 2);
    qryPedidos = novoModelo(this, QStringLiteral("qryPedidos"), colunasPedidosDoChamado());
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryPedidos);
    DBGrid1->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch); // CLIENTE takes the rest
    g->addWidget(DBGrid1, 2, 0, 1, 3);
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    g->addWidget(btnSair, 3, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(2, 1);

    lerPedidos();
    connect(DBGrid1, &Grade::escolhido, this, protegido(this, &TfrmDesvincChamado::DBGrid1DblClick));
    // A double click on an empty list says there is nothing to detach.
    DBGrid1->viewport()->installEventFilter(this);
    connect(btnSair, &QPushButton::clicked, this, protegido([this] { reject(); }));
}

bool TfrmDesvincChamado::eventFilter(QObject* alvo, QEvent* e) {
    if (alvo == DBGrid1->viewport() && e->type() == QEvent::MouseButtonDblClick && qryPedidos->linhas() == 0) {
        executarProtegido([this] { DBGrid1DblClick(-1); });
        return true;
    }
    return TfrmModelo::eventFilter(alvo, e);
}

void TfrmDesvincChamado::lerPedidos() {
    try {
        CobrancaRepositorio::consultaPedidosDoChamado(consulta_, codchamado_);
        qryPedidos->carregar(consulta_);
        consulta_.fechar();
    } catch (...) {
        qryPedidos->limpar();
        throw;
    }
}

void TfrmDesvincChamado::DBGrid1DblClick(int linha) {
    if (qryPedidos->linhas() == 0) {
        mensagens().atencao(QStringLiteral("Não há pedidos a serem desvinculados"), Icone::Aviso);
        reject();
        return;
    }
    if (linha < 0 || linha >= qryPedidos->linhas()) return;
    if (!mensagens().confirmar(QStringLiteral("Desvincular o pedido?"))) return;
    const qint64 numped = qryPedidos->valor(linha, QStringLiteral("numped")).toLongLong();
    const CobrancaRepositorio::Resultado r = CobrancaRepositorio::desvincular(codchamado_, numped);
    if (r == CobrancaRepositorio::Resultado::Feito)
        ++desvinculados_;
    else
        mensagens().atencao(CobrancaRepositorio::mensagem(r), Icone::Aviso);
    lerPedidos();
    if (qryPedidos->linhas() == 0) accept();
}

} // namespace telvara::chamados

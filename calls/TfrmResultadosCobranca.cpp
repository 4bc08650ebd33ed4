// The billing actions of the STATUS dashboard: the hand-over of the selected
// calls to the sales screen, closing a call without billing, attaching and
// detaching orders, and undoing a closing without billing.
#include "calls/TfrmResultados.h"

#include "calls/CobrancaRepositorio.h"
#include "calls/TfrmDesvincChamado.h"
#include "calls/TfrmProcPed.h"
#include "calls/TfrmTpFechamento.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "core/TextoGravavel.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/Grade.h"

#include <QMenu>
#include <algorithm>
#include <set>

namespace telvara::chamados {

namespace {

const QString SEM_ACESSO = QStringLiteral("Usuário sem acesso à rotina");

} // namespace

// Wires the two billing menus to their grids. Each grid needs the CustomContextMenu policy, since
// Qt emits customContextMenuRequested only under it, and each menu is a child of its grid, so the
// two are destroyed together.
void TfrmResultados::montarMenusCobranca() {
    PopupCobranca = new QMenu(RzDBGrid4);
    PopupCobranca->setObjectName(QStringLiteral("PopupCobranca"));
    FATURAR1 = PopupCobranca->addAction(QStringLiteral("FATURAR"));
    FATURAR1->setObjectName(QStringLiteral("FATURAR1"));
    ENEXARPEDIDOSAOCHAMADO1 = PopupCobranca->addAction(QStringLiteral("ENEXAR PEDIDOS AO CHAMADO"));
    ENEXARPEDIDOSAOCHAMADO1->setObjectName(QStringLiteral("ENEXARPEDIDOSAOCHAMADO1"));
    RzDBGrid4->setContextMenuPolicy(Qt::CustomContextMenu);
    // An item view reports the point in the coordinates of its viewport, so it is mapped from
    // there; mapping it from the grid would shift the menu by the size of the headers.
    connect(RzDBGrid4, &QWidget::customContextMenuRequested, this,
            protegido([this](const QPoint& p) { PopupCobranca->exec(RzDBGrid4->viewport()->mapToGlobal(p)); }));
    connect(FATURAR1, &QAction::triggered, this, protegido(this, &TfrmResultados::FATURAR1Click));
    connect(ENEXARPEDIDOSAOCHAMADO1, &QAction::triggered, this,
            protegido(this, &TfrmResultados::ENEXARPEDIDOSAOCHAMADO1Click));

    PopupLista = new QMenu(grdLista);
    PopupLista->setObjectName(QStringLiteral("PopupLista"));
    ESTORNARBAIXA1 = PopupLista->addAction(QStringLiteral("ESTORNAR BAIXA"));
    ESTORNARBAIXA1->setObjectName(QStringLiteral("ESTORNARBAIXA1"));
    DESVINCULARPEDIDO1 = PopupLista->addAction(QStringLiteral("DESVINCULAR PEDIDO"));
    DESVINCULARPEDIDO1->setObjectName(QStringLiteral("DESVINCULARPEDIDO1"));
    grdLista->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdLista, &QWidget::customContextMenuRequested, this,
            protegido([this](const QPoint& p) { PopupLista->exec(grdLista->viewport()->mapToGlobal(p)); }));
    connect(ESTORNARBAIXA1, &QAction::triggered, this, protegido(this, &TfrmResultados::ESTORNARBAIXA1Click));
    connect(DESVINCULARPEDIDO1, &QAction::triggered, this, protegido(this, &TfrmResultados::DESVINCULARPEDIDO1Click));
}

// Gathers the rows in a std::set because selectedIndexes gives one index per cell: the set keeps
// each row once and in ascending order. With rows 2 and 5 selected and row 7 current, both calls
// are returned and `atual` gets the call of row 5; with nothing selected, row 7 serves for both.
// `atual` gets 0 when there is no usable row.
CobrancaChamados TfrmResultados::cobrancaSelecionada(qint64* atual) const {
    std::set<int> linhas;
    if (QItemSelectionModel* sel = RzDBGrid4->selectionModel())
        for (const QModelIndex& i : sel->selectedIndexes())
            if (i.isValid() && i.row() < qryCobranca->linhas()) linhas.insert(i.row());
    int corrente = RzDBGrid4->linhaAtual();
    // Without a selection the current row stands in, but only inside the query's rows, so an empty
    // grid yields an empty result.
    if (linhas.empty() && corrente >= 0 && corrente < qryCobranca->linhas()) linhas.insert(corrente);
    // The action works on the current row when it is selected, else on the
    // last selected row.
    if (!linhas.empty() && !linhas.count(corrente)) corrente = *linhas.rbegin();
    // codigoCliente is not filled here; faturar looks it up just before the hand-over.
    CobrancaChamados c;
    for (int l : linhas) {
        ChamadoACobrar ch;
        ch.chamado = qryCobranca->valor(l, QStringLiteral("codchamado")).toLongLong();
        const QVariant numos = qryCobranca->valor(l, QStringLiteral("numos"));
        ch.numos = numos.isNull() ? QString() : numos.toString();
        c.chamados << ch;
    }
    // With no rows gathered, `corrente` may lie outside the query, so it must not be read; 0 is
    // the mark the callers test for.
    if (atual)
        *atual = linhas.empty() ? 0 : qryCobranca->valor(corrente, QStringLiteral("codchamado")).toLongLong();
    return c;
}

// Offers both ways out of the billing queue. The selection is checked before the question, so a
// refused one can be neither billed nor closed from here. Yes goes on to faturar, No opens the
// closing dialog, and any other answer changes nothing.
void TfrmResultados::RzDBGrid4DblClick() {
    estadoPrincipal().VendaDeChamado = true;
    if (qryCobranca->linhas() == 0) {
        mensagens().atencao(QStringLiteral("Não há registro de cobrança"));
        return;
    }
    qint64 atual = 0;
    const CobrancaChamados cobranca = cobrancaSelecionada(&atual);
    if (cobranca.chamados.isEmpty()) {
        mensagens().atencao(QStringLiteral("Selecione o chamado a cobrar"));
        return;
    }
    // An empty text means the calls passed; otherwise it is the reason to show.
    const QString recusa = CobrancaRepositorio::conferirCobranca(cobranca.chamados, atual);
    if (!recusa.isEmpty()) {
        mensagens().atencao(recusa);
        return;
    }
    switch (mensagens().perguntar(QStringLiteral("Atenção"), QStringLiteral("Gerar Cobrança?"), true)) {
    case Resposta::Sim:
        faturar(cobranca, atual);
        return;
    case Resposta::Nao: {
        // Only the current call goes to the closing dialog, even when several are selected, while
        // the Yes branch carries the whole selection.
        abrirDialogo(frmTpFechamento, [this, atual] { return new TfrmTpFechamento(atual, this); });
        lerCobranca();
        return;
    }
    default:
        return;
    }
}

// Takes the path of RzDBGrid4DblClick without the question. An empty grid also arrives here as an
// empty selection, so the row count decides which of the two messages fits.
void TfrmResultados::FATURAR1Click() {
    estadoPrincipal().VendaDeChamado = true;
    qint64 atual = 0;
    const CobrancaChamados cobranca = cobrancaSelecionada(&atual);
    if (cobranca.chamados.isEmpty()) {
        mensagens().atencao(qryCobranca->linhas() == 0 ? QStringLiteral("Não há registro de cobrança")
                                                       : QStringLiteral("Selecione o chamado a cobrar"));
        return;
    }
    // The direct road checks the calls as the question's road does.
    const QString recusa = CobrancaRepositorio::conferirCobranca(cobranca.chamados, atual);
    if (!recusa.isEmpty()) {
        mensagens().atencao(recusa);
        return;
    }
    faturar(cobranca, atual);
}

// Receives the billing by value because it completes its own copy with the customer before passing
// it to the sales screen. Items and customer are looked up for the current call alone, although
// all the selected calls are handed over.
void TfrmResultados::faturar(CobrancaChamados cobranca, qint64 atual) {
    if (!CobrancaRepositorio::temItens(atual)) {
        mensagens().atencao(QStringLiteral("Não há itens lançados nesse chamado"));
        return;
    }
    try {
        // An ErroTexto ends the hand-over with its own text as the message, before the sales
        // screen is opened; other exceptions leave this method.
        cobranca.codigoCliente = CobrancaRepositorio::clienteDaCobranca(atual);
    } catch (const ErroTexto& e) {
        mensagens().atencao(e.texto());
        return;
    }
    if (!abrirVendaDeChamado(this, cobranca))
        mensagens().atencao(QStringLiteral("A tela de vendas não está disponível"));
}

// Needs just the current call, so the returned selection is dropped and 0 means there is no row to
// work on. The aoSair callback is set before the dialog is handed to abrirDialogo, and it
// refreshes this screen through btnAtualizarClick.
void TfrmResultados::ENEXARPEDIDOSAOCHAMADO1Click() {
    qint64 atual = 0;
    cobrancaSelecionada(&atual);
    if (atual == 0) {
        mensagens().atencao(QStringLiteral("Não há registro de cobrança"));
        return;
    }
    abrirDialogo(frmProcPed, [this, atual] {
        auto* tela = new TfrmProcPed(atual, this);
        tela->aoSair = [this] { btnAtualizarClick(); };
        return tela;
    });
}

// Returns 0 for "no current row", which chamadoDaListaDoAdministrador relies on to stop.
qint64 TfrmResultados::chamadoAtualDaLista() const {
    const int l = grdLista->linhaAtual();
    if (l < 0 || l >= qryLista->linhas()) return 0;
    return qryLista->valor(l, QStringLiteral("codchamado")).toLongLong();
}

// The common gate of the two list actions: the profile first, then the row, then the call's state,
// asked of CobrancaRepositorio and not taken from the grid. Without a current row it returns
// nothing silently; the other two refusals have shown their message already, so the callers just
// return.
std::optional<SituacaoChamado> TfrmResultados::chamadoDaListaDoAdministrador() {
    if (!perfilAdministrador()) {
        mensagens().atencao(SEM_ACESSO);
        return std::nullopt;
    }
    const qint64 cod = chamadoAtualDaLista();
    if (cod == 0) return std::nullopt;
    std::optional<SituacaoChamado> s = CobrancaRepositorio::situacao(cod);
    if (!s) mensagens().atencao(CobrancaRepositorio::mensagem(CobrancaRepositorio::Resultado::Inexistente));
    return s;
}

void TfrmResultados::ESTORNARBAIXA1Click() {
    const std::optional<SituacaoChamado> s = chamadoDaListaDoAdministrador();
    if (!s) return;
    const qint64 cod = s->codchamado;
    // A blank closing kind means there is no closing to undo, so the user is told before any
    // confirmation is asked.
    if (s->TipoFechamento.trimmed().isEmpty()) {
        mensagens().atencao(QStringLiteral("Chamado não pode ser estornado"), Icone::Informacao);
        return;
    }
    if (!mensagens().confirmar(QStringLiteral("Deseja estornar o lançamento?"))) return;
    const CobrancaRepositorio::Resultado r = CobrancaRepositorio::estornarBaixa(cod);
    if (r != CobrancaRepositorio::Resultado::Feito) {
        mensagens().atencao(CobrancaRepositorio::mensagem(r), Icone::Informacao);
        return;
    }
    // The list read again with its filters, on the same call.
    Edit1Change();
    // Edit1Change may have changed the row positions, so the call is found again by its code. When
    // the filters now leave it out, no row is selected here.
    for (int i = 0; i < qryLista->linhas(); ++i)
        if (qryLista->valor(i, QStringLiteral("codchamado")).toLongLong() == cod) grdLista->selecionarLinha(i);
    mensagens().atencao(QStringLiteral("Chamado estornado com sucesso"), Icone::Informacao);
}

void TfrmResultados::DESVINCULARPEDIDO1Click() {
    const std::optional<SituacaoChamado> s = chamadoDaListaDoAdministrador();
    if (!s) return;
    const qint64 cod = s->codchamado;
    // The question appears only for a call without a closing kind; one that has a kind goes
    // straight to the dialog, because && skips the confirmation.
    if (s->TipoFechamento.trimmed().isEmpty() &&
        !mensagens().confirmar(
            QStringLiteral("Não posso estornar os pedidos desse chamado deseja mesmo assim estornar?")))
        return;
    abrirDialogo(frmDesvincChamado, [this, cod] { return new TfrmDesvincChamado(cod, this); });
}

} // namespace telvara::chamados

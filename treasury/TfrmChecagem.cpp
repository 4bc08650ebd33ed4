/*
 * Builds the Checagem window in code and ties its two lists to ConciliacaoRepositorio, which
 * supplies their statements and carries out the changes asked for here. A slot typically takes the
 * codrec of a row, passes it on, and reads one or both lists again instead of editing the grids.
 * The answer is a result whose ok tells whether the change was made and whose mensagem is shown
 * when it was not. The widgets must exist before the menu is attached and before the first load.
 */
#include "treasury/TfrmChecagem.h"

#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"
#include "screens/base/PainelArrastavel.h"
#include "treasury/RedivisaoRepositorio.h"
#include "treasury/RelatorioConferencia.h"
#include "treasury/TfrmAlteraForma.h"
#include "treasury/TelasTesouraria.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::tesouraria {

QPointer<TfrmChecagem> frmChecagem;

void abrirChecagem(QWidget* dono, QMdiArea* area) {
    if (!ConciliacaoRepositorio::privilegiado(sessao().codigoUsuario())) {
        mensagens().atencao(QStringLiteral("Usuário sem acesso"));
        return;
    }
    abrirNaoModal(frmChecagem, area, [dono] { return new TfrmChecagem(dono); });
}

// Runs in a fixed order: montar() creates RzDBGrid1, which montarMenu() needs for the pop-up menu,
// and the first load comes last because it writes to the grids and total labels.
TfrmChecagem::TfrmChecagem(QWidget* dono) : TfrmMultiTela(dono) {
    setObjectName(QStringLiteral("frmChecagem"));
    setWindowTitle(QStringLiteral("Checagem"));
    montar();
    montarMenu();
    resize(1340, 620);
    tentarEAvisar([this] {
        // Comes before the reading, so that the lists already show the entries as the normalising
        // left them.
        ConciliacaoRepositorio::normalizarAoAbrir();
        AtualizaGrades();
    });
}

void TfrmChecagem::montar() {
    auto* raiz = new QVBoxLayout(Panel2);
    auto* topo = new QHBoxLayout;
    btnAtualizar = botao(Panel2, QStringLiteral("btnAtualizar"), QStringLiteral("Atualizar [F5]"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    topo->addWidget(btnAtualizar);
    topo->addStretch(1);
    topo->addWidget(btnSair);
    raiz->addLayout(topo);

    auto* listas = new QHBoxLayout;
    raiz->addLayout(listas, 1);

    // ---- Awaiting reconciliation ----
    auto* esq = new QVBoxLayout;
    esq->addWidget(tituloLista(Panel2, QStringLiteral("lblAConciliar"), QStringLiteral("TÍTULOS A CONCILIAR")));
    // Both filter combos take their entries from camposFiltro(). filtro() casts the chosen index
    // straight to CampoFiltro, so the order of that list and of the enum have to agree.
    const LinhaFiltro f1 = linhaFiltro(Panel2, esq, QStringLiteral("edtFiltro"), QStringLiteral("cbFiltro"),
                                       ConciliacaoRepositorio::camposFiltro());
    edtFiltro = f1.texto;
    cbFiltro = f1.campo;
    btnPedidos = botao(Panel2, QStringLiteral("btnPedidos"), QStringLiteral("Pedidos"));
    f1.linha->addWidget(btnPedidos);
    // codrec, dtcancelamento and obs have no column here, yet the slots read them from the rows by
    // name. The statement of aConciliar() must go on returning them, or the actions find no entry
    // to work on.
    qryValoresAnaliticos = novoModelo(this, QStringLiteral("qryValoresAnaliticos"),
                                      {{QStringLiteral("X"), QStringLiteral("X"), 22},
                                       {QStringLiteral("dtfaturamento"), QStringLiteral("FATURAMENTO"), 86},
                                       {QStringLiteral("codcli"), QStringLiteral("CÓDIGO"), 60},
                                       {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 220},
                                       {QStringLiteral("moeda"), QStringLiteral("MOEDA"), 110},
                                       {QStringLiteral("PEDIDOS"), QStringLiteral("PEDIDOS"), 110},
                                       {QStringLiteral("vlliq"), QStringLiteral("VALOR"), 80}});
    RzDBGrid1 = novaGrade(Panel2, QStringLiteral("RzDBGrid1"), qryValoresAnaliticos);
    RzDBGrid1->definirRegraCor([this](int linha, bool) {
        CorLinha c;
        if (qryValoresAnaliticos->valor(linha, QStringLiteral("dtcancelamento")).toDate().isValid()) {
            c.fundo = Qt::gray;
            c.texto = Qt::white;
            c.riscado = true;
        }
        return c;
    });
    esq->addWidget(RzDBGrid1, 1);
    const LinhaTotais t1 = linhaTotais(Panel2, esq, QStringLiteral("lblQuantidade"), QStringLiteral("lblValorTotal"));
    lblQuantidade = t1.quantidade;
    lblValorTotal = t1.valor;
    listas->addLayout(esq, 6);

    // ---- Reconciled ----
    auto* dir = new QVBoxLayout;
    dir->addWidget(tituloLista(Panel2, QStringLiteral("lblConciliados"), QStringLiteral("TÍTULOS CONCILIADOS")));
    const LinhaFiltro f2 = linhaFiltro(Panel2, dir, QStringLiteral("edtFiltroConciliado"),
                                       QStringLiteral("cbFiltroConciliado"), ConciliacaoRepositorio::camposFiltro());
    edtFiltroConciliado = f2.texto;
    cbFiltroConciliado = f2.campo;
    btnEncerrar = botao(Panel2, QStringLiteral("btnEncerrar"), QStringLiteral("ENCERRAR"));
    f2.linha->addWidget(btnEncerrar);
    qryConciliado = novoModelo(this, QStringLiteral("qryConciliado"),
                               {{QStringLiteral("dtfaturamento"), QStringLiteral("DATA"), 86},
                                {QStringLiteral("PEDIDOS"), QStringLiteral("PEDIDOS"), 100},
                                {QStringLiteral("moeda"), QStringLiteral("MOEDA"), 110},
                                {QStringLiteral("vlliq"), QStringLiteral("VALOR"), 80},
                                {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 200}});
    RzDBGrid2 = novaGrade(Panel2, QStringLiteral("RzDBGrid2"), qryConciliado);
    dir->addWidget(RzDBGrid2, 1);
    const LinhaTotais t2 =
        linhaTotais(Panel2, dir, QStringLiteral("lblQuantidadeConciliado"), QStringLiteral("lblValorConciliado"));
    lblQuantidadeConciliado = t2.quantidade;
    lblValorConciliado = t2.valor;
    ProgressBar1 = new QProgressBar(Panel2);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    dir->addWidget(ProgressBar1);
    listas->addLayout(dir, 4);

    // ---- The panel "EDITAR NÚMERO DOS RECIBOS" (over the left list) ----
    pnlRecibos = new QFrame(Panel2);
    pnlRecibos->setObjectName(QStringLiteral("pnlRecibos"));
    pnlRecibos->setFrameShape(QFrame::Panel);
    pnlRecibos->setFrameShadow(QFrame::Raised);
    pnlRecibos->setAutoFillBackground(true);
    auto* pv = new QVBoxLayout(pnlRecibos);
    auto* barra = new QHBoxLayout;
    QLabel* titulo =
        tituloLista(pnlRecibos, QStringLiteral("lblEditarRecibos"), QStringLiteral("EDITAR NÚMERO DOS RECIBOS"));
    barra->addWidget(titulo, 1);
    btnFecharRecibos = botao(pnlRecibos, QStringLiteral("btnFecharRecibos"), QStringLiteral("X"));
    barra->addWidget(btnFecharRecibos);
    pv->addLayout(barra);
    pv->addWidget(rotulo(pnlRecibos, QStringLiteral("lblPedidosRecibo"), QStringLiteral("PEDIDOS:")));
    edtPedidosRecibo = campoSomenteLeitura(pnlRecibos, QStringLiteral("edtPedidosRecibo"));
    pv->addWidget(edtPedidosRecibo);
    pv->addWidget(rotulo(pnlRecibos, QStringLiteral("lblNumerosRecibos"), QStringLiteral("NÚMEROS DOS RECIBOS:")));
    edtRecibos = campoMaiusculas(pnlRecibos, QStringLiteral("edtRecibos"));
    pv->addWidget(edtRecibos);
    btnSalvarRecibos = botao(pnlRecibos, QStringLiteral("btnSalvarRecibos"), QStringLiteral("Salvar"));
    pv->addWidget(btnSalvarRecibos, 0, Qt::AlignRight);
    // The panel belongs to no layout, which is what lets it lie over the list and be dragged.
    // Nothing else gives it a size, so it is fixed here.
    pnlRecibos->setFixedSize(420, 190);
    pnlRecibos->hide();
    // Moved by its title bar (or its background) out of the way of the list.
    tornarArrastavel(pnlRecibos, {titulo});
    // A double click on the orders copies them into the edit box.
    edtPedidosRecibo->installEventFilter(this);

    connect(btnAtualizar, &QPushButton::clicked, this, protegido([this] { AtualizaGrades(); }));
    connect(btnSair, &QPushButton::clicked, this, [this] { close(); });
    // textChanged comes on every keystroke and also when code changes the text, so each change
    // reads the left list again. btnEncerrarClick() has to block the signal of the right box for
    // that reason.
    connect(edtFiltro, &QLineEdit::textChanged, this, protegido([this] { CarregaAConciliar(); }));
    connect(cbFiltro, &QComboBox::currentIndexChanged, this, protegido([this] { CarregaAConciliar(); }));
    connect(edtFiltroConciliado, &QLineEdit::textChanged, this, protegido([this] { CarregaConciliados(); }));
    connect(cbFiltroConciliado, &QComboBox::currentIndexChanged, this, protegido([this] { AtualizaGrades(); }));
    connect(RzDBGrid1, &Grade::escolhido, this, protegido(this, &TfrmChecagem::marcarLinha));
    connect(RzDBGrid2, &Grade::escolhido, this, protegido(this, &TfrmChecagem::desfazerLinha));
    connect(btnEncerrar, &QPushButton::clicked, this, protegido(this, &TfrmChecagem::btnEncerrarClick));
    connect(btnPedidos, &QPushButton::clicked, this, protegido(this, &TfrmChecagem::btnPedidosClick));
    connect(btnSalvarRecibos, &QPushButton::clicked, this, protegido(this, &TfrmChecagem::btnSalvarRecibosClick));
    connect(btnFecharRecibos, &QPushButton::clicked, this, protegido(this, &TfrmChecagem::fecharPainelRecibos));
}

// Attaches the menu to the left grid, so its entries act on the cursor row there. It has to run
// after montar().
void TfrmChecagem::montarMenu() {
    PopupConciliar = menuDaGrade(this, RzDBGrid1, QStringLiteral("PopupConciliar"));
    auto entrada = [this](const QString& nome, const QString& texto, void (TfrmChecagem::*f)()) {
        QAction* a = PopupConciliar->addAction(texto);
        a->setObjectName(nome);
        connect(a, &QAction::triggered, this, protegido(this, f));
        return a;
    };
    CONCILIAR1 = entrada(QStringLiteral("CONCILIAR1"), QStringLiteral("CONCILIAR"), &TfrmChecagem::CONCILIAR1Click);
    CONCILIARTODOS1 = entrada(QStringLiteral("CONCILIARTODOS1"), QStringLiteral("CONCILIAR TODOS"),
                              &TfrmChecagem::CONCILIARTODOS1Click);
    PopupConciliar->addSeparator();
    EXCLUIRLANCAMENTO1 = entrada(QStringLiteral("EXCLUIRLANCAMENTO1"), QStringLiteral("EXCLUIR LANÇAMENTO"),
                                 &TfrmChecagem::EXCLUIRLANCAMENTO1Click);
    PopupConciliar->addSeparator();
    ALTERARRECIBOS1 = entrada(QStringLiteral("ALTERARRECIBOS1"), QStringLiteral("ALTERAR RECIBOS"),
                              &TfrmChecagem::ALTERARRECIBOS1Click);
    ALTERARFORMADERECEBIMENTO1 =
        entrada(QStringLiteral("ALTERARFORMADERECEBIMENTO1"), QStringLiteral("ALTERAR FORMA DE RECEBIMENTO"),
                &TfrmChecagem::ALTERARFORMADERECEBIMENTO1Click);
    // A shortcut of this kind works only while a widget holding the action, or a child of it, has
    // the focus. Adding the action to the window as well lets Ctrl+A reach it without the menu
    // being open.
    ALTERARFORMADERECEBIMENTO1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    ALTERARFORMADERECEBIMENTO1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ALTERARFORMADERECEBIMENTO1);
    PopupConciliar->addSeparator();
    VERMOTIVO1 = entrada(QStringLiteral("VERMOTIVO1"), QStringLiteral("VER MOTIVO DO CANCELAMENTO"),
                         &TfrmChecagem::VERMOTIVO1Click);
    PopupConciliar->addSeparator();
    PROCESSARCANCELAMENTO1 =
        entrada(QStringLiteral("PROCESSARCANCELAMENTO1"), QStringLiteral("PROCESSAR CANCELAMENTO DA PARCELA"),
                &TfrmChecagem::PROCESSARCANCELAMENTO1Click);
    VOLTARPARARECEBIMENTOS1 = entrada(QStringLiteral("VOLTARPARARECEBIMENTOS1"),
                                      QStringLiteral("VOLTAR PARA RECEBIMENTOS"),
                                      &TfrmChecagem::VOLTARPARARECEBIMENTOS1Click);
}

// Serves both lists: the caller passes the box and combo of the side it reads. An empty combo
// reports index -1, which std::max turns into 0, the first field; an index of 2 stays 2.
FiltroConciliacao TfrmChecagem::filtro(QLineEdit* texto, QComboBox* campo) const {
    const Sessao& s = sessao();
    return {s.codigoEmpresa(), s.codigoUsuario(), static_cast<CampoFiltro>(std::max(0, campo->currentIndex())),
            texto->text()};
}

void TfrmChecagem::AtualizaGrades() {
    CarregaAConciliar();
    CarregaConciliados();
}

// Clears, reads, then totals. Count and sum are taken from the rows just loaded, so they follow
// the filter: with three rows of 100, 50 and 25 listed, they show 3 and 175. Pre-cancelled rows
// are not left out here.
void TfrmChecagem::CarregaAConciliar() {
    // The totals are cleared first: a list that failed to load shows none.
    mostrarTotais(lblQuantidade, lblValorTotal, 0, Dinheiro());
    const ComandoConciliacao c = ConciliacaoRepositorio::aConciliar(filtro(edtFiltro, cbFiltro));
    carregarLista(qryValoresAnaliticos, c.sql, c.valores);
    ajustarColunas(RzDBGrid1);
    mostrarTotais(lblQuantidade, lblValorTotal, qryValoresAnaliticos->linhas(),
                  somaDaColuna(qryValoresAnaliticos, QStringLiteral("vlliq")));
}

void TfrmChecagem::CarregaConciliados() {
    mostrarTotais(lblQuantidadeConciliado, lblValorConciliado, 0, Dinheiro());
    const ComandoConciliacao c =
        ConciliacaoRepositorio::conciliados(filtro(edtFiltroConciliado, cbFiltroConciliado));
    carregarLista(qryConciliado, c.sql, c.valores);
    ajustarColunas(RzDBGrid2);
    mostrarTotais(lblQuantidadeConciliado, lblValorConciliado, qryConciliado->linhas(),
                  somaDaColuna(qryConciliado, QStringLiteral("vlliq")));
}

// An invalid or null QVariant gives 0 from toLongLong(), which is why the slots treat a codrec of
// 0 or less as no row.
qint64 TfrmChecagem::codrecAtual() const {
    return valorDaLinhaAtual(RzDBGrid1, QStringLiteral("codrec")).toLongLong();
}

void TfrmChecagem::recusar(const ResultadoConciliacao& r) {
    mensagens().atencao(r.mensagem);
    tentarEAvisar([this] { AtualizaGrades(); });
}

// The user's code goes with the mark, and ALTERARFORMADERECEBIMENTO1Click() later asks for the
// selection with the same code. The codrec is kept because reading the list again can shift the
// rows, and voltarPara() needs it to find the entry. A refusal does not end the method, so the row
// is refreshed then too.
void TfrmChecagem::marcarLinha(int linha) {
    const qint64 codrec = qryValoresAnaliticos->valor(linha, QStringLiteral("codrec")).toLongLong();
    if (codrec <= 0) return;
    const ResultadoConciliacao r = ConciliacaoRepositorio::marcar(codrec, sessao().codigoUsuario());
    if (!r.ok) {
        mensagens().atencao(r.mensagem, Icone::Informacao);
    }
    CarregaAConciliar();
    voltarPara(RzDBGrid1, QStringLiteral("codrec"), codrec);
}

// Both lists are read on success, because the entry leaves the right one and goes back to waiting
// on the left.
void TfrmChecagem::desfazerLinha(int linha) {
    const qint64 codrec = qryConciliado->valor(linha, QStringLiteral("codrec")).toLongLong();
    if (codrec <= 0) return;
    const ResultadoConciliacao r = ConciliacaoRepositorio::desfazer(codrec);
    if (!r.ok) return recusar(r);
    AtualizaGrades();
}

// Checks the row as it was loaded, which spares a call for an empty list or a pre-cancelled entry.
// The row may have changed since, so the repository's answer still decides.
void TfrmChecagem::CONCILIAR1Click() {
    const qint64 codrec = codrecAtual();
    if (codrec <= 0) {
        mensagens().atencao(QStringLiteral("Não há registros"));
        return;
    }
    if (valorDaLinhaAtual(RzDBGrid1, QStringLiteral("dtcancelamento")).toDate().isValid()) {
        mensagens().atencao(QStringLiteral("Recibo pré-cancelado"));
        return;
    }
    const ResultadoConciliacao r = ConciliacaoRepositorio::conciliar(codrec);
    if (!r.ok) return recusar(r);
    AtualizaGrades();
}

void TfrmChecagem::CONCILIARTODOS1Click() {
    if (!mensagens().confirmar(QStringLiteral("Deseja conciliar todos?"))) return;
    QList<qint64> codrecs;
    for (int i = 0; i < qryValoresAnaliticos->linhas(); ++i)
        codrecs << qryValoresAnaliticos->valor(i, QStringLiteral("codrec")).toLongLong();
    const ResultadoConciliacao r = ConciliacaoRepositorio::conciliarTodos(codrecs);
    AtualizaGrades();
    if (r.recusados > 0)
        mensagens().atencao(QStringLiteral("%1 lançamento(s) não foram conciliados: pré-cancelados ou alterados em "
                                           "outra estação.")
                                .arg(r.recusados),
                            Icone::Informacao);
}

void TfrmChecagem::EXCLUIRLANCAMENTO1Click() {
    // Closed cash entries are not deleted here: a pre-cancelled instalment
    // goes through "PROCESSAR CANCELAMENTO DA PARCELA", anything else back
    // to the desk.
    if (!mensagens().confirmar(QStringLiteral("Excluir lançamento?"))) return;
    CarregaAConciliar();
}

// Opens the panel for the cursor row. It is not a dialog, so the grid is disabled by hand:
// btnSalvarRecibosClick() takes the codrec from the cursor row again, and a cursor moved meanwhile
// would put the receipts on another entry.
void TfrmChecagem::ALTERARRECIBOS1Click() {
    if (codrecAtual() <= 0) return;
    edtPedidosRecibo->setText(valorDaLinhaAtual(RzDBGrid1, QStringLiteral("PEDIDOS")).toString());
    edtRecibos->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{RzDBGrid1, edtFiltro, btnAtualizar, btnSair})
        w->setEnabled(false);
    // Grid and panel are both children of Panel2, so geometry() and move() use the same
    // coordinates. Half of 420 by 190 is 210 by 95: with the grid's centre at (400, 300) the panel
    // goes to (190, 205).
    const QRect g = RzDBGrid1->geometry();
    pnlRecibos->move(g.center() - QPoint(pnlRecibos->width() / 2, pnlRecibos->height() / 2));
    pnlRecibos->show();
    pnlRecibos->raise();
    edtRecibos->setFocus();
}

// The widgets are enabled before setFocus(), because a disabled widget cannot take the focus. The
// list of widgets has to match the one in ALTERARRECIBOS1Click(), or one of them would stay
// disabled.
void TfrmChecagem::fecharPainelRecibos() {
    pnlRecibos->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{RzDBGrid1, edtFiltro, btnAtualizar, btnSair})
        w->setEnabled(true);
    RzDBGrid1->setFocus();
}

bool TfrmChecagem::eventFilter(QObject* o, QEvent* e) {
    if (o == edtPedidosRecibo && e->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // Replaces whatever was typed. Returning true ends the event here, so the read-only box
        // does not also select a word on the double click.
        edtRecibos->setText(edtPedidosRecibo->text());
        edtRecibos->setFocus();
        return true;
    }
    return TfrmMultiTela::eventFilter(o, e);
}

// A refusal leaves the panel open with the typed text, so it can be corrected. On success the
// codrec taken at the start brings the cursor back after the list has been read again.
void TfrmChecagem::btnSalvarRecibosClick() {
    const qint64 codrec = codrecAtual();
    if (codrec <= 0) return fecharPainelRecibos();
    const ResultadoConciliacao r = ConciliacaoRepositorio::alterarRecibos(codrec, edtRecibos->text());
    if (!r.ok) {
        mensagens().atencao(r.mensagem);
        edtRecibos->setFocus();
        return;
    }
    fecharPainelRecibos();
    edtRecibos->clear();
    CarregaAConciliar();
    voltarPara(RzDBGrid1, QStringLiteral("codrec"), codrec);
}

void TfrmChecagem::ALTERARFORMADERECEBIMENTO1Click() {
    // The selection is read again from the marks: entries reconciled, closed
    // or sent back since they were marked are not handed over.
    const qint64 cursor = codrecAtual();
    CarregaAConciliar();
    voltarPara(RzDBGrid1, QStringLiteral("codrec"), cursor);
    const Sessao& s = sessao();
    const ResultadoSelecao r = RedivisaoRepositorio::selecao(s.codigoUsuario(), s.codigoEmpresa(), cursor);
    if (!r.ok) {
        mensagens().atencao(r.mensagem);
        return;
    }
    // The lambda borrows r by reference, so it has to run before this method returns. The lists
    // are read afterwards however the dialog was closed.
    abrirDialogo(frmAlteraForma, [this, &r] { return new TfrmAlteraForma(r.selecao, this); });
    AtualizaGrades();
}

void TfrmChecagem::VERMOTIVO1Click() {
    if (!valorDaLinhaAtual(RzDBGrid1, QStringLiteral("dtcancelamento")).toDate().isValid()) return;
    mensagens().atencao(QStringLiteral("MOTIVO: \n") + valorDaLinhaAtual(RzDBGrid1, QStringLiteral("obs")).toString(),
                        Icone::Informacao);
}

// The counterpart of CONCILIAR1Click(): here a cancellation date is required, there it stops the
// action. A row without one is left without a message.
void TfrmChecagem::PROCESSARCANCELAMENTO1Click() {
    const qint64 codrec = codrecAtual();
    if (codrec <= 0 || !valorDaLinhaAtual(RzDBGrid1, QStringLiteral("dtcancelamento")).toDate().isValid()) return;
    if (!mensagens().confirmar(QStringLiteral("Deseja cancelar essa Parcela?"))) return;
    const ResultadoConciliacao r = ConciliacaoRepositorio::processarCancelamento(codrec, Operador::daSessao());
    if (!r.ok) return recusar(r);
    CarregaAConciliar();
}

void TfrmChecagem::VOLTARPARARECEBIMENTOS1Click() {
    const qint64 codrec = codrecAtual();
    if (codrec <= 0) return;
    const ResultadoConciliacao r = ConciliacaoRepositorio::voltarParaRecebimentos(codrec);
    if (!r.ok) return recusar(r);
    AtualizaGrades();
}

// Closes what the right list holds after its filter text has been cleared, not what was shown at
// the click. The privilege is asked again because the window can stay open long after
// abrirChecagem() checked it.
void TfrmChecagem::btnEncerrarClick() {
    if (!ConciliacaoRepositorio::privilegiado(sessao().codigoUsuario())) {
        mensagens().atencao(QStringLiteral("Usuário sem acesso"));
        return;
    }
    if (!mensagens().confirmar(QStringLiteral("Deseja encerrar a conciliação?"))) return;
    {
        // clear() emits textChanged, which would read the right list once before AtualizaGrades()
        // reads it again. The braces end the blocking before that, so later typing is noticed as
        // usual.
        const QSignalBlocker b(edtFiltroConciliado);
        edtFiltroConciliado->clear();
    }
    AtualizaGrades();
    QList<qint64> codrecs;
    for (int i = 0; i < qryConciliado->linhas(); ++i)
        codrecs << qryConciliado->valor(i, QStringLiteral("codrec")).toLongLong();
    btnEncerrar->setEnabled(false);
    // The bar counts entries: with 25 to close, 10 done shows 40 per cent. With none the range is
    // 0 to 0, which Qt draws as a busy bar.
    ProgressBar1->setRange(0, static_cast<int>(codrecs.size()));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    // Its destructor runs on every way out of the method, also when encerrar() throws, so the
    // button cannot stay disabled. On the normal way it runs at the very end, after the final
    // message.
    struct Restaurar {
        TfrmChecagem* t;
        ~Restaurar() {
            t->ProgressBar1->hide();
            t->btnEncerrar->setEnabled(true);
        }
    } restaurar{this};
    const ResultadoConciliacao r =
        ConciliacaoRepositorio::encerrar(codrecs, [this](int feitos) { ProgressBar1->setValue(feitos); });
    tentarEAvisar([this] { AtualizaGrades(); });
    if (r.recusados > 0)
        mensagens().atencao(QStringLiteral("Encerramento feito com sucesso. %1 lançamento(s) alterados em outra "
                                           "estação ficaram de fora.")
                                .arg(r.recusados),
                            Icone::Informacao);
    else
        mensagens().atencao(QStringLiteral("Encerramento feito com sucesso"), Icone::Informacao);
}

// Reads the list first, so the sheet shows the present entries, and takes the totals from the
// labels this read has just written. relogioTesouraria() returns a clock that is called in turn
// for the time.
void TfrmChecagem::btnPedidosClick() {
    CarregaAConciliar();
    imprimirConferencia(*qryValoresAnaliticos, lblQuantidade->text(), lblValorTotal->text(), sessao().UsuarioLogin,
                        relogioTesouraria()());
}

// The base class goes first, and true means the key is used up. Down moves from a filter box to
// the list under it; elsewhere the method returns false, so the arrow keeps its meaning in grids
// and combos.
bool TfrmChecagem::FormKeyDown(QKeyEvent* e) {
    if (TfrmMultiTela::FormKeyDown(e)) return true;
    if (e->key() == Qt::Key_Down) {
        if (focusWidget() == edtFiltro) {
            RzDBGrid1->setFocus();
            return true;
        }
        if (focusWidget() == edtFiltroConciliado) {
            RzDBGrid2->setFocus();
            return true;
        }
    }
    return false;
}

} // namespace telvara::tesouraria

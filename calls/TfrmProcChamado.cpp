/*
 * Finds calls by text, category and two status filters, and opens the equipment, parts and seals
 * of a chosen one. Each filter change starts a new search through Edit1Change, while sorting and
 * scrolling repeat it with the same filter; all of them end in ler(), which reads from the first
 * row up to a wanted quantity. The total is counted separately and arrives later through a
 * callback. Choosing a call passes its number to aoCarregar and closes the search. The context
 * menu opens the second dialog, which leads on to TfrmEquipamentos and refreshes its own lists
 * when that is left.
 */
#include "calls/TfrmProcChamado.h"

#include "core/Protegido.h"

#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "calls/AbasChamado.h"
#include "calls/ChamadoRepositorio.h"
#include "screens/base/ComponentesTela.h"
#include "calls/PesquisaChamados.h"
#include "calls/TfrmEquipamentos.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/Grade.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace telvara::chamados {

QPointer<TfrmProcChamado> frmProcChamado;
// Both pointers turn null by themselves when their dialog is destroyed.
QPointer<TfrmEdicaoEtiquetasLacres> frmEdicaoEtiquetasLacres;

TfrmProcChamado::TfrmProcChamado(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmProcChamado"));
    setWindowTitle(QStringLiteral("LOCALIZAR CHAMADOS"));
    resize(1300, 600);
    auto* v = new QVBoxLayout(Panel2);
    auto* topo = new QHBoxLayout;
    v->addLayout(topo);
    auto* busca = new QVBoxLayout;
    busca->addWidget(rotulo(Panel2, QStringLiteral("lblDados"), QStringLiteral("DIGITE OS DADOS DO CHAMADO")));
    Edit1 = campo(Panel2, QStringLiteral("Edit1"));
    emMaiusculas(Edit1);
    busca->addWidget(Edit1);
    busca->addWidget(rotulo(Panel2, QStringLiteral("lblCategoria"), QStringLiteral("CATEGORIA")));
    ComboBox1 = lista(Panel2, QStringLiteral("ComboBox1"));
    // Has to stay the first entry: filtro() takes index 0 as no category filter and uses the text
    // of any other entry as the category.
    ComboBox1->addItem(QStringLiteral("<< TODAS >>"));
    ComboBox1->addItems(categorias());
    busca->addWidget(ComboBox1);
    topo->addLayout(busca, 2);
    // The order of the options matters, as filtro() casts the checked id straight to
    // FiltroChamados::Situacao.
    RadioGroup1 = grupoRadio(Panel2, topo, QStringLiteral("RadioGroup1"), QStringLiteral("FILTRO 01"),
                             {QStringLiteral("ABERTO"), QStringLiteral("FECHADO"), QStringLiteral("TODOS")}, 2);
    // Here too the position carries the meaning: filtro() translates ids 0 to 2 into status texts
    // and leaves the status empty for the last option.
    RadioGroup2 = grupoRadio(Panel2, topo, QStringLiteral("RadioGroup2"), QStringLiteral("FILTRO 02"),
                             {QStringLiteral("EM ATENDIMENTO"), QStringLiteral("PENDENTE"),
                              QStringLiteral("FINALIZADO"), QStringLiteral("TODOS")},
                             3);
    auto* leg = new QVBoxLayout;
    // These samples explain the row colours that corLinhaChamado decides, so a change of colours
    // there has to be repeated here.
    leg->addWidget(legenda(Panel2, QStringLiteral("lblAlta"), QStringLiteral("PRIORIDADE ALTA"), Qt::red, Qt::black));
    leg->addWidget(legenda(Panel2, QStringLiteral("lblMedia"), QStringLiteral("PRIORIDADE MÉDIA"), Qt::yellow,
                           Qt::black));
    leg->addWidget(legenda(Panel2, QStringLiteral("lblBaixa"), QStringLiteral("PRIODADE BAIXA"), Qt::white, Qt::black));
    leg->addWidget(legenda(Panel2, QStringLiteral("lblAtrasado"), QStringLiteral("ATRASADO"), Qt::red, Qt::yellow,
                           true));
    topo->addLayout(leg);
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    topo->addWidget(btnSair);
    auto* qtd = new QHBoxLayout;
    qtd->addWidget(rotulo(Panel2, QStringLiteral("lblTituloQuantidade"), QStringLiteral("QUANTIDADE:")));
    lblQuantidade = rotulo(Panel2, QStringLiteral("lblQuantidade"), QStringLiteral("00"));
    qtd->addWidget(lblQuantidade);
    qtd->addStretch();
    v->addLayout(qtd);

    qryChamados = new ModeloGrade(this);
    qryChamados->setObjectName(QStringLiteral("qryChamados"));
    // Widths are mostly measured from a sample text as long as the expected content. The field
    // names matter beyond display: ordenar() turns a clicked column into the field to sort by.
    qryChamados->definirColunas({{QStringLiteral("status"), QStringLiteral("STATUS"), larguraColuna(QStringLiteral("EM ATENDIMENTO"))},
                                 {QStringLiteral("categoria"), QStringLiteral("CATEGORIA"), larguraColuna(QStringLiteral("CHAMADO TÉCNICO"))},
                                 {QStringLiteral("dtchamado"), QStringLiteral("ABERTURA"), larguraColuna(QStringLiteral("00/00/0000"))},
                                 {QStringLiteral("dtprevisao"), QStringLiteral("PREVISÃO"), larguraColuna(QStringLiteral("00/00/0000"))},
                                 {QStringLiteral("nome"), QStringLiteral("TÉCNICO RESPONSÁVEL"), larguraColuna(QStringLiteral("MARCOS ANTONIO PEREIRA"))},
                                 {QStringLiteral("codchamado"), QStringLiteral("CHAMADO"), larguraColuna(QStringLiteral("CHAMADO"))},
                                 {QStringLiteral("cnpj"), QStringLiteral("CNPJ"), larguraColuna(QStringLiteral("00.000.000/0000-00"))},
                                 {QStringLiteral("codcli"), QStringLiteral("CÓDIGO"), larguraColuna(QStringLiteral("CÓDIGO"))},
                                 {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), larguraColuna(QStringLiteral("REDE BOA VIAGEM COMBUSTÍVEIS S/A"))},
                                 {QStringLiteral("fantasia"), QStringLiteral("FANTASIA"), 160},
                                 {QStringLiteral("cidade"), QStringLiteral("CIDADE"), 120},
                                 {QStringLiteral("uf"), QStringLiteral("UF"), 30}});
    RzDBGrid1 = novaGrade(Panel2, QStringLiteral("RzDBGrid1"), qryChamados);
    v->addWidget(RzDBGrid1, 1);
    // The rule is asked for one row at a time and reads that row's values. prioridade and
    // DtEncerrado have no column but must still be delivered by the query, or the colours lose
    // their basis.
    RzDBGrid1->definirRegraCor([this](int linha, bool selecionada) {
        const CorLinhaChamado c = corLinhaChamado(
            qryChamados->valor(linha, QStringLiteral("prioridade")),
            qryChamados->valor(linha, QStringLiteral("dtprevisao")).toDate(), hoje,
            chamadoAberto(qryChamados->valor(linha, QStringLiteral("status")).toString(),
                          qryChamados->valor(linha, QStringLiteral("DtEncerrado"))),
            selecionada);
        CorLinha r;
        r.fundo = c.fundo;
        r.texto = c.texto;
        r.negrito = c.negrito;
        return r;
    });
    auto* menu = new QMenu(RzDBGrid1);
    INCLUSOEDIODELACRES1 = menu->addAction(QStringLiteral("INCLUSÃO / EDIÇÃO DE SELOS E LACRES"));
    INCLUSOEDIODELACRES1->setObjectName(QStringLiteral("INCLUSOEDIODELACRES1"));
    // With this policy Qt shows no menu of its own and only emits the signal. The position arrives
    // relative to the viewport, so it is the viewport that maps it to the screen; mapping from the
    // grid itself would be off by the height of the header.
    RzDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RzDBGrid1, &QWidget::customContextMenuRequested, this,
            protegido([this, menu](const QPoint& p) { menu->popup(RzDBGrid1->viewport()->mapToGlobal(p)); }));

    // Connected only after the controls are filled. Adding the first entry to the combo box
    // already changes its index, which would start a search before the grid exists.
    connect(Edit1, &QLineEdit::textChanged, this, protegido(this, &TfrmProcChamado::Edit1Change));
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, protegido(this, &TfrmProcChamado::Edit1Change));
    // idClicked comes from clicks of the user and not from checking a button in code, so
    // presetting an option starts no search.
    connect(RadioGroup1, &QButtonGroup::idClicked, this, protegido(this, &TfrmProcChamado::Edit1Change));
    connect(RadioGroup2, &QButtonGroup::idClicked, this, protegido(this, &TfrmProcChamado::Edit1Change));
    connect(RzDBGrid1, &Grade::escolhido, this, protegido(this, &TfrmProcChamado::RzDBGrid1DblClick));
    connect(INCLUSOEDIODELACRES1, &QAction::triggered, this, protegido(this, &TfrmProcChamado::INCLUSOEDIODELACRES1Click));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmProcChamado::btnSairClick));
    // Only part of the matching calls may be loaded. Sorting inside the grid would order just
    // those, so the order is given to the query instead.
    RzDBGrid1->definirOrdenacaoExterna([this](int coluna, Qt::SortOrder ordem) { ordenar(coluna, ordem); });
    // Reaching the end of the scroll bar asks for more rows. lerMais itself decides whether there
    // can be more.
    connect(RzDBGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, protegido([this](int v) {
        if (v >= RzDBGrid1->verticalScrollBar()->maximum()) lerMais();
    }));
    // The dialog opens with a first search already done, using the preset filters.
    Edit1Change();
}

// Collects the controls and the current order into one value, so ler() uses the same conditions
// for the rows and for the count.
FiltroChamados TfrmProcChamado::filtro() const {
    FiltroChamados f;
    f.texto = Edit1->text();
    f.categoria = ComboBox1->currentIndex() > 0 ? ComboBox1->currentText() : QString();
    f.situacao = static_cast<FiltroChamados::Situacao>(RadioGroup1->checkedId());
    // Any id other than 0, 1 or 2 gives an empty status, which stands for no filter. That covers
    // the last option and also -1, which Qt returns when nothing is checked.
    const int s = RadioGroup2->checkedId();
    f.status = s == 0 ? QStringLiteral("EM ATENDIMENTO") : s == 1 ? QStringLiteral("PENDENTE")
             : s == 2 ? QStringLiteral("FINALIZADO") : QString();
    f.campoOrdem = campoOrdem_;
    f.descendente = descendente_;
    return f;
}

// Reads the first `quantidade` matching calls and replaces the whole list, even when more rows are
// wanted. `contar` asks for a new total; without it the known total is kept, which is right only
// while the filter is unchanged.
void TfrmProcChamado::ler(int quantidade, bool contar) {
    const FiltroChamados f = filtro();
    try {
        Consulta q(sqlPesquisaChamados(f));
        for (const QVariant& v : parametrosPesquisaChamados(f, 0, quantidade)) q.bind(v);
        q.exigir();
        lidas_ = qryChamados->carregar(q);
    } catch (const ErroBanco& e) {
        // A count still running belongs to a search that is no longer shown. Without cancelling,
        // its result could put a number above the emptied list.
        contagem_.cancelar();
        qryChamados->limpar();
        lidas_ = total_ = 0;
        lblQuantidade->setText(zerosEsquerda(0, 2));
        avisarErro(e);
        return;
    }
    // Noted only after a successful read. lerMais compares it with lidas_ to tell whether the last
    // read came back full.
    pedidas_ = quantidade;
    // An empty field stands for the default order, which belongs to no column, so no header is
    // marked.
    if (!f.campoOrdem.isEmpty())
        qryChamados->marcarOrdem(qryChamados->indiceColuna(f.campoOrdem),
                                 f.descendente ? Qt::DescendingOrder : Qt::AscendingOrder);
    // Fewer rows than asked for means the end was reached and the count is already known. Asking
    // for 100 and getting 40 gives a total of 40, without a counting query.
    if (lidas_ < quantidade) {
        // Every call that matches is on screen.
        contagem_.cancelar();
        total_ = lidas_;
    } else if (contar) {
        // -1 marks a total that is not known yet. The label then shows the rows read so far: with
        // 100 read it says 100, and changes to 1234 once the count delivers that.
        total_ = -1;
        contagem_.iniciar(sqlContagemChamados(f), {}, parametrosContagemChamados(f),
                          [this](LinhasLidas&& l, const QString& erro) {
                              // A failed count only shows a message. total_ keeps its -1 and the
                              // label goes on showing the number of rows read.
                              if (!erro.isEmpty()) {
                                  mensagens().mostrar(QStringLiteral("Erro"), erro, Icone::Erro);
                              } else if (l.linhas > 0 && !l.dados.empty()) {
                                  total_ = l.dados.front().toInt();
                                  lblQuantidade->setText(zerosEsquerda(total_, 2));
                              }
                              // Emitted after a failure as well, so it tells that the count has
                              // ended and not that a total is available.
                              emit contagemLida();
                          });
    }
    lblQuantidade->setText(zerosEsquerda(total_ >= 0 ? total_ : lidas_, 2));
}

void TfrmProcChamado::Edit1Change() {
    // A new search lists newest first again.
    campoOrdem_.clear();
    descendente_ = false;
    // The filter may have changed, so the list starts at one page again and the total is counted
    // anew.
    ler(PAGINA_PESQUISA_CHAMADOS, true);
    // An empty result has no first row to select.
    if (lidas_ > 0) RzDBGrid1->selecionarLinha(0);
}

void TfrmProcChamado::ordenar(int coluna, Qt::SortOrder ordem) {
    // value() returns an empty column for an index out of range. Its field name is then empty and
    // is turned away by the test that follows.
    const QString campo = qryChamados->colunas().value(coluna).campo;
    // Only fields from this list may become the order of the query. A click on another column
    // leaves list and order as they are.
    if (!camposOrdenaveis().contains(campo, Qt::CaseInsensitive)) return;
    campoOrdem_ = campo;
    descendente_ = ordem == Qt::DescendingOrder;
    // The same calls in another order: the count stands.
    ler(qMax(PAGINA_PESQUISA_CHAMADOS, lidas_), false);
}

void TfrmProcChamado::lerMais() {
    if (lidas_ < pedidas_) return; // every call that matches is read
    const int linha = RzDBGrid1->linhaAtual();
    // Reads the old rows together with one more page: with a page of 100, 100 rows become 200. The
    // total does not depend on the page, so it is not counted again.
    ler(lidas_ + PAGINA_PESQUISA_CHAMADOS, false);
    // The reload replaces the rows, so the selection is set again by position. After a failed read
    // lidas_ is 0, and the test keeps a row that is gone from being selected.
    if (linha >= 0 && linha < lidas_) RzDBGrid1->selecionarLinha(linha);
}

bool TfrmProcChamado::FormKeyDown(QKeyEvent* e) {
    // Down leads from the search text into the list, so a call can be chosen without the mouse.
    // Other keys go to the base form.
    if (e->key() == Qt::Key_Down && Edit1->hasFocus()) {
        RzDBGrid1->setFocus();
        return true;
    }
    return TfrmModelo::FormKeyDown(e);
}

void TfrmProcChamado::RzDBGrid1DblClick(int linha) {
    if (linha < 0 || linha >= qryChamados->linhas()) return;
    const qint64 n = qryChamados->valor(linha, QStringLiteral("codchamado")).toLongLong();
    // Asked of the database and not of the list, which may be older than an order entered since. A
    // null or missing value converts to 0 and lets the call through.
    const QVariant numped = valorUnico(QStringLiteral("SELECT numped FROM cadchamado WHERE codchamado = ?"), {n});
    if (numped.toLongLong() != 0) {
        mensagens().atencao(QStringLiteral("Pedido já digitado para esse chamado"), Icone::Aviso);
        return;
    }
    // The caller receives the number before the dialog closes. Without a callback the dialog is
    // only closed.
    if (aoCarregar) aoCarregar(n);
    accept();
}

void TfrmProcChamado::INCLUSOEDIODELACRES1Click() {
    // The menu action carries no row, so the current row of the grid decides. Without one nothing
    // opens.
    const int linha = RzDBGrid1->linhaAtual();
    if (linha < 0 || linha >= qryChamados->linhas()) return;
    const qint64 n = qryChamados->valor(linha, QStringLiteral("codchamado")).toLongLong();
    abrirDialogo(frmEdicaoEtiquetasLacres, [this, n] { return new TfrmEdicaoEtiquetasLacres(n, this); });
}

// Leaves without a choice: aoCarregar is not run, and reject() lets the caller tell this from a
// chosen call.
void TfrmProcChamado::btnSairClick() { reject(); }

// ---- TfrmEdicaoEtiquetasLacres ----

TfrmEdicaoEtiquetasLacres::TfrmEdicaoEtiquetasLacres(qint64 codchamado, QWidget* dono)
    : TfrmModelo(dono), codchamado_(codchamado) {
    setObjectName(QStringLiteral("frmEdicaoEtiquetasLacres"));
    setWindowTitle(QStringLiteral("EDIÇÃO DE ETIQUETAS E LACRES"));
    resize(880, 540);
    auto* v = new QVBoxLayout(Panel2);
    auto* cab = new QHBoxLayout;
    cab->addWidget(rotulo(Panel2, QStringLiteral("lblTituloChamado"), QStringLiteral("CHAMADO:")));
    lblChamado = rotulo(Panel2, QStringLiteral("lblChamado"), QString());
    cab->addWidget(lblChamado);
    cab->addWidget(rotulo(Panel2, QStringLiteral("lblTituloCliente"), QStringLiteral("CLIENTE:")));
    lblCliente = rotulo(Panel2, QStringLiteral("lblCliente"), QString());
    cab->addWidget(lblCliente, 1);
    // The hidden labels keep the codes of client and technician as text. RzDBGrid1DblClick copies
    // them into the equipment dialog, and lerListas takes the client from here.
    lblCodCli = rotulo(Panel2, QStringLiteral("lblCodCli"), QString());
    lblCodCli->hide();
    lblTecnico = rotulo(Panel2, QStringLiteral("lblTecnico"), QString());
    lblTecnico->hide();
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    cab->addWidget(btnSair);
    v->addLayout(cab);
    RzPageControl1 = new QTabWidget(Panel2);
    RzPageControl1->setObjectName(QStringLiteral("RzPageControl1"));
    v->addWidget(RzPageControl1, 1);

    // Both equipment grids share these columns, so the queries for the call and for the client
    // have to deliver the same fields.
    const QList<ColunaGrade> colEq = colunasEquipamento();
    // The models are children of the dialog, so they are freed with it and not with a tab page.
    auto modelo = [this](const QList<ColunaGrade>& c) {
        auto* m = new ModeloGrade(this);
        m->definirColunas(c);
        m->definirFormatoNumero(FormatoNumero::Valores);
        return m;
    };
    // Created without a parent; addTab hands the page to the tab control, which then owns it.
    auto* eq = new QWidget;
    auto* eqv = new QVBoxLayout(eq);
    eqv->addWidget(rotulo(eq, QStringLiteral("lblEquipChamado"), QStringLiteral("EQUIPAMENTOS DO CHAMADO")));
    qryEquipChamado = modelo(colEq);
    RzDBGrid2 = novaGrade(eq, QStringLiteral("RzDBGrid2"), qryEquipChamado);
    eqv->addWidget(RzDBGrid2);
    eqv->addWidget(rotulo(eq, QStringLiteral("lblEquipCliente"), QStringLiteral("EQUIPAMENTOS DO CLIENTE")));
    qryEquipamentos = modelo(colEq);
    RzDBGrid1 = novaGrade(eq, QStringLiteral("RzDBGrid1"), qryEquipamentos);
    eqv->addWidget(RzDBGrid1);
    RzPageControl1->addTab(eq, QStringLiteral("EQUIPAMENTOS"));

    // The parts under their titles, the seals above the labels.
    const AbaPecas pecas = montarAbaPecas(this, QStringLiteral("QTDE."), QStringLiteral("QTDE."), false);
    qryItens = pecas.qryItens;
    grdItens = pecas.grdItens;
    qryItensTroca = pecas.qryItensTroca;
    grdItensTroca = pecas.grdItensTroca;
    RzPageControl1->addTab(pecas.aba, QStringLiteral("ITENS UTILIZADOS / RETIRADOS"));
    const AbaSelos selos = montarAbaSelos(this);
    qrySelos = selos.qrySelos;
    grdSelos = selos.grdSelos;
    qryLacres = selos.qryLacres;
    grdLacres = selos.grdLacres;
    RzPageControl1->addTab(selos.aba, QStringLiteral("SELOS / LACRES"));

    // Filled as the call search does it.
    const QVariantMap c = ChamadoRepositorio::lerChamado(codchamado_);
    // A field missing from the map gives an invalid value, which converts to 0, so the labels then
    // hold 0 and not an empty text.
    const int codcli = c.value(QStringLiteral("codcli")).toInt();
    lblChamado->setText(QString::number(codchamado_));
    lblCodCli->setText(QString::number(codcli));
    lblTecnico->setText(QString::number(c.value(QStringLiteral("codtecnico")).toInt()));
    lblCliente->setText(valorUnico(QStringLiteral("SELECT cliente FROM cadcliente WHERE codcli = ?"), {codcli}).toString());
    carregarLista(qryEquipChamado, sql::equipamentosChamado(), {codchamado_});
    carregarLista(qryItens, sql::pecasChamado(), {codchamado_});
    carregarLista(qryItensTroca, sql::trocasChamado(), {codchamado_});
    // Must come after lblCodCli is filled, because the list of the client's equipment is queried
    // with the number in that label.
    lerListas();

    connect(RzDBGrid1, &Grade::escolhido, this, protegido(this, &TfrmEdicaoEtiquetasLacres::RzDBGrid1DblClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmEdicaoEtiquetasLacres::btnSairClick));
}

bool TfrmEdicaoEtiquetasLacres::FormKeyDown(QKeyEvent* e) {
    // Escape is passed to the button, so it ends in accept() just like a click. The base form sees
    // the other keys only.
    if (e->key() == Qt::Key_Escape) {
        btnSair->click(); // always
        return true;
    }
    return TfrmModelo::FormKeyDown(e);
}

// Reads the lists that the equipment dialog refreshes through aoSair. Seals and labels share one
// query and differ only in the type given as the first parameter.
void TfrmEdicaoEtiquetasLacres::lerListas() {
    carregarLista(qrySelos, sql::selosChamado(), {QStringLiteral("SELO"), codchamado_});
    carregarLista(qryEquipamentos, sql::todosEquipamentosCliente(), {lblCodCli->text().toInt()});
    carregarLista(qryLacres, sql::selosChamado(), {QStringLiteral("LACRE"), codchamado_});
}

void TfrmEdicaoEtiquetasLacres::RzDBGrid1DblClick(int linha) {
    // Covers an empty list and a choice without a row before the equipment code is read.
    if (qryEquipamentos->linhas() == 0 || linha < 0) {
        mensagens().atencao(QStringLiteral("Não há equipamentos cadastrado para esse cliente"), Icone::Informacao);
        return;
    }
    const int codequipamento = qryEquipamentos->valor(linha, QStringLiteral("codequipamento")).toInt();
    // Holds the codID when this equipment was already entered for the call, and is empty
    // otherwise. That decides between opening the existing row and preparing a new one, so
    // choosing the same equipment twice leads back to the same row.
    const auto existente = ChamadoRepositorio::equipamentoDoChamado(codchamado_, codequipamento);
    // The function captures the local variables by reference, so it may only be run before this
    // method returns.
    abrirDialogo(frmEquipamentos, [&] {
        auto* t = new TfrmEquipamentos(this);
        // The labels are filled before the record is prepared, since preparing can already make
        // the dialog read its lists with the codes they hold.
        t->lblTecnico->setText(lblTecnico->text());
        t->lblCodCli->setText(lblCodCli->text());
        t->lblChamado->setText(numeroChamadoTexto(codchamado_));
        t->lblCliente->setText(lblCliente->text());
        if (existente)
            t->prepararExistente(*existente);
        else
            t->prepararNovo(codchamado_, codequipamento);
        // The equipment dialog is a child of this one, so `this` is still valid whenever the
        // callback runs.
        t->aoSair = [this] { lerListas(); };
        return t;
    });
    // lerListas leaves out the equipment of the call, so that list is read here. This also covers
    // leaving by a cancelled insert, which does not run aoSair.
    carregarLista(qryEquipChamado, sql::equipamentosChamado(), {codchamado_});
}

void TfrmEdicaoEtiquetasLacres::btnSairClick() { accept(); }

} // namespace telvara::chamados

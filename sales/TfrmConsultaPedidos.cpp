/*
 * Lists orders under the filters on the screen and starts the printouts and actions on the picked
 * one. The controls feed filtro(), pesquisar() turns that snapshot into one paged query on qryEst,
 * and the grid shows its rows; the count and sum come from those rows or later through
 * totaisLidos. The list's own printouts search again first, then read the rows and the captions
 * the search left. Actions on one order take it from the grid's current row through pedidoAtual(),
 * where 0 means no row. The constructor settles the seller lock and the branches before the first
 * search.
 */
#include "sales/TfrmConsultaPedidos.h"

#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "sales/AcoesPedido.h"
#include "sales/EstacaoTrabalho.h"
#include "sales/FolhasPedido.h"
#include "sales/GradeFabricacao.h"
#include "sales/LayoutsPedido.h"
#include "sales/PainelCarregamento.h"
#include "sales/ImpressaoMatricialPedido.h"
#include "sales/TfrmCondicaoPagamento.h"
#include "sales/TfrmExtratoPedido.h"
#include "sales/TfrmRelPedidoLaser.h"
#include "sales/TfrmRelVendaCategoria.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"
#include "screens/base/ModeloPaginado.h"
#include "screens/mail/EnviarRelatorioPorEmail.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace telvara::vendas {

// A QPointer turns null by itself when the screen it watches is destroyed, so no stale address
// stays behind.
QPointer<TfrmConsultaPedidos> frmConsultaPedidos;

namespace {

// Builds a titled group of radio buttons whose ids equal their positions in itens, so filtro() can
// cast checkedId() straight to its enums. Reordering the texts therefore changes which enum value
// is sent. marcado must be a valid position, because its button is used without a test.
QButtonGroup* radios(QWidget* pai, QGridLayout* onde, int linha, int coluna, const QString& nome, const QString& titulo,
                     const QStringList& itens, int marcado, int porLinha, int colunas = 1) {
    auto* caixa = new QGroupBox(titulo, pai);
    caixa->setObjectName(nome);
    auto* g = new QGridLayout(caixa);
    g->setContentsMargins(4, 2, 4, 2);
    g->setVerticalSpacing(0);
    auto* grupo = new QButtonGroup(caixa);
    grupo->setObjectName(nome + QStringLiteral("_itens"));
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i], caixa);
        r->setObjectName(nome + QStringLiteral("_%1").arg(i));
        grupo->addButton(r, i);
        // Fills row by row: with porLinha 6, item 7 lands in row 1, column 1 (7 / 6 and 7 % 6).
        g->addWidget(r, i / porLinha, i % porLinha);
    }
    grupo->button(marcado)->setChecked(true);
    onde->addWidget(caixa, linha, coluna, 1, colunas);
    return grupo;
}

// The object name is lbl plus the text without spaces, so CANCELADO gives lblCANCELADO. remove()
// changes the string it is called on, hence the copy.
QLabel* painelLegenda(QWidget* pai, const QString& texto, const QColor& cor) {
    return legenda(pai, QStringLiteral("lbl") + QString(texto).remove(u' '), texto, cor, Qt::white);
}

} // namespace

TfrmConsultaPedidos::TfrmConsultaPedidos(QWidget* dono, QDate hoje) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmConsultaPedidos"));
    setWindowTitle(QStringLiteral("Consulta de Pedidos"));
    resize(1240, 660);
    // A caller may fix the day the period ends on; an invalid date, such as a default QDate, takes
    // the workstation's clock instead.
    if (!hoje.isValid()) hoje = estacaoTrabalho().agora().date();

    auto* v = new QVBoxLayout(Panel2);
    auto* topo = new QGridLayout;
    v->addLayout(topo);

    // Period and branch.
    auto* periodo = new QGroupBox(QStringLiteral("PERÍODO"), Panel2);
    auto* hp = new QHBoxLayout(periodo);
    d1 = campoData(periodo, QStringLiteral("d1"));
    d2 = campoData(periodo, QStringLiteral("d2"));
    // With 31 March of a non-leap year as today, the period runs from 30 January to 31 March. The
    // two dates and cbFilial are not connected to a search below, so a change in them counts from
    // the next search on.
    d1->setDate(hoje.addDays(-60));
    d2->setDate(hoje);
    hp->addWidget(d1);
    hp->addWidget(d2);
    topo->addWidget(periodo, 0, 0);
    auto* filial = new QGroupBox(QStringLiteral("FILIAL"), Panel2);
    auto* hf = new QHBoxLayout(filial);
    cbFilial = lista(filial, QStringLiteral("cbFilial"));
    cbFilial->setMinimumWidth(160);
    hf->addWidget(cbFilial);
    topo->addWidget(filial, 0, 1);

    rgData = radios(Panel2, topo, 0, 2, QStringLiteral("rgData"), QStringLiteral("Data:"),
                    {QStringLiteral("Pedido"), QStringLiteral("Faturamento")}, 0, 2);
    rgFiltro = radios(Panel2, topo, 0, 3, QStringLiteral("rgFiltro"), QStringLiteral("Filtro:"),
                      {QStringLiteral("Cliente"), QStringLiteral("Pedido"), QStringLiteral("Fantasia")}, 0, 3);
    rgFatura = radios(Panel2, topo, 0, 4, QStringLiteral("rgFatura"), QStringLiteral("Filtro Faturamento:"),
                      {QStringLiteral("Faturados"), QStringLiteral("Não Faturados"), QStringLiteral("Todos")}, 2, 3);
    btnPesquisa = botao(Panel2, QStringLiteral("btnPesquisa"), QStringLiteral("Pesquisar [F5]"));
    topo->addWidget(btnPesquisa, 0, 5);

    // The enum value doubles as the button id, so itensTipoConsulta() has to give its texts in the
    // order of TipoConsulta.
    rgTipo = radios(Panel2, topo, 1, 0, QStringLiteral("rgTipo"), QStringLiteral("Tipo de Pedido:"), itensTipoConsulta(),
                    int(TipoConsulta::Todos), 6, 3);

    auto* texto = new QVBoxLayout;
    lblTexto = rotulo(Panel2, QStringLiteral("lblTexto"), rotuloTextoConsulta(TextoConsulta::Cliente));
    edtTexto = campoMaiusculas(Panel2, QStringLiteral("edtTexto"));
    lblQuantidadeTopo = rotulo(Panel2, QStringLiteral("lblQuantidadeTopo"), QString());
    texto->addWidget(lblTexto);
    texto->addWidget(edtTexto);
    texto->addWidget(lblQuantidadeTopo);
    topo->addLayout(texto, 1, 3, 1, 2);

    auto* vend = new QVBoxLayout;
    chkVendedor = caixaMarcacao(Panel2, QStringLiteral("chkVendedor"), QStringLiteral("Filtrar por Vendedor"));
    DBLookupComboBox1 = lista(Panel2, QStringLiteral("DBLookupComboBox1"));
    // Empty and disabled until chkVendedor is ticked, when the sellers are read; under the seller
    // lock it gets a single item and stays disabled.
    DBLookupComboBox1->setEnabled(false);
    lblVendedor = rotulo(Panel2, QStringLiteral("lblVendedor"), QString());
    vend->addWidget(chkVendedor);
    vend->addWidget(DBLookupComboBox1);
    vend->addWidget(lblVendedor);
    topo->addLayout(vend, 1, 5);

    auto* botoes = new QHBoxLayout;
    btnImprimir = botao(Panel2, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir [F3]"));
    btnVendasCategorias = botao(Panel2, QStringLiteral("btnVendasCategorias"), QStringLiteral("Vendas Categorias"));
    btnVendasComissao = botao(Panel2, QStringLiteral("btnVendasComissao"), QStringLiteral("Vendas com Comissão"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnVendasCategorias);
    botoes->addWidget(btnVendasComissao);
    botoes->addStretch();
    botoes->addWidget(btnSair);
    v->addLayout(botoes);

    // These six fields get a column. tipopedido, dtfatura, bloqueado and moeda are read by name
    // through valor() elsewhere in this class, so the query has to return them although the grid
    // has no column for them.
    qryEst = novoModeloPaginado(this, QStringLiteral("qryEst"),
                        {{QStringLiteral("numped"), QStringLiteral("PEDIDO/OS"), 90},
                         {QStringLiteral("dtpedido"), QStringLiteral("DATA"), 90},
                         {QStringLiteral("codcli"), QStringLiteral("CÓDIGO"), 70},
                         {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 430},
                         {QStringLiteral("fantasia"), QStringLiteral("FANTASIA"), 330},
                         {QStringLiteral("vlliquido"), QStringLiteral("VALOR"), 120, false, QStringLiteral("##,##0.00")}});
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryEst);
    // Section 5, counted from 0, is VALOR; a column inserted before it means changing this number.
    DBGrid1->model()->setHeaderData(5, Qt::Horizontal, int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    v->addWidget(DBGrid1, 1);
    // Each matching test overwrites the colours of the one before, so the order of the lines is
    // the rule of precedence. An invoiced order of type B that is also blocked goes through blue
    // and red and ends white on black; type C is tested last and wins even over the block. A
    // selected row returns early with the default CorLinha.
    DBGrid1->definirRegraCor([this](int linha, bool selecionada) {
        CorLinha c;
        if (selecionada) return c;
        const QString tipo = qryEst->valor(linha, QStringLiteral("tipopedido")).toString();
        auto cor = [&](const QColor& fundo, const QColor& letra) {
            c.fundo = fundo;
            c.texto = letra;
        };
        if (!qryEst->valor(linha, QStringLiteral("dtfatura")).isNull()) cor(QColor(0, 0, 255), Qt::white);
        if (tipo == QLatin1String("E")) cor(QColor(255, 255, 0), Qt::black);
        if (tipo == QLatin1String("P")) cor(QColor(0xF4, 0x77, 0x24), Qt::white);
        if (tipo == QLatin1String("B")) cor(QColor(255, 0, 0), Qt::white);
        if (tipo == QLatin1String("O")) cor(QColor(0, 128, 0), Qt::white);
        if (qryEst->valor(linha, QStringLiteral("bloqueado")).toString() == QLatin1String("S")) cor(Qt::black, Qt::white);
        if (tipo == QLatin1String("C")) cor(QColor(128, 0, 0), Qt::white);
        return c;
    });

    auto* rodape = new QHBoxLayout;
    lblTituloQuantidade = rotulo(Panel2, QStringLiteral("lblTituloQuantidade"), QStringLiteral("QUANTIDADE"));
    lblQuantidade = rotulo(Panel2, QStringLiteral("lblQuantidade"), QStringLiteral("00"));
    lblTituloTotal = rotulo(Panel2, QStringLiteral("lblTituloTotal"), QStringLiteral("TOTAL"));
    lblTotal = rotulo(Panel2, QStringLiteral("lblTotal"), QStringLiteral("0,00"));
    for (QWidget* w : {static_cast<QWidget*>(lblTituloQuantidade), static_cast<QWidget*>(lblQuantidade),
                       static_cast<QWidget*>(lblTituloTotal), static_cast<QWidget*>(lblTotal)})
        rodape->addWidget(w);
    rodape->addStretch();
    rodape->addWidget(painelLegenda(Panel2, QStringLiteral("CANCELADO"), QColor(128, 0, 0)));
    rodape->addWidget(painelLegenda(Panel2, QStringLiteral("BONIFICAÇÃO"), QColor(255, 0, 0)));
    rodape->addWidget(painelLegenda(Panel2, QStringLiteral("FATURADO"), QColor(0, 0, 128)));
    rodape->addWidget(painelLegenda(Panel2, QStringLiteral("ORÇAMENTO"), QColor(0, 128, 0)));
    v->addLayout(rodape);

    // Has to follow the creation of DBGrid1, which is the menu's parent.
    montarMenu();
    pnlCarregamento = new PainelCarregamento(Panel2);

    // The user's branches; every branch only for a user who has them all.
    const QList<FilialConsulta> filiais = filiaisDoUsuario(sessao().codigoUsuario());
    for (const FilialConsulta& f : filiais) filiais_ << f.codigo;
    // The test for an empty list matters: with no branches and QtdeEmpresas at 0 the two counts
    // would agree. A user with 3 of 4 branches gets no entry for all of them, and his queries
    // carry the flag as false together with the codes in filiais_.
    todasFiliais_ = !filiais.isEmpty() && filiais.size() == estadoPrincipal().QtdeEmpresas;
    if (todasFiliais_) cbFilial->addItem(QStringLiteral(" << TODOS >> "), 0);
    for (const FilialConsulta& f : filiais) cbFilial->addItem(f.apelido, f.codigo);

    // The seller lock, decided once: a commissioned seller who is no supervisor
    // sees his own orders only, in every list of this screen.
    travado_ = vendas::vendedorTravado(sessao().UsuarioFuncionario);
    // The combo receives one item, the seller himself, or his code as text when no record is found
    // for him. The box is ticked before its signal is connected, so no search starts yet. The
    // count and the sum at the foot are hidden with their titles, and btnImprimir is disabled,
    // which FormKeyDown() tests before F3 clicks it.
    if (travado_) {
        for (QWidget* w : {static_cast<QWidget*>(lblTituloQuantidade), static_cast<QWidget*>(lblQuantidade),
                           static_cast<QWidget*>(lblTituloTotal), static_cast<QWidget*>(lblTotal)})
            w->hide();
        const std::optional<VendedorConsulta> eu = vendas::vendedor(*travado_);
        DBLookupComboBox1->addItem(eu ? eu->nome : QString::number(*travado_), *travado_);
        chkVendedor->setChecked(true);
        chkVendedor->setEnabled(false);
        btnImprimir->setEnabled(false);
        DBLookupComboBox1->setEnabled(false);
        lblVendedor->setText(DBLookupComboBox1->currentText());
    }

    connect(btnPesquisa, &QPushButton::clicked, this, protegido(this, &TfrmConsultaPedidos::btnPesquisaClick));
    connect(btnSair, &QPushButton::clicked, this, protegido([this] { accept(); }));
    connect(btnImprimir, &QPushButton::clicked, this, protegido(this, &TfrmConsultaPedidos::btnImprimirClick));
    connect(btnVendasCategorias, &QPushButton::clicked, this, protegido([this] {
                abrirDialogo(frmRelVendaCategoria, [this] { return new TfrmRelVendaCategoria(this); });
            }));
    connect(btnVendasComissao, &QPushButton::clicked, this, protegido(this, &TfrmConsultaPedidos::AdvGlowButton1Click));
    // Set once here, because the print handlers reuse these same report objects at each printing.
    RDprint3.OnSendMail = [this](TextReport& r) { EnviarRelatorioPorEmail(r, this); };
    RdSinteticaRel.OnSendMail = [this](TextReport& r) { EnviarRelatorioPorEmail(r, this); };
    RDprint10.OnSendMail = [this](TextReport& r) { EnviarRelatorioPorEmail(r, this); };
    // textChanged also fires when code changes the text, unlike textEdited; filtroTrocado()
    // depends on that when it clears the field.
    connect(edtTexto, &QLineEdit::textChanged, this, protegido([this] { btnPesquisaClick(); }));
    // rgFiltro is left out because filtroTrocado() already brings about one search per click;
    // connecting it here as well would run two.
    for (QButtonGroup* g : {rgData, rgFatura, rgTipo})
        connect(g, &QButtonGroup::idClicked, this, protegido([this] { btnPesquisaClick(); }));
    connect(rgFiltro, &QButtonGroup::idClicked, this, protegido([this] { filtroTrocado(); }));
    // The sellers are read before the search, so that a current seller exists when filtro() looks
    // for one. Unticking disables the combo but keeps its items: a later tick finds the same
    // seller again without another read. Under the lock the handler does nothing.
    connect(chkVendedor, &QCheckBox::toggled, this, protegido([this](bool marcado) {
                if (travado_) return;
                DBLookupComboBox1->setEnabled(marcado);
                if (marcado && DBLookupComboBox1->count() == 0) carregarVendedores();
                btnPesquisaClick();
            }));
    // activated comes from a choice of the user and not from filling the combo, so
    // carregarVendedores() starts no search of its own.
    connect(DBLookupComboBox1, &QComboBox::activated, this, protegido([this] {
                lblVendedor->setText(DBLookupComboBox1->currentText());
                btnPesquisaClick();
            }));
    // Completes pesquisar(): when the first page did not hold all the rows, the labels stay blank
    // until this signal brings the totals. The names qtde and valor have to match the columns of
    // the totals query.
    connect(qryEst, &ModeloPaginado::totaisLidos, this, [this] {
        if (!qryEst->temTotais()) return;
        mostrarTotais(TotaisConsulta{qryEst->total(QStringLiteral("qtde")).toInt(),
                                     Dinheiro::deBanco(qryEst->total(QStringLiteral("valor")))});
    });
    // A double click (or Enter) on a row opens the order's extract.
    connect(DBGrid1, &Grade::escolhido, this, protegido([this](int linha) {
                abrirExtratoPedido(this, qryEst->valor(linha, QStringLiteral("numped")).toLongLong());
            }));

    // Runs last because it reads the dates, branches and lock set above, and the totals handler
    // has to be connected by then.
    btnPesquisaClick();
}

// Builds the context menu of the grid. entrada() adds an entry with its object name and futura()
// adds one that is disabled; the menus own the actions, so the members are plain pointers to the
// entries connected further down. The text printouts receive pedidoAtual() as a function, because
// the list is still empty here and the row has to be read at the moment of use.
void TfrmConsultaPedidos::montarMenu() {
    PopupMenu1 = new QMenu(DBGrid1);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto entrada = [](QMenu* m, const char* nome, const QString& texto) {
        QAction* a = m->addAction(texto);
        a->setObjectName(QLatin1String(nome));
        return a;
    };
    // Entries whose printouts or actions come later stay in their place, disabled.
    auto futura = [&](QMenu* m, const char* nome, const QString& texto) { entrada(m, nome, texto)->setEnabled(false); };
    futura(PopupMenu1, "ImprimirCupomNaoFiscal1", QStringLiteral("Imprimir Cupom Não Fiscal"));
    futura(PopupMenu1, "ImprimirPedidoParcelado1", QStringLiteral("Imprimir Pedido Parcelado"));
    ImprimirPedido1 = entrada(PopupMenu1, "ImprimirPedido1", QStringLiteral("Imprimir Pedido"));
    futura(PopupMenu1, "ImprimirContrato1", QStringLiteral("Imprimir Contrato"));
    futura(PopupMenu1, "ImprimirPedidoEntrega1", QStringLiteral("Imprimir Pedido Entrega"));
    futura(PopupMenu1, "ImprimirPedidoMatricial1", QStringLiteral("Imprimir Pedido Matricial"));
    futura(PopupMenu1, "ImprimirRomaneio1", QStringLiteral("Imprimir Romaneio"));
    futura(PopupMenu1, "ImprimirComFotos1", QStringLiteral("Imprimir Com Fotos"));
    ImprimirRelaoSinttica1 = entrada(PopupMenu1, "ImprimirRelaoSinttica1", QStringLiteral("Imprimir Relação Sintética"));
    futura(PopupMenu1, "ImpressaoOptica1", QStringLiteral("Impressão Óptica"));
    futura(PopupMenu1, "ImprimirOSGrafica1", QStringLiteral("Imprimir OS Gráfica"));
    PopupMenu1->addSeparator();
    futura(PopupMenu1, "ImprimirOrdemdeServico1", QStringLiteral("Imprimir Ordem de Serviço"));
    PopupMenu1->addSeparator();
    QMenu* orcamento = PopupMenu1->addMenu(QStringLiteral("Orçamento"));
    orcamento->setObjectName(QStringLiteral("Oramento1"));
    AlterarPrazodeEntregaeCondiodePagamento1 = entrada(orcamento, "AlterarPrazodeEntregaeCondiodePagamento1",
                                                        QStringLiteral("Alterar Prazo de Entrega e Condição de Pagamento"));
    ImprimirOramento1 = entrada(orcamento, "ImprimirOramento1", QStringLiteral("Imprimir Orçamento"));
    orcamento->addSeparator();
    ransformarPedidoemOramento1 =
        entrada(orcamento, "ransformarPedidoemOramento1", QStringLiteral("Transformar Pedido em Orçamento"));
    orcamento->addSeparator();
    ConfernciadeMaterial1 = entrada(orcamento, "ConfernciadeMaterial1", QStringLiteral("Conferência de Material"));
    PopupMenu1->addSeparator();
    ermodaPrVenda1 = entrada(PopupMenu1, "ermodaPrVenda1", QStringLiteral("Termo da Pré-Venda"));
    AlterarPrazodePrestaode1 =
        entrada(PopupMenu1, "AlterarPrazodePrestaode1", QStringLiteral("Alterar Prazo de Prestação de Contas"));
    PopupMenu1->addSeparator();
    QMenu* lumbrel = PopupMenu1->addMenu(QStringLiteral("Lumbrel"));
    lumbrel->setObjectName(QStringLiteral("Lumbrel1"));
    PedidoLUMBREL1 = entrada(lumbrel, "PedidoLUMBREL1", QStringLiteral("Pedido LUMBREL"));
    futura(lumbrel, "ConfecodeChaveirosLUMBREL1", QStringLiteral("Confecção de Chaveiros - LUMBREL"));
    ConfecodeCanetasLUMBREL1 = entrada(lumbrel, "ConfecodeCanetasLUMBREL1", QStringLiteral("Confecção de Canetas - LUMBREL"));
    ImpressodeControle1 = entrada(PopupMenu1, "ImpressodeControle1", QStringLiteral("Impressão de Controle "));
    PopupMenu1->addSeparator();
    ImprimirGrade1 = entrada(PopupMenu1, "ImprimirGrade1", QStringLiteral("Imprimir Grade"));
    PopupMenu1->addSeparator();
    EnviarparaCarregamento1 = entrada(PopupMenu1, "EnviarparaCarregamento1", QStringLiteral("Enviar para Carregamento"));
    PopupMenu1->addSeparator();
    futura(PopupMenu1, "AdicionarFotosDocumentos1", QStringLiteral("Adicionar Fotos / Documentos"));

    // The text printouts of the order (matrix, delivery, contract, optics, service orders, romaneio).
    new ImpressaoMatricialPedido(PopupMenu1, this, [this] { return pedidoAtual(); });

    // Without this policy the grid does not emit customContextMenuRequested. For a scroll area the
    // point arrives in viewport coordinates, so mapping it from the grid itself would shift the
    // menu by the size of the headers. popup() returns at once, and the choice comes later as the
    // action's signal.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    connect(ImprimirPedido1, &QAction::triggered, this, protegido(this, &TfrmConsultaPedidos::ImprimirPedido1Click));
    connect(ImprimirOramento1, &QAction::triggered, this, protegido(this, &TfrmConsultaPedidos::ImprimirOramento1Click));
    connect(AlterarPrazodeEntregaeCondiodePagamento1, &QAction::triggered, this,
            protegido(this, &TfrmConsultaPedidos::AlterarPrazodeEntregaeCondiodePagamento1Click));
    connect(ImprimirRelaoSinttica1, &QAction::triggered, this,
            protegido(this, &TfrmConsultaPedidos::ImprimirRelaoSinttica1Click));
    connect(ImpressodeControle1, &QAction::triggered, this,
            protegido(this, &TfrmConsultaPedidos::ImpressodeControle1Click));
    connect(ConfernciadeMaterial1, &QAction::triggered, this,
            protegido(this, &TfrmConsultaPedidos::ConfernciadeMaterial1Click));
    connect(ImprimirGrade1, &QAction::triggered, this, protegido(this, &TfrmConsultaPedidos::ImprimirGrade1Click));
    connect(PedidoLUMBREL1, &QAction::triggered, this, protegido(this, &TfrmConsultaPedidos::PedidoLUMBREL1Click));
    connect(ConfecodeCanetasLUMBREL1, &QAction::triggered, this,
            protegido(this, &TfrmConsultaPedidos::ConfecodeCanetasLUMBREL1Click));
    connect(ermodaPrVenda1, &QAction::triggered, this, protegido(this, &TfrmConsultaPedidos::ermodaPrVenda1Click));
    connect(EnviarparaCarregamento1, &QAction::triggered, this,
            protegido(this, &TfrmConsultaPedidos::EnviarparaCarregamento1Click));
    connect(ransformarPedidoemOramento1, &QAction::triggered, this,
            protegido(this, &TfrmConsultaPedidos::ransformarPedidoemOramento1Click));
    connect(AlterarPrazodePrestaode1, &QAction::triggered, this,
            protegido(this, &TfrmConsultaPedidos::AlterarPrazodePrestaode1Click));
}

// Refills the combo from scratch; adding to an empty combo makes the first seller current. The
// label is set by hand because filling does not emit activated. With no sellers the index stays
// -1, filtro() leaves the seller unset and pesquisar() asks for one.
void TfrmConsultaPedidos::carregarVendedores() {
    DBLookupComboBox1->clear();
    for (const VendedorConsulta& s : vendedoresComissionados()) DBLookupComboBox1->addItem(s.nome, s.codfunc);
    lblVendedor->setText(DBLookupComboBox1->currentText());
}

// Switches the prompt to the new search field and drops the text typed for the old one. Clearing
// an already empty field emits no textChanged, so that case has to search directly; either way one
// search runs.
void TfrmConsultaPedidos::filtroTrocado() {
    lblTexto->setText(rotuloTextoConsulta(TextoConsulta(rgFiltro->checkedId())));
    if (edtTexto->text().isEmpty())
        btnPesquisaClick();
    else
        edtTexto->clear();  // a change of the text like any other: searches again
}

// Takes a snapshot of the controls for one search without checking it; pesquisar() does the
// checking. The lock comes before the seller box, so a locked seller's code goes into the query
// whatever the combo shows. Otherwise a seller is set only with the box ticked and an item
// current.
FiltroConsulta TfrmConsultaPedidos::filtro() const {
    FiltroConsulta f;
    f.de = d1->date();
    f.ate = d2->date();
    f.filial = cbFilial->currentData().toInt();
    f.filiaisPermitidas = filiais_;
    f.todasFiliais = todasFiliais_;
    f.data = DataConsulta(rgData->checkedId());
    f.campoTexto = TextoConsulta(rgFiltro->checkedId());
    f.fatura = FaturaConsulta(rgFatura->checkedId());
    f.tipo = TipoConsulta(rgTipo->checkedId());
    f.texto = edtTexto->text();
    if (travado_)
        f.vendedor = travado_;
    else if (chkVendedor->isChecked() && DBLookupComboBox1->currentIndex() >= 0)
        f.vendedor = DBLookupComboBox1->currentData().toInt();
    return f;
}

void TfrmConsultaPedidos::btnPesquisaClick() { pesquisar(); }

// Checks the filters, loads the first page and refreshes the totals and the captions the reports
// print. It returns false, with the user told and the old list left in place, when a date is
// invalid, the period is reversed or the seller box is ticked without a seller. A period of one
// day, with both dates equal, passes. The printing callers stop on false.
bool TfrmConsultaPedidos::pesquisar() {
    const FiltroConsulta f = filtro();
    if (!f.de.isValid() || !f.ate.isValid() || f.de > f.ate) {
        mensagens().atencao(QStringLiteral("Informe um período válido."), Icone::Aviso);
        return false;
    }
    if (!travado_ && chkVendedor->isChecked() && !f.vendedor) {
        mensagens().atencao(QStringLiteral("Escolha o vendedor."), Icone::Aviso);
        return false;
    }
    // The first page, in the order of the last title click; the count and
    // sum of every order the filters take come from a worker once the page
    // is shown (a fast typist does not wait for them at every key), or from
    // the rows themselves when the page holds them all.
    ConsultaPaginada c;
    // Each SQL text and its values are built from the same snapshot f; taking one of them from a
    // fresh filtro() could leave the values out of step with the placeholders.
    c.sql = ConsultaPedidos::sqlLista(f);
    c.valores = ConsultaPedidos::valores(f);
    c.ordem = ConsultaPedidos::ordem(f);
    c.desempate = ConsultaPedidos::desempate();
    c.totais = ConsultaPedidos::sqlTotais(f);
    c.valoresTotais = ConsultaPedidos::valoresTotais(f);
    c.totaisEmSegundoPlano = true;
    // The cut is used only for the filters that cortarPorData() accepts, and its query is bound
    // with the same values as the list, so sqlCorte() has to fit the placeholders of sqlLista().
    if (ConsultaPedidos::cortarPorData(f)) {
        c.corte = ConsultaPedidos::sqlCorte(f);
        c.valoresCorte = c.valores;
        c.condicaoCorte = ConsultaPedidos::condicaoCorte(f);
    }
    qryEst->consultar(c);
    // With all the rows in the first page the sum needs no second query: rows of 10,00 and 5,50
    // show 02 and 15,50 straight away.
    if (qryEst->completa()) {
        TotaisConsulta t;
        t.qtde = qryEst->linhas();
        for (int i = 0; i < t.qtde; ++i) t.valor += Dinheiro::deBanco(qryEst->valor(i, QStringLiteral("vlliquido")));
        mostrarTotais(t);
    } else {
        mostrarTotais(std::nullopt);  // until the worker's come
    }
    // Kept for cabecalhoRelacao(), so that a report names the filters of the list it prints. They
    // are set only after the checks have passed, and a refused search leaves the earlier captions
    // standing.
    TipoPedidoFiltro = legendaTipoConsulta(f.tipo);
    TipoFaturaFiltro = legendaFaturaConsulta(f.fatura);
    VendedorFiltro = f.vendedor ? (travado_ ? DBLookupComboBox1->itemText(0) : DBLookupComboBox1->currentText())
                                : QStringLiteral("TODOS");
    return true;
}

// Pads the count at the foot to two digits, so 7 shows as 07 and 123 stays 123, while the line at
// the top shows the plain number. An empty optional blanks the figures, so that the totals of the
// previous search do not stand beside the new list.
void TfrmConsultaPedidos::mostrarTotais(const std::optional<TotaisConsulta>& t) {
    lblQuantidade->setText(t ? QStringLiteral("%1").arg(t->qtde, 2, 10, QChar(u'0')) : QString());
    lblTotal->setText(t ? t->valor.formatar(QStringLiteral("##,##0.00")) : QString());
    lblQuantidadeTopo->setText(QStringLiteral("A quantidade de pedidos é de: %1").arg(t ? QString::number(t->qtde) : QString()));
}

// Turns the list into report lines, in the order the grid has them. lerTudo() has to come first:
// until then rowCount() covers only the pages read so far, and the report would end there.
QVector<LinhaRelacaoPedido> TfrmConsultaPedidos::linhasDaLista() {
    qryEst->lerTudo();
    QVector<LinhaRelacaoPedido> r;
    r.reserve(qryEst->rowCount());
    for (int i = 0; i < qryEst->rowCount(); ++i) {
        auto v = [&](const char* campo) { return qryEst->valor(i, QLatin1String(campo)); };
        r << LinhaRelacaoPedido{v("dtpedido").toDate(), v("numped").toLongLong(), v("codcli").toInt(),
                                v("cliente").toString(), v("moeda").toString(), Dinheiro::deBanco(v("vlliquido"))};
    }
    return r;
}

// The three captions date from the last pesquisar(), while the period is read from the fields now.
// The two belong together because both callers search shortly before asking for the header.
CabecalhoRelacao TfrmConsultaPedidos::cabecalhoRelacao() const {
    return {TipoPedidoFiltro, TipoFaturaFiltro, VendedorFiltro, d1->date(), d2->date(), sessao().UsuarioLogin,
            estacaoTrabalho().agora()};
}

// "Imprimir [F3]": the list as the filters on the screen give it now.
void TfrmConsultaPedidos::btnImprimirClick() {
    // Repeats the lock that already disables the button, so a direct call prints nothing either.
    if (travado_) return;
    if (!pesquisar()) return;
    imprimirRelacaoPedidos(RDprint3, linhasDaLista(), cabecalhoRelacao());
    // lerTudo() may have read far beyond the first page; the cursor goes back to the top, unless
    // the list is empty.
    if (qryEst->rowCount() > 0) DBGrid1->selecionarLinha(0);
}

// The synthetic list of one seller, with the blanks filled in by hand.
void TfrmConsultaPedidos::ImprimirRelaoSinttica1Click() {
    // A locked seller passes this test, since the constructor ticked his box.
    if (!chkVendedor->isChecked()) {
        mensagens().atencao(QStringLiteral("Por favor, selecione um vendedor antes de prosseguir."), Icone::Aviso);
        return;
    }
    // The list and the header must be those of the seller on the screen now.
    if (!pesquisar()) return;
    // The first page is enough for this test: if it is empty, no order met the filters.
    if (qryEst->rowCount() == 0) {
        mensagens().atencao(QStringLiteral("Não há pedidos."), Icone::Aviso);
        return;
    }
    // Alphabetical: the list sorted by customer, as a click on its title would.
    if (mensagens().confirmar(QStringLiteral("Imprimir em ordem alfabética?")))
        qryEst->ordenar(qryEst->indiceColuna(QStringLiteral("cliente")), Qt::AscendingOrder);
    // The rows are collected after the sort, so the paper follows it; when the question is
    // answered with no, the list keeps the order it had.
    imprimirRelacaoSintetica(RdSinteticaRel, linhasDaLista(), cabecalhoRelacao());
}

// "Vendas com Comissão": every order of the period with a commission, under
// the seller lock and the user's branches only.
void TfrmConsultaPedidos::AdvGlowButton1Click() {
    // Checks the period itself because this report does not go through pesquisar().
    if (!d1->date().isValid() || !d2->date().isValid() || d1->date() > d2->date()) {
        mensagens().atencao(QStringLiteral("Informe um período válido."), Icone::Aviso);
        return;
    }
    // Only the period, the lock and the allowed branches are passed on. The branch in cbFilial,
    // the typed text, the order type and a seller picked in the combo do not narrow this report.
    FiltroComissao f;
    f.de = d1->date();
    f.ate = d2->date();
    f.vendedor = travado_;
    f.todasFiliais = todasFiliais_;
    f.filiaisPermitidas = filiais_;
    imprimirComissao(RDprint12, ComissaoPedidos::pedidos(f), sessao().UsuarioLogin, estacaoTrabalho().agora(),
                     logoEmpresa());
}

// "Imprimir Grade": the order's fabrication grid completed, then printed.
void TfrmConsultaPedidos::ImprimirGrade1Click() {
    // The grid is tested for first, so an order without one gets the message and completar() is
    // not run for it.
    const qint64 n = pedidoAtual();
    if (n == 0) return;
    GradeFabricacao grade(BancoDados::conexao());
    if (!grade.temGrade(n)) {
        mensagens().atencao(QStringLiteral("Não há itens para serem impressos na grade."), Icone::Informacao);
        return;
    }
    // The items are read after this call, so that they include what it completes.
    grade.completar(n, sessao().UsuarioLogin, sessao().codigoUsuario());
    const QVector<ItemGrade> itens = grade.itens(n);
    if (itens.isEmpty()) {
        mensagens().atencao(QStringLiteral("Não há pedidos para esta \"OS\". Tente gerar esta \"OS\" novamente."),
                            Icone::Aviso);
        return;
    }
    // No search runs in between, so this is still the row that n came from and the customer's name
    // belongs to that order.
    const int linha = DBGrid1->linhaAtual();
    imprimirGrade(RDprint10, n, qryEst->valor(linha, QStringLiteral("cliente")).toString(), itens, sessao().UsuarioLogin,
                  estacaoTrabalho().agora());
}

// The number of the order on the current row, or 0 when the grid has none; the handlers test for 0
// and then do nothing.
qint64 TfrmConsultaPedidos::pedidoAtual() const {
    const int linha = DBGrid1->linhaAtual();
    return linha < 0 ? 0 : qryEst->valor(linha, QStringLiteral("numped")).toLongLong();
}

// The type code of the current row, or an empty text without a row. It is trimmed so that a value
// padded with blanks still equals the one-letter codes the callers compare it with.
QString TfrmConsultaPedidos::tipoAtual() const {
    const int linha = DBGrid1->linhaAtual();
    return linha < 0 ? QString() : qryEst->valor(linha, QStringLiteral("tipopedido")).toString().trimmed();
}

// A quote (type O) is refused here, as it has its own entry in the menu. A type B order only
// brings up a notice and is printed all the same.
void TfrmConsultaPedidos::ImprimirPedido1Click() {
    const qint64 n = pedidoAtual();
    if (n == 0) return;
    const QString tipo = tipoAtual();
    if (tipo == QLatin1String("O")) {
        mensagens().atencao(QStringLiteral("Este é um ORÇAMENTO"), Icone::Aviso);
        return;
    }
    if (tipo == QLatin1String("B")) mensagens().atencao(QStringLiteral("Esta é uma BONIFICAÇÃO"), Icone::Aviso);
    // The comma expression shows the preview and then yields true, so the message about a missing
    // order can come only from the company's own layout.
    const bool achado = empresaComLayoutProprio() ? imprimirPedidoLayoutProprio(n) : (visualizarPedido(this, n), true);
    if (!achado) mensagens().atencao(QStringLiteral("Pedido %1 não encontrado.").arg(n));
}

// Prints the current row as a quote; other types are refused. The wording of the validity takes
// one of two ways: a fixed text for a company with its own layout, or else a date, stored or
// typed. Nothing is printed when the user gives up typing the date.
void TfrmConsultaPedidos::ImprimirOramento1Click() {
    const qint64 n = pedidoAtual();
    if (n == 0) return;
    if (tipoAtual() != QLatin1String("O")) {
        mensagens().atencao(QStringLiteral("Este pedido não está como orçamento."), Icone::Aviso);
        return;
    }
    OpcoesOrcamento o;
    o.layoutProprio = empresaComLayoutProprio();
    if (o.layoutProprio) {
        o.ncm = mensagens().confirmar(QStringLiteral("Imprimir NCM?"));
        o.validade = QStringLiteral("Este orçamento é válido até 30 dias.");
    } else {
        // The validity date stored with the quote (its date, the first time), or a new one typed.
        const QDate guardada = validadeOrcamento(n);
        const QString texto = guardada.toString(QStringLiteral("dd/MM/yyyy"));
        // Any answer other than Sim leads to typing a new date. With Sim the date goes into the
        // text as it was read, and gravarValidadeOrcamento() is not called.
        if (mensagens().perguntar(QStringLiteral("Relação de Pedidos"), QStringLiteral("Usar essa Data: ") + texto) ==
            Resposta::Sim) {
            o.validade = QStringLiteral("Este orçamento é válido até ") + texto + QStringLiteral(" .");
        } else {
            QString digitado;
            std::optional<QDate> data;
            // Repeats until the text parses as a date. digitado carries the rejected text into the
            // next prompt, so the user corrects it instead of starting again; cancelling leaves
            // the method before anything is stored or printed.
            while (!data) {
                const auto t = mensagens().pedirTexto(QStringLiteral("Validade"),
                                                      QStringLiteral("Informe a Validade dd/mm/yyyy"), digitado);
                if (!t) return;
                digitado = *t;
                data = lerDataDigitada(digitado);
                if (!data)
                    mensagens().atencao(QStringLiteral("Data inválida: digite a validade como dd/mm/aaaa."), Icone::Aviso);
            }
            // Reached only with a parsed date. It is stored before printing, so it stays stored
            // even if imprimirOrcamento() then reports that the order is missing.
            gravarValidadeOrcamento(n, *data);
            o.validade = QStringLiteral("Este orçamento é válido até ") + data->toString(QStringLiteral("dd/MM/yyyy")) +
                         QStringLiteral(" .");
        }
    }
    if (!imprimirOrcamento(n, o)) mensagens().atencao(QStringLiteral("Pedido %1 não encontrado.").arg(n));
}

// The responsibility term the customer of a pre-sale signs for the goods he keeps.
void TfrmConsultaPedidos::ermodaPrVenda1Click() {
    const qint64 n = pedidoAtual();
    if (n == 0) return;
    // The parameters decide here, not the type shown in the list: an empty result means the order
    // is not a pre-sale.
    const auto p = parametrosPreVenda(n);
    if (!p) {
        mensagens().atencao(QStringLiteral("Este não é uma Pré-venda."), Icone::Aviso);
        return;
    }
    TermoPreVenda termo(*p);
    termo.montar().mostrar();
}

void TfrmConsultaPedidos::AlterarPrazodeEntregaeCondiodePagamento1Click() {
    const qint64 n = pedidoAtual();
    if (n == 0) return;
    // The delivery term and payment conditions belong to quotes, so other types stop here. Whether
    // the order still exists is tested by alterarCondicoesProposta().
    if (tipoAtual() != QLatin1String("O")) {
        mensagens().atencao(QStringLiteral("Este pedido não está como orçamento."), Icone::Aviso);
        return;
    }
    alterarCondicoesProposta(this, n);
}

// The order goes into an open loading batch picked on the panel.
void TfrmConsultaPedidos::EnviarparaCarregamento1Click() {
    const qint64 n = pedidoAtual();
    if (n == 0) return;
    // The question comes up only for an order already in a batch, because && skips confirmar()
    // otherwise. Going on opens the panel; the batch itself is chosen there.
    if (AcoesPedido::emCarregamento(n) &&
        !mensagens().confirmar(QStringLiteral("Este pedido já está em outro carregamento, deseja continuar?")))
        return;
    pnlCarregamento->abrir(n);
}

void TfrmConsultaPedidos::ransformarPedidoemOramento1Click() {
    const qint64 n = pedidoAtual();
    if (n == 0) return;
    // The rules for the change lie in AcoesPedido: each result other than Transformado is a
    // refusal, and mensagem() supplies its wording.
    const ResultadoOrcamento r = AcoesPedido::transformarEmOrcamento(n, sessao().codigoUsuario());
    if (r != ResultadoOrcamento::Transformado) {
        mensagens().atencao(AcoesPedido::mensagem(r), Icone::Aviso);
        return;
    }
    mensagens().atencao(QStringLiteral("Pedido transformado com sucesso."), Icone::Informacao);
}

// The days a pre-sale's customer keeps the goods before accounting for them.
void TfrmConsultaPedidos::AlterarPrazodePrestaode1Click() {
    const qint64 n = pedidoAtual();
    if (n == 0) return;
    if (tipoAtual() != QLatin1String("P")) {
        mensagens().atencao(QStringLiteral("Este não é uma Pré-venda."), Icone::Aviso);
        return;
    }
    QString inicial;
    // Asks again after each text that conferirPrazo() refuses, with that text filled in for
    // correction. It ends on cancelling or after the first attempt to write, whatever the result
    // of that attempt.
    for (;;) {
        const auto digitado = mensagens().pedirTexto(QStringLiteral("Alteração de Prazo de Prestação de Contas"),
                                                     QStringLiteral("Digite o Prazo da Prestação de Contas"), inicial);
        if (!digitado) return;
        if (const auto erro = AcoesPedido::conferirPrazo(*digitado)) {
            mensagens().atencao(*erro, Icone::Aviso);
            inicial = *digitado;
            continue;
        }
        // toInt() gives 0 for a text that is no number, so this line relies on conferirPrazo()
        // having accepted it. The write gives its own answer about type and existence, independent
        // of the type read from the list above.
        switch (AcoesPedido::gravarPrazoPrestacao(n, digitado->trimmed().toInt())) {
        case ResultadoPrazo::Gravado: return;
        case ResultadoPrazo::NaoPreVenda: mensagens().atencao(QStringLiteral("Este não é uma Pré-venda."), Icone::Aviso); return;
        case ResultadoPrazo::Inexistente: mensagens().atencao(QStringLiteral("Pedido não encontrado."), Icone::Aviso); return;
        }
        // Ends the loop for a result not named in the switch; without it the user would be asked
        // again after the write.
        return;
    }
}

namespace {

// Common end of the one-sheet printouts. An empty optional means the order was not found. The
// sheet is taken by value and so lives until mostrar() returns.
void imprimirFolha(qint64 numped, std::optional<FolhaPedido> folha) {
    if (!folha) {
        mensagens().atencao(QStringLiteral("Pedido %1 não encontrado.").arg(numped));
        return;
    }
    folha->montar().mostrar();
}

} // namespace

// A result of 0 from pedidoAtual() counts as false, so without a current row no sheet is even
// requested; the next two handlers work the same way.
void TfrmConsultaPedidos::ImpressodeControle1Click() {
    if (const qint64 n = pedidoAtual()) imprimirFolha(n, folhaControle(n));
}

void TfrmConsultaPedidos::ConfernciadeMaterial1Click() {
    if (const qint64 n = pedidoAtual()) imprimirFolha(n, folhaConferencia(n));
}

void TfrmConsultaPedidos::PedidoLUMBREL1Click() {
    if (const qint64 n = pedidoAtual()) imprimirFolha(n, folhaLumbrel(n, sessao().UsuarioLogin));
}

void TfrmConsultaPedidos::ConfecodeCanetasLUMBREL1Click() {
    const qint64 n = pedidoAtual();
    if (!n) return;
    QVector<FolhaPedido> folhas = folhasCaneta(n, sessao().UsuarioLogin);
    // An empty result gets a message, since the loop below would otherwise end without a sign to
    // the user.
    if (folhas.isEmpty()) {
        mensagens().atencao(QStringLiteral("Não há canetas neste pedido"));
        return;
    }
    // One sheet per pen, each printed on its own.
    for (FolhaPedido& f : folhas) f.montar().mostrar();
}

// Ctrl and Alt combinations go on to the base, while Shift does not count: Shift+F5 searches like
// F5. The keys click the buttons instead of calling the handlers, so they take the same guarded
// connection as the mouse.
bool TfrmConsultaPedidos::FormKeyDown(QKeyEvent* e) {
    // F3 prints the list here (not the calculator); the other keys are the base's.
    if (!(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (e->key() == Qt::Key_F5) {
            btnPesquisa->click();
            return true;
        }
        if (e->key() == Qt::Key_F3) {
            // F3 counts as handled even with the button disabled; otherwise it would reach the
            // base and its calculator.
            if (btnImprimir->isEnabled()) btnImprimir->click();
            return true;
        }
    }
    return TfrmModelo::FormKeyDown(e);
}

} // namespace telvara::vendas

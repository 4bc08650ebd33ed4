#include "sales/TfrmVendas.h"

#include "core/Auxiliares.h"
#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "sales/DescontoPedido.h"
#include "sales/EstacaoTrabalho.h"
#include "sales/TfrmProcCli3.h"
#include "sales/TfrmProcPed2.h"
#include "sales/TfrmProcProd2.h"
#include "sales/TfrmRelPedidoLaser.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"
#include "screens/base/Parcelamento.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace telvara::vendas {

QPointer<TfrmVendas> frmVendas;

namespace {

QString valorTela(Dinheiro d) { return d.formatar(); }

// The focus to the next field that takes it.
void proximoCampo(QWidget* w) {
    for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain()) {
        if ((n->focusPolicy() & Qt::TabFocus) && n->isEnabled() && n->isVisible()) {
            n->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Enter in a field moves to the next one (only the fields that do so).
class EnterProximo : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                if (auto* w = qobject_cast<QWidget*>(o)) proximoCampo(w);
                return true;
            }
        }
        return false;
    }
};

QLineEdit* mostrador(QWidget* pai, const QString& nome) {
    QLineEdit* e = campoSomenteLeitura(pai, nome);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

TfrmVendas::TfrmVendas(QWidget* dono) : TfrmModelo(dono), sessao_(false) {
    montar();
    tsItensChamado->setVisible(false);
    PageControl1->removeTab(PageControl1->indexOf(tsItensChamado));
    dscPedidoDataChange();
}

TfrmVendas::TfrmVendas(QWidget* dono, const CobrancaChamados& cobranca)
    : TfrmModelo(dono), sessao_(true), cobranca_(cobranca) {
    montar();
    // Product and quantity come only from the call parts; the price stays editable.
    edtCodProd->setEnabled(false);
    edtQTDE->setEnabled(false);
    carregarCliente(cobranca_.codigoCliente);
    if (!cliente_)
        mensagens().atencao(QStringLiteral("Não foi localizado o cliente"), Icone::Aviso);
    atualizarItens();
    dscPedidoDataChange();
}

void TfrmVendas::montar() {
    setObjectName(QStringLiteral("frmVendas"));
    setWindowTitle(QStringLiteral("VENDAS"));
    EnterProximoCampo = false;
    resize(1280, 700);
    auto* enter = new EnterProximo(this);

    auto* raiz = new QVBoxLayout(Panel2);
    // Button bar.
    auto* barra = new QHBoxLayout;
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    btnNovo = botao(Panel2, QStringLiteral("btnNovo"), QStringLiteral("Novo"));
    btnAlterar = botao(Panel2, QStringLiteral("btnAlterar"), QStringLiteral("Editar"));
    btnSalvar = botao(Panel2, QStringLiteral("btnSalvar"), QStringLiteral("Salvar"));
    btnCancelar = botao(Panel2, QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnExcluir = botao(Panel2, QStringLiteral("btnExcluir"), QStringLiteral("Excluir"));
    btnImprimir = botao(Panel2, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    btnPesquisar = botao(Panel2, QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar"));
    for (QPushButton* b : {btnSair, btnNovo, btnAlterar, btnSalvar, btnCancelar, btnExcluir, btnImprimir, btnPesquisar})
        barra->addWidget(b);
    barra->addStretch();
    raiz->addLayout(barra);
    btnImprimir->setEnabled(false);
    connect(btnImprimir, &QPushButton::clicked, this, protegido(this, &TfrmVendas::btnImprimirClick));

    // Customer block.
    auto* cli = new QGridLayout;
    auto rot = [this](const char* nome, const QString& texto) { return rotulo(Panel2, QString::fromLatin1(nome), texto); };
    dbCliente = mostrador(Panel2, QStringLiteral("dbCliente"));
    dbFantasia = mostrador(Panel2, QStringLiteral("dbFantasia"));
    dbCnpj = mostrador(Panel2, QStringLiteral("dbCnpj"));
    dbEndereco = mostrador(Panel2, QStringLiteral("dbEndereco"));
    dbCidade = mostrador(Panel2, QStringLiteral("dbCidade"));
    dbTelefones = mostrador(Panel2, QStringLiteral("dbTelefones"));
    cli->addWidget(rot("lblCliente", QStringLiteral("CLIENTE:")), 0, 0);
    cli->addWidget(dbCliente, 0, 1, 1, 3);
    cli->addWidget(rot("lblFantasia", QStringLiteral("FANTASIA:")), 1, 0);
    cli->addWidget(dbFantasia, 1, 1);
    cli->addWidget(rot("lblCnpj", QStringLiteral("CNPJ:")), 1, 2);
    cli->addWidget(dbCnpj, 1, 3);
    cli->addWidget(rot("lblEndereco", QStringLiteral("ENDEREÇO:")), 2, 0);
    cli->addWidget(dbEndereco, 2, 1, 1, 2);
    cli->addWidget(dbCidade, 2, 3);
    cli->addWidget(rot("lblTelefones", QStringLiteral("TELEFONES:")), 3, 0);
    cli->addWidget(dbTelefones, 3, 1, 1, 3);

    const bool admin = usuarioAdministrador();
    cbTipo = lista(Panel2, QStringLiteral("cbTipo"), textosTipos(admin));
    cbTipo->setCurrentIndex(-1);
    edtCodCli = campo(Panel2, QStringLiteral("edtCodCli"), QStringLiteral("0"));
    edtCodCli->setEnabled(false);
    edtNumPed = mostrador(Panel2, QStringLiteral("edtNumPed"));
    edtCodChamado = mostrador(Panel2, QStringLiteral("edtCodChamado"));
    edtNumOS = mostrador(Panel2, QStringLiteral("edtNumOS"));
    edtDtAtendimento = mostrador(Panel2, QStringLiteral("edtDtAtendimento"));
    edtRevisao = campo(Panel2, QStringLiteral("edtRevisao"));
    edtDtRevisao = campo(Panel2, QStringLiteral("edtDtRevisao"));
    edtDtRevisao->setInputMask(QStringLiteral("99/99/9999;_"));
    edtNumOrcamento = mostrador(Panel2, QStringLiteral("edtNumOrcamento"));
    edtNumOrcamento->setVisible(false);
    auto* ped = new QGridLayout;
    int c = 0;
    // Two rows of four: the order, then the calls it bills and the revision.
    auto par = [&](const char* nome, const QString& texto, QWidget* w, int larg) {
        const int linha = (c / 4) * 2;
        ped->addWidget(rot(nome, texto), linha, c % 4);
        ped->addWidget(w, linha + 1, c % 4);
        ++c;
        if (larg > 0) w->setMinimumWidth(larg);
    };
    par("lblTipo", QStringLiteral("TIPO"), cbTipo, 140);
    par("lblCodCli", QStringLiteral("CÓDIGO:"), edtCodCli, 80);
    par("lblNumPed", QStringLiteral("PEDIDO:"), edtNumPed, 80);
    par("lblRevisao", QStringLiteral("REVISÃO"), edtRevisao, 60);
    par("lblCodChamado", QStringLiteral("CHAMADO:"), edtCodChamado, 140);
    par("lblNumOS", QStringLiteral("O.S:"), edtNumOS, 140);
    par("lblDtAtendimento", QStringLiteral("ATENDIMENTO:"), edtDtAtendimento, 160);
    par("lblDtRevisao", QStringLiteral("DT.REVISÃO"), edtDtRevisao, 95);
    auto* topo = new QHBoxLayout;
    topo->addLayout(cli, 5);
    topo->addLayout(ped, 4);
    raiz->addLayout(topo);

    // Item entry.
    auto* ent = new QGridLayout;
    edtCodProd = campo(Panel2, QStringLiteral("edtCodProd"), QStringLiteral("0"));
    edtQTDE = campo(Panel2, QStringLiteral("edtQTDE"), QStringLiteral("1"));
    edtQTDE->setEnabled(false);
    edtDesconto = campo(Panel2, QStringLiteral("edtDesconto"), QStringLiteral("0"));
    edtDesconto->setVisible(false);
    edtUNIT = campo(Panel2, QStringLiteral("edtUNIT"), QStringLiteral("0,00"));
    edtUNIT->setEnabled(false);
    edtSubTotal = mostrador(Panel2, QStringLiteral("edtSubTotal"));
    edtSubTotal->setText(QStringLiteral("0,00"));
    btnInserir = botao(Panel2, QStringLiteral("btnInserir"), QStringLiteral("Inserir [F1]"));
    btnInserir->setEnabled(false);
    ent->addWidget(rot("lblCodProd", QStringLiteral("CÓDIGO DO PRODUTO / SERVIÇO")), 0, 0);
    ent->addWidget(edtCodProd, 1, 0);
    ent->addWidget(rot("lblQtde", QStringLiteral("QUANTIDADE")), 0, 1);
    ent->addWidget(edtQTDE, 1, 1);
    ent->addWidget(rot("lblUnit", QStringLiteral("VALOR UNITÁRIO")), 0, 2);
    ent->addWidget(edtUNIT, 1, 2);
    ent->addWidget(rot("lblSubTotal", QStringLiteral("SUB-TOTAL")), 0, 3);
    ent->addWidget(edtSubTotal, 1, 3);
    ent->addWidget(btnInserir, 1, 4);
    lblProduto = rot("lblProduto", QStringLiteral("PRODUTO:"));
    lblPrUnitario = rot("lblPrUnitario", QStringLiteral("PR.UNITÁRIO:"));
    lblMenorPreco = rot("lblMenorPreco", QStringLiteral("MENOR PREÇO:"));
    lblEstoque = rot("lblEstoque", QStringLiteral("ESTOQUE:"));
    lblFracionamento = rot("lblFracionamento", QString());
    auto* prod = new QHBoxLayout;
    for (QLabel* l : {lblProduto, lblPrUnitario, lblMenorPreco, lblEstoque, lblFracionamento}) prod->addWidget(l);
    prod->addStretch();
    ent->addLayout(prod, 2, 0, 1, 5);
    memObs = memo(Panel2, QStringLiteral("memObs"));
    memObs->setMaximumHeight(60);
    ent->addWidget(rot("lblObs", QStringLiteral("OBSERVAÇÃO")), 0, 5);
    ent->addWidget(memObs, 1, 5, 2, 1);
    btnParcelamento = botao(Panel2, QStringLiteral("btnParcelamento"), QStringLiteral("PARCELAMENTO"));
    ent->addWidget(btnParcelamento, 1, 6);
    ent->setColumnStretch(5, 1);
    raiz->addLayout(ent);

    // The call parts and the order's lines.
    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tsItensChamado = new QWidget;
    tsItensChamado->setObjectName(QStringLiteral("tsItensChamado"));
    tsItensPedido = new QWidget;
    tsItensPedido->setObjectName(QStringLiteral("tsItensPedido"));
    qryItens = novoModelo(this, QStringLiteral("qryItens"),
                          {{QStringLiteral("codprod"), QStringLiteral("CÓDIGO"), 90},
                           {QStringLiteral("descricao"), QStringLiteral("DESCRIÇÃO"), 520},
                           {QStringLiteral("und"), QStringLiteral("UND"), 60},
                           {QStringLiteral("qt"), QStringLiteral("QTDE"), 90},
                           {QStringLiteral("codchamado"), QStringLiteral("CHAMADO"), 90}});
    RzDBGrid2 = novaGrade(tsItensChamado, QStringLiteral("RzDBGrid2"), qryItens);
    (new QVBoxLayout(tsItensChamado))->addWidget(RzDBGrid2);
    qryItensPedido = novoModelo(this, QStringLiteral("qryItensPedido"),
                                {{QStringLiteral("codprod"), QStringLiteral("CÓDIGO"), 90},
                                 {QStringLiteral("descricao"), QStringLiteral("DESCRIÇÃO"), 560},
                                 {QStringLiteral("und"), QStringLiteral("UND"), 60},
                                 {QStringLiteral("qt"), QStringLiteral("QTDE"), 90},
                                 {QStringLiteral("punit"), QStringLiteral("P.UNIT"), 110},
                                 {QStringLiteral("vlliq"), QStringLiteral("SUB-TOTAL"), 120}});
    RzDBGrid3 = novaGrade(tsItensPedido, QStringLiteral("RzDBGrid3"), qryItensPedido);
    EXCLUIRITEM1 = novoPopup(RzDBGrid3, QStringLiteral("EXCLUIRITEM1"), QStringLiteral("EXCLUIR ITEM"));
    // A call part already billed is drawn apart.
    RzDBGrid2->definirRegraCor([this](int linha, bool selecionada) {
        CorLinha c;
        if (qryItens->valor(linha, QStringLiteral("numped")).toLongLong() > 0 && !selecionada) c.texto = Qt::gray;
        return c;
    });
    (new QVBoxLayout(tsItensPedido))->addWidget(RzDBGrid3);
    PageControl1->addTab(tsItensChamado, QStringLiteral("ITENS CHAMADO"));
    PageControl1->addTab(tsItensPedido, QStringLiteral("ITENS PEDIDO"));
    PageControl1->setCurrentWidget(tsItensPedido);
    raiz->addWidget(PageControl1, 1);

    // Discounts, payment and totals.
    auto* rod = new QGridLayout;
    edtPercDesc = campo(Panel2, QStringLiteral("edtPercDesc"), QStringLiteral("0,00"));
    edtDescs = campo(Panel2, QStringLiteral("edtDescs"), QStringLiteral("0,00"));
    cbMoeda = lista(Panel2, QStringLiteral("cbMoeda"));
    cbForma = lista(Panel2, QStringLiteral("cbForma"));
    cbMoeda->setMinimumWidth(180);
    cbForma->setMinimumWidth(180);
    lblTotalBruto = rot("lblTotalBruto", QStringLiteral("0,00"));
    lblTotalDesconto = rot("lblTotalDesconto", QStringLiteral("0,00"));
    lblTotalLiquido = rot("lblTotalLiquido", QStringLiteral("0,00"));
    QFont negrito = lblTotalLiquido->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    for (QLabel* l : {lblTotalBruto, lblTotalDesconto, lblTotalLiquido}) {
        l->setFont(negrito);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(120);
    }
    int k = 0;
    auto col = [&](const char* nome, const QString& texto, QWidget* w) {
        rod->addWidget(rot(nome, texto), 0, k);
        rod->addWidget(w, 1, k++);
    };
    col("lblPercDesc", QStringLiteral("(%) DESCONTO:"), edtPercDesc);
    col("lblDescs", QStringLiteral("(R$) DESCONTO:"), edtDescs);
    col("lblMoeda", QStringLiteral("COND. DE PGTO:"), cbMoeda);
    col("lblForma", QStringLiteral("FORMA DE PGTO:"), cbForma);
    rod->setColumnStretch(k++, 1);
    col("lblTituloBruto", QStringLiteral("TOTAL BRUTO:"), lblTotalBruto);
    col("lblTituloDesconto", QStringLiteral("DESCONTO:"), lblTotalDesconto);
    col("lblTituloLiquido", QStringLiteral("TOTAL LÍQUIDO:"), lblTotalLiquido);
    raiz->addLayout(rod);

    for (const auto& m : PedidoRepositorio::moedas()) cbMoeda->addItem(m.second, m.first);
    for (const auto& f : PedidoRepositorio::formasPagamento()) cbForma->addItem(f.second, f.first);
    cbMoeda->setCurrentIndex(-1);
    cbForma->setCurrentIndex(-1);

    for (QWidget* w : std::initializer_list<QWidget*>{cbTipo, cbMoeda, cbForma, edtRevisao, edtDtRevisao, edtDescs})
        w->installEventFilter(enter);

    connect(btnNovo, &QPushButton::clicked, this, protegido(this, &TfrmVendas::btnNovoClick));
    connect(btnAlterar, &QPushButton::clicked, this, protegido(this, &TfrmVendas::btnAlterarClick));
    connect(btnSalvar, &QPushButton::clicked, this, protegido(this, &TfrmVendas::btnSalvarClick));
    connect(btnCancelar, &QPushButton::clicked, this, protegido(this, &TfrmVendas::btnCancelarClick));
    connect(btnExcluir, &QPushButton::clicked, this, protegido(this, &TfrmVendas::btnExcluirClick));
    connect(btnPesquisar, &QPushButton::clicked, this, protegido(this, &TfrmVendas::btnPesquisarClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmVendas::btnSairClick));
    connect(btnParcelamento, &QPushButton::clicked, this, protegido(this, &TfrmVendas::btnParcelamentoClick));
    connect(edtPercDesc, &QLineEdit::returnPressed, this, protegido(this, &TfrmVendas::edtPercDescEnter));
    connect(edtDescs, &QLineEdit::editingFinished, this, protegido(this, &TfrmVendas::edtDescsExit));
    connect(edtCodCli, &QLineEdit::returnPressed, this, protegido([this] {
                CarregaCliente();
                proximoCampo(edtCodCli);
            }));
    connect(cbTipo, &QComboBox::activated, this, protegido([this](int) { cbTipoChange(); }));
    connect(edtCodProd, &QLineEdit::textChanged, this, protegido(this, &TfrmVendas::edtCodProdChange));
    connect(edtCodProd, &QLineEdit::returnPressed, this, protegido([this] {
                if (!sessao_.vendaDeChamado()) CarregaProduto();
                proximoCampo(edtCodProd);
            }));
    connect(edtQTDE, &QLineEdit::textEdited, this, protegido(this, &TfrmVendas::edtQTDEChange));
    connect(edtDesconto, &QLineEdit::textEdited, this, protegido(this, &TfrmVendas::edtQTDEChange));
    connect(edtQTDE, &QLineEdit::returnPressed, this, protegido([this] { proximoCampo(edtQTDE); }));
    connect(edtUNIT, &QLineEdit::textChanged, this, protegido(this, &TfrmVendas::edtUNITChange));
    connect(edtUNIT, &QLineEdit::returnPressed, this, protegido([this] {
                proximoCampo(edtUNIT);
                if (btnInserir->isEnabled()) btnInserir->click();
            }));
    connect(btnInserir, &QPushButton::clicked, this, protegido(this, &TfrmVendas::btnInserirClick));
    connect(EXCLUIRITEM1, &QAction::triggered, this, protegido(this, &TfrmVendas::EXCLUIRITEM1Click));
    connect(RzDBGrid3, &Grade::escolhido, this, protegido(this, &TfrmVendas::RzDBGrid3DblClick));
    connect(RzDBGrid2, &Grade::escolhido, this, protegido(this, &TfrmVendas::RzDBGrid2DblClick));
}

void TfrmVendas::mostrarProduto() {
    const auto& p = produto_;
    lblProduto->setText(QStringLiteral("PRODUTO: ") + (p ? p->descricao : QString()));
    lblPrUnitario->setText(QStringLiteral("PR.UNITÁRIO: ") + (p ? p->punit.formatar() : QString()));
    lblMenorPreco->setText(QStringLiteral("MENOR PREÇO: ") + (p ? p->vlmenorpreco.formatar() : QString()));
    lblEstoque->setText(QStringLiteral("ESTOQUE: ") + (p ? p->qtestoque.formatar() : QString()));
    lblFracionamento->setText(p ? p->tipoFracionamento : QString());
}

void TfrmVendas::edtCodProdChange() {
    if (preenchendo_) return;
    // A new product starts at quantity 1 and no price.
    preenchendo_ = true;
    edtQTDE->setText(QStringLiteral("1"));
    edtUNIT->setText(QStringLiteral("0,00"));
    preenchendo_ = false;
    edtUNITChange();
    const int codprod = SomenteNumeros(edtCodProd->text()).toInt();
    produto_ = codprod > 0 ? itens_.produto(codprod) : std::nullopt;
    mostrarProduto();
    if (!produto_) btnInserir->setEnabled(false);
}

void TfrmVendas::edtQTDEChange() {
    if (preenchendo_ || !produto_) return;
    const PrecoCalculado p = CalculaPrecoComDesconto(edtQTDE->text(), edtDesconto->text(), produto_->punit);
    preenchendo_ = true;
    edtUNIT->setText(p.unitario.formatar());
    preenchendo_ = false;
    edtSubTotal->setText(p.subTotal.formatar());
}

void TfrmVendas::edtUNITChange() {
    if (preenchendo_) return;
    edtSubTotal->setText(CalculaSubTotal(edtQTDE->text(), edtUNIT->text()).formatar());
}

bool TfrmVendas::carregarProduto(int codprod) {
    preenchendo_ = true;
    edtCodProd->setText(QString::number(codprod));
    preenchendo_ = false;
    produto_ = itens_.produto(codprod);
    mostrarProduto();
    if (!produto_) {
        btnInserir->setEnabled(false);
        return false;
    }
    preenchendo_ = true;
    edtQTDE->setText(QStringLiteral("1"));
    edtDesconto->setText(QStringLiteral("0"));
    edtUNIT->setText(produto_->punit.formatar());
    preenchendo_ = false;
    edtUNITChange();
    edtQTDE->setEnabled(true);
    btnInserir->setEnabled(true);
    return true;
}

void TfrmVendas::CarregaProduto() {
    const int codprod = SomenteNumeros(edtCodProd->text()).toInt();
    if (carregarProduto(codprod)) return;
    if (const std::optional<int> escolhido = procurarProduto(this)) carregarProduto(*escolhido);
}

void TfrmVendas::limparEntrada() {
    editandoItem_.reset();
    parteAtual_.reset();
    preenchendo_ = true;
    edtCodProd->setText(QStringLiteral("0"));
    edtQTDE->setText(QStringLiteral("1"));
    edtDesconto->setText(QStringLiteral("0"));
    edtUNIT->setText(QStringLiteral("0,00"));
    preenchendo_ = false;
    edtUNITChange();
    produto_.reset();
    mostrarProduto();
    btnInserir->setEnabled(false);
    edtCodProd->setEnabled(!sessao_.vendaDeChamado());
    if (!sessao_.vendaDeChamado()) {
        edtCodProd->setFocus();
        edtCodProd->selectAll();
    }
}

void TfrmVendas::relerSituacaoPedido() {
    // The line rules write the kind, Estatistica and the totals: the screen
    // takes those back and keeps the header fields typed meanwhile.
    if (const auto p = PedidoRepositorio::pedido(sessao_.numero())) {
        Pedido& s = sessao_.pedido();
        s.tipopedido = p->tipopedido;
        s.estatistica = p->estatistica;
        s.vltotal = p->vltotal;
        s.vlliquido = p->vlliquido;
        s.vldesconto = p->vldesconto;
    }
}

void TfrmVendas::btnInserirClick() {
    const std::optional<Dinheiro> qt = valorDoCampo(edtQTDE->text());
    EntradaItem e;
    e.numped = sessao_.numero();
    e.pedidoEmEdicao = sessao_.estado() == EstadoPedido::Editando && sessao_.numero() > 0;
    if (cliente_) e.codcli = cliente_->codcli;
    e.codprod = SomenteNumeros(edtCodProd->text()).toInt();
    e.quantidade = qt.value_or(Dinheiro());
    e.unitario = valorDoCampo(edtUNIT->text()).value_or(Dinheiro());
    e.coditem = editandoItem_;
    if (sessao_.vendaDeChamado() && !editandoItem_) e.codItemID = parteAtual_;
    const ResultadoItem r = itens_.gravar(e);
    switch (r.situacao) {
    case SituacaoItem::Gravado:
        break;
    case SituacaoItem::SemCliente:
        edtCodCli->setFocus();
        return;
    case SituacaoItem::PrecoRecusado:
        btnInserir->setEnabled(false);
        return;
    default:
        return;
    }
    relerSituacaoPedido();
    limparEntrada();
    atualizarItens();
}

void TfrmVendas::EXCLUIRITEM1Click() {
    if (sessao_.numero() == 0) return;
    const int linha = RzDBGrid3->linhaAtual();
    const qint64 coditem = linha >= 0 ? qryItensPedido->valor(linha, QStringLiteral("coditem")).toLongLong() : 0;
    const ResultadoItem r = itens_.excluir(sessao_.numero(), coditem);
    if (!r.ok()) return;
    if (editandoItem_ == coditem) limparEntrada();
    relerSituacaoPedido();
    atualizarItens();
}

void TfrmVendas::RzDBGrid3DblClick(int linha) {
    if (linha < 0 || sessao_.estado() != EstadoPedido::Editando) return;
    editandoItem_ = qryItensPedido->valor(linha, QStringLiteral("coditem")).toLongLong();
    parteAtual_.reset();
    preenchendo_ = true;
    edtCodProd->setText(QStringLiteral("0"));
    preenchendo_ = false;
    carregarProduto(qryItensPedido->valor(linha, QStringLiteral("codprod")).toInt());
    preenchendo_ = true;
    edtQTDE->setText(Dinheiro::deBanco(qryItensPedido->valor(linha, QStringLiteral("qt"))).formatar());
    edtUNIT->setText(Dinheiro::deBanco(qryItensPedido->valor(linha, QStringLiteral("punit"))).formatar());
    preenchendo_ = false;
    edtUNITChange();
    if (edtCodProd->isEnabled()) edtCodProd->setFocus();
}

void TfrmVendas::RzDBGrid2DblClick(int linha) {
    if (linha < 0) return;
    const qint64 codItemID = qryItens->valor(linha, QStringLiteral("codItemID")).toLongLong();
    // The first pick starts the order.
    if (btnNovo->isEnabled() && btnNovo->isVisible()) btnNovoClick();
    const std::optional<ParteChamado> parte = itens_.parteChamado(codItemID);
    if (!parte) return;
    if (parte->lancada()) {
        mensagens().atencao(QStringLiteral("Item já lançado"), Icone::Aviso);
        return;
    }
    editandoItem_.reset();
    parteAtual_ = codItemID;
    carregarProduto(parte->codprod);
    edtQTDE->setEnabled(false);
    preenchendo_ = true;
    edtQTDE->setText(parte->qt.formatar());
    preenchendo_ = false;
    edtUNITChange();
    edtUNIT->setFocus();
    edtUNIT->selectAll();
}

QString TfrmVendas::NumeroOrcamento() const {
    return sessao_.pedido().numOrcamento > 0 ? QString::number(sessao_.pedido().numOrcamento) : QString();
}

bool TfrmVendas::FormKeyDown(QKeyEvent* e) {
    if (TfrmModelo::FormKeyDown(e)) return true;
    // Delete on the lines grid is "EXCLUIR ITEM".
    if (e->key() == Qt::Key_Delete && RzDBGrid3->hasFocus()) {
        EXCLUIRITEM1Click();
        return true;
    }
    return false;
}

void TfrmVendas::dscPedidoDataChange() {
    const BotoesVenda b = sessao_.botoes();
    btnNovo->setEnabled(b.novo);
    btnAlterar->setEnabled(b.editar);
    btnSalvar->setEnabled(b.salvar);
    btnCancelar->setEnabled(b.cancelar);
    btnExcluir->setEnabled(b.excluir);
    btnSair->setEnabled(b.sair);
    btnPesquisar->setEnabled(b.pesquisar && !sessao_.vendaDeChamado());
    // The printout reads the order as stored: any order with a number.
    btnImprimir->setEnabled(sessao_.numero() > 0);
    const bool editando = sessao_.estado() == EstadoPedido::Editando;
    for (QWidget* w : std::initializer_list<QWidget*>{cbTipo, cbMoeda, cbForma, memObs, edtRevisao, edtDtRevisao,
                                                       edtPercDesc, edtDescs, btnParcelamento})
        w->setEnabled(editando);
    edtCodCli->setEnabled(editando && !sessao_.vendaDeChamado());
}

void TfrmVendas::selecionarCombo(QComboBox* c, const QVariant& valor) {
    c->setCurrentIndex(c->findData(valor));
}

void TfrmVendas::mostrarCliente(const std::optional<ClienteVenda>& c) {
    dbCliente->setText(c ? c->cliente : QString());
    dbFantasia->setText(c ? c->fantasia : QString());
    dbCnpj->setText(c ? c->cnpj : QString());
    dbEndereco->setText(c ? c->endereco : QString());
    dbCidade->setText(c ? c->cidade : QString());
    dbTelefones->setText(c ? c->telefones : QString());
}

void TfrmVendas::mostrarPedido() {
    mostrando_ = true;
    const Pedido& p = sessao_.pedido();
    edtNumPed->setText(p.numped > 0 ? QString::number(p.numped) : QString());
    edtCodCli->setText(QString::number(p.codcli));
    const int t = letrasTipos(true).indexOf(p.tipopedido);
    if (t >= 0 && t >= cbTipo->count()) {
        // A bonus order shown to a user who may not choose the kind.
        cbTipo->addItem(textosTipos(true).at(t));
    }
    cbTipo->setCurrentIndex(t);
    edtCodChamado->setText(p.codChamado == QLatin1String("0") ? QString() : p.codChamado);
    edtNumOS->setText(p.numos == QLatin1String("0") ? QString() : p.numos);
    edtDtAtendimento->setText(p.dtatendimento);
    edtRevisao->setText(p.numRevisaoOrc ? QString::number(p.numRevisaoOrc) : QString());
    edtDtRevisao->setText(p.dtRevisaoOrc.isValid() ? formatarData(p.dtRevisaoOrc) : QString());
    edtNumOrcamento->setText(NumeroOrcamento());
    memObs->setPlainText(p.obs2);
    selecionarCombo(cbMoeda, p.codmoeda);
    selecionarCombo(cbForma, p.codforma);
    edtPercDesc->setText(p.percdescontoNulo ? QString() : p.percdesconto.formatar());
    edtDescs->setText(p.vldesconto.formatar());
    mostrando_ = false;
}

void TfrmVendas::mostrarTotais() {
    if (sessao_.numero() == 0) {
        for (QLabel* l : {lblTotalBruto, lblTotalDesconto, lblTotalLiquido}) l->setText(QStringLiteral("0,00"));
        return;
    }
    const TotaisPedido t = PedidoRepositorio::totais(sessao_.numero());
    lblTotalBruto->setText(valorTela(t.TotalReal));
    lblTotalDesconto->setText(valorTela(t.Desconto));
    lblTotalLiquido->setText(valorTela(t.TotalLiquido));
}

void TfrmVendas::atualizarItens() {
    if (sessao_.numero() > 0) {
        Consulta q = PedidoRepositorio::itens(sessao_.numero());
        qryItensPedido->carregar(q);
    } else {
        qryItensPedido->limpar();
    }
    if (sessao_.vendaDeChamado()) {
        QList<qint64> chamados;
        for (const ChamadoACobrar& c : cobranca_.chamados) chamados << c.chamado;
        Consulta q = PedidoRepositorio::partesDosChamados(chamados);
        qryItens->carregar(q);
    }
    FormatarValores();
    mostrarTotais();
    dscPedidoDataChange();
}

void TfrmVendas::limparTela() {
    sessao_.fechar();
    cliente_.reset();
    mostrarCliente(cliente_);
    mostrarPedido();
    edtNumPed->clear();
    edtCodCli->setText(QStringLiteral("0"));
    atualizarItens();
}

bool TfrmVendas::carregarCliente(int codcli) {
    cliente_ = PedidoRepositorio::cliente(codcli);
    mostrarCliente(cliente_);
    if (cliente_) {
        sessao_.pedido().codcli = codcli;
        edtCodCli->setText(QString::number(codcli));
    }
    return cliente_.has_value();
}

void TfrmVendas::CarregaCliente() {
    const int codcli = SomenteNumeros(edtCodCli->text()).toInt();
    if (carregarCliente(codcli)) return;
    // No such customer: the search, whose pick is loaded.
    if (const std::optional<int> escolhido = procurarCliente(this)) carregarCliente(*escolhido);
}

void TfrmVendas::lerCabecalhoDaTela() {
    Pedido& p = sessao_.pedido();
    p.codmoeda = cbMoeda->currentIndex() >= 0 ? cbMoeda->currentData().toInt() : 0;
    p.codforma = cbForma->currentIndex() >= 0 ? cbForma->currentData().toInt() : p.codforma;
    p.obs2 = memObs->toPlainText();
    p.numRevisaoOrc = SomenteNumeros(edtRevisao->text()).toInt();
    p.dtRevisaoOrc = QDate::fromString(edtDtRevisao->text(), QStringLiteral("dd/MM/yyyy"));
}

void TfrmVendas::btnNovoClick() {
    NovoPedido n;
    n.deChamado = sessao_.vendaDeChamado();
    n.codcli = cobranca_.codigoCliente;
    n.chamados = cobranca_.chamados;
    n.momento = estacaoTrabalho().agora();
    n.ip = estacaoTrabalho().enderecoIp();
    n.codusur = sessao().codigoUsuario();
    n.usuario = sessao().UsuarioLogin;
    n.codfilial = sessao().codigoEmpresa();
    const qint64 numero = PedidoRepositorio::inserirNovo(n);
    const std::optional<Pedido> p = PedidoRepositorio::pedido(numero);
    if (!p) return;
    sessao_.novo(*p);
    if (!sessao_.vendaDeChamado()) {
        cliente_.reset();
        mostrarCliente(cliente_);
    }
    mostrarPedido();
    atualizarItens();
    edtUNIT->setEnabled(true);
    if (!sessao_.vendaDeChamado()) edtCodCli->setFocus();
}

void TfrmVendas::btnAlterarClick() {
    sessao_.editar();
    dscPedidoDataChange();
}

void TfrmVendas::cbTipoChange() {
    if (mostrando_ || sessao_.numero() == 0) return;
    const int i = cbTipo->currentIndex();
    const QStringList letras = letrasTipos(usuarioAdministrador());
    if (i < 0 || i >= letras.size()) return;
    const QString tipo = letras.at(i);
    if (tipo == sessao_.pedido().tipopedido) return;
    if (!PedidoRepositorio::mudarTipo(sessao_.numero(), tipo, sessao().codigoUsuario())) {
        mensagens().atencao(QStringLiteral("O tipo deste pedido não pode ser mudado"), Icone::Aviso);
        mostrarPedido();
        return;
    }
    sessao_.pedido().tipopedido = tipo;
}

void TfrmVendas::edtPercDescEnter() {
    if (sessao_.estado() != EstadoPedido::Editando) return;
    QString texto = edtPercDesc->text().trimmed();
    if (texto.isEmpty()) texto = QStringLiteral("0");
    const std::optional<Dinheiro> digitado = Dinheiro::deTexto(texto);
    if (!digitado) {
        mensagens().atencao(QStringLiteral("Percentual de desconto inválido"), Icone::Aviso);
        return;
    }
    const DescontoCalculado d = DescontoPedido::aplicarPercentual(sessao_.numero(), *digitado);
    mostrarDesconto(d);
    proximoCampo(edtPercDesc);
}

void TfrmVendas::mostrarDesconto(const DescontoCalculado& d) {
    if (!d.mensagem.isEmpty()) mensagens().atencao(d.mensagem, Icone::Aviso);
    // Both fields show what the order holds now.
    if (const auto p = PedidoRepositorio::pedido(sessao_.numero())) {
        sessao_.pedido().percdesconto = p->percdesconto;
        sessao_.pedido().percdescontoNulo = p->percdescontoNulo;
        sessao_.pedido().vldesconto = p->vldesconto;
    }
    mostrando_ = true;
    edtPercDesc->setText(sessao_.pedido().percdescontoNulo ? QString() : sessao_.pedido().percdesconto.formatar());
    edtDescs->setText(sessao_.pedido().vldesconto.formatar());
    mostrando_ = false;
    mostrarTotais();
}

void TfrmVendas::edtDescsExit() {
    if (mostrando_ || sessao_.estado() != EstadoPedido::Editando) return;
    QString texto = edtDescs->text().trimmed();
    if (texto.isEmpty()) texto = QStringLiteral("0");
    const std::optional<Dinheiro> digitado = Dinheiro::deTexto(texto);
    if (!digitado) {
        mensagens().atencao(QStringLiteral("Valor de desconto inválido"), Icone::Aviso);
        edtDescs->setText(sessao_.pedido().vldesconto.formatar());
        return;
    }
    if (*digitado == sessao_.pedido().vldesconto) return;
    const DescontoCalculado d = DescontoPedido::aplicarValor(sessao_.numero(), *digitado);
    mostrarDesconto(d);
}

void TfrmVendas::btnSalvarClick() {
    if (sessao_.estado() != EstadoPedido::Editando) return;
    edtCodCli->setEnabled(false);
    lerCabecalhoDaTela();
    const Pedido& p = sessao_.pedido();
    DadosSalvar d;
    d.numped = p.numped;
    d.codcli = p.codcli;
    d.tipopedido = p.tipopedido;
    d.codmoeda = p.codmoeda;
    d.codforma = p.codforma;
    d.obs2 = p.obs2;
    d.numRevisaoOrc = p.numRevisaoOrc;
    d.dtRevisaoOrc = p.dtRevisaoOrc;
    d.administrador = usuarioAdministrador();
    d.usuario = sessao().codigoUsuario();
    qint64 numOrcamento = 0;
    switch (PedidoRepositorio::salvar(d, &numOrcamento)) {
    case ResultadoSalvar::Salvo:
        break;
    case ResultadoSalvar::SemFormaPagamento:
        mensagens().atencao(QStringLiteral("PEDIDO SEM FORMA DE PAGAMENTO"), Icone::Aviso);
        dscPedidoDataChange();
        return;
    case ResultadoSalvar::BonificacaoSemDireito:
        mensagens().atencao(QStringLiteral("Usuário sem permissão para gravar pedido em BONIFICAÇÃO"), Icone::Aviso);
        dscPedidoDataChange();
        return;
    case ResultadoSalvar::ParcelasDiferem:
        mensagens().atencao(QStringLiteral("Valor das Parcelas difere do Valor do Pedido"), Icone::Aviso);
        btnParcelamentoClick();
        dscPedidoDataChange();
        return;
    case ResultadoSalvar::Faturado:
        mensagens().atencao(QStringLiteral("Pedido já faturado não pode ser modficado"), Icone::Aviso);
        dscPedidoDataChange();
        return;
    case ResultadoSalvar::Reservado:
        mensagens().atencao(QStringLiteral("Lançamento já usado por ") +
                                PedidoRepositorio::loginDoUsuario(
                                    PedidoRepositorio::pedido(p.numped).value_or(Pedido()).codMarcacao),
                            Icone::Aviso);
        dscPedidoDataChange();
        return;
    case ResultadoSalvar::Inexistente:
        mensagens().atencao(QStringLiteral("Pedido não encontrado"), Icone::Erro);
        limparTela();
        return;
    }
    if (const auto lido = PedidoRepositorio::pedido(d.numped)) sessao_.salvo(*lido);
    mostrarPedido();
    atualizarItens();
}

bool TfrmVendas::excluirPedido(bool perguntar) {
    if (perguntar && !mensagens().confirmar(QStringLiteral("Deseja excluir esse pedido?"))) return false;
    edtCodCli->setEnabled(false);
    switch (PedidoRepositorio::excluir(sessao_.numero(), sessao().codigoUsuario())) {
    case ResultadoExclusao::Excluido:
    case ResultadoExclusao::Inexistente:
        return true;
    case ResultadoExclusao::Faturado:
        mensagens().atencao(QStringLiteral("Pedido já faturado não pode ser excluído"), Icone::Aviso);
        return false;
    case ResultadoExclusao::Reservado: {
        const auto p = PedidoRepositorio::pedido(sessao_.numero());
        mensagens().atencao(QStringLiteral("Lançamento já usado por ") +
                                PedidoRepositorio::loginDoUsuario(p ? p->codMarcacao : 0),
                            Icone::Aviso);
        return false;
    }
    }
    return false;
}

void TfrmVendas::btnImprimirClick() {
    if (sessao_.numero() <= 0) return;
    visualizarPedido(this, sessao_.numero(), cbMoeda->currentText(), cbForma->currentText());
}

void TfrmVendas::btnExcluirClick() {
    if (sessao_.numero() == 0) return;
    if (!excluirPedido(true)) {
        dscPedidoDataChange();
        return;
    }
    mensagens().mostrar(QStringLiteral("Informação"), QStringLiteral("Pedido excluído com sucesso"), Icone::Informacao);
    sessao_.fechar();
    estadoPrincipal().VendaDeChamado = true;
    accept();
}

void TfrmVendas::btnCancelarClick() {
    edtCodCli->setEnabled(false);
    if (sessao_.nuncaSalvo() && sessao_.numero() > 0) {
        // A new order that was never saved: offered for deletion with its
        // lines (their stock comes back), so it is not left behind.
        if (mensagens().confirmar(QStringLiteral("Este pedido ainda não foi salvo. Deseja excluí-lo?"))) {
            if (excluirPedido(false)) limparTela();
            return;
        }
    }
    // The header as it was read.
    if (const auto p = PedidoRepositorio::pedido(sessao_.numero())) {
        sessao_.pedido() = *p;
        carregarCliente(p->codcli);
    }
    sessao_.cancelado();
    mostrarPedido();
    atualizarItens();
}

void TfrmVendas::btnPesquisarClick() {
    sessao_.pesquisando();
    dscPedidoDataChange();
    if (const std::optional<qint64> escolhido = procurarPedido(this)) carregarPedido(*escolhido);
}

bool TfrmVendas::carregarPedido(qint64 numped) {
    const std::optional<Pedido> p = PedidoRepositorio::pedido(numped);
    if (!p) {
        mensagens().atencao(QStringLiteral("Pedido não encontrado"), Icone::Aviso);
        return false;
    }
    const QString recusa = PedidoRepositorio::recusaAbertura(*p, sessao().codigoUsuario(), usuarioAdministrador());
    if (!recusa.isEmpty()) {
        mensagens().atencao(recusa, Icone::Aviso);
        return false;
    }
    sessao_.carregar(*p, true, false);
    carregarCliente(p->codcli);
    mostrarPedido();
    atualizarItens();
    edtUNIT->setEnabled(true);
    return true;
}

void TfrmVendas::btnParcelamentoClick() {
    if (sessao_.numero() == 0) return;
    const Pedido& p = sessao_.pedido();
    PedidoParcelamento plano;
    plano.faturado = false;
    plano.mostrarProcessar = false;
    plano.pedido = p.numped;
    plano.valor = PedidoRepositorio::totais(p.numped).TotalLiquido;
    plano.cliente = cliente_ ? cliente_->cliente : QString();
    plano.codigoCliente = cliente_ ? cliente_->codcli : p.codcli;
    plano.chamado = p.codChamado == QLatin1String("0") ? QString() : p.codChamado;
    plano.faturamento = p.dtpedido;
    estadoPrincipal().ParcelamentoFaturado = false;
    if (!abrirParcelamento(this, plano))
        mensagens().atencao(QStringLiteral("O parcelamento não está disponível"), Icone::Aviso);
}

void TfrmVendas::btnSairClick() {
    estadoPrincipal().VendaDeChamado = true;
    reject();
}

void abrirTelaVendaDeChamado(QWidget* dono, const CobrancaChamados& cobranca) {
    abrirDialogo(frmVendas, [dono, &cobranca] { return new TfrmVendas(dono, cobranca); });
}

} // namespace telvara::vendas

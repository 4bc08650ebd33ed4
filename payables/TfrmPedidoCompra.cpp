/*
 * Runs the purchase-order entry screen: one order is open at a time, held in pedido_, and its key
 * numped ties it to the repository calls. Lines go to the repository as soon as they are inserted,
 * changed or deleted, while the header is stored on save or print. Leaving an entry field drives
 * the work: the product lookup fills produto_, and the recalculation rewrites net value and total.
 * itemAlterado_ above zero means a stored line is being changed, travaEntrada_ blocks line work
 * once an order is closed, and novoSemLinhas_ marks a new order that cancelling may discard.
 */
#include "payables/TfrmPedidoCompra.h"

#include "core/Configuracao.h"
#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "payables/ImpressaoPedidoCompra.h"
#include "payables/TfrmPesquisaFornecedor.h"
#include "payables/TfrmPesquisaPedidoCompra.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/AoSair.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::pagar {

// The QPointer turns null by itself when the screen is destroyed, so it has to be tested before
// use.
QPointer<TfrmPedidoCompra> frmPedidoCompra;

namespace {

const QString kSemFornecedor = QStringLiteral("Por favor, informe um fornecedor antes de prosseguir");

// Builds one footer amount box. The minimum width is measured from a sample with nine integer
// digits, so the footer columns do not shift as totals grow.
QLabel* valorRodape(QWidget* pai, const QString& nome) {
    QLabel* l = rotulo(pai, nome, QStringLiteral("0,00"));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(larguraColuna(QStringLiteral("000.000.000,00")));
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

} // namespace

// Builds the widgets, connects them and leaves the screen in its resting state with no order open.
// The order matters in places: the grid needs qryItens, the popup needs the grid, and
// habilitarEdicao at the end touches nearly every widget created before it.
TfrmPedidoCompra::TfrmPedidoCompra(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmPedidoCompra"));
    setWindowTitle(QStringLiteral("Pedido de Compra"));
    resize(1300, 690);

    auto* raiz = new QVBoxLayout(Panel2);
    auto* barra = new QHBoxLayout;
    btnNovo = botao(Panel2, QStringLiteral("btnNovo"), QStringLiteral("Novo [F1]"));
    btnSalvar = botao(Panel2, QStringLiteral("btnSalvar"), QStringLiteral("Salvar [F5]"));
    btnCancelar = botao(Panel2, QStringLiteral("btnCancelar"), QStringLiteral("Cancelar [F6]"));
    btnExcluir = botao(Panel2, QStringLiteral("btnExcluir"), QStringLiteral("Excluir [F8]"));
    btnPesquisar = botao(Panel2, QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar [F5]"));
    btnImprimir = botao(Panel2, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir [F3]"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    for (QPushButton* b : {btnNovo, btnSalvar, btnCancelar, btnExcluir, btnPesquisar, btnImprimir, btnSair})
        barra->addWidget(b);
    barra->addStretch();
    raiz->addLayout(barra);

    // Header: the order at the left, the terms at the right.
    auto* cab = new QHBoxLayout;
    auto* esq = new QGridLayout;
    edtCodOrdem = campoSomenteLeitura(Panel2, QStringLiteral("edtCodOrdem"));
    edtDtPedido = campoSomenteLeitura(Panel2, QStringLiteral("edtDtPedido"));
    edtNumPed = campoSomenteLeitura(Panel2, QStringLiteral("edtNumPed"));
    edtData = campoSomenteLeitura(Panel2, QStringLiteral("edtData"));
    esq->addWidget(rotulo(Panel2, QStringLiteral("lblPedido"), QStringLiteral("Pedido:")), 0, 0);
    esq->addWidget(edtCodOrdem, 0, 1);
    esq->addWidget(rotulo(Panel2, QStringLiteral("lblDtPedido"), QStringLiteral("Data:")), 0, 2);
    esq->addWidget(edtDtPedido, 0, 3);
    esq->addWidget(rotulo(Panel2, QStringLiteral("lblControle"), QStringLiteral("Controle:")), 0, 4);
    esq->addWidget(edtNumPed, 0, 5);
    esq->addWidget(rotulo(Panel2, QStringLiteral("lblData"), QStringLiteral("Data:")), 0, 6);
    esq->addWidget(edtData, 0, 7);
    edtFornec = campo(Panel2, QStringLiteral("edtFornec"));
    lblFornecedor = rotulo(Panel2, QStringLiteral("lblFornecedor"), QString());
    esq->addWidget(rotulo(Panel2, QStringLiteral("lblCodFornec"), QStringLiteral("Cód. Fornecedor:")), 1, 0);
    esq->addWidget(edtFornec, 1, 1);
    esq->addWidget(lblFornecedor, 1, 2, 1, 6);
    Memo1 = memo(Panel2, QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(62);
    esq->addWidget(rotulo(Panel2, QStringLiteral("lblObs"), QStringLiteral("OBS.:")), 2, 0, Qt::AlignTop);
    esq->addWidget(Memo1, 2, 1, 1, 7);
    auto* busca = new QHBoxLayout;
    rgTipoBusca = grupoRadio(Panel2, busca, QStringLiteral("rgTipoBusca"), QStringLiteral("Tipo de Busca do Produto"),
                             {QStringLiteral("Cód. Interno"), QStringLiteral("Cód. Fabricante")}, 0);
    busca->addStretch();
    esq->addLayout(busca, 3, 0, 1, 8);
    // The caps are measured from sample texts, so they follow the font: eight digits for codes, a
    // full date for the date boxes.
    for (QLineEdit* e : {edtCodOrdem, edtNumPed, edtFornec}) e->setMaximumWidth(larguraColuna(QStringLiteral("00000000")));
    for (QLineEdit* e : {edtDtPedido, edtData}) e->setMaximumWidth(larguraColuna(QStringLiteral("00/00/00000")));
    cab->addLayout(esq, 1);

    auto* dir = new QGridLayout;
    // Each entry holds the address of a member pointer, so the loop below can create the field and
    // store it in the member in one pass.
    struct Termo {
        QLineEdit** campo;
        const char* nome;
        const char* rotulo;
    };
    const Termo termos[] = {{&edtTransportadora, "edtTransportadora", "Transportadora:"},
                            {&edtFormaPgto, "edtFormaPgto", "Forma de Pagamento:"},
                            {&edtPrazoEntrega, "edtPrazoEntrega", "Prazo de Entrega:"},
                            {&edtNatOper, "edtNatOper", "Nureza da Operação:"},
                            {&edtEndEntrega, "edtEndEntrega", "Endereço de Entrega:"},
                            {&edtEndCobranca, "edtEndCobranca", "Endereço de Cobrança:"}};
    int linhaTermo = 0;
    for (const Termo& t : termos) {
        *t.campo = campoMaiusculas(Panel2, QString::fromLatin1(t.nome));
        // mid(3) drops the "edt" prefix, so edtNatOper gets a label named lblNatOper. The captions
        // go through fromUtf8 because they carry accents, which fromLatin1 would garble.
        dir->addWidget(rotulo(Panel2, QStringLiteral("lbl") + QString::fromLatin1(t.nome).mid(3), QString::fromUtf8(t.rotulo)),
                       linhaTermo, 0);
        // The row advances here, after label and field have both used it. When the loop ends,
        // linhaTermo is 6, the free row where the freight choice goes.
        dir->addWidget(*t.campo, linhaTermo++, 1);
    }
    // QLineEdit also cuts text set by code. Lowering one of these limits would shorten longer
    // stored terms when mostrarCabecalho shows them, and the next header save would write the
    // shortened text back.
    for (QLineEdit* e : {edtTransportadora, edtFormaPgto, edtPrazoEntrega, edtNatOper}) e->setMaxLength(100);
    for (QLineEdit* e : {edtEndEntrega, edtEndCobranca}) e->setMaxLength(200);
    auto* frete = new QHBoxLayout;
    // The button order fixes the ids: 0 is CIF and 1 is FOB. mostrarCabecalho and cabecalhoDaTela
    // both depend on it, so reordering the captions would swap the stored meaning.
    rgFrete = grupoRadio(Panel2, frete, QStringLiteral("rgFrete"), QStringLiteral("Tipo Frete:"),
                         {QStringLiteral("CIF"), QStringLiteral("FOB")}, 1);
    frete->addStretch();
    dir->addLayout(frete, linhaTermo, 0, 1, 2);
    cab->addLayout(dir, 1);
    raiz->addLayout(cab);

    // Line entry.
    auto* entrada = new QGridLayout;
    lblDescricao = rotulo(Panel2, QStringLiteral("lblDescricao"), QString());
    QFont f = lblDescricao->font();
    f.setBold(true);
    lblDescricao->setFont(f);
    entrada->addWidget(lblDescricao, 0, 0, 1, 11);
    struct CampoLinha {
        QLineEdit** campo;
        const char* nome;
        const char* rotulo;
    };
    const CampoLinha campos[] = {{&edtCodProd, "edtCodProd", "Cód. Produto:"}, {&edtQt, "edtQt", "Quantidade:"},
                                 {&edtUnd, "edtUnd", "UN.:"},                  {&edtUnit, "edtUnit", "Unit.:"},
                                 {&edtDesc, "edtDesc", "% Desc.:"},            {&edtIPI, "edtIPI", "% IPI:"},
                                 {&edtPercSt, "edtPercSt", "% ST:"},           {&edtVlLiq, "edtVlLiq", "Vl Liq.:"},
                                 {&edtTotal, "edtTotal", "Total:"}};
    int col = 0;
    for (const CampoLinha& c : campos) {
        *c.campo = campo(Panel2, QString::fromLatin1(c.nome));
        // The same "edt" to "lbl" naming as in the terms block. Captions sit on row 1 and fields
        // on row 2, with the product description above them on row 0.
        entrada->addWidget(rotulo(Panel2, QStringLiteral("lbl") + QString::fromLatin1(c.nome).mid(3), QString::fromUtf8(c.rotulo)),
                           1, col);
        entrada->addWidget(*c.campo, 2, col++);
    }
    for (const CampoLinha& c : campos) (*c.campo)->setMaximumWidth(larguraColuna(QStringLiteral("000.000.000,0000")));
    // After nine fields col is 9, so Inserir takes column 9, Alterar column 10, and the stretch
    // goes to the empty column 11 to keep the fields packed to the left.
    entrada->setColumnStretch(col + 2, 1);
    // The unit comes from the product or from the stored line and is not typed, so it is read-only
    // and left out of the tab order.
    edtUnd->setReadOnly(true);
    edtUnd->setFocusPolicy(Qt::NoFocus);
    btnInserir = botao(Panel2, QStringLiteral("btnInserir"), QStringLiteral("Inserir"));
    btnAlterar = botao(Panel2, QStringLiteral("btnAlterar"), QStringLiteral("Alterar"));
    // Alterar and Inserir replace each other; modoAlteracao shows one and hides the other.
    btnAlterar->hide();
    entrada->addWidget(btnInserir, 2, col);
    entrada->addWidget(btnAlterar, 2, col + 1);
    raiz->addLayout(entrada);

    // The first text of each column is the field name looked up in the rows that lerItens loads,
    // so it must match the query; the second is the heading. DBGrid1DblClick reads some of these
    // fields by the same names.
    qryItens = novoModelo(this, QStringLiteral("qryItens"),
                          {{QStringLiteral("referencia"), QStringLiteral("REFERENCIA"), 110},
                           {QStringLiteral("codfabricante"), QStringLiteral("COD.FABRIC."), 110},
                           {QStringLiteral("descricao"), QStringLiteral("DESCRIÇÃO"), 310},
                           {QStringLiteral("undprod"), QStringLiteral("UND"), larguraColuna(QStringLiteral("UND00"))},
                           {QStringLiteral("qtde"), QStringLiteral("QTDE"), 80},
                           {QStringLiteral("vlunit"), QStringLiteral("VL.UNIT."), 90},
                           {QStringLiteral("percDesc"), QStringLiteral("% DESC."), 70},
                           {QStringLiteral("desconto"), QStringLiteral("VL.DESC."), 80, false, QStringLiteral("##,##0.000")},
                           {QStringLiteral("PercIPI"), QStringLiteral("% IPI"), 60},
                           {QStringLiteral("VlIPI"), QStringLiteral("IPI"), 80, false, QStringLiteral("##,##0.000")},
                           {QStringLiteral("vlliq"), QStringLiteral("LIQUIDO"), 90},
                           {QStringLiteral("vltotal"), QStringLiteral("TOTAL"), 100}});
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryItens);
    Excluir1 = novoPopup(DBGrid1, QStringLiteral("Excluir1"), QStringLiteral("Excluir"));
    raiz->addWidget(DBGrid1, 1);

    auto* rodape = new QGridLayout;
    struct Soma {
        QLabel** rotuloValor;
        const char* nome;
        const char* texto;
    };
    const Soma somas[] = {{&lblQtdeKg, "lblQtdeKg", "Qtde KG.:"},   {&lblQtdeGr, "lblQtdeGr", "Qtde Grs:"},
                          {&lblQtdePc, "lblQtdePc", "Qtde Pca:"},   {&lblBruto, "lblBruto", "Valor Bruto:"},
                          {&lblDesconto, "lblDesconto", "Desconto:"}, {&lblIPI, "lblIPI", "IPI:"},
                          {&lblST, "lblST", "Vl. Substit.:"},       {&lblTotal, "lblTotal", "Total:"}};
    // Quantities by unit on the first row, amounts on the second.
    int n = 0;
    for (const Soma& s : somas) {
        // Each sum takes two columns, caption then value. Index 1 lands on row 0, columns 2 and 3;
        // index 4 on row 1, columns 2 and 3; index 7 on row 1, columns 8 and 9, which is why the
        // stretch below is on column 10.
        const int linha = n < 3 ? 0 : 1, coluna = 2 * (n < 3 ? n : n - 3);
        rodape->addWidget(rotulo(Panel2, QString::fromLatin1(s.nome) + QStringLiteral("Rotulo"), QString::fromUtf8(s.texto)),
                          linha, coluna, Qt::AlignRight);
        *s.rotuloValor = valorRodape(Panel2, QString::fromLatin1(s.nome));
        rodape->addWidget(*s.rotuloValor, linha, coluna + 1);
        ++n;
    }
    rodape->setColumnStretch(10, 1);
    raiz->addLayout(rodape);

    connect(btnNovo, &QPushButton::clicked, this, protegido(this, &TfrmPedidoCompra::btnNovoClick));
    connect(btnSalvar, &QPushButton::clicked, this, protegido(this, &TfrmPedidoCompra::btnSalvarClick));
    connect(btnCancelar, &QPushButton::clicked, this, protegido(this, &TfrmPedidoCompra::btnCancelarClick));
    connect(btnExcluir, &QPushButton::clicked, this, protegido(this, &TfrmPedidoCompra::btnExcluirClick));
    connect(btnPesquisar, &QPushButton::clicked, this, protegido(this, &TfrmPedidoCompra::btnPesquisarClick));
    connect(btnImprimir, &QPushButton::clicked, this, protegido(this, &TfrmPedidoCompra::btnImprimirClick));
    connect(btnSair, &QPushButton::clicked, this, protegido([this] { close(); }));
    connect(btnInserir, &QPushButton::clicked, this, protegido(this, &TfrmPedidoCompra::btnInserirClick));
    connect(btnAlterar, &QPushButton::clicked, this, protegido(this, &TfrmPedidoCompra::btnAlterarClick));
    connect(Excluir1, &QAction::triggered, this, protegido(this, &TfrmPedidoCompra::Excluir1Click));
    connect(DBGrid1, &Grade::escolhido, this, protegido(this, &TfrmPedidoCompra::DBGrid1DblClick));

    // setText does not fire these hooks, which follow the focus. Code that fills a field must
    // therefore call mostrarFornecedor, mostrarProduto or recalcular itself.
    aoSair(this, edtFornec, protegido(this, &TfrmPedidoCompra::edtFornecExit));
    aoEntrar(this, edtCodProd, protegido(this, &TfrmPedidoCompra::edtCodProdEnter));
    aoSair(this, edtCodProd, protegido(this, &TfrmPedidoCompra::edtCodProdExit));
    // A blank quantity becomes 1 before the calculation, whereas blank price, discount and IPI
    // become 0.
    aoSair(this, edtQt, protegido([this] {
               if (edtQt->text().trimmed().isEmpty()) edtQt->setText(QStringLiteral("1"));
               recalcular();
           }));
    for (QLineEdit* e : {edtUnit, edtDesc})
        aoSair(this, e, protegido([this, e] {
                   if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0"));
                   recalcular();
               }));
    aoSair(this, edtIPI, protegido([this] {
               if (edtIPI->text().trimmed().isEmpty()) edtIPI->setText(QStringLiteral("0"));
               recalcular();
           }));
    aoSair(this, edtPercSt, protegido([this] { recalcular(); }));
    // A net value typed by hand refreshes the total alone. Calling recalcular here would overwrite
    // what was just typed with the net computed from price and discount.
    aoSair(this, edtVlLiq, protegido([this] {
               if (edtVlLiq->text().trimmed().isEmpty()) edtVlLiq->setText(QStringLiteral("0"));
               recalcularTotal();
           }));

    // With no order open, this leaves Novo, Pesquisar and Sair available. Excluir and Imprimir are
    // outside habilitarEdicao and are switched off separately.
    habilitarEdicao(false);
    btnExcluir->setEnabled(false);
    btnImprimir->setEnabled(false);
}

// Gives numped, the key used for repository calls, not the codordem shown in the "Pedido:" box;
// empty when no order is open.
std::optional<qint64> TfrmPedidoCompra::pedidoAtual() const {
    if (!pedido_) return std::nullopt;
    return pedido_->numped;
}

// Switches between editing and resting. While editing, Novo, Pesquisar and Sair are off, so the
// user has to save, cancel or delete first. Passing true also re-enables the supplier and product
// fields that btnInserirClick and DBGrid1DblClick turn off one by one.
void TfrmPedidoCompra::habilitarEdicao(bool sim) {
    for (QWidget* w : std::initializer_list<QWidget*>{edtFornec, edtCodProd, edtQt, edtUnit, edtDesc, edtVlLiq,
                                                      edtTotal, edtIPI, edtPercSt, Memo1, edtTransportadora,
                                                      edtFormaPgto, edtPrazoEntrega, edtNatOper, edtEndEntrega,
                                                      edtEndCobranca, btnInserir, btnAlterar})
        w->setEnabled(sim);
    for (QAbstractButton* b : rgFrete->buttons()) b->setEnabled(sim);
    btnSalvar->setEnabled(sim);
    btnCancelar->setEnabled(sim);
    btnNovo->setEnabled(!sim);
    btnPesquisar->setEnabled(!sim);
    btnSair->setEnabled(!sim);
}

// Copies a header to the screen without touching pedido_. Both date boxes show dtpedido.
void TfrmPedidoCompra::mostrarCabecalho(const CabecalhoPedidoCompra& c) {
    edtCodOrdem->setText(QString::number(c.codordem));
    edtDtPedido->setText(formatarData(c.dtpedido));
    edtNumPed->setText(QString::number(c.numped));
    edtData->setText(formatarData(c.dtpedido));
    edtFornec->setText(QString::number(c.codfornec));
    // Needed because filling edtFornec by code does not run edtFornecExit, so the name would stay
    // that of the previous order.
    mostrarFornecedor(c.codfornec);
    Memo1->setPlainText(c.obs);
    edtTransportadora->setText(c.transportadora);
    edtFormaPgto->setText(c.formapgto);
    edtPrazoEntrega->setText(c.prazoentrega);
    edtNatOper->setText(c.natoper);
    edtEndEntrega->setText(c.endentrega);
    edtEndCobranca->setText(c.endcobranca);
    // Whatever is not exactly "CIF", an empty value included, shows as FOB, and the next header
    // save then stores FOB.
    rgFrete->button(c.tipofrete == QLatin1String("CIF") ? 0 : 1)->setChecked(true);
}

// Requires an open order, since pedido_ is dereferenced unchecked. Starting from a copy keeps the
// header values that have no field here, such as numped and dtpedido, unchanged when the screen is
// saved.
CabecalhoPedidoCompra TfrmPedidoCompra::cabecalhoDaTela() const {
    CabecalhoPedidoCompra c = *pedido_;
    // toInt gives 0 for blank or non-numeric text, so such a supplier code is stored as 0.
    c.codfornec = edtFornec->text().trimmed().toInt();
    c.obs = Memo1->toPlainText();
    c.transportadora = edtTransportadora->text();
    c.formapgto = edtFormaPgto->text();
    c.prazoentrega = edtPrazoEntrega->text();
    c.natoper = edtNatOper->text();
    c.endentrega = edtEndEntrega->text();
    c.endcobranca = edtEndCobranca->text();
    c.tipofrete = rgFrete->checkedId() == 0 ? QStringLiteral("CIF") : QStringLiteral("FOB");
    return c;
}

// Shows the name for a code, or blank when the code is unknown. Unlike edtFornecExit it never
// opens the search, so it suits filling the screen by code.
void TfrmPedidoCompra::mostrarFornecedor(int codfornec) {
    const std::optional<QString> nome = repo_.nomeFornecedor(codfornec);
    lblFornecedor->setText(nome.value_or(QString()));
}

// Starts an order that already has its numped before anything is typed, so lines can be attached
// to it straight away. novoSemLinhas_ remembers that it is still empty, so that btnCancelarClick
// can remove it again.
void TfrmPedidoCompra::btnNovoClick() {
    travaEntrada_ = false;
    edtData->setText(formatarData(QDate::currentDate()));
    pedido_ = repo_.novo(sessao().UsuarioLogin, sessao().codigoUsuario(), QDate::currentDate(), QTime::currentTime());
    novoSemLinhas_ = true;
    mostrarCabecalho(*pedido_);
    // Must come after mostrarCabecalho, which writes the new header's supplier code into the
    // field; the user should start from a blank one.
    edtFornec->clear();
    lblFornecedor->clear();
    limparEntrada();
    lerItens();
    habilitarEdicao(true);
    btnExcluir->setEnabled(false);
    modoAlteracao(false);
    Memo1->clear();
    // Has to follow habilitarEdicao(true), because a disabled field cannot take the focus.
    edtFornec->setFocus();
}

// Resolves the typed supplier code and opens the supplier search when it is unknown. Nothing
// happens without an order or when the field is disabled, as it is once a line has been inserted.
void TfrmPedidoCompra::edtFornecExit() {
    if (!pedido_ || !edtFornec->isEnabled()) return;
    if (edtFornec->text().trimmed().isEmpty()) edtFornec->setText(QStringLiteral("0"));
    const int codigo = edtFornec->text().trimmed().toInt();
    if (const std::optional<QString> nome = repo_.nomeFornecedor(codigo)) {
        lblFornecedor->setText(*nome);
        return;
    }
    lblFornecedor->clear();
    // The dialog's accepted handler writes to this local by reference, and it is read right after,
    // so this relies on abrirDialogo returning only when the dialog has closed. If the user
    // cancels, it stays 0 and the typed code remains with no name beside it.
    int escolhido = 0;
    abrirDialogo(frmPesquisaFornecedor, [&] {
        auto* t = new TfrmPesquisaFornecedor(this);
        connect(t, &QDialog::accepted, this, [t, &escolhido] { escolhido = t->escolhido(); });
        return t;
    });
    if (escolhido > 0) {
        edtFornec->setText(QString::number(escolhido));
        mostrarFornecedor(escolhido);
    }
}

// Entering the code field starts a fresh line with quantity 1 and no code. While a stored line is
// being changed this is skipped, or its values would be wiped.
void TfrmPedidoCompra::edtCodProdEnter() {
    if (!edtCodProd->isEnabled() || itemAlterado_ > 0) return;
    edtQt->setText(QStringLiteral("1"));
    edtUnd->clear();
    edtCodProd->clear();
}

// Reads the product for the typed code, falling back to the product search when nothing is found.
// A line being changed is left alone, because its product is fixed and its discount and IPI must
// not be reset to zero.
void TfrmPedidoCompra::edtCodProdExit() {
    if (!edtCodProd->isEnabled() || itemAlterado_ > 0) return;
    for (QLineEdit* e : {edtDesc, edtIPI, edtVlLiq, edtTotal}) e->setText(QStringLiteral("0,00"));
    if (travaEntrada_) return;
    // An empty code is no product and no search: the cursor only passed by.
    if (edtCodProd->text().trimmed().isEmpty()) {
        // Dropping produto_ too keeps btnInserirClick from working with the product of an earlier
        // code.
        produto_.reset();
        mostrarProduto();
        return;
    }
    const bool porFabricante = rgTipoBusca->checkedId() == 1;
    produto_ = repo_.produto(edtCodProd->text(), porFabricante);
    if (!produto_) {
        QString escolhido;
        abrirDialogo(frmPesquisaProdPedidoCOmpra, [&] {
            auto* t = new TfrmPesquisaProdPedidoCOmpra(this);
            connect(t, &QDialog::accepted, this, [t, &escolhido, porFabricante] {
                // The value is taken from the column that matches the search type, so the second
                // lookup can use the same porFabricante flag. Taking codprod while searching by
                // manufacturer code would look up the wrong kind of code.
                escolhido = t->valorEscolhido(porFabricante ? QStringLiteral("codfabricante") : QStringLiteral("codprod"))
                                .toString();
            });
            return t;
        });
        if (!escolhido.isEmpty()) {
            edtCodProd->setText(escolhido);
            produto_ = repo_.produto(escolhido, porFabricante);
        }
    }
    mostrarProduto();
    recalcular();
}

// Reflects produto_ in the entry fields. With no product, unit and description are blanked but the
// price is left as it was; with one, its purchase price replaces whatever price was there.
void TfrmPedidoCompra::mostrarProduto() {
    if (!produto_) {
        edtUnd->clear();
        lblDescricao->clear();
        return;
    }
    edtUnd->setText(produto_->und);
    lblDescricao->setText(produto_->descricao);
    edtUnit->setText(produto_->pcompra.formatar(QStringLiteral("#,##0.00")));
}

// The one place where the typed texts become line values. Screen preview, insertion and change all
// go through it, so what is stored is computed the same way as what is shown.
ValoresItemCompra TfrmPedidoCompra::valoresDigitados() const {
    return calcularItemCompra(edtQt->text(), edtUnit->text(), edtDesc->text(), edtIPI->text(), edtPercSt->text());
}

// Overwrites net value and total from quantity, price and percentages; a net value typed by hand
// does not survive this call.
void TfrmPedidoCompra::recalcular() {
    const ValoresItemCompra v = valoresDigitados();
    edtVlLiq->setText(formatarUnidades(v.liquido));
    edtTotal->setText(formatarUnidades(v.total));
}

void TfrmPedidoCompra::recalcularTotal() {
    // The net value typed by hand: the total follows it.
    const qint64 q = lerUnidades(edtQt->text());
    const qint64 n = lerUnidades(edtVlLiq->text());
    // The amounts are integers with four decimals: 2 x 1,50 is 20000 x 15000 = 300000000, divided
    // by 1000000 gives 300 cents, and times 100 gives 30000, or 3,00. The result is thus rounded
    // to whole cents. The 128-bit product avoids overflowing qint64 with large quantities and
    // prices.
    edtTotal->setText(formatarUnidades(dividirArredondandoPar(static_cast<__int128>(q) * n, 1000000) * 100));
}

// Checks supplier, product and quantity in that order, stopping at the first failure with the
// focus on the field concerned, then stores the line at once. Nothing is cleared on failure, so
// the user can correct and retry.
void TfrmPedidoCompra::btnInserirClick() {
    if (!pedido_) return;
    recalcular();
    // edtFornecExit turns a blank code into "0", so both forms mean that no supplier was given.
    if (edtFornec->text().trimmed().isEmpty() || edtFornec->text().trimmed() == QLatin1String("0")) {
        mensagens().atencao(kSemFornecedor, Icone::Erro);
        edtFornec->setFocus();
        return;
    }
    // The code in the field must be the product read: a code that found
    // nothing does not insert the one read before it.
    const bool porFabricante = rgTipoBusca->checkedId() == 1;
    if (!produto_ || produto_->codprod != (repo_.produto(edtCodProd->text(), porFabricante)
                                               .value_or(ProdutoCompra{}).codprod)) {
        mensagens().atencao(QStringLiteral("Informe um produto cadastrado antes de inserir o item."), Icone::Erro);
        edtCodProd->setFocus();
        return;
    }
    if (lerUnidades(edtQt->text()) <= 0) {
        mensagens().atencao(QStringLiteral("Informe uma quantidade maior que zero."), Icone::Erro);
        edtQt->setFocus();
        return;
    }
    LinhaPedidoCompra l{produto_->codprod, edtUnd->text(), valoresDigitados()};
    if (!repo_.inserirItem(pedido_->numped, l)) {
        mensagens().atencao(QStringLiteral("Este pedido de compra foi excluído em outra estação."), Icone::Erro);
        return;
    }
    // From here on the order has content, so cancelling no longer tries to discard it.
    novoSemLinhas_ = false;
    lerItens();
    // The supplier is locked while lines are being added, until habilitarEdicao(true) runs again
    // for a new or reopened order.
    edtFornec->setEnabled(false);
    limparEntrada();
    // Gaining the focus runs edtCodProdEnter, which puts the quantity back to 1; clearing the
    // fields after this would leave it blank.
    edtCodProd->setFocus();
}

// Forgets the product along with the texts, so a later insertion needs a new lookup.
void TfrmPedidoCompra::limparEntrada() {
    for (QLineEdit* e : {edtCodProd, edtQt, edtUnd, edtUnit, edtDesc, edtVlLiq, edtTotal}) e->clear();
    lblDescricao->clear();
    produto_.reset();
}

// Reloads grid and footer from the repository after each change to the lines. Without an order
// only the grid is emptied: the footer and the print button keep their state, and the caller has
// to reset them.
void TfrmPedidoCompra::lerItens() {
    if (!pedido_) {
        qryItens->limpar();
        return;
    }
    Consulta q = PedidoCompraRepositorio::itens(pedido_->numped);
    carregarLista(qryItens, q);
    // The totals come from the repository and are not summed from the grid, so both must be read
    // after the same change to agree.
    const RodapePedidoCompra r = repo_.rodape(pedido_->numped);
    lblQtdeKg->setText(r.qtdeKg.formatar(QStringLiteral("#,##0.###")));
    lblQtdeGr->setText(r.qtdeGr.formatar(QStringLiteral("#,##0.###")));
    lblQtdePc->setText(r.qtdePeca.formatar(QStringLiteral("#,##0.###")));
    lblBruto->setText(r.bruto.formatar());
    lblDesconto->setText(r.desconto.formatar());
    lblIPI->setText(r.ipi.formatar());
    lblST->setText(r.st.formatar());
    lblTotal->setText(r.total.formatar());
    // An order without lines cannot be printed. A caller that wants printing off regardless must
    // disable the button after this call.
    btnImprimir->setEnabled(r.linhas > 0);
}

// Entering change mode does not set itemAlterado_; the caller must have done so already. Leaving
// it clears the id, which makes the product field react to focus again.
void TfrmPedidoCompra::modoAlteracao(bool sim) {
    btnAlterar->setVisible(sim);
    btnInserir->setVisible(!sim);
    if (!sim) itemAlterado_ = 0;
}

// Loads a stored line into the entry fields to be changed. The row is checked against the model,
// and travaEntrada_ refuses it once the order was saved or cancelled.
void TfrmPedidoCompra::DBGrid1DblClick(int linha) {
    if (!pedido_ || travaEntrada_ || linha < 0 || linha >= qryItens->linhas()) return;
    // Set before the product field is touched, because edtCodProdEnter and edtCodProdExit use it
    // to tell a change from a new line.
    itemAlterado_ = qryItens->valor(linha, QStringLiteral("CodItem")).toLongLong();
    const auto unidades = [&](const char* c) {
        return Dinheiro::deBanco(qryItens->valor(linha, QString::fromLatin1(c)));
    };
    edtCodProd->setText(qryItens->valor(linha, QStringLiteral("referencia")).toString());
    lblDescricao->setText(qryItens->valor(linha, QStringLiteral("descricao")).toString());
    edtQt->setText(unidades("qtde").formatar(QStringLiteral("#,##0.###")));
    // CodItem, und and percSt are read from the row although the grid has no column for them, so
    // the query behind lerItens must keep supplying them.
    edtUnd->setText(qryItens->valor(linha, QStringLiteral("und")).toString());
    // Up to four decimals are shown so that nothing is lost on the way back: a price of 1,2345
    // shown as 1,23 would be stored as 1,23 by the next change, since values are recomputed from
    // these texts.
    edtUnit->setText(unidades("vlunit").formatar(QStringLiteral("#,##0.00##")));
    edtDesc->setText(unidades("percDesc").formatar(QStringLiteral("#,##0.00##")));
    edtIPI->setText(unidades("PercIPI").formatar(QStringLiteral("#,##0.00##")));
    edtPercSt->setText(unidades("percSt").formatar(QStringLiteral("#,##0.00##")));
    recalcular();
    edtCodProd->setEnabled(false);
    modoAlteracao(true);
    edtQt->setFocus();
}

// Stores the changed line and returns to insert mode. If the line no longer exists the user is
// told, but the same path continues, so the reloaded grid drops it and the entry fields are freed.
void TfrmPedidoCompra::btnAlterarClick() {
    if (!pedido_ || itemAlterado_ <= 0) return;
    if (lerUnidades(edtQt->text()) <= 0) {
        mensagens().atencao(QStringLiteral("Informe uma quantidade maior que zero."), Icone::Erro);
        edtQt->setFocus();
        return;
    }
    recalcular();
    // The same computation as a new line: one meaning of the discount.
    LinhaPedidoCompra l{0, edtUnd->text(), valoresDigitados()};
    if (!repo_.alterarItem(itemAlterado_, l))
        mensagens().atencao(QStringLiteral("Este item foi excluído em outra estação."), Icone::Erro);
    lerItens();
    modoAlteracao(false);
    edtCodProd->setEnabled(true);
    limparEntrada();
    edtQt->setText(QStringLiteral("0,000"));
    edtUnit->setText(QStringLiteral("0,000"));
    edtDesc->setText(QStringLiteral("0,00"));
    edtVlLiq->setText(QStringLiteral("0,000"));
    edtTotal->setText(QStringLiteral("0,00"));
    edtIPI->setText(QStringLiteral("0,00"));
    // Works only after modoAlteracao(false) and the re-enabling above: a disabled field takes no
    // focus, and edtCodProdEnter ignores it while itemAlterado_ is set.
    edtCodProd->setFocus();
}

// Deletes the selected line from the repository after confirmation, immediately and not on save,
// so cancelling the order later does not bring it back.
void TfrmPedidoCompra::Excluir1Click() {
    if (!pedido_ || travaEntrada_) return;
    const int linha = DBGrid1->linhaAtual();
    if (linha < 0 || linha >= qryItens->linhas()) return;
    if (!mensagens().confirmar(QStringLiteral("Deseja excluir esse item?"))) return;
    repo_.excluirItem(qryItens->valor(linha, QStringLiteral("CodItem")).toLongLong());
    // The line open for change may be the one just deleted, so change mode is left whichever line
    // was removed.
    if (itemAlterado_ > 0) {
        modoAlteracao(false);
        edtCodProd->setEnabled(true);
        limparEntrada();
    }
    lerItens();
}

// Requires an open order. After saving, the header is read back so that pedido_ holds what is
// stored. It returns false if the order was already gone, or if it vanished before the read, in
// which case pedido_ ends up empty; callers must stop on false.
bool TfrmPedidoCompra::gravarCabecalho() {
    if (!repo_.salvarCabecalho(cabecalhoDaTela())) {
        mensagens().atencao(QStringLiteral("Este pedido de compra foi excluído em outra estação."), Icone::Erro);
        return false;
    }
    pedido_ = repo_.ler(pedido_->numped);
    return pedido_.has_value();
}

// Stores the header, closes the order for editing and goes on to print it. The lines are not
// written here, as each was stored when entered.
void TfrmPedidoCompra::btnSalvarClick() {
    if (!pedido_) return;
    const int codfornec = edtFornec->text().trimmed().toInt();
    // Only a code above zero is looked up; a blank field counts as 0 and passes, so an order can
    // be saved before its supplier is known.
    if (codfornec > 0 && !repo_.nomeFornecedor(codfornec)) {
        mensagens().atencao(QStringLiteral("Fornecedor não cadastrado."), Icone::Erro);
        edtFornec->setFocus();
        return;
    }
    if (!gravarCabecalho()) return;
    // The grid stays visible after saving, so this flag is what stops a double click or the popup
    // from changing lines.
    travaEntrada_ = true;
    novoSemLinhas_ = false;
    modoAlteracao(false);
    habilitarEdicao(false);
    btnImprimir->setEnabled(false);
    imprimirPedidoCompra(this, pedido_->numped);
}

// Ends editing. Lines already inserted, changed or deleted stay as they are, since they were
// stored at the time.
void TfrmPedidoCompra::btnCancelarClick() {
    travaEntrada_ = true;
    modoAlteracao(false);
    habilitarEdicao(false);
    btnImprimir->setEnabled(false);
    Memo1->clear();
    // The repository is asked to discard only when this order was created here and got no line. If
    // it refuses, the next branch treats it as an existing order and reloads its header.
    if (pedido_ && novoSemLinhas_ && repo_.descartarSeVazio(pedido_->numped)) {
        // Nothing was entered: no empty order stays behind.
        pedido_.reset();
        for (QLineEdit* e : {edtCodOrdem, edtDtPedido, edtNumPed, edtData, edtFornec}) e->clear();
        lblFornecedor->clear();
        qryItens->limpar();
    } else if (pedido_) {
        // The header's unsaved changes are dropped.
        pedido_ = repo_.ler(pedido_->numped);
        if (pedido_) mostrarCabecalho(*pedido_);
        Memo1->clear();
    }
    novoSemLinhas_ = false;
    limparEntrada();
}

// Deletes the whole order after confirmation and returns to the resting state, with Novo,
// Pesquisar and Sair available.
void TfrmPedidoCompra::btnExcluirClick() {
    if (!pedido_) return;
    if (!mensagens().confirmar(QStringLiteral("Deseja excluir esse pedido de compra?"))) return;
    repo_.excluirPedido(pedido_->numped);
    // Must come before lerItens below, which then takes its no-order path and empties the grid
    // instead of querying the deleted order.
    pedido_.reset();
    habilitarEdicao(false);
    for (QWidget* w : std::initializer_list<QWidget*>{btnExcluir, btnSalvar, btnCancelar, btnImprimir, btnInserir,
                                                      btnAlterar, btnSair})
        w->setEnabled(false);
    btnSair->setEnabled(true);  // the screen can still be left
    for (QLineEdit* e : {edtCodOrdem, edtDtPedido, edtNumPed, edtData, edtFornec}) e->clear();
    lblFornecedor->clear();
    limparEntrada();
    lerItens();
    // lerItens leaves the footer untouched when there is no order, so the old totals are reset by
    // hand.
    for (QLabel* l : {lblQtdeKg, lblQtdeGr, lblQtdePc, lblBruto, lblDesconto, lblIPI, lblST, lblTotal})
        l->setText(QStringLiteral("0,00"));
}

void TfrmPedidoCompra::btnPesquisarClick() {
    const Sessao& s = sessao();
    // Opening a stored order requires the UsuarioAlteraJuros flag "S", in either case and with
    // spaces ignored, or being the configured administrator. The check for a non-blank user code
    // keeps a session without one from matching the administrator number.
    const bool direito = s.UsuarioAlteraJuros.trimmed().toUpper() == QLatin1String("S") ||
                         (!s.UsuarioCodigo.trimmed().isEmpty() &&
                          s.codigoUsuario() == Configuracao::inteiro(QStringLiteral("UsuarioAdministrador")));
    if (!direito) {
        mensagens().atencao(QStringLiteral("Seu usuário não tem direito de alteração"));
        return;
    }
    // Line work stays blocked if the search is cancelled; carregarPedido lifts the block once an
    // order has been loaded.
    travaEntrada_ = true;
    qint64 escolhido = 0;
    abrirDialogo(frmPesquisaPedidoCompra, [&] {
        auto* t = new TfrmPesquisaPedidoCompra(this);
        connect(t, &QDialog::accepted, this,
                [t, &escolhido] { escolhido = t->valorEscolhido(QStringLiteral("NumPed")).toLongLong(); });
        return t;
    });
    if (escolhido > 0 && !carregarPedido(escolhido))
        mensagens().atencao(QStringLiteral("Este pedido de compra foi excluído em outra estação."), Icone::Erro);
}

// Opens a stored order for editing. The read comes first, so a missing order returns false with
// the screen and pedido_ unchanged.
bool TfrmPedidoCompra::carregarPedido(qint64 numped) {
    std::optional<CabecalhoPedidoCompra> c = repo_.ler(numped);
    if (!c) return false;
    pedido_ = c;
    // An opened order is not a new one: even if it has no lines, cancelling must not discard it.
    novoSemLinhas_ = false;
    mostrarCabecalho(*pedido_);
    limparEntrada();
    lerItens();
    habilitarEdicao(true);
    travaEntrada_ = false;
    modoAlteracao(false);
    btnExcluir->setEnabled(true);
    return true;
}

// Unlike btnSalvarClick, printing leaves the order open for further editing.
void TfrmPedidoCompra::btnImprimirClick() {
    if (!pedido_) return;
    // The header as on screen goes first; a failure stops the print.
    if (!gravarCabecalho()) return;
    imprimirPedidoCompra(this, pedido_->numped);
}

// The base screen sees the key first, and what it handles goes no further. The shortcut goes
// through click(), so it runs the same connected handler as the mouse.
bool TfrmPedidoCompra::FormKeyDown(QKeyEvent* e) {
    if (TfrmModelo::FormKeyDown(e)) return true;
    QPushButton* b = nullptr;
    switch (e->key()) {
    case Qt::Key_F1: b = btnNovo; break;
    case Qt::Key_F5: b = btnSalvar; break;
    case Qt::Key_F6: b = btnCancelar; break;
    case Qt::Key_F8: b = btnExcluir; break;
    default: return false;
    }
    // The key counts as handled even when its button is off, so F5 with no order open does nothing
    // and is not passed on.
    if (b->isEnabled() && b->isVisible()) b->click();
    return true;
}

} // namespace telvara::pagar

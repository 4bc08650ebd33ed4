/*
 * Runs the call screen: it builds the widgets, keeps one call record in tblChamado and reads or
 * writes the call's lists around it. Record signals drive the display: a changed value goes
 * through mostrarValores, which passes the customer code to the hidden edtCodCli, and that field's
 * change loads the customer and the equipment lists. dscChamadoDataChange then enables the
 * controls according to whether the record is being edited. modoChamado_, chamadoConsulta_ and
 * estadoNota_ are shared by the handlers, so they are set before the record is opened or edited.
 * Notes, equipment and extras go through ChamadoRepositorio, apart from the record's own save and
 * cancel.
 */
#include "calls/TfrmAberturaChamado.h"

#include "core/Protegido.h"

#include "core/Auxiliares.h"
#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Sessao.h"
#include "core/TextoGravavel.h"
#include "calls/AbasChamado.h"
#include "calls/ChamadoRepositorio.h"
#include "screens/base/ComponentesTela.h"
#include "calls/FolhaChamado.h"
#include "calls/TfrmEncerramento.h"
#include "calls/TfrmEquipamentos.h"
#include "calls/TfrmProcChamado.h"
#include "cadastros/TfrmProcCliente.h"
#include "calls/TfrmResponsaveis.h"
#include "calls/TfrmResultados.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/Grade.h"
#include "screens/base/LigacoesCampos.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace telvara::chamados {

// A QPointer becomes null by itself when the screen is destroyed, so the null tests in
// acessoDaTelaDeChamados stay right without any code resetting it.
QPointer<TfrmAberturaChamado> frmAberturaChamado;

// The creation of the screen is passed as a function, so abrirNaoModal decides whether a new one
// is built for the shared pointer.
void abrirAberturaChamado(QWidget* dono, QMdiArea* area) {
    abrirNaoModal(frmAberturaChamado, area, [dono] { return new TfrmAberturaChamado(dono); });
}

namespace {

// The work area a screen lives in, when it lives in one.
QMdiArea* areaDe(QWidget* w) {
    // The walk starts at the widget itself, so passing the area returns that same area. A null
    // widget skips the loop and gives nullptr.
    for (; w; w = w->parentWidget())
        if (auto* a = qobject_cast<QMdiArea*>(w)) return a;
    return nullptr;
}

} // namespace

// How the STATUS dashboard reaches this screen.
AcessoTelaChamados acessoDaTelaDeChamados() {
    // The three functions capture no screen pointer. Each looks at frmAberturaChamado when it is
    // called, so the returned object stays usable after the screen is closed and opened again.
    AcessoTelaChamados a;
    a.aberta = [] { return !frmAberturaChamado.isNull(); };
    a.trazerParaFrente = [] {
        if (frmAberturaChamado) mostrarNaoModal(frmAberturaChamado, areaDe(frmAberturaChamado));
    };
    // Returns true when a call is open on the screen after loading. A screen that could not be
    // obtained, or a database error while loading, gives false; the error has by then been shown
    // to the user.
    a.abrirChamado = [](qint64 codchamado, QWidget* dono, ChamadoConsulta consulta) {
        QMdiArea* area = areaDe(dono);
        // Inside a work area the screen is created without an owner; with no area found, the
        // calling widget becomes its owner.
        TfrmAberturaChamado* t =
            abrirNaoModal(frmAberturaChamado, area, [dono, area] { return new TfrmAberturaChamado(area ? nullptr : dono); });
        if (!t) return false;
        try {
            t->carregarChamado(codchamado, consulta);
        } catch (const ErroBanco& e) {
            avisarErro(e);
            return false;
        }
        // Loading without an exception is not yet success: the number may match no call, so the
        // answer comes from the state of the record.
        return t->chamadoAberto();
    };
    return a;
}

namespace {

} // namespace

namespace {

// These values are used as tab indexes, so their order must follow the addTab calls in the
// constructor: AbaObservacao is 0 and AbaExtras is 6. Moving a tab without moving its value here
// would make setCurrentIndex show the wrong page.
enum Aba { AbaObservacao, AbaEquipamentos, AbaSolucao, AbaDetalhes, AbaItens, AbaSelosLacres, AbaExtras };

// Reads the contractor list again each time the combo is clicked.
class CliqueContratante : public QObject {
public:
    CliqueContratante(QObject* pai, std::function<void()> f) : QObject(pai), f_(std::move(f)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        // The filter sees the press before the combo does, so the list is refilled before it drops
        // down. Opening the combo from the keyboard sends no mouse press and keeps the list as it
        // was.
        if (e->type() == QEvent::MouseButtonPress) f_();
        // The base implementation returns false, which lets the press go on to the combo.
        // Returning true would swallow it and the list would not open.
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> f_;
};

} // namespace

// Builds the widgets first, then binds the record's fields, then connects the signals, and loads
// the first data last. The order matters: the handlers called at the end use nearly every pointer
// assigned above them.
TfrmAberturaChamado::TfrmAberturaChamado(QWidget* dono) : TfrmMultiTela(dono) {
    setObjectName(QStringLiteral("frmAberturaChamado"));
    setWindowTitle(QStringLiteral("CHAMADOS"));
    resize(880, 524);
    tblChamado.setObjectName(QStringLiteral("tblChamado"));
    tblChamado.definirTabela(QStringLiteral("cadchamado"), QStringLiteral("codchamado"));

    auto* v = new QVBoxLayout(Panel2);
    auto* barra = new QHBoxLayout;
    btnNovo = botao(Panel2, QStringLiteral("btnNovo"), QStringLiteral("Novo"));
    btnAlterar = botao(Panel2, QStringLiteral("btnAlterar"), QStringLiteral("Editar"));
    btnSalvar = botao(Panel2, QStringLiteral("btnSalvar"), QStringLiteral("Salvar"));
    btnCancelar = botao(Panel2, QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnPesquisar = botao(Panel2, QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar"));
    btnImprimir = botao(Panel2, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    btnEncerrar = botao(Panel2, QStringLiteral("btnEncerrar"), QStringLiteral("ENCERRAR CHAMADO"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    for (QPushButton* b :
         {btnNovo, btnAlterar, btnSalvar, btnCancelar, btnPesquisar, btnImprimir, btnEncerrar, btnSair})
        barra->addWidget(b);
    v->addLayout(barra);

    // Header: the customer, then the call.
    auto* cab = new QGridLayout;
    v->addLayout(cab);
    lblCliente = rotulo(Panel2, QStringLiteral("lblCliente"), QString());
    cab->addWidget(lblCliente, 0, 0, 1, 4);
    cab->addWidget(rotulo(Panel2, QStringLiteral("lblTituloFantasia"), QStringLiteral("FANTASIA:")), 1, 0);
    lblFantasia = rotulo(Panel2, QStringLiteral("lblFantasia"), QString());
    cab->addWidget(lblFantasia, 1, 1);
    cab->addWidget(rotulo(Panel2, QStringLiteral("lblTituloCnpj"), QStringLiteral("CNPJ:")), 1, 2);
    lblCnpj = rotulo(Panel2, QStringLiteral("lblCnpj"), QString());
    cab->addWidget(lblCnpj, 1, 3);
    cab->addWidget(rotulo(Panel2, QStringLiteral("lblTituloEndereco"), QStringLiteral("ENDEREÇO")), 2, 0);
    lblEndereco = rotulo(Panel2, QStringLiteral("lblEndereco"), QString());
    cab->addWidget(lblEndereco, 2, 1);
    lblCidade = rotulo(Panel2, QStringLiteral("lblCidade"), QString());
    cab->addWidget(lblCidade, 2, 2, 1, 2);
    cab->addWidget(rotulo(Panel2, QStringLiteral("lblTituloTelefones"), QStringLiteral("TELEFONES:")), 3, 0);
    lblTelefones = rotulo(Panel2, QStringLiteral("lblTelefones"), QString());
    cab->addWidget(lblTelefones, 3, 1, 1, 3);

    auto* ch = new QGridLayout;
    v->addLayout(ch);
    int c = 0;
    // Puts a title and its widget side by side. The column is captured by reference, so each
    // change of c below moves the following pairs: with c at 2, the title goes to column 2 and the
    // widget to column 3.
    auto par = [&](const QString& nome, const QString& titulo, QWidget* w, int linha) {
        ch->addWidget(rotulo(Panel2, nome, titulo), linha, c);
        ch->addWidget(w, linha, c + 1);
    };
    lblChamado = rotulo(Panel2, QStringLiteral("lblChamado"), QString());
    lblStatus = rotulo(Panel2, QStringLiteral("lblStatus"), QString());
    edtDtChamado = campo(Panel2, QStringLiteral("edtDtChamado"));
    // The mask asks for digits and shows an underscore for each missing one. Qt removes those
    // blanks when the text is read, so an untouched field gives "//" and not an empty string.
    edtDtChamado->setInputMask(QStringLiteral("99/99/9999;_"));
    lblHora = rotulo(Panel2, QStringLiteral("lblHora"), QString());
    lblTipo = rotulo(Panel2, QStringLiteral("lblTipo"), QString());
    edtDtPrevisao = campo(Panel2, QStringLiteral("edtDtPrevisao"));
    edtDtPrevisao->setInputMask(QStringLiteral("99/99/9999;_"));
    lblResponsavel = rotulo(Panel2, QStringLiteral("lblResponsavel"), QString());
    edtTecnico = lista(Panel2, QStringLiteral("edtTecnico"));
    edtPrioridade = lista(Panel2, QStringLiteral("edtPrioridade"));
    // Created with the other lists but placed further down, in the grid of the texts.
    edtCategoria = lista(Panel2, QStringLiteral("edtCategoria"));
    c = 0;
    par(QStringLiteral("lblTituloChamado"), QStringLiteral("Chamado:"), lblChamado, 0);
    par(QStringLiteral("lblTituloStatus"), QStringLiteral("Status:"), lblStatus, 1);
    par(QStringLiteral("lblTituloAbertura"), QStringLiteral("Dt. Abertura:"), edtDtChamado, 2);
    c = 2;
    par(QStringLiteral("lblTituloHora"), QStringLiteral("Hora"), lblHora, 0);
    par(QStringLiteral("lblTituloTipo"), QStringLiteral("Tipo:"), lblTipo, 1);
    par(QStringLiteral("lblTituloPrevisao"), QStringLiteral("Dt. Previsão:"), edtDtPrevisao, 2);
    c = 4;
    par(QStringLiteral("lblTituloResponsavel"), QStringLiteral("Responsável:"), lblResponsavel, 0);
    par(QStringLiteral("lblTituloTecnico"), QStringLiteral("Técnico:"), edtTecnico, 1);
    par(QStringLiteral("lblTituloPrioridade"), QStringLiteral("Prioridade:"), edtPrioridade, 2);

    auto* textos = new QGridLayout;
    v->addLayout(textos);
    textos->addWidget(rotulo(Panel2, QStringLiteral("lblTituloAssunto"), QStringLiteral("ASSUNTO")), 0, 0);
    edtAssunto = campo(Panel2, QStringLiteral("edtAssunto"));
    edtAssunto->setMaxLength(100);
    textos->addWidget(edtAssunto, 1, 0);
    textos->addWidget(rotulo(Panel2, QStringLiteral("lblTituloSolicitante"), QStringLiteral("SOLICITANTE / FUNÇÃO")),
                      0, 1);
    edtSolicitante = campo(Panel2, QStringLiteral("edtSolicitante"));
    edtSolicitante->setMaxLength(120);
    textos->addWidget(edtSolicitante, 1, 1);
    textos->addWidget(rotulo(Panel2, QStringLiteral("lblTituloContratante"), QStringLiteral("CONTRATANTE")), 0, 2);
    edtContratante = lista(Panel2, QStringLiteral("edtContratante"));
    textos->addWidget(edtContratante, 1, 2);
    // The category beside the contractor: its longest item is shown whole and
    // the header keeps to the designed width.
    textos->addWidget(rotulo(Panel2, QStringLiteral("lblTituloCategoria"), QStringLiteral("Categoria:")), 0, 3);
    textos->addWidget(edtCategoria, 1, 3);
    // A hidden field that carries the customer code. It is the trigger for loading the customer:
    // changing its text runs edtCodCliChange, whether the code comes from the record or from the
    // customer search.
    edtCodCli = campo(Panel2, QStringLiteral("edtCodCli"));
    edtCodCli->hide();

    RzPageControl1 = new QTabWidget(Panel2);
    RzPageControl1->setObjectName(QStringLiteral("RzPageControl1"));
    // Seven tabs side by side at the designed width: no scroll arrows.
    RzPageControl1->setUsesScrollButtons(false);
    RzPageControl1->setElideMode(Qt::ElideNone);
    RzPageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 4px; }"));
    QFont fonteAbas = RzPageControl1->tabBar()->font();
    // Scales the font the style gave instead of fixing a size: 10 points become 9, and a larger
    // system font stays larger in proportion.
    fonteAbas.setPointSizeF(fonteAbas.pointSizeF() * 0.9);
    RzPageControl1->tabBar()->setFont(fonteAbas);
    v->addWidget(RzPageControl1, 1);

    // OBSERVAÇÃO
    edtComplemento = memo(nullptr, QStringLiteral("edtComplemento"));
    RzPageControl1->addTab(edtComplemento, QStringLiteral("OBSERVAÇÃO"));
    // EQUIPAMENTOS
    auto* eq = new QWidget;
    eq->setObjectName(QStringLiteral("TabEquipamentos"));
    auto* eqv = new QVBoxLayout(eq);
    eqv->addWidget(rotulo(eq, QStringLiteral("lblEquipChamado"), QStringLiteral("EQUIPAMENTOS DO CHAMADO")));
    // Both equipment grids use the same column set, but each has its own model: this one holds
    // what was added to the call, the other what the customer owns.
    qryEquipChamado = novoModelo(this, QStringLiteral("qryEquipChamado"), colunasEquipamento());
    RzDBGrid2 = novaGrade(eq, QStringLiteral("RzDBGrid2"), qryEquipChamado);
    eqv->addWidget(RzDBGrid2);
    EXCLUIREQUIPAMENTO1 = novoPopup(RzDBGrid2, QStringLiteral("EXCLUIREQUIPAMENTO1"),
                                    QStringLiteral("EXCLUIR EQUIPAMENTO DO CHAMADO"));
    eqv->addWidget(rotulo(eq, QStringLiteral("lblEquipCliente"), QStringLiteral("EQUIPAMENTOS DO CLIENTE")));
    qryEquipamentos = novoModelo(this, QStringLiteral("qryEquipamentos"), colunasEquipamento());
    RzDBGrid1 = novaGrade(eq, QStringLiteral("RzDBGrid1"), qryEquipamentos);
    eqv->addWidget(RzDBGrid1);
    RzPageControl1->addTab(eq, QStringLiteral("EQUIPAMENTOS"));
    // SOLUÇÃO
    edtSolucao = memo(nullptr, QStringLiteral("edtSolucao"));
    RzPageControl1->addTab(edtSolucao, QStringLiteral("SOLUÇÃO"));
    // DETALHES / ANOTAÇÕES
    auto* det = new QWidget;
    det->setObjectName(QStringLiteral("TabDetalhes"));
    auto* detv = new QVBoxLayout(det);
    auto* detb = new QHBoxLayout;
    auto botaoNota = [&](const QString& nome, const QString& dica) {
        QPushButton* b = botao(det, nome, dica);
        b->setToolTip(dica);
        detb->addWidget(b);
        return b;
    };
    btnNovoDet = botaoNota(QStringLiteral("btnNovoDet"), QStringLiteral("Novo"));
    btnSalvarDet = botaoNota(QStringLiteral("btnSalvarDet"), QStringLiteral("Salvar"));
    btnCancelarDet = botaoNota(QStringLiteral("btnCancelarDet"), QStringLiteral("Cancelar"));
    btnRefresh = botaoNota(QStringLiteral("btnRefresh"), QStringLiteral("Atualizar"));
    btnEditarDet = botaoNota(QStringLiteral("btnEditarDet"), QStringLiteral("Editar"));
    btnDeleteDet = botaoNota(QStringLiteral("btnDeleteDet"), QStringLiteral("Apagar"));
    detb->addStretch();
    detv->addLayout(detb);
    edtDizeres = memo(det, QStringLiteral("edtDizeres"));
    detv->addWidget(edtDizeres);
    qryListaDet = novoModelo(this, QStringLiteral("qryListaDet"),
                             {{QStringLiteral("Data"), QStringLiteral("DATA"), 90},
                              {QStringLiteral("Hora"), QStringLiteral("HORA"), 80},
                              {QStringLiteral("Usuario"), QStringLiteral("USUÁRIO"), 160}});
    grdDetalhes = novaGrade(det, QStringLiteral("grdDetalhes"), qryListaDet);
    detv->addWidget(grdDetalhes);
    RzPageControl1->addTab(det, QStringLiteral("DETALHES / ANOTAÇÕES"));
    // ITENS UTILIZADOS / RETIRADOS
    const AbaPecas pecas = montarAbaPecas(this, QStringLiteral("QT"), QStringLiteral("QTDE."), true);
    qryItens = pecas.qryItens;
    grdItens = pecas.grdItens;
    qryItensTroca = pecas.qryItensTroca;
    grdItensTroca = pecas.grdItensTroca;
    RzPageControl1->addTab(pecas.aba, QStringLiteral("ITENS UTILIZADOS / RETIRADOS"));
    // SELOS / LACRES
    const AbaSelos selos = montarAbaSelos(this);
    qrySelos = selos.qrySelos;
    grdSelos = selos.grdSelos;
    qryLacres = selos.qryLacres;
    grdLacres = selos.grdLacres;
    RzPageControl1->addTab(selos.aba, QStringLiteral("SELOS / LACRES"));
    // SERVIÇOS E PEÇAS EXTRAS
    auto* ex = new QWidget;
    ex->setObjectName(QStringLiteral("TabExtras"));
    auto* exv = new QVBoxLayout(ex);
    exv->addWidget(rotulo(ex, QStringLiteral("lblSelecione"), QStringLiteral("SELECIONE ITENS UTILIZADOS")));
    // The product entry is a ready-made group of widgets. Keeping its pointers in members lets
    // edtCodProdChange fill the labels and btnInserirClick read the code and the quantity.
    const EntradaProduto extra = entradaProduto(ex, {});
    exv->addLayout(extra.grade);
    edtCodProd = extra.codigo;
    edtQt = extra.quantidade;
    lblDescricao = extra.descricao;
    lblUnd = extra.und;
    lblRef = extra.ref;
    lblEstoque = extra.estoque;
    btnInserir = extra.inserir;
    exv->addWidget(rotulo(ex, QStringLiteral("lblItensExtras"), QStringLiteral("ITENS EXTRAS")));
    qryExtras = novoModelo(this, QStringLiteral("qryExtras"),
                           {{QStringLiteral("codprod"), QStringLiteral("CÓDIGO"), 70},
                            {QStringLiteral("descricao"), QStringLiteral("DESCRIÇÃO"), 300},
                            {QStringLiteral("und"), QStringLiteral("UND"), 50},
                            {QStringLiteral("qt"), QStringLiteral("QUANTIDADE"), 90}});
    grdExtras = novaGrade(ex, QStringLiteral("grdExtras"), qryExtras);
    exv->addWidget(grdExtras);
    EXCLUIRITEMEXTRA1 = novoPopup(grdExtras, QStringLiteral("EXCLUIRITEMEXTRA1"), QStringLiteral("EXCLUIR ITEM EXTRA"));
    RzPageControl1->addTab(ex, QStringLiteral("SERVIÇOS E PEÇAS EXTRAS"));

    // The record and its fields.
    tblChamado.ligar(edtAssunto, QStringLiteral("assunto"), Registro::Caixa::Maiusculas);
    tblChamado.ligar(edtSolicitante, QStringLiteral("Solicitante"), Registro::Caixa::Maiusculas);
    // Labels and stored values are paired by position: the first text of prioridades() is stored
    // as "0", the second as "1" and the third as "2". A reordered list of labels would change the
    // meaning of rows already stored.
    tblChamado.ligar(edtPrioridade, QStringLiteral("prioridade"), prioridades(),
                     {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    // The category is stored as its own text, so the same list serves as labels and as values.
    tblChamado.ligar(edtCategoria, QStringLiteral("categoria"), categorias(), categorias());
    // The two memos are bound by hand. carregando_ keeps text that mostrarValores is putting on
    // screen from being written back as if the user had typed it, and the editando() test keeps a
    // record that is only being viewed unchanged.
    connect(edtComplemento, &QPlainTextEdit::textChanged, this, protegido([this] {
        if (!carregando_ && tblChamado.editando())
            tblChamado.definir(QStringLiteral("complemento"), edtComplemento->toPlainText());
    }));
    connect(edtSolucao, &QPlainTextEdit::textChanged, this, protegido([this] {
        if (!carregando_ && tblChamado.editando()) tblChamado.definir(QStringLiteral("solucao"), edtSolucao->toPlainText());
    }));
    ligarData(tblChamado, edtDtPrevisao, QStringLiteral("dtprevisao"), QStringLiteral("Dt. Previsão"),
              DataVazia::Recusada);
    ligarData(tblChamado, edtDtChamado, QStringLiteral("dtchamado"), QStringLiteral("Dt. Abertura"),
              DataVazia::Recusada);
    // Qt runs slots in the order they were connected, so for a changed value the fields are filled
    // before dscChamadoDataChange decides what is enabled.
    connect(&tblChamado, &Registro::valorMudou, this, protegido(this, &TfrmAberturaChamado::mostrarValores));
    // Starting, saving or cancelling an edit is reported here, which is why handlers such as
    // btnAlterarClick do not enable buttons themselves.
    connect(&tblChamado, &Registro::estadoMudou, this, protegido(this, &TfrmAberturaChamado::dscChamadoDataChange));
    connect(&tblChamado, &Registro::valorMudou, this, protegido(this, &TfrmAberturaChamado::dscChamadoDataChange));

    connect(btnNovo, &QPushButton::clicked, this, protegido(this, &TfrmAberturaChamado::btnNovoClick));
    connect(btnAlterar, &QPushButton::clicked, this, protegido(this, &TfrmAberturaChamado::btnAlterarClick));
    connect(btnSalvar, &QPushButton::clicked, this, protegido(this, &TfrmAberturaChamado::btnSalvarClick));
    connect(btnCancelar, &QPushButton::clicked, this, protegido(this, &TfrmAberturaChamado::btnCancelarClick));
    connect(btnPesquisar, &QPushButton::clicked, this, protegido(this, &TfrmAberturaChamado::btnPesquisarClick));
    connect(btnImprimir, &QPushButton::clicked, this, protegido(this, &TfrmAberturaChamado::btnImprimirClick));
    connect(btnEncerrar, &QPushButton::clicked, this, protegido(this, &TfrmAberturaChamado::btnEncerrarClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmAberturaChamado::btnSairClick));
    connect(edtCodCli, &QLineEdit::textChanged, this, protegido(this, &TfrmAberturaChamado::edtCodCliChange));
    connect(edtTecnico, &QComboBox::activated, this, protegido(this, &TfrmAberturaChamado::edtTecnicoCloseUp));
    // activated is sent for a choice made by the user and not for setCurrentIndex, so refilling
    // the list or showing a record does not write to CodContratante.
    connect(edtContratante, &QComboBox::activated, this, protegido([this](int i) {
        if (tblChamado.editando()) tblChamado.definir(QStringLiteral("CodContratante"), edtContratante->itemData(i));
    }));
    // The filter object has this screen as its parent and is destroyed with it.
    edtContratante->installEventFilter(new CliqueContratante(this, [this] { edtContratanteClick(); }));
    connect(RzDBGrid1, &Grade::escolhido, this, protegido(this, &TfrmAberturaChamado::RzDBGrid1DblClick));
    connect(RzDBGrid2, &Grade::escolhido, this, protegido(this, &TfrmAberturaChamado::RzDBGrid2DblClick));
    connect(EXCLUIREQUIPAMENTO1, &QAction::triggered, this, protegido(this, &TfrmAberturaChamado::EXCLUIREQUIPAMENTO1Click));
    connect(btnNovoDet, &QPushButton::clicked, this, protegido(this, &TfrmAberturaChamado::btnNovoDetClick));
    connect(btnSalvarDet, &QPushButton::clicked, this, protegido(this, &TfrmAberturaChamado::btnSalvarDetClick));
    connect(btnCancelarDet, &QPushButton::clicked, this, protegido(this, &TfrmAberturaChamado::btnCancelarDetClick));
    connect(btnEditarDet, &QPushButton::clicked, this, protegido(this, &TfrmAberturaChamado::btnEditarDetClick));
    connect(btnDeleteDet, &QPushButton::clicked, this, protegido(this, &TfrmAberturaChamado::btnDeleteDetClick));
    connect(btnRefresh, &QPushButton::clicked, this, protegido(this, &TfrmAberturaChamado::btnRefreshClick));
    // Moving through the list shows each note, but not while one is being written, since that
    // would replace the text being typed. The connection is to the grid's present selection model;
    // giving the grid another model would create a new one and lose it.
    connect(grdDetalhes->selectionModel(), &QItemSelectionModel::currentRowChanged, this, protegido([this] {
        if (estadoNota_ == EstadoNota::Parada) mostrarNota();
    }));
    connect(edtCodProd, &QLineEdit::textChanged, this, protegido(this, &TfrmAberturaChamado::edtCodProdChange));
    connect(btnInserir, &QPushButton::clicked, this, protegido(this, &TfrmAberturaChamado::btnInserirClick));
    connect(EXCLUIRITEMEXTRA1, &QAction::triggered, this, protegido(this, &TfrmAberturaChamado::EXCLUIRITEMEXTRA1Click));

    // FormCreate.
    carregarContratantes();
    modoChamado_ = ModoChamado::SemChamado;
    tblChamado.fechar();
    carregarTecnicos();
    RzPageControl1->setCurrentIndex(AbaObservacao);
    // Run once by hand because the code field has not changed yet; this sets the product labels
    // for an empty code.
    edtCodProdChange();
    dscChamadoDataChange();
    aplicarEstadoNotas();
}

TfrmAberturaChamado::~TfrmAberturaChamado() = default;

void TfrmAberturaChamado::showEvent(QShowEvent* e) {
    TfrmMultiTela::showEvent(e);
    // A screen that is shown again does not go on with an edit left open earlier. The cancel comes
    // after the base class has handled the event.
    if (tblChamado.editando()) tblChamado.cancelar();
}

// A null value converts to 0, which is why the note handlers test for a number above 0 as well as
// for an open call.
qint64 TfrmAberturaChamado::codChamado() const { return tblChamado.valor(QStringLiteral("codchamado")).toLongLong(); }

void TfrmAberturaChamado::carregarTecnicos() {
    // The chosen technician is remembered by code and not by position, because the list may have
    // grown. Code 7 at position 2 is found again at position 3 if a new name was added before it.
    const int atual = edtTecnico->currentData().toInt();
    edtTecnico->clear();
    for (const ItemCodigo& i : ConsultasChamado::tecnicos()) edtTecnico->addItem(i.texto, i.codigo);
    // findData gives -1 for a code no longer in the list, and max turns that into the first item.
    // An empty list stays with nothing selected.
    edtTecnico->setCurrentIndex(std::max(0, edtTecnico->findData(atual)));
}

void TfrmAberturaChamado::carregarContratantes() {
    // The selection comes from the record and not from the combo. A choice made while editing has
    // been written to the record at once, so reloading the list on a click does not lose it.
    const QVariant atual = tblChamado.valor(QStringLiteral("CodContratante"));
    edtContratante->clear();
    for (const ItemCodigo& i : ConsultasChamado::contratantes()) edtContratante->addItem(i.texto, i.codigo);
    edtContratante->setCurrentIndex(std::max(0, edtContratante->findData(atual.toInt())));
}

void TfrmAberturaChamado::edtContratanteClick() { carregarContratantes(); }

// Copies the record to the widgets that are not bound through ligar or ligarData. An empty column
// name means the whole record; otherwise just the named column is refreshed.
void TfrmAberturaChamado::mostrarValores(const QString& coluna) {
    // The comparison ignores case because column names are written in more than one way here, such
    // as codcli and CodContratante.
    auto e = [&](const char* nome) { return coluna.isEmpty() || coluna.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0; };
    carregando_ = true;
    if (e("codchamado")) lblChamado->setText(tblChamado.vazio() ? QString() : tblChamado.texto(QStringLiteral("codchamado")));
    if (e("status")) lblStatus->setText(tblChamado.texto(QStringLiteral("status")));
    if (e("hrchamado")) lblHora->setText(formatarHora(tblChamado.valor(QStringLiteral("hrchamado")).toTime()));
    if (e("tipo")) lblTipo->setText(tblChamado.texto(QStringLiteral("tipo")));
    // Typing stores the text in the record, and the change comes back to this method. Setting the
    // same text again would move the cursor to the start and drop the undo history, so equal text
    // is left alone.
    if (e("complemento") && edtComplemento->toPlainText() != tblChamado.texto(QStringLiteral("complemento")))
        edtComplemento->setPlainText(tblChamado.texto(QStringLiteral("complemento")));
    if (e("solucao") && edtSolucao->toPlainText() != tblChamado.texto(QStringLiteral("solucao")))
        edtSolucao->setPlainText(tblChamado.texto(QStringLiteral("solucao")));
    // A technician that is null or unknown shows the first item. setCurrentIndex does not send
    // activated, so the record keeps its own value.
    if (e("codtecnico")) edtTecnico->setCurrentIndex(std::max(0, edtTecnico->findData(tblChamado.valor(QStringLiteral("codtecnico")).toInt())));
    if (e("CodContratante"))
        edtContratante->setCurrentIndex(
            std::max(0, edtContratante->findData(tblChamado.valor(QStringLiteral("CodContratante")).toInt())));
    // The record holds the code of the person responsible; the login shown is looked up on each
    // refresh of this column.
    if (e("codresponsavel"))
        lblResponsavel->setText(tblChamado.vazio() ? QString()
                                                   : ConsultasChamado::loginResponsavel(
                                                         tblChamado.valor(QStringLiteral("codresponsavel")).toInt()));
    // Cleared before the customer code is passed on, because that step can run edtCodCliChange,
    // which may write to the record and come back into this method. The flag covers just the
    // filling of the memos.
    carregando_ = false;
    if (e("codcli")) {
        const QString cod = tblChamado.vazio() ? QString() : tblChamado.texto(QStringLiteral("codcli"));
        // Setting a different text loads the customer. When the code is already there nothing is
        // sent, so a refresh of the same customer does not read the lists again.
        if (edtCodCli->text() != cod) edtCodCli->setText(cod);
    }
}

// Decides what is enabled from the editing state of the record. It is called for record signals
// and directly after loading, saving and removing a call.
void TfrmAberturaChamado::dscChamadoDataChange() {
    // View-only: a call loaded from a list is not changed before "Editar".
    if (chamadoConsulta_ == ChamadoConsulta::SomenteLeitura && tblChamado.editando()) {
        tblChamado.cancelar();
        return;
    }
    const bool editando = tblChamado.editando();
    btnNovo->setEnabled(!editando);
    btnSair->setEnabled(!editando);
    btnPesquisar->setEnabled(!editando);
    btnEncerrar->setEnabled(!editando);
    btnImprimir->setEnabled(!editando);
    btnSalvar->setEnabled(editando);
    btnCancelar->setEnabled(editando);
    // Editing needs a call on screen as well as an idle record, unlike btnNovo, which needs just
    // the idle record.
    btnAlterar->setEnabled(!editando && chamadoAberto());
    for (QWidget* w : std::initializer_list<QWidget*>{edtAssunto, edtComplemento, edtDtPrevisao, edtTecnico, edtSolucao,
                                                      edtDizeres, RzDBGrid1, RzDBGrid2, grdDetalhes, edtDtChamado,
                                                      edtPrioridade, edtCategoria, edtSolicitante, edtContratante})
        w->setEnabled(editando);
    // Comes after the loop because it sets grdDetalhes and edtDizeres again, taking the state of
    // the note into account.
    aplicarEstadoNotas();
}

bool TfrmAberturaChamado::FormKeyDown(QKeyEvent* e) {
    // Enter in the product code field is handled here and does not reach the base class. A known
    // product needs nothing more, as its data is already shown by edtCodProdChange; an unknown one
    // opens the product search with this field as its target.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && edtCodProd->hasFocus()) {
        if (!lerProdutoChamado(edtCodProd->text()).achado)
            abrirDialogo(frmProcProd, [this] { return new TfrmProcProd(edtCodProd, this); });
        return true;
    }
    return TfrmMultiTela::FormKeyDown(e);
}

void TfrmAberturaChamado::definirConsulta(ChamadoConsulta c) { chamadoConsulta_ = c; }

// Creates the call in the database before anything is typed, so it has a number from the start.
// That is why cancelling a new call deletes it instead of just dropping the edit. The customer
// search follows at once.
void TfrmAberturaChamado::btnNovoClick() {
    // Must come before the record is edited: a call seen earlier may have left the screen in
    // view-only mode, and dscChamadoDataChange would then cancel the edit.
    definirConsulta(ChamadoConsulta::Editavel);
    RzPageControl1->setCurrentIndex(AbaObservacao);
    carregarTecnicos();
    ChamadoRepositorio repo;
    std::optional<qint64> numero;
    try {
        numero = repo.novoChamado(QDateTime::currentDateTime(), sessao().codigoUsuario());
    } catch (const ErroBanco& e) {
        mensagens().mostrarComDetalhe(QStringLiteral("Atenção"), QStringLiteral("Erro ao iniciar novo chamado"),
                                      descreverErro(e).detalhe, Icone::Erro);
        return;
    }
    // Failure arrives in two ways, as an exception or as an empty result. In both cases the method
    // ends before the record on screen is replaced.
    if (!numero) {
        mensagens().atencao(QStringLiteral("Erro ao iniciar novo chamado"), Icone::Erro);
        return;
    }
    // Set before the customer is chosen, because edtCodCliChange fills the type and the forecast
    // date for a new call and leaves those of an existing one alone.
    modoChamado_ = ModoChamado::ChamadoNovo;
    estadoNota_ = EstadoNota::Parada;
    limparCliente();
    tblChamado.abrirPorChave(*numero);
    tblChamado.editar();
    // These two show the first item without writing anything to the record, since a selection set
    // by code does not send activated.
    edtTecnico->setCurrentIndex(0);
    edtContratante->setCurrentIndex(0);
    lerNotas();
    lerEquipamentosChamado(true);
    auto* busca = new TfrmProcCliente(this);
    frmProcCliente = busca;
    // The search calls back with the chosen code. If it is closed without a choice, nothing here
    // undoes the new call: it stays in editing with no customer until the user saves or cancels.
    busca->aoEscolher = [this](int codcli) { clienteEscolhido(codcli); };
    busca->exec();
    // exec() returns after the search is closed, so it can be deleted directly. The callback holds
    // this screen's pointer and is gone with it.
    delete busca;
}

// Stores the chosen customer in the call and saves at once, then goes back to editing so the user
// can fill in the rest. If the save fails, the reason is shown and the edit is still expected to
// be open for another try.
void TfrmAberturaChamado::clienteEscolhido(int codcli) {
    if (!chamadoAberto()) return;
    if (!tblChamado.editando()) tblChamado.editar();
    tblChamado.definir(QStringLiteral("codcli"), codcli);
    // If the value set above has already reached this field through mostrarValores, the text is
    // equal and Qt sends no second change. The load has to happen before salvar(), so that the
    // type and the forecast go into the same save.
    edtCodCli->setText(QString::number(codcli)); // loads the customer (tipo, forecast)
    if (!tblChamado.salvar()) {
        avisarFalha(tblChamado);
        return;
    }
    tblChamado.editar();
}

// Empties the customer's labels and also the lists of equipment, parts, extras and seals, which
// belong to the call. A caller that keeps a call open must read those lists again. The notes are
// not touched.
void TfrmAberturaChamado::limparCliente() {
    for (QLabel* l : {lblCliente, lblFantasia, lblCnpj, lblEndereco, lblCidade, lblTelefones}) l->clear();
    qryEquipamentos->limpar();
    qryEquipChamado->limpar();
    qryItens->limpar();
    qryItensTroca->limpar();
    qryExtras->limpar();
    qrySelos->limpar();
    qryLacres->limpar();
}

// Loads everything that depends on the customer. With no code or no open call the area is emptied
// instead, so data from the previous customer does not stay on screen.
void TfrmAberturaChamado::edtCodCliChange() {
    if (edtCodCli->text().isEmpty() || !chamadoAberto()) {
        limparCliente();
        return;
    }
    const int codcli = edtCodCli->text().toInt();
    ClienteChamado c;
    try {
        c = ConsultasChamado::cliente(codcli);
    } catch (const ErroBanco& e) {
        avisarErro(e); // the equipment lists are still read
    }
    if (c.achado) {
        lblCliente->setText(c.cliente);
        lblFantasia->setText(c.fantasia);
        lblCnpj->setText(c.cnpj);
        lblEndereco->setText(c.endereco);
        lblCidade->setText(c.cidade);
        lblTelefones->setText(c.telefones);
        // The type and the forecast come from the customer's contract and are set for a new call
        // in editing. For an existing call they are left as stored; otherwise merely opening an
        // old call would move its forecast to a date counted from today.
        if (modoChamado_ == ModoChamado::ChamadoNovo && tblChamado.editando()) {
            tblChamado.definir(QStringLiteral("tipo"), tipoContrato(c.tipocontrado));
            tblChamado.definir(QStringLiteral("dtprevisao"), previsaoAtendimento(c.tipocontrado, QDate::currentDate()));
        }
    }
    carregarLista(qryEquipamentos, sql::equipamentosCliente(), {codcli});
    // All parts of the call are read here, since no piece of equipment has been picked yet.
    lerEquipamentosChamado(true);
}

// With completo, parts and exchanges are those of the whole call, and the seals are read too.
// Without it, they are limited to the equipment on the current row, and the caller reads the seals
// itself. Extras are read in both cases.
void TfrmAberturaChamado::lerEquipamentosChamado(bool completo) {
    if (!chamadoAberto()) return;
    const qint64 n = codChamado();
    // Taken before the list is loaded, because loading replaces the rows the position refers to.
    const int atual = RzDBGrid2->linhaAtual();
    carregarLista(qryEquipChamado, sql::equipamentosChamado(), {n});
    if (qryEquipChamado->linhas() > 0)
        RzDBGrid2->selecionarLinha(std::clamp(atual, 0, qryEquipChamado->linhas() - 1));
    if (completo) {
        carregarLista(qryItens, sql::pecasChamado(), {n});
        carregarLista(qryItensTroca, sql::trocasChamado(), {n});
        lerSelosLacres();
    } else {
        const int l = RzDBGrid2->linhaAtual();
        // With no row selected, -1 is passed as the equipment's id, so the queries run without
        // reading a row that does not exist.
        const qint64 codID = l >= 0 ? qryEquipChamado->valor(l, QStringLiteral("codId")).toLongLong() : -1;
        carregarLista(qryItens, sql::pecasEquipamento(), {n, codID});
        carregarLista(qryItensTroca, sql::trocasEquipamento(), {n, codID});
    }
    lerExtras();
}

void TfrmAberturaChamado::lerSelosLacres() {
    // Seals and tags share one query; the first parameter chooses the kind and the second the
    // call, so the order of the two values matters.
    carregarLista(qrySelos, sql::selosChamado(), {QStringLiteral("SELO"), codChamado()});
    carregarLista(qryLacres, sql::selosChamado(), {QStringLiteral("LACRE"), codChamado()});
}

void TfrmAberturaChamado::lerExtras() {
    carregarLista(qryExtras, sql::extras(), {codChamado()});
    // The last row is selected after each reading, and EXCLUIRITEMEXTRA1Click acts on the selected
    // row.
    if (qryExtras->linhas() > 0) grdExtras->selecionarLinha(qryExtras->linhas() - 1);
}

// Puts an existing call on screen, for the dashboard and for the call search. The modes are set
// and the old data cleared before the record is opened, because opening it can already run the
// handlers that depend on both.
void TfrmAberturaChamado::carregarChamado(qint64 codchamado, ChamadoConsulta consulta) {
    definirConsulta(consulta);
    modoChamado_ = ModoChamado::ChamadoExistente;
    estadoNota_ = EstadoNota::Parada;
    limparCliente();
    // The code is emptied silently, so edtCodCliChange does not run for the call that is about to
    // be replaced. Emptying it also matters when both calls have the same customer: from "12" to
    // "12" there would be no change to report.
    edtCodCli->blockSignals(true);
    edtCodCli->clear();
    edtCodCli->blockSignals(false);
    tblChamado.abrirPorChave(codchamado);
    // A problem while reading the notes is shown but does not stop the load; the customer and the
    // buttons are still brought up to date.
    tentarEAvisar([this] { lerNotas(); });
    // Called directly so the lists are read even when opening the record did not change the text.
    // A call with no customer ends up with an empty customer area.
    edtCodCliChange();
    dscChamadoDataChange();
}

void TfrmAberturaChamado::btnAlterarClick() {
    if (!chamadoAberto()) return;
    // Billed or written off meanwhile: read the row as it is now.
    const QVariantMap atual = ChamadoRepositorio::lerChamado(codChamado());
    if (chamadoCobrado(atual.value(QStringLiteral("numped")), atual.value(QStringLiteral("TipoFechamento")))) {
        mensagens().atencao(QStringLiteral("Chamado já cobrado não é possível editar"), Icone::Aviso);
        return;
    }
    definirConsulta(ChamadoConsulta::Editavel);
    // Also applies to a call that was created in this session: from here on btnCancelarClick drops
    // the edit and does not delete the call.
    modoChamado_ = ModoChamado::ChamadoExistente;
    tblChamado.editar();
}

// Saves the record without its status, then writes the status on its own, asks for a responsible
// person if there is none, and refreshes the notes and buttons. A failed save ends the method with
// the edit as the user left it.
void TfrmAberturaChamado::btnSalvarClick() {
    definirConsulta(ChamadoConsulta::Editavel);
    // The status goes by its own guarded statement: a call another
    // workstation closed meanwhile is not reopened by the technician rule.
    const bool mudouStatus = tblChamado.alterado(QStringLiteral("status"));
    const QString status = tblChamado.texto(QStringLiteral("status"));
    // The chosen status is kept in a local variable and the record goes back to the one it was
    // read with. If A was changed to B, salvar() sees A as unchanged and gravarStatus then
    // receives B.
    if (mudouStatus) tblChamado.definir(QStringLiteral("status"), tblChamado.valorOriginal(QStringLiteral("status")));
    if (!tblChamado.salvar()) {
        // Puts the user's status back after a failed save. Without this the next attempt would
        // find no change of status and the choice would be lost.
        if (mudouStatus) tblChamado.definir(QStringLiteral("status"), status);
        avisarFalha(tblChamado);
        return;
    }
    if (mudouStatus) {
        const qint64 n = codChamado();
        if (!ChamadoRepositorio::gravarStatus(n, status))
            mensagens().atencao(QStringLiteral("Esse chamado foi FINALIZADO em outra estação; o status não foi alterado"),
                                Icone::Aviso);
        // The row is read again whether or not the status was accepted, so the screen shows what
        // the database holds. A refused status does not undo the other fields, which are saved by
        // then.
        tblChamado.abrirPorChave(n);
    }
    const QVariant resp = tblChamado.valor(QStringLiteral("codresponsavel"));
    // Both null and 0 count as nobody responsible. The dialog gets the call's number and opens
    // after the save, when the call's data is already stored.
    if (resp.isNull() || resp.toInt() == 0) {
        const qint64 n = codChamado();
        abrirDialogo(frmResponsaveis, [this, n] { return new TfrmResponsaveis(n, this); });
    }
    tentarEAvisar([this] { lerNotas(); });
    // Once saved, the call is no longer new, so a later cancel will not offer to delete it.
    modoChamado_ = ModoChamado::ChamadoExistente;
    dscChamadoDataChange();
}

// For an existing call this just drops the changes. For a new one it asks first and then removes
// the call created by btnNovoClick; answering no leaves the edit open.
void TfrmAberturaChamado::btnCancelarClick() {
    definirConsulta(ChamadoConsulta::Editavel);
    if (modoChamado_ != ModoChamado::ChamadoNovo) {
        tblChamado.cancelar();
        return;
    }
    if (!mensagens().confirmar(QStringLiteral("Esse chamado será excluído de nossos registros?"))) return;
    // The deletion must come before the record is closed, because codChamado() takes the number
    // from it.
    ChamadoRepositorio::excluirChamadoNovo(codChamado());
    tblChamado.cancelar();
    tblChamado.fechar();
    modoChamado_ = ModoChamado::SemChamado;
    // A note being typed had no call to go under any more.
    estadoNota_ = EstadoNota::Parada;
    edtDizeres->clear();
    // Emptied without a signal, since limparCliente is called directly below.
    edtCodCli->blockSignals(true);
    edtCodCli->clear();
    edtCodCli->blockSignals(false);
    limparCliente();
    qryListaDet->limpar();
    // An empty column name refreshes every field, which blanks the labels and memos now that no
    // record is open.
    mostrarValores(QString());
    dscChamadoDataChange();
}

void TfrmAberturaChamado::btnPesquisarClick() {
    abrirDialogo(frmProcChamado, [this] {
        auto* t = new TfrmProcChamado(this);
        // The search hands back a number and carregarChamado does the rest, so a call found here
        // goes through the same steps as one opened from the dashboard.
        t->aoCarregar = [this](qint64 n) { carregarChamado(n); };
        return t;
    });
}

void TfrmAberturaChamado::btnImprimirClick() {
    // The sheet is read again by the call's number, so changes not yet saved would be missing from
    // the paper. Printing therefore waits until the edit is finished.
    if (!chamadoAberto() || tblChamado.editando()) return;
    const DadosFolhaChamado d = lerFolhaChamado(codChamado());
    imprimirFolhaChamado(RDprint1, d, QDateTime::currentDateTime(), sessao().UsuarioLogin);
}

// Checks the stored status, then the description, then asks the user, and opens the closing dialog
// last. The closing itself is done there; this method just learns whether it happened.
void TfrmAberturaChamado::btnEncerrarClick() {
    if (!chamadoAberto()) return;
    // Closed already (here or on another workstation): refused before the dialog.
    if (ChamadoRepositorio::lerChamado(codChamado()).value(QStringLiteral("status")).toString() == STATUS_FINALIZADO) {
        mensagens().atencao(QStringLiteral("Esse chamado já está FINALIZADO"), Icone::Aviso);
        return;
    }
    if (!textoSuficiente(tblChamado.texto(QStringLiteral("complemento")))) {
        mensagens().atencao(
            QStringLiteral("Não foi possível encerrar esse chamado, por falta da DESCRIÇÃO DO DETALHAMENTO"), Icone::Aviso);
        // Takes the user to the page where the missing text has to be typed.
        RzPageControl1->setCurrentIndex(AbaObservacao);
        return;
    }
    if (!mensagens().confirmar(QStringLiteral("Deseja encerrar o chamado?"))) return;
    const qint64 n = codChamado();
    bool encerrado = false;
    // The dialog writes its result into a local variable captured by reference. This depends on
    // abrirDialogo returning after the dialog has closed; a dialog that outlived this method would
    // write to a variable that no longer exists.
    abrirDialogo(frmEncerramento, [this, n, &encerrado] {
        auto* t = new TfrmEncerramento(tblChamado, this);
        connect(t, &QDialog::accepted, this, protegido([t, &encerrado] { encerrado = t->encerrado(); }));
        return t;
    });
    // The record is read again after a closing, so the screen shows the new status. A dialog that
    // was dismissed leaves the record as it is.
    if (encerrado) tblChamado.abrirPorChave(n);
}

void TfrmAberturaChamado::btnSairClick() { close(); }

// Runs for a choice made by the user. The status is worked out from the current one and the new
// technician, and both stay in the record until btnSalvarClick writes them.
void TfrmAberturaChamado::edtTecnicoCloseUp() {
    if (!tblChamado.editando()) return;
    const int cod = edtTecnico->currentData().toInt();
    tblChamado.definir(QStringLiteral("codtecnico"), cod);
    tblChamado.definir(QStringLiteral("status"), statusAposTecnico(tblChamado.texto(QStringLiteral("status")), cod));
}

// Opens one piece of equipment of the call for both grids. If it is already on the call, the
// existing entry is opened, so a double click in the customer's list does not start a second entry
// for it.
void TfrmAberturaChamado::abrirEquipamento(int codequipamento) {
    const qint64 n = codChamado();
    const auto existente = ChamadoRepositorio::equipamentoDoChamado(n, codequipamento);
    abrirDialogo(frmEquipamentos, [&] {
        auto* t = new TfrmEquipamentos(this);
        // The dialog receives the technician, the customer and the call through its labels. A
        // technician or customer still null is passed as "0".
        t->lblTecnico->setText(QString::number(tblChamado.valor(QStringLiteral("codtecnico")).toInt()));
        t->lblCodCli->setText(QString::number(tblChamado.valor(QStringLiteral("codcli")).toInt()));
        t->lblChamado->setText(numeroChamadoTexto(n));
        t->lblCliente->setText(lblCliente->text());
        if (existente)
            t->prepararExistente(*existente);
        else
            t->prepararNovo(n, codequipamento);
        return t;
    });
    // The call's equipment list again, with the parts of its current row.
    lerEquipamentosChamado(false);
    lerSelosLacres();
}

void TfrmAberturaChamado::RzDBGrid1DblClick(int linha) {
    if (!tblChamado.editando()) return;
    // The row is tested before it is used, since a double click on an empty grid has no equipment
    // behind it.
    if (qryEquipamentos->linhas() == 0 || linha < 0) {
        mensagens().atencao(QStringLiteral("Não há equipamentos cadastrado para esse cliente"), Icone::Informacao);
        return;
    }
    abrirEquipamento(qryEquipamentos->valor(linha, QStringLiteral("codequipamento")).toInt());
}

void TfrmAberturaChamado::RzDBGrid2DblClick(int linha) {
    if (!tblChamado.editando()) return;
    if (qryEquipChamado->linhas() == 0 || linha < 0) {
        mensagens().atencao(QStringLiteral("Não há equipamentos lançados"), Icone::Informacao);
        return;
    }
    // The code of the equipment is passed, not the id of its entry in the call; abrirEquipamento
    // finds the entry from the call and the code.
    abrirEquipamento(qryEquipChamado->valor(linha, QStringLiteral("codequipamento")).toInt());
}

void TfrmAberturaChamado::EXCLUIREQUIPAMENTO1Click() {
    const int l = RzDBGrid2->linhaAtual();
    // The popup can be opened with no row selected or while the call is just being viewed; in both
    // cases nothing is asked or removed.
    if (l < 0 || l >= qryEquipChamado->linhas() || !tblChamado.editando()) return;
    if (!mensagens().confirmar(QStringLiteral("Excluir esse equipamento?"))) return;
    // Removal goes by the entry's own id, so it concerns this call's entry and not the customer's
    // equipment.
    ChamadoRepositorio::removerEquipamento(qryEquipChamado->valor(l, QStringLiteral("codId")).toLongLong());
    lerEquipamentosChamado(false);
    lerSelosLacres();
}

// ---- Notes ----

void TfrmAberturaChamado::lerNotas() {
    if (!chamadoAberto()) {
        qryListaDet->limpar();
        return;
    }
    // Loads the notes and selects the last one. mostrarNota is then called directly, because the
    // row number may be the same as before and the grid might report no change.
    carregarLista(qryListaDet, sql::notas(), {codChamado()});
    if (qryListaDet->linhas() > 0) grdDetalhes->selecionarLinha(qryListaDet->linhas() - 1);
    mostrarNota();
}

void TfrmAberturaChamado::mostrarNota() {
    const int l = grdDetalhes->linhaAtual();
    // The row is checked against the list's size as well, so an empty or shortened list gives an
    // empty text.
    edtDizeres->setPlainText(l >= 0 && l < qryListaDet->linhas()
                                 ? qryListaDet->valor(l, QStringLiteral("Dizeres")).toString()
                                 : QString());
    aplicarEstadoNotas();
}

// Keeps buttons, list and text box in step with estadoNota_. While a note is being written, just
// save and cancel are offered; otherwise new and refresh are, with edit and delete added when a
// note is selected.
void TfrmAberturaChamado::aplicarEstadoNotas() {
    // Without a call on screen the notes have nothing to go under.
    const bool comChamado = chamadoAberto() && codChamado() > 0;
    const bool editandoNota = estadoNota_ != EstadoNota::Parada;
    const bool temNota = grdDetalhes->linhaAtual() >= 0 && grdDetalhes->linhaAtual() < qryListaDet->linhas();
    btnNovoDet->setEnabled(comChamado && !editandoNota);
    btnRefresh->setEnabled(comChamado && !editandoNota);
    btnSalvarDet->setEnabled(comChamado && editandoNota);
    btnCancelarDet->setEnabled(comChamado && editandoNota);
    btnEditarDet->setEnabled(comChamado && !editandoNota && temNota);
    btnDeleteDet->setEnabled(comChamado && !editandoNota && temNota);
    // The list is locked while a note is being written. btnSalvarDetClick takes the note's id from
    // the current row, so moving to another row would save the text under the wrong note.
    grdDetalhes->setEnabled(!editandoNota && tblChamado.editando());
    edtDizeres->setEnabled(tblChamado.editando());
    edtDizeres->setReadOnly(!editandoNota);
}

void TfrmAberturaChamado::btnNovoDetClick() {
    if (!chamadoAberto()) {
        mensagens().atencao(QStringLiteral("Esta opção só funciona quando o chamado está salvo"), Icone::Aviso);
        return;
    }
    // Set before the buttons are updated, because aplicarEstadoNotas decides everything from this
    // state.
    estadoNota_ = EstadoNota::NotaNova;
    edtDizeres->clear();
    aplicarEstadoNotas();
}

void TfrmAberturaChamado::btnSalvarDetClick() {
    // If the call has gone in the meantime, the note has nowhere to be stored and the screen just
    // leaves the writing state.
    if (!chamadoAberto() || codChamado() <= 0) {
        estadoNota_ = EstadoNota::Parada;
        aplicarEstadoNotas();
        return;
    }
    try {
        // The state decides between a new note, which takes the time and the user of this moment,
        // and a changed one, which passes just its id and the new text.
        if (estadoNota_ == EstadoNota::NotaNova) {
            ChamadoRepositorio::inserirNota(codChamado(), QDateTime::currentDateTime(), edtDizeres->toPlainText(),
                                            sessao().codigoUsuario(), sessao().UsuarioLogin);
        } else if (estadoNota_ == EstadoNota::EditandoNota) {
            const int l = grdDetalhes->linhaAtual();
            if (l >= 0)
                ChamadoRepositorio::alterarNota(qryListaDet->valor(l, QStringLiteral("CodItem")).toLongLong(),
                                                edtDizeres->toPlainText());
        }
    } catch (const ErroTexto& e) {
        mensagens().atencao(e.texto(), Icone::Aviso); // the note stays in editing
        return;
    }
    // Reset before lerNotas, which ends by updating the buttons from this state. Afterwards the
    // last note is selected, even if an earlier one was edited.
    estadoNota_ = EstadoNota::Parada;
    lerNotas();
}

void TfrmAberturaChamado::btnCancelarDetClick() {
    estadoNota_ = EstadoNota::Parada;
    // Shows the selected note again from the list, which discards what was typed, and unlocks the
    // list and its buttons.
    mostrarNota();
}

void TfrmAberturaChamado::btnEditarDetClick() {
    if (grdDetalhes->linhaAtual() < 0 || !chamadoAberto()) return;
    // The text already in the box is the selected note, so it just has to become writable.
    estadoNota_ = EstadoNota::EditandoNota;
    aplicarEstadoNotas();
}

void TfrmAberturaChamado::btnDeleteDetClick() {
    const int l = grdDetalhes->linhaAtual();
    if (l < 0 || l >= qryListaDet->linhas()) return;
    if (!mensagens().confirmar(QStringLiteral("Deseja excluir a anotação?"))) return;
    ChamadoRepositorio::excluirNota(qryListaDet->valor(l, QStringLiteral("CodItem")).toLongLong());
    // Reading the list again selects the last remaining note, or empties the text when none is
    // left.
    lerNotas();
}

void TfrmAberturaChamado::btnRefreshClick() { lerNotas(); }

// ---- Extras ----

void TfrmAberturaChamado::edtCodProdChange() {
    // Runs at each change of the code, so the labels follow while it is being typed. They are
    // overwritten every time and do not keep the data of the previous product.
    const ProdutoChamado p = lerProdutoChamado(edtCodProd->text());
    lblDescricao->setText(p.descricao);
    lblUnd->setText(p.und);
    lblRef->setText(p.referencia);
    lblEstoque->setText(p.estoque);
}

void TfrmAberturaChamado::btnInserirClick() {
    if (!chamadoAberto()) return;
    // An unreadable quantity gives no value, and the text is then examined again to tell the user
    // what is wrong with it. The focus goes back to the field so it can be corrected.
    const auto qt = lerQuantidade(edtQt->text());
    if (!qt) {
        mensagens().atencao(problemaDoNumero(edtQt->text(), QStringLiteral("QUANTIDADE")), Icone::Aviso);
        edtQt->setFocus();
        return;
    }
    // Everything but digits is dropped from the code, so "12-3" is looked up as 123. A code
    // without digits becomes 0 and is left to the insert to accept or refuse.
    const auto id = ChamadoRepositorio::inserirExtra(codChamado(), SomenteNumeros(edtCodProd->text()).toLongLong(),
                                                     *qt, sessao().codigoUsuario(), sessao().UsuarioLogin);
    // No id means nothing was inserted, which is reported as an unknown product.
    if (!id) {
        mensagens().atencao(QStringLiteral("Produto não cadastrado"), Icone::Aviso);
        return;
    }
    lerExtras();
}

void TfrmAberturaChamado::EXCLUIRITEMEXTRA1Click() {
    const int l = grdExtras->linhaAtual();
    if (qryExtras->linhas() == 0 || l < 0) {
        mensagens().atencao(QStringLiteral("Não foi exite item para excluir"), Icone::Aviso);
        return;
    }
    // An extra is removed through the same function as a used part, with the kind given as
    // Utilizada. It does not need the call to be in editing, just as inserting one does not.
    ChamadoRepositorio::excluirPeca(TipoPeca::Utilizada, qryExtras->valor(l, QStringLiteral("coditemID")).toLongLong());
    lerExtras();
}

} // namespace telvara::chamados

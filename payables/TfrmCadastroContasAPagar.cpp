/*
 * Enters, changes, deletes and lists payables. The fields on "Detalhes" are tied to columns of
 * registro, whose state drives dscDataChange, the one place that enables fields and buttons; the
 * list on "Relação" is read separately and supplies the key of the row to open. Saving runs
 * verificarAntesDeGravar, packs the changed values with gravacaoDoRegistro and hands them to
 * LancamentoPagarRepositorio, then opens the stored row again. Three members carry what registro
 * does not: folha_, the cheque leaf picked but not yet written, funcionario_, whether the payee is
 * an employee, and formasAbertas_, which allows settling on saving.
 */
#include "payables/TfrmCadastroContasAPagar.h"

#include "core/Auxiliares.h"
#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "payables/AutorizacaoPagamento.h"
#include "payables/TfrmBaixaDeTituloAPagar.h"
#include "payables/TfrmCHDisponiveis.h"
#include "payables/TfrmPesquisaContaGerencial.h"
#include "payables/TfrmPesquisaFornecedores.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"
#include "screens/base/LigacoesCampos.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace telvara::pagar {

QPointer<TfrmCadastroContasAPagar> frmCadastroContasAPagar;

// Runs the hook before the list drops down; a false answer keeps it closed, and with no hook set
// the list opens as usual.
void ListaFormasPagamento::showPopup() {
    if (antesDeAbrir && !antesDeAbrir()) return;
    QComboBox::showPopup();
}

namespace {

// The same column name serves as the key of registro and as the key read from rows of qryLista, so
// the list query has to return it under this name too.
const QString kChave = QStringLiteral("coddebito");

} // namespace

// The table is set on registro before montarDetalhes ties fields to it, and both tabs are built
// before anything is read, since the filling below writes to their combos and dates.
TfrmCadastroContasAPagar::TfrmCadastroContasAPagar(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmCadastroContasAPagar"));
    setWindowTitle(QStringLiteral("Contas a Pagar"));
    resize(1120, 620);

    auto* raiz = new QVBoxLayout(Panel2);
    lblEmpresa = rotulo(Panel2, QStringLiteral("lblEmpresa"), QString());
    QFont fe = lblEmpresa->font();
    fe.setBold(true);
    fe.setPointSize(fe.pointSize() + 2);
    lblEmpresa->setFont(fe);
    raiz->addWidget(lblEmpresa);
    auto* barra = new QHBoxLayout;
    raiz->addLayout(barra);
    botoes = criarBotoesCadastro(Panel2, barra, true);
    RzPageControl1 = new QTabWidget(Panel2);
    RzPageControl1->setObjectName(QStringLiteral("RzPageControl1"));
    raiz->addWidget(RzPageControl1, 1);
    tsDetalhes = new QWidget;
    tsDetalhes->setObjectName(QStringLiteral("tsDetalhes"));
    RzPageControl1->addTab(tsDetalhes, QStringLiteral("Detalhes"));
    tsRelacao = new QWidget;
    tsRelacao->setObjectName(QStringLiteral("tsRelacao"));
    RzPageControl1->addTab(tsRelacao, QStringLiteral("Relação"));

    registro.definirTabela(QStringLiteral("contaspagar"), kChave);
    montarDetalhes(tsDetalhes);
    montarRelacao(tsRelacao);

    connect(botoes.btnNovo, &QPushButton::clicked, this, protegido(this, &TfrmCadastroContasAPagar::btnNovoClick));
    connect(botoes.btnAlterar, &QPushButton::clicked, this,
            protegido(this, &TfrmCadastroContasAPagar::btnAlterarClick));
    connect(botoes.btnSalvar, &QPushButton::clicked, this, protegido(this, &TfrmCadastroContasAPagar::btnSalvarClick));
    connect(botoes.btnCancelar, &QPushButton::clicked, this,
            protegido(this, &TfrmCadastroContasAPagar::btnCancelarClick));
    connect(botoes.btnExcluir, &QPushButton::clicked, this,
            protegido(this, &TfrmCadastroContasAPagar::btnExcluirClick));
    connect(botoes.btnSair, &QPushButton::clicked, this, protegido(this, &TfrmCadastroContasAPagar::btnSairClick));
    // Changes of state made by registro itself reach the buttons and fields here, without the code
    // that caused them having to call dscDataChange.
    connect(&registro, &Registro::estadoMudou, this, [this] { dscDataChange(); });

    // Opening: the period around today, the company, the parameters, the
    // account filter, the details with the fields disabled, the list.
    D1->setDate(QDate::currentDate().addDays(-365));
    // A date changed here already runs PesquisarContasAPagar through dateChanged, before
    // cbContaFiltro has entries. That works because an empty combo's data converts to 0, the same
    // code the "TODAS" entry carries.
    D2->setDate(QDate::currentDate().addDays(180));
    Consulta f = LancamentoPagarRepositorio::filiais();
    while (f.proximo()) cbFilial->addItem(f.valor(1).toString(), f.valor(0).toInt());
    // Branch code 1 is the starting branch, and its name becomes the company heading. btnNovoClick
    // writes the same code into a new entry's CodFilial.
    selecionarNaLista(cbFilial, 1);
    lblEmpresa->setText(cbFilial->currentText());
    lerParametros();
    cbContaFiltro->addItem(QStringLiteral(" << TODAS >>"), 0);
    Consulta contas = LancamentoPagarRepositorio::contasDoFiltro();
    while (contas.proximo()) cbContaFiltro->addItem(contas.valor(1).toString(), contas.valor(0).toInt());
    cbContaFiltro->setCurrentIndex(0);
    lerFormas();
    RzPageControl1->setCurrentWidget(tsDetalhes);
    // Called directly because no state has changed yet: it closes the fields and sets the buttons
    // for a screen with no record open.
    dscDataChange();
    PesquisarContasAPagar();
}

// ---- building ----

void TfrmCadastroContasAPagar::montarDetalhes(QWidget* aba) {
    auto* g = new QGridLayout(aba);
    int l = 0;
    auto somenteLeitura = [&](const QString& nome, const QString& coluna) {
        QLineEdit* e = campoSomenteLeitura(aba, nome);
        registro.ligar(e, coluna);
        return e;
    };
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("LANÇAMENTO:"), aba));
    edtcoddebito = somenteLeitura(QStringLiteral("edtcoddebito"), kChave);
    topo->addWidget(edtcoddebito);
    topo->addWidget(new QLabel(QStringLiteral("DT. LANÇAMENTO:"), aba));
    edtdtlancamento = campoSomenteLeitura(aba, QStringLiteral("edtdtlancamento"));
    ligarData(registro, edtdtlancamento, QStringLiteral("dtlancamento"));
    topo->addWidget(edtdtlancamento);
    topo->addWidget(new QLabel(QStringLiteral("USUÁRIO:"), aba));
    edtUsuario = somenteLeitura(QStringLiteral("edtUsuario"), QStringLiteral("Usuario"));
    topo->addWidget(edtUsuario);
    topo->addWidget(new QLabel(QStringLiteral("CÓDIGO:"), aba));
    edtCodUsuario = somenteLeitura(QStringLiteral("edtCodUsuario"), QStringLiteral("CodUsuario"));
    topo->addWidget(edtCodUsuario);
    topo->addStretch();
    g->addLayout(topo, l++, 0, 1, 4);

    lblFornecedor = rotulo(aba, QStringLiteral("lblFornecedor"), QStringLiteral("Cód. Fornecedor:"));
    g->addWidget(lblFornecedor, l, 0);
    auto* forn = new QHBoxLayout;
    edtcodfornec = campo(aba, QStringLiteral("edtcodfornec"));
    edtcodfornec->setMaximumWidth(110);
    ligarInteiro(registro, edtcodfornec, QStringLiteral("codfornec"));
    forn->addWidget(edtcodfornec);
    edtcodfunc = campoSomenteLeitura(aba, QStringLiteral("edtcodfunc"));
    edtcodfunc->setMaximumWidth(110);
    ligarInteiro(registro, edtcodfunc, QStringLiteral("codfunc"));
    // The employee code shares its place with the supplier code; dscDataChange shows one and hides
    // the other according to funcionario_.
    edtcodfunc->hide();
    forn->addWidget(edtcodfunc);
    btnPesquisaFornecedor = botao(aba, QStringLiteral("btnPesquisaFornecedor"), QStringLiteral("..."));
    forn->addWidget(btnPesquisaFornecedor);
    lblNomeFornecedor = rotulo(aba, QStringLiteral("lblNomeFornecedor"), QString());
    forn->addWidget(lblNomeFornecedor, 1);
    g->addLayout(forn, l++, 1, 1, 3);

    g->addWidget(new QLabel(QStringLiteral("Conta Gerencial:"), aba), l, 0);
    auto* conta = new QHBoxLayout;
    edtcodconta = campo(aba, QStringLiteral("edtcodconta"));
    edtcodconta->setMaximumWidth(110);
    emMaiusculas(edtcodconta);
    ligarInteiro(registro, edtcodconta, QStringLiteral("codconta"));
    conta->addWidget(edtcodconta);
    btnPesquisaConta = botao(aba, QStringLiteral("btnPesquisaConta"), QStringLiteral("..."));
    conta->addWidget(btnPesquisaConta);
    lblDescricaoConta = rotulo(aba, QStringLiteral("lblDescricaoConta"), QString());
    conta->addWidget(lblDescricaoConta, 1);
    g->addLayout(conta, l++, 1, 1, 3);

    g->addWidget(new QLabel(QStringLiteral("Histórico:"), aba), l, 0);
    edthistorico = campo(aba, QStringLiteral("edthistorico"));
    edthistorico->setMaxLength(250);
    registro.ligar(edthistorico, QStringLiteral("historico"));
    g->addWidget(edthistorico, l++, 1, 1, 3);

    g->addWidget(new QLabel(QStringLiteral("Dt. Vencimento:"), aba), l, 0);
    auto* venc = new QHBoxLayout;
    edtdtvencimento = campo(aba, QStringLiteral("edtdtvencimento"));
    ligarData(registro, edtdtvencimento, QStringLiteral("dtvencimento"), QStringLiteral("Dt. Vencimento"));
    edtdtvencimento->setMaximumWidth(130);
    venc->addWidget(edtdtvencimento);
    lblDataMenor = rotulo(aba, QStringLiteral("lblDataMenor"), QStringLiteral("Data Menor que Atual"));
    QPalette pr = lblDataMenor->palette();
    pr.setColor(QPalette::WindowText, Qt::red);
    lblDataMenor->setPalette(pr);
    QFont fb = lblDataMenor->font();
    fb.setBold(true);
    lblDataMenor->setFont(fb);
    lblDataMenor->hide();
    venc->addWidget(lblDataMenor);
    venc->addSpacing(20);
    venc->addWidget(new QLabel(QStringLiteral("Valor:"), aba));
    edtvalor = campo(aba, QStringLiteral("edtvalor"));
    edtvalor->setMaximumWidth(150);
    ligarDinheiro(registro, edtvalor, QStringLiteral("valor"), mascaras::Valor);
    venc->addWidget(edtvalor);
    venc->addStretch();
    g->addLayout(venc, l++, 1, 1, 3);

    g->addWidget(new QLabel(QStringLiteral("Barras:"), aba), l, 0);
    edtBarras = campo(aba, QStringLiteral("edtBarras"));
    edtBarras->setMaxLength(60);
    registro.ligar(edtBarras, QStringLiteral("Barras"), Registro::Caixa::Maiusculas);
    g->addWidget(edtBarras, l++, 1, 1, 3);

    auto* nota = new QGroupBox(aba);
    nota->setObjectName(QStringLiteral("pnlNota"));
    auto* ng = new QGridLayout(nota);
    ng->addWidget(new QLabel(QStringLiteral("Nº Nota"), nota), 0, 0);
    ng->addWidget(new QLabel(QStringLiteral("Dt. Emissão"), nota), 0, 1);
    ng->addWidget(new QLabel(QStringLiteral("Duplicata"), nota), 0, 2);
    edtnumnota = campo(nota, QStringLiteral("edtnumnota"));
    edtnumnota->setMaxLength(20);
    registro.ligar(edtnumnota, QStringLiteral("numnota"));
    ng->addWidget(edtnumnota, 1, 0);
    edtdtemissaonf = campo(nota, QStringLiteral("edtdtemissaonf"));
    ligarData(registro, edtdtemissaonf, QStringLiteral("dtemissaonf"), QStringLiteral("Dt. Emissão"));
    ng->addWidget(edtdtemissaonf, 1, 1);
    edtDuplicata = campo(nota, QStringLiteral("edtDuplicata"));
    edtDuplicata->setMaxLength(30);
    registro.ligar(edtDuplicata, QStringLiteral("Duplicata"), Registro::Caixa::Maiusculas);
    ng->addWidget(edtDuplicata, 1, 2);
    chkNFe = caixaMarcacao(nota, QStringLiteral("chkNFe"), QStringLiteral("Nota Fiscal Eletrônica"));
    ng->addWidget(chkNFe, 1, 3);
    g->addWidget(nota, l++, 0, 1, 4);

    auto* moeda = new QGroupBox(QStringLiteral("Moeda a ser utilizada para pagamento:"), aba);
    moeda->setObjectName(QStringLiteral("grpMoeda"));
    auto* mh = new QHBoxLayout(moeda);
    cbMoeda = new ListaFormasPagamento(moeda);
    cbMoeda->setObjectName(QStringLiteral("cbMoeda"));
    cbMoeda->setMinimumWidth(220);
    mh->addWidget(cbMoeda);
    mh->addSpacing(20);
    mh->addWidget(new QLabel(QStringLiteral("Filial:"), moeda));
    cbFilial = lista(moeda, QStringLiteral("cbFilial"));
    cbFilial->setMinimumWidth(200);
    mh->addWidget(cbFilial);
    chkDocRecebido = caixaMarcacao(moeda, QStringLiteral("chkDocRecebido"), QStringLiteral("&Documento Recebido"));
    ligarSimNao(registro, chkDocRecebido, QStringLiteral("DocRecebido"));
    mh->addWidget(chkDocRecebido);
    mh->addStretch();
    g->addWidget(moeda, l++, 0, 1, 4);

    auto* imagem = new QHBoxLayout;
    imagem->addWidget(new QLabel(QStringLiteral("Imagem:"), aba));
    imgDocumento = rotulo(aba, QStringLiteral("imgDocumento"), QString());
    imgDocumento->setFixedSize(180, 110);
    imgDocumento->setFrameShape(QFrame::Box);
    imgDocumento->setAlignment(Qt::AlignCenter);
    imagem->addWidget(imgDocumento);
    auto* iv = new QVBoxLayout;
    lblFotos = rotulo(aba, QStringLiteral("lblFotos"), QStringLiteral("Armazenamento do Documento:"));
    iv->addWidget(lblFotos);
    btnImagem = botao(aba, QStringLiteral("btnImagem"), QStringLiteral("Imagem do Documento"));
    btnImagem->setToolTip(QStringLiteral("Aqui você pode inserir uma imagem de um boleto, por exemplo."));
    iv->addWidget(btnImagem);
    iv->addStretch();
    imagem->addLayout(iv);
    imagem->addStretch();
    g->addLayout(imagem, l++, 0, 1, 4);
    g->setRowStretch(l, 1);
    g->setColumnStretch(3, 1);

    // These are the widgets dscDataChange opens only during editing. btnImagem stays out because
    // btnImagemClick can start the editing by itself.
    camposDados_ = {edtcodfornec, edtdtvencimento, edtvalor,     edthistorico,       edtcodconta,
                    edtnumnota,   edtdtemissaonf,  edtDuplicata, btnPesquisaFornecedor, btnPesquisaConta,
                    cbFilial,     chkDocRecebido};

    cbMoeda->antesDeAbrir = [this] {
        // Starting from false means that if verificarFormas does not get to its answer, the list
        // of payment forms stays closed.
        bool ok = false;
        tentarEAvisar([&] { ok = verificarFormas(); });
        return ok;
    };
    connect(cbMoeda, &QComboBox::activated, this, protegido(this, &TfrmCadastroContasAPagar::formaEscolhida));
    // The branch is written to the record only during editing. Selections made in code do not come
    // through here, as activated answers to the user alone.
    connect(cbFilial, &QComboBox::activated, this, protegido([this](int i) {
        if (registro.editando()) registro.definir(QStringLiteral("CodFilial"), cbFilial->itemData(i));
    }));
    // An empty column name stands for a change of the whole record and refreshes all three
    // widgets; a named column refreshes just its own. A new widget without a binding of its own
    // needs a line here.
    connect(&registro, &Registro::valorMudou, this, [this](const QString& c) {
        if (c.isEmpty() || c == QLatin1String("moeda")) selecionarNaLista(cbMoeda, registro.valor(QStringLiteral("moeda")));
        if (c.isEmpty() || c == QLatin1String("CodFilial"))
            selecionarNaLista(cbFilial, registro.valor(QStringLiteral("CodFilial")));
        if (c.isEmpty() || c == QLatin1String("foto")) mostrarImagem();
    });
    connect(btnPesquisaFornecedor, &QPushButton::clicked, this,
            protegido(this, &TfrmCadastroContasAPagar::pesquisarFornecedor));
    connect(btnPesquisaConta, &QPushButton::clicked, this, protegido(this, &TfrmCadastroContasAPagar::pesquisarConta));
    connect(btnImagem, &QPushButton::clicked, this, protegido(this, &TfrmCadastroContasAPagar::btnImagemClick));
    // Leaving the field only refreshes the supplier's name. The search dialog for an unknown code
    // belongs to the Enter key, through FormKeyDown and edtcodfornecEnter.
    connect(edtcodfornec, &QLineEdit::editingFinished, this, protegido([this] {
        if (registro.editando() && !funcionario_) mostrarFornecedor();
    }));
    connect(edtcodconta, &QLineEdit::editingFinished, this,
            protegido(this, &TfrmCadastroContasAPagar::edtcodcontaExit));
    connect(edtdtvencimento, &QLineEdit::editingFinished, this,
            protegido(this, &TfrmCadastroContasAPagar::edtdtvencimentoExit));
    connect(edtdtemissaonf, &QLineEdit::editingFinished, this,
            protegido(this, &TfrmCadastroContasAPagar::edtdtemissaonfExit));
    connect(edtvalor, &QLineEdit::editingFinished, this, protegido(this, &TfrmCadastroContasAPagar::edtvalorExit));
}

void TfrmCadastroContasAPagar::montarRelacao(QWidget* aba) {
    auto* v = new QVBoxLayout(aba);
    auto* filtros = new QGridLayout;
    filtros->addWidget(new QLabel(QStringLiteral("PERÍODO DE VENCIMENTO"), aba), 0, 0, 1, 2);
    D1 = campoData(aba, QStringLiteral("D1"));
    D2 = campoData(aba, QStringLiteral("D2"));
    filtros->addWidget(D1, 1, 0);
    filtros->addWidget(D2, 1, 1);
    cbxTodos = caixaMarcacao(aba, QStringLiteral("cbxTodos"), QStringLiteral("Todos sem filtrar por data"), true);
    filtros->addWidget(cbxTodos, 2, 0, 1, 2);
    filtros->addWidget(new QLabel(QStringLiteral("SITUAÇÃO"), aba), 0, 2);
    // PesquisarContasAPagar casts the position in this list to FiltroPagar::Situacao, so the
    // entries must keep the order of that enumeration. The same holds for cbFiltro and
    // FiltroPagar::Campo.
    cbSituacao = lista(aba, QStringLiteral("cbSituacao"),
                       {QStringLiteral("ABERTAS"), QStringLiteral("QUITADAS"), QStringLiteral("TODAS")});
    filtros->addWidget(cbSituacao, 1, 2);
    filtros->addWidget(new QLabel(QStringLiteral("FILTRO"), aba), 0, 3);
    cbFiltro = lista(aba, QStringLiteral("cbFiltro"),
                     {QStringLiteral("FORNECEDOR"), QStringLiteral("FANTASIA"), QStringLiteral("VALOR"),
                      QStringLiteral("LANÇAMENTO")});
    filtros->addWidget(cbFiltro, 1, 3);
    filtros->addWidget(new QLabel(QStringLiteral("DIGITE O FILTRO"), aba), 0, 4);
    edtFiltro = campo(aba, QStringLiteral("edtFiltro"));
    filtros->addWidget(edtFiltro, 1, 4);
    filtros->addWidget(new QLabel(QStringLiteral("CONTA GERENCIAL"), aba), 0, 5);
    cbContaFiltro = lista(aba, QStringLiteral("cbContaFiltro"));
    cbContaFiltro->setMinimumWidth(200);
    filtros->addWidget(cbContaFiltro, 1, 5);
    filtros->setColumnStretch(4, 1);
    v->addLayout(filtros);

    // The model is also asked for dtpagamento and Tipo2, which have no column here, so the list
    // query has to go on returning them.
    qryLista = novoModelo(this, QStringLiteral("qryLista"),
                          {{QStringLiteral("dtvencimento"), QStringLiteral("VENCIMENTO"), larguraColuna(QStringLiteral("00/00/00000"))},
                           {QStringLiteral("valor"), QStringLiteral("VALOR"), larguraColuna(QStringLiteral("000.000,000"))},
                           {QStringLiteral("codigo"), QStringLiteral("CÓDIGO"), larguraColuna(QStringLiteral("CÓDIGO0"))},
                           {QStringLiteral("fantasia"), QStringLiteral("FANTASIA"), 180},
                           {QStringLiteral("fornecedor"), QStringLiteral("FORNECEDOR"), larguraColuna(QStringLiteral("DISTRIBUIDORA DE PECAS PETROLIFERAS LTDA"))},
                           {QStringLiteral("dtlancamento"), QStringLiteral("LANÇAMENTO"), larguraColuna(QStringLiteral("LANÇAMENTO0"))},
                           {QStringLiteral("coddebito"), QStringLiteral("DÉBITO"), larguraColuna(QStringLiteral("DÉBITO000"))}});
    DBGrid1 = novaGrade(aba, QStringLiteral("DBGrid1"), qryLista);
    DBGrid1->setToolTip(QStringLiteral("Caso a letra esteja na cor azul esse lançamento foi feito para um funcionário"));
    // Paid rows are struck out, and unpaid ones due before today turn red. The employee test comes
    // last and wins: an unpaid employee row due yesterday is blue, not red, while one due today
    // has no overdue colour in any case.
    DBGrid1->definirRegraCor([this](int linha, bool) {
        CorLinha c;
        const QVariant pagamento = qryLista->valor(linha, QStringLiteral("dtpagamento"));
        const bool pago = !pagamento.isNull() && pagamento.isValid();
        if (!pago && qryLista->valor(linha, QStringLiteral("dtvencimento")).toDate() < QDate::currentDate())
            c.texto = QColor(Qt::red);
        if (qryLista->valor(linha, QStringLiteral("Tipo2")).toString() == QLatin1String("V")) c.texto = QColor(Qt::blue);
        c.riscado = pago;
        return c;
    });
    v->addWidget(DBGrid1, 1);
    auto* rodape = new QHBoxLayout;
    lblQuantidade = rotulo(aba, QStringLiteral("lblQuantidade"), QStringLiteral("Quantidade: 00"));
    rodape->addWidget(lblQuantidade);
    rodape->addStretch();
    rodape->addWidget(legenda(aba, QStringLiteral("lblLegendaVencido"), QStringLiteral("VENCIDO"), Qt::white, Qt::red));
    rodape->addWidget(legenda(aba, QStringLiteral("lblLegendaFuncionario"), QStringLiteral("FUNCIONÁRIO"), Qt::white, Qt::blue));
    v->addLayout(rodape);

    // The list's context menu, opened by the mouse or the keyboard's menu key.
    acaoAutorizacao = new QAction(QStringLiteral("Impressão de Autorição de Pagamento"), DBGrid1);
    acaoAutorizacao->setObjectName(QStringLiteral("ImpressaoAutorizacao"));
    acaoBaixa = new QAction(QStringLiteral("Baixa de Contas a Pagar"), DBGrid1);
    acaoBaixa->setObjectName(QStringLiteral("BaixaContasPagar"));
    DBGrid1->addAction(acaoAutorizacao);
    DBGrid1->addAction(acaoBaixa);
    // With this policy Qt builds the menu from the actions added to the grid, so a further entry
    // needs only another addAction and its connection.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(acaoAutorizacao, &QAction::triggered, this,
            protegido([this] { ImpressaoAutorizacaoClick(); }));
    connect(acaoBaixa, &QAction::triggered, this, protegido([this] { BaixaContasPagarClick(); }));

    // One handler serves the filters connected below, so the list is read again on each keystroke
    // in edtFiltro as well as on a new date or choice.
    auto reler = protegido([this] { PesquisarContasAPagar(); });
    connect(edtFiltro, &QLineEdit::textChanged, this, reler);
    connect(cbFiltro, &QComboBox::activated, this, reler);
    connect(cbSituacao, &QComboBox::activated, this, reler);
    connect(D1, &QDateEdit::dateChanged, this, reler);
    connect(D2, &QDateEdit::dateChanged, this, reler);
    connect(cbxTodos, &QCheckBox::clicked, this, reler);
    connect(DBGrid1, &Grade::escolhido, this, protegido(this, &TfrmCadastroContasAPagar::abrirLinha));
}

// ---- the list ----

void TfrmCadastroContasAPagar::PesquisarContasAPagar() {
    D1->setEnabled(!cbxTodos->isChecked());
    D2->setEnabled(!cbxTodos->isChecked());
    FiltroPagar f;
    f.todasAsDatas = cbxTodos->isChecked();
    f.inicio = D1->date();
    f.fim = D2->date();
    // A combo without a selection gives -1, which std::max lifts to 0, the first situation;
    // "QUITADAS", at position 1, becomes the enumeration's value 1.
    f.situacao = static_cast<FiltroPagar::Situacao>(std::max(0, cbSituacao->currentIndex()));
    f.codconta = cbContaFiltro->currentData().toInt();
    f.campo = static_cast<FiltroPagar::Campo>(std::max(0, cbFiltro->currentIndex()));
    f.texto = edtFiltro->text();
    Consulta q = LancamentoPagarRepositorio::lista(f);
    qryLista->carregar(q);
    lblQuantidade->setText(QStringLiteral("Quantidade: ") + zerosEsquerda(qryLista->linhas(), 2));
}

// Opens the chosen payable by its key and brings the screen's own state into line with it.
// funcionario_ and podeEditar_ have to be set before mostrarFornecedor and dscDataChange, which
// read them.
void TfrmCadastroContasAPagar::abrirLinha(int linha) {
    if (registro.editando() || linha < 0 || linha >= qryLista->linhas()) return;
    const qint64 coddebito = qryLista->valor(linha, kChave).toLongLong();
    RzPageControl1->setCurrentWidget(tsDetalhes);
    // A leaf picked for another entry must not be carried over to the payable about to be opened.
    folha_.reset();
    registro.abrirPorChave(coddebito);
    const QVariant pagamento = registro.valor(QStringLiteral("dtpagamento"));
    // A payable can be edited while it has no payment date. If the key found no row, the record is
    // empty and editing stays off.
    podeEditar_ = !registro.vazio() && pagamento.isNull();
    funcionario_ = qryLista->valor(linha, QStringLiteral("Tipo2")).toString() == QLatin1String("V");
    lblDataMenor->hide();
    mostrarFornecedor();
    // A payable without an account shows "0"; this comes before mostrarConta, which takes the code
    // from the field's text.
    if (registro.texto(QStringLiteral("codconta")).trimmed().isEmpty()) edtcodconta->setText(QStringLiteral("0"));
    mostrarConta();
    dscDataChange();
}

// ---- states ----

void TfrmCadastroContasAPagar::dscDataChange() {
    const Registro::Estado e = registro.estado();
    const bool editando = registro.editando();
    if (e == Registro::Estado::Inserindo)
        botoes.inserindo();
    else if (e == Registro::Estado::Editando)
        botoes.editando(true);
    else
        botoes.navegando(podeEditar_ && !registro.vazio());
    for (QWidget* w : std::as_const(camposDados_)) w->setEnabled(editando);
    // While a leaf is held the due date is closed, because gravacaoDoRegistro uses that date as
    // the leaf's payment date. This must come after the loop, which has just enabled the field.
    if (editando && folha_) edtdtvencimento->setEnabled(false);
    btnPesquisaFornecedor->setVisible(!funcionario_);
    edtcodfornec->setVisible(!funcionario_);
    edtcodfunc->setVisible(funcionario_);
    // With the list disabled, no other payable can be chosen while one is being edited.
    DBGrid1->setEnabled(!editando);
}

// Read on opening and again for each new entry, so a change to the blocking rule or the picture
// folder is taken up without reopening the screen.
void TfrmCadastroContasAPagar::lerParametros() {
    parametros_ = LancamentoPagarRepositorio::parametros();
    lblFotos->setText(QStringLiteral("Armazenamento do Documento: ") + parametros_.fotos);
}

// Refills the payment forms and selects the record's own form again. The code is taken from
// registro because clear() loses the combo's selection.
void TfrmCadastroContasAPagar::lerFormas() {
    const QVariant atual = registro.valor(QStringLiteral("moeda"));
    cbMoeda->clear();
    Consulta q = LancamentoPagarRepositorio::formasPagamento();
    while (q.proximo()) {
        cbMoeda->addItem(q.valor(1).toString(), q.valor(0).toInt());
        // The form's type is kept in a second role beside the code, trimmed and in capitals, so
        // that " cp " is stored as "CP" and tipoDaForma can be compared exactly.
        cbMoeda->setItemData(cbMoeda->count() - 1, q.valor(2).toString().trimmed().toUpper(), Qt::UserRole + 1);
    }
    selecionarNaLista(cbMoeda, atual);
}

// Selects by code, not by position. A null code, or one that is not in the list, gives -1 and
// leaves the combo without a selection.
void TfrmCadastroContasAPagar::selecionarNaLista(QComboBox* c, const QVariant& codigo) {
    const int i = codigo.isNull() ? -1 : c->findData(codigo.toInt());
    c->setCurrentIndex(i);
}

// Without a selection the result is a null string, which matches no type, so callers can compare
// it without a test of their own.
QString TfrmCadastroContasAPagar::tipoDaForma() const {
    return cbMoeda->currentIndex() < 0 ? QString() : cbMoeda->currentData(Qt::UserRole + 1).toString();
}

// ---- the payee and the account ----

void TfrmCadastroContasAPagar::mostrarFornecedor() {
    if (funcionario_) {
        lblFornecedor->setText(QStringLiteral("Funcionário"));
        const auto nome = LancamentoPagarRepositorio::funcionario(registro.valor(QStringLiteral("codfunc")).toInt());
        lblNomeFornecedor->setText(nome.value_or(QString()));
    } else {
        lblFornecedor->setText(QStringLiteral("Fornecedor:"));
        const auto f = LancamentoPagarRepositorio::fornecedor(SomenteNumeros(edtcodfornec->text()).toInt());
        lblNomeFornecedor->setText(f ? f->fornecedor : QString());
    }
}

void TfrmCadastroContasAPagar::mostrarConta() {
    const auto c = LancamentoPagarRepositorio::contaGerencial(SomenteNumeros(edtcodconta->text()).toInt());
    lblDescricaoConta->setText(c.value_or(QString()));
}

// Called by FormKeyDown for Enter in the supplier field. A known code shows its name; a blank or
// unknown one clears the name and opens the supplier search.
void TfrmCadastroContasAPagar::edtcodfornecEnter() {
    if (!registro.editando() || funcionario_) return;
    const auto f = LancamentoPagarRepositorio::fornecedor(SomenteNumeros(edtcodfornec->text()).toInt());
    if (f) {
        lblNomeFornecedor->setText(f->fornecedor);
        return;
    }
    lblNomeFornecedor->clear();
    pesquisarFornecedor();
}

void TfrmCadastroContasAPagar::pesquisarFornecedor() {
    if (!registro.editando()) return;
    // The accepted handler writes to this local by reference, so abrirDialogo has to return only
    // after the dialog has ended. Leaving without a choice keeps it at 0 and the record untouched.
    int escolhido = 0;
    abrirDialogo(frmPesquisaFornecedores, [&] {
        auto* t = new TfrmPesquisaFornecedores(this);
        connect(t, &QDialog::accepted, this, [t, &escolhido] { escolhido = t->escolhido(); });
        return t;
    });
    if (escolhido <= 0) return;
    // The record comes first: its binding puts the code in edtcodfornec, and mostrarFornecedor
    // reads that field to find the name.
    registro.definir(QStringLiteral("codfornec"), escolhido);
    mostrarFornecedor();
}

// A blank account becomes 0 in both field and record, then goes through the same lookup as a typed
// code. If nothing is found, the user is offered the search dialog.
void TfrmCadastroContasAPagar::edtcodcontaExit() {
    if (!registro.editando()) return;
    if (edtcodconta->text().trimmed().isEmpty()) {
        edtcodconta->setText(QStringLiteral("0"));
        registro.definir(QStringLiteral("codconta"), 0);
    }
    const auto c = LancamentoPagarRepositorio::contaGerencial(SomenteNumeros(edtcodconta->text()).toInt());
    lblDescricaoConta->setText(c.value_or(QString()));
    if (c) return;
    // The focus has already moved when this runs, so a user on the way to cancel is not stopped by
    // a question about an account that will be discarded.
    if (QApplication::focusWidget() == botoes.btnCancelar) return;
    if (mensagens().perguntar(QStringLiteral("Atenção"),
                              QStringLiteral("Não foi encontrada essa conta em nossos registros, deseja procurar em "
                                             "uma lista?")) == Resposta::Sim)
        pesquisarConta();
}

void TfrmCadastroContasAPagar::pesquisarConta() {
    if (!registro.editando()) return;
    int escolhido = 0;
    abrirDialogo(frmPesquisaContaGerencial, [&] {
        auto* t = new TfrmPesquisaContaGerencial(this);
        connect(t, &QDialog::accepted, this, [t, &escolhido] { escolhido = t->escolhido(); });
        return t;
    });
    if (escolhido <= 0) return;
    registro.definir(QStringLiteral("codconta"), escolhido);
    mostrarConta();
}

// ---- the field checks on leaving ----

void TfrmCadastroContasAPagar::edtdtvencimentoExit() {
    if (!registro.editando()) return;
    const DataDoCampo d = lerCampoData(edtdtvencimento);
    const bool menor = d.situacao == DataDoCampo::Valida && d.data < QDate::currentDate();
    if (menor) QApplication::beep();
    lblDataMenor->setVisible(menor);
    if (menor) QApplication::beep();
}

// An issue date after today is refused, unlike a past due date: the message is shown and the focus
// goes back to the field. Blank or unreadable text is let through at this point.
void TfrmCadastroContasAPagar::edtdtemissaonfExit() {
    if (!registro.editando()) return;
    const DataDoCampo d = lerCampoData(edtdtemissaonf);
    if (d.situacao == DataDoCampo::Valida && d.data > QDate::currentDate() &&
        QApplication::focusWidget() != botoes.btnCancelar) {
        mensagens().atencao(QStringLiteral("Foi digitada uma data maior que a atual, por favor, corrija"));
        edtdtemissaonf->setFocus();
    }
}

// Text that does not read as money, zero and negative amounts bring the focus back here, so "0,00"
// is turned away. Going to the cancel button skips the check.
void TfrmCadastroContasAPagar::edtvalorExit() {
    if (!registro.editando() || QApplication::focusWidget() == botoes.btnCancelar) return;
    const auto v = Dinheiro::deTexto(edtvalor->text().trimmed());
    if (!v || *v <= Dinheiro()) {
        mensagens().atencao(QStringLiteral("Por favor, digite um valor real válido."), Icone::Informacao);
        edtvalor->setFocus();
    }
}

// Removing the highlight clears the widget's whole style sheet, so these fields cannot carry
// another style of their own.
void TfrmCadastroContasAPagar::destacar(const QList<QWidget*>& campos, bool aqua) {
    for (QWidget* w : campos) w->setStyleSheet(aqua ? QStringLiteral("background-color: aqua;") : QString());
}

// ---- the payment forms ----

bool TfrmCadastroContasAPagar::verificarFormas() {
    auto recusar = [this](const QString& texto) {
        mensagens().atencao(texto);
        return false;
    };
    // Only the length is tested here; whether the text is a real date is settled by lerCampoData
    // when the entry is saved.
    if (edtdtvencimento->text().trimmed().size() < 5)
        return recusar(QStringLiteral("Por favor, informe uma data para pagamento."));
    const auto valor = Dinheiro::deTexto(edtvalor->text().trimmed());
    if (!valor || *valor <= Dinheiro()) return recusar(QStringLiteral("Por favor, informe um valor para o pagamento."));
    const QString codigo = funcionario_ ? edtcodfunc->text() : edtcodfornec->text();
    if (SomenteNumeros(codigo).toInt() <= 0)
        return recusar(QStringLiteral("Por favor, informe um fornecedor para o pagamento."));
    if (SomenteNumeros(edtcodconta->text()).toInt() <= 0)
        return recusar(QStringLiteral("Por favor, informe uma conta para o pagamento."));
    if (edthistorico->text().trimmed().size() < 5)
        return recusar(QStringLiteral("Por favor, informe um histórico para o pagamento."));
    lerFormas();
    // Remembered until the next new entry. btnSalvarClick considers settling at once only if the
    // list was opened this way.
    formasAbertas_ = true;
    return true;
}

// Writes the chosen form to the record and, for type "CP", lets the user pick a cheque leaf. The
// leaf is only held in folha_; it reaches the repository together with the payable when that is
// saved.
void TfrmCadastroContasAPagar::formaEscolhida(int indice) {
    if (indice < 0) return;
    if (registro.editando()) registro.definir(QStringLiteral("moeda"), cbMoeda->itemData(indice));
    if (tipoDaForma() != QLatin1String("CP")) {
        // Reopens the due date, which may have been closed by an earlier choice of "CP".
        edtdtvencimento->setEnabled(registro.editando());
        if (folha_) folha_.reset(); // paid otherwise: the leaf stays free
        return;
    }
    mensagens().atencao(QStringLiteral("Foi selecionado a forma de pagamento de CHEQUE PRÓPRIO, por favor, "
                                       "selecione os cheques a serem utilizados e selecione os prazos."),
                        Icone::Informacao);
    DadosParaCheque d;
    d.vencimento = edtdtvencimento->text();
    d.historico = edthistorico->text();
    d.valor = edtvalor->text();
    d.favorecido = lblNomeFornecedor->text();
    std::optional<FolhaCheque> escolhida;
    abrirDialogo(frmCHDisponiveis, [&] {
        auto* t = new TfrmCHDisponiveis(d, this);
        connect(t, &QDialog::accepted, this, [t, &escolhida] { escolhida = t->folha(); });
        return t;
    });
    // Closing the dialog without a leaf keeps one picked earlier instead of dropping it.
    if (escolhida) folha_ = escolhida;
    edtdtvencimento->setEnabled(false);
}

// ---- the buttons ----

void TfrmCadastroContasAPagar::btnNovoClick() {
    lerParametros();
    selecionarNaLista(cbFilial, 1);
    funcionario_ = false;
    podeEditar_ = false;
    folha_.reset();
    lblDataMenor->hide();
    RzPageControl1->setCurrentWidget(tsDetalhes);
    // These are the column values a new row starts with. "liberado" depends on the parameters just
    // read: with blocking on, the payable starts as "N" and cannot be settled on saving until it
    // is released.
    registro.inserir({{QStringLiteral("liberado"), parametros_.bloqueio ? QStringLiteral("N") : QStringLiteral("S")},
                      {QStringLiteral("dtlancamento"), QDate::currentDate()},
                      {QStringLiteral("vljuros"), 0},
                      {QStringLiteral("vldesconto"), 0},
                      {QStringLiteral("Usuario"), sessao().UsuarioLogin},
                      {QStringLiteral("CodUsuario"), sessao().codigoUsuario()},
                      {QStringLiteral("tipo"), QStringLiteral("A")},
                      {QStringLiteral("CodFilial"), 1},
                      {QStringLiteral("DocRecebido"), QStringLiteral("S")}});
    lblNomeFornecedor->clear();
    lblDescricaoConta->clear();
    // Each new entry has to open the payment forms again before settling on saving is considered.
    formasAbertas_ = false;
    mostrarFornecedor();
    // mostrarFornecedor was needed for the caption; whatever name it found for the blank code is
    // dropped.
    lblNomeFornecedor->clear();
    dscDataChange();
    edtcodfornec->setFocus();
}

// Either sign of settlement, "quitado" holding "S" or a payment date being present, is enough to
// refuse the change.
void TfrmCadastroContasAPagar::btnAlterarClick() {
    if (registro.vazio() || registro.editando()) return;
    if (registro.texto(QStringLiteral("quitado")).trimmed().toUpper() == QLatin1String("S") ||
        !registro.valor(QStringLiteral("dtpagamento")).isNull()) {
        mensagens().mostrar(QStringLiteral("Atenção!"),
                            QStringLiteral("Não posso fazer essa alteração pelo fato desse lançamento já está baixado."),
                            Icone::Erro);
        return;
    }
    lblDataMenor->hide();
    RzPageControl1->setCurrentWidget(tsDetalhes);
    registro.editar();
    dscDataChange();
}

// Shared by saving and by attaching a picture. It returns nothing when the user has to correct
// something, after showing the message and highlighting fields; otherwise it writes the checked
// value and due date to the record and returns the result, from which callers take the due date.
std::optional<ChecagemLancamento> TfrmCadastroContasAPagar::verificarAntesDeGravar() {
    CamposLancamento c;
    c.funcionario = funcionario_;
    c.codigo = funcionario_ ? edtcodfunc->text() : edtcodfornec->text();
    const DataDoCampo venc = lerCampoData(edtdtvencimento);
    // A date that does not read as valid is passed as an empty string, so the check never receives
    // half-typed text.
    c.vencimento = venc.situacao == DataDoCampo::Valida ? formatarData(venc.data) : QString();
    c.valor = edtvalor->text();
    c.historico = edthistorico->text();
    c.codconta = edtcodconta->text();
    const ChecagemLancamento r =
        LancamentoPagarRepositorio::verificar(c, chkNFe->isChecked(), edtnumnota->text());
    // The code field actually shown for this kind of payee, so that highlight and focus land on
    // something the user can see.
    QLineEdit* codigo = funcionario_ ? edtcodfunc : edtcodfornec;
    if (r.situacao == ChecagemLancamento::FavorecidoInexistente) {
        mensagens().atencao(r.mensagem);
        destacar({codigo}, true);
        codigo->setFocus();
        return std::nullopt;
    }
    // This notice about the invoice does not stop the saving; the checks go on below.
    if (r.avisoNota)
        mensagens().atencao(QStringLiteral("A mercadoria desta nota ainda não chegou!."), Icone::Informacao);
    if (r.situacao == ChecagemLancamento::CamposVazios) {
        mensagens().atencao(r.mensagem, Icone::Informacao);
        // The whole group of required fields is highlighted, not just the ones left blank.
        destacar({codigo, edtdtvencimento, edtvalor, edthistorico, edtcodconta}, true);
        return std::nullopt;
    }
    // Both code fields are cleared, whichever is in use, so no highlight is left on the one that
    // is hidden.
    destacar({edtcodfornec, edtcodfunc, edtdtvencimento, edtvalor, edthistorico, edtcodconta}, false);
    // The values as read, whatever the fields show.
    registro.definir(QStringLiteral("valor"), r.valor.paraBanco());
    registro.definir(QStringLiteral("dtvencimento"), r.vencimento);
    if (edtcodconta->text().trimmed().isEmpty()) registro.definir(QStringLiteral("codconta"), 0);
    return r;
}

// Packs the record for the repository without changing it: key, changed columns, type of payment
// form and, where it applies, the cheque leaf. Settling is left to the caller, which fills in
// those members itself.
GravacaoLancamento TfrmCadastroContasAPagar::gravacaoDoRegistro(const QDate& vencimento) const {
    GravacaoLancamento g;
    // Key 0 marks a new payable. For an existing one the key as originally read is used, so that
    // no edited value can redirect the write.
    g.coddebito = registro.estado() == Registro::Estado::Inserindo ? 0 : registro.valorOriginal(kChave).toLongLong();
    g.valores = registro.valoresAlterados();
    g.tipoForma = LancamentoPagarRepositorio::tipoForma(registro.valor(QStringLiteral("moeda")).toInt());
    // A leaf goes along only if the form is still "CP". The copy in g receives the payment date,
    // and folha_ stays as it was picked.
    if (g.tipoForma == QLatin1String("CP") && folha_) {
        g.folha = folha_;
        g.folha->pagamento = vencimento; // the due date as saved
    }
    return g;
}

// Checks, writes and then shows the payable as stored. Whether it is settled in the same step is
// decided before the write; the outcome decides whether editing goes on, is given up or ends
// normally.
void TfrmCadastroContasAPagar::btnSalvarClick() {
    if (!registro.editando()) return;
    const auto checagem = verificarAntesDeGravar();
    if (!checagem) return;
    // Taken now because opening the stored row afterwards ends the inserting state, and the final
    // message still needs to know.
    const bool novo = registro.estado() == Registro::Estado::Inserindo;
    GravacaoLancamento g = gravacaoDoRegistro(checagem->vencimento);
    // Settled at once: only a new entry, with the payment-form list open.
    const bool bloqueado =
        parametros_.bloqueio && registro.texto(QStringLiteral("liberado")).trimmed().toUpper() == QLatin1String("N");
    // For a new, unblocked entry whose forms were opened, type "D" settles without asking and "CP"
    // asks first. Other types are saved without changing g.baixar.
    if (novo && formasAbertas_ && !bloqueado) {
        if (g.tipoForma == QLatin1String("D"))
            g.baixar = true;
        else if (g.tipoForma == QLatin1String("CP"))
            g.baixar = mensagens().confirmar(
                QStringLiteral("Foi informado um cheque pré-datado. Deseja baixar este lançamento?"));
    }
    g.dataBaixa = QDate::currentDate();
    g.contaBaixa = sessao().UsuarioCaixa.toInt();
    const ResultadoGravacao r = LancamentoPagarRepositorio::gravar(g);
    switch (r.situacao) {
    case ResultadoGravacao::FolhaUsada:
        // The leaf was taken in the meantime, so it is dropped while the typed entry is kept for
        // another try.
        folha_.reset();
        mensagens().atencao(r.mensagem);
        return; // still in editing: another leaf, or another form
    case ResultadoGravacao::JaQuitado:
    case ResultadoGravacao::Inexistente:
        mensagens().atencao(r.mensagem);
        // The row was settled or is gone, so the changes can no longer apply: editing is given up
        // and the list is read again to show the current situation.
        registro.cancelar();
        tentarEAvisar([this] { PesquisarContasAPagar(); });
        return;
    case ResultadoGravacao::Gravado:
    case ResultadoGravacao::Bloqueado:
        break;
    }
    folha_.reset();
    lblDataMenor->hide();
    edtcodfunc->hide();
    // The key comes from the result because a new payable has none before it is written. Reading
    // the row back shows the values as stored, including a payment date if it was settled.
    registro.abrirPorChave(r.coddebito);
    podeEditar_ = registro.valor(QStringLiteral("dtpagamento")).isNull();
    mostrarFornecedor();
    mostrarConta();
    // The payable is already written at this point, so reading the list again is run apart from
    // the saving, through tentarEAvisar.
    tentarEAvisar([this] { PesquisarContasAPagar(); });
    dscDataChange();
    // A blocked payable with the form list open is written and left open.
    if (novo && formasAbertas_ && bloqueado && !g.tipoForma.isEmpty())
        mensagens().atencao(QStringLiteral("Título não pode ser baixado por não estar liberado"));
    else if (r.situacao == ResultadoGravacao::Bloqueado)
        mensagens().atencao(r.mensagem);
}

// Drops the changes and also closes the record, so the screen ends up empty instead of going back
// to the payable shown before.
void TfrmCadastroContasAPagar::btnCancelarClick() {
    lblDataMenor->hide();
    folha_.reset(); // a leaf picked for this entry stays free
    destacar({edtcodfornec, edtcodfunc, edtdtvencimento, edtvalor, edthistorico, edtcodconta}, false);
    registro.cancelar();
    registro.fechar();
    podeEditar_ = false;
    lblNomeFornecedor->clear();
    lblDescricaoConta->clear();
    dscDataChange();
}

// Deletes the open payable after a confirmation. Saying no closes the record too, while a refusal
// by the repository leaves it on screen and reads the list again.
void TfrmCadastroContasAPagar::btnExcluirClick() {
    if (registro.vazio()) return;
    // The key is taken before cancelar, which may leave the record without one. Cancelling comes
    // before the test of "quitado" so that the stored value is judged and not an edited one.
    const qint64 coddebito = registro.valorOriginal(kChave).toLongLong();
    registro.cancelar();
    folha_.reset();
    if (registro.texto(QStringLiteral("quitado")).trimmed().toUpper() == QLatin1String("S")) {
        mensagens().mostrar(QStringLiteral("Atenção"), QStringLiteral("Este título já está pago, não posso excluir!"),
                            Icone::Erro);
        return;
    }
    if (!mensagens().confirmar(QStringLiteral("Tem certeza de que deseja excluir o lançamento?"))) {
        registro.fechar();
        podeEditar_ = false;
        dscDataChange();
        mensagens().atencao(QStringLiteral("A operação foi abortada com sucesso."), Icone::Informacao);
        return;
    }
    const ResultadoExclusao r = LancamentoPagarRepositorio::excluir(coddebito);
    if (r.situacao != ResultadoExclusao::Excluido) {
        mensagens().mostrar(QStringLiteral("Atenção"), r.mensagem, Icone::Erro);
        tentarEAvisar([this] { PesquisarContasAPagar(); });
        return;
    }
    tentarEAvisar([this] { PesquisarContasAPagar(); });
    registro.fechar();
    podeEditar_ = false;
    lblNomeFornecedor->clear();
    lblDescricaoConta->clear();
    dscDataChange();
    mensagens().atencao(QStringLiteral("Registro excluído com sucesso."), Icone::Informacao);
}

void TfrmCadastroContasAPagar::btnSairClick() {
    folha_.reset();
    registro.fechar();
    close();
}

// "Imagem do Documento": the checks of "Salvar" first; then a picture is
// chosen, kept in the documents' folder and recorded in `foto` with the row.
void TfrmCadastroContasAPagar::btnImagemClick() {
    if (registro.vazio() && !registro.editando()) return;
    // The button also works outside editing: an unpaid payable is put into editing first, while a
    // paid one is left alone.
    if (!registro.editando()) {
        if (!registro.valor(QStringLiteral("dtpagamento")).isNull()) return;
        registro.editar();
    }
    const auto checagem = verificarAntesDeGravar();
    if (!checagem) return;
    const QString arquivo = mensagens().abrirArquivo(QStringLiteral("Imagem do Documento"), parametros_.fotos,
                                                     QStringLiteral("Imagens (*.jpg *.jpeg *.png *.bmp)"));
    if (arquivo.isEmpty()) return;
    // The bare file name is recorded when a picture folder is configured, and the full path when
    // it is not. mostrarImagem tells the two apart by whether the path is absolute.
    QString nome = QFileInfo(arquivo).fileName();
    if (!parametros_.fotos.trimmed().isEmpty()) {
        const QDir pasta(parametros_.fotos);
        const QString destino = pasta.filePath(nome);
        // A picture chosen from the folder itself must not be copied: removing the destination
        // would delete the very file that was picked.
        if (QFileInfo(arquivo).absoluteFilePath() != QFileInfo(destino).absoluteFilePath()) {
            // QFile::copy does not write over an existing file, so one with the same name has to
            // go first.
            QFile::remove(destino);
            if (!QFile::copy(arquivo, destino)) {
                mensagens().atencao(QStringLiteral("Não foi possível copiar a imagem para ") + parametros_.fotos);
                return;
            }
        }
    } else {
        nome = arquivo;
    }
    registro.definir(QStringLiteral("foto"), nome);
    // The picture is saved at once along with the other pending changes, including a cheque leaf
    // already picked, and not when the user later presses save.
    const ResultadoGravacao r = LancamentoPagarRepositorio::gravar(gravacaoDoRegistro(checagem->vencimento));
    if (r.situacao != ResultadoGravacao::Gravado) {
        mensagens().atencao(r.mensagem);
        return;
    }
    // The leaf has been written with the payable; keeping it would send it a second time on the
    // next save.
    folha_.reset();
    registro.abrirPorChave(r.coddebito);
    podeEditar_ = true;
    // Editing goes on where the user was, but on a stored row: btnSalvarClick no longer sees a new
    // entry, so it does not settle at once.
    registro.editar();
    tentarEAvisar([this] { PesquisarContasAPagar(); });
    dscDataChange();
}

// Shows the picture named in "foto", or its name as text if the file cannot be loaded. An absolute
// path is used as it stands, otherwise the name is looked up in the configured folder:
// "boleto.png" with the folder "/docs" gives "/docs/boleto.png".
void TfrmCadastroContasAPagar::mostrarImagem() {
    const QString foto = registro.texto(QStringLiteral("foto")).trimmed();
    imgDocumento->clear();
    if (foto.isEmpty()) return;
    const QString caminho = QFileInfo(foto).isAbsolute() ? foto : QDir(parametros_.fotos).filePath(foto);
    QPixmap p(caminho);
    if (p.isNull()) {
        imgDocumento->setText(foto);
        return;
    }
    // Scaled to fit the 180 by 110 label without distortion: a 360 by 440 picture is limited by
    // its height and becomes 90 by 110.
    imgDocumento->setPixmap(p.scaled(imgDocumento->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// ---- the list's context menu ----

void TfrmCadastroContasAPagar::ImpressaoAutorizacaoClick() {
    const int linha = DBGrid1->linhaAtual();
    if (linha < 0) return;
    // Tipo2 goes along with the key because it tells an employee's payable from a supplier's. If
    // no payable comes back, nothing is printed.
    const DadosAutorizacao d =
        lerAutorizacao(qryLista->valor(linha, kChave).toLongLong(), qryLista->valor(linha, QStringLiteral("Tipo2")).toString());
    if (d.coddebito <= 0) return;
    imprimirAutorizacao(RDprint1, d, QDateTime::currentDateTime(), sessao().UsuarioLogin);
}

// Works on the list's current row, not on the record open in "Detalhes", which is neither changed
// nor read again here.
void TfrmCadastroContasAPagar::BaixaContasPagarClick() {
    const int linha = DBGrid1->linhaAtual();
    if (linha < 0) return;
    const qint64 coddebito = qryLista->valor(linha, kChave).toLongLong();
    // Through the settlement menu, hidden, narrowed to this payable by its
    // key; however it ends, the list is read again.
    baixarTituloPagar(this, coddebito);
    tentarEAvisar([this] { PesquisarContasAPagar(); });
}

// The base class has the first say. Enter in the supplier field then runs the lookup and still
// returns false, so the key goes on to its usual effect; the remaining keys are offered to the
// buttons' function keys.
bool TfrmCadastroContasAPagar::FormKeyDown(QKeyEvent* e) {
    if (TfrmModelo::FormKeyDown(e)) return true;
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && edtcodfornec->hasFocus()) {
        edtcodfornecEnter();
        return false; // the focus moves on
    }
    return botoes.teclaDeFuncao(e);
}

} // namespace telvara::pagar

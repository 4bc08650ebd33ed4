/*
 * Lists the rows of cadbanco and edits one of them through a single Registro, which holds the open
 * row and its editing state. Widgets are tied to columns while the tabs are built; afterwards the
 * record's signals decide which controls are enabled and which bank name is shown. Saving hands
 * the changed values to ContaBancariaRepositorio, ends editing and re-reads the list, which also
 * reopens the saved account. The grid and the record are read separately, so a search can reload
 * the grid without moving the record.
 */
#include "receivables/TfrmCadastroBanco.h"
#include "core/Protegido.h"

#include "core/BancoDados.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "receivables/ContaBancariaRepositorio.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"
#include "screens/base/LigacoesCampos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace telvara::receber {

// A QPointer turns null by itself when the form is destroyed, so it can be tested before use.
QPointer<TfrmCadastroBanco> frmCadastroBanco;

namespace {

// The key column, shared by the record, the code field and the lookups in the grid. The SQL in
// lerContas and the column list in montarListagem spell the name out, so a change here has to be
// made there too.
const QString kCodigo = QStringLiteral("codbanco");

} // namespace

TfrmCadastroBanco::TfrmCadastroBanco(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmCadastroBanco"));
    setWindowTitle(QStringLiteral("Cadastro de Banco"));
    resize(900, 640);

    auto* raiz = new QVBoxLayout(Panel2);
    auto* barra = new QHBoxLayout;
    raiz->addLayout(barra);
    botoes = criarBotoesCadastro(Panel2, barra, false);
    botoes.btnNovo->setText(QStringLiteral("Novo "));
    RzPageControl1 = new QTabWidget(Panel2);
    RzPageControl1->setObjectName(QStringLiteral("RzPageControl1"));
    raiz->addWidget(RzPageControl1, 1);

    // abrirLinha later passes a key value alone, so the record has to learn its table and key
    // column here.
    registro.definirTabela(QStringLiteral("cadbanco"), kCodigo);
    // Both builders must run before the connections and the first read below, which use the grid,
    // the search field and the combo boxes they create.
    montarListagem();
    montarDetalhes();

    connect(botoes.btnNovo, &QPushButton::clicked, this, protegido(this, &TfrmCadastroBanco::btnNovoClick));
    connect(botoes.btnAlterar, &QPushButton::clicked, this, protegido(this, &TfrmCadastroBanco::btnAlterarClick));
    connect(botoes.btnSalvar, &QPushButton::clicked, this, protegido(this, &TfrmCadastroBanco::btnSalvarClick));
    connect(botoes.btnCancelar, &QPushButton::clicked, this, protegido(this, &TfrmCadastroBanco::btnCancelarClick));
    connect(botoes.btnExcluir, &QPushButton::clicked, this, protegido(this, &TfrmCadastroBanco::btnExcluirClick));
    connect(botoes.btnSair, &QPushButton::clicked, this, protegido(this, &TfrmCadastroBanco::btnSairClick));
    // dscDataChange dereferences DBGrid1 and edtBusca, so this connection has to come after the
    // tabs are built.
    connect(&registro, &Registro::estadoMudou, this, &TfrmCadastroBanco::dscDataChange);
    // An empty column name passes both tests and so counts as a change of the whole record. The
    // collection type is moved to its first entry only when the box shows nothing and
    // ehContaCobranca rejects the stored value; a value it accepts but the list lacks stays blank
    // instead of being shown as another type.
    connect(&registro, &Registro::valorMudou, this, [this](const QString& c) {
        if (c.isEmpty() || c == QLatin1String("numbanco")) mostrarNomeBanco();
        // A blank or NULL type is no type: shown as "NENHUM".
        if ((c.isEmpty() || c == QLatin1String("numbancoCob")) && cbBancoCobranca->currentIndex() < 0 &&
            !ehContaCobranca(registro.valor(QStringLiteral("numbancoCob"))))
            cbBancoCobranca->setCurrentIndex(0);
    });

    // Opening: the company's name, the bank list, every account.
    lblCedente->setText(QStringLiteral("Cedente: ") + ContaBancariaRepositorio::razaoSocialEmpresa());
    Consulta b = ContaBancariaRepositorio::bancos();
    b.exigir();
    // The blank entry must be first: mostrarNomeBanco falls back to index 0 when the number is
    // empty or not listed.
    cbNomeBanco->addItem(QString(), QVariant());
    while (b.proximo()) cbNomeBanco->addItem(b.valor(1).toString(), b.valor(0).toInt());
    // The bank names are loaded before a record is opened, because the lookup of the name searches
    // this box.
    lerContas();
    // Called directly so that the opening state of the buttons and fields does not depend on a
    // state signal having been sent.
    dscDataChange();
    RzPageControl1->setCurrentWidget(tsListagem);
}

void TfrmCadastroBanco::montarListagem() {
    // The codbanco column is more than display: lerContas and abrirLinha read a row's key from it,
    // so it has to stay in the model.
    const AbaListagem l = abaListagem(RzPageControl1, this, QStringLiteral("BUSCA O BANCO"), QStringLiteral("qryLista"),
                                      {{QStringLiteral("codbanco"), QStringLiteral("CÓDIGO"), 80},
                                       {QStringLiteral("banco"), QStringLiteral("BANCO/CAIXA"), 320},
                                       {QStringLiteral("agencia"), QStringLiteral("AGÊNCIA"), 110},
                                       {QStringLiteral("contacorrente"), QStringLiteral("NUM. CONTA"), 150},
                                       {QStringLiteral("numbanco"), QStringLiteral("NUM. BANCO"), 110}},
                                      [this] { edtBuscaChange(); });
    tsListagem = l.aba;
    edtBusca = l.busca;
    qryLista = l.modelo;
    DBGrid1 = l.grade;
    connect(DBGrid1, &Grade::escolhido, this, protegido(this, &TfrmCadastroBanco::abrirLinha));
}

// Creates a text field, ties it to its column and enters it in two collections: campos_, for
// finding it by column, and editaveis_, for switching it with the editing state. A width of zero
// or less leaves the default length limit. Text is upper case unless the caller passes false, as
// the two folder fields do so that a path keeps its case.
QLineEdit* TfrmCadastroBanco::novoCampo(QWidget* pai, const QString& coluna, int largura, bool maiusculas) {
    auto* e = campo(pai, QStringLiteral("edt") + coluna);
    if (largura > 0) e->setMaxLength(largura);
    registro.ligar(e, coluna, maiusculas ? Registro::Caixa::Maiusculas : Registro::Caixa::Livre);
    campos_.insert(coluna, e);
    editaveis_ << e;
    return e;
}

// Builds the two inner tabs and ties their inputs to the record. Fields made by novoCampo enter
// the collections by themselves; money fields and combo boxes are tied by hand, so a new one must
// also be added to editaveis_, or dscDataChange would not switch it with the others.
void TfrmCadastroBanco::montarDetalhes() {
    tsDetalhes = new QWidget;
    tsDetalhes->setObjectName(QStringLiteral("tsDetalhes"));
    RzPageControl1->addTab(tsDetalhes, QStringLiteral("Detalhes"));
    auto* dv = new QVBoxLayout(tsDetalhes);
    RzPageControl2 = new QTabWidget(tsDetalhes);
    RzPageControl2->setObjectName(QStringLiteral("RzPageControl2"));
    dv->addWidget(RzPageControl2);

    // ---- Dados do Banco ----
    tsDadosBanco = new QWidget;
    tsDadosBanco->setObjectName(QStringLiteral("tsDadosBanco"));
    RzPageControl2->addTab(tsDadosBanco, QStringLiteral("Dados do Banco"));
    auto* bv = new QVBoxLayout(tsDadosBanco);
    auto* topo = new QGridLayout;
    bv->addLayout(topo);
    auto* edtCodigo = campoSomenteLeitura(tsDadosBanco, QStringLiteral("edtcodbanco"));
    // The code is tied and findable by column but left out of editaveis_, so entering editing mode
    // does not touch it.
    ligarInteiro(registro, edtCodigo, kCodigo);
    campos_.insert(kCodigo, edtCodigo);
    topo->addWidget(new QLabel(QStringLiteral("Código"), tsDadosBanco), 0, 0);
    topo->addWidget(edtCodigo, 1, 0);
    topo->addWidget(new QLabel(QStringLiteral("Saldo Inicial"), tsDadosBanco), 0, 1);
    auto* edtSaldo = campo(tsDadosBanco, QStringLiteral("edtSaldoInicial"));
    ligarDinheiro(registro, edtSaldo, QStringLiteral("SaldoInicial"), mascaras::Valor);
    // btnSalvarClick fetches this field by exactly this column name and dereferences the result,
    // so the entry is required. The same holds for TaxaJuros and Multa below.
    campos_.insert(QStringLiteral("SaldoInicial"), edtSaldo);
    editaveis_ << edtSaldo;
    topo->addWidget(edtSaldo, 1, 1);
    topo->addWidget(new QLabel(QStringLiteral("Banco ou Caixa:"), tsDadosBanco), 0, 2);
    topo->addWidget(novoCampo(tsDadosBanco, QStringLiteral("banco"), 60), 1, 2);
    topo->setColumnStretch(2, 1);
    topo->addWidget(new QLabel(QStringLiteral("Tipo:"), tsDadosBanco), 0, 3);
    cbTipo = lista(tsDadosBanco, QStringLiteral("cbTipo"));
    // The two lists run in parallel: CAIXA is stored as S and BANCO as N, so their order must be
    // kept in step.
    registro.ligar(cbTipo, QStringLiteral("caixa"), {QStringLiteral("CAIXA"), QStringLiteral("BANCO")},
                   {QStringLiteral("S"), QStringLiteral("N")});
    editaveis_ << cbTipo;
    topo->addWidget(cbTipo, 1, 3);

    auto* conta = new QGroupBox(QStringLiteral("Dados da Conta:"), tsDadosBanco);
    conta->setObjectName(QStringLiteral("grpDadosConta"));
    bv->addWidget(conta);
    auto* cg = new QGridLayout(conta);
    const QList<std::tuple<QString, QString, int>> linha1 = {
        {QStringLiteral("Agência"), QStringLiteral("agencia"), 10},
        {QStringLiteral("Dígito Agência"), QStringLiteral("DigitoAgencia"), 2},
        {QStringLiteral("Conta Corrente"), QStringLiteral("contacorrente"), 20},
        {QStringLiteral("Dígito BACEN"), QStringLiteral("DigConta"), 2},
        {QStringLiteral("Código Tabela BACEN"), QStringLiteral("CodBacen"), 10},
    };
    int col = 0;
    for (const auto& [titulo, coluna, largura] : linha1) {
        cg->addWidget(new QLabel(titulo, conta), 0, col);
        cg->addWidget(novoCampo(conta, coluna, largura), 1, col);
        ++col;
    }
    cg->addWidget(new QLabel(QStringLiteral("Núm. Banco"), conta), 2, 0);
    auto* edtNumBanco = novoCampo(conta, QStringLiteral("numbanco"), 5);
    cg->addWidget(edtNumBanco, 3, 0);
    cg->addWidget(new QLabel(QStringLiteral("Nome do Banco"), conta), 2, 1);
    cbNomeBanco = lista(conta, QStringLiteral("cbNomeBanco"));
    editaveis_ << cbNomeBanco;
    cg->addWidget(cbNomeBanco, 3, 1, 1, 2);
    // activated comes from a choice by the user and not from setCurrentIndex, so mostrarNomeBanco
    // can move this box without a value being written back to the record.
    connect(cbNomeBanco, &QComboBox::activated, this, protegido([this](int i) {
        const QVariant codigo = cbNomeBanco->itemData(i);
        // The number is stored as text filled to three digits: 1 becomes 001 and 33 becomes 033.
        // The blank entry carries no valid data, so picking it leaves numbanco unchanged.
        if (registro.editando() && codigo.isValid())
            registro.definir(QStringLiteral("numbanco"), QString::number(codigo.toInt()).rightJustified(3, u'0'));
        // Brings the box back in line with the record, for instance to the bank still stored after
        // the blank entry was picked.
        mostrarNomeBanco();
    }));
    cg->addWidget(new QLabel(QStringLiteral("Banco Emissão DUPLICATA"), conta), 2, 3);
    cbBancoCobranca = lista(conta, QStringLiteral("cbBancoCobranca"));
    QStringList textos, valores;
    // Labels and stored values are filled in the same pass so that equal positions belong
    // together. The values are turned into text, the form in which the record's list binding takes
    // them.
    for (const TipoCobranca& t : tiposCobranca()) {
        textos << t.rotulo;
        valores << QString::number(t.valor);
    }
    registro.ligar(cbBancoCobranca, QStringLiteral("numbancoCob"), textos, valores);
    editaveis_ << cbBancoCobranca;
    cg->addWidget(cbBancoCobranca, 3, 3);
    cg->addWidget(new QLabel(QStringLiteral("Layout Impressão DUPLICATA"), conta), 2, 4);
    cbLayout = lista(conta, QStringLiteral("cbLayout"));
    // The lists are reused, and without clearing them the layouts would follow the collection
    // types already in them.
    textos.clear();
    valores.clear();
    for (const OpcaoTexto& o : layoutsBoleto()) {
        textos << o.rotulo;
        valores << o.valor;
    }
    registro.ligar(cbLayout, QStringLiteral("LayoutImpBoleto"), textos, valores);
    editaveis_ << cbLayout;
    cg->addWidget(cbLayout, 3, 4);

    auto* boleto = new QGroupBox(QStringLiteral("Dados Boleto:"), tsDadosBanco);
    boleto->setObjectName(QStringLiteral("grpDadosBoleto"));
    bv->addWidget(boleto);
    auto* bg = new QGridLayout(boleto);
    lblCedente = rotulo(boleto, QStringLiteral("lblCedente"), QStringLiteral("Cedente: "));
    bg->addWidget(lblCedente, 0, 0, 1, 5);
    const QList<std::tuple<QString, QString, int>> linha2 = {
        {QStringLiteral("Carteira"), QStringLiteral("Carteira"), 10},
        {QStringLiteral("Nosso Num. Atual"), QStringLiteral("NossoNumAtual"), 20},
        {QStringLiteral("Convênio"), QStringLiteral("Convennio"), 20},
    };
    col = 0;
    for (const auto& [titulo, coluna, largura] : linha2) {
        bg->addWidget(new QLabel(titulo, boleto), 1, col);
        bg->addWidget(novoCampo(boleto, coluna, largura), 2, col);
        ++col;
    }
    bg->addWidget(new QLabel(QStringLiteral("%Taxa de Juros/Mês:"), boleto), 1, 3);
    auto* edtJuros = campo(boleto, QStringLiteral("edtTaxaJuros"));
    // The mask has four decimal places, so a monthly rate of 0.0333 is shown in full.
    ligarDinheiro(registro, edtJuros, QStringLiteral("TaxaJuros"), QStringLiteral("#,##0.0000"));
    campos_.insert(QStringLiteral("TaxaJuros"), edtJuros);
    editaveis_ << edtJuros;
    bg->addWidget(edtJuros, 2, 3);
    bg->addWidget(new QLabel(QStringLiteral("Multa por Atraso:"), boleto), 1, 4);
    auto* edtMulta = campo(boleto, QStringLiteral("edtMulta"));
    ligarDinheiro(registro, edtMulta, QStringLiteral("Multa"), mascaras::Valor);
    campos_.insert(QStringLiteral("Multa"), edtMulta);
    editaveis_ << edtMulta;
    bg->addWidget(edtMulta, 2, 4);
    // Covers the columns mensagem01 to mensagem04 on grid rows 3 to 6, which is why the folder
    // fields start at row 7. A fifth line would need those rows moved.
    for (int i = 1; i <= 4; ++i) {
        const QString coluna = QStringLiteral("mensagem0%1").arg(i);
        bg->addWidget(new QLabel(QStringLiteral("Mensagem Linha %1").arg(i), boleto), 2 + i, 0);
        bg->addWidget(novoCampo(boleto, coluna, 200), 2 + i, 1, 1, 4);
    }
    bg->addWidget(new QLabel(QStringLiteral("Pasta Arquivo Remessa:"), boleto), 7, 0);
    bg->addWidget(novoCampo(boleto, QStringLiteral("pastaremessa"), 200, false), 7, 1, 1, 4);
    bg->addWidget(new QLabel(QStringLiteral("Pasta Arquivo Retorno:"), boleto), 8, 0);
    bg->addWidget(novoCampo(boleto, QStringLiteral("pastaretorno"), 200, false), 8, 1, 1, 4);
    bg->addWidget(new QLabel(QStringLiteral("Espécie Documento"), boleto), 9, 0);
    cbEspecie = lista(boleto, QStringLiteral("cbEspecie"));
    textos.clear();
    valores.clear();
    for (const OpcaoTexto& o : especiesDocumento()) {
        textos << o.rotulo;
        valores << o.valor;
    }
    registro.ligar(cbEspecie, QStringLiteral("Especie"), textos, valores);
    editaveis_ << cbEspecie;
    bg->addWidget(cbEspecie, 9, 1, 1, 2);
    bv->addStretch();

    // ---- Dados do Cedente ----
    tsDadosCedente = new QWidget;
    tsDadosCedente->setObjectName(QStringLiteral("tsDadosCedente"));
    RzPageControl2->addTab(tsDadosCedente, QStringLiteral("Dados do Cedente"));
    auto* cgv = new QGridLayout(tsDadosCedente);
    const QList<std::tuple<QString, QString, int>> cedente = {
        {QStringLiteral("Razão Social"), QStringLiteral("razao"), 100},
        {QStringLiteral("CNPJ"), QStringLiteral("cnpj"), 20},
        {QStringLiteral("Endereço"), QStringLiteral("endereco"), 100},
        {QStringLiteral("Número"), QStringLiteral("numero"), 10},
        {QStringLiteral("Bairro"), QStringLiteral("bairro"), 60},
        {QStringLiteral("Cidade"), QStringLiteral("cidade"), 60},
        {QStringLiteral("UF"), QStringLiteral("uf"), 2},
        {QStringLiteral("CEP"), QStringLiteral("Cep"), 10},
        {QStringLiteral("Telefone"), QStringLiteral("Telefone"), 20},
    };
    int l = 0;
    for (const auto& [titulo, coluna, largura] : cedente) {
        cgv->addWidget(new QLabel(titulo, tsDadosCedente), l, 0);
        cgv->addWidget(novoCampo(tsDadosCedente, coluna, largura), l, 1);
        ++l;
    }
    // After the loop l is one past the last field, 9 for the nine entries, so spare height goes to
    // an empty row below them.
    cgv->setRowStretch(l, 1);
    cgv->setColumnStretch(1, 1);
}

// Matches by numeric value and not by text, so "001" and " 1 " both find the entry whose data is
// 1. Text that is no number converts to 0, and zero, negative or unlisted numbers select the blank
// entry.
void TfrmCadastroBanco::mostrarNomeBanco() {
    const int numero = registro.texto(QStringLiteral("numbanco")).trimmed().toInt();
    const int i = numero > 0 ? cbNomeBanco->findData(numero) : 0;
    cbNomeBanco->setCurrentIndex(i < 0 ? 0 : i);
}

// Reloads the grid for the current search text and, outside editing, opens one account and marks
// its row. posicionarEm is the code to open; zero or less means the first row listed. If the
// search hides the requested account, say code 7, the record still opens on 7 but no row gets
// selected.
void TfrmCadastroBanco::lerContas(int posicionarEm) {
    Consulta q = ContaBancariaRepositorio::lista(edtBusca->text());
    if (!q.executar()) return; // the list stays as it was
    qryLista->carregar(q);
    // During editing just the grid is refreshed, since opening a record here would replace the one
    // being changed.
    if (registro.editando()) return;
    int codigo = posicionarEm;
    if (codigo <= 0 && qryLista->linhas() > 0) codigo = qryLista->valor(0, kCodigo).toInt();
    // With no rows and no requested code the query still runs, with 0, so that the former account
    // does not stay open beside an empty list.
    registro.abrir(QStringLiteral("SELECT * FROM cadbanco WHERE codbanco = :c"), {{QStringLiteral("c"), codigo}});
    for (int i = 0; i < qryLista->linhas(); ++i)
        if (qryLista->valor(i, kCodigo).toInt() == codigo) DBGrid1->selecionarLinha(i);
}

// Reads again whenever the window is shown, returning to the account that was open. A code that
// converts to 0 makes lerContas take the first row, and an edit in progress is left alone.
void TfrmCadastroBanco::showEvent(QShowEvent* e) {
    TfrmModelo::showEvent(e);
    if (!registro.editando()) lerContas(registro.valor(kCodigo).toInt());
}

// Unlike lerContas, this leaves the record where it is, so typing narrows the grid without
// changing the account in the details. A query that fails keeps the rows already listed.
void TfrmCadastroBanco::edtBuscaChange() {
    Consulta q = ContaBancariaRepositorio::lista(edtBusca->text());
    if (!q.executar()) return;
    qryLista->carregar(q);
}

// Opens the account of the chosen row and brings its first details tab forward. A choice made
// during editing is ignored, because loading another row would displace the pending values.
void TfrmCadastroBanco::abrirLinha(int linha) {
    if (registro.editando() || linha < 0) return;
    registro.abrirPorChave(qryLista->valor(linha, kCodigo));
    RzPageControl1->setCurrentWidget(tsDetalhes);
    RzPageControl2->setCurrentWidget(tsDadosBanco);
    // Whether an account is open may have changed while the editing state did not, so the buttons
    // are worked out again here.
    dscDataChange();
}

// Puts the screen into one of two states, editing or browsing. The grid and search field are
// locked in the first, so the record cannot be moved under the user, and the input fields are
// locked in the second. While browsing, two of the buttons also need an open account.
void TfrmCadastroBanco::dscDataChange() {
    const bool editando = registro.editando();
    if (editando)
        botoes.habilitar(false, false, true, true, false, false);
    else {
        const bool temConta = !registro.vazio();
        botoes.habilitar(true, temConta, false, false, temConta, true);
    }
    for (QWidget* w : std::as_const(editaveis_)) w->setEnabled(editando);
    DBGrid1->setEnabled(!editando);
    edtBusca->setEnabled(!editando);
}

void TfrmCadastroBanco::btnNovoClick() {
    // Starting values are given as the stored codes, not the labels: N in caixa is what cbTipo
    // shows as BANCO, and both zeros are text like the values of the tied lists.
    registro.inserir({{QStringLiteral("Especie"), QStringLiteral("DM")},
                      {QStringLiteral("caixa"), QStringLiteral("N")},
                      {QStringLiteral("numbancoCob"), QStringLiteral("0")},
                      {QStringLiteral("LayoutImpBoleto"), QStringLiteral("0")}});
    RzPageControl1->setCurrentWidget(tsDetalhes);
    RzPageControl2->setCurrentWidget(tsDadosBanco);
    campos_.value(QStringLiteral("banco"))->setFocus();
}

void TfrmCadastroBanco::btnAlterarClick() {
    // When the record does not enter editing, the tabs and the focus stay as they are.
    if (!registro.editar()) return;
    RzPageControl1->setCurrentWidget(tsDetalhes);
    campos_.value(QStringLiteral("banco"))->setFocus();
}

// Checks the numeric fields, collects the changed values, writes them, then leaves editing and
// reads the list again. A failure up to and including the write returns with the record still in
// editing, so what was typed is not lost.
void TfrmCadastroBanco::btnSalvarClick() {
    for (const auto& [coluna, titulo] : {std::pair{QStringLiteral("SaldoInicial"), QStringLiteral("Saldo Inicial")},
                                         std::pair{QStringLiteral("TaxaJuros"), QStringLiteral("Taxa de Juros")},
                                         std::pair{QStringLiteral("Multa"), QStringLiteral("Multa por Atraso")}}) {
        QLineEdit* e = campos_.value(coluna);
        // A blank field passes as having no value. Any other text must convert to Dinheiro after
        // trimming; the first that does not gets the message and the focus, and the later fields
        // are not tested.
        if (!e->text().trimmed().isEmpty() && !Dinheiro::deTexto(e->text().trimmed())) {
            mensagens().atencao(QStringLiteral("O valor de \"%1\" não é um número.").arg(titulo));
            e->setFocus();
            return;
        }
    }
    const QList<QPair<QString, QVariant>> valores = registro.valoresAlterados();
    // Code 0 stands for a new account. Otherwise the key comes from the original value, so the row
    // written is the one that was read.
    const int codigo = registro.estado() == Registro::Estado::Inserindo ? 0 : registro.valorOriginal(kCodigo).toInt();
    ResultadoConta r;
    if (!tentarEAvisar([&] { r = ContaBancariaRepositorio::gravar(codigo, valores); })) return;
    if (r.situacao != ResultadoConta::Feito) {
        mensagens().atencao(r.mensagem);
        return; // stays in editing: changed and saved again, or cancelled
    }
    // The values are already written, so cancelling here just ends the editing state. It must come
    // before lerContas, which returns early during editing and would not reopen the account.
    registro.cancelar();
    try {
        // The code is taken from the result because a new account was sent with 0 and has no code
        // of its own in this method.
        lerContas(r.codbanco);
    } catch (const ErroBanco&) {
        // the row is written; a failed re-read leaves the list as it was
    }
}

void TfrmCadastroBanco::btnCancelarClick() {
    registro.cancelar();
    // Cancelling an insertion can leave no account open, so the buttons that need one are worked
    // out again.
    dscDataChange();
}

void TfrmCadastroBanco::btnExcluirClick() {
    if (registro.editando() || registro.vazio()) return;
    if (!mensagens().confirmar(QStringLiteral("Tem certeza de que quer excluir esse registro?"))) return;
    ResultadoConta r;
    try {
        // A database error is shown and ends the deletion here, as does an account found to be in
        // use; in both cases the record stays open.
        r = ContaBancariaRepositorio::excluir(registro.valor(kCodigo).toInt());
    } catch (const ErroBanco& e) {
        mensagens().mostrar(QStringLiteral("Erro"), e.texto(), Icone::Erro);
        return;
    }
    if (r.situacao == ResultadoConta::EmUso) {
        mensagens().mostrar(QStringLiteral("Informação."), r.mensagem, Icone::Informacao);
        return;
    }
    // No position is passed, so the first account still listed is opened in place of the deleted
    // one.
    lerContas();
}

void TfrmCadastroBanco::btnSairClick() {
    registro.fechar();
    close();
}

bool TfrmCadastroBanco::FormKeyDown(QKeyEvent* e) {
    // The base form gets the key first. What it does not take goes to the button set, whose answer
    // tells whether the key was handled.
    if (TfrmModelo::FormKeyDown(e)) return true;
    return botoes.teclaDeFuncao(e);
}

} // namespace telvara::receber

/*
 * Supplier screen built around one record object, registro, which holds the open row of cadfornec
 * while the bound fields of two tabs show and change it. A row chosen in the list is opened by its
 * key; Novo or Editar then unlocks the fields and locks the list, and saving, cancelling or
 * deleting turns this round again. Leaving certain fields runs checks that can clear a value, fill
 * others or open a look-up dialog, and Salvar repeats the document checks before anything is
 * written. The text fields are found by name, and the widgets that unlock together are gathered in
 * dados_ as the tabs are built, so the tabs must exist before the first reading of the list.
 */
#include "payables/TfrmCadastroFornecedores.h"

#include "brasil/Documentos.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/TextoGravavel.h"
#include "payables/ExportacaoFornecedores.h"
#include "payables/PainelLancamentosFornecedor.h"
#include "payables/TfrmFornecConsultaCNPJ.h"
#include "payables/TfrmProcMunicipiosFornec.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/AoSair.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"
#include "screens/base/LigacoesCampos.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace telvara::pagar {

QPointer<TfrmCadastroFornecedores> frmCadastroFornecedores;

namespace {

// Says how novoCampo ties a field to the record. Texto, Maiusculas and Minusculas all become a
// plain text binding and differ only in letter case; SoLeitura fields stay disabled even while
// editing.
enum Tipo { Texto, Maiusculas, Minusculas, Mascara, Inteiro, SoLeitura };

const QString kAtencao = QStringLiteral("Atenção");

// The captions of the list's text box by filter.
const QStringList& rotulosPesquisa() {
    // The order must match the radio buttons of rgFiltro and the numbers in filtro(): 0 trade
    // name, 1 legal name, 2 CNPJ, 3 CPF. A new filter has to be added in all three places.
    static const QStringList r = {QStringLiteral("Digite o Nome do Fantasia Fornecedor:"),
                                  QStringLiteral("Digite a Razão Social do Fornecedor:"),
                                  QStringLiteral("Digite o CNPJ Fornecedor:"), QStringLiteral("Digite o CPF Fornecedor:")};
    return r;
}

// Used instead of an emptiness test because a masked field can hold its punctuation with nothing
// typed: "..." with a slash and a dash is not empty, yet has no digits and counts as no document.
bool semDigitos(const QString& t) { return !temDigito(t); }

// Reads the street types again when the list is opened with the mouse.
class AoClicar : public QObject {
public:
    // The parent given here owns the filter and deletes it, so the caller keeps no pointer.
    AoClicar(QObject* pai, std::function<void()> acao) : QObject(pai), acao_(std::move(acao)) {}
    // Returning false lets the press go on to the combo box, so the action refills the list first
    // and the box then opens with the new items.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress) acao_();
        return false;
    }

private:
    std::function<void()> acao_;
};

} // namespace

// The tabs appear in the order they are added: Dados, Extras, Lançamentos, Listagem. The signals
// are connected after all widgets exist, and the first search comes last because it fills the grid
// and sets the buttons.
TfrmCadastroFornecedores::TfrmCadastroFornecedores(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmCadastroFornecedores"));
    setWindowTitle(QStringLiteral("Cadastro de Fornecedores"));
    resize(1300, 620);

    const MolduraCadastro moldura = criarMolduraCadastro(Panel2, false);
    botoes = moldura.botoes;
    PageControl1 = moldura.abas;

    // codfornec is the key column; abrirFornecedor opens records by it, and codigoProprio and
    // btnExcluirClick read its original value.
    registro.definirTabela(QStringLiteral("cadfornec"), QStringLiteral("codfornec"));
    montarDados();
    montarExtras();
    tsLancamentos = new QWidget;
    tsLancamentos->setObjectName(QStringLiteral("tsLancamentos"));
    PageControl1->addTab(tsLancamentos, QStringLiteral("Lançamentos"));
    painelLancamentos = new PainelLancamentosFornecedor(tsLancamentos);
    (new QVBoxLayout(tsLancamentos))->addWidget(painelLancamentos);
    montarListagem();

    connect(botoes.btnNovo, &QPushButton::clicked, this, protegido(this, &TfrmCadastroFornecedores::btnNovoClick));
    connect(botoes.btnAlterar, &QPushButton::clicked, this, protegido(this, &TfrmCadastroFornecedores::btnEditarClick));
    connect(botoes.btnSalvar, &QPushButton::clicked, this, protegido(this, &TfrmCadastroFornecedores::btnSalvarClick));
    connect(botoes.btnCancelar, &QPushButton::clicked, this,
            protegido(this, &TfrmCadastroFornecedores::btnCancelarClick));
    connect(botoes.btnExcluir, &QPushButton::clicked, this,
            protegido(this, &TfrmCadastroFornecedores::btnExcluirClick));
    connect(botoes.btnSair, &QPushButton::clicked, this, protegido([this] { close(); }));
    // cbTipoLogradouro is not bound with registro.ligar like the other lists, because its items
    // are read from the database and may be replaced at run time. This connection keeps it in step
    // with the record; a change reported without a column name is treated as one that may concern
    // it.
    connect(&registro, &Registro::valorMudou, this, [this](const QString& coluna) {
        if (coluna.isEmpty() || coluna.compare(QLatin1String("TipoLogradouro"), Qt::CaseInsensitive) == 0)
            mostrarTipoLogradouro();
    });

    // Opening: the stored street and district types repaired, "Fantasia",
    // "Dados" in front, the list read.
    FornecedorRepositorio::normalizarTipos();
    lerTiposLogradouro();
    PageControl1->setCurrentWidget(tsDados);
    // Locks the fields before the first search; pesquisar then sets the buttons once more for
    // browsing, so the two calls must keep this order.
    voltarANavegar();
    pesquisar();
}

TfrmCadastroFornecedores::~TfrmCadastroFornecedores() = default;

// Creates a line edit, binds it to a column of registro and files it under its name, so that later
// code can reach it with campo(name). The caller only has to place it in a layout. A size of 0
// means no limit is set here, and a null mask means free text.
QLineEdit* TfrmCadastroFornecedores::novoCampo(QWidget* pai, const char* nome, const QString& coluna, int tipo,
                                               int tamanho, const char* mascara) {
    auto* e = telvara::campo(pai, QLatin1String(nome));
    if (mascara) e->setInputMask(QLatin1String(mascara));
    // With an input mask the length already follows from the mask, so a size is applied only to
    // unmasked fields.
    if (tamanho > 0 && !mascara) e->setMaxLength(tamanho);
    // Maiusculas and Minusculas fall through to the text binding here; their difference is carried
    // by the letter case chosen next.
    const TipoCampo ligacao = tipo == Mascara     ? TipoCampo::Mascara
                              : tipo == Inteiro   ? TipoCampo::Inteiro
                              : tipo == SoLeitura ? TipoCampo::SoLeitura
                                                  : TipoCampo::Texto;
    const Registro::Caixa caixa = tipo == Maiusculas   ? Registro::Caixa::Maiusculas
                                  : tipo == Minusculas ? Registro::Caixa::Minusculas
                                                       : Registro::Caixa::Livre;
    ligarPorTipo(registro, e, coluna, ligacao, caixa);
    // A read-only field is disabled once and kept out of dados_, so liberarCampos cannot unlock
    // it. Its value changes only through the record, as when aplicarMunicipio fills the city.
    if (tipo == SoLeitura) e->setEnabled(false);
    campos_.insert(QLatin1String(nome), e);
    if (tipo != SoLeitura) dados_ << e;
    return e;
}

// Builds the main tab from a table of fields, then adds two drop-downs that continue the same
// two-column flow, and finally connects the checks that run on leaving a field.
void TfrmCadastroFornecedores::montarDados() {
    tsDados = new QWidget;
    tsDados->setObjectName(QStringLiteral("tsDados"));
    PageControl1->addTab(tsDados, QStringLiteral("Dados"));
    auto* v = new QVBoxLayout(tsDados);
    auto* g = new QGridLayout;
    v->addLayout(g);
    // One row per field: object name, caption, column, kind from Tipo, maximum length and input
    // mask. Masked rows give length 0, and the end of the mask after the semicolon names the
    // character shown for blanks.
    struct Def {
        const char* nome;
        const char* rotulo;
        const char* coluna;
        int tipo;
        int tamanho;
        const char* mascara;
    };
    // Two columns of label and field, in the order the cursor walks them.
    static const Def kCampos[] = {
        {"edtCodigo", "Código:", "codfornec", SoLeitura, 0, nullptr},
        {"edtFornecedor", "Razão Social do Fornecedor:", "fornecedor", Maiusculas, 100, nullptr},
        {"edtFantasia", "Nome Fantasia:", "fantasia", Maiusculas, 100, nullptr},
        {"edtCNPJ", "CNPJ:", "cgc", Mascara, 0, "99.999.999/9999-99;_"},
        {"edtIE", "Inscrição Estadual:", "ie", Maiusculas, 25, nullptr},
        {"edtCPF", "CPF:", "cpf", Mascara, 0, "999.999.999-99;_"},
        {"edtEndereco", "Endereço:", "endereco", Maiusculas, 100, nullptr},
        {"edtNumero", "Número:", "numero", Maiusculas, 10, nullptr},
        {"edtComplemento", "Complemento:", "complemento", Maiusculas, 60, nullptr},
        {"edtBairro", "Bairro:", "bairro", Maiusculas, 60, nullptr},
        {"edtCodMunicipio", "Cód. Municipio:", "codmunicipio", Inteiro, 9, nullptr},
        {"edtCidade", "Cidade:", "cidade", SoLeitura, 0, nullptr},
        {"edtUF", "UF", "uf", SoLeitura, 0, nullptr},
        {"edtCodPais", "Cód. País:", "codpais", SoLeitura, 0, nullptr},
        {"edtCEP", "CEP:", "cep", Mascara, 0, "99.999-999;_"},
        {"edtTel1", "Telefone 1", "tel1", Texto, 14, nullptr},
        {"edtTel2", "Telefone 2", "tel2", Texto, 14, nullptr},
        {"edtFax", "Fax:", "tel3", Texto, 14, nullptr},
        {"edtContato", "Contato:", "contato", Maiusculas, 60, nullptr},
        {"edtTelContato", "Tel.Contato:", "telcontato", Texto, 14, nullptr},
        {"edtEmail", "E-mail:", "email", Minusculas, 100, nullptr},
        {"edtPrazoEntrega", "Prazo de Entrega de Mercadorias:", "diasentregamercadoria", Inteiro, 5, nullptr},
        {"edtSuframa", "SUFRAMA:", "suframa", Maiusculas, 20, nullptr},
        {"edtCEI", "CEI:", "cei", Maiusculas, 20, nullptr},
        {"edtNIT", "NIT:", "nit", Maiusculas, 20, nullptr},
        {"edtIEST", "Insc. Substituição:", "ie_st", Maiusculas, 25, nullptr},
        {"edtInscMunicipal", "Insc. Municipal:", "insc_municipal", Maiusculas, 25, nullptr},
        {"edtTipoMaterial", "Tipo de Material:", "TipoMaterial", Maiusculas, 60, nullptr},
    };
    int i = 0;
    // Places a caption and its widget in the next free cell pair. The counter i is shared by the
    // table loop and the two drop-downs below, so calling order decides position.
    auto colocar = [&](const QString& texto, QWidget* w) {
        // Two pairs per row, each taking two grid columns. The CNPJ field is the fourth, so i = 3
        // gives row 1 with its label in column 2 and the field in column 3; after the 28 table
        // rows, cbAtivo has i = 28 and starts row 14.
        const int linha = i / 2, col = (i % 2) * 2;
        g->addWidget(new QLabel(texto, tsDados), linha, col);
        g->addWidget(w, linha, col + 1);
        ++i;
    };
    for (const Def& d : kCampos)
        colocar(QString::fromUtf8(d.rotulo),
                novoCampo(tsDados, d.nome, QLatin1String(d.coluna), d.tipo, d.tamanho, d.mascara));
    campo(QStringLiteral("edtCEI"))->setToolTip(QStringLiteral("Número de Inscrição no Cadastro Específico do INSS"));

    cbAtivo = lista(tsDados, QStringLiteral("cbAtivo"));
    // The two lists run in parallel: the first holds what the user sees, the second what the
    // column stores, so "Sim" goes with "S". Both must keep the same order and length.
    registro.ligar(cbAtivo, QStringLiteral("ativo"), {QStringLiteral("Sim"), QStringLiteral("Não")},
                   {QStringLiteral("S"), QStringLiteral("N")});
    colocar(QStringLiteral("Ativo:"), cbAtivo);
    cbClassificacao = lista(tsDados, QStringLiteral("cbClassificacao"));
    registro.ligar(cbClassificacao, QStringLiteral("Classificacao"),
                   {QStringLiteral("Mercadoria"), QStringLiteral("Serviços"), QStringLiteral("Diversos")},
                   {QStringLiteral("M"), QStringLiteral("S"), QStringLiteral("D")});
    colocar(QStringLiteral("Classificação:"), cbClassificacao);
    // novoCampo adds only line edits to dados_, so drop-downs must be added by hand or they would
    // not follow liberarCampos.
    dados_ << cbAtivo << cbClassificacao;
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    auto* h = new QHBoxLayout;
    btnTransformarCliente = botao(tsDados, QStringLiteral("btnTransformarCliente"), QStringLiteral("Tranformar em Cliente"));
    h->addWidget(btnTransformarCliente);
    h->addStretch();
    v->addLayout(h);
    v->addStretch();
    connect(btnTransformarCliente, &QPushButton::clicked, this,
            protegido(this, &TfrmCadastroFornecedores::btnTransformarClienteClick));

    // Wraps a leaving check so that it acts only while the record is being edited. Moving through
    // the screen while browsing then raises no question and changes no value.
    auto aoSairEditando = [this](const char* nome, void (TfrmCadastroFornecedores::*acao)()) {
        aoSair(this, campo(QLatin1String(nome)), protegido([this, acao] {
                   if (registro.editando()) (this->*acao)();
               }));
    };
    aoSairEditando("edtFornecedor", &TfrmCadastroFornecedores::edtFornecedorExit);
    aoSairEditando("edtCNPJ", &TfrmCadastroFornecedores::edtCNPJExit);
    aoSairEditando("edtCPF", &TfrmCadastroFornecedores::edtCPFExit);
    aoSairEditando("edtCodMunicipio", &TfrmCadastroFornecedores::edtCodMunicipioExit);
}

// Builds the tab with the street and district types, the accounting codes and two bank accounts.
// It must run before lerTiposLogradouro, which fills the drop-down created here.
void TfrmCadastroFornecedores::montarExtras() {
    tsExtras = new QWidget;
    tsExtras->setObjectName(QStringLiteral("tsExtras"));
    PageControl1->addTab(tsExtras, QStringLiteral("Extras"));
    auto* v = new QVBoxLayout(tsExtras);
    auto* g = new QGridLayout;
    v->addLayout(g);

    cbTipoLogradouro = lista(tsExtras, QStringLiteral("cbTipoLogradouro"));
    cbTipoLogradouro->installEventFilter(new AoClicar(this, protegido([this] { lerTiposLogradouro(); })));
    // Qt emits activated only for a choice made by the user, so setting the index in
    // mostrarTipoLogradouro does not write back to the record. The item's code, not its position,
    // is stored, and as text. Outside editing the choice is undone by showing the record's value
    // again.
    connect(cbTipoLogradouro, &QComboBox::activated, this, protegido([this](int i) {
                if (registro.editando())
                    registro.definir(QStringLiteral("TipoLogradouro"),
                                     QString::number(cbTipoLogradouro->itemData(i).toInt()));
                else
                    mostrarTipoLogradouro();
            }));
    cbTipoBairro = lista(tsExtras, QStringLiteral("cbTipoBairro"));
    QStringList posicoes;
    // The stored value is the position in the list counted from 1, as text, so the first type is
    // "1", the value btnNovoClick gives a new supplier. Reordering tiposDeBairro would change the
    // meaning of stored rows.
    for (int i = 1; i <= tiposDeBairro().size(); ++i) posicoes << QString::number(i);
    registro.ligar(cbTipoBairro, QStringLiteral("TipoBairro"), tiposDeBairro(), posicoes);
    g->addWidget(new QLabel(QStringLiteral("Tp. Logradouro:"), tsExtras), 0, 0);
    g->addWidget(cbTipoLogradouro, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Tp. de Bairro:"), tsExtras), 0, 2);
    g->addWidget(cbTipoBairro, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Cod. Conta Remetente/Prestador:"), tsExtras), 1, 0);
    g->addWidget(novoCampo(tsExtras, "edtCodContaPrestador", QStringLiteral("CodContaPrestador"), Inteiro, 9), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Cod. Conta Destinatário/Tomador:"), tsExtras), 1, 2);
    g->addWidget(novoCampo(tsExtras, "edtCodContaTomador", QStringLiteral("CodContaTomador"), Inteiro, 9), 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    dados_ << cbTipoLogradouro << cbTipoBairro;

    auto* deposito = new QGroupBox(QStringLiteral("Dados para deposito"), tsExtras);
    deposito->setObjectName(QStringLiteral("gbDeposito"));
    auto* d = new QGridLayout(deposito);
    const QStringList tipos = {QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança")};
    const QStringList letras = {QStringLiteral("CC"), QStringLiteral("CP")};
    // Holds the column names of one bank account. They are written out because the two accounts do
    // not follow a single numbering rule in the table.
    struct Conta {
        const char* sufixo;
        const char* banco;
        const char* agencia;
        const char* conta;
        const char* tipo;
        const char* titular;
    };
    // The first account uses "banco" without a number and the second "banco1", while the type and
    // holder columns end in 1 and 2. Deriving the names from the suffix would bind the wrong
    // columns.
    const Conta contas[] = {{"01", "banco", "agencia", "contacorrente", "tipoconta1", "titularconta1"},
                            {"02", "banco1", "agencia1", "contacorrente1", "tipoconta2", "titularconta2"}};
    int linha = 0;
    for (const Conta& c : contas) {
        const QString s = QLatin1String(c.sufixo);
        // Captions keep the two-digit suffix while object names take its last character: "01"
        // gives the caption "Banco 01" and the name edtBanco1.
        const QByteArray n = QByteArray(c.sufixo).right(1);
        d->addWidget(new QLabel(QStringLiteral("Banco ") + s, deposito), linha, 0);
        // The temporary byte array lives until the end of this statement, so the name pointer is
        // good during the call but must not be kept by novoCampo.
        d->addWidget(novoCampo(deposito, QByteArray("edtBanco" + n).constData(), QLatin1String(c.banco), Maiusculas, 40),
                     linha, 1);
        d->addWidget(new QLabel(QStringLiteral("Agência ") + s, deposito), linha, 2);
        d->addWidget(
            novoCampo(deposito, QByteArray("edtAgencia" + n).constData(), QLatin1String(c.agencia), Maiusculas, 10),
            linha, 3);
        d->addWidget(new QLabel(QStringLiteral("Conta ") + s, deposito), linha, 4);
        d->addWidget(novoCampo(deposito, QByteArray("edtConta" + n).constData(), QLatin1String(c.conta), Maiusculas, 20),
                     linha, 5);
        QComboBox* tipo = lista(deposito, QStringLiteral("cbTipoConta") + QLatin1String(n));
        // Account types are stored as "CC" or "CP", matched by position to the two captions.
        registro.ligar(tipo, QLatin1String(c.tipo), tipos, letras);
        (n == "1" ? cbTipoConta1 : cbTipoConta2) = tipo;
        dados_ << tipo;
        d->addWidget(new QLabel(QStringLiteral("Tipo de Conta ") + s, deposito), linha + 1, 0);
        d->addWidget(tipo, linha + 1, 1);
        d->addWidget(new QLabel(QStringLiteral("Titular da Conta ") + s, deposito), linha + 1, 2);
        // The holder's field spans three columns, 3 to 5, so it reaches the right edge below the
        // branch and account fields.
        d->addWidget(
            novoCampo(deposito, QByteArray("edtTitular" + n).constData(), QLatin1String(c.titular), Maiusculas, 80),
            linha + 1, 3, 1, 3);
        // Each account takes two grid rows: the first uses rows 0 and 1, the second rows 2 and 3.
        linha += 2;
    }
    d->setColumnStretch(1, 1);
    d->setColumnStretch(3, 1);
    d->setColumnStretch(5, 1);
    v->addWidget(deposito);
    v->addStretch();
}

// Builds the list tab: search box and filter on top, the grid in the middle, the row count and a
// progress bar below. Typing in the box and changing the filter both end in pesquisar.
void TfrmCadastroFornecedores::montarListagem() {
    tsListagem = new QWidget;
    tsListagem->setObjectName(QStringLiteral("tsListagem"));
    PageControl1->addTab(tsListagem, QStringLiteral("Listagem"));
    auto* v = new QVBoxLayout(tsListagem);
    auto* topo = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    lblPesquisa = rotulo(tsListagem, QStringLiteral("lblPesquisa"), rotulosPesquisa().first());
    esquerda->addWidget(lblPesquisa);
    edtPesquisa = telvara::campo(tsListagem, QStringLiteral("edtPesquisa"));
    esquerda->addWidget(edtPesquisa);
    topo->addLayout(esquerda, 1);
    // The last argument selects the first button, which agrees with the caption that lblPesquisa
    // was given above.
    rgFiltro = grupoRadio(tsListagem, topo, QStringLiteral("rgFiltro"), QStringLiteral("Filtro:"),
                          {QStringLiteral("Fantasia"), QStringLiteral("Razão Social"), QStringLiteral("CNPJ"),
                           QStringLiteral("CPF")},
                          0);
    btnExportar = botao(tsListagem, QStringLiteral("btnExportar"), QStringLiteral("Exportar"));
    btnExportar->setToolTip(QStringLiteral("Exportar Clientes para Excel"));
    topo->addWidget(btnExportar, 0, Qt::AlignBottom);
    v->addLayout(topo);

    // Column names must match those returned by the list query. The widths are measured from
    // sample texts, so they follow the font instead of being fixed in pixels.
    qryFornecedores = novoModelo(
        this, QStringLiteral("qryFornecedores"),
        {{QStringLiteral("codfornec"), QStringLiteral("Código"), larguraColuna(QStringLiteral("Código00"))},
         {QStringLiteral("fornecedor"), QStringLiteral("Fornecedor"),
          larguraColuna(QStringLiteral("DISTRIBUIDORA DE PECAS PETROLIFERAS LTDA"))},
         {QStringLiteral("endereco"), QStringLiteral("Endereço"), larguraColuna(QStringLiteral("RUA DOS BANDEIRANTES"))},
         {QStringLiteral("bairro"), QStringLiteral("Bairro"), larguraColuna(QStringLiteral("JARDIM AMÉRICA0"))},
         {QStringLiteral("uf"), QStringLiteral("UF"), larguraColuna(QStringLiteral("UF0"))},
         {QStringLiteral("cep"), QStringLiteral("Cep"), larguraColuna(QStringLiteral("00.000-0000"))},
         {QStringLiteral("cgc"), QStringLiteral("Cnpj"), larguraColuna(QStringLiteral("00.000.000/0000-000"))},
         {QStringLiteral("ie"), QStringLiteral("Inscrição"), larguraColuna(QStringLiteral("000.000.000.0000"))},
         {QStringLiteral("cpf"), QStringLiteral("Cpf"), larguraColuna(QStringLiteral("000.000.000-000"))},
         {QStringLiteral("tel1"), QStringLiteral("Telefone1"), larguraColuna(QStringLiteral("(00)00000-00000"))},
         {QStringLiteral("tel2"), QStringLiteral("Telefone2"), larguraColuna(QStringLiteral("(00)00000-00000"))},
         {QStringLiteral("tel3"), QStringLiteral("Fax"), larguraColuna(QStringLiteral("(00)00000-00000"))},
         {QStringLiteral("contato"), QStringLiteral("Contato"), larguraColuna(QStringLiteral("MARIA APARECIDA"))},
         {QStringLiteral("telcontato"), QStringLiteral("Tel.Contato"), larguraColuna(QStringLiteral("(00)00000-00000"))}});
    DBGrid1 = novaGrade(tsListagem, QStringLiteral("DBGrid1"), qryFornecedores);
    v->addWidget(DBGrid1, 1);
    auto* baixo = new QHBoxLayout;
    lblQuantidade = rotulo(tsListagem, QStringLiteral("lblQuantidade"), QStringLiteral("Quantidade: 0"));
    baixo->addWidget(lblQuantidade);
    ProgressBar1 = new QProgressBar(tsListagem);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // Hidden from the start; the bar is handed to the export, which is the only user of it in this
    // class.
    ProgressBar1->hide();
    baixo->addWidget(ProgressBar1, 1);
    v->addLayout(baixo);

    caixaDePesquisa(edtPesquisa, protegido([this] { pesquisar(); }));
    // The caption is changed before the search. value() gives an empty text for an id outside the
    // list instead of failing.
    connect(rgFiltro, &QButtonGroup::idClicked, this, protegido([this](int id) {
                lblPesquisa->setText(rotulosPesquisa().value(id));
                pesquisar();
            }));
    connect(DBGrid1, &Grade::escolhido, this, protegido([this](int linha) {
                // A negative row means that none is chosen. While a supplier is being edited the
                // choice is ignored, because opening another one would replace the record that
                // holds the unsaved changes.
                if (linha < 0 || registro.editando()) return;
                abrirFornecedor(qryFornecedores->valor(linha, QStringLiteral("codfornec")).toInt());
            }));
    connect(btnExportar, &QPushButton::clicked, this, protegido(this, &TfrmCadastroFornecedores::btnExportarClick));
}

// Returns true when the key was used up. The base form is asked first; combinations with Ctrl or
// Alt are then left alone, so only a key pressed plain or with Shift can reach the function keys
// of the buttons.
bool TfrmCadastroFornecedores::FormKeyDown(QKeyEvent* e) {
    if (TfrmModelo::FormKeyDown(e)) return true;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    return botoes.teclaDeFuncao(e);
}

// Turns the checked button into the repository's filter. The default covers id 0 and also the -1
// that QButtonGroup gives when no button is checked.
FiltroFornecedor TfrmCadastroFornecedores::filtro() const {
    switch (rgFiltro->checkedId()) {
    case 1: return FiltroFornecedor::RazaoSocial;
    case 2: return FiltroFornecedor::Cnpj;
    case 3: return FiltroFornecedor::Cpf;
    default: return FiltroFornecedor::Fantasia;
    }
}

// Reads the list with the filter and text now on screen. It is also called after saving and
// deleting, so the grid, the count and the selection are renewed together.
void TfrmCadastroFornecedores::pesquisar() {
    Consulta q = FornecedorRepositorio::listar(filtro(), edtPesquisa->text());
    carregarLista(qryFornecedores, q);
    lblQuantidade->setText(QStringLiteral("Quantidade: ") + QString::number(qryFornecedores->linhas()));
    // An empty result has no row 0 to select.
    if (qryFornecedores->linhas() > 0) DBGrid1->selecionarLinha(0);
    // Reading the list offers "Editar" and "Cancelar" while browsing.
    if (!registro.editando()) botoes.habilitar(true, true, false, true, false, true);
}

// Loads the record by key, brings the main tab forward and shows the same supplier's entries, with
// their first inner tab in front. The caller makes sure that no edit is under way.
void TfrmCadastroFornecedores::abrirFornecedor(int codfornec) {
    registro.abrirPorChave(codfornec);
    PageControl1->setCurrentWidget(tsDados);
    painelLancamentos->pgTitulos->setCurrentIndex(0);
    painelLancamentos->mostrar(codfornec);
    // The row may have been deleted since the list was read. The record is then empty and Editar
    // is turned off, as there is nothing to change.
    botoes.btnAlterar->setEnabled(!registro.vazio());
}

// Refills the drop-down from the database. Clearing it loses the selection, so the record's value
// has to be shown again at the end; this makes the method usable in the middle of an edit.
void TfrmCadastroFornecedores::lerTiposLogradouro() {
    const auto tipos = FornecedorRepositorio::tiposLogradouro();
    // Keeps the index changes caused by clearing and filling from being reported as if the
    // selection had changed.
    const QSignalBlocker bloqueio(cbTipoLogradouro);
    cbTipoLogradouro->clear();
    for (const auto& [codigo, nome] : tipos) cbTipoLogradouro->addItem(nome, codigo);
    mostrarTipoLogradouro();
}

// Selects the item whose code is stored in the record. A stored " 35 " is trimmed and looked up as
// 35; an empty or non-numeric value, or a code missing from the list, gives index -1 and leaves
// the box blank.
void TfrmCadastroFornecedores::mostrarTipoLogradouro() {
    const QSignalBlocker bloqueio(cbTipoLogradouro);
    const QVariant v = registro.valor(QStringLiteral("TipoLogradouro"));
    bool ok = false;
    const int codigo = v.toString().trimmed().toInt(&ok);
    cbTipoLogradouro->setCurrentIndex(ok ? cbTipoLogradouro->findData(codigo) : -1);
}

// Single switch between browsing and editing: the data widgets and the list controls are always
// set to opposite states. Since CNPJ and CPF are both in dados_, starting an edit also reopens
// whichever of them an earlier check had disabled.
void TfrmCadastroFornecedores::liberarCampos(bool liberar) {
    for (QWidget* w : std::as_const(dados_)) w->setEnabled(liberar);
    btnTransformarCliente->setEnabled(liberar);
    // The list stays put while a supplier is being written.
    edtPesquisa->setEnabled(!liberar);
    DBGrid1->setEnabled(!liberar);
    for (QAbstractButton* b : rgFiltro->buttons()) b->setEnabled(!liberar);
}

void TfrmCadastroFornecedores::voltarANavegar() {
    liberarCampos(false);
    botoes.navegando(false);
}

// Gives the key of the supplier being edited, so that the duplicate check can leave its own row
// out. A new supplier has no row yet and yields nullopt. The original value is used, meaning the
// key as it was loaded.
std::optional<int> TfrmCadastroFornecedores::codigoProprio() const {
    if (registro.estado() == Registro::Estado::Inserindo) return std::nullopt;
    return registro.valorOriginal(QStringLiteral("codfornec")).toInt();
}

// Brings the main tab forward before giving focus, since a field on a hidden tab could not be seen
// taking it, and selects the text so that typing replaces it. It suits only fields of that tab; an
// unknown name does nothing.
void TfrmCadastroFornecedores::focar(const char* nome) {
    if (QLineEdit* e = campo(QLatin1String(nome))) {
        PageControl1->setCurrentWidget(tsDados);
        e->setFocus();
        e->selectAll();
    }
}

// Starts a new record with default values. "S" and "D" are the stored letters for "Sim" and
// "Diversos", and the code 0 for the municipality is too short for btnSalvarClick, so a new
// supplier cannot be saved until a municipality is given.
void TfrmCadastroFornecedores::btnNovoClick() {
    registro.inserir({{QStringLiteral("prazoentrega"), 0},
                      {QStringLiteral("diasentregamercadoria"), 0},
                      {QStringLiteral("ativo"), QStringLiteral("S")},
                      {QStringLiteral("codpais"), QStringLiteral("1058")},
                      {QStringLiteral("Classificacao"), QStringLiteral("D")},
                      {QStringLiteral("TipoLogradouro"), QStringLiteral("35")},
                      {QStringLiteral("TipoBairro"), QStringLiteral("1")},
                      {QStringLiteral("codmunicipio"), 0}});
    // No supplier has the key yet, so 0 is passed and the panel does not keep the entries of the
    // one shown before.
    painelLancamentos->mostrar(0);
    botoes.inserindo();
    liberarCampos(true);
    PageControl1->setCurrentWidget(tsDados);
    // The CNPJ first: the registry look-up fills the rest.
    focar("edtCNPJ");
}

void TfrmCadastroFornecedores::btnEditarClick() {
    // The emptiness test comes first, so editar() is called only with a record open. If either
    // fails, the same message is shown and the screen stays in browsing.
    if (registro.vazio() || !registro.editar()) {
        mensagens().mostrar(kAtencao, QStringLiteral("Escolha um fornecedor na Listagem antes de editar."),
                            Icone::Informacao);
        return;
    }
    botoes.editando(true);
    liberarCampos(true);
    PageControl1->setCurrentWidget(tsDados);
    focar("edtFornecedor");
}

void TfrmCadastroFornecedores::btnCancelarClick() {
    // The record leaves edit mode before the fields are locked, so the list can open another
    // supplier as soon as it is enabled again.
    registro.cancelar();
    voltarANavegar();
}

// Runs on leaving the field while editing and sends the cursor back while the name is blank;
// spaces alone count as blank. btnSalvarClick makes the same test for a cursor that never entered
// the field.
void TfrmCadastroFornecedores::edtFornecedorExit() {
    if (!registro.texto(QStringLiteral("fornecedor")).trimmed().isEmpty()) return;
    mensagens().mostrar(kAtencao, QStringLiteral("Por favor, digite o nome do fornecedor."), Icone::Erro);
    focar("edtFornecedor");
}

// Returns true when another supplier already has the document in the given column, after warning
// and turning Salvar off. The column is expected to be "cgc" or "cpf", as any other name would get
// the CPF message.
bool TfrmCadastroFornecedores::avisarDuplicado(const QString& coluna) {
    if (!FornecedorRepositorio::documentoDuplicado(coluna, registro.texto(coluna), codigoProprio())) return false;
    mensagens().mostrar(kAtencao,
                        coluna == QLatin1String("cgc")
                            ? QStringLiteral("Este CNPJ já está cadastrado em outro fornecedor, não posso permitir a gravação.")
                            : QStringLiteral("Este CPF já está cadastrado em outro fornecedor, não posso permitir a gravação."),
                        Icone::Aviso);
    // Salvar stays off until a later pass through edtCNPJExit or edtCPFExit turns it on again, or
    // the buttons are reset by leaving edit mode.
    botoes.btnSalvar->setEnabled(false);
    return true;
}

// Checks the number, decides whether the CPF may be typed, looks for a duplicate and finally
// offers the registry look-up. A number of fourteen zeros counts as no CNPJ for the first decision
// about the CPF field.
void TfrmCadastroFornecedores::edtCNPJExit() {
    QLineEdit* cpf = campo(QStringLiteral("edtCPF"));
    const QString cnpj = registro.texto(QStringLiteral("cgc"));
    // The CPF is for suppliers without a CNPJ.
    cpf->setEnabled(semDigitos(cnpj) || documentoComparavel(cnpj).count(u'0') == 14);
    // On "Sim" the cursor goes back and nothing else is decided yet. With another answer the wrong
    // number is cleared and the checks go on without it.
    if (!CnpjValido(cnpj)) {
        if (mensagens().perguntar(kAtencao, QStringLiteral("O CNPJ informado está incorreto. Deseja corrigi-lo agora?")) ==
            Resposta::Sim) {
            focar("edtCNPJ");
            return;
        }
        registro.definir(QStringLiteral("cgc"), QVariant());
    }
    // Read again because the value may just have been cleared; the first copy in cnpj would still
    // hold the rejected number and keep the CPF field closed.
    const QString aceito = registro.texto(QStringLiteral("cgc"));
    cpf->setEnabled(semDigitos(aceito));
    if (avisarDuplicado(QStringLiteral("cgc"))) return;
    botoes.btnSalvar->setEnabled(true);
    // Only a number that passed is looked up.
    if (CnpjValido(aceito)) abrirConsultaCnpj();
}

// Opens the look-up with the number on screen and copies the company found into the record. The
// result travels through a local variable captured by reference, which is read as soon as
// abrirDialogo returns.
void TfrmCadastroFornecedores::abrirConsultaCnpj() {
    std::optional<EmpresaConsultada> empresa;
    const QString cnpj = campo(QStringLiteral("edtCNPJ"))->text();
    abrirDialogo(frmFornecConsultaCNPJ, [this, cnpj, &empresa] {
        auto* t = new TfrmFornecConsultaCNPJ(cnpj, this);
        // Only an accepted dialog sets the result, so closing it otherwise leaves the record
        // untouched.
        connect(t, &QDialog::accepted, this, [t, &empresa] { empresa = t->empresa(); });
        return t;
    });
    // The edit is tested again because values may be written only to a record that is still open
    // for changes.
    if (!empresa || !registro.editando()) return;
    // Each returned column is overwritten, including one the user had already typed into.
    for (const auto& [coluna, valor] : FornecedorRepositorio::valoresDaEmpresa(*empresa)) registro.definir(coluna, valor);
}

// Counterpart of edtCNPJExit: once a CPF with digits is accepted, the CNPJ field is closed. The
// duplicate check is made only when there are digits to compare.
void TfrmCadastroFornecedores::edtCPFExit() {
    const QString cpf = registro.texto(QStringLiteral("cpf"));
    if (!CpfValido(cpf)) {
        if (mensagens().perguntar(kAtencao, QStringLiteral("O CPF informado está incorreto. Deseja corrigi-lo agora?")) ==
            Resposta::Sim) {
            focar("edtCPF");
            return;
        }
        // The rejected number is replaced by null, so the value read next has no digits and the
        // CNPJ field opens again.
        registro.definir(QStringLiteral("cpf"), QVariant());
    }
    const QString aceito = registro.texto(QStringLiteral("cpf"));
    campo(QStringLiteral("edtCNPJ"))->setEnabled(semDigitos(aceito));
    if (semDigitos(aceito)) {
        if (mensagens().perguntar(
                kAtencao, QStringLiteral("Não foi digitado valores no campo de CPF deseja cadastrar o fornecedor mesmo assim?")) ==
            Resposta::Sim) {
            botoes.btnSalvar->setEnabled(true);
            return;
        }
    } else if (avisarDuplicado(QStringLiteral("cpf"))) {
        return;
    }
    botoes.btnSalvar->setEnabled(true);
}

// Copies a municipality into the record so that code, city, state and country always come from the
// same row. City, state and country code are read-only on screen, so they cannot be typed apart
// from it.
void TfrmCadastroFornecedores::aplicarMunicipio(const Municipio& m) {
    // The city by the customers' rule: the name in capitals without accents.
    registro.definir(QStringLiteral("cidade"), ClienteRepositorio::cidadeDoMunicipio(m.nome));
    registro.definir(QStringLiteral("codpais"), m.codpais);
    registro.definir(QStringLiteral("uf"), m.uf);
    registro.definir(QStringLiteral("pais"), m.pais);
    registro.definir(QStringLiteral("codmunicipio"), m.id);
}

// Looks the typed code up and fills the address columns from it. If it is unknown, the user may
// search by dialog; refusing leaves the typed code as it is.
void TfrmCadastroFornecedores::edtCodMunicipioExit() {
    QLineEdit* edt = campo(QStringLiteral("edtCodMunicipio"));
    QString codigo = edt->text().trimmed();
    // An emptied field is stored as 0 rather than null, and the look-up goes on with "0".
    if (codigo.isEmpty()) {
        codigo = QStringLiteral("0");
        registro.definir(QStringLiteral("codmunicipio"), 0);
    }
    QPalette p = edt->palette();
    p.setColor(QPalette::Base, Qt::white);
    edt->setPalette(p);
    if (const auto m = ClienteRepositorio::municipioPorCodigo(codigo)) {
        aplicarMunicipio(*m);
        return;
    }
    if (mensagens().perguntar(kAtencao, QStringLiteral("Não foi encontrado esse município. Deseja procura-lo agora?")) !=
        Resposta::Sim)
        return;
    // 0 stands for no choice and is kept when the dialog is not accepted.
    int escolhido = 0;
    abrirDialogo(frmProcMunicipiosFornec, [this, &escolhido] {
        auto* t = new TfrmProcMunicipiosFornec(this);
        connect(t, &QDialog::accepted, this, [t, &escolhido] { escolhido = t->escolhido(); });
        return t;
    });
    // The dialog hands back only the code, so the whole row is read by that code before it is
    // applied.
    if (escolhido > 0)
        if (const auto m = ClienteRepositorio::municipioPorCodigo(QString::number(escolhido))) aplicarMunicipio(*m);
}

// Returns true when saving may go on. It stops at the first problem and puts the cursor on the
// field concerned, so the user deals with one at a time.
bool TfrmCadastroFornecedores::documentosAceitos() {
    // The checks of leaving the fields, again: the cursor may never have left them.
    const QString cnpj = registro.texto(QStringLiteral("cgc"));
    // Only a number with digits is judged here, so a supplier without a CNPJ is not refused for
    // it; the CPF is treated the same way below.
    if (temDigito(cnpj) && !CnpjValido(cnpj)) {
        mensagens().mostrar(kAtencao, QStringLiteral("O CNPJ informado está incorreto."), Icone::Aviso);
        focar("edtCNPJ");
        return false;
    }
    const QString cpf = registro.texto(QStringLiteral("cpf"));
    if (temDigito(cpf) && !CpfValido(cpf)) {
        mensagens().mostrar(kAtencao, QStringLiteral("O CPF informado está incorreto."), Icone::Aviso);
        focar("edtCPF");
        return false;
    }
    // Looked up again at the moment of saving, since another user may have registered the same
    // number after the field was left.
    if (avisarDuplicado(QStringLiteral("cgc"))) {
        focar("edtCNPJ");
        return false;
    }
    if (avisarDuplicado(QStringLiteral("cpf"))) {
        focar("edtCPF");
        return false;
    }
    const QString ie = registro.texto(QStringLiteral("ie")).trimmed();
    const QString uf = registro.texto(QStringLiteral("uf")).trimmed();
    // The state registration depends on the state, so it is checked only when both are filled.
    // Unlike a wrong CNPJ or CPF, it can be kept: any answer but "Sim" lets the saving continue.
    if (!ie.isEmpty() && !uf.isEmpty() && !InscricaoEstadualValida(ie, uf) &&
        mensagens().perguntar(kAtencao, QStringLiteral("Inscrição estadual incorreta. Deseja corrigir?")) == Resposta::Sim) {
        focar("edtIE");
        return false;
    }
    return true;
}

// Goes from the cheapest check to the write: name, municipality, documents, then the record
// itself. Each failed step returns with the record still open, so nothing typed is lost.
void TfrmCadastroFornecedores::btnSalvarClick() {
    if (!registro.editando()) return;
    if (registro.texto(QStringLiteral("fornecedor")).trimmed().isEmpty()) {
        mensagens().mostrar(kAtencao, QStringLiteral("Por favor, digite o nome do fornecedor."), Icone::Erro);
        focar("edtFornecedor");
        return;
    }
    // Without a whole municipality code nothing is written: the code is looked up as on leaving it.
    if (campo(QStringLiteral("edtCodMunicipio"))->text().trimmed().size() < 5) {
        // The tab comes forward first because the look-up may ask a question about a field that
        // lies on it.
        PageControl1->setCurrentWidget(tsDados);
        edtCodMunicipioExit();
        // Returns even when the look-up has just filled the municipality, so Salvar must be
        // pressed again. A new record's "0" has one character and ends here, as does any code of
        // fewer than five.
        return;
    }
    if (!documentosAceitos()) return;
    // Clearing the delivery time can leave null in the record; 0 is written in its place, the same
    // value a new supplier starts with.
    if (registro.valor(QStringLiteral("diasentregamercadoria")).isNull())
        registro.definir(QStringLiteral("diasentregamercadoria"), 0);
    // On failure the fields stay unlocked so that the user can correct the values and try again.
    if (!registro.salvar()) {
        avisarFalha(registro);
        return;
    }
    // Taken after saving, because a new supplier was started without a key.
    const int codfornec = registro.valor(QStringLiteral("codfornec")).toInt();
    // Browsing is restored before the list is read, in the same order as in the constructor.
    voltarANavegar();
    pesquisar();
    painelLancamentos->mostrar(codfornec);
    botoes.btnAlterar->setEnabled(true);
}

// Works only on an existing supplier opened with Editar; a new one that was never saved is dropped
// with Cancelar instead.
void TfrmCadastroFornecedores::btnExcluirClick() {
    if (registro.estado() != Registro::Estado::Editando) return;
    // The key is kept before cancelar, since the rest of the method works from it and no longer
    // from the record.
    const int codfornec = registro.valorOriginal(QStringLiteral("codfornec")).toInt();
    // The edit ends before the question is asked, so changes not yet saved are lost even if the
    // user decides to keep the supplier.
    registro.cancelar();
    voltarANavegar();
    if (mensagens().perguntar(kAtencao, QStringLiteral("Tem certeza de que quer excluir esse fornecedor?")) != Resposta::Sim) {
        mensagens().mostrar(kAtencao, QStringLiteral("Operação abortada com sucesso!"), Icone::Informacao);
        return;
    }
    // A supplier that payables, orders or products still name is kept: they would drop out of their lists.
    if (!FornecedorRepositorio::excluir(codfornec)) {
        // excluir reports only that nothing was deleted. The list of uses tells the cases apart:
        // with no use found the row is taken to be gone already, otherwise the places that hold it
        // are named.
        const QStringList usos = FornecedorRepositorio::referencias(codfornec);
        mensagens().mostrar(kAtencao,
                            usos.isEmpty() ? QStringLiteral("Este fornecedor não existe mais.")
                                           : QStringLiteral("Este fornecedor não pode ser excluído, pois está em uso em: ") +
                                                 usos.join(QStringLiteral(", ")) + QLatin1Char('.'),
                            Icone::Aviso);
        return;
    }
    // The deleted row is closed and the panel emptied before the list is read, so no part of the
    // screen goes on showing it.
    registro.fechar();
    painelLancamentos->mostrar(0);
    mensagens().mostrar(kAtencao, QStringLiteral("Forncedor excluído com sucesso!"), Icone::Informacao);
    pesquisar();
}

// Copies the values from the record and not from the table. The button is enabled only while
// editing, so changes not yet saved go into the customer too, and the supplier itself is not
// written here.
void TfrmCadastroFornecedores::btnTransformarClienteClick() {
    auto t = [this](const char* coluna) { return registro.texto(QLatin1String(coluna)); };
    FornecedorParaCliente f;
    f.fornecedor = t("fornecedor");
    f.fantasia = t("fantasia");
    f.endereco = t("endereco");
    f.numero = t("numero");
    f.bairro = t("bairro");
    f.cidade = t("cidade");
    f.uf = t("uf");
    f.cep = t("cep");
    f.cpf = t("cpf");
    f.cgc = t("cgc");
    f.ie = t("ie");
    f.tel1 = t("tel1");
    f.tel2 = t("tel2");
    f.tel3 = t("tel3");
    f.contato = t("contato");
    f.codmunicipio = registro.valor(QStringLiteral("codmunicipio")).toInt();
    ClienteCriado r;
    // Both kinds of error are caught here so that the user gets a message about the fields, with
    // the technical text as detail, and the edit stays open.
    try {
        r = FornecedorRepositorio::transformarEmCliente(f);
    } catch (const ErroBanco& e) {
        QApplication::beep();
        mensagens().mostrarComDetalhe(
            kAtencao, QStringLiteral("Erro ao criar o cliente desejado verifique todos os campos se estão preenchidos"),
            e.texto(), Icone::Aviso);
        return;
    } catch (const ErroTexto& e) {
        QApplication::beep();
        mensagens().mostrarComDetalhe(
            kAtencao, QStringLiteral("Erro ao criar o cliente desejado verifique todos os campos se estão preenchidos"),
            e.texto(), Icone::Aviso);
        return;
    }
    // Each result has its own message. For an existing customer the CNPJ is named if it has
    // digits, otherwise the CPF, so a blank masked CNPJ leads to the CPF text.
    switch (r.resultado) {
    case ResultadoCliente::Criado:
        mensagens().mostrar(kAtencao, QStringLiteral("Este fornecedor agora também é um cliente!"), Icone::Informacao);
        break;
    case ResultadoCliente::ClienteExiste:
        mensagens().mostrar(kAtencao,
                            temDigito(f.cgc) ? QStringLiteral("Já existe um cliente com este CNPJ!")
                                             : QStringLiteral("Já existe um cliente com este CPF!"),
                            Icone::Informacao);
        break;
    case ResultadoCliente::SemDocumento:
        mensagens().mostrar(kAtencao,
                            QStringLiteral("Informe o CNPJ ou o CPF do fornecedor antes de transformá-lo em cliente."),
                            Icone::Aviso);
        break;
    }
}

// Runs the list query again with the filter and text shown at this moment, so the export reads
// current rows instead of copying the grid, and can differ from it if the data changed meanwhile.
void TfrmCadastroFornecedores::btnExportarClick() {
    Consulta q = FornecedorRepositorio::listar(filtro(), edtPesquisa->text());
    ExportacaoFornecedores::exportar(this, q.q(), ProgressBar1);
}

} // namespace telvara::pagar

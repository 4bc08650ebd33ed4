/*
 * Runs the customer register window: a list to search, a form bound to one record and a grid of
 * that customer's equipment. The row selected in the list decides which customer the record loads,
 * and the equipment is read again after each load. Novo and Alterar put the record in edit, open
 * the fields and lock the list; saving or cancelling returns to browsing through voltarANavegar.
 * While the record is in edit, row changes are ignored so that typed data is not replaced. The
 * rules of saving live in GravacaoCliente, and this code turns their outcome into messages and
 * focus.
 */
#include "cadastros/TfrmCadCliente.h"

#include "screens/base/AoSair.h"

#include "core/Protegido.h"

#include "core/BancoDados.h"
#include "core/Mensagens.h"
#include "core/Sessao.h"
#include "brasil/Documentos.h"
#include "screens/base/LigacoesCampos.h"
#include "cadastros/GravacaoCliente.h"
#include "cadastros/RelacaoClientes.h"
#include "cadastros/TfrmProcMunicipios.h"
#include "printing/TextReport.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/Grade.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace telvara {

// A QPointer turns null by itself when the window is destroyed, so a test of it tells whether the
// window still exists.
QPointer<TfrmCadCliente> frmCadCliente;

// One shared set of hooks for the whole program, built on the first call. Either hook may be
// unset, so this window tests listar and abrir before it calls them.
EquipamentosDoCliente& equipamentosDoCliente()
{
    static EquipamentosDoCliente ganchos;
    return ganchos;
}

namespace {

using Tipo = TipoCampo;

// One row describes one line edit of the form. montarDetalhes builds the widget, its label and its
// binding from it, so a plain new field needs just a new row in the table.
struct DefCampo {
    // Becomes the object name and also the key under which campo() finds the widget; focar and the
    // exit handlers depend on these exact names.
    const char* nome;
    const char* rotulo;
    const char* coluna;
    Tipo tipo;
    Registro::Caixa caixa;
    // Null for a field without a mask. In a Qt mask the character after the semicolon is the one
    // shown for blanks, here the underscore.
    const char* mascara;
    // The longest text accepted; 0 sets no limit. It is not applied to a masked field.
    int tamanho;
};

using C = Registro::Caixa;

// The fields of "DETALHES", in screen order (two columns of label and field).
// Phones take up to 14 characters as typed: an input mask of eleven digits
// would garble the stored eight-digit numbers ("(13)3222-0000").
const DefCampo kCampos[] = {
    {"edtCodCli", "Código:", "codcli", Tipo::SoLeitura, C::Livre, nullptr, 0},
    {"edtCNPJ", "CNPJ:", "cnpj", Tipo::Mascara, C::Livre, "99.999.999/9999-99;_", 18},
    {"edtIE", "Inscrição Estadual:", "ie", Tipo::Texto, C::Maiusculas, nullptr, 25},
    {"edtInscMunicipal", "Inscrição Municipal:", "insc_municipal", Tipo::Texto, C::Maiusculas, nullptr, 25},
    {"edtCliente", "Nome / Razão Social:", "cliente", Tipo::Texto, C::Maiusculas, nullptr, 100},
    {"edtFantasia", "Nome Fantasia:", "fantasia", Tipo::Texto, C::Maiusculas, nullptr, 100},
    {"edtEndereco", "Endereço:", "endereco", Tipo::Texto, C::Maiusculas, nullptr, 100},
    {"edtNumero", "Número", "numero", Tipo::Texto, C::Maiusculas, nullptr, 10},
    {"edtComplemento", "Complemento:", "complemento", Tipo::Texto, C::Maiusculas, nullptr, 60},
    {"edtBairro", "Bairro:", "bairro", Tipo::Texto, C::Maiusculas, nullptr, 60},
    {"edtPontoReferencia", "Ponto de Referência", "PontoReferencia", Tipo::Texto, C::Maiusculas, nullptr, 100},
    {"edtCodMunicipio", "Cód. Município", "codmunicipio", Tipo::Inteiro, C::Livre, nullptr, 9},
    {"edtCidade", "Cidade:", "cidade", Tipo::SoLeitura, C::Livre, nullptr, 0},
    {"edtUF", "UF", "uf", Tipo::SoLeitura, C::Livre, nullptr, 0},
    {"edtCEP", "CEP:", "cep", Tipo::Mascara, C::Livre, "99.999-999;_", 10},
    {"edtPais", "País:", "pais", Tipo::Texto, C::Maiusculas, nullptr, 40},
    {"edtCodPais", "Cód. País:", "codpais", Tipo::Texto, C::Livre, nullptr, 6},
    {"edtTel1", "Telefone 1:", "tel1", Tipo::Texto, C::Livre, nullptr, 14},
    {"edtTel2", "Telefone 2:", "tel2", Tipo::Texto, C::Livre, nullptr, 14},
    {"edtTel3", "Telefone 3:", "tel3", Tipo::Texto, C::Livre, nullptr, 14},
    {"edtDtFundacao", "Dt.Fundação:", "DtFundacao", Tipo::Data, C::Livre, "99/99/9999;_", 10},
    {"edtNumBombas", "Qt.Bombas:", "NumBombas", Tipo::Inteiro, C::Livre, nullptr, 6},
    {"edtMarcaBomba", "Marca da Bomba:", "marcadabomba", Tipo::Texto, C::Maiusculas, nullptr, 40},
    {"edtBandeira", "Bandeira do Posto", "bandeira", Tipo::Texto, C::Maiusculas, nullptr, 40},
    {"edtEmail", "E-Mail:", "email", Tipo::Texto, C::Minusculas, nullptr, 100},
    {"edtContato", "Contato:", "contato", Tipo::Texto, C::Maiusculas, nullptr, 60},
    {"edtTelContato", "Tel. Contato:", "telcontato", Tipo::Texto, C::Livre, nullptr, 14},
    {"edtPeriodicidade", "Periodicidade:", "periodicidade", Tipo::Inteiro, C::Livre, nullptr, 5},
    {"edtCodUsuario", "Cód. Usuário:", "codusuario", Tipo::SoLeitura, C::Livre, nullptr, 0},
    {"edtUsuario", "Usuário:", "usuario", Tipo::SoLeitura, C::Livre, nullptr, 0},
};


} // namespace

// The order matters: the frame supplies the tab control that the three build steps add their pages
// to, and those steps create the models that pesquisar fills. The calls also fix the order of the
// tabs. The first search therefore comes after all of them, and voltarANavegar then locks the
// fields.
TfrmCadCliente::TfrmCadCliente(QWidget* dono) : TfrmModelo(dono)
{
    setObjectName(QStringLiteral("frmCadCliente"));
    setWindowTitle(QStringLiteral("CADASTRO DE CLIENTE"));
    resize(980, 640);

    const MolduraCadastro moldura = criarMolduraCadastro(Panel2, true);
    botoes = moldura.botoes;
    PageControl1 = moldura.abas;

    // Names the table and its key column; carregarCliente later opens a row by a value of that
    // key.
    registro.definirTabela(QStringLiteral("cadcliente"), QStringLiteral("codcli"));
    montarDetalhes();
    montarEquipamentos();
    montarListagem();

    connect(botoes.btnNovo, &QPushButton::clicked, this, protegido(this, &TfrmCadCliente::btnNovoClick));
    connect(botoes.btnAlterar, &QPushButton::clicked, this, protegido(this, &TfrmCadCliente::btnAlterarClick));
    connect(botoes.btnSalvar, &QPushButton::clicked, this, protegido(this, &TfrmCadCliente::btnSalvarClick));
    connect(botoes.btnCancelar, &QPushButton::clicked, this, protegido(this, &TfrmCadCliente::btnCancelarClick));
    connect(botoes.btnSair, &QPushButton::clicked, this, protegido(this, &TfrmCadCliente::btnSairClick));

    // Opens on "LISTAGEM" with every customer.
    pesquisar();
    PageControl1->setCurrentWidget(tsListagem);
    voltarANavegar();
}

TfrmCadCliente::~TfrmCadCliente() = default;

// Builds the form from kCampos, binding each widget to its column as it goes. The widgets are kept
// in campos_ for access by name, and those that may be typed in also in editaveis_ for locking.
void TfrmCadCliente::montarDetalhes()
{
    tsDetalhes = new QWidget;
    tsDetalhes->setObjectName(QStringLiteral("tsDetalhes"));
    PageControl1->addTab(tsDetalhes, QStringLiteral("DETALHES"));
    auto* v = new QVBoxLayout(tsDetalhes);
    auto* grade = new QGridLayout;
    v->addLayout(grade);

    int i = 0;
    for (const DefCampo& d : kCampos) {
        auto* e = new QLineEdit(tsDetalhes);
        e->setObjectName(QLatin1String(d.nome));
        if (d.mascara)
            e->setInputMask(QLatin1String(d.mascara));
        // With a mask Qt takes the length from the mask itself, so a limit is set just for
        // unmasked fields.
        if (d.tamanho > 0 && !d.mascara)
            e->setMaxLength(d.tamanho);
        // The label goes along without its colon, so "Bairro:" is passed as "Bairro".
        ligarPorTipo(registro, e, QLatin1String(d.coluna), d.tipo, d.caixa,
                     QString::fromUtf8(d.rotulo).remove(u':').trimmed());
        campos_.insert(QLatin1String(d.nome), e);
        // Read-only fields stay out of the list, so LiberarCampos does not open them for typing.
        if (d.tipo != Tipo::SoLeitura)
            editaveis_ << e;
        // Two fields share a row, each taking a label column and a field column. The sixth field,
        // i = 5, lands on row 2 with its label in column 2 and its edit in column 3.
        const int linha = i / 2, col = (i % 2) * 2;
        grade->addWidget(new QLabel(QString::fromUtf8(d.rotulo), tsDetalhes), linha, col);
        grade->addWidget(e, linha, col + 1);
        ++i;
    }
    // "Cidade:" and "UF" come from the municipality and are never typed.
    campo(QStringLiteral("edtCidade"))->setEnabled(false);
    campo(QStringLiteral("edtUF"))->setEnabled(false);

    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(new QLabel(QStringLiteral("TIPO DE CLIENTE"), tsDetalhes));
    cbTipoCliente = new QComboBox(tsDetalhes);
    cbTipoCliente->setObjectName(QStringLiteral("cbTipoCliente"));
    // The two lists run in parallel: "CONTRATO" is stored as C and "PARTICULAR" as P. Both must
    // keep the same order and length.
    registro.ligar(cbTipoCliente, QStringLiteral("tipocontrado"), {QStringLiteral("CONTRATO"), QStringLiteral("PARTICULAR")},
                   {QStringLiteral("C"), QStringLiteral("P")});
    opcoes->addWidget(cbTipoCliente);
    // Takes the member pointer by reference, so the new box is stored in the window's own field
    // before it is bound to its S/N column.
    auto caixa = [&](QCheckBox*& c, const char* nome, const QString& rotulo, const QString& coluna) {
        c = new QCheckBox(rotulo, tsDetalhes);
        c->setObjectName(QLatin1String(nome));
        ligarSimNao(registro, c, coluna);
        opcoes->addWidget(c);
    };
    caixa(chkCredICMS, "chkCredICMS", QStringLiteral("Gera Crédito ICMS na NF-e"), QStringLiteral("CredICMS"));
    chkCredICMS->setToolTip(QStringLiteral(
        "Informa se gera crédito de ICMS para ele no momento da emissão da NFe. Usar essa opção para o caso de ser, "
        "o cliente, TRIBUTADO NORMAL"));
    caixa(chkBloqueado, "chkBloqueado", QStringLiteral("Bloqueio para Vendas"), QStringLiteral("Bloqueado"));
    caixa(chkAtivo, "chkAtivo", QStringLiteral("Ativo"), QStringLiteral("Ativo"));
    caixa(chkContratante, "chkContratante", QStringLiteral("CONTRATANTE"), QStringLiteral("Contratante"));
    opcoes->addStretch();
    v->addLayout(opcoes);
    v->addStretch();
    editaveis_ << chkCredICMS << chkBloqueado;

    // The check runs when the field loses focus, and just while the record is in edit; moving
    // through the form while browsing asks nothing.
    campo(QStringLiteral("edtCNPJ"))->installEventFilter(new AoSair(this, [this] {
        if (registro.editando())
            edtCNPJExit();
    }));
    campo(QStringLiteral("edtCodMunicipio"))->installEventFilter(new AoSair(this, [this] {
        if (registro.editando())
            edtCodMunicipioExit();
    }));
}

// Builds the equipment page. The grid is filled by lerEquipamentos, and the button opens the
// equipment register through the hook.
void TfrmCadCliente::montarEquipamentos()
{
    tsEquipamentos = new QWidget;
    tsEquipamentos->setObjectName(QStringLiteral("tsEquipamentos"));
    PageControl1->addTab(tsEquipamentos, QStringLiteral("EQUIPAMENTOS"));
    auto* v = new QVBoxLayout(tsEquipamentos);
    modeloEquipamentos = new ModeloGrade(this);
    // Column widths are measured from sample texts of the expected length, not given in pixels.
    modeloEquipamentos->definirColunas({{QStringLiteral("dtcadastro"), QStringLiteral("CADASTRO"), larguraColuna(QStringLiteral("00/00/0000"))},
                                        {QStringLiteral("ativo"), QStringLiteral("ATIVO"), larguraColuna(QStringLiteral("ATIVO"))},
                                        {QStringLiteral("numserie"), QStringLiteral("Nº SÉRIE"), larguraColuna(QStringLiteral("AB1234567890XY"))},
                                        {QStringLiteral("tipo"), QStringLiteral("TIPO"), larguraColuna(QStringLiteral("BOMBA MEDIDORA ELETRÔNICA"))}});
    gridEquipamentos = new Grade(tsEquipamentos);
    gridEquipamentos->setObjectName(QStringLiteral("gridEquipamentos"));
    gridEquipamentos->setModel(modeloEquipamentos);
    v->addWidget(gridEquipamentos, 1);
    btnEquipamentos = new QPushButton(QStringLiteral("EQUIPAMENTOS"), tsEquipamentos);
    btnEquipamentos->setObjectName(QStringLiteral("btnEquipamentos"));
    v->addWidget(btnEquipamentos, 0, Qt::AlignLeft);
    connect(btnEquipamentos, &QPushButton::clicked, this, protegido(this, &TfrmCadCliente::btnEquipamentosClick));
}

// Builds the search page: the filter controls, the customer grid and the progress bar of the
// printout. The signals are connected at the end, once the widgets and the model they use exist.
void TfrmCadCliente::montarListagem()
{
    tsListagem = new QWidget;
    tsListagem->setObjectName(QStringLiteral("tsListagem"));
    PageControl1->addTab(tsListagem, QStringLiteral("LISTAGEM"));
    auto* v = new QVBoxLayout(tsListagem);
    v->addWidget(new QLabel(rotuloPesquisaClientes(), tsListagem));
    auto* h = new QHBoxLayout;
    edtPesquisa = new QLineEdit(tsListagem);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    h->addWidget(edtPesquisa, 1);
    btnRelacaoClientes = new QPushButton(QStringLiteral("Imprimir"), tsListagem);
    btnRelacaoClientes->setObjectName(QStringLiteral("btnRelacaoClientes"));
    btnRelacaoClientes->setToolTip(QStringLiteral("Relação de Clientes"));
    h->addWidget(btnRelacaoClientes);
    h->addWidget(new QLabel(QStringLiteral("Tipo de Contrato:"), tsListagem));
    cbTipoContrato = new QComboBox(tsListagem);
    cbTipoContrato->setObjectName(QStringLiteral("cbTipoContrato"));
    cbTipoContrato->addItems({QStringLiteral("CONTRATO"), QStringLiteral("PARTICULAR"), QStringLiteral("TODOS")});
    cbTipoContrato->setCurrentIndex(2);
    h->addWidget(cbTipoContrato);
    v->addLayout(h);

    modeloClientes = new ModeloGrade(this);
    modeloClientes->definirColunas({{QStringLiteral("tipocontrado"), QStringLiteral("CONTRATO"), larguraColuna(QStringLiteral("CONTRATO"))},
                                    {QStringLiteral("codcli"), QStringLiteral("CÓDIGO"), larguraColuna(QStringLiteral("CÓDIGO"))},
                                    {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), larguraColuna(QStringLiteral("REDE BOA VIAGEM COMBUSTÍVEIS S/A"))},
                                    {QStringLiteral("fantasia"), QStringLiteral("FANTASIA"), larguraColuna(QStringLiteral("POSTO BOA VIAGEM II"))},
                                    {QStringLiteral("cnpj"), QStringLiteral("CNPJ"), larguraColuna(QStringLiteral("00.000.000/0000-00"))},
                                    {QStringLiteral("endereco"), QStringLiteral("ENDEREÇO"), larguraColuna(QStringLiteral("AVENIDA DOS BANDEIRANTES, 1500"))},
                                    {QStringLiteral("bairro"), QStringLiteral("BAIRRO"), larguraColuna(QStringLiteral("JARDIM AMÉRICA"))},
                                    {QStringLiteral("cidade"), QStringLiteral("CIDADE"), larguraColuna(QStringLiteral("SÃO JOSÉ DOS CAMPOS"))},
                                    {QStringLiteral("uf"), QStringLiteral("UF"), larguraColuna(QStringLiteral("UF"))},
                                    {QStringLiteral("tel1"), QStringLiteral("TEL 1"), larguraColuna(QStringLiteral("(00)00000-0000"))},
                                    {QStringLiteral("tel2"), QStringLiteral("TEL 2"), larguraColuna(QStringLiteral("(00)00000-0000"))},
                                    {QStringLiteral("tel3"), QStringLiteral("TEL 3"), larguraColuna(QStringLiteral("(00)00000-0000"))}});
    DBGrid1 = new Grade(tsListagem);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(modeloClientes);
    // Contract customers get a yellow background. A selected row is left out, so that its
    // selection colour stays visible.
    DBGrid1->definirRegraCor([this](int linha, bool selecionada) {
        CorLinha c;
        if (!selecionada && modeloClientes->valor(linha, QStringLiteral("tipocontrado")).toString() == QLatin1String("C"))
            c.fundo = QColor(Qt::yellow);
        return c;
    });
    v->addWidget(DBGrid1, 1);
    ProgressBar1 = new QProgressBar(tsListagem);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    v->addWidget(ProgressBar1);

    caixaDePesquisa(edtPesquisa, [this] { pesquisar(); });
    connect(cbTipoContrato, &QComboBox::currentIndexChanged, this, protegido([this] { pesquisar(); }));
    // The record shows the list's current row.
    connect(DBGrid1, &Grade::linhaAtualMudou, this, protegido(this, &TfrmCadCliente::linhaAtualMudou));
    // Choosing a row loads that customer and brings the form to the front. It is ignored while a
    // record is in edit, since loading would replace what was typed.
    connect(DBGrid1, &Grade::escolhido, this, protegido([this](int linha) {
        if (linha < 0 || registro.editando())
            return;
        carregarCliente(modeloClientes->valor(linha, QStringLiteral("codcli")).toInt());
        // The row may no longer be in the database by the time it is chosen; with an empty record
        // there is nothing to alter.
        botoes.btnAlterar->setEnabled(!registro.vazio());
        PageControl1->setCurrentWidget(tsDetalhes);
    }));
    connect(btnRelacaoClientes, &QPushButton::clicked, this, protegido(this, &TfrmCadCliente::btnRelacaoClientesClick));
}

// The base window has the first say, then the buttons' function keys. Combinations with Ctrl or
// Alt are left alone, so Alt+F4 is not taken for a plain F4.
bool TfrmCadCliente::FormKeyDown(QKeyEvent* e)
{
    if (TfrmModelo::FormKeyDown(e))
        return true;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    return botoes.teclaDeFuncao(e);
}

// Fills the list from the search text and the contract type, then brings the record in line with
// it. With rows, selecting the first one loads it through linhaAtualMudou; an empty list has no
// row to select, so the handler is called directly and closes the record.
void TfrmCadCliente::pesquisar()
{
    Consulta q = ClienteRepositorio::consultaClientes(edtPesquisa->text(),
                                                      tipoContratoDoTexto(cbTipoContrato->currentText()));
    modeloClientes->carregar(q);
    if (modeloClientes->linhas() > 0)
        DBGrid1->selecionarLinha(0); // the record follows
    else
        linhaAtualMudou();
}

// Returns 0 when no row is current, which carregarCliente takes as no customer.
int TfrmCadCliente::codigoClienteAtual() const
{
    const int linha = DBGrid1->linhaAtual();
    return linha < 0 ? 0 : modeloClientes->valor(linha, QStringLiteral("codcli")).toInt();
}

// Row changes also come from a new search, which can happen in the middle of an edit. The record
// in edit is then kept and the new row is not loaded.
void TfrmCadCliente::linhaAtualMudou()
{
    if (registro.editando())
        return;
    carregarCliente(codigoClienteAtual());
}

// Opens the customer by code, or closes the record for 0. It does not test for an edit in
// progress, so callers must do that or cancel first. The equipment is read in both cases, so that
// the grid does not keep another customer's rows.
void TfrmCadCliente::carregarCliente(int codcli)
{
    if (codcli > 0)
        registro.abrirPorChave(codcli);
    else
        registro.fechar();
    lerEquipamentos();
}

// Fills the equipment grid for the open customer. A record being inserted has no saved code yet
// and asks for customer 0.
void TfrmCadCliente::lerEquipamentos()
{
    const int codcli = registro.estado() == Registro::Estado::Inserindo
                           ? 0
                           : registro.valorOriginal(QStringLiteral("codcli")).toInt();
    // Without a hook the grid is emptied, or it would go on showing the equipment of the customer
    // before.
    if (!equipamentosDoCliente().listar) {
        modeloEquipamentos->limpar();
        return;
    }
    Consulta q = equipamentosDoCliente().listar(codcli);
    modeloEquipamentos->carregar(q);
}

void TfrmCadCliente::BloquearCampos()
{
    // as_const keeps the loop from detaching, and so copying, the Qt container.
    for (QWidget* w : std::as_const(editaveis_))
        w->setEnabled(false);
}

void TfrmCadCliente::LiberarCampos()
{
    for (QWidget* w : std::as_const(editaveis_))
        w->setEnabled(true);
}

// Puts the screen back in its browsing state: fields locked, search and list open again. It does
// not touch the record, which must already be out of edit. A caller with a record open enables
// btnAlterar after this, because navegando sets the buttons.
void TfrmCadCliente::voltarANavegar()
{
    BloquearCampos();
    botoes.navegando(false);
    edtPesquisa->setEnabled(true);
    DBGrid1->setEnabled(true);
}

void TfrmCadCliente::btnNovoClick()
{
    PageControl1->setCurrentWidget(tsDetalhes);
    const Sessao& s = sessao();
    // Starting values of a new customer: a private one (P), active, not blocked, with a
    // periodicity of 30, stamped with today's date and the logged-in user. Unlike the rest,
    // tipovenda has no widget on this form, so it keeps this value unless other code sets it.
    registro.inserir({{QStringLiteral("pais"), QStringLiteral("BRASIL")},
                      {QStringLiteral("codpais"), QStringLiteral("1058")},
                      {QStringLiteral("periodicidade"), 30},
                      {QStringLiteral("Contratante"), QStringLiteral("N")},
                      {QStringLiteral("tipocontrado"), QStringLiteral("P")},
                      {QStringLiteral("Ativo"), QStringLiteral("S")},
                      {QStringLiteral("CredICMS"), QStringLiteral("N")},
                      {QStringLiteral("Bloqueado"), QStringLiteral("N")},
                      {QStringLiteral("tipovenda"), QStringLiteral("V")},
                      {QStringLiteral("dtcadastro"), QDate::currentDate()},
                      {QStringLiteral("usuario"), s.UsuarioLogin},
                      {QStringLiteral("codusuario"), s.codigoUsuario()}});
    // Must follow inserir: the state Inserindo is what makes it ask for customer 0 instead of the
    // one shown before.
    lerEquipamentos();
    botoes.inserindo();
    // The list is locked during the edit, so that the selected row stays the one to return to on
    // cancel.
    edtPesquisa->setEnabled(false);
    DBGrid1->setEnabled(false);
    LiberarCampos();
    // Comes after LiberarCampos, because a disabled widget does not take the focus.
    campo(QStringLiteral("edtCNPJ"))->setFocus();
}

void TfrmCadCliente::btnAlterarClick()
{
    // When the record cannot be put in edit, the buttons and fields stay in their browsing state.
    if (!registro.editar())
        return;
    // Customers are shared with the whole business system: not deleted here.
    botoes.editando(false);
    edtPesquisa->setEnabled(false);
    DBGrid1->setEnabled(false);
    LiberarCampos();
    PageControl1->setCurrentWidget(tsDetalhes);
}

// The edit is dropped first, then the customer of the current row is read again. After a cancelled
// insertion the form so shows the listed customer once more, or nothing when the list is empty.
void TfrmCadCliente::btnCancelarClick()
{
    registro.cancelar();
    carregarCliente(codigoClienteAtual());
    voltarANavegar();
}

void TfrmCadCliente::btnSairClick() { close(); }

// Checks the CNPJ when its field is left, then decides whether btnSalvar is available. The value
// comes from the bound record, not from the masked text of the widget.
void TfrmCadCliente::edtCNPJExit()
{
    QLineEdit* edt = campo(QStringLiteral("edtCNPJ"));
    const QString cnpj = registro.texto(QStringLiteral("cnpj"));
    // An empty CNPJ (a private person) is not checked.
    if (temDigito(cnpj) && !CnpjValido(cnpj)) {
        if (mensagens().perguntar(QStringLiteral("Atenção"),
                                  QStringLiteral("O CNPJ informado está incorreto. Deseja corrigi-lo agora?"))
            == Resposta::Sim) {
            // Leaves before the duplicate check, so btnSalvar keeps its state until the field is
            // left again.
            edt->setFocus();
            return;
        }
        // Refusing to correct it clears the CNPJ, so the wrong number is not stored; the customer
        // then goes on as one without a CNPJ.
        registro.definir(QStringLiteral("cnpj"), QVariant());
    }
    // Runs on every completed check, so it also gives the button back once a duplicate CNPJ has
    // been replaced.
    botoes.btnSalvar->setEnabled(!cnpjDeOutroCliente());
}

// Not a plain question: on a duplicate it also shows the warning. btnSalvarClick has its answer
// from salvar already and calls the warning alone.
bool TfrmCadCliente::cnpjDeOutroCliente()
{
    if (!GravacaoCliente::cnpjDeOutroCliente(registro))
        return false;
    avisarCnpjDeOutroCliente();
    return true;
}

void TfrmCadCliente::avisarCnpjDeOutroCliente()
{
    mensagens().mostrar(QStringLiteral("Atenção"),
                        QStringLiteral("Este CNPJ já está cadastrado em outro cliente, não posso permitir a gravação."),
                        Icone::Aviso);
}

// Copies a municipality into the record for both ways of finding one. comCep is true when the code
// was typed: it is already in the record, and the postal code is taken over. It is false for a
// choice from the dialog, where the code itself has to be written.
void TfrmCadCliente::aplicarMunicipio(const Municipio& m, bool comCep)
{
    // The city by one rule on both paths: upper case without accents.
    registro.definir(QStringLiteral("cidade"), ClienteRepositorio::cidadeDoMunicipio(m.nome));
    registro.definir(QStringLiteral("codpais"), m.codpais);
    registro.definir(QStringLiteral("uf"), m.uf);
    registro.definir(QStringLiteral("pais"), m.pais);
    if (comCep)
        registro.definir(QStringLiteral("cep"), m.cepmu);
    else
        registro.definir(QStringLiteral("codmunicipio"), m.id);
}

// Looks the typed municipality code up and fills city, state and country from it. When none is
// found the user may search in a dialog; declining or closing it leaves the record as it is.
// btnSalvarClick also calls this for a code that is too short.
void TfrmCadCliente::edtCodMunicipioExit()
{
    QLineEdit* edt = campo(QStringLiteral("edtCodMunicipio"));
    QString codigo = edt->text().trimmed();
    if (codigo.isEmpty()) {
        // An empty field becomes 0 both in the record and in the look-up, so leaving it blank also
        // leads to the question below unless a municipality 0 exists.
        codigo = QStringLiteral("0");
        registro.definir(QStringLiteral("codmunicipio"), 0);
    }
    QPalette p = edt->palette();
    p.setColor(QPalette::Base, Qt::white);
    edt->setPalette(p);

    if (const auto m = ClienteRepositorio::municipioPorCodigo(codigo)) {
        aplicarMunicipio(*m, true);
        return;
    }
    if (mensagens().perguntar(QStringLiteral("Atenção"),
                              QStringLiteral("Não foi encontrado esse município. Deseja procura-lo agora?"))
        != Resposta::Sim)
        return;
    // Filled by the accepted signal and read after abrirDialogo returns. The handler holds a
    // reference to this local, so the dialog must have ended by then; a cancelled dialog leaves it
    // empty.
    std::optional<Municipio> escolhido;
    abrirDialogo(frmProcMunicipios, [this, &escolhido] {
        auto* t = new TfrmProcMunicipios(this);
        connect(t, &QDialog::accepted, this, protegido([t, &escolhido] { escolhido = t->municipioEscolhido(); }));
        return t;
    });
    if (escolhido)
        aplicarMunicipio(*escolhido, false); // the postal code is not touched
}

// Brings the cursor to the field that a check refused. A value outside the table, such as Nenhum,
// gives an empty name and no field to focus. A new refusable field needs its entry here.
void TfrmCadCliente::focar(CampoCliente c)
{
    static const QHash<CampoCliente, QString> nomes = {
        {CampoCliente::Endereco, QStringLiteral("edtEndereco")},
        {CampoCliente::Numero, QStringLiteral("edtNumero")},
        {CampoCliente::CodMunicipio, QStringLiteral("edtCodMunicipio")},
        {CampoCliente::Cep, QStringLiteral("edtCEP")},
        {CampoCliente::Nome, QStringLiteral("edtCliente")},
        {CampoCliente::Bairro, QStringLiteral("edtBairro")},
        {CampoCliente::Telefone, QStringLiteral("edtTel1")},
        {CampoCliente::InscricaoEstadual, QStringLiteral("edtIE")},
        {CampoCliente::Fantasia, QStringLiteral("edtFantasia")},
    };
    if (QLineEdit* e = campo(nomes.value(c))) {
        // The refused field may be on a tab that is not showing, so its page comes to the front
        // first.
        PageControl1->setCurrentWidget(tsDetalhes);
        e->setFocus();
    }
}

// Runs the full check without asking the CriticaCadCli parameter, and may change the postal code
// in the record. On a refusal the cursor goes to the field.
bool TfrmCadCliente::ValidarCadastro()
{
    const CampoCliente recusa = GravacaoCliente::validar(registro);
    if (recusa != CampoCliente::Nenhum) {
        focar(recusa);
        return false;
    }
    return true;
}

// Hands the record to salvar and acts on the outcome. On each failure it returns with the record
// still in edit and the fields open, so the user corrects and presses Salvar again; nothing is
// retried by itself.
void TfrmCadCliente::btnSalvarClick()
{
    if (!registro.editando())
        return;
    // The fields stay open until the row is written (the write is at once).
    const GravacaoCliente::Saida saida = GravacaoCliente::salvar(registro, sessao(), QDate::currentDate());
    switch (saida.resultado) {
    case GravacaoCliente::Resultado::Gravado: break;
    case GravacaoCliente::Resultado::CnpjDeOutroCliente:
        avisarCnpjDeOutroCliente();
        // Stays off until the CNPJ field is left with a number that no other customer holds;
        // edtCNPJExit turns it on again.
        botoes.btnSalvar->setEnabled(false);
        campo(QStringLiteral("edtCNPJ"))->setFocus();
        return;
    case GravacaoCliente::Resultado::Recusado:
        focar(saida.campo);
        return;
    // A code such as "1234", with 4 characters, ends up here. The look-up may complete the record,
    // but the save has to be asked for again.
    case GravacaoCliente::Resultado::MunicipioIncompleto:
        edtCodMunicipioExit(); // the look-up of the code, as when the field is left
        return;
    case GravacaoCliente::Resultado::ErroAoGravar:
        // Still in edit: corrected and saved again.
        avisarFalha(registro);
        return;
    }

    // Browsing again on the saved customer, which may be edited at once.
    voltarANavegar();
    // The list is read again to show the saved data, which also selects its first row. That loads
    // a customer because the write took the record out of edit.
    pesquisar();
    // Finds the saved customer by code, since its position may have changed. If the current filter
    // hides it, for example a P customer under "CONTRATO", the first row stays selected.
    for (int i = 0; i < modeloClientes->linhas(); ++i)
        if (modeloClientes->valor(i, QStringLiteral("codcli")).toInt() == saida.codcli) {
            DBGrid1->selecionarLinha(i);
            break;
        }
    // Must come after voltarANavegar, which sets the buttons for browsing.
    botoes.btnAlterar->setEnabled(!registro.vazio());
}

// Equipment belongs to a saved customer code, so a customer still being inserted is turned away
// with a message.
void TfrmCadCliente::btnEquipamentosClick()
{
    if (registro.estado() == Registro::Estado::Inserindo) {
        mensagens().mostrar(QStringLiteral("Atenção"), QStringLiteral("Cliente em inserção de cadastro. Salve o primeiro"),
                            Icone::Aviso);
        return;
    }
    if (!equipamentosDoCliente().abrir) {
        mensagens().atencao(QStringLiteral("O cadastro de equipamentos não está disponível."));
        return;
    }
    equipamentosDoCliente().abrir(this);
    // Read again as soon as the register returns, so that the grid shows what was changed there.
    lerEquipamentos();
}

// Prints the customers of the list as filtered and ordered on the screen. They are copied out of
// the model first, because the progress callback handles pending events and a search among them
// could reload the model in the middle of the printing.
void TfrmCadCliente::btnRelacaoClientesClick()
{
    QList<ClienteRelacao> clientes;
    clientes.reserve(modeloClientes->linhas());
    // Reads by column name, including columns the grid does not show, such as contato, cpf and ie;
    // the list query has to supply them.
    auto texto = [this](int i, const char* c) { return modeloClientes->valor(i, QLatin1String(c)).toString(); };
    for (int i = 0; i < modeloClientes->linhas(); ++i) {
        ClienteRelacao c;
        c.codcli = modeloClientes->valor(i, QStringLiteral("codcli")).toInt();
        c.cliente = texto(i, "cliente");
        c.fantasia = texto(i, "fantasia");
        c.contato = texto(i, "contato");
        c.tel1 = texto(i, "tel1");
        c.telcontato = texto(i, "telcontato");
        c.cpf = texto(i, "cpf");
        c.cnpj = texto(i, "cnpj");
        c.ie = texto(i, "ie");
        c.email = texto(i, "email");
        c.endereco = texto(i, "endereco");
        c.numero = texto(i, "numero");
        c.bairro = texto(i, "bairro");
        c.cidade = texto(i, "cidade");
        c.uf = texto(i, "uf");
        c.tipocontrado = texto(i, "tipocontrado");
        clientes << c;
    }
    // With a range of 0 to 0 Qt shows a busy bar instead of progress, so an empty list still gets
    // a maximum of 1.
    ProgressBar1->setRange(0, std::max<qsizetype>(1, clientes.size()));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    TextReport RDrelacao;
    imprimirRelacaoClientes(RDrelacao, clientes, cbTipoContrato->currentText(), sessao().UsuarioLogin,
                            QDateTime::currentDateTime(), [this](int feitos) {
                                ProgressBar1->setValue(feitos);
                                // Lets the bar repaint during the printing, which otherwise holds
                                // up the event loop.
                                processarEventosPendentes();
                            });
    ProgressBar1->hide();
    // The list goes back to its first row, and the record follows it unless it is in edit.
    if (modeloClientes->linhas() > 0)
        DBGrid1->selecionarLinha(0);
}

} // namespace telvara

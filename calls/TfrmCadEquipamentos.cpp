/*
 * Keeps the equipment of one customer at a time: a customer is picked, their equipment fills a
 * grid, and the grid's current row is opened in a record tied to the entry fields.
 * ClienteEquipamento holds the working customer and is shared by reading, inserting and showing
 * the customer's data. The screen runs in two ways, decided once in the constructor: with the
 * customer taken from the open customer register, or with a search list of its own. During an
 * insert or edit the grids are locked and their handlers return early, so the record cannot be
 * swapped under the user.
 */
#include "calls/TfrmCadEquipamentos.h"

#include "core/Protegido.h"
#include "screens/base/ComponentesTela.h"

#include "core/Mensagens.h"
#include "calls/EquipamentoRepositorio.h"
#include "screens/base/LigacoesCampos.h"
#include "cadastros/TfrmCadCliente.h"
#include "calls/TfrmCadFabricante.h"
#include "calls/TfrmCadModelo.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/Grade.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace telvara::chamados {

// Customer code as text. An empty string converts to 0, and the code below treats 0 or less as no
// customer chosen. It is global and outlives the screen, so the constructor sets or clears it on
// each opening.
QString ClienteEquipamento;
QPointer<TfrmCadEquipamentos> frmCadEquipamentos;

// The callback runs before the base class opens the popup, so the list is already refilled when it
// appears. Without a callback this is an ordinary combo box.
void ListaRelida::showPopup()
{
    if (aoAbrir)
        aoAbrir();
    QComboBox::showPopup();
}

namespace {

// Key column, used for the record, the code field and finding a row in the equipment grid. The
// name has to match in all three places.
const QString kCodigo = QStringLiteral("codequipamento");


} // namespace

// The order matters: the frame supplies PageControl1, both tabs are built next, and only then are
// customers or equipment read, because those reads fill models and select rows in grids created by
// the tabs.
TfrmCadEquipamentos::TfrmCadEquipamentos(QWidget* dono) : TfrmModelo(dono)
{
    setObjectName(QStringLiteral("frmCadEquipamentos"));
    setWindowTitle(QStringLiteral("CADASTRO DE EQUIPAMENTOS"));
    resize(960, 600);

    const MolduraCadastro moldura = criarMolduraCadastro(Panel2, false);
    botoes = moldura.botoes;
    PageControl1 = moldura.abas;

    registro.definirTabela(QStringLiteral("cadequipamentos"), kCodigo);
    montarDetalhes();
    montarListagem();

    connect(botoes.btnNovo, &QPushButton::clicked, this, protegido(this, &TfrmCadEquipamentos::btnNovoClick));
    connect(botoes.btnAlterar, &QPushButton::clicked, this, protegido(this, &TfrmCadEquipamentos::btnAlterarClick));
    connect(botoes.btnSalvar, &QPushButton::clicked, this, protegido(this, &TfrmCadEquipamentos::btnSalvarClick));
    connect(botoes.btnCancelar, &QPushButton::clicked, this, protegido(this, &TfrmCadEquipamentos::btnCancelarClick));
    connect(botoes.btnSair, &QPushButton::clicked, this, protegido(this, &TfrmCadEquipamentos::btnSairClick));
    // The customer labels are refreshed when codcli changes, and also when the signal names no
    // column. Changes to other named columns are ignored, so typing a serial number does not read
    // the customer again.
    connect(&registro, &Registro::valorMudou, this, protegido([this](const QString& c) {
        if (c.isEmpty() || c.compare(QLatin1String("codcli"), Qt::CaseInsensitive) == 0)
            mostrarCliente();
    }));

    // FormCreate.
    if (frmCadCliente) {
        // Opened by the customer register: its current customer, no list.
        doCadastroDeClientes_ = true;
        // removeTab() does not delete the page. Its search box and grid therefore still exist, and
        // liberarCampos() can go on switching them.
        PageControl1->removeTab(PageControl1->indexOf(tsListagem));
        tsListagem->hide();
        const int codigo = frmCadCliente->codigoClienteAtual();
        // Code 42 is stored as "42", while 0 or a negative code becomes an empty string. In that
        // case btnNovoClick() refuses to insert.
        ClienteEquipamento = codigo > 0 ? QString::number(codigo) : QString();
        lerEquipamentos();
        PageControl1->setCurrentWidget(tsDetalhes);
    } else {
        // Opened by the main window: no customer until one is picked here.
        ClienteEquipamento.clear();
        pesquisarClientes();
        PageControl1->setCurrentWidget(tsListagem);
    }
    // Until the type is changed or a list clicked: every model, no manufacturer.
    cbModelo->addItems(EquipamentoRepositorio::modelosDoTipo(QString()));
    mostrarCliente();
    voltarANavegar(false);
}

// Builds the entry fields and the equipment grid, then ties the fields to the record, then
// connects the signals. The ties and connections use the widget pointers, so they have to stay
// after the creation of the widgets.
void TfrmCadEquipamentos::montarDetalhes()
{
    tsDetalhes = new QWidget;
    tsDetalhes->setObjectName(QStringLiteral("tsDetalhes"));
    PageControl1->addTab(tsDetalhes, QStringLiteral("DETALHES"));
    auto* v = new QVBoxLayout(tsDetalhes);

    auto* topo = new QHBoxLayout;
    auto* form = new QFormLayout;
    edtCodEquipamento = campoSomenteLeitura(tsDetalhes, QStringLiteral("edtCodEquipamento"));
    edtDtCadastro = campoSomenteLeitura(tsDetalhes, QStringLiteral("edtDtCadastro"));
    form->addRow(QStringLiteral("CÓDIGO"), edtCodEquipamento);
    form->addRow(QStringLiteral("DT.CADASTRO"), edtDtCadastro);

    edtNumSerie = new QLineEdit(tsDetalhes);
    edtNumSerie->setObjectName(QStringLiteral("edtNumSerie"));
    // The line edit itself cuts typed or pasted text at 20 characters, before it reaches the
    // record.
    edtNumSerie->setMaxLength(20);
    form->addRow(QStringLiteral("NÚMERO DE SÉRIE"), edtNumSerie);
    chkAtivo = new QCheckBox(QStringLiteral("ATIVO"), tsDetalhes);
    chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
    form->addRow(QString(), chkAtivo);
    cbTipo = new QComboBox(tsDetalhes);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    form->addRow(QStringLiteral("EQUIPAMENTO"), cbTipo);

    // The pointers are taken by reference so the helper can fill in the class members directly.
    // The returned layout has no parent yet; addRow() takes ownership of it.
    auto linhaComBotao = [&](ListaRelida*& lista, const char* nomeLista, QPushButton*& botao, const char* nomeBotao,
                             const QString& rotuloBotao) {
        auto* h = new QHBoxLayout;
        lista = new ListaRelida(tsDetalhes);
        lista->setObjectName(QLatin1String(nomeLista));
        botao = new QPushButton(rotuloBotao, tsDetalhes);
        botao->setObjectName(QLatin1String(nomeBotao));
        h->addWidget(lista, 1);
        h->addWidget(botao);
        return h;
    };
    form->addRow(QStringLiteral("FABRICANTE"), linhaComBotao(cbFabricante, "cbFabricante", btnIncluirFabricante,
                                                             "btnIncluirFabricante",
                                                             QStringLiteral("Incluir Fabricante Novo")));
    form->addRow(QStringLiteral("MODELO"), linhaComBotao(cbModelo, "cbModelo", btnIncluirModelo, "btnIncluirModelo",
                                                         QStringLiteral("Incluir Modelo Novo")));
    cbCombustivel = new QComboBox(tsDetalhes);
    cbCombustivel->setObjectName(QStringLiteral("cbCombustivel"));
    form->addRow(QStringLiteral("COMBUSTIVEL"), cbCombustivel);
    spnNumEquipamento = new QSpinBox(tsDetalhes);
    spnNumEquipamento->setObjectName(QStringLiteral("spnNumEquipamento"));
    // The lower bound agrees with btnNovoClick(), which starts numequipamento at 1. A spin box
    // forces values outside its range to the nearest bound.
    spnNumEquipamento->setRange(1, 100);
    form->addRow(QStringLiteral("Nº EQUIPAMENTO"), spnNumEquipamento);
    topo->addLayout(form, 1);

    auto* dados = new QGroupBox(QStringLiteral("DADOS DO CLIENTE"), tsDetalhes);
    dados->setObjectName(QStringLiteral("gbDadosCliente"));
    auto* dv = new QVBoxLayout(dados);
    lblCliente = new QLabel(dados);
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    lblFantasia = new QLabel(dados);
    lblFantasia->setObjectName(QStringLiteral("lblFantasia"));
    lblCidade = new QLabel(dados);
    lblCidade->setObjectName(QStringLiteral("lblCidade"));
    dv->addWidget(lblCliente);
    dv->addWidget(lblFantasia);
    dv->addWidget(lblCidade);
    dv->addStretch();
    topo->addWidget(dados, 1);
    v->addLayout(topo);

    auto* painel = new QGroupBox(QStringLiteral("EQUIPAMENTOS"), tsDetalhes);
    painel->setObjectName(QStringLiteral("pnlEquipamentos"));
    auto* pv = new QVBoxLayout(painel);
    modeloEquipamentos = new ModeloGrade(this);
    // Each entry gives a field name, a heading and a width taken from sample text. codequipamento
    // is not among the displayed columns, but rows are located by it, so the query has to keep
    // returning it.
    modeloEquipamentos->definirColunas({{QStringLiteral("dtcadastro"), QStringLiteral("CADASTRO"), larguraColuna(QStringLiteral("00/00/0000"))},
                                        {QStringLiteral("ativo"), QStringLiteral("ATIVO"), larguraColuna(QStringLiteral("ATIVO"))},
                                        {QStringLiteral("numequipamento"), QStringLiteral("Nº EQUIP."), larguraColuna(QStringLiteral("Nº EQUIP."))},
                                        {QStringLiteral("numserie"), QStringLiteral("Nº SÉRIE"), larguraColuna(QStringLiteral("AB1234567890"))},
                                        {QStringLiteral("tipo"), QStringLiteral("TIPO"), larguraColuna(QStringLiteral("TANQUE AÉREO"))},
                                        {QStringLiteral("modelo"), QStringLiteral("MODELO"), larguraColuna(QStringLiteral("JAQUETADO 30 M3"))},
                                        {QStringLiteral("tpcombustivel"), QStringLiteral("COMBUTÍVEL"), larguraColuna(QStringLiteral("GASOLINA COMUM"))},
                                        {QStringLiteral("fabricante"), QStringLiteral("FABRICANTE"), larguraColuna(QStringLiteral("GILBARCO VR"))}});
    gridEquipamentos = new Grade(painel);
    gridEquipamentos->setObjectName(QStringLiteral("gridEquipamentos"));
    gridEquipamentos->setModel(modeloEquipamentos);
    pv->addWidget(gridEquipamentos);
    v->addWidget(painel, 1);

    // Ties of the record.
    ligarInteiro(registro, edtCodEquipamento, kCodigo);
    ligarData(registro, edtDtCadastro, QStringLiteral("dtcadastro"));
    registro.ligar(edtNumSerie, QStringLiteral("numserie"), Registro::Caixa::Maiusculas);
    ligarSimNao(registro, chkAtivo, QStringLiteral("ativo"));
    registro.ligar(cbTipo, QStringLiteral("tipo"), tiposEquipamento(), tiposEquipamento());
    // Manufacturer and model lists are cleared and refilled while a record is open, so they are
    // tied by name, unlike the type and fuel lists, which are handed to the tie as fixed sets.
    ligarNomeDaLista(registro, cbFabricante, QStringLiteral("fabricante"));
    ligarNomeDaLista(registro, cbModelo, QStringLiteral("modelo"));
    registro.ligar(cbCombustivel, QStringLiteral("tpcombustivel"), combustiveis(), combustiveis());
    ligarInteiro(registro, spnNumEquipamento, QStringLiteral("numequipamento"));

    // A new type: both lists offer that type's entries.
    connect(cbTipo, &QComboBox::activated, this, protegido([this] {
        // activated fires only on a choice by the user, not when code changes the combo. Both
        // methods take the type from the record and not from cbTipo, so the tie has to have stored
        // the new type before they run.
        lerFabricantes();
        lerModelos();
    }));
    // The entries are asked for again at each opening, so the choices follow the record's current
    // type even when that type came from loading another record.
    cbFabricante->aoAbrir = [this] { lerFabricantes(); };
    cbModelo->aoAbrir = [this] { lerModelos(); };
    connect(btnIncluirFabricante, &QPushButton::clicked, this, protegido(this, &TfrmCadEquipamentos::btnIncluirFabricanteClick));
    connect(btnIncluirModelo, &QPushButton::clicked, this, protegido(this, &TfrmCadEquipamentos::btnIncluirModeloClick));

    // The record shows the grid's current row; a pick offers "Editar" for it.
    connect(gridEquipamentos, &Grade::linhaAtualMudou, this, protegido(this, &TfrmCadEquipamentos::equipamentoAtualMudou));
    connect(gridEquipamentos, &Grade::escolhido, this, protegido([this](int linha) {
        // A pick during an edit is ignored. Otherwise the record is brought to the picked row,
        // which costs no second read if it already shows that key, and only then is editing
        // offered.
        if (registro.editando() || linha < 0)
            return;
        equipamentoAtualMudou(linha);
        botoes.btnAlterar->setEnabled(true);
    }));
}

// Has to run after montarDetalhes(), because moving through the customer list fills
// modeloEquipamentos, which is created there. It also runs when the customer register opened the
// screen, although the tab is then taken out again.
void TfrmCadEquipamentos::montarListagem()
{
    tsListagem = new QWidget;
    tsListagem->setObjectName(QStringLiteral("tsListagem"));
    PageControl1->addTab(tsListagem, QStringLiteral("LISTAGEM"));
    auto* v = new QVBoxLayout(tsListagem);
    v->addWidget(new QLabel(rotuloPesquisaClientes(), tsListagem));
    edtPesquisa = new QLineEdit(tsListagem);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    v->addWidget(edtPesquisa);
    modeloClientes = new ModeloGrade(this);
    modeloClientes->definirColunas({{QStringLiteral("codcli"), QStringLiteral("CÓDIGO"), larguraColuna(QStringLiteral("CÓDIGO"))},
                                    {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), larguraColuna(QStringLiteral("REDE BOA VIAGEM COMBUSTÍVEIS S/A"))},
                                    {QStringLiteral("fantasia"), QStringLiteral("FANTASIA"), larguraColuna(QStringLiteral("POSTO BOA VIAGEM II"))},
                                    {QStringLiteral("cidade"), QStringLiteral("CIDADE"), larguraColuna(QStringLiteral("SÃO JOSÉ DOS CAMPOS"))},
                                    {QStringLiteral("cnpj"), QStringLiteral("CNPJ"), larguraColuna(QStringLiteral("00.000.000/0000-00"))}});
    gridClientes = new Grade(tsListagem);
    gridClientes->setObjectName(QStringLiteral("gridClientes"));
    gridClientes->setModel(modeloClientes);
    v->addWidget(gridClientes, 1);

    // The callback carries no text; pesquisarClientes() reads the search box itself, which is why
    // the constructor can call it directly for the first listing.
    caixaDePesquisa(edtPesquisa, [this] { pesquisarClientes(); });
    connect(gridClientes, &Grade::escolhido, this, protegido(this, &TfrmCadEquipamentos::escolherCliente));
    connect(gridClientes, &Grade::linhaAtualMudou, this, protegido(this, &TfrmCadEquipamentos::clienteDaListaMudou));
}

void TfrmCadEquipamentos::pesquisarClientes()
{
    Consulta q = EquipamentoRepositorio::consultaClientes(edtPesquisa->text());
    modeloClientes->carregar(q);
    // With results, selecting the first row triggers clienteDaListaMudou() through the grid's
    // signal. With none there is no row to select, so it is called directly to replace the
    // equipment of the previous search.
    if (modeloClientes->linhas() > 0)
        gridClientes->selecionarLinha(0); // the equipment grid follows
    else
        clienteDaListaMudou();
}

void TfrmCadEquipamentos::clienteDaListaMudou()
{
    // The equipment grid follows the list while browsing; the working
    // customer changes only by a pick.
    if (doCadastroDeClientes_)
        return;
    // No current row gives code 0. For example, with "7" as working customer, moving to a row with
    // codcli 15 lists the equipment of 15, while ClienteEquipamento stays "7".
    const int linha = gridClientes->linhaAtual();
    const int codigo = linha < 0 ? 0 : modeloClientes->valor(linha, QStringLiteral("codcli")).toInt();
    Consulta q = EquipamentoRepositorio::consultaEquipamentos(codigo);
    modeloEquipamentos->carregar(q);
}

void TfrmCadEquipamentos::escolherCliente(int linha)
{
    if (linha < 0 || registro.editando())
        return;
    // A failed read is reported and leaves the screen as it was.
    tentarEAvisar([&] {
        ClienteEquipamento = QString::number(modeloClientes->valor(linha, QStringLiteral("codcli")).toInt());
        lerEquipamentos();
    });
    PageControl1->setCurrentWidget(tsDetalhes);
    // A customer without equipment leaves the record empty, so there is nothing to edit and the
    // button stays off.
    botoes.btnAlterar->setEnabled(!registro.vazio());
}

// Reloads the grid for the working customer and lets the row selection open the record. During an
// edit only the grid is reloaded, and the record keeps its unsaved values.
void TfrmCadEquipamentos::lerEquipamentos(const QVariant& posicionarEm)
{
    const int codcli = ClienteEquipamento.toInt();
    Consulta q = EquipamentoRepositorio::consultaEquipamentos(codcli);
    modeloEquipamentos->carregar(q);
    if (registro.editando())
        return;
    // Row 0 is the fallback. With codes 11, 14 and 20 in the grid, asking for 14 selects row 1,
    // while asking for 99, or for nothing, selects row 0.
    int linha = 0;
    if (posicionarEm.isValid())
        for (int i = 0; i < modeloEquipamentos->linhas(); ++i)
            if (modeloEquipamentos->valor(i, kCodigo) == posicionarEm)
                linha = i;
    if (modeloEquipamentos->linhas() > 0)
        gridEquipamentos->selecionarLinha(linha); // the record follows
    else
        registro.fechar();
    mostrarCliente();
}

void TfrmCadEquipamentos::equipamentoAtualMudou(int linha)
{
    if (registro.editando() || linha < 0)
        return;
    // The record is opened again only if it is not browsing or holds another key. While it shows
    // 14, a signal for the row of 14 does nothing, and one for the row of 20 opens 20.
    const QVariant chave = modeloEquipamentos->valor(linha, kCodigo);
    if (registro.estado() != Registro::Estado::Navegando || registro.valorOriginal(kCodigo) != chave)
        registro.abrirPorChave(chave);
}

void TfrmCadEquipamentos::mostrarCliente()
{
    // The record's own customer comes first, and ClienteEquipamento is used only when the record
    // gives none, as with a customer who has no equipment. If neither gives a code, or no summary
    // is found, the three labels are blanked.
    int codcli = registro.valor(QStringLiteral("codcli")).toInt();
    if (codcli <= 0)
        codcli = ClienteEquipamento.toInt();
    const auto c = codcli > 0 ? EquipamentoRepositorio::clienteResumo(codcli) : std::nullopt;
    lblCliente->setText(c ? c->cliente : QString());
    lblFantasia->setText(c ? c->fantasia : QString());
    lblCidade->setText(c ? c->cidade : QString());
}

void TfrmCadEquipamentos::lerFabricantes()
{
    // The stored name stays shown until another is chosen (the field's tie).
    cbFabricante->clear();
    cbFabricante->addItems(EquipamentoRepositorio::fabricantesDoTipo(registro.texto(QStringLiteral("tipo"))));
}

// Models are filtered by type alone; the chosen manufacturer does not narrow them.
void TfrmCadEquipamentos::lerModelos()
{
    cbModelo->clear();
    cbModelo->addItems(EquipamentoRepositorio::modelosDoTipo(registro.texto(QStringLiteral("tipo"))));
}

void TfrmCadEquipamentos::liberarCampos(bool liberar)
{
    // The casts give the braced list a single element type, which the loop needs. The two buttons
    // that add a manufacturer or a model are not switched here.
    for (QWidget* w : {static_cast<QWidget*>(edtNumSerie), static_cast<QWidget*>(chkAtivo),
                       static_cast<QWidget*>(cbTipo), static_cast<QWidget*>(cbFabricante),
                       static_cast<QWidget*>(cbModelo), static_cast<QWidget*>(cbCombustivel),
                       static_cast<QWidget*>(spnNumEquipamento)})
        w->setEnabled(liberar);
    // Grids and search box are switched opposite to the fields: either the user moves between
    // records or changes one, not both.
    gridEquipamentos->setEnabled(!liberar);
    if (gridClientes)
        gridClientes->setEnabled(!liberar);
    if (edtPesquisa)
        edtPesquisa->setEnabled(!liberar);
}

void TfrmCadEquipamentos::voltarANavegar(bool editar)
{
    liberarCampos(false);
    botoes.navegando(editar);
}

void TfrmCadEquipamentos::btnNovoClick()
{
    if (ClienteEquipamento.toInt() <= 0) {
        mensagens().mostrar(QStringLiteral("Atenção"),
                            QStringLiteral("Escolha o cliente na LISTAGEM antes de incluir um equipamento."),
                            Icone::Aviso);
        // When opened from the customer register the list tab has been removed, so there is no tab
        // to send the user to.
        if (!doCadastroDeClientes_)
            PageControl1->setCurrentWidget(tsListagem);
        return;
    }
    botoes.inserindo();
    PageControl1->setCurrentWidget(tsDetalhes);
    // 'ativo' and 'numequipamento' start at the table's defaults.
    registro.inserir({{QStringLiteral("dtcadastro"), QDate::currentDate()},
                      {QStringLiteral("tipo"), QStringLiteral("BOMBA")},
                      {QStringLiteral("tpcombustivel"), QStringLiteral("GASOLINA COMUM")},
                      {QStringLiteral("codcli"), ClienteEquipamento.toInt()},
                      {QStringLiteral("ativo"), QStringLiteral("S")},
                      {QStringLiteral("numequipamento"), 1}});
    // Fields are unlocked only once the new record exists, and focus comes last because a disabled
    // widget cannot take it.
    liberarCampos(true);
    edtNumSerie->setFocus();
}

void TfrmCadEquipamentos::btnAlterarClick()
{
    // If the record refuses to enter edit, nothing else changes: the fields stay locked and the
    // buttons keep their browsing state.
    if (!registro.editar())
        return;
    botoes.editando(false); // equipment is not deleted here
    liberarCampos(true);
    PageControl1->setCurrentWidget(tsDetalhes);
    edtNumSerie->setFocus();
}

void TfrmCadEquipamentos::btnSalvarClick()
{
    if (!registro.salvar()) {
        avisarFalha(registro);
        return; // stays in edit: saved again or cancelled
    }
    // Must follow the save, since lerEquipamentos() leaves the record alone while it is being
    // edited. Passing the key brings the selection back to the saved row, including a new one, for
    // which btnNovoClick() supplied no code.
    lerEquipamentos(registro.valor(kCodigo));
    voltarANavegar(false);
}

void TfrmCadEquipamentos::btnCancelarClick()
{
    registro.cancelar();
    // If cancelling leaves no row, as can happen after an insert, the record is closed.
    // mostrarCliente() then falls back to the working customer.
    if (registro.vazio())
        registro.fechar();
    mostrarCliente();
    voltarANavegar(false);
}

void TfrmCadEquipamentos::btnSairClick()
{
    // The customer register has its own equipment list, so it is told to read it again before this
    // screen closes.
    if (frmCadCliente)
        frmCadCliente->lerEquipamentos();
    close();
}

// Opens the manufacturer register with this screen as owner. Nothing is refilled here;
// cbFabricante asks for its entries again when its popup is next opened.
void TfrmCadEquipamentos::btnIncluirFabricanteClick()
{
    abrirDialogo(frmCadFabricante, [this] { return new TfrmCadFabricante(this); });
}

void TfrmCadEquipamentos::btnIncluirModeloClick()
{
    abrirDialogo(frmCadModelo, [this] { return new TfrmCadModelo(this); });
}

} // namespace telvara::chamados

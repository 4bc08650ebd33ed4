/*
 * Runs the holder register as a screen with two states: browsing, set by navegar(), and editing,
 * set by editarDetalhes(). registro holds the current row and its state, and campos_ finds the box
 * of each column. Typing in the search fills the list, an activated row is loaded into registro by
 * its key, and "Salvar" hands the changed values to CorrentistaRepositorio, then reads the row
 * back. Both state methods look at registro or at the current tab, so they are called after those
 * have changed. Leaving the CPF or CNPJ box while editing checks the document and looks for
 * another holder who has it.
 */
#include "treasury/TfrmCadCorrentista.h"
#include "core/Protegido.h"

#include "core/BancoDados.h"
#include "core/Mensagens.h"
#include "core/Sessao.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/LigacoesCampos.h"
#include "treasury/TfrmPesqCliente.h"

#include <QAction>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace telvara::tesouraria {

// A QPointer turns null by itself when the window is destroyed, so it never keeps the address of a
// dead screen.
QPointer<TfrmCadCorrentista> frmCadCorrentista;

namespace {
// The key column under one name: registro's key, the list column read by abrirLinha() and the
// entry of campos_ that is never opened for typing.
const QString kCodigo = QStringLiteral("codcor");
}

TfrmCadCorrentista::TfrmCadCorrentista(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmCadCorrentista"));
    setWindowTitle(QStringLiteral("Cadastro de Correntista"));
    resize(820, 520);

    auto* raiz = new QVBoxLayout(Panel2);
    auto* barra = new QHBoxLayout;
    raiz->addLayout(barra);
    botoes = criarBotoesCadastro(Panel2, barra, false);
    botoes.btnExcluir->hide(); // holders are not deleted here
    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);
    // abrirPorChave() is later given only a key value, so the table and its key column are fixed
    // here.
    registro.definirTabela(QStringLiteral("cadcorrentista"), kCodigo);

    // ---- Listagem ----
    const AbaListagem l = abaListagem(PageControl1, this, QStringLiteral("DIGITE DO NOME DO CORRENTISTA"),
                                      QStringLiteral("qryCorrentista"),
                                      {{QStringLiteral("codcor"), QStringLiteral("CÓDIGO"), 70},
                                       {QStringLiteral("correntista"), QStringLiteral("CORRENTISTA"), 300},
                                       {QStringLiteral("cpf"), QStringLiteral("CPF"), 120},
                                       {QStringLiteral("rg"), QStringLiteral("RG"), 110},
                                       {QStringLiteral("cnpj"), QStringLiteral("CNPJ"), 150}},
                                      [this] { edtBuscaChange(); });
    tsListagem = l.aba;
    edtBusca = l.busca;
    qryCorrentista = l.modelo;
    DBGrid1 = l.grade;
    connect(DBGrid1, &Grade::escolhido, this, protegido(this, &TfrmCadCorrentista::abrirLinha));

    // ---- Detalhes ----
    tsDetalhes = new QWidget;
    tsDetalhes->setObjectName(QStringLiteral("tsDetalhes"));
    PageControl1->addTab(tsDetalhes, QStringLiteral("Detalhes"));
    auto* g = new QGridLayout(tsDetalhes);
    auto* edtCodigo = campoSomenteLeitura(tsDetalhes, QStringLiteral("edtcodcor"));
    ligarInteiro(registro, edtCodigo, kCodigo);
    // Inserted by hand because this box is not made by novoCampo(). campoDe() finds it this way,
    // and the loops that enable the fields leave it out by this key.
    campos_.insert(kCodigo, edtCodigo);
    g->addWidget(new QLabel(QStringLiteral("CÓDIGO"), tsDetalhes), 0, 0);
    g->addWidget(edtCodigo, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("CNPJ:"), tsDetalhes), 0, 1);
    edtCNPJ = novoCampo(QStringLiteral("cnpj"), 20, true);
    g->addWidget(edtCNPJ, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("RG:"), tsDetalhes), 0, 2);
    g->addWidget(novoCampo(QStringLiteral("rg"), 20, true), 1, 2);
    g->addWidget(new QLabel(QStringLiteral("CPF:"), tsDetalhes), 0, 3);
    // A CPF with its dots and dash takes 14 characters, so it fits in 15; a punctuated CNPJ takes
    // 18 of its 20.
    edtCPF = novoCampo(QStringLiteral("cpf"), 15, false);
    g->addWidget(edtCPF, 1, 3);
    // Each entry is title, column, greatest length, grid row, grid column and column span. Rows
    // advance by two because the box goes right under its title: "BAIRRO" has its title in row 6
    // and its box in row 7, over columns 0 and 1.
    const QList<std::tuple<QString, QString, int, int, int, int>> campos = {
        {QStringLiteral("CORRENTISTA"), QStringLiteral("correntista"), 80, 2, 0, 4},
        {QStringLiteral("ENDEREÇO"), QStringLiteral("endereco"), 50, 4, 0, 4},
        {QStringLiteral("BAIRRO"), QStringLiteral("bairro"), 30, 6, 0, 2},
        {QStringLiteral("CIDADE"), QStringLiteral("cidade"), 30, 6, 2, 1},
        {QStringLiteral("UF"), QStringLiteral("uf"), 2, 6, 3, 1},
        {QStringLiteral("CEP"), QStringLiteral("cep"), 15, 8, 0, 1},
        {QStringLiteral("FONE 01"), QStringLiteral("tel1"), 15, 8, 1, 1},
        {QStringLiteral("FONE 02"), QStringLiteral("tel2"), 15, 8, 2, 1},
        {QStringLiteral("FONE 03"), QStringLiteral("tel3"), 15, 8, 3, 1},
    };
    for (const auto& [titulo, coluna, largura, linha, col, vao] : campos) {
        // Only tel1, tel2 and tel3 keep the text as typed; the other columns of this table are
        // tied in upper case.
        const bool maiusculas = !coluna.startsWith(QLatin1String("tel"));
        g->addWidget(new QLabel(titulo, tsDetalhes), linha, col, 1, vao);
        g->addWidget(novoCampo(coluna, largura, maiusculas), linha + 1, col, 1, vao);
    }
    // The last boxes are in row 9, so the empty row 10 takes the spare height and the fields stay
    // together at the top.
    g->setRowStretch(10, 1);
    for (int c = 0; c < 4; ++c) g->setColumnStretch(c, 1);
    // A filter is used because the focus event carries its reason, which eventFilter() needs to
    // tell a real leaving from a pop-up.
    edtCPF->installEventFilter(this);
    edtCNPJ->installEventFilter(this);
    ImportardoCadastrodeClientes1 = new QAction(QStringLiteral("Importar do Cadastro de Clientes"), tsDetalhes);
    ImportardoCadastrodeClientes1->setObjectName(QStringLiteral("ImportardoCadastrodeClientes1"));
    tsDetalhes->addAction(ImportardoCadastrodeClientes1);
    tsDetalhes->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(ImportardoCadastrodeClientes1, &QAction::triggered, this,
            protegido(this, &TfrmCadCorrentista::ImportardoCadastrodeClientes1Click));

    connect(botoes.btnNovo, &QPushButton::clicked, this, protegido(this, &TfrmCadCorrentista::btnNovoClick));
    connect(botoes.btnAlterar, &QPushButton::clicked, this, protegido(this, &TfrmCadCorrentista::btnAlterarClick));
    connect(botoes.btnSalvar, &QPushButton::clicked, this, protegido(this, &TfrmCadCorrentista::btnSalvarClick));
    connect(botoes.btnCancelar, &QPushButton::clicked, this, protegido(this, &TfrmCadCorrentista::btnCancelarClick));
    connect(botoes.btnSair, &QPushButton::clicked, this, protegido(this, &TfrmCadCorrentista::btnSairClick));

    // The list stays empty until something is typed in the search box.
    registro.abrir(QStringLiteral("SELECT * FROM cadcorrentista WHERE codcor = 0 AND 1 = 0"));
    // The condition 1 = 0 matches no row, so registro has nothing loaded and "Detalhes" stays shut
    // until a row is opened or a new holder is begun.
    navegar();
    PageControl1->setCurrentWidget(tsListagem);
}

// Makes a box on tsDetalhes, which must exist by then, ties it to its column and records it in
// campos_, through which the two state methods lock and open it. The caller still has to place it
// in the grid. The column also gives the object name: "rg" becomes "edtrg".
QLineEdit* TfrmCadCorrentista::novoCampo(const QString& coluna, int largura, bool maiusculas) {
    auto* e = campo(tsDetalhes, QStringLiteral("edt") + coluna);
    e->setMaxLength(largura);
    registro.ligar(e, coluna, maiusculas ? Registro::Caixa::Maiusculas : Registro::Caixa::Livre);
    campos_.insert(coluna, e);
    return e;
}

void TfrmCadCorrentista::edtBuscaChange() {
    Consulta q = CorrentistaRepositorio::listaPorInicio(edtBusca->text());
    // When the query does not run, the rows already listed stay as they are.
    if (!q.executar()) return;
    qryCorrentista->carregar(q);
}

// Sets the browsing state. "Detalhes" is open only with a row loaded and its tab in front, so
// callers change the tab first: after "Salvar" a row is loaded, but the list is in front and
// "Detalhes" is shut.
void TfrmCadCorrentista::navegar() {
    botoes.habilitar(true, !registro.vazio() && PageControl1->currentWidget() == tsDetalhes, false, false, false, true);
    for (QLineEdit* e : std::as_const(campos_))
        if (e != campos_.value(kCodigo)) e->setEnabled(false);
    tsDetalhes->setEnabled(!registro.vazio() && PageControl1->currentWidget() == tsDetalhes);
    PageControl1->setTabEnabled(PageControl1->indexOf(tsDetalhes), tsDetalhes->isEnabled());
    DBGrid1->setEnabled(true);
    edtBusca->setEnabled(true);
    ImportardoCadastrodeClientes1->setEnabled(false);
}

// Sets the editing state, the reverse of navegar(). The list and the search are locked so that no
// other row can be opened over the one being edited. It must come after registro.inserir() or
// registro.editar(), because the import action depends on the state they set.
void TfrmCadCorrentista::editarDetalhes() {
    botoes.habilitar(false, false, true, true, false, false);
    PageControl1->setTabEnabled(PageControl1->indexOf(tsDetalhes), true);
    tsDetalhes->setEnabled(true);
    for (QLineEdit* e : std::as_const(campos_))
        if (e != campos_.value(kCodigo)) e->setEnabled(true);
    DBGrid1->setEnabled(false);
    edtBusca->setEnabled(false);
    // A customer becomes a new holder; a registered holder keeps who it is.
    ImportardoCadastrodeClientes1->setEnabled(registro.estado() == Registro::Estado::Inserindo);
    PageControl1->setCurrentWidget(tsDetalhes);
}

// Ignored during an edit, which a newly loaded row would replace, and for a negative row number.
// The list shows only some of the columns, so the whole row is read again by its key.
void TfrmCadCorrentista::abrirLinha(int linha) {
    if (registro.editando() || linha < 0) return;
    registro.abrirPorChave(qryCorrentista->valor(linha, kCodigo));
    PageControl1->setTabEnabled(PageControl1->indexOf(tsDetalhes), true);
    PageControl1->setCurrentWidget(tsDetalhes);
    // Comes last: it keeps the tab open only because "Detalhes" is already the current page and
    // registro has been filled.
    navegar();
}

void TfrmCadCorrentista::btnNovoClick() {
    const Sessao& s = sessao();
    // The registration date and the user have no box on this screen, so the new row receives them
    // here.
    registro.inserir({{QStringLiteral("dtcadastro"), QDate::currentDate()},
                      {QStringLiteral("codusuario"), s.codigoUsuario()},
                      {QStringLiteral("usuario"), s.UsuarioLogin}});
    editarDetalhes();
    campos_.value(QStringLiteral("correntista"))->setFocus();
}

void TfrmCadCorrentista::btnAlterarClick() {
    // When registro does not enter editing, the screen stays in browsing with its fields locked.
    if (!registro.editar()) return;
    editarDetalhes();
    campos_.value(QStringLiteral("correntista"))->setFocus();
}

// Does nothing outside an edit, so a box that loses the focus while being locked asks no question.
// conferindo_ stops a second check from starting while a message of the first one is open and the
// focus moves again.
void TfrmCadCorrentista::sairDoDocumento(TipoDocumento tipo, QLineEdit* caixa) {
    if (!registro.editando() || conferindo_) return;
    conferindo_ = true;
    if (!documentoValido(tipo, caixa->text())) {
        // "Sim" returns to the box with the typed text kept and no look-up made; any other answer
        // discards the number and goes on.
        if (mensagens().perguntar(QStringLiteral("Atenção"), mensagemDocumentoIncorreto(tipo)) == Resposta::Sim) {
            // Back to the box once the focus has finished moving away.
            QMetaObject::invokeMethod(caixa, [caixa] { caixa->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
            conferindo_ = false;
            return;
        }
        caixa->clear();
        // The discarded number leaves the record as well as the box: the column becomes null.
        registro.definir(tipo == TipoDocumento::Cpf ? QStringLiteral("cpf") : QStringLiteral("cnpj"), QVariant());
    }
    // The look-up needs at least six characters after trimming, so an emptied box does not reach
    // the database.
    if (caixa->text().trimmed().size() > 5) {
        // A holder being changed is left out of the search, or its own document would count as a
        // duplicate: holder 12 with an unchanged CPF searches with exceto 12. A new holder has no
        // code yet and passes 0.
        const int exceto = registro.estado() == Registro::Estado::Editando ? registro.valorOriginal(kCodigo).toInt() : 0;
        int dono = 0;
        // A failed look-up is told as every failure is; "Salvar" checks again.
        tentarEAvisar([&] { dono = CorrentistaRepositorio::donoDoDocumento(tipo, caixa->text(), exceto); });
        // Any code other than 0 is another holder with this document, and "Salvar" is disabled.
        // After a failed look-up dono is still 0, so the failure alone does not lock the button.
        if (dono != 0) mensagens().atencao(mensagemDocumentoDuplicado(tipo));
        botoes.btnSalvar->setEnabled(dono == 0);
    }
    // Cleared here and before the early return above; left set, it would silence the later checks
    // of both boxes.
    conferindo_ = false;
}

bool TfrmCadCorrentista::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut && (o == edtCPF || o == edtCNPJ)) {
        const auto* foco = static_cast<QFocusEvent*>(e);
        // A dialog or menu taking the focus for a moment is no leaving.
        if (foco->reason() != Qt::PopupFocusReason && foco->reason() != Qt::ActiveWindowFocusReason)
            executarProtegido([&] {
                sairDoDocumento(o == edtCPF ? TipoDocumento::Cpf : TipoDocumento::Cnpj, static_cast<QLineEdit*>(o));
            });
    }
    // The event goes on to the base class in every case, so the box still handles its own loss of
    // focus.
    return TfrmModelo::eventFilter(o, e);
}

// Saves through the repository, with code 0 standing for a new holder. A failure or a refusal
// leaves the method before registro is touched, so the typed values remain and can be corrected
// and saved again.
void TfrmCadCorrentista::btnSalvarClick() {
    const QList<QPair<QString, QVariant>> valores = registro.valoresAlterados();
    const bool novo = registro.estado() == Registro::Estado::Inserindo;
    const int codigo = novo ? 0 : registro.valorOriginal(kCodigo).toInt();
    ResultadoCorrentista r;
    if (!tentarEAvisar([&] { r = CorrentistaRepositorio::gravar(codigo, valores); })) return;
    if (r.situacao != ResultadoCorrentista::Feito) {
        mensagens().atencao(r.mensagem);
        return; // stays in editing
    }
    // The repository has already written the row, so registro drops its own edit and reads the
    // stored one. The key comes from the result because a new holder had none before.
    registro.cancelar();
    registro.abrirPorChave(r.codcor);
    PageControl1->setCurrentWidget(tsListagem);
    navegar();
    // The same search runs again, so the list shows the saved values; a holder whose name does not
    // match the search text is not listed.
    edtBuscaChange();
}

void TfrmCadCorrentista::btnCancelarClick() {
    registro.cancelar();
    // Giving up a new holder can leave registro without a row, and it is then closed.
    if (registro.vazio()) registro.fechar();
    PageControl1->setCurrentWidget(tsListagem);
    navegar();
    edtBuscaChange();
}

void TfrmCadCorrentista::btnSairClick() { close(); }

void TfrmCadCorrentista::ImportardoCadastrodeClientes1Click() {
    // The same condition that enables the action, tested again because the imported data would
    // overwrite a registered holder.
    if (registro.estado() != Registro::Estado::Inserindo) return;
    int codcli = 0;
    // codcli belongs to this call and the dialog writes to it by reference, so the dialog must
    // have ended before the method goes on. It stays 0 when no customer is chosen.
    abrirDialogo(frmPesqCliente, [this, &codcli] {
        auto* t = new TfrmPesqCliente(this);
        t->aoEscolher = [&codcli](int c) { codcli = c; };
        return t;
    });
    if (codcli == 0) return;
    // The values enter through registro, as typed ones do, and nothing is written to the table
    // until "Salvar".
    for (const auto& [coluna, valor] : CorrentistaRepositorio::dadosDoCliente(codcli)) registro.definir(coluna, valor);
    campos_.value(QStringLiteral("correntista"))->setFocus();
}

bool TfrmCadCorrentista::FormKeyDown(QKeyEvent* e) {
    if (TfrmModelo::FormKeyDown(e)) return true;
    if (e->key() == Qt::Key_F8) { // F8 cancels as F6 does
        // Pressing the button by code runs the same slot as the mouse. With the button disabled,
        // F8 does nothing but is still taken as handled.
        if (botoes.btnCancelar->isEnabled()) botoes.btnCancelar->click();
        return true;
    }
    return botoes.teclaDeFuncao(e);
}

} // namespace telvara::tesouraria

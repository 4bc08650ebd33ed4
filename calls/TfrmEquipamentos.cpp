/*
 * Edits one equipment of a call in two alternating modes. While the record tblEquipamentos is
 * being inserted or edited, only the service text can be changed. Once it is stored, the tabs for
 * parts and seals open up, because their rows hang on its codID. dscEquipamentosDataChange derives
 * the controls from the record's state and runs again after each change of mode. The caller fills
 * the labels for call, technician and client first and then calls prepararNovo or
 * prepararExistente, since the dialog reads those codes back out of the labels. Part and seal
 * changes are written at once, outside the record, and their lists are then read again.
 */
#include "calls/TfrmEquipamentos.h"

#include "core/Protegido.h"

#include "core/Auxiliares.h"
#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Sessao.h"
#include "calls/ChamadoRepositorio.h"
#include "screens/base/ComponentesTela.h"
#include "calls/SeloRepositorio.h"
#include "cadastros/TfrmProcCliente.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/Grade.h"
#include "core/TextoGravavel.h"
#include "screens/base/LigacoesCampos.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace telvara::chamados {

// A QPointer turns null by itself when the dialog is destroyed, so no dangling address stays here
// between two openings.
QPointer<TfrmEquipamentos> frmEquipamentos;

namespace {

// Shared by both part grids, so the queries for used and for removed parts must deliver these same
// field names. The delete actions also read coditemID from the rows, which has no column here.
QList<ColunaGrade> colunasPecas() {
    return {{QStringLiteral("codprod"), QStringLiteral("CÓDIGO"), 70},
            {QStringLiteral("serial"), QStringLiteral("SERIAL"), 130},
            {QStringLiteral("descricao"), QStringLiteral("DESCRIÇÃO"), 300},
            {QStringLiteral("qt"), QStringLiteral("QTDE."), 70}};
}

} // namespace

TfrmEquipamentos::TfrmEquipamentos(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmEquipamentos"));
    setWindowTitle(QStringLiteral("EQUIPAMENTOS"));
    resize(860, 560);
    tblEquipamentos.setObjectName(QStringLiteral("tblEquipamentos"));
    // codID() reads this same key field, and the parts and seals are looked up by it.
    tblEquipamentos.definirTabela(QStringLiteral("cadchamadoequipamento"), QStringLiteral("codID"));

    auto* v = new QVBoxLayout(Panel2);
    auto* barra = new QHBoxLayout;
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    btnSalvar = botao(Panel2, QStringLiteral("btnSalvar"), QStringLiteral("Salvar"));
    btnCancelar = botao(Panel2, QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnAlterar = botao(Panel2, QStringLiteral("btnAlterar"), QStringLiteral("Editar"));
    for (QPushButton* b : {btnSair, btnSalvar, btnCancelar, btnAlterar}) barra->addWidget(b);
    barra->addStretch();
    v->addLayout(barra);
    v->addWidget(rotulo(Panel2, QStringLiteral("lblServico"), QStringLiteral("SERVIÇO REALIZADO")));
    edtDefeito = memo(Panel2, QStringLiteral("edtDefeito"));
    edtDefeito->setMaximumHeight(90);
    v->addWidget(edtDefeito);

    RzPageControl1 = new QTabWidget(Panel2);
    RzPageControl1->setObjectName(QStringLiteral("RzPageControl1"));
    v->addWidget(RzPageControl1, 1);

    // Builds a whole parts tab and hands its controls back through the reference parameters, which
    // are members of the dialog. It runs twice, for used and for removed parts, so a change here
    // shows in both tabs.
    auto aba = [this](const QString& nome, const QString& titulo, QLineEdit*& cod, QLineEdit*& qt, QLineEdit*& serial,
                      QLabel*& d, QLabel*& u, QLabel*& r, QLabel*& e, QPushButton*& ins, ModeloGrade*& modelo,
                      Grade*& g, QAction*& excluir, const QString& sufixo) {
        auto* w = new QWidget;
        w->setObjectName(nome);
        auto* lv = new QVBoxLayout(w);
        // The suffix alone tells the two tabs apart. An empty one gives the names edtCodProd,
        // grdItens and EXCLUIRITEM1; "Troca" gives edtCodTroca, grdItensTroca and EXCLUIRITEM2.
        const bool troca = !sufixo.isEmpty();
        const EntradaProduto entrada = entradaProduto(
            w, {.codigo = troca ? QStringLiteral("edtCodTroca") : QStringLiteral("edtCodProd"),
                .quantidade = troca ? QStringLiteral("edtQtTroca") : QStringLiteral("edtQt"),
                .serial = troca ? QStringLiteral("edtSerialTroca") : QStringLiteral("edtSerial"),
                .inserir = troca ? QStringLiteral("btnInserirTroca") : QStringLiteral("btnInserir"),
                .sufixo = sufixo});
        lv->addLayout(entrada.grade);
        cod = entrada.codigo;
        qt = entrada.quantidade;
        serial = entrada.serial;
        d = entrada.descricao;
        u = entrada.und;
        r = entrada.ref;
        e = entrada.estoque;
        ins = entrada.inserir;
        // Nothing can be inserted until mostrarProduto has found a product for the typed code.
        ins->setEnabled(false);
        // The model belongs to the dialog and not to the tab page, as the members qryItens and
        // qryItensTroca are used from all over the class.
        modelo = new ModeloGrade(this);
        modelo->definirColunas(colunasPecas());
        modelo->definirFormatoNumero(FormatoNumero::Valores);
        g = novaGrade(w, sufixo.isEmpty() ? QStringLiteral("grdItens") : QStringLiteral("grdItensTroca"), modelo);
        lv->addWidget(g);
        excluir = novoPopup(g, sufixo.isEmpty() ? QStringLiteral("EXCLUIRITEM1") : QStringLiteral("EXCLUIRITEM2"),
                            QStringLiteral("EXCLUIR ITEM"));
        RzPageControl1->addTab(w, titulo);
        return lv;
    };
    // Used parts must be added first and removed parts second: procurarProduto takes tab index 1
    // for the removed parts.
    aba(QStringLiteral("TabItens"), QStringLiteral("ITENS UTILIZADOS NO CONSERTO"), edtCodProd, edtQt, edtSerial,
        lblDescricao, lblUnd, lblRef, lblEstoque, btnInserir, qryItens, grdItens, EXCLUIRITEM1, QString());
    QVBoxLayout* troca = aba(QStringLiteral("TabTroca"), QStringLiteral("ITENS RETIRADOS NO CONSERTO"), edtCodTroca,
                             edtQtTroca, edtSerialTroca, lblDescricaoTroca, lblUndTroca, lblRefTroca, lblEstoqueTroca,
                             btnInserirTroca, qryItensTroca, grdItensTroca, EXCLUIRITEM2, QStringLiteral("Troca"));
    pnlTituloTroca = rotulo(troca->parentWidget(), QStringLiteral("pnlTituloTroca"),
                            QStringLiteral("ITENS RETIRADOS NO CONSERTO"));
    pnlTituloTroca->setAlignment(Qt::AlignCenter);
    pnlTituloTroca->setAutoFillBackground(true);
    // The entry fields and the grid are already in the layout, so position 0 is what brings the
    // blinking title above them.
    troca->insertWidget(0, pnlTituloTroca);

    auto* selos = new QWidget;
    selos->setObjectName(QStringLiteral("TabSelos"));
    auto* sg = new QGridLayout(selos);
    sg->addWidget(rotulo(selos, QStringLiteral("lblUtilizados"), QStringLiteral("UTILIZADOS")), 0, 0);
    qrySelosUsados = new ModeloGrade(this);
    qrySelosUsados->definirColunas({{QStringLiteral("descricao"), QStringLiteral("NÚMERO"), 110},
                                    {QStringLiteral("tipo"), QStringLiteral("TIPO"), 70},
                                    {QStringLiteral("datauso"), QStringLiteral("DT.USO"), 90}});
    RzDBGrid5 = novaGrade(selos, QStringLiteral("RzDBGrid5"), qrySelosUsados);
    // The list of used seals spans rows 1 to 3 on the left, beside the date, the filter and the
    // list of available seals.
    sg->addWidget(RzDBGrid5, 1, 0, 3, 1);
    sg->addWidget(rotulo(selos, QStringLiteral("lblDataUso"), QStringLiteral("DATA DE USO")), 0, 1);
    dt1 = campoData(selos, QStringLiteral("dt1"));
    // Today is only the starting value. RzDBGrid3DblClick sends whatever date stands here with
    // each seal, so one chosen date serves for several seals in a row.
    dt1->setDate(QDate::currentDate());
    sg->addWidget(dt1, 1, 1);
    sg->addWidget(rotulo(selos, QStringLiteral("lblSeloLacre"), QStringLiteral("SELO / LACRE")), 0, 2);
    sg->addWidget(rotulo(selos, QStringLiteral("lblDisponiveis"), QStringLiteral("DISPONÍVEIS")), 1, 2);
    Edit1 = campo(selos, QStringLiteral("Edit1"));
    emMaiusculas(Edit1);
    sg->addWidget(Edit1, 2, 2);
    qrySelosDisponiveis = new ModeloGrade(this);
    qrySelosDisponiveis->definirColunas({{QStringLiteral("descricao"), QStringLiteral("NÚMERO"), 110},
                                         {QStringLiteral("tipo"), QStringLiteral("TIPO"), 70}});
    RzDBGrid3 = novaGrade(selos, QStringLiteral("RzDBGrid3"), qrySelosDisponiveis);
    sg->addWidget(RzDBGrid3, 3, 2);
    RzPageControl1->addTab(selos, QStringLiteral("SELOS E LACRES"));

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(rotulo(Panel2, QStringLiteral("lblTituloChamado"), QStringLiteral("CHAMADO:")));
    lblChamado = rotulo(Panel2, QStringLiteral("lblChamado"), QStringLiteral("000"));
    rodape->addWidget(lblChamado);
    rodape->addWidget(rotulo(Panel2, QStringLiteral("lblTituloCliente"), QStringLiteral("CLIENTE:")));
    lblCliente = rotulo(Panel2, QStringLiteral("lblCliente"), QString());
    rodape->addWidget(lblCliente, 1);
    rodape->addWidget(rotulo(Panel2, QStringLiteral("lblTituloItens"), QStringLiteral("ITENS LANÇADOS:")));
    lblItens = rotulo(Panel2, QStringLiteral("lblItens"), QStringLiteral("00"));
    rodape->addWidget(lblItens);
    // The hidden labels carry the codes of the technician and the client as text. The caller
    // writes them, and codTecnico() and codCliente() turn them back into numbers; the "0" they
    // start with counts as zero.
    lblTecnico = rotulo(Panel2, QStringLiteral("lblTecnico"), QStringLiteral("0"));
    lblTecnico->hide();
    lblCodCli = rotulo(Panel2, QStringLiteral("lblCodCli"), QStringLiteral("0"));
    lblCodCli->hide();
    v->addLayout(rodape);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(IntervaloPiscar);
    connect(Timer1, &QTimer::timeout, this, protegido(this, &TfrmEquipamentos::Timer1Timer));
    // Run once by hand so the title has its colours right away instead of after the first
    // interval. aceso_ starts as false, so this first call turns the title navy.
    Timer1Timer();
    Timer1->start();

    // The handlers below call dscEquipamentosDataChange directly as well, so it may run more than
    // once for a single change and has to give the same result each time.
    connect(&tblEquipamentos, &Registro::estadoMudou, this, protegido(this, &TfrmEquipamentos::dscEquipamentosDataChange));
    // setPlainText also fires textChanged. The test for editing keeps a text that is merely being
    // loaded from being written back to the record as if it had been typed.
    connect(edtDefeito, &QPlainTextEdit::textChanged, this, protegido([this] {
        if (tblEquipamentos.editando()) tblEquipamentos.definir(QStringLiteral("defeito"), edtDefeito->toPlainText());
    }));
    connect(btnSalvar, &QPushButton::clicked, this, protegido(this, &TfrmEquipamentos::btnSalvarClick));
    connect(btnCancelar, &QPushButton::clicked, this, protegido(this, &TfrmEquipamentos::btnCancelarClick));
    connect(btnAlterar, &QPushButton::clicked, this, protegido(this, &TfrmEquipamentos::btnAlterarClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmEquipamentos::btnSairClick));
    connect(edtCodProd, &QLineEdit::textChanged, this, protegido(this, &TfrmEquipamentos::edtCodProdChange));
    connect(edtCodTroca, &QLineEdit::textChanged, this, protegido(this, &TfrmEquipamentos::edtCodTrocaChange));
    connect(btnInserir, &QPushButton::clicked, this, protegido(this, &TfrmEquipamentos::btnInserirClick));
    connect(btnInserirTroca, &QPushButton::clicked, this, protegido(this, &TfrmEquipamentos::btnInserirTrocaClick));
    connect(EXCLUIRITEM1, &QAction::triggered, this, protegido(this, &TfrmEquipamentos::EXCLUIRITEM1Click));
    connect(EXCLUIRITEM2, &QAction::triggered, this, protegido(this, &TfrmEquipamentos::EXCLUIRITEM2Click));
    connect(Edit1, &QLineEdit::textChanged, this, protegido(this, &TfrmEquipamentos::Edit1Change));
    connect(RzDBGrid3, &Grade::escolhido, this, protegido(this, &TfrmEquipamentos::RzDBGrid3DblClick));
    connect(RzDBGrid5, &Grade::escolhido, this, protegido(this, &TfrmEquipamentos::RzDBGrid5DblClick));
    RzPageControl1->setCurrentIndex(0);
    // No record is open yet at this point, so this leaves saving, cancelling and editing disabled
    // and only leaving possible.
    dscEquipamentosDataChange();
}

TfrmEquipamentos::~TfrmEquipamentos() = default;

// The caller may write the number with formatting, hence the reduction to digits. The initial
// "000" gives 0, which lerPecas takes as a label that was not filled in.
qint64 TfrmEquipamentos::codChamado() const { return SomenteNumeros(lblChamado->text()).toLongLong(); }
int TfrmEquipamentos::codTecnico() const { return SomenteNumeros(lblTecnico->text()).toInt(); }
int TfrmEquipamentos::codCliente() const { return SomenteNumeros(lblCodCli->text()).toInt(); }
// The key comes from the record itself and not from a label, so it follows whichever row is open.
qint64 TfrmEquipamentos::codID() const { return tblEquipamentos.valor(QStringLiteral("codID")).toLongLong(); }

void TfrmEquipamentos::prepararNovo(qint64 codchamado, int codequipamento) {
    // The clock is read once, so date and time belong to the same instant. Two separate reads
    // around midnight could pair the old day with the new hour.
    const QDateTime agora = QDateTime::currentDateTime();
    tblEquipamentos.inserir({{QStringLiteral("codchamado"), codchamado},
                             {QStringLiteral("codequipamento"), codequipamento},
                             {QStringLiteral("data"), agora.date()},
                             {QStringLiteral("hora"), agora.time()},
                             {QStringLiteral("codusur"), sessao().codigoUsuario()},
                             {QStringLiteral("usuario"), sessao().UsuarioLogin}});
    edtDefeito->setPlainText(QString());
    // The part lists are cleared and not queried, because a row still being inserted has no parts
    // of its own. The same rule stands in lerPecas.
    qryItens->limpar();
    qryItensTroca->limpar();
    lblItens->setText(doisDigitos(0));
    dscEquipamentosDataChange();
}

// Opens a stored row straight in edit mode. The parts are read before that, yet their controls
// stay disabled until the user saves or cancels.
void TfrmEquipamentos::prepararExistente(qint64 codID) {
    tblEquipamentos.abrirPorChave(codID);
    edtDefeito->setPlainText(tblEquipamentos.texto(QStringLiteral("defeito")));
    lerPecas();
    // Must come after the text was put into the memo: from here on each change of the memo goes
    // into the record, and loading would count as typing.
    tblEquipamentos.editar();
    dscEquipamentosDataChange();
}

// Enter in a product code field starts the search. Returning true ends the key there; other keys,
// and Enter elsewhere, go to the base form.
bool TfrmEquipamentos::FormKeyDown(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        if (edtCodProd->hasFocus()) {
            procurarProduto(edtCodProd);
            return true;
        }
        if (edtCodTroca->hasFocus()) {
            procurarProduto(edtCodTroca);
            return true;
        }
    }
    return TfrmModelo::FormKeyDown(e);
}

// Sets the controls from the record's state alone. The text and its buttons are open while
// editing, the parts and seals while not, so the two kinds of change never mix.
void TfrmEquipamentos::dscEquipamentosDataChange() {
    const bool editando = tblEquipamentos.editando();
    btnSalvar->setEnabled(editando);
    btnCancelar->setEnabled(editando);
    // An empty record is neither being edited nor open for editing, so it needs its own test.
    btnAlterar->setEnabled(!editando && !tblEquipamentos.vazio());
    // The dialog cannot be left by this button in the middle of an edit; the user saves or cancels
    // first.
    btnSair->setEnabled(!editando);
    edtDefeito->setReadOnly(!editando);
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodProd, edtQt, edtSerial, edtCodTroca, edtQtTroca,
                                                      edtSerialTroca, grdItens, grdItensTroca, RzDBGrid3, RzDBGrid5,
                                                      Edit1})
        w->setEnabled(!editando);
    // The insert buttons are not in the list above because outside editing they depend on the
    // product as well. The two change handlers look the codes up again and decide.
    if (editando) {
        btnInserir->setEnabled(false);
        btnInserirTroca->setEnabled(false);
    } else {
        edtCodProdChange();
        edtCodTrocaChange();
        // The seals are looked up by codID, so they are read only when a stored row is open, not
        // for an empty record.
        if (tblEquipamentos.estado() == Registro::Estado::Navegando) lerSelos();
    }
}

// When saving fails the method ends at once, so the record keeps its state and the typed text
// stays for another try.
void TfrmEquipamentos::btnSalvarClick() {
    if (!tblEquipamentos.salvar()) {
        avisarFalha(tblEquipamentos);
        return;
    }
    // After a first save the record is no longer being inserted, so lerPecas now queries by its
    // codID instead of clearing the lists.
    lerPecas();
    dscEquipamentosDataChange();
}

void TfrmEquipamentos::btnCancelarClick() {
    // A new row that is given up leaves nothing to show, so the dialog closes with it. This way
    // out ends in reject() and does not run aoSair. An existing row stays open after a cancel.
    if (tblEquipamentos.estado() == Registro::Estado::Inserindo) {
        tblEquipamentos.cancelar();
        tblEquipamentos.fechar();
        reject();
        return;
    }
    tblEquipamentos.cancelar();
    // The memo is not filled from the record by itself, so the old text is put back by hand. This
    // has to follow cancelar(), which ends the edit and with it the copying of the memo into the
    // record.
    edtDefeito->setPlainText(tblEquipamentos.texto(QStringLiteral("defeito")));
    dscEquipamentosDataChange();
}

void TfrmEquipamentos::btnAlterarClick() {
    tblEquipamentos.editar();
    dscEquipamentosDataChange();
}

void TfrmEquipamentos::btnSairClick() {
    // The slot is public and can be called without a click, so the disabled button is tested here
    // too. That keeps an open edit from being left behind.
    if (!btnSair->isEnabled()) return;
    Timer1->stop();
    // Runs before accept(), so the caller reads its lists again while this dialog still exists.
    // The callback is optional.
    if (aoSair) aoSair();
    accept();
}

// Serves both tabs: shows the product for the typed code and decides whether it can be inserted.
// It runs on each change of a code field and sets the quantities to 1,00 again, so a different
// quantity has to be typed after the code.
void TfrmEquipamentos::mostrarProduto(QLineEdit* codigo, QLabel* d, QLabel* u, QLabel* r, QLabel* e,
                                      QPushButton* inserir) {
    const ProdutoChamado p = lerProdutoChamado(codigo->text());
    d->setText(p.descricao);
    u->setText(p.und);
    r->setText(p.referencia);
    e->setText(p.estoque);
    edtQt->setText(QStringLiteral("1,00"));
    edtQtTroca->setText(QStringLiteral("1,00"));
    // Both conditions are needed: an unknown code has nothing to insert, and during an edit the
    // parts are locked.
    inserir->setEnabled(p.achado && !tblEquipamentos.editando());
}

void TfrmEquipamentos::edtCodProdChange() {
    mostrarProduto(edtCodProd, lblDescricao, lblUnd, lblRef, lblEstoque, btnInserir);
}

void TfrmEquipamentos::edtCodTrocaChange() {
    mostrarProduto(edtCodTroca, lblDescricaoTroca, lblUndTroca, lblRefTroca, lblEstoqueTroca, btnInserirTroca);
}

// A code that already finds a product needs no search, so Enter then does nothing further.
void TfrmEquipamentos::procurarProduto(QLineEdit* codigo) {
    if (lerProdutoChamado(codigo->text()).achado) return;
    // The search writes into the code field of the tab in view.
    QLineEdit* destino = RzPageControl1->currentIndex() == 1 ? edtCodTroca : edtCodProd;
    // When the search fills the field, its textChanged signal runs mostrarProduto, so the
    // description and the insert button follow without further code here.
    abrirDialogo(frmProcProd, [this, destino] { return new TfrmProcProd(destino, this); });
}

void TfrmEquipamentos::lerPecas() {
    // The label wins when it holds a number, otherwise the record's own call is used. With "000"
    // in the label codChamado() is 0, so the record's codchamado goes into the queries.
    const qint64 chamado = codChamado() > 0 ? codChamado() : tblEquipamentos.valor(QStringLiteral("codchamado")).toLongLong();
    if (tblEquipamentos.vazio() || tblEquipamentos.estado() == Registro::Estado::Inserindo) {
        qryItens->limpar();
        qryItensTroca->limpar();
    } else {
        carregarLista(qryItens, sql::pecasEquipamento(), {chamado, codID()});
        carregarLista(qryItensTroca, sql::trocasEquipamento(), {chamado, codID()});
    }
    // Counts the used parts only; removed parts do not enter the number shown in the footer.
    lblItens->setText(doisDigitos(qryItens->linhas()));
}

// Used seals belong to this equipment by codID, available ones to the technician and the filter in
// Edit1. Both lists are read together because using or returning a seal can change both.
void TfrmEquipamentos::lerSelos() {
    carregarLista(qrySelosUsados, SeloRepositorio::sqlUtilizados(), {codID()});
    carregarLista(qrySelosDisponiveis, SeloRepositorio::sqlDisponiveis(),
             SeloRepositorio::parametrosDisponiveis(codTecnico(), Edit1->text()));
}

void TfrmEquipamentos::Edit1Change() { lerSelos(); }

// Inserts a part in either tab. A quantity that cannot be read or a refused serial returns early
// with the entry untouched. The other paths reach the end, where the entry is made ready for the
// next code.
void TfrmEquipamentos::inserirPeca(bool troca) {
    QLineEdit* codigo = troca ? edtCodTroca : edtCodProd;
    QPushButton* inserir = troca ? btnInserirTroca : btnInserir;
    // A part row refers to the codID of this equipment, so the equipment has to be stored first.
    if (tblEquipamentos.estado() == Registro::Estado::Inserindo || tblEquipamentos.vazio()) {
        mensagens().atencao(QStringLiteral("Salve as alterações antes de continuar"), Icone::Aviso);
    } else {
        QLineEdit* campoQt = troca ? edtQtTroca : edtQt;
        const auto qt = lerQuantidade(campoQt->text());
        if (!qt) {
            // Not a number: said, and nothing is written (the entry stays as typed).
            mensagens().atencao(problemaDoNumero(campoQt->text(), QStringLiteral("QTDE.")), Icone::Aviso);
            campoQt->setFocus();
            return;
        }
        const qint64 chamado = tblEquipamentos.valor(QStringLiteral("codchamado")).toLongLong();
        std::optional<qint64> id;
        try {
            id = ChamadoRepositorio::inserirPeca(troca ? TipoPeca::Retirada : TipoPeca::Utilizada, chamado, codID(),
                                                 SomenteNumeros(codigo->text()).toLongLong(), *qt,
                                                 (troca ? edtSerialTroca : edtSerial)->text(), sessao().codigoUsuario(),
                                                 sessao().UsuarioLogin);
        } catch (const ErroTexto& e) {
            // The serial is the text typed freely in this entry, so the focus goes there for
            // correction.
            mensagens().atencao(e.texto(), Icone::Aviso); // the entry stays as typed
            (troca ? edtSerialTroca : edtSerial)->setFocus();
            return;
        }
        // An empty id means that no product has this code. The lists are read again all the same.
        if (!id) mensagens().atencao(QStringLiteral("Produto não cadastrado"), Icone::Aviso);
        lerPecas();
        Grade* g = troca ? grdItensTroca : grdItens;
        ModeloGrade* m = troca ? qryItensTroca : qryItens;
        // Brings the end of the list into view after an insert: with three rows, index 2 is
        // selected. An empty list is left alone.
        if (m->linhas() > 0) g->selecionarLinha(m->linhas() - 1);
    }
    // Stays disabled until the code changes and a product is found again, so a second click cannot
    // insert the same part twice. The selected code is simply overwritten by the next one.
    inserir->setEnabled(false);
    codigo->setFocus();
    codigo->selectAll();
}

void TfrmEquipamentos::btnInserirClick() { inserirPeca(false); }

void TfrmEquipamentos::btnInserirTrocaClick() {
    // Only removed parts ask first; used parts go in directly.
    if (!mensagens().confirmar(QStringLiteral("Deseja realmente incluir item retirado?"))) return;
    inserirPeca(true);
}

void TfrmEquipamentos::EXCLUIRITEM1Click() {
    const int l = grdItens->linhaAtual();
    // The grid may have no current row, so the index is checked before the model is read with it.
    if (l < 0 || l >= qryItens->linhas()) return;
    if (!mensagens().confirmar(QStringLiteral("Excluir este item?"))) return;
    // A false result is shown as a part that was already charged.
    if (!ChamadoRepositorio::excluirPeca(TipoPeca::Utilizada, qryItens->valor(l, QStringLiteral("coditemID")).toLongLong()))
        mensagens().atencao(QStringLiteral("Item já cobrado não é possível excluir"), Icone::Aviso);
    // Read again after a refusal too, so the list shows what is stored.
    lerPecas();
}

void TfrmEquipamentos::EXCLUIRITEM2Click() {
    const int l = grdItensTroca->linhaAtual();
    if (l < 0 || l >= qryItensTroca->linhas()) return;
    if (!mensagens().confirmar(QStringLiteral("Excluir este item de troca?"))) return;
    // The key is taken from the row before lerPecas replaces the rows; afterwards the same index
    // could point to another part.
    ChamadoRepositorio::excluirPeca(TipoPeca::Retirada, qryItensTroca->valor(l, QStringLiteral("coditemID")).toLongLong());
    lerPecas();
}

void TfrmEquipamentos::RzDBGrid3DblClick(int linha) {
    // The row number comes from the signal, so it is checked against the list. The test for
    // editing also covers a direct call of this slot while the grids are disabled.
    if (linha < 0 || linha >= qrySelosDisponiveis->linhas() || tblEquipamentos.editando()) return;
    const qint64 codselo = qrySelosDisponiveis->valor(linha, QStringLiteral("codselo")).toLongLong();
    const qint64 chamado = tblEquipamentos.valor(QStringLiteral("codchamado")).toLongLong();
    // The list may be older than the stored data, so usar() can still refuse a seal that is shown
    // as available. Reading both lists afterwards brings the screen up to date in either case.
    if (!SeloRepositorio::usar(codselo, codTecnico(), chamado, codCliente(), codID(), dt1->date()))
        mensagens().atencao(QStringLiteral("Esse selo/lacre já foi utilizado ou não está mais com esse técnico"),
                            Icone::Aviso);
    lerSelos();
}

// The reverse of the handler above: choosing a used seal gives it back. Both lists are read again,
// as the seal leaves one and can appear in the other.
void TfrmEquipamentos::RzDBGrid5DblClick(int linha) {
    if (linha < 0 || linha >= qrySelosUsados->linhas() || tblEquipamentos.editando()) return;
    SeloRepositorio::devolver(qrySelosUsados->valor(linha, QStringLiteral("codselo")).toLongLong(), codID());
    lerSelos();
}

void TfrmEquipamentos::Timer1Timer() {
    // Each tick swaps the two colour pairs. At 1000 ms per tick a full navy and white cycle takes
    // two seconds.
    aceso_ = !aceso_;
    pnlTituloTroca->setStyleSheet(aceso_ ? QStringLiteral("background:navy;color:white;")
                                         : QStringLiteral("background:white;color:black;"));
}

} // namespace telvara::chamados

/*
 * Edits a service receipt that already exists: its header, its item lines and its total.
 * carregarRecibo fills the fields from the repository and ajustarEstado then decides what can be
 * used; without a loaded receipt only searching and leaving are possible. Leaving a field, seen
 * through an event filter, fills in defaults, works out the line total or stores the header. Every
 * write goes through the repository, and gravado shows the total it returns or the reason for a
 * refusal. `recibo_` holds the loaded receipt and `estado_` guards the edits, so both must be in
 * step.
 */
#include "receivables/TfrmRecibo.h"

#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "receivables/ImpressaoRecibo.h"
#include "receivables/TfrmProcCli2.h"
#include "receivables/TfrmProcRecibo.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::receber {

// Turns null by itself when the window is destroyed.
QPointer<TfrmRecibo> frmRecibo;

namespace {

// The one format for amounts in this window, used for the labels and for fields that lerValor
// later reads back.
QString valor(const Dinheiro& d) { return d.formatar(mascaras::ValorLargo); }

QLabel* rotuloNegrito(QWidget* pai, const QString& nome) {
    QLabel* l = rotulo(pai, nome, QString());
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// montar comes first because ajustarEstado works on the widgets it creates. The window starts
// without a receipt, hence with its entry fields disabled.
TfrmRecibo::TfrmRecibo(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmRecibo"));
    setWindowTitle(QStringLiteral("RECIBO AVULSO DE SERVIÇO"));
    resize(940, 620);
    montar();
    ajustarEstado(Estado::SemRecibo);
}

// Builds the window from top to bottom: toolbar, header, line entry, note, item list and total.
// The signals are connected last, when the fields have their starting texts, so building does not
// set off any lookups.
void TfrmRecibo::montar() {
    auto* raiz = new QVBoxLayout(Panel2);

    auto* barra = new QHBoxLayout;
    raiz->addLayout(barra);
    btnSalvar = botao(Panel2, QStringLiteral("btnSalvar"), QStringLiteral("Salvar"));
    btnLocalizar = botao(Panel2, QStringLiteral("btnLocalizar"), QStringLiteral("Localizar"));
    btnImprimir = botao(Panel2, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    // The toolbar does not take the focus: pressing it does not count as
    // leaving the field being typed in.
    for (QPushButton* b : {btnSalvar, btnLocalizar, btnImprimir, btnSair}) b->setFocusPolicy(Qt::NoFocus);
    barra->addWidget(btnSalvar);
    barra->addWidget(btnLocalizar);
    barra->addWidget(btnImprimir);
    barra->addStretch(1);
    barra->addWidget(btnSair);

    auto* cab = new QGroupBox(Panel2);
    cab->setObjectName(QStringLiteral("grpCabecalho"));
    raiz->addWidget(cab);
    auto* g = new QGridLayout(cab);
    g->addWidget(new QLabel(QStringLiteral("Cod. Cliente:"), cab), 0, 0);
    EdtCodCli = campo(cab, QStringLiteral("EdtCodCli"));
    // The upper limit is the largest 32-bit int, as the code is read with toInt. The validator
    // still lets the field be empty, which the readers handle themselves.
    EdtCodCli->setValidator(new QIntValidator(0, 2147483647, EdtCodCli));
    EdtCodCli->setMaximumWidth(110);
    g->addWidget(EdtCodCli, 0, 1);
    lblCliente = rotuloNegrito(cab, QStringLiteral("lblCliente"));
    g->addWidget(lblCliente, 0, 2, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Recibo:"), cab), 0, 5);
    edtRecibo = campoSomenteLeitura(cab, QStringLiteral("edtRecibo"));
    edtRecibo->setMaximumWidth(110);
    g->addWidget(edtRecibo, 0, 6);
    lblCidade = rotulo(cab, QStringLiteral("lblCidade"), QString());
    lblCnpj = rotulo(cab, QStringLiteral("lblCnpj"), QString());
    lblFantasia = rotulo(cab, QStringLiteral("lblFantasia"), QString());
    g->addWidget(lblCidade, 1, 2);
    g->addWidget(lblCnpj, 1, 3);
    g->addWidget(lblFantasia, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Usuário:"), cab), 1, 5);
    edtUsuario = campoSomenteLeitura(cab, QStringLiteral("edtUsuario"));
    edtUsuario->setMaximumWidth(110);
    g->addWidget(edtUsuario, 1, 6);
    g->addWidget(new QLabel(QStringLiteral("NF Serviço:"), cab), 2, 0);
    EdtNfServico = campo(cab, QStringLiteral("EdtNfServico"));
    EdtNfServico->setMaxLength(20);
    EdtNfServico->setMaximumWidth(110);
    g->addWidget(EdtNfServico, 2, 1);
    auto* linhaData = new QHBoxLayout;
    linhaData->addWidget(new QLabel(QStringLiteral("Data:"), cab));
    EdtData = campoData(cab, QStringLiteral("EdtData"));
    // The first date stands for an empty one.
    dataVazia_ = QDate(1900, 1, 1);
    // QDateEdit shows the special text in place of its minimum date. That text is a space because
    // an empty one would switch the feature off, and the field would show 01/01/1900.
    EdtData->setMinimumDate(dataVazia_);
    EdtData->setSpecialValueText(QStringLiteral(" "));
    linhaData->addWidget(EdtData);
    linhaData->addSpacing(20);
    linhaData->addWidget(new QLabel(QStringLiteral("Desconto Global:"), cab));
    EdtNfAdicional = campo(cab, QStringLiteral("EdtNfAdicional"));
    EdtNfAdicional->setMaximumWidth(120);
    EdtNfAdicional->setAlignment(Qt::AlignRight);
    linhaData->addWidget(EdtNfAdicional);
    linhaData->addStretch(1);
    g->addLayout(linhaData, 2, 2, 1, 3);
    g->setColumnStretch(2, 2);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(4, 1);

    auto* ent = new QGroupBox(Panel2);
    ent->setObjectName(QStringLiteral("grpEntrada"));
    raiz->addWidget(ent);
    auto* e = new QGridLayout(ent);
    // Makes a right-aligned entry field for a number with its starting text; used for quantity,
    // price and total.
    auto numero = [ent](const QString& nome, const QString& inicial) {
        QLineEdit* c = campo(ent, nome, inicial);
        c->setAlignment(Qt::AlignRight);
        c->setMaximumWidth(130);
        return c;
    };
    e->addWidget(new QLabel(QStringLiteral("Unidade:"), ent), 0, 0);
    EdtUnidade = campo(ent, QStringLiteral("EdtUnidade"), QStringLiteral("UN"));
    emMaiusculas(EdtUnidade);
    EdtUnidade->setMaxLength(6);
    EdtUnidade->setMaximumWidth(70);
    e->addWidget(EdtUnidade, 1, 0);
    e->addWidget(new QLabel(QStringLiteral("Quantidade:"), ent), 0, 1);
    EdtQuantidade = numero(QStringLiteral("EdtQuantidade"), QStringLiteral("0"));
    e->addWidget(EdtQuantidade, 1, 1);
    e->addWidget(new QLabel(QStringLiteral("Preço:"), ent), 0, 2);
    EdtPreco = numero(QStringLiteral("EdtPreco"), QStringLiteral("0,00"));
    e->addWidget(EdtPreco, 1, 2);
    e->addWidget(new QLabel(QStringLiteral("Total:"), ent), 0, 3);
    EdtTotal = numero(QStringLiteral("EdtTotal"), QStringLiteral("0,00"));
    // The line total is worked out from quantity and price, so it can be neither typed in nor
    // focused.
    EdtTotal->setReadOnly(true);
    EdtTotal->setFocusPolicy(Qt::NoFocus);
    EdtTotal->setStyleSheet(QStringLiteral("QLineEdit { background: yellow; font-weight: bold; }"));
    e->addWidget(EdtTotal, 1, 3);
    btnInserir = botao(ent, QStringLiteral("btnInserir"), QStringLiteral("Inserir"));
    e->addWidget(btnInserir, 1, 4);
    e->setColumnStretch(5, 1);
    e->addWidget(new QLabel(QStringLiteral("Descriçaõ do Serviço:"), ent), 2, 0, 1, 3);
    edtServico = campo(ent, QStringLiteral("edtServico"));
    emMaiusculas(edtServico);
    edtServico->setMaxLength(200);
    e->addWidget(edtServico, 3, 0, 1, 6);

    raiz->addWidget(new QLabel(QStringLiteral("Observação:"), Panel2));
    DBMemo1 = memo(Panel2, QStringLiteral("DBMemo1"));
    DBMemo1->setFixedHeight(54);
    raiz->addWidget(DBMemo1);

    qryItens = novoModelo(this, QStringLiteral("qryItens"),
                          {{QStringLiteral("descricao"), QStringLiteral("DESCRIÇÃO"), 440},
                           {QStringLiteral("und"), QStringLiteral("UND"), 60},
                           {QStringLiteral("qt"), QStringLiteral("QTDE"), 100},
                           {QStringLiteral("punit"), QStringLiteral("PREÇO"), 110},
                           {QStringLiteral("total"), QStringLiteral("TOTAL"), 110}});
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryItens);
    raiz->addWidget(DBGrid1, 1);

    auto* rodape = new QHBoxLayout;
    raiz->addLayout(rodape);
    rodape->addStretch(1);
    auto* rt = new QLabel(QStringLiteral("Total:"), Panel2);
    rodape->addWidget(rt);
    lblTotal = rotuloNegrito(Panel2, QStringLiteral("lblTotal"));
    lblTotal->setText(QStringLiteral("0,00"));
    lblTotal->setMinimumWidth(120);
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = rt->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    rt->setFont(f);
    lblTotal->setFont(f);
    rodape->addWidget(lblTotal);

    // Enter walks the header, then the line entry in the order it is typed.
    edtRecibo->setFocusPolicy(Qt::NoFocus);
    edtUsuario->setFocusPolicy(Qt::NoFocus);
    setTabOrder(EdtCodCli, EdtNfServico);
    setTabOrder(EdtNfServico, EdtData);
    setTabOrder(EdtData, EdtNfAdicional);
    setTabOrder(EdtNfAdicional, EdtUnidade);
    setTabOrder(EdtUnidade, EdtQuantidade);
    setTabOrder(EdtQuantidade, EdtPreco);
    setTabOrder(EdtPreco, edtServico);
    setTabOrder(edtServico, btnInserir);

    // These are the fields that sairDe knows. The client code is not among them: it is followed
    // through textChanged and the Enter key.
    for (QLineEdit* c : {EdtNfServico, EdtNfAdicional, EdtUnidade, EdtQuantidade, EdtPreco}) c->installEventFilter(this);

    // textChanged also comes from setText, so loading a receipt or choosing a client in the search
    // fills the client labels without a further call.
    connect(EdtCodCli, &QLineEdit::textChanged, this, protegido([this] { lerCliente(); }));
    connect(btnSalvar, &QPushButton::clicked, this, protegido(this, &TfrmRecibo::btnSalvarClick));
    connect(btnLocalizar, &QPushButton::clicked, this, protegido(this, &TfrmRecibo::btnLocalizarClick));
    connect(btnImprimir, &QPushButton::clicked, this, protegido(this, &TfrmRecibo::btnImprimirClick));
    connect(btnInserir, &QPushButton::clicked, this, protegido(this, &TfrmRecibo::btnInserirClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmRecibo::btnSairClick));
}

// Records the state and sets every control from it. Editando opens all the fields and saving;
// Salvo and Cancelado leave only printing, searching and leaving; SemRecibo takes printing away as
// well.
void TfrmRecibo::ajustarEstado(Estado e) {
    estado_ = e;
    const bool editando = e == Estado::Editando;
    const bool carregado = e != Estado::SemRecibo;
    btnSalvar->setEnabled(editando);
    btnImprimir->setEnabled(carregado);
    btnLocalizar->setEnabled(true);
    btnSair->setEnabled(true);
    // The type is spelled out because the widgets are of different classes and a plain braced list
    // would not compile.
    for (QWidget* w : std::initializer_list<QWidget*>{EdtCodCli, EdtNfServico, EdtData, EdtNfAdicional, EdtUnidade,
                                                      EdtQuantidade, EdtPreco, edtServico, DBGrid1})
        w->setEnabled(editando);
    // "Inserir" waits until the price has been left.
    btnInserir->setEnabled(false);
}

// Loads a receipt and returns false, with the window untouched, when it does not exist. It also
// serves to show a receipt again after its state has changed in the database.
bool TfrmRecibo::carregarRecibo(int codrecibo) {
    const std::optional<Recibo> r = repo_.ler(codrecibo);
    if (!r) return false;
    // Loading must not count as leaving the fields.
    estado_ = Estado::SemRecibo;
    // Must be set before lerItens, which takes the receipt number from it.
    recibo_ = r;
    EdtCodCli->setText(QString::number(r->codcliente));
    edtRecibo->setText(QString::number(r->codrecibo));
    edtUsuario->setText(r->usuario);
    EdtNfServico->setText(r->nfservico);
    EdtData->setDate(r->dtrecibo.isValid() ? r->dtrecibo : dataVazia_);
    EdtNfAdicional->setText(valor(r->desconto));
    DBMemo1->setPlainText(r->obs);
    EdtUnidade->setText(QStringLiteral("UN"));
    EdtQuantidade->setText(QStringLiteral("0"));
    EdtPreco->setText(QStringLiteral("0,00"));
    EdtTotal->setText(QStringLiteral("0,00"));
    edtServico->clear();
    lerItens();
    // The total is the items less the discount: items of 150,00 with a discount of 20,00 show
    // 130,00.
    mostrarValor(repo_.totalItens(codrecibo) - r->desconto);
    // Last on purpose: the fields are filled by now, so editing and the leave-field handling start
    // on complete data. A cancelled receipt opens read-only.
    ajustarEstado(r->cancelado ? Estado::Cancelado : Estado::Editando);
    return true;
}

// Shows the client's details for the code typed so far, at each change. Text that is no int, the
// empty field included, skips the query and puts a default ClienteRecibo in the labels.
void TfrmRecibo::lerCliente() {
    bool ok = false;
    const int codcli = EdtCodCli->text().trimmed().toInt(&ok);
    const ClienteRecibo c = ok ? repo_.cliente(codcli) : ClienteRecibo{};
    lblCliente->setText(c.cliente);
    lblCidade->setText(c.cidade);
    lblCnpj->setText(c.cnpj);
    lblFantasia->setText(c.fantasia);
}

// Runs when Enter is pressed in the client field. A blank code becomes 0, and if no such client
// exists the search window opens; closing it without a choice leaves the code as typed.
void TfrmRecibo::EdtCodCliEnter() {
    if (EdtCodCli->text().trimmed().isEmpty()) EdtCodCli->setText(QStringLiteral("0"));
    lerCliente();
    if (!repo_.cliente(EdtCodCli->text().trimmed().toInt()).existe) {
        if (const std::optional<int> codcli = procurarClienteRecibo(this))
            EdtCodCli->setText(QString::number(*codcli));
    }
    RealcarCampoAtivo();
}

// The base class has the first say, and a key it consumed goes no further. The client check is
// done here because it must come before Enter moves the focus.
bool TfrmRecibo::FormKeyDown(QKeyEvent* e) {
    if (TfrmModelo::FormKeyDown(e)) return true;
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && EdtCodCli->hasFocus() && estado_ == Estado::Editando) EdtCodCliEnter();
    return false;  // Enter then moves on as on every field
}

// Turns the loss of focus into a call to sairDe, but only while editing, so that filling or
// disabling the fields does not store anything.
bool TfrmRecibo::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut) {
        // The cast relies on the event type tested above. A popup, such as the field's context
        // menu, takes the focus only for a while and is left out too.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        // Another window coming to the front is not leaving the field.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && estado_ == Estado::Editando)
            protegido([this, objeto] { sairDe(objeto); })();
    }
    // Always passed on, so the field still does its own focus handling.
    return TfrmModelo::eventFilter(objeto, evento);
}

// What leaving each field does: blanks get their default, quantity and price renew the line total,
// and the discount stores the header.
void TfrmRecibo::sairDe(QObject* campo) {
    if (campo == EdtNfServico) {
        if (EdtNfServico->text().trimmed().isEmpty()) EdtNfServico->setText(QStringLiteral("0"));
    } else if (campo == EdtNfAdicional) {
        // Leaving the discount writes the whole header, so a blank service invoice number is
        // filled in first.
        if (EdtNfServico->text().trimmed().isEmpty()) EdtNfServico->setText(QStringLiteral("0"));
        lerTotalDeNovo();
    } else if (campo == EdtUnidade) {
        if (EdtUnidade->text().trimmed().isEmpty()) EdtUnidade->setText(QStringLiteral("UN"));
    } else if (campo == EdtQuantidade) {
        if (EdtQuantidade->text().trimmed().isEmpty()) EdtQuantidade->setText(QStringLiteral("0"));
        calcularTotal();
    } else if (campo == EdtPreco) {
        calcularTotal();
        // Enabled even if the price could not be read; btnInserirClick reads the fields again and
        // stops on a bad one.
        btnInserir->setEnabled(true);
    }
}

// Reads an amount from a field. Blank counts as zero, while text that cannot be read warns with
// the field's name and gives nullopt, so callers just return without a message of their own.
std::optional<Dinheiro> TfrmRecibo::lerValor(QLineEdit* campo, const QString& nome) {
    const QString texto = campo->text().trimmed();
    if (texto.isEmpty()) return Dinheiro();
    const std::optional<Dinheiro> v = Dinheiro::deTexto(texto);
    if (!v) mensagens().atencao(QStringLiteral("\"%1\" não é um valor válido para %2.").arg(texto, nome));
    return v;
}

// Gathers the line being typed, or nullopt if a number is bad. Quantity and price are read in turn
// and the first failure ends it, so at most one warning appears. The quantity is held as a
// Dinheiro too.
std::optional<ItemRecibo> TfrmRecibo::linhaDigitada() {
    const std::optional<Dinheiro> qt = lerValor(EdtQuantidade, QStringLiteral("Quantidade"));
    if (!qt) return std::nullopt;
    const std::optional<Dinheiro> preco = lerValor(EdtPreco, QStringLiteral("Preço"));
    if (!preco) return std::nullopt;
    return ItemRecibo{edtServico->text(), EdtUnidade->text(), *qt, *preco};
}

// A line that cannot be read leaves the previous total in place.
void TfrmRecibo::calcularTotal() {
    if (const std::optional<ItemRecibo> i = linhaDigitada())
        EdtTotal->setText(valor(ReciboRepositorio::totalDaLinha(i->qt, i->punit)));
}

// Handles the outcome of a write: true means stored, with the new total shown, and false means the
// refusal has already been told. It reads `recibo_` on a refusal, so a receipt must be loaded.
bool TfrmRecibo::gravado(const GravacaoRecibo& g) {
    if (!g.gravado) {
        mensagens().atencao(g.recusa);
        // A receipt cancelled elsewhere meanwhile is shown as it is now: read-only.
        if (const std::optional<Recibo> agora = repo_.ler(recibo_->codrecibo); agora && agora->cancelado)
            carregarRecibo(agora->codrecibo);
        return false;
    }
    // The total comes from the write's own result, not from adding up the grid.
    mostrarValor(g.valor);
    return true;
}

// Collects the header from the fields for a write, or nullopt if the discount cannot be read. An
// empty client code becomes 0 through toInt.
std::optional<CabecalhoRecibo> TfrmRecibo::cabecalho() {
    const std::optional<Dinheiro> desconto = lerValor(EdtNfAdicional, QStringLiteral("Desconto Global"));
    if (!desconto) return std::nullopt;
    CabecalhoRecibo c;
    c.codcliente = EdtCodCli->text().trimmed().toInt();
    c.nfservico = EdtNfServico->text();
    // The reverse of the mapping in carregarRecibo: 01/01/1900 goes out as an invalid QDate,
    // meaning no date.
    c.dtrecibo = EdtData->date() == dataVazia_ ? QDate() : EdtData->date();
    c.desconto = *desconto;
    c.obs = DBMemo1->toPlainText();
    return c;
}

void TfrmRecibo::mostrarValor(const Dinheiro& v) { lblTotal->setText(valor(v)); }

// Needs a loaded receipt, as `recibo_` is used without a check.
void TfrmRecibo::lerItens() {
    Consulta c = repo_.itens(recibo_->codrecibo);
    carregarLista(qryItens, c);
}

// Stores the header and shows the total that comes back, so a changed discount is written as soon
// as its field is left, without waiting for "Salvar". The result of gravado can be dropped because
// nothing follows it.
void TfrmRecibo::lerTotalDeNovo() {
    if (!recibo_) return;
    const std::optional<CabecalhoRecibo> c = cabecalho();
    if (!c) return;
    gravado(repo_.gravarCabecalho(recibo_->codrecibo, *c));
}

// Adds the typed line to the receipt. Both the line and the header are read before anything is
// written, so a bad number in either leaves the receipt as it was; the header goes along in the
// same call.
void TfrmRecibo::btnInserirClick() {
    if (!recibo_ || estado_ != Estado::Editando) return;
    const std::optional<ItemRecibo> item = linhaDigitada();
    if (!item) return;
    const std::optional<CabecalhoRecibo> c = cabecalho();
    if (!c) return;
    if (!gravado(repo_.inserirItem(recibo_->codrecibo, *item, *c))) return;
    EdtTotal->setText(valor(ReciboRepositorio::totalDaLinha(item->qt, item->punit)));
    // The price has to be left once more before the next insertion, so a second click cannot add
    // the same line twice.
    btnInserir->setEnabled(false);
    lerItens();
}

// Stores the header and closes the receipt for editing. The items are not written here, as each
// one was stored when it was inserted.
void TfrmRecibo::btnSalvarClick() {
    if (!recibo_ || estado_ != Estado::Editando) return;
    if (!mensagens().confirmar(QStringLiteral("Deseja salvar este recibo?"))) return;
    const std::optional<CabecalhoRecibo> c = cabecalho();
    if (!c) return;
    if (!gravado(repo_.gravarCabecalho(recibo_->codrecibo, *c))) return;
    // Only after a successful write: a refusal returns above with the fields still open, or
    // read-only if gravado found the receipt cancelled.
    ajustarEstado(Estado::Salvo);
    // Rewritten in the standard format, so a discount left blank shows as a formatted zero.
    EdtNfAdicional->setText(valor(c->desconto));
    if (EdtNfServico->text().trimmed().isEmpty()) EdtNfServico->setText(QStringLiteral("0"));
    // Read again for printing.
    recibo_ = repo_.ler(recibo_->codrecibo);
}

void TfrmRecibo::btnLocalizarClick() { procurarRecibo(this); }

// Needs only a loaded receipt, so one that is saved, cancelled or still being edited can be
// printed. A discount that cannot be read stops it with the warning from lerValor.
void TfrmRecibo::btnImprimirClick() {
    if (!recibo_) return;
    // The receipt prints with the discount the editor shows.
    const std::optional<Dinheiro> desconto = lerValor(EdtNfAdicional, QStringLiteral("Desconto Global"));
    if (!desconto) return;
    imprimirRecibo(recibo_->codrecibo, *desconto);
}

void TfrmRecibo::btnSairClick() { close(); }

} // namespace telvara::receber

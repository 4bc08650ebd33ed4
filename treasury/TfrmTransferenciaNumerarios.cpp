/*
 * Keeps a list of account movements on one tab and the fields of a single movement on the other.
 * The form is at rest, entering a new movement or editing one; modo switches between these and
 * enables the fields and buttons to match. At rest, moving through the list copies the row into
 * the fields and remembers its number, amount and date, which editing and deletion later hand to
 * MovimentoCaixaRepositorio. After a successful write the form returns to rest, reloads the list
 * and shows it.
 */
#include "treasury/TfrmTransferenciaNumerarios.h"

#include "brasil/Extenso.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "screens/base/ComponentesTela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace telvara::tesouraria {

QPointer<TfrmTransferenciaNumerarios> frmTransferenciaNumerarios;

TfrmTransferenciaNumerarios::TfrmTransferenciaNumerarios(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmTransferenciaNumerarios"));
    setWindowTitle(QStringLiteral("Transferencia de Numerários"));
    resize(1240, 560);

    auto* v = new QVBoxLayout(Panel2);
    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tsDetalhes = new QWidget;
    tsDetalhes->setObjectName(QStringLiteral("tsDetalhes"));
    tsLista = new QWidget;
    tsLista->setObjectName(QStringLiteral("tsLista"));
    PageControl1->addTab(tsDetalhes, QStringLiteral("Detalhes"));
    PageControl1->addTab(tsLista, QStringLiteral("Lista"));
    v->addWidget(PageControl1, 1);

    auto* l = new QVBoxLayout(tsLista);
    auto* busca = new QHBoxLayout;
    busca->addWidget(rotulo(tsLista, QStringLiteral("lblBuscar"), QStringLiteral("BUSCAR")));
    edtBuscar = campoMaiusculas(tsLista, QStringLiteral("edtBuscar"));
    busca->addWidget(edtBuscar, 1);
    l->addLayout(busca);
    qryMov = novoModelo(
        this, QStringLiteral("qryMov"),
        {{QStringLiteral("CodMov"), QStringLiteral("CÓDIGO"), larguraColuna(QStringLiteral("CÓDIGO"))},
         {QStringLiteral("DtMov"), QStringLiteral("DATA"), larguraColuna(QStringLiteral("00/00/0000"))},
         {QStringLiteral("HrMov"), QStringLiteral("HORA"), larguraColuna(QStringLiteral("00:00:00"))},
         {QStringLiteral("CodBanco"), QStringLiteral("CÓD.BANCO"), larguraColuna(QStringLiteral("CÓD.BANCO"))},
         {QStringLiteral("banco"), QStringLiteral("BANCO"), larguraColuna(QStringLiteral("BANCO DO BRASIL COBRANCA"))},
         {QStringLiteral("debcred"), QStringLiteral("DÉBITO/CRÉDITO"), larguraColuna(QStringLiteral("DÉBITO/CRÉDITO"))},
         {QStringLiteral("Valor"), QStringLiteral("VALOR"), larguraColuna(QStringLiteral("000.000,00"))},
         {QStringLiteral("Historico"), QStringLiteral("HISTÓRICO"),
          larguraColuna(QStringLiteral("APORTE DO SOCIO PARA CAPITAL DE GIRO DA LOJA"))}});
    DBGrid1 = novaGrade(tsLista, QStringLiteral("DBGrid1"), qryMov);
    l->addWidget(DBGrid1, 1);

    // Must run before the first load below: lerContas and modo use the combos and fields it
    // creates.
    montarDetalhes();

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnNovo = botao(Panel2, QStringLiteral("btnNovo"), QStringLiteral("Novo"));
    btnEditar = botao(Panel2, QStringLiteral("btnEditar"), QStringLiteral("Editar"));
    btnSalvar = botao(Panel2, QStringLiteral("btnSalvar"), QStringLiteral("Salvar"));
    btnCancelar = botao(Panel2, QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnExcluir = botao(Panel2, QStringLiteral("btnExcluir"), QStringLiteral("Excluir"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    for (QPushButton* b : {btnNovo, btnEditar, btnSalvar, btnCancelar, btnExcluir, btnSair}) botoes->addWidget(b);
    v->addLayout(botoes);

    connect(btnNovo, &QPushButton::clicked, this, protegido(this, &TfrmTransferenciaNumerarios::btnNovoClick));
    connect(btnEditar, &QPushButton::clicked, this, protegido(this, &TfrmTransferenciaNumerarios::btnEditarClick));
    connect(btnSalvar, &QPushButton::clicked, this, protegido(this, &TfrmTransferenciaNumerarios::btnSalvarClick));
    connect(btnCancelar, &QPushButton::clicked, this, protegido(this, &TfrmTransferenciaNumerarios::btnCancelarClick));
    connect(btnExcluir, &QPushButton::clicked, this, protegido(this, &TfrmTransferenciaNumerarios::btnExcluirClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmTransferenciaNumerarios::btnSairClick));
    // Filters the rows already loaded by bank name, without a new query.
    connect(edtBuscar, &QLineEdit::textChanged, this,
            protegido([this](const QString& t) { qryMov->filtrarPorTexto(QStringLiteral("banco"), t); }));
    // Outside rest a change of row is ignored. Otherwise it would overwrite what the user is
    // typing and replace codMov_, so an edit would be saved to another movement.
    connect(DBGrid1, &Grade::linhaAtualMudou, this, protegido([this](int linha) {
                if (modo_ == Modo::Repouso) mostrarLinha(linha);
            }));
    // The one place that enables btnExcluir: a movement has to be opened from the list before it
    // can be deleted, and each call of modo disables the button again. The range test covers a
    // signal without a valid row.
    connect(DBGrid1, &Grade::escolhido, this, protegido([this](int linha) {
                if (modo_ != Modo::Repouso || linha < 0 || linha >= qryMov->linhas()) return;
                mostrarLinha(linha);
                PageControl1->setCurrentWidget(tsDetalhes);
                btnExcluir->setEnabled(true);
            }));

    // The accounts are read before the list because showing a row looks its account up in the
    // combos.
    protegido([this] {
        lerContas();
        modo(Modo::Repouso);
        lerLista();
    })();
    PageControl1->setCurrentWidget(tsLista);
}

void TfrmTransferenciaNumerarios::montarDetalhes() {
    auto* g = new QGridLayout(tsDetalhes);
    int linha = 0;
    // Puts a label and its field on the current grid row and moves on to the next. linha is
    // captured by reference, so fields added without this helper must advance it themselves, as
    // edtExtenso does with linha++.
    auto par = [&](const QString& nome, const QString& texto, QWidget* w) {
        g->addWidget(rotulo(tsDetalhes, nome, texto), linha, 0);
        g->addWidget(w, linha, 1);
        ++linha;
    };
    edtValor = campo(tsDetalhes, QStringLiteral("edtValor"));
    edtValor->setMaximumWidth(160);
    par(QStringLiteral("lblValor"), QStringLiteral("VALOR"), edtValor);
    edtExtenso = campoSomenteLeitura(tsDetalhes, QStringLiteral("edtExtenso"));
    g->addWidget(edtExtenso, linha++, 1);
    dtData = campoData(tsDetalhes, QStringLiteral("dtData"));
    dtData->setMaximumWidth(160);
    dtData->setDate(QDate::currentDate());
    par(QStringLiteral("lblData"), QStringLiteral("DATA"), dtData);
    cbOrigem = lista(tsDetalhes, QStringLiteral("cbOrigem"));
    par(QStringLiteral("lblOrigem"), QStringLiteral("ORIGEM"), cbOrigem);
    cbDestino = lista(tsDetalhes, QStringLiteral("cbDestino"));
    par(QStringLiteral("lblDestino"), QStringLiteral("DESTINO"), cbDestino);
    edtHistorico = campoMaiusculas(tsDetalhes, QStringLiteral("edtHistorico"));
    edtHistorico->setMaxLength(250);
    par(QStringLiteral("lblHistorico"), QStringLiteral("HISTÓRICO"), edtHistorico);
    chkAporte = caixaMarcacao(tsDetalhes, QStringLiteral("chkAporte"), QStringLiteral("APORTE CAPITAL"));
    g->addWidget(chkAporte, linha++, 1);
    lblContaGerencial = rotulo(tsDetalhes, QStringLiteral("lblContaGerencial"), QStringLiteral("CONTA GERENCIAL"));
    cbContaGerencial = lista(tsDetalhes, QStringLiteral("cbContaGerencial"));
    g->addWidget(lblContaGerencial, linha, 0);
    g->addWidget(cbContaGerencial, linha++, 1);
    // linha is 8 here, one past the last used row (0 to 7), so the empty row takes the spare
    // height and the fields stay together at the top.
    g->setRowStretch(linha, 1);
    g->setColumnStretch(1, 1);

    // Also runs when code sets the amount, so the words follow a row picked in the list. Text that
    // does not parse as money leaves the words empty.
    connect(edtValor, &QLineEdit::textChanged, this, protegido([this](const QString& t) {
                const std::optional<Dinheiro> v = Dinheiro::deTexto(t);
                edtExtenso->setText(v ? ValorPorExtenso(*v) : QString());
            }));
    // toggled, unlike clicked, also fires when setChecked changes the state. mostrarLinha and the
    // buttons rely on this to show or hide the management account.
    connect(chkAporte, &QCheckBox::toggled, this, protegido([this](bool) { aporteMudou(); }));
    // The box starts unchecked, so no toggled signal comes to hide these two at the start.
    lblContaGerencial->setVisible(false);
    cbContaGerencial->setVisible(false);
}

// Returns 0 when nothing is selected, as with an empty account list.
int TfrmTransferenciaNumerarios::codigoEscolhido(const QComboBox* c) {
    return c->currentIndex() < 0 ? 0 : c->currentData().toInt();
}

// A code missing from the combo leaves its current choice as it was.
void TfrmTransferenciaNumerarios::escolherCodigo(QComboBox* c, int codigo) {
    const int i = c->findData(codigo);
    if (i >= 0) c->setCurrentIndex(i);
}

// Each combo runs its own query, since reading the rows uses up the result. Column 1 is the
// visible text and column 0 the code kept as item data, which codigoEscolhido and escolherCodigo
// work with. An empty result sets the index to -1.
void TfrmTransferenciaNumerarios::lerContas() {
    for (QComboBox* c : {cbOrigem, cbDestino}) {
        c->clear();
        Consulta q = MovimentoCaixaRepositorio::contas();
        q.exigir();
        while (q.proximo()) c->addItem(q.valor(1).toString(), q.valor(0));
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    }
}

// The management account is visible for a contribution in any mode, but the origin is switched and
// the accounts are read only for a new movement. For a stored one, mostrarLinha fills the combo
// itself and modo keeps the origin locked.
void TfrmTransferenciaNumerarios::aporteMudou() {
    const bool aporte = chkAporte->isChecked();
    lblContaGerencial->setVisible(aporte);
    cbContaGerencial->setVisible(aporte);
    if (modo_ == Modo::Novo) cbOrigem->setEnabled(!aporte);
    if (aporte && modo_ == Modo::Novo) {
        cbContaGerencial->clear();
        Consulta q = MovimentoCaixaRepositorio::contasGerenciais();
        q.exigir();
        while (q.proximo()) cbContaGerencial->addItem(q.valor(1).toString(), q.valor(0));
        cbContaGerencial->setCurrentIndex(cbContaGerencial->count() > 0 ? 0 : -1);
    }
}

void TfrmTransferenciaNumerarios::lerLista() {
    Consulta q = MovimentoCaixaRepositorio::lista();
    carregarLista(qryMov, q);
    FormatarValores();
    // The rows have just been replaced, so the search text still in the field has to be applied to
    // them again.
    if (!edtBuscar->text().isEmpty()) qryMov->filtrarPorTexto(QStringLiteral("banco"), edtBuscar->text());
}

// Callers use it only at rest. It keeps the amount and date as read, apart from the fields, so
// that editar can be given both the old and the new values.
void TfrmTransferenciaNumerarios::mostrarLinha(int linha) {
    if (linha < 0 || linha >= qryMov->linhas()) return;
    auto v = [&](const char* campo) { return qryMov->valor(linha, QString::fromLatin1(campo)); };
    codMov_ = v("CodMov").toLongLong();
    valorLido_ = Dinheiro::deBanco(v("Valor"));
    dataLida_ = v("DtMov").toDate();
    edtValor->setText(valorLido_.formatar(QStringLiteral("0.00")));
    dtData->setDate(dataLida_);
    edtHistorico->setText(v("Historico").toString());
    const QString tipo = v("DebCred").toString();
    // The row's type decides which combo its bank belongs to: with "D" and bank 3, code 3 is
    // selected in cbOrigem; with any other type, "A" included, in cbDestino.
    escolherCodigo(tipo == QLatin1String("D") ? cbOrigem : cbDestino, v("CodBanco").toInt());
    const bool aporte = tipo == QLatin1String("A");
    // A change here runs aporteMudou at once, which shows the management account but does not fill
    // it at rest. The block below fills it and selects the row's own account.
    chkAporte->setChecked(aporte);
    if (aporte) {
        cbContaGerencial->clear();
        Consulta q = MovimentoCaixaRepositorio::contasGerenciais();
        q.exigir();
        while (q.proximo()) cbContaGerencial->addItem(q.valor(1).toString(), q.valor(0));
        escolherCodigo(cbContaGerencial, v("CodConta").toInt());
    }
}

// The only place that changes modo_. Novo, Editar and Sair work at rest, Salvar and Cancelar
// outside it, so one movement is finished or cancelled before another begins.
void TfrmTransferenciaNumerarios::modo(Modo m) {
    modo_ = m;
    const bool editando = m != Modo::Repouso;
    for (QWidget* w : QList<QWidget*>{edtValor, dtData, edtHistorico}) w->setEnabled(editando);
    // An edit changes the amount and the date; the accounts and the kind stay.
    cbOrigem->setEnabled(m == Modo::Novo && !chkAporte->isChecked());
    cbDestino->setEnabled(m == Modo::Novo);
    chkAporte->setEnabled(m == Modo::Novo);
    cbContaGerencial->setEnabled(m == Modo::Novo);
    btnNovo->setEnabled(!editando);
    btnEditar->setEnabled(!editando);
    btnSair->setEnabled(!editando);
    btnSalvar->setEnabled(editando);
    btnCancelar->setEnabled(editando);
    btnExcluir->setEnabled(false);
}

// The box is unchecked before modo(Modo::Novo) because modo enables the origin only when no
// contribution is marked. lerContas reads the accounts afresh and puts both combos back on their
// first entry.
void TfrmTransferenciaNumerarios::btnNovoClick() {
    codMov_ = 0;
    edtValor->clear();
    edtHistorico->clear();
    chkAporte->setChecked(false);
    dtData->setDate(QDate::currentDate());
    lerContas();
    modo(Modo::Novo);
    PageControl1->setCurrentWidget(tsDetalhes);
    edtValor->setFocus();
}

// codMov_ is 0 until a row is shown, and again after a save, cancel or deletion, so there is
// nothing to edit until a row has been picked.
void TfrmTransferenciaNumerarios::btnEditarClick() {
    if (codMov_ == 0) {
        mensagens().atencao(QStringLiteral("Escolha na lista o lançamento a editar."));
        return;
    }
    modo(Modo::Edicao);
    PageControl1->setCurrentWidget(tsDetalhes);
    edtValor->setFocus();
}

void TfrmTransferenciaNumerarios::btnSalvarClick() {
    const std::optional<Dinheiro> valor = Dinheiro::deTexto(edtValor->text());
    // valor is empty when the text is not an amount. It is dereferenced below without another
    // test, so recusaValorHistorico has to return a refusal for an empty one.
    const QString recusa = MovimentoCaixaRepositorio::recusaValorHistorico(valor, edtHistorico->text());
    if (!recusa.isEmpty()) {
        mensagens().atencao(recusa);
        return;
    }
    const Operador op = Operador::daSessao();
    Movimento m{*valor, dtData->date(), codigoEscolhido(cbOrigem), codigoEscolhido(cbDestino), edtHistorico->text()};
    ResultadoMovimento r;
    // A contribution is also a new movement, so it must be tested before the plain transfer.
    // Declining either question returns with the mode and fields untouched.
    if (modo_ == Modo::Novo && chkAporte->isChecked()) {
        if (!mensagens().confirmar(QStringLiteral("Deseja gravar esse aporte?"))) return;
        r = repo_.aportar(m, codigoEscolhido(cbContaGerencial), op);
        if (r.ok) mensagens().atencao(QStringLiteral("Lançamento feito com sucesso!!!"), Icone::Informacao);
    } else if (modo_ == Modo::Novo) {
        if (!mensagens().confirmar(QStringLiteral("Deseja realizar esta transferência?"))) return;
        r = repo_.transferir(m, sessao().codigoEmpresa(), op);
        if (r.ok) mensagens().atencao(QStringLiteral("Transferência feita com sucesso!!!"), Icone::Informacao);
    } else if (modo_ == Modo::Edicao) {
        // Passes the amount and date read from the list along with the new ones: changing 100,00
        // to 150,00 sends valorLido_ as 100,00 and *valor as 150,00.
        r = repo_.editar(codMov_, valorLido_, dataLida_, *valor, dtData->date(), op);
    } else {
        return;
    }
    // A refused write leaves the form in its mode with the fields filled, so the user can correct
    // them and save again.
    if (!r.ok) {
        mensagens().atencao(r.mensagem);
        return;
    }
    chkAporte->setChecked(false);
    // Rest and the zeroed number come before lerLista. A row selected during the reload is then
    // shown, not ignored, and its number is not wiped afterwards.
    modo(Modo::Repouso);
    codMov_ = 0;
    lerLista();
    PageControl1->setCurrentWidget(tsLista);
}

// Nothing was written, so the list is not read again. With codMov_ at 0, Editar asks for a row
// before it starts.
void TfrmTransferenciaNumerarios::btnCancelarClick() {
    PageControl1->setCurrentWidget(tsLista);
    edtValor->clear();
    edtHistorico->clear();
    chkAporte->setChecked(false);
    codMov_ = 0;
    modo(Modo::Repouso);
}

// Declining the question also drops the chosen movement and returns to the list. The closing modo
// call disables btnExcluir, so another deletion needs a row opened again.
void TfrmTransferenciaNumerarios::btnExcluirClick() {
    if (codMov_ == 0) return;
    if (mensagens().confirmar(QStringLiteral("Excluir Registro?"))) {
        const ResultadoMovimento r = repo_.excluir(codMov_, Operador::daSessao());
        if (!r.ok) mensagens().atencao(r.mensagem);
    }
    codMov_ = 0;
    lerLista();
    PageControl1->setCurrentWidget(tsLista);
    modo(Modo::Repouso);
}

void TfrmTransferenciaNumerarios::btnSairClick() { close(); }

} // namespace telvara::tesouraria

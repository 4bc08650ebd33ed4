/*
 * Edits the management accounts on one tab and lists them on the other, with conta_ holding the
 * account last shown and emEdicao_ telling whether the fields are open. Choosing a list row reads
 * the account afresh from ContaGerencialRepositorio and hands it to mostrar, which sets both
 * conta_ and the fields. Saving goes the other way: the fields are laid over a copy of conta_, and
 * that copy is shown as the current account if the repository does not refuse it. New, edit,
 * cancel and delete change editavel and the button state together, so the two have to be kept in
 * step.
 */
#include "payables/TfrmCadastroContaGerencial.h"

#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"
#include "screens/base/LigacoesCampos.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace telvara::pagar {

// A QPointer turns null by itself when the window is destroyed, so testing this global tells
// whether the screen still exists.
QPointer<TfrmCadastroContaGerencial> frmCadastroContaGerencial;

// Builds the widgets first and reads data last, because lerGrupos fills cbGrupo and lerLista needs
// edtPesquisa, qryContas and DBGrid1. The screen opens on the list with the fields closed and no
// account loaded, hence navegando(false).
TfrmCadastroContaGerencial::TfrmCadastroContaGerencial(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmCadastroContaGerencial"));
    setWindowTitle(QStringLiteral("Cadastro de Contas Gerenciais"));
    resize(820, 520);
    auto* raiz = new QVBoxLayout(Panel2);
    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);

    auto* detalhes = new QWidget;
    detalhes->setObjectName(QStringLiteral("tsDetalhes"));
    PageControl1->addTab(detalhes, QStringLiteral("Detalhes"));
    auto* f = new QFormLayout(detalhes);
    edtCodigo = campoSomenteLeitura(detalhes, QStringLiteral("edtCodigo"));
    edtCodigo->setMaximumWidth(100);
    f->addRow(QStringLiteral("Código:"), edtCodigo);
    auto* linhaGrupo = new QHBoxLayout;
    edtCodGrupo = campo(detalhes, QStringLiteral("edtCodGrupo"));
    edtCodGrupo->setMaximumWidth(100);
    lblGrupo = rotulo(detalhes, QStringLiteral("lblGrupo"), QString());
    linhaGrupo->addWidget(edtCodGrupo);
    linhaGrupo->addWidget(lblGrupo, 1);
    f->addRow(QStringLiteral("Cód. Grupo:"), linhaGrupo);
    cbGrupo = lista(detalhes, QStringLiteral("cbGrupo"));
    cbGrupo->setMinimumWidth(300);
    f->addRow(QStringLiteral("Grupo:"), cbGrupo);
    edtDescricao = campoMaiusculas(detalhes, QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(80);
    f->addRow(QStringLiteral("Descrição:"), edtDescricao);
    cbTipo = lista(detalhes, QStringLiteral("cbTipo"), {QStringLiteral("Despesa"), QStringLiteral("Investimento")});
    f->addRow(QStringLiteral("Tipo:"), cbTipo);
    cbFixa = lista(detalhes, QStringLiteral("cbFixa"), {QStringLiteral("Sim"), QStringLiteral("Não")});
    f->addRow(QStringLiteral("Fixa:"), cbFixa);

    auto* listagem = new QWidget;
    listagem->setObjectName(QStringLiteral("tsListagem"));
    PageControl1->addTab(listagem, QStringLiteral("Listagem"));
    auto* v = new QVBoxLayout(listagem);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Digite o a Descrição da Conta:"), listagem));
    edtPesquisa = campoMaiusculas(listagem, QStringLiteral("edtPesquisa"));
    topo->addWidget(edtPesquisa, 1);
    btnImprimir = botao(listagem, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    topo->addWidget(btnImprimir);
    v->addLayout(topo);
    qryContas = novoModelo(this, QStringLiteral("qryContas"),
                           {{QStringLiteral("codconta"), QStringLiteral("CÓDIGO"), larguraColuna(QStringLiteral("CÓDIGO0"))},
                            {QStringLiteral("descricao"), QStringLiteral("DESCRIÇÃO"), 380},
                            {QStringLiteral("grupo"), QStringLiteral("GRUPO"), 260}});
    DBGrid1 = novaGrade(listagem, QStringLiteral("DBGrid1"), qryContas);
    v->addWidget(DBGrid1, 1);

    auto* rodape = new QHBoxLayout;
    raiz->addLayout(rodape);
    botoes = criarBotoesCadastro(Panel2, rodape, false);
    botoes.btnAlterar->setText(QStringLiteral("Editar"));

    connect(botoes.btnNovo, &QPushButton::clicked, this, protegido(this, &TfrmCadastroContaGerencial::NovoClick));
    connect(botoes.btnAlterar, &QPushButton::clicked, this, protegido(this, &TfrmCadastroContaGerencial::EditarClick));
    connect(botoes.btnSalvar, &QPushButton::clicked, this, protegido(this, &TfrmCadastroContaGerencial::SalvarClick));
    connect(botoes.btnCancelar, &QPushButton::clicked, this, protegido(this, &TfrmCadastroContaGerencial::CancelarClick));
    connect(botoes.btnExcluir, &QPushButton::clicked, this, protegido(this, &TfrmCadastroContaGerencial::ExcluirClick));
    connect(botoes.btnSair, &QPushButton::clicked, this, [this] { close(); });
    connect(btnImprimir, &QPushButton::clicked, this, protegido(this, &TfrmCadastroContaGerencial::ImprimirClick));
    connect(DBGrid1, &Grade::escolhido, this, protegido(this, &TfrmCadastroContaGerencial::carregarConta));
    connect(edtCodGrupo, &QLineEdit::editingFinished, this, protegido(this, &TfrmCadastroContaGerencial::conferirGrupo));
    // QComboBox::activated fires on a choice by the user and not on setCurrentIndex, so mostrar
    // can move the combo without this handler running. The code is copied to edtCodGrupo because
    // SalvarClick takes the group from that field: choosing an entry whose data is 7 writes "7"
    // there.
    connect(cbGrupo, &QComboBox::activated, this, protegido([this](int i) {
        edtCodGrupo->setText(QString::number(cbGrupo->itemData(i).toInt()));
        lblGrupo->setText(cbGrupo->itemText(i));
    }));
    caixaDePesquisa(edtPesquisa, protegido([this] { lerLista(); }));

    lerGrupos();
    editavel(false);
    botoes.navegando(false);
    PageControl1->setCurrentWidget(listagem);
    lerLista();
}

// The group's code is kept as item data and its name as text, since mostrar finds the entry by
// code. Clearing first keeps a second call from doubling the entries.
void TfrmCadastroContaGerencial::lerGrupos() {
    cbGrupo->clear();
    Consulta g = ContaGerencialRepositorio::grupos();
    while (g.proximo()) cbGrupo->addItem(g.valor(1).toString(), g.valor(0).toInt());
}

// Besides opening or closing the fields, the flag set here makes carregarConta ignore the list, so
// an account under edit is not replaced by a double click.
void TfrmCadastroContaGerencial::editavel(bool sim) {
    emEdicao_ = sim;
    for (QWidget* w : std::initializer_list<QWidget*>{cbGrupo, edtCodGrupo, edtDescricao, cbTipo}) w->setEnabled(sim);
}

void TfrmCadastroContaGerencial::lerLista() {
    Consulta q = ContaGerencialRepositorio::lista(edtPesquisa->text());
    qryContas->carregar(q);
    if (qryContas->linhas() > 0) DBGrid1->selecionarLinha(0);
}

// Makes c the current account as well as showing it; the later edit, cancel and delete act on the
// conta_ set here. A code of zero or less counts as "not stored yet" and leaves edtCodigo blank.
void TfrmCadastroContaGerencial::mostrar(const ContaGerencial& c) {
    conta_ = c;
    edtCodigo->setText(c.codconta > 0 ? QString::number(c.codconta) : QString());
    edtCodGrupo->setText(QString::number(c.codgrupoconta));
    lblGrupo->setText(ContaGerencialRepositorio::grupo(c.codgrupoconta).value_or(QString()));
    // findData gives -1 for a group that is not in the list, which leaves the combo without a
    // selection.
    cbGrupo->setCurrentIndex(cbGrupo->findData(c.codgrupoconta));
    edtDescricao->setText(c.descricao);
    // Only "N" selects "Investimento"; other values fall to "Despesa". On the next line only "S"
    // selects "Sim". SalvarClick maps the same positions back to the letters, so the order of the
    // entries in both combos must not change.
    cbTipo->setCurrentIndex(c.despesa == QLatin1String("N") ? 1 : 0);
    cbFixa->setCurrentIndex(c.fixa == QLatin1String("S") ? 0 : 1);
}

void TfrmCadastroContaGerencial::carregarConta(int linha) {
    if (linha < 0 || linha >= qryContas->linhas() || emEdicao_) return;
    // The row supplies the key alone; the account itself is read again, and one that is no longer
    // found leaves the screen as it was.
    const auto c = ContaGerencialRepositorio::ler(qryContas->valor(linha, QStringLiteral("codconta")).toInt());
    if (!c) return;
    mostrar(*c);
    // Must follow mostrar, because conferirGrupo reads edtCodGrupo. An account with group 0 is
    // skipped so that opening it brings no error message.
    if (c->codgrupoconta != 0) conferirGrupo();
    PageControl1->setCurrentIndex(0);
    botoes.navegando(true);
}

// Looks up the typed code and shows the group's name, or clears the name and reports the error.
// Empty text passes silently; text that is not a number converts to 0 and is looked up as group 0.
void TfrmCadastroContaGerencial::conferirGrupo() {
    const QString t = edtCodGrupo->text().trimmed();
    if (t.isEmpty()) return;
    const auto g = ContaGerencialRepositorio::grupo(t.toInt());
    lblGrupo->setText(g.value_or(QString()));
    if (!g) mensagens().mostrar(QStringLiteral("Erro"), ContaGerencialRepositorio::GrupoInexistente, Icone::Erro);
}

void TfrmCadastroContaGerencial::NovoClick() {
    // Replacing conta_ with a blank account drops the previous key, so saving does not write over
    // the account shown before.
    mostrar(ContaGerencial{});
    editavel(true);
    botoes.inserindo();
    PageControl1->setCurrentIndex(0);
    edtDescricao->setFocus();
}

void TfrmCadastroContaGerencial::EditarClick() {
    if (conta_.codconta <= 0) return;
    editavel(true);
    botoes.editando(true);
    PageControl1->setCurrentIndex(0);
    edtDescricao->setFocus();
}

void TfrmCadastroContaGerencial::SalvarClick() {
    // Working on a copy keeps conta_ as it was if the save is refused, so the user can correct the
    // fields or still cancel back to the stored account.
    ContaGerencial c = conta_;
    c.codgrupoconta = edtCodGrupo->text().trimmed().toInt();
    c.descricao = edtDescricao->text();
    c.despesa = cbTipo->currentIndex() == 1 ? QStringLiteral("N") : QStringLiteral("S");
    c.fixa = cbFixa->currentIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N");
    const Recusa r = ContaGerencialRepositorio::salvar(c);
    if (r.recusado()) {
        mensagens().mostrar(r.titulo, r.texto, Icone::Aviso);
        return;
    }
    mostrar(c);
    editavel(false);
    botoes.navegando(true);
    lerLista();
}

// For a stored account the values are read again, which discards what was typed; for a new one the
// fields are blanked. conta_.codconta tells the two apart, and the same test decides the button
// state afterwards.
void TfrmCadastroContaGerencial::CancelarClick() {
    if (conta_.codconta > 0) {
        if (const auto c = ContaGerencialRepositorio::ler(conta_.codconta)) mostrar(*c);
    } else {
        mostrar(ContaGerencial{});
    }
    editavel(false);
    botoes.navegando(conta_.codconta > 0);
    mensagens().mostrar(QStringLiteral("Informação"), QStringLiteral("Operação cancelada com sucesso."), Icone::Informacao);
}

void TfrmCadastroContaGerencial::ExcluirClick() {
    if (conta_.codconta <= 0) return;
    if (mensagens().perguntar(QStringLiteral("Pergunta"), QStringLiteral("Tem certeza que quer excluir esse registro?")) !=
        Resposta::Sim) {
        // Answering no takes the full cancel path, including its message, and returns the fields
        // to the stored values.
        CancelarClick();
        return;
    }
    const Recusa r = ContaGerencialRepositorio::excluir(conta_.codconta);
    if (r.recusado()) {
        mensagens().mostrar(r.titulo, r.texto, Icone::Aviso);
        return;
    }
    mostrar(ContaGerencial{});
    editavel(false);
    botoes.navegando(false);
    lerLista();
    mensagens().mostrar(QStringLiteral("Informação"), QStringLiteral("Registro excluído com sucesso."), Icone::Informacao);
}

void TfrmCadastroContaGerencial::ImprimirClick() {
    // The search is cleared so that the grid matches the report, which is printed from todas() and
    // not from the filtered rows.
    edtPesquisa->clear();
    lerLista();
    imprimirContasGerenciais(RDprint1, ContaGerencialRepositorio::todas(), QDateTime::currentDateTime(),
                             sessao().UsuarioLogin);
}

bool TfrmCadastroContaGerencial::FormKeyDown(QKeyEvent* e) {
    // Escape is swallowed while the exit button is disabled, so the key cannot do what the button
    // does not allow at that moment.
    if (e->key() == Qt::Key_Escape && !botoes.btnSair->isEnabled()) return true;
    return TfrmModelo::FormKeyDown(e);
}

void TfrmCadastroContaGerencial::closeEvent(QCloseEvent* e) {
    // Accounts left without a valid group go to the first group.
    if (!executarProtegido([] { ContaGerencialRepositorio::repararGrupos(); })) {
        // If the repair of the groups fails, the window stays open and the base class never sees
        // the close.
        e->ignore();
        return;
    }
    TfrmModelo::closeEvent(e);
}

} // namespace telvara::pagar

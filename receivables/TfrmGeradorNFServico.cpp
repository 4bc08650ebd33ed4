/*
 * Creates, edits, searches, prints and deletes service invoices on one form, with notas_ doing the
 * storage. transacao_ holds the key of the invoice on the screen and is empty when there is none;
 * modo_ says whether the form is empty, showing an invoice or editing one, and ajustar derives the
 * enabled controls from it. A new invoice is created in storage as soon as "Novo" is pressed, and
 * its lines are inserted and removed one by one, with lerItens reading them back after each
 * change. Handlers therefore load first with carregar and set the mode afterwards.
 */
#include "receivables/TfrmGeradorNFServico.h"

#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "printing/TextReport.h"
#include "receivables/ImpressaoNotaServico.h"
#include "receivables/TfrmProcCli.h"
#include "receivables/TfrmProcNota.h"
#include "receivables/TfrmProcServico.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::receber {

// Becomes null by itself when the form is destroyed.
QPointer<TfrmGeradorNFServico> frmGeradorNFServico;

namespace {

QString simples(Dinheiro v) { return v.formatar(mascaras::ValoresSimples); }

} // namespace

// montar has to come first: limpar and ajustar write to the widgets it creates.
TfrmGeradorNFServico::TfrmGeradorNFServico(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmGeradorNFServico"));
    setWindowTitle(QStringLiteral("Gerador de Nota de Serviço"));
    montar();
    resize(980, 640);
    limpar();
    ajustar(Modo::Vazio);
}

// Builds the header, line entry, grid, side panels, menu and buttons, and connects them last, once
// the widgets they refer to exist.
void TfrmGeradorNFServico::montar() {
    auto* raiz = new QVBoxLayout(Panel2);

    // Header.
    auto* cab = new QGridLayout;
    // Object names are plain ASCII, while the captions hold accented letters and so have to be
    // decoded as UTF-8.
    auto rotuloEm = [this, cab](int l, int c, const char* nome, const char* texto) {
        cab->addWidget(rotulo(Panel2, QString::fromLatin1(nome), QString::fromUtf8(texto)), l, c);
    };
    rotuloEm(0, 0, "lblCodCli", "Cod. Cliente:");
    edtCodCli = campo(Panel2, QStringLiteral("edtCodCli"), QStringLiteral("0"));
    cab->addWidget(edtCodCli, 0, 1);
    edtCliente = campoSomenteLeitura(Panel2, QStringLiteral("edtCliente"));
    cab->addWidget(edtCliente, 0, 2, 1, 3);
    rotuloEm(0, 5, "lblTransacao", "Transação");
    edtTransacao = campoSomenteLeitura(Panel2, QStringLiteral("edtTransacao"));
    cab->addWidget(edtTransacao, 0, 6);
    rotuloEm(1, 0, "lblDtEmissao", "Dt. Emissão:");
    edtDtEmissao = campoData(Panel2, QStringLiteral("edtDtEmissao"));
    cab->addWidget(edtDtEmissao, 1, 1);
    edtHrEmissao = campoSomenteLeitura(Panel2, QStringLiteral("edtHrEmissao"));
    cab->addWidget(edtHrEmissao, 1, 2);
    rotuloEm(1, 3, "lblEndereco", "Endereço:");
    edtEndereco = campoSomenteLeitura(Panel2, QStringLiteral("edtEndereco"));
    cab->addWidget(edtEndereco, 1, 4);
    rotuloEm(1, 5, "lblNumNota", "Nº Nota:");
    edtNumNota = campo(Panel2, QStringLiteral("edtNumNota"));
    cab->addWidget(edtNumNota, 1, 6);
    rotuloEm(2, 0, "lblBairro", "Bairro:");
    edtBairro = campoSomenteLeitura(Panel2, QStringLiteral("edtBairro"));
    cab->addWidget(edtBairro, 2, 1, 1, 2);
    rotuloEm(2, 3, "lblCidade", "Cidade:");
    edtCidade = campoSomenteLeitura(Panel2, QStringLiteral("edtCidade"));
    cab->addWidget(edtCidade, 2, 4);
    rotuloEm(2, 5, "lblCFOP", "CFOP:");
    edtCFOP = campoSomenteLeitura(Panel2, QStringLiteral("edtCFOP"));
    cab->addWidget(edtCFOP, 2, 6);
    rotuloEm(3, 0, "lblCNPJ", "CNPJ:");
    edtCNPJ = campoSomenteLeitura(Panel2, QStringLiteral("edtCNPJ"));
    cab->addWidget(edtCNPJ, 3, 1, 1, 2);
    rotuloEm(3, 3, "lblCPF", "CPF:");
    edtCPF = campoSomenteLeitura(Panel2, QStringLiteral("edtCPF"));
    cab->addWidget(edtCPF, 3, 4);
    cab->setColumnStretch(4, 1);
    raiz->addLayout(cab);

    // Line entry.
    auto* entrada = new QHBoxLayout;
    entrada->addWidget(rotulo(Panel2, QStringLiteral("lblCodServico"), QStringLiteral("Cód. Serviço:")));
    edtCodServico = campo(Panel2, QStringLiteral("edtCodServico"), QStringLiteral("0"));
    edtCodServico->setMaximumWidth(80);
    entrada->addWidget(edtCodServico);
    edtServico = campoSomenteLeitura(Panel2, QStringLiteral("edtServico"));
    entrada->addWidget(edtServico, 1);
    entrada->addWidget(rotulo(Panel2, QStringLiteral("lblQtde"), QStringLiteral("Quantidade:")));
    edtQtde = campo(Panel2, QStringLiteral("edtQtde"), QStringLiteral("1"));
    edtQtde->setMaximumWidth(80);
    entrada->addWidget(edtQtde);
    entrada->addWidget(rotulo(Panel2, QStringLiteral("lblVlUnit"), QStringLiteral("Valor Unitário:")));
    edtVlUnit = campo(Panel2, QStringLiteral("edtVlUnit"), QStringLiteral("0"));
    edtVlUnit->setMaximumWidth(100);
    entrada->addWidget(edtVlUnit);
    btnInserir = botao(Panel2, QStringLiteral("btnInserir"), QStringLiteral("Inserir"));
    entrada->addWidget(btnInserir);
    raiz->addLayout(entrada);

    // The lines, with the two panels beside them.
    auto* meio = new QHBoxLayout;
    auto* lista = new QVBoxLayout;
    lista->addWidget(rotulo(Panel2, QStringLiteral("lblServicos"), QStringLiteral("Serviços")));
    // numsaidas is hidden but needed: it is the key by which the menu entries delete a line or
    // give it a complement.
    qryItens = novoModelo(this, QStringLiteral("qryItens"),
                          {{QStringLiteral("und"), QStringLiteral("UND"), 50},
                           {QStringLiteral("qtsaida"), QStringLiteral("QTDE"), 60},
                           {QStringLiteral("descricao"), QStringLiteral("DESCRIÇÃO"), 420},
                           {QStringLiteral("prvenda"), QStringLiteral("VL.UNIT."), 90},
                           {QStringLiteral("vltotalnf"), QStringLiteral("TOTAL"), 90},
                           {QStringLiteral("numsaidas"), QStringLiteral("ITEM"), 0, true}});
    qryItens->definirFormatoNumero(FormatoNumero::ValoresSimples);
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryItens);
    // Column 2 is the description, which takes the width left over by the others. The number has
    // to follow if the columns above are reordered.
    DBGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    lista->addWidget(DBGrid1, 1);
    auto* total = new QHBoxLayout;
    total->addStretch(1);
    total->addWidget(rotulo(Panel2, QStringLiteral("lblTituloTotal"), QStringLiteral("Total:")));
    lblTotal = rotulo(Panel2, QStringLiteral("lblTotal"), QStringLiteral("0,00"));
    QFont negrito = lblTotal->font();
    negrito.setBold(true);
    lblTotal->setFont(negrito);
    total->addWidget(lblTotal);
    lista->addLayout(total);
    meio->addLayout(lista, 1);

    auto* paineis = new QVBoxLayout;
    pnlComplemento = new QGroupBox(QStringLiteral("Informe um Complemento"), Panel2);
    pnlComplemento->setObjectName(QStringLiteral("pnlComplemento"));
    auto* lc = new QHBoxLayout(pnlComplemento);
    edtComplemento = campoMaiusculas(pnlComplemento, QStringLiteral("edtComplemento"));
    edtComplemento->setMinimumWidth(220);
    btnFecharComplemento = botao(pnlComplemento, QStringLiteral("btnFecharComplemento"), QStringLiteral("X"));
    lc->addWidget(edtComplemento, 1);
    lc->addWidget(btnFecharComplemento);
    pnlComplemento->hide();
    paineis->addWidget(pnlComplemento);
    pnlObservacoes = new QGroupBox(QStringLiteral("Observações"), Panel2);
    pnlObservacoes->setObjectName(QStringLiteral("pnlObservacoes"));
    auto* lo = new QVBoxLayout(pnlObservacoes);
    // The names run from edtObs1 to edtObs5 and the fields join the edtObs list in that order,
    // which is also the order observacoes returns.
    for (int i = 1; i <= 5; ++i) {
        QLineEdit* e = campoMaiusculas(pnlObservacoes, QStringLiteral("edtObs%1").arg(i));
        e->setMinimumWidth(260);
        edtObs << e;
        lo->addWidget(e);
    }
    btnFecharObs = botao(pnlObservacoes, QStringLiteral("btnFecharObs"), QStringLiteral("Fechar"));
    lo->addWidget(btnFecharObs, 0, Qt::AlignRight);
    pnlObservacoes->hide();
    paineis->addWidget(pnlObservacoes);
    paineis->addStretch(1);
    meio->addLayout(paineis);
    raiz->addLayout(meio, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto entradaMenu = [this](const char* nome, const char* texto) {
        QAction* a = PopupMenu1->addAction(QString::fromUtf8(texto));
        a->setObjectName(QString::fromLatin1(nome));
        return a;
    };
    ExcluirItem1 = entradaMenu("ExcluirItem1", "Excluir Item");
    InformarComplemento1 = entradaMenu("InformarComplemento1", "Informar Complemento");
    ObservacaoAleatoria1 = entradaMenu("ObservacaoAleatoria1", "Observação Aleatória");
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view the signal's position is relative to the viewport, so it is mapped from
    // there and not from the grid itself.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            protegido([this](const QPoint& p) { PopupMenu1->exec(DBGrid1->viewport()->mapToGlobal(p)); }));

    // Buttons.
    auto* botoes = new QHBoxLayout;
    btnNovo = botao(Panel2, QStringLiteral("btnNovo"), QStringLiteral("Novo"));
    btnEditar = botao(Panel2, QStringLiteral("btnEditar"), QStringLiteral("Editar"));
    btnSalvar = botao(Panel2, QStringLiteral("btnSalvar"), QStringLiteral("Salvar"));
    btnCancelar = botao(Panel2, QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnPesquisar = botao(Panel2, QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar"));
    btnImprimir = botao(Panel2, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    btnExcluir = botao(Panel2, QStringLiteral("btnExcluir"), QStringLiteral("Excluir"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    for (QPushButton* b : {btnNovo, btnEditar, btnSalvar, btnCancelar, btnPesquisar, btnImprimir, btnExcluir})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(btnSair);
    raiz->addLayout(botoes);

    connect(btnNovo, &QPushButton::clicked, this, protegido(this, &TfrmGeradorNFServico::btnNovoClick));
    connect(btnEditar, &QPushButton::clicked, this, protegido(this, &TfrmGeradorNFServico::btnEditarClick));
    connect(btnSalvar, &QPushButton::clicked, this, protegido(this, &TfrmGeradorNFServico::btnSalvarClick));
    connect(btnCancelar, &QPushButton::clicked, this, protegido(this, &TfrmGeradorNFServico::btnCancelarClick));
    connect(btnPesquisar, &QPushButton::clicked, this, protegido(this, &TfrmGeradorNFServico::btnPesquisarClick));
    connect(btnImprimir, &QPushButton::clicked, this, protegido(this, &TfrmGeradorNFServico::btnImprimirClick));
    connect(btnExcluir, &QPushButton::clicked, this, protegido(this, &TfrmGeradorNFServico::btnExcluirClick));
    connect(btnSair, &QPushButton::clicked, this, protegido([this] { reject(); }));
    connect(btnInserir, &QPushButton::clicked, this, protegido(this, &TfrmGeradorNFServico::btnInserirClick));
    connect(edtCodCli, &QLineEdit::editingFinished, this, protegido(this, &TfrmGeradorNFServico::edtCodCliExit));
    connect(edtCodServico, &QLineEdit::editingFinished, this,
            protegido(this, &TfrmGeradorNFServico::edtCodServicoExit));
    // An empty or zero quantity becomes 1. Text that is not a number is left as typed, to be
    // refused by btnInserirClick with an explanation.
    connect(edtQtde, &QLineEdit::editingFinished, this, protegido([this] {
                const QString q = edtQtde->text().trimmed();
                const std::optional<Dinheiro> d = Dinheiro::deTexto(q);
                if (q.isEmpty() || (d && d->ehZero())) edtQtde->setText(QStringLiteral("1"));
            }));
    // Clearing the unit price brings back the price of the chosen service, kept in precoServico_
    // by edtCodServicoExit. With no service found that price is zero.
    connect(edtVlUnit, &QLineEdit::editingFinished, this, protegido([this] {
                if (edtVlUnit->text().trimmed().isEmpty()) edtVlUnit->setText(simples(precoServico_));
            }));
    connect(ExcluirItem1, &QAction::triggered, this, protegido(this, &TfrmGeradorNFServico::ExcluirItem1Click));
    connect(InformarComplemento1, &QAction::triggered, this,
            protegido(this, &TfrmGeradorNFServico::InformarComplemento1Click));
    connect(ObservacaoAleatoria1, &QAction::triggered, this, protegido([this] { pnlObservacoes->show(); }));
    connect(btnFecharComplemento, &QPushButton::clicked, this,
            protegido(this, &TfrmGeradorNFServico::btnFecharComplementoClick));
    connect(btnFecharObs, &QPushButton::clicked, this, protegido([this] { pnlObservacoes->hide(); }));
}

// Sets the mode and everything that depends on it, so handlers do not enable buttons one by one.
// cabecalhoAberto matters just while editing: a new invoice opens with customer, date and number
// editable, while "Editar" opens the lines and keeps those three closed. Leaving through btnSair
// is closed during editing, so the user saves or cancels first.
void TfrmGeradorNFServico::ajustar(Modo modo, bool cabecalhoAberto) {
    modo_ = modo;
    const bool editando = modo == Modo::Editando;
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodCli, edtDtEmissao, edtNumNota})
        w->setEnabled(editando && cabecalhoAberto);
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodServico, edtQtde, edtVlUnit, btnInserir})
        w->setEnabled(editando);
    ExcluirItem1->setEnabled(editando);
    InformarComplemento1->setEnabled(editando);
    btnNovo->setEnabled(!editando);
    btnPesquisar->setEnabled(!editando);
    btnSair->setEnabled(!editando);
    btnSalvar->setEnabled(editando);
    btnCancelar->setEnabled(editando);
    // Printing, changing and deleting need an invoice on the screen.
    btnImprimir->setEnabled(modo == Modo::Carregada);
    btnEditar->setEnabled(modo == Modo::Carregada);
    btnExcluir->setEnabled(modo == Modo::Carregada);
}

// Returns the text of the five fields, blank ones included, so each keeps its position.
// btnImprimirClick passes them to the printout.
QStringList TfrmGeradorNFServico::observacoes() const {
    QStringList r;
    for (QLineEdit* e : edtObs) r << e->text();
    return r;
}

// Forgets the invoice on the screen without touching storage. It also resets nova_, so
// btnNovoClick has to set that flag after calling it. The observations are left alone;
// btnNovoClick and btnPesquisarClick clear them. Setting text here does not emit editingFinished,
// so no customer or service lookup starts.
void TfrmGeradorNFServico::limpar() {
    transacao_.clear();
    nova_ = false;
    for (QLineEdit* e : {edtTransacao, edtHrEmissao, edtNumNota, edtCliente, edtEndereco, edtBairro, edtCidade,
                         edtCNPJ, edtCPF, edtCFOP, edtServico})
        e->clear();
    edtCodCli->setText(QStringLiteral("0"));
    edtCodServico->setText(QStringLiteral("0"));
    edtQtde->setText(QStringLiteral("1"));
    edtVlUnit->setText(QStringLiteral("0"));
    edtDtEmissao->setDate(Agora().date());
    qryItens->limpar();
    lblTotal->setText(QStringLiteral("0,00"));
    pnlComplemento->hide();
}

// Fills the customer fields, or empties them all when there is no customer. The number joins the
// address only if it is not blank: "RUA A" with "10" gives "RUA A, 10", and without a number just
// "RUA A". The state follows the city in the same way, after a dash.
void TfrmGeradorNFServico::mostrarCliente(const std::optional<ClienteNota>& c) {
    edtCliente->setText(c ? c->cliente : QString());
    edtEndereco->setText(c ? (c->numero.trimmed().isEmpty() ? c->endereco : c->endereco + QStringLiteral(", ") + c->numero)
                           : QString());
    edtBairro->setText(c ? c->bairro : QString());
    edtCidade->setText(c ? c->cidade + (c->uf.isEmpty() ? QString() : QStringLiteral(" - ") + c->uf) : QString());
    edtCNPJ->setText(c ? c->cnpj : QString());
    edtCPF->setText(c ? c->cpf : QString());
    // The CFOP is worked out from the customer's state and the company's state. carregar replaces
    // it afterwards if the invoice has one of its own.
    edtCFOP->setText(c ? NotasServico::cfop(c->uf, notas_.ufEmpresa()) : QString());
}

// Text that is not a whole number converts to customer code 0, which the form treats as no
// customer.
DadosCabecalho TfrmGeradorNFServico::dadosCabecalho() const {
    return {edtCodCli->text().trimmed().toInt(), edtDtEmissao->date(), edtNumNota->text().trimmed()};
}

// Reads the lines again from storage and rebuilds both the grid and the total, so that the screen
// shows what was written. It is called after each insertion, deletion or complement.
void TfrmGeradorNFServico::lerItens() {
    QList<ItemNota> itens = notas_.itens(transacao_);
    LinhasLidas lidas;
    // These names, the flags in numerico and the values inserted per line are three parallel lists
    // of seven and must keep the same order. complemento has no column in the grid; it is carried
    // along for InformarComplemento1Click.
    lidas.campos = {QStringLiteral("und"),     QStringLiteral("qtsaida"),   QStringLiteral("descricao"),
                    QStringLiteral("prvenda"), QStringLiteral("vltotalnf"), QStringLiteral("numsaidas"),
                    QStringLiteral("complemento")};
    // The amounts as numbers in the "0.00" display, right-aligned.
    lidas.numerico = {false, false, false, true, true, false, false};
    Dinheiro total;
    for (const ItemNota& i : itens) {
        // The values go into one flat list, line after line, so each line must add exactly seven
        // of them for the next to start in the right place.
        lidas.dados.insert(lidas.dados.end(),
                           {i.und, i.quantidade.formatar(QStringLiteral("0.####")), i.descricaoCompleta(),
                            i.unitario.paraDouble(), i.total.paraDouble(), i.numsaidas, i.complemento});
        ++lidas.linhas;
        total += i.total;
    }
    qryItens->adotar(std::move(lidas));
    // The sum is rounded once, after adding. Three totals of 0.333 would make 0.999 and show 1,00,
    // where rounding each first would give 0,99.
    lblTotal->setText(simples(total.arredondar2()));
}

// Brings an invoice to the screen from storage. If it is no longer there, the user is told and the
// form goes back to empty with transacao_ cleared, which is how a caller can recognise the
// failure. On success the mode is left to the caller.
void TfrmGeradorNFServico::carregar(const QString& numtranssaida) {
    const std::optional<CabecalhoNota> c = notas_.cabecalho(numtranssaida);
    if (!c) {
        mensagens().atencao(QStringLiteral("Esta nota não existe mais."));
        limpar();
        ajustar(Modo::Vazio);
        return;
    }
    transacao_ = c->numtranssaida;
    edtTransacao->setText(c->numtranssaida);
    edtCodCli->setText(QString::number(c->codcli));
    // An invoice without a valid issue date shows today's date.
    edtDtEmissao->setDate(c->dtemissao.isValid() ? c->dtemissao : Agora().date());
    edtHrEmissao->setText(c->hremissao.toString(QStringLiteral("hh:mm:ss")));
    edtNumNota->setText(c->numnota);
    // Has to run before the next line, because it writes a calculated CFOP that the stored one
    // then replaces.
    mostrarCliente(notas_.cliente(c->codcli));
    if (!c->cfop.isEmpty()) edtCFOP->setText(c->cfop);
    lerItens();
}

// The invoice exists in storage from here on, before a customer or line is entered; this gives the
// lines a key to belong to. If the user gives up with no lines, btnCancelarClick discards it
// again.
void TfrmGeradorNFServico::btnNovoClick() {
    limpar();
    for (QLineEdit* e : edtObs) e->clear();
    const QString chave = notas_.criar(Agora(), Operador::daSessao());
    // Marks the invoice as one that cancelling may discard. It stays set until the invoice is
    // saved, cancelled or cleared from the screen.
    nova_ = true;
    carregar(chave);
    ajustar(Modo::Editando, true);
    edtCodCli->setFocus();
    edtCodCli->selectAll();
}

// Looks the customer up when the field is left. An unknown code offers the search list, and the
// code picked there is looked up in turn. If none is found or picked, mostrarCliente empties the
// fields while the typed code stays.
void TfrmGeradorNFServico::edtCodCliExit() {
    if (edtCodCli->text().trimmed().isEmpty()) edtCodCli->setText(QStringLiteral("0"));
    const int codigo = edtCodCli->text().trimmed().toInt();
    std::optional<ClienteNota> c = notas_.cliente(codigo);
    // A code of 0 is no customer yet: nothing to look for.
    if (!c && codigo != 0 && mensagens().confirmar(QStringLiteral("Não foi encontrado esse cliente. Deseja procurá-lo em uma lista?"))) {
        // The search gives back the chosen code as text, or nothing when no choice was made.
        if (const std::optional<QString> escolhido =
                escolherNaBusca(frmProcCli, [this] { return new TfrmProcCli(this); })) {
            edtCodCli->setText(*escolhido);
            c = notas_.cliente(escolhido->toInt());
        }
    }
    mostrarCliente(c);
}

// Works as edtCodCliExit does, but for the service. A service that is found also resets the
// quantity to 1 and proposes its price; otherwise the description is emptied and those two fields
// keep what they had.
void TfrmGeradorNFServico::edtCodServicoExit() {
    if (edtCodServico->text().trimmed().isEmpty()) edtCodServico->setText(QStringLiteral("0"));
    const int codigo = edtCodServico->text().trimmed().toInt();
    std::optional<ServicoNota> s = notas_.servico(codigo);
    if (!s && codigo != 0 && mensagens().confirmar(QStringLiteral("Não foi encontrado esse serviço. Deseja procurá-lo em uma lista?"))) {
        if (const std::optional<QString> escolhido =
                escolherNaBusca(frmProcServico, [this] { return new TfrmProcServico(this); })) {
            edtCodServico->setText(*escolhido);
            s = notas_.servico(escolhido->toInt());
        }
    }
    edtServico->setText(s ? s->descricao : QString());
    // Remembered so that clearing the unit price field can restore it.
    precoServico_ = s ? s->punit : Dinheiro();
    if (s) {
        edtQtde->setText(QStringLiteral("1"));
        edtVlUnit->setText(simples(s->punit));
    }
}

// Checks the customer first, then that both numbers can be read, and hands the rest of the
// decision to inserirItem. A refusal at any of these points keeps the typed line on the screen to
// be corrected.
void TfrmGeradorNFServico::btnInserirClick() {
    EntradaItemNota item;
    item.codprod = edtCodServico->text().trimmed().toInt();
    const std::optional<Dinheiro> qt = Dinheiro::deTexto(edtQtde->text().trimmed());
    const std::optional<Dinheiro> preco = Dinheiro::deTexto(edtVlUnit->text().trimmed());
    const DadosCabecalho cab = dadosCabecalho();
    if (!notas_.cliente(cab.codcli)) {
        mensagens().atencao(NotasServico::semCliente());
        return;
    }
    if (!qt || !preco) {
        mensagens().atencao(QStringLiteral("Informe a quantidade e o valor unitário com a vírgula decimal, "
                                           "sem separador de milhar (por exemplo 1234,50)."));
        return;
    }
    item.quantidade = *qt;
    item.unitario = *preco;
    // The header goes along with the line because its fields have been edited on the screen since
    // the invoice was created.
    const ResultadoNota r = notas_.inserirItem(transacao_, cab, item, Operador::daSessao());
    if (!r.feito) {
        mensagens().atencao(r.recusa);
        return;
    }
    lerItens();
    // Once a line is in, customer, date and number are closed for the rest of this editing. The
    // entry fields are then reset and focused so the next service can be typed at once.
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodCli, edtDtEmissao, edtNumNota}) w->setEnabled(false);
    edtCodServico->setText(QStringLiteral("0"));
    edtServico->clear();
    edtQtde->setText(QStringLiteral("1"));
    edtVlUnit->setText(QStringLiteral("0"));
    precoServico_ = Dinheiro();
    edtCodServico->setFocus();
    edtCodServico->selectAll();
}

// The mode is tested besides the row, so a line cannot be removed this way outside editing. The
// line is identified by its key and not by its position in the grid.
void TfrmGeradorNFServico::ExcluirItem1Click() {
    const int linha = DBGrid1->linhaAtual();
    if (linha < 0 || modo_ != Modo::Editando) return;
    if (!mensagens().confirmar(QStringLiteral("Deseja excluir este ítem?"))) return;
    notas_.excluirItem(transacao_, qryItens->valor(linha, QStringLiteral("numsaidas")).toLongLong());
    lerItens();
}

// Opens the panel with the line's present complement. The line's key is stored as a property of
// the panel, so closing it writes to that same line without looking at the grid's current row
// again.
void TfrmGeradorNFServico::InformarComplemento1Click() {
    const int linha = DBGrid1->linhaAtual();
    if (linha < 0 || modo_ != Modo::Editando) return;
    pnlComplemento->setProperty("numsaidas", qryItens->valor(linha, QStringLiteral("numsaidas")));
    edtComplemento->setText(qryItens->valor(linha, QStringLiteral("complemento")).toString());
    pnlComplemento->show();
    // The grid stays closed while the panel is open, which keeps the menu from being opened on
    // another line. btnFecharComplementoClick and btnCancelarClick open it again.
    DBGrid1->setEnabled(false);
    edtComplemento->setFocus();
}

// Closing the panel is what writes the complement. An absent property converts to 0 and writes
// nothing; setting an invalid QVariant below removes the property, so a second call does not write
// again.
void TfrmGeradorNFServico::btnFecharComplementoClick() {
    const qint64 numsaidas = pnlComplemento->property("numsaidas").toLongLong();
    if (numsaidas > 0) notas_.gravarComplemento(numsaidas, edtComplemento->text());
    pnlComplemento->setProperty("numsaidas", QVariant());
    pnlComplemento->hide();
    DBGrid1->setEnabled(true);
    // Read again because the complement may change the description shown.
    lerItens();
}

// Reads the invoice back after saving, so the screen shows the stored header, and then leaves
// editing. If salvar refuses, the reason is shown and the form stays in editing mode with the
// typed values.
void TfrmGeradorNFServico::btnSalvarClick() {
    if (!mensagens().confirmar(QStringLiteral("Deseja Salvar este processo?"))) return;
    // A complement still being typed is written before the invoice is saved, as if its panel had
    // been closed.
    if (pnlComplemento->isVisible()) btnFecharComplementoClick();
    const ResultadoNota r = notas_.salvar(transacao_, dadosCabecalho());
    if (!r.feito) {
        mensagens().atencao(r.recusa);
        return;
    }
    nova_ = false;
    carregar(transacao_);
    ajustar(Modo::Carregada);
}

// Opens the lines of the loaded invoice for change. The false keeps customer, date and number
// closed, and nova_ is not set, so cancelling will not discard this invoice.
void TfrmGeradorNFServico::btnEditarClick() {
    if (!mensagens().confirmar(QStringLiteral("Deseja Alterar esta nota?"))) return;
    ajustar(Modo::Editando, false);
    edtCodServico->setFocus();
}

// Drops what was typed and not yet written: the open complement and the header fields. Lines
// inserted or removed meanwhile have already gone through notas_ and are simply read back.
void TfrmGeradorNFServico::btnCancelarClick() {
    if (!mensagens().confirmar(QStringLiteral("Deseja Cancelar este processo?"))) return;
    pnlComplemento->hide();
    DBGrid1->setEnabled(true);
    // A new invoice left without lines is not kept.
    if (nova_ && notas_.descartarSeVazia(transacao_)) {
        limpar();
        ajustar(Modo::Vazio);
        return;
    }
    nova_ = false;
    carregar(transacao_); // the header as written
    // carregar leaves transacao_ empty when the invoice is gone, and the form must then stay in
    // its empty mode.
    ajustar(transacao_.isEmpty() ? Modo::Vazio : Modo::Carregada);
}

// Any answer other than Sim leaves the invoice as it is.
void TfrmGeradorNFServico::btnExcluirClick() {
    if (transacao_.isEmpty()) return;
    if (mensagens().perguntar(QStringLiteral("Atenção"),
                              QStringLiteral("Excluindo a nota, todos os itens que a fazem parte dela serão excluídos "
                                             "não poderão mais serem recuperados. Deseja excluir mesmo assim?")) !=
        Resposta::Sim)
        return;
    notas_.excluir(transacao_);
    mensagens().atencao(QStringLiteral("Nota excluída com sucesso!!!"), Icone::Informacao);
    limpar();
    ajustar(Modo::Vazio);
}

// Picks an invoice from the search list. Without a choice the invoice on the screen stays loaded.
void TfrmGeradorNFServico::btnPesquisarClick() {
    for (QLineEdit* e : edtObs) e->clear();
    const std::optional<QString> chave = escolherNaBusca(frmProcNota, [this] { return new TfrmProcNota(this); });
    if (!chave) return;
    limpar();
    carregar(*chave);
    // If the chosen invoice has vanished, carregar has already set the empty mode, which this test
    // preserves.
    if (!transacao_.isEmpty()) ajustar(Modo::Carregada);
}

void TfrmGeradorNFServico::btnImprimirClick() {
    if (transacao_.isEmpty()) return;
    btnExcluir->setEnabled(false);
    const std::optional<LayoutNota> layout = notas_.layout();
    const QList<ItemNota> itens = notas_.itens(transacao_);
    // A missing layout has to be among the refusals given here, because layout is dereferenced
    // further down without another test.
    if (const QString recusa = recusaImpressaoNota(layout, itens); !recusa.isEmpty()) {
        mensagens().atencao(recusa);
        return;
    }
    // The totals are updated before the header is read, so the header passed to the printout is
    // the one read after the update.
    notas_.atualizarTotais(transacao_);
    const std::optional<CabecalhoNota> c = notas_.cabecalho(transacao_);
    if (!c) {
        mensagens().atencao(QStringLiteral("Esta nota não existe mais."));
        return;
    }
    // A customer no longer found prints as an empty one instead of stopping the printout.
    const ClienteNota cliente = notas_.cliente(c->codcli).value_or(ClienteNota{});
    TextReport r;
    imprimirNotaServico(r, *layout, *c, cliente, itens, observacoes());
}

} // namespace telvara::receber

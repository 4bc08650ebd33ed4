/*
 * Lists receivables and payables on two tabs and starts the corrections offered in each grid's
 * context menu. Each tab has one read method that gathers its filters, loads the grid and selects
 * a row; every filter handler and every correction ends in it. A correction takes the key of the
 * current row, checks the operator's privilege, asks for what it needs and leaves the rules and
 * the writing to ManutencaoTitulos or the edit dialog. It then reads the list again with the same
 * key, so the user stays on the title just handled.
 */
#include "payables/TfrmManutencaoTitulos.h"

#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "payables/ManutencaoTitulos.h"
#include "payables/TfrmEdicaoContPagar.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"
#include "screens/base/LigacoesCampos.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace telvara::pagar {

QPointer<TfrmManutencaoTitulos> frmManutencaoTitulos;

namespace {

// The policy makes Qt build the context menu from the actions added to the grid, so each call adds
// one entry. The grid owns the action, and setting the policy again on later calls changes
// nothing.
QAction* acao(Grade* g, const QString& nome, const QString& texto) {
    auto* a = new QAction(texto, g);
    a->setObjectName(nome);
    g->addAction(a);
    g->setContextMenuPolicy(Qt::ActionsContextMenu);
    return a;
}

// Stands on the row whose `campo` is `chave`, or on the first one.
void voltar(Grade* g, ModeloGrade* m, const QString& campo, qint64 chave) {
    // An empty grid gets -1, meaning no row. Otherwise the first row stands unless the key is
    // found: with keys 7, 9 and 12, a key of 9 selects row 1 and a key of 10 selects row 0. A key
    // of 0 skips the search.
    int linha = m->linhas() > 0 ? 0 : -1;
    for (int i = 0; chave > 0 && i < m->linhas(); ++i)
        if (m->valor(i, campo).toLongLong() == chave) linha = i;
    g->selecionarLinha(linha);
}

} // namespace

TfrmManutencaoTitulos::TfrmManutencaoTitulos(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmManutencaoTitulos"));
    setWindowTitle(QStringLiteral("Manutenção de Títulos"));
    resize(1180, 620);
    auto* raiz = new QVBoxLayout(Panel2);
    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);
    // Created without a parent because addTab() hands the page over to the tab widget.
    auto* receber = new QWidget;
    receber->setObjectName(QStringLiteral("tsReceber"));
    PageControl1->addTab(receber, QStringLiteral("Contas a Receber"));
    auto* pagar = new QWidget;
    pagar->setObjectName(QStringLiteral("tsPagar"));
    PageControl1->addTab(pagar, QStringLiteral("Contas a Pagar"));
    montarReceber(receber);
    montarPagar(pagar);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    rodape->addWidget(btnSair);
    raiz->addLayout(rodape);
    connect(btnSair, &QPushButton::clicked, this, [this] { close(); });
    // The first reads come last because they take their filters from the fields, and load the
    // models, that the two build methods create.
    lerReceber();
    lerPagar();
}

void TfrmManutencaoTitulos::montarReceber(QWidget* aba) {
    auto* v = new QVBoxLayout(aba);
    auto* topo = new QHBoxLayout;
    v->addLayout(topo);
    auto* texto = new QVBoxLayout;
    texto->addWidget(new QLabel(QStringLiteral("DIGITE O CLIENTE"), aba));
    edtCliente = campoMaiusculas(aba, QStringLiteral("edtCliente"));
    edtCliente->setMinimumWidth(320);
    texto->addWidget(edtCliente);
    topo->addLayout(texto);
    // lerReceber casts the checked button and the combo index straight to the enums of
    // FiltroReceberManutencao, so the options here must stay in the order of those enums.
    rgFiltroReceber = grupoRadio(aba, topo, QStringLiteral("rgFiltroReceber"), QStringLiteral("FILTROS:"),
                                 {QStringLiteral("Cliente"), QStringLiteral("Fantasia"), QStringLiteral("Pedido")}, 0);
    cbSituacao = lista(aba, QStringLiteral("cbSituacao"),
                       {QStringLiteral("<<TODOS>>"), QStringLiteral("NÃO QUITADOS"), QStringLiteral("QUITADOS")});
    cbSituacao->setCurrentIndex(0);
    topo->addWidget(cbSituacao);
    topo->addStretch(1);
    // Column widths are measured from a sample text, such as the longest value expected or the
    // title with a spare character.
    const auto larg = [](const char* a) { return larguraColuna(QString::fromUtf8(a)); };
    // The key codrec has no column, yet voltar and the corrections read it from this model by
    // name. The query must therefore keep returning it although it is not shown.
    qryReceber = novoModelo(this, QStringLiteral("qryReceber"),
                            {{QStringLiteral("numped"), QStringLiteral("PEDIDO"), larg("0000000000")},
                             {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 320},
                             {QStringLiteral("moeda"), QStringLiteral("MOEDA"), 140},
                             {QStringLiteral("vlliq"), QStringLiteral("VALOR"), larg("999.999,990")},
                             {QStringLiteral("dtfaturamento"), QStringLiteral("FATURAMENTO"), larg("FATURAMENTO0")},
                             {QStringLiteral("dtvencimento"), QStringLiteral("VENCIMENTO"), larg("VENCIMENTO0")},
                             {QStringLiteral("dtquitacao"), QStringLiteral("QUITAÇÃO"), larg("00/00/00000")}});
    grdReceber = novaGrade(aba, QStringLiteral("grdReceber"), qryReceber);
    v->addWidget(grdReceber, 1);
    connect(acao(grdReceber, QStringLiteral("EditarValor"), QStringLiteral("Editar Valor do Lançamento")),
            &QAction::triggered, this, protegido(this, &TfrmManutencaoTitulos::EditarValorClick));
    connect(acao(grdReceber, QStringLiteral("AlterarVencimento"), QStringLiteral("Alterar Vencimento")),
            &QAction::triggered, this, protegido(this, &TfrmManutencaoTitulos::AlterarVencimentoClick));
    caixaDePesquisa(edtCliente, protegido([this] { lerReceber(); }));
    // idClicked, like activated on the combo below, reports only the user's choices, so setting a
    // filter from code does not read the list.
    connect(rgFiltroReceber, &QButtonGroup::idClicked, this, protegido([this](int) { lerReceber(); }));
    connect(cbSituacao, &QComboBox::activated, this, protegido([this](int) { lerReceber(); }));
}

void TfrmManutencaoTitulos::montarPagar(QWidget* aba) {
    auto* v = new QVBoxLayout(aba);
    auto* topo = new QHBoxLayout;
    v->addLayout(topo);
    auto* texto = new QVBoxLayout;
    texto->addWidget(new QLabel(QStringLiteral("DIGITE O FORNECEDOR"), aba));
    edtFornecedor = campoMaiusculas(aba, QStringLiteral("edtFornecedor"));
    edtFornecedor->setMinimumWidth(300);
    texto->addWidget(edtFornecedor);
    topo->addLayout(texto);
    // As on the other tab, the order of these options and of the date options below must match the
    // enums of FiltroPagarManutencao, since lerPagar casts their ids.
    rgFiltroPagar = grupoRadio(aba, topo, QStringLiteral("rgFiltroPagar"), QStringLiteral("Filtro:"),
                               {QStringLiteral("Razão Social"), QStringLiteral("Fantasia")}, 0);
    auto* periodo = new QVBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("PERÍODO:"), aba));
    auto* datas = new QHBoxLayout;
    D1 = campoData(aba, QStringLiteral("D1"));
    D2 = campoData(aba, QStringLiteral("D2"));
    // The period opens on the 90 days up to today, so the first read is already limited by date.
    D1->setDate(QDate::currentDate().addDays(-90));
    D2->setDate(QDate::currentDate());
    datas->addWidget(D1);
    datas->addWidget(D2);
    periodo->addLayout(datas);
    topo->addLayout(periodo);
    rgData = grupoRadio(aba, topo, QStringLiteral("rgData"), QStringLiteral("Filtrar Data"),
                        {QStringLiteral("Data de Lançamento"), QStringLiteral("Data de Vencimento"),
                         QStringLiteral("Data de Pagamento")},
                        0);
    topo->addStretch(1);
    // The samples go through fromUtf8 because some contain accented letters, as in "LANÇAMENTO0".
    const auto larg = [](const char* a) { return larguraColuna(QString::fromUtf8(a)); };
    qryPagar = novoModelo(this, QStringLiteral("qryPagar"),
                          {{QStringLiteral("codigo"), QStringLiteral("CÓDIGO"), larg("CÓDIGO0")},
                           {QStringLiteral("fornecedor"), QStringLiteral("FORNECEDOR"), 280},
                           {QStringLiteral("conta"), QStringLiteral("CONTA"), 170},
                           {QStringLiteral("banco"), QStringLiteral("BANCO"), 150},
                           {QStringLiteral("dtlancamento"), QStringLiteral("LANÇAMENTO"), larg("LANÇAMENTO0")},
                           {QStringLiteral("dtvencimento"), QStringLiteral("VENCIMENTO"), larg("VENCIMENTO0")},
                           {QStringLiteral("dtpagamento"), QStringLiteral("PAGAMENTO"), larg("PAGAMENTO0")},
                           {QStringLiteral("vlpago"), QStringLiteral("VL.PAGO"), larg("999.999,990")}});
    grdPagar = novaGrade(aba, QStringLiteral("grdPagar"), qryPagar);
    grdPagar->setToolTip(QStringLiteral("Caso a letra esteja na cor azul este contas a pagar foi para um funcionário"));
    // The rule reads the model by row when asked for a colour, so it follows each new load. Tipo2
    // has no column and must stay in the query; rows with another value keep the default colour.
    grdPagar->definirRegraCor([this](int linha, bool) {
        CorLinha c;
        if (qryPagar->valor(linha, QStringLiteral("Tipo2")).toString() == QLatin1String("V")) c.texto = QColor(Qt::blue);
        return c;
    });
    v->addWidget(grdPagar, 1);
    connect(acao(grdPagar, QStringLiteral("EstornarBaixa"), QStringLiteral("Estornar Baixa")), &QAction::triggered,
            this, protegido(this, &TfrmManutencaoTitulos::EstornarBaixaClick));
    connect(acao(grdPagar, QStringLiteral("EditarLancamento"), QStringLiteral("Editar Lançamento")),
            &QAction::triggered, this, protegido(this, &TfrmManutencaoTitulos::EditarLancamentoClick));
    caixaDePesquisa(edtFornecedor, protegido([this] { lerPagar(); }));
    connect(rgFiltroPagar, &QButtonGroup::idClicked, this, protegido([this](int) { lerPagar(); }));
    connect(rgData, &QButtonGroup::idClicked, this, protegido([this](int) { lerPagar(); }));
}

// Reads the list with the filters as they stand now. voltarPara is the codrec to select
// afterwards; without one the first row is taken.
void TfrmManutencaoTitulos::lerReceber(qint64 voltarPara) {
    FiltroReceberManutencao f;
    // With nothing checked or chosen Qt reports -1, which is no valid filter, so qMax falls back
    // to the first option.
    f.campo = static_cast<FiltroReceberManutencao::Campo>(qMax(0, rgFiltroReceber->checkedId()));
    f.situacao = static_cast<FiltroReceberManutencao::Situacao>(qMax(0, cbSituacao->currentIndex()));
    f.texto = edtCliente->text();
    Consulta q = ManutencaoTitulos::receber(f);
    qryReceber->carregar(q);
    // Comes after the load, because the row is searched for among the new data and its position
    // may have changed.
    voltar(grdReceber, qryReceber, QStringLiteral("codrec"), voltarPara);
}

// Works as lerReceber does, with the period and the kind of date added, and coddebito as the key.
void TfrmManutencaoTitulos::lerPagar(qint64 voltarPara) {
    FiltroPagarManutencao f;
    f.campo = static_cast<FiltroPagarManutencao::Campo>(qMax(0, rgFiltroPagar->checkedId()));
    f.data = static_cast<FiltroPagarManutencao::Data>(qMax(0, rgData->checkedId()));
    f.de = D1->date();
    f.ate = D2->date();
    f.texto = edtFornecedor->text();
    Consulta q = ManutencaoTitulos::pagar(f);
    qryPagar->carregar(q);
    voltar(grdPagar, qryPagar, QStringLiteral("coddebito"), voltarPara);
}

// Gives 0 when no row is current, and also when the field holds no number. Callers take anything
// not above 0 as nothing to act on.
qint64 TfrmManutencaoTitulos::atual(Grade* g, const QString& campo) const {
    const int linha = g->linhaAtual();
    return linha >= 0 ? g->modelo()->valor(linha, campo).toLongLong() : 0;
}

// Asked anew at each correction with the session's current operator, not once when the form opens.
// It reports the refusal itself, so callers just return.
bool TfrmManutencaoTitulos::permitido() {
    if (ManutencaoTitulos::privilegiado(Operador::daSessao().codigo)) return true;
    mensagens().mostrar(QStringLiteral("Atenção"), ManutencaoTitulos::SemAcesso, Icone::Aviso);
    return false;
}

void TfrmManutencaoTitulos::EditarValorClick() {
    const qint64 codrec = atual(grdReceber, QStringLiteral("codrec"));
    // The row is tested first, so choosing the entry on an empty grid does nothing and shows no
    // access message.
    if (codrec <= 0 || !permitido()) return;
    const auto texto =
        mensagens().pedirTexto(QStringLiteral("Novo Valor"), QStringLiteral("Informe o novo valor para este lançamento:"));
    // No text means the prompt was cancelled, and the list is not read again.
    if (!texto) return;
    // The text goes on as typed; alterarValor does the reading and checking and answers with a
    // refusal to show.
    const Recusa r = ManutencaoTitulos::alterarValor(codrec, *texto, Operador::daSessao());
    if (r.recusado()) mensagens().mostrar(r.titulo, r.texto, Icone::Aviso);
    // Read again even after a refusal, so the grid shows what is stored.
    lerReceber(codrec);
}

// Follows the same steps as EditarValorClick, with the date also passed on as text for
// alterarVencimento to judge.
void TfrmManutencaoTitulos::AlterarVencimentoClick() {
    const qint64 codrec = atual(grdReceber, QStringLiteral("codrec"));
    if (codrec <= 0 || !permitido()) return;
    const auto texto = mensagens().pedirTexto(QStringLiteral("Alterar data de Vencimento"),
                                              QStringLiteral("Informe a nova data de Vencimento DD/MM/AAAA:"));
    if (!texto) return;
    const Recusa r = ManutencaoTitulos::alterarVencimento(codrec, *texto, Operador::daSessao());
    if (r.recusado()) mensagens().mostrar(r.titulo, r.texto, Icone::Aviso);
    lerReceber(codrec);
}

void TfrmManutencaoTitulos::EstornarBaixaClick() {
    const qint64 coddebito = atual(grdPagar, QStringLiteral("coddebito"));
    if (coddebito <= 0 || !permitido()) return;
    // Only an explicit yes goes on; any other answer leaves the payment as it is.
    if (mensagens().perguntar(QStringLiteral("Pergunta"), QStringLiteral("Deseja estornar a baixa desse título?")) !=
        Resposta::Sim)
        return;
    const Recusa r = ManutencaoTitulos::estornar(coddebito, Operador::daSessao());
    if (r.recusado()) mensagens().mostrar(r.titulo, r.texto, Icone::Aviso);
    // If the reversal takes the title out of the current filter, for instance when listing by
    // payment date, its key is no longer found and the first row is selected.
    lerPagar(coddebito);
}

void TfrmManutencaoTitulos::EditarLancamentoClick() {
    const qint64 coddebito = atual(grdPagar, QStringLiteral("coddebito"));
    if (coddebito <= 0 || !permitido()) return;
    // The dialog loads the payable itself from the key, so it works on the stored record and not
    // on the grid's values.
    abrirDialogo(frmEdicaoContPagar, [&] { return new TfrmEdicaoContPagar(coddebito, this); });
    // The outcome of the dialog is not examined: the list is read again whether it was saved or
    // left.
    lerPagar(coddebito);
}

} // namespace telvara::pagar

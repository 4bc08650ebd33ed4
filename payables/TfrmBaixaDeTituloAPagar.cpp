/*
 * Lists open payables, narrows them by filter, and passes one row or a selection on to settlement.
 * lerLista(), MostrarTodosClick() and filtrarLancamento() each run a MenuBaixaPagar query and give
 * it to carregar(), which fills the grid, picks a row and updates the count. Double click, a typed
 * character and the menu action end in baixar(), which checks the keys, runs TfrmBaixaContasPagar
 * modally and reads the list again. lancamentoFiltrado_ tells that second read whether to keep to
 * a single payable.
 */
#include "payables/TfrmBaixaDeTituloAPagar.h"

#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "payables/MenuBaixaPagar.h"
#include "payables/TfrmBaixaContasPagar.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace telvara::pagar {

QPointer<TfrmBaixaDeTituloAPagar> frmBaixaDeTituloAPagar;

// The list is read last because lerLista() takes its period from D1 and D2 and writes the count to
// Label23, which is null until the footer is built. Anything that loads the grid or moves its
// current row earlier would reach that null label.
TfrmBaixaDeTituloAPagar::TfrmBaixaDeTituloAPagar(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmBaixaDeTituloAPagar"));
    setWindowTitle(QStringLiteral("BAIXA DE TÍTULO A PAGAR"));
    resize(1340, 640);
    auto* raiz = new QVBoxLayout(Panel2);
    RzPageControl1 = new QTabWidget(Panel2);
    RzPageControl1->setObjectName(QStringLiteral("RzPageControl1"));
    raiz->addWidget(RzPageControl1, 1);
    montarListagem();
    montarDetalhes();

    auto* rodape = new QHBoxLayout;
    raiz->addLayout(rodape);
    Label23 = rotulo(Panel2, QStringLiteral("Label23"), QString());
    rodape->addWidget(Label23);
    rodape->addWidget(legenda(Panel2, QStringLiteral("lblLegendaVencido"), QStringLiteral("VENCIDO"), Qt::white, Qt::red));
    rodape->addWidget(
        legenda(Panel2, QStringLiteral("lblLegendaFuncionario"), QStringLiteral("FUNCIONÁRIO"), Qt::white, Qt::blue));
    rodape->addStretch(1);
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    rodape->addWidget(btnSair);
    connect(btnSair, &QPushButton::clicked, this, [this] { close(); });

    // Opening: the list page, the period from a year back to half a year ahead.
    RzPageControl1->setCurrentWidget(tsListagem);
    const QDate hoje = QDate::currentDate();
    D1->setDate(hoje.addDays(-365));
    D2->setDate(hoje.addDays(180));
    lerLista();
}

void TfrmBaixaDeTituloAPagar::montarListagem() {
    tsListagem = new QWidget;
    tsListagem->setObjectName(QStringLiteral("tsListagem"));
    RzPageControl1->addTab(tsListagem, QStringLiteral("Listagem"));
    auto* v = new QVBoxLayout(tsListagem);
    auto* topo = new QHBoxLayout;
    v->addLayout(topo);

    auto* periodo = new QGroupBox(QStringLiteral("PERÍODO DE VENCIMENTO"), tsListagem);
    periodo->setObjectName(QStringLiteral("grpPeriodo"));
    auto* hp = new QHBoxLayout(periodo);
    D1 = campoData(periodo, QStringLiteral("D1"));
    D2 = campoData(periodo, QStringLiteral("D2"));
    hp->addWidget(D1);
    hp->addWidget(new QLabel(QStringLiteral("até"), periodo));
    hp->addWidget(D2);
    topo->addWidget(periodo);

    auto* filtro = new QGroupBox(QStringLiteral("FILTRO"), tsListagem);
    filtro->setObjectName(QStringLiteral("grpFiltro"));
    auto* hf = new QHBoxLayout(filtro);
    ComboBox1 = lista(filtro, QStringLiteral("ComboBox1"), nomesCamposFiltro());
    ComboBox1->setCurrentIndex(0);
    hf->addWidget(ComboBox1);
    topo->addWidget(filtro);

    auto* texto = new QGroupBox(QStringLiteral("DIGITE O FILTRO"), tsListagem);
    texto->setObjectName(QStringLiteral("grpTexto"));
    auto* ht = new QHBoxLayout(texto);
    Edit1 = campoMaiusculas(texto, QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(260);
    ht->addWidget(Edit1);
    topo->addWidget(texto, 1);

    auto* acoes = new QVBoxLayout;
    CheckBox1 = caixaMarcacao(tsListagem, QStringLiteral("CheckBox1"), QStringLiteral("Todos sem filtrar por data"));
    acoes->addWidget(CheckBox1);
    auto* botoes = new QHBoxLayout;
    btnPesquisar = botao(tsListagem, QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar"));
    btnMostrarTodos = botao(tsListagem, QStringLiteral("btnMostrarTodos"), QStringLiteral("Mostrar Todos"));
    botoes->addWidget(btnPesquisar);
    botoes->addWidget(btnMostrarTodos);
    acoes->addLayout(botoes);
    topo->addLayout(acoes);

    // Dates, amounts and codes as wide as their titles or values; the texts share the rest.
    const auto larg = [](const char* amostra) { return larguraColuna(QString::fromUtf8(amostra)); };
    qryDebitosEmAberto = novoModelo(
        this, QStringLiteral("qryDebitosEmAberto"),
        {{QStringLiteral("dtvencimento"), QStringLiteral("VENCIMENTO"), larg("VENCIMENTO")},
         {QStringLiteral("valor"), QStringLiteral("VALOR"), larg("999.999,99")},
         {QStringLiteral("codconta"), QStringLiteral("CÓD.GERENCIAL"), larg("CÓD.GERENCIAL")},
         {QStringLiteral("contagerencial"), QStringLiteral("CONTA GERENCIAL"), 150},
         {QStringLiteral("fornecedor"), QStringLiteral("FORNECEDOR"), 210},
         {QStringLiteral("codfornec"), QStringLiteral("CÓD.FORNEC."), larg("CÓD.FORNEC.")},
         {QStringLiteral("historico"), QStringLiteral("HISTÓRICO"), 200},
         {QStringLiteral("dtlancamento"), QStringLiteral("LANÇADO"), larg("00/00/0000")},
         {QStringLiteral("dtpagamento"), QStringLiteral("PAGAMENTO"), larg("PAGAMENTO")},
         {QStringLiteral("vldesconto"), QStringLiteral("DESCONTO"), larg("DESCONTO")},
         {QStringLiteral("vljuros"), QStringLiteral("JUROS"), larg("99.999,99")},
         {QStringLiteral("vlpago"), QStringLiteral("Vl.PAGO"), larg("999.999,99")},
         {QStringLiteral("moeda"), QStringLiteral("MOEDA"), larg("MOEDA")},
         {QStringLiteral("codconta"), QStringLiteral("CÓD.CONTA"), larg("CÓD.CONTA")},
         {QStringLiteral("quitado"), QStringLiteral("QUITADO"), larg("QUITADO")},
         {QStringLiteral("coddebito"), QStringLiteral("DÉBITO"), larg("9999999")}});
    DBGrid1 = novaGrade(tsListagem, QStringLiteral("DBGrid1"), qryDebitosEmAberto);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setToolTip(QStringLiteral("Caso a letra esteja na cor azul esse lançamento foi feito para um funcionário"));
    v->addWidget(DBGrid1, 1);
    // The order of the tests matters: Tipo2 equal to "V" gives blue before the due date is looked
    // at, so an employee's overdue payable stays blue. The others turn red when due before today;
    // one due today keeps the default colour. Tipo2 has no grid column, so the loaded rows must
    // carry it.
    DBGrid1->definirRegraCor([this](int linha, bool) {
        CorLinha c;
        if (qryDebitosEmAberto->valor(linha, QStringLiteral("Tipo2")).toString() == QLatin1String("V"))
            c.texto = QColor(Qt::blue);
        else if (qryDebitosEmAberto->valor(linha, QStringLiteral("dtvencimento")).toDate() < QDate::currentDate())
            c.texto = QColor(Qt::red);
        return c;
    });
    // The list's menu: the selection to the settlement, the current row deleted.
    acBaixarConta = new QAction(QStringLiteral("Baixar Conta (Parcial, Total ou Cheque)"), DBGrid1);
    acBaixarConta->setObjectName(QStringLiteral("BaixarConta"));
    acExcluirLancamento = new QAction(QStringLiteral("Excluir Lançamento"), DBGrid1);
    acExcluirLancamento->setObjectName(QStringLiteral("ExcluirLancamento"));
    DBGrid1->addAction(acBaixarConta);
    DBGrid1->addAction(acExcluirLancamento);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->installEventFilter(this);

    // Field, text and check box read the list again at once, but a new period waits for
    // btnPesquisar or the next such change. lerLista() rethrows, so its slots are wrapped: an
    // exception must not run into Qt's signal code.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, protegido([this](int) { lerLista(); }));
    connect(Edit1, &QLineEdit::textChanged, this, protegido([this](const QString&) { lerLista(); }));
    connect(CheckBox1, &QCheckBox::clicked, this, protegido([this](bool) { lerLista(); }));
    connect(btnPesquisar, &QPushButton::clicked, this, protegido([this] { lerLista(); }));
    connect(btnMostrarTodos, &QPushButton::clicked, this, protegido(this, &TfrmBaixaDeTituloAPagar::MostrarTodosClick));
    connect(DBGrid1, &Grade::escolhido, this, protegido([this](int) { DBGrid1DblClick(); }));
    connect(DBGrid1, &Grade::linhaAtualMudou, this, [this](int) { mostrarQuantidade(); });
    connect(acBaixarConta, &QAction::triggered, this, protegido([this] { BaixarContaClick(); }));
    connect(acExcluirLancamento, &QAction::triggered, this,
            protegido(this, &TfrmBaixaDeTituloAPagar::ExcluirLancamentoClick));
}

// These labels, the SELECT in mostrarDetalhes() and the positions it formats share one order, 0 to
// 12. A field added or moved in one place has to follow in the other two.
void TfrmBaixaDeTituloAPagar::montarDetalhes() {
    tsDetalhes = new QWidget;
    tsDetalhes->setObjectName(QStringLiteral("tsDetalhes"));
    RzPageControl1->addTab(tsDetalhes, QStringLiteral("Detalhes"));
    auto* f = new QFormLayout(tsDetalhes);
    const QStringList titulos = {QStringLiteral("Código:"),          QStringLiteral("Dt. Vencimento:"),
                                 QStringLiteral("Dt. Lançamento:"),  QStringLiteral("Cód. Fornecedor:"),
                                 QStringLiteral("Cód. Conta:"),      QStringLiteral("Tipo:"),
                                 QStringLiteral("N° Nota:"),         QStringLiteral("Data Pagamento:"),
                                 QStringLiteral("Valor:"),           QStringLiteral("Valor Desconto:"),
                                 QStringLiteral("Valor Juros:"),     QStringLiteral("Valor Pago:"),
                                 QStringLiteral("Histórico")};
    for (int i = 0; i < titulos.size(); ++i) {
        auto* e = campoSomenteLeitura(tsDetalhes, QStringLiteral("edtDetalhe%1").arg(i));
        e->setMaximumWidth(i == titulos.size() - 1 ? 700 : 200);
        f->addRow(titulos[i], e);
        detalhes_ << e;
    }
    // Connected after both tabs are in place, so adding them does not set it off. Reading on entry
    // shows the row that is current at that moment.
    connect(RzPageControl1, &QTabWidget::currentChanged, this, protegido([this](int) {
        if (RzPageControl1->currentWidget() == tsDetalhes) mostrarDetalhes();
    }));
}

// Clearing first leaves the page blank when there is no current row or the key finds nothing,
// instead of showing the previous payable. The values come from contaspagar because the grid has
// no columns for tipo and numnota.
void TfrmBaixaDeTituloAPagar::mostrarDetalhes() {
    for (QLineEdit* e : detalhes_) e->clear();
    const int linha = DBGrid1->linhaAtual();
    if (linha < 0) return;
    Consulta q(QStringLiteral("SELECT coddebito, dtvencimento, dtlancamento, codfornec, codconta, tipo, numnota,"
                              " dtpagamento, valor, vldesconto, vljuros, vlpago, historico"
                              " FROM contaspagar WHERE coddebito = ?"));
    q.bind(qryDebitosEmAberto->valor(linha, QStringLiteral("coddebito"))).exigir();
    if (!q.proximo()) return;
    for (int i = 0; i < detalhes_.size(); ++i) {
        const QVariant v = q.valor(i);
        QString t;
        // Positions follow the SELECT: 1, 2 and 7 are dates, 8 to 11 the amounts from valor to
        // vlpago; the rest, such as historico at 12, is shown as plain text.
        if (i == 1 || i == 2 || i == 7)
            t = formatarData(v.toDate());
        else if (i >= 8 && i <= 11)
            t = Dinheiro::deBanco(v).formatar(mascaras::Valor);
        else
            t = v.toString();
        detalhes_[i]->setText(t);
    }
}

// Common end of the three list reads. Making row 0 current is what lets baixarTituloPagar() settle
// a payable without a user picking it; an empty result selects -1.
void TfrmBaixaDeTituloAPagar::carregar(Consulta& q) {
    qryDebitosEmAberto->carregar(q);
    DBGrid1->selecionarLinha(qryDebitosEmAberto->linhas() > 0 ? 0 : -1);
    mostrarQuantidade();
}

// Leaves the single-payable mode first, so a later settlement refreshes the ordinary list. When
// the read fails, the grid is emptied before the exception goes on, so rows of an earlier filter
// cannot be settled or deleted under the new one.
void TfrmBaixaDeTituloAPagar::lerLista() {
    lancamentoFiltrado_ = 0;
    MenuBaixaPagar::repararNomes();
    FiltroMenu f;
    f.de = D1->date();
    f.ate = D2->date();
    // The position in ComboBox1 is cast straight to CampoFiltro, so nomesCamposFiltro() has to
    // keep the order of the enum. qMax turns the -1 of a combo box without a choice into 0.
    f.campo = static_cast<CampoFiltro>(qMax(0, ComboBox1->currentIndex()));
    f.texto = Edit1->text();
    try {
        Consulta q = MenuBaixaPagar::lista(f);
        carregar(q);
    } catch (...) {
        qryDebitosEmAberto->limpar();
        mostrarQuantidade();
        throw;
    }
}

void TfrmBaixaDeTituloAPagar::MostrarTodosClick() {
    lancamentoFiltrado_ = 0;
    Consulta q = MenuBaixaPagar::todosFornecedores(Edit1->text());
    carregar(q);
}

// The key is remembered only after query and load have gone through, so an exception before that
// leaves the former mode in force. An empty result is remembered too.
bool TfrmBaixaDeTituloAPagar::filtrarLancamento(qint64 coddebito) {
    Consulta q = MenuBaixaPagar::lancamento(coddebito);
    carregar(q);
    lancamentoFiltrado_ = coddebito;
    return qryDebitosEmAberto->linhas() > 0;
}

void TfrmBaixaDeTituloAPagar::mostrarQuantidade() {
    // Pads to at least two digits: 7 rows show as 07, 123 as 123.
    Label23->setText(QStringLiteral("QUANTIDADE: ") +
                     QString::number(qryDebitosEmAberto->linhas()).rightJustified(2, u'0'));
}

// ListaTitulos and QtdeTitulos are written before the check, so they also describe a selection
// that was refused. The result is true only when the settlement screen reports a save, not merely
// because it was opened.
bool TfrmBaixaDeTituloAPagar::baixar(const ListaNumeros& chaves) {
    ListaTitulos = textoListaTitulos(chaves);
    QtdeTitulos = chaves.tamanho();
    // Every path checks every payable: open, released, one payee.
    const Recusa r = MenuBaixaPagar::conferirSelecao(chaves, sessao().codigoEmpresa());
    if (r.recusado()) {
        mensagens().mostrar(r.titulo, r.texto, Icone::Aviso);
        return false;
    }
    // Declared outside the inner block, which destroys the settlement screen before the list is
    // read again; the result is copied out in time.
    bool salvo = false;
    {
        TfrmBaixaContasPagar tela(chaves, this);
        tela.exec();
        salvo = tela.salvo();
    }
    // The paid payables leave the list.
    tentarEAvisar([this] {
        // Repeating the single-payable filter keeps a menu opened for one payable from widening to
        // the whole period. The read sits in its own tentarEAvisar() so that the settlement's
        // result is still returned when just the refresh fails.
        if (lancamentoFiltrado_ > 0)
            filtrarLancamento(lancamentoFiltrado_);
        else
            lerLista();
    });
    return salvo;
}

bool TfrmBaixaDeTituloAPagar::DBGrid1DblClick() {
    const int linha = DBGrid1->linhaAtual();
    if (qryDebitosEmAberto->linhas() == 0 || linha < 0) return false;
    return baixar(ListaNumeros::de(qryDebitosEmAberto->valor(linha, QStringLiteral("coddebito")).toLongLong()));
}

bool TfrmBaixaDeTituloAPagar::BaixarContaClick() {
    // The selected rows in the order of the list.
    QList<int> linhas;
    // selectedRows() does not promise the order of the grid: rows picked as 5, 2, 3 are sorted to
    // 2, 3, 5 before their keys are collected. An empty selection still goes through the check in
    // baixar().
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows()) linhas << i.row();
    std::sort(linhas.begin(), linhas.end());
    ListaNumeros chaves;
    for (const int l : linhas) chaves.acrescentar(qryDebitosEmAberto->valor(l, QStringLiteral("coddebito")).toLongLong());
    return baixar(chaves);
}

// Works on the current row alone, even when several are selected. Once the question is confirmed,
// the list is read again whether the deletion was done or refused.
void TfrmBaixaDeTituloAPagar::ExcluirLancamentoClick() {
    const int linha = DBGrid1->linhaAtual();
    if (linha < 0) return;
    if (mensagens().perguntar(QStringLiteral("Atenção"), QStringLiteral("Deseja excluir este lançamento?")) !=
        Resposta::Sim)
        return;
    const Recusa r = MenuBaixaPagar::excluir(qryDebitosEmAberto->valor(linha, QStringLiteral("coddebito")).toLongLong(),
                                             Operador::daSessao());
    if (r.recusado()) mensagens().mostrar(r.titulo, r.texto, Icone::Aviso);
    lerLista();
}

bool TfrmBaixaDeTituloAPagar::FormKeyDown(QKeyEvent* e) { return TfrmModelo::FormKeyDown(e); }

bool TfrmBaixaDeTituloAPagar::eventFilter(QObject* alvo, QEvent* e) {
    // Any character typed on the list settles the current row.
    if (alvo == DBGrid1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // Letters, digits and the space are printable; Enter yields a control character and goes
        // on to the base class, as do combinations with Ctrl or Alt. Returning true keeps the
        // character from the grid, whose keyboard search could move the current row.
        if (!t.isEmpty() && t.at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            executarProtegido([this] { DBGrid1DblClick(); });
            return true;
        }
    }
    return TfrmModelo::eventFilter(alvo, e);
}

// The menu's constructor reads the ordinary list, which filtrarLancamento() then replaces with the
// one payable as current row, ready for DBGrid1DblClick(). salvo stands outside the lambda and
// stays false when the payable is not open or an exception cuts the work short.
bool baixarTituloPagar(QWidget* dono, qint64 coddebito) {
    bool salvo = false;
    executarProtegido([&] {
        TfrmBaixaDeTituloAPagar menu(dono);
        if (!menu.filtrarLancamento(coddebito)) {
            mensagens().mostrar(QStringLiteral("Atenção"),
                                QStringLiteral("Lançamento %1 não está em aberto e não pode ser baixado.").arg(coddebito),
                                Icone::Aviso);
            return;
        }
        salvo = menu.DBGrid1DblClick();
    });
    return salvo;
}

} // namespace telvara::pagar

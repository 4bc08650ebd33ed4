/*
 * Lists the cheques that pass the filters at the top and offers moves on the chosen one by a
 * right-click menu. filtro() gathers the controls into one FiltroCheques, which feeds the rows,
 * the totals and the printed list alike. ler() loads the first rows up to a given number, and
 * lerMais() asks for a larger number when the user reaches the end; lidas_, pedidas_ and lendo_
 * are the state they share. Returning or withdrawing a cheque is judged by estadosCheque::decidir,
 * confirmed, carried out by ChequesRecebidos, and followed by releCom(), which reads the list and
 * goes back to the cheque.
 */
#include "treasury/TfrmControleCheques.h"

#include "core/Dinheiro.h"
#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "financeiro/EstadosCheque.h"
#include "screens/base/ComponentesTela.h"
#include "treasury/TfrmDetalhesCheque.h"
#include "treasury/TfrmDevolucaoCheque.h"
#include "treasury/TfrmManutencaoCheques.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QVBoxLayout>

namespace telvara::tesouraria {

QPointer<TfrmControleCheques> frmControleCheques;

namespace {

const QStringList Situacoes = {
    QStringLiteral("Custodiado"),          QStringLiteral("Devolvido 1ª Vez"),    QStringLiteral("Devolvido 2ª Vez"),
    QStringLiteral("Depositado"),          QStringLiteral("Todos"),               QStringLiteral("Pgto. de Fornecedor"),
    QStringLiteral("Cheque-Pré"),          QStringLiteral("Cheque Avista"),       QStringLiteral("Recebidos em Mãos"),
    QStringLiteral("Devolvidos a Cliente"), QStringLiteral("Cheque Conciliado")};
const int SituacaoTodos = 4;

// The state a situation caption stands for; none for "Todos".
std::optional<EstadoCheque> estadoDaLegenda(const QString& legenda) {
    for (EstadoCheque e : estadosCheque::todos())
        if (!estadosCheque::legendaFiltro(e).isEmpty() && estadosCheque::legendaFiltro(e) == legenda) return e;
    return std::nullopt;
}

const QString ChequeDevolvido = QStringLiteral("CHEQUE DEVOLVIDO");

} // namespace

// Builds from top to bottom and loads last. montarFiltros() connects slots that write to qryLista,
// lblTotal and lblQtde before these exist, so nothing may trigger a read until the constructor
// reaches its end.
TfrmControleCheques::TfrmControleCheques(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmControleCheques"));
    setWindowTitle(QStringLiteral("Controle de Cheques"));
    resize(1352, 680);

    auto* v = new QVBoxLayout(Panel2);
    montarFiltros(v);

    // The field names double as sort keys: ordenar() takes campo of the clicked column. codrec,
    // StatusCH, QtDevolucao and historico are no columns, yet are read by name from the rows, so
    // the query has to return them.
    qryLista = novoModelo(
        this, QStringLiteral("qryLista"),
        {{QStringLiteral("dtvencimento"), QStringLiteral("VENCIMENTO"), larguraColuna(QStringLiteral("00/00/0000"))},
         {QStringLiteral("cliente"), QStringLiteral("CLIENTE"),
          larguraColuna(QStringLiteral("AUTO POSTO ESTRELA DO SUL LTDA"))},
         {QStringLiteral("numped"), QStringLiteral("PEDIDO"), larguraColuna(QStringLiteral("PEDIDO"))},
         {QStringLiteral("parcela"), QStringLiteral("PARC."), larguraColuna(QStringLiteral("PARC."))},
         {QStringLiteral("vlliq"), QStringLiteral("VALOR"), larguraColuna(QStringLiteral("000.000,00"))},
         {QStringLiteral("numcheque"), QStringLiteral("Nº CHEQUE"), larguraColuna(QStringLiteral("Nº CHEQUE"))},
         {QStringLiteral("situacao"), QStringLiteral("SITUAÇÃO"), larguraColuna(QStringLiteral("PGTO.FORNECEDOR"))},
         {QStringLiteral("dtfaturamento"), QStringLiteral("FATURAMENTO"), larguraColuna(QStringLiteral("FATURAMENTO"))},
         {QStringLiteral("dtquitacao"), QStringLiteral("QUITAÇÃO"), larguraColuna(QStringLiteral("00/00/0000"))},
         {QStringLiteral("numbanco"), QStringLiteral("Nº BANCO"), larguraColuna(QStringLiteral("Nº BANCO"))},
         {QStringLiteral("cpf"), QStringLiteral("CPF"), larguraColuna(QStringLiteral("000.000.000-00"))},
         {QStringLiteral("cnpj"), QStringLiteral("CNPJ"), larguraColuna(QStringLiteral("00.000.000/0000-00"))}});
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryLista);
    DBGrid1->setToolTip(QStringLiteral("Clique o botão direito para fazer as movimentações no cheque ou um duplo "
                                       "clique para detalhar o cheque."));
    DBGrid1->definirCorColuna(qryLista->indiceColuna(QStringLiteral("vlliq")), QColor(0xFF, 0xFB, 0xF0));
    // A selected row keeps the default colours. The CDC state is tested first and wins: a cheque
    // in that state whose historico is also CHEQUE DEVOLVIDO is blue, not red.
    DBGrid1->definirRegraCor([this](int linha, bool selecionada) {
        CorLinha c;
        if (selecionada) return c;
        const bool cdc = estadosCheque::deCodigo(qryLista->valor(linha, QStringLiteral("StatusCH"))) == EstadoCheque::CDC;
        if (cdc) {
            c.fundo = QColor(Qt::blue);
            c.texto = QColor(Qt::white);
        } else if (qryLista->valor(linha, QStringLiteral("historico")).toString() == ChequeDevolvido) {
            c.fundo = QColor(Qt::red);
            c.texto = QColor(Qt::white);
        }
        return c;
    });
    v->addWidget(DBGrid1, 1);

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(rotulo(Panel2, QStringLiteral("Label1"), QStringLiteral("TOTAL:")));
    lblTotal = rotulo(Panel2, QStringLiteral("lblTotal"), QStringLiteral("0,00"));
    lblTotal->setMinimumWidth(lblTotal->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000,00")));
    rodape->addWidget(lblTotal);
    rodape->addSpacing(30);
    rodape->addWidget(rotulo(Panel2, QStringLiteral("Label2"), QStringLiteral("QTDE:")));
    lblQtde = rotulo(Panel2, QStringLiteral("lblQtde"), QStringLiteral("00"));
    rodape->addWidget(lblQtde);
    rodape->addStretch(1);
    btnImprimir = botao(Panel2, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir [F3]"));
    btnManutencao = botao(Panel2, QStringLiteral("btnManutencao"), QStringLiteral("MANUTENÇÃO DE CHEQUES"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    rodape->addWidget(btnImprimir);
    rodape->addWidget(btnManutencao);
    rodape->addWidget(btnSair);
    v->addLayout(rodape);

    montarMenu();
    connect(btnImprimir, &QPushButton::clicked, this, protegido(this, &TfrmControleCheques::btnImprimirClick));
    connect(btnManutencao, &QPushButton::clicked, this, protegido(this, &TfrmControleCheques::btnManutencaoClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmControleCheques::btnSairClick));
    connect(DBGrid1, &Grade::escolhido, this, protegido([this](int) { detalhar(); }));
    // Only part of the rows may be loaded, so sorting inside the grid would order just that part.
    // The click is sent to ordenar(), which has the query sort them all.
    DBGrid1->definirOrdenacaoExterna([this](int coluna, Qt::SortOrder ordem) { ordenar(coluna, ordem); });
    // The list grows as the user scrolls or moves down past its end.
    connect(DBGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, protegido([this](int v) {
                if (v >= DBGrid1->verticalScrollBar()->maximum()) lerMais();
            }));
    connect(DBGrid1, &Grade::linhaAtualMudou, this, protegido([this](int linha) {
                // With 100 rows read, reaching row 99 asks for more. In an empty list lidas_ - 1
                // is -1, and the test for 0 or more keeps a row number of -1 from matching it.
                if (linha >= 0 && linha == lidas_ - 1) lerMais();
            }));

    // Opening: every cheque without a state gets one, then the list.
    protegido([this] {
        // Must come before the reading, since the colours and the decisions of the menu go by
        // StatusCH.
        ChequesRecebidos().atribuirEstadosIniciais();
        AtualizarListaCheques();
    })();
}

// The ids of rgFiltros, rgDatas and rgQuitacao are cast straight to their enums in filtro(), so
// the captions must stay in the order of the enum values. The starting choices are set before the
// connections at the end.
void TfrmControleCheques::montarFiltros(QVBoxLayout* v) {
    auto* busca = new QHBoxLayout;
    lblBusca = rotulo(Panel2, QStringLiteral("lblBusca"), QStringLiteral("DIGITE O NOME DO CORRENTISTA"));
    Edit1 = campoMaiusculas(Panel2, QStringLiteral("Edit1"));
    busca->addWidget(lblBusca);
    busca->addWidget(Edit1, 1);
    v->addLayout(busca);

    rgFiltros = grupoRadio(Panel2, v, QStringLiteral("rgFiltros"), QStringLiteral("Filtros:"),
                           {QStringLiteral("Correntista"), QStringLiteral("Cliente"), QStringLiteral("CPF"),
                            QStringLiteral("CNPJ"), QStringLiteral("Nº Cheque"), QStringLiteral("Pedido"),
                            QStringLiteral("Histórico")},
                           1);
    rgSituacao = grupoRadio(Panel2, v, QStringLiteral("rgSituacao"), QStringLiteral("Situação:"), Situacoes,
                            SituacaoTodos);
    // Eleven options: two rows, so that the screen fits a 1366-pixel display.
    if (auto* caixa = qobject_cast<QGroupBox*>(rgSituacao->parent())) {
        // A widget holds one layout at a time, so the old one has to go before the grid can be
        // installed. Deleting a layout does not delete its widgets: the buttons remain children of
        // the box and keep their ids.
        delete caixa->layout();
        auto* g = new QGridLayout(caixa);
        // Six buttons to a row: number 5 goes to row 0, column 5, number 6 opens row 1, and number
        // 10, the last, lands in row 1, column 4.
        for (int i = 0; i < Situacoes.size(); ++i) g->addWidget(rgSituacao->button(i), i / 6, i % 6);
    }

    auto* linha = new QHBoxLayout;
    rgDatas = grupoRadio(Panel2, linha, QStringLiteral("rgDatas"), QStringLiteral("Filtro Datas:"),
                         {QStringLiteral("Faturamento"), QStringLiteral("Vencimento"), QStringLiteral("Todos"),
                          QStringLiteral("Quitação")},
                         2);
    linha->addWidget(rotulo(Panel2, QStringLiteral("lblPeriodo"), QStringLiteral("PERÍODO")));
    dtInicial = campoData(Panel2, QStringLiteral("dtInicial"));
    dtFinal = campoData(Panel2, QStringLiteral("dtFinal"));
    dtInicial->setDate(QDate::currentDate().addDays(-365));
    dtFinal->setDate(QDate::currentDate());
    linha->addWidget(dtInicial);
    linha->addWidget(dtFinal);
    rgQuitacao = grupoRadio(Panel2, linha, QStringLiteral("rgQuitacao"), QStringLiteral("Quitação"),
                            {QStringLiteral("Quitados"), QStringLiteral("Não Quitados"), QStringLiteral("Todos")}, 2);
    CheckBox1 = caixaMarcacao(Panel2, QStringLiteral("CheckBox1"), QStringLiteral("NÃO INCLUIR CH DEVOLVIDOS"), true);
    linha->addWidget(CheckBox1);
    linha->addStretch(1);
    v->addLayout(linha);

    // Greys the two dates when no date field is chosen; filtro() still passes them on, together
    // with the choice.
    auto periodo = [this] {
        const bool comDatas = rgDatas->checkedId() != static_cast<int>(DataCheque::Todas);
        dtInicial->setEnabled(comDatas);
        dtFinal->setEnabled(comDatas);
    };
    // Called once by hand, because idClicked comes with a click and not with the button checked at
    // creation.
    periodo();
    connect(Edit1, &QLineEdit::textChanged, this, protegido(this, &TfrmControleCheques::AtualizarListaCheques));
    connect(rgFiltros, &QButtonGroup::idClicked, this, protegido([this](int id) {
                lblBusca->setText(ControleChequesRepositorio::rotuloBusca(static_cast<CampoBuscaCheque>(id)));
                AtualizarListaCheques();
            }));
    connect(rgSituacao, &QButtonGroup::idClicked, this, protegido([this](int) { AtualizarListaCheques(); }));
    connect(rgDatas, &QButtonGroup::idClicked, this, protegido([this, periodo](int) {
                periodo();
                AtualizarListaCheques();
            }));
    connect(rgQuitacao, &QButtonGroup::idClicked, this, protegido([this](int id) {
                // The box keeps counting while "Quitados" holds it greyed.
                CheckBox1->setEnabled(id != static_cast<int>(QuitacaoCheque::Quitados));
                AtualizarListaCheques();
            }));
    connect(CheckBox1, &QCheckBox::clicked, this, protegido([this](bool) { AtualizarListaCheques(); }));
}

// Needs DBGrid1, so it runs after the grid is made. The entries are offered for every row; whether
// a move is possible is decided in the slot.
void TfrmControleCheques::montarMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto entrada = [this](const QString& nome, const QString& texto) {
        QAction* a = PopupMenu1->addAction(texto);
        a->setObjectName(nome);
        return a;
    };
    Devolver1 = entrada(QStringLiteral("Devolver1"), QStringLiteral("Devolver"));
    ReceberEmMaos1 = entrada(QStringLiteral("ReceberEmMaos1"), QStringLiteral("Receber em Mãos"));
    RetiradaCustodia1 = entrada(QStringLiteral("RetiradaCustodia1"), QStringLiteral("Retirada de Custódia"));
    RetiradaDeposito1 = entrada(QStringLiteral("RetiradaDeposito1"), QStringLiteral("Retirada de Depósito"));
    PopupMenu1->addSeparator();
    AlterarNumero1 = entrada(QStringLiteral("AlterarNumero1"), QStringLiteral("Alterar Número do Cheque"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling widget the signal gives its point in viewport coordinates, so the viewport
    // and not the grid has to map it to the screen.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            protegido([this](const QPoint& p) { PopupMenu1->exec(DBGrid1->viewport()->mapToGlobal(p)); }));
    connect(Devolver1, &QAction::triggered, this, protegido(this, &TfrmControleCheques::Devolver1Click));
    connect(ReceberEmMaos1, &QAction::triggered, this, protegido(this, &TfrmControleCheques::ReceberEmMaos1Click));
    connect(RetiradaCustodia1, &QAction::triggered, this,
            protegido(this, &TfrmControleCheques::RetiradaCustodia1Click));
    connect(RetiradaDeposito1, &QAction::triggered, this,
            protegido(this, &TfrmControleCheques::RetiradaDeposito1Click));
    connect(AlterarNumero1, &QAction::triggered, this, protegido(this, &TfrmControleCheques::AlterarNumero1Click));
}

FiltroCheques TfrmControleCheques::filtro() const {
    FiltroCheques f;
    f.campo = static_cast<CampoBuscaCheque>(rgFiltros->checkedId());
    f.texto = Edit1->text();
    f.situacao = estadoDaLegenda(rgSituacao->checkedButton()->text());
    f.data = static_cast<DataCheque>(rgDatas->checkedId());
    f.de = dtInicial->date();
    f.ate = dtFinal->date();
    f.quitacao = static_cast<QuitacaoCheque>(rgQuitacao->checkedId());
    f.semDevolvidos = CheckBox1->isChecked();
    f.ordem = ordem_;
    f.descendente = descendente_;
    return f;
}

// Reads the first quantidade rows from the top, replacing what was listed, and notes how many were
// asked for and how many came. When fewer came the list is complete: 200 asked and 137 read means
// there is nothing more to fetch.
void TfrmControleCheques::ler(int quantidade) {
    const FiltroCheques f = filtro();
    Consulta q = ControleChequesRepositorio::lista(f, quantidade);
    // lerMais() has already set lendo_ when it calls this, so the former value is restored rather
    // than false. Clearing it here would let the scroll and cursor moves that follow in lerMais()
    // start another read.
    const bool antes = lendo_;
    lendo_ = true;
    const auto fim = qScopeGuard([this, antes] { lendo_ = antes; });
    // Until the new rows are counted, no page is asked for.
    lidas_ = pedidas_ = 0;
    carregarLista(qryLista, q);
    lidas_ = qryLista->linhas();
    pedidas_ = quantidade;
    if (!f.ordem.isEmpty())
        qryLista->marcarOrdem(qryLista->indiceColuna(f.ordem), f.descendente ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// With a page of 100 and 100 rows read, 200 are asked for; if 137 come, later calls stop at once.
// A list of exactly 100 costs one more read, which brings 100 again and then ends it.
void TfrmControleCheques::lerMais() {
    // Every cheque the filter takes is listed, or a read is under way (the
    // grid's reset moves the scroll bar).
    if (lidas_ < pedidas_ || lendo_) return;
    lendo_ = true;
    const auto fim = qScopeGuard([this] { lendo_ = false; });
    // The load replaces the rows, so cursor and scroll position are noted first. The scroll bar is
    // set last, as finding the cheque again may itself scroll the grid.
    const QVariant atual = valorDaLinhaAtual(DBGrid1, QStringLiteral("codrec"));
    const int rolagem = DBGrid1->verticalScrollBar()->value();
    ler(lidas_ + PaginaCheques);
    if (atual.isValid()) voltarPara(DBGrid1, QStringLiteral("codrec"), atual);
    DBGrid1->verticalScrollBar()->setValue(rolagem);
}

// The choice stays in ordem_ and descendente_ for later reads. Sorting goes back to the first
// page; the totals are left alone, as the order does not change them. A field that cannot be
// sorted leaves the list untouched.
void TfrmControleCheques::ordenar(int coluna, Qt::SortOrder ordem) {
    const QString campo = qryLista->colunas().value(coluna).campo;
    if (!ControleChequesRepositorio::ordenavel(campo)) return;
    ordem_ = campo;
    descendente_ = ordem == Qt::DescendingOrder;
    ler(PaginaCheques);
    if (lidas_ > 0) DBGrid1->selecionarLinha(0);
}

void TfrmControleCheques::AtualizarListaCheques() { atualizar(PaginaCheques); }

void TfrmControleCheques::atualizar(int quantidade) {
    ler(quantidade);
    FormatarValores();
    // The totals of every row the filter takes, listed yet or not.
    const TotaisCheques t = ControleChequesRepositorio::totais(filtro());
    lblTotal->setText(t.total.formatar(mascaras::ValorLargo));
    // At least two digits: 7 shows as 07, 123 stays 123.
    lblQtde->setText(QStringLiteral("%1").arg(t.quantidade, 2, 10, QLatin1Char('0')));
    if (lidas_ > 0) DBGrid1->selecionarLinha(0);
}

qint64 TfrmControleCheques::codrecAtual() const {
    return valorDaLinhaAtual(DBGrid1, QStringLiteral("codrec")).toLongLong();
}

// With a page of 100, three pages listed are read again as 300 rows, while 40 listed rows give one
// full page of 100. The cast gives qMax two values of the same type.
void TfrmControleCheques::releCom(qint64 codrec) {
    // As many rows as were listed, so that the cheque is found again.
    atualizar(qMax(static_cast<int>(PaginaCheques), lidas_));
    voltarPara(DBGrid1, QStringLiteral("codrec"), codrec);
}

// Judged twice: decidir() goes by the state and return count shown in the grid, which spares the
// question for a move that cannot be made, and devolver() can still refuse. The list is read again
// even then, so a row that was out of date is refreshed.
void TfrmControleCheques::Devolver1Click() {
    const qint64 codrec = codrecAtual();
    if (codrec <= 0) return;
    const estadosCheque::Decisao d = estadosCheque::decidir(
        estadosCheque::deCodigo(valorDaLinhaAtual(DBGrid1, QStringLiteral("StatusCH"))),
        valorDaLinhaAtual(DBGrid1, QStringLiteral("QtDevolucao")).toInt(), AcaoCheque::Devolver);
    if (!d.permitido) {
        mensagens().atencao(d.mensagem);
        return;
    }
    if (!mensagens().confirmar(QStringLiteral("Deseja colocar este cheque como devolvido?"))) return;
    const ResultadoCheque r = ChequesRecebidos().devolver(codrec, Operador::daSessao());
    if (!r.ok) mensagens().atencao(r.mensagem);
    releCom(codrec);
}

// Shared by both withdrawals, which differ in the action and the question. The checks and the
// reading afterwards follow the same order as in Devolver1Click().
void TfrmControleCheques::retirar(AcaoCheque acao, const QString& pergunta) {
    const qint64 codrec = codrecAtual();
    if (codrec <= 0) return;
    const EstadoCheque atual = estadosCheque::deCodigo(valorDaLinhaAtual(DBGrid1, QStringLiteral("StatusCH")));
    const estadosCheque::Decisao d =
        estadosCheque::decidir(atual, valorDaLinhaAtual(DBGrid1, QStringLiteral("QtDevolucao")).toInt(), acao);
    if (!d.permitido) {
        // Not being where the move takes it from is an information; a cheque
        // handed back to the customer is a warning.
        mensagens().atencao(d.mensagem, atual == EstadoCheque::CDC ? Icone::Aviso : Icone::Informacao);
        return;
    }
    if (!mensagens().confirmar(pergunta)) return;
    ChequesRecebidos cheques;
    // Every action other than RetirarDeposito goes to custody, so a third kind of withdrawal needs
    // its own branch here.
    const ResultadoCheque r = acao == AcaoCheque::RetirarDeposito ? cheques.retirarDoDeposito(codrec, Operador::daSessao())
                                                                  : cheques.retirarDaCustodia(codrec, Operador::daSessao());
    if (!r.ok) mensagens().atencao(r.mensagem);
    releCom(codrec);
}

// Makes no change itself: it checks the state, copies the cursor row into a ChequeRenegociado and
// leaves the work to TfrmDevolucaoCheque. The list is read again only when that dialog is
// accepted.
void TfrmControleCheques::ReceberEmMaos1Click() {
    const qint64 codrec = codrecAtual();
    if (codrec <= 0) return;
    const estadosCheque::Decisao d = estadosCheque::decidir(
        estadosCheque::deCodigo(valorDaLinhaAtual(DBGrid1, QStringLiteral("StatusCH"))),
        valorDaLinhaAtual(DBGrid1, QStringLiteral("QtDevolucao")).toInt(), AcaoCheque::ReceberEmMaos);
    if (!d.permitido) {
        mensagens().atencao(d.mensagem);
        return;
    }
    if (!mensagens().confirmar(QStringLiteral("Tem certeza que quer receber este título em mãos?"))) return;
    ChequeRenegociado c;
    c.codrec = codrec;
    c.numped = valorDaLinhaAtual(DBGrid1, QStringLiteral("numped")).toLongLong();
    c.valor = Dinheiro::deBanco(valorDaLinhaAtual(DBGrid1, QStringLiteral("vlliq")));
    c.cliente = valorDaLinhaAtual(DBGrid1, QStringLiteral("cliente")).toString();
    c.codcli = valorDaLinhaAtual(DBGrid1, QStringLiteral("codcli")).toInt();
    c.pedidosCR = valorDaLinhaAtual(DBGrid1, QStringLiteral("pedidosCR")).toString();
    c.chamado = valorDaLinhaAtual(DBGrid1, QStringLiteral("CodChamado")).toString();
    c.faturamento = valorDaLinhaAtual(DBGrid1, QStringLiteral("dtfaturamento")).toDate();
    TfrmDevolucaoCheque tela(c, this);
    if (tela.exec() == QDialog::Accepted) releCom(codrec);
}

void TfrmControleCheques::RetiradaDeposito1Click() {
    retirar(AcaoCheque::RetirarDeposito, QStringLiteral("Deseja retirar do Depósito?"));
}

void TfrmControleCheques::RetiradaCustodia1Click() {
    retirar(AcaoCheque::RetirarCustodia, QStringLiteral("Deseja retirar da Custódia?"));
}

// No value from pedirTexto() ends the method; an empty text is still a value and goes on to
// alterarNumero(), which answers for it. After a refusal the list is left as it is.
void TfrmControleCheques::AlterarNumero1Click() {
    const qint64 codrec = codrecAtual();
    if (codrec <= 0) return;
    const std::optional<QString> numero =
        mensagens().pedirTexto(QStringLiteral("NÚMERO DO CHEQUE"), QStringLiteral("Informe o NOVO NÚMERO: "));
    if (!numero) return;
    const ResultadoNumero r = ControleChequesRepositorio::alterarNumero(codrec, *numero, Operador::daSessao());
    if (!r.ok) {
        mensagens().atencao(r.mensagem, Icone::Informacao);
        return;
    }
    releCom(codrec);
}

void TfrmControleCheques::detalhar() {
    const qint64 codrec = codrecAtual();
    if (codrec <= 0) return;
    TfrmDetalhesCheque d(codrec, valorDaLinhaAtual(DBGrid1, QStringLiteral("cliente")).toString(),
                         valorDaLinhaAtual(DBGrid1, QStringLiteral("codcor")).toInt(), this);
    d.exec();
}

// Reads the list first, so the screen is refreshed along with the paper. The printed rows come
// from relacao() with the same filter, not from the grid, which may hold only the first pages.
void TfrmControleCheques::btnImprimirClick() {
    AtualizarListaCheques();
    const FiltroCheques f = filtro();
    CabecalhoRelacaoCheques c;
    c.filtroDatas = rgDatas->checkedButton()->text();
    c.semDatas = f.data == DataCheque::Todas;
    c.de = f.de;
    c.ate = f.ate;
    c.quitacao = f.quitacao == QuitacaoCheque::Quitados      ? QStringLiteral("Quitados")
                 : f.quitacao == QuitacaoCheque::NaoQuitados ? QStringLiteral("Não Quitados")
                                                             : QStringLiteral("Quitados e Não Quitados");
    c.situacao = rgSituacao->checkedButton()->text();
    c.campoBusca = rgFiltros->checkedButton()->text();
    c.textoBusca = f.texto;
    c.usuario = sessao().UsuarioLogin;
    c.impressoEm = QDateTime::currentDateTime();
    TextReport r;
    imprimirRelacaoCheques(r, ControleChequesRepositorio::relacao(f), c, this);
}

// The inner block destroys the dialog before the list is read again. The codrec is taken
// beforehand so the cursor can return to the same cheque.
void TfrmControleCheques::btnManutencaoClick() {
    const qint64 codrec = codrecAtual();
    {
        TfrmManutencaoCheques m(this);
        m.exec();
    }
    // Holders and numbers may have changed there.
    releCom(codrec);
}

void TfrmControleCheques::btnSairClick() { close(); }

// F3 goes through click(), so it takes the same path as the button and does nothing while the
// button is disabled. Other keys are left to the base class.
bool TfrmControleCheques::FormKeyDown(QKeyEvent* e) {
    if (e->key() == Qt::Key_F3) {
        btnImprimir->click();
        return true;
    }
    return TfrmModelo::FormKeyDown(e);
}

} // namespace telvara::tesouraria

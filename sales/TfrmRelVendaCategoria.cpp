#include "sales/TfrmRelVendaCategoria.h"

#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "sales/EstacaoTrabalho.h"
#include "sales/ImpressoesCategoria.h"
#include "sales/PedidoMatricial.h"
#include "sales/VendasCategoria.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"
#include "screens/base/ModeloPaginado.h"
#include "screens/mail/EnviarRelatorioPorEmail.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace telvara::vendas {

QPointer<TfrmRelVendaCategoria> frmRelVendaCategoria;

namespace {

QFrame* painelFinalizacao(QWidget* pai) {
    auto* p = new QFrame(pai);
    p->setObjectName(QStringLiteral("pnlFinal"));
    p->setFrameShape(QFrame::Box);
    p->setAutoFillBackground(true);
    return p;
}

} // namespace

TfrmRelVendaCategoria::TfrmRelVendaCategoria(QWidget* dono, QDate hoje) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmRelVendaCategoria"));
    setWindowTitle(QStringLiteral("Relação de Vendas por Categoria"));
    resize(1100, 600);
    if (!hoje.isValid()) hoje = estacaoTrabalho().agora().date();

    auto* v = new QVBoxLayout(Panel2);
    auto* topo = new QGridLayout;
    v->addLayout(topo);
    topo->addWidget(rotulo(Panel2, QStringLiteral("Label1"), QStringLiteral("Categoria")), 0, 0);
    DBLookupComboBox1 = lista(Panel2, QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(220);
    topo->addWidget(DBLookupComboBox1, 1, 0);
    topo->addWidget(rotulo(Panel2, QStringLiteral("Label2"), QStringLiteral("Periodo do Pedido:")), 0, 1, 1, 2);
    dt1 = campoData(Panel2, QStringLiteral("dt1"));
    dt2 = campoData(Panel2, QStringLiteral("dt2"));
    dt1->setDate(hoje.addDays(-30));
    dt2->setDate(hoje);
    topo->addWidget(dt1, 1, 1);
    topo->addWidget(dt2, 1, 2);
    topo->addWidget(rotulo(Panel2, QStringLiteral("Label3"), QStringLiteral("Busca de Cliente")), 0, 3);
    Edit1 = campoMaiusculas(Panel2, QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(220);
    topo->addWidget(Edit1, 1, 3);
    auto* radios = new QHBoxLayout;
    RadioGroup1 = grupoRadio(Panel2, radios, QStringLiteral("RadioGroup1"), QStringLiteral("Finalização do serviço"),
                             {QStringLiteral("Finalizados"), QStringLiteral("Aberto"), QStringLiteral("Todos")},
                             int(FinalizacaoServico::Todos));
    topo->addLayout(radios, 0, 4, 2, 1);
    topo->addWidget(rotulo(Panel2, QStringLiteral("Label4"), QStringLiteral("Total:")), 0, 5);
    lblTotal = rotulo(Panel2, QStringLiteral("lblTotal"), QStringLiteral("0,00"));
    QFont negrito = lblTotal->font();
    negrito.setBold(true);
    lblTotal->setFont(negrito);
    topo->addWidget(lblTotal, 1, 5);
    topo->setColumnStretch(6, 1);

    auto* botoes = new QHBoxLayout;
    btnPesquisar = botao(Panel2, QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar [F5]"));
    btnImprimir = botao(Panel2, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir [F3]"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    botoes->addWidget(btnPesquisar);
    botoes->addWidget(btnImprimir);
    botoes->addStretch();
    botoes->addWidget(btnSair);
    v->addLayout(botoes);

    // The profit columns for the administrator only.
    const bool semLucro = !perfilAdministrador();
    qryLista = novoModeloPaginado(this, QStringLiteral("qryLista"),
                          {{QStringLiteral("dtpedido"), QStringLiteral("DT. PEDIDO"), 90},
                           {QStringLiteral("dtFinalizacao"), QStringLiteral("FINALIZAÇÃO"), 95},
                           {QStringLiteral("numped"), QStringLiteral("PEDIDO"), 80},
                           {QStringLiteral("codcli"), QStringLiteral("CÓD. CLIENTE"), 95},
                           {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 380},
                           {QStringLiteral("vlliquido"), QStringLiteral("VL. LIQUIDO"), 110},
                           {QStringLiteral("perlucroreal"), QStringLiteral("% LUCRO"), 80, semLucro},
                           {QStringLiteral("vlpcustovendareal"), QStringLiteral("VL. CUSTO"), 110, semLucro}});
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryLista);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c : {5, 6, 7})
        DBGrid1->model()->setHeaderData(c, Qt::Horizontal, int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    // Service orders white on red.
    DBGrid1->definirRegraCor([this](int linha, bool selecionada) {
        CorLinha c;
        if (!selecionada && qryLista->valor(linha, QStringLiteral("TipoOS")).toString() == QLatin1String("S")) {
            c.fundo = QColor(255, 0, 0);
            c.texto = Qt::white;
        }
        return c;
    });
    v->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(DBGrid1);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto entrada = [this](const char* nome, const QString& texto) {
        QAction* a = PopupMenu1->addAction(texto);
        a->setObjectName(QLatin1String(nome));
        return a;
    };
    FINALIZAR1 = entrada("FINALIZAR1", QStringLiteral("FINALIZAR"));
    REABRIR1 = entrada("REABRIR1", QStringLiteral("REABRIR"));
    CRIAROS1 = entrada("CRIAROS1", QStringLiteral("CRIAR OS"));
    IMPRIMIRORDEMSERVIO1 = entrada("IMPRIMIRORDEMSERVIO1", QStringLiteral("IMPRIMIR ORDEM SERVIÇO"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->exec(DBGrid1->viewport()->mapToGlobal(p)); });

    // The finalization panel, over the screen's middle.
    pnlFinal = painelFinalizacao(this);
    auto* pf = new QGridLayout(pnlFinal);
    auto* barra = new QHBoxLayout;
    QLabel* titulo = rotulo(pnlFinal, QStringLiteral("lblTituloFinal"), QStringLiteral("FINALIZAÇÃO DO PEDIDO"));
    titulo->setFont(negrito);
    AdvGlowButton1 = new QToolButton(pnlFinal);
    AdvGlowButton1->setObjectName(QStringLiteral("AdvGlowButton1"));
    AdvGlowButton1->setText(QStringLiteral("X"));
    barra->addWidget(titulo);
    barra->addStretch();
    barra->addWidget(AdvGlowButton1);
    pf->addLayout(barra, 0, 0, 1, 2);
    pf->addWidget(rotulo(pnlFinal, QStringLiteral("Label5"), QStringLiteral("DATA DE FINALIZAÇÃO")), 1, 0);
    edtDate = campoData(pnlFinal, QStringLiteral("edtDate"));
    pf->addWidget(edtDate, 2, 0);
    pf->addWidget(rotulo(pnlFinal, QStringLiteral("Label6"), QStringLiteral("PEDIDO:")), 1, 1);
    lblPedido = rotulo(pnlFinal, QStringLiteral("lblPedido"), QString());
    lblPedido->setFont(negrito);
    pf->addWidget(lblPedido, 2, 1);
    pf->addWidget(rotulo(pnlFinal, QStringLiteral("Label7"), QStringLiteral("CLIENTE")), 3, 0, 1, 2);
    lblCliente = rotulo(pnlFinal, QStringLiteral("lblCliente"), QString());
    lblCliente->setFont(negrito);
    pf->addWidget(lblCliente, 4, 0, 1, 2);
    btnEncerrar = botao(pnlFinal, QStringLiteral("btnEncerrar"), QStringLiteral("Finalizar"));
    pf->addWidget(btnEncerrar, 5, 0, 1, 2);
    pnlFinal->resize(420, 200);
    pnlFinal->hide();

    for (const CategoriaVenda& c : VendasCategoria::categorias()) DBLookupComboBox1->addItem(c.descricao, c.codigo);
    DBLookupComboBox1->setCurrentIndex(0);

    RDprint2.OnSendMail = [this](TextReport& r) { EnviarRelatorioPorEmail(r, this); };
    connect(btnPesquisar, &QPushButton::clicked, this, protegido(this, &TfrmRelVendaCategoria::btnPesquisarClick));
    connect(btnImprimir, &QPushButton::clicked, this, protegido(this, &TfrmRelVendaCategoria::btnImprimirClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmRelVendaCategoria::btnSairClick));
    connect(DBLookupComboBox1, &QComboBox::activated, this, protegido(this, &TfrmRelVendaCategoria::btnPesquisarClick));
    connect(RadioGroup1, &QButtonGroup::idClicked, this, protegido(this, &TfrmRelVendaCategoria::btnPesquisarClick));
    connect(Edit1, &QLineEdit::textChanged, this, protegido(this, &TfrmRelVendaCategoria::btnPesquisarClick));
    connect(FINALIZAR1, &QAction::triggered, this, protegido(this, &TfrmRelVendaCategoria::FINALIZAR1Click));
    connect(REABRIR1, &QAction::triggered, this, protegido(this, &TfrmRelVendaCategoria::REABRIR1Click));
    connect(CRIAROS1, &QAction::triggered, this, protegido(this, &TfrmRelVendaCategoria::CRIAROS1Click));
    connect(IMPRIMIRORDEMSERVIO1, &QAction::triggered, this,
            protegido(this, &TfrmRelVendaCategoria::IMPRIMIRORDEMSERVIO1Click));
    connect(btnEncerrar, &QPushButton::clicked, this, protegido(this, &TfrmRelVendaCategoria::btnEncerrarClick));
    connect(AdvGlowButton1, &QToolButton::clicked, this, protegido(this, &TfrmRelVendaCategoria::AdvGlowButton1Click));

    btnPesquisarClick();
}

void TfrmRelVendaCategoria::showEvent(QShowEvent* e) {
    TfrmModelo::showEvent(e);
    pnlFinal->move((width() - pnlFinal->width()) / 2, (height() - pnlFinal->height()) / 2);
    pnlFinal->raise();
}

void TfrmRelVendaCategoria::resizeEvent(QResizeEvent* e) {
    TfrmModelo::resizeEvent(e);
    if (pnlFinal) pnlFinal->move((width() - pnlFinal->width()) / 2, (height() - pnlFinal->height()) / 2);
}

bool TfrmRelVendaCategoria::FormKeyDown(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5) {
        protegido(this, &TfrmRelVendaCategoria::btnPesquisarClick)();
        return true;
    }
    if (e->key() == Qt::Key_F3) {
        protegido(this, &TfrmRelVendaCategoria::btnImprimirClick)();
        return true;
    }
    return TfrmModelo::FormKeyDown(e);
}

FiltroVendaCategoria TfrmRelVendaCategoria::filtro() const {
    FiltroVendaCategoria f;
    f.de = dt1->date();
    f.ate = dt2->date();
    f.categoria = DBLookupComboBox1->currentData().toInt();
    f.cliente = Edit1->text();
    f.finalizacao = FinalizacaoServico(RadioGroup1->checkedId());
    return f;
}

void TfrmRelVendaCategoria::btnPesquisarClick() {
    const FiltroVendaCategoria f = filtro();
    if (!f.de.isValid() || !f.ate.isValid() || f.de > f.ate) {
        mensagens().atencao(QStringLiteral("Informe um período válido."), Icone::Aviso);
        return;
    }
    qryLista->consultar(VendasCategoria::consulta(f));
    FormatarValores();
    lblTotal->setText(VendasCategoria::total(*qryLista).formatar(QStringLiteral("#,##0.00")));
}

qint64 TfrmRelVendaCategoria::pedidoAtual() const {
    if (qryLista->rowCount() == 0) return 0;
    const int linha = DBGrid1->linhaAtual() < 0 ? 0 : DBGrid1->linhaAtual();
    return qryLista->valor(linha, QStringLiteral("numped")).toLongLong();
}

bool TfrmRelVendaCategoria::listaVazia() {
    if (qryLista->rowCount() > 0) return false;
    mensagens().atencao(QStringLiteral("Não há registros"), Icone::Aviso);
    return true;
}

void TfrmRelVendaCategoria::voltarAoPedido(qint64 numped) {
    const int carregadas = qryLista->linhas();
    btnPesquisarClick();
    // The order was among the loaded rows: as many are read again, no more
    // (an order the filters no longer take is not looked for to the end).
    while (qryLista->linhas() < carregadas && !qryLista->completa()) qryLista->lerMais();
    voltarPara(DBGrid1, QStringLiteral("numped"), QVariant(numped));
}

// "FINALIZAR": the panel for the date, unless the service is finalized already.
void TfrmRelVendaCategoria::FINALIZAR1Click() {
    if (listaVazia()) return;
    const int linha = DBGrid1->linhaAtual() < 0 ? 0 : DBGrid1->linhaAtual();
    if (!qryLista->valor(linha, QStringLiteral("dtFinalizacao")).isNull()) {
        mensagens().atencao(QStringLiteral("Pedido já finalizado"), Icone::Informacao);
        return;
    }
    pedidoDoPainel_ = pedidoAtual();
    edtDate->setDate(estacaoTrabalho().agora().date());
    lblPedido->setText(QString::number(pedidoDoPainel_));
    lblCliente->setText(qryLista->valor(linha, QStringLiteral("cliente")).toString());
    DBGrid1->setEnabled(false);
    pnlFinal->show();
    pnlFinal->raise();
    edtDate->setFocus();
}

void TfrmRelVendaCategoria::fecharPainel() {
    pnlFinal->hide();
    DBGrid1->setEnabled(true);
    DBGrid1->setFocus();
}

// "Finalizar": the date on the order the panel was opened for.
void TfrmRelVendaCategoria::btnEncerrarClick() {
    const qint64 numped = pedidoDoPainel_;
    fecharPainel();
    if (numped == 0 || qryLista->rowCount() == 0) return;
    if (!edtDate->date().isValid()) {
        mensagens().atencao(QStringLiteral("Informe a data de finalização."), Icone::Aviso);
        return;
    }
    if (VendasCategoria::finalizar(numped, edtDate->date()) == ResultadoServico::JaFinalizado)
        mensagens().atencao(QStringLiteral("Pedido já finalizado"), Icone::Informacao);
    voltarAoPedido(numped);
}

void TfrmRelVendaCategoria::AdvGlowButton1Click() { fecharPainel(); }

void TfrmRelVendaCategoria::REABRIR1Click() {
    if (listaVazia()) return;
    const qint64 numped = pedidoAtual();
    if (!mensagens().confirmar(QStringLiteral("Reabrir serviço?"))) return;
    VendasCategoria::reabrir(numped);
    voltarAoPedido(numped);
}

void TfrmRelVendaCategoria::CRIAROS1Click() {
    if (listaVazia()) return;
    const qint64 numped = pedidoAtual();
    if (!mensagens().confirmar(QStringLiteral("Transformar esse Pedido em OS?"))) return;
    if (VendasCategoria::criarOS(numped) == ResultadoServico::Feito)
        mensagens().atencao(QStringLiteral("Ordem de Serviço Criada."), Icone::Informacao);
}

void TfrmRelVendaCategoria::IMPRIMIRORDEMSERVIO1Click() {
    if (listaVazia()) return;
    const qint64 numped = pedidoAtual();
    if (!VendasCategoria::ordemDeServico(numped)) {
        mensagens().atencao(QStringLiteral("Não é uma Ordem de Serviço"), Icone::Informacao);
        return;
    }
    const std::optional<DadosPedidoMatricial> d = carregarPedidoMatricial(numped, sessao().EmpresaCodigo.toInt());
    if (!d) {
        mensagens().atencao(QStringLiteral("Pedido %1 não encontrado.").arg(numped), Icone::Aviso);
        return;
    }
    imprimirOrdemServico(RDprint2, *d, termosGarantiaOS());
}

// "Imprimir [F3]": the list as the filters give it now, every order of it
// (read for the printout, not taken from the rows on screen).
void TfrmRelVendaCategoria::btnImprimirClick() {
    btnPesquisarClick();
    const FiltroVendaCategoria f = filtro();
    const CabecalhoVendaCategoria c{DBLookupComboBox1->currentText().trimmed(), f.de, f.ate,
                                    sessao().UsuarioLogin, estacaoTrabalho().agora(), perfilAdministrador()};
    imprimirVendasCategoria(
        RDprint1, [&f](const auto& porLinha) { VendasCategoria::percorrer(f, porLinha); }, c);
}

void TfrmRelVendaCategoria::btnSairClick() { accept(); }

} // namespace telvara::vendas

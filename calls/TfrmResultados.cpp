#include "calls/TfrmResultados.h"

#include "core/Protegido.h"

#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Sessao.h"
#include "screens/base/ComponentesTela.h"
#include "calls/PesquisaChamados.h"
#include "calls/TfrmAberturaChamado.h"
#include "screens/base/Grade.h"
#include "screens/base/LeituraParalela.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace telvara::chamados {

QPointer<TfrmResultados> frmResultados;

AcessoTelaChamados& acessoTelaChamados() {
    static AcessoTelaChamados a = acessoDaTelaDeChamados();
    return a;
}

void restaurarAcessoTelaChamados() { acessoTelaChamados() = acessoDaTelaDeChamados(); }

namespace {

QLabel* rotulo(QWidget* pai, const QString& texto, const QString& nome = {}) {
    return telvara::rotulo(pai, nome, texto);
}

Grade* grade(QWidget* pai, const QString& nome, ModeloGrade*& modelo, const QString& nomeModelo,
             const QList<ColunaGrade>& colunas) {
    modelo = new ModeloGrade(pai);
    modelo->setObjectName(nomeModelo);
    modelo->definirColunas(colunas);
    auto* g = new Grade(pai);
    g->setObjectName(nome);
    g->setModel(modelo);
    return g;
}

const ColunaGrade CHAMADO{QStringLiteral("codchamado"), QStringLiteral("CHAMADO")};
const ColunaGrade CLIENTE{QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 220};

// How a list's column takes its width: a column of short values of known
// shape (dates, numbers, codes) the width of its widest sample or title; a
// text column a share (its weight) of what is left of the list's width.
struct LarguraColuna {
    QString amostra; // widest value of a fixed column
    int peso = 0;    // > 0: a text column
};
LarguraColuna fixa(const char* amostra) { return {QString::fromUtf8(amostra), 0}; }
LarguraColuna texto(int peso) { return {QString(), peso}; }
const char* const DATA = "00/00/0000";
const char* const NUMERO = "0000000";

// Keeps a list's columns inside its width at every change of size, so that
// every column is on screen without scrolling sideways: fixed columns first,
// the rest shared by weight (never narrower than the column's title).
class AjusteColunas : public QObject {
public:
    AjusteColunas(QTableView* grade, QList<LarguraColuna> colunas)
        : QObject(grade), grade_(grade), colunas_(std::move(colunas)) {
        grade_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        grade_->viewport()->installEventFilter(this);
        aplicar();
    }

    void aplicar() {
        QHeaderView* h = grade_->horizontalHeader();
        const QFontMetrics letra(grade_->font());
        const QFontMetrics titulo(h->font());
        const int margemTitulo = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) +
                                 h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) + 8;
        const int margemCelula = 2 * grade_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade_) + 10;
        const int n = qMin(static_cast<int>(colunas_.size()), h->count());
        QList<int> larguras(n, 0);
        int fixo = 0, pesos = 0;
        for (int i = 0; i < n; ++i) {
            const QString t = grade_->model()->headerData(i, Qt::Horizontal).toString();
            larguras[i] = titulo.horizontalAdvance(t) + margemTitulo;
            if (colunas_[i].peso > 0) {
                pesos += colunas_[i].peso;
            } else {
                larguras[i] = qMax(larguras[i], letra.horizontalAdvance(colunas_[i].amostra) + margemCelula);
                fixo += larguras[i];
            }
        }
        int resto = grade_->viewport()->width() - fixo;
        // The text columns share what is left; one whose title needs more
        // keeps its title's width and the others share the remainder.
        QList<bool> resolvida(n, false);
        for (bool mudou = true; mudou && pesos > 0;) {
            mudou = false;
            for (int i = 0; i < n; ++i) {
                if (colunas_[i].peso == 0 || resolvida[i]) continue;
                if (resto * colunas_[i].peso / pesos < larguras[i]) {
                    resolvida[i] = true;
                    resto -= larguras[i];
                    pesos -= colunas_[i].peso;
                    mudou = true;
                }
            }
        }
        int dado = 0, ultima = -1;
        for (int i = 0; i < n; ++i)
            if (colunas_[i].peso > 0 && !resolvida[i]) {
                larguras[i] = resto * colunas_[i].peso / pesos;
                dado += larguras[i];
                ultima = i;
            }
        if (ultima >= 0) larguras[ultima] += resto - dado; // the rounding's pixels
        for (int i = 0; i < n; ++i) h->resizeSection(i, larguras[i]);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == grade_->viewport() && e->type() == QEvent::Resize) aplicar();
        return false;
    }

private:
    QTableView* grade_;
    QList<LarguraColuna> colunas_;
};

} // namespace

TfrmResultados::TfrmResultados(QWidget* dono) : TfrmMultiTela(dono) {
    setObjectName(QStringLiteral("frmResultados"));
    setWindowTitle(QStringLiteral("STATUS"));
    resize(1180, 640);
    registrarConsulta(&consultaPendentes_);
    registrarConsulta(&consultaAtendimento_);
    registrarConsulta(&consultaCobranca_);
    registrarConsulta(&consultaLista_);
    montarTela();

    // FormCreate.
    const QDate hoje = Hoje();
    dt1->setDate(hoje.addDays(-90));
    dt2->setDate(hoje);
    pgcResultados->setCurrentIndex(0);
    atualizando([this] {
        abrirListasDeEscolha();
        iniciando_ = false;
        Edit1Change();
        btnAtualizarClick();
    });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(IntervaloAtualizacaoMs);
    connect(Timer1, &QTimer::timeout, this, protegido(this, &TfrmResultados::Timer1Timer));
    Timer1->start();
}

TfrmResultados::~TfrmResultados() = default;

void TfrmResultados::montarTela() {
    auto* raiz = new QVBoxLayout(Panel2);

    // Header strip: the two buttons and the colour legend.
    auto* topo = new QHBoxLayout;
    btnAtualizar = botao(Panel2, QStringLiteral("btnAtualizar"), QStringLiteral("Atualizar [F5]"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    topo->addWidget(btnAtualizar);
    topo->addWidget(btnSair);
    topo->addStretch();
    topo->addWidget(legenda(Panel2, QStringLiteral("lblAlta"), QStringLiteral("PRIORIDADE ALTA"), Qt::red, Qt::black));
    topo->addWidget(legenda(Panel2, QStringLiteral("lblMedia"), QStringLiteral("PRIORIDADE MÉDIA"), Qt::yellow, Qt::black));
    topo->addWidget(legenda(Panel2, QStringLiteral("lblBaixa"), QStringLiteral("PRIODADE BAIXA"), Qt::white, Qt::black));
    topo->addWidget(legenda(Panel2, QStringLiteral("lblAtrasado"), QStringLiteral("ATRASADO"), Qt::red, Qt::yellow, true));
    raiz->addLayout(topo);

    pgcResultados = new QTabWidget(Panel2);
    pgcResultados->setObjectName(QStringLiteral("pgcResultados"));
    raiz->addWidget(pgcResultados);

    // ---- "STATUS GERAL" ----
    auto* geral = new QWidget(pgcResultados);
    auto* paineis = new QHBoxLayout(geral);
    // Each pane as wide as its columns need: five, four and three columns.
    auto painel = [&](const QString& titulo, QWidget* extra, QLineEdit*& edit, const QString& nomeEdit,
                      QLabel*& lbl, const QString& nomeLbl, QPushButton*& imprimir, const QString& nomeImprimir,
                      Grade* g, int largura) {
        auto* v = new QVBoxLayout;
        auto* t = rotulo(geral, titulo);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        v->addWidget(t);
        if (extra) v->addWidget(extra);
        auto* linha = new QHBoxLayout;
        lbl = rotulo(geral, rotuloFiltro(0), nomeLbl);
        edit = campoMaiusculas(geral, nomeEdit);
        imprimir = botao(geral, nomeImprimir, QStringLiteral("IMPRIMIR"));
        linha->addWidget(lbl);
        linha->addWidget(edit, 1);
        linha->addWidget(imprimir);
        v->addLayout(linha);
        v->addWidget(g, 1);
        paineis->addLayout(v, largura);
    };
    ComboBox1 = lista(geral, QStringLiteral("ComboBox1"), escolhasCategoriaPendentes());
    RzDBGrid2 = grade(geral, QStringLiteral("RzDBGrid2"), qryPendentes, QStringLiteral("qryPendentes"),
                      {{QStringLiteral("dtchamado"), QStringLiteral("DATA")},
                       {QStringLiteral("dtprevisao"), QStringLiteral("PREVISÃO")},
                       CHAMADO,
                       CLIENTE,
                       {QStringLiteral("cidade"), QStringLiteral("CIDADE")}});
    RzDBGrid3 = grade(geral, QStringLiteral("RzDBGrid3"), qryAtendimemento, QStringLiteral("qryAtendimemento"),
                      {{QStringLiteral("dtchamado"), QStringLiteral("DATA")},
                       CHAMADO,
                       CLIENTE,
                       {QStringLiteral("nome"), QStringLiteral("TÉCNICO")}});
    RzDBGrid3->horizontalHeader()->setSectionsClickable(false); // the in-service pane has no sorting
    RzDBGrid4 = grade(geral, QStringLiteral("RzDBGrid4"), qryCobranca, QStringLiteral("qryCobranca"),
                      {{QStringLiteral("DtEncerrado"), QStringLiteral("DATA")}, CHAMADO, CLIENTE});
    RzDBGrid4->setSelectionMode(QAbstractItemView::ExtendedSelection); // several rows at once
    painel(QStringLiteral("CHAMADOS PENDENTES"), ComboBox1, Edit2, QStringLiteral("Edit2"), lblPendentes,
           QStringLiteral("lblPendentes"), AdvGlowButton1, QStringLiteral("AdvGlowButton1"), RzDBGrid2, 5);
    painel(QStringLiteral("CHAMADOS EM ATENDIMENTO"), nullptr, Edit3, QStringLiteral("Edit3"), lblAtendimento,
           QStringLiteral("lblAtendimento"), AdvGlowButton2, QStringLiteral("AdvGlowButton2"), RzDBGrid3, 4);
    painel(QStringLiteral("COBRANÇA"), nullptr, Edit4, QStringLiteral("Edit4"), lblCobranca,
           QStringLiteral("lblCobranca"), AdvGlowButton3, QStringLiteral("AdvGlowButton3"), RzDBGrid4, 3);
    new AjusteColunas(RzDBGrid2, {fixa(DATA), fixa(DATA), fixa(NUMERO), texto(3), texto(2)});
    new AjusteColunas(RzDBGrid3, {fixa(DATA), fixa(NUMERO), texto(3), texto(2)});
    new AjusteColunas(RzDBGrid4, {fixa(DATA), fixa(NUMERO), texto(1)});
    pgcResultados->addTab(geral, QStringLiteral("STATUS GERAL"));

    // Pending colours: priority, with "late" over it; a selected row keeps the selection colours.
    RzDBGrid2->definirRegraCor([this](int linha, bool selecionada) {
        const QVariant dtEncerrado = qryPendentes->valor(linha, QStringLiteral("DtEncerrado"));
        const bool aberto =
            chamadoAberto(qryPendentes->valor(linha, QStringLiteral("status")).toString(), dtEncerrado);
        const QVariant previsao = qryPendentes->valor(linha, QStringLiteral("dtprevisao"));
        const auto c = corLinhaChamado(qryPendentes->valor(linha, QStringLiteral("prioridade")),
                                                 previsao.isNull() ? QDate() : previsao.toDate(), Hoje(), aberto,
                                                 selecionada);
        CorLinha r;
        r.negrito = c.negrito;
        if (!selecionada) {
            r.fundo = c.fundo;
            r.texto = c.texto;
        }
        return r;
    });

    // ---- "CHAMADOS" ----
    auto* tabLista = new QWidget(pgcResultados);
    auto* v = new QVBoxLayout(tabLista);
    auto* filtros = new QGridLayout;
    Edit1 = campoMaiusculas(tabLista, QStringLiteral("Edit1"));
    btnPesquisar = new QToolButton(tabLista);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setText(QStringLiteral("..."));
    cbFiltro01 = lista(tabLista, QStringLiteral("cbFiltro01"), escolhasFiltro01());
    cbFiltro02 = lista(tabLista, QStringLiteral("cbFiltro02"), escolhasFiltro02());
    cbFiltro02->setCurrentText(TODOS);
    cbFiltro03 = lista(tabLista, QStringLiteral("cbFiltro03"), escolhasFiltro03());
    chkPeriodo = new QCheckBox(QStringLiteral("FILTRAR POR PERÍODO"), tabLista);
    chkPeriodo->setObjectName(QStringLiteral("chkPeriodo"));
    dt1 = campoData(tabLista, QStringLiteral("dt1"));
    dt2 = campoData(tabLista, QStringLiteral("dt2"));
    dt1->setEnabled(false);
    dt2->setEnabled(false);
    cbUF = lista(tabLista, QStringLiteral("cbUF"), {});
    ComboBox2 = lista(tabLista, QStringLiteral("ComboBox2"), escolhasCategoriaLista());
    cbCidade = lista(tabLista, QStringLiteral("cbCidade"), {});
    cbTecnico = lista(tabLista, QStringLiteral("cbTecnico"), {});
    lblQtde = rotulo(tabLista, contagem(0), QStringLiteral("lblQtde"));
    btnImprimir = botao(tabLista, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));

    filtros->addWidget(rotulo(tabLista, QStringLiteral("DIGITE OS DADOS DO CHAMADO")), 0, 0, 1, 2);
    filtros->addWidget(Edit1, 1, 0);
    filtros->addWidget(btnPesquisar, 1, 1);
    filtros->addWidget(rotulo(tabLista, QStringLiteral("FILTRO 01")), 0, 2);
    filtros->addWidget(cbFiltro01, 1, 2);
    filtros->addWidget(rotulo(tabLista, QStringLiteral("FILTRO 02")), 0, 3);
    filtros->addWidget(cbFiltro02, 1, 3);
    filtros->addWidget(rotulo(tabLista, QStringLiteral("FILTRO 03")), 0, 4);
    filtros->addWidget(cbFiltro03, 1, 4);
    filtros->addWidget(chkPeriodo, 0, 5, 1, 2);
    filtros->addWidget(dt1, 1, 5);
    filtros->addWidget(dt2, 1, 6);
    filtros->addWidget(rotulo(tabLista, QStringLiteral("ESTADO")), 2, 0);
    filtros->addWidget(cbUF, 3, 0);
    filtros->addWidget(rotulo(tabLista, QStringLiteral("CATEGORIA")), 2, 2);
    filtros->addWidget(ComboBox2, 3, 2);
    filtros->addWidget(rotulo(tabLista, QStringLiteral("CIDADE")), 2, 3);
    filtros->addWidget(cbCidade, 3, 3);
    filtros->addWidget(rotulo(tabLista, QStringLiteral("TÉCNICO")), 2, 4);
    filtros->addWidget(cbTecnico, 3, 4);
    filtros->addWidget(rotulo(tabLista, QStringLiteral("QUANTIDADE:")), 2, 5);
    filtros->addWidget(lblQtde, 3, 5);
    filtros->addWidget(btnImprimir, 3, 6);
    v->addLayout(filtros);
    grdLista = grade(tabLista, QStringLiteral("grdLista"), qryLista, QStringLiteral("qryLista"),
                     {{QStringLiteral("status"), QStringLiteral("STATUS")},
                      {QStringLiteral("categoria"), QStringLiteral("CATEGORIA")},
                      {QStringLiteral("dtchamado"), QStringLiteral("ABERTURA")},
                      {QStringLiteral("dtprevisao"), QStringLiteral("PREVISÃO")},
                      {QStringLiteral("nome"), QStringLiteral("TÉCNICO RESPONSÁVEL")},
                      CHAMADO,
                      {QStringLiteral("cnpj"), QStringLiteral("CNPJ")},
                      {QStringLiteral("codcli"), QStringLiteral("CÓDIGO")},
                      CLIENTE,
                      {QStringLiteral("fantasia"), QStringLiteral("FANTASIA")},
                      {QStringLiteral("cidade"), QStringLiteral("CIDADE")},
                      {QStringLiteral("uf"), QStringLiteral("UF")}});
    grdLista->verticalHeader()->show(); // the row indicator
    new AjusteColunas(grdLista, {fixa("EM ATENDIMENTO"), texto(2), fixa(DATA), fixa(DATA), texto(2), fixa(NUMERO),
                                 fixa("00.000.000/0000-00"), fixa(NUMERO), texto(3), texto(2), texto(2), fixa("UF")});
    v->addWidget(grdLista, 1);
    pgcResultados->addTab(tabLista, QStringLiteral("CHAMADOS"));

    // Events.
    connect(btnAtualizar, &QPushButton::clicked, this, protegido(this, &TfrmResultados::btnAtualizarClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &QWidget::close));
    connect(Edit2, &QLineEdit::textChanged, this, protegido(this, &TfrmResultados::Edit2Change));
    connect(ComboBox1, &QComboBox::activated, this, protegido(this, &TfrmResultados::lerPendentes));
    connect(Edit3, &QLineEdit::textChanged, this, protegido(this, &TfrmResultados::Edit3Change));
    connect(Edit4, &QLineEdit::textChanged, this, protegido(this, &TfrmResultados::Edit4Change));
    connect(AdvGlowButton1, &QPushButton::clicked, this, protegido(this, &TfrmResultados::AdvGlowButton1Click));
    connect(AdvGlowButton2, &QPushButton::clicked, this, protegido(this, &TfrmResultados::AdvGlowButton2Click));
    connect(AdvGlowButton3, &QPushButton::clicked, this, protegido(this, &TfrmResultados::AdvGlowButton3Click));
    connect(btnImprimir, &QPushButton::clicked, this, protegido(this, &TfrmResultados::btnImprimirClick));
    connect(Edit1, &QLineEdit::textChanged, this, protegido(this, &TfrmResultados::Edit1Change));
    connect(btnPesquisar, &QToolButton::clicked, this, protegido(this, &TfrmResultados::Edit1Change));
    for (QComboBox* c : {cbFiltro01, cbFiltro02, cbFiltro03, ComboBox2, cbUF, cbCidade, cbTecnico})
        connect(c, &QComboBox::currentIndexChanged, this, protegido(this, &TfrmResultados::Edit1Change));
    connect(dt1, &QDateEdit::dateChanged, this, protegido(this, &TfrmResultados::Edit1Change));
    connect(dt2, &QDateEdit::dateChanged, this, protegido(this, &TfrmResultados::Edit1Change));
    connect(chkPeriodo, &QCheckBox::toggled, this, protegido([this](bool marcado) {
        dt1->setEnabled(marcado);
        dt2->setEnabled(marcado);
        Edit1Change();
    }));
    connect(RzDBGrid2, &Grade::escolhido, this, protegido([this](int l) { abrirChamadoDoPainel(RzDBGrid2, l); }));
    connect(RzDBGrid3, &Grade::escolhido, this, protegido([this](int l) { abrirChamadoDoPainel(RzDBGrid3, l); }));
    connect(grdLista, &Grade::escolhido, this, protegido(this, &TfrmResultados::abrirChamadoDaLista));
    connect(RzDBGrid4, &Grade::escolhido, this, protegido([this](int) { RzDBGrid4DblClick(); }));
    montarMenusCobranca();
}

void TfrmResultados::abrirListasDeEscolha() {
    atualizando([this] {
        try {
            // The city filter starts on "<< TODAS >>" (a customer without a city
            // would otherwise be the first entry and filter the list).
            cbCidade->addItems(ResultadosRepositorio::cidades());
            cbCidade->setCurrentText(TODAS);
            cbUF->addItems(ResultadosRepositorio::estados());
            cbUF->setCurrentIndex(0);
            for (const ItemEscolha& t : ResultadosRepositorio::tecnicos()) cbTecnico->addItem(t.texto, t.codigo);
            cbTecnico->setCurrentIndex(0);
        } catch (const ErroBanco& e) {
            falhou(e);
        }
    });
}

FiltrosLista TfrmResultados::filtrosLista() const {
    FiltrosLista f;
    f.texto = Edit1->text();
    f.filtro01 = cbFiltro01->currentText();
    f.porPeriodo = chkPeriodo->isChecked();
    f.dt1 = dt1->date();
    f.dt2 = dt2->date();
    f.uf = cbUF->currentIndex() < 0 ? UF_TODOS : cbUF->currentText();
    f.filtro02 = cbFiltro02->currentText();
    f.filtro03 = cbFiltro03->currentText();
    f.categoria = ComboBox2->currentText();
    f.cidade = cbCidade->currentIndex() < 0 ? TODAS : cbCidade->currentText();
    f.codtecnico = cbTecnico->currentData().toInt();
    return f;
}

bool TfrmResultados::ler(ModeloGrade* modelo, const std::function<void(Consulta&)>& consulta) {
    Consulta* c = modelo == qryPendentes     ? &consultaPendentes_
                  : modelo == qryAtendimemento ? &consultaAtendimento_
                  : modelo == qryCobranca    ? &consultaCobranca_
                                             : &consultaLista_;
    try {
        consulta(*c);
        modelo->carregar(*c);
        c->fechar();
        return true;
    } catch (const ErroBanco& e) {
        modelo->limpar();
        falhou(e);
        return false;
    }
}

void TfrmResultados::atualizando(const std::function<void()>& leituras) {
    ++atualizando_;
    {
        const auto fim = qScopeGuard([this] { --atualizando_; });
        leituras();
    }
    if (atualizando_ > 0 || !falha_) return;
    const ErroBanco e = *falha_;
    falha_.reset();
    // The re-read timer waits while the message is up: a lost link gives one
    // message, not one more at every tick behind it.
    const bool ativo = Timer1 && Timer1->isActive();
    if (Timer1) Timer1->stop();
    avisando_ = true;
    const auto fim = qScopeGuard([this, ativo] {
        avisando_ = false;
        if (ativo && Timer1) Timer1->start();
    });
    avisarErro(e);
}

void TfrmResultados::falhou(const ErroBanco& e) {
    if (!falha_) falha_ = e; // the first failure of the refresh is the one told
}

void TfrmResultados::Edit1Change() {
    if (iniciando_) return;
    atualizando([this] {
        const FiltrosLista f = filtrosLista();
        ler(qryLista, [&f](Consulta& c) { ResultadosRepositorio::consultaLista(c, f); });
        lblQtde->setText(contagem(qryLista->linhas()));
    });
}

void TfrmResultados::Edit2Change() {
    if (iniciando_) return;
    qryPendentes->filtrarPorTexto(camposFiltroPendentes(), Edit2->text());
    lblPendentes->setText(rotuloFiltro(qryPendentes->linhas()));
}

void TfrmResultados::Edit3Change() {
    if (iniciando_) return;
    qryAtendimemento->filtrarPorTexto(camposFiltroComTecnico(), Edit3->text());
    lblAtendimento->setText(rotuloFiltro(qryAtendimemento->linhas()));
}

void TfrmResultados::Edit4Change() {
    if (iniciando_) return;
    qryCobranca->filtrarPorTexto(camposFiltroComTecnico(), Edit4->text());
    lblCobranca->setText(rotuloFiltro(qryCobranca->linhas()));
}

void TfrmResultados::lerPendentes() {
    if (iniciando_) return;
    atualizando([this] {
        const QString cat = ComboBox1->currentText();
        ler(qryPendentes, [&](Consulta& c) { ResultadosRepositorio::consultaPendentes(c, cat, QString()); });
        Edit2Change();
    });
}

void TfrmResultados::lerAtendimento() {
    if (iniciando_) return;
    atualizando([this] {
        ler(qryAtendimemento, [](Consulta& c) { ResultadosRepositorio::consultaAtendimento(c, QString()); });
        Edit3Change();
    });
}

void TfrmResultados::lerCobranca() {
    if (iniciando_) return;
    atualizando([this] {
        ler(qryCobranca, [](Consulta& c) { ResultadosRepositorio::consultaCobranca(c, QString()); });
        Edit4Change();
    });
}

void TfrmResultados::btnAtualizarClick() {
    atualizando([this] { lerJuntos(false); });
}

void TfrmResultados::lerJuntos(bool comLista) {
    if (iniciando_) return;
    atualizando([this, comLista] {
        std::vector<std::pair<ModeloGrade*, Instrucao>> itens;
        try {
            if (comLista) itens.emplace_back(qryLista, ResultadosRepositorio::instrucaoLista(filtrosLista()));
            itens.emplace_back(qryCobranca, ResultadosRepositorio::instrucaoCobranca(QString()));
            itens.emplace_back(qryAtendimemento, ResultadosRepositorio::instrucaoAtendimento(QString()));
            itens.emplace_back(qryPendentes, ResultadosRepositorio::instrucaoPendentes(ComboBox1->currentText(), QString()));
        } catch (const ErroBanco& e) {
            falhou(e);
            return;
        }
        std::vector<LeituraParalela::Pedido> pedidos;
        for (const auto& [modelo, instrucao] : itens) pedidos.push_back({instrucao.sql, instrucao.valores, {}});
        std::vector<LeituraParalela::Resultado> lidos = LeituraParalela::lerJuntas(pedidos);
        for (size_t i = 0; i < itens.size(); ++i) {
            ModeloGrade* modelo = itens[i].first;
            if (lidos[i].erro.isEmpty()) {
                modelo->adotar(std::move(lidos[i].linhas));
            } else {
                // Read again on the program's connection, which reports the
                // failure (and a dropped link) as every other read does.
                const Instrucao& instrucao = itens[i].second;
                ler(modelo, [&instrucao](Consulta& c) { executarInstrucao(c, instrucao); });
            }
        }
        if (comLista) lblQtde->setText(contagem(qryLista->linhas()));
        Edit4Change();
        Edit3Change();
        Edit2Change();
    });
}

void TfrmResultados::Timer1Timer() {
    // A printout works on its own rows; the re-read waits until it ends.
    if (imprimindo_) {
        atualizacaoPendente_ = true;
        return;
    }
    // A tick that slipped in while the message of a failed refresh is up.
    if (avisando_) return;
    atualizando([this] { lerJuntos(true); });
}

void TfrmResultados::ocuparArea() {
    QMdiSubWindow* j = janela();
    if (!j || !j->mdiArea()) return;
    j->setGeometry(QRect(QPoint(0, 0), j->mdiArea()->viewport()->size()));
}

void TfrmResultados::showEvent(QShowEvent* e) {
    TfrmMultiTela::showEvent(e);
    ocuparArea();
}

void TfrmResultados::closeEvent(QCloseEvent* e) {
    if (imprimindo_) {
        e->ignore();
        return;
    }
    TfrmMultiTela::closeEvent(e);
}

bool TfrmResultados::FormKeyDown(QKeyEvent* e) {
    // Enter on the billing pane bills, also when the pane is empty (it says so).
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == RzDBGrid4 &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
        RzDBGrid4DblClick();
        return true;
    }
    if (TfrmMultiTela::FormKeyDown(e)) return true;
    if (e->key() == Qt::Key_F5 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        btnAtualizar->click();
        return true;
    }
    return false;
}

LinhaChamado TfrmResultados::linhaDoModelo(const ModeloGrade& m, int linha) {
    return ResultadosRepositorio::linhaDosCampos([&](const QString& campo) {
        return m.temCampo(campo) ? m.valor(linha, campo) : QVariant();
    });
}

// ---- Opening a call ----

void TfrmResultados::abrirChamadoDoPainel(Grade* painel, int linha) {
    ModeloGrade* m = painel ? painel->modelo() : nullptr;
    if (!m || linha < 0 || linha >= m->linhas()) return;
    const qint64 cod = m->valor(linha, QStringLiteral("codchamado")).toLongLong();
    std::optional<qint64> numped;
    try {
        numped = ResultadosRepositorio::numeroPedido(cod);
    } catch (const ErroBanco& e) {
        avisarErro(e);
        return;
    }
    if (!numped) {
        // The call is gone since the pane was read: the pane is read again.
        btnAtualizarClick();
        return;
    }
    if (*numped != 0) {
        mensagens().atencao(QStringLiteral("Pedido já digitado para esse chamado"));
        return;
    }
    abrirChamado(cod);
}

void TfrmResultados::abrirChamadoDaLista(int linha) {
    if (linha < 0 || linha >= qryLista->linhas()) return;
    abrirChamado(qryLista->valor(linha, QStringLiteral("codchamado")).toLongLong());
}

void TfrmResultados::abrirChamado(qint64 codchamado) {
    AcessoTelaChamados& tela = acessoTelaChamados();
    if (tela.aberta && tela.aberta()) {
        // The open call screen is left as it is (an edit in progress included).
        mensagens().atencao(QStringLiteral("Rotina de chamados aberta"));
        if (tela.trazerParaFrente) tela.trazerParaFrente();
        return;
    }
    if (!tela.abrirChamado) return;
    // View-only from the moment the call is loaded.
    tela.abrirChamado(codchamado, this, chamados::ChamadoConsulta::SomenteLeitura);
}

// ---- Printouts ----

Impressao TfrmResultados::dadosImpressao() const {
    return {sessao().UsuarioLogin, QDateTime::currentDateTime()};
}

void TfrmResultados::imprimindoCom(Grade* grade, const std::function<void()>& impressao) {
    if (imprimindo_) return;
    imprimindo_ = true;
    atualizacaoPendente_ = false;
    try {
        impressao();
    } catch (const ErroBanco& e) {
        avisarErro(e);
    }
    imprimindo_ = false;
    // As after walking the rows to print them: the current row is the last one.
    if (grade && grade->model()) grade->selecionarLinha(grade->model()->rowCount() - 1);
    if (atualizacaoPendente_) {
        atualizacaoPendente_ = false;
        Timer1Timer();
    }
}

void TfrmResultados::AdvGlowButton1Click() {
    imprimindoCom(RzDBGrid2, [this] {
        lerPendentes();
        const auto linhas =
            ResultadosRepositorio::pendentes(ComboBox1->currentText(), Edit2->text(), /*comComplemento=*/true);
        imprimirPendentes(RDprint1, linhas, dadosImpressao(), [] { processarEventosPendentes(); });
    });
}

void TfrmResultados::AdvGlowButton2Click() {
    imprimindoCom(RzDBGrid3, [this] {
        lerAtendimento();
        imprimirAtendimento(RDprint2, ResultadosRepositorio::atendimento(Edit3->text()), dadosImpressao());
    });
}

void TfrmResultados::AdvGlowButton3Click() {
    imprimindoCom(RzDBGrid4, [this] {
        lerCobranca();
        imprimirCobranca(RDprint3, ResultadosRepositorio::cobranca(Edit4->text()), dadosImpressao());
    });
}

void TfrmResultados::btnImprimirClick() {
    imprimindoCom(grdLista, [this] {
        std::vector<LinhaChamado> linhas;
        linhas.reserve(static_cast<size_t>(qryLista->linhas()));
        for (int i = 0; i < qryLista->linhas(); ++i) linhas.push_back(linhaDoModelo(*qryLista, i));
        FiltrosImpressaoLista f;
        f.estado = cbUF->currentText();
        f.porPeriodo = chkPeriodo->isChecked();
        f.dt1 = formatarData(dt1->date());
        f.dt2 = formatarData(dt2->date());
        f.textoBusca = Edit1->text();
        imprimirLista(RDprint4, linhas, f, dadosImpressao());
    });
}

} // namespace telvara::chamados

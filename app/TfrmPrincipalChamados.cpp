#include "app/TfrmPrincipalChamados.h"

#include "core/Protegido.h"

#include "app/Autenticacao.h"
#include "app/ConexaoPrincipal.h"
#include "app/TLogin.h"
#include "core/BancoDados.h"
#include "core/Mensagens.h"
#include "core/Programa.h"
#include "core/Sessao.h"
#include "calls/TfrmResultados.h"
#include "cadastros/TfrmConsultaProdutos.h"
#include "screens/base/TeclaConsultaProdutos.h"
#include "calls/LigacoesChamados.h"
#include "sales/TfrmVendas.h"
#include "sales/TfrmRelPedidoLaser.h"
#include "screens/base/CobrancaChamados.h"
#include "receivables/FaturamentoParcelamento.h"
#include "receivables/TfrmParcelamento.h"
#include "treasury/LigacoesTesouraria.h"

#include <QAction>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QSet>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace telvara {

QPointer<TfrmPrincipalChamados> frmPrincipalChamados;

namespace {

// A tab button whose caption wraps onto as many lines as the button allows,
// so that a tab's buttons fit across an ordinary screen. text() stays the
// caption as given; only its drawing breaks it between words.
class BotaoAba : public QPushButton {
public:
    BotaoAba(const QString& titulo, int linhas, QWidget* pai) : QPushButton(titulo, pai), linhas_(linhas) {}

    QSize sizeHint() const override {
        ensurePolished();
        const QFontMetrics fm(font());
        const int folga = 2 * folgaTexto();
        constexpr int folgaVertical = 2 * 4;
        // The narrowest width that holds the caption in the allowed lines
        // (never narrower than its longest word).
        int largura = 0;
        for (const QString& palavra : text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            largura = qMax(largura, fm.horizontalAdvance(palavra));
        // (A few pixels past the whole caption's advance: its glyphs may
        // reach slightly beyond it.)
        const int inteira = fm.horizontalAdvance(text()) + 4;
        while (largura < inteira && linhasPara(fm, largura) > linhas_) largura += 2;
        const int altura = linhasPara(fm, largura) * fm.lineSpacing();
        return {largura + folga, altura + folgaVertical};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QStyleOptionButton opcao;
        initStyleOption(&opcao);
        opcao.text.clear();
        style()->drawControl(QStyle::CE_PushButton, &opcao, &p, this);
        const QRect area = rect().adjusted(folgaTexto(), 0, -folgaTexto(), 0);
        style()->drawItemText(&p, area, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(), text(),
                              QPalette::ButtonText);
    }

private:
    int folgaTexto() const { return style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this) / 2 + 3; }
    int linhasPara(const QFontMetrics& fm, int largura) const {
        const QRect r = fm.boundingRect(QRect(0, 0, largura, 100000), Qt::TextWordWrap, text());
        return qMax(1, (r.height() + fm.lineSpacing() / 2) / fm.lineSpacing());
    }
    int linhas_;
};

} // namespace

TfrmPrincipalChamados::TfrmPrincipalChamados(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmPrincipalChamados"));
    setWindowTitle(QStringLiteral("TELVARA"));
    frmPrincipalChamados = this;
    // The base screens' F7 opens the shared product lookup.
    definirAbridorConsultaProdutos(&abrirConsultaProdutos);
    chamados::ligarAosCadastros();
    definirAbridorVendaDeChamado(&vendas::abrirTelaVendaDeChamado);
    vendas::ligarImpressaoPedido();
    receber::ligarParcelamento();
    receber::ligarFaturamentoParcelamento();
    tesouraria::ligarCorrentistas();

    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    RzPageControl1 = new QTabWidget(central);
    RzPageControl1->setObjectName(QStringLiteral("RzPageControl1"));
    RzPageControl1->setFixedHeight(119);
    for (const char* aba : {"OPERAÇÃO", "FINANCEIRO", "UTILITÁRIOS"}) {
        // A tab with more buttons than the window is wide scrolls sideways
        // instead of widening the window (and the work area) past the screen.
        auto* rolagem = new QScrollArea(RzPageControl1);
        rolagem->setFrameShape(QFrame::NoFrame);
        rolagem->setWidgetResizable(true);
        rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* pagina = new QWidget(rolagem);
        pagina->setObjectName(QString::fromUtf8(aba));
        auto* botoes = new QHBoxLayout(pagina);
        botoes->setContentsMargins(6, 4, 6, 4);
        botoes->setSpacing(4);
        rolagem->setWidget(pagina);
        RzPageControl1->addTab(rolagem, QString::fromUtf8(aba));
    }

    auto* canto = new QWidget(RzPageControl1);
    auto* h = new QHBoxLayout(canto);
    h->setContentsMargins(0, 0, 4, 0);
    btnLogoff = new QPushButton(QStringLiteral("Logoff"), canto);
    btnLogoff->setObjectName(QStringLiteral("btnLogoff"));
    btnSair = new QPushButton(QStringLiteral("SAIR"), canto);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    h->addWidget(btnLogoff);
    h->addWidget(btnSair);
    RzPageControl1->setCornerWidget(canto, Qt::TopRightCorner);
    connect(btnLogoff, &QPushButton::clicked, this, protegido(this, &TfrmPrincipalChamados::btnLogoffClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmPrincipalChamados::btnSairClick));

    construirBotoes();

    Image1 = new QMdiArea(central);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setBackground(QColor(0x20, 0x3a, 0x5c));
    v->addWidget(RzPageControl1);
    v->addWidget(Image1, 1);
    setCentralWidget(central);

    auto* barra = new QStatusBar(this);
    barra->setObjectName(QStringLiteral("pstatus"));
    setStatusBar(barra);
    const QStringList iniciais = {QStringLiteral("Quorvel"), QString(), QStringLiteral("000000"),
                                  QStringLiteral("USUÁRIO"), QString(), QStringLiteral("nome_computador"),
                                  QString(), QStringLiteral("0.0.0.0"), QString(), QStringLiteral("---"),
                                  QStringLiteral("Ult.Backup:"), QString(), QStringLiteral("Data do Sistema :"),
                                  QStringLiteral("Servidor :")};
    for (int i = 0; i < kPaineis; ++i) {
        auto* l = new QLabel(iniciais.value(i), barra);
        l->setObjectName(QStringLiteral("pstatus_%1").arg(i));
        if (i == 8)
            l->setToolTip(QStringLiteral("<b>ECF</b><br>ECF - Informações do Equipamento<br>"
                                         "- Número do Caixa<br>- Modelo<br>- Número de Série"));
        barra->addWidget(l, i == 13 ? 1 : 0);
        paineis_.append(l);
    }
}

TfrmPrincipalChamados::~TfrmPrincipalChamados() = default;

bool TfrmPrincipalChamados::iniciar() {
    EstadoPrincipal& e = estadoPrincipal();
    e.LarguraImpressao = 48;
    e.VendaDeChamado = true;
    e.TamanhoFonteImpressao = 7;
    RzPageControl1->setCurrentIndex(0);

    const QFileInfo exe(QCoreApplication::applicationFilePath());
    const QDateTime quando = exe.lastModified();
    setWindowTitle(windowTitle() + QStringLiteral(" - ") + QStringLiteral("ATUALIZADO EM ") +
                   quando.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
                   quando.toString(QStringLiteral("hh:mm:ss")));

    static bool passosRegistrados = false;
    if (!passosRegistrados) {
        BancoDados::aoConectar(passoAposConectar);
        passosRegistrados = true;
    }
    BancoDados::definirTratadorQueda(tratarQuedaConexao);
    if (!conectarBancoPrincipal()) return false;
    e.QtdeEmpresas = contarEmpresas();
    return true;
}

QString TfrmPrincipalChamados::painel(int i) const {
    return i >= 0 && i < paineis_.size() ? paineis_[i]->text() : QString();
}

void TfrmPrincipalChamados::definirPainel(int i, const QString& texto) {
    if (i >= 0 && i < paineis_.size()) paineis_[i]->setText(texto);
}

void TfrmPrincipalChamados::mostrarSessao() {
    const Sessao& s = sessao();
    definirPainel(2, textoPainelCodigoUsuario(s.UsuarioCodigo));
    definirPainel(3, s.UsuarioLogin);
    definirPainel(13, textoPainelServidor());
}

void TfrmPrincipalChamados::definirLogoff(const QString& login) {
    btnLogoff->setText(QStringLiteral("Logoff de: ") + login);
}

void TfrmPrincipalChamados::btnLogoffClick() {
    TLogin login(this, this);
    login.exec();
}

void TfrmPrincipalChamados::btnSairClick() {
    if (mensagens().perguntar(QStringLiteral("Atenção"), QStringLiteral("Deseja sair do sistema?")) !=
        Resposta::Sim)
        return;
    saindo_ = true;
    BancoDados::desconectar();
    programa::encerrar();
}

void TfrmPrincipalChamados::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        btnSairClick();
        return;
    }
    if (e->key() == Qt::Key_F7) {
        executarProtegido([this] { abrirConsultaProdutos(this); });
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void TfrmPrincipalChamados::closeEvent(QCloseEvent* e) {
    // Closing by the frame ends the program without a question.
    BancoDados::desconectar();
    if (!saindo_) {
        saindo_ = true;
        programa::encerrar();
    }
    e->accept();
}

// ---- The tabs' buttons ----

void TfrmPrincipalChamados::construirBotoes() {
    QHash<QString, QWidget*> paginas;
    for (int i = 0; i < RzPageControl1->count(); ++i)
        paginas.insert(RzPageControl1->tabText(i),
                       static_cast<QScrollArea*>(RzPageControl1->widget(i))->widget());

    // A tab with small buttons is the crowded one: there the big buttons'
    // captions take two lines as well.
    QSet<QString> abasCheias;
    for (const BotaoPrincipal& b : botoesPrincipal())
        if (b.pequeno) abasCheias.insert(b.aba);

    QVBoxLayout* coluna = nullptr; // the open column of small buttons
    for (const BotaoPrincipal& b : botoesPrincipal()) {
        QWidget* pagina = paginas.value(b.aba);
        if (!pagina) continue;
        auto* layout = static_cast<QHBoxLayout*>(pagina->layout());

        QAction* a = acoes_.value(b.acao);
        if (!a) {
            a = new QAction(b.titulo, this);
            a->setObjectName(b.acao);
            addAction(a);
            acoes_.insert(b.acao, a);
            aberturas_.insert(b.acao, b.abrir);
            a->setEnabled(static_cast<bool>(b.abrir));
            const QString nome = b.acao;
            connect(a, &QAction::triggered, this, protegido([this, nome] { executarAcao(nome); }));
        }

        auto* botao = new BotaoAba(b.titulo, abasCheias.contains(b.aba) ? 2 : 1, pagina);
        botao->setObjectName(b.botao);
        botao->setEnabled(a->isEnabled());
        botao->setFocusPolicy(Qt::TabFocus);
        connect(botao, &QPushButton::clicked, a, protegido(a, &QAction::trigger));
        connect(a, &QAction::enabledChanged, botao, protegido(botao, &QWidget::setEnabled));
        if (b.pequeno) {
            if (!coluna) {
                coluna = new QVBoxLayout;
                coluna->setSpacing(4);
                layout->addLayout(coluna);
            }
            coluna->addWidget(botao);
            if (coluna->count() == 2) coluna = nullptr;
        } else {
            coluna = nullptr;
            botao->setMinimumHeight(70);
            layout->addWidget(botao);
        }
    }
    for (QWidget* p : std::as_const(paginas)) static_cast<QHBoxLayout*>(p->layout())->addStretch();
}

void TfrmPrincipalChamados::definirAbertura(const QString& nome, AbrirTelaPrincipal abrir) {
    QAction* a = acoes_.value(nome);
    if (!a) return;
    a->setEnabled(static_cast<bool>(abrir));
    aberturas_.insert(nome, std::move(abrir));
}

void TfrmPrincipalChamados::executarAcao(const QString& nome) {
    const BotaoPrincipal* linha = nullptr;
    for (const BotaoPrincipal& b : botoesPrincipal())
        if (b.acao == nome) {
            linha = &b;
            break;
        }
    const AbrirTelaPrincipal abrir = aberturas_.value(nome);
    if (!linha || !abrir) return;

    if (const QString recusa = recusaDireito(linha->direito); !recusa.isEmpty()) {
        mensagens().atencao(recusa, Icone::Aviso);
        return;
    }
    executarProtegido([&] {
        if (linha->orcamento) {
            // The sales screen works on orders and quotes, not on billing a
            // call, while it is shown; the flag comes back whatever happens.
            EstadoPrincipal& e = estadoPrincipal();
            e.VendaDeChamado = false;
            const auto restaurar = qScopeGuard([&e] { e.VendaDeChamado = true; });
            abrir(this, Image1);
        } else {
            abrir(this, Image1);
        }
    });
}

void TfrmPrincipalChamados::FormResize() {
    if (trazerPainel) {
        trazerPainel(this);
        return;
    }
    executarProtegido([this] {
        if (abrirNaoModal(chamados::frmResultados, Image1, [this] { return new chamados::TfrmResultados(this); }))
            chamados::frmResultados->ocuparArea();
    });
}

void TfrmPrincipalChamados::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (!isHidden()) FormResize();
}

} // namespace telvara

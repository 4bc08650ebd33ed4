#include "screens/base/ComponentesTela.h"
#include "screens/base/ModeloPaginado.h"

#include "core/BancoDados.h"
#include "core/Mensagens.h"
#include "screens/base/Grade.h"
#include "screens/base/LigacoesCampos.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QRadioButton>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValidator>

namespace telvara {

QLabel* rotulo(QWidget* pai, const QString& nome, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}

QLineEdit* campo(QWidget* pai, const QString& nome, const QString& texto) {
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(nome);
    return e;
}

QPushButton* botao(QWidget* pai, const QString& nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

QComboBox* lista(QWidget* pai, const QString& nome) {
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    return c;
}

QComboBox* lista(QWidget* pai, const QString& nome, const QStringList& itens) {
    QComboBox* c = lista(pai, nome);
    c->addItems(itens);
    return c;
}

QCheckBox* caixaMarcacao(QWidget* pai, const QString& nome, const QString& texto, bool marcada) {
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(nome);
    c->setChecked(marcada);
    return c;
}

QLabel* legenda(QWidget* pai, const QString& nome, const QString& texto, const QColor& fundo, const QColor& letra,
                bool negrito) {
    QLabel* l = rotulo(pai, nome, texto);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    l->setFrameShape(QFrame::Panel);
    l->setMargin(3);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, fundo);
    p.setColor(QPalette::WindowText, letra);
    l->setPalette(p);
    if (negrito) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QDateEdit* campoData(QWidget* pai, const QString& nome) {
    auto* d = new QDateEdit(pai);
    d->setObjectName(nome);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

QPlainTextEdit* memo(QWidget* pai, const QString& nome) {
    auto* m = new QPlainTextEdit(pai);
    m->setObjectName(nome);
    return m;
}

namespace {
// Upper case as the text is typed or pasted, before the box takes it: the
// box changes once per keystroke, already in capitals.
class Maiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int&) const override {
        texto = texto.toUpper();
        return Acceptable;
    }
};
} // namespace

void emMaiusculas(QLineEdit* e) {
    if (!e->validator()) {
        e->setValidator(new Maiusculas(e));
        return;
    }
    // A box with a validator of its own: capitals after the edit.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString m = t.toUpper();
        if (m == t) return;
        const int pos = e->cursorPosition();
        e->setText(m);
        e->setCursorPosition(pos);
    });
}

QButtonGroup* grupoRadio(QWidget* pai, QLayout* onde, const QString& nome, const QString& titulo,
                         const QStringList& itens, int marcado) {
    auto* caixa = new QGroupBox(titulo, pai);
    caixa->setObjectName(nome);
    auto* h = new QHBoxLayout(caixa);
    auto* g = new QButtonGroup(caixa);
    g->setObjectName(nome + QStringLiteral("_itens"));
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i], caixa);
        r->setObjectName(nome + QStringLiteral("_%1").arg(i));
        g->addButton(r, i);
        h->addWidget(r);
    }
    g->button(marcado)->setChecked(true);
    onde->addWidget(caixa);
    return g;
}

namespace {

template <typename Modelo>
Modelo* prepararModelo(Modelo* m, const QString& nome, const QList<ColunaGrade>& colunas) {
    m->setObjectName(nome);
    m->definirColunas(colunas);
    m->definirFormatoNumero(FormatoNumero::Valores);
    return m;
}

} // namespace

ModeloGrade* novoModelo(QObject* dono, const QString& nome, const QList<ColunaGrade>& colunas) {
    return prepararModelo(new ModeloGrade(dono), nome, colunas);
}

ModeloPaginado* novoModeloPaginado(QObject* dono, const QString& nome, const QList<ColunaGrade>& colunas, int pagina) {
    return prepararModelo(new ModeloPaginado(dono, pagina), nome, colunas);
}

AbaListagem abaListagem(QTabWidget* abas, QObject* dono, const QString& rotuloBusca, const QString& nomeModelo,
                        const QList<ColunaGrade>& colunas, std::function<void()> pesquisar) {
    AbaListagem r;
    r.aba = new QWidget;
    r.aba->setObjectName(QStringLiteral("tsListagem"));
    abas->addTab(r.aba, QStringLiteral("Listagem"));
    auto* v = new QVBoxLayout(r.aba);
    v->addWidget(rotulo(r.aba, QStringLiteral("lblBusca"), rotuloBusca));
    r.busca = campo(r.aba, QStringLiteral("edtBusca"));
    caixaDePesquisa(r.busca, std::move(pesquisar));
    v->addWidget(r.busca);
    r.modelo = novoModelo(dono, nomeModelo, colunas);
    r.grade = novaGrade(r.aba, QStringLiteral("DBGrid1"), r.modelo);
    v->addWidget(r.grade, 1);
    return r;
}

Grade* novaGrade(QWidget* pai, const QString& nome, ModeloGrade* m) {
    auto* g = new Grade(pai);
    g->setObjectName(nome);
    g->setModel(m);
    return g;
}

QAction* novoPopup(Grade* g, const QString& nome, const QString& texto) {
    auto* menu = new QMenu(g);
    QAction* a = menu->addAction(texto);
    a->setObjectName(nome);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(g, &QWidget::customContextMenuRequested, g,
                     [g, menu](const QPoint& p) { menu->popup(g->viewport()->mapToGlobal(p)); });
    return a;
}

void carregarLista(ModeloGrade* m, const QString& sql, const QVariantList& valores) {
    Consulta q(sql);
    for (const QVariant& v : valores) q.bind(v);
    carregarLista(m, q);
}

void carregarLista(ModeloGrade* m, Consulta& q) {
    if (!q.executar()) {
        // No rows of another call or customer left behind, and the failure is told.
        m->limpar();
        throw ErroBanco(q.erro(), q.codigoErro());
    }
    m->carregar(q);
}

QLineEdit* campoMaiusculas(QWidget* pai, const QString& nome) {
    QLineEdit* e = campo(pai, nome);
    emMaiusculas(e);
    return e;
}

QLineEdit* campoSomenteLeitura(QWidget* pai, const QString& nome) {
    QLineEdit* e = campo(pai, nome);
    e->setReadOnly(true);
    return e;
}

EntradaProduto entradaProduto(QWidget* pai, const NomesEntradaProduto& nomes) {
    EntradaProduto r;
    const QString& s = nomes.sufixo;
    auto* g = new QGridLayout;
    r.grade = g;
    const auto titulo = [&](const char* nome, const QString& texto) {
        return rotulo(pai, QString::fromLatin1(nome) + s, texto);
    };
    r.codigo = campo(pai, nomes.codigo, QStringLiteral("0"));
    r.quantidade = campo(pai, nomes.quantidade, QStringLiteral("1,00"));
    r.descricao = rotulo(pai, QStringLiteral("lblDescricao") + s, QString());
    r.und = rotulo(pai, QStringLiteral("lblUnd") + s, QString());
    r.ref = rotulo(pai, QStringLiteral("lblRef") + s, QString());
    r.estoque = rotulo(pai, QStringLiteral("lblEstoque") + s, QString());
    r.inserir = botao(pai, nomes.inserir, QStringLiteral("INSERIR"));
    QLabel* tCodigo = titulo("lblTituloCodigo", QStringLiteral("CÓDIGO"));
    QLabel* tQuantidade = titulo("lblTituloQuantidade", QStringLiteral("QUANTIDADE"));
    QLabel* tDescricao = titulo("lblTituloDescricao", QStringLiteral("DESCRIÇÃO"));
    QLabel* tUnd = titulo("lblTituloUnd", QStringLiteral("UND"));
    QLabel* tRef = titulo("lblTituloRef", QStringLiteral("REF."));
    QLabel* tEstoque = titulo("lblTituloEstoque", QStringLiteral("ESTOQUE"));
    if (nomes.serial.isEmpty()) {
        int c = 0;
        for (auto [t, w] : {std::pair<QLabel*, QWidget*>{tCodigo, r.codigo}, {tQuantidade, r.quantidade},
                            {tDescricao, r.descricao}, {tUnd, r.und}, {tRef, r.ref}, {tEstoque, r.estoque}}) {
            g->addWidget(t, 0, c);
            g->addWidget(w, 1, c++);
        }
        g->addWidget(r.inserir, 1, c);
        return r;
    }
    int c = 0;
    for (auto [t, w] : {std::pair<QLabel*, QWidget*>{tCodigo, r.codigo}, {tDescricao, r.descricao}, {tUnd, r.und},
                        {tRef, r.ref}, {tEstoque, r.estoque}}) {
        g->addWidget(t, 0, c);
        g->addWidget(w, 1, c++);
    }
    r.serial = campo(pai, nomes.serial);
    r.serial->setMaxLength(30);
    emMaiusculas(r.serial);
    g->addWidget(tQuantidade, 2, 0);
    g->addWidget(r.quantidade, 3, 0);
    g->addWidget(titulo("lblTituloSerial", QStringLiteral("SERIAL/Nº CONTROLE")), 2, 1);
    g->addWidget(r.serial, 3, 1, 1, 3);
    g->addWidget(r.inserir, 3, 4);
    return r;
}

} // namespace telvara

/*
 * Builds the label, filter and totals rows that list screens insert into their own layouts, and
 * returns pointers to the parts they read or update later. A screen typically creates its rows
 * once, then after a load passes the row count and the result of somaDaColuna to mostrarTotais and
 * calls ajustarColunas.
 */
#include "treasury/TelasTesouraria.h"

#include "core/Formatos.h"
#include "core/Protegido.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace telvara::tesouraria {

// Returns the label it was given, so it can wrap the call that creates it.
QLabel* negrito(QLabel* l) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLabel* tituloLista(QWidget* pai, const QString& nome, const QString& texto) {
    QLabel* l = negrito(rotulo(pai, nome, texto));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

LinhaFiltro linhaFiltro(QWidget* pai, QBoxLayout* onde, const QString& nomeTexto, const QString& nomeCampo,
                        const QStringList& itens) {
    LinhaFiltro f;
    f.linha = new QHBoxLayout;
    f.linha->addWidget(rotulo(pai, QStringLiteral("lbl") + nomeTexto, QStringLiteral("DIGITE PARA FILTRAR:")));
    f.texto = campoMaiusculas(pai, nomeTexto);
    f.linha->addWidget(f.texto, 1);
    f.campo = lista(pai, nomeCampo, itens);
    // With two or more items the index is 1; with a single item it falls back to 0, since index 1
    // would select nothing.
    f.campo->setCurrentIndex(itens.size() > 1 ? 1 : 0);
    f.linha->addWidget(f.campo);
    onde->addLayout(f.linha);
    return f;
}

LinhaTotais linhaTotais(QWidget* pai, QBoxLayout* onde, const QString& nomeQuantidade, const QString& nomeValor) {
    LinhaTotais t;
    auto* linha = new QHBoxLayout;
    linha->addWidget(rotulo(pai, QStringLiteral("lblTitulo") + nomeQuantidade, QStringLiteral("QUANTIDADE:")));
    t.quantidade = negrito(rotulo(pai, nomeQuantidade, QStringLiteral("00")));
    linha->addWidget(t.quantidade);
    linha->addStretch(1);
    linha->addWidget(rotulo(pai, QStringLiteral("lblTitulo") + nomeValor, QStringLiteral("VALOR TOTAL:")));
    t.valor = negrito(rotulo(pai, nomeValor, QStringLiteral("0,00")));
    linha->addWidget(t.valor);
    onde->addLayout(linha);
    return t;
}

void mostrarTotais(QLabel* quantidade, QLabel* valor, int linhas, Dinheiro total) {
    // Pads to at least two digits: 7 shows as "07", 123 stays "123".
    quantidade->setText(QStringLiteral("%1").arg(linhas, 2, 10, QLatin1Char('0')));
    valor->setText(total.formatar(mascaras::ValorLargo).trimmed());
}

Dinheiro somaDaColuna(const ModeloGrade* m, const QString& campo) {
    // The sum starts at zero, so a grid without rows gives zero.
    Dinheiro soma;
    for (int i = 0; i < m->linhas(); ++i) soma += Dinheiro::deBanco(m->valor(i, campo));
    return soma;
}

void ajustarColunas(Grade* g) {
    g->horizontalHeader()->setStretchLastSection(true);
    // Measuring about 200 rows keeps long lists quick to load; a wider value further down may not
    // fit its column.
    g->horizontalHeader()->setResizeContentsPrecision(200);
    // Each call measures afresh before the loop adds 12 pixels, so the margin does not build up: a
    // column measured at 90 becomes 102 every time. The loop skips the last column, which
    // stretches.
    g->resizeColumnsToContents();
    // Room for a bold row (a rule may embolden one) and the cell's margins.
    for (int c = 0; c + 1 < g->model()->columnCount(); ++c) g->setColumnWidth(c, g->columnWidth(c) + 12);
}

QMenu* menuDaGrade(QWidget* tela, Grade* g, const QString& nome) {
    auto* m = new QMenu(tela);
    m->setObjectName(nome);
    // Without this policy Qt does not emit the signal connected below. For a scroll area its point
    // is in viewport coordinates, hence the mapping through viewport() and not through the grid.
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(g, &QWidget::customContextMenuRequested, tela,
                     protegido([g, m](const QPoint& p) { m->exec(g->viewport()->mapToGlobal(p)); }));
    return m;
}

// Returns a reference to one static function, so assigning to it changes the clock for the whole
// process until it is assigned again.
std::function<QDateTime()>& relogioTesouraria() {
    static std::function<QDateTime()> relogio = [] { return QDateTime::currentDateTime(); };
    return relogio;
}

} // namespace telvara::tesouraria

/*
 * Assembles two tab pages and returns plain structs with pointers to the page, its models and its
 * grids. The models are created with `dono`, but the pages are created without a parent, so the
 * caller has to put each page into a widget that will own it. Columns and object names are set
 * here and no rows are loaded; filling the models is left to the caller.
 */
#include "calls/AbasChamado.h"

#include "screens/base/ComponentesTela.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace telvara::chamados {

namespace {

// The selected test comes first, so a selected row loses its stripe. Rows count from zero: the
// first one is white and the second grey. The rule captures nothing, so it does not depend on the
// lifetime of the page.
void pintarZebra(Grade* g) {
    g->definirRegraCor([](int linha, bool selecionada) {
        CorLinha c;
        if (selecionada) {
            c.fundo = QColor(0, 0, 128);
            c.texto = QColor(Qt::white);
        } else if (linha % 2 == 1) {
            c.fundo = QColor(Qt::gray);
            c.texto = QColor(Qt::white);
        } else {
            c.fundo = QColor(Qt::white);
            c.texto = QColor(Qt::black);
        }
        return c;
    });
}

// Only the quantity heading varies; the field behind it is "qt" in both lists. The widths add up
// to 60 + 90 + 170 + 55 = 375, so two grids side by side ask for 750 plus margins.
QList<ColunaGrade> colunasPecas(const QString& qt) {
    return {{QStringLiteral("codprod"), QStringLiteral("CÓDIGO"), 60},
            {QStringLiteral("serial"), QStringLiteral("SERIAL"), 90},
            {QStringLiteral("descricao"), QStringLiteral("DESCRIÇÃO"), 170},
            {QStringLiteral("qt"), qt, 55}};
}

// The widths add up to 700, which is why the two grids that use them are stacked: side by side
// they would ask for 1400.
QList<ColunaGrade> colunasSelos() {
    return {{QStringLiteral("descricao"), QStringLiteral("NUMERAÇÃO"), 100},
            {QStringLiteral("numserie"), QStringLiteral("SERIAL"), 130},
            {QStringLiteral("fabricante"), QStringLiteral("FABRICANTE"), 140},
            {QStringLiteral("modelo"), QStringLiteral("MODELO"), 140},
            {QStringLiteral("numequipamento"), QStringLiteral("Nº EQUIP."), 80},
            {QStringLiteral("tpcombustivel"), QStringLiteral("COMBUSTÍVEL"), 110}};
}

} // namespace

QList<ColunaGrade> colunasEquipamento() {
    return {{QStringLiteral("numequipamento"), QStringLiteral("Nº"), 40},
            {QStringLiteral("fabricante"), QStringLiteral("FABRICANTE"), 140},
            {QStringLiteral("modelo"), QStringLiteral("MODELO"), 140},
            {QStringLiteral("numserie"), QStringLiteral("Nº SERIE"), 120},
            {QStringLiteral("tpcombustivel"), QStringLiteral("COMBUSTIVEL"), 120}};
}

AbaPecas montarAbaPecas(QObject* dono, const QString& qtUsados, const QString& qtRetirados, bool zebra) {
    AbaPecas a;
    a.aba = new QWidget;
    a.aba->setObjectName(QStringLiteral("TabItens"));
    auto* h = new QHBoxLayout(a.aba);
    // Builds one half of the page. The new model and grid are written through the reference
    // parameters m and g straight into the fields of `a`, so each call must name the pair it
    // fills.
    auto coluna = [&](const QString& rotuloNome, const QString& titulo, const QString& modeloNome,
                      const QString& gradeNome, const QString& qt, ModeloGrade*& m, Grade*& g) {
        auto* v = new QVBoxLayout;
        v->addWidget(rotulo(a.aba, rotuloNome, titulo));
        m = novoModelo(dono, modeloNome, colunasPecas(qt));
        g = novaGrade(a.aba, gradeNome, m);
        if (zebra) pintarZebra(g);
        v->addWidget(g);
        h->addLayout(v);
    };
    // The order of the two calls is the order on screen: the parts used go to the left, the parts
    // removed to the right.
    coluna(QStringLiteral("lblItensUsados"), QStringLiteral("ITENS UTILIZADOS NO CONSERTO"), QStringLiteral("qryItens"),
           QStringLiteral("grdItens"), qtUsados, a.qryItens, a.grdItens);
    coluna(QStringLiteral("lblItensTroca"), QStringLiteral("ITENS RETIRADOS NO CONSERTO"),
           QStringLiteral("qryItensTroca"), QStringLiteral("grdItensTroca"), qtRetirados, a.qryItensTroca,
           a.grdItensTroca);
    return a;
}

AbaSelos montarAbaSelos(QObject* dono) {
    AbaSelos a;
    a.aba = new QWidget;
    a.aba->setObjectName(QStringLiteral("TabSelos"));
    auto* v = new QVBoxLayout(a.aba); // one above the other: every column in view
    v->addWidget(rotulo(a.aba, QStringLiteral("lblSelos"), QStringLiteral("SELOS")));
    // The model has to exist before its grid, which takes it as an argument.
    a.qrySelos = novoModelo(dono, QStringLiteral("qrySelos"), colunasSelos());
    a.grdSelos = novaGrade(a.aba, QStringLiteral("grdSelos"), a.qrySelos);
    v->addWidget(a.grdSelos);
    v->addWidget(rotulo(a.aba, QStringLiteral("lblLacres"), QStringLiteral("LACRES")));
    a.qryLacres = novoModelo(dono, QStringLiteral("qryLacres"), colunasSelos());
    a.grdLacres = novaGrade(a.aba, QStringLiteral("grdLacres"), a.qryLacres);
    v->addWidget(a.grdLacres);
    return a;
}

} // namespace telvara::chamados

/*
 * Builds a page with six totals above two tabbed lists of one supplier's payables, and prints a
 * credit analysis of the same supplier. A call to mostrar() reads everything in one go into
 * dados_, then fills the labels and both lists from it. The print takes dados_ as well, so it
 * works from the data last put on screen and does not read again. The open and settled lists share
 * their building code, and a flag picks the date column; the rows and the columns must be made
 * with the same flag.
 */
#include "payables/PainelLancamentosFornecedor.h"

#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace telvara::pagar {

namespace {

// The rows are stored flat: dados receives seven values per payable, in the order of campos, and
// numerico runs parallel to campos. A new field has to be added at the same position in all three.
// With two payables dados holds 14 values and linhas is 2; the valor of the second one sits at
// index 1 * 7 + 4 = 11.
LinhasLidas linhasDe(const QList<TituloFornecedor>& ts, bool abertos) {
    LinhasLidas l;
    // coddebito travels with the row although neither grid has a column for it. The third name
    // must equal the one the constructor gives the date column of that tab.
    l.campos = {QStringLiteral("coddebito"), QStringLiteral("dtvencimento"),
                abertos ? QStringLiteral("dtlancamento") : QStringLiteral("dtpagamento"), QStringLiteral("atraso"),
                QStringLiteral("valor"), QStringLiteral("descricao"), QStringLiteral("historico")};
    l.numerico = {false, false, false, false, true, false, false};
    for (const TituloFornecedor& t : ts) {
        l.dados.insert(l.dados.end(), {QVariant(t.coddebito), QVariant(t.vencimento),
                                       QVariant(abertos ? t.lancamento : t.pagamento), QVariant(t.atraso),
                                       QVariant(t.valor.paraDouble()), QVariant(t.conta), QVariant(t.historico)});
        ++l.linhas;
    }
    return l;
}

} // namespace

PainelLancamentosFornecedor::PainelLancamentosFornecedor(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("pnlLancamentosFornecedor"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    v->addLayout(g);
    // A figure takes two grid columns, the caption at coluna * 2 and the value right after it.
    // Position (1, 2) therefore puts its caption in column 4 and its value in column 5 of the
    // second row.
    const auto figura = [&](int linha, int coluna, const QString& nome, const QString& titulo) {
        g->addWidget(new QLabel(titulo, this), linha, coluna * 2);
        auto* l = rotulo(this, nome, QString());
        l->setFrameShape(QFrame::StyledPanel);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        g->addWidget(l, linha, coluna * 2 + 1);
        return l;
    };
    lblTotalCompras = figura(0, 0, QStringLiteral("lblTotalCompras"), QStringLiteral("Total em Compras:"));
    lblTotalAberto = figura(0, 1, QStringLiteral("lblTotalAberto"), QStringLiteral("Total em Aberto:"));
    lblTotalQuitado = figura(0, 2, QStringLiteral("lblTotalQuitado"), QStringLiteral("Total Quitado:"));
    lblTotalAtraso = figura(1, 0, QStringLiteral("lblTotalAtraso"), QStringLiteral("Total em Atraso:"));
    lblQtAtrasados = figura(1, 1, QStringLiteral("lblQtAtrasados"), QStringLiteral("Qt. Títulos Atrasados:"));
    lblMaximoAtraso = figura(1, 2, QStringLiteral("lblMaximoAtraso"), QStringLiteral("Máximo Atraso:"));
    // Column 6 lies just past the last value column and holds nothing; it absorbs the spare width
    // so that the figures stay together on the left.
    g->setColumnStretch(6, 1);

    pgTitulos = new QTabWidget(this);
    pgTitulos->setObjectName(QStringLiteral("pgTitulos"));
    // The grid and model pointers are taken by reference because the lambda assigns the panel's
    // own members, which mostrar() uses later.
    const auto aba = [&](bool abertos, const QString& nome, Grade*& grade, ModeloGrade*& modelo) {
        const QString data = abertos ? QStringLiteral("dtlancamento") : QStringLiteral("dtpagamento");
        modelo = novoModelo(this, QStringLiteral("qry") + nome,
                            {{QStringLiteral("dtvencimento"), QStringLiteral("VENCIMENTO"), larguraColuna(QStringLiteral("VENCIMENTO0"))},
                             {data, abertos ? QStringLiteral("LANÇAMENTO") : QStringLiteral("PAGAMENTO"),
                              larguraColuna(QStringLiteral("LANÇAMENTO0"))},
                             {QStringLiteral("atraso"), QStringLiteral("ATRASO"), larguraColuna(QStringLiteral("ATRASO0"))},
                             {QStringLiteral("valor"), QStringLiteral("VALOR"), larguraColuna(QStringLiteral("999.999,990"))},
                             {QStringLiteral("descricao"), QStringLiteral("DESCRIÇÃO"), 200},
                             {QStringLiteral("historico"), QStringLiteral("HISTÓRICO"), 280}});
        // Created without a parent, since addTab below hands the page over to the tab widget.
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("ts") + nome);
        auto* l = new QVBoxLayout(w);
        grade = novaGrade(w, QStringLiteral("grd") + nome, modelo);
        l->addWidget(grade);
        pgTitulos->addTab(w, abertos ? QStringLiteral("Em Aberto") : QStringLiteral("Quitado"));
    };
    // The order of these two calls is the order of the tabs: index 0 is "Em Aberto" and index 1 is
    // "Quitado".
    aba(true, QStringLiteral("Abertos"), grdAbertos, qryAbertos);
    aba(false, QStringLiteral("Quitados"), grdQuitados, qryQuitados);
    v->addWidget(pgTitulos, 1);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    btnImprimirAnalise = botao(this, QStringLiteral("btnImprimirAnalise"), QStringLiteral("Imprimir Análise de Crédito"));
    h->addWidget(btnImprimirAnalise);
    v->addLayout(h);
    connect(btnImprimirAnalise, &QPushButton::clicked, this,
            protegido(this, &PainelLancamentosFornecedor::imprimirAnaliseClick));
}

// The date is taken at the moment of the call and nothing here refreshes it, so a page left open
// past midnight keeps the earlier day's figures until the next call.
void PainelLancamentosFornecedor::mostrar(int codfornec) {
    dados_ = lerLancamentosFornecedor(codfornec, QDate::currentDate());
    const FigurasFornecedor& f = dados_.figuras;
    const auto valor = [](const Dinheiro& d) { return d.formatar(mascaras::Valor); };
    lblTotalCompras->setText(valor(f.compras));
    lblTotalAberto->setText(valor(f.aberto));
    lblTotalQuitado->setText(valor(f.quitado));
    lblTotalAtraso->setText(valor(f.atraso));
    lblQtAtrasados->setText(QString::number(f.qtAtrasados));
    lblMaximoAtraso->setText(QString::number(f.maximoAtraso));
    // The flags repeat those given to the tabs in the constructor: true fills dtlancamento for the
    // open list, false fills dtpagamento for the settled one.
    qryAbertos->adotar(linhasDe(dados_.abertos, true));
    qryQuitados->adotar(linhasDe(dados_.quitados, false));
}

// Without a positive supplier code it returns before asking anything. The question chooses the
// extent of the print and does not cancel it: an answer other than Sim still prints, with
// somenteAbertos false.
void PainelLancamentosFornecedor::imprimirAnaliseClick() {
    if (dados_.codfornec <= 0) return;
    const bool somenteAbertos =
        mensagens().perguntar(QStringLiteral("Pergunta"), QStringLiteral("Imprimir somente os títulos em aberto?")) ==
        Resposta::Sim;
    imprimirAnaliseCredito(RDprint1, dados_, somenteAbertos);
}

} // namespace telvara::pagar

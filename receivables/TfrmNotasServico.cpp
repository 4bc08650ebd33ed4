/*
 * Lists the service invoices of a period with their count and total value, and prints the same
 * kind of list. A search takes one filter from the fields and uses it for both the grid and the
 * totals, so the two answer the same question. Printing builds its own filter and reads the
 * invoices again, without touching the grid. Changing a date does not search by itself; the
 * customer box and code do.
 */
#include "receivables/TfrmNotasServico.h"

#include "core/Formatos.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "printing/TextReport.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::receber {

// Becomes null when the window is destroyed, since a QPointer follows its object.
QPointer<TfrmNotasServico> frmNotasServico;

TfrmNotasServico::TfrmNotasServico(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmNotasServico"));
    setWindowTitle(QStringLiteral("NOTAS DE SAIDAS DE SERVIÇOS"));
    auto* raiz = new QVBoxLayout(Panel2);
    auto* barra = new QHBoxLayout;
    barra->addWidget(rotulo(Panel2, QStringLiteral("lblPeriodo"), QStringLiteral("PERÍODO")));
    dtInicio = campoData(Panel2, QStringLiteral("dtInicio"));
    dtFim = campoData(Panel2, QStringLiteral("dtFim"));
    barra->addWidget(dtInicio);
    barra->addWidget(dtFim);
    btnPesquisar = botao(Panel2, QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar [F5]"));
    btnImprimir = botao(Panel2, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir [F3]"));
    barra->addWidget(btnPesquisar);
    barra->addWidget(btnImprimir);
    barra->addSpacing(16);
    chkCliente = caixaMarcacao(Panel2, QStringLiteral("chkCliente"), QStringLiteral("FILTRAR POR CLIENTE"));
    edtCodCli = campo(Panel2, QStringLiteral("edtCodCli"), QStringLiteral("0"));
    edtCodCli->setMaximumWidth(90);
    // Matches the box, which starts unticked; from then on the toggled handler keeps the two in
    // step.
    edtCodCli->setEnabled(false);
    barra->addWidget(chkCliente);
    barra->addWidget(edtCodCli);
    barra->addStretch(1);
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    barra->addWidget(btnSair);
    raiz->addLayout(barra);

    qryNotas = novoModelo(this, QStringLiteral("qryNotas"),
                          {{QStringLiteral("dtemissao"), QStringLiteral("Emissão"), 90},
                           {QStringLiteral("numnota"), QStringLiteral("numnota"), 80},
                           {QStringLiteral("numnotamae"), QStringLiteral("numnotamae"), 90},
                           {QStringLiteral("cliente"), QStringLiteral("cliente"), 300},
                           {QStringLiteral("cfop"), QStringLiteral("cfop"), 60},
                           {QStringLiteral("serie"), QStringLiteral("serie"), 60},
                           {QStringLiteral("vlprod"), QStringLiteral("vlprod"), 100},
                           {QStringLiteral("vlnota"), QStringLiteral("vlnota"), 100}});
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryNotas);
    // Section 3 is the cliente column, counting from 0. Inserting or moving a column before it
    // means changing this number.
    DBGrid1->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    raiz->addWidget(DBGrid1, 1);
    auto* totais = new QHBoxLayout;
    totais->addStretch(1);
    totais->addWidget(rotulo(Panel2, QStringLiteral("lblTituloQuantidade"), QStringLiteral("QUANTIDADE")));
    lblQuantidade = rotulo(Panel2, QStringLiteral("lblQuantidade"), QStringLiteral("0"));
    totais->addWidget(lblQuantidade);
    totais->addSpacing(24);
    totais->addWidget(rotulo(Panel2, QStringLiteral("lblTituloValorTotal"), QStringLiteral("VALOR TOTAL")));
    lblValorTotal = rotulo(Panel2, QStringLiteral("lblValorTotal"), QStringLiteral("0,00"));
    totais->addWidget(lblValorTotal);
    for (QLabel* l : {lblQuantidade, lblValorTotal}) {
        // The label's font cannot be altered in place; a copy is changed and set back.
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    raiz->addLayout(totais);
    resize(960, 560);

    // The clock is read once, so both ends of the period derive from the same day even around
    // midnight. Opened on 10 March, the screen proposes 10 to 31 March.
    const QDate hoje = Agora().date();
    dtInicio->setDate(hoje);
    dtFim->setDate(UltimoDiaDoMes(hoje));

    connect(btnPesquisar, &QPushButton::clicked, this, protegido(this, &TfrmNotasServico::btnPesquisarClick));
    connect(btnImprimir, &QPushButton::clicked, this, protegido(this, &TfrmNotasServico::btnImprimirClick));
    connect(btnSair, &QPushButton::clicked, this, protegido([this] { reject(); }));
    // The field is switched before the search, and unticking searches again too, which brings back
    // the list without the customer filter.
    connect(chkCliente, &QCheckBox::toggled, this, protegido([this](bool marcado) {
                edtCodCli->setEnabled(marcado);
                btnPesquisarClick();
            }));
    // Fires on Enter or when the field loses focus, so a typed code takes effect without pressing
    // the button.
    connect(edtCodCli, &QLineEdit::editingFinished, this, protegido(this, &TfrmNotasServico::btnPesquisarClick));
    // Runs after the dates are set, because the search reads its period from them.
    tentarEAvisar([this] { btnPesquisarClick(); });
}

// With the box unticked codcli keeps its default, whatever the field holds. Text that is no whole
// number converts to 0 and negatives are raised to 0: " 15 " gives 15, "12a" gives 0, "-3" gives
// 0. The dates are passed on as they stand, without checking their order.
FiltroNotasServico TfrmNotasServico::filtro() const {
    FiltroNotasServico f;
    f.de = dtInicio->date();
    f.ate = dtFim->date();
    if (chkCliente->isChecked()) f.codcli = std::max(0, edtCodCli->text().trimmed().toInt());
    return f;
}

void TfrmNotasServico::btnPesquisarClick() {
    const FiltroNotasServico f = filtro();
    // Both labels are cleared before the queries, so a search that fails midway does not leave the
    // previous totals beside a different list.
    lblQuantidade->setText(QStringLiteral("0"));
    lblValorTotal->setText(QStringLiteral("0,00"));
    QVariantList valores;
    carregarLista(qryNotas, RelacaoNotasServico::sqlLista(f, &valores), valores);
    // The totals come from a call of their own, not from adding up grid rows; it must receive the
    // same f as the list.
    const TotaisNotasServico t = RelacaoNotasServico::totais(f);
    lblQuantidade->setText(QString::number(t.quantidade));
    lblValorTotal->setText(t.valor.formatar(mascaras::ValorLargo).trimmed());
}

// The dates are taken from the fields at the moment of printing, so after an edit without a new
// search the report covers a different period than the grid.
void TfrmNotasServico::btnImprimirClick() {
    // The period alone, whatever the customer filter.
    FiltroNotasServico f;
    f.de = dtInicio->date();
    f.ate = dtFim->date();
    // The heading gets the dates as the fields display them, while the filter above carries real
    // dates, so the display format has no effect on which invoices are read.
    const CabecalhoNotasServico cab{dtInicio->text(), dtFim->text(), sessao().UsuarioLogin, Agora()};
    TextReport r;
    RelacaoNotasServico::imprimir(r, RelacaoNotasServico::ler(f), cab);
}

// The base's answer is returned only for keys not handled here. Both shortcuts require that no
// modifier is held, so Shift+F5 falls through to that answer. They click the buttons instead of
// calling the methods, which keeps the protegido wrapper in the path and makes a disabled button
// ignore its key.
bool TfrmNotasServico::FormKeyDown(QKeyEvent* e) {
    // The base handles its keys first (F3 included); F5 and F3 then act here.
    const bool base = TfrmModelo::FormKeyDown(e);
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F5) {
        btnPesquisar->click();
        return true;
    }
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F3) {
        btnImprimir->click();
        return true;
    }
    return base;
}

} // namespace telvara::receber

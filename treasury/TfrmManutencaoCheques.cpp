/*
 * Lists cheques filtered by customer name and a check box, gives each row the colour of its
 * situation and lets the user act on the current one. AtualizarLista fills the grid: it runs once
 * from the constructor, again whenever a filter changes and again after an action. Both actions
 * know their cheque by codrec, go to ManutencaoChequesRepositorio or TfrmDadosCheque, reload and
 * then return to the same codrec, because a reload puts the selection on the first row.
 */
#include "treasury/TfrmManutencaoCheques.h"

#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "screens/base/ComponentesTela.h"
#include "treasury/ManutencaoChequesRepositorio.h"
#include "treasury/TfrmDadosCheque.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::tesouraria {

// A QPointer becomes null by itself once the window is destroyed, so other code must test it
// before use. The constructor points it at the newest window.
QPointer<TfrmManutencaoCheques> frmManutencaoCheques;

TfrmManutencaoCheques::TfrmManutencaoCheques(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmManutencaoCheques"));
    setWindowTitle(QStringLiteral("Manutenção de Cheques"));
    resize(1000, 640);
    frmManutencaoCheques = this;

    auto* v = new QVBoxLayout(Panel2);
    auto* busca = new QHBoxLayout;
    busca->addWidget(rotulo(Panel2, QStringLiteral("lblBusca"), QStringLiteral("DIGITE O NOME DO CLIENTE")));
    Edit1 = campoMaiusculas(Panel2, QStringLiteral("Edit1"));
    busca->addWidget(Edit1, 1);
    CheckBox1 = caixaMarcacao(Panel2, QStringLiteral("CheckBox1"), QStringLiteral("Motrar somente os que não têm correntista"));
    busca->addWidget(CheckBox1);
    v->addLayout(busca);

    // The colour rule and the actions also read codcor, numcheque, numbanco and codrec. These have
    // no column here, so the repository's query has to keep returning them.
    qryCheques = novoModelo(
        this, QStringLiteral("qryCheques"),
        {{QStringLiteral("dtvencimento"), QStringLiteral("VENCIMENTO"), larguraColuna(QStringLiteral("VENCIMENTO"))},
         {QStringLiteral("dtfaturamento"), QStringLiteral("FATURAMENTO"), larguraColuna(QStringLiteral("FATURAMENTO"))},
         {QStringLiteral("codcli"), QStringLiteral("CÓDIGO"), larguraColuna(QStringLiteral("CÓDIGO"))},
         {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), larguraColuna(QStringLiteral("AUTO POSTO ESTRELA DO SUL LTDA ME"))},
         {QStringLiteral("atraso"), QStringLiteral("ATRASO"), larguraColuna(QStringLiteral("ATRASO"))},
         {QStringLiteral("vlliq"), QStringLiteral("VALOR"), larguraColuna(QStringLiteral("000.000,00"))}});
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryCheques);
    DBGrid1->setToolTip(QStringLiteral("Clique com o botão direito sobre o cheque que deseja dar manutenção."));
    // The selected row gets a default CorLinha, so its situation colour gives way to the
    // selection. The date is taken at each call, not at loading, so a list left open past midnight
    // is judged by the new day.
    DBGrid1->definirRegraCor([this](int linha, bool selecionada) {
        CorLinha c;
        if (selecionada) return c;
        // A row has one situation at a time: a cheque with several problems shows just the one
        // situacaoManutencao returns.
        switch (situacaoManutencao(qryCheques->valor(linha, QStringLiteral("dtvencimento")).toDate(),
                                   QDate::currentDate(), qryCheques->valor(linha, QStringLiteral("codcor")),
                                   qryCheques->valor(linha, QStringLiteral("numcheque")).toString(),
                                   qryCheques->valor(linha, QStringLiteral("numbanco")).toString())) {
        case SituacaoManutencao::Vencido:
            c.fundo = QColor(Qt::red);
            c.texto = QColor(Qt::yellow);
            break;
        case SituacaoManutencao::SemCorrentista:
            c.fundo = QColor(Qt::yellow);
            c.texto = QColor(Qt::black);
            break;
        case SituacaoManutencao::FaltaDados:
            c.fundo = QColor(Qt::blue);
            c.texto = QColor(Qt::white);
            break;
        case SituacaoManutencao::SemProblemas: break;
        }
        return c;
    });
    v->addWidget(DBGrid1, 1);

    // The legend repeats the colours of the rule above by hand, so a change to one has to be made
    // in the other. "SEM PROBLEMAS" stands for rows the rule leaves with the default colours.
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(legenda(Panel2, QStringLiteral("lblSemCorrentista"), QStringLiteral("SEM CORRENTISTA INFORMADO"),
                              QColor(Qt::yellow), QColor(Qt::black)));
    rodape->addWidget(legenda(Panel2, QStringLiteral("lblVencido"), QStringLiteral("TÍTULO VENCIDO"), QColor(Qt::red),
                              QColor(Qt::yellow)));
    rodape->addWidget(legenda(Panel2, QStringLiteral("lblFaltaDados"), QStringLiteral("FALTA DE DADOS DO CHEQUE"),
                              QColor(Qt::blue), QColor(Qt::white)));
    rodape->addWidget(legenda(Panel2, QStringLiteral("lblSemProblemas"), QStringLiteral("SEM PROBLEMAS"),
                              QColor(Qt::white), QColor(Qt::black)));
    rodape->addStretch(1);
    rodape->addWidget(rotulo(Panel2, QStringLiteral("lblTituloQuantidade"), QStringLiteral("QUANTIDADE:")));
    lblQuantidade = rotulo(Panel2, QStringLiteral("lblQuantidade"), QStringLiteral("00"));
    rodape->addWidget(lblQuantidade);
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    rodape->addWidget(btnSair);
    v->addLayout(rodape);

    // The grid owns the menu, so the pointer captured by the lambda below lives as long as the
    // grid that sends the signal.
    auto* menu = new QMenu(DBGrid1);
    InformarCorrentista1 = menu->addAction(QStringLiteral("Informar como correntista o próprio cliente"));
    InformarCorrentista1->setObjectName(QStringLiteral("InformarCorrentista1"));
    // Qt emits customContextMenuRequested only under this policy.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view the point comes in viewport coordinates. Mapping it from the grid
    // itself would shift the menu by the header and frame.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            protegido([this, menu](const QPoint& p) { menu->exec(DBGrid1->viewport()->mapToGlobal(p)); }));
    connect(InformarCorrentista1, &QAction::triggered, this,
            protegido(this, &TfrmManutencaoCheques::InformarCorrentista1Click));
    // Runs a new query at each change of the text, not a filter over loaded rows.
    connect(Edit1, &QLineEdit::textChanged, this, protegido(this, &TfrmManutencaoCheques::AtualizarLista));
    connect(CheckBox1, &QCheckBox::clicked, this, protegido([this](bool) { AtualizarLista(); }));
    connect(DBGrid1, &Grade::escolhido, this, protegido([this](int) { abrirDados(); }));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmManutencaoCheques::btnSairClick));
    // The first load comes last because AtualizarLista reads both filters and writes the grid and
    // the counter, which must exist by now. It is wrapped like the slots, since no signal is
    // calling it.
    protegido(this, &TfrmManutencaoCheques::AtualizarLista)();
}

void TfrmManutencaoCheques::AtualizarLista() {
    Consulta q = ManutencaoChequesRepositorio::lista(Edit1->text(), CheckBox1->isChecked());
    carregarLista(qryCheques, q);
    FormatarValores();
    // Pads to two digits without cutting longer numbers: 0 gives "00", 7 gives "07" and 120 gives
    // "120".
    lblQuantidade->setText(QStringLiteral("%1").arg(qryCheques->linhas(), 2, 10, QLatin1Char('0')));
    if (qryCheques->linhas() > 0) DBGrid1->selecionarLinha(0);
}

// A codrec that is empty or not a number converts to 0 and ends the action before the question is
// asked. After a refusal by the repository the list is still reloaded, so it shows what the
// database holds.
void TfrmManutencaoCheques::InformarCorrentista1Click() {
    const qint64 codrec = valorDaLinhaAtual(DBGrid1, QStringLiteral("codrec")).toLongLong();
    if (codrec <= 0) return;
    if (!mensagens().confirmar(QStringLiteral("Deseja informar como correntista o próprio cliente?"))) return;
    const ResultadoManutencao r = ManutencaoChequesRepositorio::clienteComoCorrentista(codrec);
    if (!r.ok) mensagens().atencao(r.mensagem);
    AtualizarLista();
    voltarPara(DBGrid1, QStringLiteral("codrec"), codrec);
}

// The dialog's result is ignored: the list is reloaded however it was closed. The inner block
// destroys the dialog before that reload starts.
void TfrmManutencaoCheques::abrirDados() {
    const qint64 codrec = valorDaLinhaAtual(DBGrid1, QStringLiteral("codrec")).toLongLong();
    if (codrec <= 0) return;
    {
        TfrmDadosCheque d(codrec, this);
        d.exec();
    }
    AtualizarLista();
    // Has to follow AtualizarLista, which has just selected row 0.
    voltarPara(DBGrid1, QStringLiteral("codrec"), codrec);
}

void TfrmManutencaoCheques::btnSairClick() { close(); }

// Down in the search field moves to the grid, so a cheque can be found and chosen without the
// mouse. Other keys, and Down elsewhere, go on to the base form.
bool TfrmManutencaoCheques::FormKeyDown(QKeyEvent* e) {
    if (e->key() == Qt::Key_Down && Edit1->hasFocus()) {
        DBGrid1->setFocus();
        return true;
    }
    return TfrmModelo::FormKeyDown(e);
}

} // namespace telvara::tesouraria

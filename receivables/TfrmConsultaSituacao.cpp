/*
 * Asks the bank for the boletos written off between two dates, keeps the answer in boletos_ and
 * shows it as rows of an item model. btnPesquisarClick runs the query and hands the answer to
 * mostrar, which replaces both the kept list and the rows. btnQuitarClick works from boletos_, not
 * from the grid, so sorting or selecting rows does not change what is settled. habilitar closes
 * the controls around the query and then decides from boletos_ whether there is something to
 * settle, so mostrar has to run before it.
 */
#include "receivables/TfrmConsultaSituacao.h"

#include "boleto/LeituraCobranca.h"
#include "core/Auxiliares.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "screens/base/ComponentesTela.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace telvara::receber {

namespace {

// Column positions of the model. The titles and widths in the constructor and the items appended
// in mostrar follow this same order. Colunas comes last and so equals the count, 8; a new column
// goes before it and into those three places too.
enum Coluna { Boleto, NossoNumero, Registro, Vencimento, Movimento, Estado, ValorAtual, ValorPago, Colunas };

// Builds a read-only cell with two values: the text shown and, under Qt::UserRole, the value the
// model sorts by. They are kept apart because formatted text orders wrongly: as text "10,00" comes
// before "9,00".
QStandardItem* item(const QString& texto, const QVariant& ordem, Qt::Alignment alinhar = Qt::AlignLeft) {
    auto* i = new QStandardItem(texto);
    i->setData(ordem, Qt::UserRole);
    i->setTextAlignment(alinhar | Qt::AlignVCenter);
    i->setEditable(false);
    return i;
}

// Sorts by Julian day. An invalid date gives an empty cell with the key 0, which puts it ahead of
// present-day dates in ascending order.
QStandardItem* itemData(const QDate& d) {
    return item(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(), d.isValid() ? d.toJulianDay() : 0,
                Qt::AlignCenter);
}

QStandardItem* itemValor(qint64 centavos) {
    return item(formatarValor(Dinheiro::deCentavos(centavos)), centavos, Qt::AlignRight);
}

} // namespace

TfrmConsultaSituacao::TfrmConsultaSituacao(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmConsultaSituacao"));
    setWindowTitle(QStringLiteral("Consulta Situação do Boleto"));
    resize(960, 520);

    auto* v = new QVBoxLayout(Panel2);
    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(Panel2, QStringLiteral("lblPeriodo"), QStringLiteral("PERÍODO")));
    dtInicio = campoData(Panel2, QStringLiteral("dtInicio"));
    dtFim = campoData(Panel2, QStringLiteral("dtFim"));
    topo->addWidget(dtInicio);
    topo->addWidget(rotulo(Panel2, QStringLiteral("lblA"), QStringLiteral("a")));
    topo->addWidget(dtFim);
    btnPesquisar = botao(Panel2, QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar"));
    btnQuitar = botao(Panel2, QStringLiteral("btnQuitar"), QStringLiteral("Quitar"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    topo->addWidget(btnPesquisar);
    topo->addWidget(btnQuitar);
    topo->addStretch();
    topo->addWidget(btnSair);
    v->addLayout(topo);

    cdsConsultaBoletos = new QStandardItemModel(0, Colunas, this);
    cdsConsultaBoletos->setObjectName(QStringLiteral("cdsConsultaBoletos"));
    cdsConsultaBoletos->setHorizontalHeaderLabels({QStringLiteral("BOLETO"), QStringLiteral("NOSSO NÚMERO"),
                                                   QStringLiteral("REGISTRO"), QStringLiteral("VENCIMENTO"),
                                                   QStringLiteral("MOVIMENTO"), QStringLiteral("ESTADO"),
                                                   QStringLiteral("VL.ATUAL"), QStringLiteral("VL.PAGO")});
    // Without this the model would compare the displayed text and ignore the keys stored by item.
    cdsConsultaBoletos->setSortRole(Qt::UserRole);
    DBGrid1 = new QTableView(Panel2);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(cdsConsultaBoletos);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->setVisible(false);
    // The titles only report clicks; ordenarPor does the sorting and keeps the direction itself.
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    const int larguras[] = {70, 190, 95, 95, 95, 170, 105, 105};
    for (int c = 0; c < Colunas; ++c) DBGrid1->setColumnWidth(c, larguras[c]);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(DBGrid1, 1);
    lblSituacao = rotulo(Panel2, QStringLiteral("lblSituacao"), QString());
    v->addWidget(lblSituacao);

    const QDate hoje = Hoje();
    dtInicio->setDate(hoje.addDays(-1));
    dtFim->setDate(hoje);
    btnQuitar->setEnabled(false);

    connect(btnPesquisar, &QPushButton::clicked, this, protegido(this, &TfrmConsultaSituacao::btnPesquisarClick));
    connect(btnQuitar, &QPushButton::clicked, this, protegido(this, &TfrmConsultaSituacao::btnQuitarClick));
    connect(btnSair, &QPushButton::clicked, this, [this] { close(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            protegido([this](int coluna) { ordenarPor(coluna); }));
}

// Escape goes through btnSair, so it does nothing while habilitar(false) has that button disabled.
// The key still counts as handled and does not reach the base form.
bool TfrmConsultaSituacao::FormKeyDown(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        if (btnSair->isEnabled()) btnSair->click();
        return true;
    }
    return TfrmModelo::FormKeyDown(e);
}

// btnQuitar needs more than sim: at least one kept boleto must have a paid value above zero. Paid
// values of 0 and 1500 enable it, 0 and 0 leave it disabled.
void TfrmConsultaSituacao::habilitar(bool sim) {
    for (QWidget* w : std::initializer_list<QWidget*>{btnPesquisar, btnSair, dtInicio, dtFim}) w->setEnabled(sim);
    bool algumPago = false;
    for (const boleto::BoletoConsultado& b : boletos_) algumPago = algumPago || b.valorPago > 0;
    btnQuitar->setEnabled(sim && algumPago);
}

// The account is read before anything is disabled, so that early return has no controls to reopen.
void TfrmConsultaSituacao::btnPesquisarClick() {
    QString erro;
    const std::optional<boleto::ContaCobranca> conta = boleto::lerContaCobranca(&erro);
    if (!conta) {
        mensagens().atencao(erro);
        return;
    }
    // Closing the date fields also keeps the period stable: mostrar reads them again for
    // lblSituacao after the answer arrives.
    habilitar(false);
    const boleto::ResultadoConsulta r = boleto::consultarBaixados(boleto::AcessoApiCobranca::daConfiguracao(), *conta,
                                                                  dtInicio->date(), dtFim->date());
    if (!r.erro.isEmpty()) {
        // The list keeps what it had.
        habilitar(true);
        mensagens().atencao(r.erro);
        return;
    }
    mostrar(r.boletos);
    habilitar(true);
    if (r.boletos.isEmpty()) mensagens().atencao(QStringLiteral("Nenhum boleto baixado no período."), Icone::Informacao);
}

// Appends the rows in the order received and records it as ascending by movement date. A first
// click on that title therefore turns the list to descending, while a first click on another title
// sorts ascending.
void TfrmConsultaSituacao::mostrar(const QList<boleto::BoletoConsultado>& boletos) {
    boletos_ = boletos;
    colunaOrdem_ = Movimento;
    crescente_ = true;
    // Removing rows keeps the titles, which clear() on the model would drop as well.
    cdsConsultaBoletos->removeRows(0, cdsConsultaBoletos->rowCount());
    for (const boleto::BoletoConsultado& b : boletos) {
        cdsConsultaBoletos->appendRow({item(b.sequencia, b.sequencia), item(b.numeroBoletoBB, b.numeroBoletoBB),
                                       itemData(b.dataRegistro), itemData(b.dataVencimento),
                                       itemData(b.dataMovimento), item(b.estado, b.estado),
                                       itemValor(b.valorAtual), itemValor(b.valorPago)});
    }
    lblSituacao->setText(QStringLiteral("%1 boleto(s) baixado(s) de %2 a %3")
                             .arg(boletos.size())
                             .arg(dtInicio->date().toString(QStringLiteral("dd/MM/yyyy")),
                                  dtFim->date().toString(QStringLiteral("dd/MM/yyyy"))));
    if (!boletos.isEmpty()) DBGrid1->selectRow(0);
}

// The direction flips only when the same column is clicked while ascending. After a query
// (Movimento, ascending), clicking Movimento gives descending, clicking it again ascending, and
// clicking ValorPago then starts ascending.
void TfrmConsultaSituacao::ordenarPor(int coluna) {
    if (coluna < 0 || coluna >= Colunas) return;
    crescente_ = !(colunaOrdem_ == coluna && crescente_);
    colunaOrdem_ = coluna;
    cdsConsultaBoletos->sort(coluna, crescente_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    DBGrid1->horizontalHeader()->setSortIndicatorShown(true);
    DBGrid1->horizontalHeader()->setSortIndicator(coluna, crescente_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    if (cdsConsultaBoletos->rowCount() > 0) {
        DBGrid1->selectRow(0);
        DBGrid1->scrollToTop();
    }
}

// Filters the kept list by paid value and asks before settling. The account is read again here
// rather than remembered from the query, so a failure to read it stops the settlement with its
// message.
void TfrmConsultaSituacao::btnQuitarClick() {
    QList<boleto::BoletoConsultado> pagos;
    for (const boleto::BoletoConsultado& b : boletos_)
        if (b.valorPago > 0) pagos << b;
    if (pagos.isEmpty()) {
        mensagens().atencao(QStringLiteral("Não há boletos pagos na lista."));
        return;
    }
    if (!mensagens().confirmar(QStringLiteral("Deseja baixar os %1 boleto(s) pago(s) da lista?").arg(pagos.size())))
        return;
    QString erro;
    const std::optional<boleto::ContaCobranca> conta = boleto::lerContaCobranca(&erro);
    if (!conta) {
        mensagens().atencao(erro);
        return;
    }
    const boleto::ResultadoRetorno r = boleto::quitarConsultados(pagos, *conta, Hoje());
    // The summary is shown whether or not there was an error; an error changes the icon to a
    // warning.
    mensagens().atencao(r.resumo(QStringLiteral("Boletos baixados com sucesso")),
                        r.erro.isEmpty() ? Icone::Informacao : Icone::Aviso);
}

void abrirConsultaSituacao(QWidget* dono) {
    auto* t = new TfrmConsultaSituacao(dono);
    // Closing deletes the form, so t must not be used once exec has returned.
    t->setAttribute(Qt::WA_DeleteOnClose);
    t->exec();
}

} // namespace telvara::receber

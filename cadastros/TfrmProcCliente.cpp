/*
 * Two search dialogs, one for customers and one for products, built on the same skeleton of a text
 * box above a list. Each change of the text runs a LIKE query again and selects the first row
 * found. Choosing a row closes the dialog and hands over its code: the customer's through the
 * aoEscolher callback, the product's as text in the line edit given to the constructor. Each
 * statement has a matching parameter function, and the two must agree on the number of
 * placeholders.
 */
#include "cadastros/TfrmProcCliente.h"

#include "core/Protegido.h"

#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara {

QPointer<TfrmProcCliente> frmProcCliente;
QPointer<TfrmProcProd> frmProcProd;

// Lists active customers only. The alias TP is the name by which the grid column and the colour
// rule read tipocontrado.
QString sqlProcCliente() {
    return QStringLiteral(
        "SELECT tipocontrado AS TP, codcli, cliente, fantasia, cnpj, cidade, uf FROM cadcliente "
        "WHERE Ativo = 'S' AND (cliente LIKE ? OR fantasia LIKE ? OR cnpj LIKE ?) ORDER BY cliente");
}

// The field names must match the result columns of sqlProcCliente. The widths come from sample
// texts instead of fixed pixels.
QList<ColunaGrade> colunasProcCliente() {
    return {{QStringLiteral("TP"), QStringLiteral("TP"), larguraColuna(QStringLiteral("TP"))},
            {QStringLiteral("codcli"), QStringLiteral("CÓDIGO"), larguraColuna(QStringLiteral("CÓDIGO"))},
            {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), larguraColuna(QStringLiteral("REDE BOA VIAGEM COMBUSTÍVEIS S/A"))},
            {QStringLiteral("fantasia"), QStringLiteral("FANTASIA"), larguraColuna(QStringLiteral("POSTO BOA VIAGEM"))},
            {QStringLiteral("cnpj"), QStringLiteral("CNPJ"), larguraColuna(QStringLiteral("00.000.000/0000-00"))},
            {QStringLiteral("cidade"), QStringLiteral("CIDADE"), larguraColuna(QStringLiteral("SÃO JOSÉ DOS CAMPOS"))},
            {QStringLiteral("uf"), QStringLiteral("UF"), larguraColuna(QStringLiteral("UF"))}};
}

// One pattern for each of the three placeholders. The text goes through escaparLike before the
// outer % signs are added, so those two stay wildcards: " POSTO " becomes "%POSTO%" and matches
// anywhere in the field. An empty box gives "%%", which matches every non-null value and so lists
// all active customers.
QVariantList parametrosProcCliente(const QString& texto) {
    const QString p = QStringLiteral("%") + escaparLike(texto.trimmed()) + QStringLiteral("%");
    return {p, p, p};
}

// The left join keeps products whose brand is missing or unknown; an inner join would drop them
// from the search.
QString sqlProcProd() {
    return QStringLiteral(
        "SELECT p.codprod, p.descricao, p.qtestoque, m.marca FROM cadprod p "
        "LEFT JOIN cadmarcas m ON m.codmarca = p.CodMarca WHERE p.descricao LIKE ? ORDER BY p.descricao");
}

QVariantList parametrosProcProd(const QString& texto) {
    return {QStringLiteral("%") + escaparLike(texto.trimmed()) + QStringLiteral("%")};
}

// Fills Panel2 of the given form, which must not have a layout yet. The widgets belong to that
// panel, the model stays with the caller, and connecting the signals is left to the caller too.
TelaBusca montarTelaBusca(TfrmModelo* tela, const QString& prompt, ModeloGrade* modelo, const QString& nomeGrade) {
    TelaBusca t;
    auto* v = new QVBoxLayout(tela->Panel2);
    v->addWidget(rotulo(tela->Panel2, QStringLiteral("lblPrompt"), prompt));
    t.edit = campo(tela->Panel2, QStringLiteral("Edit1"));
    emMaiusculas(t.edit);
    v->addWidget(t.edit);
    t.grade = new Grade(tela->Panel2);
    t.grade->setObjectName(nomeGrade);
    t.grade->setModel(modelo);
    v->addWidget(t.grade);
    t.sair = botao(tela->Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    v->addWidget(t.sair, 0, Qt::AlignRight);
    return t;
}

namespace {
// Copies the created widgets into the form's own members through references, so it has to run
// before the constructors connect or use them.
void montarBusca(TfrmModelo* tela, const QString& prompt, QLineEdit*& edit, Grade*& grade, ModeloGrade* modelo,
                 QPushButton*& sair) {
    const TelaBusca t = montarTelaBusca(tela, prompt, modelo);
    edit = t.edit;
    grade = t.grade;
    sair = t.sair;
}

void carregar(ModeloGrade* m, Grade* g, const QString& sql, const QVariantList& valores) {
    carregarLista(m, sql, valores);
    // An empty result has no row 0 to select.
    if (m->linhas() > 0) g->selecionarLinha(0);
}
} // namespace

TfrmProcCliente::TfrmProcCliente(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmProcCliente"));
    setWindowTitle(QStringLiteral("PROCURAR CLIENTES"));
    resize(960, 500);
    qryCliente = new ModeloGrade(this);
    qryCliente->definirColunas(colunasProcCliente());
    montarBusca(this, QStringLiteral("DIGITE O NOME FANTASIA, RAZÃO SOCIAL OU CNPJ:"), Edit1, DBGrid1, qryCliente,
                btnSair);
    // Customers whose TP is "C" get yellow text, except on the selected row, which keeps the
    // grid's own colours.
    DBGrid1->definirRegraCor([this](int linha, bool selecionada) {
        CorLinha c;
        if (!selecionada && qryCliente->valor(linha, QStringLiteral("TP")).toString() == QStringLiteral("C"))
            c.texto = QColor(Qt::yellow);
        return c;
    });
    connect(Edit1, &QLineEdit::textChanged, this, protegido(this, &TfrmProcCliente::Edit1Change));
    connect(DBGrid1, &Grade::escolhido, this, protegido(this, &TfrmProcCliente::DBGrid1DblClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmProcCliente::btnSairClick));
    // Run once by hand because no text change has happened yet; it fills the list before the user
    // types.
    Edit1Change();
}

bool TfrmProcCliente::FormKeyDown(QKeyEvent* e) {
    // Down moves from the text box into the list. Once the list has the focus, the key goes on to
    // the base handling.
    if (e->key() == Qt::Key_Down && Edit1->hasFocus()) {
        DBGrid1->setFocus();
        return true;
    }
    return TfrmModelo::FormKeyDown(e);
}

void TfrmProcCliente::Edit1Change() {
    carregar(qryCliente, DBGrid1, sqlProcCliente(), parametrosProcCliente(Edit1->text()));
}

// The code is read first and the dialog accepted before the callback runs, so whatever the
// callback does happens after the choice is settled. With no callback set the dialog just closes.
void TfrmProcCliente::DBGrid1DblClick(int linha) {
    if (linha < 0 || linha >= qryCliente->linhas()) return;
    const int codcli = qryCliente->valor(linha, QStringLiteral("codcli")).toInt();
    accept();
    if (aoEscolher) aoEscolher(codcli);
}

void TfrmProcCliente::btnSairClick() { reject(); }

TfrmProcProd::TfrmProcProd(QLineEdit* destino, QWidget* dono) : TfrmModelo(dono), destino_(destino) {
    setObjectName(QStringLiteral("frmProcProd"));
    setWindowTitle(QStringLiteral("PROCURA ITENS"));
    resize(800, 500);
    qryProduto = new ModeloGrade(this);
    qryProduto->definirColunas({{QStringLiteral("codprod"), QStringLiteral("CÓDIGO"), 80},
            {QStringLiteral("descricao"), QStringLiteral("DESCRIÇÃO"), 360},
            {QStringLiteral("qtestoque"), QStringLiteral("ESTOQUE"), 90},
            {QStringLiteral("marca"), QStringLiteral("MARCA"), 160}});
    qryProduto->definirFormatoNumero(FormatoNumero::Valores);
    montarBusca(this, QStringLiteral("DIGITE A DESCRIÇÃO DO PRODUTO"), Edit1, DBGrid1, qryProduto, btnSair);
    connect(Edit1, &QLineEdit::textChanged, this, protegido(this, &TfrmProcProd::Edit1Change));
    connect(DBGrid1, &Grade::escolhido, this, protegido(this, &TfrmProcProd::DBGrid1DblClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmProcProd::btnSairClick));
    // As in the customer dialog, the first list is loaded with the box still empty.
    Edit1Change();
}

bool TfrmProcProd::FormKeyDown(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return true; // no key of its own
    if (e->key() == Qt::Key_Down && Edit1->hasFocus()) {
        DBGrid1->setFocus();
        return true;
    }
    return TfrmModelo::FormKeyDown(e);
}

void TfrmProcProd::Edit1Change() {
    carregar(qryProduto, DBGrid1, sqlProcProd(), parametrosProcProd(Edit1->text()));
}

void TfrmProcProd::DBGrid1DblClick(int linha) {
    if (linha < 0 || linha >= qryProduto->linhas()) return;
    // A null target is allowed and then nothing is handed over. Otherwise setText emits the
    // target's textChanged, so its handlers run before accept closes this dialog.
    if (destino_) destino_->setText(qryProduto->valor(linha, QStringLiteral("codprod")).toString());
    accept();
}

void TfrmProcProd::btnSairClick() { reject(); }

} // namespace telvara

// The base screens' builders: names, captions, arrangement and behaviour of
// the controls every screen builds with them.
#include "screens/base/ComponentesTela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;

namespace {

// Row and column of a widget in the grid ("-1,-1" when it is not there).
QString posicao(QGridLayout* g, QWidget* w) {
    const int i = g->indexOf(w);
    if (i < 0) return QStringLiteral("-1,-1");
    int linha = 0, coluna = 0, l = 0, c = 0;
    // The spans go into l and c and are dropped, so a widget that covers several cells is reported
    // by its top left one.
    g->getItemPosition(i, &linha, &coluna, &l, &c);
    return QStringLiteral("%1,%2").arg(linha).arg(coluna);
}

// A missing label gives a marker with its name, such as "<sem lblTituloCodigo>", so the comparison
// fails with a readable text instead of a null dereference.
QString textoDe(QWidget* pai, const char* nome) {
    auto* l = pai->findChild<QLabel*>(QString::fromLatin1(nome));
    return l ? l->text() : QStringLiteral("<sem %1>").arg(QString::fromLatin1(nome));
}

} // namespace

TEST(ComponentesTela, EntradaDeProdutoNumaLinha) {
    QWidget tela;
    const EntradaProduto e = entradaProduto(&tela, {});
    // From here tela owns the grid and deletes it, so the test frees nothing by hand.
    tela.setLayout(e.grade);
    EXPECT_EQ(e.codigo->objectName(), "edtCodProd");
    EXPECT_EQ(e.codigo->text(), "0");
    EXPECT_EQ(e.quantidade->objectName(), "edtQt");
    EXPECT_EQ(e.quantidade->text(), "1,00");
    EXPECT_EQ(e.serial, nullptr);
    EXPECT_EQ(e.inserir->objectName(), "btnInserir");
    EXPECT_EQ(e.inserir->text(), "INSERIR");
    // Compares pointers: the label found by name must be the very widget handed back in the
    // struct.
    EXPECT_EQ(tela.findChild<QLabel*>("lblEstoque"), e.estoque);
    // Without a serial the seven controls share grid row 1, in columns 0 to 6.
    const QList<std::pair<QWidget*, const char*>> ordem = {
        {e.codigo, "1,0"}, {e.quantidade, "1,1"}, {e.descricao, "1,2"}, {e.und, "1,3"},
        {e.ref, "1,4"},    {e.estoque, "1,5"},    {e.inserir, "1,6"}};
    for (const auto& [w, onde] : ordem) EXPECT_EQ(posicao(e.grade, w), onde) << w->objectName().toStdString();
    EXPECT_EQ(textoDe(&tela, "lblTituloCodigo"), "CÓDIGO");
    EXPECT_EQ(textoDe(&tela, "lblTituloQuantidade"), "QUANTIDADE");
    EXPECT_EQ(textoDe(&tela, "lblTituloEstoque"), "ESTOQUE");
}

TEST(ComponentesTela, EntradaDeProdutoComSerialEmDuasLinhas) {
    QWidget tela;
    // The suffix ends the label names, as in lblUndTroca, while the names of the inputs and the
    // button are given whole. Distinct names matter because findChild returns a single match by
    // name.
    const EntradaProduto e = entradaProduto(&tela, {.codigo = "edtCodTroca", .quantidade = "edtQtTroca",
                                                    .serial = "edtSerialTroca", .inserir = "btnInserirTroca",
                                                    .sufixo = "Troca"});
    tela.setLayout(e.grade);
    ASSERT_NE(e.serial, nullptr);
    EXPECT_EQ(e.serial->objectName(), "edtSerialTroca");
    EXPECT_EQ(e.descricao->objectName(), "lblDescricaoTroca");
    EXPECT_EQ(e.und->objectName(), "lblUndTroca");
    EXPECT_EQ(e.ref->objectName(), "lblRefTroca");
    EXPECT_EQ(textoDe(&tela, "lblTituloSerialTroca"), "SERIAL/Nº CONTROLE");
    // With a serial, the quantity leaves row 1 for column 0 of row 3, beside the serial and the
    // button, and the product labels each move one column to the left.
    const QList<std::pair<QWidget*, const char*>> ordem = {
        {e.codigo, "1,0"}, {e.descricao, "1,1"}, {e.und, "1,2"}, {e.ref, "1,3"}, {e.estoque, "1,4"},
        {e.quantidade, "3,0"}, {e.serial, "3,1"}, {e.inserir, "3,4"}};
    for (const auto& [w, onde] : ordem) EXPECT_EQ(posicao(e.grade, w), onde) << w->objectName().toStdString();
    // The serial: capitals as typed, at most 30 characters.
    tela.show();
    e.serial->setFocus();
    QTest::keyClicks(e.serial, "ab-12");
    EXPECT_EQ(e.serial->text(), "AB-12");
    // The field already holds the 5 characters of "AB-12", so 25 of the 40 typed fit and the other
    // 15 are refused.
    QTest::keyClicks(e.serial, QString(40, u'x'));
    EXPECT_EQ(e.serial->text().size(), 30);
}

TEST(ComponentesTela, LegendaNasCoresDasLinhas) {
    QWidget tela;
    // The first colour is the background and the second the text. The last argument asks for bold
    // and may be left out, as in the call at the end, which gives normal weight.
    QLabel* l = legenda(&tela, "lblAtrasado", "ATRASADO", Qt::red, Qt::yellow, true);
    EXPECT_EQ(l->objectName(), "lblAtrasado");
    EXPECT_EQ(l->text(), "ATRASADO");
    EXPECT_EQ(l->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    // Without this flag Qt leaves a child label's background to its parent, and the Window colour
    // would not be painted.
    EXPECT_TRUE(l->autoFillBackground());
    EXPECT_TRUE(l->font().bold());
    EXPECT_FALSE(legenda(&tela, "lblBaixa", "PRIODADE BAIXA", Qt::white, Qt::black)->font().bold());
}

TEST(ComponentesTela, CamposListasECaixas) {
    QWidget tela;
    QComboBox* c = lista(&tela, "cbFiltro", {"ABERTO", "FECHADO"});
    EXPECT_EQ(c->objectName(), "cbFiltro");
    EXPECT_EQ(c->count(), 2);
    EXPECT_EQ(c->currentText(), "ABERTO");
    QCheckBox* x = caixaMarcacao(&tela, "chkTLS", "TLS", true);
    EXPECT_EQ(x->objectName(), "chkTLS");
    EXPECT_TRUE(x->isChecked());
    EXPECT_FALSE(caixaMarcacao(&tela, "chkSSL", "SSL")->isChecked());
    QLineEdit* somente = campoSomenteLeitura(&tela, "edtCodEquipamento");
    EXPECT_TRUE(somente->isReadOnly());
    QLineEdit* filtro = campoMaiusculas(&tela, "Edit1");
    tela.show();
    filtro->setFocus();
    QTest::keyClicks(filtro, "posto beta");
    EXPECT_EQ(filtro->text(), "POSTO BETA");
}

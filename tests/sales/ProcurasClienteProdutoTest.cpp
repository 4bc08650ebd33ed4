// The customer and product searches of the sales screen: what they list as
// the user types, and what a pick (or closing without one) hands back.
#include "sales/TfrmProcCli3.h"
#include "sales/TfrmProcProd2.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"
#include "tests/support/TabelasCadastro.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace telvara;
using namespace telvara::teste;
using namespace telvara::vendas;

namespace {

// Reads one column of the list's model from top to bottom as integers, so a comparison with it
// checks the order of the rows as well as which rows are there. It takes either dialog, since both
// expose qryLista; an empty list gives an empty QList.
template <class T>
QList<int> codigos(T& tela, const QString& campo) {
    QList<int> r;
    for (int i = 0; i < tela.qryLista->linhas(); ++i) r << tela.qryLista->valor(i, campo).toInt();
    return r;
}

// ASSERT_TRUE returns only from this helper, which is why it is void. If the window never becomes
// active the failure is recorded, but the calling test still goes on.
void mostrarAtivo(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

class ProcuraClientesTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        inserir(ClienteTeste{.codcli = 1, .cliente = QStringLiteral("AUTO POSTO ALFA"),
                             .fantasia = QStringLiteral("POSTO DO ZE"), .cnpj = QStringLiteral("11.222.333/0001-81")});
        inserir(ClienteTeste{.codcli = 2, .cliente = QStringLiteral("BETA COMBUSTIVEIS"),
                             .fantasia = QStringLiteral("REDE BETA"), .cnpj = QStringLiteral("44.555.666/0001-00")});
        // Customers 3 and 4 carry the characters that LIKE treats specially: percent and
        // underscore here, and a single backslash in the next one (written twice only for the C++
        // literal).
        inserir(ClienteTeste{.codcli = 3, .cliente = QStringLiteral("POSTO 100% GASOLINA"),
                             .fantasia = QStringLiteral("CEM_POR_CENTO"), .cnpj = QStringLiteral("77.888.999/0001-10")});
        inserir(ClienteTeste{.codcli = 4, .cliente = QStringLiteral("POSTO BARRA\\SUL"),
                             .fantasia = QStringLiteral("BARRA"), .cnpj = QStringLiteral("12.121.212/0001-12")});
        // Inactive ones, that match the same texts.
        inserir(ClienteTeste{.codcli = 5, .cliente = QStringLiteral("AUTO POSTO ALFA II"),
                             .fantasia = QStringLiteral("POSTO DO ZE II"), .cnpj = QStringLiteral("11.222.333/0002-62"),
                             .ativo = QStringLiteral("N")});
        // An empty ativo is inactive too: the list must take the active ones, not merely leave out
        // 'N'.
        inserir(ClienteTeste{.codcli = 6, .cliente = QStringLiteral("BETA VELHO 100% FECHADO"),
                             .fantasia = QStringLiteral("REDE BETA"), .cnpj = QStringLiteral("44.555.666/0009-00"),
                             .ativo = QStringLiteral("")});
    }
};

TEST_F(ProcuraClientesTeste, ListaSoAtivosQueContemOTexto) {
    struct Caso {
        QString texto;
        QList<int> esperado; // ordered by name
    };
    // Each text may match in the name, the trade name or the CNPJ. AUTO%ALFA is there because,
    // read as a wildcard, it would match customer 1, AUTO POSTO ALFA; read as plain text it
    // matches nobody.
    const Caso casos[] = {
        {QString(), {1, 2, 3, 4}},
        {QStringLiteral("ALFA"), {1}},                     // name
        {QStringLiteral("DO ZE"), {1}},                    // trade name
        {QStringLiteral("REDE BETA"), {2}},                // trade name, inactive one left out
        {QStringLiteral("333/0001"), {1}},                 // CNPJ, anywhere
        {QStringLiteral("0001"), {1, 2, 3, 4}},
        {QStringLiteral("100%"), {3}},                     // '%' is a letter, not a wildcard
        {QStringLiteral("100%F"), {}},
        {QStringLiteral("CEM_POR"), {3}},                  // '_' too
        {QStringLiteral("ALF_"), {}},                      // unescaped, it would match ALFA
        {QStringLiteral("AUTO%ALFA"), {}},
        {QStringLiteral("A\\S"), {4}},                     // and the backslash
        {QStringLiteral("FECHADO"), {}},                   // only an inactive one matches
        {QStringLiteral("NINGUEM"), {}},
    };
    TfrmProcCli3 tela;
    mostrarAtivo(tela);
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("PROCURA CLIENTES"));
    // Checked before anything is typed, so it is the opening of the dialog that fills the list.
    EXPECT_EQ(codigos(tela, QStringLiteral("codcli")), (QList<int>{1, 2, 3, 4})) << "every active customer at opening";
    for (const Caso& c : casos) {
        // One dialog serves all the cases, so digitar has to replace the previous text. The check
        // on Edit1 shows that it did, before the list is compared.
        digitar(tela.Edit1, c.texto);
        EXPECT_EQ(tela.Edit1->text(), c.texto);
        EXPECT_EQ(codigos(tela, QStringLiteral("codcli")), c.esperado) << c.texto.toStdString();
    }
}

TEST_F(ProcuraClientesTeste, TextoDigitadoEmMinusculasViraMaiusculas) {
    TfrmProcCli3 tela;
    mostrarAtivo(tela);
    tela.Edit1->setFocus();
    // Typed key by key in lower case. Customer 6 also contains BETA but is inactive, so only 2 is
    // left.
    teclar(tela.Edit1, QStringLiteral("beta"));
    EXPECT_EQ(tela.Edit1->text(), QStringLiteral("BETA"));
    EXPECT_EQ(codigos(tela, QStringLiteral("codcli")), QList<int>{2});
}

TEST_F(ProcuraClientesTeste, EscolhaDevolveOClienteDaLinha) {
    struct Caso {
        const char* nome;
        bool duploClique; // otherwise a click on the row and Enter
        QString texto;
        // Counted from 0 within the filtered list. POSTO leaves customers 1, 3 and 4, so row 1 is
        // customer 3; with no text, row 1 is customer 2.
        int linha;
        std::optional<int> esperado;
    };
    const Caso casos[] = {
        {"duplo_clique_segunda_linha", true, QString(), 1, 2},
        {"enter_na_linha", false, QStringLiteral("POSTO"), 1, 3},
        {"seta_para_baixo_e_enter", false, QStringLiteral("BARRA"), 0, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Registered before procurarCliente is called, because that call returns only the final
        // choice: the dialog has to be operated from this callback while the call is still
        // running.
        auto espera = quandoAbrir<TfrmProcCli3>([&c](TfrmProcCli3* t) {
            digitar(t->Edit1, c.texto);
            if (c.duploClique) {
                // The case name also selects the path: without a double click, a name that starts
                // with "seta" goes by the keyboard and any other one clicks the row. Renaming a
                // case can therefore change what it tests.
                duploCliqueLinha(t->RzDBGrid1, c.linha);
            } else if (QString::fromLatin1(c.nome).startsWith(QLatin1String("seta"))) {
                // Down in the text box must hand the focus to the grid. Return then picks the
                // current row without any click, here the only one that BARRA leaves.
                QTest::keyClick(t->Edit1, Qt::Key_Down);
                EXPECT_TRUE(t->RzDBGrid1->hasFocus());
                QTest::keyClick(t->RzDBGrid1, Qt::Key_Return);
            } else {
                clicarLinha(t->RzDBGrid1, c.linha, 2);
                QTest::keyClick(t->RzDBGrid1, Qt::Key_Return);
            }
        });
        QWidget dono;
        EXPECT_EQ(procurarCliente(&dono), c.esperado);
        EXPECT_TRUE(espera->liberada());
        // The global pointer must be empty again after each pick, so no case starts with the
        // dialog of the one before.
        EXPECT_TRUE(frmProcCli3.isNull());
    }
}

TEST_F(ProcuraClientesTeste, FecharSemEscolherNaoDevolveNada) {
    // Both ways out are tried, Escape and the exit button, and they must give the same result.
    for (const bool porEsc : {true, false}) {
        int chamadas = 0;
        auto espera = quandoAbrir<TfrmProcCli3>([porEsc, &chamadas](TfrmProcCli3* t) {
            // Counts the calls of the pick hook, which must stay at zero even though a row gets
            // clicked.
            t->aoEscolher = [&chamadas](int) { ++chamadas; };
            digitar(t->Edit1, QStringLiteral("ALFA"));
            // A row is made current before closing, so the empty result shows that a selected row
            // alone is not a pick.
            clicarLinha(t->RzDBGrid1, 0);
            if (porEsc) teclar(t, Qt::Key_Escape);
            else clicar(t->btnSair);
        });
        EXPECT_EQ(procurarCliente(nullptr), std::nullopt) << porEsc;
        EXPECT_TRUE(espera->liberada());
        EXPECT_EQ(chamadas, 0);
    }
}

class ProcuraProdutoTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        executarSql(QStringLiteral("INSERT INTO cadmarcas (codmarca, marca) VALUES (1, 'GERDAU'), (2, 'WAYNE')"));
        // Product 121 has excluido 'S' and is still expected in the lists. Brand codes 0 and 9
        // have no row in cadmarcas, so products 121 and 124 are listed only if the search keeps
        // products without a brand.
        executarSql(QStringLiteral(
            "INSERT INTO cadprod (codprod, descricao, qtestoque, punit, CodMarca, excluido, materiaprima, TabPreco) VALUES "
            "(120, 'PARAFUSO SEXTAVADO', 10, 2.5, 1, 'N', 'N', 'S'),"
            "(121, 'PARAFUSO INOX', -2, 3.75, 0, 'S', 'N', 'N'),"
            "(122, 'BICO AUTOMATICO', 4, 1234.5, 2, 'N', 'N', 'S'),"
            "(123, 'ABRACADEIRA 50%_OFF', 0, 9, 2, 'N', 'N', 'S'),"
            "(124, 'ABRACADEIRA 50X', 5, 8, 9, 'N', 'N', 'S'),"
            "(125, 'LUVA PA', 1, 1, 1, 'N', 'N', 'S')"));
    }
};

TEST_F(ProcuraProdutoTeste, ListaPelaDescricaoComMarcaEstoqueEPreco) {
    struct Caso {
        QString texto;
        QList<int> esperado; // ordered by description
    };
    // Read as a wildcard, 50% would also bring 124, ABRACADEIRA 50X. AUTOMATICA shares every piece
    // of three with AUTOMATICO except the last, ICA against ICO, so matching most of the pieces is
    // not enough.
    const Caso casos[] = {
        {QString(), {123, 124, 122, 125, 121, 120}},
        {QStringLiteral("O"), {123, 122, 121, 120}},          // one letter: no piece of three
        {QStringLiteral("PA"), {125, 121, 120}},
        {QStringLiteral("PARAFUSO"), {121, 120}},             // through the pieces of three
        {QStringLiteral("SO SEX"), {120}},
        {QStringLiteral("50%"), {123}},                       // '%' is a letter
        {QStringLiteral("50%_"), {123}},
        {QStringLiteral("0_O"), {}},
        {QStringLiteral("AUTOMATICA"), {}},
    };
    TfrmProcProd2 tela;
    mostrarAtivo(tela);
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("PROCURA PRODUTO"));
    for (const Caso& c : casos) {
        digitar(tela.Edit1, c.texto);
        EXPECT_EQ(codigos(tela, QStringLiteral("codprod")), c.esperado) << c.texto.toStdString();
    }
    // BICO leaves only product 122, so row 0 below is known to be that one. The ASSERT stops the
    // test before a row that isn't there is read.
    digitar(tela.Edit1, QStringLiteral("BICO"));
    ASSERT_EQ(tela.qryLista->linhas(), 1);
    const ModeloGrade& m = *tela.qryLista;
    QStringList titulos;
    for (int c = 0; c < m.columnCount(); ++c) titulos << m.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("ESTOQUE"),
                                    QStringLiteral("MARCA"), QStringLiteral("PREÇO")}));
    EXPECT_EQ(m.texto(0, 3), QStringLiteral("WAYNE"));
    // texto gives what the grid shows, 1234.5 with a point for thousands and a comma for decimals,
    // while valor on the next line gives the bare number.
    EXPECT_EQ(m.texto(0, 4), QStringLiteral("1.234,50"));
    EXPECT_EQ(m.valor(0, QStringLiteral("QTESTOQUE")).toDouble(), 4.0);
    digitar(tela.Edit1, QStringLiteral("50X"));
    ASSERT_EQ(tela.qryLista->linhas(), 1);
    EXPECT_EQ(m.texto(0, 3), QString()) << "a brand code without a brand row shows no brand";
}

TEST_F(ProcuraProdutoTeste, EscolhaDevolveOProdutoEFecharNaoDevolveNada) {
    auto espera = quandoAbrir<TfrmProcProd2>([](TfrmProcProd2* t) {
        digitar(t->Edit1, QStringLiteral("ABRACADEIRA"));
        // ABRACADEIRA lists 123 and then 124 by description, so row 1 is 124.
        clicarLinha(t->RzDBGrid1, 1, 1);
        QTest::keyClick(t->RzDBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(procurarProduto(nullptr), std::optional<int>(124));
    EXPECT_TRUE(espera->liberada());

    // The first wait has been checked by now, so the variable can take the second one. This time a
    // row is clicked and Escape closes the dialog, which must give nothing.
    espera = quandoAbrir<TfrmProcProd2>([](TfrmProcProd2* t) {
        digitar(t->Edit1, QStringLiteral("BICO"));
        clicarLinha(t->RzDBGrid1, 0);
        teclar(t, Qt::Key_Escape);
    });
    EXPECT_EQ(procurarProduto(nullptr), std::nullopt);
    EXPECT_TRUE(espera->liberada());
    EXPECT_TRUE(frmProcProd2.isNull());
}

} // namespace

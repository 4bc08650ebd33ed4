// The shared list: loading, formats, title sort, pick, colours.
#include "core/BancoDados.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

using namespace telvara;
using namespace telvara::teste;

namespace {

// Gives each test its own table of four rows and a visible grid showing them. Rows are read in two
// ways: texto(row, column) gives the formatted text of a column, valor(row, field name) the value
// of a field that was read, shown or not.
class GradeTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        executarSql(QStringLiteral("CREATE TABLE item (cod INT PRIMARY KEY, nome VARCHAR(40), "
                                   "preco DECIMAL(15,4), tipo CHAR(1), dt DATE)"));
        // The rows differ so that the rules can be told apart: 1 and 4 share a price (ties),
        // 'apagador' is lower case (text order), 3 has no date (empty values) and 2 has a negative
        // price.
        executarSql(QStringLiteral(
            "INSERT INTO item VALUES (1, 'CANETA', 1234.5, 'S', '2024-02-29'), "
            "(2, 'apagador', -3, 'N', '2023-01-01'), (3, 'BORRACHA', 0.5, 'S', NULL), "
            "(4, 'ABACO', 1234.5, 'N', '2025-12-31')"));
        modelo = new ModeloGrade(&grade);
        modelo->definirColunas({{QStringLiteral("cod"), QStringLiteral("CÓDIGO")},
                                {QStringLiteral("nome"), QStringLiteral("NOME")},
                                {QStringLiteral("preco"), QStringLiteral("PREÇO")},
                                {QStringLiteral("dt"), QStringLiteral("DATA")},
                                {QStringLiteral("cod"), QStringLiteral("OCULTA"), 0, true}});
        // Ordering by cod fixes the starting point: row index i holds cod i + 1 until something
        // sorts or filters.
        Consulta q(QStringLiteral("SELECT cod, nome, preco, tipo, dt FROM item ORDER BY cod"));
        q.exigir();
        EXPECT_EQ(modelo->carregar(q), 4);
        grade.setModel(modelo);
        grade.resize(600, 300);
        grade.show();
    }
    // Reads the column from top to bottom as it stands now, so the result reflects the current
    // format, sort and filter.
    QStringList coluna(int c) {
        QStringList r;
        for (int i = 0; i < modelo->rowCount(); ++i) r.append(modelo->texto(i, c));
        return r;
    }
    Grade grade;
    ModeloGrade* modelo = nullptr;
};

} // namespace

TEST_F(GradeTeste, CarregaEFormata) {
    EXPECT_EQ(modelo->rowCount(), 4);
    EXPECT_EQ(modelo->columnCount(), 5);
    EXPECT_TRUE(grade.isColumnHidden(4));
    EXPECT_EQ(modelo->headerData(2, Qt::Horizontal).toString(), QStringLiteral("PREÇO"));
    EXPECT_EQ(modelo->valor(1, QStringLiteral("TIPO")).toString(), QStringLiteral("N")) << "fields not shown are kept";
    EXPECT_EQ(modelo->texto(0, 3), QStringLiteral("29/02/2024"));
    EXPECT_EQ(modelo->texto(2, 3), QString());

    EXPECT_EQ(coluna(2), (QStringList{"1234,5", "-3", "0,5", "1234,5"})) << "unformatted: as read, decimal comma";
    // Changes the text of rows already loaded, with no new read. The next call replaces this
    // format, and the two differ in the thousands point: 1.234,50 against 1234,50.
    formatarModelos(&grade, FormatoNumero::Valores); // FormatarValores
    EXPECT_EQ(coluna(2), (QStringList{"1.234,50", "-3,00", "0,50", "1.234,50"}));
    formatarModelos(&grade, FormatoNumero::ValoresSimples);
    EXPECT_EQ(coluna(2), (QStringList{"1234,50", "-3,00", "0,50", "1234,50"}));
}

TEST_F(GradeTeste, TituloOrdenaAscendenteDepoisDescendente) {
    grade.selecionarLinha(3);
    QHeaderView* h = grade.horizontalHeader();
    auto clicar = [&](int c) {
        // Header clicks are handled in its viewport, and sectionViewportPosition gives the
        // section's left edge there; 5 pixels more lands inside it.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(c) + 5, 5));
    };
    clicar(1);
    EXPECT_EQ(coluna(1), (QStringList{"ABACO", "apagador", "BORRACHA", "CANETA"})) << "case does not split the order";
    EXPECT_EQ(grade.linhaAtual(), 0) << "moves to the first row";
    clicar(1);
    EXPECT_EQ(coluna(1), (QStringList{"CANETA", "BORRACHA", "apagador", "ABACO"}));
    clicar(1);
    EXPECT_EQ(coluna(1).first(), QStringLiteral("ABACO")) << "descending goes back to ascending";

    // Numbers sort as numbers; equal keys keep the order as loaded.
    clicar(2);
    EXPECT_EQ(coluna(0), (QStringList{"2", "3", "1", "4"}));
    clicar(2);
    // Not a plain reversal of the ascending order, which would give 4, 1, 3, 2: cods 1 and 4 tie
    // at 1234.5 and stay as loaded.
    EXPECT_EQ(coluna(0), (QStringList{"1", "4", "3", "2"}));
    // Another column starts ascending again.
    clicar(3);
    EXPECT_EQ(coluna(0), (QStringList{"3", "2", "1", "4"})) << "empty dates first, then by date";
    EXPECT_EQ(modelo->valor(0, QStringLiteral("cod")).toInt(), 3) << "values follow the sorted rows";
}

TEST_F(GradeTeste, EscolhaPorDuploCliqueEEnter) {
    QSignalSpy escolhas(&grade, &Grade::escolhido);
    grade.selecionarLinha(2);
    grade.setFocus();
    QTest::keyClick(&grade, Qt::Key_Return);
    ASSERT_EQ(escolhas.size(), 1);
    // The signal carries the row index as shown, not the cod: row 2 here is cod 3.
    EXPECT_EQ(escolhas[0][0].toInt(), 2);
    // visualRect answers in viewport coordinates, which is why the clicks go to grade.viewport()
    // and not to the grid itself.
    const QRect r = grade.visualRect(modelo->index(1, 1));
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(escolhas.size(), 1) << "a single click does not pick";
    QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_EQ(escolhas.size(), 2);
    EXPECT_EQ(escolhas[1][0].toInt(), 1);
}

TEST_F(GradeTeste, RegraDeCorPorLinha) {
    // The rule gets a row and its selection state and returns the style. Row 1 is type N: yellow
    // while unselected, then bold with no background once selected. Row 0 is type S and has no
    // background either way. The lambda captures this, so it relies on the fixture, which also
    // holds the grid.
    grade.definirRegraCor([this](int linha, bool selecionada) {
        CorLinha c;
        if (modelo->valor(linha, QStringLiteral("tipo")).toString() == QLatin1String("N") && !selecionada)
            c.fundo = QColor(Qt::yellow);
        c.negrito = selecionada;
        return c;
    });
    grade.selecionarLinha(0);
    EXPECT_FALSE(grade.corDaLinha(0).fundo.has_value());
    EXPECT_TRUE(grade.corDaLinha(0).negrito);
    EXPECT_EQ(grade.corDaLinha(1).fundo, QColor(Qt::yellow));
    grade.selecionarLinha(1);
    EXPECT_FALSE(grade.corDaLinha(1).fundo.has_value()) << "the rule sees the selection";
    EXPECT_FALSE(grade.corDaLinha(0).negrito);
}

TEST_F(GradeTeste, FiltroPorTextoSobreAsLinhasLidas) {
    EXPECT_EQ(modelo->filtrarPorTexto(QStringLiteral("nome"), QStringLiteral("A")), 4);
    EXPECT_EQ(modelo->filtrarPorTexto(QStringLiteral("nome"), QStringLiteral("ca")), 1) << "case does not matter";
    EXPECT_EQ(modelo->valor(0, QStringLiteral("cod")).toInt(), 1);
    // A filter starts from all the rows read, not from those left by the one before: "ca" had kept
    // just CANETA, yet "AB" finds ABACO.
    EXPECT_EQ(modelo->filtrarPorTexto(QStringLiteral("nome"), QStringLiteral("AB")), 1);
    EXPECT_EQ(modelo->filtrarPorTexto(QStringLiteral("nome"), QStringLiteral("ÁBACO")), 1) << "accents do not matter";
    EXPECT_EQ(modelo->filtrarPorTexto(QStringLiteral("cod"), QStringLiteral("3")), 1) << "numbers as their text";
    modelo->filtrarPorTexto(QStringLiteral("nome"), QStringLiteral("R"));
    EXPECT_EQ(coluna(0), (QStringList{"2", "3"}));
    modelo->filtrarPorTexto(QStringLiteral("nome"), QStringLiteral("A"));
    grade.ordenarPorTitulo(2);
    EXPECT_EQ(coluna(0), (QStringList{"2", "3", "1", "4"}));
    modelo->filtrarPorTexto(QStringLiteral("nome"), QStringLiteral("C"));
    // The new filter drops the sort: keeping the price order from above would have given 3, 1, 4.
    EXPECT_EQ(coluna(0), (QStringList{"1", "3", "4"})) << "in the order as read";
    grade.ordenarPorTitulo(1);
    EXPECT_EQ(coluna(1), (QStringList{"ABACO", "BORRACHA", "CANETA"})) << "sorts the rows shown";
    modelo->limparFiltro();
    EXPECT_EQ(modelo->rowCount(), 4);
    EXPECT_EQ(modelo->linhasCarregadas(), 4);
}

// A list big enough to be looked through in slices side by side narrows to
// the same rows, in the order as loaded, as a row-by-row look; over several
// fields a row is shown when any of them holds the text.
TEST(GradeGrande, FiltroEmFatiasDaAsMesmasLinhasNaOrdem) {
    const QStringList palavras = {"AÇÃO", "acao", "Coração", "PORCA", "50%_OFF", "válvula", "VALVULA", "bico"};
    LinhasLidas l;
    l.campos = {"descricao", "codigo"};
    l.numerico = {false, false};
    const int n = 90001;
    // dados is one flat list, row after row in the order of campos, so linhas must match the
    // number of pairs pushed. The code i * 3 is different in every row and so identifies it in the
    // comparison below.
    for (int i = 0; i < n; ++i) {
        l.dados.push_back(QStringLiteral("%1 %2").arg(palavras.at(i % palavras.size())).arg(i));
        l.dados.push_back(i * 3);
    }
    l.linhas = n;
    ModeloGrade m;
    m.definirColunas({{"descricao", "DESCRIÇÃO"}, {"codigo", "CÓDIGO"}});
    ASSERT_EQ(m.adotar(std::move(l)), n);
    // mostra works out from the row index alone whether the row should be shown, independently of
    // the model's own text comparison.
    struct Caso {
        QStringList campos;
        QString texto;
        std::function<bool(int)> mostra;
    };
    // i % 8 picks the word. "ação" fits words 0 to 2, since case and accents are ignored; "ORAC"
    // fits Coração but not PORCA; "%_o" is taken literally, not as wildcards; "777" over two
    // fields finds row 259 by its code, 259 * 3 = 777, although its description is "PORCA 259".
    const QList<Caso> casos = {
        {{"descricao"}, "ação", [&](int i) { return i % 8 < 3; }},
        {{"descricao"}, "ORAC", [&](int i) { return i % 8 == 2; }},
        {{"descricao"}, "valvula 9", [&](int i) { return i % 8 >= 5 && i % 8 <= 6 && QString::number(i).startsWith('9'); }},
        {{"descricao"}, "%_o", [&](int i) { return i % 8 == 4; }},
        {{"descricao", "codigo"}, "777", [&](int i) {
             return QString::number(i).contains("777") || QString::number(i * 3).contains("777");
         }},
        {{"descricao"}, "", [](int) { return true; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        std::vector<int> esperado;
        for (int i = 0; i < n; ++i)
            if (c.mostra(i)) esperado.push_back(i * 3);
        EXPECT_EQ(m.filtrarPorTexto(c.campos, c.texto), static_cast<int>(esperado.size()));
        std::vector<int> mostrados;
        for (int i = 0; i < m.linhas(); ++i) mostrados.push_back(m.valor(i, "codigo").toInt());
        EXPECT_EQ(mostrados, esperado);
    }
}

// The row a screen reads when the current row changes is the row the user
// moved to, whatever moved it: a click, a double click, the keys or the code.
TEST_F(GradeTeste, LinhaAtualSegueOCursorEmTodoCaminho) {
    QList<int> lidas;  // what linhaAtual() says while the current row changes
    QList<int> sinais; // what linhaAtualMudou carries
    // Has to be connected after setModel (done in SetUp), which gives the view a new selection
    // model. On a mouse press Qt moves the current row before it updates the selection, so
    // linhaAtual() must follow the cursor rather than the highlight to be right at this moment.
    QObject::connect(grade.selectionModel(), &QItemSelectionModel::currentRowChanged, &grade,
            [&] { lidas << grade.linhaAtual(); });
    QObject::connect(&grade, &Grade::linhaAtualMudou, &grade, [&](int linha) {
        sinais << linha;
        if (linha >= 0)
            EXPECT_TRUE(grade.selectionModel()->isRowSelected(linha, {})) << "the row is highlighted by then";
    });
    grade.selecionarLinha(0);
    auto centro = [&](int linha) { return grade.visualRect(modelo->index(linha, 1)).center(); };

    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, centro(2));
    EXPECT_EQ(grade.linhaAtual(), 2);
    QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, centro(3));
    EXPECT_EQ(grade.linhaAtual(), 3);
    grade.setFocus();
    QTest::keyClick(&grade, Qt::Key_Up);
    EXPECT_EQ(grade.linhaAtual(), 2);
    QTest::keyClick(&grade, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grade.linhaAtual(), 0);
    grade.selecionarLinha(1);
    // In order: code, click, double click, Up, Ctrl+Home, code. The double click leaves one entry,
    // because its second press stays on the same row.
    EXPECT_EQ(lidas, (QList<int>{0, 2, 3, 2, 0, 1}));
    EXPECT_EQ(sinais, (QList<int>{0, 2, 3, 2, 0, 1}));

    // Ctrl and a click on the highlighted row leaves it current and highlighted.
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, Qt::ControlModifier, centro(1));
    EXPECT_EQ(grade.linhaAtual(), 1);
    // Ctrl with a click normally toggles a selected row off in Qt.
    EXPECT_TRUE(grade.selectionModel()->isRowSelected(1, {}));
    // No row at all: -1, and the signal says so.
    grade.selecionarLinha(-1);
    EXPECT_EQ(grade.linhaAtual(), -1);
    EXPECT_EQ(sinais.last(), -1);
}

/*
 * Exports suppliers to a workbook and checks the result by opening the zip and reading its XML,
 * without a spreadsheet library on the reading side. The fixture's lista runs the query that the
 * exporter walks through, parte extracts one XML part and celulas turns a sheet into a map from
 * cell reference to text. The first two tests call gravar directly; the last goes through
 * exportar, with its file choice, progress bar and the hook that opens the finished file.
 */
#include "payables/ExportacaoFornecedores.h"

#include "tests/support/BancoDeTeste.h"
#include "tests/support/LeituraPdf.h"

#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::pagar;
using namespace telvara::teste;

namespace {

// One part of a workbook, as the zip holds it.
QString parte(const QString& arquivo, const QString& nome) {
    // The -p option makes unzip write the entry to standard output, so nothing is unpacked on
    // disk. The program has to be installed where the tests run.
    return rodarPrograma(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, nome});
}

// The text of every cell of a sheet, by reference ("C2" -> "POSTO SUL LTDA").
QMap<QString, QString> celulas(const QString& xml) {
    // The text stays as it is in the XML, entities included, so expectations are written escaped:
    // "A & B" is compared as "A &amp; B". A cell without a text element is kept with an empty
    // string, while one absent from the sheet has no key, which is why the tests use contains to
    // prove a cell was not written.
    QMap<QString, QString> r;
    static const QRegularExpression c(QStringLiteral(R"x(<c r="([A-Z]+[0-9]+)"[^>]*>(.*?)</c>)x"));
    static const QRegularExpression t(QStringLiteral(R"x(<t[^>]*>(.*?)</t>)x"));
    for (auto m = c.globalMatch(xml); m.hasNext();) {
        const auto x = m.next();
        const auto tx = t.match(x.captured(2));
        r.insert(x.captured(1), tx.hasMatch() ? tx.captured(1) : QString());
    }
    return r;
}

class ExportacaoFornecedoresTest : public TesteComBanco {
protected:
    // Returns the query executed but not yet advanced, so the exporter begins at the first row.
    // The default pattern matches any name that is not NULL. codfornec is selected too but has no
    // column in the sheet: 14 fields give 13 columns.
    QSqlQuery lista(const QString& filtro = QStringLiteral("%")) {
        QSqlQuery q(BancoDados::conexao());
        q.prepare(QStringLiteral("SELECT codfornec, cgc, cpf, fornecedor, fantasia, endereco, numero, bairro, cidade,"
                                 " uf, cep, tel1, tel2, tel3 FROM cadfornec WHERE fantasia LIKE ? ORDER BY fantasia"));
        q.addBindValue(filtro);
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(q.exec());
        return q;
    }
    // The directory and the workbooks in it are removed when the fixture is destroyed.
    QTemporaryDir pasta;
};

TEST_F(ExportacaoFornecedoresTest, CabecalhoEstiloLargurasELinhasNaOrdemDaLista) {
    // Supplier 5 is inserted first but sorts second by trade name, so a sheet in insertion order
    // would fail. The &, < and > check the escaping, and the NULL and empty fields check which
    // cells are left out.
    executarSql("INSERT INTO cadfornec (codfornec, cgc, cpf, fornecedor, fantasia, endereco, numero, bairro, cidade, uf,"
                " cep, tel1, tel2, tel3) VALUES"
                " (5, '12.345.678/0001-95', NULL, 'POSTO SUL LTDA', 'POSTO SUL', 'RUA A & B', '10', 'CENTRO',"
                " 'SÃO PAULO', 'SP', '01001-000', '(11) 3333-4444', '', NULL),"
                " (6, NULL, '123.456.789-09', 'JOSÉ <PEÇAS>', 'AUTO PEÇAS', NULL, NULL, NULL, 'CAMPINAS', 'SP', NULL,"
                " NULL, NULL, '(19) 9999-0000')");
    QSqlQuery q = lista();
    const QString arquivo = pasta.filePath(QStringLiteral("f.xlsx"));
    QList<int> passos;
    const ResultadoExportacao r = ExportacaoFornecedores::gravar(q, arquivo, [&](int n) { passos << n; });
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.linhas, 2);
    // The callback receives the running number of rows written, once for each supplier.
    EXPECT_EQ(passos, (QList<int>{1, 2}));

    const QString folha = parte(arquivo, QStringLiteral("xl/worksheets/sheet1.xml"));
    ASSERT_FALSE(folha.isEmpty());
    const QMap<QString, QString> c = celulas(folha);
    const QStringList cab = {"CNPJ", "CPF", "CLIENTE", "FANTASIA", "ENDERECO", "NUMERO", "BAIRRO",
                             "CIDADE", "UF", "CEP", "TEL1", "TEL2", "TEL3"};
    // Column letters are computed from the index: 0 gives A1 and 12 gives M1. This holds for up to
    // 26 columns.
    for (int i = 0; i < cab.size(); ++i) EXPECT_EQ(c.value(QString(QChar('A' + i)) + "1"), cab[i]) << i;
    // "AUTO PEÇAS" before "POSTO SUL": the list's order.
    EXPECT_EQ(c.value("B2"), "123.456.789-09");
    EXPECT_EQ(c.value("C2"), "JOSÉ &lt;PEÇAS&gt;");
    EXPECT_EQ(c.value("D2"), "AUTO PEÇAS");
    EXPECT_EQ(c.value("M2"), "(19) 9999-0000");
    EXPECT_FALSE(c.contains("A2")) << "a null field leaves its cell empty";
    EXPECT_EQ(c.value("A3"), "12.345.678/0001-95");
    EXPECT_EQ(c.value("C3"), "POSTO SUL LTDA");
    EXPECT_EQ(c.value("E3"), "RUA A &amp; B");
    EXPECT_EQ(c.value("H3"), "SÃO PAULO");
    EXPECT_EQ(c.value("J3"), "01001-000");
    // L is tel2, which is an empty string in this row and not NULL; both leave the cell out.
    EXPECT_FALSE(c.contains("L3"));
    EXPECT_FALSE(c.contains("A4"));

    // Widths: A, B 12; C, D, E 42; F 12; G 20; H to M 12 (the file adds the cell padding).
    static const QRegularExpression col(QStringLiteral(R"x(<col min="(\d+)" max="(\d+)" width="([0-9.]+)")x"));
    QMap<int, int> larguras;
    for (auto m = col.globalMatch(folha); m.hasNext();) {
        const auto x = m.next();
        // One col element may cover a range of columns, so it is spread over min to max. The cast
        // drops the decimals that the padding adds: a stored 12.71 counts as 12.
        for (int k = x.captured(1).toInt(); k <= x.captured(2).toInt(); ++k) larguras[k] = int(x.captured(3).toDouble());
    }
    const QList<int> esperadas = {12, 12, 42, 42, 42, 12, 20, 12, 12, 12, 12, 12, 12};
    for (int i = 0; i < esperadas.size(); ++i) EXPECT_EQ(larguras.value(i + 1), esperadas[i]) << "column " << i + 1;

    // The header's style: Verdana 10, bold, italic, yellow letters on black.
    const QString estilos = parte(arquivo, QStringLiteral("xl/styles.xml"));
    // Colours are written as ARGB, with the opacity first: FFFFFF00 is opaque yellow and FF000000
    // opaque black.
    static const QRegularExpression fonte(QStringLiteral(R"x(<font><b/><i/><sz val="10"/><color rgb="FFFFFF00"/><name val="Verdana"/>)x"));
    EXPECT_TRUE(fonte.match(estilos).hasMatch()) << estilos.toStdString();
    EXPECT_TRUE(estilos.contains(QStringLiteral(R"x(<patternFill patternType="solid"><fgColor rgb="FF000000"/>)x")))
        << estilos.toStdString();
    static const QRegularExpression estiloA1(QStringLiteral(R"x(<c r="A1" s="(\d+)")x"));
    EXPECT_TRUE(estiloA1.match(folha).hasMatch()) << "the header cells carry the style";
}

TEST_F(ExportacaoFornecedoresTest, ListaVaziaSoCabecalho) {
    // The table has no suppliers here. An empty list is a success with 0 rows, and the sheet still
    // gets its 13 headings. The progress callback can be omitted.
    QSqlQuery q = lista();
    const QString arquivo = pasta.filePath(QStringLiteral("vazia.xlsx"));
    const ResultadoExportacao r = ExportacaoFornecedores::gravar(q, arquivo);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.linhas, 0);
    const QMap<QString, QString> c = celulas(parte(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")));
    EXPECT_EQ(c.size(), 13);
    EXPECT_EQ(c.value("M1"), "TEL3");
}

TEST_F(ExportacaoFornecedoresTest, BotaoPerguntaOndeGravaBarraEAbre) {
    executarSql("INSERT INTO cadfornec (codfornec, fornecedor, fantasia) VALUES (5, 'POSTO SUL LTDA', 'POSTO SUL'),"
                " (6, 'AGUA SA', 'SABESP'), (7, 'OUTRO', 'ZETA')");
    QStringList abertos;
    // abrirPlanilha returns a reference to a replaceable function. The current one is copied and a
    // recorder takes its place, so no spreadsheet program starts during the test.
    const auto antes = ExportacaoFornecedores::abrirPlanilha();
    ExportacaoFornecedores::abrirPlanilha() = [&](const QString& c) { abertos << c; };
    QProgressBar barra;
    barra.show();
    // Keeps the highest value the bar reached, which stays readable even if the bar is reset at
    // the end of the export.
    int maximo = 0;
    QObject::connect(&barra, &QProgressBar::valueChanged, [&](int v) { maximo = std::max(maximo, v); });

    // No file name has been queued, so the file dialog answers as if cancelled: exportar returns
    // false and opens nothing.
    QSqlQuery cancelada = lista();
    EXPECT_FALSE(ExportacaoFornecedores::exportar(nullptr, cancelada, &barra)) << "no file chosen";
    EXPECT_TRUE(abertos.isEmpty());

    msg->arquivos = {pasta.filePath(QStringLiteral("lista"))};
    // The pattern keeps POSTO SUL and SABESP and drops ZETA, so the bar must run to 2, the rows of
    // the list, and not to 3, the rows of the table. The queued name has no extension; .xlsx is
    // added to it.
    QSqlQuery q = lista(QStringLiteral("%S%"));
    EXPECT_TRUE(ExportacaoFornecedores::exportar(nullptr, q, &barra));
    EXPECT_EQ(abertos, QStringList{pasta.filePath(QStringLiteral("lista.xlsx"))});
    EXPECT_EQ(maximo, 2);
    EXPECT_EQ(barra.maximum(), 2);
    EXPECT_FALSE(barra.isVisible());
    const QMap<QString, QString> c = celulas(parte(abertos.value(0), QStringLiteral("xl/worksheets/sheet1.xml")));
    EXPECT_EQ(c.value("C2"), "POSTO SUL LTDA");
    EXPECT_EQ(c.value("C3"), "AGUA SA");

    // The folder does not exist, so the write fails. Finding exactly one message afterwards also
    // shows that the cancelled and the successful export reported nothing.
    msg->arquivos = {pasta.filePath(QStringLiteral("nao/existe/x.xlsx"))};
    QSqlQuery r = lista();
    EXPECT_FALSE(ExportacaoFornecedores::exportar(nullptr, r, &barra));
    ASSERT_EQ(msg->mensagens().size(), 1);
    EXPECT_TRUE(msg->mensagens()[0].startsWith("Não foi possível")) << msg->mensagens()[0].toStdString();
    // The recorder refers to a local list, so the earlier function must be back before that list
    // goes out of scope.
    ExportacaoFornecedores::abrirPlanilha() = antes;
}

} // namespace

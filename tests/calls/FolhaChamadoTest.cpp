/*
 * Checks the printed sheet of a call from both ends: hand-made data is laid out and compared line
 * by line, and data read back from a test database is exported to PDF and read as text. Most tests
 * start from one complete record, change the fields under test, print it into a TextReport and
 * inspect the pages that report keeps. The fixtures redirect the destination of finished reports,
 * a setting shared by the whole class, so it has to be installed before printing and cleared
 * afterwards. Line numbers are exact throughout, so one added or lost line in the layout shows up
 * as shifted numbers.
 */
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "calls/ChamadoRepositorio.h"
#include "calls/FolhaChamado.h"
#include "calls/SeloRepositorio.h"
#include "printing/TextReport.h"
#include "tests/calls/TabelasChamados.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/LarguraRelatorio.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

// Readable texts in the failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// A fixed print time keeps the header predictable. Its one-digit day, month, hour, minute and
// second prove the zero padding: it must print as 01/07/2026 08:05:09.
const QDateTime kImpresso(QDate(2026, 7, 1), QTime(8, 5, 9));

// Builds a record with every section of the sheet filled, so that a test can clear or lengthen one
// part and know what the rest prints. Accented values such as JOÃO TÉCNICO are deliberate, because
// the page must show JOAO TECNICO.
DadosFolhaChamado chamadoCompleto() {
    DadosFolhaChamado d;
    d.numero = 42;
    d.status = "EM ATENDIMENTO";
    d.abertura = "30/06/2026 10:11:12";
    d.tipo = "CONTRATO";
    d.previsao = "01/07/2026";
    d.responsavel = "MARIA";
    d.tecnico = "JOÃO TÉCNICO";
    d.prioridade = "ALTA";
    d.categoria = "CHAMADO TÉCNICO";
    d.numos = "OS-9";
    d.cliente = "POSTO ESTRELA";
    d.cnpj = "11.222.333/0001-81";
    d.fantasia = "ESTRELA";
    // Ends in a dash and spaces, as an address without its last part does. The grid expects "RUA
    // A, 10 -", with no trailing spaces.
    d.endereco = "RUA A, 10 -  ";
    d.cidade = "CENTRO - SANTOS - SP";
    d.solicitante = "CARLOS GERENTE";
    d.contratante = "<<< O PRÓPRIO >>>";
    d.assunto = "BOMBA PARADA";
    d.observacao = "NAO LIGA DESDE ONTEM";
    d.solucao = "TROCADA A PLACA";
    EquipamentoFolha e;
    e.codID = 5;
    e.numequipamento = "1";
    e.fabricante = "WAYNE";
    e.modelo = "HELIX 6000 SUPER LONGO";
    e.numserie = "SN123";
    e.tpcombustivel = "GASOLINA";
    e.defeito = "PLACA QUEIMADA";
    e.pecas = {PecaFolha{"55", "S1", "1,00", "PLACA CPU"}};
    d.equipamentos = {e};
    d.pecas = e.pecas;
    d.selos = {SeloFolha{"1001", "SN123", "WAYNE", "HELIX", "1", "GASOLINA"}};
    d.lacres = {SeloFolha{"2002", "SN123", "WAYNE", "HELIX", "1", "GASOLINA"}};
    return d;
}

// Fixture for the tests that need no database. It counts the reports handed over, which lets a
// test tell that printing finished exactly once.
class FolhaTest : public TesteSemBanco {
protected:
    void SetUp() override {
        TesteSemBanco::SetUp();
        // The lambda captures this fixture object, which lives for a single test, while the
        // destination is static and outlives it.
        TextReport::definirDestino([this](TextReport&) { ++entregues; });
    }
    void TearDown() override {
        // Must be cleared here, or a later report would call a lambda whose fixture has been
        // destroyed and write to its counter.
        TextReport::definirDestino({});
        TesteSemBanco::TearDown();
    }
    // Every line of a page that holds some text, as "NN|text".
    static QStringList grade(const PaginaRelatorio& p) {
        QStringList r;
        for (int l = 1; l <= 88; ++l) {
            const QString t = p.linhaTexto(l);
            if (!t.isEmpty()) r << QStringLiteral("%1|%2").arg(l, 2, 10, QLatin1Char('0')).arg(t);
        }
        return r;
    }
    int entregues = 0;
};

} // namespace

// Pins the whole page for one equipment, one part, one seal and one lacre. Every row is compared
// with its line number, so a change of spacing in one section fails for all the rows below it as
// well. Update the numbers from the changed section down to the end when the layout is changed on
// purpose.
TEST_F(FolhaTest, GradeDaPaginaDeUmChamadoCompleto) {
    TextReport r;
    imprimirFolhaChamado(r, chamadoCompleto(), kImpresso, "ANA");
    EXPECT_EQ(entregues, 1);
    EXPECT_TRUE(r.rejeicoes().isEmpty()) << r.rejeicoes().join('\n').toStdString();
    EXPECT_EQ(r.TitulodoRelatorio, "CHAMADO");
    EXPECT_EQ(r.TamanhoQteLinhas, 88);
    EXPECT_EQ(r.TamanhoQteLPP, LinhasPorPolegada::Oito);
    // Stops the test here if there is no page, since the lines below index the first one.
    ASSERT_EQ(r.paginas().size(), 1);
    const QStringList g = grade(r.paginas()[0]);
    const QString tracos(96, '-');
    // Columns are those of the one-character-a-column view of the page model.
    const QStringList esperado{
        "01|                                        CHAMADO TECNICO                             PAGINA: 1 de 1",
        "02|                                                                            IMPRESSO EM: 01/07/2026 08:05:09",
        "03|                                                                                     IMPRESSO POR: ANA",
        "04|NUMERO..: 42                                   TIPO.......: CONTRATO",
        "05|STATUS..: EM ATENDIMENTO                       PREVISAO...: 01/07/2026",
        "06|ABERTURA: 30/06/2026 10:11:12                  RESPONSAVEL: MARIA",
        "07|" + tracos,
        "08|TECNICO...: JOAO TECNICO                       Nº OS......: OS-9",
        "09|PRIORIDADE: ALTA                               ATENDIMENTO:",
        "10|CATEGORIA.: CHAMADO TECNICO                    HORA.......:",
        "11|" + tracos,
        "12|CLIENTE.: POSTO ESTRELA",
        "13|CNPJ....: 11.222.333/0001-81",
        "14|FANTASIA: ESTRELA",
        "15|ENDERECO: RUA A, 10 -",
        "16|          CENTRO - SANTOS - SP",
        "17|" + tracos,
        "18|SOLICITANTO/FUNCAO: CARLOS GERENTE             CONTRATANTE: <<< O PROPRIO >>>",
        "19|ASSUNTO...........: BOMBA PARADA",
        "20|" + tracos,
        "21|OBSERVACAO",
        "22|NAO LIGA DESDE ONTEM",
        "26|EQUIPAMENTOS DO CHAMADO",
        "27|NºEQUIP. |FABRICANTE         |MODELO        |NºSERIE                      |COMBUSTIVEL",
        // The model is cut at 15 characters; its last one sits under the next column's bar.
        "28|1        |WAYNE              |HELIX 6000 SUP|SN123                        |GASOLINA",
        "29|ITENS UTILIZADOS NO CONSERTO",
        "30|CODIGO   |SERIAL             |QTDE|DESCRICAO",
        "31|55       |S1                 |1,00|PLACA CPU",
        "33|DEFEITO:",
        "34|PLACA QUEIMADA",
        "38|" + tracos,
        "39|ITENS UTILIZADOS NO CONSERTO",
        "40|CODIGO   |SERIAL   |QT       |DESCRICAO",
        "41|55       |S1       |1,00     |PLACA CPU",
        "44|SELOS UTILIZADOS",
        "45|NUMERACAO     |SERIAL        |FABRICANTE    |MODELO        |NºEQUIP.      |COMBUSTIVEL",
        "46|1001          |SN123         |WAYNE         |HELIX         |1             |GASOLINA",
        "49|LACRES UTILIZADOS",
        "50|NUMERACAO     |SERIAL        |FABRICANTE    |MODELO        |NºEQUIP.      |COMBUSTIVEL",
        "51|2002          |SN123         |WAYNE         |HELIX         |1             |GASOLINA",
        "52|" + tracos,
        "53|SOLUCAO",
        "54|TROCADA A PLACA",
    };
    // The whole grid is printed on failure, because a shift is easier to see in the full page than
    // in a list comparison.
    EXPECT_EQ(g, esperado) << g.join('\n').toStdString();
    // Pitches and styles of a few texts.
    const auto titulo = r.paginas()[0].textosDaLinha(26);
    // The style checks that follow read the first text, so the count is asserted fatally before it
    // is indexed.
    ASSERT_EQ(titulo.size(), 1);
    EXPECT_EQ(titulo[0].tamanho, TamanhoFonte::S15cpp);
    EXPECT_TRUE(titulo[0].negrito());
    EXPECT_EQ(r.paginas()[0].textosDaLinha(22)[0].tamanho, TamanhoFonte::S17cpp);
    EXPECT_EQ(r.paginas()[0].textosDaLinha(1)[0].tamanho, TamanhoFonte::S12cpp);
}

TEST_F(FolhaTest, ChamadoSemNadaAnexadoImprimeSoCabecalhoClienteObservacaoESolucao) {
    DadosFolhaChamado d = chamadoCompleto();
    d.equipamentos.clear();
    d.pecas.clear();
    d.selos.clear();
    d.lacres.clear();
    TextReport r;
    imprimirFolhaChamado(r, d, kImpresso, "ANA");
    ASSERT_EQ(r.paginas().size(), 1);
    const QStringList g = grade(r.paginas()[0]);
    ASSERT_GE(g.size(), 4);
    EXPECT_EQ(g.mid(g.size() - 4),
              (QStringList{"22|NAO LIGA DESDE ONTEM", "25|" + QString(96, '-'), "26|SOLUCAO", "27|TROCADA A PLACA"}));
    EXPECT_FALSE(g.join('\n').contains("EQUIPAMENTOS"));
    EXPECT_FALSE(g.join('\n').contains("SELOS"));
}

// Lines hold 135 characters, so the cases sit on the edges: 135 fits in one line, 136 leaves 1
// over, 271 gives two full lines and 1. Empty text still gives one empty line, not an empty list.
TEST(FolhaTextoLivre, TextosLongosQuebramEmLinhasSemPerda) {
    struct Caso { int tamanho; QList<int> linhas; };
    const Caso casos[] = {{135, {135}}, {136, {135, 1}}, {271, {135, 135, 1}}, {0, {0}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        // Two spaces on each side prove that the ends are trimmed before the split. Without
        // trimming, the 135 case would be 139 characters long and would break into two lines.
        const QString t = QStringLiteral("  ") + QString(c.tamanho, 'A') + QStringLiteral("  ");
        const QStringList l = linhasDeTexto(t);
        QList<int> tamanhos;
        for (const QString& s : l) tamanhos << s.size();
        EXPECT_EQ(tamanhos, c.linhas);
    }
    // A CR LF pair counts as one break and an empty line between two breaks is kept, so the
    // paragraphs typed by the user survive.
    EXPECT_EQ(linhasDeTexto("PRIMEIRA\r\nSEGUNDA\n\nQUARTA"), (QStringList{"PRIMEIRA", "SEGUNDA", "", "QUARTA"}));
}

TEST_F(FolhaTest, SolucaoDeMaisDe270CaracteresSaiInteira) {
    DadosFolhaChamado d = chamadoCompleto();
    d.solucao = QString(135, 'A') + QString(135, 'B') + QStringLiteral("FIM");
    d.equipamentos[0].defeito = QString(135, 'D') + QStringLiteral("X");
    TextReport r;
    imprimirFolhaChamado(r, d, kImpresso, "ANA");
    const QStringList g = grade(r.paginas().last());
    EXPECT_EQ(g.mid(g.size() - 3), (QStringList{"55|" + QString(135, 'A'), "56|" + QString(135, 'B'), "57|FIM"}));
    EXPECT_TRUE(g.contains("34|" + QString(135, 'D')));
    EXPECT_TRUE(g.contains("35|X"));
}

TEST_F(FolhaTest, QuebraDePaginaRepeteCabecalhoEResolveOTotal) {
    DadosFolhaChamado d = chamadoCompleto();
    for (int i = 0; i < 60; ++i) d.pecas << PecaFolha{QString::number(100 + i), "", "2,00", "PECA"};
    TextReport r;
    imprimirFolhaChamado(r, d, kImpresso, "ANA");
    ASSERT_EQ(r.paginas().size(), 2);
    for (const PaginaRelatorio& p : r.paginas()) {
        // The total of pages can be known only once the last page exists, yet page 1 must already
        // show "de 2". This checks that the total is filled in on every page, not just on the
        // last.
        EXPECT_TRUE(p.linhaTexto(1).endsWith(QStringLiteral("PAGINA: %1 de 2").arg(p.numero))) << p.linhaTexto(1).toStdString();
        EXPECT_TRUE(p.linhaTexto(4).startsWith("NUMERO..: 42"));
        EXPECT_EQ(p.linhaTexto(11), QString(96, '-'));
    }
    // The body goes on at line 12 of the second page, and no line passes 88.
    const PaginaRelatorio& p2 = r.paginas()[1];
    EXPECT_FALSE(p2.linhaTexto(12).isEmpty());
    for (const PaginaRelatorio& p : r.paginas())
        for (const TextoPagina& t : p.textos) EXPECT_LE(t.linha, 88);
    // The added codes run from 100 to 159, so a leading 1 shows that the table goes on with a row
    // of parts and does not repeat its CODIGO heading.
    EXPECT_TRUE(p2.linhaTexto(12).startsWith("1"));
}

namespace {
// Fixture for the test that reads a real call from the database. The destination does nothing
// here: the test uses the report object itself, and the finished report must not go anywhere else.
class FolhaBancoTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        TextReport::definirDestino([](TextReport&) {});
    }
    void TearDown() override {
        TextReport::definirDestino({});
        TesteComBanco::TearDown();
    }
};
// Runs an external program and returns its standard output as UTF-8 text. A program that cannot
// start or takes more than 30 seconds fails the test but still returns, usually with empty text,
// because a function with a result cannot use the fatal assertions.
QString rodar(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

// Follows a call from the tables through lerFolhaChamado to the printed PDF. Two equipments, each
// with one part, prove that every part lands under its own equipment and also in the list of the
// whole call.
TEST_F(FolhaBancoTest, LidaDoBancoComAsPecasDeTodosOsEquipamentosEEmPdf) {
    inserirCliente(30, "POSTO ESTRELA");
    inserirFuncionario(7, "JOAO");
    inserirProduto(55, "PLACA CPU");
    inserirProduto(56, "BICO");
    executarSql("INSERT INTO cadusuario (codusur, login, status) VALUES (3, 'MARIA', 'S')");
    const int e1 = inserirEquipamentoCliente(30, "SN1", 1);
    const int e2 = inserirEquipamentoCliente(30, "SN2", 2);
    ChamadoRepositorio repo;
    const QDateTime agora(QDate(2026, 6, 30), QTime(10, 0));
    const qint64 n = *repo.novoChamado(agora, 3);
    // Fills the columns that the new call does not receive from novoChamado's arguments. No
    // contracting party is set, which is why the sheet is expected to say <<< O PRÓPRIO >>>;
    // priority 2 must read as BAIXA.
    executarSql("UPDATE cadchamado SET codcli = 30, codtecnico = 7, complemento = 'NAO LIGA', solucao = 'OK FEITO', "
                "prioridade = 2 WHERE codchamado = ?", {n});
    const qint64 id1 = ChamadoRepositorio::inserirEquipamento(n, e1, agora, 3, "MARIA", "SERVICO UM");
    const qint64 id2 = ChamadoRepositorio::inserirEquipamento(n, e2, agora, 3, "MARIA", "SERVICO DOIS");
    ChamadoRepositorio::inserirPeca(TipoPeca::Utilizada, n, id1, 55, 1, "S1", 3, "MARIA");
    ChamadoRepositorio::inserirPeca(TipoPeca::Utilizada, n, id2, 56, 2, "S2", 3, "MARIA");
    ChamadoRepositorio::inserirExtra(n, 56, 1, 3, "MARIA"); // extras are not printed
    // The seal is tied to the second equipment, so the serial number expected below, SN2, can be
    // right only if the reading follows that link and does not take the first equipment of the
    // call.
    ASSERT_TRUE(SeloRepositorio::usar(inserirSelo("SELO", 9001, 7), 7, n, 30, id2, agora.date()));

    const DadosFolhaChamado d = lerFolhaChamado(n);
    EXPECT_EQ(d.tecnico, "JOAO");
    EXPECT_EQ(d.responsavel, "MARIA");
    EXPECT_EQ(d.prioridade, "BAIXA");
    EXPECT_EQ(d.contratante, "<<< O PRÓPRIO >>>");
    ASSERT_EQ(d.equipamentos.size(), 2);
    EXPECT_EQ(d.equipamentos[0].pecas.size(), 1);
    EXPECT_EQ(d.equipamentos[1].pecas.size(), 1);
    EXPECT_EQ(d.pecas.size(), 2); // both equipments, never the extras
    ASSERT_EQ(d.selos.size(), 1);
    EXPECT_EQ(d.selos[0].numserie, "SN2");
    EXPECT_TRUE(d.lacres.isEmpty());

    TextReport r;
    imprimirFolhaChamado(r, d, kImpresso, "ANA");
    const QString arquivo = pasta.filePath("chamado.pdf");
    ASSERT_TRUE(r.exportarPdf(arquivo));
    // The final "-" sends the text to standard output, and -layout keeps labels and values side by
    // side as on the page, so "NUMERO..: " and the number can be searched as one string.
    const QString texto = rodar("pdftotext", {"-layout", arquivo, "-"});
    EXPECT_TRUE(texto.contains("CHAMADO TECNICO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("PAGINA: 1 de 1"));
    EXPECT_TRUE(texto.contains(QStringLiteral("NUMERO..: %1").arg(n)));
    EXPECT_TRUE(texto.contains("SERVICO DOIS"));
    EXPECT_TRUE(texto.contains("SELOS UTILIZADOS"));
    EXPECT_TRUE(texto.contains("9001"));
    EXPECT_TRUE(texto.contains("OK FEITO"));
}

// With every text as long as its column allows, each text of the sheet stays
// inside the 96 columns and ends before the next text of its line begins.
TEST_F(FolhaTest, TextosLongosFicamDentroDaPaginaEDaSuaColuna) {
    DadosFolhaChamado d = chamadoCompleto();
    d.numero = 2147483647;
    d.status = "EM ATENDIMENTO";
    d.tipo = "PARTICULAR";
    d.responsavel = QString(30, u'R');
    d.tecnico = QString(60, u'T');
    d.categoria = "AGEND. DE VISITA/ORÇAMENTO";
    d.prioridade = "MÉDIA ";
    d.numos = QString(80, u'9');
    d.cliente = QString(100, u'N');
    d.cnpj = QString(18, u'3');
    d.fantasia = QString(100, u'F');
    d.endereco = QString(100, u'E') + ", " + QString(10, u'5') + " - " + QString(60, u'B');
    d.cidade = QString(60, u'C') + " - SP";
    d.solicitante = QString(120, u'S');
    d.contratante = QString(100, u'K');
    d.assunto = QString(100, u'A');
    // A reference, so the changes below reach the equipment inside d. The list of the whole call
    // is a separate field and is set again from it afterwards.
    EquipamentoFolha& e = d.equipamentos.first();
    e.numequipamento = QString(10, u'8');
    e.fabricante = QString(50, u'W');
    e.modelo = QString(50, u'M');
    e.numserie = QString(50, u'X');
    e.tpcombustivel = QString(30, u'G');
    e.pecas = {PecaFolha{"999999", QString(50, u'Z'), "1.234,50", QString(120, u'P')}};
    d.pecas = e.pecas;
    d.selos = {SeloFolha{QString(20, u'1'), QString(50, u'X'), QString(50, u'W'), QString(50, u'M'), QString(10, u'8'),
                         QString(30, u'G')}};
    d.lacres = d.selos;
    TextReport r;
    imprimirFolhaChamado(r, d, kImpresso, QString(30, u'U'));
    ASSERT_EQ(entregues, 1);
    // Nothing may be refused by the report: an overlong value has to be cut to its room, because a
    // rejected text would be missing from the page and the placement check could not notice it.
    EXPECT_TRUE(r.rejeicoes().isEmpty()) << r.rejeicoes().join(u'\n').toStdString();
    const QStringList erros = textosForaDoLugar(r);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

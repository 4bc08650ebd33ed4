/*
 * Checks the printouts made from lists of calls: the three status panes and the filtered list,
 * together with the helpers that split a note into lines and choose where the customer's data
 * goes. Each page test builds rows in memory, prints them into a TextReport and reads the texts
 * back by page and line. The page helpers take page numbers from 1, and the fixture keeps finished
 * reports away from the preview by replacing the shared destination, which it clears again after
 * each test.
 */
#include "calls/ImpressaoResultados.h"
#include "printing/TextReport.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/LarguraRelatorio.h"

#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

// Shared base of the page tests. It counts finished reports in fechados, so a test can also prove
// that nothing was handed over.
class ImpressaoResultadosTest : public TesteSemBanco {
protected:
    void SetUp() override {
        TesteSemBanco::SetUp();
        // Finished reports stay here instead of going to the preview.
        TextReport::definirDestino([this](TextReport&) { ++fechados; });
    }
    void TearDown() override {
        // The destination is static and its lambda points to this fixture, so it must go before
        // the fixture does.
        TextReport::definirDestino({});
        TesteSemBanco::TearDown();
    }

    // A row with all the printed fields set except the note, which stays empty unless a test fills
    // it. Opening and closing dates differ on purpose: 10/03/2026 or 02/04/2026 on the page tells
    // which of the two a printout used.
    static LinhaChamado chamado(qint64 cod, const QString& cliente = QStringLiteral("POSTO ALFA")) {
        LinhaChamado l;
        l.codchamado = cod;
        l.codcli = 42;
        l.cliente = cliente;
        l.fantasia = QStringLiteral("REDE ALFA");
        l.cnpj = QStringLiteral("12.345.678/0001-90");
        l.cidade = QStringLiteral("SANTOS");
        l.uf = QStringLiteral("SP");
        l.categoria = QStringLiteral("CHAMADO TÉCNICO");
        l.status = QStringLiteral("PENDENTE");
        l.dtchamado = QDate(2026, 3, 10);
        l.DtEncerrado = QDate(2026, 4, 2);
        l.nome = QStringLiteral("JOAO TECNICO");
        l.numos = QStringLiteral("1234");
        return l;
    }

    // Gives the line as one string, which suits separators and comparisons of whole lines. Use
    // textos when the separate columns matter, since it keeps each placed text apart.
    static QString linha(const TextReport& r, int pagina, int n) {
        return r.paginas().at(pagina - 1).linhaTexto(n);
    }
    // Every text of a page, in the order placed.
    static QStringList textos(const TextReport& r, int pagina, int n) {
        QStringList t;
        for (const TextoPagina& x : r.paginas().at(pagina - 1).textosDaLinha(n)) t << x.texto;
        return t;
    }
    // Returns 0 for a page without texts, so a test of the upper limit alone does not prove that
    // something was printed.
    static int ultimaLinhaUsada(const PaginaRelatorio& p) {
        int m = 0;
        for (const TextoPagina& t : p.textos) m = std::max(m, t.linha);
        return m;
    }

    // Fixed user and time, so the header can be compared exactly; the one-digit minute and second
    // show the zero padding in 14:05:09.
    const Impressao imp{QStringLiteral("MARIA"), QDateTime(QDate(2026, 4, 20), QTime(14, 5, 9))};
    int fechados = 0;
};

} // namespace

// The prefix "OBS.: " takes 6 of the characters of the first line. A note of 300 gives 306 in all,
// split into 135, 135 and 36. A note of 669 gives 675, exactly five full lines, and one of 900 is
// cut to those same 675 characters. An empty note still gives the prefix.
TEST(LinhasObservacao, PedacosDe135AteCinco) {
    EXPECT_EQ(linhasObservacao({}), QStringList{"OBS.: "});
    const QStringList tres = linhasObservacao(QString(300, u'x'));
    ASSERT_EQ(tres.size(), 3);
    EXPECT_EQ(tres[0], "OBS.: " + QString(129, u'x'));
    EXPECT_EQ(tres[1].size(), 135);
    EXPECT_EQ(tres[2].size(), 36); // characters 271 to 306 of "OBS.: " + note
    EXPECT_EQ(linhasObservacao(QString(669, u'y')).size(), 5);
    const QStringList longa = linhasObservacao(QString(900, u'z'));
    ASSERT_EQ(longa.size(), 5);
    EXPECT_EQ(longa.join(QString()).size(), 675);
}

// The typed search decides the place of the customer block. Names, an empty search and numbers
// below 10000 leave it under each call; from 10000 up, and for a CNPJ or CPF with its punctuation,
// it moves to the header. Leading zeros do not count: "0042" behaves like 42.
TEST(LocalBlocoCliente, PeloTipoDeBuscaDigitada) {
    struct Caso {
        const char* digitado;
        LocalBlocoCliente esperado;
    } casos[] = {
        {"", LocalBlocoCliente::SobCadaChamado},
        {"POSTO ALFA", LocalBlocoCliente::SobCadaChamado},
        {"42", LocalBlocoCliente::SobCadaChamado},
        {"9999", LocalBlocoCliente::SobCadaChamado},
        {"0042", LocalBlocoCliente::SobCadaChamado},
        {"10000", LocalBlocoCliente::Cabecalho},       // exactly 10000: the header takes it
        {"12.345.678/0001-90", LocalBlocoCliente::Cabecalho}, // 14 digits, beyond a 32-bit integer
        {"99999999999999", LocalBlocoCliente::Cabecalho},
        {"123.456.789-09", LocalBlocoCliente::Cabecalho},     // a CPF
    };
    for (const Caso& c : casos) EXPECT_EQ(localBlocoCliente(c.digitado), c.esperado) << c.digitado;
}

TEST_F(ImpressaoResultadosTest, PendentesCabecalhoLinhaDoChamadoEObservacao) {
    LinhaChamado a = chamado(105, QStringLiteral("AUTO POSTO COM UM NOME MUITO COMPRIDO DEMAIS LTDA"));
    a.complemento = QString(300, u'n');
    LinhaChamado b = chamado(98);
    TextReport r;
    imprimirPendentes(r, {a, b}, imp);
    ASSERT_EQ(fechados, 1);
    ASSERT_EQ(r.paginas().size(), 1);
    EXPECT_EQ(r.TamanhoQteLinhas, 88);
    EXPECT_EQ(r.TitulodoRelatorio, "STATUS - CHAMADOS PENDENTES");
    EXPECT_FALSE(r.OnSendMail); // no e-mail for these printouts
    // Accents are dropped in the pane printouts.
    EXPECT_TRUE(textos(r, 1, 1).contains("STATUS - CHAMADOS PENDENTES"));
    EXPECT_TRUE(textos(r, 1, 1).contains("PAGINA: 1 de 1"));
    EXPECT_TRUE(textos(r, 1, 2).contains("IMPRESSO POR: MARIA"));
    EXPECT_TRUE(textos(r, 1, 3).contains("IMPRESSO EM: 20/04/2026 14:05:09"));
    EXPECT_EQ(textos(r, 1, 4), (QStringList{"DATA", "CHAMADO", "CLIENTE", "CIDADE", "CATEGORIA"}));
    EXPECT_EQ(linha(r, 1, 5), QString(96, u'-'));
    // The call's line: the customer cut at 35 characters.
    EXPECT_EQ(textos(r, 1, 6), (QStringList{"10/03/2026", "105", "AUTO POSTO COM UM NOME MUITO COMPRI", "SANTOS-SP",
                                            "CHAMADO TECNICO"}));
    // Three note lines, then one blank line, then the next call.
    EXPECT_EQ(textos(r, 1, 7).join(QString()), "OBS.: " + QString(129, u'n'));
    EXPECT_EQ(textos(r, 1, 8).join(QString()).size(), 135);
    EXPECT_EQ(textos(r, 1, 9).join(QString()).size(), 36);
    EXPECT_TRUE(textos(r, 1, 10).isEmpty());
    // value() gives an empty string when the column is missing, so a wrong layout fails the
    // comparison instead of stopping the program on a bad index.
    EXPECT_EQ(textos(r, 1, 11).value(1), "98");
    EXPECT_EQ(textos(r, 1, 12), QStringList{"OBS.: "}); // an empty note prints "OBS.: " alone
    EXPECT_EQ(linha(r, 1, 13), QString(96, u'-'));       // one advance after the last call
}

TEST_F(ImpressaoResultadosTest, PendentesQuebraEm88ERecomecaNaLinha6) {
    std::vector<LinhaChamado> linhas;
    for (int i = 0; i < 30; ++i) linhas.push_back(chamado(1000 - i));
    int entre = 0;
    TextReport r;
    // The optional last argument is called between two calls, which gives 29 times for 30 calls:
    // neither before the first nor after the last.
    imprimirPendentes(r, linhas, imp, [&] { ++entre; });
    EXPECT_EQ(entre, 29); // between calls only
    ASSERT_EQ(r.paginas().size(), 2);
    for (const PaginaRelatorio& p : r.paginas()) EXPECT_LE(ultimaLinhaUsada(p), 88);
    // Three lines a call from line 6: 28 calls on the first page (the last at 87, its note at 88).
    EXPECT_EQ(textos(r, 1, 87).value(1), QString::number(1000 - 27));
    EXPECT_TRUE(textos(r, 1, 88).value(0).startsWith("OBS.: "));
    // The next call starts at line 6 of the next page, under the repeated header.
    EXPECT_TRUE(textos(r, 2, 1).contains("PAGINA: 2 de 2"));
    EXPECT_EQ(textos(r, 2, 6).value(1), QString::number(1000 - 28));
    EXPECT_EQ(textos(r, 2, 9).value(1), QString::number(1000 - 29));
}

// The same row is printed in two panes to show how they differ. The one for calls in progress cuts
// customer and technician at 40 characters, so 45 and 50 both come out as 40. The billing pane has
// more room, prints all 45 and uses the closing date instead of the opening one.
TEST_F(ImpressaoResultadosTest, AtendimentoECobranca) {
    LinhaChamado a = chamado(7, QString(45, u'C'));
    a.nome = QString(50, u'T');
    TextReport r;
    imprimirAtendimento(r, {a}, imp);
    EXPECT_EQ(r.TitulodoRelatorio, "STATUS - CHAMADOS EM ATENDIMENTO");
    EXPECT_EQ(textos(r, 1, 4), (QStringList{"DATA", "CHAMADO", "CLIENTE", "TECNICO"}));
    EXPECT_EQ(textos(r, 1, 6), (QStringList{"10/03/2026", "7", QString(40, u'C'), QString(40, u'T')}));
    EXPECT_EQ(linha(r, 1, 7), QString(96, u'-'));

    TextReport c;
    imprimirCobranca(c, {a}, imp);
    // The report's title keeps its Ç, while the texts placed on the pages of these panes lose
    // their accents.
    EXPECT_EQ(c.TitulodoRelatorio, "STATUS - COBRANÇA");
    EXPECT_EQ(textos(c, 1, 4), (QStringList{"ENCERRADO", "CHAMADO", "CLIENTE"}));
    EXPECT_EQ(textos(c, 1, 6), (QStringList{"02/04/2026", "7", QString(45, u'C')})); // the whole name

    // An empty pane prints its header and the closing separator only.
    TextReport v;
    imprimirCobranca(v, {}, imp);
    ASSERT_EQ(v.paginas().size(), 1);
    EXPECT_EQ(linha(v, 1, 6), QString(96, u'-'));
    EXPECT_EQ(ultimaLinhaUsada(v.paginas().at(0)), 6);
}

// Unlike the panes, the list refuses to print without rows: it returns false, creates no page and
// hands nothing over. A caller has to look at the result to know whether anything was printed.
TEST_F(ImpressaoResultadosTest, ListaVaziaNaoImprime) {
    TextReport r;
    EXPECT_FALSE(imprimirLista(r, {}, {}, imp));
    EXPECT_EQ(fechados, 0);
    EXPECT_TRUE(r.paginas().isEmpty());
}

TEST_F(ImpressaoResultadosTest, ListaComNomeDigitadoPoeOClienteSobCadaChamado) {
    FiltrosImpressaoLista f;
    f.textoBusca = QStringLiteral("ALFA");
    TextReport r;
    ASSERT_TRUE(imprimirLista(r, {chamado(2), chamado(1)}, f, imp));
    EXPECT_EQ(r.TitulodoRelatorio, "Chamados");
    EXPECT_EQ(r.Acentuacao, TipoAcentuacao::Transliterate);
    EXPECT_EQ(textos(r, 1, 1).value(0), "ESTADO:   << TODOS >>");
    EXPECT_TRUE(textos(r, 1, 1).contains("RELAÇÃO DE CHAMADOS"));
    EXPECT_TRUE(textos(r, 1, 2).contains("PERÍODO: TODOS"));
    EXPECT_FALSE(textos(r, 1, 2).contains("DADOS DO CLIENTE: "));
    EXPECT_EQ(textos(r, 1, 6), QStringList{"DADOS DO CHAMADO: "});
    EXPECT_EQ(textos(r, 1, 7), (QStringList{"ABERTURA...: 10/03/2026", "STATUS.....: PENDENTE", "CHAMADO....: 2",
                                            "Nº OS......: 1234"}));
    EXPECT_EQ(textos(r, 1, 8).value(2), "RESPOSÁVEL.: JOAO TECNICO");
    EXPECT_EQ(textos(r, 1, 9), QStringList{"DADOS DO CLIENTE: "});
    EXPECT_EQ(textos(r, 1, 10), QStringList{"12.345.678/0001-90 - 42 - POSTO ALFA - REDE ALFA"});
    EXPECT_EQ(textos(r, 1, 11), QStringList{"SANTOS - SP"});
    EXPECT_EQ(linha(r, 1, 12), QString(96, u'-'));
    EXPECT_EQ(textos(r, 1, 13), QStringList{"DADOS DO CHAMADO: "});
}

TEST_F(ImpressaoResultadosTest, ListaComCnpjDigitadoPoeOClienteNoCabecalhoSemTransbordar) {
    FiltrosImpressaoLista f;
    f.textoBusca = QStringLiteral("12.345.678/0001-90");
    f.estado = QStringLiteral("SP");
    f.porPeriodo = true;
    f.dt1 = QStringLiteral("01/01/2026");
    f.dt2 = QStringLiteral("31/03/2026");
    std::vector<LinhaChamado> linhas;
    for (int i = 0; i < 25; ++i) {
        // Name and fantasy name have 100 characters each, so the customer's text could never fit
        // on its header line uncut.
        LinhaChamado l = chamado(500 - i, QString(100, u'N'));
        l.fantasia = QString(100, u'F');
        linhas.push_back(l);
    }
    TextReport r;
    ASSERT_TRUE(imprimirLista(r, linhas, f, imp));
    ASSERT_EQ(r.paginas().size(), 2); // 4 lines a call: 21 calls on the first page
    for (int p = 1; p <= 2; ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(textos(r, p, 2).contains("DADOS DO CLIENTE: "));
        EXPECT_TRUE(textos(r, p, 2).contains("PERÍODO: 01/01/2026 A 31/03/2026"));
        EXPECT_TRUE(textos(r, p, 1).contains("ESTADO: SP"));
        // Line 3: the customer, cut so that it ends before "IMPRESSO EM: ..." begins.
        const auto t3 = r.paginas().at(p - 1).textosDaLinha(3);
        ASSERT_EQ(t3.size(), 2);
        EXPECT_TRUE(t3[0].texto.startsWith("12.345.678/0001-90 - 42 - NNN"));
        EXPECT_TRUE(t3[1].texto.startsWith("IMPRESSO EM: "));
        // The customer is set at 17 characters per inch but columns are counted at 12, so the
        // length of the text is not its width. It is converted to columns before being compared
        // with the start of the next text.
        const double fim = t3[0].coluna + TextReport::largura(t3[0].texto.size(), TamanhoFonte::S17cpp,
                                                               TamanhoFonte::S12cpp);
        EXPECT_LT(fim, t3[1].coluna);
        for (const TextoPagina& t : r.paginas().at(p - 1).textos) {
            // Columns count from 1, so a text that fills all 96 ends at 97, which is the right
            // edge and still allowed.
            EXPECT_LE(t.coluna + TextReport::largura(t.texto.size(), t.tamanho, TamanhoFonte::S12cpp), 97.0)
                << t.texto.toStdString();
            EXPECT_FALSE(t.linha > 5 && t.texto == "DADOS DO CLIENTE: "); // never under a call
        }
    }
    EXPECT_EQ(textos(r, 1, 6), QStringList{"DADOS DO CHAMADO: "});
    EXPECT_EQ(linha(r, 1, 9), QString(96, u'-'));
    EXPECT_EQ(textos(r, 1, 10), QStringList{"DADOS DO CHAMADO: "});
}

TEST_F(ImpressaoResultadosTest, ListaImpressaDuasVezesSaiIgual) {
    FiltrosImpressaoLista f;
    std::vector<LinhaChamado> linhas{chamado(3), chamado(2), chamado(1)};
    TextReport a, b;
    ASSERT_TRUE(imprimirLista(a, linhas, f, imp));
    ASSERT_TRUE(imprimirLista(b, linhas, f, imp));
    ASSERT_EQ(a.paginas().size(), b.paginas().size());
    for (int n = 1; n <= 88; ++n) EXPECT_EQ(linha(a, 1, n), linha(b, 1, n));
}

// Every text of the four printouts stays inside the 96 columns and ends
// before the next text of its line, whatever the length of the values.
TEST_F(ImpressaoResultadosTest, TextosLongosFicamDentroDaPaginaEDaSuaColuna) {
    // Values at the far end of their length, with the largest signed 32-bit number as the call's
    // code. Accented letters are included because the panes replace them before cutting.
    LinhaChamado l = chamado(2147483647, QStringLiteral("AUTO POSTO ") + QString(89, u'N'));
    l.fantasia = QString(100, u'F');
    l.cnpj = QStringLiteral("12.345.678/0001-90");
    l.cidade = QStringLiteral("SÃO JOSÉ DO RIO PRETO ") + QString(38, u'C');
    l.categoria = QStringLiteral("AGEND. DE VISITA/ORÇAMENTO");
    l.status = QStringLiteral("AGUARDANDO FATURAMENTO DO PEDIDO");
    l.nome = QString(60, u'T');
    l.numos = QString(20, u'9');
    l.complemento = QString(900, u'x');
    const Impressao longa{QString(20, u'U'), imp.agora};

    // Shared check for each printout. The fatal assertion leaves only this lambda, so the caller
    // still goes on to its own checks. Rejected texts are looked at separately, since a text that
    // was never placed cannot be found out of place.
    auto conferir = [](const TextReport& r) {
        ASSERT_FALSE(r.paginas().isEmpty());
        EXPECT_TRUE(r.rejeicoes().isEmpty()) << r.rejeicoes().join(u'\n').toStdString();
        const QStringList erros = textosForaDoLugar(r);
        EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    };
    {
        SCOPED_TRACE("pendentes");
        TextReport r;
        imprimirPendentes(r, {l, l}, longa);
        conferir(r);
        // Cut where its room ends, not left out: the longest category.
        EXPECT_EQ(textos(r, 1, 6).value(4), "AGEND. DE VISITA/ORCAMEN");
        EXPECT_TRUE(textos(r, 1, 6).value(3).startsWith("SAO JOSE DO RIO PRETO CCC"));
    }
    {
        SCOPED_TRACE("atendimento");
        TextReport r;
        imprimirAtendimento(r, {l}, longa);
        conferir(r);
    }
    {
        SCOPED_TRACE("cobranca");
        TextReport r;
        imprimirCobranca(r, {l}, longa);
        conferir(r);
        EXPECT_TRUE(textos(r, 1, 6).value(2).startsWith("AUTO POSTO NNN"));
    }
    // One search of each kind, so that both layouts are measured: the customer under each call,
    // and the customer in the header beside the print data.
    for (const char* busca : {"ALFA", "12.345.678/0001-90"}) {
        SCOPED_TRACE(busca);
        FiltrosImpressaoLista f;
        f.textoBusca = QString::fromUtf8(busca);
        f.estado = QStringLiteral("SÃO PAULO E MAIS UM NOME DE ESTADO LONGO");
        f.porPeriodo = true;
        f.dt1 = QStringLiteral("01/01/2026");
        f.dt2 = QStringLiteral("31/03/2026");
        TextReport r;
        ASSERT_TRUE(imprimirLista(r, {l, l}, f, longa));
        conferir(r);
        EXPECT_TRUE(textos(r, 1, 7).value(3).startsWith("Nº OS......: 9999"));
    }
}

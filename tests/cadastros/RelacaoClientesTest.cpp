#include "cadastros/RelacaoClientes.h"
#include "printing/TextReport.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/LarguraRelatorio.h"

#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::teste;

namespace {

class RelacaoClientesTest : public TesteSemBanco {
protected:
    void SetUp() override
    {
        TesteSemBanco::SetUp();
        // The destination is set on the class and not on one report, so it has to be in place
        // before a test prints.
        TextReport::definirDestino([this](TextReport&) { ++entregues; });
    }
    void TearDown() override
    {
        // The lambda holds a pointer to this fixture, which is destroyed after the test; it must
        // be removed before another report could call it.
        TextReport::definirDestino({});
        TesteSemBanco::TearDown();
    }
    static ClienteRelacao cliente(int codigo)
    {
        ClienteRelacao c;
        c.codcli = codigo;
        c.cliente = QStringLiteral("AUTO POSTO %1").arg(codigo);
        c.fantasia = QStringLiteral("POSTO %1").arg(codigo);
        c.contato = "MARIA";
        c.tel1 = "(13)3222-1000";
        c.telcontato = "(13)99999-0000";
        c.cnpj = "11.222.333/0001-81";
        c.ie = "110.042.490.114";
        c.email = "posto@exemplo.com.br";
        // The blanks around the address, number and district are deliberate: the printed lines
        // must come out trimmed, as "RUA DAS BOMBAS, 120" and "CENTRO/SANTOS - SP".
        c.endereco = " RUA DAS BOMBAS ";
        c.numero = " 120 ";
        c.bairro = "CENTRO ";
        c.cidade = "SANTOS";
        c.uf = "SP";
        c.tipocontrado = "C";
        return c;
    }
    // Minute and second have one digit, which shows that the heading pads them: 14:05:09.
    const QDateTime agora{QDate(2026, 12, 17), QTime(14, 5, 9)};
    int entregues = 0;
};

// The texts of a line, each as "column:text".
QStringList textos(const PaginaRelatorio& p, int linha)
{
    // With the column in front of the text, one comparison checks both place and content. A line
    // without texts gives an empty list.
    QStringList r;
    for (const TextoPagina& t : p.textosDaLinha(linha))
        r << QStringLiteral("%1:%2").arg(t.coluna).arg(t.texto);
    return r;
}

} // namespace

// The report drops accents (SemAcento): the page model holds the plain letters.
TEST_F(RelacaoClientesTest, CabecalhoELinhasDeUmCliente) {
    TextReport r;
    auto c = cliente(58);
    c.cpf = "529.982.247-25"; // both documents: the CPF is printed
    imprimirRelacaoClientes(r, {c}, "CONTRATO", "JOANA", agora);
    EXPECT_EQ(entregues, 1);
    EXPECT_EQ(r.TitulodoRelatorio, "Relação de Clientes");
    // At eight lines to the inch, 90 lines take 11.25 inches; 96 columns at 12 characters to the
    // inch take 8.
    EXPECT_EQ(r.TamanhoQteLinhas, 90);
    EXPECT_EQ(r.TamanhoQteColunas, 96);
    EXPECT_EQ(r.TamanhoQteLPP, LinhasPorPolegada::Oito);
    EXPECT_EQ(r.FonteTamanhoPadrao, TamanhoFonte::S12cpp);
    EXPECT_EQ(r.Acentuacao, TipoAcentuacao::SemAcento);
    EXPECT_EQ(r.NumerodeCopias, 1);
    EXPECT_FALSE(r.OnSendMail);
    ASSERT_EQ(r.paginas().size(), 1);
    const PaginaRelatorio& p = r.paginas()[0];

    const auto titulo = p.textosDaLinha(1);
    // The size is asserted first because the checks below index into the list.
    ASSERT_EQ(titulo.size(), 2);
    EXPECT_EQ(titulo[0].texto, "RELACAO DE CLIENTES - CONTRATO");
    EXPECT_TRUE(titulo[0].negrito());
    EXPECT_EQ(titulo[0].tamanho, TamanhoFonte::S12cpp);
    // The title is centred: half of the 96 columns less half of its 30 characters, 48 - 15, puts
    // it at column 33.
    EXPECT_EQ(titulo[0].coluna, 48 - 30 / 2);
    EXPECT_EQ(titulo[1].texto, "Pagina: 1 de 1");
    EXPECT_EQ(titulo[1].tamanho, TamanhoFonte::S20cpp);
    EXPECT_EQ(p.textosDaLinha(2)[0].texto, "Impresso em: 17/12/2026 14:05:09");
    EXPECT_EQ(p.textosDaLinha(3)[0].texto, "Impresso por: JOANA");
    EXPECT_EQ(textos(p, 5), QStringList{"1:" + QString(96, '-')});

    // The code is padded to four digits, 58 becoming 0058. The left texts start at column 1 and
    // the right ones at column 50.
    EXPECT_EQ(textos(p, 6), (QStringList{"1:RAZAO SOCIAL..: AUTO POSTO 58 - 0058", "50:CONTATO:......: MARIA"}));
    EXPECT_EQ(textos(p, 7), (QStringList{"1:FANTASIA......: POSTO 58", "50:TELEFONE 1....: (13)3222-1000"}));
    EXPECT_EQ(textos(p, 8),
              (QStringList{"1:CPF/CNPJ......: 529.982.247-25", "50:TEL. CONTATO..: (13)99999-0000"}));
    EXPECT_EQ(textos(p, 9),
              (QStringList{"1:INSC. ESTADUAL: 110.042.490.114", "50:E-MAIL........: posto@exemplo.com.br"}));
    EXPECT_EQ(textos(p, 10), (QStringList{"1:ENDERECO......: RUA DAS BOMBAS, 120",
                                          "50:BAIRRO/CIDADE.: CENTRO/SANTOS - SP"}));
    EXPECT_EQ(textos(p, 11), QStringList{"1:TIPO..........: CONTRATO"});
    EXPECT_EQ(textos(p, 12), QStringList{"1:" + QString(96, '-')});
    // The customer lines use smaller type than the title, so more characters fit between the two
    // columns than the column numbers suggest.
    for (int linha = 6; linha <= 11; ++linha)
        for (const TextoPagina& t : p.textosDaLinha(linha))
            EXPECT_EQ(t.tamanho, TamanhoFonte::S17cpp) << linha;
}

TEST_F(RelacaoClientesTest, DocumentoETipo) {
    // The CPF is taken first, then the CNPJ. A document made of zeros counts as empty, so a zero
    // CPF gives way to the CNPJ, and two unusable documents give an empty text.
    struct Caso { QString cpf, cnpj, esperado; };
    const Caso casos[] = {
        {"529.982.247-25", "11.222.333/0001-81", "529.982.247-25"},
        {"000.000.000-00", "11.222.333/0001-81", "11.222.333/0001-81"},
        {"", "11.222.333/0001-81", "11.222.333/0001-81"},
        {"", "00.000.000/0000-00", ""},
        {"", "", ""},
    };
    for (const Caso& c : casos) {
        ClienteRelacao cl;
        cl.cpf = c.cpf;
        cl.cnpj = c.cnpj;
        EXPECT_EQ(documentoDoCliente(cl), c.esperado) << c.cpf.toStdString() << c.cnpj.toStdString();
    }
    TextReport r;
    auto particular = cliente(1);
    particular.tipocontrado = "P";
    // An empty type is printed as PARTICULAR, the same as "P".
    auto semTipo = cliente(2);
    semTipo.tipocontrado = "";
    imprimirRelacaoClientes(r, {particular, semTipo}, "TODOS", "JOANA", agora);
    const PaginaRelatorio& p = r.paginas()[0];
    EXPECT_EQ(p.textosDaLinha(1)[0].texto, "RELACAO DE CLIENTES - TODOS");
    EXPECT_EQ(textos(p, 11), QStringList{"1:TIPO..........: PARTICULAR"});
    // The second customer starts seven lines after the first, on 6 + 7 = 13, and its type is five
    // lines further down, on 18. value(0) gives an empty string for a line without texts, so a
    // wrong layout fails the comparison instead of reading out of range.
    EXPECT_EQ(textos(p, 13).value(0), "1:RAZAO SOCIAL..: AUTO POSTO 2 - 0002");
    EXPECT_EQ(textos(p, 18), QStringList{"1:TIPO..........: PARTICULAR"});
}

TEST_F(RelacaoClientesTest, DozeClientesPorPaginaSemPaginaVaziaNoFim) {
    QList<ClienteRelacao> doze, treze;
    for (int i = 1; i <= 13; ++i) {
        (i <= 12 ? doze : treze) << cliente(i);
    }
    // At this point treze holds just customer 13; putting the twelve in front keeps the order from
    // 1 to 13.
    treze = doze + treze;
    int progresso = 0;
    TextReport r12;
    imprimirRelacaoClientes(r12, doze, "TODOS", "JOANA", agora, [&](int n) { progresso = n; });
    // The callback overwrites progresso, so this checks the last number it was given, which equals
    // the number of customers.
    EXPECT_EQ(progresso, 12);
    ASSERT_EQ(r12.paginas().size(), 1);
    // the twelfth customer: lines 83 to 88, its separator on 89
    EXPECT_EQ(textos(r12.paginas()[0], 83).value(0), "1:RAZAO SOCIAL..: AUTO POSTO 12 - 0012");
    EXPECT_EQ(textos(r12.paginas()[0], 89), QStringList{"1:" + QString(96, '-')});
    EXPECT_TRUE(textos(r12.paginas()[0], 90).isEmpty());

    TextReport r13;
    imprimirRelacaoClientes(r13, treze, "TODOS", "JOANA", agora);
    ASSERT_EQ(r13.paginas().size(), 2);
    const PaginaRelatorio& p2 = r13.paginas()[1];
    EXPECT_EQ(p2.textosDaLinha(1)[1].texto, "Pagina: 2 de 2");
    // Page 1 already shows the final total, although page 2 is filled after it.
    EXPECT_EQ(r13.paginas()[0].textosDaLinha(1)[1].texto, "Pagina: 1 de 2");
    EXPECT_EQ(textos(p2, 6).value(0), "1:RAZAO SOCIAL..: AUTO POSTO 13 - 0013");
    EXPECT_TRUE(r13.rejeicoes().isEmpty());
}

TEST_F(RelacaoClientesTest, ListaVaziaTemSoOCabecalho) {
    TextReport r;
    imprimirRelacaoClientes(r, {}, "PARTICULAR", "JOANA", agora);
    EXPECT_EQ(entregues, 1);
    ASSERT_EQ(r.paginas().size(), 1);
    EXPECT_TRUE(r.paginas()[0].textosDaLinha(6).isEmpty());
    EXPECT_EQ(r.paginas()[0].textosDaLinha(1)[0].texto, "RELACAO DE CLIENTES - PARTICULAR");
}

// With every field as long as its column allows, each text stays inside the
// 96 columns and ends before the text at column 50 of its line begins.
TEST_F(RelacaoClientesTest, CamposLongosFicamDentroDaPaginaEDaSuaColuna) {
    ClienteRelacao c = cliente(9999);
    // 11 characters plus 89 make a name of 100, as long as the trade name and address below. The
    // e-mail also reaches 100, with 90 plus 10.
    c.cliente = QStringLiteral("AUTO POSTO ") + QString(89, u'N');
    c.fantasia = QString(100, u'F');
    c.contato = QString(60, u'C');
    c.tel1 = QString(14, u'1');
    c.telcontato = QString(14, u'2');
    c.cnpj = QString(18, u'3');
    c.ie = QString(25, u'4');
    c.email = QString(90, u'e') + QStringLiteral("@posto.com");
    c.endereco = QString(100, u'R');
    c.numero = QString(10, u'5');
    c.bairro = QString(60, u'B');
    c.cidade = QString(60, u'S');
    TextReport r;
    // The same customer is printed twice, so the second block is checked for overflow as well as
    // the first.
    imprimirRelacaoClientes(r, {c, c}, QStringLiteral("PARTICULAR"), QString(30, u'U'), agora);
    ASSERT_EQ(entregues, 1);
    EXPECT_TRUE(r.rejeicoes().isEmpty()) << r.rejeicoes().join(u'\n').toStdString();
    const QStringList erros = textosForaDoLugar(r);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    // Cut where their room ends, never left out.
    const PaginaRelatorio& p = r.paginas().at(0);
    // The start and the end are compared separately, so the test does not depend on the exact
    // number of letters that fit. The name gives up letters so that the code can follow it.
    EXPECT_TRUE(textos(p, 6).value(0).startsWith(QStringLiteral("1:RAZAO SOCIAL..: AUTO POSTO NNN")));
    EXPECT_TRUE(textos(p, 6).value(0).endsWith(QStringLiteral("N - 9999"))) << "the code stays after a long name";
    EXPECT_TRUE(textos(p, 9).value(1).startsWith(QStringLiteral("50:E-MAIL........: eee")));
}

// The order search's text printouts: each layout on its page model (lines,
// columns, fonts, page breaks, copies, variants by company), one golden page
// per layout, the order read from the database, and the search's menu
// entries printing the selected order.
#include "core/Configuracao.h"
#include "printing/SaidaRelatorio.h"
#include "printing/TextReport.h"
#include "sales/ImpressoesMatriciais.h"
#include "sales/ConsultaPedidos.h"
#include "sales/PedidoMatricial.h"
#include "sales/TfrmConsultaPedidos.h"
#include "screens/base/Grade.h"
#include "tests/sales/DadosVendas.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/MensagensTeste.h"
#include "tests/support/Modais.h"
#include "sales/TfrmImpressao.h"
#include <QPlainTextEdit>
#include "tests/support/LarguraRelatorio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::vendas;
using namespace telvara::teste;

namespace {

// A fixed user and clock, so that texts such as "Impresso por: ANA" and "16/01/2024 as 09:30:05"
// come out the same on every run and the golden pages can be compared byte for byte.
const MomentoImpressao kMomento{QStringLiteral("ANA"), QDateTime(QDate(2024, 1, 16), QTime(9, 30, 5))};

// Takes a decimal with a point, such as "1.5". The result is dereferenced unchecked, so the
// literal must parse. Quantities, weights and measures are built with it as well as money.
Dinheiro reais(const char* decimal) { return *Dinheiro::deDecimal(QString::fromLatin1(decimal)); }

// Builds line i with values derived from its number: item 2 has product 102, reference REF2 and
// description "BOMBA MEDIDORA 2". The default line is worth 2 x 50 = 100 and weighs 1,5 per unit,
// which the expected totals in the tests rely on.
ItemMatricial item(int i, const char* qt = "2", const char* punit = "50") {
    ItemMatricial it;
    it.coditem = i;
    it.codprod = 100 + i;
    it.referencia = QStringLiteral("REF%1").arg(i);
    it.descricao = QStringLiteral("BOMBA MEDIDORA %1").arg(i);
    it.und = QStringLiteral("UN");
    it.qt = reais(qt);
    it.punit = reais(punit);
    // Worked out once, here. A test that changes qt or punit afterwards keeps the old vlliq unless
    // it sets that too.
    it.vlliq = it.qt.vezes(it.punit);
    it.peso = reais("1.5");
    it.promocao = QStringLiteral("N");
    return it;
}

// Builds a complete order whose totals follow the number of items: 3 items give a gross of 300, a
// discount of 30 and a net of 270. Items appended or changed by a test afterwards do not update
// these totals, so such a test sets the ones it depends on.
DadosPedidoMatricial pedido(int itens = 3) {
    DadosPedidoMatricial d;
    d.numped = 4711;
    d.dtpedido = QDate(2024, 1, 15);
    d.dtprevisao = QDate(2024, 1, 20);
    d.dtfatura = QDate(2024, 1, 16);
    d.codfunc = 7;
    d.vendedor = QStringLiteral("CARLOS VENDEDOR");
    d.tipopedido = QStringLiteral("I");
    d.tipovenda = QStringLiteral("V");
    d.usuariodig = QStringLiteral("maria");
    d.ModFrete = QStringLiteral("CIF");
    d.qtvolume = 2;
    d.codcli = 30;
    d.cliente = QStringLiteral("POSTO ESTRELA LTDA");
    d.fantasia = QStringLiteral("AUTO POSTO ESTRELA");
    d.endereco = QStringLiteral("RUA DAS FLORES");
    d.numero = QStringLiteral("12");
    d.bairro = QStringLiteral("JARDIM");
    d.cidade = QStringLiteral("SANTOS");
    d.uf = QStringLiteral("SP");
    d.cep = QStringLiteral("11000-000");
    d.cnpj = QStringLiteral("12.345.678/0001-95");
    d.cpf = QStringLiteral("123.456.789-09");
    d.tel1 = QStringLiteral("(13) 3333-4444");
    d.rg = QStringLiteral("12.345.678-9");
    d.PontoReferencia = QStringLiteral("PERTO DO PORTO");
    d.contato = QStringLiteral("JOSE");
    d.digitador = QStringLiteral("MARIA");
    d.formaPagamento = QStringLiteral("30/60 DIAS");
    d.meioPagamento = QStringLiteral("BOLETO");
    d.tabelaPrecos = QStringLiteral("VAREJO");
    // Together with the CNPJ below, this selects the plain form among the layouts of
    // layoutPedidoMatricial.
    d.PedFabril = QStringLiteral("N");
    d.QtCopias = QStringLiteral("2");
    // Differs from codcli 30, so by default the customer counts as a registered one. A test makes
    // it the anonymous consumer by setting both codes equal.
    d.CodCliConsumidor = 1;
    d.ImprCabecalho = QStringLiteral("S");
    d.empresa = {QStringLiteral("TELVARA EQUIPAMENTOS LTDA"), QStringLiteral("TELVARA BOMBAS"), QStringLiteral("11.222.333/0001-81"),
                 QStringLiteral("123.456.789.110"), QStringLiteral("AV. BRASIL"), QStringLiteral("100"), QStringLiteral("CENTRO"),
                 QStringLiteral("SANTOS"), QStringLiteral("SP"), QStringLiteral("11010-000"), QStringLiteral("(13) 3222-1000")};
    // Items are numbered from 1, so itens[0] is item 1 and prints as "001".
    for (int i = 1; i <= itens; ++i) d.itens << item(i);
    Dinheiro bruto;
    for (const ItemMatricial& it : d.itens) bruto += it.vlliq;
    d.vltotal = bruto;
    d.vldesconto = reais("30");
    d.vlliquido = bruto - d.vldesconto;
    // The net is kept in two fields, and the layouts do not all read the same one: the form,
    // delivery and graphic tests override vlliquidoLista, the optical one vlliquido.
    d.vlliquidoLista = d.vlliquido;
    return d;
}

// Fixture for the layouts printed from data in memory. It takes the place of the report
// destination, so a finished report comes back to the test instead of going to a preview or a
// printer, and the test then reads the pages left in its own TextReport.
class ImpressoesMatriciaisTest : public TesteSemBanco {
protected:
    void SetUp() override {
        TesteSemBanco::SetUp();
        // The destination is static, shared by every TextReport, and this lambda holds a pointer
        // to the fixture. TearDown has to remove it before the fixture is destroyed.
        TextReport::definirDestino([this](TextReport& r) {
            ++fechados;
            preview = r.Preview;
        });
    }
    void TearDown() override {
        TextReport::definirDestino({});
        // Drops settings a test defined, such as CnpjPedidoConfissao, which would otherwise change
        // the layout chosen in the tests that run after it.
        Configuracao::limpar();
        TesteSemBanco::TearDown();
    }
    // Pages are counted from 1 here and from 0 in paginas(). The page must exist, because at()
    // does not accept an index out of range; tests that expect a second page assert the page count
    // first.
    static QString linha(const TextReport& r, int pagina, int n) { return r.paginas().at(pagina - 1).linhaTexto(n); }
    // The text placed at a line and column, or nullopt.
    static std::optional<TextoPagina> texto(const TextReport& r, int pagina, int l, int coluna) {
        // The column must be the exact start of the text, and the first match on the line wins.
        // Several callers dereference the result directly, so they rely on the text being there.
        for (const TextoPagina& t : r.paginas().at(pagina - 1).textosDaLinha(l))
            if (t.coluna == coluna) return t;
        return std::nullopt;
    }
    // One of the line's texts holds `s` (texts of other pitches are not on the
    // one-character grid of linhaTexto, so each is searched on its own).
    static bool contem(const TextReport& r, int pagina, int l, const QString& s) {
        for (const TextoPagina& t : r.paginas().at(pagina - 1).textosDaLinha(l))
            if (t.texto.contains(s)) return true;
        // A string that spans two neighbouring texts is in neither of them alone, so the composed
        // line is searched as well.
        return linha(r, pagina, l).contains(s);
    }
    // Pages with any item line (the item number "001".. starts at column 1 in 17 or 15 cpi).
    static int ultimaLinhaUsada(const PaginaRelatorio& p) {
        // Gives the highest line number that holds a text, or 0 for a page without texts. Boxes
        // and rules are not counted, so a frame reaching further down does not change the result.
        int m = 0;
        for (const TextoPagina& t : p.textos) m = std::max(m, t.linha);
        return m;
    }
    int fechados = 0;
    // The Preview flag of the last report that reached the destination. Each new report overwrites
    // it, so a test reads it right after the print it is about.
    bool preview = false;
};

// ---- choices, copies, quantities ------------------------------------------

TEST_F(ImpressoesMatriciaisTest, LayoutDoPedidoMatricialPelaEmpresaEParametros) {
    // The company is decided first: its CNPJ gives the declaration of debt whether PedFabril is
    // "S" or "N", and matches with or without punctuation. For other companies "S" gives the
    // receipt, and anything else, empty included, gives the form.
    struct Caso {
        const char* cnpj;
        const char* pedFabril;
        LayoutPedidoMatricial esperado;
    } casos[] = {{"38.604.271/0001-58", "S", LayoutPedidoMatricial::Confissao},
                 {"38604271000158", "N", LayoutPedidoMatricial::Confissao},
                 {"11.222.333/0001-81", "S", LayoutPedidoMatricial::Recibo},
                 {"11.222.333/0001-81", "N", LayoutPedidoMatricial::Formulario},
                 {"", "", LayoutPedidoMatricial::Formulario}};
    for (const Caso& c : casos) {
        DadosPedidoMatricial d = pedido();
        d.empresa.cnpj = QString::fromLatin1(c.cnpj);
        d.PedFabril = QString::fromLatin1(c.pedFabril);
        EXPECT_EQ(layoutPedidoMatricial(d), c.esperado) << c.cnpj << " " << c.pedFabril;
    }
    // The company is a setting.
    Configuracao::definir(QStringLiteral("CnpjPedidoConfissao"), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(layoutPedidoMatricial(pedido()), LayoutPedidoMatricial::Confissao);
    // This list of companies is also matched by digits: the first CNPJ is written with
    // punctuation, the second without.
    EXPECT_TRUE(empresaComRomaneioCupom(QStringLiteral("56.120.497/0001-83")));
    EXPECT_TRUE(empresaComRomaneioCupom(QStringLiteral("29376810000144")));
    EXPECT_FALSE(empresaComRomaneioCupom(QStringLiteral("11.222.333/0001-81")));
}

TEST_F(ImpressoesMatriciaisTest, CopiasEQuantidades) {
    // Text that is not a whole number of at least 1 falls back to one copy, so a bad parameter
    // still prints something. Blanks around the number are ignored.
    const std::pair<const char*, int> copias[] = {{"", 1}, {"abc", 1}, {"0", 1}, {"-2", 1}, {" 3 ", 3}, {"2", 2}};
    for (const auto& [t, n] : copias) EXPECT_EQ(copiasDoRecibo(QString::fromLatin1(t)), n) << t;
    // Quantities lose their trailing zeros and take a decimal comma, but get no thousands
    // separator: 1000 stays "1000", unlike the money values, which print as "2.070,00".
    const std::pair<const char*, const char*> qts[] = {{"2", "2"}, {"1.5", "1,5"}, {"0.125", "0,125"}, {"0", "0"}, {"-3.25", "-3,25"}, {"1000", "1000"}};
    for (const auto& [q, t] : qts) EXPECT_EQ(quantidadeCurta(reais(q)), QString::fromLatin1(t)) << q;
}

// ---- the order form ----------------------------------------------------------

TEST_F(ImpressoesMatriciaisTest, FormularioQuebraDepoisDe13ItensEODoRodapeFica) {
    {
        TextReport r;
        imprimirPedidoFormulario(r, pedido(13), kMomento);
        ASSERT_EQ(r.paginas().size(), 2);
        EXPECT_TRUE(linha(r, 1, 16).startsWith(QStringLiteral("001")));
        EXPECT_TRUE(linha(r, 1, 28).startsWith(QStringLiteral("013")));
        EXPECT_EQ(linha(r, 1, 30), QStringLiteral("Continua...."));
        // Page 2: the header, no item, the footer.
        for (int l = 16; l <= 27; ++l) EXPECT_EQ(linha(r, 2, l), QString()) << l;
        EXPECT_TRUE(contem(r, 2, 29, QStringLiteral("Total Bruto:....")));
        // The title is accepted with or without the cedilla.
        EXPECT_TRUE(contem(r, 2, 1, QStringLiteral("ORÇAMENTO")) || contem(r, 2, 1, QStringLiteral("ORCAMENTO")));
        EXPECT_EQ(r.paginas().at(0).qtdeLinhas, 33);
    }
    {
        TextReport r;
        imprimirPedidoFormulario(r, pedido(14), kMomento);
        ASSERT_EQ(r.paginas().size(), 2);
        EXPECT_EQ(linha(r, 1, 30), QStringLiteral("Continua...."));
        EXPECT_TRUE(linha(r, 2, 16).startsWith(QStringLiteral("014")));
        // The page total appears on the first page too, so it must be known before the second page
        // is printed.
        EXPECT_TRUE(linha(r, 2, 1).contains(QStringLiteral("de 2")) || linha(r, 2, 4).contains(QStringLiteral("de 2")));
    }
}

TEST_F(ImpressoesMatriciaisTest, FormularioLinhasDeDescontoPorCaso) {
    // With a gross of 300, a net of 270 prints 10,00% and 30,00, and a net of 0 prints 100,00% and
    // 300,00. A net equal to the gross still prints both lines with 0,00. A net above the gross,
    // as in the 330 case, removes both lines rather than showing a negative discount.
    struct Caso {
        const char* nome;
        const char* liquido;
        const char* vldesconto;
        bool percentual, desconto;
        const char* textoPercentual;
        const char* textoDesconto;
    } casos[] = {
        {"desconto", "270", "30", true, true, "10,00", "30,00"},
        {"sem desconto", "300", "0", true, true, "0,00", "0,00"},
        {"acréscimo", "330", "0", false, false, "", ""},
        {"líquido zero", "0", "300", true, true, "100,00", "300,00"},
    };
    for (const Caso& c : casos) {
        DadosPedidoMatricial d = pedido(3);  // 3 x 2 x 50 = 300
        d.vlliquidoLista = reais(c.liquido);
        d.vldesconto = reais(c.vldesconto);
        TextReport r;
        imprimirPedidoFormulario(r, d, kMomento);
        // The footer is on the last page, whichever that is. Three items fit on one, so this is
        // page 1 here.
        const int p = r.paginas().size();
        EXPECT_TRUE(contem(r, p, 29, QStringLiteral("Total Bruto:....")) && contem(r, p, 29, QStringLiteral("300,00"))) << c.nome;
        // Comparing with the flag checks both ways: the line has to be there when the case expects
        // it and missing when it does not.
        EXPECT_EQ(contem(r, p, 30, QStringLiteral("% Desconto:.....")), c.percentual) << c.nome;
        EXPECT_EQ(contem(r, p, 31, QStringLiteral("Total Desconto.:")), c.desconto) << c.nome;
        if (c.percentual) EXPECT_TRUE(linha(r, p, 30).endsWith(QString::fromLatin1(c.textoPercentual))) << c.nome << linha(r, p, 30).toStdString();
        if (c.desconto) EXPECT_TRUE(linha(r, p, 31).endsWith(QString::fromLatin1(c.textoDesconto))) << c.nome;
        EXPECT_TRUE(linha(r, p, 32).contains(QStringLiteral("Total Liquido..:"))) << c.nome;
        EXPECT_TRUE(linha(r, p, 32).contains(QStringLiteral("Peso: 9"))) << linha(r, p, 32).toStdString();  // 6 x 1,5
    }
}

TEST_F(ImpressoesMatriciaisTest, FormularioObservacaoEmPedacosDeCem) {
    DadosPedidoMatricial d = pedido(2);
    d.obs2 = QString(100, u'A') + QString(50, u'B');
    TextReport r;
    imprimirPedidoFormulario(r, d, kMomento);
    EXPECT_EQ(texto(r, 1, 29, 1)->texto, QStringLiteral("Obs.: ") + QString(100, u'A'));
    EXPECT_EQ(texto(r, 1, 30, 1)->texto, QString(50, u'B'));
    EXPECT_EQ(texto(r, 1, 29, 1)->tamanho, TamanhoFonte::S20cpp);
    EXPECT_TRUE(texto(r, 1, 29, 1)->negrito());
}

// ---- the receipt ----------------------------------------------------------------

TEST_F(ImpressoesMatriciaisTest, ReciboClienteCadastradoEConsumidor) {
    for (bool consumidor : {false, true}) {
        DadosPedidoMatricial d = pedido(2);
        // Equal codes make the customer the anonymous consumer. The receipt then prints the name
        // without the address block, and the items start one line higher, on 14 instead of 15.
        if (consumidor) d.CodCliConsumidor = d.codcli;
        TextReport r;
        imprimirPedidoRecibo(r, d, kMomento);
        ASSERT_EQ(r.paginas().size(), 1);
        // Comes from the "2" in QtCopias. The copies are a property of the report; its pages are
        // not repeated.
        EXPECT_EQ(r.NumerodeCopias, 2);
        EXPECT_TRUE(contem(r, 1, 3, QStringLiteral("Pedido de Venda")));
        // The order number is padded to ten digits here. The padding differs by layout: the
        // service order uses thirteen digits and the romaneio five.
        EXPECT_TRUE(contem(r, 1, 4, QStringLiteral("Numero do Pedido: 0000004711")));
        EXPECT_TRUE(contem(r, 1, 5, QStringLiteral("Vendedor(a): CARLOS VENDEDOR")));
        EXPECT_TRUE(contem(r, 1, 6, QStringLiteral("Dt. Ped.:15/01/2024 - Venda de Varejo")));
        // The name printed is usuariodig, in lower case as stored, not the digitador field, which
        // holds "MARIA".
        EXPECT_TRUE(contem(r, 1, 7, QStringLiteral("Digitador(a): maria - Impresso em: 16/01/2024 as 09:30:05")));
        const int primeiroItem = consumidor ? 14 : 15;
        EXPECT_TRUE(linha(r, 1, primeiroItem).contains(QStringLiteral("BOMBA MEDIDORA 1"))) << consumidor;
        if (consumidor) {
            EXPECT_EQ(linha(r, 1, 10), QStringLiteral("POSTO ESTRELA LTDA"));
            EXPECT_FALSE(r.paginas().at(0).linhaTexto(11).contains(QStringLiteral("Endereco")));
        } else {
            EXPECT_TRUE(contem(r, 1, 10, QStringLiteral("Endereco..:RUA DAS FLORES")));
            EXPECT_TRUE(contem(r, 1, 11, QStringLiteral("Cidade....:")));
        }
        // The hold notice ends 60 days after the order; the page ends two lines below it.
        const PaginaRelatorio& p = r.paginas().at(0);
        const int ultima = ultimaLinhaUsada(p);
        // Counted from 15/01/2024: 16 days to the end of January, 29 in February of a leap year
        // and 15 in March make 60.
        EXPECT_TRUE(p.linhaTexto(ultima).endsWith(QStringLiteral("15/03/2024")));
        EXPECT_EQ(p.qtdeLinhas, ultima + 2);
    }
}

TEST_F(ImpressoesMatriciaisTest, ReciboVendedorDoPedidoCopiasEObservacao) {
    DadosPedidoMatricial d = pedido(1);
    // A salesperson code of 0 means a direct sale. The name in vendedor is still filled in, and
    // "VENDA DIRETA" must replace it.
    d.codfunc = 0;
    d.QtCopias = QStringLiteral("x");
    d.tipovenda = QStringLiteral("A");
    // The receipt is narrower than the form, so its note is cut every 55 characters: 85 characters
    // make a line of 55 and one of 30.
    d.obs2 = QString(55, u'A') + QString(30, u'B');
    TextReport r;
    imprimirPedidoRecibo(r, d, kMomento);
    EXPECT_EQ(r.NumerodeCopias, 1);
    EXPECT_TRUE(contem(r, 1, 5, QStringLiteral("Vendedor(a): VENDA DIRETA")));
    EXPECT_TRUE(contem(r, 1, 6, QStringLiteral("Venda de Atacado")));
    const PaginaRelatorio& p = r.paginas().at(0);
    // The note comes after the items and totals, so its line is searched for rather than fixed.
    // Zero means not found, and the assertion below stops the test before the lines after it are
    // read.
    int obs = 0;
    for (int l = 1; l <= ultimaLinhaUsada(p); ++l)
        if (p.linhaTexto(l).trimmed() == QStringLiteral("Observacao 1:")) obs = l;
    ASSERT_GT(obs, 0);
    EXPECT_EQ(p.linhaTexto(obs + 1).trimmed(), QString(55, u'A'));
    EXPECT_EQ(p.linhaTexto(obs + 2).trimmed(), QString(30, u'B'));
    // Thirty characters are centred by starting half their length before column 28, on column 13.
    EXPECT_EQ(p.textosDaLinha(obs + 2).at(0).coluna, 28 - 15);  // centred on column 28
}

// ---- the declaration of debt -------------------------------------------------------

TEST_F(ImpressoesMatriciaisTest, ConfissaoCom21ItensEValoresComDesconto) {
    DadosPedidoMatricial d = pedido(21);  // 21 x 100 = 2100; discount 30, net 2070
    TextReport r;
    imprimirPedidoConfissao(r, d, kMomento, false);
    ASSERT_EQ(r.paginas().size(), 2);
    EXPECT_TRUE(linha(r, 1, 36).startsWith(QStringLiteral("21")));
    EXPECT_EQ(linha(r, 1, 38), QStringLiteral("Continua...."));
    for (int l = 16; l <= 35; ++l) EXPECT_EQ(linha(r, 2, l), QString()) << l;
    EXPECT_TRUE(contem(r, 2, 37, QStringLiteral("POR MEIO DO PRESENTE INSTRUMENTO")));
    EXPECT_TRUE(contem(r, 2, 38, QStringLiteral("TELVARA EQUIPAMENTOS LTDA")));
    // The last argument asks for direct printing. With false the report goes through the preview.
    EXPECT_TRUE(preview);
    EXPECT_EQ(r.paginas().at(0).lpp, LinhasPorPolegada::Oito);
    // P = 30 x 100 / (30 + 2070) = 1,4285...%: 100,00 less 1,4286 = 98,5714 -> 98,57.
    const auto comDesconto = texto(r, 1, 16, 80);
    ASSERT_TRUE(comDesconto);
    EXPECT_EQ(comDesconto->texto.trimmed(), QStringLiteral("98,57"));
    EXPECT_EQ(texto(r, 1, 16, 89)->texto.trimmed(), QStringLiteral("100,00"));
    // The price table has its own line; the payment form keeps line 1.
    EXPECT_TRUE(contem(r, 1, 1, QStringLiteral("FORMA PGTO...: 30/60 DIAS")));
    EXPECT_TRUE(contem(r, 1, 6, QStringLiteral("TIPO.........: VAREJO")));
    EXPECT_TRUE(contem(r, 2, 39, QStringLiteral("TOTAL BRUTO....:")));
    // The gross of 2100 less the discount of 30.
    EXPECT_TRUE(linha(r, 2, 42).endsWith(QStringLiteral("2.070,00")));

    TextReport direto;
    // Same data with the last argument true. The flag was left true by the previous report, so
    // false here can come only from this one.
    imprimirPedidoConfissao(direto, d, kMomento, true);
    EXPECT_FALSE(preview) << "printed directly";
}

// ---- the delivery order ---------------------------------------------------------------

TEST_F(ImpressoesMatriciaisTest, EntregaPontosDescricaoRodapeEBonificacao) {
    DadosPedidoMatricial d = pedido(41);
    d.itens[0].descricao = QString(30, u'X');
    d.itens[1].descricao = QString(90, u'Y');
    // A bonus order prints "BONIFICACAO" in place of both the payment terms and the payment form,
    // although the data still has "30/60 DIAS" and "BOLETO".
    d.tipopedido = QStringLiteral("B");
    d.vlliquidoLista = reais("5000");  // above the lines' 4100: negative discount
    TextReport r;
    imprimirPedidoEntrega(r, d, kMomento);
    ASSERT_EQ(r.paginas().size(), 2);
    EXPECT_EQ(r.grade().colunas, 136);
    // The description column is 75 characters wide. A description of 30 is filled up with 45 dots,
    // and the one of 90 on the next line is cut to 75.
    EXPECT_EQ(texto(r, 1, 16, 14)->texto, QString(30, u'X') + QString(45, u'.'));
    EXPECT_EQ(texto(r, 1, 17, 14)->texto, QString(75, u'Y')) << "cut before the unit column";
    EXPECT_TRUE(linha(r, 1, 56).startsWith(QStringLiteral("041")));
    EXPECT_EQ(linha(r, 1, 58), QStringLiteral("Continua...."));
    EXPECT_TRUE(linha(r, 2, 58).contains(QStringLiteral("Total Desconto:")));
    // 4100 less 5000. The order form drops its discount lines in this situation, while this layout
    // prints the negative amount.
    EXPECT_TRUE(linha(r, 2, 58).endsWith(QStringLiteral("-900,00")));
    EXPECT_TRUE(contem(r, 1, 5, QStringLiteral("Cond. Pgto...: BONIFICACAO")));
    EXPECT_TRUE(contem(r, 1, 6, QStringLiteral("Forma Pgto...: BONIFICACAO")));
    // Who printed is on the right, clear of the payment lines.
    EXPECT_FALSE(contem(r, 1, 6, QStringLiteral("Impresso por")));
    EXPECT_TRUE(contem(r, 1, 4, QStringLiteral("Impresso por: ANA")));

    // With "N" the company's heading on the left is left out, for instance for preprinted paper,
    // while the small texts on the right stay where they are.
    d.ImprCabecalho = QStringLiteral("N");
    d.codfunc = 0;
    TextReport sem;
    imprimirPedidoEntrega(sem, d, kMomento);
    for (int l = 1; l <= 3; ++l)
        for (const TextoPagina& t : sem.paginas().at(0).textosDaLinha(l))
            EXPECT_EQ(t.tamanho, TamanhoFonte::S20cpp) << "only the right-hand texts on line " << l;
    // "Venda Direta" has 12 characters and is centred on column 68, so it starts at 62. It comes
    // from codfunc 0, as on the receipt, but in mixed case.
    EXPECT_EQ(texto(sem, 1, 5, 68 - 6)->texto, QStringLiteral("Venda Direta"));
}

// ---- the contract ------------------------------------------------------------------

TEST_F(ImpressoesMatriciaisTest, ContratoValorPorExtensoParcelasEAssinaturas) {
    // Each pair covers one rule of the wording: singular for one cent and one real, "MIL" without
    // "UM", "DE REAIS" after a round million, commas between the groups, and cents joined with
    // "E". The words carry no accents.
    const std::pair<const char*, const char*> extensos[] = {
        {"0.01", "UM CENTAVO"},
        {"1", "UM REAL"},
        {"2.5", "DOIS REAIS E CINQUENTA CENTAVOS"},
        {"1000", "MIL REAIS"},
        {"1000000", "UM MILHAO DE REAIS"},
        {"1234567.89", "UM MILHAO, DUZENTOS E TRINTA E QUATRO MIL, QUINHENTOS E SESSENTA E SETE REAIS E OITENTA E NOVE CENTAVOS"}};
    for (const auto& [valor, palavras] : extensos) {
        DadosPedidoMatricial d = pedido(1);
        // The contract spells out vltotal, so changing that field alone is enough; the item and
        // the net keep their values.
        d.vltotal = reais(valor);
        TextReport r;
        imprimirContrato(r, d, QImage());
        EXPECT_TRUE(contem(r, 1, 16, QStringLiteral("VALOR TOTAL: ")));
        // The words follow on as many lines as they need, up to the separator.
        QStringList palavrasImpressas;
        // Reads on until the rule of 96 dashes that closes the block. The limit of 66 ends the
        // loop if the rule never comes.
        for (int l = 17; linha(r, 1, l) != QString(96, u'-') && l < 66; ++l) {
            // The words are indented by 13 columns, the length of "VALOR TOTAL: ", so they line up
            // after the label.
            EXPECT_TRUE(linha(r, 1, l).startsWith(QString(13, u' '))) << valor;
            EXPECT_LE(linha(r, 1, l).size(), 96) << valor;
            palavrasImpressas << linha(r, 1, l).trimmed();
        }
        // Joining the pieces with single blanks must give back the whole phrase, so lines may
        // break only between words and no word may be lost.
        EXPECT_EQ(palavrasImpressas.join(u' ').toStdString(), std::string(palavras)) << valor;
        EXPECT_TRUE(r.rejeicoes().isEmpty());
    }
    // No instalments: no due-date block.
    DadosPedidoMatricial d = pedido(2);
    // Empty fields do not remove their line: the labels and the separators between the three
    // telephones are still printed, which keeps the rest of the page in place.
    d.cpf.clear();
    d.rg.clear();
    d.tel1.clear();
    TextReport r;
    imprimirContrato(r, d, QImage());
    for (int l = 1; l <= 66; ++l) EXPECT_FALSE(contem(r, 1, l, QStringLiteral("V E N C I M E N T O S"))) << l;
    EXPECT_EQ(texto(r, 1, 9, 1)->texto, QStringLiteral("TELEFONES:  |  | "));
    EXPECT_TRUE(contem(r, 1, 6, QStringLiteral("CPF...:")));

    // Two instalments make the due-date block appear. Its place depends on what is above it, so
    // its heading is searched for, and the first instalment is read three lines below.
    d.parcelas = {{1, QDate(2024, 2, 15), reais("150")}, {2, QDate(2024, 3, 15), reais("120")}};
    TextReport p;
    imprimirContrato(p, d, QImage());
    int bloco = 0;
    for (int l = 1; l <= 66; ++l)
        if (contem(p, 1, l, QStringLiteral("V E N C I M E N T O S"))) bloco = l;
    ASSERT_GT(bloco, 0);
    EXPECT_TRUE(linha(p, 1, bloco + 3).startsWith(QStringLiteral("1")));
    EXPECT_TRUE(linha(p, 1, bloco + 3).contains(QStringLiteral("15/02/2024")));
    EXPECT_TRUE(linha(p, 1, bloco + 3).endsWith(QStringLiteral("150,00")));
}

// Tries every item count from 1 to 70, because the signatures can fall off the page only at
// certain fill levels, which a single example would miss.
TEST_F(ImpressoesMatriciaisTest, ContratoNuncaPoeAssinaturasForaDaPagina) {
    for (int n = 1; n <= 70; ++n) {
        DadosPedidoMatricial d = pedido(n);
        // Odd counts get the due-date block and even ones do not, so the space needed below the
        // items varies as well.
        if (n % 2) d.parcelas = {{1, QDate(2024, 2, 15), reais("150")}, {2, QDate(2024, 3, 15), reais("150")}};
        TextReport r;
        imprimirContrato(r, d, QImage());
        const PaginaRelatorio& ultima = r.paginas().last();
        EXPECT_LE(ultimaLinhaUsada(ultima), 66) << n << " items";
        // The customer's signature block stays whole on the last page.
        bool rg = false, clausula = false;
        // The RG and the acknowledgement clause must both be on the last page. If the block were
        // split by a page break, one of the two would be missing here.
        for (int l = 1; l <= 66; ++l) {
            rg = rg || ultima.linhaTexto(l).contains(QStringLiteral("RG.: 12.345.678-9"));
            clausula = clausula || ultima.linhaTexto(l).contains(QStringLiteral("RECONHECO E PAGAREI A DIVIDA"));
        }
        EXPECT_TRUE(rg && clausula) << n << " items";
    }
}

// ---- the optical work order ------------------------------------------------------

TEST_F(ImpressoesMatriciaisTest, OticaGrausNomeEItensAlemDeDoze) {
    DadosPedidoMatricial d = pedido(2);
    d.Odesferico = -1.25;
    d.Odcilindrico = -0.5;
    d.Odeixo = 180;
    d.Oeesferico = 2;
    d.Adicao = 1.5;
    d.nomeNoPedido = QStringLiteral("JO ");
    // Two items give a gross of 200, so a net of 200 leaves no discount. The page must print 0,00
    // although vldesconto still holds the 30 set by pedido().
    d.vlliquido = reais("200");
    TextReport r;
    imprimirOrdemOtica(r, d, kMomento);
    ASSERT_EQ(r.paginas().size(), 1);
    EXPECT_TRUE(contem(r, 1, 2, QStringLiteral("POSTO ESTRELA LTDA"))) << "a name of 3 characters or fewer is not used";
    EXPECT_TRUE(contem(r, 1, 22, QStringLiteral("ESF.:-1,25")));
    // The near sphere is the distance sphere plus the addition: -1,25 + 1,5 = 0,25. The cylinder
    // is the same for near and distance.
    EXPECT_TRUE(contem(r, 1, 25, QStringLiteral("PERTO.:0,25   -0,50")));
    EXPECT_TRUE(contem(r, 1, 25, QStringLiteral("PERTO.:3,50   ")));  // left eye: 2 + 1,5, no cylinder
    EXPECT_TRUE(contem(r, 1, 23, QStringLiteral("EIXO..:180")));
    EXPECT_TRUE(contem(r, 1, 30, QStringLiteral("VALOR DESCONTO: 0,00")));
    EXPECT_FALSE(r.paginas().at(0).caixas.isEmpty());

    d.nomeNoPedido = QStringLiteral("JOAO DA SILVA");
    for (int i = 3; i <= 13; ++i) d.itens << item(i);
    TextReport muitos;
    imprimirOrdemOtica(muitos, d, kMomento);
    ASSERT_EQ(muitos.paginas().size(), 2) << "the 13th item goes on a second form";
    EXPECT_TRUE(contem(muitos, 1, 2, QStringLiteral("JOAO DA SILVA")));
    EXPECT_TRUE(contem(muitos, 2, 8, QStringLiteral("BOMBA MEDIDORA 13")));
    for (int l = 20; l <= 33; ++l) EXPECT_FALSE(contem(muitos, 1, l, QStringLiteral("BOMBA"))) << l;
}

// ---- the service orders --------------------------------------------------------------

TEST_F(ImpressoesMatriciaisTest, OrdemDeServicoVendedorDocumentoEQuebra) {
    DadosPedidoMatricial d = pedido(3);
    // This layout leaves the salesperson line out for code 0, unlike the receipt and the delivery
    // order, which print a direct sale instead.
    d.codfunc = 0;
    // A CPF of blanks counts as empty, so the document line shows the CNPJ, label included.
    d.cpf = QStringLiteral(" ");
    TextReport r;
    imprimirOrdemServico(r, d, kMomento);
    ASSERT_EQ(r.paginas().size(), 1);
    EXPECT_FALSE(contem(r, 1, 15, QStringLiteral("Vendedor:")));
    EXPECT_TRUE(contem(r, 1, 14, QStringLiteral("CNPJ    :")));
    EXPECT_TRUE(contem(r, 1, 14, QStringLiteral("12.345.678/0001-95")));
    EXPECT_TRUE(contem(r, 1, 12, QStringLiteral("0000000004711")));
    EXPECT_TRUE(contem(r, 1, 25, QStringLiteral("VALIDO SOMENTE COMO ORCAMENTO")));
    EXPECT_TRUE(contem(r, 1, 54, QStringLiteral("12 centavos por mes.")));
    EXPECT_TRUE(contem(r, 1, 53, QStringLiteral("ESTERILIZADOR UV")));

    // Twenty items: the footer moves whole to a second page; nothing past line 66.
    TextReport muitos;
    imprimirOrdemServico(muitos, pedido(20), kMomento);
    ASSERT_EQ(muitos.paginas().size(), 2);
    for (const PaginaRelatorio& p : muitos.paginas()) EXPECT_LE(ultimaLinhaUsada(p), 66);
    EXPECT_TRUE(muitos.paginas().at(0).linhaTexto(38).startsWith(QStringLiteral("020")));
    EXPECT_TRUE(contem(muitos, 2, 22, QStringLiteral("VALIDO SOMENTE COMO ORCAMENTO")));
}

TEST_F(ImpressoesMatriciaisTest, OSGraficaItemM2ContinuaEPercentualSemBruto) {
    DadosPedidoMatricial d = pedido(1);
    // Only the list of items grows here. The totals are still those of a one-item order, which
    // does not matter because this part checks just the item lines.
    ItemMatricial m2 = item(2, "3", "10");
    m2.und = QStringLiteral("M2");
    m2.dimensao = QStringLiteral("2X1,5");
    m2.DescCompl = QStringLiteral("LONA");
    m2.largura = reais("2");
    m2.altura = reais("1.5");
    d.itens << m2;
    TextReport r;
    imprimirOSGrafica(r, d, kMomento);
    EXPECT_TRUE(linha(r, 1, 16).startsWith(QStringLiteral("001")));
    EXPECT_EQ(linha(r, 1, 17), QString(96, u'-'));
    EXPECT_TRUE(linha(r, 1, 18).startsWith(QStringLiteral("002")));
    EXPECT_TRUE(contem(r, 1, 19, QStringLiteral("DIMENSAO: 2X1,5")));
    // The width of 2 times the height of 1,5 gives 3. The quantity of 3 is not multiplied in.
    EXPECT_TRUE(contem(r, 1, 19, QStringLiteral("AREA: 3")));
    EXPECT_EQ(linha(r, 1, 20), QString(96, u'-'));
    EXPECT_EQ(r.paginas().at(0).lpp, LinhasPorPolegada::Oito);

    TextReport muitos;
    imprimirOSGrafica(muitos, pedido(25), kMomento);
    ASSERT_EQ(muitos.paginas().size(), 2);
    EXPECT_EQ(linha(muitos, 1, 41), QStringLiteral("Continua...."));
    EXPECT_TRUE(linha(muitos, 2, 16).startsWith(QStringLiteral("025")));

    // With a unit price of 0, quantity times price gives a gross of 0, which the discount
    // percentage cannot be divided by. The page must still print its percentage line. The item's
    // vlliq and the order's vltotal keep the 100 set by pedido().
    DadosPedidoMatricial gratis = pedido(1);
    gratis.itens[0].punit = Dinheiro();
    gratis.vlliquidoLista = Dinheiro();
    TextReport zero;
    imprimirOSGrafica(zero, gratis, kMomento);
    EXPECT_TRUE(linha(zero, 1, 41).contains(QStringLiteral("% Desconto:.....")));
    EXPECT_TRUE(linha(zero, 1, 41).endsWith(QStringLiteral("0,00")));
}

TEST_F(ImpressoesMatriciaisTest, CabecalhosGemeosPorEmpresaETipo) {
    // The company decides the title and whether the expected delivery date is printed; the order
    // type decides whether the payment lines become "BONIFICACAO". Each row differs from the first
    // in one of these.
    struct Caso {
        const char* cnpj;
        const char* tipo;
        bool romaneio, previsao, bonificacao;
    } casos[] = {{"11.222.333/0001-81", "I", false, true, false},
                 {"63.805.214/0001-17", "I", true, true, false},
                 {"74.539.026/0001-62", "I", false, false, false},
                 {"11.222.333/0001-81", "B", false, true, true}};
    for (const Caso& c : casos) {
        DadosPedidoMatricial d = pedido(1);
        d.empresa.cnpj = QString::fromLatin1(c.cnpj);
        d.tipopedido = QString::fromLatin1(c.tipo);
        // The two layouts build the same heading, so every case runs through both. A change to one
        // heading has to be made in the other as well.
        for (bool grafica : {true, false}) {
            TextReport r;
            if (grafica)
                imprimirOSGrafica(r, d, kMomento);
            else
                imprimirPedidoFormulario(r, d, kMomento);
            QString cab;
            for (int l = 1; l <= 15; ++l) cab += linha(r, 1, l) + u'\n';
            const std::string onde = std::string(c.cnpj) + c.tipo + (grafica ? " OS" : " formulário");
            EXPECT_EQ(cab.contains(QStringLiteral("ROMANEIO")), c.romaneio) << onde;
            EXPECT_EQ(cab.contains(QStringLiteral("ORCAMENTO")), !c.romaneio) << onde;
            EXPECT_EQ(cab.contains(QStringLiteral("Prev. Entrega: 20/01/2024")), c.previsao) << onde;
            // Exactly two: once for the payment terms and once for the payment form.
            EXPECT_EQ(cab.count(QStringLiteral("BONIFICACAO")), c.bonificacao ? 2 : 0) << onde;
            EXPECT_TRUE(cab.contains(QStringLiteral("Raz.Soc.:030 - POSTO ESTRELA LTDA"))) << onde;
            // The contact is the one difference between the headings checked here: the form prints
            // it and the graphic work order does not.
            EXPECT_EQ(cab.contains(QStringLiteral("Contato.: JOSE")), !grafica) << onde;
            // Nothing written twice in one place.
            EXPECT_EQ(textosForaDoLugar(r).filter(QStringLiteral("linha 1,")).size() +
                          textosForaDoLugar(r).filter(QStringLiteral("linha 7,")).size(),
                      0)
                << onde << textosForaDoLugar(r).join(u'\n').toStdString();
        }
    }
}

// ---- the romaneio ----------------------------------------------------------------------

TEST_F(ImpressoesMatriciaisTest, RomaneioOrcamentoPromocaoEQuebra) {
    DadosPedidoMatricial d = pedido(40);
    d.tipopedido = QStringLiteral("O");
    d.itens[1].promocao = QStringLiteral("S");
    // A lone dot is what an empty number mask can leave behind. It counts as no CNPJ, and the CPF
    // is printed in its place.
    d.cnpj = QStringLiteral(".");
    d.ie = QStringLiteral("  ");
    TextReport r;
    imprimirRomaneio(r, d, kMomento);
    ASSERT_EQ(r.paginas().size(), 2);
    EXPECT_TRUE(contem(r, 1, 1, QStringLiteral("ORCAMENTO")));
    EXPECT_TRUE(contem(r, 1, 10, QStringLiteral("CPF.....:123.456.789-09")));
    EXPECT_EQ(linha(r, 1, 14), QString()) << "no state registration line when it is empty";
    EXPECT_FALSE(texto(r, 1, 18, 1)->negrito());
    EXPECT_TRUE(texto(r, 1, 19, 1)->negrito());
    EXPECT_TRUE(linha(r, 1, 56).startsWith(QStringLiteral("039")));
    EXPECT_EQ(linha(r, 1, 58), QStringLiteral("Continua...."));
    EXPECT_TRUE(linha(r, 2, 18).startsWith(QStringLiteral("040")));
    EXPECT_TRUE(contem(r, 2, 61, QStringLiteral("Pedido: 04711 - Data de Recebimento")));

    TextReport trinta9;
    imprimirRomaneio(trinta9, pedido(39), kMomento);
    EXPECT_EQ(trinta9.paginas().size(), 2) << "the 39th item fills line 56 and breaks";
}

// ---- nothing printed over the next field -------------------------------------------------

TEST_F(ImpressoesMatriciaisTest, CamposLongosSaoCortadosNoSeuLugar) {
    DadosPedidoMatricial d = pedido(3);
    const QString longo = QString(120, u'W');
    // Sixty characters are more than these fields have room for on the page, so each layout has to
    // cut them. A list of pointers lets one loop fill them all.
    for (QString* s : {&d.cliente, &d.fantasia, &d.endereco, &d.bairro, &d.cidade, &d.PontoReferencia, &d.contato,
                       &d.digitador, &d.vendedor, &d.empresa.fantasia, &d.empresa.razaosocial})
        *s = longo.left(60);
    // Set one by one because formaPagamento and tabelaPrecos may be absent in an order and are not
    // plain strings, so they do not fit the list above.
    d.formaPagamento = longo.left(60);
    d.meioPagamento = longo.left(60);
    d.tabelaPrecos = longo.left(60);
    for (ItemMatricial& it : d.itens) {
        it.descricao = longo;
        it.referencia = longo.left(40);
        it.und = QStringLiteral("UNID");
    }
    using Impressao = std::function<void(TextReport&)>;
    // Each lambda takes the order by reference, so all the layouts print the same overlong values.
    const std::pair<const char*, Impressao> impressoes[] = {
        {"formulário", [&](TextReport& r) { imprimirPedidoFormulario(r, d, kMomento); }},
        {"recibo", [&](TextReport& r) { imprimirPedidoRecibo(r, d, kMomento); }},
        {"entrega", [&](TextReport& r) { imprimirPedidoEntrega(r, d, kMomento); }},
        {"romaneio", [&](TextReport& r) { imprimirRomaneio(r, d, kMomento); }},
        {"ordem de serviço", [&](TextReport& r) { imprimirOrdemServico(r, d, kMomento); }},
        {"OS gráfica", [&](TextReport& r) { imprimirOSGrafica(r, d, kMomento); }},
        {"contrato", [&](TextReport& r) { imprimirContrato(r, d, QImage()); }},
        {"ótica", [&](TextReport& r) { imprimirOrdemOtica(r, d, kMomento); }},
    };
    for (const auto& [nome, imprimir] : impressoes) {
        TextReport r;
        imprimir(r);
        // The report keeps a list of the texts it refused. A field must be cut by the layout
        // itself and not be turned down for its length.
        EXPECT_TRUE(r.rejeicoes().isEmpty()) << nome << r.rejeicoes().join(u'\n').toStdString();
        // Only the long texts matter here: the forms' fixed columns are the
        // forms' own (the delivery order's dot-filled description reaches
        // half a column into its rule, as the form has it).
        QStringList erros;
        for (const QString& e : textosForaDoLugar(r))
            if (e.contains(QStringLiteral("WWW")) && !e.contains(QStringLiteral("até 98.50) entra em \"|\""))) erros << e;
        EXPECT_TRUE(erros.isEmpty()) << nome << "\n" << erros.join(u'\n').toStdString();
    }
}

// ---- one golden page per layout -------------------------------------------------------

// The whole report as text: each page with its length, and every text with
// its line, start column, pitch and styles, in reading order.
QString textoCompleto(const TextReport& r) {
    QString s;
    const auto cpi = [](TamanhoFonte t) { return QString::number(cpiVezes10(t) / 10); };
    for (const PaginaRelatorio& p : r.paginas()) {
        s += QStringLiteral("=== página %1 (%2 linhas, %3 lpp)\n").arg(p.numero).arg(p.qtdeLinhas).arg(int(p.lpp));
        // Goes only as far as the page's own length, so the page length and the texts have to
        // agree for a text to show up in the golden page.
        for (int l = 1; l <= p.qtdeLinhas; ++l)
            for (const TextoPagina& t : p.textosDaLinha(l))
                s += QStringLiteral("%1:%2 %3%4%5 %6\n")
                         .arg(l, 2)
                         .arg(t.coluna, 3)
                         .arg(cpi(t.tamanho), 2)
                         .arg(t.negrito() ? QStringLiteral("N") : QStringLiteral("-"))
                         .arg(t.italico() ? QStringLiteral("I") : QStringLiteral("-"))
                         .arg(t.texto);
        // Boxes and rules follow the texts in the order they were drawn. Drawing them in another
        // order changes the golden page even if the paper looks the same.
        for (const CaixaPagina& c : p.caixas)
            s += QStringLiteral("caixa %1,%2-%3,%4\n").arg(c.linhaInicial).arg(c.colunaInicial).arg(c.linhaFinal).arg(c.colunaFinal);
        for (const RegraPagina& g : p.regras) s += QStringLiteral("regra %1,%2-%3\n").arg(g.linha).arg(g.colunaInicial).arg(g.colunaFinal);
    }
    return s;
}

TEST_F(ImpressoesMatriciaisTest, PaginasDeReferencia) {
    // One order with every optional part filled in, so each golden page shows as much of its
    // layout as possible. The two instalments of 135 add up to the net of 270 for three items.
    DadosPedidoMatricial d = pedido(3);
    d.obs2 = QStringLiteral("ENTREGAR PELA MANHÃ");
    d.parcelas = {{1, QDate(2024, 2, 15), reais("135")}, {2, QDate(2024, 3, 15), reais("135")}};
    d.Odesferico = -1.25;
    d.Odcilindrico = -0.5;
    d.Odeixo = 90;
    d.Oeesferico = -1;
    d.Oecilindrico = -0.25;
    d.Oeeixo = 80;
    d.Adicao = 2;
    d.ComandaOtica = QStringLiteral("OS-77");
    d.TpMontagem = QStringLiteral("ARO");
    using Impressao = std::function<void(TextReport&)>;
    const std::pair<const char*, Impressao> impressoes[] = {
        {"formulario", [&](TextReport& r) { imprimirPedidoFormulario(r, d, kMomento); }},
        {"recibo", [&](TextReport& r) { imprimirPedidoRecibo(r, d, kMomento); }},
        {"confissao", [&](TextReport& r) { imprimirPedidoConfissao(r, d, kMomento, false); }},
        {"entrega", [&](TextReport& r) { imprimirPedidoEntrega(r, d, kMomento); }},
        {"contrato", [&](TextReport& r) { imprimirContrato(r, d, QImage()); }},
        {"otica", [&](TextReport& r) { imprimirOrdemOtica(r, d, kMomento); }},
        {"ordem_servico", [&](TextReport& r) { imprimirOrdemServico(r, d, kMomento); }},
        {"os_grafica", [&](TextReport& r) { imprimirOSGrafica(r, d, kMomento); }},
        {"romaneio", [&](TextReport& r) { imprimirRomaneio(r, d, kMomento); }},
    };
    const QDir pasta(QStringLiteral(TELVARA_SOURCE_DIR "/tests/sales/paginas"));
    // When the variable is set, whatever its value, the pages are written again instead of
    // compared, so such a run proves nothing about the layouts. Use it after an intended change
    // and look at the differences in the text files.
    const bool gravar = qEnvironmentVariableIsSet("TELVARA_GRAVAR_PAGINAS");
    for (const auto& [nome, imprimir] : impressoes) {
        TextReport r;
        imprimir(r);
        const QString obtido = textoCompleto(r);
        QFile f(pasta.filePath(QString::fromLatin1(nome) + QStringLiteral(".txt")));
        if (gravar) {
            QDir().mkpath(pasta.path());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(obtido.toUtf8());
            continue;
        }
        // A missing golden page ends the whole test, and the layouts after it in the list are not
        // compared. A new layout therefore needs its page recorded first. The file is read as raw
        // bytes, so its line ends must stay as they were written.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        EXPECT_EQ(obtido.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << nome;
    }
}

// The raw text for a dot-matrix printer holds every copy.
TEST_F(ImpressoesMatriciaisTest, TextoDaMatricialComAsCopias) {
    TextReport r;
    imprimirPedidoRecibo(r, pedido(2), kMomento);
    const QByteArray uma = saida::textoImpressoraMatricial(r, FamiliaImpressora::Epson, 1);
    // NumerodeCopias is 2, from the QtCopias of pedido(). The copies are repeated inside the data
    // sent to the printer, so the title must occur twice.
    const QByteArray duas = saida::textoImpressoraMatricial(r, FamiliaImpressora::Epson, r.NumerodeCopias);
    EXPECT_TRUE(uma.contains("Pedido de Venda"));
    EXPECT_EQ(duas.count("Pedido de Venda"), 2);
}

// ---- the order as stored, and the search's menu -----------------------------------

class PedidoMatricialBancoTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // The search screen works for the user who is logged in, so this comes before any screen
        // is created.
        entrarComo(QStringLiteral("2"));
        executarSql(QStringLiteral("INSERT INTO cadempresa (codempresa, razaosocial, fantasia, cnpj, apelido) VALUES"
                                   " (1, 'TELVARA EQUIPAMENTOS LTDA', 'TELVARA', '11.222.333/0001-81', 'MATRIZ')"));
        executarSql(QStringLiteral("INSERT INTO cadparametos (codfilial, PedFabril, QtCopias, CodCliConsumidor, ImprCabecalho,"
                                   " OrdemDescricao) VALUES (1, 'N', '3', 1, 'S', 'S')"));
        clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
        // One employee has no nickname and the other has one, so that both ways of naming a person
        // are read: the salesperson by name, the typist as "MARIA".
        executarSql(QStringLiteral("INSERT INTO cadfunc (codfunc, nome, apelido) VALUES (7, 'CARLOS VENDEDOR', NULL),"
                                   " (9, 'MARIA DIGITADORA', 'MARIA')"));
        // Links user 4, who typed the order, to employee 9. The typist's name is found by way of
        // this link.
        executarSql(QStringLiteral("UPDATE cadusuario SET codfunc = 9 WHERE codusur = 4"));
        executarSql(QStringLiteral("INSERT INTO cadusurfilial (codusur, codfilial) VALUES (4, 1)"));
        executarSql(QStringLiteral("INSERT INTO cadformapagamento (CodForma, descricao) VALUES (1, '30/60 DIAS')"));
        // The product codes and the descriptions sort in opposite directions, so the item order
        // shows which of the two was used.
        produtoVenda({1, QStringLiteral("ZETA FILTRO")});
        produtoVenda({2, QStringLiteral("ALFA BOMBA")});
        executarSql(QStringLiteral("UPDATE cadprod SET Veiculo = 'S', QVchassi = 'CHASSI-9', peso = 2.5 WHERE codprod = 2"));
        numped = pedidoVenda(QStringLiteral("I"));
        // Price table 99 does not exist, and the discount and the addition are null, which tests
        // how the reading treats missing values.
        executarSql(QStringLiteral("UPDATE pedido SET codfunc = 7, codusur = 4, vltotal = 300, vldesconto = NULL,"
                                   " vlliquido = 300, CodTab = 99, Adicao = NULL WHERE numped = ?"),
                    {numped});
        // 1 x 100 and 2 x 100 add up to the 300 stored as the order's total.
        linhaVenda({numped, 1, QStringLiteral("1"), QStringLiteral("100")});
        linhaVenda({numped, 2, QStringLiteral("2"), QStringLiteral("100")});
    }
    qint64 numped = 0;
};

TEST_F(PedidoMatricialBancoTest, LeOPedidoComNomesEOrdemDosItens) {
    auto d = carregarPedidoMatricial(numped, 1);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->cliente, QStringLiteral("POSTO ESTRELA"));
    EXPECT_EQ(d->vendedor, QStringLiteral("CARLOS VENDEDOR"));
    EXPECT_EQ(d->digitador, QStringLiteral("MARIA"));
    EXPECT_EQ(d->formaPagamento, std::optional<QString>(QStringLiteral("30/60 DIAS")));
    EXPECT_FALSE(d->tabelaPrecos) << "no price table 99";
    EXPECT_FALSE(d->Adicao) << "an empty prescription stays empty";
    // The net is worked out as 300 less the null discount. Without treating null as 0 the result
    // would be empty.
    EXPECT_EQ(d->vlliquidoLista, reais("300")) << "a missing discount counts as 0";
    EXPECT_EQ(d->QtCopias, QStringLiteral("3"));
    EXPECT_EQ(d->empresa.razaosocial, QStringLiteral("TELVARA EQUIPAMENTOS LTDA"));
    ASSERT_EQ(d->itens.size(), 2);
    EXPECT_EQ(d->itens.at(0).descricao, QStringLiteral("ALFA BOMBA")) << "by description";
    EXPECT_EQ(d->itens.at(0).referencia, QStringLiteral("CHASSI-9")) << "a vehicle's chassis";
    EXPECT_EQ(d->itens.at(0).peso, reais("2.5"));
    EXPECT_EQ(d->itens.at(1).referencia, QStringLiteral("REF"));

    executarSql(QStringLiteral("UPDATE cadparametos SET OrdemDescricao = 'N'"));
    // The order has to be read again, because the items are sorted when it is loaded and not when
    // it is printed.
    d = carregarPedidoMatricial(numped, 1);
    EXPECT_EQ(d->itens.at(0).descricao, QStringLiteral("ZETA FILTRO")) << "by line code";
    // An order number that does not exist gives an empty result, not an order with blank fields.
    EXPECT_FALSE(carregarPedidoMatricial(numped + 1000, 1));
}

// Opens the list's menu on the first row (right click) and takes the entry with the keys.
void escolherNoMenu(TfrmConsultaPedidos& t, const QString& entrada) {
    // The row is selected first, since the menu entries act on the selected order.
    clicarLinha(t.DBGrid1, 0);
    const QRect r = t.DBGrid1->visualRect(t.DBGrid1->model()->index(0, 0));
    QContextMenuEvent ev(QContextMenuEvent::Mouse, r.center(), t.DBGrid1->viewport()->mapToGlobal(r.center()));
    // Sent to the viewport, which is the widget that receives mouse events in a scrolling view.
    // The call returns with the menu still open, so the keys below can reach it.
    QApplication::sendEvent(t.DBGrid1->viewport(), &ev);
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A failed assertion leaves only this helper, not the test that called it, so callers check
    // afterwards that something was really printed.
    ASSERT_NE(menu, nullptr);
    QAction* alvo = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == entrada) alvo = a;
    ASSERT_NE(alvo, nullptr) << entrada.toStdString();
    ASSERT_TRUE(alvo->isEnabled()) << entrada.toStdString();
    // Moves down until the entry is active. The limit, one more than the number of entries, ends
    // the loop if the entry can never be reached.
    for (int i = 0; menu->activeAction() != alvo && i <= menu->actions().size(); ++i) QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), alvo);
    QTest::keyClick(menu, Qt::Key_Return);
}

TEST_F(PedidoMatricialBancoTest, MenuDaConsultaImprimeOPedidoSelecionado) {
    QStringList titulos;
    QList<bool> previews;
    QStringList linhas1;
    // Takes over the static destination with references to the local lists above, so it has to be
    // removed before the test ends.
    TextReport::definirDestino([&](TextReport& r) {
        titulos << r.TitulodoRelatorio;
        previews << r.Preview;
        linhas1 << (r.paginas().isEmpty() ? QString() : r.paginas().at(0).linhaTexto(16));
    });
    TfrmConsultaPedidos t(nullptr);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    clicar(t.rgFiltro->button(int(TextoConsulta::Pedido)));
    // Typing alone runs the search. Exactly one row must remain, because the menu helper works on
    // the first one.
    digitar(t.edtTexto, QString::number(numped));
    ASSERT_EQ(t.DBGrid1->model()->rowCount(), 1);

    // The report title tells which layout was printed. The seven titles are all different, so an
    // entry that printed nothing would leave the previous title and fail.
    const struct {
        const char* entrada;
        const char* titulo;
    } casos[] = {{"Imprimir Pedido Matricial", "Orçamento"}, {"Imprimir Pedido Entrega", "Pedido Entrega"},
                 {"Imprimir Contrato", "CONTRATO"},          {"Impressão Óptica", "Ordem de Serviço"},
                 {"Imprimir Ordem de Serviço", "Impressão de OS"}, {"Imprimir OS Gráfica", "Orçamento OS"},
                 {"Imprimir Romaneio", "Romaneio"}};
    for (const auto& c : casos) {
        escolherNoMenu(t, QString::fromUtf8(c.entrada));
        ASSERT_FALSE(titulos.isEmpty()) << c.entrada;
        EXPECT_EQ(titulos.last(), QString::fromUtf8(c.titulo)) << c.entrada;
    }
    // The first report is the order form, and its first item is the one that comes first by
    // description.
    EXPECT_TRUE(linhas1.first().startsWith(QStringLiteral("001"))) << linhas1.first().toStdString();
    EXPECT_TRUE(linhas1.first().contains(QStringLiteral("ALFA BOMBA")));

    // The configured companies: the receipt, and the declaration asked for.
    executarSql(QStringLiteral("UPDATE cadparametos SET PedFabril = 'S'"));
    escolherNoMenu(t, QStringLiteral("Imprimir Pedido Matricial"));
    EXPECT_EQ(titulos.last(), QStringLiteral("Pedido"));
    executarSql(QStringLiteral("UPDATE cadempresa SET cnpj = '38.604.271/0001-58'"));
    // The answer must be queued before the entry is chosen, because the question is asked while
    // the menu action is still running.
    msg->respostas.push_back(Resposta::Sim);
    escolherNoMenu(t, QStringLiteral("Imprimir Pedido Matricial"));
    EXPECT_EQ(msg->perguntas().value(0), QStringLiteral("Enviar direto para impressora?"));
    // The declaration has the same title as the order form. The question and the direct printing
    // are what tell them apart here. PedFabril is still "S", so the company also wins over it.
    EXPECT_EQ(titulos.last(), QStringLiteral("Orçamento"));
    EXPECT_FALSE(previews.last()) << "printed directly";
    executarSql(QStringLiteral("UPDATE cadempresa SET cnpj = '29.376.810/0001-44'"));
    escolherNoMenu(t, QStringLiteral("Imprimir Romaneio"));
    EXPECT_EQ(titulos.last(), QStringLiteral("Pedido")) << "the receipt layout";
    TextReport::definirDestino({});
}

TEST_F(PedidoMatricialBancoTest, CuponsDoMenuAbremATelaDeImpressao) {
    // Gives the amount due that both coupons must show: 300 - 20 = 280, which is also the sum of
    // the two payments below.
    executarSql(QStringLiteral("UPDATE pedido SET vldesconto = 20 WHERE numped = ?"), {numped});
    executarSql(QStringLiteral("INSERT INTO cadformapag (numped, parcela, valor, entrada) VALUES (?, 1, 80, 'S'),"
                               " (?, 2, 200, 'N')"),
                {numped, numped});
    TfrmConsultaPedidos t(nullptr);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    clicar(t.rgFiltro->button(int(TextoConsulta::Pedido)));
    digitar(t.edtTexto, QString::number(numped));
    for (bool parcelado : {false, true}) {
        QStringList linhas;
        // Registered before the entry is chosen, because the coupon screen holds up the menu
        // action until it is closed. The text is copied here, while the screen still exists.
        auto tela = quandoAbrir<TfrmImpressao>([&linhas](TfrmImpressao* c) {
            linhas = c->Memo1->toPlainText().split(u'\n');
            // The screen sees the keys of its focused control once it is the active window.
            ASSERT_TRUE(QTest::qWaitForWindowActive(c));
            c->Memo1->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(c->Memo1, Qt::Key_A);  // any key but Esc leaves without printing
        });
        escolherNoMenu(t, parcelado ? QStringLiteral("Imprimir Pedido Parcelado") : QStringLiteral("Imprimir Cupom Não Fiscal"));
        ASSERT_TRUE(tela->liberada()) << parcelado;
        EXPECT_TRUE(linhas.contains(QStringLiteral("000002 UN  ALFA BOMBA"))) << linhas.join(u'\n').toStdString();
        // Coupon lines are 48 characters wide, with dots between label and value: 15 for the label
        // and 6 for "280,00" leave 27 dots.
        EXPECT_TRUE(linhas.contains(QStringLiteral("VALOR A RECEBER") + QString(48 - 15 - 6, u'.') + QStringLiteral("280,00")));
        // The down payment is not counted as an instalment, so the record with parcela 2 is
        // printed as number 1. The plain coupon must show neither this line nor the down payment.
        EXPECT_EQ(linhas.contains(QStringLiteral("PARCELA Nº1") + QString(48 - 11 - 6, u'.') + QStringLiteral("200,00")), parcelado);
        EXPECT_EQ(linhas.contains(QStringLiteral("ENTRADA: ") + QString(48 - 9 - 5, u'.') + QStringLiteral("80,00")), parcelado);
    }
}

} // namespace

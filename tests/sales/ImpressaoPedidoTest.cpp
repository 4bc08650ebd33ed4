// The order printout: what it says of each kind of order, the call box, the
// instalments, the pictures, the continuation pages read back from the PDF,
// and the e-mail from the preview to a loopback SMTP server.
#include "core/AppPaths.h"
#include "core/Configuracao.h"
#include "printing/VisualizacaoRelatorio.h"
#include "sales/TfrmRelPedidoLaser.h"
#include "screens/base/ImpressaoPedido.h"
#include "tests/sales/DadosVendas.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/LeituraPdf.h"
#include "tests/support/MensagensTeste.h"
#include "tests/support/Parametros.h"
#include "tests/support/ServidorSmtp.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::vendas;
using namespace telvara::teste;

namespace {

// Sets up a company, a customer and a branded product, and replaces the preview with a destination
// that counts the reports shown and keeps their pages. Tests create an order with pedido(), print
// it with visualizarPedido() and look up texts by field name in paginas, which holds the last
// report shown.
class ImpressaoPedidoTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        entrarComo(QStringLiteral("1"));
        // These values come back later: the company name in the printed header, and the trade
        // name, CNPJ and telephone in the body of the e-mail.
        executarSql(QStringLiteral("INSERT INTO cadempresa (codempresa, razaosocial, fantasia, cnpj, ie, telefone)"
                                   " VALUES (1, 'ÁGUIA BOMBAS E SERVIÇOS LTDA', 'ÁGUIA BOMBAS', '11.222.333/0001-81',"
                                   " '123.456.789.110', '(13) 3333-4444')"));
        clienteVenda(30, QStringLiteral("POSTO ESTRELA"));
        // The defaults of the helper give product 1, BICO DE ABASTECIMENTO, which the brand update
        // and the field checks rely on.
        produtoVenda({});
        executarSql(QStringLiteral("INSERT INTO cadmarcas (codmarca, marca) VALUES (7, 'WAYNE')"));
        executarSql(QStringLiteral("UPDATE cadprod SET CodMarca = 7 WHERE codprod = 1"));
        // The program folder becomes the test's temporary one, so the pictures a printout finds
        // are just those the test puts there.
        AppPaths::definirPastaExecutavel(pasta.path());
        RelatorioBandas::definirDestino([this](RelatorioBandas& r) {
            ++mostrados;
            paginas = r.paginas();
        });
    }
    // All three hooks outlive a test and may hold captures of it, so they are emptied before the
    // base fixture goes. The printer choice is set by one test, but clearing it here covers an
    // early exit too.
    void TearDown() override {
        RelatorioBandas::definirDestino({});
        VisualizacaoRelatorio::definirEscolhaImpressora({});
        AppPaths::definirPastaExecutavel({});
        TesteComBanco::TearDown();
    }

    // Creates an order of the given type with equal lines of 2 x 150.5 = 301. Passing 0 lines lets
    // the caller add its own.
    qint64 pedido(const QString& tipo, int linhas = 1) {
        const qint64 n = pedidoVenda(tipo);
        for (int i = 0; i < linhas; ++i) linhaVenda({.numped = n, .qt = QStringLiteral("2"), .punit = QStringLiteral("150.5")});
        // The totals are written straight to the order and agree with each other, 1234.5 - 34.5 =
        // 1200, but not with the lines' 301. A printout that summed the lines would therefore fail
        // the total checks.
        executarSql(QStringLiteral("UPDATE pedido SET vltotal = 1234.5, vldesconto = 34.5, vlliquido = 1200,"
                                   " obs2 = 'ENTREGAR NA BASE DE SANTOS' WHERE numped = ?"),
                    {n});
        return n;
    }

    // Counts destination calls; 0 means that no report was shown at all.
    int mostrados = 0;
    QVector<PaginaBandas> paginas;
};

// One order type and what must change with it: title, captions of number and date, and whether the
// validity notice appears.
struct CasoTipo {
    const char* nome;
    const char* tipo;
    const char* titulo;
    const char* legendaNumero;
    const char* legendaData;
    bool validade;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoTipo; without it a failing case would be described by its raw bytes.
void PrintTo(const CasoTipo& c, std::ostream* os) { *os << c.nome << " (" << c.tipo << ")"; }

// Joins the database fixture to the parameter, so each order type runs with its own SetUp and
// TearDown.
class TipoDoPedido : public ImpressaoPedidoTest, public ::testing::WithParamInterface<CasoTipo> {};

TEST_P(TipoDoPedido, TituloLegendasEValidade) {
    const CasoTipo& c = GetParam();
    const qint64 n = pedido(QString::fromLatin1(c.tipo));
    // Payment means and terms are passed in by the caller and must appear unchanged in lblMoeda
    // and lblForma.
    visualizarPedido(nullptr, n, QStringLiteral("DINHEIRO"), QStringLiteral("A VISTA"));
    // Stops the test here if no page came, since the next line takes paginas[0].
    ASSERT_EQ(paginas.size(), 1);
    const PaginaBandas& p = paginas[0];
    EXPECT_EQ(p.texto(QStringLiteral("RLLabel1")), QString::fromUtf8(c.titulo));
    EXPECT_EQ(p.texto(QStringLiteral("RLLabel2")), QString::fromUtf8(c.legendaNumero));
    EXPECT_EQ(p.texto(QStringLiteral("RLLabel3")), QString::fromUtf8(c.legendaData));
    // The header shows the order number for a quote too.
    EXPECT_EQ(p.texto(QStringLiteral("lblPedCab")), QString::number(n));
    EXPECT_EQ(p.texto(QStringLiteral("lblPedido")), QString::number(n));
    // Asks whether the field is on the page at all, which an empty text would not show.
    EXPECT_EQ(p.tem(QStringLiteral("lblValidade")), c.validade);
    if (c.validade) EXPECT_EQ(p.texto(QStringLiteral("lblValidade")), QStringLiteral("Este orçamento é válido até 30 dias"));
    // Amounts print with a dot for thousands, a comma for decimals and two places: 1234.5 becomes
    // 1.234,50.
    EXPECT_EQ(p.texto(QStringLiteral("lblTotal")), QStringLiteral("1.234,50"));
    EXPECT_EQ(p.texto(QStringLiteral("lblDesconto")), QStringLiteral("34,50"));
    EXPECT_EQ(p.texto(QStringLiteral("lblLiquido")), QStringLiteral("1.200,00"));
    EXPECT_EQ(p.texto(QStringLiteral("MemObs")), QStringLiteral("ENTREGAR NA BASE DE SANTOS"));
    EXPECT_EQ(p.texto(QStringLiteral("lblMoeda")), QStringLiteral("DINHEIRO"));
    EXPECT_EQ(p.texto(QStringLiteral("lblForma")), QStringLiteral("A VISTA"));
    EXPECT_EQ(p.texto(QStringLiteral("razaosocial")), QStringLiteral("ÁGUIA BOMBAS E SERVIÇOS LTDA"));
    EXPECT_EQ(p.texto(QStringLiteral("cliente")), QStringLiteral("POSTO ESTRELA"));
    EXPECT_EQ(p.texto(QStringLiteral("descricao")), QStringLiteral("BICO DE ABASTECIMENTO"));
    EXPECT_EQ(p.texto(QStringLiteral("marca")), QStringLiteral("WAYNE"));
    EXPECT_EQ(p.texto(QStringLiteral("qt")), QStringLiteral("2,00"));
    EXPECT_EQ(p.texto(QStringLiteral("punit")), QStringLiteral("150,50"));
    // The line value is quantity times unit price, 2 x 150.50.
    EXPECT_EQ(p.texto(QStringLiteral("vlliq")), QStringLiteral("301,00"));
    EXPECT_EQ(p.texto(QStringLiteral("pagina")), QStringLiteral("Página 1 de  1"));
}

// Just the quote has its own captions and the validity notice; a bonus order differs from a sale
// in its title alone.
INSTANTIATE_TEST_SUITE_P(
    Tipos, TipoDoPedido,
    ::testing::Values(CasoTipo{"orcamento", "O", "ORÇAMENTO", "Nº Orçamento:", "Dt.Orçamento:", true},
                      CasoTipo{"pedido", "I", "PEDIDO DE VENDA", "Nº Pedido:", "Dt.Pedido:", false},
                      CasoTipo{"bonificacao", "B", "BONIFICAÇÃO", "Nº Pedido:", "Dt.Pedido:", false}),
    NomeDoCaso());

// The call box depends on the order having a call, and each of its three lists is cut at 48
// characters.
TEST_F(ImpressaoPedidoTest, CaixaDoChamadoSoComChamadoECortadaEm48) {
    const qint64 semChamado = pedido(QStringLiteral("I"));
    const qint64 comChamado = pedido(QStringLiteral("I"));
    // Twelve entries make every list too long: the call numbers take 12 x 4 digits + 11 commas =
    // 59 characters, and the other two take more.
    QStringList chamados, os, datas;
    for (int i = 0; i < 12; ++i) {
        chamados << QString::number(1000 + i);
        os << QStringLiteral("OS-%1").arg(500 + i);
        datas << QStringLiteral("2026-12-%1").arg(i + 1, 2, 10, QChar(u'0'));
    }
    executarSql(QStringLiteral("UPDATE pedido SET CodChamado = ?, numos = ?, dtatendimento = ? WHERE numped = ?"),
                {chamados.join(u','), os.join(u','), datas.join(u','), comChamado});
    // Each print replaces paginas, so the order without a call is checked before the other is
    // printed.
    visualizarPedido(nullptr, semChamado);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_FALSE(paginas[0].tem(QStringLiteral("lblChamado")));
    // The caption must be gone as well, not just the value beside it.
    EXPECT_FALSE(paginas[0].tem(QStringLiteral("RLLabel24")));
    visualizarPedido(nullptr, comChamado);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(paginas[0].texto(QStringLiteral("RLLabel24")), QStringLiteral("Num. Chamado:"));
    // The cut goes by characters, not by entries: nine numbers with their commas take 45, so the
    // text ends in the first three digits of the tenth, 100 of 1009.
    EXPECT_EQ(paginas[0].texto(QStringLiteral("lblChamado")), chamados.join(u',').left(48));
    EXPECT_EQ(paginas[0].texto(QStringLiteral("lblOS")), os.join(u',').left(48));
    EXPECT_EQ(paginas[0].texto(QStringLiteral("lblDtOS")), datas.join(u',').left(48));
    // Shows that the cut really took place; left(48) would also match a shorter list printed
    // whole.
    EXPECT_EQ(paginas[0].texto(QStringLiteral("lblChamado")).size(), 48);
}

TEST_F(ImpressaoPedidoTest, ParcelasSemMoedaESemVencimento) {
    const qint64 n = pedido(QStringLiteral("I"));
    const int boleto = moedaVenda(QStringLiteral("BOLETO"), QStringLiteral("DS"));
    // The second instalment has neither due date nor a known payment means: 999 was never
    // registered. It must still print, with its value.
    executarSql(QStringLiteral("INSERT INTO cadformapag (numped, parcela, dtvencimento, valor, tipo, codmoeda) VALUES"
                               " (?, 1, '2027-01-10', 600, 2, ?), (?, 2, NULL, 600, 2, 999)"),
                {n, boleto, n});
    visualizarPedido(nullptr, n);
    ASSERT_EQ(paginas.size(), 1);
    QStringList moedas, vencimentos, valores;
    // The instalments repeat the same field names, so the texts are gathered in page order and
    // compared as lists, first instalment first.
    for (const auto& t : paginas[0].textos) {
        if (t.nome == QStringLiteral("moeda")) moedas << t.texto;
        if (t.nome == QStringLiteral("dtvencimento")) vencimentos << t.texto;
        if (t.nome == QStringLiteral("vlparcela")) valores << t.texto;
    }
    EXPECT_EQ(moedas, (QStringList{QStringLiteral("BOLETO"), QStringLiteral("SEM MOEDA")}));
    // A missing due date prints blank, not a date nobody agreed to.
    EXPECT_EQ(vencimentos, (QStringList{QStringLiteral("10/01/2027"), QString()}));
    EXPECT_EQ(valores, (QStringList{QStringLiteral("600,00"), QStringLiteral("600,00")}));
}

// The field named cpf shows either document. The CNPJ wins when it is complete with its
// punctuation; when it is empty, or has the 14 digits without dots, slash and dash, the CPF is
// printed instead.
TEST_F(ImpressaoPedidoTest, DocumentoDoClienteCnpjCompletoSenaoCpf) {
    const qint64 n = pedido(QStringLiteral("I"));
    struct Caso {
        const char* cnpj;
        const char* cpf;
        const char* esperado;
    };
    for (const Caso& c : {Caso{"12.345.678/0001-95", "123.456.789-09", "12.345.678/0001-95"},
                          Caso{"", "123.456.789-09", "123.456.789-09"},
                          Caso{"12345678000195", "123.456.789-09", "123.456.789-09"}}) {
        // The same order is printed three times with the customer changed in between, so the
        // document must be read again for each print.
        executarSql(QStringLiteral("UPDATE cadcliente SET cnpj = ?, cpf = ? WHERE codcli = 30"),
                    {QString::fromLatin1(c.cnpj), QString::fromLatin1(c.cpf)});
        visualizarPedido(nullptr, n);
        ASSERT_EQ(paginas.size(), 1);
        EXPECT_EQ(paginas[0].texto(QStringLiteral("cpf")), QString::fromLatin1(c.esperado)) << c.cnpj;
    }
}

// First prints with an empty folder, then with two good pictures and one unreadable file, to show
// that each picture is optional by itself.
TEST_F(ImpressaoPedidoTest, FigurasSoQuandoExistemEUmaIlegivelEPulada) {
    const qint64 n = pedido(QStringLiteral("I"));
    visualizarPedido(nullptr, n);
    ASSERT_EQ(mostrados, 1);
    EXPECT_FALSE(paginas[0].tem(QStringLiteral("rlImgCabecalho")));
    EXPECT_FALSE(paginas[0].tem(QStringLiteral("rlImgRodaPe")));

    QImage img(120, 40, QImage::Format_RGB32);
    img.fill(Qt::red);
    // The file names are the ones the report looks for in the program folder; under another name
    // the picture would be left out silently.
    ASSERT_TRUE(img.save(QDir(pasta.path()).filePath(QStringLiteral("cabecalhokw.jpg")), "JPG"));
    ASSERT_TRUE(img.save(QDir(pasta.path()).filePath(QStringLiteral("rodapekw.jpg")), "JPG"));
    // A watermark that is not a picture at all is left out, not an error.
    QFile lixo(QDir(pasta.path()).filePath(QStringLiteral("marcadaguakw.jpg")));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("isto não é uma figura");
    lixo.close();
    // Records dialogs from here on, so the last check can show that the unreadable file raised
    // none.
    MensagensTeste msgs;
    TfrmRelPedidoLaser rel(*carregarDadosImpressao(n));
    // The pictures and the order's fields go in before montar(), which lays out the pages from
    // them.
    rel.carregarFiguras();
    preencherPedido(rel, {}, {});
    const RelatorioBandas& r = rel.montar();
    // A null background means the watermark was dropped, while header and footer pictures still
    // reach the page.
    EXPECT_TRUE(r.fundo.isNull());
    ASSERT_EQ(r.paginas().size(), 1);
    EXPECT_TRUE(r.paginas()[0].tem(QStringLiteral("rlImgCabecalho")));
    EXPECT_TRUE(r.paginas()[0].tem(QStringLiteral("rlImgRodaPe")));
    EXPECT_TRUE(msgs.dialogos.isEmpty());
}

// Follows a long order into the PDF itself: page count, numbering, title, column headings and
// every product are read back from the file, not just from the pages in memory.
TEST_F(ImpressaoPedidoTest, PedidoLongoContinuaEmOutraPaginaNoPdf) {
    const qint64 n = pedido(QStringLiteral("I"), 0);
    for (int i = 1; i <= 80; ++i) {
        // Three digits keep one name from being part of another: without the zeros, PRODUTO NUMERO
        // 1 would also be found in PRODUTO NUMERO 10.
        produtoVenda({.codprod = 100 + i, .descricao = QStringLiteral("PRODUTO NUMERO %1").arg(i, 3, 10, QChar(u'0'))});
        linhaVenda({.numped = n, .codprod = 100 + i});
    }
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("pedido.pdf"));
    QString erro;
    bool gravou = false;
    // Takes the place of the destination from SetUp. The PDF is written inside the callback, while
    // the report is at hand; the result and error text are carried out through the captured
    // locals.
    RelatorioBandas::definirDestino([&](RelatorioBandas& r) {
        paginas = r.paginas();
        gravou = r.gravarPdf(arquivo, &erro);
    });
    visualizarPedido(nullptr, n);
    ASSERT_TRUE(gravou) << erro.toStdString();
    // The exact number of pages depends on the layout, so two are enough; what must match is the
    // count in the file.
    ASSERT_GE(paginas.size(), 2);
    const int total = paginasDoPdf(arquivo);
    EXPECT_EQ(total, paginas.size());
    // The extracted text separates pages with a form feed. A feed after the last page leaves an
    // empty extra entry, which is why the size may exceed the total.
    const QStringList texto = textoDoPdf(arquivo).split(QChar(u'\f'));
    ASSERT_GE(texto.size(), total);
    int vistos = 0;
    for (int i = 0; i < total; ++i) {
        SCOPED_TRACE(i + 1);
        // The label carries two spaces before the total, and text extraction may change them, so
        // the pattern accepts any run of blanks.
        EXPECT_TRUE(texto[i].contains(QRegularExpression(QStringLiteral("Página %1 de\\s+%2").arg(i + 1).arg(total))));
        EXPECT_TRUE(texto[i].contains(QStringLiteral("PEDIDO DE VENDA")));
        // Adds one for each product on each page: a product printed on two pages would push the
        // count above 80, and a dropped one would leave it below.
        for (int k = 1; k <= 80; ++k)
            if (texto[i].contains(QStringLiteral("PRODUTO NUMERO %1").arg(k, 3, 10, QChar(u'0')))) ++vistos;
        // Headings are demanded just on pages with product lines, since the last page may hold
        // nothing but the totals.
        if (texto[i].contains(QStringLiteral("PRODUTO NUMERO"))) EXPECT_TRUE(texto[i].contains(QStringLiteral("Descrição")));
    }
    // Every line printed once, none dropped.
    EXPECT_EQ(vistos, 80);
    EXPECT_TRUE(texto[total - 1].contains(QStringLiteral("TOTAL A PAGAR")));
}

// An unknown order gives one message naming its number and shows no report.
TEST_F(ImpressaoPedidoTest, PedidoInexistenteAvisa) {
    MensagensTeste msgs;
    visualizarPedido(nullptr, 987654);
    EXPECT_EQ(mostrados, 0);
    ASSERT_EQ(msgs.mensagens().size(), 1);
    EXPECT_TRUE(msgs.mensagens()[0].contains(QStringLiteral("987654")));
}

// ---- e-mail ----------------------------------------------------------------

class EmailPedidoTest : public ImpressaoPedidoTest {
protected:
    // Points branch 1 at the loopback server and its port. The two flags are the stored S or N for
    // SSL and TLS; the account must match the one given to servers that ask for a login. The
    // server's certificate is set as the CA for the e-mail connection.
    void configurar(const ServidorSmtp& srv, const char* ssl, const char* tls) {
        executarSql(QStringLiteral("INSERT INTO cadparametos (codfilial, SMTPMail, PortaEmail, UsernameEmail,"
                                   " PasswordEmail, SSLEmail, TLSEmail, FromEmail) VALUES"
                                   " (1, '127.0.0.1', ?, 'conta', 's3nha', ?, ?, 'vendas@aguia.com.br')"),
                    {QString::number(srv.porta()), QString::fromLatin1(ssl), QString::fromLatin1(tls)});
        Configuracao::definir(QStringLiteral("CertificadoCAEmail"), srv.certificado());
    }
    // The certificate setting is not in the database fixture, so it is emptied here before the
    // base TearDown runs; otherwise later tests would keep it.
    void TearDown() override {
        Configuracao::definir(QStringLiteral("CertificadoCAEmail"), QString());
        ImpressaoPedidoTest::TearDown();
    }
    // Opens the preview of the order and clicks its e-mail button.
    void enviarPelaVisualizacao(qint64 n) {
        // The preview lives inside this callback, so the sending has to finish before clicar()
        // returns. A failed ASSERT leaves just the callback, not the test, which then fails on its
        // own checks of messages or mail.
        RelatorioBandas::definirDestino([](RelatorioBandas& r) {
            VisualizacaoRelatorio v(r);
            v.show();
            auto* email = v.findChild<QPushButton*>(QStringLiteral("btnEmail"));
            ASSERT_NE(email, nullptr);
            ASSERT_TRUE(email->isEnabled());
            clicar(email);
        });
        visualizarPedido(nullptr, n);
    }
};

TEST_F(EmailPedidoTest, EnviaOPdfComAssuntoCorpoEConfirmacao) {
    ServidorSmtp srv(ServidorSmtp::Starttls, QStringLiteral("conta"), QStringLiteral("s3nha"));
    // A port of 0 means that the server did not start, and nothing after this could work.
    ASSERT_GT(srv.porta(), 0);
    configurar(srv, "N", "S");
    const qint64 n = pedido(QStringLiteral("O"));
    MensagensTeste msgs;
    // Queues the answer to the address prompt. Addresses typed with a semicolon between them reach
    // the message header separated by a comma.
    msgs.textos.push_back(QStringLiteral("compras@estrela.com.br; gerente@estrela.com.br"));
    enviarPelaVisualizacao(n);
    ASSERT_EQ(msgs.mensagens(), QStringList{QStringLiteral("Relatório enviado com sucesso")});
    EXPECT_EQ(msgs.ultimo().titulo, QStringLiteral("Atenção"));
    const auto recebidas = srv.recebidas();
    ASSERT_EQ(recebidas.size(), 1);
    const QJsonObject j = recebidas[0];
    EXPECT_TRUE(j["tls"].toBool());
    // The subject reads the same for a quote; the order here is of type O.
    EXPECT_EQ(j["assunto"].toString(), QStringLiteral("Pedido de Venda %1").arg(n));
    EXPECT_EQ(j["para"].toString(), QStringLiteral("compras@estrela.com.br, gerente@estrela.com.br"));
    EXPECT_TRUE(j["de"].toString().contains(QStringLiteral("<vendas@aguia.com.br>")));
    // The read receipt is asked for at the configured sender address.
    EXPECT_EQ(j["cabecalhos"].toObject()["disposition-notification-to"].toString(), QStringLiteral("<vendas@aguia.com.br>"));
    const QString corpo = j["corpo"].toString();
    EXPECT_TRUE(corpo.contains(QStringLiteral("Empresa: ÁGUIA BOMBAS")));
    EXPECT_TRUE(corpo.contains(QStringLiteral("CNPJ: 11.222.333/0001-81")));
    EXPECT_TRUE(corpo.contains(QStringLiteral("Telefone: (13) 3333-4444")));
    EXPECT_TRUE(corpo.contains(QStringLiteral("Favor não responder.")));
    const QJsonArray anexos = j["anexos"].toArray();
    ASSERT_EQ(anexos.size(), 1);
    EXPECT_EQ(anexos[0]["nome"].toString(), QStringLiteral("Pedido.pdf"));
    // The attachment travels as base64; once decoded, it must begin with the PDF signature.
    const QByteArray pdf = QByteArray::fromBase64(anexos[0]["base64"].toString().toLatin1());
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Nothing is left in the program's folder.
    EXPECT_FALSE(QFileInfo::exists(QDir(pasta.path()).filePath(QStringLiteral("Pedido.pdf"))));
    // The attachment is made as a file on the way, so the working folder is checked too.
    EXPECT_FALSE(QFileInfo::exists(AppPaths::naPastaTrabalho(QStringLiteral("Pedido.pdf"))));
}

// Goes through a cancelled prompt, a blank answer, an address followed by a line break and an SMTP
// command, and a text without an at sign. One server serves all four and must end up with no mail.
TEST_F(EmailPedidoTest, EnderecoVazioCanceladoOuInvalidoNaoEnvia) {
    ServidorSmtp srv(ServidorSmtp::Starttls, QStringLiteral("conta"), QStringLiteral("s3nha"));
    ASSERT_GT(srv.porta(), 0);
    configurar(srv, "N", "S");
    const qint64 n = pedido(QStringLiteral("I"));
    for (const std::optional<QString>& digitado :
         {std::optional<QString>(), std::optional<QString>(QStringLiteral("  ")),
          std::optional<QString>(QStringLiteral("compras@estrela.com.br\r\nRCPT TO:<x@y.z>")),
          std::optional<QString>(QStringLiteral("sem-arroba"))}) {
        // A new recorder for each answer keeps the messages of one round out of the next.
        MensagensTeste msgs;
        msgs.textos.push_back(digitado);
        enviarPelaVisualizacao(n);
        // True for the last answer alone: it was typed, is not blank and has no at sign. Its
        // message is fixed; for the other three it is enough that success is not reported.
        // value(0) gives an empty text if no message came, so the check fails instead of reading
        // past the list.
        if (digitado && digitado->contains(u'@') == false && !digitado->trimmed().isEmpty())
            EXPECT_TRUE(msgs.mensagens().value(0).startsWith(QStringLiteral("E-mail inválido")));
        for (const QString& m : msgs.mensagens()) EXPECT_NE(m, QStringLiteral("Relatório enviado com sucesso"));
    }
    EXPECT_TRUE(srv.recebidas().isEmpty());
}

TEST_F(EmailPedidoTest, SemTlsNaConfiguracaoExigeStarttlsEDizOErro) {
    // A server that offers no STARTTLS: the password is not sent in clear.
    ServidorSmtp srv(ServidorSmtp::Plain);
    ASSERT_GT(srv.porta(), 0);
    // With both flags at N the sender still insists on STARTTLS, so this server leads to an error
    // and not to an unencrypted login.
    configurar(srv, "N", "N");
    const qint64 n = pedido(QStringLiteral("I"));
    MensagensTeste msgs;
    msgs.textos.push_back(QStringLiteral("compras@estrela.com.br"));
    enviarPelaVisualizacao(n);
    ASSERT_EQ(msgs.mensagens().size(), 1);
    EXPECT_TRUE(msgs.mensagens()[0].startsWith(QStringLiteral("ERRO\n\n"))) << msgs.mensagens()[0].toStdString();
    // The error text is shown to the user, so it must not carry the password.
    EXPECT_FALSE(msgs.mensagens()[0].contains(QStringLiteral("s3nha")));
    EXPECT_TRUE(srv.recebidas().isEmpty());
}

// Prints from the open preview and looks at the e-mail button before and after, in the same
// window.
TEST_F(EmailPedidoTest, DepoisDeImprimirAVisualizacaoNaoEnviaMais) {
    const qint64 n = pedido(QStringLiteral("I"));
    const QString saida = QDir(pasta.path()).filePath(QStringLiteral("impresso.pdf"));
    // Stands in for the printer dialog: it directs the output to a PDF file, and returning true
    // lets the printing go on.
    VisualizacaoRelatorio::definirEscolhaImpressora([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(saida);
        return true;
    });
    // Both start at the opposite of what is expected, so the test fails if the callback never
    // runs.
    bool emailAntes = false, emailDepois = true;
    RelatorioBandas::definirDestino([&](RelatorioBandas& r) {
        VisualizacaoRelatorio v(r);
        v.show();
        auto* email = v.findChild<QPushButton*>(QStringLiteral("btnEmail"));
        emailAntes = email->isEnabled();
        clicar(v.findChild<QPushButton*>(QStringLiteral("btnImprimir")));
        emailDepois = email->isEnabled();
    });
    visualizarPedido(nullptr, n);
    EXPECT_TRUE(emailAntes);
    EXPECT_FALSE(emailDepois);
    // Reading the file back shows that the click really printed, and did not merely disable the
    // button.
    EXPECT_TRUE(textoDoPdf(saida).contains(QStringLiteral("PEDIDO DE VENDA")));
}

} // namespace

namespace {

// Searches print through a replaceable function. With none installed, imprimirPedido() returns
// false and shows nothing; after ligarImpressaoPedido() the same call goes through this printout.
TEST_F(ImpressaoPedidoTest, BuscasImprimemPorEstaImpressaoDepoisDeLigada) {
    const qint64 n = pedido(QStringLiteral("O"));
    // Installs an empty printer and keeps the previous one, so the first call is made with none in
    // place whatever ran before.
    const ImpressorPedido anterior = definirImpressorPedido({});
    EXPECT_FALSE(telvara::imprimirPedido(nullptr, n));
    ligarImpressaoPedido();
    EXPECT_TRUE(telvara::imprimirPedido(nullptr, n));
    // Put back ahead of the ASSERTs, which could leave the test early with this printer still
    // installed.
    definirImpressorPedido(anterior);
    // One report for two calls: the refused one showed nothing.
    ASSERT_EQ(mostrados, 1);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(paginas[0].texto(QStringLiteral("RLLabel1")), QStringLiteral("ORÇAMENTO"));
    // Printed from a search: the stored payment means and terms.
    EXPECT_EQ(paginas[0].texto(QStringLiteral("lblMoeda")), QString());
}

} // namespace

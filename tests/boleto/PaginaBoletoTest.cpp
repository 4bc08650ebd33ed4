/*
 * Checks the boleto from stored receivable to printed page. The fixture registers bank, company
 * and client and emits two boletos; the tests then read the boleto data, lay them out with
 * montarBoletos and inspect the pages by element name, position and picture. Bars are decoded from
 * the drawn image and compared with the expected digits, and the PDF's text is read back, so what
 * is printed is tested and not just what was asked for. Further tests cover the choice of layout,
 * the bank's logo and the software house line.
 */
#include "boleto/CodigoBarras.h"
#include "boleto/EmissaoBoleto.h"
#include "boleto/LayoutsBoleto.h"
#include "boleto/LogoBanco.h"
#include "boleto/PaginaBoleto.h"
#include "core/AppPaths.h"
#include "core/BancoDados.h"
#include "core/Auxiliares.h"
#include "core/Configuracao.h"
#include "printing/RelatorioBandas.h"
#include "tests/boleto/LeituraBarras.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/LeituraPdf.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <optional>
#include <gtest/gtest.h>
#include <vector>

using namespace telvara;
using namespace telvara::boleto;
using namespace telvara::teste;

namespace {

// Goes into the QrCode column of codrec 1 only; codrec 2 stays without one so that both kinds of
// page are covered.
const QString emv = QStringLiteral(
    "00020101021226740014br.gov.bcb.pix2552qrcodepix.bb.com.br/pix/v2/cobv/9f3c7a2e4b8d4e1fa0c2"
    "52040000530398654071026.565802BR5921TELVARA SERVICOS LTDA6009SAO PAULO62070503***63045A6A");

class PaginaBoletoTest : public TesteComBanco {
protected:
    // Bank, client and receivables must exist before the emissions at the end. The counter starts
    // at 1508, so codrec 1 gets 1508 and codrec 2 gets 1509. Tests that emit more boletos go on
    // from 1510.
    void SetUp() override {
        TesteComBanco::SetUp();
        executarSql("INSERT INTO cadbanco (codbanco, banco, numbanco, agencia, DigitoAgencia, contacorrente, DigConta,"
                    " numbancoCob, Convennio, Carteira, Especie, NossoNumAtual, TaxaJuros, Multa, mensagem01) VALUES"
                    " (3, 'BANCO DO BRASIL', '001', '1234', 'X', '12345', '7', '1', '3128557', '17', 'DS', '1508', 2, 25,"
                    " 'Não receber em cheque')");
        executarSql("INSERT INTO cadempresa (codempresa, razaosocial, cnpj) VALUES (1, 'TELVARA SERVIÇOS LTDA', '12.345.678/0001-95')");
        executarSql("INSERT INTO cadcliente (codcli, cliente, cnpj, endereco, numero, bairro, cidade, uf, cep) VALUES"
                    " (10, 'POSTO SÃO JOÃO', '98.765.432/0001-10', 'RUA DAS ACÁCIAS', '120', 'CENTRO', 'SÃO PAULO', 'SP', '01000-000')");
        executarSql("INSERT INTO contasreceber (codrec, numped, parcela, codcli, vlliq, dtfaturamento, dtvencimento)"
                    " VALUES (1, 4521, '2/3', 10, 1026.56, '2026-02-08', '2026-03-10'),"
                    " (2, 4522, 'X', 10, 300, '2026-02-08', '2026-04-10')");
        // A processing date is passed, which marks the boletos as generated. If one of these
        // assertions fails, the test body isn't run, so the tests can read both boletos without
        // emitting them again.
        ASSERT_TRUE(emitirBoleto(1, {}, QDateTime(QDate(2026, 2, 9), QTime(8, 0))).erro.isEmpty());
        ASSERT_TRUE(emitirBoleto(2, {}, QDateTime(QDate(2026, 2, 9), QTime(8, 0))).erro.isEmpty());
        executarSql("UPDATE contasreceber SET QrCode = ? WHERE codrec = 1", {emv});
    }

    // `n` lines for the order: products 100, 101... at 12,50 each, two of
    // each, the fourth of them by a relative quantity of 1,5.
    void itensDoPedido(qint64 numped, int n) {
        // Each ordinary line is worth 25,00 and the fourth 15,00. The sums expected further down
        // rest on this: 3 lines make 75,00, and 60 lines make 59 x 25,00 + 15,00 = 1.490,00.
        for (int i = 0; i < n; ++i) {
            // IGNORE lets the same products serve more than one order, since their codes start at
            // 100 on each call.
            executarSql("INSERT IGNORE INTO cadprod (codprod, descricao, und) VALUES (?, ?, 'UN')",
                        {100 + i, QStringLiteral("PRODUTO %1").arg(i + 1, 3, 10, QChar(u'0'))});
            if (i == 3)
                executarSql("INSERT INTO pedidoitens (numped, codprod, punit, qt, qtRelativa, vlliq) VALUES (?, ?, 10, 1, 1.5, 15)",
                            {numped, 100 + i});
            else
                executarSql("INSERT INTO pedidoitens (numped, codprod, punit, qt, vlliq) VALUES (?, ?, 12.5, 2, 25)",
                            {numped, 100 + i});
        }
    }

    // Everything the page holds lies inside the A4 sheet's 10 mm margins,
    // and no text runs over the bars or the QR code.
    static void dentroDaFolha(const PaginaBandas& p) {
        // A4 is 210 x 297 mm, so margins of 10 mm leave 190 x 277. The hundredth of a millimetre
        // on each side absorbs rounding of positions.
        const QRectF util(10 - 0.01, 10 - 0.01, 190 + 0.02, 277 + 0.02);
        for (const TextoBanda& t : p.textos)
            EXPECT_TRUE(util.contains(t.retMm)) << t.nome.toStdString() << " " << t.texto.toStdString();
        for (const FiguraBanda& f : p.figuras) EXPECT_TRUE(util.contains(f.retMm)) << f.nome.toStdString();
        for (const CaixaBanda& c : p.caixas) EXPECT_TRUE(util.contains(c.retMm));
        for (const FiguraBanda& f : p.figuras) {
            // Only these two pictures need clear space around them to be scanned; a logo, for
            // example, isn't tested against the texts.
            if (f.nome != QLatin1String("barras") && f.nome != QLatin1String("qrcode")) continue;
            for (const TextoBanda& t : p.textos)
                if (!t.texto.isEmpty()) EXPECT_FALSE(f.retMm.intersects(t.retMm)) << f.nome.toStdString() << " x " << t.texto.toStdString();
        }
    }

    // The pointers lead into the page's own list, so the page must outlive the result and must not
    // change while they are used.
    static QList<const FiguraBanda*> figuras(const PaginaBandas& p, const QString& nome) {
        QList<const FiguraBanda*> r;
        for (const FiguraBanda& f : p.figuras)
            if (f.nome == nome) r << &f;
        return r;
    }

    // Keeps the page's order, which lets a test match the n-th text of one name with the n-th of
    // another.
    static QStringList textos(const PaginaBandas& p, const QString& nome) {
        QStringList r;
        for (const TextoBanda& t : p.textos)
            if (t.nome == nome) r << t.texto;
        return r;
    }

    // With TELVARA_BOLETO_PNG_DIR set, each page is also drawn to a PNG there
    // (for a person to look at).
    static void gravarPng(const RelatorioBandas& r, const QString& nome) {
        if (!qEnvironmentVariableIsSet("TELVARA_BOLETO_PNG_DIR")) return;
        for (int i = 1; i <= r.quantidadePaginas(); ++i) {
            // A4 at 150 dots per inch is about 1240 x 1754 pixels. The size and the resolution
            // passed to desenharPagina must change together.
            QImage img(1240, 1754, QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter pintor(&img);
            r.desenharPagina(pintor, i, QRectF(0, 0, img.width(), img.height()), 150);
            pintor.end();
            img.save(QStringLiteral("%1/%2-%3.png").arg(qEnvironmentVariable("TELVARA_BOLETO_PNG_DIR"), nome).arg(i));
        }
    }
};

} // namespace

TEST_F(PaginaBoletoTest, DadosDoBoletoDoLancamento) {
    QString erro;
    const auto b = lerDadosBoleto(1, &erro);
    ASSERT_TRUE(b.has_value()) << erro.toStdString();
    // The agreement number 3128557 followed by 1508 filled with zeros to ten digits, 17 digits in
    // all.
    EXPECT_EQ(b->nossoNumero, QStringLiteral("31285570000001508"));
    EXPECT_EQ(b->parcela, QStringLiteral("2/3"));
    EXPECT_EQ(b->numeroDocumento, QStringLiteral("0000004521"));
    // The last argument is the 25-digit free field: six zeros, the agreement 3128557, the number
    // as 0000001508 and the carteira 17. The amount goes in as centavos, 1026.56 being 102656.
    EXPECT_EQ(b->codigoBarras,
              codigoBarras(QStringLiteral("001"), QDate(2026, 3, 10), 102656, QStringLiteral("0000003128557000000150817")));
    // The due date is 10/03/2026 and the fine starts five days later. The fine is an amount in
    // reais, while the interest in the next check is a monthly percentage.
    EXPECT_TRUE(b->instrucoes.contains(QStringLiteral("A partir de 15/03/2026, multa de R$ 25,00.")));
    EXPECT_TRUE(b->instrucoes.contains(QStringLiteral("Após o vencimento, juros de 2,00% ao mês.")));
    // The bank's message is registered with an accent; the boleto carries the text as the emission
    // stored it, without accents.
    EXPECT_TRUE(b->instrucoes.contains(QStringLiteral("Nao receber em cheque")));
    EXPECT_EQ(b->pagador, QStringLiteral("POSTO SAO JOAO - 98.765.432/0001-10"));
    const auto sem = lerDadosBoleto(2, &erro);
    ASSERT_TRUE(sem.has_value());
    EXPECT_EQ(sem->parcela, QStringLiteral("1/1")); // not a number: 1 of 1
    // This receivable was never emitted, so there is no data to return and the reason comes back
    // in erro.
    executarSql("INSERT INTO contasreceber (codrec, numped, vlliq) VALUES (3, 1, 10)");
    EXPECT_FALSE(lerDadosBoleto(3, &erro).has_value());
    EXPECT_EQ(erro, QStringLiteral("Este lançamento ainda não tem boleto gerado."));
}

TEST_F(PaginaBoletoTest, UmaPaginaPorBoletoComBarrasEQrCode) {
    QString erro;
    // The optionals are dereferenced without a test because SetUp has already asserted that both
    // emissions worked.
    const QList<DadosBoleto> boletos = {*lerDadosBoleto(1, &erro), *lerDadosBoleto(2, &erro)};
    RelatorioBandas r;
    montarBoletos(r, boletos);
    // The pages belong to the report and are taken by reference, so r must stay alive while they
    // are inspected.
    const auto& paginas = r.paginar();
    ASSERT_EQ(paginas.size(), 2);
    const PaginaBandas& p = paginas.at(0);
    EXPECT_EQ(p.texto(QStringLiteral("linhaDigitavel")),
              linhaDigitavelFormatada(linhaDigitavel(boletos.at(0).codigoBarras)));
    // The bank's three digits with their check digit.
    EXPECT_EQ(p.texto(QStringLiteral("banco")), QStringLiteral("001-9"));
    EXPECT_EQ(p.texto(QStringLiteral("vencimento")), QStringLiteral("10/03/2026"));
    EXPECT_EQ(p.texto(QStringLiteral("valor")), QStringLiteral("1.026,56"));
    EXPECT_EQ(p.texto(QStringLiteral("nossoNumero")), QStringLiteral("31285570000001508"));
    EXPECT_EQ(p.texto(QStringLiteral("recibo.parcela")), QStringLiteral("2/3"));
    const FiguraBanda* barras = nullptr;
    bool qr = false;
    for (const FiguraBanda& f : p.figuras) {
        if (f.nome == QLatin1String("barras")) barras = &f;
        qr = qr || (f.nome == QLatin1String("qrcode") && !f.imagem.isNull());
    }
    ASSERT_NE(barras, nullptr);
    EXPECT_NEAR(barras->retMm.width(), 103, 0.01);
    EXPECT_NEAR(barras->retMm.height(), 13, 0.01);
    // Decodes the picture itself along its middle row, so an error in drawing the bars shows up
    // even when the digits handed to the drawing were right.
    EXPECT_EQ(lerBarras(barras->imagem), boletos.at(0).codigoBarras);
    EXPECT_TRUE(qr);
    // The second boleto has no PIX code: no QR code on its page.
    bool qr2 = false;
    // The page must lack the QR element altogether; an empty picture in its place would fail too.
    for (const FiguraBanda& f : paginas.at(1).figuras) qr2 = qr2 || f.nome == QLatin1String("qrcode");
    EXPECT_FALSE(qr2);
    EXPECT_TRUE(paginas.at(1).tem(QStringLiteral("barras")));

    // Every element inside the printable area of the A4 page.
    for (const TextoBanda& t : p.textos) EXPECT_LE(t.retMm.right(), 200.01) << t.nome.toStdString();

    const QString arquivo = pasta.filePath(QStringLiteral("boletos.pdf"));
    ASSERT_TRUE(r.gravarPdf(arquivo, &erro)) << erro.toStdString();
    EXPECT_EQ(paginasDoPdf(arquivo), 2);
    const QString texto = textoDoPdf(arquivo);
    // The second boleto's line is looked for, which shows that the PDF goes past its first page.
    EXPECT_TRUE(texto.contains(linhaDigitavelFormatada(linhaDigitavel(boletos.at(1).codigoBarras))));
    EXPECT_TRUE(texto.contains(QStringLiteral("RECIBO DO PAGADOR")));

    if (qEnvironmentVariableIsSet("TELVARA_BOLETO_PNG")) {
        // A4 at 200 dots per inch. Here the variable names the file itself, while gravarPng takes
        // a folder.
        QImage img(1654, 2339, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter pintor(&img);
        r.desenharPagina(pintor, 1, QRectF(0, 0, img.width(), img.height()), 200);
        pintor.end();
        img.save(qEnvironmentVariable("TELVARA_BOLETO_PNG"));
    }
}

TEST(LayoutsBoleto, ValorGuardadoEscolheOLayoutDoSeuRotulo) {
    struct Caso {
        QString guardado;
        LayoutBoleto layout;
        QString rotulo;
    };
    // The stored text is read as a number after its blanks are dropped, so " 7 " and "07" both
    // mean layout 7. A value that matches no layout falls back to the standard page instead of
    // failing.
    const Caso casos[] = {
        {"0", LayoutBoleto::Padrao, "PADRÃO"},
        {"1", LayoutBoleto::Carne, "CARNÊ"},
        {"2", LayoutBoleto::Fatura, "FATURA"},
        {"4", LayoutBoleto::PadraoEntrega, "PADRÃO ENTREGA"},
        {"5", LayoutBoleto::ReciboTopo, "RECIBO TOPO"},
        {"6", LayoutBoleto::PadraoEntrega2, "PADRÃO ENTREGA 2"},
        {"7", LayoutBoleto::FaturaDetalhada, "FATURA DETALHADA"},
        {" 7 ", LayoutBoleto::FaturaDetalhada, "FATURA DETALHADA"},
        {"07", LayoutBoleto::FaturaDetalhada, "FATURA DETALHADA"},
        // There is no 3; nothing, an unknown number or text: the standard page.
        {"3", LayoutBoleto::Padrao, "PADRÃO"},
        {"8", LayoutBoleto::Padrao, "PADRÃO"},
        {"", LayoutBoleto::Padrao, "PADRÃO"},
        {"CARNE", LayoutBoleto::Padrao, "PADRÃO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardado.toStdString());
        EXPECT_EQ(layoutArmazenado(c.guardado), c.layout);
        EXPECT_EQ(rotuloLayout(layoutArmazenado(c.guardado)), c.rotulo);
    }
    // The register offers the seven, in order, each stored as its own number.
    QStringList valores;
    for (const OpcaoLayoutBoleto& o : layoutsBoleto()) {
        valores << o.valor;
        // The value saved for an account is the enumerator's own number. Renumbering an enumerator
        // would change what the accounts already saved print.
        EXPECT_EQ(o.valor.toInt(), int(o.layout));
    }
    EXPECT_EQ(valores, QStringList({"0", "1", "2", "4", "5", "6", "7"}));
}

TEST_F(PaginaBoletoTest, LeLayoutDaContaEnderecoDoBeneficiarioEItensDoPedido) {
    // The layout is a setting of the bank account, stored as text, and comes along with the
    // boleto's data.
    executarSql("UPDATE cadbanco SET LayoutImpBoleto = '7' WHERE codbanco = 3");
    executarSql("UPDATE cadempresa SET endereco = 'AV. PAULISTA', numero = '1000', bairro = 'BELA VISTA', cidade = 'SÃO PAULO',"
                " uf = 'SP', cep = '01310-100', telefone = '(11) 3333-4444'");
    // Five lines, so that the fourth, with its relative quantity, is among them.
    itensDoPedido(4521, 5);
    QString erro;
    const auto b = lerDadosBoleto(1, &erro);
    ASSERT_TRUE(b.has_value()) << erro.toStdString();
    EXPECT_EQ(b->layoutConta, LayoutBoleto::FaturaDetalhada);
    EXPECT_EQ(b->numped, 4521);
    EXPECT_EQ(b->nomeBeneficiario, QStringLiteral("TELVARA SERVIÇOS LTDA"));
    // Built from the separate address columns, with a different separator before each part. The
    // beneficiary keeps the accents, unlike the payer, whose name comes out as SAO JOAO.
    EXPECT_EQ(b->enderecoBeneficiario,
              QStringLiteral("AV. PAULISTA, 1000 - BELA VISTA - SÃO PAULO/SP - CEP 01310-100 - Fone (11) 3333-4444"));
    ASSERT_EQ(b->itens.size(), 5);
    EXPECT_EQ(b->itens.at(0).codigo, QStringLiteral("100"));
    EXPECT_EQ(b->itens.at(0).descricao, QStringLiteral("PRODUTO 001"));
    EXPECT_EQ(b->itens.at(0).unidade, QStringLiteral("UN"));
    EXPECT_EQ(b->itens.at(0).quantidade, QStringLiteral("2"));
    // Prices and totals are in centavos: 12.5 becomes 1250 and the line of two units 2500. The
    // quantity is text ready to print, without needless decimals.
    EXPECT_EQ(b->itens.at(0).unitarioCentavos, 1250);
    EXPECT_EQ(b->itens.at(0).totalCentavos, 2500);
    // By a relative quantity: that quantity and the price per unit of it.
    EXPECT_EQ(b->itens.at(3).quantidade, QStringLiteral("1,5"));
    // The row has qt 1 and qtRelativa 1.5 at 10.00 each. The relative quantity wins, and 1.5 x
    // 10.00 gives the total of 1500 centavos.
    EXPECT_EQ(b->itens.at(3).unitarioCentavos, 1000);
    EXPECT_EQ(b->itens.at(3).totalCentavos, 1500);
    // The other receivable's order has no lines.
    EXPECT_TRUE(lerDadosBoleto(2, &erro)->itens.isEmpty());
}

TEST_F(PaginaBoletoTest, CadaLayoutTemAFichaCompletaEOQueSeuRotuloDiz) {
    executarSql("UPDATE cadempresa SET endereco = 'AV. PAULISTA', numero = '1000', cidade = 'SÃO PAULO', uf = 'SP'");
    // Three lines, all of the ordinary kind, make the order total of 75,00 that the detailed
    // invoice must show.
    itensDoPedido(4521, 3);
    QString erro;
    const DadosBoleto b = *lerDadosBoleto(1, &erro);
    const QString linha = linhaDigitavelFormatada(linhaDigitavel(b.codigoBarras));
    // Each layout is told apart by the elements it must have and must not have. The common part,
    // the slip, is checked in the loop for all of them.
    struct Caso {
        LayoutBoleto layout;
        QStringList elementos;   // what only this layout's page carries, among others
        QStringList ausentes;    // what it must not carry
        QStringList textosPdf;   // read back from its PDF
        double topoFichaMin;     // the slip's bars at least this low on the page
    };
    // A minimum of 250 mm places the slip at the foot of the sheet, as the two invoices and
    // ReciboTopo require; 0 sets no limit. The two delivery layouts differ by entrega.endereco,
    // which the first must not have. The amount in words follows from 1026.56.
    const Caso casos[] = {
        {LayoutBoleto::Padrao, {"recibo.parcela", "recibo.valor"}, {"entrega.titulo", "fatura.titulo", "canhoto.valor"},
         {"RECIBO DO PAGADOR"}, 0},
        {LayoutBoleto::Carne, {"canhoto.valor", "canhoto.parcela", "canhoto.nossoNumero"}, {"recibo.valor", "fatura.titulo"},
         {"RECIBO DO PAGADOR", "Parcela"}, 0},
        {LayoutBoleto::Fatura, {"fatura.titulo", "fatura.numero", "fatura.valor", "fatura.extenso", "fatura.parcela"},
         {"recibo.valor", "fatura.tituloItens"}, {"FATURA", "TELVARA SERVIÇOS LTDA", "MIL E VINTE E SEIS REAIS"}, 250},
        {LayoutBoleto::PadraoEntrega, {"entrega.titulo", "entrega.valor", "recibo.valor"}, {"entrega.endereco"},
         {"COMPROVANTE DE ENTREGA", "Assinatura do Recebedor", "RECIBO DO PAGADOR"}, 0},
        {LayoutBoleto::ReciboTopo, {"recibo.titulo", "recibo.linhaDigitavel", "recibo.valor", "recibo.parcela"},
         {"entrega.titulo"}, {"RECIBO DO PAGADOR", "Demonstrativo"}, 250},
        {LayoutBoleto::PadraoEntrega2, {"entrega.titulo", "entrega.endereco", "recibo.valor"}, {},
         {"COMPROVANTE DE ENTREGA", "Endereço de Entrega", "RUA DAS ACACIAS, 120"}, 0},
        {LayoutBoleto::FaturaDetalhada, {"fatura.titulo", "fatura.tituloItens", "fatura.totalPedido", "fatura.valor"},
         {"fatura.semItens", "recibo.valor"}, {"FATURA", "Itens do pedido 4521", "PRODUTO 003", "75,00"}, 250},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(rotuloLayout(c.layout).toStdString());
        RelatorioBandas r;
        // The layout is given explicitly, so the same data serves every case whatever the
        // account's own setting is.
        montarBoletos(r, {b}, c.layout);
        const auto& paginas = r.paginar();
        ASSERT_EQ(paginas.size(), 1);
        const PaginaBandas& p = paginas.at(0);
        // The slip, whatever the layout.
        EXPECT_EQ(p.texto(QStringLiteral("linhaDigitavel")), linha);
        EXPECT_EQ(p.texto(QStringLiteral("valor")), QStringLiteral("1.026,56"));
        EXPECT_EQ(p.texto(QStringLiteral("vencimento")), QStringLiteral("10/03/2026"));
        EXPECT_EQ(p.texto(QStringLiteral("nossoNumero")), QStringLiteral("31285570000001508"));
        EXPECT_EQ(p.texto(QStringLiteral("banco")), QStringLiteral("001-9"));
        const auto barras = figuras(p, QStringLiteral("barras"));
        // Exactly one set of bars: a second one on the same page could be scanned in place of the
        // right one.
        ASSERT_EQ(barras.size(), 1);
        EXPECT_NEAR(barras.at(0)->retMm.width(), 103, 0.01);
        EXPECT_NEAR(barras.at(0)->retMm.height(), 13, 0.01);
        // Measured from the top of the sheet, so a larger value is lower on the page.
        EXPECT_GE(barras.at(0)->retMm.top(), c.topoFichaMin);
        EXPECT_EQ(lerBarras(barras.at(0)->imagem), b.codigoBarras);
        ASSERT_EQ(figuras(p, QStringLiteral("qrcode")).size(), 1);
        EXPECT_FALSE(figuras(p, QStringLiteral("qrcode")).at(0)->imagem.isNull());
        for (const QString& e : c.elementos) EXPECT_TRUE(p.tem(e)) << e.toStdString();
        for (const QString& e : c.ausentes) EXPECT_FALSE(p.tem(e)) << e.toStdString();
        // The layouts fill the page in different ways, so the margins and the clear space around
        // the codes are checked anew for each.
        dentroDaFolha(p);

        // The layout's number goes into the file name, so the cases don't overwrite one another's
        // PDF.
        const QString arquivo = pasta.filePath(QStringLiteral("layout%1.pdf").arg(int(c.layout)));
        ASSERT_TRUE(r.gravarPdf(arquivo, &erro)) << erro.toStdString();
        EXPECT_EQ(paginasDoPdf(arquivo), 1);
        const QString texto = textoDoPdf(arquivo);
        EXPECT_TRUE(texto.contains(linha));
        EXPECT_TRUE(texto.contains(QStringLiteral("1.026,56")));
        for (const QString& t : c.textosPdf) EXPECT_TRUE(texto.contains(t)) << t.toStdString();
        gravarPng(r, QStringLiteral("layout%1").arg(int(c.layout)));
    }
}

TEST_F(PaginaBoletoTest, CarneTemTresBoletosPorFolha) {
    // Four instalments: three on the first sheet, one on the second, in order.
    executarSql("INSERT INTO contasreceber (codrec, numped, parcela, codcli, vlliq, dtfaturamento, dtvencimento) VALUES"
                " (3, 4521, '3/3', 10, 410.10, '2026-02-08', '2026-04-10'), (4, 4523, '1/1', 10, 99.90, '2026-02-08', '2026-05-10')");
    ASSERT_TRUE(emitirBoleto(3, {}, QDateTime(QDate(2026, 2, 9), QTime(8, 0))).erro.isEmpty());
    ASSERT_TRUE(emitirBoleto(4, {}, QDateTime(QDate(2026, 2, 9), QTime(8, 0))).erro.isEmpty());
    QString erro;
    QList<DadosBoleto> boletos;
    // The list follows codrec, and the sheets must keep this order; the checks below rely on it to
    // pair each slip with its boleto.
    for (int codrec : {1, 2, 3, 4}) boletos << *lerDadosBoleto(codrec, &erro);
    RelatorioBandas r;
    montarBoletos(r, boletos, LayoutBoleto::Carne);
    const auto& paginas = r.paginar();
    ASSERT_EQ(paginas.size(), 2);
    const QList<int> porFolha = {3, 1};
    // k runs on across the sheets while j starts again on each: the only slip of the second sheet
    // has j 0 and k 3.
    int k = 0;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i + 1);
        const PaginaBandas& p = paginas.at(i);
        const auto barras = figuras(p, QStringLiteral("barras"));
        ASSERT_EQ(barras.size(), porFolha.at(i));
        const QStringList valores = textos(p, QStringLiteral("valor"));
        const QStringList canhotos = textos(p, QStringLiteral("canhoto.valor"));
        ASSERT_EQ(valores.size(), porFolha.at(i));
        for (int j = 0; j < barras.size(); ++j, ++k) {
            // Comparing with boletos.at(k) checks the order as well as the reading; two swapped
            // slips would both fail.
            EXPECT_EQ(lerBarras(barras.at(j)->imagem), boletos.at(k).codigoBarras);
            EXPECT_NEAR(barras.at(j)->retMm.width(), 103, 0.01);
            // Stub and slip of one boleto tell the same amount.
            EXPECT_EQ(valores.at(j), formatarValor(Dinheiro::deCentavos(boletos.at(k).centavos)));
            // Stub and slip are separate elements, so equal positions in both lists must belong to
            // the same boleto.
            EXPECT_EQ(canhotos.at(j), valores.at(j));
            // Each slip stays in its third of the sheet.
            EXPECT_LE(barras.at(j)->retMm.bottom(), 10 + 92 * (j + 1));
            // Each third is 92 mm high below a margin of 10 mm: 10 to 102, 102 to 194 and 194 to
            // 286. Bars outside their band would end up on the wrong side of a cut.
            EXPECT_GE(barras.at(j)->retMm.top(), 10 + 92 * j);
        }
        EXPECT_EQ(textos(p, QStringLiteral("canhoto.parcela")).size(), porFolha.at(i));
        dentroDaFolha(p);
    }
    // Codrec 2 has the instalment 'X', which prints as 1/1; the 3/3 comes from the receivable
    // added above.
    EXPECT_EQ(textos(paginas.at(0), QStringLiteral("canhoto.parcela")), QStringList({"2/3", "1/1", "3/3"}));
    const QString arquivo = pasta.filePath(QStringLiteral("carne.pdf"));
    ASSERT_TRUE(r.gravarPdf(arquivo, &erro)) << erro.toStdString();
    EXPECT_EQ(paginasDoPdf(arquivo), 2);
    // A form feed separates the pages in the extracted text, so each entry is one sheet. Asking
    // value() for a page that isn't there gives an empty text, and the check fails without a
    // crash.
    const QStringList folhas = textoDoPdf(arquivo).split(u'\f');
    for (int j = 0; j < 4; ++j)
        EXPECT_TRUE(folhas.value(j < 3 ? 0 : 1).contains(linhaDigitavelFormatada(linhaDigitavel(boletos.at(j).codigoBarras))))
            << j;
    gravarPng(r, QStringLiteral("carne"));
}

TEST_F(PaginaBoletoTest, FaturaDetalhadaContinuaNaFolhaSeguinteComAFichaNoFim) {
    // Enough lines to overflow one sheet. Codrec 2 belongs to another order, which has no lines,
    // and so gives the opposite case in the same report.
    itensDoPedido(4521, 60);
    QString erro;
    const QList<DadosBoleto> boletos = {*lerDadosBoleto(1, &erro), *lerDadosBoleto(2, &erro)};
    RelatorioBandas r;
    montarBoletos(r, boletos, LayoutBoleto::FaturaDetalhada);
    const auto& paginas = r.paginar();
    // Sixty lines take the first invoice onto a second sheet; the second
    // invoice has one of its own.
    ASSERT_EQ(paginas.size(), 3);
    // The first invoice: its heading once, the lines in order with their
    // titles again on the sheet they continue on, the slip only on its last
    // sheet, at the foot.
    const int ultimaDaPrimeira = 2;
    // Collects the lines of both sheets, so that a line lost or repeated at the page break is
    // noticed.
    QStringList itens;
    for (int i = 0; i < ultimaDaPrimeira; ++i) {
        SCOPED_TRACE(i + 1);
        const PaginaBandas& p = paginas.at(i);
        const QStringList daFolha = textos(p, QStringLiteral("fatura.item"));
        // Both sheets must carry lines: a last sheet with the slip alone would fail here.
        EXPECT_FALSE(daFolha.isEmpty());
        itens << daFolha;
        // The invoice heading appears once, on the first sheet, but the column titles return on
        // the sheet where the lines go on.
        EXPECT_EQ(p.tem(QStringLiteral("fatura.titulo")), i == 0);
        EXPECT_EQ(textos(p, QStringLiteral("fatura.tituloItens")).size(), 1);
        // A boleto must have a single set of bars, so the first sheet has none and only the last
        // one carries the slip.
        EXPECT_EQ(figuras(p, QStringLiteral("barras")).size(), i == ultimaDaPrimeira - 1 ? 1 : 0);
        dentroDaFolha(p);
    }
    ASSERT_EQ(itens.size(), 60);
    // The description holds the line's position, PRODUTO 001 to PRODUTO 060, so this compares the
    // order as well as the content.
    for (int i = 0; i < 60; ++i) EXPECT_EQ(itens.at(i), QStringLiteral("PRODUTO %1").arg(i + 1, 3, 10, QChar(u'0')));
    const PaginaBandas& fim = paginas.at(ultimaDaPrimeira - 1);
    EXPECT_EQ(fim.texto(QStringLiteral("fatura.totalPedido")), QStringLiteral("1.490,00")); // 59 x 25,00 + 15,00
    EXPECT_EQ(fim.texto(QStringLiteral("fatura.valor")), QStringLiteral("1.026,56"));
    // The sheet is 297 mm high with a margin of 10, so the bars must end at about 287, however few
    // lines stand above them.
    EXPECT_NEAR(figuras(fim, QStringLiteral("barras")).at(0)->retMm.bottom(), 287, 1);
    EXPECT_EQ(lerBarras(figuras(fim, QStringLiteral("barras")).at(0)->imagem), boletos.at(0).codigoBarras);
    // The second invoice starts on a sheet of its own; its order has no lines.
    const PaginaBandas& segunda = paginas.last();
    EXPECT_TRUE(segunda.tem(QStringLiteral("fatura.titulo")));
    EXPECT_TRUE(segunda.tem(QStringLiteral("fatura.semItens")));
    // With no lines to list, the notice takes the place of the column titles; the two never appear
    // together on this sheet.
    EXPECT_FALSE(segunda.tem(QStringLiteral("fatura.tituloItens")));
    EXPECT_EQ(segunda.texto(QStringLiteral("valor")), QStringLiteral("300,00"));
    EXPECT_EQ(lerBarras(figuras(segunda, QStringLiteral("barras")).at(0)->imagem), boletos.at(1).codigoBarras);
    dentroDaFolha(segunda);

    const QString arquivo = pasta.filePath(QStringLiteral("fatura.pdf"));
    ASSERT_TRUE(r.gravarPdf(arquivo, &erro)) << erro.toStdString();
    EXPECT_EQ(paginasDoPdf(arquivo), paginas.size());
    const QStringList folhas = textoDoPdf(arquivo).split(u'\f');
    EXPECT_TRUE(folhas.value(0).contains(QStringLiteral("PRODUTO 001")));
    // The first sheet must not carry a payable line, since the invoice isn't finished there.
    EXPECT_FALSE(folhas.value(0).contains(linhaDigitavelFormatada(linhaDigitavel(boletos.at(0).codigoBarras))));
    EXPECT_TRUE(folhas.value(1).contains(QStringLiteral("Itens do pedido 4521")));
    EXPECT_TRUE(folhas.value(ultimaDaPrimeira - 1).contains(QStringLiteral("PRODUTO 060")));
    EXPECT_TRUE(folhas.value(ultimaDaPrimeira - 1).contains(linhaDigitavelFormatada(linhaDigitavel(boletos.at(0).codigoBarras))));
    // The index ultimaDaPrimeira is the sheet after the first invoice, because the constant counts
    // sheets from 1 and the list from 0.
    EXPECT_TRUE(folhas.value(ultimaDaPrimeira).contains(QStringLiteral("Pedido sem itens registrados.")));
    gravarPng(r, QStringLiteral("faturadetalhada"));
}

TEST_F(PaginaBoletoTest, LogoDoBancoPeloTipoDeCobrancaComTresDigitos) {
    // The logos are looked up in a folder next to the running program, so the test has to create
    // its own there.
    const QString pastaLogos = AppPaths::pastaExecutavel() + QStringLiteral("LogoBancos");
    ASSERT_TRUE(QDir().mkpath(pastaLogos));
    // 120 x 30 is a ratio of 4 to 1, easy to recognise when the logo is later fitted to the page.
    QImage logo(120, 30, QImage::Format_RGB32);
    logo.fill(Qt::yellow);
    ASSERT_TRUE(logo.save(pastaLogos + QStringLiteral("/001.bmp"), "BMP"));
    {
        // The file closes at the end of this block, so its content is written before the logo is
        // looked up.
        QFile ruim(pastaLogos + QStringLiteral("/005.bmp"));
        ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
        ruim.write("isto nao e uma figura");
    }
    // A file a path made of outside text would reach.
    ASSERT_TRUE(logo.save(AppPaths::pastaExecutavel() + QStringLiteral("fora.bmp"), "BMP"));
    // File and picture are separate expectations: for type 5 the path is found, but the content
    // can't be loaded as an image.
    struct Caso {
        QString tipo;
        QString arquivo;   // empty: none
        bool figura;
    };
    // The type is taken as a number of one to three ASCII digits and filled to three, so "1" finds
    // 001.bmp. Zero, signs, decimals, letters and path pieces find nothing, even where the file
    // they would lead to exists.
    const Caso casos[] = {
        {"1", "001.bmp", true},
        {"001", "001.bmp", true},
        {" 1 ", "001.bmp", true},
        {"5", "005.bmp", false},     // there, but not a picture: no logo, no failure
        {"2", {}, false},            // not there
        {"0", {}, false},
        {"", {}, false},
        {"1000", {}, false},
        {"-1", {}, false},
        {"1.5", {}, false},
        {"abc", {}, false},
        {"../fora", {}, false},
        {"../LogoBancos/001", {}, false},
        {"1/../../fora", {}, false},
        {QStringLiteral("\u0661"), {}, false},  // a digit of another script
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo.toStdString());
        const QString achado = arquivoLogoBanco(c.tipo);
        EXPECT_EQ(achado, c.arquivo.isEmpty() ? QString() : pastaLogos + u'/' + c.arquivo);
        const QImage img = logoBanco(c.tipo);
        EXPECT_EQ(!img.isNull(), c.figura);
        if (c.figura) EXPECT_EQ(img.size(), QSize(120, 30));
    }

    // On the page: the logo in place of the bank's name, kept in proportion.
    QString erro;
    // Reads the boleto and builds a new report on every call, so a change in the logo folder shows
    // on the next page. The page is returned by value because the report that owns it ends with
    // the call.
    auto pagina = [&] {
        RelatorioBandas r;
        montarBoletos(r, {*lerDadosBoleto(1, &erro)});
        return r.paginar().at(0);
    };
    const PaginaBandas com = pagina();
    const auto logos = figuras(com, QStringLiteral("logo"));
    ASSERT_EQ(logos.size(), 1);
    // The logo must keep the 120 : 30 ratio of its file while staying within 7 mm of height.
    EXPECT_NEAR(logos.at(0)->retMm.width() / logos.at(0)->retMm.height(), 4.0, 0.01);
    EXPECT_LE(logos.at(0)->retMm.height(), 7.01);
    EXPECT_FALSE(com.tem(QStringLiteral("nomeBanco")));
    EXPECT_TRUE(com.tem(QStringLiteral("recibo.logo")));
    // With the file gone the page is built again, and the bank's name must return in the place of
    // the logo. This also shows that the earlier picture isn't kept.
    ASSERT_TRUE(QFile::remove(pastaLogos + QStringLiteral("/001.bmp")));
    const PaginaBandas sem = pagina();
    EXPECT_TRUE(figuras(sem, QStringLiteral("logo")).isEmpty());
    EXPECT_EQ(sem.texto(QStringLiteral("nomeBanco")), QStringLiteral("Banco do Brasil"));
}

TEST_F(PaginaBoletoTest, LinhaDaSoftwareHouseVemDaConfiguracao) {
    struct Caso {
        const char* nome;
        // Tells a setting that was never defined from one defined as empty: the first prints the
        // default line, the second none.
        std::optional<QString> definida;
        QString impressa;   // empty: no line
    };
    const Caso casos[] = {
        {"padrão", std::nullopt, QStringLiteral("Emitido pelo sistema Telvara")},
        {"definida", QStringLiteral("  ACME Software - (11) 5555-0000 "), QStringLiteral("ACME Software - (11) 5555-0000")},
        {"vazia", QString(), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Settings outlive a case, so without this the value of one would reach the next, and the
        // default could only be tested first.
        Configuracao::limpar();
        if (c.definida) Configuracao::definir(QStringLiteral("SoftwareHouseBoleto"), *c.definida);
        QString erro;
        const DadosBoleto b = *lerDadosBoleto(1, &erro);
        // The blanks around the configured text are dropped when the boleto is read, before any
        // layout uses it.
        EXPECT_EQ(b.softwareHouse, c.impressa);
        for (LayoutBoleto layout : {LayoutBoleto::Padrao, LayoutBoleto::Carne}) {
            RelatorioBandas r;
            montarBoletos(r, {b}, layout);
            const PaginaBandas& p = r.paginar().at(0);
            // With an empty text the element must be missing from the page, not merely blank. Its
            // text then reads as empty, so the next check holds in all three cases.
            EXPECT_EQ(p.tem(QStringLiteral("softwareHouse")), !c.impressa.isEmpty());
            EXPECT_EQ(p.texto(QStringLiteral("softwareHouse")), c.impressa);
        }
    }
}

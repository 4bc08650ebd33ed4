#include "boleto/CodigoBarras.h"
#include "boleto/EmissaoBoleto.h"
#include "boleto/PaginaBoleto.h"
#include "core/BancoDados.h"
#include "printing/RelatorioBandas.h"
#include "tests/boleto/LeituraBarras.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/LeituraPdf.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

using namespace telvara;
using namespace telvara::boleto;
using namespace telvara::teste;

namespace {

const QString emv = QStringLiteral(
    "00020101021226740014br.gov.bcb.pix2552qrcodepix.bb.com.br/pix/v2/cobv/9f3c7a2e4b8d4e1fa0c2"
    "52040000530398654071026.565802BR5921TELVARA SERVICOS LTDA6009SAO PAULO62070503***63045A6A");

// The digits of an Interleaved 2 of 5 picture, read along its middle row
// from its runs of dark and light pixels.
QString lerBarras(const QImage& img) {
    const int y = img.height() / 2;
    std::vector<int> runs;
    bool escuro = false;
    int n = 0;
    for (int x = 0; x < img.width(); ++x) {
        const bool e = qGray(img.pixel(x, y)) < 128;
        if (x == 0 && !e) continue;
        if (e != escuro && n > 0) {
            runs.push_back(n);
            n = 0;
        }
        escuro = e;
        ++n;
    }
    if (escuro && n) runs.push_back(n);
    return digitosIntercalado(std::vector<double>(runs.begin(), runs.end()));
}

class PaginaBoletoTest : public TesteComBanco {
protected:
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
        ASSERT_TRUE(emitirBoleto(1, {}, QDateTime(QDate(2026, 2, 9), QTime(8, 0))).erro.isEmpty());
        ASSERT_TRUE(emitirBoleto(2, {}, QDateTime(QDate(2026, 2, 9), QTime(8, 0))).erro.isEmpty());
        executarSql("UPDATE contasreceber SET QrCode = ? WHERE codrec = 1", {emv});
    }
};

} // namespace

TEST_F(PaginaBoletoTest, DadosDoBoletoDoLancamento) {
    QString erro;
    const auto b = lerDadosBoleto(1, &erro);
    ASSERT_TRUE(b.has_value()) << erro.toStdString();
    EXPECT_EQ(b->nossoNumero, QStringLiteral("31285570000001508"));
    EXPECT_EQ(b->parcela, QStringLiteral("2/3"));
    EXPECT_EQ(b->numeroDocumento, QStringLiteral("0000004521"));
    EXPECT_EQ(b->codigoBarras,
              codigoBarras(QStringLiteral("001"), QDate(2026, 3, 10), 102656, QStringLiteral("0000003128557000000150817")));
    EXPECT_TRUE(b->instrucoes.contains(QStringLiteral("A partir de 15/03/2026, multa de R$ 25,00.")));
    EXPECT_TRUE(b->instrucoes.contains(QStringLiteral("Após o vencimento, juros de 2,00% ao mês.")));
    EXPECT_TRUE(b->instrucoes.contains(QStringLiteral("Nao receber em cheque")));
    EXPECT_EQ(b->pagador, QStringLiteral("POSTO SAO JOAO - 98.765.432/0001-10"));
    const auto sem = lerDadosBoleto(2, &erro);
    ASSERT_TRUE(sem.has_value());
    EXPECT_EQ(sem->parcela, QStringLiteral("1/1")); // not a number: 1 of 1
    executarSql("INSERT INTO contasreceber (codrec, numped, vlliq) VALUES (3, 1, 10)");
    EXPECT_FALSE(lerDadosBoleto(3, &erro).has_value());
    EXPECT_EQ(erro, QStringLiteral("Este lançamento ainda não tem boleto gerado."));
}

TEST_F(PaginaBoletoTest, UmaPaginaPorBoletoComBarrasEQrCode) {
    QString erro;
    const QList<DadosBoleto> boletos = {*lerDadosBoleto(1, &erro), *lerDadosBoleto(2, &erro)};
    RelatorioBandas r;
    montarBoletos(r, boletos);
    const auto& paginas = r.paginar();
    ASSERT_EQ(paginas.size(), 2);
    const PaginaBandas& p = paginas.at(0);
    EXPECT_EQ(p.texto(QStringLiteral("linhaDigitavel")),
              linhaDigitavelFormatada(linhaDigitavel(boletos.at(0).codigoBarras)));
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
    EXPECT_EQ(lerBarras(barras->imagem), boletos.at(0).codigoBarras);
    EXPECT_TRUE(qr);
    // The second boleto has no PIX code: no QR code on its page.
    bool qr2 = false;
    for (const FiguraBanda& f : paginas.at(1).figuras) qr2 = qr2 || f.nome == QLatin1String("qrcode");
    EXPECT_FALSE(qr2);
    EXPECT_TRUE(paginas.at(1).tem(QStringLiteral("barras")));

    // Every element inside the printable area of the A4 page.
    for (const TextoBanda& t : p.textos) EXPECT_LE(t.retMm.right(), 200.01) << t.nome.toStdString();

    const QString arquivo = pasta.filePath(QStringLiteral("boletos.pdf"));
    ASSERT_TRUE(r.gravarPdf(arquivo, &erro)) << erro.toStdString();
    EXPECT_EQ(paginasDoPdf(arquivo), 2);
    const QString texto = textoDoPdf(arquivo);
    EXPECT_TRUE(texto.contains(linhaDigitavelFormatada(linhaDigitavel(boletos.at(1).codigoBarras))));
    EXPECT_TRUE(texto.contains(QStringLiteral("RECIBO DO PAGADOR")));

    if (qEnvironmentVariableIsSet("TELVARA_BOLETO_PNG")) {
        QImage img(1654, 2339, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter pintor(&img);
        r.desenharPagina(pintor, 1, QRectF(0, 0, img.width(), img.height()), 200);
        pintor.end();
        img.save(qEnvironmentVariable("TELVARA_BOLETO_PNG"));
    }
}

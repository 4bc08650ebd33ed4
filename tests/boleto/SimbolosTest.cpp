#include "boleto/Pix.h"
#include "boleto/Simbolos.h"
#include "tests/boleto/LeituraBarras.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace telvara::boleto;

namespace {

// Reads the digits back from the bars of an Interleaved 2 of 5 symbol: the
// widths of bars and of the gaps between them.
QString lerIntercalado(const Simbolo& s) {
    std::vector<QRectF> barras(s.modulos.begin(), s.modulos.end());
    std::sort(barras.begin(), barras.end(), [](const QRectF& a, const QRectF& b) { return a.x() < b.x(); });
    std::vector<double> larguras; // bar, gap, bar, gap...
    for (size_t i = 0; i < barras.size(); ++i) {
        larguras.push_back(barras[i].width());
        if (i + 1 < barras.size()) larguras.push_back(barras[i + 1].x() - barras[i].right());
    }
    return telvara::teste::digitosIntercalado(larguras);
}

} // namespace

TEST(Simbolos, BarrasDoBoletoVoltamAosMesmosDigitos) {
    const std::vector<QString> codigos = {
        QStringLiteral("00196758600001026560000001149718606852452211"),
        QStringLiteral("00191166400000150000000003128557000000150817"),
        QStringLiteral("12"),
        QStringLiteral("9876543210"),
    };
    for (const QString& c : codigos) {
        SCOPED_TRACE(c.toStdString());
        const Simbolo s = barrasIntercalado2de5(c);
        ASSERT_TRUE(s.valido()) << s.erro.toStdString();
        // 2 start bars, 5 bars per pair of digits, 2 stop bars.
        EXPECT_EQ(s.modulos.size(), 2 + 5 * c.size() / 2 + 2);
        EXPECT_EQ(lerIntercalado(s), c);
    }
}

TEST(Simbolos, BarrasRecusadas) {
    EXPECT_FALSE(barrasIntercalado2de5(QStringLiteral("123")).valido());
    EXPECT_FALSE(barrasIntercalado2de5(QStringLiteral("12a4")).valido());
    EXPECT_FALSE(barrasIntercalado2de5(QString()).valido());
}

TEST(Simbolos, QrCodeQuadradoComOsModulosDentro) {
    const QString emv = QStringLiteral(
        "00020101021226740014br.gov.bcb.pix2552qrcodepix.bb.com.br/pix/v2/cobv/9f3c7a2e4b8d4e1fa0c2"
        "52040000530398654071026.565802BR5921TELVARA SERVICOS LTDA6009SAO PAULO62070503***63045A6A");
    const Simbolo s = qrCode(emv);
    ASSERT_TRUE(s.valido()) << s.erro.toStdString();
    EXPECT_DOUBLE_EQ(s.tamanho.width(), s.tamanho.height());
    // A QR code of version v has 17 + 4v modules a side; this text needs more than version 1.
    const int lado = qRound(s.tamanho.width());
    EXPECT_EQ((lado - 17) % 4, 0);
    EXPECT_EQ(lado, 49);
    const QRectF todo(QPointF(0, 0), s.tamanho);
    for (const QRectF& m : s.modulos) EXPECT_TRUE(todo.contains(m));

    // Drawn on an image it stays square, centred, with its finder pattern.
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        desenharSimbolo(p, s, QRectF(0, 0, 200, 100), true);
    }
    // 49 modules of 100/49 px from x = 50: the finder pattern's outer ring,
    // its white ring and its centre.
    EXPECT_EQ(img.pixelColor(51, 1), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(53, 3), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(57, 7), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(10, 50), QColor(Qt::white)); // left of the square stays blank
    EXPECT_EQ(img.pixelColor(190, 50), QColor(Qt::white));
    EXPECT_FALSE(qrCode(QString()).valido());
}

TEST(Pix, Crc16DoValorDeVerificacao) {
    EXPECT_EQ(crc16Ccitt("123456789"), 0x29B1);
    EXPECT_EQ(crc16Ccitt(QByteArray()), 0xFFFF);
}

TEST(Pix, ConferenciaDoEmv) {
    const QString bom = QStringLiteral(
        "00020101021226740014br.gov.bcb.pix2552qrcodepix.bb.com.br/pix/v2/cobv/9f3c7a2e4b8d4e1fa0c2"
        "52040000530398654071026.565802BR5921TELVARA SERVICOS LTDA6009SAO PAULO62070503***63045A6A");
    struct Caso { const char* nome; QString emv; bool ok; };
    QString valorTrocado = bom;
    valorTrocado.replace(QStringLiteral("1026.56"), QStringLiteral("1026.57"));
    QString crcMinusculo = bom;
    crcMinusculo.replace(QStringLiteral("5A6A"), QStringLiteral("5a6a"));
    const std::vector<Caso> casos = {
        {"valido", bom, true},
        {"crc em minusculas", crcMinusculo, true},
        {"valor trocado", valorTrocado, false},
        {"sem crc", bom.left(bom.size() - 8), false},
        {"truncado", bom.left(bom.size() - 2), false},
        {"lixo", QStringLiteral("not a pix code at all"), false},
        {"vazio", QString(), false},
        {"campo inicial errado", QStringLiteral("0002026304") + QStringLiteral("0000"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(conferirEmv(c.emv).isEmpty(), c.ok) << conferirEmv(c.emv).toStdString();
    }
}

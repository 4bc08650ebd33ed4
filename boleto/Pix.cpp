/*
 * Checks a PIX text by walking its fields from the start until the CRC field, which must close the
 * text. The checksum is recomputed over the bytes read and compared with the one carried in the
 * text; the first rule broken ends the walk with its message.
 */
#include "boleto/Pix.h"

namespace telvara::boleto {

quint16 crc16Ccitt(const QByteArray& dados) {
    quint16 crc = 0xFFFF;
    for (char ch : dados) {
        // The cast through unsigned char stops bytes from 0x80 up being sign-extended, which would
        // corrupt the checksum.
        crc ^= static_cast<quint16>(static_cast<unsigned char>(ch)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? static_cast<quint16>((crc << 1) ^ 0x1021) : static_cast<quint16>(crc << 1);
    }
    return crc;
}

QString conferirEmv(const QString& emv) {
    const QByteArray b = emv.toUtf8();
    if (b.size() < 8) return QStringLiteral("Código PIX curto demais.");
    qsizetype i = 0;
    bool primeiro = true;
    while (i < b.size()) {
        if (i + 4 > b.size()) return QStringLiteral("Código PIX truncado na posição %1.").arg(i + 1);
        const QByteArray id = b.mid(i, 2);
        bool ok = false;
        const int tamanho = b.mid(i + 2, 2).toInt(&ok);
        // toInt accepts "-1", so the sign is tested too; a negative length could stop the walk
        // advancing.
        if (!ok || tamanho < 0 || i + 4 + tamanho > b.size())
            return QStringLiteral("Campo %1 do código PIX com tamanho inválido.").arg(QString::fromLatin1(id));
        if (primeiro && (id != "00" || b.mid(i + 4, tamanho) != "01"))
            return QStringLiteral("O código PIX não começa pelo campo 00 = 01.");
        primeiro = false;
        if (id == "63") {
            if (tamanho != 4 || i + 8 != b.size())
                return QStringLiteral("O CRC do código PIX não é o último campo de 4 caracteres.");
            // The sum includes the CRC field's own ID and length, "6304", but not its value.
            const quint16 calculado = crc16Ccitt(b.left(i + 4));
            const QString lido = QString::fromLatin1(b.mid(i + 4, 4)).toUpper();
            if (lido != QStringLiteral("%1").arg(calculado, 4, 16, QLatin1Char('0')).toUpper())
                return QStringLiteral("CRC do código PIX não confere.");
            return {};
        }
        i += 4 + tamanho;
    }
    return QStringLiteral("Código PIX sem CRC (campo 63).");
}

} // namespace telvara::boleto

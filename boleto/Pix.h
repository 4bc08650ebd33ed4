#pragma once
// The PIX copy-and-paste text (EMV BR Code) the bank returns with a boleto:
// fields of ID(2) + length(2) + value, the last one (ID 63) holding the
// CRC16-CCITT of everything before its value.
#include <QByteArray>
#include <QString>

namespace telvara::boleto {

// CRC16-CCITT (polynomial 0x1021, initial value 0xFFFF, no reflection).
quint16 crc16Ccitt(const QByteArray& dados);

// Empty when the text is a well-formed EMV code whose CRC agrees; otherwise
// why not, in Portuguese.
QString conferirEmv(const QString& emv);

} // namespace telvara::boleto

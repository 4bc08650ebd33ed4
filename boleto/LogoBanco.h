#pragma once
// The bank's logo printed on the boleto: the picture "LogoBancos/NNN.bmp"
// beside the executable, NNN being the collecting account's bank type
// (`numbancoCob`) as three digits (1 gives 001.bmp). The file name is made
// from that number alone; without the picture the slip prints the bank's
// name instead.
#include <QImage>
#include <QString>

namespace telvara::boleto {

// The picture's path when the type is a number from 1 to 999 and the file
// exists; empty otherwise.
QString arquivoLogoBanco(const QString& tipoCobranca);

// The logo, or a null picture when there is none or it cannot be read.
QImage logoBanco(const QString& tipoCobranca);

} // namespace telvara::boleto
